/*
 * Exercises the sizing, column layout, ownership, popup and scrolling behaviour of ribbon groups
 * through Qt Test. Tests that need a page build one on the stack, add fixed-size or action-based
 * controls to a group, force a layout pass with updateLayout() and then compare sizes, positions
 * or painted pixels. Fixed control sizes let the expected geometry be computed instead of
 * hard-coded. Where the public interface is too coarse, the tests go through
 * RibbonGroupPrivate::get() to set a size, open the popup or read the scroll state. The window
 * tests share one setup: an overfull group that the page has reduced, turned into a top-level
 * window and shown minimized.
 */
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/ribbon/RibbonButtonControl.h"
#include "kavrin/ribbon/RibbonControl.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/styles/CommonStyle.h"

#include <QtTest>
#include <QtWidgets>

using namespace Kavrin;
using Size = RibbonControlSizeDefinition;

namespace {

// A control of a fixed size that counts how often it is restyled.
class FixedControl : public RibbonControl
{
public:
    explicit FixedControl(QSize size)
        : m_size(size)
    {
    }
    QSize sizeHint() const override { return m_size; }
    void setCurrentSize(int size) override
    {
        // Counts calls, not changes: the counter goes up before the base class decides what to
        // make of the size, so a restyle that ends at the same size still counts.
        ++restyles;
        RibbonControl::setCurrentSize(size);
    }
    int restyles = 0;

private:
    QSize m_size;
};

// Solid all over: wherever it is drawn, its colour shows.
class SolidControl : public FixedControl
{
public:
    // Fully opaque, so that a pixel read back from an image can be compared with it as a whole
    // ARGB value.
    static constexpr QRgb Ink = 0xffff00ff;
    using FixedControl::FixedControl;

protected:
    // The temporary painter lives until the end of the statement, so painting has ended before the
    // event handler returns.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(Ink)); }
};

// A group on a narrow page with more controls of the given width than two
// screens hold: the page reduces it, and shown as a window it scrolls.
template <class Control>
RibbonGroup *addOverfullGroup(RibbonPage &page, const QString &title, int width)
{
    RibbonGroup *group = page.addGroup(title);
    // Multiplies before dividing, so truncation loses less than one control and the extra five
    // more than make up for it. On a screen 1920 wide with controls of 60 this gives 3840 / 60 + 5
    // = 69 controls, 4140 pixels against the 3840 of two screens.
    const int count = 2 * kvr_availableGeometry(group).width() / width + 5;
    for (int i = 0; i < count; ++i)
        group->addControl(new Control(QSize(width, 66)));
    page.resize(40, 120);
    page.show();
    // Lays the page out at once, because callers check isReduced() straight after this function
    // returns.
    page.updateLayout();
    return group;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data fills
// the table for the slot of the same name without the ending, which then runs once per row.
class tst_RibbonGroup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void definitionDefaults_data();
    void definitionDefaults();
    void sameImageSizeRestylesOnce();
    void normalModeControlsNeverStepAlone();
    void replacingContentDeletesOld();
    void singleLargeButtonNeverReduced();
    void popupOnlySizeDefinition();
    void columns_data();
    void columns();
    void titleSignalOnce();
    void captionRoomAtSmallerSizes_data();
    void captionRoomAtSmallerSizes();
    void actionsBecomeControls();
    void reducedGroupOpensPopup();
    void optionButtonInTitleBand();
    void groupWindowScrollsInChunks();
    void groupWindowArrowsLeaveItsButton();
    void scrolledPopupKeepsItsFrame();

private:
    // Filled once in initTestCase() and shared by the tests that add actions.
    QIcon m_icon;
};

void tst_RibbonGroup::initTestCase()
{
    // Installed before the first page exists, since initTestCase() runs ahead of the test
    // functions and the sizes they measure depend on the style.
    CommonStyle::ensureStyle();
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkRed);
    m_icon = QIcon(pixmap);
}

