/*
 * Loads a theme's XML style configuration into hash tables and answers questions about metrics,
 * hints, palettes, pixmaps and widget attributes by class name. load() empties the tables before a
 * StyleConfigReader fills them. Metrics, hints, standard pixmap names and subcontrol palettes are
 * looked up through StyleConfigIndex, a set of prehashed tables that lookupIndex() builds on first
 * need and again after a source table has changed. The remaining lookups search the hash tables
 * directly. Class names follow two conventions: indexed lookups add the family namespace to the
 * name they are given, while lookups along a widget's class chain remove it.
 */
#include "kavrin/styles/StyleConfig.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPixmapCache>
#include <QWidget>

#include "kavrin/styles/StyleConfigReader.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <array>
#include <vector>

namespace Kavrin {

namespace {

const QLatin1StringView familyPrefix("Kavrin::");
// The same text as familyPrefix in UTF-16, for hashing and comparing without a conversion. The two
// must stay equal, or qualifiedClassName() and the hashed lookups would disagree about a class.
constexpr QStringView familyPrefixView = u"Kavrin::";

// The qualified form of a class name: Qt classes keep their name, family
// classes get the namespace. A name that already carries it keeps it, so
// "RibbonBar" and "Kavrin::RibbonBar" are the same class.
QString qualifiedClassName(const QString &className)
{
    if (className.startsWith(QLatin1Char('Q')) || className.startsWith(familyPrefix))
        return className;
    return familyPrefix + className;
}

// Meta-object class names of the widget's chain, without the family
// namespace, from the most derived class up to (not including) stopAt.
QStringList strippedClassChain(const QWidget *widget, const QMetaObject *stopAt)
{
    QStringList names;
    // The widget must not be null. For a QPushButton with QObject as stopAt this gives
    // QPushButton, QAbstractButton, QWidget; a null stopAt adds QObject at the end.
    for (const QMetaObject *meta = widget->metaObject(); meta && meta != stopAt; meta = meta->superClass())
        names.append(QString::fromLatin1(meta->className()).remove(familyPrefix));
    return names;
}

// Builds a palette from configured groups: a role missing in a group comes
// from the group "All", then, for the other groups, from Active. Returns
// whether any colour was set.
bool resolvePalette(const StyleConfig::PaletteData &data, QPalette &palette)
{
    static const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };
    bool set = false;
    for (const QPalette::ColorGroup group : groups) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            QBrush brush = kvr_paletteBrush(data, group, role);
            // A default-constructed brush stands for "not configured" throughout. The fallbacks
            // read the configured data and not the palette being filled, so the order of the
            // groups doesn't matter. A role given only for Active thus reaches Disabled and
            // Inactive as well, whereas one given only for Disabled stays there.
            if (brush == QBrush())
                brush = kvr_paletteBrush(data, QPalette::All, role);
            if (brush == QBrush() && group != QPalette::Active)
                brush = kvr_paletteBrush(data, QPalette::Active, role);
            if (brush != QBrush()) {
                palette.setBrush(group, QPalette::ColorRole(role), brush);
                set = true;
            }
        }
    }
    return set;
}


// Lookup keys. String keys are hashed here with FNV-1a rather than through
// QHash, whose string hashing costs several times a whole lookup; a class name
// is hashed in its qualified form without building that string.
constexpr size_t FnvOffset = 14695981039346656037ull;
constexpr size_t FnvPrime = 1099511628211ull;

// Works through UTF-16 code units from a starting hash, so calls can be chained: hashing
// "Kavrin::" and continuing with "RibbonBar" gives the same result as hashing "Kavrin::RibbonBar"
// in one go. qualifiedClassHash() relies on this to match storedClassHash().
size_t fnv(size_t hash, QStringView text)
{
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= FnvPrime;
    }
    return hash;
}

