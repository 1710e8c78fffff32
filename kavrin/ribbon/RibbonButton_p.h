#pragma once

// Not part of the family's interface: the ribbon button's cached size.

#include <QObject>
#include <QSize>

namespace Kavrin {

class RibbonButton;

class RibbonButtonPrivate : public QObject
{
public:
    explicit RibbonButtonPrivate(RibbonButton *button)
        : m_button(button)
    {
    }
    RibbonButton *kvr_p() const { return m_button; }

    RibbonButton *m_button;
    bool m_wordWrap = true;
    bool m_largeIcon = false;
    bool m_simplified = false;
    QSize m_sizeHint;
    Qt::ToolButtonStyle m_cachedStyle = Qt::ToolButtonIconOnly;
    Qt::ToolButtonStyle m_savedStyle = Qt::ToolButtonIconOnly;
    Qt::ArrowType m_cachedArrow = Qt::NoArrow;
};

} // namespace Kavrin
