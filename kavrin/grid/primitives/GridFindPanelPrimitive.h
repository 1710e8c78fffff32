#pragma once

#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QTimer;

namespace Kavrin {

class GridCloseButtonPrimitive;
class GridColumn;
class GridFindPanelWidget;
class GridModelDataBinding;
class GridPersistentRow;
class GridViewBase;

// The strip that slides in at the top of a view to search its texts: typing
// focuses the first cell that shows the text, the back and forward buttons
// move to the previous or next one (wrapping), and the filter box keeps only
// the rows with a match. While a text is set, the searched columns' cells
// get it for painting.
class GridFindPanelPrimitive : public QObject, public EmbedGraphicPrimitive
{
    Q_OBJECT
public:
    // The slide lasts this long, one step every SlideStep milliseconds.
    static constexpr int SlideDuration = 150;
    static constexpr int SlideStep = 10;

    GridFindPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridFindPanelPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridFindPanelWidget *panelWidget() const { return m_widget; }
    GridCloseButtonPrimitive *closeButton() const { return m_closeButton; }

    // Opens or closes the panel with the slide; closing clears the text,
    // the filter and the case setting.
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    const QString &text() const { return m_text; }
    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    bool isFilterEnabled() const;
    bool hasEditorFocus() const;
    bool hasSearchBinding(const GridModelDataBinding *binding) const;
    // A new search from the first row forwards.
    void setText(const QString &text);
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    void setFilterEnabled(bool on);
    void find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter);
    void findClear();
    void updateStyle();
    // The bindings searched, live ones only; -1 before the first search.
    int searchBindingCount() const;
    // The focused row and column remembered when the panel last opened.
    const GridPersistentRow &savedFocus() const { return *m_savedFocus; }
    int currentHeight() const { return m_currentHeight; }

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;

public Q_SLOTS:
    void updateLayoutTimeout();
    void caseSensitiveClicked(bool checked);
    void filterClicked(bool checked);
    void textChanged(const QString &text);
    void backClicked();
    void forwardClicked();

private Q_SLOTS:
    void columnsUpdated();

private:
    Q_DISABLE_COPY_MOVE(GridFindPanelPrimitive)
    void updateSearchColumns();
    void addSearchColumn(GridColumn *column);
    void searchText(const QString &text, bool forward);
    bool stepCell(int *row, int *position, bool forward) const;
    bool examineCell(int row, int position) const;
    int groupColumnPosition(int row) const;

    GridViewBase *m_view;
    QString m_text;
    GridFindPanelWidget *m_widget;
    GridCloseButtonPrimitive *m_closeButton;
    bool m_visible = false;
    QTimer *m_timer;
    // On the animation clock; -1 until the running slide made its first step.
    qint64 m_animationStart = -1;
    int m_animationDuration = 0;
    int m_currentHeight = 0;
    QList<GridColumn *> m_dataColumns;
    QList<GridColumn *> m_groupColumns;
    // Guarded: a removed column's binding is deleted, and a new one may take
    // its address; a guarded pointer to it reads null and matches nothing.
    QList<QPointer<GridModelDataBinding>> m_searchBindings;
    bool m_searchBindingsBuilt = false;
    std::unique_ptr<GridPersistentRow> m_savedFocus;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseInsensitive;
};

} // namespace Kavrin
