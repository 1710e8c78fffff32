#pragma once

#include <QModelIndex>
#include <QWidget>

class IStyleDocumentTheme;
class StyleDocumentThemeColorModel;
class VHDocumentPanel;

namespace Kavrin {
class CellClickEventArgs;
class ContextMenuEventArgs;
class Grid;
class GridTableView;
} // namespace Kavrin

// The Colors page: the current theme's colours, named and edited in place.
class VHColorsInspector : public QWidget
{
    Q_OBJECT
public:
    explicit VHColorsInspector(VHDocumentPanel *panel, QWidget *parent = nullptr);
    ~VHColorsInspector() override;

    Kavrin::Grid *grid() const { return m_grid; }
    Kavrin::GridTableView *view() const;
    // Null until the first setTheme.
    StyleDocumentThemeColorModel *model() const { return m_model; }

    // Binds the model on first use; the header follows the current theme.
    void setTheme(IStyleDocumentTheme *theme);

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void contextMenu(Kavrin::ContextMenuEventArgs *args);
    void rowChanged(int oldRowIndex, int rowIndex);
    void objectDblClicked(Kavrin::CellClickEventArgs *args);
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    Q_DISABLE_COPY_MOVE(VHColorsInspector)
    VHDocumentPanel *m_panel;
    Kavrin::Grid *m_grid;
    StyleDocumentThemeColorModel *m_model = nullptr;
};
