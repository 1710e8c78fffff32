#pragma once

#include <QIcon>
#include <QWidget>

namespace Kavrin {

class EditorPopupPrivate;
class GridEditorButton;

// A popup window that holds a full editor over a row of OK, Cancel and Close
// buttons with a size grip.
class EditorPopup : public QWidget
{
    Q_OBJECT
public:
    enum Buttons {
        OkButton = 1,
        CancelButton = 2,
        CrossButton = 4
    };
    Q_ENUM(Buttons)

    EditorPopup(QWidget *parent, bool okVisible, bool cancelVisible, bool crossVisible);
    ~EditorPopup() override;

    // The popup takes the widget as its child.
    void setCentralWidget(QWidget *widget);
    QWidget *centralWidget() const;
    GridEditorButton *okButton() const;
    GridEditorButton *cancelButton() const;
    GridEditorButton *crossButton() const;
    // While on, the popup refuses to hide (a dialog of its editor is open).
    void setAutoHiding(bool autoHiding);
    bool isAutoHiding() const;

    void setVisible(bool visible) override;
    QSize sizeHint() const override;

public Q_SLOTS:
    virtual void okClick();
    virtual void cancelClick();
    virtual void closeClick();

protected:
    virtual QIcon getButtonIcon(Buttons kind) const;
    void updateButtons();

    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(EditorPopup)
    EditorPopupPrivate *m_d;
};

} // namespace Kavrin