// The size codes are single bits, 1 to 32. The last row passes 64, which matches none of them, and
// expects the same defaults as the large size. Enum values travel as int so that the columns need
// no metatype of their own.
void tst_RibbonGroup::definitionDefaults_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("label");

    QTest::addRow("large") << 1 << int(Size::ImageLarge) << true;
    QTest::addRow("medium") << 2 << int(Size::ImageSmall) << true;
    QTest::addRow("small") << 4 << int(Size::ImageSmall) << false;
    QTest::addRow("popup") << 8 << int(Size::ImageLarge) << true;
    QTest::addRow("simplified") << 16 << int(Size::ImageSmall) << true;
    QTest::addRow("overflow") << 32 << int(Size::ImageSmall) << true;
    QTest::addRow("unknown code") << 64 << int(Size::ImageLarge) << true;
}

void tst_RibbonGroup::definitionDefaults()
{
    QFETCH(int, size);
    QFETCH(int, image);
    QFETCH(bool, label);

    RibbonControl plain;
    RibbonWidgetControl widgetOnly(nullptr, true);
    RibbonWidgetControl labelled(nullptr, false);
    // The casts give the braced list a single element type; without them the loop's list could not
    // be deduced.
    for (RibbonControl *control : { &plain, static_cast<RibbonControl *>(&widgetOnly),
                                    static_cast<RibbonControl *>(&labelled) }) {
        // Asking for a definition that nobody has set must still yield one, filled with the
        // defaults for that size.
        const RibbonControlSizeDefinition *definition = control->sizeDefinition(Size::GroupSize(size));
        QCOMPARE(int(definition->imageSize()), image);
        QCOMPARE(definition->isLabelVisible(), label);
        QVERIFY(definition->isVisible());
        QVERIFY(definition->isStretchable());
        QCOMPARE(definition->visualIndex(), -1);
        QCOMPARE(definition->minimumItemCount(), -1);
    }
}

void tst_RibbonGroup::sameImageSizeRestylesOnce()
{
    FixedControl control(QSize(10, 10));
    RibbonControlSizeDefinition *definition = control.sizeDefinition(Size::GroupLarge);
    definition->setImageSize(Size::ImageLarge);
    // The large size already defaults to a large image, so setting it again is no change and must
    // not restyle.
    QCOMPARE(control.restyles, 0);
    definition->setImageSize(Size::ImageSmall);
    definition->setImageSize(Size::ImageSmall);
    // Two calls, one restyle: the first goes from large to small, the second finds the value
    // already there.
    QCOMPARE(control.restyles, 1);
    definition->setLabelVisible(false);
    definition->setLabelVisible(false);
    // The total so far: one restyle for the image and one for hiding the label, which is visible
    // by default.
    QCOMPARE(control.restyles, 2);
    // Store-only fields never restyle.
    definition->setVisible(false);
    definition->setStretchable(false);
    QCOMPARE(control.restyles, 2);
}

void tst_RibbonGroup::normalModeControlsNeverStepAlone()
{
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("G"));
    auto *control = new FixedControl(QSize(20, 22));
    group->addControl(control);
    // At each normal size, set through the group, the control must refuse to step down or up and
    // stay at the size the group gave it.
    for (int size : { 1, 2, 4, 8 }) {
        RibbonGroupPrivate::get(group)->setCurrentSize(size);
        QVERIFY(!control->adjustCurrentSize(false));
        QVERIFY(!control->adjustCurrentSize(true));
        QCOMPARE(control->currentSize(), size);
    }
    // A stray simplified code is brought back into the normal mode.
    control->setCurrentSize(16);
    QCOMPARE(control->currentSize(), 1);
}

void tst_RibbonGroup::replacingContentDeletesOld()
{
    RibbonWidgetControl control(nullptr, false);
    QPointer<QLineEdit> first = new QLineEdit;
    // The QPointer turns null when the line edit is destroyed, which is how the deletion is
    // observed below.
    control.setContentWidget(first);
    QCOMPARE(first->parentWidget(), &control);
    auto *second = new QSpinBox;
    control.setContentWidget(second);
    // No event loop runs between the replacement and this line, so the old widget has to be
    // deleted at once; a deferred delete would leave the pointer set.
    QVERIFY(first.isNull());
    QCOMPARE(control.contentWidget(), second);
}

