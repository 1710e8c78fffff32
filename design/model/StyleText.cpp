/*
 * Keeps a text's string, font, frame and blocks consistent while they are edited, and drops the
 * cached layout when the string, font or blocks change. A rectangle given from outside is turned
 * into a frame by frameFor, and setTextFrame fills the sides still open from the current
 * rectangle. In the other direction, calculateRects reports the stored frame and adjustedSize
 * measures the string. Setters that announce a change store the value between aboutToChange and
 * changed, then inform the theme or the parent layout.
 */
#include "design/model/StyleText.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleTextPaintInfo.h"

#include <utility>

StyleText::StyleText(StyleObjectTree *tree) : StyleShapeObject(tree, StyleObjectKind::Text) {}

StyleText::~StyleText()
{
    // The room is a fixed byte array: a StyleTextPaintInfo that outgrows it must stop the build
    // here.
    static_assert(sizeof(StyleTextPaintInfo) <= sizeof m_textPaintInfoRoom);
    // Its room goes before the shape's destructor would release it.
    releasePaintInfo();
}

void StyleText::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeObject::copyFrom(source, mask);
    // The mask reaches only the base class: a source that is a text hands over all its text
    // members whatever the mask says, while another kind gives only its shape part.
    if (const StyleText *other = cast(&source)) {
        m_text = other->m_text;
        m_font = other->m_font;
        m_paragraph = other->m_paragraph;
        m_textFrame = other->m_textFrame;
        m_blocks = other->m_blocks;
        resetTextLayout();
    }
}

bool StyleText::equals(const StyleObject &other) const
{
    if (!StyleShapeObject::equals(other))
        return false;
    const StyleText *text = cast(&other);
    return text && m_text == text->m_text && m_font == text->m_font && m_paragraph == text->m_paragraph
        && m_textFrame == text->m_textFrame && m_blocks == text->m_blocks;
}

StyleTextFrame StyleText::frameFor(const QRectF &rect) const
{
    // The rect's length on an automatic side is ignored: an AutoHeight text given 200 x 80 gets
    // the frame 200 x -1.
    switch (m_textFrame.type()) {
    case StyleTextFrame::AutoWidth:
        return StyleTextFrame(m_textFrame.type(), -1.0, rect.height());
    case StyleTextFrame::AutoHeight:
        return StyleTextFrame(m_textFrame.type(), rect.width(), -1.0);
    default:
        return StyleTextFrame(m_textFrame.type(), rect.width(), rect.height());
    }
}

bool StyleText::holdsRect(const QRectF &rect) const
{
    // Frames are compared, not rects, so a difference on an automatic side does not count: an
    // AutoHeight frame of 200 x -1 holds both 200 x 50 and 200 x 90.
    return frameFor(rect) == m_textFrame;
}

std::optional<QRectF> StyleText::rectAfter(const QRectF &rect) const
{
    // A side of no length is measured (see textLayoutRect): only a text knows its size then.
    if (m_textFrame.type() != StyleTextFrame::Area || !(rect.width() > 0.0) || !(rect.height() > 0.0))
        return std::nullopt;
    // An equal frame is not stored again: the rect keeps the frame's values.
    const StyleTextFrame &kept = holdsRect(rect) ? m_textFrame : frameFor(rect);
    return QRectF(0.0, 0.0, kept.width(), kept.height());
}

void StyleText::doSetRect(const QRectF &rect, int flags)
{
    Q_UNUSED(flags);
    captureCanonicalSize();
    setTextFrame(frameFor(rect));
}

QRectF StyleText::calculateRects(QRectF &paintedBounds)
{
    const QRectF rect(0.0, 0.0, m_textFrame.width(), m_textFrame.height());
    paintedBounds = rect;
    stroke().adjustRect(paintedBounds);
    return rect;
}

QSizeF StyleText::adjustedSize(const QSizeF &offered)
{
    // Measuring must agree with placing: a placed text shows its automatic
    // side at the laid-out extent whatever it was given.
    const QRectF frameRect(QPointF(), offered);
    const QRectF r = textLayoutRect(this, frameRect);
    // Here -1 marks a side that follows the text. With none, the offer stands unmeasured; an
    // AutoHeight text offered 200 x 10 whose lines take 40 answers 200 x 40.
    if (r.width() != -1.0 && r.height() != -1.0)
        return offered;
    return textFrameSize(r, measure(frameRect).size());
}

bool StyleText::hasHeightForWidth() const
{
    return true;
}

bool StyleText::hasLinks() const
{
    return StyleShapeObject::hasLinks() || m_font.hasLink();
}

void StyleText::unlink(const QUuid &id)
{
    StyleShapeObject::unlink(id);
    if (!m_font.hasLink() || !m_font.isLinkedTo(id))
        return;
    // Resolved on a copy: changing m_font itself would make setFont find no difference and skip
    // the layout reset and the notifications.
    StyleShapeFont resolved = m_font;
    resolved.unlink(tree());
    setFont(resolved);
}

