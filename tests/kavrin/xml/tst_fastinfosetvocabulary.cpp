/*
 * Tests the tables behind a Fast Infoset vocabulary together with the errors, constants, algorithm
 * buffers and character classes around them. The hash tables map a string or name to an index, and
 * the vectors, name vectors and chunk buffer map an index back to its content; HashVocabulary and
 * VectorVocabulary bundle the two sides. Expected values are spelled out as literals, so they pin
 * down index bases, growth steps and message texts. Test functions share no objects: each builds
 * its own tables, and those with a matching _data function run once per row of it.
 */
#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"
#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetException.h"
#include "kavrin/xml/FastInfosetQName.h"
#include "kavrin/xml/FastInfosetVocabulary.h"
#include "kavrin/xml/FastInfosetXmlChar.h"

#include <QSet>
#include <QTest>

#include <memory>
#include <thread>

using namespace Kavrin;
using FastInfoset::ErrorText;

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot whose name ends in _data is not a test but supplies the rows for the slot named before the
// suffix. The class has no members, so nothing carries over from one slot to the next.
class tst_FastInfosetVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void exceptionCodes_data();
    void exceptionCodes();
    void exceptionCloneAndWhat();
    void errorTexts_data();
    void errorTexts();
    void constants();
    void hashCapacity_data();
    void hashCapacity();
    void hashGrowthAtMaximum();
    void stringHashIndexes();
    void characterSequenceHash();
    void qualifiedNameHash();
    void vectorLimits();
    void prefixScopes();
    void qualifiedNames();
    void stringBuffer();
    void vocabularies();
    void algorithmBuffer();
    void characterClasses();
};

// kind selects the class to throw in exceptionCodes(), and code is the number it must report. The
// codes start at 1, so here code is kind + 1.
void tst_FastInfosetVocabulary::exceptionCodes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("misc") << 0 << 1;
    QTest::newRow("illegal argument") << 1 << 2;
    QTest::newRow("not implemented") << 2 << 3;
    QTest::newRow("not supported") << 3 << 4;
    QTest::newRow("illegal state") << 4 << 5;
    QTest::newRow("encoding algorithm") << 5 << 6;
}

void tst_FastInfosetVocabulary::exceptionCodes()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    const QString text = QStringLiteral("some text");
    // Catching by const reference to the base class proves two things at once: the thrown types
    // derive from FastInfosetException, and the base part still carries the code and text of the
    // derived error.
    try {
        switch (kind) {
        case 0: throw FastInfosetMiscError(text);
        case 1: throw FastInfosetIllegalArgumentError(text);
        // This constructor takes no text, which is why the comparison below expects a fixed
        // message for kind 2.
        case 2: throw FastInfosetNotImplementedError();
        case 3: throw FastInfosetNotSupportedError(text);
        case 4: throw FastInfosetIllegalStateError(text);
        default: throw FastInfosetEncodingAlgorithmError(text);
        }
    } catch (const FastInfosetException &e) {
        QCOMPARE(int(e.code), code);
        QCOMPARE(e.text, kind == 2 ? QStringLiteral("Operation is not implemented.") : text);
        return;
    }
    // Reached only if the throw did not happen; the handler returns on success. A thrown type
    // outside the hierarchy would pass the handler by and be reported by the test framework
    // instead.
    QFAIL("nothing caught");
}

void tst_FastInfosetVocabulary::exceptionCloneAndWhat()
{
    const FastInfosetIllegalStateError error(QStringLiteral("state"));
    // clone() returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    // Code and text have to survive the copy even though the derived type does not.
    const std::unique_ptr<FastInfosetException> copy(error.clone());
    QCOMPARE(int(copy->code), 5);
    QCOMPARE(copy->text, QStringLiteral("state"));
    // The copy is of the base class, whatever was thrown.
    QVERIFY(dynamic_cast<FastInfosetIllegalStateError *>(copy.get()) == nullptr);
    // The standard message is not the error text.
    QVERIFY(!QString::fromLatin1(error.what()).contains(QStringLiteral("state")));
}

