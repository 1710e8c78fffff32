/*
 * Reads the low-level parts of a Fast Infoset document: header, integers, lengths, strings, and
 * the tables and properties at its front. Octets go from the device into one block through fill(),
 * the length decoders mark a run of them with m_stringStart and m_stringLength, and the character
 * decoders turn that run into UTF-16 in m_chars and m_charCount or straight into a QString. A
 * marked run must be decoded before anything more is read, because a refill overwrites consumed
 * octets. Literals are added to the vocabulary tables in document order, which is what later
 * indexes count on. A separate hash table finds attributes that occur twice on an element.
 */
#include "kavrin/xml/FastInfosetDecoder.h"

#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetException.h"
#include "kavrin/xml/FastInfosetQName.h"
#include "kavrin/xml/FastInfosetVocabulary.h"
#include "kavrin/xml/FastInfosetXmlChar.h"

#include <QIODevice>

#include <cstring>


namespace Kavrin {

using FastInfoset::ErrorText;
using FastInfoset::errorText;
using FastInfoset::illegalState;
using FastInfoset::misc;

namespace {

// Input block read from the device at a time.
constexpr int BlockSize = 64 * 1024;
// No single octet string may be larger than this, whatever the document says.
constexpr qint64 MaximumStringLength = qint64(1) << 30;

} // namespace

// ------------------------------------------------------------ attribute check

FastInfosetAttributeCheck::FastInfosetAttributeCheck()
{
    clear();
}

FastInfosetAttributeCheck::~FastInfosetAttributeCheck() = default;

// Hash table with chained entries, one iteration per element. A slot whose head was written in an
// earlier iteration counts as empty, so starting a new element doesn't have to touch the slots.
// Throws DuplicateAttribute when the value is already in the slot's chain.
void FastInfosetAttributeCheck::check(int slot, qint64 value)
{
    // The mask keeps any slot number inside the arrays, which relies on SlotCount being a power of
    // two.
    slot &= SlotCount - 1;
    if (m_used == int(m_pool.size()))
        m_pool.resize(m_pool.size() + 16);
    const int entry = m_used++;
    Entry &e = m_pool[size_t(entry)];
    // Links between entries are pool positions rather than pointers, so they survive the pool
    // being resized.
    e.iteration = m_iteration;
    e.value = value;
    if (m_headIterations[slot] != m_iteration) {
        e.next = -1;
    } else {
        // Different values can share a slot, so only an equal value in the chain is a duplicate,
        // not a used slot.
        for (int i = m_heads[slot]; i >= 0; i = m_pool[size_t(i)].next) {
            if (m_pool[size_t(i)].value == value) {
                // The pool is emptied before the throw, as nothing after it would run.
                reset();
                misc(ErrorText::DuplicateAttribute);
            }
        }
        e.next = m_heads[slot];
    }
    m_heads[slot] = entry;
    m_headIterations[slot] = m_iteration;
}

// Makes all slots stale by raising the counter. Returns false, with the counter unchanged, when
// the numbers are used up; clear() then has to restart it, or old heads would pass for current
// ones.
bool FastInfosetAttributeCheck::nextIteration()
{
    if (m_iteration + 1 >= 0x7FFFFFFE)
        return false;
    ++m_iteration;
    return true;
}

void FastInfosetAttributeCheck::clear()
{
    m_iteration = 0;
    m_pool.assign(1, Entry{0, -1, 0});
    m_used = 0;
    for (int i = 0; i < SlotCount; ++i) {
        m_heads[i] = -1;
        // Iterations count from 0, so -1 matches none of them and the slot reads as empty.
        m_headIterations[i] = -1;
    }
}

// Gives the pool entries back but leaves the slot heads alone. The iteration has to change before
// the next check(), otherwise heads of the current one would lead into entries that are being
// reused.
void FastInfosetAttributeCheck::reset()
{
    m_used = 0;
}

// -------------------------------------------------------------------- decoder

FastInfosetDecoder::FastInfosetDecoder(QIODevice *device, bool ownsDevice)
    : m_device(device)
    , m_ownsDevice(ownsDevice)
    , m_vocabulary(std::make_unique<VectorVocabulary>())
{
    FastInfoset::initXmlCharClasses();
    // These are shortcuts into m_vocabulary's own tables, so they hold only as long as that object
    // stays in place.
    m_prefixTable = &m_vocabulary->prefixes;
    m_elementNameTable = &m_vocabulary->elementNames;
    m_attributeNameTable = &m_vocabulary->attributeNames;
    m_characterChunkTable = &m_vocabulary->characterContentChunks;
    m_attributeValueTable = &m_vocabulary->attributeValues;
    m_block.resize(BlockSize);
    // m_buffer and m_capacity mirror m_block. Whoever resizes the block must set both again, as
    // fill() does, because the storage may move.
    m_buffer = reinterpret_cast<uchar *>(m_block.data());
    m_capacity = BlockSize;
    m_chars.resize(512);
}

FastInfosetDecoder::~FastInfosetDecoder()
{
    if (m_ownsDevice)
        delete m_device;
}

void FastInfosetDecoder::setSizeHint(int hint) { m_sizeHint = hint; }
int FastInfosetDecoder::sizeHint() const { return m_sizeHint; }

// Only the pointers are stored and the destructor deletes none of them, so the algorithms must
// outlive their use here. The same goes for the external vocabularies below.
void FastInfosetDecoder::setApplicationAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms)
{
    m_applicationAlgorithms = algorithms;
}