// Has to apply the same test as qualifiedClassName(), since the hashed lookups stand in for a
// search with the name that function builds.
bool needsPrefix(QStringView className)
{
    return !className.startsWith(u'Q') && !className.startsWith(familyPrefixView);
}

// Hash of a stored class name, which is matched as written.
size_t storedClassHash(QStringView stored)
{
    return fnv(FnvOffset, stored);
}

// Hash of the qualified form of a class name a caller gives.
size_t qualifiedClassHash(QStringView className)
{
    return needsPrefix(className) ? fnv(fnv(FnvOffset, familyPrefixView), className) : fnv(FnvOffset, className);
}

bool qualifiedEquals(QStringView stored, QStringView className)
{
    if (!needsPrefix(className))
        return stored == className;
    // Compares piece by piece to avoid building the qualified string. "Kavrin::RibbonBar" has 17
    // characters, the 8 of the prefix plus the 9 of "RibbonBar". Any name that hashes alike must
    // also compare equal here, or a stored entry would not be found.
    return stored.size() == familyPrefixView.size() + className.size() && stored.startsWith(familyPrefixView)
        && stored.mid(familyPrefixView.size()) == className;
}

// The separator keeps the boundary between the two keys in the hash, so "ab" with "c" and "a" with
// "bc" feed it different text. A collision costs only a comparison, because lookups check both
// strings as well.
size_t pairHash(size_t first, QStringView second)
{
    return fnv(fnv(first, u"\x1f"), second);
}

} // namespace

// Named, not anonymous: the index below holds these and has external linkage.
namespace StyleConfigTables {

// Open addressing over precomputed hashes; keys are unique by construction.
template<typename T>
class FlatTable
{
public:
    // Tables with a single key leave second empty. The stored hash is compared before the strings,
    // which rules out nearly all other entries cheaply.
    struct Slot
    {
        size_t hash = 0;
        QString first;
        QString second;
        T value{};
        bool used = false;
    };

    // Must be called before insert() and with the full number of entries, as the table never
    // grows. The capacity is a power of two, so that the mask can replace a division, and at least
    // twice the count: 5 entries give 16 slots, none give 8. At least half the slots stay free,
    // which is what ends the probing in insert() and find(). Calling it again discards the
    // contents.
    void reserve(qsizetype count)
    {
        size_t capacity = 8;
        while (capacity < size_t(count) * 2)
            capacity <<= 1;
        buckets.assign(capacity, Slot());
        mask = capacity - 1;
    }

    // Doesn't look for an equal key. A second entry with the same key would land in a later slot
    // and never be found.
    void insert(size_t hash, const QString &first, const QString &second, const T &value)
    {
        size_t i = hash & mask;
        while (buckets[i].used)
            i = (i + 1) & mask;
        buckets[i] = Slot{ hash, first, second, value, true };
    }

    // Starts at the hash's home slot and walks on, wrapping at the end, until the key or a free
    // slot turns up. Entries are never removed singly, so a free slot proves that the key is
    // absent. The pointer returned points into the table and lasts until the table is refilled or
    // destroyed.
    template<typename Equal>
    const T *find(size_t hash, Equal &&equal) const
    {
        if (buckets.empty())
            return nullptr;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = buckets[i];
            if (!slot.used)
                return nullptr;
            if (slot.hash == hash && equal(slot))
                return &slot.value;
        }
    }

private:
    std::vector<Slot> buckets;
    size_t mask = 0;
};

// The order ties these to StandardPixmapFiles::bySuffix: entry s there holds the file for suffix s
// here, so the two must have the same length.
const QString standardSizeSuffixes[] = { QStringLiteral("9x9.png"), QStringLiteral("11x11.png"),
                                         QStringLiteral("13x13.png"), QStringLiteral("18x18.png") };

struct StandardPixmapFiles
{
    // The first file containing each of the known suffixes.
    std::array<QString, 4> bySuffix;
    // The complete list, for suffixes outside the known four. It points into the standardPixmaps
    // copy held by the index and lives as long as that does.
    const QStringList *files = nullptr;
};

} // namespace StyleConfigTables

