/*
 * Declares the strip's interface, which has two directions. The slots take what the user does in
 * the controls, while applySettings, the update methods and setZoom bring the controls in line
 * with the settings, the document and the canvas. The control pointers are null outside the span
 * from setupUi to clearUi, which is why many methods test them first.
 */
#pragma once

#include <QWidget>

class ComboBoxEdit;
class CustomToolButton;
class QHBoxLayout;
class QLabel;
class QToolButton;
class SDApplicationSettings;
class SDToolButton;
class VHDocumentPanel;

namespace Kavrin {
class RibbonSliderPane;
class ToggleSwitch;
} // namespace Kavrin

// The strip of a document window with its artboards, themes and zoom. It sits
// in the main window's status bar or above the canvas, as the settings say;
// each document change it makes is one history step.
class SDDocumentStatusBarPanel : public QWidget
{
    Q_OBJECT
public:
    // Builds the controls at once; a null panel is accepted and leaves them without a document.
    explicit SDDocumentStatusBarPanel(VHDocumentPanel *panel);
    ~SDDocumentStatusBarPanel() override;

    VHDocumentPanel *panel() const { return m_panel; }

    // Must not run twice without clearUi in between.
    void setupUi();
    void clearUi();
    // Recreates every control and refills the boxes from the document.
    void rebuild();
    // setupUi sets no slider range, so a newly built slider gets it from this call.
    void applySettings(SDApplicationSettings *settings);
    void updateArtboards();
    void updateThemes();
    void setZoom(double factor);

    // The strip owns the controls returned here, and a rebuild replaces them, so callers should
    // not store the pointers.
    Kavrin::ToggleSwitch *panoramaSwitch() const { return m_panoramaSwitch; }
    Kavrin::RibbonSliderPane *zoomSlider() const { return m_zoomSlider; }
    QToolButton *createThemeButton() const { return m_createThemeButton; }
    QToolButton *removeThemeButton() const { return m_removeThemeButton; }
    QToolButton *renameThemeButton() const { return m_renameThemeButton; }
    CustomToolButton *renameArtboardButton() const { return m_renameArtboardButton; }
    SDToolButton *zoomButton() const { return m_zoomButton; }
    QToolButton *playAllButton() const { return m_playAllButton; }
    ComboBoxEdit *artboardBox() const { return m_artboardBox; }
    ComboBoxEdit *themeBox() const { return m_themeBox; }
    QLabel *themeLabel() const { return m_themeLabel; }

public Q_SLOTS:
    void zoomChanged(int value);
    void artboardChanged(int index);
    void themeIndexChanged(int index);
    void panoramaClicked(bool checked);
    void zoomButtonClicked();
    void createThemeClicked();
    void removeThemeClicked();
    void renameThemeClicked();
    void renameArtboardClicked();
    // Connected to the line edit of a box only while a rename is under way.
    void themeNameChanged();
    void atrboardNameChanged();
    void playAllClicked();

private:
    Q_DISABLE_COPY_MOVE(SDDocumentStatusBarPanel)
    void fitArtboard(int index);

    // Not owned; the strip never deletes it.
    VHDocumentPanel *m_panel;
    QHBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_artboardLayout = nullptr;
    QHBoxLayout *m_themeLayout = nullptr;
    Kavrin::ToggleSwitch *m_panoramaSwitch = nullptr;
    Kavrin::RibbonSliderPane *m_zoomSlider = nullptr;
    QToolButton *m_createThemeButton = nullptr;
    QToolButton *m_removeThemeButton = nullptr;
    QToolButton *m_renameThemeButton = nullptr;
    CustomToolButton *m_renameArtboardButton = nullptr;
    SDToolButton *m_zoomButton = nullptr;
    QToolButton *m_playAllButton = nullptr;
    ComboBoxEdit *m_artboardBox = nullptr;
    ComboBoxEdit *m_themeBox = nullptr;
    QLabel *m_themeLabel = nullptr;
    // Nonzero while themeIndexChanged changes the theme, which keeps updateThemes from refilling
    // the box.
    int m_themeGuard = 0;
};
