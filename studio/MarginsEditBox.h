#pragma once

#include "design/model/StyleShapeMargins.h"
#include "studio/Value4EditBox.h"

// Margins around a shape in an auto layout, left, top, right, bottom.
class MarginsEditBox : public Value4EditBox
{
    Q_OBJECT
public:
    explicit MarginsEditBox(QWidget *parent = nullptr);
    ~MarginsEditBox() override;

    void setMargins(const StyleShapeMargins &margins);

Q_SIGNALS:
    void changed(StyleShapeMargins margins);

protected:
    void emitChanged() override;

private:
    Q_DISABLE_COPY_MOVE(MarginsEditBox)
};
