#pragma once

#include <QtGlobal>

namespace Kavrin {

// Status codes of the system's composition calls: below 0 is a failure.
namespace ComStatus {
constexpr qint32 Ok = 0;
constexpr qint32 NotImplemented = qint32(0x80004001u); // E_NOTIMPL
constexpr qint32 Pointer = qint32(0x80004003u);        // E_POINTER
constexpr qint32 Failed = qint32(0x80004005u);         // E_FAIL
constexpr qint32 InvalidArgument = qint32(0x80070057u); // E_INVALIDARG
} // namespace ComStatus

// A failed composition call inside an operation; the operation catches it
// and answers false. Used nowhere outside the composition code.
class ComException
{
public:
    explicit ComException(qint32 status)
        : m_status(status)
    {
    }
    qint32 status() const { return m_status; }

    // Raises the failure of a call, lets a success through.
    static void check(qint32 status)
    {
        if (status < 0)
            throw ComException(status);
    }

private:
    qint32 m_status;
};

} // namespace Kavrin
