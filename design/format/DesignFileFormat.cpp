/*
 * Turns a failed import into text a person can act on, and recognises a design file by its first
 * bytes. The importer's error text, or one chosen here, is searched for the zip error line; where
 * that is found, the file is opened again and its first and last bytes decide a second, plainer
 * line. One function builds the zip line both for output and for the search, so the two cannot
 * drift apart. Format detection stands apart from this and works on a device, not on a file name.
 */
#include "design/format/DesignFileFormat.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

QString styleImportFailureText(const QString &errorText, const QString &fileName, const QString &formatName,
                               const QString &canvasFailure)
{
    QString text = errorText;
    if (text.isEmpty()) {
        if (!QFileInfo::exists(fileName))
            return styleReaderErrorText(FileNotFoundError, fileName);
        text = canvasFailure.isEmpty()
            ? styleReaderErrorText(ZipStructureError, fileName)
            : styleReaderErrorText(ZipStructureError,
                                   fileName + QStringLiteral(" (canvas.fig: ") + canvasFailure + QLatin1Char(')'));
    }
    // The numbered line names the file only; a person needs to hear what is
    // wrong with it.
    QString zipLine = styleReaderErrorText(ZipStructureError, fileName);
    // Drops the closing "\r\n" so that the line is also found where more text follows the file
    // name. For a.fig the search text "Error: 6. Zip file error structure: a.fig" matches the
    // longer line with " (canvas.fig: ...)" as well.
    zipLine.chop(2);
    if (text.contains(zipLine)) {
        const QString problem = styleArchiveProblemText(fileName, formatName);
        if (!problem.isEmpty())
            text += problem + QStringLiteral("\r\n");
    }
    return text;
}

QString styleArchiveProblemText(const QString &fileName, const QString &formatName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("The file is empty: it holds no %1 design.").arg(formatName);
    static const QByteArray entryStart("PK\x03\x04", 4);
    static const QByteArray archiveEnd("PK\x05\x06", 4);
    const QByteArray head = file.peek(4);
    if (head == archiveEnd)
        return QStringLiteral("The archive is empty: it holds no %1 design.").arg(formatName);
    // The archive's directory ends in a record within the last 64 KiB and
    // 22 bytes (the longest comment and the record itself).
    const qint64 tailSize = qMin<qint64>(size, 65535 + 22);
    // The peek left the position at 0, so the tail needs a seek of its own. A file of 100000 bytes
    // is read from 34443 on, one of 10 bytes whole from 0.
    if (!file.seek(size - tailSize))
        return QString();
    const bool ended = file.read(tailSize).lastIndexOf(archiveEnd) >= 0;
    // The order of these tests carries meaning: once neither mark has been ruled out here, a
    // missing end implies a good start, and a bad start implies a good end.
    if (head != entryStart && !ended)
        return QStringLiteral("The file is no %1 file: %1 files are zip archives, and this one is not.")
            .arg(formatName);
    if (!ended)
        return QStringLiteral("The file is damaged or incomplete: the archive's end is missing, as when a copy or "
                              "download stops early.");
    if (head != entryStart)
        return QStringLiteral("The file is damaged: the archive's start is broken.");
    return QStringLiteral("The archive opens, but its contents are damaged or hold no %1 design.")
        .arg(formatName);
}

QString styleReaderErrorText(int code, const QString &text, const QString &text2)
{
    QString message;
    switch (code) {
    case FileNotFoundError:
        message = QStringLiteral("File not found: %1");
        break;
    case UnknownFileFormatError:
        message = QStringLiteral("Unknown file format: %1");
        break;
    case ObjectReadError:
        message = QStringLiteral("Can't read Object with name: %1");
        break;
    case DesignStructureError:
        message = QStringLiteral("Design format error structure: %1");
        break;
    case UnknownObjectError:
        message = QStringLiteral("Unknown Object - Type: %1, Name: %2");
        break;
    case ZipStructureError:
        message = QStringLiteral("Zip file error structure: %1");
        break;
    case XmlStreamError:
        message = QStringLiteral("XML Error - %1");
        break;
    default:
        message = QStringLiteral("Data invalid - %1");
        break;
    }
    // Two separate replacements, as the texts have always been built.
    message = message.arg(text);
    if (!text2.isEmpty())
        message = message.arg(text2);
    // The message goes in last, so a "%1" within it is not taken for a placeholder of this line.
    return QStringLiteral("Error: %1. %2\r\n").arg(code).arg(message);
}

int detectDesignFileFormat(QIODevice *device)
{
    if (!device)
        return UnknownDesignFile;
    const QByteArray four = device->peek(4);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    if (four.size() == 4 && four == QByteArray("\xE0\x00\x00\x01", 4))
        return FastInfosetDesignFile;
    if (four.size() == 4 && four == QByteArray("PK\x03\x04", 4))
        return ZipArchiveFile;
    const QByteArray five = device->peek(5);
    if (five.size() == 5 && five == QByteArray("<?xml"))
        return XmlDesignFile;
    // Also the answer for fewer than four bytes, and for XML with a byte order mark or a blank
    // before "<?xml".
    return UnknownDesignFile;
}
