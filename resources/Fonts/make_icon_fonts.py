#!/usr/bin/env python3
"""Builds the symbol font "micon_nb" and the icon-font symbol tables.

The glyphs all come from the Fluent System Icons fonts of the pinned npm package
(resources/Fonts/npm), so the replacement font draws the same pictures as the
Fluent icons. Everything is derived in a fixed order: the same inputs give the
same bytes.

  make_icon_fonts.py --fluent DIR --font OUT.ttf      writes the replacement font
  make_icon_fonts.py --fluent DIR --tables OUT.cpp    writes the C++ symbol tables
                                                      (kavrin/base/IconFontTables.cpp)
  make_icon_fonts.py --fluent DIR --check-tables CPP  fails when CPP is not what
                                                      --tables would write
"""
import argparse
import json
import logging
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

SEGOE_COUNT = 1266
# Sizes of the Fluent tables; the first entries of each font's sorted code points.
FLUENT_COUNTS = {"Resizable": 5332, "Filled": 9039, "Regular": 8914}

# Replacement code points fixed by the rows other parts of the family draw; the
# symbols between two of them share the gap, so codes run upward with small holes.
REPLACEMENT_ANCHORS = {
    0: 0xEA00, 1: 0xEA01, 2: 0xEA02, 3: 0xEA03, 100: 0xEA70, 176: 0xEAC0, 196: 0xEAD4,
    202: 0xEADA, 206: 0xEADE, 208: 0xEAE0, 210: 0xEAE2, 225: 0xEAF1, 424: 0xEBBF,
    464: 0xEBEB, 468: 0xEBEF, 488: 0xEC04, 572: 0xEC67, 774: 0xED37, 820: 0xED65,
    821: 0xED66, 822: 0xED67, 823: 0xED68, 841: 0xED7E, 893: 0xEDB3, 1055: 0xEE62,
    1101: 0xEE92, 1167: 0xEEDD, 1265: 0xEF3F,
}

# Symbols with a meaning: (code point in "Segoe MDL2 Assets", glyph of the
# resizable Fluent font drawn at the replacement code point).
NAMED_SYMBOLS = {
    1: (0xE8FB, "CheckmarkRegular"),
    2: (0xE81F, "WrenchRegular"),
    3: (0xEA8E, "LayerRegular"),
    12: (0xE710, "AddRegular"),
    40: (0xE72B, "ChevronLeftRegular"),
    99: (0xE8DD, "TextBoldRegular"),
    100: (0xE8A4, "OpenRegular"),
    176: (0xE70D, "ChevronDownRegular"),
    196: (0xE830, "ArrowLeftRegular"),
    197: (0xF0D5, "CaretLeftFilled"),
    198: (0xF0D6, "CaretRightFilled"),
    202: (0xE8BB, "DismissRegular"),
    206: (0xE922, "MaximizeRegular"),
    208: (0xE921, "SubtractRegular"),
    210: (0xE923, "SquareMultipleRegular"),
    225: (0xE8B0, "CursorRegular"),
    241: (0xE790, "ColorRegular"),
    362: (0xE70F, "EditRegular"),
    394: (0xEDE0, "TextStrikethroughRegular"),
    397: (0xEF3C, "EyedropperRegular"),
    410: (0xE71C, "FilterRegular"),
    416: (0xE935, "ArrowUpRegular"),
    417: (0xE937, "ArrowRightRegular"),
    418: (0xE938, "ArrowLeftRegular"),
    419: (0xE936, "ArrowDownRegular"),
    424: (0xE8D2, "TextFontRegular"),
    429: (0xE72A, "ChevronRightRegular"),
    446: (0xE774, "GlobeRegular"),
    448: (0xEA4F, "LinkRegular"),
    464: (0xF465, "ArrowTrendingRegular"),
    468: (0xF462, "LineRegular"),
    488: (0xE897, "QuestionCircleRegular"),
    532: (0xE8DB, "TextItalicRegular"),
    572: (0xF12A, "RectangleLandscapeRegular"),
    600: (0xE9CE, "QuestionRegular"),
    697: (0xE712, "MoreHorizontalRegular"),
    774: (0xE7C3, "BoardRegular"),
    820: (0xE718, "PinRegular"),
    821: (0xE841, "PinOffRegular"),
    822: (0xE840, "PinFilled"),
    823: (0xE842, "PinOffFilled"),
    827: (0xE768, "PlayRegular"),
    828: (0xF5B0, "PlayCircleRegular"),
    841: (0xE8A1, "DocumentRegular"),
    893: (0xE7A6, "ArrowRedoRegular"),
    900: (0xE738, "SubtractCircleRegular"),
    917: (0xE746, "PanelLeftRegular"),
    918: (0xEA61, "PanelRightRegular"),
    919: (0xE745, "PanelBottomRegular"),
    920: (0xE747, "SquareRegular"),
    968: (0xE721, "SearchRegular"),
    980: (0xE713, "SettingsRegular"),
    1055: (0xF138, "CircleRegular"),
    1101: (0xF128, "BezierCurveSquareRegular"),
    1134: (0xECA5, "PuzzlePieceRegular"),
    1165: (0xE8DC, "TextUnderlineRegular"),
    1167: (0xE7A7, "ArrowUndoRegular"),
    1265: (0xF61C, "GridRegular"),
}

