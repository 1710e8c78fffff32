/*
 * Runs a combo box that exists only in edit mode. Each usable value written to it sets up the list
 * again, from the relation model in a lookup column and otherwise from the cell's item list, and
 * then selects the item that matches. A choice by the user comes back through currentIndexChanged,
 * where resolveValue turns the row into a value for the base class. Writes to the box run under a
 * context-update guard, so the index signals they cause are not taken for choices of the user.
 */
#include "kavrin/grid/editors/GridComboBoxEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/views/GridPixmapConversion.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

namespace Kavrin {

namespace {

// The relation model of a lookup column, else null.
QAbstractItemModel *lookupModel(GridModelDataBinding *binding)
{
    if (!binding || binding->relationMode() != GridModelDataBinding::RelationLookup)
        return nullptr;
    return binding->relationModel();
}

// Values the box can show; a list or a picture as value says nothing about
// which item is meant.
bool isItemValue(const QVariant &value)
{
    // A bool or an invalid variant also ends in the default case, and setValueToWidget then leaves
    // the box as it is, without filling it.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QUuid:
        return true;
    default:
        return false;
    }
}

} // namespace

GridComboBoxEditor::GridComboBoxEditor() = default;

GridComboBoxEditor::~GridComboBoxEditor()
{
    delete m_widget;
}

QWidget *GridComboBoxEditor::getCellWidget()
{
    return m_widget;
}

GridComboBoxEditorRepository *GridComboBoxEditor::repository() const
{
    return static_cast<GridComboBoxEditorRepository *>(editorRepository());
}

void GridComboBoxEditor::createEditModeContext()
{
    // The box starts without items; they arrive with the first value written to it. The pointer
    // has to be set before repositoryUpdated, which does nothing while it is null.
    m_widget = new QComboBox(site() ? site()->widget() : nullptr);
    connect(m_widget, &QComboBox::currentIndexChanged, this, &GridComboBoxEditor::currentIndexChanged);
    repositoryUpdated();
}

void GridComboBoxEditor::destroyEditModeContext()
{
    delete m_widget;
    // Updates outside edit mode test this pointer, so it must not go on pointing at the deleted
    // box.
    m_widget = nullptr;
}

void GridComboBoxEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    GridComboBoxEditorRepository *repo = repository();
    QComboBox *box = m_widget;
    // Comes before the line edit is asked for: a box that is not editable has none, and a
    // validator takes effect only through it.
    setIfDiffers(box->isEditable(), repo->isComboBoxEditable(), [box](bool v) { box->setEditable(v); });
    if (QLineEdit *edit = box->lineEdit())
        setIfDiffers(edit->alignment(), option.displayAlignment, [edit](Qt::Alignment v) { edit->setAlignment(v); });
    if (repo->validator())
        box->setValidator(repo->validator());
}

void GridComboBoxEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridComboBoxEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget || !isItemValue(value))
        return;
    GridEditorContextUpdate guard(this);
    GridModelDataBinding *binding = editorRepository()->dataBinding();
    writeToWidget(m_widget, [this, binding, &value] {
        if (QAbstractItemModel *relation = lookupModel(binding)) {
            // Setting a model puts the root back to the top level, so the parent index is set
            // after it.
            m_widget->setModel(relation);
            m_widget->setRootModelIndex(binding->relationParentIndex());
            // A mapping below 0 falls back to column 0, while a mapping of 2 stays 2.
            m_widget->setModelColumn(qMax(0, binding->getColumnMapping(Qt::DisplayRole)));
            Qt::ItemDataRole relationRole = Qt::DisplayRole;
            const QModelIndex found = binding->findRelationModelIndex(value, binding->displayRole(), relationRole);
            // A value without a row in the relation is shown as no selection.
            m_widget->setCurrentIndex(found.isValid() ? found.row() : -1);
            return;
        }
        const QModelIndex index = site() ? site()->modelIndex() : QModelIndex();
        fillFromItems(index.isValid() ? index.data(ComboBoxItemsRole)
                                      : editorRepository()->defaultValue(Qt::ItemDataRole(ComboBoxItemsRole)),
                      value);
    });
}

