// The property panel's own widgets as a person sees them under each of the
// studio's four themes, measured from the pixels.

#include "CanvasFixture.h"
#include "StudioTestSupport.h"
#include "common/ImageCounts.h"

#include "design/document/IStyledObjectRender.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "studio/AppearanceFrame.h"
#include "studio/ComponentFrame.h"
#include "studio/FixedLabel.h"
#include "studio/FontEditButton.h"
#include "studio/VHArtboardInspector.h"
#include "studio/VHInspectorSupport.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/primitives/GridTreeCellPrimitive.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "design/model/StyleObject.h"
#include "studio/ShapeFrame.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/AlignmentItem.h"
#include "studio/VHArtboardsPreview.h"
#include "studio/RenderWidget.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHStyleShapeAligmentWidget.h"
#include "studio/VHTiniToolBar.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>

using Kavrin::AdobePhotoshopStyle;

// Shows widgets under a chosen theme and checks how they look, by reading pixel colours from a
// grab of the shown widget; the label test alone compares positions instead. Each test fetches its
// theme from the data rows, sets it on the one application-wide style and only then builds and
// shows its widget. A colour is then taken as the ground, from the palette, a sampled point or the
// commonest pixel, and contrast ratios against it must reach a floor. The style is shared state,
// installed in initTestCase, so that must run before a test calls style().
class tst_PanelLooks : public QObject
{
    Q_OBJECT

    static AdobePhotoshopStyle *style() { return qobject_cast<AdobePhotoshopStyle *>(QApplication::style()); }

private Q_SLOTS:
    // Qt Test runs this once before the first test. Until the style is installed here, style()
    // casts whatever style the application has and may give null.
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        auto *studio = new AdobePhotoshopStyle;
        // With animation off, a grab shows a widget's settled state rather than a frame part way
        // through a change.
        studio->setAnimationEnabled(false);
        // The application takes ownership of the style, so nothing here deletes it.
        QApplication::setStyle(studio);
    }
    // Qt Test calls this after each data row, so the message check belongs to one theme's run and
    // not to the whole test.
    void cleanup() { StudioTest::checkMessages(); }

    // Qt Test pairs a test with the slot of the same name plus _data. The forwarding slots below
    // let one table serve many tests, and a new themed test needs such a slot, or QFETCH finds no
    // column.
    void themes_data();
    void tinyBarsFramedAllRound_data() { themes_data(); }
    void tinyBarsFramedAllRound();
    void labelsOnTheirFieldsLine_data() { themes_data(); }
    void labelsOnTheirFieldsLine();
    void playButtonsStandOut_data() { themes_data(); }
    void playButtonsStandOut();
    void constraintMarksStandOut_data() { themes_data(); }
    void constraintMarksStandOut();
    void pinnedAnchorReadsApart_data() { themes_data(); }
    void pinnedAnchorReadsApart();
    void fontButtonGlyphReads_data() { themes_data(); }
    void fontButtonGlyphReads();
    void selectedTreeArrowReads_data() { themes_data(); }
    void selectedTreeArrowReads();
    void previewBoardEdge_data() { themes_data(); }
    void previewBoardEdge();
    void artboardEdgeStandsOut_data() { themes_data(); }
    void artboardEdgeStandsOut();
    // This test has its own table because it varies the zoom as well as the theme.
    void canvasScrollThumbsStandOut_data();
    void canvasScrollThumbsStandOut();
};

namespace {

// The strongest contrast of the button's symbol against the ground it shows
// most, and whether that symbol is still green (its hue kept).
std::pair<double, bool> symbolOnGround(QToolButton *button)
{
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The commonest colour stands for the ground, which holds as long as the symbol covers fewer
    // pixels than what lies behind it.
    const QRgb ground = VHTest::commonestColor(shown);
    // Only the symbol's own, green pixels count: the button's rim may stand
    // out more than the symbol does.
    double best = 1.0;
    // Stays false if no pixel passes the test below; the result is then 1.0 and false, so a symbol
    // that lost its hue fails on contrast too.
    bool green = false;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // Green has to be strictly the largest channel: (60, 160, 70) counts, while a grey
            // (128, 128, 128) or a teal (0, 150, 150) is passed over.
            if (pixel.green() <= pixel.red() || pixel.green() <= pixel.blue())
                continue;
            green = true;
            best = std::max(best, Kavrin::kvr_contrastRatio(pixel, QColor(ground)));
        }
    }
    return {best, green};
}

