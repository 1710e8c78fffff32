/*
 * Shows a theme's fonts as cards in a grid that fills the widget. The constructor prepares the
 * card view without a model; the first setTheme creates the model, binds it and connects its
 * change signals, while later calls refresh only the header text. Binding, model changes and
 * showing the page all lead to fitPreview, which sizes the preview field in whole cell heights.
 */
#include "studio/VHFontsInspector.h"

#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocumentThemeFontModel.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHInspectorSupport.h"

#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <iterator>

using namespace Kavrin;

VHFontsInspector::VHFontsInspector(VHDocumentPanel *panel, QWidget *parent)
    : QWidget(parent), m_panel(panel), m_grid(new CardGrid(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // Has to come before the first view() call, which casts the root view to a card view
    // unchecked.
    m_grid->setViewType(CardGrid::CardView);
    GridCardView *view = this->view();
    view->beginUpdate();
    VHInspectorSupport::applyViewOptions(view, true);
    VHInspectorSupport::applyCardOptions(view);
    view->options()->setGroupsHeaderText(tr("Fonts"));
    view->endUpdate();
    connect(view, &GridViewBase::contextMenu, this, &VHFontsInspector::contextMenu);
    connect(view, &GridViewBase::focusRowChanged, this, &VHFontsInspector::rowChanged);
    connect(view, &GridViewBase::editorValueToText, this, &VHFontsInspector::valueToText);
}

VHFontsInspector::~VHFontsInspector()
{
    m_model = nullptr;
    // Deleted here rather than by QWidget's own child cleanup, so the grid goes while this class's
    // members still exist.
    delete m_grid;
    m_grid = nullptr;
}

GridCardView *VHFontsInspector::view() const
{
    return static_cast<GridCardView *>(m_grid->rootView());
}

void VHFontsInspector::setTheme(IStyleDocumentTheme *theme)
{
    GridCardView *view = this->view();
    // Runs once only: a second pass would replace the model and connect the new one as well.
    if (!m_model) {
        m_model = new StyleDocumentThemeFontModel(m_panel->document(), theme, m_grid);
        connect(m_model, &QAbstractItemModel::dataChanged, this, &VHFontsInspector::modelDataChanged);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &VHFontsInspector::fitPreview);
        connect(m_model, &QAbstractItemModel::modelReset, this, &VHFontsInspector::fitPreview);
        view->beginUpdate();
        view->setModel(m_model, QModelIndex());
        // A card's values stand under one another beside their captions:
        // they read from the left, as the captions do, the size included.
        for (int column : {0, 1, 2, StyleColumn, PreviewColumn}) {
            // A column the view lacks comes back null and is skipped.
            if (GridColumn *field = VHInspectorSupport::modelColumn(view, column))
                field->setTextAlignment(column == PreviewColumn ? Qt::AlignLeft | Qt::AlignTop
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (GridColumn *preview = view->getColumnByModelColumnName(QStringLiteral("Preview"))) {
            // Five cells is also the least that fitPreview allows, so the preview has a usable
            // height before any font is measured.
            preview->setRowSpan(5);
            preview->setEditorType(GridEditor::Memo);
            preview->editorRepository()->setEditable(false);
        }
        view->endUpdate();
        // Follows endUpdate because it reads the cell height from the view's layout.
        fitPreview();
        // A hidden page is not fitted here; showEvent does that when it appears.
        if (m_grid->isVisible())
            VHInspectorSupport::bestFit(view);
    }
    // Without a theme the name is empty and the header ends after the dash.
    const QString name = theme ? theme->themeName(theme->currentTheme()) : QString();
    view->options()->setGroupsHeaderText(tr("Fonts for theme -  %1").arg(name));
    update();
}

void VHFontsInspector::contextMenu(ContextMenuEventArgs *args)
{
    QMenu *menu = args ? args->contextMenu() : nullptr;
    if (!menu)
        return;
    // Goes first, since it clears the menu and would drop a remove command added earlier.
    VHInspectorSupport::fillMenuHead(menu, view());
    VHInspectorSupport::addRemoveRow(menu, view(), tr("Remove Font"));
}

void VHFontsInspector::valueToText(EditorValueToTextEventArgs *args)
{
    // The model gives a font's style as its number; a user reads its name.
    GridModelDataBinding *binding = args && args->repository() ? args->repository()->dataBinding() : nullptr;
    // Other columns leave without setHandled, so their text is not touched here.
    if (!binding || binding->column() != StyleColumn)
        return;
    bool number = false;
    const int style = args->value().toInt(&number);
    // Indexed by the style number, in the order of QFont::Style: 1 gives Italic, while 3 or a
    // value that is no number is left unhandled.
    const QString names[] = {tr("Normal"), tr("Italic"), tr("Oblique")};
    if (!number || style < 0 || style >= int(std::size(names)))
        return;
    args->setText(names[style]);
    args->setHandled(true);
}

void VHFontsInspector::rowChanged(int, int)
{
}

void VHFontsInspector::modelDataChanged(const QModelIndex &, const QModelIndex &)
{
    // The changed range is ignored, as the tallest font can only be found by measuring every row.
    fitPreview();
}

void VHFontsInspector::fitPreview()
{
    GridCardView *view = this->view();
    GridColumn *preview = VHInspectorSupport::modelColumn(view, PreviewColumn);
    // Zero until the view has a layout; fitPreview then gives up and showEvent tries again.
    const int cell = view->layout() ? view->layout()->cellMetrics().cellSize.height() : 0;
    if (!m_model || !preview || cell <= 0)
        return;
    // The memo shows whole lines only: a preview lower than one line of its
    // font would show none, or a line cut through. The text document keeps
    // its margin above and below the line.
    int tallest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QVariant font = m_model->index(row, PreviewColumn).data(Qt::FontRole);
        if (font.canConvert<QFont>())
            tallest = std::max(tallest, QFontMetrics(font.value<QFont>()).lineSpacing());
    }
    const int margins = 2 * qCeil(QTextDocument().documentMargin()) + 2;
    // Rounds up to whole cells: with cells of 20 and margins of 10, a line of 100 gives (110 + 19)
    // / 20 = 6, while a line of 40 gives 3 and is raised to 5.
    const int span = std::max(5, (tallest + margins + cell - 1) / cell);
    if (preview->rowSpan() != span)
        preview->setRowSpan(span);
}

void VHFontsInspector::showEvent(QShowEvent *event)
{
    m_grid->setFocus(Qt::OtherFocusReason);
    // The rows' height is known once the view has laid itself out.
    fitPreview();
    VHInspectorSupport::bestFit(view());
    QWidget::showEvent(event);
}