using StyleConfigTables::FlatTable;
using StyleConfigTables::StandardPixmapFiles;
using StyleConfigTables::standardSizeSuffixes;

struct StyleConfigIndex
{
    explicit StyleConfigIndex(const StyleConfig &config);
    bool matches(const StyleConfig &config) const;

    // Copies sharing their data with the configuration's tables: once a
    // table changes it no longer shares, and the index is made again.
    QHash<QString, StyleConfig::MetricData> globalMetrics;
    QHash<QString, QHash<QString, StyleConfig::MetricData>> widgetMetrics;
    QHash<QString, int> globalHints;
    QHash<QString, QHash<QString, int>> widgetHints;
    QHash<QString, QStringList> standardPixmaps;
    QHash<QString, StyleConfig::WidgetData> widgets;

    FlatTable<StyleConfig::MetricData> metrics;
    FlatTable<StyleConfig::MetricData> classMetrics;
    FlatTable<int> hints;
    FlatTable<int> classHints;
    // The pointers refer to palettes inside the widgets copy above, which keeps them alive even
    // after the configuration's own table has changed.
    FlatTable<const StyleConfig::PaletteData *> subControls;
    FlatTable<StandardPixmapFiles> pixmaps;
};

// Walks its own copies through const iterators and std::as_const only. A non-const begin() would
// detach a copy from the configuration's table, matches() would then fail, and the index would be
// rebuilt at every lookup.
StyleConfigIndex::StyleConfigIndex(const StyleConfig &config)
    : globalMetrics(config.globalMetrics)
    , widgetMetrics(config.widgetMetrics)
    , globalHints(config.globalHints)
    , widgetHints(config.widgetHints)
    , standardPixmaps(config.standardPixmaps)
    , widgets(config.widgets)
{
    metrics.reserve(globalMetrics.size());
    for (auto it = globalMetrics.cbegin(); it != globalMetrics.cend(); ++it)
        metrics.insert(fnv(FnvOffset, it.key()), it.key(), QString(), *it);

    // The entries of all classes share one flat table, so they are counted first: its capacity is
    // fixed by reserve().
    qsizetype count = 0;
    for (const auto &perClass : std::as_const(widgetMetrics))
        count += perClass.size();
    classMetrics.reserve(count);
    for (auto cls = widgetMetrics.cbegin(); cls != widgetMetrics.cend(); ++cls) {
        for (auto it = cls->cbegin(); it != cls->cend(); ++it)
            classMetrics.insert(pairHash(storedClassHash(cls.key()), it.key()), cls.key(), it.key(), *it);
    }

    hints.reserve(globalHints.size());
    for (auto it = globalHints.cbegin(); it != globalHints.cend(); ++it)
        hints.insert(fnv(FnvOffset, it.key()), it.key(), QString(), *it);

    count = 0;
    for (const auto &perClass : std::as_const(widgetHints))
        count += perClass.size();
    classHints.reserve(count);
    for (auto cls = widgetHints.cbegin(); cls != widgetHints.cend(); ++cls) {
        for (auto it = cls->cbegin(); it != cls->cend(); ++it)
            classHints.insert(pairHash(storedClassHash(cls.key()), it.key()), cls.key(), it.key(), *it);
    }

    count = 0;
    for (const auto &record : std::as_const(widgets))
        count += record.subControls.size();
    subControls.reserve(count);
    for (auto record = widgets.cbegin(); record != widgets.cend(); ++record) {
        for (auto it = record->subControls.cbegin(); it != record->subControls.cend(); ++it)
            subControls.insert(pairHash(storedClassHash(record.key()), it.key()), record.key(), it.key(), &*it);
    }

    pixmaps.reserve(standardPixmaps.size());
    for (auto it = standardPixmaps.cbegin(); it != standardPixmaps.cend(); ++it) {
        StandardPixmapFiles files;
        // Taken from the index's own table and not from the constructor argument, so the address
        // stays valid when the configuration changes.
        files.files = &*it;
        for (size_t s = 0; s < files.bySuffix.size(); ++s) {
            // A suffix found in no file leaves its entry as an empty string, which
            // standardPixmapName() returns as "none".
            for (const QString &file : *it) {
                if (file.contains(standardSizeSuffixes[s])) {
                    files.bySuffix[s] = file;
                    break;
                }
            }
        }
        pixmaps.insert(fnv(FnvOffset, it.key()), it.key(), QString(), files);
    }
}

