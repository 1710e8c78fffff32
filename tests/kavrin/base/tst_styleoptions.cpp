/*
 * Checks style options that extend Qt's own: the version and type they carry, what
 * qstyleoption_cast accepts, and what copying, assigning and moving keep. records_data() hides
 * each record type behind functions on QStyleOption, so that records() and recordCopies() run the
 * same steps on each row. The other slots cover what does not fit one row: title bars that share a
 * Qt type, default values, headers built from another option, and an event argument object that a
 * slot marks as handled. Slots share no state, so their order does not matter.
 */
#include "kavrin/base/AutoHideWindowStyleOption.h"
#include "kavrin/base/BackstageButtonStyleOption.h"
#include "kavrin/base/BaseEventArgs.h"
#include "kavrin/base/CaptionButtonStyleOption.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/DockPhantomStyleOption.h"
#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/base/GridHeaderStyleOption.h"
#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/base/RibbonFrameMenuStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/RibbonQuickAccessBarStyleOption.h"
#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/base/StyleOptionPopupTitleBar.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/StyleOptionWindowFrame.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/base/TitleBarStyleOption.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"

#include <QTextDocument>
#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

// One row per record: how to make it, set one own field and read it back,
// and the cast of its own kind.
struct RecordKind
{
    std::function<std::unique_ptr<QStyleOption>()> make;
    // The argument must really be this row's record: the function downcasts with static_cast,
    // which checks nothing.
    std::function<std::unique_ptr<QStyleOption>(const QStyleOption &)> copy;
    std::function<void(QStyleOption &, const QStyleOption &)> assign;
    // Must set the field to something other than its default, or marked would already hold on a
    // fresh record and prove nothing.
    std::function<void(QStyleOption &)> mark;
    std::function<bool(const QStyleOption &)> marked;
    std::function<const QStyleOption *(const QStyleOption *)> cast;
    std::function<QStyleOption *(QStyleOption *)> castMutable;
    // Qt's own option of the same type, as a widget would pass it.
    std::function<std::unique_ptr<QStyleOption>()> makeQt;
};

// Fills the row's functions for one record type. Record and QtOption are named by the caller while
// the two lambdas' types are deduced; as those take auto &, they reach the record's fields without
// naming its type.
template <typename Record, typename QtOption, typename Mark, typename Marked>
RecordKind kind(Mark mark, Marked marked)
{
    RecordKind k;
    k.make = [] { return std::unique_ptr<QStyleOption>(new Record); };
    k.copy = [](const QStyleOption &o) {
        // The downcast selects the record's own copy constructor, so fields beyond the Qt part are
        // copied too.
        return std::unique_ptr<QStyleOption>(new Record(static_cast<const Record &>(o)));
    };
    k.assign = [](QStyleOption &to, const QStyleOption &from) {
        // Both sides are downcast because assigning through QStyleOption references would run only
        // the base assignment and leave the record's own fields as they were.
        static_cast<Record &>(to) = static_cast<const Record &>(from);
    };
    // Captured by value, since the returned functions outlive the parameters of kind().
    k.mark = [mark](QStyleOption &o) { mark(static_cast<Record &>(o)); };
    k.marked = [marked](const QStyleOption &o) { return marked(static_cast<const Record &>(o)); };
    k.cast = [](const QStyleOption *o) -> const QStyleOption * { return qstyleoption_cast<const Record *>(o); };
    k.castMutable = [](QStyleOption *o) -> QStyleOption * { return qstyleoption_cast<Record *>(o); };
    k.makeQt = [] { return std::unique_ptr<QStyleOption>(new QtOption); };
    return k;
}

} // namespace

// Lets a QVariant hold a RecordKind, which test columns and QFETCH need. The macro specialises a
// Qt template, so it has to stand outside the namespace above.
Q_DECLARE_METATYPE(RecordKind)

