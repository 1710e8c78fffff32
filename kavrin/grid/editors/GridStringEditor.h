/*
 * Declares the text cell editor together with the repository that holds its settings. The
 * repository keeps the input mask, echo mode, length limit and link flag and creates the editors.
 * An editor reaches those settings through its repository and overrides the base class's hooks for
 * entering and leaving edit mode, passing values to the widget, painting, and mouse and focus
 * events. Its QLineEdit pointer starts out null.
 */
#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

#include <QLineEdit>
#include <QPointer>

namespace Kavrin {

class GridStringEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridStringEditorRepository();

    GridEditor *createEditor() override;

    const QString &inputMask() const { return m_inputMask; }
    void setInputMask(const QString &mask);
    QLineEdit::EchoMode echoMode() const { return m_echoMode; }
    void setEchoMode(QLineEdit::EchoMode mode);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    // Painted as a link: underlined, blue, a pointing hand over it.
    bool isHLink() const { return m_hLink; }
    void setHLink(bool link);

private:
    QString m_inputMask;
    QLineEdit::EchoMode m_echoMode = QLineEdit::Normal;
    // The same limit a plain QLineEdit starts with, so a column that sets no length behaves like
    // an ordinary line edit.
    int m_maxLength = 32767;
    bool m_hLink = false;
};

class GridStringEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridStringEditor();
    ~GridStringEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseOverEvent(QEnterEvent *event) override;
    void mouseOutEvent() override;
    void focusInEvent(QFocusEvent *event) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textEdited(const QString &text);

private:
    GridStringEditorRepository *repository() const;

    QLineEdit *m_widget = nullptr;
    bool m_cursorOverridden = false;
};

} // namespace Kavrin
