// vh-firoundtrip: reads an XML file with the plain reader, writes it as Fast
// Infoset into memory, reads that back with the Fast Infoset reader while
// writing plain XML again, and checks that the rewritten XML carries the same
// events as the input. Prints sizes and timings.
//
//   vh-firoundtrip [-o out.finf] file.xml
//
// Exit code 0 when the round trip keeps every event, 1 when it does not or a
// stream fails, 2 on a usage or file error.

#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include "tests/kavrin/xml/XmlEventCopy.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

using namespace Kavrin;

namespace {

using XmlEventCopy::DeclarationOrder;
using XmlEventCopy::copyEvents;

// The document's events in a canonical form: names with their namespace,
// attributes sorted, adjacent text joined (CDATA counts as text), whitespace
// outside the root and the document type left out.
QStringList canonicalEvents(const QByteArray &xml, QString *error)
{
    QStringList events;
    QXmlStreamReader r(xml);
    QString text;
    // Counts the elements still open, so characters before the root and after its end tag are met
    // at depth 0 and dropped.
    int depth = 0;
    // Text collects over consecutive character tokens and becomes one event when another token
    // arrives: "a" followed by a CDATA section "b" gives the single event "text ab". Empty text
    // gives no event.
    auto flushText = [&] {
        if (!text.isEmpty())
            events.append(QStringLiteral("text ") + text);
        text.clear();
    };
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::Characters) {
            if (depth > 0)
                text += r.text();
            continue;
        }
        // Must run before the switch, so that the text stands ahead of the tag, comment or
        // instruction that ended it.
        flushText();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            // The prefix is left out, so a:x and b:x bound to the same namespace u both read
            // "start {u}x" and a renamed prefix is no difference. Namespace declarations are not
            // among attributes() and are not compared.
            events.append(QStringLiteral("start {%1}%2").arg(r.namespaceUri().toString(), r.name().toString()));
            QStringList attributes;
            for (const QXmlStreamAttribute &a : r.attributes())
                attributes.append(QStringLiteral("attribute {%1}%2=%3")
                                      .arg(a.namespaceUri().toString(), a.name().toString(), a.value().toString()));
            // Attribute order means nothing in XML, so a writer that reorders them must not count
            // as a difference.
            std::sort(attributes.begin(), attributes.end());
            events += attributes;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            events.append(QStringLiteral("end"));
            break;
        case QXmlStreamReader::Comment:
            events.append(QStringLiteral("comment ") + r.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            events.append(QStringLiteral("pi %1 %2").arg(r.processingInstructionTarget().toString(),
                                                          r.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    // Written on failure alone: the caller starts with an empty string and takes a still empty one
    // as success. The events read up to the error are returned all the same.
    if (r.hasError())
        *error = QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
    return events;
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString inputPath, finfOut;
    bool usageError = false;
    const QStringList args = app.arguments();
    // A trailing -o has no value to take, falls through to the last branch and is a usage error,
    // as is a second input file.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size())
            finfOut = args[++i];
        else if (inputPath.isEmpty() && !args[i].startsWith(QLatin1Char('-')))
            inputPath = args[i];
        else
            usageError = true;
    }
    if (usageError || inputPath.isEmpty()) {
        std::fprintf(stderr, "usage: vh-firoundtrip [-o out.finf] file.xml\n");
        return 2;
    }
    QFile file(inputPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vh-firoundtrip: cannot open %s: %s\n", qPrintable(inputPath),
                     qPrintable(file.errorString()));
        return 2;
    }
    // The bytes are held in memory so that the timings leave out the disk and the final comparison
    // parses exactly what was converted.
    const QByteArray xml = file.readAll();

    // Plain XML in, Fast Infoset out (in memory).
    QBuffer xmlIn;
    xmlIn.setData(xml);
    xmlIn.open(QIODevice::ReadOnly);
    QBuffer finf;
    finf.open(QIODevice::WriteOnly);
    QString error;
    QElapsedTimer timer;
    timer.start();
    {
        // The block ends the reader and writer before the time is taken and before their buffer is
        // closed.
        XmlStreamReader reader(&xmlIn);
        FastInfosetStreamWriter writer(&finf, nullptr);
        if (!copyEvents(reader, writer, DeclarationOrder::AfterStartTag, &error)) {
            std::fprintf(stderr, "vh-firoundtrip: reading %s failed: %s\n", qPrintable(inputPath), qPrintable(error));
            return 1;
        }
        if (writer.hasError()) {
            std::fprintf(stderr, "vh-firoundtrip: Fast Infoset writer failed: %s\n",
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    const double toFiMs = msSince(timer);
    // A QBuffer has to be closed before it can be opened in another mode; its bytes stay.
    finf.close();

    // Fast Infoset in, plain XML out.
    finf.open(QIODevice::ReadOnly);
    QBuffer xmlOut;
    xmlOut.open(QIODevice::WriteOnly);
    timer.restart();
    {
        FastInfosetStreamReader reader(&finf, nullptr);
        XmlStreamWriter writer(&xmlOut);
        if (!copyEvents(reader, writer, DeclarationOrder::BeforeStartTag, &error)) {
            std::fprintf(stderr, "vh-firoundtrip: reading the Fast Infoset back failed: %s\n", qPrintable(error));
            return 1;
        }
        if (writer.hasError()) {
            std::fprintf(stderr, "vh-firoundtrip: plain XML writer failed\n");
            return 1;
        }
    }
    const double toXmlMs = msSince(timer);

    if (!finfOut.isEmpty()) {
        QFile out(finfOut);
        // Done before the comparison, so that the file is there to look at when the round trip
        // differs. A short write counts as a failure too.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(finf.data()) != finf.size()) {
            std::fprintf(stderr, "vh-firoundtrip: cannot write %s\n", qPrintable(finfOut));
            return 2;
        }
    }

    QString inError, outError;
    // Both sides go through the same parser, so what that parser normalises cannot show up as a
    // difference.
    const QStringList expected = canonicalEvents(xml, &inError);
    const QStringList actual = canonicalEvents(xmlOut.data(), &outError);
    if (!inError.isEmpty() || !outError.isEmpty()) {
        std::fprintf(stderr, "vh-firoundtrip: XML error: %s\n", qPrintable(inError.isEmpty() ? outError : inError));
        return 1;
    }

    const qint64 xmlSize = xml.size(), finfSize = finf.size();
    std::printf("Input:                 %s\n", qPrintable(QFileInfo(inputPath).fileName()));
    std::printf("Plain XML:             %lld bytes\n", static_cast<long long>(xmlSize));
    // 50 bytes from 200 print as 25.0%; the test keeps an empty input from dividing by zero.
    std::printf("Fast Infoset:          %lld bytes (%.1f%% of the XML)\n", static_cast<long long>(finfSize),
                xmlSize > 0 ? 100.0 * double(finfSize) / double(xmlSize) : 0.0);
    std::printf("Rewritten XML:         %lld bytes\n", static_cast<long long>(xmlOut.size()));
    std::printf("XML -> Fast Infoset:   %.3f ms\n", toFiMs);
    std::printf("Fast Infoset -> XML:   %.3f ms\n", toXmlMs);

    if (actual != expected) {
        // Stops at the first difference or at the end of the shorter list. With 5 events expected
        // and only the first 3 written, i is 3 and the output side prints "(end)".
        qsizetype i = 0;
        while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
            ++i;
        std::printf("Round trip:            DIFFERS at event %lld of %lld\n  input:  %s\n  output: %s\n",
                    static_cast<long long>(i), static_cast<long long>(expected.size()),
                    i < expected.size() ? qPrintable(expected[i]) : "(end)",
                    i < actual.size() ? qPrintable(actual[i]) : "(end)");
        return 1;
    }
    std::printf("Round trip:            %lld events, all equal\n", static_cast<long long>(expected.size()));
    return 0;
}
