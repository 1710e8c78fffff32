#pragma once

#include "design/document/IStyledObjectRender.h"
#include "design/model/StyleObjectRef.h"

class StyleDocument;
class StyleDocumentPainter;
class StyleObjectTree;

// The painting and paging part of a renderer over a private plain tree.
class StyledObjectRenderBase : public IStyledObjectRender
{
public:
    ~StyledObjectRenderBase() override;

    void paint(QPainter *painter, const QRegion &region) override;
    int stateCount() const override;
    QString stateName(int index) const override;
    int currentState() override;
    void setCurrentState(int index) override;
    QPointF position() const override;
    QSize size() const override;
    void resize(const QSize &size) override;

    StyleObjectTree *privateTree() const { return m_tree; }
    StyleObjectRef objectRef() const { return m_object; }
    StyleDocumentPainter *painter() const { return m_painter; }

protected:
    StyledObjectRenderBase();
    // The page when one is set, else the object, else the private root.
    StyleObject *target() const;

    double m_scale = 1.0;
    StyleDocumentPainter *m_painter = nullptr;
    StyleObjectTree *m_tree = nullptr;
    StyleObjectRef m_object;
    StyleObjectRef m_page;
};

// Draws a copy of one object of a document; later edits of the document do
// not reach the copy.
class StyledObjectRender : public StyledObjectRenderBase
{
public:
    StyledObjectRender(StyleDocument *document, StyleObjectRef object);
    ~StyledObjectRender() override;

    void save(const QString &fileName) override;
    // Replaces the private tree by the file's; the new tree's root is shown.
    void load(const QString &fileName) override;
};
