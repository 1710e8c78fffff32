#pragma once

#include <QException>
#include <QString>

namespace Kavrin {
namespace FastInfoset {

// Error codes of the Fast Infoset codec, as kept by the reader and writer.
enum ErrorCode : int {
    NoError = 0,
    MiscError = 1,
    IllegalArgumentError = 2,
    NotImplementedError = 3,
    NotSupportedError = 4,
    IllegalStateError = 5,
    EncodingAlgorithmError = 6
};

} // namespace FastInfoset

// The one way Fast Infoset code reports a failure. The text lives only in
// `text`; what() is the standard library's and says nothing useful. Raise the
// subclass matching the code and catch this class by reference.
class FastInfosetException : public QException
{
public:
    FastInfosetException(FastInfoset::ErrorCode code, const QString &text)
        : code(code), text(text) {}
    FastInfosetException(const FastInfosetException &other) = default;
    FastInfosetException &operator=(const FastInfosetException &other) = default;
    ~FastInfosetException() override;

    // The copy is always of this base class, whatever was thrown.
    FastInfosetException *clone() const override;

    FastInfoset::ErrorCode code;
    QString text;
};

class FastInfosetMiscError : public FastInfosetException
{
public:
    explicit FastInfosetMiscError(const QString &text)
        : FastInfosetException(FastInfoset::MiscError, text) {}
    FastInfosetMiscError(const FastInfosetMiscError &other) = default;
};

class FastInfosetIllegalArgumentError : public FastInfosetException
{
public:
    explicit FastInfosetIllegalArgumentError(const QString &text)
        : FastInfosetException(FastInfoset::IllegalArgumentError, text) {}
    FastInfosetIllegalArgumentError(const FastInfosetIllegalArgumentError &other) = default;
};

class FastInfosetNotSupportedError : public FastInfosetException
{
public:
    explicit FastInfosetNotSupportedError(const QString &text)
        : FastInfosetException(FastInfoset::NotSupportedError, text) {}
    FastInfosetNotSupportedError(const FastInfosetNotSupportedError &other) = default;
};

class FastInfosetIllegalStateError : public FastInfosetException
{
public:
    explicit FastInfosetIllegalStateError(const QString &text)
        : FastInfosetException(FastInfoset::IllegalStateError, text) {}
    FastInfosetIllegalStateError(const FastInfosetIllegalStateError &other) = default;
};

class FastInfosetEncodingAlgorithmError : public FastInfosetException
{
public:
    explicit FastInfosetEncodingAlgorithmError(const QString &text)
        : FastInfosetException(FastInfoset::EncodingAlgorithmError, text) {}
    FastInfosetEncodingAlgorithmError(const FastInfosetEncodingAlgorithmError &other) = default;
};

// Always code 3 with "Operation is not implemented.".
class FastInfosetNotImplementedError : public FastInfosetException
{
public:
    FastInfosetNotImplementedError();
    FastInfosetNotImplementedError(const FastInfosetNotImplementedError &other) = default;
};

} // namespace Kavrin
