#pragma once

#include <QComboBox>

namespace Kavrin {

class TextLinkComboBoxPrivate;

// A combo box drawn as its current text alone: a link in single quotes, or
// plain, without frame or arrow.
class TextLinkComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TextLinkComboBox(QWidget *parent = nullptr);
    ~TextLinkComboBox() override;

    bool isHyperlink() const;
    void setHyperlink(bool on);
    void setTextColor(const QColor &textColor);

    QSize sizeHint() const override;
    void showPopup() override;

    TextLinkComboBoxPrivate *kvr_d() const { return m_d; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(TextLinkComboBox)
    TextLinkComboBoxPrivate *m_d;
};

} // namespace Kavrin
