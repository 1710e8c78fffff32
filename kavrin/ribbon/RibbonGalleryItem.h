/*
 * Declares a gallery item whose values live behind the virtual data() and setData(), with drawing
 * in a virtual paint(). Once appended to a RibbonGalleryGroup an item belongs to it and is deleted
 * by its clear(), so it must come from the heap. The setters only store: none of them tells a
 * gallery to lay out or repaint.
 */
#pragma once

#include <QVariant>

class QPainter;
class QRect;
class QWidget;

namespace Kavrin {

class RibbonGalleryGroup;
class RibbonGalleryItemPrivate;
class RibbonGalleryItemStyleOption;

// One picture of a ribbon gallery. Not a QObject: galleries hold thousands.
class RibbonGalleryItem
{
public:
    RibbonGalleryItem();
    virtual ~RibbonGalleryItem();

    virtual QVariant data(int role) const;
    virtual void setData(int role, const QVariant &value);
    virtual void paint(QPainter *painter, QWidget *gallery, const QRect &rect, bool enabled, bool selected,
                       bool pressed, bool checked);

    void setText(const QString &text);
    QString text() const;
    void setToolTip(const QString &text);
    QString toolTip() const;
    void setIcon(const QIcon &icon);

    int getIndex() const;
    RibbonGalleryGroup *group() const;

    bool isSeparator() const;
    void setSeparator(bool separator);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);

    void initStyleOption(RibbonGalleryItemStyleOption *option, QWidget *gallery, const QRect &rect, bool enabled,
                         bool selected, bool pressed, bool checked) const;

private:
    friend class RibbonGalleryGroup;
    Q_DISABLE_COPY_MOVE(RibbonGalleryItem)
    RibbonGalleryItemPrivate *m_d;
};

} // namespace Kavrin

// Lets a QVariant carry the pointer; the variant does not own the item.
Q_DECLARE_METATYPE(Kavrin::RibbonGalleryItem *)
