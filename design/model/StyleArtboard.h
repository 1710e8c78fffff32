#pragma once

#include "design/model/StyleShapeContainer.h"

// A screen of the design: a framed container. The workspace artboard is the
// document's free area instead: never framed and never laid out.
class StyleArtboard : public StyleShapeContainer
{
public:
    explicit StyleArtboard(StyleObjectTree *tree);
    ~StyleArtboard() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    bool calculateRectAlone(QRectF &rect) override;

    // A workspace artboard answers false whatever the stored flag says.
    bool isFrame() const override;
    // Ignored by a workspace artboard.
    void setFrame(bool frame) override;

    bool isWorkspace() const { return m_workspace; }
    // Stores the flag without reporting; set by the artboard's creator.
    void setWorkspace(bool workspace);

    static StyleArtboard *cast(StyleObject *object);
    static const StyleArtboard *cast(const StyleObject *object);

private:
    bool m_workspace = false;
};
