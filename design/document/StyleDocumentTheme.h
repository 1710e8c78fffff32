/*
 * Gives the user interface access by position to the themes, colours, fonts and resources of a
 * document, behind the IStyleDocumentTheme interface. The document pointer is its only state.
 * Positions shift when items are added, removed or moved, so an index should not be kept across
 * such calls; a uid is the better handle.
 */
#pragma once

#include "design/document/IStyleDocumentTheme.h"

class IStyleDocument;
class StyleObjectTheme;

// The document's theme for the user interface: forwards to the theme of the
// document's tree (fetched anew on every call, so it survives loads), names
// the unnamed first theme, prepares fills, and finds or adds equal items.
class StyleDocumentTheme : public IStyleDocumentTheme
{
public:
    explicit StyleDocumentTheme(IStyleDocument *document);
    ~StyleDocumentTheme() override;

    int themeCount() const override;
    // Returned by value, unlike the other names, because the name may be made up on the spot and
    // not stored anywhere.
    QString themeName(int index) const override;
    void renameTheme(int index, const QString &name) override;
    void insertTheme(const QString &name, int index) override;
    void removeTheme(int index) override;
    int currentTheme() const override;
    void setCurrentTheme(int index) override;

    int colorCount() const override;
    const QUuid &colorId(int index) const override;
    const QString &colorName(int index) const override;
    void renameColor(int index, const QString &name) override;
    int addColor(const QString &name, const QUuid &uid, const StyleShapeFill &fill, int index) override;
    void removeColor(int index) override;
    void moveColor(int from, int to) override;
    // Gives -1 when no colour is equal; the font and resource searches do the same.
    int indexOfColor(const StyleShapeFill &fill) const override;
    // Only the value depends on the theme index; the calls for a colour's name and uid take none.
    // Fonts are split in the same way.
    const StyleShapeFill &colorValue(int index, int theme) const override;
    void setColor(int index, const QColor &color, int theme) override;
    void setColorFill(int index, const StyleShapeFill &fill, int theme) override;

    int fontCount() const override;
    const QUuid &fontId(int index) const override;
    const QString &fontName(int index) const override;
    void renameFont(int index, const QString &name) override;
    int addFont(const QString &name, const QUuid &uid, const StyleShapeFont &font, int index) override;
    void removeFont(int index) override;
    void moveFont(int from, int to) override;
    int indexOfFont(const StyleShapeFont &font) const override;
    const StyleThemeFontValue &fontValue(int index, int theme) const override;
    void setFont(int index, const StyleShapeFont &font, int theme) override;

    // These three are not const, since a search without a match adds an item to the theme.
    const QUuid &colorFor(const StyleShapeFill &fill) override;
    const QUuid &fontFor(const StyleShapeFont &font) override;
    const StyleThemeResource &resourceFor(const StyleThemeResource &resource) override;

    int resourceCount() const override;
    const StyleThemeResource &resource(int index) const override;
    void renameResource(int index, const QString &name) override;
    const QString &resourceName(int index) const override;
    int addResource(const StyleThemeResource &resource, int index) override;
    void removeResource(int index) override;
    void moveResource(int from, int to) override;
    int resourceIndex(const QUuid &uid) const override;
    int indexOfResource(const StyleThemeResource &resource) const override;

    // The fill as a theme value: links resolved, not transparent.
    StyleShapeFill preparedFill(const StyleShapeFill &fill) const;

private:
    StyleObjectTheme *theme() const;

    // Not owned: the destructor leaves it alone, and the document has to outlive this object.
    IStyleDocument *m_document;
};
