#pragma once

#include <QColor>
#include <QWidget>

namespace Kavrin {

class FilterEditorDialog;
class FilterEditorGroupWidget;
class FilterEditorPrivate;
class GridFilterGroupCondition;
class GridViewBase;

// The canvas of the filter editor: the root group of the condition tree,
// the update bracket its editing steps run in, and whether the tree differs
// from the loaded condition.
class FilterEditor : public QWidget
{
    Q_OBJECT
public:
    explicit FilterEditor(GridViewBase *view, QWidget *parent = nullptr);
    ~FilterEditor() override;

    GridViewBase *view() const;
    // The text colour of the operators: red, lightened on a dark ground.
    QColor color() const;
    // What the editor fills its area with.
    QColor groundColor() const;
    // color kept apart from the ground by at least ratio. What it paints is
    // text, on a ground that may be a gradient around groundColor: the default
    // keeps a margin over the text threshold of 4.5:1 across it.
    QColor readableColor(const QColor &color, double ratio = 5.0) const;
    // The editor a widget of its tree belongs to; null outside one.
    static FilterEditor *of(const QWidget *widget);
    FilterEditorGroupWidget *rootGroup() const;

    // Loads a condition tree in place of the one shown; the editor is then
    // unmodified.
    void setCondition(GridFilterGroupCondition *condition);
    bool isModified() const;
    // The enclosing dialog's Ok and Apply follow the flag.
    void setModified(bool modified);

    // Editing steps nest; the tree is laid out once the outermost ends.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;
    void relayout();

    QSize sizeHint() const override;

    FilterEditorPrivate *kvr_d() const { return m_d; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(FilterEditor)
    FilterEditorPrivate *m_d;
};

// Keeps a filter editor's update bracket open for one scope.
class FilterEditorUpdate
{
public:
    explicit FilterEditorUpdate(FilterEditor *editor)
        : m_editor(editor)
    {
        m_editor->beginUpdate();
    }
    ~FilterEditorUpdate() { m_editor->endUpdate(); }

private:
    Q_DISABLE_COPY_MOVE(FilterEditorUpdate)
    FilterEditor *m_editor;
};

} // namespace Kavrin
