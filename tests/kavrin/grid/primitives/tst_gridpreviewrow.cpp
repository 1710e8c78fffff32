// The preview strip of a table's rows: the text shown for a row without a
// preview, widgets handed over by previewRowChanged handlers (kept, replaced,
// given back, and deleted by the application itself), links whose handler
// leaves the release to the strip, and the expand icon's size.
// Also built under the address sanitizer: a widget the grid deleted, or a
// handler deleted, must never be touched again.

#include "../LookPixels.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

// A header margin of 4 pixels, as the expand icon's size is given for.
class MarginStyle : public QProxyStyle
{
public:
    MarginStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_HeaderMargin)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

struct Fixture
{
    // Rows 0 to 2 have a preview text (row 1 a link), row 3 none. Without
    // a style of its own the grid takes the application's.
    explicit Fixture(int style = GridViewOptions::PreviewAlwaysExpanded, bool ownStyle = true,
                     Grid::GridViewType type = Grid::TableView)
        : model(4, 2),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        if (ownStyle)
            grid.setStyle(&marginStyle);
        else
            grid.setPalette(QApplication::palette());
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 2; ++column)
                model.setItem(row, column, new QStandardItem(QStringLiteral("%1,%2").arg(row).arg(column)));
        }
        model.item(0, 0)->setData(QStringLiteral("first preview"), Qt::WhatsThisRole);
        model.item(1, 0)->setData(QStringLiteral("<a href='more'>read more</a>"), Qt::WhatsThisRole);
        model.item(2, 0)->setData(QStringLiteral("third preview"), Qt::WhatsThisRole);
        grid.setViewType(type);
        grid.resize(400, 400);
        view()->setModel(&model);
        view()->options()->setPreviewRowEnabled(true);
        view()->options()->setPreviewRowExpandStyle(GridViewOptions::PreviewRowExpandStyle(style));
        view()->options()->setPreviewRowHeight(40);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        layOut();
    }
    ~Fixture() { view()->setModel(nullptr); }

    GridViewBase *view() const { return grid.rootView(); }
    void layOut() const
    {
        QCoreApplication::processEvents();
        view()->layout()->updateLayout();
        view()->layout()->layoutRows(true);
    }
    GridDataRowPrimitive *dataRow(int rowIndex) const
    {
        GridRowsLayoutEngine *engine = view()->layout()->rowsLayoutEngine();
        for (int i = 0; i < engine->itemCount(); ++i) {
            GridRowLayoutItem *item = engine->itemAt(i);
            if (item->kind() == GridRowLayoutItem::DataRow && item->rowIndex() == rowIndex)
                return static_cast<GridDataRowPrimitive *>(item->dataRowGP());
        }
        return nullptr;
    }
    GridTablePreviewRowPrimitive *preview(int rowIndex) const
    {
        GridDataRowPrimitive *row = dataRow(rowIndex);
        return row ? row->previewRow() : nullptr;
    }
    // The strip refreshes from its row, as at its next paint after a change.
    void refresh(GridTablePreviewRowPrimitive *strip) const
    {
        strip->setDirty();
        QImage image(strip->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        strip->print(painter);
    }

    MarginStyle marginStyle;
    QStandardItemModel model;
    QAbstractItemModelTester tester;
    Grid grid;
};

} // namespace

class tst_GridPreviewRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyPreview();
    void handlerWidgets();
    void handlerDeletesItsWidget_data();
    void handlerDeletesItsWidget();
    void widgetGoesWithTheGrid();
    void linkHandlerLeavesTheRelease_data();
    void linkHandlerLeavesTheRelease();
    void expandIconSize();
    void openPreviewHoldsALine_data();
    void openPreviewHoldsALine();
    void tabLabelReads_data();
    void tabLabelReads();
    void selectedRowReads_data();
    void selectedRowReads();
    void textKeepsToItsRoom_data();
    void textKeepsToItsRoom();
};

