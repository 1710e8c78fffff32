#pragma once

#include <QModelIndex>
#include <QWidget>

class IStyleDocumentTheme;
class StyleDocumentThemeFontModel;
class VHDocumentPanel;

namespace Kavrin {
class CardGrid;
class ContextMenuEventArgs;
class EditorValueToTextEventArgs;
class GridCardView;
} // namespace Kavrin

// The Fonts page: the current theme's fonts as cards with a preview.
class VHFontsInspector : public QWidget
{
    Q_OBJECT
public:
    explicit VHFontsInspector(VHDocumentPanel *panel, QWidget *parent = nullptr);
    ~VHFontsInspector() override;

    Kavrin::CardGrid *grid() const { return m_grid; }
    Kavrin::GridCardView *view() const;
    // Null until the first setTheme.
    StyleDocumentThemeFontModel *model() const { return m_model; }

    // Binds the model on first use; the header follows the current theme.
    void setTheme(IStyleDocumentTheme *theme);

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void contextMenu(Kavrin::ContextMenuEventArgs *args);
    void valueToText(Kavrin::EditorValueToTextEventArgs *args);
    void rowChanged(int oldRowIndex, int rowIndex);
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    Q_DISABLE_COPY_MOVE(VHFontsInspector)
    // The preview makes room for a whole line of the largest font.
    void fitPreview();
    // The model's columns of the font's style and of its preview.
    static constexpr int StyleColumn = 3;
    static constexpr int PreviewColumn = 4;
    VHDocumentPanel *m_panel;
    Kavrin::CardGrid *m_grid;
    StyleDocumentThemeFontModel *m_model = nullptr;
};
