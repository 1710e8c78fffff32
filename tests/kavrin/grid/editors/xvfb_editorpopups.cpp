// The combo fields' popups under the real pointer, on an X display with a
// window manager (run through the frame tests' run-xvfb.sh): a click on the
// arrow of a field near any edge of the screen opens its popup inside the
// screen, and a click outside closes it.

#include "common/XPointer.h"

#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/PictureComboBox.h"
#include "kavrin/grid/editors/TableComboBox.h"
#include "kavrin/grid/editors/TextComboBox.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// A frameless window holding one field, so that the field stands where the
// test puts it.
struct Host
{
    Host(const QString &kind, const QRect &geometry)
    {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setWindowTitle(kind);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        if (kind == QLatin1String("text")) {
            auto *text = new TextComboBox(&window);
            text->setText(QStringLiteral("Some words"));
            box = text;
        } else if (kind == QLatin1String("picture")) {
            auto *picture = new PictureComboBox(&window);
            QPixmap pixmap(40, 30);
            pixmap.fill(Qt::darkCyan);
            picture->setPixmap(pixmap);
            box = picture;
        } else {
            model.setColumnCount(2);
            for (int row = 0; row < 12; ++row)
                model.appendRow({new QStandardItem(QString::number(row)),
                                 new QStandardItem(QStringLiteral("Row %1").arg(row))});
            auto *table = new TableComboBox(&window);
            table->setModel(&model);
            table->setModelColumn(1);
            box = table;
        }
        layout->addWidget(box);
        window.setGeometry(geometry);
    }

    // The middle of the field's arrow, on the screen.
    QPoint arrow() const
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect rect =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        return box->mapToGlobal(rect.center());
    }

    QStandardItemModel model;
    QWidget window;
    CustomComboBox *box = nullptr;
};

// A point of the screen away from every given rectangle, on the bare desktop.
QPoint outside(const QRect &screen, const QList<QRect> &taken)
{
    const QList<QPoint> candidates{screen.center(), screen.topLeft() + QPoint(300, 300),
                                   screen.topRight() + QPoint(-300, 300), screen.bottomLeft() + QPoint(300, -300),
                                   screen.bottomRight() + QPoint(-300, -300)};
    for (const QPoint &point : candidates) {
        bool free = true;
        for (const QRect &rect : taken)
            free = free && !rect.adjusted(-20, -20, 20, 20).contains(point);
        if (free)
            return point;
    }
    return QPoint(-1, -1);
}

} // namespace

class xvfb_EditorPopups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void popupInsideScreenNearEveryEdge_data();
    void popupInsideScreenNearEveryEdge();
};

void xvfb_EditorPopups::initTestCase()
{
    // The popup then has its final geometry when it shows.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void xvfb_EditorPopups::popupInsideScreenNearEveryEdge_data()
{
    QTest::addColumn<QString>("kind");
    // The field's place: -1 at the left or top edge, 1 at the right or
    // bottom edge, 0 in the middle.
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    for (const char *kind : {"text", "picture", "table"}) {
        QTest::addRow("%s, top left", kind) << QString::fromLatin1(kind) << -1 << -1;
        QTest::addRow("%s, top", kind) << QString::fromLatin1(kind) << 0 << -1;
        QTest::addRow("%s, top right", kind) << QString::fromLatin1(kind) << 1 << -1;
        QTest::addRow("%s, right", kind) << QString::fromLatin1(kind) << 1 << 0;
        QTest::addRow("%s, bottom right", kind) << QString::fromLatin1(kind) << 1 << 1;
        QTest::addRow("%s, bottom", kind) << QString::fromLatin1(kind) << 0 << 1;
        QTest::addRow("%s, bottom left", kind) << QString::fromLatin1(kind) << -1 << 1;
        QTest::addRow("%s, left", kind) << QString::fromLatin1(kind) << -1 << 0;
    }
}

void xvfb_EditorPopups::popupInsideScreenNearEveryEdge()
{
    QFETCH(QString, kind);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Narrower than any popup, so that at the right edge it must move left.
    const QSize size(110, 26);
    const int left = horizontal < 0 ? screen.left() : horizontal > 0 ? screen.right() + 1 - size.width()
                                                                     : screen.center().x() - size.width() / 2;
    const int top = vertical < 0 ? screen.top() : vertical > 0 ? screen.bottom() + 1 - size.height()
                                                               : screen.center().y() - size.height() / 2;
    Host host(kind, QRect(QPoint(left, top), size));
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QTRY_VERIFY_WITH_TIMEOUT(XPointer::placed(&host.window), 20000);
    QCOMPARE(host.window.geometry(), QRect(QPoint(left, top), size));

    QVERIFY(XPointer::click(host.arrow()));
    QTRY_VERIFY_WITH_TIMEOUT(host.box->popup() && host.box->popup()->isVisible(), 20000);
    QPointer<CustomComboBoxPopup> popup = host.box->popup();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == popup, 20000);
    // Where X shows it, not only where the program asked for it.
    QTRY_VERIFY_WITH_TIMEOUT(XPointer::serverGeometry(QString::number(popup->winId())) == popup->geometry(), 20000);

    const QRect shown = popup->geometry();
    const QRect field(host.box->mapToGlobal(QPoint(0, 0)), host.box->size());
    QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("popup at %1,%2 %3x%4")
                                                    .arg(shown.x()).arg(shown.y()).arg(shown.width())
                                                    .arg(shown.height())));
    QVERIFY(!shown.intersects(field));
    QVERIFY(shown.height() >= popup->minimumHeight());
    // It opens next to the field: under it, or over it at the bottom.
    QVERIFY(shown.top() == field.bottom() + 1 || shown.bottom() == field.top() - 1);

    const QPoint away = outside(screen, {shown, host.window.geometry()});
    QVERIFY(away.x() >= 0);
    QVERIFY(XPointer::click(away));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 20000);
    // The click only closed the popup: the field is as it was.
    QVERIFY(!host.box->isModified());
}

QTEST_MAIN(xvfb_EditorPopups)
#include "xvfb_editorpopups.moc"
