#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QString>

namespace Kavrin {

// A button of the grid's panels with text, icon and tooltip, drawn on a glass
// texture tinted with the theme's shade colours: Mid at rest, Light while
// hovered and Dark while pressed. Tabs, filter-panel buttons and the pin and
// preview buttons derive from it.
class GridShadeButtonPrimitive : public QObject, public GraphicPrimitive
{
    Q_OBJECT
public:
    explicit GridShadeButtonPrimitive(GraphicPrimitive *parent);
    ~GridShadeButtonPrimitive() override;

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const QIcon &icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    const QString &toolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    // A flat button paints no background until hovered or pressed.
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);
    // Moves, overs and outs also reach the parent, which keeps its hover look.
    bool isHoverToParent() const { return m_hoverToParent; }
    void setHoverToParent(bool hoverToParent) { m_hoverToParent = hoverToParent; }

    // The release that completed a click; subclasses replace the signal with their action.
    virtual void click(QMouseEvent *event);
    virtual void paintTexture(QPainter *painter, const QColor &color, const QRect &rect);

    // A glass picture and the borders that keep their size when it is stretched.
    struct Glass
    {
        QImage picture;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // The glass of the panel and editor buttons.
    static Glass shadeGlass();
    // The glass paintTexture tints; a null picture where it paints no glass.
    virtual Glass glass() const;
    // The control's palette with Mid, Light, Dark and Button taken from the theme.
    virtual QPalette palette() const;

    // The room between the caption and either edge of the button.
    int captionInset() const;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;

    // The grounds at rest, hovered and pressed: the palette's Mid, Light and
    // Dark, told apart where a theme gives them (nearly) one colour and kept
    // 3:1 from the text. The rim edges a hovered or pressed button where its
    // fill alone stays near the rest one; invalid where the fills tell.
    struct StateGrounds
    {
        QColor rest;
        QColor hovered;
        QColor pressed;
        QColor rim;
    };
    static StateGrounds stateGrounds(const QPalette &palette);
    // The rim of stateGrounds along rect's edge; nothing for an invalid one.
    static void paintRim(QPainter *painter, const QColor &rim, const QRect &rect);
    // The rim moved until it also stands out from the edge that glass tinted
    // with the rest ground draws over page at size.
    static QColor rimOnGlass(const QColor &rim, const QColor &rest, const Glass &glass, const QSize &size,
                             const QColor &page);
    // The caption's colour on glass tinted with ground and stretched to height:
    // text where it stands out 3:1 from the glass all across the caption's
    // rows, else black or white, whichever stands out more. The shine lightens
    // the ground, so a light caption can fail where the plain ground passes.
    static QColor captionColor(const QColor &text, const QColor &ground, const Glass &glass, int height);

Q_SIGNALS:
    void clicked();

protected:
    // Pressed with the mouse still over the button: the look of a button going down.
    bool isDown() const;
    // The glass picture stretched over rect with fixed borders, tinted with color.
    static void paintGlass(QPainter *painter, const Glass &glass, const QColor &color, const QRect &rect);

private:
    QString m_text;
    QIcon m_icon;
    QString m_toolTip;
    bool m_flat = false;
    bool m_hoverToParent = false;
};

} // namespace Kavrin