void tst_RibbonGroup::singleLargeButtonNeverReduced()
{
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("Paste"));
    group->addAction(m_icon, QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    // Asks for the popup size outright, yet a group whose only control is one large button must
    // not count as reduced.
    RibbonGroupPrivate::get(group)->setCurrentSize(Size::GroupPopup);
    QVERIFY(!group->isReduced());

    group->addAction(m_icon, QStringLiteral("Copy"), Qt::ToolButtonTextUnderIcon);
    // The same request again: with a second large button it now takes effect.
    RibbonGroupPrivate::get(group)->setCurrentSize(Size::GroupPopup);
    QVERIFY(group->isReduced());
}

void tst_RibbonGroup::popupOnlySizeDefinition()
{
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("Font"));
    for (int i = 0; i < 4; ++i)
        group->addControl(new FixedControl(QSize(30, 22)));
    group->setSizeDefinition(Size::GroupPopup);
    // Allowing only the popup size reads back as 0x19 = 16 + 8 + 1, so the simplified and large
    // bits are included along with the popup bit.
    QCOMPARE(int(group->sizeDefinition()), 0x19);
    group->sizeHint(); // the layout learns which sizes are allowed
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
    QVERIFY(d->canReduce());
    // A single step goes from large straight to popup, because medium (2) and small (4) are not in
    // the mask. The expansion below skips them in the same way.
    d->reduceSize();
    QCOMPARE(d->currentSize(), int(Size::GroupPopup));
    QVERIFY(!d->canReduce());
    d->expandSize();
    QCOMPARE(d->currentSize(), int(Size::GroupLarge));
}

void tst_RibbonGroup::columns_data()
{
    // Controls: 's' a small control, 'b' a column break, 'h' a break hidden at
    // the current size. Expected: each small control's column and row.
    QTest::addColumn<QString>("controls");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::addColumn<int>("breaks");

    const int top = Qt::AlignTop;
    QTest::addRow("four in three rows") << "ssss" << top << 0
                                        << QList<QPoint>{ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 } } << 0;
    // The first column fills its three rows and has nothing to align. The second holds one control
    // with two rows to spare; centring puts one of them above it, hence row 1, and bottom
    // alignment in the next row of data puts both, hence row 2.
    QTest::addRow("second column centred") << "ssss" << int(Qt::AlignVCenter) << 0
                                           << QList<QPoint>{ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 } } << 0;
    QTest::addRow("second column at bottom") << "ssss" << int(Qt::AlignBottom) << 0
                                             << QList<QPoint>{ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 2 } } << 0;
    QTest::addRow("break ends a column") << "ssbs" << top << 0
                                         << QList<QPoint>{ { 0, 0 }, { 0, 1 }, { 1, 0 } } << 1;
    QTest::addRow("hidden break is nothing") << "sshs" << top << 0
                                             << QList<QPoint>{ { 0, 0 }, { 0, 1 }, { 0, 2 } } << 0;
    // With a width of 30 and spacing of 5 the second column starts 35 pixels to the right of the
    // first, while the rows within a column stay exactly one row height apart.
    QTest::addRow("spacing between columns only") << "sssss" << top << 5
                                                  << QList<QPoint>{ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 1 } }
                                                  << 0;
}

