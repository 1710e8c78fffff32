/*
 * Shows a combo box as its current text alone, while the list and the selection stay those of
 * QComboBox. The private object holds the link flag and builds the shown string, which sizeHint
 * measures and paintEvent draws, so both change together.
 */
#include "kavrin/widgets/TextLinkComboBox.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

namespace Kavrin {

class TextLinkComboBoxPrivate
{
public:
    explicit TextLinkComboBoxPrivate(TextLinkComboBox *owner)
        : m_owner(owner)
    {
    }
    TextLinkComboBox *kvr_p() const { return m_owner; }

    QString displayText() const
    {
        // As a link, the item Red reads 'Red' with the quotes; otherwise it reads Red.
        return hyperlink ? QStringLiteral("'%1'").arg(m_owner->currentText()) : m_owner->currentText();
    }

    TextLinkComboBox *m_owner;
    bool hyperlink = false;
};

TextLinkComboBox::TextLinkComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_d(new TextLinkComboBoxPrivate(this))
{
    setCursor(Qt::ArrowCursor);
}

TextLinkComboBox::~TextLinkComboBox()
{
    delete m_d;
}

bool TextLinkComboBox::isHyperlink() const
{
    return m_d->hyperlink;
}

void TextLinkComboBox::setHyperlink(bool on)
{
    m_d->hyperlink = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TextLinkComboBox::setTextColor(const QColor &textColor)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, textColor);
    setPalette(palette);
}

QSize TextLinkComboBox::sizeHint() const
{
    return fontMetrics().boundingRect(m_d->displayText()).size() + QSize(4, 0);
}

// The base class's hint is asked for by name because the override here measures only the current
// text. A hint of 180 gives a minimum width of 180, one of 400 gives 250.
void TextLinkComboBox::showPopup()
{
    // Wide enough for the items, but long items do not force a wide list.
    view()->parentWidget()->setMinimumWidth(std::min(QComboBox::sizeHint().width(), 250));
    QComboBox::showPopup();
}

void TextLinkComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    QFont font = painter.font();
    font.setUnderline(m_d->hyperlink);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, m_d->displayText());
}

} // namespace Kavrin
