/*
 * Passes theme calls from the user interface on to the theme of the document's object tree, which
 * it looks up through the document each time. Colour values are put through preparedFill on their
 * way in, whether they are added or set. The find-or-add methods search by value first and create
 * an entry with a new uid only when nothing matches. No method here begins a document command, so
 * a caller that wants one has to put it around the call.
 */
#include "design/document/StyleDocumentTheme.h"

#include "design/document/IStyleDocument.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObjectTheme.h"

#include <QObject>

StyleDocumentTheme::StyleDocumentTheme(IStyleDocument *document) : m_document(document) {}

StyleDocumentTheme::~StyleDocumentTheme() = default;

// The document and its tree must exist whenever a method of this class is called, since the chain
// is followed without a check.
StyleObjectTheme *StyleDocumentTheme::theme() const
{
    return m_document->objectTree()->theme();
}

StyleShapeFill StyleDocumentTheme::preparedFill(const StyleShapeFill &fill) const
{
    // The work is done on a copy, so the caller's fill keeps its link and its transparency.
    StyleShapeFill prepared = fill;
    // A theme colour never links to another colour.
    prepared.unlink(m_document->objectTree(), QUuid());
    prepared.setTransparent(false);
    return prepared;
}

// Themes -------------------------------------------------------------------------

int StyleDocumentTheme::themeCount() const
{
    return theme()->themeCount();
}

QString StyleDocumentTheme::themeName(int index) const
{
    StyleObjectTheme *t = theme();
    // A negative index asks for the current theme. The range is tested after this step, so a
    // current index that is itself out of range gives an empty name too.
    if (index < 0)
        index = t->currentTheme();
    if (index < 0 || index >= t->themeCount())
        return QString();
    const QString &name = t->themeName(index);
    if (index == 0 && name.isEmpty())
        return QStringLiteral("Default1");
    return name;
}

void StyleDocumentTheme::renameTheme(int index, const QString &name)
{
    theme()->renameTheme(index, name);
}

void StyleDocumentTheme::insertTheme(const QString &name, int index)
{
    theme()->insertTheme(name, index);
}

void StyleDocumentTheme::removeTheme(int index)
{
    theme()->removeTheme(index);
}

int StyleDocumentTheme::currentTheme() const
{
    return theme()->currentTheme();
}

void StyleDocumentTheme::setCurrentTheme(int index)
{
    // Choosing the theme that is already current goes no further, so the tree's theme is not asked
    // to switch for nothing.
    if (index != theme()->currentTheme())
        theme()->setCurrentTheme(index);
}

// Colours ------------------------------------------------------------------------

int StyleDocumentTheme::colorCount() const
{
    return theme()->colorCount();
}

const QUuid &StyleDocumentTheme::colorId(int index) const
{
    return theme()->color(index).uid();
}

const QString &StyleDocumentTheme::colorName(int index) const
{
    return theme()->color(index).name();
}

void StyleDocumentTheme::renameColor(int index, const QString &name)
{
    theme()->renameColor(index, name);
}

// The result is the position of the new colour; colorFor depends on that to look up the uid
// straight afterwards.
int StyleDocumentTheme::addColor(const QString &name, const QUuid &uid, const StyleShapeFill &fill, int index)
{
    return theme()->addColor(name, uid, preparedFill(fill), index);
}

void StyleDocumentTheme::removeColor(int index)
{
    theme()->removeColor(index);
}

void StyleDocumentTheme::moveColor(int from, int to)
{
    theme()->moveColor(from, to);
}

int StyleDocumentTheme::indexOfColor(const StyleShapeFill &fill) const
{
    StyleObjectTheme *t = theme();
    const int count = t->colorCount();
    for (int i = 0; i < count; ++i) {
        // The search stops at the first match, so if colours 1 and 3 are equal the answer is 1.
        // Names and uids play no part.
        if (t->colorValueAt(i, -1) == fill)
            return i;
    }
    return -1;
}

const StyleShapeFill &StyleDocumentTheme::colorValue(int index, int themeIndex) const
{
    return theme()->colorValueAt(index, themeIndex);
}

void StyleDocumentTheme::setColor(int index, const QColor &color, int themeIndex)
{
    StyleShapeFill fill;
    fill.setColor(color);
    // Going through setColorFill gives a plain colour the same preparation as any other fill.
    setColorFill(index, fill, themeIndex);
}

void StyleDocumentTheme::setColorFill(int index, const StyleShapeFill &fill, int themeIndex)
{
    theme()->setColorFill(index, preparedFill(fill), themeIndex);
}

// Fonts --------------------------------------------------------------------------

int StyleDocumentTheme::fontCount() const
{
    return theme()->fontCount();
}

const QUuid &StyleDocumentTheme::fontId(int index) const
{
    return theme()->font(index).uid();
}