void tst_RibbonGroup::columns()
{
    QFETCH(QString, controls);
    QFETCH(int, alignment);
    QFETCH(int, spacing);
    QFETCH(QList<QPoint>, cells);
    QFETCH(int, breaks);

    const int columnWidth = 30;
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("G"));
    group->setContentAlignment(Qt::Alignment(alignment));
    group->setSpacing(spacing);
    QList<RibbonControl *> small;
    int breakWidth = 0;
    for (QChar c : controls) {
        if (c == QLatin1Char('s')) {
            small.append(new FixedControl(QSize(columnWidth, 22)));
            group->addControl(small.last());
        } else {
            auto *separator = new RibbonColumnBreakControl;
            if (c == QLatin1Char('h'))
                separator->sizeDefinition(Size::GroupLarge)->setShowSeparator(false);
            group->addControl(separator);
            // Also taken from a hidden break, which does no harm: the width is only used
            // multiplied by the number of visible breaks, 0 in that row.
            breakWidth = separator->sizeHint().width();
        }
    }
    // Wide enough for the group to stay at its large size, the only one at which the 'h' break was
    // hidden above.
    page.resize(1000, 120);
    page.updateLayout();

    const RibbonRowMetrics metrics = RibbonGroupPrivate::get(group)->metrics();
    QCOMPARE(metrics.rowCount, 3);
    // Positions are measured from the first control, which sits in cell (0, 0) in every data row,
    // so the group's own margins drop out.
    const QPoint origin = small.first()->pos();
    int columns = 0;
    for (int i = 0; i < small.size(); ++i) {
        const QPoint cell = cells.at(i);
        columns = qMax(columns, cell.x() + 1);
        // Columns after the first are shifted by the visible breaks as well. In "break ends a
        // column" the third control is expected at 30 plus the break's width from the origin.
        const int x = origin.x() + cell.x() * (columnWidth + spacing) + (cell.x() > 0 ? breaks * breakWidth : 0);
        QCOMPARE(small.at(i)->pos(), QPoint(x, origin.y() + cell.y() * metrics.rowHeight));
        // The page is not shown in this test, so isVisible() would be false for every control;
        // isVisibleTo() tells whether the control would appear along with the group.
        QVERIFY(small.at(i)->isVisibleTo(group));
    }
    // The content is as wide as its columns and breaks, with spacing only between them.
    const int content = columns * columnWidth + (columns - 1) * spacing + breaks * breakWidth;
    // A visible break adds one more spacing to the expected width. For the row "sssss" there is no
    // break and the sum is 2 * 30 + 1 * 5 = 65.
    QCOMPARE(RibbonGroupPrivate::get(group)->contentSize().width(), content + (breaks ? spacing : 0));
}

void tst_RibbonGroup::captionRoomAtSmallerSizes_data()
{
    // The controls' width against the caption's text.
    QTest::addColumn<int>("overText");
    QTest::addColumn<bool>("whole");
    QTest::addRow("as wide as the text") << 0 << true;
    QTest::addRow("a little wider") << 3 << true;
    QTest::addRow("narrower: the caption is cut") << -30 << false;
}

// Below the large size a group is as wide as its controls; a caption that
// fits whole still keeps a space from the separators on either side.
void tst_RibbonGroup::captionRoomAtSmallerSizes()
{
    QFETCH(int, overText);
    QFETCH(bool, whole);
    RibbonPage page;
    const QString title = QStringLiteral("Paragraph and lists");
    RibbonGroup *group = page.addGroup(title);
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
    const QMargins pm = d->metrics().pageMargins;
    // A precondition: the caption can only claim room if the metrics show group titles at all.
    QVERIFY(d->metrics().titleGroupsVisible);
    const QFontMetrics fm(group->titleFont());
    const int text = fm.size(Qt::TextSingleLine, title).width();
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    // Chosen so that the control plus the page margins comes to the text's width plus overText.
    // With a text of 120 and margins of 3 on each side, an overText of -30 gives a control of 84,
    // and 84 + 6 = 90.
    group->addControl(new FixedControl(QSize(text + overText - pm.left() - pm.right(), 22)));
    page.resize(1000, 120);
    page.updateLayout();
    d->setCurrentSize(Size::GroupSmall);
    const int width = group->sizeHint().width();
    // When the controls are at least as wide as the text, the group must add room for a space on
    // both sides. When they are narrower it must stay narrower than the text and not grow to fit
    // the caption.
    if (whole)
        QVERIFY2(width >= text + 2 * space, qPrintable(QStringLiteral("%1 for %2").arg(width).arg(text)));
    else
        QVERIFY2(width < text, qPrintable(QStringLiteral("%1 for %2").arg(width).arg(text)));
}

