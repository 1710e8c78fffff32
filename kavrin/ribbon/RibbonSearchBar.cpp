/*
 * Searches the ribbon's commands while the user types in a line edit. An edit calls showPopup,
 * which rebuilds the index if the popup was hidden, filters it with findActions and changes the
 * popup's entries in place. The open popup hands key presses on to the field, whose textEdited
 * signal leads back to showPopup. Focus changes go through updateWidth, which animates a compact
 * field, and applyWidth settles the final width. The field, the popup and the private object work
 * on the same state, which the field creates and deletes.
 */
#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/ribbon/RibbonSearchBar_p.h"

#include "kavrin/base/IconFontHelpers.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/widgets/PopupMenu_p.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMargins>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRect>
#include <QResizeEvent>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFrame>
#include <QVariantAnimation>

#include <algorithm>
#include <vector>

namespace Kavrin {

namespace {

const char invisibleProperty[] = "__kvr_Action_Invisible";

// The case-folded text. Qt's folding costs about as much per key as building
// the rest of the index, so plain ASCII, which command texts nearly always
// are, is folded here.
QString folded(const QString &text)
{
    // ASCII folding maps one unit to one unit, so the result has the input's size and may start
    // uninitialized. The first unit from 0x80 up drops the half-written result and lets Qt fold
    // the whole text. For example 'A' is 0x41, and adding 0x20 gives 0x61, 'a'.
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80)
            return text.toCaseFolded();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c);
    }
    return result;
}

// The longest run of plain characters in a wildcard pattern: every text the
// pattern matches holds it, so keys without it need no expression match.
QString longestLiteral(const QString &wildcard)
{
    // For "sa?e [as] copy" the runs are "sa", "e " and " copy", and " copy" is returned. Between
    // runs of equal length the earlier one stays. A pattern of wildcards alone gives an empty
    // string, which each key contains, so the expression then decides by itself.
    QString longest;
    QString run;
    auto endRun = [&]() {
        if (run.size() > longest.size())
            longest = run;
        run.clear();
    };
    const qsizetype n = wildcard.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = wildcard.at(i);
        if (c == QLatin1Char('*') || c == QLatin1Char('?')) {
            endRun();
        } else if (c == QLatin1Char('[')) {
            // A set stands for one unknown character; a '[' without its ']' is plain.
            qsizetype j = i + 1;
            // The set has to be scanned just as wildcardExpression scans it. If the two differed,
            // characters from inside a set could get into the needle, and findActions would drop
            // keys that the expression matches.
            if (j < n && wildcard.at(j) == QLatin1Char('!'))
                ++j;
            if (j < n && wildcard.at(j) == QLatin1Char(']'))
                ++j;
            while (j < n && wildcard.at(j) != QLatin1Char(']'))
                ++j;
            if (j >= n) {
                run += c;
            } else {
                endRun();
                i = j;
            }
        } else {
            run += c;
        }
    }
    // A pattern may end in plain text, so the last run is still open here.
    endRun();
    return longest;
}

} // namespace

// --- RibbonSearchBarPopup ---

RibbonSearchBarPopup::RibbonSearchBarPopup(QLineEdit *lineEdit, QWidget *parent)
    : PopupMenu(parent)
    , m_lineEdit(lineEdit)
{
    // A Qt::Popup window receives the keyboard input while it is open, which is why event() has to
    // pass the keys on to the field.
    setWindowFlags(Qt::Popup);
}

QSize RibbonSearchBarPopup::sizeHint() const
{
    // While its entries change the popup keeps its size, so that it does not
    // jump about between keystrokes.
    if (m_updating)
        return size();
    // placePopup sets the minimum width to the field's width, so the list may be at most three
    // times as wide as the field: 450 pixels for a field of 150. A minimum of 0 sets no limit.
    QSize hint = PopupMenu::sizeHint();
    if (minimumWidth() > 0)
        hint.setWidth(qMin(hint.width(), 3 * minimumWidth()));
    return hint;
}

