#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleText.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "studio/ComboBoxEdit.h"
#include "studio/ComponentFrame.h"
#include "studio/FontEditButton.h"
#include "studio/CompositionFrame.h"
#include "studio/ShapeFrame.h"
#include "studio/TextFrame.h"
#include "studio/VHFontStyleToolBar.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHPropLineEdit.h"

#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHash>
#include <QRadioButton>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QtTest>

namespace {

// Counts the paint events of the widgets it watches in one window, a step of
// events at a time. A step in which the window painted all of itself is left
// out, recognised by its paints covering the whole window: a repaint of what
// the window shows, not of what a refresh changed.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window)
        : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    void watch(QWidget *widget) { m_counts.insert(widget, 0); }
    int count(QWidget *widget) const { return m_counts.value(widget); }
    int wholeWindowSteps() const { return m_wholeWindowSteps; }
    void reset()
    {
        for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
            it.value() = 0;
        m_wholeWindowSteps = 0;
    }

    // Delivers the events waiting, as one step.
    void step()
    {
        m_painted = QRegion();
        m_stepCounts.clear();
        QCoreApplication::processEvents();
        if ((QRegion(m_window->rect()) - m_painted).isEmpty()) {
            ++m_wholeWindowSteps;
            return;
        }
        for (auto it = m_stepCounts.cbegin(); it != m_stepCounts.cend(); ++it)
            m_counts[it.key()] += it.value();
    }

    // Whether a pass of the event loop went by without the window laying
    // out, moving or painting anything.
    bool quietPass()
    {
        m_busy = false;
        QCoreApplication::processEvents();
        return !m_busy;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() != m_window)
            return false;
        if (type == QEvent::Paint) {
            m_busy = true;
            m_painted += static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(m_window, QPoint()));
            if (m_counts.contains(widget))
                ++m_stepCounts[widget];
        } else if (type == QEvent::LayoutRequest || type == QEvent::Resize || type == QEvent::Move
                   || type == QEvent::Show || type == QEvent::Hide || type == QEvent::UpdateRequest
                   || type == QEvent::MetaCall) {
            m_busy = true;
        }
        return false;
    }

private:
    QWidget *m_window;
    QHash<QWidget *, int> m_counts;
    QHash<QWidget *, int> m_stepCounts;
    QRegion m_painted;
    int m_wholeWindowSteps = 0;
    bool m_busy = false;
};

// "Box" and the text "Note" on the board, and the rectangle "Badge" made a
// component.
struct Window : StudioTest::CanvasFixture
{
    Window()
    {
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(40, 40, 80, 60), Qt::red);
        note = addShape(StyleObjectKind::Text, board, QStringLiteral("Note"), QRectF(40, 220, 160, 40), Qt::black);
        StyleText::cast(note)->setText(QStringLiteral("Hello world"));
        StyleObject *shape = addShape(StyleObjectKind::Rect, board, QStringLiteral("Badge"),
                                      QRectF(200, 120, 80, 60), Qt::blue);
        document->beginCommand(33, QStringLiteral("Badge"));
        document->makeComponent(StyleObjectRef(shape));
        document->endCommand(false);
        instance = document->object(document->selectedObject());
        open(QSize(1100, 800));
        properties = panel->propertyPanel();
    }

    StyleObject *box = nullptr;
    StyleObject *note = nullptr;
    StyleObject *instance = nullptr;
    VHDocumentPropertyPanel *properties = nullptr;
};

} // namespace

class tst_PropertyPanelRefresh : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StudioTest::installMessageHandler(); }
    void cleanup() { StudioTest::checkMessages(); }

    void dragStepRepaintsOnlyChangedFields_data();
    void dragStepRepaintsOnlyChangedFields();
    void refreshPutsTypedStateNameBack();
};

void tst_PropertyPanelRefresh::dragStepRepaintsOnlyChangedFields_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("studioStyle");
    QTest::addColumn<bool>("themeChange");
    QTest::addColumn<qreal>("pointSize"); // 0: the application's
    QTest::newRow("rectangle") << QStringLiteral("box") << false << false << 0.0;
    QTest::newRow("component") << QStringLiteral("instance") << false << false << 0.0;
    QTest::newRow("text") << QStringLiteral("note") << false << false << 0.0;
    QTest::newRow("rectangle, studio style") << QStringLiteral("box") << true << false << 0.0;
    QTest::newRow("text, studio style") << QStringLiteral("note") << true << false << 0.0;
    QTest::newRow("rectangle, studio style, theme changed between drags") << QStringLiteral("box") << true << true
                                                                          << 0.0;
    // Glyphs at fractions of a pixel.
    QTest::newRow("rectangle, font of 10.3 pt") << QStringLiteral("box") << false << false << 10.3;
    QTest::newRow("text, studio style, font of 7.6 pt") << QStringLiteral("note") << true << false << 7.6;
}