// A board filled with the colour it is given, the worst case being the
// preview's own ground.
class FilledBoard : public IStyledObjectRender
{
public:
    explicit FilledBoard(const QColor &fill) : m_fill(fill) {}
    // The region is ignored and the whole board filled flat, with no border of its own, so an edge
    // seen in the preview must come from the preview.
    void paint(QPainter *painter, const QRegion &) override { painter->fillRect(QRect(QPoint(), m_size), m_fill); }
    int stateCount() const override { return 1; }
    QString stateName(int) const override { return QStringLiteral("Board"); }
    int currentState() override { return 0; }
    void setCurrentState(int) override {}
    QPointF position() const override { return QPointF(); }
    QSize size() const override { return m_size; }
    void resize(const QSize &size) override { m_size = size; }
    void save(const QString &) override {}
    void load(const QString &) override {}

private:
    QColor m_fill;
    // The size until resize() is called; paint() fills exactly this area from the origin.
    QSize m_size{120, 80};
};

} // namespace

void tst_PanelLooks::themes_data()
{
    // The theme travels as a plain int, which QFETCH reads back with the same type before each
    // test casts it to the enum.
    QTest::addColumn<int>("theme");
    QTest::addRow("light") << int(AdobePhotoshopStyle::LightGray);
    QTest::addRow("gray") << int(AdobePhotoshopStyle::Gray);
    QTest::addRow("dark gray") << int(AdobePhotoshopStyle::DarkGray);
    QTest::addRow("black") << int(AdobePhotoshopStyle::Black);
}

// The "Outline" and "Cap" bars are framed on all four sides.
void tst_PanelLooks::tinyBarsFramedAllRound()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    AppearanceFrame frame(nullptr);
    // Widens the frame to at least 360 and keeps the hinted height: a hint of 300 by 200 becomes
    // 360 by 200.
    frame.resize(frame.sizeHint().expandedTo(QSize(360, 0)));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QImage shown = frame.grab().toImage();
    // Widget coordinates are logical while the image is in device pixels, so each sampled point is
    // multiplied by this: x = 10 is read at 20 when the ratio is 2.
    const double ratio = shown.devicePixelRatio();
    const QList<VHTiniToolBar *> bars = frame.findChildren<VHTiniToolBar *>();
    // Without this count the loop would pass on an empty list.
    QCOMPARE(bars.size(), 2);
    for (VHTiniToolBar *bar : bars) {
        // The bar may be nested deeper in the frame, so its origin is mapped to the frame that was
        // grabbed.
        const QRect box(bar->mapTo(&frame, QPoint(0, 0)), bar->size());
        const auto at = [&](int x, int y) { return shown.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio))); };
        // Two pixels above the bar, outside its frame line, this reads the colour the line has to
        // stand out from.
        const QColor ground = at(box.center().x(), box.top() - 2);
        // Midpoints keep the corners out of the sample. QRect's right() and bottom() are the last
        // pixels inside, so each point lies on the bar's own outermost row or column.
        const struct
        {
            const char *side;
            QPoint point;
        } sides[] = {{"top", QPoint(box.center().x(), box.top())},
                     {"bottom", QPoint(box.center().x(), box.bottom())},
                     {"left", QPoint(box.left(), box.center().y())},
                     {"right", QPoint(box.right(), box.center().y())}};
        for (const auto &side : sides) {
            const double contrast = Kavrin::kvr_contrastRatio(at(side.point.x(), side.point.y()), ground);
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(side.side)).arg(contrast)));
        }
    }
}