void RibbonSearchBarPopup::keepHeaderOffFrame()
{
    // Looks that make a header row just as tall as its text leave the list's
    // first header touching the frame; the list then starts a little lower.
    PopupMenuPrivate *d = PopupMenuPrivate::_get(this);
    // The room added by the previous call is taken off first; otherwise the top margin would grow
    // with each keystroke.
    QMargins margins = d->margins();
    margins.setTop(margins.top() - m_headerRoom);
    m_headerRoom = 0;
    d->setMargins(margins);
    const QList<QAction *> entries = actions();
    if (entries.isEmpty() || !entries.first()->isSeparator() || entries.first()->text().isEmpty())
        return;
    QStyleOption option;
    option.initFrom(this);
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, &option, this);
    const QRect row = actionGeometry(entries.first());
    // The gap is the distance from the frame to the row plus half of the row's spare height. With
    // the row at 1, a frame of 1, a row height of 18 and a font height of 16 it is 1, so 2 of the
    // 3 unscaled pixels are added. A gap of 3 or more adds nothing.
    const int gap = row.top() - frame + (row.height() - fontMetrics().height()) / 2;
    m_headerRoom = qMax(0, CommonStylePrivate::dpiScaled(3, this) - gap);
    margins.setTop(margins.top() + m_headerRoom);
    d->setMargins(margins);
}

bool RibbonSearchBarPopup::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (key->modifiers() & Qt::ControlModifier)
                return false;
            break;
        default:
            break;
        }
        // Typing goes on in the field while the list is open.
        key->accept();
        // The field works on the same event object, so the accepted flag tells afterwards whether
        // it used the key. The call can also run showPopup, which may hide this popup; hence the
        // visibility test that follows.
        static_cast<QObject *>(m_lineEdit)->event(key);
        if (key->isAccepted() || !isVisible()) {
            // showPopup makes the field this popup's focus proxy, so hasFocus() asks here whether
            // the field still has the focus. Once it has lost it, the list closes.
            if (!hasFocus())
                hide();
            if (key->isAccepted())
                return true;
        }
        // Only keys the field left unaccepted get this far. Those that end the search close the
        // list, F4 only together with Alt. The key then counts as handled, so the menu's own key
        // handling does not see it.
        if (key->matches(QKeySequence::Cancel))
            hide();
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hide();
            break;
        case Qt::Key_F4:
            if (key->modifiers() & Qt::AltModifier)
                hide();
            break;
        default:
            break;
        }
        return true;
    }
    case QEvent::Hide:
        // However the list was closed, the search ends with it: the field is emptied and the proxy
        // removed. showPopup sets the proxy again at the next opening.
        setFocusProxy(nullptr);
        m_lineEdit->clear();
        break;
    default:
        break;
    }
    return PopupMenu::event(event);
}

// --- RibbonSearchBarPrivate ---

RibbonSearchBarPrivate::RibbonSearchBarPrivate(RibbonSearchBar *searchBar, RibbonBar *bar)
    : m_bar(bar)
    , m_searchBar(searchBar)
{
}

RibbonSearchBarPrivate::~RibbonSearchBarPrivate()
{
    // The field's constructor creates the animation without a parent, so nothing else would delete
    // it.
    delete m_animation;
}

void RibbonSearchBarPrivate::buildIndex()
{
    // m_bar is a QPointer and turns null when the bar is destroyed. The index holds plain action
    // pointers, so it is emptied then instead of being kept.
    if (!m_bar) {
        m_index.clear();
        m_indexSources.clear();
        return;
    }
    std::vector<IndexEntry> entries;
    entries.reserve(m_indexSources.size());
    auto add = [&entries](QAction *action) {
        // Set at all, whatever its value: such commands are never offered.
        if (action->property(invisibleProperty).isValid())
            return;
        // A command may be entered twice, by its text and by its tool tip, and findActions lists
        // it once. Without a tool tip of its own, QAction answers with its text less the mnemonic
        // mark, so "Sa&ve" is still found by typing "save".
        QString text = action->text();
        if (!text.isEmpty())
            entries.push_back({std::move(text), action});
        QString toolTip = action->toolTip();
        if (!toolTip.isEmpty())
            entries.push_back({std::move(toolTip), action});
    };
    if (RibbonQuickAccessBar *quickAccessBar = m_bar->quickAccessBar()) {
        const QList<QAction *> actions = quickAccessBar->actions();
        for (QAction *action : actions)
            add(action);
    }
    const QList<RibbonPage *> pages = m_bar->pages();
    for (const RibbonPage *page : pages) {
        for (const RibbonGroup *group : page->groups()) {
            const QList<QAction *> actions = group->actions();
            for (QAction *action : actions)
                add(action);
        }
    }
    // Sorting thousands of keys is most of the cost of a search's first
    // keystroke; when the ribbon offers the same commands under the same
    // texts as last time, the index it would give is the one at hand.
    if (entries == m_indexSources)
        return;
    // The copy is taken before the sort, because the next call compares its entries in ribbon
    // order.
    m_indexSources = entries;
    // Stable: under one key the commands keep the ribbon's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const IndexEntry &a, const IndexEntry &b) { return a.key < b.key; });
    m_index.clear();
    // After the sort equal keys are neighbours, so a look at the last index entry is enough to
    // merge them. The comparison is exact: "Copy" and "copy" stay two entries, though both fold to
    // "copy".
    for (IndexEntry &entry : entries) {
        if (!m_index.empty() && m_index.back().key == entry.key) {
            m_index.back().actions.append(entry.action);
        } else {
            // The folded text has to be made before entry.key is moved from in the next statement.
            QString key = folded(entry.key);
            m_index.push_back({std::move(entry.key), std::move(key), QList<QAction *>{entry.action}});
        }
    }
}

