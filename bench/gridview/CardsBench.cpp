// Cards on screen: a horizontal card view over the generated model of 10,000
// rows x 3 columns, 1280x800, against a QListView in icon mode over the same
// model whose QStyledItemDelegate paints the same cards (title, and per field
// a caption and the value drawn as an item-view item):
//   vs-listview: <step> — one frame after a scroll by one line of cards, by
//     one page, or to one of 200 thumb positions drawn with a fixed seed. A
//     frame is the scroll bar's new value, the grid's row layout and the
//     whole widget rendered. Followed by the 95th percentile.
//   check: only the visible cards exist as primitives (the engine's pool
//     stays below a tenth of the rows), and both sides drew cards.
// Rounds are capped at 10: every round already holds 50 to 200 frames.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"

#include "GridViewBench.h"
#include "../BenchCases.h"
#include "../../tests/kavrin/grid/GeneratedTableModel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Kavrin;
using BenchCases::median;
using BenchCases::percentile;

namespace {

// Times how fast two views scroll through the same model and prints the median and the 95th
// percentile for each kind of step. The card grid is built and laid out first, because the list
// beside it takes its card size, margins and field heights from the grid. For each kind the
// positions come from each side's own scroll bar, and one frame sets the bar and renders into an
// image that is used again. Afterwards two checks look at the number of items the grid keeps and
// at the drawn pixels; cards() returns how many of them failed.
constexpr int Rows = 10000;
constexpr int Fields = 3;
constexpr int Width = 1280;
constexpr int Height = 800;
constexpr int Thumbs = 200;
constexpr int Steps = 50;
constexpr quint32 Seed = 71;

struct CardsGrid
{
    // The view type is set before view() is first used, as view() casts the root view without a
    // check. The events are run at the end so that the layout is ready when Peer reads its
    // measures.
    explicit CardsGrid(GeneratedTableModel *model)
    {
        grid.setViewType(CardGrid::CardView);
        grid.resize(Width, Height);
        // The widget counts as shown, so it is laid out and can be rendered, but no window appears
        // on the screen.
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        grid.show();
        view()->setModel(model);
        QApplication::processEvents();
    }
    GridCardView *view() const { return static_cast<GridCardView *>(grid.rootView()); }
    GridCardViewPrimitive *layout() const { return view()->layout(); }
    QScrollBar *bar() const { return grid.verticalScrollBar(); }
    // Runs the grid's row update at once, inside the timed frame. Without it the work could fall
    // outside the measured time, and the render could still show the rows of the former position.
    void settle() const { layout()->updateRowsScrollTimeout(); }
    // The flags leave out the window background, here and in Peer::render(), so neither side is
    // charged for filling it.
    void render(QImage *image) { grid.render(image, QPoint(), QRegion(), QWidget::DrawChildren); }

    CardGrid grid;
};

// Paints a card as the card view does: a box, a title, and a caption and a
// value per field.
class CardDelegate : public QStyledItemDelegate
{
public:
    CardDelegate(const QSize &card, int margin, int padding, int titleHeight, int captionWidth, int fieldHeight,
                 QObject *parent)
        : QStyledItemDelegate(parent), m_card(card), m_margin(margin), m_padding(padding),
          m_titleHeight(titleHeight), m_captionWidth(captionWidth), m_fieldHeight(fieldHeight)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_card; }

    // Works from the outside in: the margin gives the box, the padding the content, then come the
    // title and one line per field below it. Nothing is clipped to the box, so the heights passed
    // in must add up to the card's; Peer sees to that.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect box = option.rect.adjusted(m_margin, m_margin, -m_margin, -m_margin);
        painter->fillRect(box, option.palette.alternateBase());
        const QRect content = box.adjusted(m_padding, m_padding, -m_padding, -m_padding);
        const QRect title(content.left(), content.top(), content.width(), m_titleHeight);
        painter->fillRect(title, option.palette.light());
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Record %1").arg(index.row()));
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // QRect::bottom() is the last row inside the rectangle, so the first field starts one
        // below it.
        int y = title.bottom() + 1;
        for (int field = 0; field < Fields; ++field) {
            // The list has one item per row of the model, so the other columns are reached as
            // siblings of that item's index.
            const QModelIndex value = index.sibling(index.row(), field);
            const QRect caption(content.left(), y, m_captionWidth, m_fieldHeight);
            painter->setPen(option.palette.color(QPalette::ButtonText));
            painter->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                              index.model()->headerData(field, Qt::Horizontal).toString() + QLatin1Char(':'));
            QStyleOptionViewItem cell = option;
            // Fills the copied option with the text and features of this field. The changes below
            // have to come after it, or the model's decoration and alignment would be put back.
            initStyleOption(&cell, value);
            // The value takes what the caption leaves. With content from 0 to 99 and a caption 40
            // wide, whose right() is 39, it starts at 40 and is 99 - 39 = 60 wide.
            cell.rect = QRect(caption.right() + 1, y, content.right() - caption.right(), m_fieldHeight);
            cell.state &= ~QStyle::State_Selected;
            cell.decorationSize = QSize();
            cell.features &= ~QStyleOptionViewItem::HasDecoration;
            cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
            y += m_fieldHeight;
        }
    }