const QString &StyleDocumentTheme::fontName(int index) const
{
    return theme()->font(index).name();
}

void StyleDocumentTheme::renameFont(int index, const QString &name)
{
    theme()->renameFont(index, name);
}

int StyleDocumentTheme::addFont(const QString &name, const QUuid &uid, const StyleShapeFont &font, int index)
{
    // The copy keeps its value during the call even if font refers to data inside the theme that
    // is being changed.
    const StyleShapeFont copy = font;
    return theme()->addFont(name, uid, copy, index);
}

void StyleDocumentTheme::removeFont(int index)
{
    theme()->removeFont(index);
}

void StyleDocumentTheme::moveFont(int from, int to)
{
    theme()->moveFont(from, to);
}

int StyleDocumentTheme::indexOfFont(const StyleShapeFont &font) const
{
    // fontValueAt already shows theme 0 for a default value of another theme.
    StyleObjectTheme *t = theme();
    const int count = t->fontCount();
    for (int i = 0; i < count; ++i) {
        // The theme stores a font wrapped in a value object, so the inner font is what has to be
        // compared.
        if (t->fontValueAt(i, -1).font() == font)
            return i;
    }
    return -1;
}

const StyleThemeFontValue &StyleDocumentTheme::fontValue(int index, int themeIndex) const
{
    return theme()->fontValueAt(index, themeIndex);
}

void StyleDocumentTheme::setFont(int index, const StyleShapeFont &font, int themeIndex)
{
    theme()->setFont(index, font, themeIndex);
}

// Find or add --------------------------------------------------------------------

const QUuid &StyleDocumentTheme::colorFor(const StyleShapeFill &fill)
{
    int index = indexOfColor(fill);
    if (index < 0) {
        // The number is one more than the present count: with 4 colours the new one is "Color -
        // 5". After a removal that name may already be in use, so colours are told apart by uid
        // and not by name.
        const QString name = QObject::tr("Color - %1").arg(colorCount() + 1);
        index = addColor(name, QUuid::createUuid(), fill, -1);
    }
    // The uid is returned by reference; copy it if it has to outlast later changes to the colours.
    return colorId(index);
}

const QUuid &StyleDocumentTheme::fontFor(const StyleShapeFont &font)
{
    int index = indexOfFont(font);
    if (index < 0) {
        // Fonts are numbered by their own count, independent of the colours: the first font added
        // to an empty list is "Font - 1".
        const QString name = QObject::tr("Font - %1").arg(fontCount() + 1);
        index = addFont(name, QUuid::createUuid(), font, -1);
    }
    return fontId(index);
}

const StyleThemeResource &StyleDocumentTheme::resourceFor(const StyleThemeResource &resource)
{
    int index = indexOfResource(resource);
    if (index < 0) {
        StyleThemeResource copy = resource;
        // The new entry does not share the uid of the resource passed in. When an equal resource
        // is found, its existing uid stands as well, so in both cases the caller must go on with
        // the uid of the returned resource.
        copy.setUid(QUuid::createUuid());
        index = addResource(copy, -1);
    }
    return theme()->resource(index);
}

// Resources ----------------------------------------------------------------------

int StyleDocumentTheme::resourceCount() const
{
    return theme()->resourceCount();
}

const StyleThemeResource &StyleDocumentTheme::resource(int index) const
{
    return theme()->resource(index);
}

void StyleDocumentTheme::renameResource(int index, const QString &name)
{
    theme()->setResourceName(index, name);
}

const QString &StyleDocumentTheme::resourceName(int index) const
{
    return theme()->resourceName(index);
}

int StyleDocumentTheme::addResource(const StyleThemeResource &resource, int index)
{
    return theme()->addResource(resource, index);
}

void StyleDocumentTheme::removeResource(int index)
{
    theme()->removeResource(index);
}

void StyleDocumentTheme::moveResource(int from, int to)
{
    theme()->moveResource(from, to);
}

// Finds a resource by identity, whereas indexOfResource finds one by what it contains.
int StyleDocumentTheme::resourceIndex(const QUuid &uid) const
{
    return theme()->resourceIndex(uid);
}

int StyleDocumentTheme::indexOfResource(const StyleThemeResource &resource) const
{
    StyleObjectTheme *t = theme();
    const int count = t->resourceCount();
    for (int i = 0; i < count; ++i) {
        const StyleThemeResource &item = t->resource(i);
        // The format decides which part is compared below, so entries of another format are passed
        // over first.
        if (item.format() != resource.format())
            continue;
        // Images are compared by their picture and all other formats by their raw content. Two
        // entries with the same picture but different names or uids therefore count as equal.
        const bool equal = resource.format() == StyleThemeResource::Image ? item.image() == resource.image()
                                                                          : item.content() == resource.content();
        if (equal)
            return i;
    }
    return -1;
}
