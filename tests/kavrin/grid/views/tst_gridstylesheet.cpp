/*
 * Checks the style values a grid keeps in numbered slots, from the Qt property that names a slot
 * to the view option that reads it. The table below drives the property tests row by row: the
 * position of an entry is its slot number, so its order has to match the slots of
 * GridStyleSheetInfo. Other tests write a slot directly, through a style sheet or by a style
 * change, and read the result back through the property or the options. The last tests cover the
 * pen style mapping and the helper widgets a grid hands out for measuring and drawing rows.
 */
#include "TestGridView.h"

#include "kavrin/grid/editors/GridRowCheckBox.h"
#include "kavrin/grid/editors/GridRowRadioButton.h"
#include "kavrin/grid/views/GridStyleSheetInfo.h"

#include <QPointer>
#include <QtTest>
#include <QtWidgets>

#include <memory>

using namespace Kavrin;
using GridViewsTest::TestGrid;

namespace {

// What one slot should look like from outside. The type serves twice: it is compared with the
// declared property type, and it builds the default value an unset property has to read as.
struct Property
{
    const char *name;
    QMetaType::Type type;
};

// By slot; the grid's property of slot s has the index s + 1 after rootView.
constexpr Property propertyTable[GridStyleSheetInfo::SlotCount] = {
    { "fixedSeparatorColor", QMetaType::QColor },
    { "fixedSeparatorWidth", QMetaType::Int },
    { "fixedSeparatorStyle", QMetaType::Int },
    { "viewBackgroundColor", QMetaType::QColor },
    { "headerHeight", QMetaType::Int },
    { "headerColor", QMetaType::QColor },
    { "headerBrush", QMetaType::QBrush },
    { "headerTextColor", QMetaType::QColor },
    { "headerTextFont", QMetaType::QFont },
    { "headerTextFontSize", QMetaType::Int },
    { "headerTextFontFamily", QMetaType::QString },
    { "headerBorderColor", QMetaType::QColor },
    { "headerBorderSize", QMetaType::Int },
    { "headerBorderStyle", QMetaType::Int },
    { "summaryItemHeight", QMetaType::Int },
    { "summaryItemTextColor", QMetaType::QColor },
    { "summaryItemBackgroundColor", QMetaType::QColor },
    { "summaryItemBorderColor", QMetaType::QColor },
    { "summaryItemBorderSize", QMetaType::Int },
    { "summaryItemBorderStyle", QMetaType::Int },
    { "summaryGroupItemHeight", QMetaType::Int },
    { "summaryGroupItemTextColor", QMetaType::QColor },
    { "summaryGroupItemBackgroundColor", QMetaType::QColor },
    { "summaryGroupItemBorderColor", QMetaType::QColor },
    { "summaryGroupItemBorderSize", QMetaType::Int },
    { "summaryGroupItemBorderStyle", QMetaType::Int },
    { "groupColorLevel0", QMetaType::QColor },
    { "groupColorLevel1", QMetaType::QColor },
    { "groupColorLevel2", QMetaType::QColor },
    { "groupColorLevel3", QMetaType::QColor },
    { "groupColorLevel4", QMetaType::QColor },
    { "groupColorLevel5", QMetaType::QColor },
    { "groupColorLevel6", QMetaType::QColor },
    { "groupColorLevel7", QMetaType::QColor },
    { "keepGroupLevelExpanded", QMetaType::Int },
    { "columnAutoWidth", QMetaType::Bool },
    { "rowAutoHeight", QMetaType::Bool },
    { "focusRowIndicatorIcon", QMetaType::QPixmap },
    { "sortAscendingIcon", QMetaType::QPixmap },
    { "sortDescendingIcon", QMetaType::QPixmap },
    { "columnFilterToolIcon", QMetaType::QPixmap },
    { "columnFilterToolBoldIcon", QMetaType::QPixmap },
    { "columnMenuToolIcon", QMetaType::QPixmap },
    { "editorPopupOkIcon", QMetaType::QPixmap },
    { "editorPopupCancelIcon", QMetaType::QPixmap },
    { "editorPopupCrossIcon", QMetaType::QPixmap },
    { "gridLineWidth", QMetaType::Int },
    { "columnHeight", QMetaType::Int },
    { "cellHeight", QMetaType::Int },
};

// A value of the type that no default equals.
QVariant sample(QMetaType::Type type)
{
    // Each type used in propertyTable has a case here; a new type in the table needs one too, or
    // its row would test with an invalid value.
    switch (type) {
    case QMetaType::QColor: return QColor(0x12, 0x34, 0x56);
    case QMetaType::Int: return 27;
    case QMetaType::Bool: return true;
    case QMetaType::QString: return QStringLiteral("DejaVu Sans");
    case QMetaType::QBrush: return QBrush(Qt::darkMagenta, Qt::Dense4Pattern);
    case QMetaType::QFont: {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(19);
        return font;
    }
    // The pixmap has a size and so is not null, which is what tells it from the default in
    // sameValue().
    case QMetaType::QPixmap: {
        QPixmap pixmap(7, 5);
        pixmap.fill(Qt::cyan);
        return pixmap;
    }
    default: return QVariant();
    }
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Pixmaps do not compare; a default one is null.
    if (a.typeId() == QMetaType::QPixmap && b.typeId() == QMetaType::QPixmap) {
        // Copies of a pixmap share one cache key, so a pixmap that was stored and read back
        // matches. Two pixmaps drawn separately differ here even with equal pixels.
        const QPixmap first = a.value<QPixmap>();
        const QPixmap second = b.value<QPixmap>();
        return first.isNull() == second.isNull() && (first.isNull() || first.cacheKey() == second.cacheKey());
    }
    return a == b;
}

void sendStyleChange(QWidget *widget)
{
    // sendEvent() delivers before it returns and does not take the event over, so it may live on
    // the stack and the caller can check the effect at once.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(widget, &change);
}

} // namespace

class TestGridStyleSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void meta()
    {
        // The offsets count what the base classes declare, so each difference leaves the members
        // of GridBase itself: rootView and the 49 slots make 50 properties. With rootView first,
        // slot 0 follows at offset + 1.
        const QMetaObject *meta = &GridBase::staticMetaObject;
        QCOMPARE(meta->className(), "Kavrin::GridBase");
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 50);
        QCOMPARE(meta->methodCount() - meta->methodOffset(), 0);
        QCOMPARE(meta->property(meta->propertyOffset()).name(), "rootView");
    }

    // The 49 properties: slot, name and type; each only stores its value,
    // reads it back, and reads the type's default while it is not set.
    void properties_data()
    {
        QTest::addColumn<int>("slot");
        for (int slot = 0; slot < GridStyleSheetInfo::SlotCount; ++slot)
            QTest::newRow(propertyTable[slot].name) << slot;
    }

    void properties()
    {
        QFETCH(int, slot);
        const Property &expected = propertyTable[slot];
        TestGrid grid;
        const QMetaObject *meta = grid.metaObject();
        // The offset comes from GridBase and not from the meta-object of the test's subclass, so
        // the index stays right whatever a subclass adds. Slot 48, for example, is at offset + 49.
        const QMetaProperty property = meta->property(GridBase::staticMetaObject.propertyOffset() + slot + 1);
        QCOMPARE(property.name(), expected.name);
        QCOMPARE(property.typeId(), int(expected.type));
        QVERIFY(property.isReadable() && property.isWritable());

        // An unset slot holds an invalid variant, while the property already answers with a
        // default-constructed value of its type.
        QVERIFY(!grid.styleSheetValue(slot).isValid());
        QVERIFY(sameValue(grid.property(expected.name), QVariant(QMetaType(expected.type))));

        const QVariant value = sample(expected.type);
        // setProperty() returns true only for a declared property. An unknown name would become a
        // dynamic property and return false, so a misspelt table entry fails here.
        QVERIFY(grid.setProperty(expected.name, value));
        QVERIFY(sameValue(grid.styleSheetValue(slot), value));
        QVERIFY(sameValue(grid.property(expected.name), value));
        // Writing one slot must leave the others unset; this catches a property wired to its
        // neighbour's slot.
        for (int other = 0; other < GridStyleSheetInfo::SlotCount; ++other)
            QCOMPARE(grid.styleSheetValue(other).isValid(), other == slot);
    }

    // A stored value of another type is converted when read; one that does
    // not convert reads as the type's default.
    void conversions()
    {
        TestGrid grid;
        // styleSheetValue() gives a reference, so the test can put a string into an integer slot
        // without passing through the property. "41" converts to 41; "tall" below does not convert
        // and reads as 0.
        grid.styleSheetValue(GridStyleSheetInfo::CellHeight) = QStringLiteral("41");
        QCOMPARE(grid.property("cellHeight"), QVariant(41));
        grid.styleSheetValue(GridStyleSheetInfo::CellHeight) = QStringLiteral("tall");
        QCOMPARE(grid.property("cellHeight"), QVariant(0));
        grid.styleSheetValue(GridStyleSheetInfo::HeaderTextColor) = QStringLiteral("#102030");
        QCOMPARE(grid.property("headerTextColor"), QVariant(QColor(0x10, 0x20, 0x30)));
        grid.styleSheetValue(GridStyleSheetInfo::RowAutoHeight) = 1;
        QCOMPARE(grid.property("rowAutoHeight"), QVariant(true));
    }

    // A style sheet sets the grid's properties; the option reads the sheet's
    // value before its own, and loses it with the sheet.
    void styleSheetCellHeight()
    {
        TestGrid grid;
        // The view has to exist before its options can be asked for.
        grid.setTestView();
        GridViewOptions *options = grid.rootView()->options();
        options->setCellHeight(25);
        // In a selector "--" stands for the "::" of a class name in a namespace, and the
        // qproperty- prefix makes Qt set the named property of the widget.
        grid.setStyleSheet(QStringLiteral("Kavrin--GridBase { qproperty-cellHeight: 40; }"));
        // Qt applies qproperty- values when it polishes a widget. The grid is never shown here, so
        // polishing is asked for.
        grid.ensurePolished();
        // Slot 48 is the last entry of the table, cellHeight. The 40 of the sheet now hides the
        // option's own 25, which is kept and comes back below.
        QCOMPARE(grid.styleSheetValue(48), QVariant(40));
        QCOMPARE(options->cellHeight(), 40);

        grid.setStyleSheet(QString());
        grid.ensurePolished();
        QVERIFY(!grid.styleSheetValue(48).isValid());
        QCOMPARE(options->cellHeight(), 25);
    }

    // Values set from code last until the next style change without a sheet;
    // under a sheet they stay.
    void styleChangeClears()
    {
        TestGrid grid;
        grid.setProperty("cellHeight", 33);
        grid.setProperty("groupColorLevel3", QColor(Qt::red));
        // Without a sheet the style change empties the slots, both those set above and those never
        // set.
        sendStyleChange(&grid);
        for (int slot = 0; slot < GridStyleSheetInfo::SlotCount; ++slot)
            QVERIFY(!grid.styleSheetValue(slot).isValid());

        grid.setStyleSheet(QStringLiteral("Kavrin--GridBase { qproperty-headerHeight: 12; }"));
        grid.ensurePolished();
        // Set after the sheet is in place, so that the style change sent next is the one it has to
        // survive.
        grid.setProperty("cellHeight", 33);
        sendStyleChange(&grid);
        QCOMPARE(grid.styleSheetValue(GridStyleSheetInfo::CellHeight), QVariant(33));
        QCOMPARE(grid.styleSheetValue(GridStyleSheetInfo::HeaderHeight), QVariant(12));
    }

    // The four values from 25 to 28 have a style of their own and the rest fall back to a solid
    // line. The rows 24 and 29 stand just outside that range, and -26 shows that the sign is not
    // dropped.
    void toPenStyle_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("style");
        QTest::newRow("24") << 24 << int(Qt::SolidLine);
        QTest::newRow("25 dotted") << 25 << int(Qt::DotLine);
        QTest::newRow("26 dashed") << 26 << int(Qt::DashLine);
        QTest::newRow("27 dash-dot") << 27 << int(Qt::DashDotLine);
        QTest::newRow("28 dash-dot-dot") << 28 << int(Qt::DashDotDotLine);
        QTest::newRow("29") << 29 << int(Qt::SolidLine);
        QTest::newRow("30") << 30 << int(Qt::SolidLine);
        QTest::newRow("0") << 0 << int(Qt::SolidLine);
        QTest::newRow("-26") << -26 << int(Qt::SolidLine);
    }

    void toPenStyle()
    {
        QFETCH(int, value);
        QFETCH(int, style);
        QCOMPARE(int(kvr_toPenStyle(value)), style);
    }

    // Rows are measured against the grid itself under a style sheet (so its
    // rules apply), else against one hidden table view shared by all grids.
    void itemViewProxy()
    {
        // This grid gets no view, so the proxy also has to work where there are no view options to
        // read; the row colours then do not alternate.
        TestGrid first;
        TestGrid second;
        second.setTestView();
        QWidget *proxy = first.itemViewProxy(QAbstractItemView::SelectItems);
        auto *table = qobject_cast<QTableView *>(proxy);
        QVERIFY(table);
        QVERIFY(!table->isVisible());
        // Without a parent the table belongs to neither grid and outlives the one that asked
        // first.
        QVERIFY(!table->parent());
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectItems);
        QVERIFY(!table->alternatingRowColors());

        // The shared table is set up anew for the grid that asks: same pointer, but other
        // selection behaviour and row colours. A caller must not count on its settings after
        // another grid has asked.
        QCOMPARE(second.itemViewProxy(QAbstractItemView::SelectRows), proxy);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(table->alternatingRowColors());
        second.rootView()->options()->setAlternatingRowColors(false);
        // Asked again for its effect on the table, which is then checked for the changed option.
        second.itemViewProxy(QAbstractItemView::SelectRows);
        QVERIFY(!table->alternatingRowColors());

        first.setStyleSheet(QStringLiteral("Kavrin--GridBase { qproperty-cellHeight: 40; }"));
        first.ensurePolished();
        QCOMPARE(first.itemViewProxy(QAbstractItemView::SelectRows), &first);
    }

    // The button proxies are made once, hidden, and go with the grid.
    void buttonProxies()
    {
        // Held by pointer so that the grid can be destroyed in the middle of the test, with the
        // QPointers turning null if the buttons go too.
        auto grid = std::make_unique<TestGrid>();
        QPointer<GridRowCheckBox> check = grid->rowCheckBoxProxy();
        QPointer<GridRowRadioButton> radio = grid->rowRadioButtonProxy();
        QVERIFY(check && radio);
        QCOMPARE(grid->rowCheckBoxProxy(), check.data());
        QCOMPARE(grid->rowRadioButtonProxy(), radio.data());
        // The check box has no parent, so Qt's parent and child deletion does not cover it and the
        // grid has to delete it itself. The radio button is a child of the grid.
        QVERIFY(!check->parent());
        QCOMPARE(radio->parentWidget(), grid.get());
        // isHidden() looks at the widget's own state. isVisible() would prove nothing for the
        // radio button, being false for a child of a grid that is not shown.
        QVERIFY(check->isHidden());
        QVERIFY(radio->isHidden());
        grid.reset();
        QVERIFY(!check);
        QVERIFY(!radio);
    }
};

// Widgets and pixmaps need a QApplication, which this main function creates before it runs the
// slots.
QTEST_MAIN(TestGridStyleSheet)
#include "tst_gridstylesheet.moc"
#include "moc_TestGridView.cpp"
