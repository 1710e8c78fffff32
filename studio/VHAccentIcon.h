#pragma once

#include "kavrin/base/SegoeMDL2Font.h"

#include <QColor>
#include <QObject>

class QAbstractButton;
class QEvent;

// Gives a button a symbol in an accent colour (the green of play) that stays
// readable on the button's ground: in a dark theme the colour is lightened,
// in a light one darkened, keeping its hue, until it stands out; again
// whenever the button's palette or style changes.
class VHAccentIcon : public QObject
{
    Q_OBJECT
public:
    VHAccentIcon(QAbstractButton *button, Kavrin::SegoeMDL2Font::IconSymbol symbol, const QColor &accent);
    ~VHAccentIcon() override;

    // The accent as the button shows it on ground.
    static QColor shownOn(const QColor &accent, const QColor &ground);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QAbstractButton *m_button;
    Kavrin::SegoeMDL2Font::IconSymbol m_symbol;
    QColor m_accent;
};
