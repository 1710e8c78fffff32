/*
 * Narrows the four-value editor to paddings: setPaddings fills the fields, and emitChanged passes
 * their values on as one object through the changed signal.
 */
#pragma once

#include "design/model/StyleShapePaddings.h"
#include "studio/Value4EditBox.h"

// Paddings inside a container, left, top, right, bottom.
class PaddingsEditBox : public Value4EditBox
{
    Q_OBJECT
public:
    explicit PaddingsEditBox(QWidget *parent = nullptr);
    ~PaddingsEditBox() override;

    void setPaddings(const StyleShapePaddings &paddings);

Q_SIGNALS:
    void changed(StyleShapePaddings paddings);

protected:
    void emitChanged() override;

private:
    Q_DISABLE_COPY_MOVE(PaddingsEditBox)
};
