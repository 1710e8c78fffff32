#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/model/StyleObject.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "studio/AppearanceFrame.h"
#include "studio/RadiusCornersEditBox.h"
#include "studio/SDApplicationSettings.h"
#include "studio/TextFrame.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHScrollWidgetArea.h"
#include "studio/VHShortLineEdit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QRadioButton>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The narrowest the panel's host is meant to be.
constexpr int NarrowWidth = 300;

// A document window in Expert Mode over "Board" holding a rounded rectangle
// with a stroke, a text, a group and a component: every frame and field of
// the panel shows for one of them.
struct Window : StudioTest::CanvasFixture
{
    Window()
    {
        rectangle = addShape(StyleObjectKind::Rect, board, QStringLiteral("Card"), QRectF(20, 20, 200, 100), Qt::red);
        if (StyleRect *rect = StyleRect::cast(rectangle))
            rect->setCorners(StyleShapeCorners(12, 12, 12, 12));
        if (StyleShape *shape = StyleShape::cast(rectangle)) {
            StyleShapeStroke stroke = shape->stroke();
            stroke.setColor(QColor(Qt::black));
            stroke.setWidth(2);
            shape->setStroke(stroke);
        }
        text = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Text, StyleObjectRef(board),
                                      -1, QStringLiteral("Caption"));
        StyleText::cast(text)->setText(QStringLiteral("Good morning"));
        group = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group, StyleObjectRef(board),
                                       -1, QStringLiteral("Buttons"));
        addShape(StyleObjectKind::Rect, group, QStringLiteral("OK"), QRectF(0, 0, 96, 40), Qt::blue);
        StyleObject *badge = addShape(StyleObjectKind::Ellipse, board, QStringLiteral("Badge"),
                                      QRectF(250, 20, 48, 48), Qt::green);
        document->beginCommand(33, QStringLiteral("Badge"));
        document->makeComponent(StyleObjectRef(badge));
        document->endCommand(false);
        component = document->object(document->selectedObject());

        showWindow(QSize(1280, 760));
        settings->setExpertMode(true);
        panel->settingsUpdated(settings.get());
        properties = panel->propertyPanel();
        area = qobject_cast<VHScrollWidgetArea *>(properties->parentWidget()->parentWidget());
        QVERIFY(area);
        splitter = qobject_cast<QSplitter *>(area->parentWidget());
        QVERIFY(splitter);
    }

    // Gives the panel's host the width, as dragging the splitter would.
    void narrowTo(int width)
    {
        // The property panel is the last pane; the canvas before it takes the rest.
        QList<int> sizes = splitter->sizes();
        const int last = int(sizes.size()) - 1;
        sizes[last - 1] += sizes[last] - width;
        sizes[last] = width;
        splitter->setSizes(sizes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    StyleObject *rectangle = nullptr;
    StyleObject *text = nullptr;
    StyleObject *group = nullptr;
    StyleObject *component = nullptr;
    VHDocumentPropertyPanel *properties = nullptr;
    VHScrollWidgetArea *area = nullptr;
    QSplitter *splitter = nullptr;
};

QString describe(const QWidget *field)
{
    QString name = QString::fromLatin1(field->metaObject()->className());
    if (!field->toolTip().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(field->toolTip());
    else if (const auto *button = qobject_cast<const QAbstractButton *>(field); button && !button->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(button->text());
    for (const QWidget *up = field->parentWidget(); up; up = up->parentWidget()) {
        if (up->inherits("QFrame") && QByteArray(up->metaObject()->className()).endsWith("Frame")) {
            name += QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className());
            break;
        }
    }
    return name;
}

// What a user types into, picks or clicks, shown on the panel.
QList<QWidget *> shownFields(QWidget *panel)
{
    QList<QWidget *> fields;
    for (QWidget *widget : panel->findChildren<QWidget *>()) {
        const bool field = qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractButton *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSlider *>(widget);
        // A combo box's own line edit goes with the box.
        if (!field || !widget->isVisibleTo(panel) || qobject_cast<QComboBox *>(widget->parentWidget()))
            continue;
        fields.append(widget);
    }
    return fields;
}

// Moves each scroll bar as little as brings the field into the viewport, as
// a user dragging the bars would.
void scrollTo(VHScrollWidgetArea *area, QWidget *field)
{
    const QRect where(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
    const QRect view = area->viewport()->rect();
    auto bring = [](QScrollBar *bar, int low, int high, int viewLow, int viewHigh) {
        if (high > viewHigh)
            bar->setValue(bar->value() + high - viewHigh);
        else if (low < viewLow)
            bar->setValue(bar->value() - (viewLow - low));
    };
    bring(area->horizontalScrollBar(), where.left(), where.right(), view.left(), view.right());
    bring(area->verticalScrollBar(), where.top(), where.bottom(), view.top(), view.bottom());
}

} // namespace

class tst_PropertyPanelWidth : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        // Measured in the studio's own style, whose metrics decide the widths;
        // its fades off, so that a picture shows the bars at rest.
        auto *style = new Kavrin::AdobePhotoshopStyle;
        style->setTheme(Kavrin::AdobePhotoshopStyle::LightGray);
        style->setAnimationEnabled(false);
        QApplication::setStyle(style);
    }
    void cleanup() { StudioTest::checkMessages(); }

    void everyFieldReachable_data();
    void everyFieldReachable();
    void scrollBarShownWhenCut_data();
    void scrollBarShownWhenCut();
};