// Compares only whether the data is shared, not the contents, so it is cheap enough for every
// lookup. Because the index holds a second reference, any write to a table of the configuration
// detaches that table first and shows up here. A table added to the index has to be added to this
// test too.
bool StyleConfigIndex::matches(const StyleConfig &config) const
{
    return globalMetrics.isSharedWith(config.globalMetrics) && widgetMetrics.isSharedWith(config.widgetMetrics)
        && globalHints.isSharedWith(config.globalHints) && widgetHints.isSharedWith(config.widgetHints)
        && standardPixmaps.isSharedWith(config.standardPixmaps) && widgets.isSharedWith(config.widgets);
}

// A missing group and a missing role both give a default brush, which callers compare against to
// try their next fallback.
QBrush kvr_paletteBrush(const StyleConfig::PaletteData &palette, int group, int role)
{
    const auto roles = palette.constFind(group);
    if (roles == palette.cend())
        return QBrush();
    return roles->value(role);
}

bool StyleConfig::load(const QString &path, const QString &theme)
{
    // Cached pixmaps were made from the old configuration's files and colours.
    QPixmapCache::clear();
    // Done before any check, so a load that finds no file leaves an empty configuration and not
    // the previous theme's values.
    clear();
    if (path.isEmpty())
        return false;

    // The name is appended without a separator, so a directory has to end in a slash: "themes/"
    // gives "themes/styleconfig.xml".
    const QString fileName = path
        + (theme == u"Default" ? QLatin1StringView("default_styleconfig.xml") : QLatin1StringView("styleconfig.xml"));
    const QFileInfo info(fileName);
    if (!info.suffix().isEmpty() && !info.exists())
        return false;

    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;

    StyleConfigReader reader(path, theme, this);
    return reader.read(&file);
}

void StyleConfig::clear()
{
    globalPalette.clear();
    colorStates.clear();
    standardPixmaps.clear();
    globalHints.clear();
    globalMetrics.clear();
    widgetPixmaps.clear();
    widgetHints.clear();
    widgetMetrics.clear();
    widgets.clear();
    // Releases the copies of the old tables, which would otherwise stay in memory until the next
    // lookup. Pointers obtained from subControlPalette() may not be used after this.
    index.reset();
}

// The reference is good until the configuration changes and is looked up again, or is cleared, so
// callers use it at once and don't store it.
const StyleConfigIndex &StyleConfig::lookupIndex() const
{
    if (!index || !index->matches(*this))
        index = std::make_shared<const StyleConfigIndex>(*this);
    return *index;
}