class TestStyleOptions : public QObject
{
    Q_OBJECT

private slots:
    // Also feeds recordCopies(), so a new row is tested by both slots. Column names and types must
    // match the QFETCH calls there and in records().
    void records_data()
    {
        QTest::addColumn<RecordKind>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("version");
        // Title bars of one Qt type side by side: another version is a sibling.
        QTest::addColumn<bool>("exactVersion");

        // The values must be streamed in the order the columns were added. Rows that give no
        // version expect 101 and a cast that also takes later versions.
        const auto row = [](const char *name, RecordKind k, int type, int version = 101, bool exact = false) {
            QTest::newRow(name) << k << type << version << exact;
        };
        row("RibbonStyleOption",
            kind<RibbonStyleOption, QStyleOption>([](auto &o) { o.currentTabRect = QRect(1, 2, 3, 4); },
                                                  [](auto &o) { return o.currentTabRect == QRect(1, 2, 3, 4); }),
            QStyleOption::SO_Default);
        row("RibbonGroupStyleOption",
            kind<RibbonGroupStyleOption, QStyleOption>([](auto &o) { o.text = QStringLiteral("Clipboard"); },
                                                       [](auto &o) { return o.text == QLatin1String("Clipboard"); }),
            QStyleOption::SO_Default);
        row("RibbonGalleryItemStyleOption",
            kind<RibbonGalleryItemStyleOption, QStyleOption>([](auto &o) { o.labelHeight = 17; },
                                                             [](auto &o) { return o.labelHeight == 17; }),
            QStyleOption::SO_Default);
        row("RibbonQuickAccessBarStyleOption",
            kind<RibbonQuickAccessBarStyleOption, QStyleOption>([](auto &o) { o.quickAccessBarPosition = 2; },
                                                                [](auto &o) { return o.quickAccessBarPosition == 2; }),
            QStyleOption::SO_Default);
        row("RibbonFrameMenuStyleOption",
            kind<RibbonFrameMenuStyleOption, QStyleOption>([](auto &o) { o.margins = QMargins(1, 2, 1, 29); },
                                                           [](auto &o) { return o.margins == QMargins(1, 2, 1, 29); }),
            QStyleOption::SO_Default);
        row("RibbonBackstageStyleOption",
            kind<RibbonBackstageStyleOption, QStyleOption>([](auto &o) { o.menuWidth = 132; },
                                                           [](auto &o) { return o.menuWidth == 132; }),
            QStyleOption::SO_Default);
        row("AutoHideWindowStyleOption",
            kind<AutoHideWindowStyleOption, QStyleOption>([](auto &o) { o.position = 4; },
                                                          [](auto &o) { return o.position == 4; }),
            QStyleOption::SO_Default);
        row("DockPhantomStyleOption",
            kind<DockPhantomStyleOption, QStyleOption>([](auto &o) { o.tabRect = QRect(0, 0, 9, 9); },
                                                       [](auto &o) { return o.tabRect == QRect(0, 0, 9, 9); }),
            QStyleOption::SO_Default);
        row("DockMarkerStyleOption",
            kind<DockMarkerStyleOption, QStyleOptionComplex>([](auto &o) { o.markerFlags = 2; },
                                                             [](auto &o) { return o.markerFlags == 2; }),
            QStyleOption::SO_Complex);
        row("BackstageButtonStyleOption",
            kind<BackstageButtonStyleOption, QStyleOptionToolButton>([](auto &o) { o.flatStyle = true; },
                                                                     [](auto &o) { return o.flatStyle; }),
            QStyleOption::SO_ToolButton);
        row("CaptionButtonStyleOption",
            kind<CaptionButtonStyleOption, QStyleOptionToolButton>([](auto &o) { o.text = QStringLiteral("File"); },
                                                                   [](auto &o) { return o.text == QLatin1String("File"); }),
            QStyleOption::SO_ToolButton);
        row("RibbonSystemButtonStyleOption",
            kind<RibbonSystemButtonStyleOption, QStyleOptionToolButton>(
                [](auto &o) { o.toolButtonStyle = Qt::ToolButtonTextUnderIcon; },
                [](auto &o) { return o.toolButtonStyle == Qt::ToolButtonTextUnderIcon; }),
            QStyleOption::SO_ToolButton);
        row("DockTitleBarStyleOption",
            kind<DockTitleBarStyleOption, QStyleOptionDockWidget>([](auto &o) { o.buttonsSize = QSize(30, 12); },
                                                                  [](auto &o) { return o.buttonsSize == QSize(30, 12); }),
            QStyleOption::SO_DockWidget);
        row("GridEditorStyleOption",
            kind<GridEditorStyleOption, QStyleOptionViewItem>([](auto &o) { o.searchText = QStringLiteral("ab"); },
                                                              [](auto &o) { return o.searchText == QLatin1String("ab"); }),
            QStyleOption::SO_ViewItem);
        row("GridHeaderStyleOption",
            kind<GridHeaderStyleOption, QStyleOptionHeader>([](auto &o) { o.zoomFactor = 1.5; },
                                                            [](auto &o) { return o.zoomFactor == 1.5; }),
            QStyleOption::SO_Header);
        row("StyleOptionTab",
            kind<StyleOptionTab, QStyleOptionTab>([](auto &o) { o.closeButtonState = QStyle::State_Enabled; },
                                                  [](auto &o) { return o.closeButtonState == QStyle::State_Enabled; }),
            QStyleOption::SO_Tab);
        // This record and StyleOptionTab both have type SO_Tab, so the version alone tells them
        // apart: 201 here against 101 there.
        row("RibbonOptionHeaderStyleOption",
            kind<RibbonOptionHeaderStyleOption, QStyleOptionTab>([](auto &o) { o.lastTab = true; },
                                                                 [](auto &o) { return o.lastTab; }),
            QStyleOption::SO_Tab, 201);
        row("StyleOptionMenuScrollItem",
            kind<StyleOptionMenuScrollItem, QStyleOptionMenuItem>([](auto &o) { o.toolTip = QStringLiteral("tip"); },
                                                                  [](auto &o) { return o.toolTip == QLatin1String("tip"); }),
            QStyleOption::SO_MenuItem);
        // Pixmaps have no equality operator, so the size stands in for the content. The three
        // title bar rows have versions 101, 102 and 103 and must be exact: under an at-least rule
        // the window's cast for 101 would also take the popup's 102.
        row("StyleOptionPopupTitleBar",
            kind<StyleOptionPopupTitleBar, QStyleOptionTitleBar>([](auto &o) { o.pixmap = QPixmap(3, 3); },
                                                                 [](auto &o) { return o.pixmap.size() == QSize(3, 3); }),
            QStyleOption::SO_TitleBar, 102, true);
        row("StyleOptionWindowTitleBar",
            kind<StyleOptionWindowTitleBar, QStyleOptionTitleBar>(
                [](auto &o) { o.frameMargins = QMarginsF(1, 30, 1, 1); },
                [](auto &o) { return o.frameMargins == QMarginsF(1, 30, 1, 1); }),
            QStyleOption::SO_TitleBar, 101, true);
        row("StyleOptionWindowFrame",
            kind<StyleOptionWindowFrame, QStyleOptionFrame>([](auto &o) { o.windowRect = QRectF(0, 0, 640, 480); },
                                                            [](auto &o) { return o.windowRect == QRectF(0, 0, 640, 480); }),
            QStyleOption::SO_Frame);
        // The size is tested before at(0), which must not be called on an empty list.
        row("TitleBarStyleOption",
            kind<TitleBarStyleOption, QStyleOptionTitleBar>(
                [](auto &o) { o.contextData.append({QRect(1, 1, 5, 5), QStringLiteral("Table"), Qt::red, Qt::white}); },
                [](auto &o) { return o.contextData.size() == 1 && o.contextData.at(0).title == QLatin1String("Table"); }),
            QStyleOption::SO_TitleBar, 103, true);
        row("ToggleSwitchStyleOption",
            kind<ToggleSwitchStyleOption, QStyleOptionButton>([](auto &o) { o.stateText = QStringLiteral("On"); },
                                                              [](auto &o) { return o.stateText == QLatin1String("On"); }),
            QStyleOption::SO_Button);
    }