// The rows are matched character for character, spelling and double spaces included, so a message
// and its row have to be changed together.
void tst_FastInfosetVocabulary::errorTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // Prefix shared by the messages. The last row leaves it out, matching the exception made in
    // the loop of errorTexts().
    const QString p = QStringLiteral("FastInfoset::ErrorCode: ");
    QTest::newRow("eof") << int(ErrorText::UnexpectedEof) << p + QStringLiteral("Unexpeceted EOF error.");
    QTest::newRow("xml prefix other namespace") << int(ErrorText::XmlPrefixWithOtherNamespace)
        << p + QStringLiteral("'xml' prefix  with a namespace name other than XML namespace name.");
    QTest::newRow("xmlns namespace") << int(ErrorText::XmlnsNamespaceBound)
        << p + QStringLiteral("The namespace 'http://www.w3.org/2000/xmlns/' cannot be bound to any prefix explicitly.");
    QTest::newRow("xml namespace literal") << int(ErrorText::XmlNamespaceLiteralIllegal)
        << p + QStringLiteral("The literal identifying string for the 'http://www.w3.org/XML/1998/namespace' namespace name is illegal.");
    QTest::newRow("second dtd") << int(ErrorText::SecondDocumentTypeDeclaration)
        << p + QStringLiteral("A second occurence of a Document Type Declaration II is present.");
    QTest::newRow("dtd pis") << int(ErrorText::DtdProcessingInstructionsNotTerminated)
        << p + QStringLiteral("Processing instruction IIs of Document Type Declaraion II not terminated correctly.");
    QTest::newRow("deliminator") << int(ErrorText::LengthDelimiterTooSmall)
        << p + QStringLiteral("Length deliminator too small.");
    QTest::newRow("cdata") << int(ErrorText::CdataNotSupported)
        << p + QStringLiteral("CDATA encoding is not supported");
    QTest::newRow("uuid length") << int(ErrorText::UuidLength)
        << p + QStringLiteral("Length is not a corresponding to the size of the 'UUID' primitive type.");
    QTest::newRow("not implemented") << int(ErrorText::NotImplemented)
        << QStringLiteral("Operation is not implemented.");
}

void tst_FastInfosetVocabulary::errorTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(FastInfoset::errorText(ErrorText(id)), text);

    // Every text but one carries the prefix, and no two are alike.
    QSet<QString> seen;
    // Relies on the ErrorText values running from 0 without gaps and on Count standing right after
    // the last one. The sweep does not depend on the current row, so it simply repeats for each
    // row.
    for (int i = 0; i < int(ErrorText::Count); ++i) {
        const QString &t = FastInfoset::errorText(ErrorText(i));
        // The exemption covers just the prefix check; the uniqueness check below applies to
        // NotImplemented as well.
        if (ErrorText(i) != ErrorText::NotImplemented)
            QVERIFY2(t.startsWith(QStringLiteral("FastInfoset::ErrorCode: ")), qPrintable(t));
        QVERIFY2(!seen.contains(t), qPrintable(t));
        seen.insert(t);
    }
    // Integers are rendered with ten decimals, so 33 becomes 33.0000000000, and the sign is kept.
    QCOMPARE(FastInfoset::numberText(33), QStringLiteral("33.0000000000"));
    QCOMPARE(FastInfoset::numberText(-2), QStringLiteral("-2.0000000000"));
}

void tst_FastInfosetVocabulary::constants()
{
    // Alphabet 0 has fifteen characters with the space last. The order matters as well as the
    // content, since a character's position in a restricted alphabet is what gets encoded.
    const QString &numeric = FastInfoset::restrictedAlphabet(0);
    QCOMPARE(numeric.size(), 15);
    QCOMPARE(numeric.back(), QLatin1Char(' '));
    for (QChar c : QStringLiteral("1.5E+3"))
        QVERIFY(numeric.contains(c));
    // Only the capital E is in the alphabet, so a number written with a small e does not fit it.
    QVERIFY(!numeric.contains(QLatin1Char('e')));
    QCOMPARE(FastInfoset::restrictedAlphabet(1), QStringLiteral("0123456789-:TZ "));
    // An index past the built-in alphabets yields an empty string, not an error.
    QVERIFY(FastInfoset::restrictedAlphabet(2).isEmpty());

    QSet<QString> declarations;
    // Declarations are numbered from 1. Collecting them in a set makes the size check below also
    // prove that the nine are distinct; a duplicate would leave fewer.
    for (int i = 1; i <= FastInfoset::XmlDeclarationCount; ++i) {
        const QString &d = FastInfoset::xmlDeclaration(i);
        QVERIFY(d.startsWith(QStringLiteral("<?xml ")));
        QVERIFY(d.endsWith(QStringLiteral("?>")));
        QVERIFY(d.contains(QStringLiteral("encoding='finf'")));
        declarations.insert(d);
    }
    QCOMPARE(declarations.size(), 9);
    QCOMPARE(FastInfoset::xmlDeclaration(1), QStringLiteral("<?xml encoding='finf'?>"));
    // One past the last number gives an empty string, like the alphabet look-up above.
    QVERIFY(FastInfoset::xmlDeclaration(10).isEmpty());

    QCOMPARE(FastInfoset::xmlNamespaceName(), QStringLiteral("http://www.w3.org/XML/1998/namespace"));
    QCOMPARE(FastInfoset::xmlnsNamespaceName(), QStringLiteral("http://www.w3.org/2000/xmlns/"));
    QCOMPARE(FastInfoset::utf16beEncodingName(), QStringLiteral("UTF-16BE"));
}

