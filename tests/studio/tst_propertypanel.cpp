/*
 * Drives the property panel of a document window through Qt Test and holds what it shows against
 * the document beneath it. Most tests build a Window, whose document already contains a rectangle
 * and a component, then either select an object and let the panel follow, or hand the object to
 * the panel directly. Edits arrive as simulated keys and mouse events, and results are read from
 * the field, the stored object and the history index together, so a field that merely looks right
 * still fails. Setup may record steps of its own, so history positions are compared with one read
 * after it.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleClient.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/StyleHelper.h"
#include "studio/PropDial.h"
#include "studio/SDApplicationSettings.h"
#include "studio/LayoutFrame.h"
#include "studio/ShapeFrame.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHPercentEdit.h"
#include "studio/VHPropLineEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QtTest>

#include <functional>

namespace {

// Searches depth first and tests a node before its children, so the first match in tree order
// wins. Asked for Rect from the root, it returns whichever rectangle comes first, not necessarily
// Box. A null start or a tree without the kind gives null.
StyleObject *findKind(StyleObject *from, int kind)
{
    if (!from)
        return nullptr;
    if (from->kind() == kind)
        return from;
    for (int i = 0; i < from->childCount(); ++i) {
        if (StyleObject *found = findKind(from->childAt(i).data(), kind))
            return found;
    }
    return nullptr;
}

// A document window over "Board" holding the rectangle "Box" at (100, 80)
// sized 120 x 60, and one object of every other kind the panel tells apart.
struct Window : StudioTest::CanvasFixture
{
    Window()
    {
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(100, 80, 120, 60), Qt::red);
        // Badge starts on the workspace artboard rather than on the board that holds Box.
        StyleObject *master = addShape(StyleObjectKind::Rect, document->workspaceArtboard().data(),
                                       QStringLiteral("Badge"), QRectF(0, 0, 40, 20), Qt::blue);
        document->beginCommand(33, QStringLiteral("Badge"));
        document->makeComponent(StyleObjectRef(master));
        document->endCommand(false);
        // The objects are made first, so the window opens on a finished document. It has to be
        // active because Qt gives keyboard focus only inside an active window, and the typing
        // tests depend on focus.
        showWindow(QSize(1000, 800), WaitFor::Active);
        properties = panel->propertyPanel();
        frame = properties->shapeFrame();
    }

    // Relies on the board sitting exactly two levels below the root; a deeper nesting would make
    // this return an inner node and narrow every search that starts here.
    StyleObject *root() const { return board->parent()->parent(); }

    // An object of the kind, made on the board when the document has none.
    StyleObject *objectOfKind(int kind)
    {
        if (StyleObject *found = findKind(root(), kind))
            return found;
        return document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(board), -1,
                                      QStringLiteral("Kind %1").arg(kind));
    }

    // Changing the settings alone is not enough: the document panel is told afterwards and passes
    // the mode on to the property panel, which visibilityByKind confirms through isExpertMode.
    void setExpert(bool expert)
    {
        settings->setExpertMode(expert);
        panel->settingsUpdated(settings.get());
    }

    // Borrowed pointers, not owned by this struct. An object pointer goes stale when an undo
    // removes the object from the document.
    StyleObject *box = nullptr;
    VHDocumentPropertyPanel *properties = nullptr;
    ShapeFrame *frame = nullptr;
};


} // namespace

using StudioTest::typeInto;

class tst_PropertyPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    }
    // Runs after each data row as well as after each plain test, so whatever checkMessages reports
    // is charged to the row that just ran.
    void cleanup() { StudioTest::checkMessages(); }

    void visibilityByKind_data();
    void visibilityByKind();
    void shapeFieldEdits_data();
    void shapeFieldEdits();
    void rotationDisplayAndDial();
    void dialMarksStandOut_data();
    void dialMarksStandOut();
    void objectChangedRules();
    void framesKeepTheirHeight();
    void canvasDragRefreshesEachStep();
    void shownObjectSurvivesUndoOfItsCreation_data();
    void shownObjectSurvivesUndoOfItsCreation();
};

// Builds two rows for each kind, one plain and one expert. The centre and client columns are
// derived: the centre needs an angle and expert mode, the client size a client and expert mode. So
// "artboard expert" expects the client size but no centre, while "component expert" expects both.
void tst_PropertyPanel::visibilityByKind_data()
{
    QTest::addColumn<int>("kind"); // 0 nothing shown, -1 the workspace artboard
    QTest::addColumn<bool>("expert");
    QTest::addColumn<bool>("shape");
    QTest::addColumn<bool>("angle");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("client");

    struct Row {
        const char *name;
        int kind;
        bool shape, angle, client;
    };
    // The workspace artboard needs a marker of its own because it differs from an ordinary
    // artboard: both show the shape frame without an angle, but only the ordinary one has a client
    // size.
    const Row rows[] = {
        {"nothing", 0, false, false, false},
        {"root", StyleObjectKind::Root, false, false, false},
        {"components", StyleObjectKind::Components, false, false, false},
        {"artboards", StyleObjectKind::Artboards, false, false, false},
        {"link", StyleObjectKind::Link, false, false, false},
        {"state", StyleObjectKind::ComponentState, false, false, false},
        {"component", StyleObjectKind::Component, true, true, true},
        {"artboard", StyleObjectKind::Artboard, true, false, true},
        {"workspace", -1, true, false, false},
        {"rect", StyleObjectKind::Rect, true, true, false},
        {"line", StyleObjectKind::Line, true, true, false},
        {"ellipse", StyleObjectKind::Ellipse, true, true, false},
        {"polygon", StyleObjectKind::Polygon, true, true, false},
        {"path", StyleObjectKind::Path, true, true, false},
        {"text", StyleObjectKind::Text, true, true, false},
        {"group", StyleObjectKind::Group, true, true, true},
        {"compound", StyleObjectKind::Compound, true, true, true},
        {"grid", StyleObjectKind::Grid, true, true, true},
        {"mask", StyleObjectKind::Mask, true, true, true},
    };
    for (const Row &row : rows) {
        for (bool expert : {false, true}) {
            QTest::addRow("%s%s", row.name, expert ? " expert" : "")
                << row.kind << expert << row.shape << row.angle << (row.angle && expert) << (row.client && expert);
        }
    }
}

// Turns the kind into an object, shows it, then checks three things in turn: that the visible
// parts are stacked without overlap, that the caption carries the object's name, and that the
// shape frame shows the fields the row expects.
void tst_PropertyPanel::visibilityByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, expert);
    Window window;
    if (!window.panel)
        return;
    window.setExpert(expert);
    QCOMPARE(window.properties->isExpertMode(), expert);
    StyleObject *object = nullptr;
    if (kind == -1)
        object = window.document->workspaceArtboard().data();
    else if (kind == StyleObjectKind::Artboard)
        object = window.board;
    else if (kind > 0)
        object = window.objectOfKind(kind);
    // Only the "nothing" row may go on without an object; in the others a null would pass for an
    // empty panel and hide a failed lookup.
    QVERIFY(kind == 0 || object);
    QVERIFY(kind <= 0 || object->kind() == kind);

    // Bypasses the selection, so the result does not depend on whether an object of this kind can
    // be selected. Null is a valid argument and stands for nothing shown.
    window.properties->setObject(object);

    VHDocumentPropertyPanel *panel = window.properties;
    ShapeFrame *frame = window.frame;
    // The shown frames and lines follow each other without overlapping, also
    // when the panel has room to spare.
    QCoreApplication::processEvents();
    panel->resize(panel->width(), panel->sizeHint().height() + 200);
    // Applies the new size at once instead of waiting for the layout request to come through the
    // event loop; the positions read below would otherwise be old.
    panel->layout()->activate();
    // Starting at -1 lets the first widget sit at y 0. QWidget's bottom() is y + height - 1, so a
    // widget 20 high at y 0 ends at 19 and the next may start at 20 but not at 19.
    int bottom = -1;
    for (int i = 0; i < panel->layout()->count(); ++i) {
        // Spacers and nested layouts have no widget and are skipped, as are hidden widgets, whose
        // geometry means nothing here.
        QWidget *widget = panel->layout()->itemAt(i)->widget();
        if (!widget || !widget->isVisibleTo(panel))
            continue;
        QVERIFY2(widget->y() > bottom, qPrintable(QStringLiteral("%1 at %2, the one above ends at %3")
                                                      .arg(QLatin1String(widget->metaObject()->className()))
                                                      .arg(widget->y())
                                                      .arg(bottom)));
        bottom = widget->geometry().bottom();
    }
    // The caption stays visible even with no object and is then empty.
    QVERIFY(panel->caption()->isVisibleTo(panel));
    QCOMPARE(panel->caption()->text(), object ? object->name() : QString());
    QFETCH(bool, shape);
    QFETCH(bool, angle);
    QFETCH(bool, center);
    QFETCH(bool, client);
    QCOMPARE(frame->isVisibleTo(panel), shape);
    // The remaining columns are all false for these kinds, and fields within a hidden frame cannot
    // be visible to the panel, so nothing is left to check.
    if (!shape)
        return;
    // These three show whenever the frame does, in either mode; only the fields after them depend
    // on the kind or on expert mode.
    QVERIFY(frame->screenXEdit()->isVisibleTo(panel));
    QVERIFY(frame->widthEdit()->isVisibleTo(panel));
    QVERIFY(frame->localXEdit()->isVisibleTo(panel));
    QCOMPARE(frame->angleEdit()->isVisibleTo(panel), angle);
    QCOMPARE(frame->dial()->isVisibleTo(panel), angle);
    QCOMPARE(frame->centerXEdit()->isVisibleTo(panel), center);
    QCOMPARE(frame->centerYEdit()->isVisibleTo(panel), center);
    QCOMPARE(frame->clientWidthEdit()->isVisibleTo(panel), client);
    QCOMPARE(frame->clientHeightEdit()->isVisibleTo(panel), client);
}

namespace {

// One probe picks both the edit in fieldFor and the stored number in valueFor, so a new entry
// needs a case in both switches.
enum Probe { ScreenX, ScreenY, LocalX, LocalY, Width, Height, ClientWidth, ClientHeight, Angle, CenterX, CenterY };

QLineEdit *fieldFor(ShapeFrame *frame, int probe)
{
    switch (probe) {
    case ScreenX: return frame->screenXEdit();
    case ScreenY: return frame->screenYEdit();
    case LocalX: return frame->localXEdit();
    case LocalY: return frame->localYEdit();
    case Width: return frame->widthEdit();
    case Height: return frame->heightEdit();
    case ClientWidth: return frame->clientWidthEdit();
    case ClientHeight: return frame->clientHeightEdit();
    case Angle: return frame->angleEdit();
    case CenterX: return frame->centerXEdit();
    case CenterY: return frame->centerYEdit();
    }
    return nullptr;
}

// The object's value behind the field, read from the document.
double valueFor(IStyleDocument *document, StyleObject *object, int probe)
{
    const QRectF scene = document->sceneRect(StyleObjectRef(object));
    StyleShape *shape = StyleShape::cast(object);
    // Used only by the two client cases, which the table pairs with the board; the rows for Box
    // never touch it.
    IStyleClient *client = IStyleClient::cast(object);
    switch (probe) {
    case ScreenX: return scene.x();
    case ScreenY: return scene.y();
    case LocalX: return shape->position().x();
    case LocalY: return shape->position().y();
    case Width: return scene.width();
    case Height: return scene.height();
    case ClientWidth: return client->clientRect().width();
    case ClientHeight: return client->clientRect().height();
    case Angle: return shape->rotation();
    case CenterX: return shape->origin().x();
    case CenterY: return shape->origin().y();
    }
    return 0;
}

} // namespace

// Each typed value must differ from the one at the start, or the test's last entry would record no
// step: the width goes from 120 to 150, the height from 60 to 33.5. The fractions used are exact
// in binary, so they survive the trip through text.
void tst_PropertyPanel::shapeFieldEdits_data()
{
    QTest::addColumn<bool>("onBoard"); // the artboard has the client size, the box the rest
    QTest::addColumn<int>("probe");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("step");

    // The x and y rows of a pair expect the same step text, because the history names the property
    // as a whole and not the coordinate.
    const QString box = QStringLiteral("Change property '%1' for 'Box'");
    QTest::newRow("screen x") << false << int(ScreenX) << "250" << 250.0 << box.arg("Screen Position");
    QTest::newRow("screen y") << false << int(ScreenY) << "40.5" << 40.5 << box.arg("Screen Position");
    QTest::newRow("local x") << false << int(LocalX) << "12" << 12.0 << box.arg("Local Position");
    QTest::newRow("local y") << false << int(LocalY) << "-7.25" << -7.25 << box.arg("Local Position");
    QTest::newRow("width") << false << int(Width) << "150" << 150.0 << box.arg("Size");
    QTest::newRow("height") << false << int(Height) << "33.5" << 33.5 << box.arg("Size");
    QTest::newRow("angle") << false << int(Angle) << "45" << 45.0 << box.arg("Rotation");
    QTest::newRow("center x") << false << int(CenterX) << "10" << 10.0 << box.arg("Center");
    QTest::newRow("center y") << false << int(CenterY) << "5" << 5.0 << box.arg("Center");
    const QString board = QStringLiteral("Change property 'Client Size' for 'Board'");
    QTest::newRow("client width") << true << int(ClientWidth) << "380" << 380.0 << board;
    QTest::newRow("client height") << true << int(ClientHeight) << "280" << 280.0 << board;
}

// Each field: a new value is one step of its kind, the value already shown
// none, and Escape puts the shown value back without a step.
void tst_PropertyPanel::shapeFieldEdits()
{
    QFETCH(bool, onBoard);
    QFETCH(int, probe);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, step);
    Window window;
    if (!window.panel)
        return;
    // The centre and client size fields are hidden outside expert mode, and the visibility check
    // below would fail for their rows.
    window.setExpert(true);
    StyleObject *object = onBoard ? window.board : window.box;
    // Goes through the document's selection, which the window's own panel follows; no call to
    // setObject is needed.
    window.document->select(StyleObjectRef(object));
    QCOMPARE(window.properties->currentObject(), object);
    QLineEdit *field = fieldFor(window.frame, probe);
    QVERIFY(field->isVisibleTo(window.properties));
    const QString before = field->text();
    const double beforeValue = valueFor(window.document, object, probe);
    // Formats the stored value with the edit's own numberText, so the comparison does not depend
    // on how many decimals the field shows.
    QCOMPARE(before, VHPropLineEdit::numberText(beforeValue));
    const int start = window.historyIndex();

    // Escape while typing.
    typeInto(field, typed, Qt::Key_Escape);
    QCOMPARE(field->text(), before);
    QVERIFY(!field->hasFocus());
    // A field is editable only while it is being typed into; Escape has to end that state as well
    // as restore the text.
    QVERIFY(field->isReadOnly());
    QCOMPARE(window.historyIndex(), start);
    QCOMPARE(valueFor(window.document, object, probe), beforeValue);

    // The value already shown.
    typeInto(field, before, Qt::Key_Return);
    QCOMPARE(window.historyIndex(), start);

    // A new value.
    typeInto(field, typed, Qt::Key_Return);
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepText(), step);
    QCOMPARE(valueFor(window.document, object, probe), stored);
    QCOMPARE(field->text(), VHPropLineEdit::numberText(stored));

    // Leaving the field afterwards records nothing more.
    field->clearFocus();
    QCOMPARE(window.historyIndex(), start + 1);
    // One undo has to bring back both the document and the field, without the test asking the
    // panel to refresh.
    window.document->history()->undo();
    QCOMPARE(valueFor(window.document, object, probe), beforeValue);
    QCOMPARE(field->text(), before);
}

void tst_PropertyPanel::rotationDisplayAndDial()
{
    Window window;
    if (!window.panel)
        return;
    // Written straight to the shape, before it is selected, so the panel first meets the negative
    // angle when it shows the object: -30 + 360 gives 330.
    StyleShape::cast(window.box)->setRotation(-30);
    window.document->select(StyleObjectRef(window.box));
    QCOMPARE(window.properties->currentObject(), window.box);
    QCOMPARE(window.frame->angleEdit()->text(), QStringLiteral("330"));
    QCOMPARE(window.frame->dial()->value(), 330);
    // Sets the display alone. A value above the range stops at its end, so 400 shows as 360 and
    // does not wrap to 40.
    window.frame->setRotation(400);
    QCOMPARE(window.frame->angleEdit()->text(), QStringLiteral("360"));
    // Shows the object again, which replaces the 360 on display with the object's own angle.
    window.properties->setObject(window.box);

    // Typed -30 is stored as typed and shown normalised.
    const int start = window.historyIndex();
    // Moves the stored angle away from -30 first, since typing the value already stored would be
    // no change. The direct call records no step, so the count from start holds.
    StyleShape::cast(window.box)->setRotation(10);
    window.properties->setObject(window.box);
    typeInto(window.frame->angleEdit(), QStringLiteral("-30"), Qt::Key_Return);
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(StyleShape::cast(window.box)->rotation(), -30.0);
    QCOMPARE(window.frame->angleEdit()->text(), QStringLiteral("330"));

    // Each dial step is its own command.
    PropDial *dial = window.frame->dial();
    // The dial works on the normalised scale: it stands at 330 while the object stores -30, so one
    // step up stores 331, not -29.
    QTest::keyClick(dial, Qt::Key_Up);
    QCOMPARE(window.historyIndex(), start + 2);
    QCOMPARE(window.lastStepText(), QStringLiteral("Change property 'Rotation' for 'Box'"));
    QCOMPARE(StyleShape::cast(window.box)->rotation(), 331.0);
    QTest::keyClick(dial, Qt::Key_Up);
    // Two key presses in a row must not merge into one command; the undo below therefore goes back
    // to 331 and not to the typed -30.
    QCOMPARE(window.historyIndex(), start + 3);
    QCOMPARE(StyleShape::cast(window.box)->rotation(), 332.0);
    QCOMPARE(window.frame->angleEdit()->text(), QStringLiteral("332"));
    window.document->history()->undo();
    QCOMPARE(StyleShape::cast(window.box)->rotation(), 331.0);
    QCOMPARE(dial->value(), 331);
    QCOMPARE(dial->sizeHint(), dial->minimumSizeHint());
    // The hint is square, leaving the round dial the same room in both directions.
    QCOMPARE(dial->sizeHint().width(), dial->sizeHint().height());
}

void tst_PropertyPanel::dialMarksStandOut_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light gray") << int(Kavrin::AdobePhotoshopStyle::LightGray);
    QTest::newRow("gray") << int(Kavrin::AdobePhotoshopStyle::Gray);
    QTest::newRow("dark gray") << int(Kavrin::AdobePhotoshopStyle::DarkGray);
    QTest::newRow("black") << int(Kavrin::AdobePhotoshopStyle::Black);
}

// The dial's rim and pointer stand out from the ground they are drawn on.
void tst_PropertyPanel::dialMarksStandOut()
{
    QFETCH(int, theme);
    // Declared before the dial and so destroyed after it; setStyle does not take ownership, and
    // the dial must not outlive its style.
    Kavrin::AdobePhotoshopStyle style;
    style.setTheme(Kavrin::AdobePhotoshopStyle::Theme(theme));
    QPalette palette;
    // Fills the palette with the theme's colours without touching the application's style, so the
    // themes can be tried one after another.
    style.polish(palette);
    PropDial dial;
    dial.setStyle(&style);
    dial.setPalette(palette);
    dial.setRange(0, 360);
    dial.setValue(30);
    dial.resize(dial.sizeHint());
    // Renders the dial without showing it, so the test needs no window on screen.
    const QImage image = dial.grab().toImage();
    const QColor ground = palette.color(QPalette::Window);
    // Counts the pixels whose contrast to the ground reaches 3. Softened edge pixels that blend
    // into the ground fall below that and do not count.
    int marks = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            marks += Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), ground) >= 3.0 ? 1 : 0;
    // The rim alone is a circle tens of pixels long.
    QVERIFY2(marks >= 40, QByteArray::number(marks));
}

// Each frame keeps its own height whatever was shown before: a shorter one
// does not spread its rows over the height of the last.
void tst_PropertyPanel::framesKeepTheirHeight()
{
    Window window;
    if (!window.panel)
        return;
    StyleObject *component = window.objectOfKind(StyleObjectKind::Component);
    // Box comes first and last, so its frames are measured both fresh and after the taller or
    // shorter content of the other objects.
    for (StyleObject *object : {window.box, component, window.board, window.box}) {
        window.document->select(StyleObjectRef(object));
        // Lets the posted layout requests run; heights read right after the selection could still
        // belong to the object before.
        QCoreApplication::processEvents();
        for (QWidget *frame : {static_cast<QWidget *>(window.frame),
                               static_cast<QWidget *>(window.properties->layoutFrame())}) {
            if (!frame->isVisibleTo(window.properties))
                continue;
            // The larger of the two hints is the limit, because a layout will not shrink a frame
            // below its minimum even when its preferred height is less.
            QVERIFY2(frame->height() <= qMax(frame->sizeHint().height(), frame->minimumSizeHint().height()),
                     qPrintable(QStringLiteral("%1 %2: %3 for %4")
                                    .arg(object->name(), QLatin1String(frame->metaObject()->className()))
                                    .arg(frame->height())
                                    .arg(frame->sizeHint().height())));
        }
    }
}

// Pins down what objectChanged returns: null when the change concerns the shown object, a state
// inside the shown component or no particular object, and the object itself when it is a different
// one, as Box is while the component is shown.
void tst_PropertyPanel::objectChangedRules()
{
    Window window;
    if (!window.panel)
        return;
    StyleObject *component = window.objectOfKind(StyleObjectKind::Component);
    // Searched beneath the component, so the state is certain to belong to the object shown.
    StyleObject *state = findKind(component, StyleObjectKind::ComponentState);
    QVERIFY(state);
    window.properties->setObject(component);
    QCOMPARE(window.properties->objectChanged(state), nullptr);
    QCOMPARE(window.properties->objectChanged(nullptr), nullptr);
    QCOMPARE(window.properties->objectChanged(window.box), window.box);

    // A change behind the panel's back shows at the next objectChanged.
    window.properties->setObject(window.box);
    // Changes the shape without a command or notice, so the field still reads 100. The call to
    // objectChanged then rereads the object, and the field turns to 3.
    StyleShape::cast(window.box)->setPosition(QPointF(3, 4));
    QCOMPARE(window.frame->localXEdit()->text(), QStringLiteral("100"));
    QCOMPARE(window.properties->objectChanged(window.box), nullptr);
    QCOMPARE(window.frame->localXEdit()->text(), QStringLiteral("3"));
}

// The in-place editor reports every drag step; the panel follows each one,
// not only the command at the end.
void tst_PropertyPanel::canvasDragRefreshesEachStep()
{
    Window window;
    if (!window.panel)
        return;
    window.viewBoard();
    window.document->select(StyleObjectRef(window.box));
    QCOMPARE(window.frame->localXEdit()->text(), QStringLiteral("100"));
    QWidget *viewport = window.viewport();
    // The centre of Box in board coordinates: 100 + 120 / 2 = 160 and 80 + 60 / 2 = 110. Pressing
    // there takes hold of the body, away from the edges.
    const QPoint start = window.boardToViewport(QPointF(160, 110));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(viewport, start + QPoint(10, 0));
    QTest::mouseMove(viewport, start + QPoint(20, 0));
    // Read while the button is still down, so the field can only match if the panel followed the
    // drag itself.
    const double midway = StyleShape::cast(window.box)->position().x();
    // Proves the drag has begun; with Box still at 100 the comparison below would hold without any
    // refresh.
    QVERIFY(midway > 100);
    // Compared with the object's position and not with a fixed number, since a viewport pixel need
    // not equal one board unit.
    QCOMPARE(window.frame->localXEdit()->text(), VHPropLineEdit::numberText(midway));
    // The last move also goes down by 10, which gives the vertical field something to follow.
    QTest::mouseMove(viewport, start + QPoint(40, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 10));
    const QPointF end = StyleShape::cast(window.box)->position();
    QVERIFY(end.x() > midway);
    QCOMPARE(window.frame->localXEdit()->text(), VHPropLineEdit::numberText(end.x()));
    QCOMPARE(window.frame->localYEdit()->text(), VHPropLineEdit::numberText(end.y()));
}

void tst_PropertyPanel::shownObjectSurvivesUndoOfItsCreation_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("shown only") << false;
    QTest::newRow("selected") << true;
}

// Undo frees the shown object and redo makes a new one under the same
// identity: the panel looks it up and never uses the old address. The window's
// own panel follows the selection, which the undo moves; a second panel of the
// same window that only shows the object stays with it.
void tst_PropertyPanel::shownObjectSurvivesUndoOfItsCreation()
{
    QFETCH(bool, selected);
    Window window;
    if (!window.panel)
        return;
    // Declared after the window and so destroyed before it, while the document panel it was built
    // on still exists.
    VHDocumentPropertyPanel standalone(window.panel.get());
    VHDocumentPropertyPanel *shown = selected ? window.properties : &standalone;
    ShapeFrame *frame = shown->shapeFrame();
    // The test chooses the identity itself, so it can find the object again after a redo has given
    // it a new address.
    const QUuid id = QUuid::createUuid();
    // Creation and geometry share one command, so a single undo removes the object completely and
    // a single redo brings it back with its width of 70.
    window.document->beginCommand(42, QStringLiteral("Fresh"));
    StyleObject *fresh = window.document->createObject(id, QUuid(), StyleObjectKind::Rect,
                                                       StyleObjectRef(window.board), -1, QStringLiteral("Fresh"));
    window.document->setGeometry(StyleObjectRef(fresh), QRectF(10, 10, 70, 30));
    window.document->endCommand(false);
    if (selected)
        window.document->select(StyleObjectRef(fresh));
    else
        shown->setObject(fresh);
    QCOMPARE(shown->currentObject(), fresh);
    QCOMPARE(shown->caption()->text(), QStringLiteral("Fresh"));
    QCOMPARE(frame->widthEdit()->text(), QStringLiteral("70"));

    IDocumentHistory *history = window.document->history();
    // Looks the object up by identity on each call. The pointer in fresh is dead after an undo and
    // must not be used until it is assigned again.
    auto live = [&window, id]() { return window.document->object(window.document->objectTree()->find(id)); };
    for (int round = 0; round < 2; ++round) {
        history->undo();
        QVERIFY(!live());
        if (!selected)
            shown->objectsReplaced(); // what the window does for its own panel
        StyleObject *now = shown->currentObject();
        // Compares identities and not addresses, because a new object may be given the memory of a
        // freed one.
        QVERIFY(!now || now->uuid() != id);
        if (selected) {
            // The undo moves the selection, so the window's panel may now show another object or
            // none; either way it has to agree with the document.
            QCOMPARE(now, window.document->object(window.document->selectedObject()));
            QCOMPARE(shown->caption()->text(), now ? now->name() : QString());
        } else {
            QCOMPARE(now, nullptr);
            QCOMPARE(shown->caption()->text(), QString());
            QVERIFY(!frame->isVisibleTo(shown));
            // An edit reaches nothing: no step, and the redo stays.
            const int index = window.historyIndex();
            // With nothing shown this must record no step: a new command would discard the redo
            // that the rest of the round needs.
            shown->rotationChanged(15);
            QCOMPARE(shown->objectChanged(nullptr), nullptr);
            QCOMPARE(window.historyIndex(), index);
            QVERIFY(history->redoCommand());
        }
        // The second round ends after its undo; it is there to show that an object made by redo
        // can be removed again just as the first one was.
        if (round == 1)
            break;
        history->redo();
        fresh = live();
        QVERIFY(fresh);
        if (selected)
            continue;
        shown->objectsReplaced();
        QCOMPARE(shown->currentObject(), fresh);
        QCOMPARE(shown->caption()->text(), QStringLiteral("Fresh"));
        QVERIFY(frame->isVisibleTo(shown));
        QCOMPARE(frame->widthEdit()->text(), QStringLiteral("70"));
        // An edit made after the redo has to land on the new object, which shows that the panel
        // did not keep the old address.
        shown->rotationChanged(20);
        QCOMPARE(StyleShape::cast(fresh)->rotation(), 20.0);
        QCOMPARE(window.lastStepText(), QStringLiteral("Change property 'Rotation' for 'Fresh'"));
        // Takes the rotation step back, so the creation is again the next command to undo; without
        // this the second round would undo only the rotation and still find the object.
        history->undo();
    }
}

QTEST_MAIN(tst_PropertyPanel)
#include "tst_propertypanel.moc"
