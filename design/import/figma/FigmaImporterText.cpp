// Figma text nodes: font and text style, paragraph, and the runs of the
// style override table.
#include "design/import/figma/FigmaImporter.h"

#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextBlock.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleTextParagraph.h"

namespace {

// Ties a fragment of a font style name to a weight. readFontName looks for the fragments inside
// the whole style name, ignoring case, so one entry serves both "Bold" and "Condensed Bold".
struct WeightName
{
    const char *name;
    int weight;
};

// The order matters: the first name found in the style gives the weight, so
// compound names come before the words they contain. Weights are in the
// model's scale, where 500 is Semibold and 600 Medium.
constexpr WeightName Weights[] = {
    {"Thin", 100},      {"Extra Light", 200}, {"Light", 200},      {"Regular", 400},
    {"Medium", 600},    {"Semi Bold", 500},   {"SemiBold", 500},   {"Extra Bold", 800},
    {"ExtraBold", 800}, {"Bold", 700},        {"Black", 900},
};

// Compared with the first member of the pair that readUnitValue fills. Callers start that member
// at -2, which equals none of these values. The enum is unscoped so that it compares with a plain
// int.
enum Unit { Raw = 0, Pixels = 1, Percent = 2 };

} // namespace

// Splits the style name into slant and weight. The exact names "Regular" and "Italic" return early
// and leave the weight as the caller had it. Any other name is searched for both parts
// independently, and one that holds no known weight also keeps the font's weight.
bool FigmaImporter::readFontName(const KiwiObject &object, StyleShapeFont &font)
{
    const KiwiObject name = object.value("fontName"_kiwi).toObject();
    font.setFamily(name.value("family"_kiwi).toString());
    font.setPostscriptName(name.value("postscript"_kiwi).toString());
    const QString style = name.value("style"_kiwi).toString();
    const QString upper = style.toUpper();
    if (upper == QLatin1String("REGULAR")) {
        font.setStyle(StyleShapeFont::Normal);
        return true;
    }
    if (upper == QLatin1String("ITALIC")) {
        font.setStyle(StyleShapeFont::Italic);
        return true;
    }
    // Slant and weight are not exclusive: "Bold Italic" becomes Italic here and then gets 700 from
    // the loop below.
    if (style.contains(QLatin1String("Italic"), Qt::CaseInsensitive))
        font.setStyle(StyleShapeFont::Italic);
    for (const WeightName &entry : Weights) {
        if (style.contains(QLatin1String(entry.name), Qt::CaseInsensitive)) {
            font.setWeight(entry.weight);
            // Without this stop "Extra Bold" would match 800 and then go on to "Bold", ending at
            // 700.
            break;
        }
    }
    return true;
}

// Shared by text nodes, override entries, font variables and text style definitions, so a change
// here reaches all of them. Underline and strikethrough are always written, while spacing and
// capitalization keep the font's own values when the object gives none that apply.
bool FigmaImporter::readTextStyle(const KiwiObject &object, StyleShapeFont &font)
{
    readFontName(object, font);
    const double size = object.value("fontSize"_kiwi).toDouble(0);
    font.setSize(size);
    QPair<int, double> spacing(-2, 0.0);
    if (readUnitValue(object.value("letterSpacing"_kiwi).toObject(), spacing)) {
        if (spacing.first == Pixels) {
            font.setLetterSpacing(spacing.second);
            font.setCharSpacing(spacing.second);
        } else if (spacing.first == Percent) {
            // A percentage is relative to the font size, which is why the size is read first: size
            // 20 with -5 percent gives 20 * -5 / 100 = -1. A missing size counts as 0 and makes
            // the spacing 0 as well.
            font.setLetterSpacing(size * spacing.second / 100);
            font.setCharSpacing(size * spacing.second / 100);
        }
    }
    // Cleared before the lookup, so a missing or unrecognised decoration leaves both off.
    font.setUnderline(false);
    font.setStrikeThrough(false);
    const auto decoration = object.constFind("textDecoration"_kiwi);
    if (decoration != object.constEnd()) {
        const QString value = decoration->toString().toUpper();
        if (value == QLatin1String("UNDERLINE"))
            font.setUnderline(true);
        else if (value == QLatin1String("STRIKETHROUGH"))
            font.setStrikeThrough(true);
    }
    // An absent member leaves the capitalization untouched, but one that is present with an
    // unlisted value sets it to MixedCase.
    const auto textCase = object.constFind("textCase"_kiwi);
    if (textCase != object.constEnd()) {
        const QString value = textCase->toString().toUpper();
        StyleShapeFont::Capitalization capitalization = StyleShapeFont::MixedCase;
        if (value == QLatin1String("UPPER"))
            capitalization = StyleShapeFont::Uppercase;
        else if (value == QLatin1String("LOWER"))
            capitalization = StyleShapeFont::Lowercase;
        else if (value == QLatin1String("TITLE"))
            capitalization = StyleShapeFont::Capitalize;
        else if (value == QLatin1String("SMALL_CAPS") || value == QLatin1String("SMALL_CAPS_FORCED"))
            capitalization = StyleShapeFont::SmallCaps;
        font.setCapitalization(capitalization);
    }
    return true;
}

