#pragma once

#include "kavrin/base/ColorHelpers.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <Qt>

class QImage;
class QObject;
class QPainter;
class QPixmap;
class QVariantAnimation;
class QWidget;

namespace Kavrin {

// Every pixel value of the family is written for 96 DPI and goes through
// these. While Qt scales by itself the values come back unchanged; otherwise
// they are multiplied by the widget's DPI / 96 and rounded half away from zero.
int kvr_DPIScaled(int value, const QWidget *widget);
QPoint kvr_DPIScaled(const QPoint &value, const QWidget *widget);
QSize kvr_DPIScaled(const QSize &value, const QWidget *widget);
QPointF kvr_DPIScaledF(const QPointF &value, const QWidget *widget);
QSizeF kvr_DPIScaledF(const QSizeF &value, const QWidget *widget);

// The rectangle a pen of that width strokes without leaving rect.
QRect kvr_adjustRect(const QPen &pen, const QRect &rect);
QRectF kvr_adjustRectF(const QPen &pen, const QRectF &rect);
QPen kvr_createPen(const QColor &color, double width);
// Draws rect with the painter's pen kept inside it, whatever its width.
void kvr_drawRect(QPainter *painter, const QRect &rect);
// Leaves its 3-pixel pen set on the painter.
void kvr_paint_keyboard_focus(QPainter *painter, const QRect &rect, const QColor &color);
// The caption text, glyph or frame of an inactive window. A palette that gives
// the role an inactive colour of its own keeps it; otherwise the active colour
// is drawn towards ground, as far as it stays apart from it by minContrast
// (a luminance ratio).
// The palette's disabled colour of the role, leaning towards its active
// colour until it stands out by the ratio from each ground: dimmer than
// enabled text, still readable.
QColor kvr_readableDisabledText(const QPalette &palette, QPalette::ColorRole role, const QList<QColor> &grounds,
                                double ratio);
// The icon painted with the given pen: the family's font icons that follow
// the text colour take it, icons of their own colours stay as they are.
QIcon kvr_iconInPen(const QIcon &icon, const QColor &pen);
// Turns what the painter draws next over by half a turn about the
// rectangle's centre (an up chevron from the down one); the caller saves
// and restores the painter.
void kvr_turnOver(QPainter *painter, const QRectF &rect);
// Draws a caption's icon at target; an icon whose outline is about the
// caption's colour (a tile in the brand's colour on a caption in it) first
// gets a ring in the caption's text colour, which keeps its shape.
void kvr_drawCaptionIcon(QPainter *painter, const QPixmap &pixmap, const QRect &target, const QColor &ground,
                         const QColor &ring);
// Whether a title bar's close button closes: with its hint, or without a
// customised set of hints, where Qt gives a window its default buttons.
bool kvr_titleBarClosable(Qt::WindowFlags flags);
QColor kvr_inactiveCaptionColor(const QPalette &palette, QPalette::ColorRole role, const QColor &ground,
                                double minContrast);
// widget must not be null.
int kvr_getPixelMetric(int metric, const QWidget *widget);

// Nine-piece frame: the corners of pixmap unscaled, edges and centre
// stretched between them, all clipped to rect.
void kvr_draw_pixmap_texture(QPainter *painter, const QRect &rect, const QPixmap &pixmap,
                             int left, int top, int right, int bottom);
// The glass picture tinted with color: filled where the picture is not
// background, the picture drawn over it.
QPixmap kvr_tinted_texture(const QImage &glass, const QColor &color);
// The tinted glass drawn as a nine-piece frame.
void kvr_draw_tinted_texture(QPainter *painter, const QRect &rect, const QImage &glass, const QColor &color,
                             int left, int top, int right, int bottom);
// What a text or a mark across a painted picture stands on: the mean colour
// down its middle, which a glass's shine makes lighter or darker than the
// colour it is tinted with.
QColor kvr_meanGroundColor(const QImage &picture);

// The pointer-following light of the colour buttons: a click starts a ring
// that runs outward for a second.
void kvr_clickLight(const QWidget *widget);
void kvr_paintLight(const QWidget *widget, QPainter *painter, const QRect &rect);
void kvr_paintLightFrame(const QWidget *widget, QPainter *painter, const QRect &rect);

// The marker behind a found text and the text on it: a colour of its own,
// so that a match shows in a selected row as in any other, in every look.
QColor kvr_findMatchBackground();
QColor kvr_findMatchText();

// Paints an icon and one line of text in rect, eliding the text when it does
// not fit and marking every match of highlight (the part of it that is not
// elided). Returns the room that was left for the text; *fits tells whether
// the text went in whole.
QRect kvr_paint_icon_and_text(QPainter &painter, Qt::LayoutDirection direction, const QPalette &palette,
                              const QRect &rect, const QIcon &icon, const QSize &iconSize, bool enabled,
                              Qt::Alignment iconAlignment, const QString &text, Qt::Alignment textAlignment,
                              Qt::TextElideMode elideMode, int spacing, bool *fits,
                              const QString &highlight, Qt::CaseSensitivity cs);

// Recolours the pixels of exactly oldColor (alpha aside) to newColor, keeping
// each pixel's alpha.
void kvr_set_shadecolor(QImage &image, const QColor &newColor, const QColor &oldColor);

// For the style library's own painters, metrics and configuration lookups.

// File-name suffix of the standard images for the widget's DPI ("9x9.png" ... "18x18.png").
QString kvr_standardPixmapSizeSuffix(const QWidget *widget);
// Meta-object class name without the family namespace.
QString kvr_widgetClassName(const QWidget *widget);
// A descendant inheriting className. The search ends at the first direct
// child that inherits it, even when that child is no widget (then null).
QWidget *kvr_findChildWidget(const QObject *parent, const char *className);
QColor kvr_scrollBarButtonColor(const QPalette &palette);
QPixmap kvr_toolButtonIconPixmap(const QIcon &icon, const QRect &rect, const QSize &iconSize,
                                 QStyle::State state, const QWidget *widget);
void kvr_restartClickLight(QVariantAnimation *animation);

} // namespace Kavrin