QRegularExpression RibbonSearchBarPrivate::wildcardExpression(const QString &wildcard)
{
    // The pattern is translated one character at a time. findActions passes "*sa?e*" for the typed
    // "sa?e", which becomes \A(?:.*sa.e.*)\z.
    QString pattern;
    pattern.reserve(wildcard.size() * 2 + 8);
    const qsizetype n = wildcard.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = wildcard.at(i);
        if (c == QLatin1Char('*')) {
            pattern += QLatin1String(".*");
        } else if (c == QLatin1Char('?')) {
            pattern += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            // A set: [abc], [a-z], [!abc], []abc]; a '[' without its ']' is literal.
            qsizetype j = i + 1;
            if (j < n && wildcard.at(j) == QLatin1Char('!'))
                ++j;
            // A ']' directly after the opening belongs to the set, so the search for the closing
            // one starts behind it. In "[]a]" the set ends at the second ']', and the result is
            // [\]a].
            if (j < n && wildcard.at(j) == QLatin1Char(']'))
                ++j;
            while (j < n && wildcard.at(j) != QLatin1Char(']'))
                ++j;
            if (j >= n) {
                pattern += QLatin1String("\\[");
                continue;
            }
            pattern += QLatin1Char('[');
            qsizetype k = i + 1;
            if (wildcard.at(k) == QLatin1Char('!')) {
                pattern += QLatin1Char('^');
                ++k;
            }
            for (; k < j; ++k) {
                const QChar s = wildcard.at(k);
                // The hyphen is left unescaped so that a-z remains a range. A reversed range such
                // as [z-a] makes the expression invalid, which findActions tests for.
                if (s == QLatin1Char('\\') || s == QLatin1Char('[') || s == QLatin1Char(']') || s == QLatin1Char('^'))
                    pattern += QLatin1Char('\\');
                pattern += s;
            }
            pattern += QLatin1Char(']');
            i = j;
        } else {
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    // The anchors make the pattern cover the whole key; \z, unlike $, does not match ahead of a
    // final line break. The expression is optimized at once because findActions may run it against
    // many keys.
    QRegularExpression expression(QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z"),
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption);
    expression.optimize();
    return expression;
}

QList<QAction *> RibbonSearchBarPrivate::findActions(const QString &text) const
{
    QList<QAction *> result;
    if (text.isEmpty())
        return result;
    // Text without wildcards matches as a plain substring of the case-folded
    // key, which is what the expression would find, at a fraction of its cost.
    const bool literal = !text.contains(QLatin1Char('*')) && !text.contains(QLatin1Char('?'))
        && !text.contains(QLatin1Char('['));
    // With wildcards the needle is a cheap first test. For "sa*all" it is "all", and only keys
    // that contain it go on to the expression.
    const QString needle = folded(literal ? text : longestLiteral(text));
    const QRegularExpression expression =
        literal ? QRegularExpression() : wildcardExpression(QStringLiteral("*%1*").arg(text));
    // A pattern that does not compile finds no commands.
    if (!literal && !expression.isValid())
        return result;
    QSet<QAction *> listed;
    for (const IndexKey &entry : m_index) {
        if (!entry.folded.contains(needle))
            continue;
        if (!literal && !expression.match(entry.key).hasMatch())
            continue;
        // A command found under several keys takes its place from the first of them.
        for (QAction *action : entry.actions) {
            if (!listed.contains(action)) {
                listed.insert(action);
                result.append(action);
            }
        }
        // The limit is tested after a key's actions have been added, so the result can exceed it:
        // 39 commands and then a key with 3 new ones give 42. A negative limit means no limit.
        if (m_maxResults >= 0 && result.size() >= m_maxResults)
            break;
    }
    return result;
}

void RibbonSearchBarPrivate::updateWidth(bool immediately)
{
    RibbonSearchBar *q = m_searchBar;
    // The widths are multiples of the hinted height. At a height of 24 a compact field runs
    // between 36 and 168, and a field that is not compact gets 480.
    const int h = q->sizeHint().height();
    const int expanded = m_compact ? 7 * h : 20 * h;
    int collapsed = int(h * 1.5);
    // A field that is not compact, or whose list is open, has equal widths at both ends, so it is
    // set at once and does not shrink under the list.
    if (!m_compact || (m_popup && m_popup->isVisible()))
        collapsed = expanded;
    m_animation->stop();
    if (q->hasFocus()) {
        // The end value is set even when nothing will be animated, since applyWidth reads the
        // final width from it. Only the widths of these rectangles are used.
        m_animation->setStartValue(QRect(0, 0, collapsed, h));
        m_animation->setEndValue(QRect(0, 0, expanded, h));
        m_animation->setEasingCurve(QEasingCurve::OutExpo);
    } else {
        m_animation->setStartValue(QRect(0, 0, expanded, h));
        m_animation->setEndValue(QRect(0, 0, collapsed, h));
        m_animation->setEasingCurve(QEasingCurve::InExpo);
    }
    if (immediately || collapsed == expanded) {
        applyWidth();
    } else {
        m_animation->setDuration(250);
        m_animation->start();
    }
}

void RibbonSearchBarPrivate::applyWidth()
{
    RibbonSearchBar *q = m_searchBar;
    // This runs at the end of an animation, not at its start, so a compact field that gains the
    // focus becomes editable once it has finished widening.
    q->setReadOnly(m_compact && !q->hasFocus());
    // Nothing to apply before the first focus change or mode setting.
    const QVariant end = m_animation->endValue();
    if (end.isValid())
        q->setMaximumWidth(end.toRect().width());
    if (QWidget *parent = q->parentWidget()) {
        if (QLayout *layout = parent->layout())
            layout->invalidate();
    }
    // The call is queued so that showPopup runs after the current mouse or animation handler has
    // returned. It is made by name, so showPopup has to remain a slot with this signature. The
    // request stays set until showPopup clears it.
    if (m_popupWanted)
        QMetaObject::invokeMethod(q, "showPopup", Qt::QueuedConnection, Q_ARG(QString, QString()));
}

void RibbonSearchBarPrivate::placePopup()
{
    RibbonSearchBar *q = m_searchBar;
    // The minimum width goes first, because the popup's sizeHint derives its upper limit from it.
    m_popup->setMinimumWidth(q->width());
    const QSize hint = m_popup->sizeHint();
    const QPoint topLeft = q->mapToGlobal(QPoint(0, q->height()));
    QRect rect(topLeft, QSize(qMax(q->width(), hint.width()), hint.height()));
    const QRect screen = kvr_screenGeometry(topLeft, q);
    // A list that is too tall loses height and keeps its place under the field. With its top at
    // 900, a height of 400 and a screen ending at 1079, it becomes 180 high.
    if (rect.bottom() > screen.bottom())
        rect.setBottom(screen.bottom());
    m_popup->setGeometry(rect);
}

// --- RibbonSearchBar ---

RibbonSearchBar::RibbonSearchBar(RibbonBar *bar)
    : QLineEdit(nullptr)
    , m_d(new RibbonSearchBarPrivate(this, bar))
{
    setPlaceholderText(kvr_ribbonTranslate("Search..."));
    m_d->m_animation = new QVariantAnimation;
    // QLineEdit emits textEdited for the user's edits but not for setText, so text set from code
    // does not start a search.
    connect(this, &QLineEdit::textEdited, this, &RibbonSearchBar::showPopup);
    connect(m_d->m_animation, &QVariantAnimation::finished, this, &RibbonSearchBar::animationFinished);
    connect(m_d->m_animation, &QVariantAnimation::valueChanged, this, &RibbonSearchBar::animationValueChanged);

    // The headers and the help entry belong to the field. Taking them out of the popup does not
    // delete them, and showPopup can add them again.
    m_d->m_actionsSeparator = new QAction(kvr_ribbonTranslate("Actions"), this);
    m_d->m_actionsSeparator->setSeparator(true);
    m_d->m_helpSeparator = new QAction(kvr_ribbonTranslate("Help"), this);
    m_d->m_helpSeparator->setSeparator(true);
    m_d->m_helpAction = new QAction(SegoeMDL2Font::icon(SegoeMDL2Font::QuestionMark), QString(), this);
    connect(m_d->m_helpAction, &QAction::triggered, this, &RibbonSearchBar::helpClicked);

    setAttribute(Qt::WA_NoSystemBackground);
    m_d->m_helpEnabled = true;
}

RibbonSearchBar::~RibbonSearchBar()
{
    // The popup is a child; it clears this field when it hides.
    delete m_d->m_popup;
    m_d->m_popup = nullptr;
    delete m_d;
}

bool RibbonSearchBar::isCompact() const
{
    return m_d->m_compact;
}

void RibbonSearchBar::setCompact(bool compact)
{
    m_d->m_compact = compact;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_d->updateWidth(true);
}

QSize RibbonSearchBar::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    size.rwidth() *= 2;
    return size;
}