// Combines one horizontal and one vertical flag, falling back to left and top. The horizontal
// cases assign, so that AlignLeft does not stay set beside another choice, and the vertical ones
// are then or-ed in: "RIGHT" with "CENTER" gives AlignRight | AlignVCenter.
int FigmaImporter::textAlignment(const KiwiObject &node)
{
    const QString horizontal = node.value("textAlignHorizontal"_kiwi).toString().toUpper();
    const QString vertical = node.value("textAlignVertical"_kiwi).toString().toUpper();
    int flags = Qt::AlignLeft;
    if (horizontal == QLatin1String("CENTER"))
        flags = Qt::AlignHCenter;
    else if (horizontal == QLatin1String("RIGHT"))
        flags = Qt::AlignRight;
    else if (horizontal == QLatin1String("JUSTIFIED"))
        flags = Qt::AlignJustify;
    if (vertical == QLatin1String("CENTER"))
        flags |= Qt::AlignVCenter;
    else if (vertical == QLatin1String("BOTTOM"))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    return flags;
}

// A guid takes precedence over an asset reference. The guid is converted directly, while an asset
// gets its identity from assetUuid, which also records its key and version. When neither is
// present uuid is left as it was.
bool FigmaImporter::readStyleReference(const KiwiObject &reference, QUuid &uuid)
{
    const auto guid = reference.constFind("guid"_kiwi);
    if (guid != reference.constEnd()) {
        uuid = guidUuid(guid->toObject());
        return true;
    }
    const auto asset = reference.constFind("assetRef"_kiwi);
    if (asset != reference.constEnd()) {
        const KiwiObject ref = asset->toObject();
        assetUuid(ref.value("key"_kiwi).toString(), ref.value("version"_kiwi).toString(), uuid);
        return true;
    }
    return false;
}

// Delivers its result through the map, keyed by styleID. A later entry with the same styleID
// replaces the earlier one, and a missing styleID counts as 0, which readTextData never looks up
// as an override.
bool FigmaImporter::readStyleOverride(const KiwiObject &entry, QMap<int, TextStyleOverride> &overrides)
{
    TextStyleOverride style;
    style.styleID = entry.value("styleID"_kiwi).toInt(0);
    const auto inherited = entry.constFind("inheritTextStyleID"_kiwi);
    if (inherited != entry.constEnd())
        style.inheritedStyle = guidUuid(inherited->toObject());
    // An entry that refers to a shared text style contributes only that reference. Its own font
    // members are read only when there is no such reference.
    const auto textStyle = entry.constFind("styleIdForText"_kiwi);
    if (textStyle == entry.constEnd())
        readTextStyle(entry, style.font);
    else
        readStyleReference(textStyle->toObject(), style.textStyle);
    readFill(entry.value("fillPaints"_kiwi).toArray(), style.fill);
    overrides.insert(style.styleID, style);
    return false;
}

