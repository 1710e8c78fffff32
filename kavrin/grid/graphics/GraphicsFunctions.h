#pragma once

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;
class QStyleOptionViewItem;
class QTextDocument;
class QGraphicsEffect;
class QWidget;

namespace Kavrin {

// Draws the document with its top-left at rect's, never outside rect or the
// painter's clip.
void kvr_drawTextDocument(QPainter *painter, QTextDocument *document, const QPalette &palette, const QRect &rect);
// Draws only the document's lines that fit whole into rect, from the first: a
// line cut at the bottom, with the next one peeking in, reads as neither. A
// first line the document's top margin would cut gives up the margin. When
// lines are left out the last one shown ends with an ellipsis on a plate of
// ground. The document is laid out at rect's width first. Returns whether
// lines were left out; origin, when given, receives where the document's
// top-left was drawn.
bool kvr_drawTextDocumentLines(QPainter *painter, QTextDocument *document, const QPalette &palette,
                               const QRect &rect, const QBrush &ground, QPoint *origin = nullptr);
// The ground a cell's text lies on: its own brush, or the palette's as the
// cell is selected or alternate.
QBrush kvr_cellTextGround(const QStyleOptionViewItem &option);
// The palette a cell's text document is drawn with: the active or inactive
// group as the cell is, its text in the highlighted text colour when selected.
QPalette kvr_textDocumentPalette(const QPalette &palette, bool active, bool selected);
// The source rendered through the effect, at the source's size. Takes the
// effect and deletes it: pass a new one on every call.
QPixmap kvr_renderPixmapWithEffect(const QPixmap &source, QGraphicsEffect *effect, double opacity);
void kvr_drawText(QPainter *painter, const QString &text, const QRect &rect, int flags);
// The text as it fits the width: whole, or cut after its last whole word
// that fits, with an ellipsis; cut inside a word only when its first does
// not fit.
QString kvr_elidedAtWords(const QFontMetrics &metrics, const QString &text, int width);
// A focus frame as the widget's style draws it.
void kvr_drawFocusRect(QPainter *painter, const QColor &background, const QRect &rect, const QWidget *widget);

} // namespace Kavrin
