/*
 * Pulls one XML file into memory and walks it forward once, filling the lookup tables of a
 * StyleConfig for a single theme. The root element must pass a check before control goes down
 * through global and widget records to small readers that each consume one kind of element. Those
 * readers share the XML stream and rely on its position: a reader starts on its element's start
 * tag and leaves at the matching end tag. Errors travel through the stream too, because once one
 * is raised the element loops stop by themselves and the result is collected at the end.
 */
#include "kavrin/styles/StyleConfigReader.h"

#include <QBuffer>
#include <QIODevice>
#include <QObject>

namespace Kavrin {

namespace {

// One row of a name table: the spelling used in the XML and the number stored for it.
struct NameValue
{
    QLatin1StringView name;
    int value;
};

// Scans the table from the top and returns the first exact match. The tables are short, so no hash
// is built. The array size is deduced, so a row can be added without touching a count.
template<size_t N>
int lookupName(const NameValue (&table)[N], const QString &name, int fallback)
{
    for (const NameValue &entry : table) {
        if (name == entry.name)
            return entry.value;
    }
    return fallback;
}

// "Normal" and "Active" share 0, as they do in QPalette::ColorGroup, so colours written under
// either name end up in the same group.
constexpr NameValue colorGroups[] = {
    { QLatin1StringView("Normal"), 0 },
    { QLatin1StringView("Active"), 0 },
    { QLatin1StringView("Disabled"), 1 },
    { QLatin1StringView("Inactive"), 2 },
    { QLatin1StringView("NColorGroups"), 3 },
    { QLatin1StringView("Current"), 4 },
    { QLatin1StringView("All"), 5 },
};

// The values of QPalette::ColorRole as the format fixed them; "NColorRoles"
// keeps the format's 22 and so never reaches a palette.
constexpr NameValue colorRoles[] = {
    { QLatin1StringView("WindowText"), 0 },
    { QLatin1StringView("Button"), 1 },
    { QLatin1StringView("Light"), 2 },
    { QLatin1StringView("Midlight"), 3 },
    { QLatin1StringView("Dark"), 4 },
    { QLatin1StringView("Mid"), 5 },
    { QLatin1StringView("Text"), 6 },
    { QLatin1StringView("BrightText"), 7 },
    { QLatin1StringView("ButtonText"), 8 },
    { QLatin1StringView("Base"), 9 },
    { QLatin1StringView("Window"), 10 },
    { QLatin1StringView("Shadow"), 11 },
    { QLatin1StringView("Highlight"), 12 },
    { QLatin1StringView("HighlightedText"), 13 },
    { QLatin1StringView("Link"), 14 },
    { QLatin1StringView("LinkVisited"), 15 },
    { QLatin1StringView("AlternateBase"), 16 },
    { QLatin1StringView("ToolTipBase"), 18 },
    { QLatin1StringView("ToolTipText"), 19 },
    { QLatin1StringView("PlaceholderText"), 20 },
    { QLatin1StringView("NColorRoles"), 22 },
};

// The states run from 0 to 9 without a gap. The lookup below falls back to 10, which no listed
// name has, so an unknown state cannot overwrite a known one.
constexpr NameValue colorStates[] = {
    { QLatin1StringView("Black"), 0 },
    { QLatin1StringView("Gray"), 1 },
    { QLatin1StringView("LtGray"), 2 },
    { QLatin1StringView("White"), 3 },
    { QLatin1StringView("DkGray"), 4 },
    { QLatin1StringView("Black2"), 5 },
    { QLatin1StringView("Color0"), 6 },
    { QLatin1StringView("Color1"), 7 },
    { QLatin1StringView("Color2"), 8 },
    { QLatin1StringView("Color3"), 9 },
};

// The number 17 is the gap in the role table between AlternateBase (16) and ToolTipBase (18), so
// no listed role collides with it. readColors drops colours that carry it.
constexpr int NoRole = 17;

// A missing attribute comes back as an empty string, so callers cannot tell it from one written
// empty.
QString attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

} // namespace

int kvr_colorGroupFromName(const QString &name)
{
    return lookupName(colorGroups, name, 0);
}

int kvr_colorRoleFromName(const QString &name)
{
    return lookupName(colorRoles, name, NoRole);
}

int kvr_colorStateFromName(const QString &name)
{
    return lookupName(colorStates, name, 10);
}

StyleConfigReader::StyleConfigReader(const QString &path, const QString &theme, StyleConfig *config)
    : path(path)
    , theme(theme)
    , config(config)
{
}

// Every return goes through finish(), which takes the stream off the local buffer before that
// buffer is destroyed. A null device skips the copy loop, and the empty document then fails as an
// XML error.
bool StyleConfigReader::read(QIODevice *device)
{
    // Read in chunks so that an oversized or endless device is refused
    // without ever holding more than the limit.
    QByteArray data;
    while (device) {
        const QByteArray chunk = device->read(64 * 1024);
        if (chunk.isEmpty())
            break;
        // Tested before appending, so data never grows past the limit. A file of exactly
        // MaxFileSize bytes is still accepted.
        if (data.size() + chunk.size() > MaxFileSize) {
            raiseLimitError();
            return finish();
        }
        data += chunk;
    }

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    xml.setDevice(&buffer);

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The format has no use for entities, and their expansion would
        // let a small file grow without bound.
        if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            raiseLimitError();
        else if (token == QXmlStreamReader::StartElement)
            break;
    }
    // Reached without a start element when the document ended early or an error was raised above.
    // The stream already holds that error, so finish() reports it.
    if (!xml.isStartElement())
        return finish();