// Capacity is the request rounded up to a power of two, limited to 1048576 (2 to the 20th). The
// threshold is three quarters of that capacity, truncated: 17 becomes 32 with threshold 24. The
// load factor passed in has no influence, as the rows with 0.5 and 0.0 show.
void tst_FastInfosetVocabulary::hashCapacity_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<float>("loadFactor");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("threshold");
    QTest::newRow("4") << 4 << 0.75f << 4 << 3;
    QTest::newRow("16 ignores the load factor") << 16 << 0.5f << 16 << 12;
    QTest::newRow("17 rounds up") << 17 << 0.75f << 32 << 24;
    QTest::newRow("negative is the maximum") << -1 << 0.75f << 1048576 << 786432;
    QTest::newRow("beyond the maximum") << 5000000 << 0.75f << 1048576 << 786432;
    QTest::newRow("zero load factor") << 8 << 0.0f << 8 << 6;
    // The smallest table has one bucket, and three quarters of 1 truncates to 0. The very first
    // insertion therefore already doubles it.
    QTest::newRow("0") << 0 << 0.75f << 1 << 0;
}

void tst_FastInfosetVocabulary::hashCapacity()
{
    QFETCH(int, requested);
    QFETCH(float, loadFactor);
    QFETCH(int, capacity);
    QFETCH(int, threshold);
    // The three hash classes are built with the same arguments because they have to share one
    // sizing rule.
    FastInfosetStringHash strings(requested, loadFactor);
    QCOMPARE(strings.capacity(), capacity);
    QCOMPARE(strings.threshold(), threshold);
    WideCharBufferHash chars(requested, loadFactor);
    QCOMPARE(chars.capacity(), capacity);
    QCOMPARE(chars.threshold(), threshold);
    FastInfosetQNameHash names(requested, loadFactor);
    QCOMPARE(names.capacity(), capacity);

    // The insertion that finds the count at the threshold doubles the table.
    if (capacity < 64) {
        // With capacity 4 and threshold 3, the keys 0, 1 and 2 fit without growth. The fourth
        // insertion finds the count at 3 and doubles the table to 8. Old keys keep indexes 0 to 2
        // and the new one gets 3. The guard leaves out the rows at maximum capacity, where
        // doubling is impossible; hashGrowthAtMaximum() covers that case.
        for (int i = 0; i < threshold; ++i)
            QCOMPARE(strings.indexOrAdd(QString::number(i)), -1);
        QCOMPARE(strings.capacity(), capacity);
        strings.indexOrAdd(QStringLiteral("one more"));
        QCOMPARE(strings.capacity(), capacity * 2);
        for (int i = 0; i < threshold; ++i)
            QCOMPARE(strings.get(QString::number(i)), i);
        QCOMPARE(strings.get(QStringLiteral("one more")), threshold);
    }
}

void tst_FastInfosetVocabulary::hashGrowthAtMaximum()
{
    // At the largest bucket array the table keeps taking entries.
    FastInfosetStringHash strings(-1, 0.75f);
    // Read before filling, because reaching it at maximum capacity changes it.
    const int threshold = strings.threshold();
    // The bound is inclusive: 786433 keys go in, and the last one finds the count at the threshold
    // of 786432 and triggers the growth path.
    for (int i = 0; i <= threshold; ++i)
        strings.indexOrAdd(QString::number(i));
    QCOMPARE(strings.capacity(), FastInfosetHash::MaximumCapacity);
    // With the threshold raised to the largest int, later insertions no longer try to grow. The
    // bucket array stays as it is and the chains get longer.
    QCOMPARE(strings.threshold(), std::numeric_limits<int>::max());
    QCOMPARE(strings.get(QString::number(threshold)), threshold);
    QCOMPARE(strings.get(QStringLiteral("123456")), 123456);
}