QHash<QString, EncodingAlgorithm *> FastInfosetDecoder::applicationAlgorithms() const
{
    return m_applicationAlgorithms;
}

void FastInfosetDecoder::setExternalVocabularies(const QMap<QString, VectorVocabulary *> &vocabularies)
{
    m_externalVocabularies = vocabularies;
}

// Gives functions that return a const reference an empty string that outlives the call.
const QString &FastInfosetDecoder::emptyString()
{
    static const QString empty;
    return empty;
}

void FastInfosetDecoder::eof()
{
    misc(ErrorText::UnexpectedEof);
}

// ---------------------------------------------------------------- octet input

bool FastInfosetDecoder::fill(qint64 n, bool raise)
{
    const qint64 have = m_end - m_pos;
    if (have >= n)
        return true;
    // Lengths above MaximumStringLength are treated like the end of input. This bound also keeps
    // the casts to int below in range.
    if (!m_device || n > MaximumStringLength) {
        if (raise)
            eof();
        return false;
    }
    // A length from the document is only believed as far as the input
    // reaches, so a few crafted octets cannot cause a huge allocation: the
    // block grows to a length beyond the remaining size only as octets
    // actually arrive.
    const bool knownSize = !m_device->isSequential() && m_device->size() > 0;
    // Both the unread octets in the block and those left in the device count towards n.
    if (knownSize && have + (m_device->size() - m_device->pos()) < n) {
        if (raise)
            eof();
        return false;
    }
    // Moving the unread octets to the front frees the consumed space and lets the loop below
    // compare m_end directly with n. m_stringStart shifts along, so a run that is marked but not
    // yet consumed stays correct; a consumed run is lost.
    if (m_pos > 0) {
        if (have > 0)
            memmove(m_buffer, m_buffer + m_pos, size_t(have));
        m_end = int(have);
        m_stringStart -= m_pos;
        m_pos = 0;
    }
    // The size check above has shown that the octets exist, so the block can grow to its full
    // length in one step.
    if (knownSize && n > m_capacity) {
        m_block.resize(n);
        m_buffer = reinterpret_cast<uchar *>(m_block.data());
        m_capacity = int(n);
    }
    while (m_end < n) {
        if (m_end == m_capacity) {
            // Doubles, but never beyond n. With a capacity of 65536 and n = 200000 the block grows
            // to 131072 and then to 200000, each time only after it has been filled.
            const qint64 grown = qMin<qint64>(n, qint64(m_capacity) * 2);
            m_block.resize(grown);
            m_buffer = reinterpret_cast<uchar *>(m_block.data());
            m_capacity = int(grown);
        }
        // Asks for all the free room, not just the missing octets, so that small reads are mostly
        // served from the block.
        const qint64 r = m_device->read(reinterpret_cast<char *>(m_buffer) + m_end, m_capacity - m_end);
        // Zero counts as the end just like an error does; there is no waiting for a sequential
        // device to deliver more.
        if (r <= 0) {
            if (raise)
                eof();
            return false;
        }
        m_end += int(r);
    }
    return true;
}

int FastInfosetDecoder::readOctetSlow()
{
    fill(1, true);
    return m_buffer[m_pos++];
}

int FastInfosetDecoder::peekNextOctet()
{
    fill(2, true);
    return m_buffer[m_pos + 1];
}

// Looks at the octet the given distance past the current one without consuming it. The end of
// input gives -1, which no octet can be.
int FastInfosetDecoder::tryPeekOctet(int ahead)
{
    if (!fill(qint64(ahead) + 1, false))
        return -1;
    return m_buffer[m_pos + ahead];
}

// Marks the next n octets as the current string without consuming them; takeOctetsSlow() also
// steps over them.
void FastInfosetDecoder::ensureOctets(qint64 n)
{
    if (n < 0)
        eof();
    fill(n, true);
    m_stringStart = m_pos;
    m_stringLength = int(n);
}

void FastInfosetDecoder::takeOctetsSlow(qint64 n)
{
    ensureOctets(n);
    m_pos += int(n);
}

static bool matchesIdentification(const uchar *p)
{
    return p[0] == 0xE0 && p[1] == 0x00 && p[2] == 0x00 && p[3] == 0x01;
}

