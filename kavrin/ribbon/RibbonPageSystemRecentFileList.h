#pragma once

#include <QWidget>

class QAction;

namespace Kavrin {

class RibbonPageSystemRecentFileListPrivate;

// The recent-documents pane of the system menu. Its caption is the window
// title; it holds a fixed number of item actions, hidden until
// updateRecentFileActions fills them.
class RibbonPageSystemRecentFileList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxRecentFiles = 9;

    explicit RibbonPageSystemRecentFileList(const QString &caption = QString(), QWidget *parent = nullptr);
    ~RibbonPageSystemRecentFileList() override;

    QList<QAction *> recentFileActions() const;
    QAction *currentAction() const;
    // The item's rectangle in the pane; null for a hidden item.
    QRect actionRect(QAction *action) const;

    QSize sizeHint() const override;

    // The text of the entry numbered number for the file: its mnemonic
    // number, the file's name and then its folder, so that an entry elided on
    // the right still shows which file it opens.
    static QString entryText(int number, const QString &file);

public Q_SLOTS:
    void updateRecentFileActions(const QStringList &files);

Q_SIGNALS:
    void openRecentFile(const QString &file);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonPageSystemRecentFileList)
    friend class RibbonPageSystemRecentFileListPrivate;
    RibbonPageSystemRecentFileListPrivate *kvr_d() const { return m_d; }
    RibbonPageSystemRecentFileListPrivate *m_d;
};

} // namespace Kavrin
