#pragma once

#include "kavrin/widgets/ColorButton.h"

#include <QVariant>

class QMimeData;

// A swatch of the property panel whose value may be linked to an item of the
// document theme; the panel adds the theme actions, shown in its context menu.
class LinkEditButton : public Kavrin::ColorButton
{
    Q_OBJECT
public:
    LinkEditButton();
    ~LinkEditButton() override;

    bool isLinked() const { return m_linked; }
    void setLinked(bool linked);

    virtual bool canDropMimeData(const QMimeData *data);
    // Decodes a drop into data and its display name; false when it cannot.
    virtual bool dropMimeData(const QMimeData *mimeData, QVariant &data, QString &name);

Q_SIGNALS:
    void dropData(QVariant data, QString name);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // The theme link mark, a fifth in from each side, in glyphColor().
    void paintLinkGlyph(QPainter *painter) const;
    // Black or white, whichever stands out more on the swatch.
    QColor glyphColor() const;

private:
    Q_DISABLE_COPY_MOVE(LinkEditButton)
    bool m_linked = false;
};