// Accepts the four identification octets, alone or right after one of the known XML declarations.
// Input that is too short or different gives false instead of an exception; requireHeader() turns
// that into one.
bool FastInfosetDecoder::checkHeader()
{
    if (!fill(4, false))
        return false;
    if (matchesIdentification(m_buffer + m_pos)) {
        m_pos += 4;
        return true;
    }
    for (int i = 1; i <= FastInfoset::XmlDeclarationCount; ++i) {
        const QString &declaration = FastInfoset::xmlDeclaration(i);
        const int length = int(declaration.size());
        // Too little input for this declaration doesn't rule out a shorter one later in the list.
        // Nothing is consumed until a declaration matches in full.
        if (!fill(length, false))
            continue;
        bool same = true;
        for (int k = 0; k < length && same; ++k)
            same = m_buffer[m_pos + k] == declaration.at(k).unicode();
        if (!same)
            continue;
        m_pos += length;
        // The declaration is already consumed here, so after a false result the input is not back
        // at its start.
        if (!fill(4, false) || !matchesIdentification(m_buffer + m_pos))
            return false;
        m_pos += 4;
        return true;
    }
    return false;
}

void FastInfosetDecoder::requireHeader()
{
    if (!checkHeader())
        misc(ErrorText::NotFastInfosetDocument);
}

// ----------------------------------------------------------- integers, lengths

int FastInfosetDecoder::decodeIndexOnSecondBit(int b)
{
    if ((b & 0x40) == 0)
        return b & 0x3F;
    if ((b & 0x60) == 0x40) {
        const int o1 = readOctet();
        return (((b & 0x1F) << 8) | o1) + 64;
    }
    if ((b & 0x70) == 0x60) {
        const int o1 = readOctet();
        const int o2 = readOctet();
        return (((b & 0x0F) << 16) | (o1 << 8) | o2) + 8256;
    }
    illegalState(ErrorText::IllegalStateIndexSecondBit);
}

static qint64 fourOctets(FastInfosetDecoder &d)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | quint32(d.readOctet());
    // Collected unsigned, high octet first, and then widened, so a set top bit can't make the
    // length negative and the offsets added by the callers can't overflow.
    return qint64(v);
}

// Lengths of 1 to 64 sit in the first octet, 65 to 320 take one more and larger ones take four.
// 0x02 means 3 octets, and 0x40 0x05 means 70. The octets are then taken as the current string.
void FastInfosetDecoder::decodeOctetStringOnSecondBit(int b)
{
    qint64 length;
    if ((b & 0x40) == 0)
        length = (b & 0x3F) + 1;
    else if ((b & 0x7F) == 0x40)
        length = readOctet() + 65;
    else if ((b & 0x7F) == 0x60)
        length = fourOctets(*this) + 321;
    else
        illegalState(ErrorText::IllegalStateOctetStringSecondBit);
    takeOctets(length);
}

// Uses the low four bits only: 0 to 7 mean 1 to 8 octets, 8 is followed by one octet for 9 to 264,
// and 12 by four octets for 265 and up. The other values are errors.
void FastInfosetDecoder::decodeLengthOnFifthBit(int b)
{
    const int v = b & 0x0F;
    qint64 length;
    if (v < 8)
        length = v + 1;
    else if (v == 8)
        length = readOctet() + 9;
    else if (v == 12)
        length = fourOctets(*this) + 265;
    else
        illegalState(ErrorText::IllegalStateOctets);
    takeOctets(length);
}

// Uses the low two bits: 1 or 2 octets directly, 3 to 258 with one more octet, 259 and up with
// four. All four values are legal, so there is no error case.
void FastInfosetDecoder::decodeLengthOnSeventhBit(int b)
{
    qint64 length;
    switch (b & 0x03) {
    case 0: length = 1; break;
    case 1: length = 2; break;
    case 2: length = readOctet() + 3; break;
    default: length = fourOctets(*this) + 259; break;
    }
    takeOctets(length);
}

// The result is at least 1: 0x7F gives 128, and 0x80 0x00 0x00 gives 129. An empty list can't be
// expressed, which is why callers don't handle one.
int FastInfosetDecoder::decodeSequenceLength()
{
    // X.891 stores count - 1 in seven bits, or count - 129 in twenty.
    const int b = readOctet();
    if (b < 0x80)
        return b + 1;
    const int o1 = readOctet();
    const int o2 = readOctet();
    return (((b & 0x0F) << 16) | (o1 << 8) | o2) + 129;
}

// ------------------------------------------------------------------- strings

void FastInfosetDecoder::ensureChars(qint64 n)
{
    if (n > m_chars.size())
        m_chars.resize(qMax<qint64>(n, m_chars.size() * 2));
}

void FastInfosetDecoder::decodeUtf8()
{
    // One unit per octet is always enough, as even a four-octet sequence gives only two units.
    ensureChars(m_stringLength);
    m_charCount = decodeUtf8(reinterpret_cast<char16_t *>(m_chars.data()));
}

// Eight ASCII octets into eight units.
static inline void widenAscii(const uchar *octets, char16_t *out)
{
    for (int k = 0; k < 8; ++k)
        out[k] = char16_t(octets[k]);
}

// Whether eight octets are all printable ASCII (0x20 to 0x7F): adding 0x60
// sets the top bit of exactly those octets, and carries nowhere while no
// octet has its top bit set.
static inline bool allPrintableAscii(quint64 word)
{
    constexpr quint64 TopBits = 0x8080808080808080ull;
    // 0x20 becomes 0x80 and passes, 0x1F becomes 0x7F and fails. An octet of 0x80 or more is ruled
    // out by ~word, and that already fails the whole word, so a carry out of it does no harm.
    return ((word + 0x6060606060606060ull) & ~word & TopBits) == TopBits;
}