void tst_GridPreviewRow::emptyPreview()
{
    Fixture f;
    GridTablePreviewRowPrimitive *strip = f.preview(3);
    QVERIFY(strip);
    f.refresh(strip);
    QCOMPARE(strip->document()->toPlainText(), QStringLiteral("Preview is empty."));
    QTextCursor cursor(strip->document());
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0xff, 0, 0));
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));

    GridTablePreviewRowPrimitive *given = f.preview(0);
    f.refresh(given);
    QCOMPARE(given->document()->toPlainText(), QStringLiteral("first preview"));
}

void tst_GridPreviewRow::handlerWidgets()
{
    Fixture f;
    GridTablePreviewRowPrimitive *strip = f.preview(0);
    QVERIFY(strip);
    // What the next emission for row 0 hands back; the handler sees what
    // the strip shows.
    std::function<QWidget *(QWidget *)> answer;
    QList<QWidget *> seen;
    QObject::connect(f.view(), &GridViewBase::previewRowChanged, f.view(), [&](PreviewRowArgs *args) {
        if (args->row().rowIndex() != 0 || !answer)
            return;
        seen.append(args->widget());
        args->setWidget(answer(args->widget()));
    });

    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    answer = [&](QWidget *) { return first.data(); };
    f.refresh(strip);
    QCOMPARE(strip->widget(), first.data());
    QVERIFY(first->testAttribute(Qt::WA_NoSystemBackground));

    // Left in the arguments, it stays.
    answer = [](QWidget *shown) { return shown; };
    f.refresh(strip);
    QCOMPARE(seen.last(), first.data());
    QCOMPARE(strip->widget(), first.data());
    QVERIFY(first);

    // Replaced: the grid deletes the one it held.
    QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
    answer = [&](QWidget *) { return second.data(); };
    f.refresh(strip);
    QVERIFY(!first);
    QCOMPARE(strip->widget(), second.data());

    // Given back: deleted, and the text shows again.
    answer = [](QWidget *) { return nullptr; };
    f.refresh(strip);
    QVERIFY(!second);
    QVERIFY(!strip->widget());
    QCOMPARE(strip->document()->toPlainText(), QStringLiteral("first preview"));
}

void tst_GridPreviewRow::handlerDeletesItsWidget_data()
{
    QTest::addColumn<bool>("giveNew");
    QTest::addColumn<bool>("leaveDangling");

    QTest::addRow("deleted, a new one given") << true << false;
    QTest::addRow("deleted, none given") << false << false;
    // The arguments still name the deleted widget: it counts as gone.
    QTest::addRow("deleted, left in the arguments") << false << true;
}

void tst_GridPreviewRow::handlerDeletesItsWidget()
{
    QFETCH(bool, giveNew);
    QFETCH(bool, leaveDangling);

    Fixture f;
    GridTablePreviewRowPrimitive *strip = f.preview(2);
    QVERIFY(strip);
    QPointer<QLabel> old = new QLabel(QStringLiteral("old"));
    QPointer<QLabel> fresh;
    bool deleteNow = false;
    QObject::connect(f.view(), &GridViewBase::previewRowChanged, f.view(), [&](PreviewRowArgs *args) {
        if (args->row().rowIndex() != 2)
            return;
        if (!deleteNow) {
            args->setWidget(old);
            return;
        }
        // The application deletes the widget it handed over itself.
        delete args->widget();
        if (giveNew) {
            fresh = new QLabel(QStringLiteral("fresh"));
            args->setWidget(fresh);
        } else if (!leaveDangling) {
            args->setWidget(nullptr);
        }
    });
    f.refresh(strip);
    QCOMPARE(strip->widget(), old.data());

    deleteNow = true;
    f.refresh(strip);
    QVERIFY(!old);
    if (giveNew) {
        QVERIFY(fresh);
        QCOMPARE(strip->widget(), fresh.data());
    } else {
        QVERIFY(!strip->widget());
        QCOMPARE(strip->document()->toPlainText(), QStringLiteral("third preview"));
    }

    // Painted, laid out and scrolled on as usual afterwards.
    f.layOut();
    QImage image(f.grid.size(), QImage::Format_ARGB32_Premultiplied);
    f.grid.render(&image);
    deleteNow = false;
}