void tst_FastInfosetVocabulary::stringHashIndexes()
{
    FastInfosetStringHash table(4);
    // indexOrAdd() returns -1 when the key was new and has just been added, and the existing index
    // otherwise. A writer can thus tell whether to send the string literally or as an index. New
    // keys are numbered by insertion order from 0.
    QCOMPARE(table.indexOrAdd(QStringLiteral("alpha")), -1);
    QCOMPARE(table.indexOrAdd(QStringLiteral("alpha")), 0);
    QCOMPARE(table.indexOrAdd(QStringLiteral("beta")), -1);
    // Alternating look-ups go through the last-hit cache and past it.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(table.get(QStringLiteral("beta")), 1);
        QCOMPARE(table.get(QStringLiteral("beta")), 1);
        QCOMPARE(table.get(QStringLiteral("alpha")), 0);
    }
    // get() also returns -1 for an unknown key but does not add it.
    QCOMPARE(table.get(QStringLiteral("gamma")), -1);
    // Five characters for alpha plus four for beta. The repeated add and the look-ups do not count
    // again.
    QCOMPARE(table.totalCharacterCount(), 9);
    // clear() also restarts the numbering: beta had index 1 before and gets 0 now. The look-up of
    // alpha right after it would expose a remembered hit that outlived the entries.
    table.clear();
    QCOMPARE(table.get(QStringLiteral("alpha")), -1);
    QCOMPARE(table.indexOrAdd(QStringLiteral("beta")), -1);
    QCOMPARE(table.get(QStringLiteral("beta")), 0);

    // The anchor string occupies index 0 from construction on and survives clear(), so ordinary
    // entries start at 1, before and after clearing.
    FastInfosetStringAnchorHash prefixes(QStringLiteral("xml"));
    QCOMPARE(prefixes.get(QStringLiteral("xml")), 0);
    QCOMPARE(prefixes.indexOrAdd(QStringLiteral("p")), -1);
    QCOMPARE(prefixes.get(QStringLiteral("p")), 1);
    prefixes.clear();
    QCOMPARE(prefixes.count(), 1);
    QCOMPARE(prefixes.get(QStringLiteral("xml")), 0);
    QCOMPARE(prefixes.get(QStringLiteral("p")), -1);
    QCOMPARE(prefixes.indexOrAdd(QStringLiteral("q")), -1);
    QCOMPARE(prefixes.get(QStringLiteral("q")), 1);

    // A read-only parent answers first; own indexes continue after it.
    FastInfosetStringHash parent(4);
    parent.indexOrAdd(QStringLiteral("a"));
    parent.indexOrAdd(QStringLiteral("b"));
    FastInfosetStringHash child(4);
    child.setParent(&parent, true);
    QCOMPARE(child.readOnlySize(), 2);
    QCOMPARE(child.get(QStringLiteral("b")), 1);
    QCOMPARE(child.indexOrAdd(QStringLiteral("c")), -1);
    // The parent holds indexes 0 and 1, so the child's first own entry gets 2, its position plus
    // readOnlySize(). Without that offset it would collide with a.
    QCOMPARE(child.get(QStringLiteral("c")), 2);
}

void tst_FastInfosetVocabulary::characterSequenceHash()
{
    WideCharBufferHash table(4);
    // Arguments are a buffer, an offset and a length. The sequence abc appears at offsets 2 and 7,
    // so the second call must match on content and return index 0 although the address differs.
    const QString text = QStringLiteral("xxabcxxabc");
    QCOMPARE(table.indexOrAdd(text.constData(), 2, 3), -1);
    QCOMPARE(table.indexOrAdd(text.constData(), 7, 3), 0);
    QCOMPARE(table.get(text.constData(), 0, 2), -1);
    QCOMPARE(table.indexOrAdd(text.constData(), 0, 2), -1);
    QCOMPARE(table.get(text.constData(), 0, 2), 1);
    // Three characters for abc and two for xx; the repeated abc adds nothing.
    QCOMPARE(table.totalCharacterCount(), 5);
    // Many entries: growth moves every chain and keeps all indexes.
    for (int i = 0; i < 100; ++i) {
        const QString s = QStringLiteral("s%1").arg(i);
        // The string s is destroyed at the end of each pass, and the loop below looks up with
        // newly made strings, so the table has to keep characters of its own. Indexes 0 and 1 are
        // taken by abc and xx, which puts s0 at 2.
        table.indexOrAdd(s.constData(), 0, int(s.size()));
    }
    for (int i = 0; i < 100; ++i) {
        const QString s = QStringLiteral("s%1").arg(i);
        QCOMPARE(table.get(s.constData(), 0, int(s.size())), i + 2);
    }
    table.clear();
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.get(text.constData(), 2, 3), -1);
}