private:
    QSize m_card;
    int m_margin;
    int m_padding;
    int m_titleHeight;
    int m_captionWidth;
    int m_fieldHeight;
};

struct Peer
{
    // Needs a grid that is already laid out, since it copies the grid's measures. Both sides are
    // shown before the model is set, at the same size.
    Peer(GeneratedTableModel *model, const CardsGrid &like)
    {
        const GridCardViewPrimitive *layout = like.layout();
        const GridCardViewOptions *options = like.view()->cardOptions();
        const QSize card(layout->cardWidth(), layout->cardHeight(GridRow()));
        // Shares out the height left after the title and the margins and padding at top and
        // bottom. With a card of 100, a title of 20, a margin of 4 and a padding of 6, it is (100
        // - 20 - 20) / 3 = 20, and the last field ends at 90, where the lower padding begins. The
        // division drops a remainder, so the fields may end a pixel or two early but do not run
        // over.
        const int fieldHeight = Fields > 0
            ? (card.height() - options->itemTitleHeight() - 2 * (options->itemMargin() + options->itemPadding()))
                / Fields
            : 0;
        // setItemDelegate() does not take ownership, so the list is also made the delegate's
        // parent and deletes it.
        list.setItemDelegate(new CardDelegate(card, options->itemMargin(), options->itemPadding(),
                                              options->itemTitleHeight(), layout->captionWidth(), fieldHeight,
                                              &list));
        list.setViewMode(QListView::IconMode);
        // Icon mode lets items be moved about freely by default; fixed items keep to the grid of
        // cards.
        list.setMovement(QListView::Static);
        list.setResizeMode(QListView::Adjust);
        list.setUniformItemSizes(true);
        // The cells are exactly a card in size with no spacing, as the gaps between cards are the
        // margins that the delegate leaves inside each cell.
        list.setGridSize(card);
        list.setSpacing(0);
        // With this mode the bar counts pixels, which is what linePeer relies on when it uses a
        // card's height as one line.
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list.resize(Width, Height);
        list.setAttribute(Qt::WA_DontShowOnScreen);
        list.show();
        list.setModel(model);
        QApplication::processEvents();
    }
    QScrollBar *bar() const { return list.verticalScrollBar(); }
    void render(QImage *image) { list.render(image, QPoint(), QRegion(), QWidget::DrawChildren); }

    QListView list;
};

