/*
 * Declares the widgets and the state object behind RibbonCustomizeDialog. A hosted page sits in a
 * RibbonCustomizePageWidget, and a RibbonCustomizePageItem ties that wrapper to a row of the title
 * list, so a row number is enough to reach a page. The state object points back to its dialog and
 * holds the list, layouts and buttons, whose pointers start out null.
 */
#pragma once

// Not part of the family's interface: the customize dialog's page list,
// page wrappers and state.

#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QObject>
#include <QWidget>

class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace Kavrin {

class RibbonCustomizeDialog;

// The list of page titles; exactly as wide as its longest title.
class RibbonCustomizeListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit RibbonCustomizeListWidget(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int textWidth() const;
};

// One hosted page under its header (icon and bold description).
class RibbonCustomizePageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonCustomizePageWidget(QWidget *parent = nullptr);
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }

private:
    QLabel *m_iconLabel;
    QLabel *m_descriptionLabel;
    QHBoxLayout *m_headerLayout;
    QVBoxLayout *m_layout;
    // Null until a page is set, and content() returns it unchecked, so callers have to expect
    // null.
    QWidget *m_content = nullptr;
};

class RibbonCustomizePageItem : public QListWidgetItem
{
public:
    RibbonCustomizePageItem(const QString &text, RibbonCustomizePageWidget *widget);
    RibbonCustomizePageWidget *pageWidget() const { return m_widget; }

private:
    // A plain pointer: nothing resets it when the wrapper is destroyed, so the item must not be
    // asked for its wrapper after that.
    RibbonCustomizePageWidget *m_widget;
};

// A QObject in its own right, so that signals can be connected to its slot.
class RibbonCustomizeDialogPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonCustomizeDialogPrivate(RibbonCustomizeDialog *dialog);
    RibbonCustomizeDialog *kvr_p() const { return m_dialog; }

    void init();
    void addPage(QWidget *page);
    void setCustomizeMode(bool edit);
    RibbonCustomizePageWidget *wrapperAt(int row) const;

    RibbonCustomizeDialog *m_dialog;
    QList<QWidget *> m_pages;
    QVBoxLayout *m_verticalLayout = nullptr;
    QHBoxLayout *m_horizontalLayout = nullptr;
    RibbonCustomizeListWidget *m_listPage = nullptr;
    QFrame *m_pageFrame = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QVBoxLayout *m_pageVBoxLayout = nullptr;
    int m_currentPage = 0;

public Q_SLOTS:
    void switchToPage(int currentRow);
};

} // namespace Kavrin
