// The material surface over a colourful window, light and dark and in the
// colours of each studio theme: the window is painted through its backing
// store, as on screen, because the surface blurs what the window painted
// behind it.

#include "Gallery.h"

#include "kavrin/frame/MaterialWidget.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A busy background: a gradient, coloured discs and some text, so that the
// blur and the tint show.
class Scenery : public QWidget
{
public:
    explicit Scenery(bool dark)
        : m_dark(dark)
    {
        resize(480, 300);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, m_dark ? QColor(20, 30, 70) : QColor(255, 200, 120));
        gradient.setColorAt(1, m_dark ? QColor(70, 10, 60) : QColor(120, 200, 255));
        p.fillRect(rect(), gradient);
        const QColor colors[] = {QColor(230, 40, 40), QColor(40, 180, 60), QColor(40, 90, 230), QColor(250, 210, 0)};
        for (int i = 0; i < 8; ++i) {
            p.setBrush(colors[i % 4]);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPoint(40 + i * 58, 80 + (i % 3) * 70), 34, 34);
        }
        p.setPen(m_dark ? Qt::white : Qt::black);
        QFont font = p.font();
        font.setPointSize(16);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 250, width(), 40), Qt::AlignCenter, QStringLiteral("Behind the surface"));
    }

private:
    bool m_dark;
};

void paintMaterial(VhGallery::Gallery &g)
{
    struct Look
    {
        const char *state;
        bool dark;
        QColor tint;
        QColor text;
        int style;
    };
    QList<Look> looks = {{"light", false, QColor(243, 243, 243), QColor(20, 20, 20), VhGallery::FamilyLook},
                         {"dark", true, QColor(32, 32, 32), QColor(240, 240, 240), VhGallery::FamilyLook}};
    // The studio's property panel is such a surface, tinted in its theme's
    // window colour; the dark themes show it over a dark scene.
    for (const VhGallery::PanelLook &theme : VhGallery::panelLooks) {
        if (theme.look < 0)
            continue;
        const QPalette palette = VhGallery::applyPanelLook(theme);
        looks.append({theme.name, palette.color(QPalette::Window).lightness() < 128,
                      palette.color(QPalette::Window), palette.color(QPalette::WindowText), theme.look});
    }
    for (const Look &look : std::as_const(looks)) {
        VhGallery::applyStyle(look.style);
        Scenery window(look.dark);
        auto *material = new Kavrin::MaterialWidget(&window);
        material->setGeometry(150, 20, 300, 260);
        material->setTintColor(look.tint);
        auto *layout = new QVBoxLayout(material);
        auto *label = new QLabel(QStringLiteral("Material surface\ntint %1 % · noise %2 %")
                                     .arg(qRound(material->tintOpacity() * 100))
                                     .arg(qRound(material->noiseOpacity() * 100)),
                                 material);
        QPalette palette = label->palette();
        // The disabled group keeps the look's grey, which the disabled
        // picture shows.
        palette.setColor(QPalette::Active, QPalette::WindowText, look.text);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, look.text);
        label->setPalette(palette);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        QPaintDevice *device = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image) {
            g.fail();
            continue;
        }
        QImage image = static_cast<QImage *>(device)->copy();
        g.save(QStringLiteral("frame"), QStringLiteral("material"), QLatin1String(look.state), image);

        // The same surface disabled: a plain panel of its tint, its label
        // greyed.
        material->setEnabled(false);
        window.repaint();
        g.save(QStringLiteral("frame"), QStringLiteral("material"), QStringLiteral("%1-disabled").arg(look.state),
               static_cast<QImage *>(device)->copy());
    }
}

} // namespace

VH_GALLERY_AREA(40, "frame", paintMaterial);
