#pragma once

#include "kavrin/grid/editors/CustomComboBox.h"

class QTextEdit;

namespace Kavrin {

class TextComboBoxPrivate;

// A combo field that edits a long plain or rich text in its popup.
class TextComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit TextComboBox(QWidget *parent);
    ~TextComboBox() override;

    void setText(const QString &text);
    // HTML when the box is in HTML mode, else plain text.
    QString text() const;
    void setHTML(bool html);
    bool isHTML() const;
    QTextEdit *textEdit() const;

    void showPopup() override;

protected:
    QWidget *editorWidget() const override;
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;

private Q_SLOTS:
    void textChanged();

private:
    Q_DISABLE_COPY_MOVE(TextComboBox)
    void putText(const QString &text);
    TextComboBoxPrivate *m_d;
};

} // namespace Kavrin