int cards(const GridViewBench::Options &options)
{
    int failures = 0;
    // A repeat of 0 still gives one round, and 50 gives ten.
    const int rounds = std::clamp(options.repeat, 1, 10);
    GeneratedTableModel model(Rows, Fields);
    CardsGrid ours(&model);
    Peer peer(&model, ours);
    // Both images are allocated once, outside the timed frames, so that the frames measure
    // scrolling and painting alone.
    QImage oursImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QImage peerImage(Width, Height, QImage::Format_ARGB32_Premultiplied);

    QRandomGenerator random(Seed);
    std::vector<double> fractions;
    for (int i = 0; i < Thumbs; ++i)
        fractions.push_back(random.generateDouble());
    // Turns the shared fractions into positions on one bar. The two bars count in different units,
    // so the fractions are what they have in common: 0.25 is 250 on a bar that ends at 1000 and
    // 5000 on one that ends at 20000. generateDouble() stays below 1, so no value passes the
    // maximum.
    auto thumbs = [&](const QScrollBar *bar) {
        std::vector<int> values;
        for (double fraction : fractions)
            values.push_back(int(fraction * bar->maximum()));
        return values;
    };

    // A line of cards: its rows at one scroll unit each in the grid, a card's
    // height in the peer's pixels.
    const int perLine = ours.layout()->cardsPerLine();
    const int lineOurs = ours.bar()->singleStep() * perLine;
    const int linePeer = ours.layout()->cardHeight(GridRow());
    // One kind of step: its name in the report and a function that lists the bar positions. The
    // flag says whether the bar is the grid's, which matters for "line", where the two sides step
    // by different amounts.
    struct Kind
    {
        const char *name;
        std::function<std::vector<int>(const QScrollBar *, bool)> values;
    };
    const std::vector<Kind> kinds{
        {"line",
         [&](const QScrollBar *bar, bool grid) {
             return GridViewBench::stepValues(bar, grid ? lineOurs : linePeer, Steps);
         }},
        {"page",
         [](const QScrollBar *bar, bool) { return GridViewBench::stepValues(bar, bar->pageStep(), Steps); }},
        {"thumb", [&](const QScrollBar *bar, bool) { return thumbs(bar); }},
    };
    for (const Kind &kind : kinds) {
        std::vector<int> a = kind.values(ours.bar(), true);
        std::vector<int> b = kind.values(peer.bar(), false);
        size_t nextA = 0;
        size_t nextB = 0;
        // The count follows the grid's list of positions: 200 thumb positions at 10 rounds make
        // 2000 frames.
        const int frames = int(a.size()) * rounds;
        // Each side is a pair of functions: an empty one, then the frame itself. The order fixes
        // the results, times[0] for the grid and times[1] for the list.
        const std::vector<std::vector<double>> times = BenchCases::sortedTimesMs(frames, {
            {[] {},
             [&] {
                 // The counter runs on over the rounds and the remainder brings it back to the
                 // start of the list. The peer wraps by the length of its own list, so the two
                 // lists may differ in length.
                 ours.bar()->setValue(a[nextA++ % a.size()]);
                 ours.settle();
                 ours.render(&oursImage);
             }},
            {[] {},
             [&] {
                 peer.bar()->setValue(b[nextB++ % b.size()]);
                 peer.render(&peerImage);
             }},
        });
        BenchCases::report("listview", kind.name, median(times[0]), median(times[1]), 3);
        std::printf("  p95 %s %.3f %.3f\n", kind.name, percentile(times[0], 0.95), percentile(times[1], 0.95));
        // Shows a kind's figures as soon as it is done, even when the output goes to a pipe, where
        // it would otherwise be buffered.
        std::fflush(stdout);
    }

    const int pool = ours.layout()->rowsLayoutEngine()->itemCount();
    // The limit is 10000 / 10 = 1000: a pool of 999 items passes and one of 1000 fails. The count
    // is taken after the thumb jumps, so items piled up by scrolling would show in it.
    const bool fewItems = pool < Rows / 10;
    std::printf("check: only visible cards exist: %d items for %d rows, %d a line: %s\n", pool, Rows, perLine,
                fewItems ? "yes" : "NO");
    failures += fewItems ? 0 : 1;

    // Both sides go back to the top, so the check and the saved pictures show the first cards and
    // not the last thumb position.
    ours.bar()->setValue(0);
    ours.settle();
    ours.render(&oursImage);
    peer.bar()->setValue(0);
    peer.render(&peerImage);
    // Counts pixels with a grey value below 128, looking at every second one both ways: 640 x 400
    // = 256000 samples of a 1280 x 800 image. The check asks for at least one on each side.
    auto inked = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return count;
    };
    const bool drawn = inked(oursImage) > 0 && inked(peerImage) > 0;
    std::printf("check: both drew cards: %s\n", drawn ? "yes" : "NO");
    failures += drawn ? 0 : 1;
    // The pictures are those rendered just above for the check; with no folder given, nothing is
    // written.
    if (!options.pngDir.isEmpty()) {
        QDir().mkpath(options.pngDir);
        oursImage.save(QDir(options.pngDir).filePath(QStringLiteral("cards-grid.png")));
        peerImage.save(QDir(options.pngDir).filePath(QStringLiteral("cards-peer.png")));
    }
    return failures;
}

} // namespace

GRIDVIEW_BENCH_SECTION(cards, "cards", cards);
