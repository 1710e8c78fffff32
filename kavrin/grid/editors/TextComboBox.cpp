/*
 * Keeps the field's value in a QTextEdit that serves as the popup's editor, so reading or setting
 * the text goes straight to that widget. A snapshot of the text lets an abandoned edit be put
 * back.
 */
#include "kavrin/grid/editors/TextComboBox.h"

#include "kavrin/grid/editors/TextComboBoxPopup.h"

#include <QTextEdit>

namespace Kavrin {

class TextComboBoxPrivate
{
public:
    QTextEdit *textEdit = nullptr;
    QString savedText;
    bool html = false;
};

TextComboBox::TextComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , m_d(new TextComboBoxPrivate)
{
    m_d->textEdit = new QTextEdit;
    connect(m_d->textEdit, &QTextEdit::textChanged, this, &TextComboBox::textChanged);
}

TextComboBox::~TextComboBox()
{
    delete m_d->textEdit;
    delete m_d;
}

// Filling the editor emits textChanged, which marks the box modified, so the flag is cleared
// afterwards.
void TextComboBox::setText(const QString &text)
{
    putText(text);
    setModified(false);
}

QString TextComboBox::text() const
{
    return m_d->html ? m_d->textEdit->toHtml() : m_d->textEdit->toPlainText();
}

// Switches only how text is read and written; the content already held is not converted, so choose
// the mode before setText().
void TextComboBox::setHTML(bool html)
{
    m_d->html = html;
}

bool TextComboBox::isHTML() const
{
    return m_d->html;
}

QTextEdit *TextComboBox::textEdit() const
{
    return m_d->textEdit;
}

void TextComboBox::showPopup()
{
    CustomComboBox::showPopup();
    // The document's flag is separate from the box's own.
    m_d->textEdit->document()->setModified(false);
}

QWidget *TextComboBox::editorWidget() const
{
    return m_d->textEdit;
}

void TextComboBox::undoModified()
{
    putText(m_d->savedText);
}

void TextComboBox::createPopup()
{
    if (!popup())
        installPopup(new TextComboBoxPopup(this), QSize(290, 170));
}

void TextComboBox::saveDefaultState()
{
    m_d->savedText = text();
}

void TextComboBox::textChanged()
{
    setModified(true);
}

void TextComboBox::putText(const QString &text)
{
    if (m_d->html)
        m_d->textEdit->setHtml(text);
    else
        m_d->textEdit->setPlainText(text);
}

} // namespace Kavrin