void tst_FastInfosetVocabulary::qualifiedNameHash()
{
    FastInfosetQNameHash names;
    // entryFor() returns the entry for a local name and creates an empty one if there is none. The
    // caller then adds the qualified names itself and draws their indexes from takeIndex(), so one
    // entry can hold several names.
    FastInfosetQNameHash::Entry *entry = names.entryFor(QStringLiteral("e"));
    QCOMPARE(entry->nameCount(), 0);
    entry->names.emplace_back(QString(), QString(), QStringLiteral("e"), names.takeIndex());
    QCOMPARE(names.entryFor(QStringLiteral("e")), entry);
    QCOMPARE(names.takeIndex(), 1);
    // count() counts entries, not indexes: two indexes have been taken, yet there is one entry.
    QCOMPARE(names.count(), 1);
    for (int i = 0; i < 50; ++i)
        names.entryFor(QString::number(i));
    // The entry is looked up again after the other fifty were added, and its name must still be
    // there with its old index.
    QCOMPARE(names.entryFor(QStringLiteral("e"))->names.front().index, 0);
    names.clear();
    // clear() resets the index counter too; otherwise a new document would start with indexes its
    // reader does not know.
    QCOMPARE(names.nextIndex(), 0);
    QCOMPARE(names.entryFor(QStringLiteral("e"))->nameCount(), 0);

    // Look-ups remember entries by the address of the key's characters: a
    // key at the same address but shorter, or the same text elsewhere, must
    // still find its own entry, and clear() must forget them.
    const QString name = QStringLiteral("width");
    FastInfosetQNameHash::Entry *wide = names.entryFor(name);
    wide->names.emplace_back(QString(), QString(), name, names.takeIndex());
    QCOMPARE(names.entryFor(name), wide);
    // fromRawData() does not copy, so this key starts at the same address as name but is three
    // characters long. Comparing addresses alone would return the entry for width. name has to
    // outlive it.
    const QString shorter = QString::fromRawData(name.constData(), 3);
    FastInfosetQNameHash::Entry *wid = names.entryFor(shorter);
    QVERIFY(wid != wide);
    QCOMPARE(wid->localName, QStringLiteral("wid"));
    // This constructor makes a deep copy, giving equal text at another address. It misses the
    // address shortcut and must reach the same entry by content.
    const QString copy(name.constData(), name.size());
    QVERIFY(copy.constData() != name.constData());
    QCOMPARE(names.entryFor(copy), wide);
    QCOMPARE(names.entryFor(shorter), wid);
    names.clear();
    // Same address and same length as before clear(), but the entry has to be a new, empty one.
    QCOMPARE(names.entryFor(name)->nameCount(), 0);
}

void tst_FastInfosetVocabulary::vectorLimits()
{
    // add() on the vectors returns the new count, which is one more than the index get() takes:
    // the first add returns 1 and its value is read with get(0).
    VectorVocabulary vocabulary;
    for (int i = 0; i < 256; ++i)
        QCOMPARE(vocabulary.restrictedAlphabets.add(QStringLiteral("ab%1").arg(i)), i + 1);
    try {
        vocabulary.restrictedAlphabets.add(QStringLiteral("one too many"));
        QFAIL("no error");
    } catch (const FastInfosetException &e) {
        QCOMPARE(int(e.code), 1);
        QCOMPARE(e.text, QStringLiteral("FastInfoset::ErrorCode: Array has reached maximum capacity."));
    }
    // The rejected add must leave the table untouched: still 256 entries, with the last valid one
    // at index 255.
    QCOMPARE(vocabulary.restrictedAlphabets.count(), 256);
    QCOMPARE(vocabulary.restrictedAlphabets.get(255), QStringLiteral("ab255"));

    // Thirty values go well past the 10 given here, so the vector has to grow without losing any.
    FastInfosetStringVector values(10, 2147483647, true);
    for (int i = 0; i < 30; ++i)
        values.add(QString::number(i));
    QCOMPARE(values.get(29), QStringLiteral("29"));
    values.clear();
    QCOMPARE(values.count(), 0);
    // Index 3 was in use before clear(); reading it now gives an empty string and not the old
    // value.
    QVERIFY(values.get(3).isEmpty());
}