void tst_RibbonGroup::titleSignalOnce()
{
    RibbonGroup group(nullptr, QStringLiteral("Clipboard"));
    QSignalSpy spy(&group, &RibbonGroup::titleChanged);
    group.setTitle(QStringLiteral("Font"));
    group.setTitle(QStringLiteral("Font"));
    // The second call sets the title already in place and must stay silent.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("Font"));
}

void tst_RibbonGroup::actionsBecomeControls()
{
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("Edit"));
    // Four ways into the group: an action made by the group, a separator, a hosted widget and a
    // plain QAction. Each must end up with the matching kind of control.
    QAction *paste = group->addAction(m_icon, QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    QAction *separator = group->addSeparator();
    auto *edit = new QLineEdit;
    QWidgetAction *widgetAction = group->addWidget(m_icon, QStringLiteral("Find"), edit);
    auto *plain = new QAction(QStringLiteral("Cut"), group);
    group->addAction(plain);

    QCOMPARE(group->controlCount(), 4);
    QVERIFY(qobject_cast<RibbonButtonControl *>(group->controlByAction(paste)));
    QVERIFY(qobject_cast<RibbonColumnBreakControl *>(group->controlByAction(separator)));
    auto *wrapper = qobject_cast<RibbonWidgetControl *>(group->controlByAction(widgetAction));
    QVERIFY(wrapper);
    QCOMPARE(wrapper->contentWidget(), edit);
    QVERIFY(qobject_cast<RibbonButtonControl *>(group->controlByAction(plain)));

    // Adding the same control twice is ignored.
    group->addControl(group->control(0));
    QCOMPARE(group->controlCount(), 4);

    QPointer<RibbonControl> plainControl = group->controlByAction(plain);
    group->removeAction(plain);
    // Removing the action deletes its control immediately, not merely takes it out of the count.
    QVERIFY(plainControl.isNull());
    QCOMPARE(group->controlCount(), 3);

    // The widget's wrapper leaves the group; the widget stays the caller's.
    group->removeAction(widgetAction);
    QCOMPARE(group->controlCount(), 2);
    QVERIFY(!group->controlByAction(widgetAction));

    // A hosted widget that goes away takes its action out of the group.
    auto *spin = new QSpinBox;
    QWidgetAction *spinAction = group->addWidget(spin);
    QCOMPARE(group->controlCount(), 3);
    delete spin;
    // Only the pointer's value is compared, so this holds even if the action has already been
    // destroyed together with its widget.
    QVERIFY(!group->actions().contains(spinAction));
    QCOMPARE(group->controlCount(), 2);
}

void tst_RibbonGroup::reducedGroupOpensPopup()
{
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("Styles"));
    for (int i = 0; i < 3; ++i)
        group->addAction(m_icon, QStringLiteral("Style %1").arg(i), Qt::ToolButtonTextUnderIcon);
    // A page a pixel narrower than the group at its smallest unreduced size,
    // its controls as small as they go: the labels' widths follow the face.
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
    d->setCurrentSize(Size::GroupSmall);
    // Steps the controls down until a call reports that nothing more could shrink; the width
    // measured afterwards is the least the group takes without being reduced.
    while (d->adjustControlSizes(false)) {
    }
    const int smallest = group->sizeHint().width();
    // Back to large, so that the reduction checked below is the work of the page's layout and not
    // a leftover of the measuring.
    d->setCurrentSize(Size::GroupLarge);
    page.resize(smallest - 1, 120);
    page.show();
    page.updateLayout();
    QVERIFY2(group->isReduced(), qPrintable(QStringLiteral("%1 px wide").arg(page.width())));
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget *popup = d->popup(false);
    QVERIFY(popup);
    // Keeps processing events until the popup appears, as it may not be on the screen the moment
    // the click returns.
    QTRY_VERIFY(popup->isVisible());
    // The controls live in the popup while the group is reduced.
    QCOMPARE(group->control(0)->window(), popup);
    popup->close();
}