int StyleConfig::pixelMetric(const QWidget *widget, const QString &className, const QString &name,
                             int defaultValue, bool *found) const
{
    if (found)
        *found = false;
    if (name.isEmpty())
        return defaultValue;

    // As a lookup of qualified name, then name, in widgetMetrics, then of
    // name in globalMetrics.
    const StyleConfigIndex &keys = lookupIndex();
    const MetricData *entry = keys.classMetrics.find(pairHash(qualifiedClassHash(className), name), [&](const auto &slot) {
        return slot.second == name && qualifiedEquals(slot.first, className);
    });
    // NotSet counts as absent even where an entry exists. A class entry of NotSet with a global
    // value of 4 gives 4; if the global one is NotSet too, the default is returned and found stays
    // false.
    if (!entry || entry->value == NotSet) {
        entry = keys.metrics.find(fnv(FnvOffset, name), [&](const auto &slot) { return slot.first == name; });
        if (!entry || entry->value == NotSet)
            return defaultValue;
    }

    if (found)
        *found = true;
    // Only configured values marked as scalable are scaled for the widget's DPI. The default is
    // returned as passed, so a caller that needs it scaled does that itself.
    return entry->scalableDpi ? kvr_DPIScaled(entry->value, widget) : entry->value;
}

int StyleConfig::styleHint(const QString &className, const QString &name, int defaultValue) const
{
    if (name.isEmpty())
        return defaultValue;

    const StyleConfigIndex &keys = lookupIndex();
    // Same order as in pixelMetric(), the class first and then the global table, with NotSet
    // treated as absent in both.
    const int *value = keys.classHints.find(pairHash(qualifiedClassHash(className), name), [&](const auto &slot) {
        return slot.second == name && qualifiedEquals(slot.first, className);
    });
    if (value && *value != NotSet)
        return *value;
    value = keys.hints.find(fnv(FnvOffset, name), [&](const auto &slot) { return slot.first == name; });
    if (!value || *value == NotSet)
        return defaultValue;
    return *value;
}

QMap<QString, QPalette> StyleConfig::getPaletteList() const
{
    QMap<QString, QPalette> list;
    for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
        QPalette palette;
        // Records that configure no colour are left out, so every palette in the list changes
        // something.
        if (resolvePalette(it->palette, palette))
            list.insert(it.key(), palette);
    }
    return list;
}

QPalette StyleConfig::getWidgetPalette(const QString &className) const
{
    QPalette palette;
    // Matches the key exactly as given, with no namespace added or removed and no search through
    // base classes. An unknown class gives a default palette.
    const auto it = widgets.constFind(className);
    if (it != widgets.cend())
        resolvePalette(it->palette, palette);
    return palette;
}

QPalette StyleConfig::getWidgetPalette(QWidget *widget) const
{
    // The nearest class with colours wins and palettes aren't merged along the chain. A record
    // that sets only attributes, for instance, doesn't stop the search, which goes on to the base
    // class.
    for (const QString &name : strippedClassChain(widget, &QObject::staticMetaObject)) {
        const auto it = widgets.constFind(name);
        if (it == widgets.cend())
            continue;
        QPalette palette;
        if (resolvePalette(it->palette, palette))
            return palette;
    }
    return QPalette();
}

// Follows the fallback order of resolvePalette() for a single role. If nothing is configured the
// palette keeps its brush, so defaults set by the caller survive.
void StyleConfig::setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role,
                                       QPalette &palette) const
{
    QBrush brush = kvr_paletteBrush(globalPalette, group, role);
    if (brush == QBrush())
        brush = kvr_paletteBrush(globalPalette, QPalette::All, role);
    if (brush == QBrush() && group != QPalette::Active)
        brush = kvr_paletteBrush(globalPalette, QPalette::Active, role);
    if (brush != QBrush())
        palette.setBrush(group, role, brush);
}

void StyleConfig::setWidgetAttribute(QWidget *widget, const WidgetData &data)
{
    // -1 means the record says nothing and the widget keeps its state; 0 switches off and other
    // values switch on. This lets base and derived records combine: with hover 1 for
    // QAbstractButton and -1 for QPushButton, a push button keeps hover on.
    if (data.hover != -1)
        widget->setAttribute(Qt::WA_Hover, data.hover != 0);
    if (data.autoFillBackground != -1)
        widget->setAutoFillBackground(data.autoFillBackground != 0);
}

