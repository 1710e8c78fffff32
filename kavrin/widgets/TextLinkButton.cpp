/*
 * Draws a button as its text alone. The private object holds the link flag and derives from it
 * both the shown string and the font; sizeHint and paintEvent take them from there, so the
 * measured size matches what is painted.
 */
#include "kavrin/widgets/TextLinkButton.h"

#include <QPainter>

namespace Kavrin {

class TextLinkButtonPrivate
{
public:
    explicit TextLinkButtonPrivate(TextLinkButton *owner)
        : m_owner(owner)
    {
    }
    TextLinkButton *kvr_p() const { return m_owner; }

    QString displayText() const
    {
        // Without the link flag "Open" is shown as "[Open]"; a link shows the text unchanged.
        return hyperlink ? m_owner->text() : QStringLiteral("[%1]").arg(m_owner->text());
    }
    QFont displayFont(QFont font) const
    {
        font.setUnderline(hyperlink);
        if (!hyperlink)
            font.setWeight(QFont::Bold);
        return font;
    }

    TextLinkButton *m_owner;
    bool hyperlink = false;
};

TextLinkButton::TextLinkButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_d(new TextLinkButtonPrivate(this))
{
}

TextLinkButton::~TextLinkButton()
{
    delete m_d;
}

bool TextLinkButton::isHyperlink() const
{
    return m_d->hyperlink;
}

void TextLinkButton::setHyperlink(bool on)
{
    m_d->hyperlink = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TextLinkButton::setTextColor(const QColor &textColor)
{
    // The colour is kept in the palette's ButtonText role, which paintEvent reads back for its
    // pen.
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, textColor);
    setPalette(palette);
}

QSize TextLinkButton::sizeHint() const
{
    // Measured in the font it is painted in: the bold text is wider.
    const QFontMetrics metrics(m_d->displayFont(font()));
    return metrics.boundingRect(m_d->displayText()).size() + QSize(4, 0);
}

void TextLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The painter starts with the widget's font, the same one sizeHint begins with.
    painter.setFont(m_d->displayFont(painter.font()));
    painter.drawText(rect(), Qt::AlignCenter, m_d->displayText());
}

} // namespace Kavrin