// Decodes the current string into out, which needs room for m_stringLength units, and returns the
// number written. Ill-formed UTF-8 and characters that XML forbids throw.
int FastInfosetDecoder::decodeUtf8(char16_t *out)
{
    const uchar *const begin = m_buffer + m_stringStart;
    const uchar *p = begin;
    const uchar *const end = p + m_stringLength;
    char16_t *const start = out;
    // The tail shortcut gets one attempt; if it fails, the remaining octets go through the loop
    // one character at a time.
    bool tailTried = false;

    while (p < end) {
        // Eight printable ASCII octets at a time.
        const qptrdiff left = end - p;
        if (left >= 8) {
            quint64 word;
            memcpy(&word, p, 8);
            if (allPrintableAscii(word)) {
                widenAscii(p, out);
                p += 8;
                out += 8;
                continue;
            }
        } else if (!tailTried && p - begin >= 8 - left) {
            // The last eight octets, overlapping ones already read: when all
            // are ASCII, each of those gave one unit, so they end at out.
            tailTried = true;
            quint64 word;
            memcpy(&word, end - 8, 8);
            if (allPrintableAscii(word)) {
                // With 13 ASCII octets the first 8 are done and left is 5. The word covers octets
                // 5 to 12, so writing starts 3 units back, repeats units 5 to 7 with the same
                // values and adds 5 new ones.
                widenAscii(end - 8, out - (8 - left));
                out += left;
                break;
            }
        }
        const uint c = *p;
        if (c < 0x80) {
            // Tab, line feed and carriage return are the only control characters below 0x20 that
            // XML allows.
            if (Q_UNLIKELY(c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D))
                illegalState(ErrorText::IllegalStateUtf8);
            *out++ = char16_t(c);
            ++p;
            continue;
        }
        // Starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms. They end in the
        // final error branch, as do stray continuation octets.
        if (c >= 0xC2 && c <= 0xDF) {
            // A sequence cut off by the end of the string has its own error: the length was wrong,
            // not the octets. The check also keeps the reads below inside the string.
            if (end - p < 2)
                illegalState(ErrorText::LengthDelimiterTooSmall);
            const uint c1 = p[1];
            if ((c1 & 0xC0) != 0x80)
                illegalState(ErrorText::IllegalStateUtf8);
            *out++ = char16_t(((c & 0x1F) << 6) | (c1 & 0x3F));
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (end - p < 3)
                illegalState(ErrorText::LengthDelimiterTooSmall);
            const uint c1 = p[1];
            const uint c2 = p[2];
            if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80)
                illegalState(ErrorText::IllegalStateUtf8);
            // After 0xE0 a second octet below 0xA0 would be an overlong form; after 0xED one from
            // 0xA0 up would encode a surrogate, 0xD800 to 0xDFFF.
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))
                illegalState(ErrorText::IllegalStateUtf8);
            const uint ch = ((c & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F);
            if (ch == 0xFFFE || ch == 0xFFFF)
                illegalState(ErrorText::IllegalStateUtf8);
            *out++ = char16_t(ch);
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF7) {
            if (end - p < 4)
                illegalState(ErrorText::LengthDelimiterTooSmall);
            const uint c1 = p[1];
            const uint c2 = p[2];
            const uint c3 = p[3];
            if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80 || (c3 & 0xC0) != 0x80)
                illegalState(ErrorText::IllegalStateUtf8);
            // Rejects overlong forms. It also guarantees ch >= 0x10000, without which the
            // subtraction for the surrogates would wrap around.
            if (c == 0xF0 && c1 < 0x90)
                illegalState(ErrorText::IllegalStateUtf8);
            // F0 9F 98 80 gives 0x1F600. Less 0x10000 that is 0xF600, whose upper bits 0x3D and
            // lower ten bits 0x200 make the pair D83D DE00.
            const uint ch = ((c & 0x07) << 18) | ((c1 & 0x3F) << 12) | ((c2 & 0x3F) << 6) | (c3 & 0x3F);
            // Catches 0xF4 followed by 0x90 or more, and the lead octets 0xF5 to 0xF7 that the
            // branch lets in.
            if (ch > 0x10FFFF)
                illegalState(ErrorText::IllegalStateUtf8);
            *out++ = char16_t(0xD800 + ((ch - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((ch - 0x10000) & 0x3FF));
            p += 4;
        } else {
            illegalState(ErrorText::IllegalStateUtf8);
        }
    }
    return int(out - start);
}

// Leaves m_chars and m_charCount as they were, unlike decodeUtf8() without an argument.
QString FastInfosetDecoder::decodeUtf8String()
{
    // Straight into the string: UTF-8 takes at least as many octets as
    // UTF-16 takes units, so the octet count is room enough.
    QString text(m_stringLength, Qt::Uninitialized);
    const int units = decodeUtf8(reinterpret_cast<char16_t *>(text.data()));
    if (units != m_stringLength) {
        // Non-ASCII text used fewer units than octets, so the uninitialized rest is cut off and
        // its memory released.
        text.truncate(units);
        text.squeeze();
    }
    return text;
}

