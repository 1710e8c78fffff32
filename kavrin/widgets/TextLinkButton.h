#pragma once

#include <QAbstractButton>

namespace Kavrin {

class TextLinkButtonPrivate;

// Its text as an underlined link, or in bold inside brackets.
class TextLinkButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TextLinkButton(QWidget *parent = nullptr);
    ~TextLinkButton() override;

    bool isHyperlink() const;
    void setHyperlink(bool on);
    void setTextColor(const QColor &textColor);

    QSize sizeHint() const override;

    TextLinkButtonPrivate *kvr_d() const { return m_d; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(TextLinkButton)
    TextLinkButtonPrivate *m_d;
};

} // namespace Kavrin
