// The filter dialogs of a table: the "Custom Filter" dialog with both
// comparisons in use, and the filter editor over a tree with a nested group
// (its dotted connector lines), under each application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/filter/FilterDialog.h"
#include "kavrin/grid/filter/FilterEditor.h"
#include "kavrin/grid/filter/FilterEditorDialog.h"
#include "kavrin/grid/filter/GridEditorWidgetContainer.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridTableView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>

using namespace Kavrin;

namespace {

// Columns 0, 1 and 2 are fruit, colour and origin; the filters below address them by these
// numbers. The model belongs to the parent and is deleted with it.
QStandardItemModel *makeFruit(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Fruit"), QStringLiteral("Colour"), QStringLiteral("Origin")});
    const char *const rows[][3] = {{"Apple", "red", "Normandy"}, {"Banana", "yellow", "Canary Islands"},
                                   {"Cherry", "dark red", "Kent"}, {"Plum", "purple", "Agen"}};
    for (const auto &row : rows) {
        QList<QStandardItem *> items;
        for (const char *text : row)
            items << new QStandardItem(QString::fromLatin1(text));
        model->appendRow(items);
    }
    return model;
}

// Finds the container by its object name and fills the line edit inside it. If the container is
// missing, or its editor is something other than a QLineEdit, nothing happens and the picture
// simply shows no value.
void typeInto(QWidget *dialog, const char *container, const QString &text)
{
    auto *value = dialog->findChild<GridEditorWidgetContainer *>(QLatin1String(container));
    if (auto *edit = value ? qobject_cast<QLineEdit *>(value->editorWidget()) : nullptr)
        edit->setText(text);
}

void paintCustomFilter(VhGallery::Gallery &g, const QString &state, GridViewBase *view)
{
    FilterDialog dialog(view, nullptr);
    // The column comes before the value, so that the text goes into the editor that stands there
    // once the column is chosen.
    dialog.selectColumn(1);
    typeInto(&dialog, "value1", QStringLiteral("red"));
    dialog.findChild<QRadioButton *>(QStringLiteral("orButton"))->click();
    auto *column2 = dialog.findChild<QComboBox *>(QStringLiteral("column2"));
    // Looked up by the entry's data, so its place in the list doesn't matter. If no entry had that
    // data, findData() would give -1 and the box would end up with nothing selected.
    column2->setCurrentIndex(column2->findData(2));
    auto *operator2 = dialog.findChild<QComboBox *>(QStringLiteral("operator2"));
    operator2->setCurrentIndex(operator2->findData(int(GridFilterCondition::LikeOperator)));
    // Typed last, after the second column and operator are set. The pattern fits "Canary Islands"
    // in the model.
    typeInto(&dialog, "value2", QStringLiteral("Can*"));
    g.grab(QStringLiteral("grid"), QStringLiteral("custom-filter-dialog"), state, &dialog);
}

void paintFilterEditor(VhGallery::Gallery &g, const QString &state, GridViewBase *view)
{
    // Built on the stack and declared before the dialog, so that it outlives the dialog that shows
    // it. It is not set on the view's filter here.
    GridFilterGroupCondition condition(view->filter());
    condition.addValue(0, Qt::DisplayRole, QStringLiteral("Apple"), GridFilterCondition::NotEqualOperator);
    // The returned condition takes two further values, so red, yellow and purple stand together in
    // one branch of the tree beside the plain conditions on columns 0 and 2.
    GridFilterValueCondition *colours =
        condition.addValue(1, Qt::DisplayRole, QStringLiteral("red"), GridFilterCondition::EqualOperator);
    colours->addValue(QStringLiteral("yellow"));
    colours->addValue(QStringLiteral("purple"));
    condition.addValue(2, Qt::DisplayRole, QStringLiteral("K*"), GridFilterCondition::LikeOperator);

    FilterEditorDialog dialog(view);
    dialog.editor()->setCondition(&condition);
    // Each dimension is raised on its own to the minimum: a hint of 480 by 340 would give 520 by
    // 340.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(520, 300)));
    g.grab(QStringLiteral("grid"), QStringLiteral("filter-editor-dialog"), state, &dialog);
}

void paintGridFilterDialogs(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        Grid grid;
        grid.resize(560, 260);
        grid.setViewType(Grid::TableView);
        // The cast relies on the view type set just before.
        auto *view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(makeFruit(&grid));
        VhGallery::alignTextColumns(view);
        // Both dialogs work on the same view. Neither is accepted here, only filled and grabbed.
        paintCustomFilter(g, state, view);
        paintFilterEditor(g, state, view);
    });
}

} // namespace

VH_GALLERY_AREA(747, "grid", paintGridFilterDialogs);