void tst_GridPreviewRow::widgetGoesWithTheGrid()
{
    QPointer<QLabel> label = new QLabel(QStringLiteral("kept"));
    {
        Fixture f;
        QObject::connect(f.view(), &GridViewBase::previewRowChanged, f.view(), [&](PreviewRowArgs *args) {
            if (args->row().rowIndex() == 1)
                args->setWidget(label);
        });
        f.refresh(f.preview(1));
        QCOMPARE(f.preview(1)->widget(), label.data());
    }
    QVERIFY(!label);
}

void tst_GridPreviewRow::linkHandlerLeavesTheRelease_data()
{
    QTest::addColumn<bool>("keepHandled");
    QTest::addRow("handled: the strip takes the release") << true;
    QTest::addRow("cleared: the release goes on") << false;
}

void tst_GridPreviewRow::linkHandlerLeavesTheRelease()
{
    QFETCH(bool, keepHandled);

    Fixture f;
    GridTablePreviewRowPrimitive *strip = f.preview(1);
    QVERIFY(strip);
    f.refresh(strip);
    QList<QString> anchors;
    QObject::connect(f.view(), &GridViewBase::previewLinkActivated, f.view(), [&](PreviewRowLinkEventArgs *args) {
        QVERIFY(args->isHandled());
        anchors.append(args->anchor());
        QCOMPARE(args->row().rowIndex(), 1);
        args->setHandled(keepHandled);
    });

    // A point on the link's first letter.
    const QTextBlock block = strip->document()->begin();
    const QRectF line = block.layout()->lineAt(0).rect();
    const QPoint onLink = strip->textRect().topLeft() + QPoint(3 + 2, 3 + int(line.height() / 2));
    QCOMPARE(strip->anchorAt(onLink), QStringLiteral("more"));
    QTest::mouseMove(f.grid.viewport(), strip->mapToSite(onLink));
    QTRY_VERIFY(strip->isMouseOverRecursive());

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(onLink), QPointF(onLink), QPointF(onLink),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    release.setAccepted(false);
    strip->editorMouseReleaseEvent(onLink, &release);
    QCOMPARE(anchors, QList<QString>{QStringLiteral("more")});
    QCOMPARE(release.isAccepted(), keepHandled);

    // Off the link nothing is asked.
    const QPoint offLink = strip->textRect().bottomRight() - QPoint(4, 4);
    QVERIFY(strip->anchorAt(offLink).isEmpty());
    QMouseEvent elsewhere(QEvent::MouseButtonRelease, QPointF(offLink), QPointF(offLink), QPointF(offLink),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    elsewhere.setAccepted(false);
    strip->editorMouseReleaseEvent(offLink, &elsewhere);
    QCOMPARE(anchors.size(), 1);
    QVERIFY(!elsewhere.isAccepted());
}

void tst_GridPreviewRow::expandIconSize()
{
    // Style 2 puts a small icon in the row's first cell: 16 pixels and the
    // header margin on both sides.
    Fixture f(GridViewOptions::PreviewExpandIcon);
    GridTablePreviewRowPrimitive *strip = f.preview(0);
    QVERIFY(strip);
    QVERIFY(strip->expandButton()->visibility());
    QCOMPARE(strip->expandButton()->sizeHint(), QSize(24, 24));
    QCOMPARE(strip->expandButton()->size(), QSize(24, 24));
    // The cell's text begins past the icon, never under it.
    const auto textClearOfIcon = [&f]() {
        GridTablePreviewRowPrimitive *shown = f.preview(0);
        const auto *cell = kvr_cellGPCast(shown->expandButton()->parentGP());
        return cell && cell->margins().left() >= shown->expandButton()->rect().right() + 1;
    };
    QVERIFY(textClearOfIcon());

    f.view()->options()->setZoomFactor(2.0);
    QCOMPARE(strip->expandButton()->sizeHint(), QSize(48, 48));
    f.layOut();
    QVERIFY(textClearOfIcon());
}

void tst_GridPreviewRow::selectedRowReads_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : LookPixels::looks)
        QTest::addRow("%s", look.name) << look.look;
}