// Reads big-endian pairs of octets into m_chars. An odd number of octets can't be UTF-16 and
// throws.
void FastInfosetDecoder::decodeUtf16()
{
    if (m_stringLength % 2 != 0)
        illegalState(ErrorText::IllegalStateNonIdentifyingString);
    const int n = m_stringLength / 2;
    ensureChars(n);
    const uchar *p = m_buffer + m_stringStart;
    char16_t *out = reinterpret_cast<char16_t *>(m_chars.data());
    // Any XML character is allowed here, line ends and markup characters
    // included; surrogates must come in pairs.
    for (int i = 0; i < n; ++i) {
        const uint u = uint(p[2 * i]) << 8 | p[2 * i + 1];
        if (u < 0x20) {
            if (u != 0x09 && u != 0x0A && u != 0x0D)
                illegalState(ErrorText::IllegalStateNonIdentifyingString);
        } else if (FastInfoset::highSurrogate(u)) {
            if (i + 1 >= n)
                illegalState(ErrorText::IllegalStateNonIdentifyingString);
            const uint low = uint(p[2 * i + 2]) << 8 | p[2 * i + 3];
            if (!FastInfoset::lowSurrogate(low))
                illegalState(ErrorText::IllegalStateNonIdentifyingString);
            out[i] = char16_t(u);
            // A pair takes two units, so the index moves here once more than the loop does; the
            // check above made sure the second one exists.
            ++i;
            out[i] = char16_t(low);
            continue;
        } else if (FastInfoset::lowSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
            illegalState(ErrorText::IllegalStateNonIdentifyingString);
        }
        out[i] = char16_t(u);
    }
    m_charCount = n;
}

// Turns packed codes of a fixed bit width into characters of the alphabet. Identifiers 0 and 1 are
// built in, 2 to 31 are reserved, and from 32 on they select position id - 32 of the document's
// table.
void FastInfosetDecoder::decodeRestrictedAlphabet(int id)
{
    const QString *alphabet;
    if (id < FastInfoset::BuiltInRestrictedAlphabetCount) {
        alphabet = &FastInfoset::restrictedAlphabet(id);
    } else if (id < 32) {
        misc(ErrorText::RestrictedAlphabetReserved);
    } else {
        FastInfosetStringVector &table = m_vocabulary->restrictedAlphabets;
        const int position = id - 32;
        if (position >= table.count() || table.get(position).isEmpty())
            throw FastInfosetMiscError(errorText(ErrorText::RestrictedAlphabetNotPresent)
                                       + FastInfoset::numberText(id));
        alphabet = &table.get(position);
    }
    const int size = int(alphabet->size());
    if (size < 2)
        throw FastInfosetIllegalArgumentError(errorText(ErrorText::RestrictedAlphabetTooSmall));

    // Finds the smallest width with 2^bits greater than size, so the all-ones code never stands
    // for a character. 15 characters need 4 bits, with 15 left as terminator; 16 characters
    // already need 5.
    int bits = 1;
    while ((1 << bits) <= size)
        ++bits;
    const int octets = m_stringLength;
    const qint64 totalBits = qint64(octets) * 8;
    const qint64 maxCodes = totalBits / bits;
    // The string is shorter than a single code, for example one octet with 9-bit codes.
    if (maxCodes == 0)
        misc(ErrorText::UnknownError);
    ensureChars(maxCodes);

    const uchar *p = m_buffer + m_stringStart;
    const QChar *chars = alphabet->constData();
    char16_t *out = reinterpret_cast<char16_t *>(m_chars.data());
    const uint terminator = (1u << bits) - 1;
    qint64 bitPos = 0;
    int count = 0;
    for (qint64 k = 0; k < maxCodes; ++k) {
        uint code = 0;
        for (int b = 0; b < bits; ++b, ++bitPos)
            code = (code << 1) | ((p[bitPos >> 3] >> (7 - (bitPos & 7))) & 1);
        // From eight bits up the all-ones code is no terminator. It falls through to the range
        // check, which rejects it because it lies outside the alphabet.
        if (bits < 8 && code == terminator) {
            // The terminator starts in the last octet and only one bits follow.
            if ((qint64(bits) * count) / 8 != octets - 1)
                misc(ErrorText::RestrictedAlphabetNotTerminated);
            // With 5-bit codes in two octets, two characters fill bits 0 to 9 and the terminator
            // bits 10 to 14, so bit 15 is still checked here.
            for (; bitPos < totalBits; ++bitPos) {
                if (!((p[bitPos >> 3] >> (7 - (bitPos & 7))) & 1))
                    misc(ErrorText::RestrictedAlphabetNotTerminated);
            }
            break;
        }
        if (code >= uint(size))
            illegalState(ErrorText::IllegalStateEncodedCharacterString);
        out[count++] = chars[code].unicode();
    }
    m_charCount = count;
}

