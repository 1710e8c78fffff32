#pragma once

#include "kavrin/grid/GridGlobal.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPointer>
#include <QString>

class QAction;
class QMouseEvent;
class QStyleOptionHeader;

namespace Kavrin {

class GridColumnEditor;
class GridColumnHeaderLayout;
class GridViewBase;

// A header item of a grid view: a data column or a band of the banded views.
// The grid widget is its QObject parent and the view owns it: the view
// deletes it when the column is removed. Setters that change the header or
// the layout run inside the view's update bracket, so that a batch of
// changes is applied once.
class GridColumnBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index)
    Q_PROPERTY(int visualIndex READ visualIndex WRITE setVisualIndex)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString htmlCaption READ htmlCaption WRITE setHtmlCaption)
    Q_PROPERTY(bool captionVisible READ isCaptionVisible WRITE setCaptionVisible)
    Q_PROPERTY(QColor decorationColor READ decorationColor WRITE setDecorationColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int minWidth READ minWidth WRITE setMinWidth)
    Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth)
    Q_PROPERTY(bool hidingEnabled READ isHidingEnabled WRITE setHidingEnabled)
    Q_PROPERTY(bool movingEnabled READ isMovingEnabled WRITE setMovingEnabled)
    Q_PROPERTY(bool menuButtonVisible READ isMenuButtonVisible WRITE setMenuButtonVisible)
public:
    // How setIconApperance shows the icon beside the caption.
    enum IconApperance {
        IconHidden = 0,
        IconOnly = 1,
        IconAtStart = 2,
        IconAtEnd = 3
    };
    Q_ENUM(IconApperance)

    GridColumnBase(GridViewBase *view, const QString &caption);
    ~GridColumnBase() override;

    GridViewBase *viewBase() const { return m_view; }
    GridViewBase *view() const { return m_view; }

    int index() const;
    int visualIndex() const;
    void setVisualIndex(int visualIndex);
    ItemPosition fixedKind() const;
    void setFixedKind(ItemPosition position);
    ItemPosition fixedPosition() const { return fixedKind(); }
    void setFixedPosition(ItemPosition position) { setFixedKind(position); }

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const QString &htmlCaption() const { return m_htmlCaption; }
    void setHtmlCaption(const QString &caption);
    bool isCaptionVisible() const { return m_captionVisible; }
    void setCaptionVisible(bool visible);
    // The caption when no tooltip of its own is set.
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    const QIcon &icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    Qt::Alignment iconAlignment() const { return m_iconAlignment; }
    void setIconAlignment(Qt::Alignment alignment);
    void setIconApperance(IconApperance apperance);
    Qt::Alignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(Qt::Alignment alignment);
    Qt::TextElideMode textElideMode() const { return m_textElideMode; }
    void setTextElideMode(Qt::TextElideMode mode);
    Qt::Orientation textOrientation() const { return m_textOrientation; }
    void setTextOrientation(Qt::Orientation orientation);
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font);
    const QPen &pen() const { return m_pen; }
    void setPen(const QPen &pen);
    QColor textColor() const { return m_pen.color(); }
    void setTextColor(const QColor &color);
    // Background and decoration share one colour; a decoration is always
    // translucent, so that the cells' own look shows through it.
    const QColor &backgroundColor() const { return m_decorationColor; }
    void setBackgroundColor(const QColor &color);
    const QColor &decorationColor() const { return m_decorationColor; }
    void setDecorationColor(const QColor &color);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // The header layout's width; -1 while the column has no header item.
    int width() const;
    void setWidth(int width);
    int minWidth() const { return m_minWidth; }
    void setMinWidth(int width);
    int maxWidth() const { return m_maxWidth; }
    void setMaxWidth(int width);
    bool isHidingEnabled() const { return m_hidingEnabled; }
    void setHidingEnabled(bool enabled);
    bool isMovingEnabled() const { return m_movingEnabled; }
    void setMovingEnabled(bool enabled);
    bool isHorSizingEnabled() const { return m_horSizingEnabled; }
    void setHorSizingEnabled(bool enabled);
    bool isAutoWidth() const { return m_autoWidth; }
    void setAutoWidth(bool autoWidth);
    bool isMenuButtonVisible() const { return m_menuButtonVisible; }
    void setMenuButtonVisible(bool visible);
    // The editor stays the application's (see GridColumnEditor): the column
    // only refers to it, and lets it go when the application deletes it.
    GridColumnEditor *columnEditor() const;
    void setColumnEditor(GridColumnEditor *editor);

    // First and last visible item of its header row within its band.
    bool isShowingFirst() const;
    bool isShowingLast() const;
    // Where the header stands among its row's visible headers, as a header
    // option's position (a QStyleOptionHeader::SectionPosition).
    int headerSectionPosition() const;

    // The column's own actions; they are deleted with the column.
    QList<QAction *> &actionGroup() { return m_actionGroup; }

    // Registers the column with its view once it stands in the view's list;
    // finalize undoes that before the column is deleted.
    virtual void initialize();
    virtual void finalize();
    // The width the header needs beyond its caption (its buttons).
    virtual int extraWidth() const;
    virtual void initStyleOption(QStyleOptionHeader &option) const = 0;
    // A click on the column's header.
    virtual void click(QMouseEvent *event) = 0;
    virtual QString getToolTipText() const = 0;

protected:
    // The view's header layout; null before the view has a layout primitive.
    GridColumnHeaderLayout *headerLayout() const;
    // The width of one header button with its margin.
    int headerButtonWidth() const;
    // Tells the view that the header's layout changed, as one update.
    void markColumnsChanged();

private:
    friend class GridViewBase;
    friend class GridBandedTableView;
    Q_DISABLE_COPY_MOVE(GridColumnBase)
    void applyColumnEditor(GridColumnEditor *editor);
    bool m_visible = true;
    mutable int m_index = -1;
    ItemPosition m_fixedPosition = NoPosition;
    GridViewBase *m_view;
    QString m_caption;
    QString m_htmlCaption;
    bool m_captionVisible = true;
    QString m_toolTip;
    QIcon m_icon;
    QFont m_font;
    QPen m_pen;
    Qt::Alignment m_textAlignment;
    Qt::Alignment m_iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode m_textElideMode = Qt::ElideRight;
    Qt::Orientation m_textOrientation = Qt::Horizontal;
    QColor m_decorationColor = Qt::transparent;
    QList<QAction *> m_actionGroup;
    QPointer<GridColumnEditor> m_columnEditor;
    bool m_hidingEnabled = true;
    bool m_movingEnabled = true;
    bool m_horSizingEnabled = true;
    bool m_autoWidth = true;
    int m_minWidth = 20;
    int m_maxWidth = 10000;
    bool m_menuButtonVisible = false;
};

} // namespace Kavrin