void tst_FastInfosetVocabulary::prefixScopes()
{
    // Positions and results are both shifted by one. Scope position 0 is the default namespace,
    // position 1 is the built-in xml prefix, and prefix value n sits at n + 1.
    // boundNamespaceIndex() returns the namespace index plus one, with 0 meaning unbound.
    FastInfosetPrefixVector prefixes(10, 2147483647);
    QCOMPARE(prefixes.boundNamespaceIndex(0), 0);
    QCOMPARE(prefixes.boundNamespaceIndex(1), 1);
    QCOMPARE(prefixes.add(QStringLiteral("p")), 1); // prefix value 1, scope position 2

    // Opens a new set of declarations, as for one element. Within a set a prefix may be bound
    // once; the second binding below throws and leaves the first in force.
    prefixes.startDeclarations();
    // Prefix value 1 goes to scope position 2, and namespace index 1 is reported as 2.
    prefixes.bindPrefix(QStringLiteral("p"), QStringLiteral("urn:a"), 1, 1);
    QCOMPARE(prefixes.boundNamespaceIndex(2), 2);
    try {
        prefixes.bindPrefix(QStringLiteral("p"), QStringLiteral("urn:b"), 1, 2);
        QFAIL("no error");
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.text, QStringLiteral("FastInfoset::ErrorCode: Duplicate namespace attribute entry."));
    }
    QCOMPARE(prefixes.boundNamespaceIndex(2), 2);

    // A nested element may shadow the binding; ending it restores it.
    prefixes.startDeclarations();
    // Without the startDeclarations() call before it, this would be a duplicate like the one
    // above. The new binding covers the old one instead of replacing it.
    prefixes.bindPrefix(QStringLiteral("p"), QStringLiteral("urn:b"), 1, 2);
    QCOMPARE(prefixes.boundNamespaceIndex(2), 3);
    QCOMPARE(prefixes.binding(2)->namespaceName, QStringLiteral("urn:b"));
    // Each unbindPrefix() removes one level: first urn:b goes and urn:a shows again, then nothing
    // is left and the position reads 0.
    prefixes.unbindPrefix(1);
    QCOMPARE(prefixes.boundNamespaceIndex(2), 2);
    QCOMPARE(prefixes.binding(2)->namespaceName, QStringLiteral("urn:a"));
    prefixes.unbindPrefix(1);
    QCOMPARE(prefixes.boundNamespaceIndex(2), 0);

    // The default namespace has scope position 0 and falls back to none.
    prefixes.startDeclarations();
    // The default namespace is passed as prefix value -1, which the shift by one turns into
    // position 0. Namespace index 3 then reads back as 4.
    prefixes.bindPrefix(QString(), QStringLiteral("urn:d"), -1, 3);
    QCOMPARE(prefixes.boundNamespaceIndex(0), 4);
    prefixes.unbindPrefix(-1);
    QCOMPARE(prefixes.boundNamespaceIndex(0), 0);
    QCOMPARE(prefixes.binding(1)->namespaceName, FastInfoset::xmlNamespaceName());

    // Growth keeps the scope lists two longer than the table.
    for (int i = 0; i < 40; ++i)
        prefixes.add(QStringLiteral("q%1").arg(i));
    // The table now holds 41 prefixes, p and q0 to q39. The highest prefix value is 41, its
    // position is 42, and so the lists need 43 places.
    QVERIFY(prefixes.scopeSize() >= prefixes.count() + 2);
    prefixes.startDeclarations();
    prefixes.bindPrefix(QStringLiteral("q39"), QStringLiteral("urn:q"), 41, 5);
    QCOMPARE(prefixes.boundNamespaceIndex(42), 6);
    // The binding of q39 is still open here. clear() has to drop it along with the prefixes while
    // keeping xml bound at position 1.
    prefixes.clear();
    QCOMPARE(prefixes.count(), 0);
    QCOMPARE(prefixes.boundNamespaceIndex(42), 0);
    QCOMPARE(prefixes.boundNamespaceIndex(1), 1);
}

void tst_FastInfosetVocabulary::qualifiedNames()
{
    // The last three arguments are table indexes counted from 0, with -1 for absent. The prefix
    // and namespace ones are stored plus one, so 1 becomes 2 and an absent part becomes 0. Names
    // built this way have no index of their own, hence -1.
    FastInfosetQName read(QStringLiteral("p"), QStringLiteral("urn:p"), QStringLiteral("local"), 1, 1, 300);
    QCOMPARE(read.qualifiedName, QStringLiteral("p:local"));
    QCOMPARE(read.prefixIndex, 2);
    QCOMPARE(read.namespaceNameIndex, 2);
    QCOMPARE(read.index, -1);
    // The identifier combines the local name index 300 with the value 2 shifted up by 20 bits. The
    // slot is the remainder for 256 slots: 300 - 256 = 44. The shifted part is a multiple of 256
    // and does not affect it.
    read.setAttributeSlot(256);
    QCOMPARE(read.attributeIdentifier, 300 | (2 << 20));
    QCOMPARE(read.attributeSlot, 44);

    const FastInfosetQName absent(QString(), QString(), QStringLiteral("x"), -1, -1, 0);
    QCOMPARE(absent.qualifiedName, QStringLiteral("x"));
    QCOMPARE(absent.prefixIndex, 0);
    QCOMPARE(absent.namespaceNameIndex, 0);

    // The four-argument form takes the name's own index last. The component indexes are not known
    // here and stay at -1, unlike the 0 for an absent part above.
    const FastInfosetQName written(QString(), QStringLiteral("urn:p"), QStringLiteral("e"), 7);
    QCOMPARE(written.index, 7);
    QCOMPARE(written.localNameIndex, -1);
    QCOMPARE(written.namespaceNameIndex, -1);

    QualifiedNameVector names(2, 2147483647);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(names.add(new FastInfosetQName(QString(), QString(), QString::number(i), -1, -1, i)), i + 1);
    QCOMPARE(names.get(4)->localName, QStringLiteral("4"));
    names.clear();
    QCOMPARE(names.count(), 0);
}

