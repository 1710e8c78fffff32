#include "design/model/StyleTextPaintInfo.h"

#include "design/model/StyleObjectTree.h"
#include "design/model/StyleText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextFrame>

#include <algorithm>
#include <limits>

namespace {

// The floating-point form of aligning a size inside a rect, left to right.
QRectF alignedRect(int alignment, const QSizeF &size, const QRectF &rect)
{
    double x = rect.x();
    double y = rect.y();
    if (alignment & Qt::AlignVCenter)
        y += rect.height() / 2.0 - size.height() / 2.0;
    else if (alignment & Qt::AlignBottom)
        y += rect.height() - size.height();
    if (alignment & Qt::AlignRight)
        x += rect.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x += rect.width() / 2.0 - size.width() / 2.0;
    return QRectF(QPointF(x, y), size);
}

// Glyphs the model gives no paint are black: left without a brush, the text
// layout would take the colour of whatever palette it happens to paint under.
QBrush glyphBrush(const QBrush &fill)
{
    return fill.style() == Qt::NoBrush ? QBrush(Qt::black) : fill;
}

QFont baseFont(const StyleText *text)
{
    // Texts in one face share one font, whose engines are then looked up once
    // rather than for every text. Per thread: a font's engines belong to the
    // thread that looked them up. What the application font leaves unset
    // comes from it, so it is part of the key.
    struct Last
    {
        StyleShapeFont shape;
        QFont application;
        QFont font;
        bool valid = false;
    };
    thread_local Last last;
    const StyleShapeFont &shape = text->font();
    const QFont application;
    if (!last.valid || last.shape != shape || last.application != application) {
        last.shape = shape;
        last.application = application;
        last.font = shape.toFont();
        last.valid = true;
    }
    return last.font;
}

} // namespace

StyleTextPaintInfo::StyleTextPaintInfo() = default;

StyleTextPaintInfo::~StyleTextPaintInfo() = default;

void StyleTextPaintInfo::resetLayout()
{
    if (m_document)
        m_document->clear();
    m_documentFilled = false;
    m_hasMeasure = false;
    // The appearance rebuilds the document and lays it out again; the rest
    // of the change protocol is the text setters' business.
    invalidate(false);
}

void StyleTextPaintInfo::releaseDocument()
{
    if (!m_document)
        return;
    m_document.reset();
    m_documentFilled = false;
    invalidate(false);
}

namespace {

thread_local quint64 t_documentsMade = 0;

} // namespace

const QTextDocument &StyleTextPaintInfo::document() const
{
    if (!m_document) {
        m_document = std::make_unique<QTextDocument>();
        ++t_documentsMade;
    }
    return *m_document;
}

quint64 StyleTextPaintInfo::documentsMadeOnThisThread()
{
    return t_documentsMade;
}

void StyleTextPaintInfo::update(StyleObject *object, int parts)
{
    // Brush and pen feed the document, so they are rebuilt on every update.
    StyleShapePaintInfo::update(object, parts | Appearance);
    StyleText *text = StyleText::cast(object);
    if (!parts || !text)
        return;

    m_object = text;
    m_boundsPending = false;
    text->ensureDefaultBlock();
    m_font = baseFont(text);
    m_alignment = textAlignment(text);
    m_text = text->text();
    const StyleTextFrame &frame = text->textFrame();
    const QRectF r = textLayoutRect(text, QRectF(0.0, 0.0, frame.width(), frame.height()));

    if (!object->isInMetaTree()) {
        m_paintedBounds = measurePlainText(text, m_font, r, m_text);
        placeMeasure(r);
        return;
    }
    // Only drawing needs the document itself; the appearance part is asked
    // for by painting, never by geometry alone.
    if (parts & Appearance) {
        document();
        fillTextDocument(*m_document, text, m_font, m_alignment, m_brush, m_pen);
        m_documentFilled = true;
    }
    const bool measured = m_hasMeasure && m_measuredFor == r && m_measuredFont == m_font
        && m_measuredAlignment == m_alignment;
    if (!measured && !(parts & Appearance) && r.width() != -1.0 && r.height() != -1.0) {
        // A fixed area is its own rect: the text is measured only when what
        // it paints is asked for.
        m_rect = r;
        m_boundsPending = true;
        return;
    }
    if (!measured)
        measureDocument(text, r);
    m_paintedBounds = m_measured;
    placeMeasure(r);
}

void StyleTextPaintInfo::resolvePaintedBounds() const
{
    m_boundsPending = false;
    auto *self = const_cast<StyleTextPaintInfo *>(this);
    const QRectF r = m_rect;
    // Blocks cleared silently since the update: the default block comes as
    // an update would give it.
    m_object->ensureDefaultBlock();
    self->measureDocument(m_object, r);
    self->m_paintedBounds = m_measured;
    self->placeMeasure(r);
}

