#pragma once

#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/primitives/GridTableCellPrimitiveAbstract.h"

#include <QList>

namespace Kavrin {

class GridCellButtonInfo;
class GridEditor;
class GridTableCellButtonGraphic;

// One column of one data row. The cell never paints a value itself: the
// editor made by its column's repository does, and the cell is that editor's
// site. Events reach the editor through the cell, or the editor's widget
// while one is embedded.
class GridTableCellPrimitive : public GridTableCellPrimitiveAbstract, public GridEditorSite
{
public:
    GridTableCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                           GridColumnBase *column);
    ~GridTableCellPrimitive() override;

    void wheelEvent(const QPoint &point, QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void keyPressEvent(QKeyEvent *event) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;
    void timeoutEvent() override;
    void paintBorder(QPainter &painter) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

    void updateData() override;
    void initStyleOption(GridEditorStyleOption *option) override;
    void editorMousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    void editorMouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void paintEditor(QPainter &painter, GridEditorStyleOption *option) override;
    // Room at the cell's start for a row header or preview button inside it.
    virtual int leftIndent() const;
    void setLeftIndent(int indent) { m_leftIndent = indent; }

    // The editor site. Its rect() is the cell's content area, its widget()
    // null: the embedded editor widget is EmbedGraphicPrimitive::widget().
    using GridTableCellPrimitiveAbstract::update;
    void update(bool wholeView) override;
    GridModelDataBinding *dataBinding() const override;
    QModelIndex modelIndex() const override;
    QWidget *widget() const override;
    QRect rect() const override;
    bool isEnabled() const override;
    bool isSelected() const override;
    void showToolTip(const QString &text) override;
    void setCursor(const QCursor &cursor) override;
    void linkActivated(const QString &anchor) override;

    // The editor of the column's repository, made and announced on first
    // need; null without a repository.
    GridEditor *createEditor();
    GridEditor *editor() const { return m_editor; }
    // Drops the editor and its widget; the next paint makes a new one.
    void resetEditor();
    // The embedded editor widget takes the cell's font.
    void updateEditorFont();

    // Cell buttons.
    GridTableCellButtonGraphic *createButton(GridCellButtonInfo *info);
    void removeButtons();
    // One step of the buttons' slide and their layout beside the editor area.
    void updateButtons();
    const QList<GridTableCellButtonGraphic *> &buttons() const { return m_buttons; }

private:
    // The cell's style option with the rectangle and hover given.
    void initCellOption(GridEditorStyleOption *option, const QRect &rect, bool mouseOver);
    bool isEditorVisible() const;
    void forwardMouse(const QPoint &point, QMouseEvent *event, void (GridEditor::*handler)(QMouseEvent *));
    void updateRow();
    // The marks of an open colour cell, over its swatch.
    void paintOpenSwatch(QPainter &painter, const QRect &swatch);

    int m_leftIndent = 0;
    GridEditor *m_editor = nullptr;
    QList<GridTableCellButtonGraphic *> m_buttons;
};

// The primitive as a table cell, else null.
GridTableCellPrimitive *kvr_cellGPCast(GraphicPrimitive *primitive);

} // namespace Kavrin