void tst_FastInfosetVocabulary::stringBuffer()
{
    // Both starting sizes are too small on purpose: the third chunk exceeds 2 entries, and hello
    // alone exceeds 4 characters. The last argument limits the total to 20 characters.
    FastInfosetStringBuffer chunks(2, 2147483647, 4, 20);
    const QString a = QStringLiteral("hello");
    const QString b = QStringLiteral("world!");
    QCOMPARE(chunks.add(a.constData(), int(a.size())), 1);
    QCOMPARE(chunks.add(b.constData(), int(b.size())), 2);
    QCOMPARE(chunks.add(a.constData(), 2), 3);
    QCOMPARE(chunks.get(0), a);
    QCOMPARE(chunks.get(1), b);
    // A QStringView does not own its characters, so it is compared at once, before the buffer is
    // changed again.
    QCOMPARE(chunks.view(2), QStringView(u"he"));
    QCOMPARE(chunks.usedCharacters(), 13);
    try {
        // The first call takes the total from 13 to 19 and still fits. The second would need 25,
        // more than the 20 allowed, and has to throw without storing part of the chunk; the count
        // of 4 below confirms it.
        chunks.add(b.constData(), int(b.size()));
        chunks.add(b.constData(), int(b.size()));
        QFAIL("no error");
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.text, QStringLiteral("FastInfoset::ErrorCode: Maximum number of characters is reached."));
    }
    QCOMPARE(chunks.count(), 4);
    QCOMPARE(chunks.get(3), b);
    chunks.clear();
    QCOMPARE(chunks.count(), 0);
    QCOMPARE(chunks.usedCharacters(), 0);
}

void tst_FastInfosetVocabulary::vocabularies()
{
    // tables lists the twelve member tables by address, in the order of the table constants, so
    // code can pick a table by constant. Reordering one side without the other would break the
    // address comparisons below.
    HashVocabulary writer;
    QCOMPARE(writer.tables.size(), 12);
    QCOMPARE(writer.tables.at(FastInfoset::PrefixTable), &writer.prefixes);
    QCOMPARE(writer.tables.at(FastInfoset::AttributeNameTable), &writer.attributeNames);
    QCOMPARE(writer.prefixes.get(QStringLiteral("xml")), 0);
    QCOMPARE(writer.namespaceNames.get(FastInfoset::xmlNamespaceName()), 0);
    QCOMPARE(writer.localNames.capacity(), 16);
    QCOMPARE(writer.otherNCNames.capacity(), 4);
    writer.localNames.indexOrAdd(QStringLiteral("e"));
    // Clears the tables as a group, but the anchored xml prefix remains at index 0.
    writer.clear();
    QCOMPARE(writer.prefixes.get(QStringLiteral("xml")), 0);
    QCOMPARE(writer.localNames.get(QStringLiteral("e")), -1);
    QVERIFY(!writer.usesExternalVocabulary());

    VectorVocabulary external;
    external.localNames.add(QStringLiteral("x"));
    external.localNames.add(QStringLiteral("y"));
    VectorVocabulary reader;
    QCOMPARE(reader.tables.size(), 12);
    QCOMPARE(reader.tables.at(FastInfoset::CharacterContentChunkTable), &reader.characterContentChunks);
    // The two external names become a read-only start of the reader's table. Its own z follows as
    // third entry, and clear() removes just z, which brings the count back to 2.
    reader.useExternalVocabulary(QStringLiteral("urn:v"), &external, true);
    QVERIFY(reader.usesExternalVocabulary());
    QCOMPARE(reader.localNames.count(), 2);
    QCOMPARE(reader.localNames.get(1), QStringLiteral("y"));
    QCOMPARE(reader.localNames.add(QStringLiteral("z")), 3);
    reader.localNames.clear();
    QCOMPARE(reader.localNames.count(), 2);
    // The same URI again changes nothing.
    external.localNames.add(QStringLiteral("w"));
    // external holds three local names by now, but the reader still counts two: the contents are
    // taken when the URI first comes into use.
    reader.useExternalVocabulary(QStringLiteral("urn:v"), &external, true);
    QCOMPARE(reader.localNames.count(), 2);
}

void tst_FastInfosetVocabulary::algorithmBuffer()
{
    FastInfosetAlgorithmBuffer ints(FastInfosetAlgorithmBuffer::Int);
    QCOMPARE(ints.elementSize(), 4);
    QCOMPARE(ints.capacity(), 64);
    // Capacity starts at 64 elements and the 65th doubles it to 128. Element 64 holds 64 - 10 =
    // 54, and 65 elements of 4 octets make 260.
    for (int i = 0; i < 65; ++i)
        ints.addInt(i - 10);
    ints.addDouble(1.0); // another type: ignored
    QCOMPARE(ints.count(), 65);
    QCOMPARE(ints.capacity(), 128);
    QCOMPARE(ints.intAt(64), 54);
    QCOMPARE(ints.octetSize(), 260);
    // Capacity keeps doubling until the request fits, 128 to 256 to 512. The added elements read
    // as zero.
    ints.resize(300);
    QCOMPARE(ints.capacity(), 512);
    QCOMPARE(ints.intAt(299), 0);

    FastInfosetAlgorithmBuffer octets(FastInfosetAlgorithmBuffer::Octets);
    octets.setOctets(QByteArray(100, 'x'));
    QCOMPARE(octets.count(), 100);
    QCOMPARE(octets.octetAt(99), quint8('x'));
    FastInfosetAlgorithmBuffer doubles(FastInfosetAlgorithmBuffer::Double);
    // Eight octets would be exactly one double, but setOctets() has no effect on a buffer of
    // another type, so the count stays 0.
    doubles.setOctets(QByteArray(8, 'x'));
    QCOMPARE(doubles.count(), 0);
    doubles.addDouble(0.5);
    QCOMPARE(doubles.doubleAt(0), 0.5);
    QCOMPARE(doubles.elementSize(), 8);

    FastInfosetAlgorithmBuffer longs(FastInfosetAlgorithmBuffer::Long);
    longs.addLong(Q_INT64_C(-5));
    // Overwrites the element added above. The value needs more than 32 bits, so a narrowing store
    // would be noticed.
    longs.setLongAt(0, Q_INT64_C(1) << 40);
    QCOMPARE(longs.longAt(0), Q_INT64_C(1) << 40);
    FastInfosetAlgorithmBuffer bools(FastInfosetAlgorithmBuffer::Boolean);
    bools.addBoolean(true);
    bools.addBoolean(false);
    QCOMPARE(bools.booleanAt(0), true);
    QCOMPARE(bools.booleanAt(1), false);
    QCOMPARE(FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::Short).elementSize(), 2);
    QCOMPARE(FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::Float).elementSize(), 4);
}

