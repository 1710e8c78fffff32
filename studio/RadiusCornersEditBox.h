/*
 * Narrows the four-value editor to corner radii: setCorners fills the fields, and emitChanged
 * gathers them into one object that leaves through the changed signal.
 */
#pragma once

#include "design/model/StyleShapeCorners.h"
#include "studio/Value4EditBox.h"

// Corner radii: top-left, top-right, bottom-left, bottom-right.
class RadiusCornersEditBox : public Value4EditBox
{
    Q_OBJECT
public:
    explicit RadiusCornersEditBox(QWidget *parent = nullptr);
    ~RadiusCornersEditBox() override;

    void setCorners(const StyleShapeCorners &corners);

Q_SIGNALS:
    void changed(StyleShapeCorners corners);

protected:
    void emitChanged() override;

private:
    Q_DISABLE_COPY_MOVE(RadiusCornersEditBox)
};
