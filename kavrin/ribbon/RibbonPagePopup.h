#pragma once

#include <QWidget>

namespace Kavrin {

class RibbonBar;

// Hosts the current page under the tabs while the ribbon is minimized.
class RibbonPagePopup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPagePopup(RibbonBar *ribbonBar);
    ~RibbonPagePopup() override;

    RibbonBar *ribbonBar() const { return m_ribbonBar; }
    // Places the popup over the global rectangle, kept on the available screen
    // area vertically, and shows it.
    void popup(const QRect &globalRect);
    // Takes the bar's font and palette: a window inherits neither, and a page
    // laid out before it has them measures its controls in the wrong font.
    void adoptBarLook();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonPagePopup)
    RibbonBar *m_ribbonBar;
};

} // namespace Kavrin
