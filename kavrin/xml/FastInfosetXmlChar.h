#pragma once

#include <QtGlobal>

namespace Kavrin {
namespace FastInfoset {

// Class bits of the per-code-unit XML character table.
enum XmlCharClass : quint8 {
    XmlChar = 0x01,        // Char of XML 1.0 (code units; surrogates excluded)
    XmlSpace = 0x02,       // S: space, tab, line feed, carriage return
    XmlPubidChar = 0x04,
    XmlNameStartChar = 0x08, // Letter | '_' | ':'
    XmlNameChar = 0x10,    // Letter | Digit | '.' | '-' | '_' | ':' | CombiningChar | Extender
    XmlNCNameChar = 0x20,  // NameChar without ':'
    XmlContent = 0x40      // Char other than '<', '&', ']', line feed, carriage return
};

// Builds the process-wide table exactly once, whichever thread comes first.
// Every encoder and decoder calls it when constructed.
void initXmlCharClasses();

// The 65,536-entry table; initXmlCharClasses() must have run.
const quint8 *xmlCharClasses();

// True for a content code unit and for every code point 0x10000-0x10FFFF.
bool xmlContentChar(uint codePoint);
bool xmlSpaceChar(uint codeUnit);

constexpr bool highSurrogate(uint c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool lowSurrogate(uint c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr uint surrogateCodePoint(uint high, uint low)
{
    return (high - 0xD800) * 1024 + (low - 0xDC00) + 0x10000;
}

} // namespace FastInfoset
} // namespace Kavrin