    // Version and type as painters test them; the record's cast accepts it
    // and any later version (only its own for the title bars), and refuses a
    // Qt option of the same type, an older version and every option of
    // another type.
    void records()
    {
        QFETCH(RecordKind, kind);
        QFETCH(int, type);
        QFETCH(int, version);
        QFETCH(bool, exactVersion);

        const std::unique_ptr<QStyleOption> record = kind.make();
        QCOMPARE(record->version, version);
        QCOMPARE(record->type, type);
        // A fresh record must read as unmarked; only then does a marked copy in recordCopies()
        // show that the field was carried over.
        QVERIFY(!kind.marked(*record));
        QCOMPARE(kind.cast(record.get()), record.get());
        QCOMPARE(kind.castMutable(record.get()), record.get());
        QCOMPARE(kind.cast(nullptr), nullptr);

        // Seven above is a version no row has, for example 108 for 101 or 208 for 201. The exact
        // casts refuse it; the others must take a newer record.
        record->version = version + 7;
        QCOMPARE(kind.cast(record.get()), exactVersion ? nullptr : record.get());
        // For two of the title bars this is a sibling's number: the ribbon's 103 becomes the
        // popup's 102, and the popup's 102 becomes the window's 101.
        record->version = version - 1;
        QCOMPARE(kind.cast(record.get()), nullptr);
        record->version = 1;
        QCOMPARE(kind.cast(record.get()), nullptr);

        const std::unique_ptr<QStyleOption> plain = kind.makeQt();
        // Equal types come first, so that the refusal below can only be due to the version.
        QCOMPARE(plain->type, type);
        QCOMPARE(kind.cast(plain.get()), nullptr);

        // Family records of every other type, at this record's version.
        for (int other : {int(QStyleOption::SO_Default), int(QStyleOption::SO_Button), int(QStyleOption::SO_Tab),
                          int(QStyleOption::SO_Complex), int(QStyleOption::SO_ToolButton),
                          int(QStyleOption::SO_TitleBar)}) {
            // An option with the record's own type and version is what the cast accepts, so it
            // does not belong among the foreign ones.
            if (other == type)
                continue;
            // Qt's general qstyleoption_cast takes an option of any type when the target's Type is
            // SO_Default, and any complex one when it is SO_Complex. The records must be stricter:
            // a version 101 option of type SO_Button may not pass as a RibbonStyleOption.
            QStyleOption foreign(version, other);
            QVERIFY2(!kind.cast(&foreign), qPrintable(QStringLiteral("type %1 accepted").arg(other, 0, 16)));
            QVERIFY(!kind.castMutable(&foreign));
        }
    }

