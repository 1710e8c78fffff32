#pragma once

#include <QFlags>
#include <QObject>
#include <QVariant>

class QEnterEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;

namespace Kavrin {

class GridEditorRepository;
class GridEditorSite;
class GridEditorStyleOption;

// The editor of one cell. Outside edit mode it only keeps and paints the
// cell's value; in edit mode it owns a real widget and hands every change of
// it to the view, which posts the value to the model. The cell that hosts it
// passes its input events to the hooks below.
class GridEditor : public QObject
{
public:
    enum Type {
        Auto = 0,
        String = 1,
        Memo = 2,
        Blob = 3,
        Numeric = 4,
        CheckBox = 5,
        Color = 6,
        ComboBox = 7,
        Table = 8,
        DateTime = 9,
        Time = 10,
        Date = 11,
        Picture = 12,
        PictureComboBox = 13,
        DelegateAdapter = 14,
        Progress = 15,
    };

    // Why a focus change or an editor request happened. A repository's policy
    // is a set of them: an editor opens for a reason only when the policy
    // holds every bit of it.
    enum ActivationPolicyFlag {
        ClickUnfocusedCell = 0x001,
        ClickFocusedCell = 0x002,
        PressUnfocusedCell = 0x004,
        PressFocusedCell = 0x008,
        DblClickUnfocusedCell = 0x010,
        DblClickFocusedCell = 0x020,
        NavigationKey = 0x040,
        TypingKey = 0x080,
        EnterKey = 0x100,
        F2Key = 0x200,
        // With TypingKey: the typed key reaches the editor it opened.
        PassKeyToEditor = 0x400,
        // While an editor is open the cell keeps passing presses, releases
        // and double clicks to it.
        PassMouseToEditor = 0x800,
        // Reasons only, outside every policy: they never open an editor.
        ToggleSelection = 0x1000,
        FocusFollowsMouse = 0x2000,
    };
    Q_DECLARE_FLAGS(ActivationPolicy, ActivationPolicyFlag)

    static constexpr int DefaultActivationPolicy = PressFocusedCell | DblClickUnfocusedCell
                                                   | DblClickFocusedCell | EnterKey;
    static constexpr int AllActivationReasons = 0xFFF;

    // True when an editor under policy opens for reason: the policy is not
    // empty and holds every bit of a non-empty reason.
    static bool acceptsReason(ActivationPolicy policy, ActivationPolicyFlag reason);

    GridEditor() = default;
    ~GridEditor() override = default;

    virtual void initEditor(GridEditorRepository *repository, GridEditorSite *site) = 0;
    virtual GridEditorRepository *editorRepository() const = 0;
    virtual GridEditorSite *site() const = 0;
    virtual bool isEditMode() = 0;
    virtual void setEditMode(bool editMode) = 0;
    virtual QVariant getContextValue() const = 0;
    virtual QString getToolTipText() const = 0;
    virtual void updateContext(const QVariant &value) = 0;
    virtual bool isContextModified() = 0;
    virtual bool isValidated() = 0;
    virtual QWidget *getCellWidget() = 0;
    virtual void repositoryUpdated() = 0;
    virtual bool validate() = 0;
    virtual bool isVisible() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void paintEvent(QPainter &painter, const GridEditorStyleOption &option) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    // A click comes as mouseClickEvent followed by mouseReleaseEvent.
    virtual void mouseClickEvent(QMouseEvent *event) = 0;
    virtual void mouseDblClickEvent(QMouseEvent *event) = 0;
    virtual void mouseOverEvent(QEnterEvent *event) = 0;
    virtual void mouseOutEvent() = 0;
    virtual void wheelEvent(QWheelEvent *event) = 0;
    virtual void focusInEvent(QFocusEvent *event) = 0;
    virtual void focusOutEvent(QFocusEvent *event) = 0;
    virtual void keyPressEvent(QKeyEvent *event) = 0;

private:
    Q_DISABLE_COPY_MOVE(GridEditor)
};

} // namespace Kavrin

Q_DECLARE_OPERATORS_FOR_FLAGS(Kavrin::GridEditor::ActivationPolicy)
