#include "PanelHost.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/primitives/GridWinShadowedPrimitive.h"

#include <QGraphicsDropShadowEffect>

using namespace Kavrin;
using namespace PanelTest;

namespace {

// A card in the palette's Button colour with a caption; counts its paints.
class Popup : public GridWinShadowedPrimitive
{
public:
    using GridWinShadowedPrimitive::GridWinShadowedPrimitive;
    void paintContent(QPainter *painter) override
    {
        ++contentPaints;
        painter->fillRect(QRect(QPoint(0, 0), size()), control()->palette().color(QPalette::Button));
        painter->setPen(control()->palette().color(QPalette::ButtonText));
        painter->drawText(QRect(QPoint(0, 0), size()), Qt::AlignCenter, caption);
    }
    using GridWinShadowedPrimitive::contentChanged;
    int contentPaints = 0;
    QString caption = QStringLiteral("Popup");
};

// The popup drawn as it is without any keeping: its content rendered through
// the shadow effect on every paint, over the same white ground.
QImage reference(const Popup &popup, const QSize &size)
{
    const int m = 50;
    QPixmap content(popup.width() + 2 * m, popup.height() + 2 * m);
    content.fill(Qt::transparent);
    {
        QPainter painter(&content);
        painter.translate(m, m);
        const_cast<Popup &>(popup).paintContent(&painter);
        painter.setPen(GridWinShadowedPrimitive::edgeColor(popup.control()->palette()));
        painter.drawRect(QRect(-1, -1, popup.width() + 1, popup.height() + 1));
    }
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(GridWinShadowedPrimitive::shadowColor(popup.control()->palette()));
    shadow->setOffset(0, 5);
    shadow->setBlurRadius(30);
    const QPixmap shadowed = kvr_renderPixmapWithEffect(content, shadow, 1.0);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(popup.left() - m, popup.top() - m, shadowed);
    return image;
}

} // namespace

class tst_GridWinShadowedPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shadowReachesBeyondRect();
    void keptPictureIsTheSame_data();
    void keptPictureIsTheSame();
    void edgeStandsOut_data();
    void edgeStandsOut();
};

void tst_GridWinShadowedPrimitive::shadowReachesBeyondRect()
{
    Host host(QSize(300, 240));
    auto *popup = new Popup(host.root);
    popup->setRect(QRect(80, 60, 140, 100));
    QCOMPARE(popup->clipRect(), QRect(30, 10, 240, 200));
    QVERIFY(host.show());
    const QImage image = host.picture();
    // Under the bottom edge, where the offset shadow is darkest, and beside it.
    QVERIFY(qGray(image.pixel(150, 60 + 100 + 4)) < 200);
    QVERIFY(qGray(image.pixel(80 - 4, 110)) < 250);
    // Far outside the shadow's reach: the ground.
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
    QCOMPARE(image.pixelColor(150, 110), host.control->palette().color(QPalette::Button));
}

void tst_GridWinShadowedPrimitive::keptPictureIsTheSame_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("renders");
    QTest::addRow("nothing") << QString() << 0;
    QTest::addRow("size") << QStringLiteral("size") << 1;
    QTest::addRow("palette") << QStringLiteral("palette") << 1;
    QTest::addRow("font") << QStringLiteral("font") << 1;
    QTest::addRow("content") << QStringLiteral("content") << 1;
}

// Repaints draw the kept picture until something it shows changes, and every
// paint has the pixels of a fresh render.
void tst_GridWinShadowedPrimitive::keptPictureIsTheSame()
{
    QFETCH(QString, change);
    QFETCH(int, renders);
    Host host(QSize(300, 240));
    auto *popup = new Popup(host.root);
    popup->setRect(QRect(80, 60, 140, 100));
    QVERIFY(host.show());
    QCOMPARE(host.picture(), reference(*popup, host.root->size()));
    const int first = popup->contentPaints;
    QCOMPARE(host.picture(), reference(*popup, host.root->size()));
    QCOMPARE(popup->contentPaints, first + 1); // the reference's own

    if (change == QStringLiteral("size")) {
        popup->setRect(QRect(80, 60, 120, 90));
    } else if (change == QStringLiteral("palette")) {
        QPalette palette = host.control->palette();
        palette.setColor(QPalette::Button, QColor(30, 90, 160));
        palette.setColor(QPalette::ButtonText, Qt::white);
        host.control->setPalette(palette);
    } else if (change == QStringLiteral("font")) {
        QFont font = host.control->font();
        font.setPixelSize(30);
        host.control->setFont(font);
    } else if (change == QStringLiteral("content")) {
        popup->caption = QStringLiteral("Changed");
        popup->contentChanged();
    }
    const int before = popup->contentPaints;
    const QImage now = host.picture();
    QCOMPARE(popup->contentPaints, before + renders);
    QCOMPARE(now, reference(*popup, host.root->size()));
}

void tst_GridWinShadowedPrimitive::edgeStandsOut_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("face");
    QTest::addRow("white") << QColor(0xffffff) << QColor(0xf0f0f0);
    QTest::addRow("dark gray") << QColor(0x454545) << QColor(0x535353);
    QTest::addRow("black") << QColor(0x292929) << QColor(0x333333);
}

// Over rows of any shade, the popup's edge stands out 3:1 from the rows
// beside it and its shadow shows under it: a grey shadow on dark rows showed
// nothing.
void tst_GridWinShadowedPrimitive::edgeStandsOut()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, face);
    Host host(QSize(300, 240));
    QPalette palette = host.control->palette();
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::AlternateBase, ground);
    palette.setColor(QPalette::Button, face);
    host.control->setPalette(palette);
    host.root->ground = ground;
    auto *popup = new Popup(host.root);
    popup->setRect(QRect(80, 60, 140, 100));
    QVERIFY(host.show());
    const QImage image = host.picture();
    // The strongest pixel just outside the left edge, against the rows.
    double edge = 1.0;
    for (int x = 76; x < 80; ++x)
        edge = qMax(edge, kvr_contrastRatio(image.pixelColor(x, 110), ground));
    QVERIFY2(edge >= 3.0, qPrintable(QStringLiteral("the edge stands out %1:1").arg(edge, 0, 'f', 2)));
    // Under the bottom edge, where the offset shadow is deepest, it darkens
    // the rows.
    const QColor shadow = image.pixelColor(150, 60 + 100 + 3);
    QVERIFY2(qGray(shadow.rgb()) < qGray(ground.rgb()) && kvr_contrastRatio(shadow, ground) >= 1.25,
             qPrintable(QStringLiteral("the shadow %1 on %2").arg(shadow.name(), ground.name())));
}

QTEST_MAIN(tst_GridWinShadowedPrimitive)
#include "tst_gridwinshadowedprimitive.moc"
