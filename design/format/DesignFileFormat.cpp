#include "design/format/DesignFileFormat.h"

#include <QByteArray>
#include <QFileInfo>
#include <QIODevice>

QString styleImportFailureText(const QString &errorText, const QString &fileName, const QString &canvasFailure)
{
    if (!errorText.isEmpty())
        return errorText;
    if (!QFileInfo::exists(fileName))
        return styleReaderErrorText(FileNotFoundError, fileName);
    if (canvasFailure.isEmpty())
        return styleReaderErrorText(ZipStructureError, fileName);
    return styleReaderErrorText(ZipStructureError,
                                fileName + QStringLiteral(" (canvas.fig: ") + canvasFailure + QLatin1Char(')'));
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
    return QStringLiteral("Error: %1. %2\r\n").arg(code).arg(message);
}

int detectDesignFileFormat(QIODevice *device)
{
    if (!device)
        return UnknownDesignFile;
    const QByteArray four = device->peek(4);
    if (four.size() == 4 && four == QByteArray("\xE0\x00\x00\x01", 4))
        return FastInfosetDesignFile;
    if (four.size() == 4 && four == QByteArray("PK\x03\x04", 4))
        return ZipArchiveFile;
    const QByteArray five = device->peek(5);
    if (five.size() == 5 && five == QByteArray("<?xml"))
        return XmlDesignFile;
    return UnknownDesignFile;
}
