#pragma once

#include <QToolButton>
#include <QWidget>

// Six alignment buttons in a row: left, horizontal centre, right, top,
// vertical centre, bottom. Their clicked() signals are the widget's outputs.
class VHAlignmentWidget : public QWidget
{
public:
    class Button : public QToolButton
    {
    public:
        explicit Button(QWidget *parent);
        ~Button() override;

    private:
        Q_DISABLE_COPY_MOVE(Button)
    };

    explicit VHAlignmentWidget(QWidget *parent = nullptr);
    ~VHAlignmentWidget() override;

    // index 0 to 5 in the order above.
    Button *button(int index) const;

private:
    Q_DISABLE_COPY_MOVE(VHAlignmentWidget)
    Button *m_buttons[6];
};