// A board in the preview shows where it ends, even when it has the preview's
// own ground colour.
void tst_PanelLooks::previewBoardEdge()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    // Read after the theme is set, so that the board is filled with the ground of the theme under
    // test.
    const QColor base = QApplication::palette().color(QPalette::Base);
    VHArtboardsPreview preview(new FilledBoard(base));
    // The preview lives on the stack; deleting itself on close would free memory it does not own.
    preview.setAttribute(Qt::WA_DeleteOnClose, false);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QImage shown = preview.grab().toImage();
    const double ratio = shown.devicePixelRatio();
    const auto at = [&](QPoint p) { return shown.pixelColor(QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio))); };
    // geometry() is relative to the parent widget, so these points fit the grab only while that
    // parent's origin is also the preview's.
    const QRect board = preview.renderWidget()->geometry();
    const QColor ground = at(QPoint(board.left() - 3, board.center().y()));
    // Confirms the worst case is really set up: the ground beside the board equals its fill, so
    // only a drawn edge can give contrast below.
    QCOMPARE(ground.rgb(), base.rgb());
    const struct
    {
        const char *side;
        QPoint point;
    } sides[] = {{"top", QPoint(board.center().x(), board.top())},
                 {"bottom", QPoint(board.center().x(), board.bottom())},
                 {"left", QPoint(board.left(), board.center().y())},
                 {"right", QPoint(board.right(), board.center().y())}};
    for (const auto &side : sides) {
        const double contrast = Kavrin::kvr_contrastRatio(at(side.point), ground);
        QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(side.side)).arg(contrast)));
    }
}

// Each label of the shape frame sits on its field's line.
void tst_PanelLooks::labelsOnTheirFieldsLine()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    ShapeFrame frame;
    frame.setClientSizeVisible(true);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    int checked = 0;
    for (FixedLabel *label : frame.findChildren<FixedLabel *>()) {
        QWidget *field = label->buddy();
        // Labels without a buddy have no field to line up with, and hidden ones have no position
        // worth comparing.
        if (!field || !label->isVisibleTo(&frame) || !field->isVisibleTo(&frame))
            continue;
        // Label and field may have different parents, so both centres are mapped to the frame.
        // QRect rounds centres down, 20 pixels tall giving row 9 and 21 giving row 10, hence the
        // tolerance of one pixel.
        const int labelLine = label->mapTo(&frame, label->rect().center()).y();
        const int fieldLine = field->mapTo(&frame, field->rect().center()).y();
        QVERIFY2(qAbs(labelLine - fieldLine) <= 1,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(label->text()).arg(labelLine).arg(fieldLine)));
        ++checked;
    }
    // Guards against a pass in which the loop skipped nearly everything.
    QVERIFY(checked >= 8);
}

// The green play buttons of the component frame and the status panel stay
// green and stand out from their ground in every theme.
void tst_PanelLooks::playButtonsStandOut()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    ComponentFrame frame(nullptr);
    SDDocumentStatusBarPanel status(nullptr);
    // The casts give the list a single element type. Both hosts must be on screen before their
    // buttons are grabbed below.
    for (QWidget *host : {static_cast<QWidget *>(&frame), static_cast<QWidget *>(&status)}) {
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
    }
    for (QToolButton *button : {frame.playButton(), status.playAllButton()}) {
        QVERIFY(button);
        const auto [contrast, green] = symbolOnGround(button);
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
        QVERIFY(green);
    }
}

// The constraint picker's marks, checked or not, stand out from the panel.
void tst_PanelLooks::constraintMarksStandOut()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    VHStyleShapeAligmentWidget picker;
    // One anchor is checked and the other items keep their initial state, so the loop meets a
    // checked mark as well.
    picker.leftAnchor()->setChecked(true);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    const QImage shown = picker.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shown.devicePixelRatio();
    const QColor ground = picker.palette().color(QPalette::Window);
    for (AlignmentItem *item : {picker.leftItem(), picker.centerItem(), picker.leftAnchor(), picker.topAnchor()}) {
        // The crop is scaled to device pixels, position and size alike, so it covers just this
        // item. The largest contrast found in it then decides, so one strong pixel is enough.
        const QImage mark = shown.copy(QRect(item->mapTo(&picker, QPoint(0, 0)) * ratio, item->size() * ratio));
        double best = 1.0;
        for (int y = 0; y < mark.height(); ++y) {
            for (int x = 0; x < mark.width(); ++x)
                best = std::max(best, Kavrin::kvr_contrastRatio(mark.pixelColor(x, y), ground));
        }
        // arg() fills the lowest numbered place still left, so the contrast goes to %3 and the
        // enabled flag to %4 although %4 stands first in the text.
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1 checked %2 enabled %4: %3")
                                              .arg(item->alignment())
                                              .arg(item->isChecked())
                                              .arg(best).arg(item->isEnabled())));
    }

    // The dashed box standing for the object, where no arrow touches it:
    // its bottom edge below the left anchor.
    const QRect left = picker.leftAnchor()->geometry();
    // The row expected to hold the dashed line. If the bottom anchor ends at row 99 this is 98,
    // and the scan covers rows 97 to 99, so a line one pixel off is still found.
    const int edge = picker.bottomAnchor()->geometry().bottom() - 1;
    double box = 1.0;
    // The scan runs along the line and keeps the best contrast, so the gaps between dashes do no
    // harm.
    for (int x = left.left() + 4; x <= left.right(); ++x) {
        for (int y = edge - 1; y <= edge + 1; ++y)
            box = std::max(box, Kavrin::kvr_contrastRatio(shown.pixelColor(QPointF(x, y).toPoint() * ratio), ground));
    }
    QVERIFY2(box >= 3.0, qPrintable(QStringLiteral("object box %1").arg(box)));
}