void RibbonSearchBar::showPopup(const QString &text)
{
    m_d->m_popupWanted = false;
    RibbonSearchBarPopup *popup = m_d->m_popup;
    if (!popup) {
        popup = m_d->m_popup = new RibbonSearchBarPopup(this, this);
        popup->addAction(m_d->m_actionsSeparator);
    }
    // The index is built once per opening, so a command added to the ribbon while the list is open
    // is found only after it has been closed and opened again.
    const bool wasHidden = popup->isHidden();
    if (wasHidden) {
        m_d->buildIndex();
        popup->setFocusPolicy(Qt::NoFocus);
        popup->setFocusProxy(this);
        popup->setFont(font());
        popup->setPalette(palette());
    }

    popup->setUpdating(true);
    const QList<QAction *> result = m_d->findActions(text);
    const QSet<QAction *> wanted(result.cbegin(), result.cend());
    const QList<QAction *> present = popup->actions();
    for (QAction *action : present) {
        if (action == m_d->m_actionsSeparator || wanted.contains(action))
            continue;
        // While there is text the help entries survive this pass, because their header marks where
        // new commands are inserted.
        if (!text.isEmpty() && (action == m_d->m_helpSeparator || action == m_d->m_helpAction))
            continue;
        popup->removeAction(action);
    }
    const QList<QAction *> held = popup->actions();
    const QSet<QAction *> heldSet(held.cbegin(), held.cend());
    // A null position makes insertAction append. Commands already listed keep their places, and
    // new ones follow them, ahead of the Help header.
    QAction *before = heldSet.contains(m_d->m_helpSeparator) ? m_d->m_helpSeparator : nullptr;
    for (QAction *action : result) {
        if (!heldSet.contains(action))
            popup->insertAction(before, action);
    }

    const bool helpShown = m_d->m_helpEnabled && !text.isEmpty();
    // Both help entries are taken out and added afresh, which keeps them last and leaves them out
    // when no help is offered.
    popup->removeAction(m_d->m_helpSeparator);
    popup->removeAction(m_d->m_helpAction);
    if (helpShown) {
        popup->addAction(m_d->m_helpSeparator);
        popup->addAction(m_d->m_helpAction);
        m_d->m_helpSeparator->setEnabled(true);
        m_d->m_helpSeparator->setVisible(true);
        m_d->m_helpAction->setEnabled(true);
        m_d->m_helpAction->setVisible(true);
        m_d->m_helpAction->setText(kvr_ribbonTranslate("Get help with") + QStringLiteral(" \"") + text
                                   + QLatin1Char('"'));
        // The text is kept for helpClicked because the field itself is emptied when the list
        // hides.
        m_d->m_helpText = text;
    } else {
        m_d->m_helpText.clear();
    }
    // The flag has to be off before placePopup, or sizeHint would answer with the old size and the
    // list would not fit its new entries.
    popup->setUpdating(false);

    // Only the Actions header would be left, so the list closes. Empty text ends here too, as
    // findActions returns nothing for it.
    if (!helpShown && result.isEmpty()) {
        popup->hide();
        return;
    }
    // The header's extra room changes the margins, so it is settled before the popup is measured
    // and placed.
    popup->keepHeaderOffFrame();
    m_d->placePopup();
    if (wasHidden) {
        if (QApplication::isEffectEnabled(Qt::UI_FadeMenu)) {
            // The popup is made transparent before it is shown, so it does not flash up at full
            // opacity ahead of the fade. The animation deletes itself when it stops, or goes with
            // the popup if that is deleted first.
            popup->setWindowOpacity(0.0);
            auto *fade = new QPropertyAnimation(popup, "windowOpacity", popup);
            fade->setDuration(200);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            popup->show();
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            popup->setWindowOpacity(1.0);
            popup->show();
        }
    }
}