void tst_FastInfosetVocabulary::characterClasses()
{
    // Two threads racing to build the table see the same result.
    bool a = false;
    bool b = false;
    // These calls come first in the function because the race exists only until the table is
    // built. Each thread writes its own variable, and both are joined before the check: that makes
    // the reads well ordered, and destroying an unjoined std::thread would terminate the program.
    std::thread first([&] { a = FastInfoset::xmlContentChar(0x4E00); });
    std::thread second([&] { b = FastInfoset::xmlContentChar(0x4E00); });
    first.join();
    second.join();
    QVERIFY(a && b);

    // The first five are legal in XML but excluded from this class: <, &, ], line feed and
    // carriage return. The rest are not XML characters: both ends of the surrogate range, a
    // control character, 0xFFFE and the first value beyond Unicode.
    for (uint c : {0x3Cu, 0x26u, 0x5Du, 0x0Au, 0x0Du, 0xD800u, 0xDFFFu, 0x1u, 0xFFFEu, 0x110000u})
        QVERIFY2(!FastInfoset::xmlContentChar(c), qPrintable(QString::number(c, 16)));
    // Chosen mostly at range borders: 0xE000 follows the surrogates, 0xFFFD precedes the excluded
    // 0xFFFE, and 0x10000 and 0x10FFFF enclose the supplementary planes.
    for (uint c : {0x09u, 0x20u, 0x41u, 0xE000u, 0xFFFDu, 0x10000u, 0x10FFFFu})
        QVERIFY2(FastInfoset::xmlContentChar(c), qPrintable(QString::number(c, 16)));
    for (uint c : {0x20u, 0x09u, 0x0Au, 0x0Du})
        QVERIFY(FastInfoset::xmlSpaceChar(c));
    QVERIFY(!FastInfoset::xmlSpaceChar(0xA0));

    QVERIFY(FastInfoset::highSurrogate(0xD83D));
    QVERIFY(!FastInfoset::highSurrogate(0xDE00));
    QVERIFY(FastInfoset::lowSurrogate(0xDE00));
    // The high half gives 0x3D shifted left by 10, or 0xF400; the low half adds 0x200; with the
    // base 0x10000 the sum is 0x1F600.
    QCOMPARE(FastInfoset::surrogateCodePoint(0xD83D, 0xDE00), 0x1F600u);

    // The table is indexed by UTF-16 code unit and holds a set of flag bits, so classes are tested
    // with & and a character can belong to several. A digit may continue a name but not start one;
    // a colon is allowed in a Name but not in an NCName, where it would clash with the prefix
    // separator.
    const quint8 *classes = FastInfoset::xmlCharClasses();
    QVERIFY(classes[u'a'] & FastInfoset::XmlNameStartChar);
    QVERIFY(classes[u'5'] & FastInfoset::XmlNCNameChar);
    QVERIFY(!(classes[u'5'] & FastInfoset::XmlNameStartChar));
    QVERIFY(classes[u':'] & FastInfoset::XmlNameChar);
    QVERIFY(!(classes[u':'] & FastInfoset::XmlNCNameChar));
    QVERIFY(classes[0x0E46] & FastInfoset::XmlNameChar); // an extender
    QVERIFY(classes[u'#'] & FastInfoset::XmlPubidChar);
    QVERIFY(!(classes[u'<'] & FastInfoset::XmlPubidChar));
}

// Generates main(). The moc output is included after it because a class with Q_OBJECT declared in
// a source file needs its meta-object code compiled in that same file.
QTEST_MAIN(tst_FastInfosetVocabulary)
#include "tst_fastinfosetvocabulary.moc"
