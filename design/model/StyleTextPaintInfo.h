#pragma once

#include "design/model/StyleShapePaintInfo.h"

#include <QFont>
#include <QString>
#include <QTextDocument>

class QFontMetricsF;
class StyleText;

// Paint info of a text: rect is the frame the text is laid out in, painted
// bounds the part of it the text occupies. Texts of meta trees (documents)
// are laid out by a rich text document built from their styled blocks; texts
// of plain trees are measured and drawn in their base font.
class StyleTextPaintInfo : public StyleShapePaintInfo
{
public:
    // Flags used with every plain measure and draw, besides the alignment.
    static constexpr int WrappingFlags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::TextDontClip;

    StyleTextPaintInfo();
    ~StyleTextPaintInfo() override;

    void paint(QPainter *painter, const QRegion &exposed) override;
    void update(StyleObject *object, int parts) override;

    // Drops the laid-out document so the next update builds it again.
    void resetLayout();

    const QString &text() const { return m_text; }
    const QTextDocument &document() const { return m_document; }
    const QFont &font() const { return m_font; }
    int alignment() const { return m_alignment; }

private:
    QString m_text;
    QTextDocument m_document;
    QFont m_font;
    int m_alignment = 0;
    // The last measure of the document: laying it out again for the same
    // frame and font gives the same extent, and moves re-ask it often.
    QRectF m_measuredFor;
    QRectF m_measured;
    QFont m_measuredFont;
    bool m_hasMeasure = false;

    Q_DISABLE_COPY(StyleTextPaintInfo)
};

// The horizontal and vertical alignment bits a text lays out with; higher
// bits of the stored paragraph value are ignored.
int textAlignment(const StyleText *text);
// The frame rect with its automatic side (by the frame type) set to -1.
QRectF textLayoutRect(const StyleText *text, const QRectF &frameRect);
// The rect a string occupies in the base font for a layout rect whose
// automatic sides are negative.
QRectF measurePlainText(const StyleText *text, const QFont &font, const QRectF &layoutRect, const QString &string);
// The narrowest line width at which string still fits in height (whole
// lines), never below its widest word.
double shrinkWrapWidth(const QString &string, const QFontMetricsF &metrics, int flags, double height);
// The size the laid-out document takes in layoutRect; a negative width asks
// for the narrowest width (to within a line height) that keeps the height.
QRectF documentRect(const QRectF &layoutRect, QTextDocument &document, const QFont &font);
// Rebuilds document from the text's styled blocks.
void fillTextDocument(QTextDocument &document, const StyleText *text, const QFont &font, int alignment,
                      const QBrush &brush, const QPen &pen);
