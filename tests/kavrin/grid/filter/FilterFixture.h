#pragma once

// A small grid for the filter dialogs: names, kinds with repeats and
// blanks, and counts; the filter and the panel through the view.

#include "../views/TestGridView.h"

#include "kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterXml_p.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/filter/GridEditorWidgetContainer.h"

#include <QLineEdit>
#include <QTest>

namespace GridFilterTest {

struct Fixture
{
    Fixture()
        : model(3)
    {
        model.headers = {QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Count")};
        const QVariant kinds[] = {QStringLiteral("x"), QStringLiteral("y"), QVariant(), QStringLiteral("x"),
                                  QStringLiteral("z"), QStringLiteral("y")};
        for (int row = 0; row < 6; ++row)
            model.rows.append({QStringLiteral("r%1").arg(row), kinds[row], QString::number(row % 3)});
        view = grid.setTestView();
        view->setModel(&model);
        grid.resize(600, 300);
        grid.show();
    }

    Kavrin::GridColumn *column(int index) const { return qobject_cast<Kavrin::GridColumn *>(view->getColumn(index)); }

    // The filter's root: one comparison per value on the model column, joined by op.
    void setFilter(int modelColumn, const QList<QVariant> &values,
                   Kavrin::GridFilterCondition::GroupOperator op = Kavrin::GridFilterCondition::AndOperator)
    {
        auto *group = new Kavrin::GridFilterGroupCondition(view->filter());
        group->setGroupOperator(op);
        for (const QVariant &value : values)
            group->addValue(modelColumn, Qt::DisplayRole, value, Kavrin::GridFilterCondition::EqualOperator);
        view->filter()->setCondition(group, true);
        view->showFilterPanel();
    }

    VectorTableModel model;
    GridViewsTest::TestGrid grid;
    GridViewsTest::TestGridView *view = nullptr;
};

// Types text into the line edit a container hosts, as a user would.
inline bool typeInto(Kavrin::GridEditorWidgetContainer *container, const QString &text)
{
    auto *edit = container ? qobject_cast<QLineEdit *>(container->editorWidget()) : nullptr;
    if (!edit)
        return false;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    return true;
}

// A comparison as text: "column op value".
inline QString describe(const Kavrin::GridFilterCondition *condition)
{
    static const int valueType = Kavrin::gridxml::typeIdOf(Kavrin::GridFilterValueCondition::xml_name);
    if (!condition || condition->typeId() != valueType)
        return QStringLiteral("?");
    const auto *value = static_cast<const Kavrin::GridFilterValueCondition *>(condition);
    QStringList values;
    for (const QVariant &entry : value->values())
        values << (entry.isValid() ? entry.toString() : QStringLiteral("<blank>"));
    return QStringLiteral("%1 %2 %3").arg(value->modelColumn()).arg(int(value->valueOperator())).arg(values.join(u'|'));
}

inline QStringList describeAll(const Kavrin::GridFilterGroupCondition *group)
{
    QStringList result;
    for (int i = 0; group && i < group->count(); ++i)
        result << describe(group->getCondition(i));
    return result;
}

} // namespace GridFilterTest
