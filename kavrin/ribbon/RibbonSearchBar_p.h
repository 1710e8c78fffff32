#pragma once

// Not part of the family's interface: used by RibbonSearchBar and its benchmark.

#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/widgets/PopupMenu.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>

#include <vector>

class QAction;
class QLineEdit;
class QVariantAnimation;

namespace Kavrin {

class RibbonBar;
class RibbonSearchBar;

// The list of matching commands under the search field. It never takes the
// focus: keys typed while it is open go on to the field.
class RibbonSearchBarPopup : public PopupMenu
{
public:
    RibbonSearchBarPopup(QLineEdit *lineEdit, QWidget *parent);

    bool isUpdating() const { return m_updating; }
    void setUpdating(bool updating) { m_updating = updating; }

    QSize sizeHint() const override;
    // Keeps the first header's text clear of the frame (after the entries change).
    void keepHeaderOffFrame();

protected:
    bool event(QEvent *event) override;

private:
    QLineEdit *m_lineEdit;
    bool m_updating = false;
    int m_headerRoom = 0;
};

class RibbonSearchBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonSearchBarPrivate(RibbonSearchBar *searchBar, RibbonBar *bar);
    ~RibbonSearchBarPrivate() override;
    RibbonSearchBar *kvr_p() const { return m_searchBar; }
    static RibbonSearchBarPrivate *get(const RibbonSearchBar *searchBar) { return searchBar->m_d; }

    // The commands of the bar's quick access bar and of every group of every
    // page, by their texts and tool tips.
    void buildIndex();
    // The indexed commands matching the wildcard "*text*", in key order, each
    // once; stops after the key that reaches maxResults.
    QList<QAction *> findActions(const QString &text) const;
    // Wildcards (* ? [set] [!set]) as a regular expression whose * and ?
    // also match '/' and line breaks; everything else is literal.
    static QRegularExpression wildcardExpression(const QString &wildcard);

    void updateWidth(bool immediately);
    void applyWidth();
    // Under the field, at least as wide as it and on the screen.
    void placePopup();

    QPointer<RibbonBar> m_bar;
    RibbonSearchBarPopup *m_popup = nullptr;
    bool m_compact = false;
    bool m_popupWanted = false;
    bool m_helpEnabled = false;
    QString m_helpText;
    int m_maxResults = 40;
    QVariantAnimation *m_animation = nullptr;
    QAction *m_actionsSeparator = nullptr;
    QAction *m_helpSeparator = nullptr;
    QAction *m_helpAction = nullptr;
    // The command index: one entry per distinct text, in the order QMap
    // orders strings, with the text case-folded once for plain matching.
    struct IndexKey
    {
        QString key;
        QString folded;
        QList<QAction *> actions;
    };
    std::vector<IndexKey> m_index;
    // What the index was built from: every key with its command, in ribbon order.
    struct IndexEntry
    {
        QString key;
        QAction *action;
        bool operator==(const IndexEntry &other) const { return action == other.action && key == other.key; }
    };
    std::vector<IndexEntry> m_indexSources;

private:
    RibbonSearchBar *m_searchBar;
};

} // namespace Kavrin
