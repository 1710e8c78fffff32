#pragma once

#include <QAbstractButton>

class QAction;

namespace Kavrin {

class ToggleSwitchPrivate;

// An on/off button drawn by the family style as a track with a sliding thumb,
// an optional on/off label inside the track and the button text beside it.
// Only a press and release on the track toggle it.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn WRITE setOn)
public:
    enum Shape {
        ShapeRectangle = 0,
        ShapeRectangleThin,
        ShapeRounded,
        ShapeRoundedThin,
        ShapeCircle,
        ShapeCircleThin,
    };

    explicit ToggleSwitch(QWidget *parent = nullptr);
    ToggleSwitch(QAction *action, QWidget *parent);
    ~ToggleSwitch() override;

    bool isOn() const;

    QString labelOn() const;
    void setLabelOn(const QString &label);
    QString labelOff() const;
    void setLabelOff(const QString &label);

    bool isVisibleLabels() const;
    void setVisibleLabels(bool visible);

    bool isAnimated() const;
    void setAnimated(bool animated);

    Shape shape() const;
    void setShape(Shape shape);

    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);

    QAction *defaultAction() const;
    void setDefaultAction(QAction *action);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    ToggleSwitchPrivate *kvr_d() const { return m_d; }

public Q_SLOTS:
    void setOn(bool on = true);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;

private:
    Q_DISABLE_COPY_MOVE(ToggleSwitch)
    ToggleSwitchPrivate *m_d;
};

} // namespace Kavrin
