#pragma once

#include <QAbstractButton>

class QPainter;

namespace Kavrin {

// The filter editor's plus button: the grid's "add" icon in a square as
// high as a line of text.
class AddButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AddButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The filter editor's cross that removes a comparison.
class RemoveButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RemoveButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A red cross, full strength while pressed or hovered, faint otherwise.
void kvr_paintRemoveButton(QPainter *painter, const QRect &rect, bool pressed, bool hovered, const QWidget *widget);

} // namespace Kavrin