bool FastInfosetDecoder::charBufferEquals(const QString &text) const
{
    return charBuffer() == QStringView(text);
}

void FastInfosetDecoder::positionError()
{
    illegalState(ErrorText::IllegalStateIndexSecondBit);
}

// -------------------------------------------------------- identifying strings

const QString &FastInfosetDecoder::decodeIdentifyingString(FastInfosetStringVector &table)
{
    const int b = readOctet();
    if (b & 0x80) {
        if ((b & 0x70) == 0x70)
            illegalState(ErrorText::IllegalStateIdentifyingStringFirstBit);
        const int v = decodeIndexOnSecondBit(b);
        checkPosition(v, table.count());
        m_identifier = v;
        return table.get(v);
    }
    // Only 0x40 and 0x60 are valid long forms. Testing here reports the error for this kind of
    // string rather than the general one for octet strings.
    if ((b & 0x40) && (b & 0x1F))
        illegalState(ErrorText::IllegalStateIdentifyingStringFirstBit);
    decodeOctetStringOnSecondBit(b);
    decodeUtf8();
    m_identifier = table.add(charBufferString()) - 1;
    return table.get(m_identifier);
}

// Accepts an index only, no literal. Value 0 is the built-in "xml", so value v stands for table
// position v - 1, and m_prefixIndex keeps the value, not the position.
const QString &FastInfosetDecoder::decodePrefix(bool allowXml)
{
    const int b = readOctet();
    if (!(b & 0x80) || (b & 0x70) == 0x70)
        illegalState(ErrorText::IllegalStatePrefixFirstBit);
    const int v = decodeIndexOnSecondBit(b);
    if (v == 0) {
        if (!allowXml)
            misc(ErrorText::XmlPrefixWithoutXmlNamespace);
        // 0x80 is index 0, the XML namespace, the only one "xml" may be bound to. It is only
        // peeked at, so the namespace name can still be decoded afterwards.
        if (peekOctet() != 0x80)
            misc(ErrorText::XmlPrefixWithOtherNamespace);
        m_prefixIndex = 0;
        return FastInfoset::xmlPrefix();
    }
    checkPosition(v - 1, m_prefixTable->count());
    m_prefixIndex = v;
    return m_prefixTable->get(v - 1);
}

const QString &FastInfosetDecoder::decodeNamespaceName(bool allowXml)
{
    const int b = readOctet();
    if (!(b & 0x80) || (b & 0x70) == 0x70)
        illegalState(ErrorText::IllegalStateNamespaceNameFirstBit);
    const int v = decodeIndexOnSecondBit(b);
    if (v == 0) {
        if (!allowXml)
            misc(ErrorText::XmlNamespaceWithoutXmlPrefix);
        m_namespaceNameIndex = 0;
        return FastInfoset::xmlNamespaceName();
    }
    FastInfosetStringVector &table = m_vocabulary->namespaceNames;
    checkPosition(v - 1, table.count());
    m_namespaceNameIndex = v;
    return table.get(v - 1);
}

// Like decodePrefix(), but a new prefix may also be given as a literal. The first octet is peeked
// at because decodePrefix() reads it itself.
const QString &FastInfosetDecoder::decodePrefixDeclaration()
{
    const int b = peekOctet();
    if (b & 0x80)
        return decodePrefix(true);
    readOctet();
    if ((b & 0x40) && (b & 0x1F))
        illegalState(ErrorText::IllegalStatePrefixFirstBit);
    decodeOctetStringOnSecondBit(b);
    decodeUtf8();
    // "xml" has to come as index 0, so its literal form is an error. Comparing the length first
    // spares most prefixes the text comparison.
    if (m_stringLength == 3 && charBufferEquals(FastInfoset::xmlPrefix()))
        misc(ErrorText::XmlPrefixLiteralIllegal);
    if (m_stringLength == 5 && charBufferEquals(FastInfoset::xmlnsPrefix()))
        misc(ErrorText::XmlnsPrefixBound);
    // Position p of the table holds prefix value p + 1.
    m_prefixIndex = m_prefixTable->add(charBufferString());
    return m_prefixTable->get(m_prefixIndex - 1);
}

// Counterpart of decodePrefixDeclaration(): index or new literal, with values again one above the
// table position. Both reserved names are refused as literals.
const QString &FastInfosetDecoder::decodeNamespaceNameDeclaration(bool allowXml)
{
    const int b = peekOctet();
    if (b & 0x80)
        return decodeNamespaceName(allowXml);
    readOctet();
    if ((b & 0x40) && (b & 0x1F))
        illegalState(ErrorText::IllegalStateNamespaceNameFirstBit);
    decodeOctetStringOnSecondBit(b);
    decodeUtf8();
    if (m_stringLength == 29 && charBufferEquals(FastInfoset::xmlnsNamespaceName()))
        misc(ErrorText::XmlnsNamespaceBound);
    if (m_stringLength == 36 && charBufferEquals(FastInfoset::xmlNamespaceName()))
        illegalState(ErrorText::XmlNamespaceLiteralIllegal);
    FastInfosetStringVector &table = m_vocabulary->namespaceNames;
    m_namespaceNameIndex = table.add(charBufferString());
    return table.get(m_namespaceNameIndex - 1);
}