void tst_RibbonGroup::optionButtonInTitleBand()
{
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("Font"));
    for (int i = 0; i < 3; ++i)
        group->addControl(new FixedControl(QSize(40, 22)));
    QSignalSpy triggered(group, &RibbonGroup::actionTriggered);
    page.resize(600, 120);
    page.show();
    page.updateLayout();
    // The group holds only plain fixed controls here, so the one tool button to find is the option
    // button. It exists from the start and is merely hidden.
    QWidget *button = group->findChild<QToolButton *>();
    QVERIFY(button);
    QVERIFY(!button->isVisible());

    group->setOptionButtonVisible(true);
    page.updateLayout();
    QVERIFY(button->isVisible());
    // The title band is taken as 1.2 times the font's height: a height of 16 gives 19, and the
    // band below is then the bottom 20 pixels of the group.
    const int titleHeight = int(QFontMetrics(group->titleFont()).height() * 1.2);
    const QRect band(0, group->height() - titleHeight - 1, group->width(), titleHeight + 1);
    QVERIFY2(band.contains(button->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5 high")
                                                               .arg(button->x())
                                                               .arg(button->y())
                                                               .arg(button->width())
                                                               .arg(button->height())
                                                               .arg(group->height())));
    QVERIFY(button->geometry().right() > group->width() / 2);
    // Its action reaches the group's signal.
    group->optionButtonAction()->trigger();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(group->optionButtonAction()->objectName(), QStringLiteral("__kvr_Action_Option"));
}

