#pragma once

#include "kavrin/grid/editors/GridEditor.h"

#include <QIcon>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QVariant>

class QFont;
class QValidator;

namespace Kavrin {

class GridModelDataBinding;
class GridViewBase;

// A column's editor settings and the factory of its cell editors. Every
// editor made here registers itself and leaves the list when it is
// destroyed, so the repository must outlive its editors; it never deletes
// them.
//
// A setter that changes what open editors show tells each of them
// (repositoryUpdated). The plain settings do so only when the value really
// changed; the icon, the locale and the validation switch always do; the
// immediate-post switch never does, editors read it at their next change.
class GridEditorRepository : public QObject
{
    Q_OBJECT
public:
    GridEditorRepository();
    ~GridEditorRepository() override;

    // A new editor of the kind; the caller owns it and calls initEditor first.
    virtual GridEditor *createEditor() = 0;
    // Preferred extent of a cell showing value; -1 for no preference.
    virtual int widthForHeight(int height, const QFont &font, const QVariant &value);
    virtual int heightForWidth(int width, const QFont &font, const QVariant &value);
    // Binds the view and the column's binding and writes the kind's default
    // values into the binding, unless the binding makes its own values.
    virtual void initialize(GridViewBase *view, GridModelDataBinding *binding);

    // The text the grid shows for value: a handler of the view's
    // editorValueToText may supply it, else the kind converts it.
    QString valueToText(const QVariant &value);

    QVariant defaultValue(Qt::ItemDataRole role) const;
    void setDefaultValue(const QVariant &value, Qt::ItemDataRole role);
    void removeDefaultValue(Qt::ItemDataRole role);

    GridViewBase *view() const { return m_view; }
    GridModelDataBinding *dataBinding() const { return m_dataBinding; }
    const QList<GridEditor *> &editors() const { return m_editors; }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    const QIcon &icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    Qt::Alignment iconAlignment() const { return m_iconAlignment; }
    void setIconAlignment(Qt::Alignment alignment);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    bool transparentBackground() const { return m_transparentBackground; }
    void setTransparentBackground(bool transparent);
    GridEditor::ActivationPolicy editorActivationPolicy() const { return m_activationPolicy; }
    void setEditorActivationPolicy(GridEditor::ActivationPolicy policy);
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool autoSelect);
    bool isHintVisible() const { return m_hintVisible; }
    void setHintVisible(bool visible);
    bool validateOnEnter() const { return m_validateOnEnter; }
    void setValidateOnEnter(bool onEnter);
    bool isValidationEnabled() const { return m_validationEnabled; }
    void setValidationEnabled(bool enabled);
    // Not owned.
    QValidator *validator() const { return m_validator; }
    void setValidator(QValidator *validator);
    const QLocale &locale() const { return m_locale; }
    void setLocale(const QLocale &locale);
    bool immediatePost() const { return m_immediatePost; }
    void setImmediatePost(bool immediate);

    // Every editor copies the settings into its widget again, in list order.
    void changed();

protected:
    virtual QString convertToText(const QVariant &value);

    // The kinds set their own defaults in their constructors.
    QVariant m_defaultDisplayValue;
    QVariant m_defaultEditValue;

private:
    friend class GridEditorBase;
    Q_DISABLE_COPY_MOVE(GridEditorRepository)

    // Changes a plain setting; editors hear of it only when it really changed.
    template <typename T>
    void setIfChanged(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        changed();
    }

    GridViewBase *m_view = nullptr;
    GridModelDataBinding *m_dataBinding = nullptr;
    QList<GridEditor *> m_editors;
    Qt::Alignment m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    QIcon m_icon;
    Qt::Alignment m_iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_enabled = true;
    bool m_editable = true;
    bool m_transparentBackground = true;
    GridEditor::ActivationPolicy m_activationPolicy =
        GridEditor::ActivationPolicy(GridEditor::DefaultActivationPolicy);
    bool m_autoSelect = false;
    bool m_hintVisible = true;
    bool m_validateOnEnter = true;
    bool m_validationEnabled = true;
    QValidator *m_validator = nullptr;
    QLocale m_locale;
    bool m_immediatePost = false;
};

// A new, uninitialized repository of the kind; Auto and unknown kinds give
// the string kind.
GridEditorRepository *kvr_createEditorRepository(GridEditor::Type type);

} // namespace Kavrin