// A move-drag refreshes the panel on every step: the position fields follow
// the object, painted alone over what lies beneath them, and fields whose
// values stay are not painted again. What the window then shows of the panel
// is what a full repaint shows.
void tst_PropertyPanelRefresh::dragStepRepaintsOnlyChangedFields()
{
    QFETCH(QString, shown);
    QFETCH(bool, studioStyle);
    QFETCH(bool, themeChange);
    QFETCH(qreal, pointSize);
    const QString styleBefore = QApplication::style()->name();
    const auto restoreStyle = qScopeGuard([&] {
        if (studioStyle)
            QApplication::setStyle(styleBefore);
    });
    if (studioStyle)
        QApplication::setStyle(new Kavrin::AdobePhotoshopStyle);
    Window w;
    if (pointSize > 0) {
        QFont font = w.properties->font();
        font.setPointSizeF(pointSize);
        w.properties->setFont(font);
    }
    const bool component = shown == QLatin1String("instance");
    const bool text = shown == QLatin1String("note");
    StyleObject *object = component ? w.instance : text ? w.note : w.box;
    QVERIFY(object);
    w.document->select(StyleObjectRef(object));
    QCOMPARE(w.properties->currentObject(), object);
    QVERIFY(w.properties->shapeFrame()->isVisible());
    QCOMPARE(w.properties->componentFrame()->isVisible(), component);
    QCOMPARE(w.properties->textFrame()->isVisible(), text);

    ShapeFrame *shape = w.properties->shapeFrame();
    TextFrame *font = w.properties->textFrame();
    // The text frame's boxes search and lay out their lists when their
    // values are written.
    QWidget *unchanged[] = {shape->widthEdit(),
                            shape->heightEdit(),
                            w.properties->compositionFrame()->compositionBox(),
                            w.properties->componentFrame()->statesBox(),
                            font->fontButton(),
                            font->familyBox(),
                            font->styleBar(),
                            font->sizeBox(),
                            font->frameGroup(),
                            font->areaButton()};
    // Beneath the position fields: the panel and the frame paint nothing of
    // their own that changes with the values.
    QWidget *beneath[] = {w.properties, shape, font};
    QWidget *window = w.properties->window();
    PaintCounter paints(window);
    paints.watch(shape->screenXEdit());
    for (QWidget *widget : unchanged)
        paints.watch(widget);
    for (QWidget *widget : beneath)
        paints.watch(widget);
    const QPaintDevice *device = window->backingStore()->paintDevice();
    QCOMPARE(device->devType(), int(QInternal::Image));
    const auto shownPanel = [&] {
        return static_cast<const QImage *>(device)->copy(
            QRect(w.properties->mapTo(window, QPoint(0, 0)), w.properties->size()));
    };

    // One drag of three steps, once what the window had to lay out and paint
    // is done (a selection lays the panel out over several passes); what it
    // painted that it should not have.
    auto drag = [&]() -> QString {
        const QDeadlineTimer deadline(20000);
        while (!paints.quietPass()) {
            if (deadline.hasExpired())
                return QStringLiteral("the window kept laying out or painting");
        }
        const QString screenX = shape->screenXEdit()->text();
        const QPoint start = w.editor->mapFromViewport(w.editor->documentRectOf(object).center()).toPoint();
        QTest::mousePress(w.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(w.viewport(), start + QPoint(10, 0));
        QCoreApplication::processEvents();
        paints.reset();
        for (int step = 2; step <= 4; ++step) {
            QTest::mouseMove(w.viewport(), start + QPoint(10 * step, 0));
            paints.step();
        }
        QStringList failures;
        if (paints.count(shape->screenXEdit()) == 0)
            failures.append(QStringLiteral("the screen position was not painted"));
        for (QWidget *widget : unchanged) {
            if (paints.count(widget) != 0)
                failures.append(QLatin1String(widget->metaObject()->className()) + QStringLiteral(" painted"));
        }
        for (QWidget *widget : beneath) {
            if (paints.count(widget) != 0)
                failures.append(QLatin1String(widget->metaObject()->className()) + QStringLiteral(" painted beneath"));
        }
        if (!failures.isEmpty() && paints.wholeWindowSteps() > 0)
            failures.append(QStringLiteral("%1 of 3 steps left out, the window painted all of itself")
                                .arg(paints.wholeWindowSteps()));
        const QImage shown = shownPanel();
        w.properties->repaint();
        if (shownPanel() != shown)
            failures.append(QStringLiteral("the panel differs from a full repaint"));
        QTest::mouseRelease(w.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 0));
        if (shape->screenXEdit()->text() == screenX)
            failures.append(QStringLiteral("the screen position did not follow"));
        return failures.join(QStringLiteral("; "));
    };
    QString failure = drag();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The panel keeps what it painted beneath the fields: a new theme
    // changes all of it.
    if (themeChange) {
        auto *style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
        QVERIFY(style);
        style->setTheme(style->theme() == Kavrin::AdobePhotoshopStyle::Black ? Kavrin::AdobePhotoshopStyle::LightGray
                                                                             : Kavrin::AdobePhotoshopStyle::Black);
    }
    failure = drag();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// A state name typed and not confirmed goes back to the state's own on the
// next refresh, while the list stays as it was.
void tst_PropertyPanelRefresh::refreshPutsTypedStateNameBack()
{
    Window w;
    w.document->beginCommand(35, QStringLiteral("Badge"));
    StyleObject *linked = w.document->componentRepository()->editComponent(0).data();
    w.document->endCommand(false);
    QVERIFY(linked);
    w.properties->setObject(linked);
    ComboBoxEdit *states = w.properties->componentFrame()->statesBox();
    QLineEdit *line = states->lineEdit();
    QVERIFY(line);
    const QString name = states->currentText();
    const int count = states->count();
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Hover"));
    QCOMPARE(line->text(), QStringLiteral("Hover"));
    QCOMPARE(w.properties->objectChanged(nullptr), nullptr);
    QCOMPARE(line->text(), name);
    QCOMPARE(states->count(), count);
    QCOMPARE(w.document->stateName(StyleObjectRef(linked), w.document->activeStateIndex(StyleObjectRef(linked))),
             name);
}

QTEST_MAIN(tst_PropertyPanelRefresh)
#include "tst_propertypanelrefresh.moc"
