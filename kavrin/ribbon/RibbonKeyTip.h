#pragma once

#include <QFrame>

class QAction;

namespace Kavrin {

class RibbonKeyTipPrivate;

// The small rounded label over a ribbon item while key-tip mode is on: it
// shows the keys that activate its owner. The ribbon bar creates, assigns,
// places, narrows and disposes of the tips; the tip only carries the data.
class RibbonKeyTip : public QFrame
{
    Q_OBJECT
public:
    // alignment: 1 centre on the anchor horizontally, 2 anchor at the right
    // edge, 4 centre vertically, 8 anchor at the bottom edge.
    RibbonKeyTip(QWidget *bar, QWidget *owner, const QString &caption, const QPoint &anchor, int alignment,
                 bool enabled, QAction *action = nullptr);
    ~RibbonKeyTip() override;

    QString keys() const;
    void setKeys(const QString &keys);
    QString caption() const;
    void setCaption(const QString &caption);
    // Keys given by the creator, taken instead of keys derived from the caption.
    QString prefix() const;
    void setPrefix(const QString &prefix);
    QWidget *owner() const;
    QAction *action() const;
    QPoint anchor() const;
    int alignment() const;
    // The owner's enabled state when the tip was made.
    bool isEnabledTip() const;
    // A tip that is not shown is kept for narrowing but neither placed nor executable.
    bool isShown() const;
    void setShown(bool shown);
    bool isKeysFixed() const;
    void setKeysFixed(bool fixed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonKeyTip)
    friend class RibbonKeyTipPrivate;
    RibbonKeyTipPrivate *kvr_d() const { return m_d; }
    RibbonKeyTipPrivate *m_d;
};

// The upper-cased character after the first single '&' of text ("&&" is a
// literal ampersand); empty when there is none.
QString kvr_keyTipMnemonic(const QString &text);
// The key-tip caption that group's widget action for control gives: its
// "Kavrin::KeyTip" property, else its text (explicitKeyTip then false).
QString kvr_widgetActionKeyTip(QWidget *group, QWidget *control, bool *explicitKeyTip = nullptr);

} // namespace Kavrin