void StyleTextPaintInfo::measureDocument(StyleText *text, const QRectF &layoutRect)
{
    // One line in one face needs no document: the same size, a fraction of the time.
    if (!measureOneLine(text, m_font, m_alignment, layoutRect, &m_measured)) {
        if (m_documentFilled) {
            m_measured = documentRect(layoutRect, *m_document, m_font);
        } else {
            QTextDocument scratch;
            fillTextDocument(scratch, text, m_font, m_alignment, m_brush, m_pen);
            m_measured = documentRect(layoutRect, scratch, m_font);
        }
    }
    m_measuredFor = layoutRect;
    m_measuredFont = m_font;
    m_measuredAlignment = m_alignment;
    m_hasMeasure = true;
}

void StyleTextPaintInfo::placeMeasure(const QRectF &layoutRect)
{
    m_rect = QRectF(layoutRect.topLeft(), textFrameSize(layoutRect, m_paintedBounds.size()));
    m_paintedBounds = alignedRect(m_alignment, m_paintedBounds.size(), m_rect);
    if (m_documentFilled && !m_document->isEmpty() && m_document->textWidth() != m_paintedBounds.width())
        m_document->setTextWidth(m_paintedBounds.width());
}

void StyleTextPaintInfo::paint(QPainter *painter, const QRegion &)
{
    if (m_documentFilled && !m_document->isEmpty()) {
        // The caller restores the painter around every object.
        painter->translate(m_paintedBounds.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        m_document->documentLayout()->draw(painter, context);
        return;
    }
    painter->setFont(m_font);
    painter->setPen(m_brush.color());
    painter->drawText(m_rect, m_alignment | WrappingFlags, m_text);
}

int textAlignment(const StyleText *text)
{
    return text->paragraph().align & 0xff;
}

QRectF textLayoutRect(const StyleText *text, const QRectF &frameRect)
{
    QRectF r = frameRect;
    switch (text->textFrame().type()) {
    case StyleTextFrame::AutoHeight:
        r.setHeight(-1.0);
        break;
    case StyleTextFrame::AutoWidth:
        r.setWidth(-1.0);
        break;
    default:
        break;
    }
    // A fixed side of no length was never given a size (a new text, a frame
    // stored as 0): wrapped to it, the text would break at every word and
    // hang off the frame's corner. Such a side follows the text.
    if (!(r.width() > 0.0))
        r.setWidth(-1.0);
    if (!(r.height() > 0.0))
        r.setHeight(-1.0);
    return r;
}

QSizeF textFrameSize(const QRectF &layoutRect, const QSizeF &extent)
{
    const bool autoWidth = layoutRect.width() == -1.0;
    QSizeF size = layoutRect.size();
    if (autoWidth)
        size.setWidth(extent.width());
    // An automatic width that cannot bring the text down to the frame's
    // height (a frame under one line) leaves lines outside the frame, where
    // neither a click nor the editor would find them: the frame holds them.
    if (layoutRect.height() == -1.0 || (autoWidth && extent.height() > size.height()))
        size.setHeight(extent.height());
    return size;
}

QRectF measurePlainText(const StyleText *text, const QFont &font, const QRectF &layoutRect, const QString &string)
{
    const QFontMetricsF metrics(font);
    const int flags = textAlignment(text) | StyleTextPaintInfo::WrappingFlags;
    // An automatic width is searched for: wrapping in a negative width would
    // put every word on a line of its own whatever the frame height.
    // The height is that of the lines at the width found, as the rich path
    // measures it, so that an automatic height is never -1.
    if (layoutRect.width() < 0.0) {
        const double width = shrinkWrapWidth(string, metrics, flags, layoutRect.height());
        const double height = metrics.boundingRect(QRectF(0.0, 0.0, width, 0.0), flags, string).height();
        return QRectF(0.0, 0.0, width, height);
    }
    return metrics.boundingRect(layoutRect, flags, string);
}

double shrinkWrapWidth(const QString &string, const QFontMetricsF &metrics, int flags, double height)
{
    const double lineHeight = metrics.height();
    if (lineHeight <= 0.0 || string.trimmed().isEmpty())
        return 0.0;
    const double gap = 2.0 * metrics.horizontalAdvance(QLatin1Char(' '));

    if (height <= lineHeight) {
        static const QRegularExpression whitespace(QStringLiteral("\\s+"));
        const QStringList words = string.split(whitespace, Qt::SkipEmptyParts);
        double width = 0.0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (i > 0)
                width += gap;
            width += metrics.boundingRect(QRectF(0.0, 0.0, 0.0, 1000.0), flags, words.at(i)).width();
        }
        return width;
    }

    const double available = height / lineHeight;
    const int lines = available < 1.0 ? 0 : int(std::min(available, 1e9));
    if (lines == 0)
        return 0.0;

    QList<QList<double>> paragraphs;
    double total = 0.0;
    double widest = 0.0;
    for (const QString &paragraph : string.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QList<double> widths;
        const QStringList words = paragraph.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < words.size(); ++i) {
            const double w = metrics.horizontalAdvance(words.at(i));
            widths.append(w);
            widest = std::max(widest, w);
            total += w + (i > 0 ? gap : 0.0);
        }
        paragraphs.append(widths);
    }
    if (total == 0.0)
        total = 100.0;
    if (widest == 0.0 && !string.trimmed().isEmpty())
        widest = metrics.horizontalAdvance(QLatin1Char('A'));

    const auto linesAt = [&paragraphs, gap](double width) {
        int count = 0;
        for (const QList<double> &widths : paragraphs) {
            ++count;
            double line = -1.0;
            for (double w : widths) {
                if (line < 0.0) {
                    line = w;
                } else if (line + gap + w > width) {
                    ++count;
                    line = w;
                } else {
                    line += gap + w;
                }
            }
        }
        return count;
    };

    double lo = 1.0;
    double hi = total;
    double best = total;
    while (hi - lo >= 1.0 && lo <= hi) {
        const double mid = (lo + hi) / 2.0;
        if (linesAt(mid) > lines) {
            lo = mid + 1.0;
        } else {
            best = mid;
            hi = mid - 1.0;
        }
    }
    return std::max(best, widest);
}