    if (xml.name() == u"STYLE" && xml.attributes().value(QLatin1StringView("version")) == u"1.0")
        readStyle();
    else
        xml.raiseError(QObject::tr("The file is not an STYLE version 1.0 file."));
    return finish();
}

// The order matters: the message is copied before setDevice(), which resets the stream and its
// error state.
bool StyleConfigReader::finish()
{
    const bool ok = !xml.hasError();
    error = ok ? QString() : xml.errorString();
    xml.setDevice(nullptr);
    return ok;
}

void StyleConfigReader::raiseLimitError()
{
    xml.raiseError(QObject::tr("The file exceeds the limits of a style configuration file."));
}

// Consumes the current element with everything inside it. The caller must be on a start tag, which
// is why counting begins at 1. The loop ends on the matching end tag, or on Invalid after an
// error, where no further tags would come to bring the count to 0.
void StyleConfigReader::skipElement()
{
    int nested = 1;
    while (nested > 0) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Depth is counted from the skipped element, which is level 1. With MaxDepth at 32, a
            // tag opening level 33 raises the error.
            if (++nested > MaxDepth) {
                raiseLimitError();
                return;
            }
            break;
        case QXmlStreamReader::EndElement:
            --nested;
            break;
        case QXmlStreamReader::Invalid:
            return;
        default:
            break;
        }
    }
}

// The attribute is a comma-separated list: "DarkGray,Black" matches the theme "Black", while a
// theme called "Gray" finds nothing, since whole parts are compared.
bool StyleConfigReader::themeListed(QStringView themes) const
{
    // Parts are compared as written: "DarkGray, Black" does not name "Black".
    for (const QStringView part : themes.tokenize(u',')) {
        if (part == theme)
            return true;
    }
    return false;
}

// The limit holds per list, that is per pixmap id. The raised error also stops the caller, whose
// next readNextStartElement() returns false.
void StyleConfigReader::appendFile(QStringList &files, const QString &file)
{
    if (files.size() >= MaxPixmapFiles) {
        raiseLimitError();
        return;
    }
    files.append(file);
}

void StyleConfigReader::readStyle()
{
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget")
            readWidget();
        else if (xml.name() == u"global")
            readGlobal();
        else
            skipElement();
    }
}

void StyleConfigReader::readGlobal()
{
    while (xml.readNextStartElement()) {
        if (xml.name() == u"standardPixmap")
            readStandardPixmap();
        else if (xml.name() == u"styleHint")
            readStyleHints(config->globalHints);
        else if (xml.name() == u"pixelMetric")
            readPixelMetrics(config->globalMetrics);
        else if (xml.name() == u"palette")
            readPalette(config->globalPalette);
        else
            skipElement();
    }
}

// Palettes, sub-controls and the two flags are gathered in a local record. Metrics, hints and
// pixmaps go straight into the configuration's per-class tables, so those from several records of
// one class add up.
void StyleConfigReader::readWidget()
{
    const QString className = attribute(xml, QLatin1StringView("className"));
    // A class that is already known does not count against the limit, so repeating it stays
    // possible when the table is full.
    if (!config->widgets.contains(className) && config->widgets.size() >= MaxWidgetClasses) {
        raiseLimitError();
        return;
    }

    // Both flags start at -1 and keep it when the attribute is absent or empty. Otherwise the
    // exact text "true" gives 1 and other text, "True" included, gives 0.
    StyleConfig::WidgetData data;
    const QString hover = attribute(xml, QLatin1StringView("hover"));
    if (!hover.isEmpty())
        data.hover = hover == u"true" ? 1 : 0;
    const QString autoFill = attribute(xml, QLatin1StringView("autoFillBackground"));
    if (!autoFill.isEmpty())
        data.autoFillBackground = autoFill == u"true" ? 1 : 0;

    while (xml.readNextStartElement()) {
        if (xml.name() == u"palette")
            readPalette(data.palette);
        else if (xml.name() == u"subControl")
            readSubControl(data.subControls);
        else if (xml.name() == u"pixelMetric")
            readPixelMetrics(config->widgetMetrics[className]);
        else if (xml.name() == u"styleHint")
            readStyleHints(config->widgetHints[className]);
        else if (xml.name() == u"pixmaps")
            readWidgetPixmaps(config->widgetPixmaps[className]);
        else
            skipElement();
    }
    // A later record of the same class replaces this one whole.
    config->widgets.insert(className, data);
}