void RibbonSearchBar::closePopup()
{
    if (m_d->m_popup)
        m_d->m_popup->hide();
}

void RibbonSearchBar::helpClicked()
{
    if (!m_d->m_helpText.isEmpty())
        Q_EMIT showHelp(m_d->m_helpText);
}

void RibbonSearchBar::animationValueChanged(const QVariant &value)
{
    setMaximumWidth(value.toRect().width());
    if (QWidget *parent = parentWidget()) {
        if (QLayout *layout = parent->layout())
            layout->invalidate();
    }
}

void RibbonSearchBar::animationFinished()
{
    m_d->applyWidth();
}

void RibbonSearchBar::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    m_d->m_popupWanted = true;
    // While the field is still changing width the request waits; animationFinished calls
    // applyWidth, and the popup is then handled at the final width.
    if (m_d->m_animation->state() != QAbstractAnimation::Running)
        m_d->applyWidth();
}

void RibbonSearchBar::keyPressEvent(QKeyEvent *event)
{
    // The first Escape closes an open list. Without one, a compact field gives up the focus and so
    // collapses through focusOutEvent. The key is accepted in both cases, which tells a popup that
    // passed it on that it was used.
    if (event->key() == Qt::Key_Escape) {
        if (m_d->m_popup && m_d->m_popup->isVisible())
            m_d->m_popup->hide();
        else if (m_d->m_compact)
            focusNextChild();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void RibbonSearchBar::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The result list opening and closing does not move the focus; resizing
    // then would shrink and regrow a compact field under the list.
    if (event->reason() != Qt::PopupFocusReason)
        m_d->updateWidth(false);
}

void RibbonSearchBar::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        m_d->updateWidth(false);
}