namespace {

bool narrowsSpacing(QFont::SpacingType letterType, double letter, double word)
{
    if (word < 0.0)
        return true;
    // A percentage of 0 is the unset value, 100 the unchanged one.
    return letterType == QFont::AbsoluteSpacing ? letter < 0.0 : letter > 0.0 && letter < 100.0;
}

// Whether an unwrapped document is one line that the width of that line
// holds as it is. Trailing white space wraps at that width, and narrowed
// spacing can give a line no width at all: those are laid out again.
bool fitsOneLineAtIdeal(const QTextDocument &document, double ideal)
{
    if (ideal <= 0.0 || document.blockCount() != 1)
        return false;
    const QTextBlock block = document.firstBlock();
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() != 1)
        return false;
    const QString text = block.text();
    if (text.isEmpty() || text.back().isSpace())
        return false;
    const QFont base = document.defaultFont();
    if (narrowsSpacing(base.letterSpacingType(), base.letterSpacing(), base.wordSpacing()))
        return false;
    for (const QTextLayout::FormatRange &range : block.textFormats()) {
        const QTextCharFormat &format = range.format;
        if (narrowsSpacing(format.fontLetterSpacingType(), format.fontLetterSpacing(), format.fontWordSpacing()))
            return false;
    }
    return true;
}

} // namespace

bool measureOneLine(const StyleText *text, const QFont &font, int alignment, const QRectF &layoutRect,
                    QRectF *result)
{
    if (layoutRect.width() >= 0.0)
        return false;
    const QString &string = text->text();
    const QList<StyleTextBlock> &blocks = text->blocks();
    static const StyleShapeFont defaultFont;
    if (string.isEmpty() || string.back().isSpace() || blocks.size() != 1 || blocks.first().pos != 0
        || blocks.first().len != string.size() || blocks.first().font != defaultFont)
        return false;
    for (const QChar c : string) {
        // Each of these makes a block, a tab stop or an object of its own.
        if (c.unicode() < 0x20 || c == QChar::ParagraphSeparator || c == QChar::LineSeparator
            || c == QChar::ObjectReplacementCharacter)
            return false;
    }
    if (font.capitalization() != QFont::MixedCase
        || narrowsSpacing(font.letterSpacingType(), font.letterSpacing(), font.wordSpacing()))
        return false;
    const QFontMetricsF metrics(font);
    if (metrics.leading() < 0.0)
        return false;

    // What the document does for its one block: the same options, the
    // leading counted in, no width to wrap at.
    QTextLayout layout(string, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::Alignment(alignment));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(double(std::numeric_limits<int>::max() / 256) / 64.0);
    const bool oneLine = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine)
        return false;
    const double ideal = line.naturalTextWidth();
    const double height = line.height();
    if (ideal <= 0.0)
        return false;
    if (height <= layoutRect.height()) {
        // The document then tries narrower widths. Every one of them wraps
        // at a break, and two lines of one face are twice as high: none
        // fits a frame under that. Glyphs of another face could make lines
        // of another height, and a text without a break does not wrap.
        if (layoutRect.height() >= 2.0 * height)
            return false;
        // The face itself, not its fallbacks: the metrics answer for any
        // installed face that has the letter.
        const QRawFont face = QRawFont::fromFont(font);
        for (const QChar c : string) {
            if (c.isSurrogate() || !face.supportsCharacter(c))
                return false;
        }
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, string);
        bool wraps = false;
        while (!wraps && breaks.toNextBoundary() > 0 && breaks.position() < string.size())
            wraps = breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity;
        if (!wraps)
            return false;
    }
    *result = QRectF(layoutRect.topLeft(), QSizeF(ideal, height));
    return true;
}

