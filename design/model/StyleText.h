#pragma once

#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeObject.h"
#include "design/model/StyleTextBlock.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleTextParagraph.h"

#include <QList>
#include <QString>

#include <cstddef>

class QTextDocument;

// A string with a base font, styled ranges, a frame that says which sides
// follow the text, and paragraph attributes.
class StyleText : public StyleShapeObject
{
public:
    explicit StyleText(StyleObjectTree *tree);
    ~StyleText() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    bool holdsRect(const QRectF &rect) const override;
    // An area takes the size it is given; automatic sides are measured.
    std::optional<QRectF> rectAfter(const QRectF &rect) const override;
    // (0, 0, frame width, frame height) as stored: an automatic side shows as -1.
    QRectF calculateRects(QRectF &paintedBounds) override;
    // An area takes what it is offered; an automatic side (or one offered
    // no length) takes the extent of the text laid out in the offered size,
    // as the paint info places it (textFrameSize).
    QSizeF adjustedSize(const QSizeF &offered) override;
    bool hasHeightForWidth() const override;
    bool hasLinks() const override;
    void unlink(const QUuid &id) override;

    const QString &text() const { return m_text; }
    // A new string drops every styled block.
    void setText(const QString &text);
    const QList<StyleTextBlock> &blocks() const { return m_blocks; }
    // Replaces the blocks silently; callers report around it.
    void setBlocks(const QList<StyleTextBlock> &blocks);
    const StyleShapeFont &font() const { return m_font; }
    void setFont(const StyleShapeFont &font);
    const StyleTextFrame &textFrame() const { return m_textFrame; }
    // Stores the frame, filling the sizes its type leaves open from the
    // current local rectangle.
    void setTextFrame(const StyleTextFrame &frame);
    const StyleTextParagraph &paragraph() const { return m_paragraph; }
    void setParagraph(const StyleTextParagraph &paragraph);
    // Gives a text without blocks one default block over the whole string.
    void ensureDefaultBlock();

    // Drops the laid-out text kept for painting, so the next paint lays the
    // string out again.
    void resetTextLayout();

    // The rect the text occupies when laid out in frameRect (sides the frame
    // type leaves automatic are measured).
    QRectF measure(const QRectF &frameRect);
    // Fills document with the styled text, for the in-place editor.
    void toTextDocument(QTextDocument &document);
    // Takes the plain text of an edited document; styled ranges are dropped.
    void setFromTextDocument(const QTextDocument &document);

    static StyleText *cast(StyleObject *object);
    static const StyleText *cast(const StyleObject *object);

private:
    // The frame doSetRect gives this text for rect.
    StyleTextFrame frameFor(const QRectF &rect) const;

    QList<StyleTextBlock> m_blocks;
    StyleTextFrame m_textFrame{StyleTextFrame::Area, 0.0, 0.0};
    QString m_text;
    StyleShapeFont m_font;
    StyleTextParagraph m_paragraph;
    // The paint info's room (see StyleShape::paintInfoRoom).
    alignas(void *) mutable std::byte m_textPaintInfoRoom[272];

    friend class StyleShape;
};