void StyleConfig::updateWidgetAttribute(QWidget *widget) const
{
    if (widgets.isEmpty())
        return;
    // Base classes first, so that a derived class's record wins.
    const QStringList chain = strippedClassChain(widget, nullptr);
    for (auto name = chain.crbegin(); name != chain.crend(); ++name) {
        const auto it = widgets.constFind(*name);
        if (it != widgets.cend())
            setWidgetAttribute(widget, *it);
    }
}

QColor StyleConfig::standardColorPixmap(unsigned state) const
{
    return colorStates.value(state);
}

QString StyleConfig::standardPixmapName(const QString &id, const QWidget *widget) const
{
    const StandardPixmapFiles *files = lookupIndex().pixmaps.find(
        fnv(FnvOffset, id), [&](const auto &slot) { return slot.first == id; });
    if (!files)
        return QString();
    const QString suffix = kvr_standardPixmapSizeSuffix(widget);
    // The four known sizes are answered from the files picked when the index was built, even if
    // that is an empty string. Any other suffix needs the scan below.
    for (size_t s = 0; s < files->bySuffix.size(); ++s) {
        if (suffix == standardSizeSuffixes[s])
            return files->bySuffix[s];
    }
    for (const QString &file : *files->files) {
        if (file.contains(suffix))
            return file;
    }
    return QString();
}

// Both keys are matched as written, and only the first file listed is used. An unknown class, an
// unknown id and an empty list all give an empty string.
QString StyleConfig::widgetPixmapName(const QString &className, const QString &id) const
{
    const auto perClass = widgetPixmaps.constFind(className);
    if (perClass == widgetPixmaps.cend())
        return QString();
    const auto files = perClass->constFind(id);
    if (files == perClass->cend() || files->isEmpty())
        return QString();
    return files->first();
}

// The palette belongs to the index, so the pointer must not outlive the current call chain; null
// means that the subcontrol isn't configured.
const StyleConfig::PaletteData *StyleConfig::subControlPalette(const QString &className,
                                                               const QString &subControl) const
{
    const PaletteData *const *palette = lookupIndex().subControls.find(
        pairHash(qualifiedClassHash(className), subControl),
        [&](const auto &slot) { return slot.second == subControl && qualifiedEquals(slot.first, className); });
    return palette ? *palette : nullptr;
}

QBrush StyleConfig::brushSubControl(const QString &className, const QString &subControl,
                                    QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControl.isEmpty())
        return QBrush();
    if (const PaletteData *palette = subControlPalette(className, subControl)) {
        // Only the exact group and role count here. Unlike resolvePalette(), there is no fallback
        // to All or Active; a miss goes to the application's palette for the class.
        const auto roles = palette->constFind(group);
        if (roles != palette->cend()) {
            const auto brush = roles->constFind(role);
            if (brush != roles->cend())
                return *brush;
        }
    }
    // Qt looks up class palettes by meta-object name, hence the qualified form. The temporary byte
    // array lives until the end of the statement, so the pointer is valid during the call.
    return QApplication::palette(getMetaObjectClassName(className).constData()).brush(group, role);
}

QColor StyleConfig::colorSubControl(const QString &className, const QString &subControl,
                                    QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControl.isEmpty())
        return QColor();
    if (const PaletteData *palette = subControlPalette(className, subControl)) {
        const auto roles = palette->constFind(group);
        if (roles != palette->cend()) {
            const auto brush = roles->constFind(role);
            if (brush != roles->cend())
                return brush->color();
        }
    }
    // Gives an invalid colour where brushSubControl() would turn to the application palette, so
    // the caller can tell that nothing was configured and choose its own.
    return QColor();
}

// Gives the name as a meta-object reports it: "RibbonBar" becomes "Kavrin::RibbonBar", while
// "QPushButton" stays as it is.
const QByteArray StyleConfig::getMetaObjectClassName(const QString &className) const
{
    return qualifiedClassName(className).toLatin1();
}

} // namespace Kavrin
