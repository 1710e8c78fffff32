#pragma once

#include <QIcon>
#include <QStyle>
#include <QWidget>

class QStyleOptionComboBox;

namespace Kavrin {

class CustomComboBoxPopup;
class CustomComboBoxPrivate;

// A combo-like field whose arrow opens a popup with a full editor; the owner
// learns of a committed change through dataChanged().
class CustomComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit CustomComboBox(QWidget *parent);
    ~CustomComboBox() override;

    QIcon icon() const;
    void setIcon(const QIcon &icon);
    Qt::Alignment iconAlignment() const;
    void setIconAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

    // A set of EditorPopup::Buttons.
    int popupButtons() const;
    void setPopupButtons(int buttons);

    bool isModified() const;
    void setModified(bool modified);

    // Null until the popup is first shown.
    CustomComboBoxPopup *popup() const;

    virtual void showPopup();

Q_SIGNALS:
    void dataChanged();

protected:
    friend class CustomComboBoxPopup;

    // Called whenever the popup hides; emits dataChanged() for a change.
    virtual void hidePopup();
    virtual QWidget *editorWidget() const = 0;
    virtual void undoModified() = 0;
    virtual void createPopup() = 0;
    virtual void saveDefaultState();
    // The width the popup's contents want, popup frame included; 0 when the
    // field's own width will do. The popup opens at least this wide, as far
    // as the screen allows.
    virtual int popupWidthHint() const;
    virtual void initStyleOption(QStyleOptionComboBox *option) const;

    // For createPopup(): takes the popup, its editor and its first size.
    void installPopup(CustomComboBoxPopup *popup, const QSize &size);
    void updatePopupButtons();

    bool event(QEvent *event) override;
    QSize sizeHint() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(CustomComboBox)
    void setArrowState(QStyle::StateFlag state);
    CustomComboBoxPrivate *m_d;
};

} // namespace Kavrin
