#pragma once

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QRawFont>
#include <QStyleOptionFrame>

#include <map>

// What lies under a field, as the widgets beneath it last painted it there.
class VHFieldBackdrop
{
public:
    virtual ~VHFieldBackdrop() = default;
    virtual bool hasBackdrop(const QWidget *field) const = 0;
    // Copies the field's rectangle over what the painter holds; false, with
    // nothing painted, when not all of it is known.
    virtual bool paintBackdrop(QPainter *painter, const QWidget *field) const = 0;
    // Changes whenever a pixel of the copy may have changed.
    virtual quint64 serial() const = 0;
};

// A line edit that reads like a label until the user clicks or tabs into it.
class VHPropLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    VHPropLineEdit();
    ~VHPropLineEdit() override;

    // Whole numbers without decimals, everything else (NaN included) with two.
    static QString numberText(double value);
    // Programmatic update: back to read-only, and the text touched only when
    // it changes, so the cursor and undo state of an unchanged edit stay.
    void showText(const QString &text);

    // With a backdrop, a value that changes repaints the field alone, over
    // the backdrop's copy, instead of every widget beneath it as well. The
    // backdrop must outlive the field or be taken away first.
    void setBackdrop(const VHFieldBackdrop *backdrop);
    // The backdrop's copy went stale: a repaint still to come paints what
    // lies beneath too.
    void backdropChanged();

    // Whether a paint now draws the value itself, the pixels QLineEdit would
    // draw without its general paint: read-only, not focused, no selection,
    // left-to-right plain text that fits, left and vertically centred, no
    // margins, icons or style sheet.
    bool paintsValueItself() const;

    // Blends premultiplied source pixels over `count` window pixels exactly
    // as the paint engine blends a grayscale glyph's pixels in the pen.
    static void blendGlyphRow(quint32 *to, const quint32 *source, int count);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(VHPropLineEdit)
    void endPaintAlone();

    struct ValuePaint
    {
        const QStyleOptionFrame *panel = nullptr;
        QRect contents;
        QPoint textAt;
        int top = 0;
    };
    bool prepareValuePaint(ValuePaint *paint) const;
    // What the style option and the contents rectangle follow, read without
    // building the option.
    struct FrameKey
    {
        QRect rect;
        qint64 palette = 0;
        QPalette::ColorGroup group = QPalette::Active;
        QFont font;
        const QStyle *style = nullptr;
        const QWidget *parent = nullptr;
        int state = 0;
        bool operator==(const FrameKey &) const = default;
    };
    FrameKey frameKey() const;
    // The characters of numberText's numbers, NaN and infinities aside.
    static const QString &numberGlyphs();
    // The parts of a value's paint that stay while the key does, so that a
    // new value builds no style option and asks the style nothing.
    struct FrameCache
    {
        bool valid = false;
        FrameKey key;
        QStyleOptionFrame panel;
        QRect contents;
        int fontHeight = 0;
        int fontAscent = 0;
        // Whether no glyph of a number reaches beyond the font's height: a
        // number's text then needs no look at its glyphs.
        bool numbersWithinHeight = false;
    };
    const FrameCache &frameCache() const;
    // The look of the frame over the backdrop, as kept in m_underText.
    struct UnderTextLook
    {
        QRect rect;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        QPalette::ColorGroup group = QPalette::Active;
        int lineWidth = 0;
        int midLineWidth = 0;
        int features = 0;
        int frameShape = 0;
        const QStyle *style = nullptr;
        qreal ratio = 0.0;
        quint64 backdrop = 0;
        bool operator==(const UnderTextLook &) const = default;
    };
    UnderTextLook underTextLook(const QStyleOptionFrame &panel) const;
    // The window's image this paint draws into, when the paint covers the
    // whole field; the field's pixels there in *pixels.
    QImage *windowImage(const QPaintEvent *event, QRect *pixels) const;
    void keepUnderText(const QPaintEvent *event, const UnderTextLook &look);
    // The scroll state QLineEdit's own paint leaves, which its mouse and
    // cursor handling read.
    void keepScroll(const ValuePaint &paint);

    // A paint alone of a value, with the under-text kept for its look, writes
    // the window's pixels directly: the copy, then each glyph's coverage
    // blended as the paint engine blends it. False, with nothing written,
    // where that would not give the engine's pixels.
    bool paintValueIntoWindow(const QPaintEvent *event, const ValuePaint &paint);
    // A glyph's coverage at a fraction of a pixel, in 64ths.
    struct GlyphKey
    {
        quint32 glyph = 0;
        int fractionX = 0;
        int fractionY = 0;
        auto operator<=>(const GlyphKey &) const = default;
    };
    struct GlyphMask
    {
        bool valid = false;
        QPoint offset; // from the glyph's pixel origin
        int width = 0;
        int height = 0;
        QByteArray coverage;
        // The pen times each pixel's coverage, premultiplied: what the
        // engine blends over the pixel beneath.
        quint32 sourcePen = 0;
        QList<quint32> source;
    };
    // In the font of the value last painted, m_maskFont.
    GlyphMask &glyphMask(const GlyphKey &key);

    const VHFieldBackdrop *m_backdrop = nullptr;
    // Opaque until the next paint, which draws the backdrop first.
    bool m_paintAlone = false;
    // The field's pixels with the backdrop and the frame, before the text:
    // the same look again copies them instead of drawing both.
    QImage m_underText;
    UnderTextLook m_underTextLook;
    mutable FrameCache m_frame;
    QRawFont m_maskFont;
    std::map<GlyphKey, GlyphMask> m_masks;
};