// A palette without a theme attribute applies to no theme. When several palettes name the theme,
// they fill the same target, and a later one replaces just the groups it contains.
void StyleConfigReader::readPalette(StyleConfig::PaletteData &target)
{
    const QString themes = attribute(xml, QLatin1StringView("theme"));
    if (themes.isEmpty() || !themeListed(themes)) {
        skipElement();
        return;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == u"colors")
            readColors(target);
        else
            skipElement();
    }
}

void StyleConfigReader::readColors(StyleConfig::PaletteData &target)
{
    const int group = kvr_colorGroupFromName(attribute(xml, QLatin1StringView("colorGroup")));
    // A second element of the same group replaces the first whole.
    QHash<int, QBrush> roles;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"color") {
            skipElement();
            continue;
        }
        const int role = kvr_colorRoleFromName(attribute(xml, QLatin1StringView("colorRole")));
        // Must run even when the role is unknown, because it moves the stream past the end tag. A
        // child element inside the text is an error here.
        const QString text = xml.readElementText();
        if (xml.hasError())
            break;
        if (role != NoRole)
            roles.insert(role, QBrush(QColor(text), Qt::SolidPattern));
    }
    // Also runs after an error, so the roles read up to then are kept.
    target.insert(group, roles);
}

// The "number" attribute is the key under which the value is stored, and a repeated key takes the
// last value. An absent scalableDpi leaves the default of true.
void StyleConfigReader::readPixelMetrics(QHash<QString, StyleConfig::MetricData> &target)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != u"metric") {
            skipElement();
            continue;
        }
        StyleConfig::MetricData entry;
        const QString name = attribute(xml, QLatin1StringView("number"));
        const QString scalable = attribute(xml, QLatin1StringView("scalableDpi"));
        if (!scalable.isEmpty())
            entry.scalableDpi = scalable == u"true";
        const QString text = xml.readElementText();
        if (xml.hasError())
            break;
        // Text that is not a decimal number gives 0, which is a real value to the lookups, unlike
        // NotSet.
        entry.value = text.toInt(nullptr, 10);
        target.insert(name, entry);
    }
}

void StyleConfigReader::readStyleHints(QHash<QString, int> &target)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != u"hint") {
            skipElement();
            continue;
        }
        const QString name = attribute(xml, QLatin1StringView("number"));
        const QString text = xml.readElementText();
        if (xml.hasError())
            break;
        target.insert(name, text.toInt(nullptr, 10));
    }
}

// The theme of a colour state is compared as a whole, not as a comma-separated list. States of
// other themes fall through to skipElement(). File names are stored as written, without the path
// that widget pixmaps get.
void StyleConfigReader::readStandardPixmap()
{
    while (xml.readNextStartElement()) {
        if (xml.name() == u"colorState" && xml.attributes().value(QLatin1StringView("theme")) == theme) {
            const int state = kvr_colorStateFromName(attribute(xml, QLatin1StringView("state")));
            const QString text = xml.readElementText();
            if (xml.hasError())
                break;
            config->colorStates.insert(unsigned(state), QColor(text));
        } else if (xml.name() == u"pixmap" && !config->colorStates.isEmpty()) {
            // Pixmaps count only once the current theme has its colour states.
            const QString id = attribute(xml, QLatin1StringView("id"));
            const QString text = xml.readElementText();
            if (xml.hasError())
                break;
            appendFile(config->standardPixmaps[id], text);
        } else {
            skipElement();
        }
    }
}

// Each palette is read into a fresh table, so a later matching one replaces the earlier palette of
// the same id instead of merging with it.
void StyleConfigReader::readSubControl(QHash<QString, StyleConfig::PaletteData> &target)
{
    const QString id = attribute(xml, QLatin1StringView("id"));
    while (xml.readNextStartElement()) {
        if (xml.name() != u"palette") {
            skipElement();
            continue;
        }
        StyleConfig::PaletteData palette;
        readPalette(palette);
        // A palette for another theme comes back empty. Storing it would wipe the colours already
        // found for this id.
        if (!palette.isEmpty())
            target.insert(id, palette);
    }
}

// Builds full file names for the pixmaps whose theme list names the current theme.
void StyleConfigReader::readWidgetPixmaps(QHash<QString, QStringList> &target)
{
    while (xml.readNextStartElement()) {
        const QString themes = attribute(xml, QLatin1StringView("theme"));
        if (xml.name() != u"pixmap" || themes.isEmpty() || !themeListed(themes)) {
            skipElement();
            continue;
        }
        const QString id = attribute(xml, QLatin1StringView("id"));
        const QString text = xml.readElementText();
        if (xml.hasError())
            break;
        // "Single" names a folder that holds one theme's files directly.
        QString file = path;
        if (theme != u"Single")
            file += theme + QLatin1Char('/');
        // The parts are joined as they are, so path must end with its separator: "p/", theme
        // "Black" and text "a.png" give "p/Black/a.png".
        file += text;
        appendFile(target[id], file);
    }
}

} // namespace Kavrin
