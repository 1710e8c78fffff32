#pragma once

#include <QCheckBox>

class QStyleOptionButton;

namespace Kavrin {

class GridBase;
class GridCheckBoxPrivate;

// The check box (or radio button) of check-box cells, the check-box editor,
// row check boxes and the find and filter panels. It is painted through the
// grid's hidden proxy widgets so that it looks like the cells around it, and
// shrinks its indicator to fit a cell lower than the style's indicator.
class GridCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    enum Appearance {
        CheckBoxAppearance = 0,
        RadioButtonAppearance = 1,
    };
    Q_ENUM(Appearance)

    GridCheckBox(GridBase *grid, QWidget *parent);
    ~GridCheckBox() override;

    GridBase *grid() const;

    Appearance appearance() const;
    void setAppearance(Appearance appearance);

    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

    // Off: only the indicator takes a click, so a click beside it in a wide
    // cell selects the cell rather than toggling the value.
    bool hitAnywhereEnabled() const;
    void setHitAnywhereEnabled(bool enabled);

    // Kept for the cells that paint the check box themselves.
    bool isMouseOverPaintEnabled() const;
    void setMouseOverPaintEnabled(bool enabled);
    // Set while the box stands in a selected cell, whose ground its rim
    // must part from as well.
    bool isInSelectedCell() const;
    void setInSelectedCell(bool selected);
    // The view's zoom: the indicator grows with the cell's text.
    double zoomFactor() const;
    void setZoomFactor(double zoom);

    QSize sizeHint() const override;

    GridCheckBoxPrivate *kvr_d() const { return m_d; }

protected:
    QSize checkSizeHint(const QStyleOptionButton &option) const;
    QRect clickAreaRect(QStyleOptionButton *option) const;

    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    Q_DISABLE_COPY_MOVE(GridCheckBox)
    GridCheckBoxPrivate *m_d;
};

} // namespace Kavrin
