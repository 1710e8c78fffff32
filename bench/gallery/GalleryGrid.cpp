// The grid's drawing framework: a control with nested, scrolled (with its
// bars), masked and embedded primitives, one faded half-way and one with a
// drop shadow, under each application style and theme.

#include "Gallery.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/CustomShadowEffect.h"
#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

using namespace Kavrin;

namespace {

// The palette's Mid is too faint for a frame on the dark themes: the lines go
// from it towards the text until they stand out 3:1, with a margin, from every
// ground they part.
QColor lineColor(const QPalette &palette)
{
    const QColor from = palette.color(QPalette::Mid);
    const QColor to = palette.color(QPalette::WindowText);
    const QPalette::ColorRole grounds[] = {QPalette::Window, QPalette::Base, QPalette::AlternateBase,
                                           QPalette::Button};
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor line = kvr_mixColors(from, to, t);
        if (std::all_of(std::begin(grounds), std::end(grounds),
                        [&](QPalette::ColorRole role) { return kvr_contrastRatio(line, palette.color(role)) >= 3.2; }))
            return line;
    }
    return to;
}

// Fills itself with a palette role and writes its text in the matching one.
class Panel : public GraphicPrimitive
{
public:
    // Ground NoRole: text only, over what lies below.
    Panel(GraphicPrimitive *parent, const QRect &rect, QPalette::ColorRole ground, const QString &text = QString(),
          Qt::Alignment alignment = Qt::AlignVCenter)
        : GraphicPrimitive(parent)
        , m_ground(ground)
        , m_text(text)
        , m_alignment(alignment)
    {
        setRect(rect);
    }
    // Text only, over a ground this panel does not paint: the ink leans until
    // it reads there.
    void setSeenOver(const QColor &ground) { m_seenOver = ground; }
    void paintEvent(QPainter &painter) override
    {
        const QPalette &palette = control()->palette();
        if (m_ground != QPalette::NoRole)
            painter.fillRect(QRect(QPoint(0, 0), size()), palette.color(m_ground));
        if (m_text.isEmpty())
            return;
        const QPalette::ColorRole ink = m_ground == QPalette::Button ? QPalette::ButtonText
            : m_ground == QPalette::Highlight                         ? QPalette::HighlightedText
            : m_ground == QPalette::AlternateBase || m_ground == QPalette::Base ? QPalette::Text
                                                                                : QPalette::WindowText;
        QColor pen = palette.color(ink);
        if (m_seenOver.isValid())
            pen = StyleHelper::colorStandingOutOn(pen, m_seenOver, StyleHelper::TextReadable);
        painter.setPen(pen);
        kvr_drawText(&painter, m_text, boundedRect().adjusted(4, 2, -4, 0), int(m_alignment | Qt::AlignLeft));
    }

private:
    QPalette::ColorRole m_ground;
    QString m_text;
    Qt::Alignment m_alignment;
    QColor m_seenOver;
};

class Scrolled : public ScrollableGraphicPrimitive
{
public:
    Scrolled(GraphicPrimitive *parent, const QRect &rect)
        : ScrollableGraphicPrimitive(parent)
    {
        setRect(rect);
    }
    void paintEvent(QPainter &painter) override
    {
        painter.fillRect(QRect(QPoint(0, 0), size()), control()->palette().color(QPalette::Base));
    }
};

// A card with the family's drop shadow, rendered through the shared function.
class ShadowCard : public GraphicPrimitive
{
public:
    ShadowCard(GraphicPrimitive *parent, const QRect &rect)
        : GraphicPrimitive(parent)
    {
        setRect(rect);
    }
    void paintEvent(QPainter &painter) override
    {
        const QPalette &palette = control()->palette();
        QPixmap card(size());
        card.fill(Qt::transparent);
        {
            QPainter p(&card);
            const QRect face = QRect(QPoint(0, 0), size()).adjusted(10, 8, -14, -12);
            p.fillRect(face, palette.color(QPalette::Button));
            p.setPen(palette.color(QPalette::ButtonText));
            p.drawText(face, Qt::AlignCenter, QStringLiteral("Shadow"));
        }
        painter.drawPixmap(0, 0, kvr_renderPixmapWithEffect(card, new CustomShadowEffect, 1.0));
    }
};

