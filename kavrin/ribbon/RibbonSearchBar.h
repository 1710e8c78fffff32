#pragma once

#include <QLineEdit>

namespace Kavrin {

class RibbonBar;
class RibbonSearchBarPrivate;

// The field in the ribbon's caption in which the user types part of a
// command's name: a popup under it lists the ribbon's commands whose text or
// tool tip matches (with the wildcards * ? and [set]), and a last entry offers
// help on the typed text. In compact mode the field is a narrow box showing
// only the search icon until it gets the focus.
class RibbonSearchBar : public QLineEdit
{
    Q_OBJECT
public:
    explicit RibbonSearchBar(RibbonBar *bar);
    ~RibbonSearchBar() override;

    bool isCompact() const;
    void setCompact(bool compact);

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void showHelp(const QString &help);

protected Q_SLOTS:
    void animationFinished();
    void animationValueChanged(const QVariant &value);
    void helpClicked();

public Q_SLOTS:
    void showPopup(const QString &text);
    void closePopup();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonSearchBar)
    friend class RibbonSearchBarPrivate;
    RibbonSearchBarPrivate *kvr_d() const { return m_d; }
    RibbonSearchBarPrivate *m_d;
};

} // namespace Kavrin
