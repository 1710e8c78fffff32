#pragma once

#include <QToolButton>

// A tool button of the property panel and the status strip; it exists so
// style sheets and tests can tell these buttons apart from the ribbon's.
class CustomToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CustomToolButton(QWidget *parent = nullptr);
    ~CustomToolButton() override;

private:
    Q_DISABLE_COPY_MOVE(CustomToolButton)
};
