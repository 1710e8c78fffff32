#pragma once

#include <QString>
#include <QStringView>

// A non-owning view of UTF-16 text, laid out exactly like QStringView
// (length first, then the pointer) so that a reader can hand out views into
// its own buffers without copying. It stays valid only as long as the text it
// points into; for the stream readers that is until the reader moves.
class QStringSubset
{
public:
    constexpr QStringSubset() noexcept = default;
    constexpr QStringSubset(const QChar *data, qsizetype length) noexcept
        : m_size(data ? length : 0), m_data(data) {}
    QStringSubset(QStringView view) noexcept
        : m_size(view.size()), m_data(view.data()) {}
    QStringSubset(const QString &text) noexcept
        : m_size(text.size()), m_data(text.isNull() ? nullptr : text.constData()) {}

    constexpr qsizetype size() const noexcept { return m_size; }
    constexpr qsizetype length() const noexcept { return m_size; }
    constexpr const QChar *data() const noexcept { return m_data; }
    constexpr const QChar *constData() const noexcept { return m_data; }
    constexpr const QChar *begin() const noexcept { return m_data; }
    constexpr const QChar *end() const noexcept { return m_data + m_size; }
    constexpr bool isEmpty() const noexcept { return m_size == 0; }
    constexpr bool isNull() const noexcept { return m_data == nullptr; }
    constexpr QChar at(qsizetype i) const noexcept { return m_data[i]; }
    constexpr QChar operator[](qsizetype i) const noexcept { return m_data[i]; }

    constexpr QStringView view() const noexcept { return QStringView(m_data, m_size); }
    constexpr operator QStringView() const noexcept { return view(); }
    QString toString() const { return m_data ? QString(m_data, m_size) : QString(); }

    friend bool operator==(QStringSubset a, QStringSubset b) noexcept { return a.view() == b.view(); }
    friend bool operator!=(QStringSubset a, QStringSubset b) noexcept { return !(a == b); }
    friend bool operator==(QStringSubset a, const QString &b) noexcept { return a.view() == QStringView(b); }
    friend bool operator!=(QStringSubset a, const QString &b) noexcept { return !(a == b); }
    friend bool operator==(const QString &a, QStringSubset b) noexcept { return b == a; }
    friend bool operator!=(const QString &a, QStringSubset b) noexcept { return !(b == a); }
    friend bool operator==(QStringSubset a, QLatin1StringView b) noexcept { return a.view() == b; }
    friend bool operator!=(QStringSubset a, QLatin1StringView b) noexcept { return !(a == b); }

private:
    qsizetype m_size = 0;
    const QChar *m_data = nullptr;
};

static_assert(sizeof(QStringSubset) == sizeof(QStringView));
