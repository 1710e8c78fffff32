/*
 * Shows and edits text cells. A QLineEdit exists only from createEditModeContext to
 * destroyEditModeContext; paintEvent needs none and draws the text from the context value.
 * Repository setters store an option and call changed(), and repositoryUpdated brings the line
 * edit in step. Typed text leaves through textEdited, while values from outside enter through
 * updateContext and setValueToWidget under a GridEditorContextUpdate guard.
 */
#include "kavrin/grid/editors/GridStringEditor.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QFocusEvent>
#include <QApplication>
#include <QStyle>

namespace Kavrin {

GridStringEditorRepository::GridStringEditorRepository()
{
    m_defaultDisplayValue = QString();
    m_defaultEditValue = QString();
}

GridEditor *GridStringEditorRepository::createEditor()
{
    return new GridStringEditor();
}

void GridStringEditorRepository::setInputMask(const QString &mask)
{
    m_inputMask = mask;
    changed();
}

void GridStringEditorRepository::setEchoMode(QLineEdit::EchoMode mode)
{
    m_echoMode = mode;
    changed();
}

void GridStringEditorRepository::setMaxLength(int length)
{
    m_maxLength = length;
    changed();
}

void GridStringEditorRepository::setHLink(bool link)
{
    m_hLink = link;
    changed();
}

GridStringEditor::GridStringEditor() = default;

GridStringEditor::~GridStringEditor()
{
    // The override cursor belongs to the whole application, so an editor destroyed while hovered
    // would leave the hand behind.
    mouseOutEvent();
    delete m_widget;
}

QWidget *GridStringEditor::getCellWidget()
{
    // Null outside edit mode, so callers must check it.
    return m_widget;
}

GridStringEditorRepository *GridStringEditor::repository() const
{
    return static_cast<GridStringEditorRepository *>(editorRepository());
}

void GridStringEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    GridStringEditorRepository *repo = repository();
    QLineEdit *edit = m_widget;
    setIfDiffers(edit->validator(), static_cast<const QValidator *>(repo->validator()),
                 [edit, repo](const QValidator *) { edit->setValidator(repo->validator()); });
    setIfDiffers(edit->inputMask(), repo->inputMask(), [edit](const QString &v) { edit->setInputMask(v); });
    setIfDiffers(edit->echoMode(), repo->echoMode(), [edit](QLineEdit::EchoMode v) { edit->setEchoMode(v); });
    // QLineEdit ignores this while an input mask is set, as the mask then fixes the length.
    setIfDiffers(edit->maxLength(), repo->maxLength(), [edit](int v) { edit->setMaxLength(v); });
    setIfDiffers(edit->alignment(), option.displayAlignment, [edit](Qt::Alignment v) { edit->setAlignment(v); });
}

void GridStringEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    if (m_editMode)
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridStringEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    const QString text = editorRepository()->valueToText(value);
    // An equal text is not written again, since setText moves the caret to the end and drops the
    // undo history.
    if (text != m_widget->text())
        writeToWidget(m_widget, [this, &text] { m_widget->setText(text); });
}

void GridStringEditor::textEdited(const QString &text)
{
    editingValueUpdated(QVariant(text), true);
}

void GridStringEditor::focusInEvent(QFocusEvent *event)
{
    // Coming back to the window keeps the user's selection; other focus changes select everything
    // if autoSelect is on.
    if (event && event->reason() != Qt::ActiveWindowFocusReason && m_widget && editorRepository()->autoSelect())
        m_widget->selectAll();
}

void GridStringEditor::createEditModeContext()
{
    m_widget = new QLineEdit(site() ? site()->widget() : nullptr);
    // QLineEdit emits textEdited for user input but not for setText, so values written by
    // setValueToWidget do not come back as edits.
    connect(m_widget, &QLineEdit::textEdited, this, &GridStringEditor::textEdited);
    // Must follow the assignment of m_widget, because repositoryUpdated returns early without it.
    repositoryUpdated();
}

void GridStringEditor::destroyEditModeContext()
{
    delete m_widget;
    // The null checks and the destructor's delete rely on this reset.
    m_widget = nullptr;
}

void GridStringEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    GridStringEditorRepository *repo = repository();
    QString text = repo->valueToText(getContextValue());
    const QLineEdit::EchoMode echo = repo->echoMode();
    // PasswordEchoOnEdit shows plain text only while editing, so the painted cell masks it too.
    const bool masked = echo == QLineEdit::Password || echo == QLineEdit::PasswordEchoOnEdit;
    if (echo == QLineEdit::NoEcho) {
        text.clear();
    } else if (masked && !text.isEmpty()) {
        const QWidget *grid = view() ? view()->grid() : nullptr;
        const QStyle *style = grid ? grid->style() : QApplication::style();
        const QChar mask(style->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, grid));
        // One mask character for each original one: "abcd" becomes four, and a maxLength of 3 then
        // cuts them to three.
        text = QString(text.size(), mask);
    }
    if (repo->maxLength() > 0 && text.size() > repo->maxLength())
        text.truncate(repo->maxLength());

    if (repo->isHLink()) {
        // The option is const, so the underline and colour go into a copy.
        GridEditorStyleOption link(option);
        link.font.setUnderline(true);
        // Pure blue is lost on a dark cell; there the link takes a light blue.
        const bool darkCell = !kvr_isColorLight(option.palette.color(QPalette::Base));
        link.palette.setBrush(QPalette::All, QPalette::Text, QBrush(darkCell ? QColor(0x8a, 0xb4, 0xff) : Qt::blue));
        paintSimpleText(painter, link, text);
    } else {
        paintSimpleText(painter, option, text);
    }
    if (masked)
        clearTextElided();
}

void GridStringEditor::mouseOverEvent(QEnterEvent *event)
{
    Q_UNUSED(event);
    // Overrides stack up, so a second one without the flag check would outlast the single restore
    // in mouseOutEvent.
    if (m_editMode || m_cursorOverridden || !repository()->isHLink())
        return;
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_cursorOverridden = true;
}

void GridStringEditor::mouseOutEvent()
{
    if (!m_cursorOverridden)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_cursorOverridden = false;
}

} // namespace Kavrin