// A pinned anchor differs from an unpinned one over an area, not by a hue
// or a thin box alone, and its arrow still reads on what marks it pinned.
void tst_PanelLooks::pinnedAnchorReadsApart()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    VHStyleShapeAligmentWidget picker;
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    for (AlignmentItem *anchor : {picker.leftAnchor(), picker.topAnchor()}) {
        // Sets the state, grabs the whole picker and crops the anchor, so both shots include
        // whatever the picker paints behind it.
        const auto shot = [&](bool pinned) {
            anchor->setChecked(pinned);
            const QImage shown = picker.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const double ratio = shown.devicePixelRatio();
            return shown.copy(QRect(anchor->mapTo(&picker, QPoint(0, 0)) * ratio, anchor->size() * ratio));
        };
        // The pinned shot comes second, so the anchor stays pinned for the checks that follow and
        // while the next anchor is measured.
        const QImage unpinned = shot(false);
        const QImage pinned = shot(true);
        // The loop reads both images at the same coordinates, which needs equal sizes.
        QCOMPARE(pinned.size(), unpinned.size());
        // Counts the pixels whose two states contrast by at least 3.0; each true comparison adds
        // one.
        int apart = 0;
        for (int y = 0; y < pinned.height(); ++y) {
            for (int x = 0; x < pinned.width(); ++x)
                apart += Kavrin::kvr_contrastRatio(pinned.pixelColor(x, y), unpinned.pixelColor(x, y)) >= 3.0;
        }
        const int pixels = pinned.width() * pinned.height();
        // At least a third of the area must differ, tested without division: of 400 pixels, 134
        // pass (402) and 133 do not (399).
        QVERIFY2(apart * 3 >= pixels, qPrintable(QStringLiteral("%1 of %2 pixels apart").arg(apart).arg(pixels)));

        // The arrow on the mark's own ground.
        const QColor plate(VHTest::commonestColor(pinned));
        double arrow = 1.0;
        for (int y = 0; y < pinned.height(); ++y) {
            for (int x = 0; x < pinned.width(); ++x)
                arrow = std::max(arrow, Kavrin::kvr_contrastRatio(pinned.pixelColor(x, y), plate));
        }
        QVERIFY2(arrow >= 3.0, qPrintable(QStringLiteral("arrow %1 on %2").arg(arrow).arg(plate.name())));
    }
}

// The font button's "AA" on its swatch, linked or not: a mid-grey swatch is
// dark by its lightness, yet white on it read at 2.5:1.
void tst_PanelLooks::fontButtonGlyphReads()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    FontEditButton button;
    // A fixed size makes the crop below exact: 6 pixels of rim, 24 of swatch and 6 of rim again.
    button.resize(36, 36);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    for (bool linked : {false, true}) {
        button.setLinked(linked);
        const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double ratio = shown.devicePixelRatio();
        // Inside the rim: the swatch and what is drawn on it.
        const QImage inner = shown.copy(QRect(QPoint(6, 6) * ratio, QSize(24, 24) * ratio));
        // The swatch colour comes from the palette, not from the commonest pixel, so the letters
        // cannot be mistaken for the ground however much they cover.
        const QColor swatch = button.palette().color(QPalette::Mid);
        double best = 1.0;
        for (int y = 0; y < inner.height(); ++y) {
            for (int x = 0; x < inner.width(); ++x)
                best = std::max(best, Kavrin::kvr_contrastRatio(inner.pixelColor(x, y), swatch));
        }
        // The letters are held to 4.5, a higher floor than the 3.0 asked of the marks in the other
        // tests.
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("linked %1: %2").arg(linked).arg(best)));
    }
}

