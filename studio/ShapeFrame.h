#pragma once

#include <QFrame>
#include <QHash>
#include <QPointF>
#include <QSizeF>

class FixedLabel;
class PropDial;
class QLabel;
class VHAlignmentWidget;
class VHPercentEdit;
class VHPropLineEdit;

// Position, size, client size, rotation and rotation centre of the shown
// object. It knows neither panel nor document: the panel writes values in
// through the setters (which never emit) and records what the signals report.
class ShapeFrame : public QFrame
{
    Q_OBJECT
public:
    explicit ShapeFrame(QWidget *parent = nullptr);
    ~ShapeFrame() override;

    void setScreenPosition(const QPointF &position);
    void setSize(const QSizeF &size);
    void setLocalPosition(const QPointF &position);
    void setClientSize(const QSizeF &size);
    void setCenter(const QPointF &center);
    void setRotation(qreal angle);

    bool isExpert() const { return m_expert; }
    void setExpert(bool expert) { m_expert = expert; }

    // Rows the panel shows or hides by object kind and expert mode.
    void setAngleVisible(bool visible);
    void setCenterVisible(bool visible);
    void setClientSizeVisible(bool visible);

    VHAlignmentWidget *alignmentWidget() const { return m_alignment; }
    VHPropLineEdit *screenXEdit() const { return m_screenX; }
    VHPropLineEdit *screenYEdit() const { return m_screenY; }
    VHPropLineEdit *localXEdit() const { return m_localX; }
    VHPropLineEdit *localYEdit() const { return m_localY; }
    VHPropLineEdit *widthEdit() const { return m_width; }
    VHPropLineEdit *heightEdit() const { return m_height; }
    VHPropLineEdit *clientWidthEdit() const { return m_clientWidth; }
    VHPropLineEdit *clientHeightEdit() const { return m_clientHeight; }
    VHPercentEdit *angleEdit() const { return m_angle; }
    VHPercentEdit *centerXEdit() const { return m_centerX; }
    VHPercentEdit *centerYEdit() const { return m_centerY; }
    PropDial *dial() const { return m_dial; }

Q_SIGNALS:
    void rotationChanged(qreal rotation);
    void localChanged(QPointF position);
    void screenChanged(QPointF position);
    void sizeChanged(QSizeF size);
    void clientSizeChanged(QSizeF size);
    void centerOffsetChanged(QPointF offset);

public Q_SLOTS:
    void localEditFinished();
    void screenEditFinished();
    void sizeEditFinished();
    void clientSizeEditFinished();
    void rotationDialChanged(int value);
    void rotationEditChanged();
    void centerEditChanged();

private:
    Q_DISABLE_COPY_MOVE(ShapeFrame)
    // The pair of the sender when the user changed it, else false.
    bool takeModifiedPair(VHPropLineEdit *first, VHPropLineEdit *second, QPointF *values);
    void showNumber(VHPropLineEdit *edit, double value);
    // The value shown in the field, exact while the user has not changed its
    // rounded text.
    double fieldValue(const VHPropLineEdit *edit) const;

    VHAlignmentWidget *m_alignment;
    FixedLabel *m_localXLabel;
    FixedLabel *m_localYLabel;
    QLabel *m_centerXLabel;
    QLabel *m_centerYLabel;
    VHPropLineEdit *m_screenX;
    VHPropLineEdit *m_screenY;
    VHPropLineEdit *m_localX;
    VHPropLineEdit *m_localY;
    VHPropLineEdit *m_width;
    VHPropLineEdit *m_height;
    FixedLabel *m_clientWidthLabel;
    FixedLabel *m_clientHeightLabel;
    VHPropLineEdit *m_clientWidth;
    VHPropLineEdit *m_clientHeight;
    FixedLabel *m_angleLabel;
    PropDial *m_dial;
    VHPercentEdit *m_angle;
    VHPercentEdit *m_centerX;
    VHPercentEdit *m_centerY;
    bool m_expert = false;
    QHash<const VHPropLineEdit *, double> m_shownValues;
};
