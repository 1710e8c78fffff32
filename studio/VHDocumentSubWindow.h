#pragma once

#include <QMdiSubWindow>

#include <functional>

class VHDocumentPanel;

// The MDI frame of one document window. Closing it while its document has
// unsaved changes asks first: Save closes only after a successful save,
// Cancel (or a save that did not happen) keeps the window open.
class VHDocumentSubWindow : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit VHDocumentSubWindow(QWidget *parent = nullptr);
    ~VHDocumentSubWindow() override;

    VHDocumentPanel *documentPanel() const;
    // Saves the panel's document the way the Save command does; true when saved.
    void setSaveHandler(std::function<bool()> handler) { m_saveHandler = std::move(handler); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(VHDocumentSubWindow)
    std::function<bool()> m_saveHandler;
};
