#pragma once

#include "kavrin/styles/CommonStyle.h"

#include <QColor>

namespace Kavrin {

class OfficeStylePrivate;

// The family's second application style: the common look with an accent
// colour, an optionally accented active tab and a few adjusted metrics and
// rectangles of Qt's standard controls.
class OfficeStyle : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(bool activeTabAccented READ isActiveTabAccented WRITE setActiveTabAccented)
    Q_PROPERTY(bool ignoreMDIWindowTitle READ isMDIWindowTitleIgnored WRITE setMDIWindowTitleIgnored)

public:
    enum AccentColor {
        AccentColorBlue = 0,
        AccentColorBrick = 1,
        AccentColorGreen = 2,
        AccentColorOlive = 3,
        AccentColorMagenta = 4,
        AccentColorOrange = 5,
        AccentColorPink = 6,
        AccentColorPlum = 7,
        AccentColorRed = 8,
        AccentColorTeal = 9,
    };
    Q_ENUM(AccentColor)

    enum OfficePopupDecoration {
        PopupSystemDecoration = 0,
        PopupFlatDecoration = 1,
        PopupShadowDecoration = 2,
    };
    Q_ENUM(OfficePopupDecoration)

    OfficeStyle();
    ~OfficeStyle() override;

    // The colour of an accent value; values outside the table give the blue.
    static QColor accentColorValue(AccentColor accent);

    QColor accentColor() const;
    // -1 (not a value of the enumeration) while a custom colour is set.
    AccentColor accentIndexColor() const;
    void setAccentColor(const QColor &color);
    void setAccentColor(AccentColor accent);

    bool isActiveTabAccented() const;
    void setActiveTabAccented(bool accented);
    bool isMDIWindowTitleIgnored() const;
    void setMDIWindowTitleIgnored(bool ignore);
    OfficePopupDecoration popupDecoration() const;
    void setPopupDecoration(OfficePopupDecoration decoration);

    using CommonStyle::polish;
    void polish(QWidget *widget) override;
    using CommonStyle::unpolish;
    void unpolish(QWidget *widget) override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

protected:
    explicit OfficeStyle(OfficeStylePrivate &d);

private:
    OfficeStylePrivate *dd();
    const OfficeStylePrivate *dd() const;

    Q_DISABLE_COPY_MOVE(OfficeStyle)
};

} // namespace Kavrin
