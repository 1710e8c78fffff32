#pragma once

#include <QByteArray>

class IStyleDocument;
class StyleShapeFill;

// A fill as a small XML document ("Object" > "Fill", plus the "Resource" its
// texture names), for the clipboard and drag and drop between documents.
QByteArray writeFillFragment(IStyleDocument *document, const StyleShapeFill &fill);
// Reads a fragment into fill. A carried resource is found in or added to the
// document's theme (through the theme, so an open command records it) and
// the fill's texture then names it. fill may be partly set on failure.
bool readFillFragment(IStyleDocument *document, const QByteArray &xml, StyleShapeFill &fill);
