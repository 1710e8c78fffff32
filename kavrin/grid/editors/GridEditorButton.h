#pragma once

#include <QAbstractButton>

namespace Kavrin {

class GridEditorButtonPrivate;

// The OK, Cancel and Close buttons of the editor popups: flat, on a glass
// texture tinted with the grid theme's button colours.
class GridEditorButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit GridEditorButton(QWidget *parent = nullptr);
    ~GridEditorButton() override;

    // On: no texture until the pointer is over the button.
    void setAutoRaise(bool autoRaise);
    bool autoRise() const;

    QSize sizeHint() const override;
    // The glass at rest as it is painted (its shine lighter than the colour
    // it is tinted with): what a coloured icon on the button stands on.
    QColor restGround() const;

    GridEditorButtonPrivate *kvr_d() const { return m_d; }

protected:
    QPalette getButtonPalette() const;
    void paintTexture(QPainter &painter, const QColor &color, const QRect &rect) const;

    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridEditorButton)
    GridEditorButtonPrivate *m_d;
};

} // namespace Kavrin
