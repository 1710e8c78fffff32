#pragma once

#include <QToolButton>

namespace Kavrin {

class RibbonButtonPrivate;

// The tool button of ribbon commands: large (icon over a possibly two-line
// text) or small; its size and look come from the family's style.
class RibbonButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool largeIcon READ isLargeIcon WRITE setLargeIcon)
    Q_PROPERTY(bool simplified READ isSimplified WRITE setSimplified)
public:
    explicit RibbonButton(QWidget *parent = nullptr);
    ~RibbonButton() override;

    bool wordWrap() const;
    void setWordWrap(bool wordWrap);

    // Takes effect at the next invalidation (updateIconSize).
    bool isLargeIcon() const;
    void setLargeIcon(bool large);

    bool isSimplified() const;
    void setSimplified(bool simplified);

    // Drops the cached size hint and follows the large-icon flag's icon size.
    void updateIconSize();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;
    void initStyleOption(QStyleOptionToolButton *option) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonButton)
    RibbonButtonPrivate *kvr_d() const { return m_d; }
    RibbonButtonPrivate *m_d;
};

} // namespace Kavrin