// A reduced group shown as a window wider than its screen: the arrows step
// through screen-wide chunks of its controls, the last step only as far as
// the end, and hiding the window starts it at the beginning again.
void tst_RibbonGroup::groupWindowScrollsInChunks()
{
    RibbonPage page;
    const int width = 60;
    RibbonGroup *group = addOverfullGroup<FixedControl>(page, QStringLiteral("Wide"), width);
    const int available = kvr_availableGeometry(group).width();
    const int count = group->controlCount();
    QVERIFY(group->isReduced());
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);

    // Changing the window flag hides the widget and makes it top-level, so it has to be shown
    // again; it remains a child of the page, which still deletes it.
    group->setWindowFlag(Qt::Window);
    group->showMinimized();
    QVERIFY(group->isMinimized());
    QWidget *popup = d->popup(false);
    QVERIFY(popup);
    QVERIFY(popup->sizeHint().width() <= available);
    const int content = d->contentSize().width();
    QVERIFY2(content > 2 * available, qPrintable(QString::number(content)));
    // Unscrolled positions, kept as the reference: every later check expects a control at its home
    // minus the scroll offset.
    QList<int> home;
    for (int i = 0; i < count; ++i)
        home.append(group->control(i)->x());
    RibbonControl *first = group->control(0);
    RibbonControl *last = group->control(count - 1);
    QVERIFY(last->x() + width > available);

    QToolButton *left = d->m_buttonScrollLeft;
    QToolButton *right = d->m_buttonScrollRight;
    QVERIFY(left && right);
    QVERIFY(!left->isVisible());
    QVERIFY(right->isVisible());
    const RibbonRowMetrics metrics = d->metrics();
    const int height = metrics.rowHeight * metrics.rowCount + 4;
    // Each arrow is 14 wide but hangs one pixel over the group's edge, so 13 pixels of it are
    // inside.
    QCOMPARE(left->geometry(), QRect(-1, 0, 14, height));
    QCOMPARE(right->geometry(), QRect(group->width() - 13, 0, 14, height));

    // The chunks: the screen's width while more than that remains, then the rest.
    QList<int> chunks;
    // With content of 4140 on a screen of 1920 the chunks are 1920, 1920 and 300. Content wider
    // than two screens guarantees at least three.
    for (int rest = content; rest > 0; rest -= available)
        chunks.append(qMin(rest, available));
    QVERIFY(chunks.size() >= 3);

    const auto shownAt = [&](int offset) {
        for (int i = 0; i < count; ++i) {
            if (group->control(i)->x() != home.at(i) - offset)
                return false;
        }
        return true;
    };
    int index = 0;
    int offset = 0;
    int presses = 0;
    while (right->isVisible()) {
        QTest::mouseClick(right, Qt::LeftButton);
        // Mirrors the expected stepping. With 4140 on 1920 the offset goes 0, 1920 and then 2220,
        // cut from 3840 so that the content's end meets the screen's edge.
        offset = qMin(offset + chunks.at(index), content - available);
        index = qMin(index + 1, int(chunks.size()) - 1);
        QCOMPARE(d->m_scrollOffset, offset);
        QVERIFY(shownAt(offset));
        QVERIFY(left->isVisible());
        // The popup, which shows the controls scrolled, has the same arrows
        // at its own edges: it cut its content at both ends without them.
        QVERIFY(d->m_popupScrollLeft && d->m_popupScrollRight);
        QCOMPARE(d->m_popupScrollLeft->parentWidget(), popup);
        QVERIFY(!d->m_popupScrollLeft->isHidden());
        QCOMPARE(!d->m_popupScrollRight->isHidden(), right->isVisible());
        // QRect::right() is inclusive, so this leaves the popup's last pixel column free beside
        // the arrow.
        QCOMPARE(d->m_popupScrollRight->geometry().right(), popup->width() - 2);
        // Also bounds the loop: if the arrow failed to disappear, the test would fail here instead
        // of clicking for ever.
        QVERIFY(++presses <= chunks.size());
    }
    // The end of the content is on the screen, its beginning is not.
    QCOMPARE(offset, content - available);
    QVERIFY(last->x() + width <= available);
    QVERIFY(first->x() + width <= 0);

    while (left->isVisible()) {
        QTest::mouseClick(left, Qt::LeftButton);
        index = qMax(index - 1, 0);
        // The way back subtracts whole chunks and so need not stop where the way forward did: from
        // 2220 it goes to 300 and then to 0, not through 1920.
        offset = qMax(0, offset - chunks.at(index));
        QCOMPARE(d->m_scrollOffset, offset);
        QVERIFY(shownAt(offset));
        QVERIFY(right->isVisible());
        QVERIFY(--presses >= 0);
    }
    QCOMPARE(offset, 0);
    QCOMPARE(first->x(), home.first());

    // Scrolled away, then hidden: shown again, it starts at the beginning.
    QTest::mouseClick(right, Qt::LeftButton);
    QVERIFY(d->m_scrollOffset > 0);
    group->hide();
    // The reset belongs to hiding, so it is checked before the window is shown again.
    QCOMPARE(d->m_scrollOffset, 0);
    QCOMPARE(d->m_scrollIndex, 0);
    group->showMinimized();
    QVERIFY(shownAt(0));
    QVERIFY(right->isVisible());
    QVERIFY(!left->isVisible());
}