// Turns the per-character style identifiers into runs of equal style. The return value tells
// whether "characters" was present, not whether it held anything. Blocks are appended, so the
// caller passes an empty list.
bool FigmaImporter::readTextData(const KiwiObject &textData, const StyleShapeFont &base, QString &text,
                                 QList<StyleTextBlock> &blocks, QSizeF &layoutSize)
{
    readSize(textData.value("layoutSize"_kiwi), layoutSize);
    const auto characters = textData.constFind("characters"_kiwi);
    const bool result = characters != textData.constEnd();
    // Missing and empty characters both end as a single space, so the text is at least one unit
    // long from here on and a block can always cover something.
    text = result ? characters->toString() : QString();
    if (text.isEmpty())
        text = QStringLiteral(" ");

    QMap<int, TextStyleOverride> overrides;
    for (const KiwiValue &entry : textData.value("styleOverrideTable"_kiwi).toArray())
        readStyleOverride(entry.toObject(), overrides);

    const KiwiArray ids = textData.value("characterStyleIDs"_kiwi).toArray();
    const qsizetype n = ids.size();
    if (n == 0) {
        StyleTextBlock block;
        block.pos = 0;
        block.len = int(text.size());
        blocks.append(block);
        return result;
    }
    // Runs never reach past the text; identifiers for characters that do not
    // exist style nothing.
    const qsizetype limit = qMin<qsizetype>(n, text.size());
    qsizetype i = 0;
    // Each pass emits one run and moves past it. For six characters with identifiers 0 0 7 7 7 0
    // the blocks are (pos 0, len 2), (2, 3) and (5, 1). With fewer identifiers than characters,
    // the rest of the text gets no block.
    while (i < limit) {
        const int v = ids.at(i).toInt(0);
        StyleTextBlock block;
        block.font = base;
        const auto it = overrides.constFind(v);
        // Identifier 0, an identifier missing from the table and an entry with an inherited style
        // all keep the base font set above.
        if (v != 0 && it != overrides.cend() && it->inheritedStyle.isNull()) {
            block.font = it->font;
            block.fill = it->fill;
        }
        // Starting at 1 guarantees that i advances, so the outer loop ends.
        qsizetype length = 1;
        while (i + length < limit && ids.at(i + length).toInt(0) == v)
            ++length;
        block.pos = int(i);
        block.len = int(length);
        blocks.append(block);
        i += length;
    }
    return result;
}

// Fills a new Text object under parent, or returns an empty reference if the tree does not provide
// one. The node's font is read before the paragraph and the runs because both depend on it.
StyleObjectRef FigmaImporter::createText(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    const quint64 guid = quint64(record.guid);
    // The 64-bit guid is passed as its upper and lower 32 bits. Going through quint32 keeps each
    // half non-negative when widened: 0x0000000500000001 is passed as 5 and 1.
    StyleObject *object = tree->object(tree->create(guidToUuid(qint64(quint32(guid >> 32)), qint64(quint32(guid))),
                                                    QUuid(), StyleObjectKind::Text, parent, -1));
    if (!object)
        return StyleObjectRef();
    object->setName(record.name);
    // Paired with endUpdate at the end. A return added between the two would leave the update
    // open.
    object->beginUpdate();
    readGeometry(node, object, true);
    readAppearance(node, IStyleShapeAppearance::cast(object));
    QSizeF size(-1, -1);
    readSize(node.value("size"_kiwi), size);

    StyleShapeFont font;
    readTextStyle(node, font);
    // The cast result is tested before each use, so the paragraph and runs are still read without
    // a StyleText but are not stored.
    StyleText *text = StyleText::cast(object);
    if (text)
        text->setFont(font);

    StyleTextParagraph paragraph;
    paragraph.lineHeight = -1;
    QPair<int, double> lineHeight(-2, 0.0);
    // Raw and Pixels values are taken as they stand, and a percentage is taken of the font size:
    // 150 percent at size 16 gives 24. Otherwise the height stays at -1.
    if (readUnitValue(node.value("lineHeight"_kiwi).toObject(), lineHeight)) {
        if (lineHeight.first == Raw || lineHeight.first == Pixels)
            paragraph.lineHeight = lineHeight.second;
        else if (lineHeight.first == Percent)
            paragraph.lineHeight = font.size() * lineHeight.second / 100;
    }
    paragraph.afterSpacing = node.value("paragraphSpacing"_kiwi).toDouble(-1);
    paragraph.align = textAlignment(node);

    StyleTextFrame frame;
    frame.setType(StyleTextFrame::Area);
    frame.setWidth(size.width());
    frame.setHeight(size.height());
    if (text)
        text->setTextFrame(frame);

    QString characters;
    QList<StyleTextBlock> blocks;
    QSizeF layoutSize(-1, -1);
    readTextData(node.value("textData"_kiwi).toObject(), font, characters, blocks, layoutSize);
    if (text) {
        // Setting the text drops the blocks, so they come after it.
        text->setText(characters);
        text->setBlocks(blocks);
        text->setParagraph(paragraph);
    }
    object->endUpdate();
    return StyleObjectRef(object);
}
