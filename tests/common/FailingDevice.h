#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstring>

namespace VHTest {

// A device for the paths where input or output breaks off part way, like a
// disk that fails or a pipe whose writer dies.
//
// Reading: hands out the first failAt bytes of its content, then every
// read() fails with an error (-1). With failAt at or past the content's size
// the content reads to a clean end. It is random access like a file unless
// made sequential like a pipe.
//
// Writing: accepts capacity bytes; past them a write fails (-1), or with
// ShortWrite takes only what still fits, as a full pipe or disk may.
//
// It counts what it is asked for, so that a test can bound the work of a
// reader or writer without a clock.
class FailingDevice : public QIODevice
{
public:
    enum WriteFailure { FailWrite, ShortWrite };

    FailingDevice(const QByteArray &content, qint64 failAt, bool sequential = false)
        : m_content(content), m_failAt(failAt), m_sequential(sequential)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    explicit FailingDevice(qint64 capacity, WriteFailure failure = FailWrite)
        : m_capacity(capacity), m_shortWrites(failure == ShortWrite)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return m_sequential; }
    qint64 size() const override { return m_sequential ? bytesAvailable() : qint64(m_content.size()); }
    qint64 bytesAvailable() const override
    {
        return qMax<qint64>(0, m_content.size() - m_offset) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return bytesAvailable() == 0; }
    bool seek(qint64 pos) override
    {
        if (!QIODevice::seek(pos))
            return false;
        m_offset = pos;
        return true;
    }

    // Everything written so far, in order.
    const QByteArray &written() const { return m_written; }
    // The sum of the sizes asked of read(), and the number of those calls.
    qint64 bytesRequested() const { return m_requested; }
    int readCalls() const { return m_readCalls; }
    int writeCalls() const { return m_writeCalls; }
    // Reads or writes refused so far.
    int failures() const { return m_failures; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        ++m_readCalls;
        m_requested += maxSize;
        const qint64 limit = qMin<qint64>(m_failAt, m_content.size());
        if (m_offset < limit) {
            const qint64 n = qMin(maxSize, limit - m_offset);
            std::memcpy(data, m_content.constData() + m_offset, size_t(n));
            m_offset += n;
            return n;
        }
        if (m_failAt < m_content.size()) {
            ++m_failures;
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        return 0;
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        ++m_writeCalls;
        const qint64 room = m_capacity - m_written.size();
        qint64 n = size;
        if (size > room) {
            ++m_failures;
            setErrorString(QStringLiteral("No space left on device"));
            if (!m_shortWrites || room <= 0)
                return -1;
            n = room;
        }
        m_written.append(data, n);
        return n;
    }

private:
    QByteArray m_content;
    qint64 m_failAt = 0;
    qint64 m_offset = 0;
    bool m_sequential = false;
    QByteArray m_written;
    qint64 m_capacity = 0;
    bool m_shortWrites = false;
    qint64 m_requested = 0;
    int m_readCalls = 0;
    int m_writeCalls = 0;
    int m_failures = 0;
};

} // namespace VHTest