// The host scroll area gives the primitives' bars their thickness.
class Host : public QAbstractScrollArea
{
public:
    Host()
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        // A child, not the viewport: the area would take the viewport's paint events.
        control = new Control;
        control->setParent(this);
        control->setGeometry(0, 0, 420, 270);
        resize(420, 270);
    }
    ~Host() override { delete control->rootPrimitive(); }

    class Control : public GraphicControl
    {
    public:
        using GraphicControl::setRoot;
    };
    Control *control;
};

void buildTree(Host &host)
{
    GraphicControl *control = host.control;
    struct Root : GraphicPrimitive
    {
        using GraphicPrimitive::GraphicPrimitive;
        void paintEvent(QPainter &painter) override
        {
            painter.fillRect(QRect(QPoint(0, 0), size()), control()->palette().color(QPalette::Window));
        }
    };
    auto *top = new Root(control, nullptr);
    host.control->setRoot(top);
    top->setRect(QRect(0, 0, 420, 270));
    const QPen line(lineColor(control->palette()), 1);

    // Nested and scrolled: a sheet of cells, scrolled by (40, 60), with a
    // header row that stays in place.
    auto *sheet = new Scrolled(top, QRect(10, 10, 260, 200));
    sheet->setBorder(1);
    sheet->setBorderPen(line);
    sheet->setViewSize(QSize(5 * 90, 1 + 16 * 28));
    sheet->setOverflow(ScrollableGraphicPrimitive::ScrollOverflowAuto);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 5; ++column) {
            auto *cell = new Panel(sheet, QRect(column * 90, 28 + row * 28, 90, 28),
                                   row % 2 ? QPalette::AlternateBase : QPalette::Base,
                                   QStringLiteral("Cell %1,%2").arg(row + 1).arg(column + 1));
            cell->setBorder(0, 1, 0, 1);
            cell->setBorderPen(line);
        }
    }
    for (int column = 0; column < 5; ++column) {
        auto *header = new Panel(sheet, QRect(column * 90, 0, 90, 28), QPalette::Button,
                                 QStringLiteral("Column %1").arg(column + 1));
        header->setBorder(0, 1, 0, 1);
        header->setBorderPen(line);
        ScrollableGraphicPrimitive::setFixedGPY(header, true);
    }
    sheet->updateLayout();
    sheet->scrollHor()->setValue(40);
    sheet->scrollVer()->setValue(60);

    // Masked: the lower half of the group's mask is cut away.
    auto *group = new Panel(top, QRect(280, 10, 130, 90), QPalette::Window, QString());
    group->setBorder(1);
    group->setBorderPen(line);
    group->mask().setRect(QRect(0, 0, 128, 44));
    auto *masked = new Panel(group, QRect(8, 8, 112, 70), QPalette::Highlight, QStringLiteral("Masked"), Qt::AlignTop);
    masked->setMasked(true);

    // Embedded: a real line edit inside the tree.
    auto *embed = new EmbedGraphicPrimitive(top);
    embed->setRect(QRect(280, 110, 130, 28));
    auto *edit = new QLineEdit(QStringLiteral("Embedded edit"));
    embed->setWidget(edit);

    // Faded half-way; the caption over it stays solid, in an ink that reads
    // on the blend (the window's text did not, at 3.6:1, in the Gray look).
    auto *fade = new Panel(top, QRect(280, 146, 130, 28), QPalette::Highlight);
    fade->setOpacity(0.5);
    auto *caption = new Panel(top, QRect(280, 146, 130, 28), QPalette::NoRole, QStringLiteral("Fade 50 %"));
    const QPalette &palette = control->palette();
    caption->setSeenOver(kvr_mixColors(palette.color(QPalette::Window), palette.color(QPalette::Highlight), 0.5));

    new ShadowCard(top, QRect(276, 180, 140, 60));
}

void paintGrid(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        Host host;
        host.setPalette(QApplication::palette());
        buildTree(host);
        g.grab(QStringLiteral("grid"), QStringLiteral("graphiccontrol"), state, &host);
    });
}

} // namespace

VH_GALLERY_AREA(700, "grid", paintGrid);
