#pragma once

#include "studio/VHDocumentInplaceEdit.h"

#include <QTransform>

class QWidgetTextControl;

// Text objects: a new one reads "Text" on a white fill. A double click inside
// the text or Return turns on edit mode, in which a text control edits a copy
// of the text over the object and writes every change back into it, all
// inside the one "Edit Text" step of edit mode.
class VHDocumentTextInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;
    ~VHDocumentTextInplaceEdit() override;

    void setActive(bool active, bool cancel) override;
    void paint(QPainter *painter) override;
    void wheelEvent(const QPointF &documentPoint, QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    void mousePressEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void shortcutEvent(QEvent *event) override;
    bool isEditArea(const QPointF &localPoint) const override;
    void activated() override;
    void deactivated() override;
    int createCommandKind() const override { return CreateTextCommand; }
    int editCommandKind() const override { return EditTextCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
    bool paintsObjectWhileActive() const override { return true; }

    // The text control of edit mode; null outside it.
    QWidgetTextControl *control() const { return m_control; }
    // Maps document points into the control's coordinates: the text's own,
    // moved so that its bounding rect starts at the origin.
    QTransform textTransform() const;

private:
    void forward(QEvent *event);
    void forwardMouse(const QPointF &documentPoint, QMouseEvent *event);
    void controlUpdateRequest(const QRectF &rect);
    void controlTextChanged();
    void followTextBox();

    QWidgetTextControl *m_control = nullptr;
};
