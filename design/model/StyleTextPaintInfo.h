#pragma once

#include "design/model/StyleShapePaintInfo.h"

#include <QFont>
#include <QString>
#include <QTextDocument>

#include <memory>

class QFontMetricsF;
class StyleText;

// Paint info of a text: rect is the frame the text is laid out in, painted
// bounds the part of it the text occupies. Texts of meta trees (documents)
// are laid out by a rich text document built from their styled blocks; texts
// of plain trees are measured and drawn in their base font. The document is
// kept only once the text is drawn: geometry alone keeps just the measure, so
// that a tree measured on a worker thread holds no text document of it.
class StyleTextPaintInfo : public StyleShapePaintInfo
{
public:
    // Flags used with every plain measure and draw, besides the alignment.
    static constexpr int WrappingFlags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::TextDontClip;

    StyleTextPaintInfo();
    ~StyleTextPaintInfo() override;

    void paint(QPainter *painter, const QRegion &exposed) override;
    void update(StyleObject *object, int parts) override;

    // Drops the laid-out document and the measure: the string, the blocks or
    // the font changed.
    void resetLayout();

    // Deletes the document painting drew (the next drawing builds it again)
    // and keeps the measure.
    void releaseDocument();

    const QString &text() const { return m_text; }
    // The document painting draws; empty until the text was drawn.
    const QTextDocument &document() const;
    // How many documents for drawing the calling thread has made: a thread
    // whose count did not move made none it would have to drop.
    static quint64 documentsMadeOnThisThread();
    // Whether a measure of the text's current contents is kept (it holds
    // for the frame, font and alignment it was made with), and whether a
    // document for drawing is kept.
    bool hasMeasure() const { return m_hasMeasure; }
    bool hasDocument() const { return m_documentFilled; }
    const QFont &font() const { return m_font; }
    int alignment() const { return m_alignment; }

protected:
    void resolvePaintedBounds() const override;

private:
    // Lays the text out in layoutRect (automatic sides negative) and keeps
    // the extent as the measure.
    void measureDocument(StyleText *text, const QRectF &layoutRect);
    // Rect and painted bounds from the layout rect and the extent in
    // m_paintedBounds; the kept document follows the painted width.
    void placeMeasure(const QRectF &layoutRect);

    // The text owning this paint info, known from its first update.
    StyleText *m_object = nullptr;
    QString m_text;
    mutable std::unique_ptr<QTextDocument> m_document;
    QFont m_font;
    int m_alignment = 0;
    // The last measure: laying the same contents out again for the same
    // frame, font and alignment gives the same extent, and every property set
    // re-asks the geometry. Brush and pen do not take part: colours and
    // outlines do not move glyphs.
    QRectF m_measuredFor;
    QRectF m_measured;
    QFont m_measuredFont;
    int m_measuredAlignment = 0;
    bool m_hasMeasure = false;
    bool m_documentFilled = false;

    Q_DISABLE_COPY(StyleTextPaintInfo)
};

// The horizontal and vertical alignment bits a text lays out with; higher
// bits of the stored paragraph value are ignored.
int textAlignment(const StyleText *text);
// The frame rect with its automatic side (by the frame type) set to -1, as
// is every fixed side of no length.
QRectF textLayoutRect(const StyleText *text, const QRectF &frameRect);
// The size of a text's rect for a layout rect and the extent of the text laid
// out in it: automatic sides take the extent, and the height of an automatic
// width never falls below its lines.
QSizeF textFrameSize(const QRectF &layoutRect, const QSizeF &extent);
// The rect a string occupies in the base font for a layout rect whose
// automatic sides are negative.
QRectF measurePlainText(const StyleText *text, const QFont &font, const QRectF &layoutRect, const QString &string);
// The narrowest line width at which string still fits in height (whole
// lines), never below its widest word.
double shrinkWrapWidth(const QString &string, const QFontMetricsF &metrics, int flags, double height);
// The size the laid-out document takes in layoutRect; a negative width asks
// for the narrowest width (to within a line height) that keeps the height.
QRectF documentRect(const QRectF &layoutRect, QTextDocument &document, const QFont &font);
// The size documentRect gives for an automatic width, found without a
// document where the text is one line in one face; false where it is not.
bool measureOneLine(const StyleText *text, const QFont &font, int alignment, const QRectF &layoutRect,
                    QRectF *result);
// Rebuilds document from the text's styled blocks.
void fillTextDocument(QTextDocument &document, const StyleText *text, const QFont &font, int alignment,
                      const QBrush &brush, const QPen &pen);