// ---------------------------------------------------- non-identifying strings

FastInfosetDecoder::NonIdentifyingKind FastInfosetDecoder::decodeNonIdentifyingString(int b)
{
    if (b == 0xFF)
        return EmptyString;
    if (b & 0x80) {
        if ((b & 0x70) == 0x70)
            illegalState(ErrorText::IllegalStateNonIdentifyingString);
        m_nonIdentifyingIndex = decodeIndexOnSecondBit(b);
        return IndexedString;
    }
    // Only set for literals and encoded strings; after an index or an empty string it still has
    // its earlier value.
    m_addToTable = (b & 0x40) != 0;
    // These two bits select UTF-8, UTF-16, a restricted alphabet or an encoding algorithm, in that
    // order.
    switch (b & 0x30) {
    case 0x00:
    case 0x10: {
        const int v = b & 0x0F;
        if (v > 8 && v != 12)
            illegalState(ErrorText::IllegalStateNonIdentifyingString);
        decodeLengthOnFifthBit(b);
        if (b & 0x10)
            decodeUtf16();
        else
            decodeUtf8();
        return LiteralString;
    }
    case 0x20: {
        const int b2 = readOctet();
        // The eight-bit identifier straddles two octets, and the low half of the second begins the
        // length. 0x22 0x03 gives identifier 0x20 = 32, the first alphabet in the table, and 4
        // octets.
        m_identifier = ((b & 0x0F) << 4) | (b2 >> 4);
        decodeLengthOnFifthBit(b2);
        decodeRestrictedAlphabet(m_identifier);
        return LiteralString;
    }
    default: {
        const int b2 = readOctet();
        m_identifier = ((b & 0x0F) << 4) | (b2 >> 4);
        decodeLengthOnFifthBit(b2);
        return EncodedString;
    }
    }
}

QString FastInfosetDecoder::decodeOtherString()
{
    FastInfosetStringVector &table = m_vocabulary->otherStrings;
    switch (decodeNonIdentifyingString()) {
    case LiteralString: {
        QString text = charBufferString();
        if (m_addToTable)
            table.add(text);
        return text;
    }
    case IndexedString:
        checkPosition(m_nonIdentifyingIndex, table.count());
        return table.get(m_nonIdentifyingIndex);
    case EncodedString:
        throw FastInfosetNotSupportedError(errorText(ErrorText::DocumentVersionEncodingAlgorithm));
    default:
        return QString();
    }
}

// -------------------------------------------------------- document properties

void FastInfosetDecoder::decodeNonIdentifyingLiterals(FastInfosetStringVector *strings,
                                                      FastInfosetStringBuffer *chunks)
{
    const int count = decodeSequenceLength();
    for (int i = 0; i < count; ++i) {
        if (decodeNonIdentifyingString() != LiteralString)
            illegalState(ErrorText::IllegalStateEncodedCharacterString);
        if (strings)
            strings->add(charBufferString());
        else
            chunks->add(m_chars.constData(), m_charCount);
    }
}

// Reads names made of indexes into the prefix, namespace and local name tables, so those must be
// filled already. Prefix and namespace values are one above the position, with 0 for the XML ones
// and -1 for none; local name indexes count from 0.
void FastInfosetDecoder::decodeNameSurrogates(QualifiedNameVector &table, bool attributes)
{
    const int count = decodeSequenceLength();
    FastInfosetStringVector &namespaces = m_vocabulary->namespaceNames;
    FastInfosetStringVector &localNames = m_vocabulary->localNames;
    for (int i = 0; i < count; ++i) {
        const int flags = readOctet();
        const bool hasPrefix = flags & 0x02;
        const bool hasNamespace = flags & 0x01;
        if (hasPrefix && !hasNamespace)
            misc(ErrorText::NameSurrogatePrefixWithoutNamespace);
        QString prefix;
        QString namespaceName;
        int prefixValue = -1;
        int namespaceValue = -1;
        if (hasPrefix) {
            prefixValue = decodeIndexOnSecondBit(readOctet());
            if (prefixValue == 0) {
                prefix = FastInfoset::xmlPrefix();
            } else {
                checkPosition(prefixValue - 1, m_prefixTable->count());
                prefix = m_prefixTable->get(prefixValue - 1);
            }
        }
        if (hasNamespace) {
            namespaceValue = decodeIndexOnSecondBit(readOctet());
            if (namespaceValue == 0) {
                namespaceName = FastInfoset::xmlNamespaceName();
            } else {
                checkPosition(namespaceValue - 1, namespaces.count());
                namespaceName = namespaces.get(namespaceValue - 1);
            }
        }
        const int localIndex = decodeIndexOnSecondBit(readOctet());
        checkPosition(localIndex, localNames.count());
        auto name = std::make_unique<FastInfosetQName>(prefix, namespaceName, localNames.get(localIndex),
                                                       prefixValue, namespaceValue, localIndex);
        if (attributes)
            name->setAttributeSlot(256);
        // Until this point the unique_ptr frees the name if something throws; release() then
        // passes it on to the table.
        table.add(name.release());
    }
}