void RibbonSearchBar::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // A compact field still widening when the list opened: the list follows
    // it, and does not end short of it.
    if (m_d->m_popup && m_d->m_popup->isVisible())
        m_d->placePopup();
}

void RibbonSearchBar::paintEvent(QPaintEvent *event)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    QPalette::ColorRole penRole = QPalette::WindowText;
    // A collapsed compact field skips the line edit's own painting and shows just the magnifier.
    // During the animation it is already painted as a field.
    if (hasFocus() || !m_d->m_compact || m_d->m_animation->state() == QAbstractAnimation::Running) {
        QLineEdit::paintEvent(event);
        // On the field the magnifier is its only sign of what it is for: the
        // placeholder's faint colour left its thin strokes below 3:1.
        penRole = QPalette::Text;
    }
    // This painter is opened after QLineEdit::paintEvent has returned, since a widget takes one
    // active painter at a time. The magnifier therefore lies on top of the field.
    QPainter painter(this);
    painter.setPen(option.palette.color(option.palette.currentColorGroup(), penRole));
    // Inside the frame's line and a pixel clear of it: a style's frame width
    // may hold padding as well, and taking that twice left the magnifier too
    // small to tell.
    const int gap = CommonStylePrivate::dpiScaled(1, this);
    const QRect inner = option.rect.adjusted(gap, gap, -gap, -gap);
    // alignedRect mirrors the right alignment for right-to-left text. In a field 24 high with a
    // gap of 1 the inner height is 22, and the square ends up 20 wide and high.
    QRect square = QStyle::alignedRect(option.direction, Qt::AlignRight | Qt::AlignVCenter,
                                       QSize(inner.height(), inner.height()), inner);
    square.adjust(gap, gap, -gap, -gap);
    // The glyph fills the square: an icon's own inset on top of the gap left
    // it under half the field in a field made tall by a tall face.
    SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::Search, square,
                               kvr_iconEngineColor(QColor(), painter.pen().color(),
                                                   isEnabled() ? QIcon::Normal : QIcon::Disabled));
}

} // namespace Kavrin
