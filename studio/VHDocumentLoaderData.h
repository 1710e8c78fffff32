#pragma once

#include "kavrin/ribbon/RibbonProgressData.h"

#include <QString>

class StyleDocument;

// The record of one open, import or save job. Written completely on the GUI thread
// before the job starts, filled by the worker, read again on the GUI thread
// only after the worker has ended.
class VHDocumentLoaderData : public Kavrin::RibbonProgressData
{
public:
    enum Kind
    {
        ImportAdobeXD = 0,
        ImportFigma = 1,
        OpenDesignFile = 2,
        SaveDocument = 3,
        SaveComponents = 4
    };

    VHDocumentLoaderData() = default;
    // The document is not deleted here: the hand-back or the main window's
    // destruction frees it, and a record may outlive the application object.
    ~VHDocumentLoaderData() override;

    // Back to the default state; the document must have been handed on.
    void reset();

    int kind = OpenDesignFile;
    QString fileName;
    // Owned by the record from the start of the job until the hand-back.
    StyleDocument *document = nullptr;
    QString errorText;
    bool failed = false;
    // A save's document, an open window's: read by the worker, not owned.
    const StyleDocument *savedDocument = nullptr;
    // A save writes Fast Infoset, else XML.
    bool compressed = false;

    bool isSave() const { return kind == SaveDocument || kind == SaveComponents; }
};