// Two octets of flags tell which tables follow, and the tables come in the order of the tests.
// That order can't be changed: it is the order in the stream, and the name surrogates at the end
// refer to the tables before them.
void FastInfosetDecoder::readInitialVocabulary()
{
    const int b1 = readOctet();
    const int b2 = readOctet();

    auto readOctetStrings = [this](FastInfosetStringVector &table) {
        const int count = decodeSequenceLength();
        for (int i = 0; i < count; ++i) {
            decodeOctetStringOnSecondBit(readOctet());
            table.add(decodeUtf8String());
        }
    };

    if (b1 & 0x10) {
        decodeOctetStringOnSecondBit(readOctet());
        const QString uri = decodeUtf8String();
        if (m_externalVocabularies.isEmpty())
            misc(ErrorText::NoExternalVocabularies);
        // An unknown URI gives a null pointer, which becomes an error naming the URI.
        VectorVocabulary *external = m_externalVocabularies.value(uri);
        if (!external)
            throw FastInfosetMiscError(errorText(ErrorText::ExternalVocabularyNotRegistered) + uri);
        m_vocabulary->useExternalVocabulary(uri, external, false);
        // No other flag is set, so no tables of the document's own follow.
        if (b1 == 0x10 && b2 == 0)
            return;
    }
    if (b1 & 0x08)
        decodeNonIdentifyingLiterals(&m_vocabulary->restrictedAlphabets, nullptr);
    if (b1 & 0x04)
        readOctetStrings(m_vocabulary->encodingAlgorithms);
    if (b1 & 0x02) {
        const int count = decodeSequenceLength();
        for (int i = 0; i < count; ++i) {
            decodeOctetStringOnSecondBit(readOctet());
            m_prefixTable->add(decodeUtf8String());
        }
    }
    if (b1 & 0x01)
        readOctetStrings(m_vocabulary->namespaceNames);
    if (b2 & 0x80)
        readOctetStrings(m_vocabulary->localNames);
    if (b2 & 0x40)
        readOctetStrings(m_vocabulary->otherNCNames);
    if (b2 & 0x20)
        readOctetStrings(m_vocabulary->otherUris);
    if (b2 & 0x10)
        readOctetStrings(m_vocabulary->attributeValues);
    if (b2 & 0x08)
        decodeNonIdentifyingLiterals(nullptr, m_characterChunkTable);
    if (b2 & 0x04)
        decodeNonIdentifyingLiterals(&m_vocabulary->otherStrings, nullptr);
    if (b2 & 0x02)
        decodeNameSurrogates(*m_elementNameTable, false);
    if (b2 & 0x01)
        decodeNameSurrogates(*m_attributeNameTable, true);
}

// Each item is a pair of octet strings. They have to be read to find where the next one starts,
// but are left undecoded.
void FastInfosetDecoder::skipAdditionalData()
{
    const int count = decodeSequenceLength();
    for (int i = 0; i < count; ++i) {
        decodeOctetStringOnSecondBit(readOctet()); // identifier
        decodeOctetStringOnSecondBit(readOctet()); // data
    }
}

// The notations are dropped, but their strings still go through decodeIdentifyingString(), because
// literals among them take up table positions that later indexes count. The low two bits of each
// 0xC0 to 0xC3 octet tell which of the two URIs are present.
void FastInfosetDecoder::skipNotations()
{
    for (;;) {
        const int b = peekOctet();
        if ((b & 0xFC) != 0xC0)
            break;
        readOctet();
        decodeIdentifyingString(m_vocabulary->otherNCNames);
        if (b & 0x02)
            decodeIdentifyingString(m_vocabulary->otherUris);
        if (b & 0x01)
            decodeIdentifyingString(m_vocabulary->otherUris);
    }
    // The loop only peeked at the octet that ended it, so it is consumed here and has to be the
    // terminator.
    if (readOctet() != 0xF0)
        misc(ErrorText::NotationsNotTerminated);
}

// Works like skipNotations(), with items starting at 0xD0 or 0xD1. A name, a URI and a closing
// name are required; the low bit adds a second URI between them.
void FastInfosetDecoder::skipUnparsedEntities()
{
    for (;;) {
        const int b = peekOctet();
        if ((b & 0xFE) != 0xD0)
            break;
        readOctet();
        decodeIdentifyingString(m_vocabulary->otherNCNames);
        decodeIdentifyingString(m_vocabulary->otherUris);
        if (b & 0x01)
            decodeIdentifyingString(m_vocabulary->otherUris);
        decodeIdentifyingString(m_vocabulary->otherNCNames);
    }
    if (readOctet() != 0xF0)
        misc(ErrorText::UnparsedEntitiesNotTerminated);
}

QString FastInfosetDecoder::decodeCharacterEncodingScheme()
{
    decodeOctetStringOnSecondBit(readOctet());
    return decodeUtf8String();
}

QString getFastInfosetVersion()
{
    return QStringLiteral("3.2.0");
}

} // namespace Kavrin
