#include "kavrin/base/StyleOptionPopupTitleBar.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/base/TitleBarStyleOption.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// The window's, the popup's and the ribbon's title bars share Qt's option
// type; every painter that takes one of them is handed each of the three.
enum Record { Window, Popup, Ribbon };

struct Painter
{
    const char *name;
    enum { Complex, Control } kind;
    uint code;
    // The record the painter reads its own fields from; -1 for none.
    int own;
};

const Painter painters[] = {
    { "CC_TitleBar", Painter::Complex, QStyle::CC_TitleBar, Window },
    { "CC_RibbonTitleBarWidget", Painter::Complex, CommonStyle::CC_RibbonTitleBarWidget, Ribbon },
    { "CE_RibbonTitleBarButton", Painter::Control, CommonStyle::CE_RibbonTitleBarButton, -1 },
};

void fillQtPart(QStyleOptionTitleBar &option, const QPalette &palette)
{
    option.rect = QRect(0, 0, 320, 30);
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.text = QStringLiteral("Layout.vhs");
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinMaxButtonsHint;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.titleBarState = 0;
}

// The record with its own fields set to what would show, if read.
std::unique_ptr<QStyleOptionTitleBar> makeRecord(int record, const QPalette &palette)
{
    std::unique_ptr<QStyleOptionTitleBar> option;
    switch (record) {
    case Window: {
        auto *window = new StyleOptionWindowTitleBar;
        window->titleBarRect = QRectF(0, 0, 320, 30);
        window->frameMargins = QMarginsF(1, 30, 1, 1);
        window->extendViewIntoTitleBar = true;
        window->windowSize = QSizeF(320, 200);
        option.reset(window);
        break;
    }
    case Popup: {
        auto *popup = new StyleOptionPopupTitleBar;
        popup->pixmap = QPixmap(8, 8);
        popup->pixmap.fill(Qt::red);
        option.reset(popup);
        break;
    }
    default: {
        auto *ribbon = new TitleBarStyleOption;
        ribbon->textRect = QRect(100, 0, 120, 30);
        ribbon->leftRect = QRect(0, 0, 100, 30);
        ribbon->alignment = Qt::AlignCenter;
        ribbon->contextData.append({ QRect(10, 0, 80, 30), QStringLiteral("Table"), QColor(0, 120, 60), Qt::white });
        option.reset(ribbon);
        break;
    }
    }
    fillQtPart(*option, palette);
    return option;
}

QImage paint(const QStyle &style, const Painter &painter, const QStyleOptionTitleBar &option)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 2, 3));
    QPainter p(&image);
    if (painter.kind == Painter::Complex)
        style.drawComplexControl(QStyle::ComplexControl(painter.code), &option, &p, nullptr);
    else
        style.drawControl(QStyle::ControlElement(painter.code), &option, &p, nullptr);
    return image;
}

} // namespace

class tst_TitleBarRecords : public QObject
{
    Q_OBJECT

private slots:
    void eachPainterEachRecord_data();
    void eachPainterEachRecord();
};

void tst_TitleBarRecords::eachPainterEachRecord_data()
{
    QTest::addColumn<int>("styleKind");
    QTest::addColumn<int>("painter");
    QTest::addColumn<int>("record");
    const char *const styles[] = { "common", "photoshop" };
    const char *const records[] = { "window", "popup", "ribbon" };
    for (int s = 0; s < 2; ++s) {
        for (int p = 0; p < int(std::size(painters)); ++p) {
            for (int r = Window; r <= Ribbon; ++r)
                QTest::addRow("%s %s %s", styles[s], painters[p].name, records[r]) << s << p << r;
        }
    }
}

// A painter given another title bar's record draws it as Qt's own title bar of
// the same Qt part: the cast refuses the record, so the painter never reads
// fields laid out for another record (past the end of the shorter popup's).
// Given its own record it draws what the record's fields say.
void tst_TitleBarRecords::eachPainterEachRecord()
{
    QFETCH(int, styleKind);
    QFETCH(int, painter);
    QFETCH(int, record);
    std::unique_ptr<QStyle> style;
    if (styleKind == 0)
        style = std::make_unique<CommonStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    else
        style = std::make_unique<AdobePhotoshopStyle>();
    const QPalette palette = style->standardPalette();
    const Painter &p = painters[painter];

    const std::unique_ptr<QStyleOptionTitleBar> option = makeRecord(record, palette);
    QStyleOptionTitleBar qt;
    fillQtPart(qt, palette);

    const QImage drawn = paint(*style, p, *option);
    const QImage asQt = paint(*style, p, qt);
    if (p.own == record)
        QVERIFY2(drawn != asQt, "the painter's own record draws as a Qt option");
    else
        QVERIFY2(drawn == asQt, "another title bar's record is read as the painter's own");
}

QTEST_MAIN(tst_TitleBarRecords)
#include "tst_titlebarrecords.moc"
