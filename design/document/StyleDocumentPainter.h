#pragma once

#include "design/model/StyleObjectPainter.h"

class QPainter;
class QRegion;
class StyleObject;
class StyleObjectTree;

// The painter of a document and of its renderers: the object painter, which
// can leave the selected object (and everything inside it) out so that an
// editor can draw it instead.
class StyleDocumentPainter : public StyleObjectPainter
{
public:
    enum Mode : int { PaintAll = 0, SkipSelected = 2 };

    explicit StyleDocumentPainter(StyleObjectTree *tree);
    ~StyleDocumentPainter() override;

    StyleObject *selectedObject() const { return m_selected; }
    void setSelectedObject(StyleObject *object) { m_selected = object; }
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }

    // Children come back through here, so the selected object is left out
    // at any depth.
    void paint(QPainter *painter, StyleObject *object, const QRegion &exposed) override;

protected:
    bool leavesOut(StyleObject *object) const override;
    bool leavesOutWithin(StyleObject *object) const override;

private:
    StyleObject *m_selected = nullptr;
    int m_mode = PaintAll;
    double m_scale = 1.0;
};
