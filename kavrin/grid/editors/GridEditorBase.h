#pragma once

#include "kavrin/grid/editors/GridEditor.h"

#include <QString>
#include <QVariant>

namespace Kavrin {

class GridViewBase;

// The common part of the cell editors: the cell's committed value (the
// context value), the value being edited, and the protocol that turns a
// change of the edit widget into a modified, validated cell.
//
// Writing a value into its own widget makes the widget signal a change; the
// editor brackets such writes (beginUpdateContext) and ignores every change
// reported inside the bracket.
class GridEditorBase : public GridEditor
{
public:
    GridEditorBase();
    ~GridEditorBase() override;

    void initEditor(GridEditorRepository *repository, GridEditorSite *site) override;
    GridEditorRepository *editorRepository() const override { return m_repository; }
    GridEditorSite *site() const override { return m_site; }
    bool isEditMode() override { return m_editMode; }
    void setEditMode(bool editMode) override;
    QVariant getContextValue() const override { return m_contextValue; }
    QString getToolTipText() const override;
    void updateContext(const QVariant &value) override;
    bool isContextModified() override { return m_editMode && m_contextModified; }
    bool isValidated() override { return m_validated; }
    QWidget *getCellWidget() override { return nullptr; }
    void repositoryUpdated() override {}
    bool validate() override;
    bool isVisible() override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseMoveEvent(QMouseEvent *) override {}
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseClickEvent(QMouseEvent *) override {}
    void mouseDblClickEvent(QMouseEvent *) override {}
    void mouseOverEvent(QEnterEvent *) override {}
    void mouseOutEvent() override {}
    void wheelEvent(QWheelEvent *) override {}
    void focusInEvent(QFocusEvent *) override {}
    void focusOutEvent(QFocusEvent *) override {}
    void keyPressEvent(QKeyEvent *) override {}

    const QVariant &getEditingValue() const { return m_editingValue; }
    // Stores without telling anyone; the value must be validated again.
    void setEditingValue(const QVariant &value);

    void beginUpdateContext() { ++m_contextUpdateDepth; }
    void endUpdateContext() { --m_contextUpdateDepth; }
    bool isContextUpdating() const { return m_contextUpdateDepth > 0; }

protected:
    // A change of the edit widget: the new editing value, checked at once
    // unless the repository validates on Enter, marks the cell modified.
    void editingValueUpdated(const QVariant &value, bool updateSite);
    void setContextModified(bool modified);
    void paintSimpleText(QPainter &painter, const GridEditorStyleOption &option, const QString &text);
    // The masked string kind hides the full text from the tool tip.
    void clearTextElided() { m_textElided = false; }
    // A kind that draws its own text says whether it left some out.
    void setTextElided(bool elided) { m_textElided = elided; }
    GridViewBase *view() const;

    virtual void createEditModeContext() = 0;
    virtual void destroyEditModeContext() = 0;
    virtual void setValueToWidget(const QVariant &value) = 0;

    // Writes value into widget with its updates off, as every kind does.
    template <typename Write>
    static void writeToWidget(QWidget *widget, Write write);
    // A kind copies a setting into its widget only where it differs, so an
    // unchanged widget is not repainted.
    template <typename T, typename Set>
    static void setIfDiffers(const T &current, const T &value, Set set)
    {
        if (!(current == value))
            set(value);
    }
    // The first step of every kind's repositoryUpdated: the cell's style
    // option from the site, and the widget's background as configured.
    void prepareWidgetUpdate(QWidget *widget, GridEditorStyleOption *option) const;
    // The kinds whose cell always shows their live widget paint that widget
    // when the cell is painted on its own (pictures, printing).
    static void paintCellWidget(QPainter &painter, const GridEditorStyleOption &option, QWidget *widget);

    bool m_editMode = false;

private:
    friend class GridEditorRepository;
    Q_DISABLE_COPY_MOVE(GridEditorBase)

    GridEditorRepository *m_repository = nullptr;
    bool m_textElided = false;
    QVariant m_contextValue;
    QVariant m_editingValue;
    GridEditorSite *m_site = nullptr;
    uint m_validated : 1;
    uint m_contextModified : 1;
    uint m_visible : 1;
    int m_contextUpdateDepth = 0;
};

// Keeps an editor's context bracket open for one scope.
class GridEditorContextUpdate
{
public:
    explicit GridEditorContextUpdate(GridEditorBase *editor)
        : m_editor(editor)
    {
        m_editor->beginUpdateContext();
    }
    ~GridEditorContextUpdate() { m_editor->endUpdateContext(); }

private:
    Q_DISABLE_COPY_MOVE(GridEditorContextUpdate)
    GridEditorBase *m_editor;
};

} // namespace Kavrin

#include <QWidget>

template <typename Write>
void Kavrin::GridEditorBase::writeToWidget(QWidget *widget, Write write)
{
    // Re-enabling repaints the widget once, with the new value.
    const bool wasEnabled = widget->updatesEnabled();
    widget->setUpdatesEnabled(false);
    write();
    widget->setUpdatesEnabled(wasEnabled);
}
