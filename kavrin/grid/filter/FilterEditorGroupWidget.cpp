/*
 * Turns a filter condition tree into nested widgets, lets the user change it and builds a new
 * condition tree from what is shown. Loading and creating both recurse through the groups, and one
 * ordered member list per group drives creation, layout and the connecting lines. Loading,
 * removing and the menu commands run in the editor's update bracket, which nests, so a whole
 * loaded tree is laid out once at the end. A subgroup settles its size before its parent places
 * it, and painting just draws the lines that layout left behind.
 */
#include "kavrin/grid/filter/FilterEditorGroupWidget.h"

#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterXml_p.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/filter/FilterDialog.h"
#include "kavrin/grid/filter/FilterEditor.h"
#include "kavrin/grid/filter/FilterEditorButtons.h"
#include "kavrin/grid/filter/FilterEditorValueWidget.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/widgets/TextLinkButton.h"
#include "kavrin/widgets/TextLinkComboBox.h"

#include <QMenu>
#include <QPainter>

#include <memory>
#include <utility>

namespace Kavrin {

namespace {

// Stored as the data of the menu actions and read back after the menu closes; these numbers are
// separate from the operator values of GridFilterCondition.
enum MenuCommand { MenuAnd, MenuOr, MenuAndNot, MenuAddGroup, MenuAddCondition, MenuClearAll };

const char *operatorText(int groupOperator)
{
    // The texts are only marked for translation here and translated in setGroupOperator(). A value
    // other than OR and AND NOT reads as AND.
    switch (groupOperator) {
    case GridFilterCondition::OrOperator: return QT_TRANSLATE_NOOP("Kavrin::GridBase", "OR");
    case GridFilterCondition::AndNotOperator: return QT_TRANSLATE_NOOP("Kavrin::GridBase", "AND NOT");
    default: return QT_TRANSLATE_NOOP("Kavrin::GridBase", "AND");
    }
}

// The theme's shade colour, or the editor's text colour while the theme has
// none; kept apart from the ground, as every other pixel is left out.
QColor lineColor(const FilterEditor *editor)
{
    const QColor shade = GridBase::themeManager()->shadeColor();
    return editor->readableColor(shade.isValid() ? shade : editor->palette().color(QPalette::WindowText), 4.5);
}

} // namespace

FilterEditorGroupWidget::FilterEditorGroupWidget(FilterEditor *editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    m_operatorButton = new TextLinkButton(this);
    m_operatorButton->setObjectName(QStringLiteral("operatorButton"));
    m_operatorButton->setHyperlink(false);
    m_operatorButton->setTextColor(editor->color());
    connect(m_operatorButton, SIGNAL(clicked()), this, SLOT(operatorClicked()));
    m_addButton = new AddButton(this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setToolTip(GridBase::tr_compatible("Add Condition"));
    connect(m_addButton, SIGNAL(clicked()), this, SLOT(addClicked()));
    setGroupOperator(GridFilterCondition::AndOperator);
}

FilterEditorGroupWidget::~FilterEditorGroupWidget() = default;

void FilterEditorGroupWidget::setGroupOperator(int groupOperator)
{
    m_groupOperator = groupOperator;
    m_operatorButton->setText(GridBase::tr_compatible(operatorText(groupOperator)));
}

FilterEditorGroupWidget *FilterEditorGroupWidget::addGroupWidget()
{
    auto *group = new FilterEditorGroupWidget(m_editor, this);
    // The list is what puts the widget in the tree; being a child alone would not get it laid out
    // or turned into a condition.
    m_members.append(group);
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    group->show();
    m_editor->setModified(true);
    return group;
}

FilterEditorValueWidget *FilterEditorGroupWidget::addValueWidget()
{
    auto *value = new FilterEditorValueWidget(m_editor, this);
    m_members.append(value);
    value->show();
    m_editor->setModified(true);
    return value;
}

FilterEditorValueWidget *FilterEditorGroupWidget::appendValue()
{
    FilterEditorValueWidget *value = addValueWidget();
    // The column box was filled before its signal was connected, so the value field has no column
    // yet; this call hosts the one already selected.
    value->columnsChanged(value->columnBox()->currentIndex());
    return value;
}

bool FilterEditorGroupWidget::removeMember(QWidget *member)
{
    if (!m_members.contains(member))
        return false;
    FilterEditorUpdate update(m_editor);
    // The member leaves the list before the bracket closes, so the layout at its end no longer
    // counts it.
    m_members.removeOne(member);
    member->hide();
    // The member may be the sender of the click being handled.
    member->deleteLater();
    m_editor->setModified(true);
    return true;
}

void FilterEditorGroupWidget::clearMembers()
{
    FilterEditorUpdate update(m_editor);
    // The list is empty before the old widgets are hidden, so nothing in the loop can reach them
    // through it. Setting the modified flag is left to the caller, as the Clear All command does.
    const QList<QWidget *> members = std::exchange(m_members, {});
    for (QWidget *member : members) {
        member->hide();
        member->deleteLater();
    }
}

void FilterEditorGroupWidget::load(GridFilterGroupCondition *condition)
{
    // Looked up once, on the first load, and compared with the type id of the members; 0 stands
    // for a missing member and matches neither branch.
    static const int groupType = gridxml::typeIdOf(GridFilterGroupCondition::xml_name);
    static const int valueType = gridxml::typeIdOf(GridFilterValueCondition::xml_name);

    FilterEditorUpdate update(m_editor);
    setGroupOperator(int(condition->groupOperator()));
    for (int i = 0; i < condition->count(); ++i) {
        GridFilterCondition *member = condition->getCondition(i);
        const int type = member ? member->typeId() : 0;
        if (type != 0 && type == groupType) {
            addGroupWidget()->load(static_cast<GridFilterGroupCondition *>(member));
        } else if (type != 0 && type == valueType) {
            auto *value = static_cast<GridFilterValueCondition *>(member);
            // A comparison on a column the editor cannot show would come back
            // as one on another column.
            if (kvr_filterColumnIndex(m_editor->view(), value->modelColumn()) < 0)
                continue;
            // Values 3, 5 and 8 give an OR group of three comparisons, each loaded from the same
            // condition. The new group is OR whatever this group's own operator is.
            if (value->values().size() > 1) {
                FilterEditorGroupWidget *group = addGroupWidget();
                group->setGroupOperator(GridFilterCondition::OrOperator);
                for (const QVariant &entry : value->values())
                    group->addValueWidget()->load(value, entry);
            } else {
                // A comparison without values is still shown, with an invalid variant as its
                // value.
                addValueWidget()->load(value, value->values().isEmpty() ? QVariant() : value->values().first());
            }
        }
    }
}

GridFilterGroupCondition *FilterEditorGroupWidget::createCondition() const
{
    // The unique pointer keeps the tree from leaking if adding a member throws; release() then
    // hands it to the caller.
    auto condition = std::make_unique<GridFilterGroupCondition>(nullptr);
    condition->setGroupOperator(GridFilterCondition::GroupOperator(m_groupOperator));
    for (QWidget *member : m_members) {
        if (auto *group = qobject_cast<FilterEditorGroupWidget *>(member)) {
            condition->addCondition(group->createCondition());
            continue;
        }
        auto *value = qobject_cast<FilterEditorValueWidget *>(member);
        if (GridEditorWidgetContainer *container = value ? value->valueContainer() : nullptr) {
            container->addComparison(condition.get(),
                                     GridFilterCondition::ValueOperator(value->operatorBox()->currentData().toInt()));
        }
    }
    return condition.release();
}

void FilterEditorGroupWidget::layoutGroup()
{
    m_lines.clear();
    const QSize operatorHint = m_operatorButton->sizeHint();
    const QSize addHint = m_addButton->sizeHint();
    const int h = qMax(operatorHint.height(), addHint.height());
    // The operator text and the plus button are centred in a row of height a, which is also the
    // indent of the members. Hints 17 and 20 high give h = 20 and a = 28, so the text starts at y
    // = 5 and the button at y = 4.
    const int a = h + 8;
    m_operatorButton->setGeometry(0, (a - operatorHint.height()) / 2, operatorHint.width(), operatorHint.height());
    m_addButton->setGeometry(m_operatorButton->geometry().right() + 1 + 5, (a - addHint.height()) / 2,
                             addHint.width(), addHint.height());

    const int lineX = m_operatorButton->height() / 2;
    int lineEnd = a;
    int y = a;
    int membersWidth = 0;
    for (QWidget *member : std::as_const(m_members)) {
        int middle;
        if (auto *group = qobject_cast<FilterEditorGroupWidget *>(member)) {
            // The subgroup must have its size before the parent reads its width and height below.
            // Its line meets the middle of its first row, not of its whole height, so it points at
            // the operator.
            group->layoutGroup();
            middle = y + a / 2;
        } else {
            if (auto *value = qobject_cast<FilterEditorValueWidget *>(member))
                value->layoutValue();
            middle = y + member->height() / 2;
        }
        member->move(a, y);
        lineEnd = middle;
        // Continuing the example, a value widget 30 high at y = 28 gets a line at y = 43 from x =
        // 8 to 23, ending 5 short of the member at x = 28. A subgroup after it starts at y = 58
        // and gets its line at y = 72.
        m_lines.append(QLine(lineX, middle, h + 3, middle));
        membersWidth = qMax(membersWidth, member->width());
        y += member->height();
    }
    // The vertical line stops at the last member's line; without members lineEnd is still a and
    // none is drawn.
    if (lineEnd > a)
        m_lines.prepend(QLine(lineX, a, lineX, lineEnd));
    resize(qMax(m_addButton->geometry().right() + 1, a + membersWidth), y);
    update();
}

void FilterEditorGroupWidget::operatorClicked()
{
    QObject *grid = m_editor->view() ? m_editor->view()->grid() : nullptr;
    QMenu menu(this);
    const QSize iconSize(64, 64);
    menu.addAction(GridBase::tr_compatible("AND"))->setData(MenuAnd);
    menu.addAction(GridBase::tr_compatible("OR"))->setData(MenuOr);
    menu.addAction(GridBase::tr_compatible("AND NOT"))->setData(MenuAndNot);
    menu.addSeparator();
    menu.addAction(GridBase::tr_compatible("Add Group"))->setData(MenuAddGroup);
    menu.addAction(kvr_getGridIcon(GridThemeManager::FilterEditorAddIcon, iconSize, grid),
                   GridBase::tr_compatible("Add Condition"))
        ->setData(MenuAddCondition);
    menu.addSeparator();
    menu.addAction(kvr_getGridIcon(GridThemeManager::FilterEditorIcon, iconSize, grid),
                   GridBase::tr_compatible("Clear All"))
        ->setData(MenuClearAll);

    // exec() blocks until the menu closes and returns null when it was dismissed. The bracket
    // opens only afterwards, so layout is not held back while the menu is up.
    QAction *chosen = menu.exec(m_operatorButton->mapToGlobal(m_operatorButton->rect().bottomLeft()));
    if (!chosen)
        return;
    FilterEditorUpdate update(m_editor);
    switch (chosen->data().toInt()) {
    case MenuAnd: setGroupOperator(GridFilterCondition::AndOperator); break;
    case MenuOr: setGroupOperator(GridFilterCondition::OrOperator); break;
    case MenuAndNot: setGroupOperator(GridFilterCondition::AndNotOperator); break;
    case MenuAddGroup: addGroupWidget(); break;
    case MenuAddCondition: appendValue(); break;
    case MenuClearAll:
        clearMembers();
        m_editor->setModified(true);
        break;
    default: break;
    }
}

void FilterEditorGroupWidget::addClicked()
{
    FilterEditorUpdate update(m_editor);
    appendValue();
}

void FilterEditorGroupWidget::paintEvent(QPaintEvent *)
{
    if (m_lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(QPen(QBrush(lineColor(m_editor), Qt::Dense4Pattern), 1));
    painter.drawLines(m_lines);
}

} // namespace Kavrin