QRectF documentRect(const QRectF &layoutRect, QTextDocument &document, const QFont &font)
{
    QRectF result = layoutRect;
    if (layoutRect.width() >= 0.0) {
        document.setTextWidth(layoutRect.width());
        result.setSize(QSizeF(document.idealWidth(), document.documentLayout()->documentSize().height()));
        return result;
    }
    const double available = layoutRect.height();
    const double lineHeight = QFontMetricsF(font).height();
    // Start from the unwrapped width, then narrow it while the text still
    // fits the frame height.
    document.setTextWidth(-1.0);
    const double ideal = document.idealWidth();
    QSizeF size;
    if (fitsOneLineAtIdeal(document, ideal)) {
        // Laid out again at its own widest line, one line stays one line:
        // only its width changes.
        size = QSizeF(ideal, document.size().height());
    } else {
        document.setTextWidth(ideal);
        size = document.size();
    }
    if (size.height() <= available) {
        double lo = 1.0;
        double hi = ideal;
        while (hi - lo > lineHeight) {
            const double mid = (lo + hi) / 2.0;
            document.setTextWidth(mid);
            if (document.size().height() <= available) {
                size = document.size();
                hi = mid;
            } else {
                lo = mid;
            }
        }
    }
    result.setSize(size);
    return result;
}

void fillTextDocument(QTextDocument &document, const StyleText *text, const QFont &font, int alignment,
                      const QBrush &brush, const QPen &pen)
{
    document.clear();
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::Alignment(alignment));
    document.setDefaultTextOption(option);
    document.setDocumentMargin(0.0);
    document.setDefaultFont(font);
    const QBrush textBrush = glyphBrush(brush);
    QTextFrameFormat rootFormat = document.rootFrame()->frameFormat();
    rootFormat.setProperty(QTextFormat::ForegroundBrush, textBrush);
    document.rootFrame()->setFrameFormat(rootFormat);

    const IStyleObjectTree *tree = text->tree();
    const QString &string = text->text();
    static const StyleShapeFont defaultFont;
    static const StyleShapeFill defaultFill;
    static const StyleShapeStroke defaultStroke;

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // What is typed into an empty text takes the first block's character format.
    QTextCharFormat empty;
    empty.setForeground(textBrush);
    cursor.setBlockCharFormat(empty);
    for (const StyleTextBlock &block : text->blocks()) {
        QTextCharFormat format;
        if (block.font != defaultFont)
            format.setFont(block.font.toFont(), QTextCharFormat::FontPropertiesAll);
        format.setForeground(block.fill != defaultFill ? glyphBrush(block.fill.toBrush(QSizeF(300.0, 300.0), tree))
                                                       : textBrush);
        const QPen outline = block.stroke != defaultStroke ? block.stroke.toPen(tree) : pen;
        if (outline.style() != Qt::NoPen)
            format.setProperty(QTextFormat::TextOutline, outline);
        cursor.insertText(string.mid(block.pos, block.len), format);
    }
    cursor.endEditBlock();
}

// The text's own operations that go through its layout.

QRectF StyleText::measure(const QRectF &frameRect)
{
    const QRectF r = textLayoutRect(this, frameRect);
    const QFont base = baseFont(this);
    if (!isInMetaTree())
        return measurePlainText(this, base, r, text());
    QRectF oneLine;
    if (measureOneLine(this, base, textAlignment(this), r, &oneLine))
        return oneLine;
    QTextDocument document;
    fillTextDocument(document, this, base, textAlignment(this), fill().toBrush(r.size(), tree()), stroke().toPen(tree()));
    return documentRect(r, document, base);
}

void StyleText::toTextDocument(QTextDocument &document)
{
    const auto *info = static_cast<const StyleTextPaintInfo *>(paintInfo(AllParts));
    fillTextDocument(document, this, baseFont(this), textAlignment(this), info->brush(), info->pen());
}

void StyleText::setFromTextDocument(const QTextDocument &document)
{
    // Only the plain string comes back; paragraph and line separators become
    // the line feeds the rest of the text code splits at.
    QString string = document.toRawText();
    string.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    string.replace(QChar::LineSeparator, QLatin1Char('\n'));
    setBlocks(QList<StyleTextBlock>());
    setText(string);
}