// The expand mark of the selected row in the layer tree lies on the
// highlight: it takes the row's selected text colour, not the dark ink of
// the rows around it.
void tst_PanelLooks::selectedTreeArrowReads()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    StudioTest::CanvasFixture fixture;
    IStyleDocument *document = fixture.document;
    const StyleObjectRef group(document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                      StyleObjectRef(fixture.board), -1, QStringLiteral("G")));
    QVERIFY(group);
    // A child inside the group gives its row something to expand, and so a mark to measure.
    document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, group, -1, QStringLiteral("R"));
    fixture.showWindow();
    VHArtboardInspector *inspector = fixture.panel->artboardInspector();
    fixture.panel->toolBox()->show();
    fixture.panel->showInspector(inspector);
    // Runs the event loop until the inspector shows or the wait times out, since it need not be
    // visible at once.
    QTRY_VERIFY(inspector->isVisible());
    document->select(group);
    // Lets pending events from the selection be handled before rows and focus are read.
    QCoreApplication::processEvents();

    Kavrin::GridTreeView *view = inspector->view();
    int row = -1;
    // Stops at the first row that holds the group; row stays -1 if there is none, which the check
    // below catches.
    for (int i = 0; i < view->getRowCount() && row < 0; ++i) {
        if (VHInspectorSupport::rowObject(view, view->getRow(i)) == group.data())
            row = i;
    }
    QVERIFY(row >= 0);
    // The mark is only on the highlight if the group's row is the focused one; otherwise an
    // ordinary row would be measured.
    QCOMPARE(view->focusedRowIndex(), row);
    const Kavrin::GridRowLayoutItem *item = view->layout()->rowsLayoutEngine()->findItem(row, false);
    QVERIFY(item);
    // The cast gives null for another kind of cell, which has no branch rectangle to ask for.
    const auto *cell = dynamic_cast<const Kavrin::GridTreeCellPrimitive *>(item->getCellGP(view->getColumn(0)));
    QVERIFY(cell);
    const QRect branch = cell->branchRect();
    QVERIFY(!branch.isEmpty());
    const QImage shown = inspector->grid()->gridViewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shown.devicePixelRatio();
    const QImage mark = shown.copy(QRect(cell->mapToSite(branch.topLeft()) * ratio, branch.size() * ratio));
    // Taken from the crop itself, so the mark is judged against the colour actually painted behind
    // it.
    const QColor ground = QColor(VHTest::commonestColor(mark));
    double best = 1.0;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x)
            best = std::max(best, Kavrin::kvr_contrastRatio(mark.pixelColor(x, y), ground));
    }
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1 on %2").arg(best).arg(ground.name())));
}

// An artboard's edge stands out from the canvas around it, whatever the
// artboard's own fill: a white board on the light canvas all but vanished.
void tst_PanelLooks::artboardEdgeStandsOut()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    StudioTest::CanvasFixture canvas(QSize(200, 150));
    canvas.open();
    QCoreApplication::processEvents();
    const QImage shown = canvas.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shown.devicePixelRatio();
    const QPoint corner = canvas.boardToViewport(QPointF(0, 0));
    const QPoint far = canvas.boardToViewport(QPointF(200, 150));
    // The fixed sample points below rely on this: with its corner at (40, 40), a 200 by 150 board
    // at full scale covers columns 40 to 239 and rows 40 to 189.
    QCOMPARE(corner, QPoint(40, 40));
    // Twenty pixels left of the board, clear of its edge line, this is plain canvas.
    const QColor ground = shown.pixelColor(QPoint(20, 100) * ratio);
    // The four sides, each one pixel outside the board, midway along.
    const QPoint outside[] = {{corner.x() - 1, 100}, {far.x(), 100}, {100, corner.y() - 1}, {100, far.y()}};
    for (const QPoint &point : outside) {
        const QColor edge = shown.pixelColor(point * ratio);
        const double contrast = Kavrin::kvr_contrastRatio(edge, ground);
        // The floor is the editor's own constant, so the test follows if that value changes.
        QVERIFY2(contrast >= VHDocumentEditor::ArtboardEdgeContrast,
                 qPrintable(QStringLiteral("%1 on %2 at %3,%4: %5")
                                .arg(edge.name(), ground.name())
                                .arg(point.x())
                                .arg(point.y())
                                .arg(contrast)));
    }
    // The board itself is not drawn over.
    QCOMPARE(shown.pixelColor(QPoint(corner.x(), 100) * ratio), shown.pixelColor(QPoint(100, 100) * ratio));
}

