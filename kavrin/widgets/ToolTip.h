#pragma once

#include <QFrame>
#include <QIcon>

namespace Kavrin {

class ToolTipPrivate;

// The family's rich tooltip: an optional bold title and icon over a
// word-wrapped text, kept on screen near the cursor and hidden by a timer that
// grows with the text, or by any click, wheel, focus or activation change.
// At most one exists at a time.
class ToolTip : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
public:
    // LabelWrap puts the text into a word-wrapping label; PaintWrap paints it
    // wrapped at the tip's text width.
    enum WrapMode {
        LabelWrap = 0,
        PaintWrap,
    };

    ToolTip(const QString &title, const QString &text, const QIcon &icon = QIcon(), QWidget *parent = nullptr);
    ~ToolTip() override;

    // Shows, updates or (with an empty text) hides the one tip; pass the
    // widget the tip belongs to, which also picks the screen.
    static void showToolTip(const QPoint &globalPos, const QString &title, const QString &text,
                            const QIcon &icon = QIcon(), QWidget *widget = nullptr);
    static void hideToolTip();
    static ToolTip *instance();
    static bool isToolTipVisible();
    static void setIconVisible(bool visible);
    static bool isIconVisible();
    // For tips created afterwards.
    static void setWrapMode(WrapMode mode);
    static WrapMode wordWrap();

    QString title() const;
    QString text() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    int margin() const;
    void setMargin(int margin);

    void reuseTip(const QString &title, const QString &text);
    void placeTip(const QPoint &globalPos, QWidget *widget);
    // The area of widget in which the tip stays; a null rect means none.
    void setTipRect(QWidget *widget, const QRect &rect);
    bool tipChanged(const QPoint &pos, const QString &text, const QString &title, QObject *widget) const;
    void restartExpireTimer();
    void hideTip();
    void closeToolTip();
    bool fadingOut() const;

    QSize sizeHint() const override;

    ToolTipPrivate *kvr_d() const { return m_d; }

public Q_SLOTS:
    void setTitle(const QString &title);
    void setText(const QString &text);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ToolTip)
    ToolTipPrivate *m_d;
};

} // namespace Kavrin