void GridComboBoxEditor::fillFromItems(const QVariant &items, const QVariant &value)
{
    // Any other type, such as the invalid variant of a cell without a list, leaves the items and
    // the selection alone.
    const int type = items.typeId();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantList && type != QMetaType::QStringList)
        return;
    // Clearing a model of someone else's would remove its rows: the box
    // lists items in a model of its own.
    if (m_widget->model()->QObject::parent() != m_widget) {
        // The box is the parent, so the model is deleted with it, and the next fill finds it as
        // the box's own and keeps it.
        m_widget->setModel(new QStandardItemModel(m_widget));
        m_widget->setRootModelIndex(QModelIndex());
        m_widget->setModelColumn(0);
    }
    m_widget->clear();
    int current = -1;
    QPixmap picture;
    if (type == QMetaType::QVariantMap) {
        const QVariantMap map = items.toMap();
        // A map is walked in key order, which becomes the order of the items. A picture entry
        // stands for its key, any other entry for its map value: with One: 1 and Two: 2, neither
        // yielding a picture, value 2 selects row 1.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (kvr_qvariant_to_pixmap(it.value(), picture)) {
                m_widget->addItem(QIcon(picture), it.key(), QVariant(it.key()));
                if (value == QVariant(it.key()))
                    current = m_widget->count() - 1;
            } else {
                m_widget->addItem(it.key(), it.value());
                if (value == it.value())
                    current = m_widget->count() - 1;
            }
        }
    } else if (type == QMetaType::QVariantList) {
        const QVariantList list = items.toList();
        // A list entry stands for its position, not its content: in a list of three, value 2
        // selects the last entry and value 5 selects none.
        for (int i = 0; i < list.size(); ++i) {
            if (kvr_qvariant_to_pixmap(list.at(i), picture))
                m_widget->addItem(QIcon(picture), QString(), QVariant(i));
            else
                m_widget->addItem(list.at(i).toString(), QVariant(i));
            if (value == QVariant(i))
                current = i;
        }
    } else {
        for (const QString &text : items.toStringList()) {
            m_widget->addItem(text, QVariant(text));
            // With equal texts the last one wins: for a, b, a and the value a, current ends as 2.
            if (value == QVariant(text))
                current = m_widget->count() - 1;
        }
    }
    // The box can select its first item by itself while it is being filled, so the index is set
    // even without a match; -1 then clears the selection.
    m_widget->setCurrentIndex(current);
}

void GridComboBoxEditor::currentIndexChanged(int index)
{
    // Filling the box also moves its index. Without this test a mere refresh would be reported as
    // an edit.
    if (isContextUpdating())
        return;
    QVariant value;
    resolveValue(index, value);
    editingValueUpdated(value, true);
}

void GridComboBoxEditor::resolveValue(int index, QVariant &value) const
{
    // Outside edit mode the row number itself is the value, whatever the items hold.
    if (!m_editMode) {
        value = QVariant(index);
        return;
    }
    GridModelDataBinding *binding = editorRepository()->dataBinding();
    QAbstractItemModel *relation = lookupModel(binding);
    // In a lookup column the value is the key of the chosen row: row 3 with key column 0 reads row
    // 3, column 0 under the relation's parent index. Without a key column the item's own data
    // decides below.
    if (relation && binding->foreignKeyColumn() != -1) {
        value = relation->index(index, binding->foreignKeyColumn(), binding->relationParentIndex())
                    .data(binding->foreignKeyRole());
        return;
    }
    value = m_widget ? m_widget->itemData(index, Qt::UserRole) : QVariant();
    // An item without data stands for its row, and a cleared box gives -1.
    if (!value.isValid())
        value = QVariant(index);
}

} // namespace Kavrin
