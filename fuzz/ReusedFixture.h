#pragma once

// Widgets a fuzz target builds once per process and puts back in their first
// state before every input: building them for each input anew held the
// targets to a few inputs a second. The fixture's reset() loads the state the
// widgets were built with; its fingerprint() reads back all that a reader can
// change. Should a reset leave any of it different, the widgets are built
// anew, so that no input can affect the next. An input that changed none of
// it (most refused ones) needs no reset, and no layout or paint that the first
// state has not had already: unchanged() tells.

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

template <typename Fixture>
class ReusedFixture
{
public:
    using Factory = Fixture *(*)();
    explicit ReusedFixture(Factory factory)
        : m_factory(factory)
    {
    }

    // The widgets in their first state, for one input.
    Fixture &fresh()
    {
        if (m_fixture && !m_unchanged) {
            m_fixture->reset();
            if (m_fixture->fingerprint() != m_first) {
                delete m_fixture;
                m_fixture = nullptr;
            }
        }
        if (!m_fixture) {
            m_fixture = m_factory();
            m_first = m_fixture->fingerprint();
        }
        // Until unchanged() says otherwise, the input changes them.
        m_unchanged = false;
        return *m_fixture;
    }

    // Whether what the last input did left the widgets in their first state;
    // otherwise the next fresh() resets them.
    bool unchanged()
    {
        m_unchanged = m_fixture && m_fixture->fingerprint() == m_first;
        return m_unchanged;
    }

private:
    Factory m_factory;
    // Never deleted at exit: widgets torn down from the exit handlers would
    // outlive Qt's own thread storage.
    Fixture *m_fixture = nullptr;
    QByteArray m_first;
    bool m_unchanged = false;
};

// What write(device) puts on a device, as bytes: the state a fixture saves.
template <typename Write>
QByteArray writtenBytes(Write &&write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(&buffer);
    return bytes;
}
