#!/usr/bin/env python3
"""Writes "VH Low Han", a test face with two Han letters, a space and no Latin letters.

Its lines are far lower than any text face's, so a string that mixes its
letters with Latin ones (which come from another, fallback face) lays out
lines of two heights whatever else the machine has installed.

  make_low_face.py OUT.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS = 1000
ASCENT = 500
DESCENT = 100
LETTERS = {0x6F22: "han", 0x5B57: "zi"}
SPACE = 250


def box(width, top, bottom):
    pen = TTGlyphPen(None)
    pen.moveTo((50, bottom))
    pen.lineTo((50, top))
    pen.lineTo((width - 50, top))
    pen.lineTo((width - 50, bottom))
    pen.closePath()
    return pen.glyph()


def main(out):
    builder = FontBuilder(UNITS, isTTF=True)
    names = [".notdef", "space"] + list(LETTERS.values())
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({0x20: "space", **LETTERS})
    glyphs = {".notdef": box(600, 700, 0), "space": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (600, 50), "space": (SPACE, 0)}
    for name in LETTERS.values():
        glyphs[name] = box(UNITS, 480, -80)
        metrics[name] = (UNITS, 50)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": "VH Low Han", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                     usWinAscent=ASCENT, usWinDescent=DESCENT)
    builder.setupPost()
    builder.save(out)


if __name__ == "__main__":
    main(sys.argv[1])
