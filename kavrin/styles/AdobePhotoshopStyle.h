#pragma once

#include "kavrin/styles/CommonStyle.h"

namespace Kavrin {

class AdobePhotoshopStylePrivate;

// The studio's application style: a flat grey look in four colour themes.
// The themes are data only, each a theme of one compiled-in configuration;
// every element the style does not paint itself goes to QCommonStyle.
class AdobePhotoshopStyle : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)

public:
    enum Theme {
        LightGray = 0,
        Gray = 1,
        DarkGray = 2,
        Black = 3,
    };
    Q_ENUM(Theme)

    AdobePhotoshopStyle();
    ~AdobePhotoshopStyle() override;

    Theme theme() const;
    // Reloads the configuration and re-polishes the application, once, when
    // the theme changes; the same theme again costs nothing.
    void setTheme(Theme theme);

    void polish(QApplication *application) override;
    void polish(QWidget *widget) override;
    using CommonStyle::polish;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;

private:
    AdobePhotoshopStylePrivate *dd();
    const AdobePhotoshopStylePrivate *dd() const;
    void loadTheme();

    Q_DISABLE_COPY_MOVE(AdobePhotoshopStyle)
};

} // namespace Kavrin
