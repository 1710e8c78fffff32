#pragma once

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace Kavrin {

struct StyleConfigIndex;

// What one style configuration file says for one colour theme. The style
// owns one and reloads it when the application look changes; painters,
// metrics and polish read it through the lookups below and never see XML.
//
// Class names are stored as the file wrote them. Lookups meet them in three
// forms: qualified (pixelMetric, styleHint, the sub-control colours: a name
// not beginning with "Q" gets "Kavrin::" in front), stripped (the widget
// lookups: meta-object names with "Kavrin::" removed) and literal.
class StyleConfig
{
public:
    // Metric and hint values holding this are passed over as if absent.
    static constexpr int NotSet = -23576;

    // Colour group -> colour role -> brush.
    using PaletteData = QHash<int, QHash<int, QBrush>>;

    struct MetricData
    {
        int value = NotSet;
        // The value is in pixels at 96 DPI and is scaled when looked up.
        bool scalableDpi = true;
    };

    struct WidgetData
    {
        PaletteData palette;
        QHash<QString, PaletteData> subControls;
        // -1 leaves the widget's setting alone, else 1 or 0.
        int hover = -1;
        int autoFillBackground = -1;
    };

    StyleConfig() = default;

    // Replaces everything with what path + "default_styleconfig.xml" (theme
    // "Default") or path + "styleconfig.xml" says for theme. False when the
    // file is missing or unreadable or its XML is broken; what was read
    // before an XML error stays.
    bool load(const QString &path, const QString &theme);
    void clear();

    int pixelMetric(const QWidget *widget, const QString &className, const QString &name,
                    int defaultValue, bool *found = nullptr) const;
    int styleHint(const QString &className, const QString &name, int defaultValue) const;

    // Palettes of the widget records that configure at least one colour,
    // keyed by the class name as written.
    QMap<QString, QPalette> getPaletteList() const;
    QPalette getWidgetPalette(const QString &className) const;
    // The palette of the nearest class in the widget's class chain that has one.
    QPalette getWidgetPalette(QWidget *widget) const;
    void setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role,
                              QPalette &palette) const;

    static void setWidgetAttribute(QWidget *widget, const WidgetData &data);
    // Applies the records of the whole class chain, base classes first.
    void updateWidgetAttribute(QWidget *widget) const;

    QColor standardColorPixmap(unsigned state) const;
    QString standardPixmapName(const QString &id, const QWidget *widget) const;
    QString widgetPixmapName(const QString &className, const QString &id) const;

    // A configured sub-control brush, else the application palette's for the class.
    QBrush brushSubControl(const QString &className, const QString &subControl,
                           QPalette::ColorGroup group, QPalette::ColorRole role) const;
    // A configured sub-control colour, else invalid: painters pick their own default.
    QColor colorSubControl(const QString &className, const QString &subControl,
                           QPalette::ColorGroup group, QPalette::ColorRole role) const;

    const QByteArray getMetaObjectClassName(const QString &className) const;

    PaletteData globalPalette;
    QHash<unsigned, QColor> colorStates;
    QHash<QString, QStringList> standardPixmaps;
    QHash<QString, int> globalHints;
    QHash<QString, MetricData> globalMetrics;
    QHash<QString, QHash<QString, QStringList>> widgetPixmaps;
    QHash<QString, QHash<QString, int>> widgetHints;
    QHash<QString, QHash<QString, MetricData>> widgetMetrics;
    QHash<QString, WidgetData> widgets;

private:
    const StyleConfigIndex &lookupIndex() const;
    const PaletteData *subControlPalette(const QString &className, const QString &subControl) const;

    // The metric, hint, sub-control and pixmap lookups run inside every
    // style query; they go through keys precomputed from the tables, made
    // again on the first lookup after a table changed.
    mutable std::shared_ptr<const StyleConfigIndex> index;
};

// The brush of group and role, or a default QBrush when either is missing.
QBrush kvr_paletteBrush(const StyleConfig::PaletteData &palette, int group, int role);

} // namespace Kavrin
