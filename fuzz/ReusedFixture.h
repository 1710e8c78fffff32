#pragma once

// Widgets a fuzz target builds once per process and puts back in their first
// state before every input: building them for each input anew held the
// targets to a few inputs a second. The fixture's reset() loads the state the
// widgets were built with; its fingerprint() reads back all that a reader can
// change. Should a reset leave any of it different, the widgets are built
// anew, so that no input can affect the next.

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

    // The widgets in their first state.
    Fixture &fresh()
    {
        if (m_fixture) {
            m_fixture->reset();
            if (m_fixture->fingerprint() == m_first)
                return *m_fixture;
            delete m_fixture;
        }
        m_fixture = m_factory();
        m_first = m_fixture->fingerprint();
        return *m_fixture;
    }

private:
    Factory m_factory;
    // Never deleted at exit: widgets torn down from the exit handlers would
    // outlive Qt's own thread storage.
    Fixture *m_fixture = nullptr;
    QByteArray m_first;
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