    // A copy keeps the record's version, the Qt part and the own fields;
    // Qt's own copy constructors would fall back to version 1.
    void recordCopies()
    {
        QFETCH(RecordKind, kind);
        QFETCH(int, version);

        const std::unique_ptr<QStyleOption> record = kind.make();
        record->rect = QRect(3, 4, 50, 60);
        record->state = QStyle::State_Enabled | QStyle::State_MouseOver;
        kind.mark(*record);

        const std::unique_ptr<QStyleOption> copy = kind.copy(*record);
        QCOMPARE(copy->version, version);
        QCOMPARE(copy->type, record->type);
        QCOMPARE(copy->rect, record->rect);
        QCOMPARE(copy->state, record->state);
        QVERIFY(kind.marked(*copy));
        QVERIFY(kind.cast(copy.get()));

        // Assignment copies the fields and keeps the target's own version.
        const std::unique_ptr<QStyleOption> target = kind.make();
        // A different version on the source, 104 instead of 101 for most rows, is needed to see
        // whether assignment carries it over; with equal versions the check below could not fail.
        record->version = version + 3;
        kind.assign(*target, *record);
        QCOMPARE(target->version, version);
        QCOMPARE(target->rect, record->rect);
        QVERIFY(kind.marked(*target));
    }
    // Qt Test looks up data by slot name plus _data, so the table is passed on under this name.
    // The slot fetches only kind and version and ignores the other columns.
    void recordCopies_data() { records_data(); }

