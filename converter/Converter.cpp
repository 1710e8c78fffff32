/*
 * Turns command-line arguments into the settings of one conversion and carries that conversion
 * out. parseArguments fills the public fields, which run then reads, so it has to be called first.
 * For the two design formats an importer chosen by file suffix fills the object tree, and the meta
 * writer saves that tree to the output path. The JSON format goes round the tree: the decoded
 * canvas is streamed straight to a file. A step of the run that fails prints its own message to
 * standard output and returns false, so the caller needs only an exit code.
 */
#include "converter/Converter.h"
#include "converter/JsonStreamWriter.h"

#include "design/format/DesignFileFormat.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "design/import/figma/FigmaImporter.h"
#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

// Shared by the design file and the JSON dump, so both report an unwritable path in the same
// words.
QString writeFailureText(const QString &fileName)
{
    return QStringLiteral("Error: Can't write file '") + fileName + QLatin1Char('\'');
}

} // namespace

void converterPrint(const QString &text)
{
    // The bytes go out by count and not as a format string, so percent signs in file names are
    // harmless. No line end is added.
    const QByteArray bytes = text.toUtf8();
    if (!bytes.isEmpty())
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

QString Converter::usageText(const QString &program)
{
    // Built by concatenation, not by a format function, so a percent sign in
    // the program path comes out as it is.
    return QStringLiteral("VHMake utiliy converts AdobeXD/Figma file format to VH Studio Tool file format "
                          "(XML/FastInfoset).\n\nUsage: ")
           + program
           + QStringLiteral(" -i filename -o filename -f [online|quick|json]\n"
                            "-i: Input file name\n"
                            "-o: Output file name\n"
                            "-f: Format output design file 'online' or 'quick'\n"
                            "-c: Convert components section only\n"
                            "-z: Zipped output file\n");
}

bool Converter::parseArguments(const QStringList &arguments)
{
    // An empty command line counts as a request for help, not as an error: the result is true and
    // the caller has to look at help.
    if (arguments.isEmpty()) {
        help = true;
        return true;
    }
    const qsizetype count = arguments.size();
    // An argument that matches no option is passed over without a message.
    for (qsizetype i = 0; i < count; ++i) {
        // Only the option name is lowered. Values are fetched again below in their own case, since
        // file names may depend on it.
        const QString option = arguments.at(i).toLower();
        if (option == QLatin1String("-h") || option == QLatin1String("--help")) {
            help = true;
            return true;
        }
        if (option == QLatin1String("-c")) {
            componentsOnly = true;
        } else if (option == QLatin1String("-z")) {
            zipped = true;
        } else if (option == QLatin1String("-i") || option == QLatin1String("-o")
                   || option == QLatin1String("-f")) {
            // A value-taking option at the very end leaves its field alone.
            if (i + 1 >= count)
                return true;
            // The index moves onto the value, so the loop does not read it as an option. With "-i
            // a.fig -f quick", i goes from 0 to 1 here and the next round starts at 2, on "-f".
            const QString value = arguments.at(++i);
            if (option == QLatin1String("-i")) {
                input = value;
            } else if (option == QLatin1String("-o")) {
                output = value;
            } else {
                const QString word = value.toLower();
                if (word == QLatin1String("quick")) {
                    format = Quick;
                } else if (word == QLatin1String("online")) {
                    format = Online;
                } else if (word == QLatin1String("json")) {
                    format = Json;
                } else {
                    // The value is shown as it was typed, not in its lowered form.
                    converterPrint(QStringLiteral("Error: Unknown format '") + value + QLatin1Char('\''));
                    return false;
                }
            }
        }
    }
    return true;
}

Converter::Converter() = default;
Converter::~Converter() = default;

bool Converter::run()
{
    // JSON leaves before the suffix is looked at, so the input is read as a Figma archive whatever
    // its name.
    if (format == Json)
        return writeFigmaJson(input, output);

    m_tree = std::make_unique<StyleObjectTreeMeta>();
    StyleObjectTreeMeta &tree = *m_tree;
    const QString suffix = QFileInfo(input).completeSuffix();
    if (suffix == QLatin1String("fig")) {
        FigmaImporter importer(0, false, false, nullptr);
        if (!importer.import(&tree, input)) {
            converterPrint(styleImportFailureText(importer.errorString(), input, QStringLiteral("Figma"), importer.canvasFailure()));
            return false;
        }
    } else if (suffix == QLatin1String("xd")) {
        AdobeXdImporter importer;
        if (!importer.import(&tree, input)) {
            converterPrint(styleImportFailureText(importer.errorString(), input, QStringLiteral("Adobe XD")));
            return false;
        }
    } else {
        converterPrint(QStringLiteral(
            "The file could not be recognized. The input file must be an Adobe XD or Figma file."));
        return false;
    }

    // Reached only after a successful import, so a failed one leaves the output path untouched by
    // this function.
    StyleObjectMetaWriter writer(&tree, componentsOnly ? 1 : 0);
    // Json has returned above, so false here means Online.
    if (!writer.save(output, format == Quick)) {
        converterPrint(writeFailureText(output));
        return false;
    }
    return true;
}

bool Converter::writeFigmaJson(const QString &inputName, const QString &outputName)
{
    // Written from the compact canvas, which is smaller and faster to read
    // than the same canvas as a JSON tree.
    KiwiDocument canvas;
    {
        // The block ends the importer before the dump begins. The canvas is declared outside
        // because the writer still reads it.
        FigmaImporter importer(0, false, false, nullptr);
        if (!importer.readArchive(inputName, canvas)) {
            converterPrint(styleImportFailureText(importer.errorString(), inputName, QStringLiteral("Figma"), importer.canvasFailure()));
            return false;
        }
    }

    // Renamed over the target only when complete: a failed dump leaves an
    // existing file as it was and creates none.
    QSaveFile file(outputName);
    // One flag runs through opening, writing and committing, so a failure at any of the three ends
    // in the single message below.
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        JsonStreamWriter writer(&file);
        written = writer.writeDocument(KiwiValue(&canvas, canvas.root()));
        if (written)
            written = file.commit();
        else
            file.cancelWriting();
    }
    if (!written)
        converterPrint(writeFailureText(outputName));
    return written;
}
