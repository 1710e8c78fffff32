#pragma once

#include <QString>

class QIODevice;

// What the first bytes of a file say it is.
enum DesignFileFormat : int {
    UnknownDesignFile = 0,
    XmlDesignFile = 1,
    FastInfosetDesignFile = 2,
    ZipArchiveFile = 3
};

// Numbered failure lines of the design file reader and the importers.
enum StyleReaderError : int {
    FileNotFoundError = 1,
    UnknownFileFormatError = 2,
    ObjectReadError = 3,
    DesignStructureError = 4,
    UnknownObjectError = 5,
    ZipStructureError = 6,
    XmlStreamError = 7
};

// One finished error line, "Error: <code>. <message>\r\n". text fills the
// message's first placeholder, text2 (when not empty) the second one.
QString styleReaderErrorText(int code, const QString &text, const QString &text2 = QString());

// The line shown for a failed import: the importer's own text, or one made
// here when it has none (a missing file, an archive it cannot open, a canvas
// that does not decode, which canvasFailure describes).
QString styleImportFailureText(const QString &errorText, const QString &fileName,
                               const QString &canvasFailure = QString());

// Looks at the first bytes of an open, readable device with peek only, so
// the read position stays where it was. Returns a DesignFileFormat value.
int detectDesignFileFormat(QIODevice *device);
