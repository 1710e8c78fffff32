#pragma once

#include <QWidget>

class VHPropCheckBox;
class VHShortLineEdit;

// Four numbers behind a check box: off means all four are zero (edits
// hidden), on shows the edits. Subclasses name the values and emit them typed.
class Value4EditBox : public QWidget
{
    Q_OBJECT
public:
    explicit Value4EditBox(QWidget *parent = nullptr);
    ~Value4EditBox() override;

    VHPropCheckBox *enabledBox() const { return m_enabledBox; }
    // index 0 to 3.
    VHShortLineEdit *edit(int index) const;

    // Shows the values; emits nothing.
    void setValues(double value1, double value2, double value3, double value4);

protected:
    virtual void emitChanged();
    // The four edits read as numbers; text that is no number reads as 0.
    double editValue(int index) const;

private Q_SLOTS:
    void enabledClicked(bool checked);
    void editFinished();

private:
    Q_DISABLE_COPY_MOVE(Value4EditBox)
    void setEditsVisible(bool visible);

    VHPropCheckBox *m_enabledBox;
    VHShortLineEdit *m_edits[4];
};