# Fluent symbols other parts of the family draw, mapped to the glyph they mean.
# The resizable font's code points are otherwise consecutive from 0xE000.
RESIZABLE_NAMED = {
    14: "AddCircleRegular", 48: "AlignBottomRegular", 50: "AlignCenterHorizontalRegular",
    52: "AlignCenterVerticalRegular", 53: "TextAlignCenterRegular", 58: "AlignLeftRegular",
    59: "TextAlignLeftRegular", 60: "AlignRightRegular", 61: "TextAlignRightRegular",
    86: "AlignTopRegular", 186: "ArrowLeftRegular", 226: "ArrowRightRegular",
    334: "ArrowSyncRegular", 1059: "CheckmarkRegular", 1069: "CheckmarkCircleRegular",
    1080: "ChevronDownRegular", 1084: "ChevronRightRegular", 1652: "DismissRegular",
    1654: "DeleteRegular", 1992: "ErrorCircleRegular", 1993: "EditRegular",
    2098: "FilterRegular", 2100: "FilterFilled", 2102: "FilterDismissRegular",
    2104: "FilterAddRegular", 2550: "CaretRightFilled", 2610: "ArrowMoveRegular",
    2715: "MoreHorizontalRegular", 2721: "ColumnEditRegular", 3137: "PanelLeftRegular",
    3139: "PanelRightRegular", 3200: "OptionsRegular", 3208: "GroupRegular",
    3488: "PinRegular", 3492: "PinOffRegular", 3598: "DismissCircleRegular",
    3878: "QuestionCircleRegular", 3993: "SaveRegular", 4016: "GroupListRegular",
    4039: "ChevronDoubleUpRegular", 4041: "ChevronDoubleDownRegular", 4189: "AddRegular", 4462: "TableSettingsRegular",
    4872: "TextSortAscendingRegular", 4874: "TextSortDescendingRegular",
    4882: "CalendarLtrRegular", 5329: "ZoomInRegular", 5331: "ZoomOutRegular",
}


def fail(message):
    sys.exit("make_icon_fonts: " + message)


def load_fluent(folder, style):
    path = os.path.join(folder, "FluentSystemIcons-%s.ttf" % style)
    names = os.path.join(folder, "FluentSystemIcons-%s.json" % style)
    if not os.path.isfile(path) or not os.path.isfile(names):
        fail("%s or its .json is missing; run scripts/setup-node.sh" % path)
    with open(names, encoding="utf-8") as f:
        return TTFont(path), json.load(f)


def replacement_codes():
    anchors = sorted(REPLACEMENT_ANCHORS.items())
    codes = [0] * SEGOE_COUNT
    for (s0, c0), (s1, c1) in zip(anchors, anchors[1:]):
        steps, spare = s1 - s0, (c1 - c0) - (s1 - s0)
        if spare < 0:
            fail("replacement anchors %d and %d overlap" % (s0, s1))
        for i in range(steps):
            # Spread the spare code points evenly over the gap.
            codes[s0 + i] = c0 + i + (spare * i) // steps
    codes[anchors[-1][0]] = anchors[-1][1]
    codes[0] = 0
    return codes


def segoe_table(resizable_names):
    replacement = replacement_codes()
    mdl2 = [0] * SEGOE_COUNT
    glyphs = [None] * SEGOE_COUNT
    for symbol, (code, glyph) in NAMED_SYMBOLS.items():
        if glyph not in resizable_names:
            fail("no glyph %s for symbol %d" % (glyph, symbol))
        mdl2[symbol], glyphs[symbol] = code, glyph
    if len(set(c for c in mdl2 if c)) != len(NAMED_SYMBOLS):
        fail("two symbols share a Segoe code point")
    # Symbols nobody names still get a picture and a code point of their own.
    taken = set(mdl2)
    free_codes = iter(c for c in range(0xE700, 0xF65D) if c not in taken)
    used = set(g for g in glyphs if g)
    free_glyphs = iter(sorted(n for n in resizable_names if n.endswith("Regular") and n not in used))
    for symbol in range(1, SEGOE_COUNT):
        if not mdl2[symbol]:
            mdl2[symbol] = next(free_codes)
            glyphs[symbol] = next(free_glyphs)
    return replacement, mdl2, glyphs


def fluent_order(code):
    # 0xE000 and the block from 0xF101 first, then the rest of the private use
    # area, then plane 15: the symbol numbers of the older glyphs stay put as
    # the font grows below 0xF100.
    if code == 0xE000:
        return (0, code)
    if 0xF101 <= code <= 0xFFFF:
        return (1, code)
    return (2 if code <= 0xFFFF else 3, code)