void tst_PanelLooks::canvasScrollThumbsStandOut_data()
{
    QTest::addColumn<int>("theme");
    // The values streamed in must match the column type, which is why the zooms are written 1.0
    // and 4.0 and not as integers.
    QTest::addColumn<double>("zoom");
    const std::pair<const char *, AdobePhotoshopStyle::Theme> themes[] = {{"light", AdobePhotoshopStyle::LightGray},
                                                                         {"gray", AdobePhotoshopStyle::Gray},
                                                                         {"dark gray", AdobePhotoshopStyle::DarkGray},
                                                                         {"black", AdobePhotoshopStyle::Black}};
    for (const auto &[name, theme] : themes) {
        // addRow() formats like printf, so the doubled sign prints one, as in "light, 100 %". Two
        // rows for each of four themes make eight.
        QTest::addRow("%s, 100 %%", name) << int(theme) << 1.0;
        QTest::addRow("%s, 400 %%", name) << int(theme) << 4.0;
    }
}

// The canvas's overlay scroll thumbs stand out from the pasteboard under
// them and keep a length a pointer can take, however far the canvas zooms.
void tst_PanelLooks::canvasScrollThumbsStandOut()
{
    QFETCH(int, theme);
    QFETCH(double, zoom);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    // A small board, so that the bars lie over the pasteboard at any zoom.
    StudioTest::CanvasFixture canvas(QSize(40, 30));
    canvas.showWindow();
    VHDocumentEditor *editor = canvas.editor;
    editor->setScaleFactor(zoom);
    // Scrolled after the zoom is set, so the board's corner lands at (40, 40) at the final scale.
    // At 400 % the board measures 160 by 120 and ends near (200, 160).
    editor->scrollToViewport(editor->documentRectOf(canvas.board).topLeft(), QPointF(40, 40));
    QCoreApplication::processEvents();
    // An idle thumb fades: a step of each bar shows both, as a scroll does.
    for (QScrollBar *bar : {editor->horizontalScrollBar(), editor->verticalScrollBar()}) {
        QVERIFY(bar->isVisible());
        // A bar with an empty range could not take the step below.
        QVERIFY(bar->maximum() > bar->minimum());
        // At the maximum the step goes back, because setValue() clamps and an unchanged value
        // would not count as a scroll: 50 in a range of 0 to 50 becomes 49.
        bar->setValue(bar->value() < bar->maximum() ? bar->value() + 1 : bar->value() - 1);
    }
    QCoreApplication::processEvents();
    // Grabbed straight after the step, before the thumbs have time to fade; a wait put in here
    // could lose them.
    const QImage shown = editor->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shown.devicePixelRatio();
    const QColor pasteboard = editor->viewport()->palette().color(QPalette::Dark);
    for (QScrollBar *bar : {editor->horizontalScrollBar(), editor->verticalScrollBar()}) {
        const bool across = bar->orientation() == Qt::Horizontal;
        const QRect box(bar->mapTo(editor, QPoint(0, 0)) * ratio, bar->size() * ratio);
        const QImage strip = shown.copy(box);
        // Proves the bar lies mostly over bare pasteboard, so the contrasts below measure the
        // thumb and not the board or a track.
        QCOMPARE(QColor(VHTest::commonestColor(strip)), pasteboard);
        double best = 1.0;
        // First and last position of the thumb along the bar, in device pixels, with -1 for none
        // found yet.
        int first = -1;
        int last = -1;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                const double contrast = Kavrin::kvr_contrastRatio(strip.pixelColor(x, y), pasteboard);
                best = std::max(best, contrast);
                // A lower floor than the 3.0 asked of the best pixel, so that the softer pixels at
                // the thumb's ends still count towards its length.
                if (contrast < 1.5)
                    continue;
                const int along = across ? x : y;
                first = first < 0 ? along : std::min(first, along);
                last = std::max(last, along);
            }
        }
        // Checked before the length: a strip with no thumb fails here, so first and last are set
        // by the time they are used.
        QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
        // Both ends are included, hence the plus one, and the division returns to logical pixels:
        // 100 to 179 at a ratio of 2 is 80 device pixels, a length of 40.
        const double length = (last - first + 1) / ratio;
        QVERIFY2(length >= 32, qPrintable(QString::number(length)));
    }
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_PanelLooks)
#include "tst_panellooks.moc"