// Scrolled, a group shown as a window shows both arrows; they take room of
// their own beside the group's button, which paints nothing under them (they
// covered its title, "Shapes" read "hape").
void tst_RibbonGroup::groupWindowArrowsLeaveItsButton()
{
    RibbonPage page;
    RibbonGroup *group = addOverfullGroup<FixedControl>(page, QStringLiteral("Shapes"), 60);
    QVERIFY(group->isReduced());
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
    // Measured before the group becomes a window, when there are no arrows to make room for.
    const int bare = group->sizeHint().width();
    group->setWindowFlag(Qt::Window);
    group->showMinimized();
    // The content is more than two screens wide, so after one press some of it lies beyond either
    // side and both arrows are needed.
    QTest::mouseClick(d->m_buttonScrollRight, Qt::LeftButton);
    QToolButton *left = d->m_buttonScrollLeft;
    QToolButton *right = d->m_buttonScrollRight;
    QVERIFY(!left->isHidden() && !right->isHidden());
    // Room is made for the 13 pixels of each arrow that lie inside the group, not for its full 14.
    QCOMPARE(group->sizeHint().width(), bare + 2 * 13);

    group->resize(group->sizeHint().width(), group->height());
    // Puts the arrows at the edges of the new width before their geometry is read.
    d->updateGroupScroll();
    QImage image(group->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Empty render flags leave out the children and the window background, so only what the group
    // itself paints reaches the transparent image and any alpha above 0 is its own.
    group->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (const QToolButton *arrow : { left, right }) {
        // Clipped to the group, because the arrows overhang it by a pixel and reading outside the
        // image is invalid.
        const QRect under = arrow->geometry() & group->rect();
        for (int y = under.top(); y <= under.bottom(); ++y) {
            for (int x = under.left(); x <= under.right(); ++x)
                QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // The button itself is still painted between them.
    bool painted = false;
    // Guards against passing for the wrong reason: a group that painted nothing at all would
    // satisfy the loop above.
    for (int x = 13; x < group->width() - 13 && !painted; ++x)
        painted = qAlpha(image.pixel(x, group->height() / 2)) != 0;
    QVERIFY(painted);
    group->hide();
}

// The test defined further down still belongs to this translation unit; main() and the moc code
// need only its declaration in the class.
QTEST_MAIN(tst_RibbonGroup)
#include "tst_ribbongroup.moc"

// Scrolled, the popup's controls that reach past its sides are cut off inside
// its frame: drawn over it, their fragments hid its edges.
void tst_RibbonGroup::scrolledPopupKeepsItsFrame()
{
    RibbonPage page;
    // A width that the screen's is no multiple of: a control straddles each side.
    RibbonGroup *group = addOverfullGroup<SolidControl>(page, QStringLiteral("Shapes"), 70);
    QVERIFY(group->isReduced());
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
    group->setWindowFlag(Qt::Window);
    group->showMinimized();
    QTest::mouseClick(d->m_buttonScrollRight, Qt::LeftButton);
    QVERIFY(d->m_scrollOffset > 0);
    QWidget *popup = d->popup(false);
    QVERIFY(popup);
    popup->resize(popup->sizeHint());
    // Goes through global coordinates, so it works however deeply a control is nested inside the
    // popup.
    const auto inPopup = [popup](const QWidget *w) {
        return QRect(popup->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
    };
    bool straddles = false;
    for (int i = 0; i < group->controlCount(); ++i) {
        const QRect r = inPopup(group->control(i));
        // A control that starts left of the popup and ends inside it. Without one, nothing would
        // reach across that edge and the frame check would prove little.
        straddles = straddles || (r.left() < 0 && r.right() >= 0);
    }
    QVERIFY(straddles);

    const QImage image = popup->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    QStringList covered;
    for (const int x : { 0, popup->width() - 1 }) {
        for (int y = 0; y < popup->height(); ++y) {
            // The grabbed image is in device pixels while x and y are logical: at a ratio of 1.5,
            // x = 3 reads pixel 4.
            const QPoint p(qFloor(x * dpr), qFloor(y * dpr));
            if (image.pixel(p) == SolidControl::Ink)
                covered.append(QStringLiteral("%1,%2").arg(x).arg(y));
        }
    }
    // Compared as text, so that a failure lists the covered points.
    QCOMPARE(covered.join(QLatin1Char(' ')), QString());
    // Inside the frame the controls still show.
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            inside += image.pixel(x, y) == SolidControl::Ink ? 1 : 0;
    }
    // An image without any control in it would also have a clean frame, so some ink must be found.
    QVERIFY(inside > 0);
}