def fluent_table(font, style, names):
    # The resizable set runs consecutively from 0xE000.
    order = None if style == "Resizable" else fluent_order
    codes = sorted(font.getBestCmap(), key=order)[:FLUENT_COUNTS[style]]
    if len(codes) < FLUENT_COUNTS[style]:
        fail("FluentSystemIcons-%s has only %d glyphs" % (style, len(codes)))
    if style == "Resizable":
        for symbol, glyph in RESIZABLE_NAMED.items():
            if glyph not in names:
                fail("no glyph %s for Fluent symbol %d" % (glyph, symbol))
            codes[symbol] = names[glyph]
    return codes


def write_font(out, source, names, replacement, glyphs):
    cmap_in = source.getBestCmap()
    glyph_set = source.getGlyphSet()
    metrics = source["hmtx"].metrics
    order = [".notdef"]
    cmap, outlines, advances = {}, {}, {}
    empty = TTGlyphPen(None)
    outlines[".notdef"], advances[".notdef"] = empty.glyph(), (source["head"].unitsPerEm, 0)
    for symbol in range(1, len(glyphs)):
        name = "uni%04X" % replacement[symbol]
        src = cmap_in[names[glyphs[symbol]]]
        recording = DecomposingRecordingPen(glyph_set)
        glyph_set[src].draw(recording)
        pen = TTGlyphPen(None)
        recording.replay(pen)
        order.append(name)
        cmap[replacement[symbol]] = name
        outlines[name] = pen.glyph()
        advances[name] = (metrics[src][0], 0)
    builder = FontBuilder(source["head"].unitsPerEm, isTTF=True)
    builder.updateHead(created=0, modified=0)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(advances)
    builder.setupHorizontalHeader(ascent=source["hhea"].ascent, descent=source["hhea"].descent)
    builder.setupNameTable({"familyName": "micon_nb", "styleName": "Regular",
                            "uniqueFontIdentifier": "micon_nb", "fullName": "micon_nb",
                            "psName": "micon_nb", "version": "Version 1.0"})
    builder.setupOS2(sTypoAscender=source["OS/2"].sTypoAscender,
                     sTypoDescender=source["OS/2"].sTypoDescender,
                     usWinAscent=source["OS/2"].usWinAscent,
                     usWinDescent=source["OS/2"].usWinDescent)
    builder.setupPost()
    builder.save(out)


def c_array(kind, name, values):
    lines = []
    for i in range(0, len(values), 8):
        lines.append("    " + " ".join("0x%X," % v for v in values[i:i + 8]))
    return "const %s %s[%d] = {\n%s\n};\n" % (kind, name, len(values), "\n".join(lines))


def tables_text(replacement, mdl2, fluent):
    rows = []
    for s in range(SEGOE_COUNT):
        rows.append("    {%d, 0x%X, 0x%X}," % (s, replacement[s], mdl2[s]))
    text = ("// Generated by resources/Fonts/make_icon_fonts.py from the pinned Fluent\n"
            "// System Icons fonts; edit the script, not this file.\n"
            "#include \"kavrin/base/IconFontTables.h\"\n\n"
            "namespace Kavrin::IconFontTables {\n\n"
            "const SegoeMDL2Entry segoeMDL2[%d] = {\n%s\n};\n\n" % (SEGOE_COUNT, "\n".join(rows))
            + c_array("char32_t", "fluentResizable", fluent["Resizable"]) + "\n"
            + c_array("char32_t", "fluentFilled", fluent["Filled"]) + "\n"
            + c_array("char32_t", "fluentRegular", fluent["Regular"]) + "\n"
            "} // namespace Kavrin::IconFontTables\n")
    return text


def main():
    # The Fluent fonts' post tables carry two stray bytes; fontTools says so on every run.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("--fluent", required=True, help="folder with FluentSystemIcons-*.ttf and .json")
    parser.add_argument("--font", help="write the replacement font here")
    parser.add_argument("--tables", help="write the C++ symbol tables here")
    parser.add_argument("--check-tables", help="compare the C++ symbol tables in this file")
    args = parser.parse_args()
    fonts = {style: load_fluent(args.fluent, style) for style in FLUENT_COUNTS}
    resizable, resizable_names = fonts["Resizable"]
    replacement, mdl2, glyphs = segoe_table(resizable_names)
    if args.font:
        write_font(args.font, resizable, resizable_names, replacement, glyphs)
    if args.tables or args.check_tables:
        fluent = {style: fluent_table(f, style, n) for style, (f, n) in fonts.items()}
        text = tables_text(replacement, mdl2, fluent)
        if args.tables:
            with open(args.tables, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        if args.check_tables:
            with open(args.check_tables, encoding="utf-8", newline="\n") as f:
                if f.read() != text:
                    fail("%s does not match the fonts; regenerate it with --tables" % args.check_tables)


if __name__ == "__main__":
    main()
