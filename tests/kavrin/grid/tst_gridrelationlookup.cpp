/*
 * Checks how a column binding shows and edits values through a relation model: the grid model
 * holds a key, and the binding finds the matching relation row and uses a mapped column of it.
 * Lookup builds the grid, the relation model and one bound column, and its shown() reads a cell
 * through that binding. The slots cover finding the row by number or by foreign key, mapping roles
 * to columns, asking the view for a relation model, and writing an edit back.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/RelationEventArgs.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// A grid over keys in column 0 and a relation model of {key, name} rows.
struct Lookup
{
    VectorTableModel model{2};
    QStandardItemModel relation;
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;
    GridModelDataBinding *binding = nullptr;

    explicit Lookup(const QList<QVariant> &keys)
    {
        // Rows go straight into the model's row list, so this has to stay before setModel(); the
        // controller then finds them in place and has no change to follow.
        for (const QVariant &key : keys)
            model.rows.append({key, QVariant()});
        relation.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("name")});
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
        binding = view->addColumn(0);
    }
    // The key is passed as a QVariant so that it keeps its type, number or text. appendRow() takes
    // ownership of the new items, so nothing is deleted here.
    void addRelationRow(const QVariant &key, const QString &name, QStandardItem *parent = nullptr)
    {
        auto *keyItem = new QStandardItem;
        keyItem->setData(key, Qt::DisplayRole);
        const QList<QStandardItem *> items{keyItem, new QStandardItem(name)};
        if (parent)
            parent->appendRow(items);
        else
            relation.appendRow(items);
    }
    QVariant shown(int row) const
    {
        QVariant value = QStringLiteral("untouched");
        if (!binding->getValue(model.index(row, 0), Qt::DisplayRole, value))
            return QStringLiteral("<none>");
        return value;
    }
};

} // namespace

class tst_GridRelationLookup : public QObject
{
    Q_OBJECT

private slots:
    void keyIsRowNumberByDefault();
    void foreignKeyFirstExactMatch();
    void lookupStaysUnderRelationParent();
    void roleMappingAccessors();
    void relationConnectingAskedUntilAnswered();
    void editWritesRelationModel();
};

void tst_GridRelationLookup::keyIsRowNumberByDefault()
{
    // A key that is no number reads as row 0; one past the end shows nothing.
    Lookup grid({2, 0, QStringLiteral("x"), 7});
    // The rows get no key, so a hit can come only from the row number: key 2 finds "two", key 0
    // finds "zero", and 7 lies past the three rows.
    for (const QString &name : {QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two")})
        grid.addRelationRow(QVariant(), name);
    // Without a relation model the role is read from the grid model as usual.
    QCOMPARE(grid.shown(0), QVariant(2));
    grid.binding->setRelationModel(&grid.relation, QModelIndex());
    QCOMPARE(grid.binding->relationMode(), GridModelDataBinding::RelationLookup);
    grid.binding->setRoleMapping(Qt::DisplayRole, 1, Qt::DisplayRole);
    QCOMPARE(grid.shown(0), QVariant(QStringLiteral("two")));
    QCOMPARE(grid.shown(1), QVariant(QStringLiteral("zero")));
    QCOMPARE(grid.shown(2), QVariant(QStringLiteral("zero")));
    QCOMPARE(grid.shown(3), QVariant(QStringLiteral("<none>")));
    // Detail records are the editors' business: reading shows the key, and a
    // relation model set later keeps the mode.
    grid.binding->setRelationMode(GridModelDataBinding::RelationDetail);
    grid.binding->setRelationModel(&grid.relation, QModelIndex());
    QCOMPARE(grid.binding->relationMode(), GridModelDataBinding::RelationDetail);
    QCOMPARE(grid.shown(0), QVariant(2));
    // Back to lookup before the next check, so that the edit value 2 comes from the missing role
    // mapping and not from the detail mode.
    grid.binding->setRelationMode(GridModelDataBinding::RelationLookup);
    // Unmapped roles still come from the grid model.
    QVariant edit;
    QVERIFY(grid.binding->getValue(grid.model.index(0, 0), Qt::EditRole, edit));
    QCOMPARE(edit, QVariant(2));
}

void tst_GridRelationLookup::foreignKeyFirstExactMatch()
{
    Lookup grid({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("zz")});
    grid.addRelationRow(QStringLiteral("b"), QStringLiteral("bee"));
    grid.addRelationRow(QStringLiteral("a"), QStringLiteral("first a"));
    // A second row with key "a" makes the match ambiguous; the lookup must settle on the upper row
    // and show "first a".
    grid.addRelationRow(QStringLiteral("a"), QStringLiteral("second a"));
    grid.binding->setRelationModel(&grid.relation, QModelIndex());
    // Names are resolved through the header labels of the relation model, so setRelationModel()
    // has to come first; "key" then becomes column 0.
    grid.binding->setForeignKey(QStringLiteral("key"), Qt::DisplayRole, Qt::EditRole);
    grid.binding->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"), Qt::DisplayRole);
    QCOMPARE(grid.binding->foreignKeyColumn(), 0);
    QCOMPARE(grid.binding->foreignKeyColumnName(), QStringLiteral("key"));
    QCOMPARE(grid.binding->getColumnNameMapping(Qt::DisplayRole), QStringLiteral("name"));
    QCOMPARE(grid.shown(0), QVariant(QStringLiteral("first a")));
    QCOMPARE(grid.shown(1), QVariant(QStringLiteral("bee")));
    QCOMPARE(grid.shown(2), QVariant(QStringLiteral("<none>")));
}

void tst_GridRelationLookup::lookupStaysUnderRelationParent()
{
    Lookup grid({QStringLiteral("k")});
    // The same key is placed at the top level and under the parent, so the text shown tells which
    // level was searched.
    grid.addRelationRow(QStringLiteral("k"), QStringLiteral("top level"));
    auto *parent = new QStandardItem(QStringLiteral("parent"));
    grid.relation.appendRow(parent);
    grid.addRelationRow(QStringLiteral("other"), QStringLiteral("child other"), parent);
    grid.addRelationRow(QStringLiteral("k"), QStringLiteral("child k"), parent);
    grid.binding->setRelationModel(&grid.relation, parent->index());
    grid.binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
    grid.binding->setRoleMapping(Qt::DisplayRole, 1, Qt::DisplayRole);
    QCOMPARE(grid.shown(0), QVariant(QStringLiteral("child k")));

    // A parent index of another model is not used with the relation model.
    QStandardItemModel foreign;
    foreign.appendRow(new QStandardItem(QStringLiteral("f")));
    grid.binding->setRelationModel(&grid.relation, foreign.index(0, 0));
    QCOMPARE(grid.shown(0), QVariant(QStringLiteral("top level")));
}

void tst_GridRelationLookup::roleMappingAccessors()
{
    Lookup grid({0});
    GridModelDataBinding *b = grid.binding;
    // Without a relation model the header-based calls answer nothing.
    b->setRoleMapping(Qt::ToolTipRole, QStringLiteral("name"), Qt::DisplayRole);
    QCOMPARE(b->getColumnMapping(Qt::ToolTipRole), -1);
    QCOMPARE(b->getColumnNameMapping(Qt::ToolTipRole), QString());
    QCOMPARE(b->foreignKeyColumnName(), QString());
    QCOMPARE(int(b->getRoleMapping(Qt::DecorationRole)), 1256);
    QCOMPARE(b->getColumnMapping(Qt::DecorationRole), -1);
    QCOMPARE(b->getColumnNameMapping(Qt::DecorationRole), QString());

    // setRelationModel maps the display role once and keeps an earlier mapping.
    b->setRoleMapping(Qt::DisplayRole, 1, Qt::ToolTipRole);
    // The mapping above was given by column number and so stands without a relation model; its
    // name can be read once this call supplies the headers.
    b->setRelationModel(&grid.relation, QModelIndex());
    QCOMPARE(b->getColumnMapping(Qt::DisplayRole), 1);
    QCOMPARE(b->getRoleMapping(Qt::DisplayRole), Qt::ToolTipRole);
    QCOMPARE(b->getColumnNameMapping(Qt::DisplayRole), QStringLiteral("name"));
    b->setRoleMapping(Qt::DisplayRole, 0, Qt::EditRole);
    QCOMPARE(b->getColumnMapping(Qt::DisplayRole), 0);
    QCOMPARE(b->getRoleMapping(Qt::DisplayRole), Qt::EditRole);

    // A binding without an earlier mapping gets the default from setRelationModel(): the display
    // role reads the display role of column 0.
    Lookup fresh({0});
    fresh.binding->setRelationModel(&fresh.relation, QModelIndex());
    QCOMPARE(fresh.binding->getColumnMapping(Qt::DisplayRole), 0);
    QCOMPARE(fresh.binding->getRoleMapping(Qt::DisplayRole), Qt::DisplayRole);
}

void tst_GridRelationLookup::relationConnectingAskedUntilAnswered()
{
    Lookup grid({1});
    // The text goes in the key column because this test sets no role mapping, and the default
    // shows column 0; key 1 then finds row 1, "one".
    grid.addRelationRow(QStringLiteral("zero"), QString());
    grid.addRelationRow(QStringLiteral("one"), QString());
    int asked = 0;
    QAbstractItemModel *answer = nullptr;
    grid.view->onRelationConnecting = [&](RelationEventArgs *args) {
        ++asked;
        QCOMPARE(args->controller(), grid.controller.get());
        QCOMPARE(args->dataBinding(), grid.binding);
        QCOMPARE(args->model(), static_cast<QAbstractItemModel *>(nullptr));
        args->setModel(answer);
    };
    QVERIFY(!grid.binding->relationModel());
    QVERIFY(!grid.binding->relationModel());
    QCOMPARE(asked, 2);

    // Two reads with a null answer asked twice. Once a model is supplied it is kept, so of the
    // next two reads only the first asks, and the count ends at 3.
    answer = &grid.relation;
    QCOMPARE(grid.binding->relationModel(), &grid.relation);
    QCOMPARE(grid.binding->relationModel(), &grid.relation);
    QCOMPARE(asked, 3);
    QCOMPARE(grid.binding->relationMode(), GridModelDataBinding::RelationLookup);
    QCOMPARE(grid.binding->relationParentIndex(), QModelIndex());
    QCOMPARE(grid.shown(0), QVariant(QStringLiteral("one")));
}

void tst_GridRelationLookup::editWritesRelationModel()
{
    Lookup grid({QStringLiteral("a")});
    grid.addRelationRow(QStringLiteral("a"), QStringLiteral("old"));
    grid.binding->setRelationModel(&grid.relation, QModelIndex());
    grid.binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
    // With the edit role mapped, the write goes to column 1 of the relation row whose key is "a",
    // and the key cell in the grid model stays as it is.
    grid.binding->setRoleMapping(Qt::EditRole, 1, Qt::EditRole);
    QVERIFY(grid.binding->setValue(grid.model.index(0, 0), Qt::EditRole, QStringLiteral("new")));
    QCOMPARE(grid.relation.item(0, 1)->text(), QStringLiteral("new"));
    QCOMPARE(grid.model.rows.at(0).at(0), QVariant(QStringLiteral("a")));
    QVERIFY(!grid.controller->isDataModified());

    // A key without a relation row writes nowhere.
    grid.model.rows[0][0] = QStringLiteral("missing");
    QVERIFY(!grid.binding->setValue(grid.model.index(0, 0), Qt::EditRole, QStringLiteral("lost")));
    QCOMPARE(grid.relation.item(0, 1)->text(), QStringLiteral("new"));
}

// The test class is defined in a source file, so moc's output has to be included below it; without
// that the class would lack its meta-object and not link.
QTEST_MAIN(tst_GridRelationLookup)
#include "tst_gridrelationlookup.moc"