    // The window's, the popup's and the ribbon's title bars share Qt's type;
    // each cast takes only its own record, so a painter never reads one
    // record's fields over another's (the popup's is the shortest), while
    // Qt's own cast still takes all three for their Qt part.
    void titleBarSiblings_data()
    {
        // Numbers stand for the position in names here and in records, casts and mutableCasts in
        // the test, so all four arrays must list window, popup and ribbon in the same order.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const char *const names[] = { "window", "popup", "ribbon" };
        for (int from = 0; from < 3; ++from) {
            // Nine rows: three where from equals to and the cast must succeed, and six such as
            // "window as popup" where it must give null.
            for (int to = 0; to < 3; ++to)
                QTest::addRow("%s as %s", names[from], names[to]) << from << to;
        }
    }

    void titleBarSiblings()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        StyleOptionWindowTitleBar window;
        StyleOptionPopupTitleBar popup;
        TitleBarStyleOption ribbon;
        QStyleOption *const records[] = { &window, &popup, &ribbon };
        QStyleOption *option = records[from];

        const std::function<const QStyleOption *(QStyleOption *)> casts[] = {
            [](QStyleOption *o) { return qstyleoption_cast<const StyleOptionWindowTitleBar *>(o); },
            [](QStyleOption *o) { return qstyleoption_cast<const StyleOptionPopupTitleBar *>(o); },
            [](QStyleOption *o) { return qstyleoption_cast<const TitleBarStyleOption *>(o); },
        };
        // The cast to a mutable target is a template instantiation of its own, so it is checked
        // apart from the const one.
        const std::function<const QStyleOption *(QStyleOption *)> mutableCasts[] = {
            [](QStyleOption *o) { return qstyleoption_cast<StyleOptionWindowTitleBar *>(o); },
            [](QStyleOption *o) { return qstyleoption_cast<StyleOptionPopupTitleBar *>(o); },
            [](QStyleOption *o) { return qstyleoption_cast<TitleBarStyleOption *>(o); },
        };
        const QStyleOption *expected = from == to ? option : nullptr;
        QCOMPARE(casts[to](option), expected);
        QCOMPARE(mutableCasts[to](option), expected);
        // QStyleOptionTitleBar has version 1, and Qt's cast takes that type at any version from
        // there up, so 101, 102 and 103 all pass. Both sides are cast to the base pointer because
        // QCOMPARE wants matching types.
        QCOMPARE(static_cast<const QStyleOption *>(qstyleoption_cast<const QStyleOptionTitleBar *>(option)),
                 static_cast<const QStyleOption *>(option));
    }

    // Pins the values a record has before anyone fills it in, so changing a default in a record
    // means changing it here too.
    void defaults()
    {
        const RibbonStyleOption ribbon;
        QVERIFY(!ribbon.tabBarRect.isValid());
        QCOMPARE(ribbon.titleBarHeight, 0);
        QCOMPARE(ribbon.tabBarPosition, 1);
        QCOMPARE(ribbon.quickAccessBarPosition, 1);
        QVERIFY(!ribbon.contextColor.isValid());

        const RibbonGroupStyleOption group;
        QCOMPARE(group.iconSize, QSize(32, 32));
        QCOMPARE(int(group.subControls), int(QStyle::SC_ToolButton));
        QCOMPARE(int(group.features), 0x10);
        QCOMPARE(int(group.textAlignment), 0x84);
        QCOMPARE(group.textElideMode, Qt::ElideNone);

        QCOMPARE(RibbonBackstageStyleOption().menuWidth, -1);
        QCOMPARE(AutoHideWindowStyleOption().position, 1);
        const DockPhantomStyleOption phantom;
        QCOMPARE(phantom.borderWidth, 7);
        QCOMPARE(phantom.tabPosition, 1);
        QVERIFY(!phantom.outline);
        QCOMPARE(BackstageButtonStyleOption().document, nullptr);

        const GridHeaderStyleOption header;
        QCOMPARE(header.textElideMode, int(Qt::ElideRight));
        QCOMPARE(header.zoomFactor, 1.0);
        // Transparent is a valid colour with alpha 0 and does not equal a default QColor, which is
        // invalid like the ribbon's contextColor above.
        QCOMPARE(header.backgroundColor, QColor(Qt::transparent));
        QCOMPARE(header.document, nullptr);

        QCOMPARE(int(StyleOptionTab().closeButtonState), 0);
        QCOMPARE(RibbonOptionHeaderStyleOption().textAlignment, int(Qt::AlignLeft));

        const ToggleSwitchStyleOption toggle;
        QCOMPARE(toggle.orientation, Qt::Horizontal);
        QCOMPARE(int(toggle.textAlignment), int(Qt::AlignLeft));
        QCOMPARE(toggle.subControls, 0);
        QCOMPARE(toggle.shape, 4);
        // QCOMPARE allows doubles a small relative difference, so 0.4 need not match to the last
        // bit; against 0.0 that leaves no room and the value must be exactly zero.
        QCOMPARE(toggle.disabledOpacity, 0.4);
        QCOMPARE(toggle.animationProgress, 0.0);

        const StyleOptionWindowTitleBar title;
        QVERIFY(title.frameMargins.isNull());
        // A default Qt size is -1 by -1. 0 by 0 would already count as valid, so this tells an
        // unset size from an empty one.
        QVERIFY(!title.windowSize.isValid());
        QVERIFY(title.titleBarRect.isNull());
    }

    // Built from a header option as a grid column header would get it: the
    // Qt fields stay, the own fields are defaults, the version is the family's.
    void gridHeaderFromQtOption()
    {
        // Each field set here gets a value that differs from Qt's default, so a field the
        // constructor drops cannot go unnoticed.
        QStyleOptionHeader qt;
        qt.rect = QRect(10, 0, 80, 24);
        qt.text = QStringLiteral("Name");
        qt.icon = QIcon(QPixmap(4, 4));
        qt.textAlignment = Qt::AlignRight | Qt::AlignVCenter;
        qt.iconAlignment = Qt::AlignRight;
        qt.section = 3;
        qt.position = QStyleOptionHeader::Middle;
        qt.selectedPosition = QStyleOptionHeader::NextIsSelected;
        qt.sortIndicator = QStyleOptionHeader::SortDown;
        qt.orientation = Qt::Vertical;
        qt.state = QStyle::State_Sunken;

        const GridHeaderStyleOption header(qt);
        // The source carries Qt's own version; taking it over would make the cast at the end
        // refuse the header.
        QCOMPARE(header.version, 101);
        QCOMPARE(header.type, int(QStyleOption::SO_Header));
        QCOMPARE(header.rect, qt.rect);
        QCOMPARE(header.text, qt.text);
        // Icons have no equality operator, but copies of one icon share its cacheKey.
        QCOMPARE(header.icon.cacheKey(), qt.icon.cacheKey());
        QCOMPARE(header.textAlignment, qt.textAlignment);
        QCOMPARE(header.iconAlignment, qt.iconAlignment);
        QCOMPARE(header.section, 3);
        QCOMPARE(header.position, QStyleOptionHeader::Middle);
        QCOMPARE(header.selectedPosition, QStyleOptionHeader::NextIsSelected);
        QCOMPARE(header.sortIndicator, QStyleOptionHeader::SortDown);
        QCOMPARE(header.orientation, Qt::Vertical);
        QCOMPARE(header.state, QStyle::State_Sunken);
        QCOMPARE(header.zoomFactor, 1.0);
        QCOMPARE(header.document, nullptr);
        QCOMPARE(qstyleoption_cast<const GridHeaderStyleOption *>(&header), &header);
    }

    // Three source versions: the tab's usual 101, the base value 1, and 305, which lies above the
    // header's own 201 and would show up if it were copied.
    void ribbonHeaderFromTab_data()
    {
        QTest::addColumn<int>("sourceVersion");
        QTest::addRow("family tab") << 101;
        QTest::addRow("reset tab") << 1;
        QTest::addRow("later tab") << 305;
    }

    void ribbonHeaderFromTab()
    {
        QFETCH(int, sourceVersion);
        StyleOptionTab tab;
        tab.version = sourceVersion;
        tab.text = QStringLiteral("Home");
        tab.shape = QTabBar::RoundedSouth;
        tab.pixmapRect = QRect(1, 1, 8, 8);
        tab.closeButtonState = QStyle::State_Enabled | QStyle::State_Sunken;

        const RibbonOptionHeaderStyleOption header(tab);
        QCOMPARE(header.version, 201);
        QCOMPARE(header.type, int(QStyleOption::SO_Tab));
        QCOMPARE(header.text, tab.text);
        QCOMPARE(header.shape, QTabBar::RoundedSouth);
        QCOMPARE(header.pixmapRect, tab.pixmapRect);
        QCOMPARE(header.closeButtonState, tab.closeButtonState);
        QVERIFY(!header.firstTab);
        QCOMPARE(header.textAlignment, int(Qt::AlignLeft));

        // Painters tell the ribbon header apart by its version; as a family
        // tab it is still accepted.
        QCOMPARE(qstyleoption_cast<const RibbonOptionHeaderStyleOption *>(&header), &header);
        // Same type SO_Tab and 201 is at least 101, so the tab's cast takes the header.
        QCOMPARE(qstyleoption_cast<const StyleOptionTab *>(&header), &header);
        // The cast goes by type and version alone: a tab set to 305 passes as a ribbon header,
        // while 101 and 1 give null. The object is still a StyleOptionTab, so the result is only
        // compared and not read through.
        QCOMPARE(qstyleoption_cast<const RibbonOptionHeaderStyleOption *>(&tab), sourceVersion > 200 ? &tab : nullptr);
    }

    void moves()
    {
        StyleOptionTab tab;
        tab.text = QStringLiteral("Insert");
        StyleOptionTab moved(std::move(tab));
        QCOMPARE(moved.version, 101);
        QCOMPARE(moved.text, QLatin1String("Insert"));

        GridEditorStyleOption editor;
        editor.searchText = QStringLiteral("x");
        GridEditorStyleOption target;
        // A separate statement, because in the declaration this would be move construction, which
        // the tab above already covers.
        target = std::move(editor);
        QCOMPARE(target.version, 101);
        QCOMPARE(target.searchText, QLatin1String("x"));

        CaptionButtonStyleOption caption;
        caption.text = QStringLiteral("File");
        const CaptionButtonStyleOption movedCaption(std::move(caption));
        QCOMPARE(movedCaption.version, 101);
        QCOMPARE(movedCaption.type, int(QStyleOption::SO_ToolButton));
        QCOMPARE(movedCaption.text, QLatin1String("File"));
    }

    // A slot marks the event handled and the emitter sees it after the
    // signal returns.
    void eventArgsHandled()
    {
        BaseEventArgs args;
        QVERIFY(!args.isHandled());
        QCOMPARE(args.parent(), nullptr);
        // Sharing QObject's meta-object means the class declares none of its own, so it adds no
        // signals or slots and className() reports QObject.
        QCOMPARE(args.metaObject(), &QObject::staticMetaObject);

        QTimer emitter;
        // Emitter and context live in one thread, so the connection is direct and the lambda runs
        // before setObjectName() returns. The timer is never started; it only lends its signal. It
        // is declared after args and so destroyed first, which ends the connection before the
        // captured reference dies.
        connect(&emitter, &QTimer::objectNameChanged, this, [&args] { args.setHandled(true); });
        emitter.setObjectName(QStringLiteral("grid"));
        QVERIFY(args.isHandled());
        args.setHandled(false);
        QVERIFY(!args.isHandled());
    }
};

// Creates the application object before the slots run, which the pixmaps above need. The moc file
// below is included because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestStyleOptions)
#include "tst_styleoptions.moc"