void StyleText::setText(const QString &text)
{
    if (text == m_text)
        return;
    StyleObjectTree *objectTree = tree();
    StyleObjectLayout *layout = updateCount() <= 0 && objectTree ? objectTree->parentLayout(this) : nullptr;
    // Asked while the old string is still in place; the answer goes to childReshaped afterwards,
    // and is false if no layout was found here.
    const bool settled = layout && StyleLayoutSupport::childAboutToReshape(layout, this);
    aboutToChange(StyleObjectProperty::None);
    m_text = text;
    // Block positions index the old string, so they cannot outlive it.
    m_blocks.clear();
    resetTextLayout();
    changed(StyleObjectProperty::None);
    // The string decides the size of automatic sides: let the layout re-place it.
    if (updateCount() <= 0 && objectTree) {
        // Looked up again, since the parent layout may differ once the change has been announced.
        if (StyleObjectLayout *after = objectTree->parentLayout(this))
            StyleLayoutSupport::childReshaped(after, this, settled);
    }
}

void StyleText::setBlocks(const QList<StyleTextBlock> &blocks)
{
    m_blocks = blocks;
    resetTextLayout();
}

void StyleText::setFont(const StyleShapeFont &font)
{
    if (font == m_font)
        return;
    aboutToChange(StyleObjectProperty::None);
    m_font = font;
    resetTextLayout();
    changed(StyleObjectProperty::None);
    // The theme is told last, when the new font and its links are already stored.
    if (StyleObjectTree *objectTree = tree()) {
        if (StyleObjectTheme *theme = objectTree->theme())
            theme->updateLinkedObject(this);
    }
}

void StyleText::setTextFrame(const StyleTextFrame &frame)
{
    if (frame == m_textFrame)
        return;
    // Open sizes come from the rectangle the text has now, before the change;
    // a frame that leaves none open needs no measure.
    const bool open = (frame.type() == StyleTextFrame::Area && (frame.width() < 0 || frame.height() < 0))
        || (frame.type() == StyleTextFrame::AutoHeight && frame.width() < 0)
        || (frame.type() == StyleTextFrame::AutoWidth && frame.height() < 0);
    // Stays empty when no side is open; the switch below reads it only for the negative sides that
    // the test for open covers.
    QRectF local;
    if (open) {
        local = rect();
    } else {
        // A text first measured here always got its default block then;
        // stored files carry it, so it still comes at this point.
        const StyleObjectPaintInfo *info = existingPaintInfo();
        if (!info || !(info->validParts() & GeometryPart))
            ensureDefaultBlock();
    }
    aboutToChange(StyleObjectProperty::None);
    StyleTextFrame completed = frame;
    switch (frame.type()) {
    case StyleTextFrame::Area:
        // For example, an Area of -1 x 50 on a text now 120 x 30 is stored as 120 x 50.
        if (completed.width() < 0)
            completed.setWidth(local.width());
        if (completed.height() < 0)
            completed.setHeight(local.height());
        break;
    case StyleTextFrame::AutoHeight:
        if (completed.width() < 0)
            completed.setWidth(local.width());
        // Forced to -1 whatever the caller passed, because holdsRect compares the stored frame
        // with one from frameFor, which has -1 there.
        completed.setHeight(-1.0);
        break;
    case StyleTextFrame::AutoWidth:
        completed.setWidth(-1.0);
        if (completed.height() < 0)
            completed.setHeight(local.height());
        break;
    default:
        break;
    }
    m_textFrame = completed;
    changed(StyleObjectProperty::None);
}

void StyleText::setParagraph(const StyleTextParagraph &paragraph)
{
    if (paragraph == m_paragraph)
        return;
    changeValue(m_paragraph, paragraph, StyleObjectProperty::None);
}

void StyleText::ensureDefaultBlock()
{
    if (!m_blocks.isEmpty())
        return;
    // Added without aboutToChange or changed, as this also runs in the middle of paint info
    // updates. An empty string still gets a block, of length 0.
    StyleTextBlock block;
    block.pos = 0;
    block.len = int(m_text.size());
    m_blocks.append(std::move(block));
    resetTextLayout();
}

void StyleText::resetTextLayout()
{
    if (StyleObjectPaintInfo *info = existingPaintInfo())
        static_cast<StyleTextPaintInfo *>(info)->resetLayout();
}

StyleText *StyleText::cast(StyleObject *object)
{
    // Null gives null. The static_cast relies on kind Text being used by StyleText alone, whose
    // constructor passes it to the base.
    return object && object->kind() == StyleObjectKind::Text ? static_cast<StyleText *>(object) : nullptr;
}

const StyleText *StyleText::cast(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Text ? static_cast<const StyleText *>(object) : nullptr;
}
