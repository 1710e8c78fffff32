/*
 * Ties a card grid to a resource model built from the panel's document. The constructor sets up
 * the view, connects its signals and calls initModel, which can run again later and deletes the
 * old model once the view holds the new one.
 */
#pragma once

#include <QModelIndex>
#include <QWidget>

class StyleDocumentResourceModel;
class VHDocumentPanel;

namespace Kavrin {
class CardGrid;
class ContextMenuEventArgs;
class GridCardView;
} // namespace Kavrin

// The Assets page: the document's image resources as cards.
class VHResourceInspector : public QWidget
{
    Q_OBJECT
public:
    explicit VHResourceInspector(VHDocumentPanel *panel, QWidget *parent = nullptr);
    ~VHResourceInspector() override;

    Kavrin::CardGrid *grid() const { return m_grid; }
    // The static cast holds because the constructor sets the grid to CardView before the first
    // call.
    Kavrin::GridCardView *view() const;
    // The pointer is good only until the next initModel, which deletes this model.
    StyleDocumentResourceModel *model() const { return m_model; }

    // Makes the model anew, replacing the one shown.
    void initModel();

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void contextMenu(Kavrin::ContextMenuEventArgs *args);
    void rowChanged(int oldRowIndex, int rowIndex);
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    Q_DISABLE_COPY_MOVE(VHResourceInspector)
    VHDocumentPanel *m_panel;
    Kavrin::CardGrid *m_grid;
    StyleDocumentResourceModel *m_model = nullptr;
};
