/*
 * Lets a QIcon draw a font symbol afresh for each request instead of scaling a stored image. Both
 * ways in end in paint, which settles the colour and leaves the drawing to the font class; pixmap
 * only prepares a transparent canvas and a pen for it.
 */
#pragma once

#include "IconFontHelpers.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

namespace Kavrin {

// Draws one symbol of an icon font class (FluentIcons and its siblings) at
// whatever size the icon is asked for.
template <class Font, class Symbol>
class FontIconEngine : public QIconEngine
{
public:
    FontIconEngine(Symbol symbol, const QColor &color, QFont::Weight weight = QFont::Normal)
        : m_symbol(symbol)
        , m_color(color)
        , m_weight(weight)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor color = kvr_iconEngineColor(m_color, painter->pen().color(), mode);
        // Leaves a tenth of the shorter side free all round: 20 by 16 gives an inset of 1.6, so
        // the glyph is drawn 12.8 high, rounded to 13 pixels.
        const qreal inset = 0.1 * qMin(rect.width(), rect.height());
        Font font;
        font.setWeight(m_weight);
        font.paint(painter, m_symbol, QRectF(rect).adjusted(inset, inset, -inset, -inset), color);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A painter cannot open on a null pixmap, so empty sizes leave here.
        if (!size.isValid() || size.isEmpty())
            return QPixmap();
        QPixmap result(size);
        result.fill(Qt::transparent);
        const QPalette palette = QGuiApplication::palette();
        QPainter painter(&result);
        // paint falls back on the pen's colour when m_color is invalid; a new painter's pen would
        // be black whatever the palette.
        painter.setPen(kvr_iconEngineColor(
            m_color, palette.color(palette.currentColorGroup(), QPalette::Text),
            mode));
        paint(&painter, result.rect(), mode, state);
        return result;
    }

    // A field added to the engine must be passed on here too, or copied icons lose it.
    QIconEngine *clone() const override { return new FontIconEngine(m_symbol, m_color, m_weight); }

    QString iconName() override { return QIconEngine::iconName(); }

private:
    Symbol m_symbol;
    QColor m_color;
    QFont::Weight m_weight;
};

} // namespace Kavrin
