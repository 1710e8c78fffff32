/*
 * Holds the out-of-line members of the Fast Infoset exceptions, chiefly the heap copy that Qt uses
 * to carry a failure from one thread to another.
 */
#include "kavrin/xml/FastInfosetException.h"

#include "kavrin/xml/FastInfosetConstants.h"

namespace Kavrin {

FastInfosetException::~FastInfosetException() = default;

FastInfosetException *FastInfosetException::clone() const
{
    return new FastInfosetException(code, text);
}

FastInfosetNotImplementedError::FastInfosetNotImplementedError()
    : FastInfosetException(FastInfoset::NotImplementedError,
                           FastInfoset::errorText(FastInfoset::ErrorText::NotImplemented))
{
}

} // namespace Kavrin
