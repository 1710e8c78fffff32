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
// that does not decode, which canvasFailure describes). A broken archive gets
// a second line saying in plain words what is wrong with the file, with
// formatName ("Figma", "Adobe XD") naming what it should have been.
QString styleImportFailureText(const QString &errorText, const QString &fileName, const QString &formatName,
                               const QString &canvasFailure = QString());

// What is wrong with an import file whose archive could not be read, from
// its bytes: empty, no zip archive, an archive without its end, an empty
// archive, or contents that are damaged or of another kind.
QString styleArchiveProblemText(const QString &fileName, const QString &formatName);

// Looks at the first bytes of an open, readable device with peek only, so
// the read position stays where it was. Returns a DesignFileFormat value.
int detectDesignFileFormat(QIODevice *device);
