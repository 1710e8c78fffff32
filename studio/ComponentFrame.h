#pragma once

#include <QFrame>

class ComboBoxEdit;
class IStyleDocument;
class QToolButton;
class StyleObject;

// The states of the shown component: switch, rename, add, remove, edit and
// play. It only reads the document; every change goes out as a signal for
// the property panel to record.
class ComponentFrame : public QFrame
{
    Q_OBJECT
public:
    explicit ComponentFrame(IStyleDocument *document, QWidget *parent = nullptr);
    ~ComponentFrame() override;

    // Lists the states of component, or clears the list for null; emits nothing.
    void setComponent(StyleObject *component);

    ComboBoxEdit *statesBox() const { return m_states; }
    QToolButton *playButton() const { return m_play; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *removeButton() const { return m_remove; }
    QToolButton *editButton() const { return m_edit; }

Q_SIGNALS:
    void play();
    void add();
    void remove();
    void edit();
    void stateChanged(int index);
    void stateNameChanged(const QString &text);

public Q_SLOTS:
    void stateEditingFinished();

private:
    Q_DISABLE_COPY_MOVE(ComponentFrame)
    void setEditable(bool editable);

    IStyleDocument *m_document;
    QToolButton *m_play = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QToolButton *m_edit = nullptr;
    ComboBoxEdit *m_states = nullptr;
};