void tst_PropertyPanelWidth::everyFieldReachable_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("asked");
    for (const char *object : {"rectangle", "text", "group", "artboard", "component"}) {
        // The narrowest the panel is meant to go, and a drag of the splitter
        // past it, which stops where the fields still fit.
        QTest::addRow("%s at 300", object) << QString::fromLatin1(object) << NarrowWidth;
        QTest::addRow("%s at 150", object) << QString::fromLatin1(object) << 150;
    }
}

// At its narrowest width the panel shows every field whole, or scrolls to it.
void tst_PropertyPanelWidth::everyFieldReachable()
{
    QFETCH(QString, object);
    QFETCH(int, asked);
    Window window;
    if (QTest::currentTestFailed())
        return;
    StyleObject *shown = object == QLatin1String("rectangle") ? window.rectangle
        : object == QLatin1String("text")                     ? window.text
        : object == QLatin1String("group")                    ? window.group
        : object == QLatin1String("artboard")                 ? window.board
                                                              : window.component;
    QVERIFY(shown);
    window.document->select(StyleObjectRef(shown));
    QCOMPARE(window.properties->caption()->text(), shown->name());
    // Frames shown or hidden settle through posted layout requests, the
    // nested layouts one pass after the other.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.narrowTo(asked);
    if (asked == NarrowWidth)
        QCOMPARE(window.area->width(), NarrowWidth);
    else
        QVERIFY(window.area->width() <= NarrowWidth);

    // The fields the narrow panel used to cut, by object.
    QList<QWidget *> named;
    const AppearanceFrame *appearance = window.properties->appearanceFrame();
    const TextFrame *textFrame = window.properties->textFrame();
    if (object == QLatin1String("rectangle")) {
        named << appearance->penGapEdit() << appearance->radiusCornersBox()->edit(3) << appearance->fillPicker()
              << appearance->strokePicker();
    } else if (object == QLatin1String("text")) {
        named << textFrame->familyBox() << textFrame->sizeBox() << textFrame->areaButton();
    }
    const QList<QWidget *> fields = shownFields(window.properties);
    for (QWidget *field : named)
        QVERIFY2(fields.contains(field), qPrintable(describe(field) + QStringLiteral(" is not shown")));
    QVERIFY(fields.size() > 10);

    QWidget *viewport = window.area->viewport();
    QStringList cut;
    for (QWidget *field : fields) {
        scrollTo(window.area, field);
        const QRect where(field->mapTo(viewport, QPoint(0, 0)), field->size());
        if (!viewport->rect().contains(where))
            cut << QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(describe(field))
                       .arg(where.x())
                       .arg(where.y())
                       .arg(where.width())
                       .arg(where.height());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("outside the %1x%2 viewport: ")
                                           .arg(viewport->width())
                                           .arg(viewport->height())
                                       + cut.join(QStringLiteral("; "))));
}

void tst_PropertyPanelWidth::scrollBarShownWhenCut_data()
{
    QTest::addColumn<bool>("panel");
    QTest::newRow("property panel") << true;
    QTest::newRow("rows of fields") << false;
}

// Content cut at the bottom shows a bar at rest too, not only while it moves.
void tst_PropertyPanelWidth::scrollBarShownWhenCut()
{
    QFETCH(bool, panel);
    std::unique_ptr<Window> window;
    std::unique_ptr<VHScrollWidgetArea> own;
    VHScrollWidgetArea *area = nullptr;
    if (panel) {
        window = std::make_unique<Window>();
        if (QTest::currentTestFailed())
            return;
        window->document->select(StyleObjectRef(window->component));
        window->panel->resize(1280, 420);
        area = window->area;
    } else {
        own = std::make_unique<VHScrollWidgetArea>();
        auto *rows = new QWidget;
        rows->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
        auto *layout = new QVBoxLayout(rows);
        for (int i = 1; i <= 24; ++i)
            layout->addWidget(new QLineEdit(QStringLiteral("Row %1").arg(i)));
        own->setWidget(rows);
        own->resize(240, 260);
        own->show();
        QVERIFY(QTest::qWaitForWindowExposed(own.get()));
        area = own.get();
    }
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar *bar = area->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(bar->isVisibleTo(area));

    // The first picture is the bar's first paint; the second shows it at rest.
    area->grab();
    const QImage rest = area->grab().toImage();
    const QImage content = area->viewport()->grab().toImage();
    const QRect strip(bar->mapTo(area, QPoint(0, 0)), bar->size());
    const QPoint viewportOrigin = area->viewport()->mapTo(area, QPoint(0, 0));
    int drawn = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x) {
            if (rest.pixel(x, y) != content.pixel(x - viewportOrigin.x(), y - viewportOrigin.y()))
                ++drawn;
        }
    }
    // At least a thumb's worth: a few pixels wide, a page's share tall.
    QVERIFY2(drawn >= 3 * bar->height() * bar->pageStep() / (bar->maximum() + bar->pageStep()) / 2,
             qPrintable(QStringLiteral("%1 pixels of the bar drawn").arg(drawn)));
}

QTEST_MAIN(tst_PropertyPanelWidth)
#include "tst_propertypanelwidth.moc"