void tst_GridPreviewRow::selectedRowReads()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);

    // The first row selected with its first cell focused, the grid holding
    // the keyboard focus: the focused cell, the other cell and the preview
    // line of the row all read at 4.5:1 on the selection.
    Fixture f(GridViewOptions::PreviewAlwaysExpanded, false);
    f.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    f.grid.setFocus();
    QVERIFY(f.view()->setFocusedRowIndex(0, Qt::NoModifier, GridEditor::NavigationKey));
    f.view()->setFocusedColumnIndex(0, Qt::NoModifier, GridEditor::NavigationKey);
    f.layOut();
    QTRY_VERIFY(f.grid.viewport()->hasFocus() || f.grid.hasFocus());

    GridDataRowPrimitive *row = f.dataRow(0);
    QVERIFY(row);
    GridTablePreviewRowPrimitive *strip = row->previewRow();
    QVERIFY(strip);
    const QImage image = f.grid.viewport()->grab().toImage();
    const struct
    {
        const char *what;
        const GraphicPrimitive *primitive;
    } parts[] = {{"focused cell", row->cell(f.view()->getColumn(0))},
                 {"selected cell", row->cell(f.view()->getColumn(1))},
                 {"preview line", strip}};
    for (const auto &part : parts) {
        QVERIFY2(part.primitive, part.what);
        const QRect rect(part.primitive->mapToSite(QPoint(0, 0)), part.primitive->size());
        // Two pixels along the edges are left out, where a focus frame runs.
        const double reached = LookPixels::strongestContrast(image, rect.adjusted(2, 2, -2, -2));
        QVERIFY2(reached >= 4.5, qPrintable(QStringLiteral("the %1 reads at %2:1")
                                                .arg(QLatin1String(part.what))
                                                .arg(reached, 0, 'f', 2)));
    }
}

void tst_GridPreviewRow::openPreviewHoldsALine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {0.5, 1.0, 2.0}) {
        QTest::addRow("tab, %d %%", int(zoom * 100)) << int(GridViewOptions::PreviewExpandButton) << zoom;
        QTest::addRow("always, %d %%", int(zoom * 100)) << int(GridViewOptions::PreviewAlwaysExpanded) << zoom;
    }
}

void tst_GridPreviewRow::openPreviewHoldsALine()
{
    // Zoomed out, the tab took most of the strip and the text showed as a
    // row of dots, the tops of its letters: an open preview holds one whole
    // line of its zoomed text above the tab.
    QFETCH(int, style);
    QFETCH(double, zoom);
    Fixture f(style);
    f.view()->options()->setZoomIndicatorActive(false);
    f.view()->options()->setZoomFactor(zoom);
    f.view()->setPreviewRowExpanded(f.view()->modelController()->getGridRow(0), true);
    f.layOut();
    GridTablePreviewRowPrimitive *strip = f.preview(0);
    QVERIFY(strip);
    f.refresh(strip);
    const QFont font = kvr_zoomedFont(f.grid.font(), zoom);
    const int line = QFontMetrics(font).lineSpacing();
    const int text = strip->textRect().height() - 2 * 3 - 2 * int(strip->document()->documentMargin());
    QVERIFY2(text >= line, qPrintable(QStringLiteral("%1 px for a %2 px line").arg(text).arg(line)));
}

void tst_GridPreviewRow::tabLabelReads_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("state");

    // Every look; the tab at rest, hovered and pressed.
    const char *states[] = {"rest", "hovered", "pressed"};
    for (const auto &look : LookPixels::looks) {
        for (int state = 0; state < 3; ++state)
            QTest::addRow("%s, %s", look.name, states[state]) << look.look << state;
    }
}

void tst_GridPreviewRow::tabLabelReads()
{
    QFETCH(int, look);
    QFETCH(int, state);

    LookPixels::applyLook(look);

    Fixture f(GridViewOptions::PreviewExpandButton, false);
    GridTablePreviewRowPrimitive *strip = f.preview(0);
    QVERIFY(strip);
    GridPreviewExpandButtonPrimitive *tab = strip->expandButton();
    QVERIFY(tab->visibility());
    const QPoint centre = tab->mapToSite(QPoint(tab->width() / 2, tab->height() / 2));
    if (state >= 1) {
        QTest::mouseMove(f.grid.viewport(), centre);
        QTRY_VERIFY(tab->isMouseOver());
    }
    if (state == 2)
        QTest::mousePress(f.grid.viewport(), Qt::LeftButton, {}, centre);

    QImage image(tab->size(), QImage::Format_ARGB32);
    image.fill(f.grid.palette().color(QPalette::Base));
    {
        QPainter painter(&image);
        painter.setFont(f.grid.font());
        tab->print(painter);
    }
    if (state == 2)
        QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, {}, centre);

    // The label keeps 15 pixels from either end. The ground of each pixel
    // line is the glass just before it, past the rim, where no letter is;
    // the label's strongest pixel must stand out from it.
    const int margin = 15;
    double strongest = 0;
    for (int y = 2; y < image.height() - 2; ++y) {
        const QColor ground = image.pixelColor(margin - 3, y);
        for (int x = margin; x < image.width() - margin; ++x)
            strongest = qMax(strongest, kvr_contrastRatio(image.pixelColor(x, y), ground));
    }
    QVERIFY2(strongest >= 3.0, qPrintable(QStringLiteral("the label reads at %1:1").arg(strongest, 0, 'f', 2)));
}

void tst_GridPreviewRow::textKeepsToItsRoom_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");
    const QString longText = QStringLiteral("Adler orders a desk for the harbour office every spring, and asks "
                                            "each time for it to come before the end of the month, from Porto");
    QTest::newRow("turned, more than its room") << int(Grid::TableViewVertical) << longText << true;
    QTest::newRow("turned, short") << int(Grid::TableViewVertical) << QStringLiteral("Desk") << false;
    QTest::newRow("across, more than its room") << int(Grid::TableView) << longText + longText << true;
}

// A preview longer than its strip shows only whole lines inside its room,
// clear of the tab beside it, and ends in an ellipsis, the whole text in its
// tool tip: turned, it ran on under the tab and stopped mid-word with nothing
// to say there was more.
void tst_GridPreviewRow::textKeepsToItsRoom()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, elided);
    Fixture f(GridViewOptions::PreviewExpandButton, true, Grid::GridViewType(type));
    f.model.item(0, 0)->setData(text, Qt::WhatsThisRole);
    f.view()->setPreviewRowExpanded(f.view()->modelController()->getGridRow(0), true);
    f.layOut();
    GridTablePreviewRowPrimitive *strip = f.preview(0);
    QVERIFY(strip);
    strip->setDirty();
    const QColor ground = f.grid.palette().color(QPalette::Base);
    QImage image(strip->size(), QImage::Format_ARGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        painter.setFont(f.grid.font());
        strip->print(painter);
    }
    QCOMPARE(strip->isTextElided(), elided);

    // Cut short, the whole text shows in a tool tip; whole, none shows.
    const QPoint point = strip->mapToSite(strip->textRect().center());
    QHelpEvent help(QEvent::ToolTip, point, f.grid.mapToGlobal(point));
    help.ignore();
    strip->toolTipEvent(strip->textRect().center(), &help);
    QCOMPARE(help.isAccepted(), elided);
    if (elided) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), text);
        QToolTip::hideText();
    }

    // No ink between the text's room and the tab: the room is the strip
    // less the tab, inset by a few pixels.
    const GridPreviewExpandButtonPrimitive *tab = strip->expandButton();
    QVERIFY(tab->visibility());
    const bool turned = type == Grid::TableViewVertical;
    const QRect room = strip->textRect().adjusted(3, 3, -3, -3);
    const QRect gap = turned ? QRect(QPoint(room.right() + 1, room.top()), QPoint(tab->rect().left() - 1, room.bottom()))
                             : QRect(QPoint(room.left(), room.bottom() + 1), QPoint(room.right(), tab->rect().top() - 1));
    QVERIFY(!gap.isEmpty());
    const double reached = LookPixels::strongestContrast(image, gap);
    QVERIFY2(reached < 1.5, qPrintable(QStringLiteral("ink at %1:1 beside the tab").arg(reached, 0, 'f', 2)));
    // The text itself shows.
    QVERIFY(LookPixels::strongestContrast(image, room) >= 3.0);
}

QTEST_MAIN(tst_GridPreviewRow)
#include "tst_gridpreviewrow.moc"
