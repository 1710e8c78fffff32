/*
 * Builds the controls of a document window's status strip and carries state both ways between them
 * and the document or canvas. User actions arrive in slots that switch the artboard, zoom the
 * canvas, open a preview or edit themes and names, the edits being wrapped in beginCommand and
 * endCommand. In the other direction updateArtboards, updateThemes and setZoom write into the
 * controls with signals blocked, so showing a state does not set it again. The controls live from
 * setupUi to clearUi, and clearUi must come before a second setupUi because a widget takes only
 * one layout.
 */
#include "studio/SDDocumentStatusBarPanel.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/IStyledObjectRender.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleArtboard.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/RibbonSliderPane.h"
#include "kavrin/widgets/ToggleSwitch.h"
#include "studio/ComboBoxEdit.h"
#include "studio/CustomToolButton.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDToolButton.h"
#include "studio/VHAccentIcon.h"
#include "studio/VHArtboardsPreview.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>

namespace {

// Whether an artboard is one a preview can show: a board of its own with a
// size, not the workspace that merely holds loose objects.
bool isBoard(const StyleObject *object)
{
    const StyleArtboard *artboard = StyleArtboard::cast(object);
    return artboard && !artboard->isWorkspace() && !artboard->rect().isEmpty();
}

// The board a preview of every artboard opens on: the one the canvas shows,
// else the one holding the selection, else the first; null without one.
StyleObject *previewBoard(IStyleDocument *document, const VHDocumentEditor *editor)
{
    if (StyleObject *shown = editor ? editor->shownArtboard().data() : nullptr; isBoard(shown))
        return shown;
    // Climbs from the selected object through its parents, so a shape nested in a group leads to
    // the board around it. A selection outside any board ends at null and falls through to the
    // scan below.
    for (StyleObject *object = document->object(document->selectedObject()); object; object = object->parent()) {
        if (isBoard(object))
            return object;
    }
    // With a workspace at 0 and a board without size at 1, the board at 2 is returned.
    for (int i = 0; i < document->artboardCount(); ++i) {
        if (StyleObject *artboard = document->artboardAt(i).data(); isBoard(artboard))
            return artboard;
    }
    return nullptr;
}

QIcon symbolIcon(int symbol, const QColor &color = QColor())
{
    return Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::IconSymbol(symbol), color);
}

// Returns the button it was given, so that creating it, setting it up and storing it fit in one
// statement.
QToolButton *fixedToolButton(QToolButton *button, int symbol)
{
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setIcon(symbolIcon(symbol));
    return button;
}

// The field is nulled before the delete. Destroying a control can still send signals, such as the
// end of editing when a line edit loses the focus, and the slots then find null and return instead
// of using a half-destroyed widget.
template<typename T>
void deleteAndClear(T *&field)
{
    T *widget = field;
    field = nullptr;
    delete widget;
}

} // namespace

SDDocumentStatusBarPanel::SDDocumentStatusBarPanel(VHDocumentPanel *panel)
    : QWidget(nullptr), m_panel(panel)
{
    setupUi();
}

// Clearing here, not in the base destructor, keeps the members and slots of this class valid while
// the controls go.
SDDocumentStatusBarPanel::~SDDocumentStatusBarPanel()
{
    clearUi();
}

void SDDocumentStatusBarPanel::setupUi()
{
    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_mainLayout->setSpacing(10);
    // Keeps the controls to the right.
    m_mainLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));

    m_panoramaSwitch = new Kavrin::ToggleSwitch(this);
    m_panoramaSwitch->setText(tr("Panorama"));
    m_panoramaSwitch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_mainLayout->addWidget(m_panoramaSwitch, 2);
    // QAbstractButton emits clicked when the user activates it, not when code merely changes its
    // state, so this slot stands for a user's decision.
    connect(m_panoramaSwitch, &QAbstractButton::clicked, this, &SDDocumentStatusBarPanel::panoramaClicked);

    m_createThemeButton = fixedToolButton(new QToolButton(this), 12);
    m_removeThemeButton = fixedToolButton(new QToolButton(this), 900);
    m_renameThemeButton = fixedToolButton(new QToolButton(this), 362);
    connect(m_createThemeButton, &QToolButton::clicked, this, &SDDocumentStatusBarPanel::createThemeClicked);
    connect(m_removeThemeButton, &QToolButton::clicked, this, &SDDocumentStatusBarPanel::removeThemeClicked);
    connect(m_renameThemeButton, &QToolButton::clicked, this, &SDDocumentStatusBarPanel::renameThemeClicked);

    m_renameArtboardButton = new CustomToolButton(this);
    // The helper returns a plain QToolButton, so its result is dropped here and the member keeps
    // its own type.
    fixedToolButton(m_renameArtboardButton, 362);
    connect(m_renameArtboardButton, &QToolButton::clicked, this, &SDDocumentStatusBarPanel::renameArtboardClicked);

    m_artboardLayout = new QHBoxLayout();
    m_artboardLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_artboardLayout->setSpacing(0);
    m_artboardBox = new ComboBoxEdit(this);
    m_artboardBox->setMinimumContentsLength(10);
    m_artboardBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_artboardLayout->addWidget(m_artboardBox, 2);
    m_artboardLayout->addWidget(m_renameArtboardButton, 2);
    m_mainLayout->addLayout(m_artboardLayout);

    m_themeLayout = new QHBoxLayout();
    m_themeLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_themeLayout->setSpacing(0);
    m_themeBox = new ComboBoxEdit(this);
    m_themeBox->setMinimumContentsLength(10);
    m_themeBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_themeLabel = new QLabel(tr("Theme"), this);
    m_themeLabel->setBuddy(m_themeBox);
    m_themeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_themeLayout->addWidget(m_themeLabel);
    m_themeLayout->addSpacing(4);
    m_themeLayout->addWidget(m_themeBox);
    m_themeLayout->addWidget(m_createThemeButton);
    m_themeLayout->addWidget(m_removeThemeButton);
    m_themeLayout->addWidget(m_renameThemeButton);
    m_mainLayout->addLayout(m_themeLayout);

    m_zoomButton = new SDToolButton(this);
    m_zoomButton->setText(SDToolButton::tr("100%"));
    m_zoomButton->setAutoRaise(true);
    m_zoomButton->setToolTip(SDToolButton::tr("Zoom level. Click to set the default zoom factor to 100%"));
    m_zoomButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_mainLayout->addWidget(m_zoomButton);
    connect(m_zoomButton, &QToolButton::clicked, this, &SDDocumentStatusBarPanel::zoomButtonClicked);

    m_zoomSlider = new Kavrin::RibbonSliderPane(this);
    m_zoomSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_zoomSlider->setScrollButtons(true);
    m_mainLayout->addWidget(m_zoomSlider);
    connect(m_zoomSlider, &Kavrin::RibbonSliderPane::valueChanged, this, &SDDocumentStatusBarPanel::zoomChanged);

    m_playAllButton = new QToolButton(this);
    new VHAccentIcon(m_playAllButton, Kavrin::SegoeMDL2Font::IconSymbol(828), QColor(Qt::darkGreen));
    m_mainLayout->addWidget(m_playAllButton);
    connect(m_playAllButton, &QToolButton::clicked, this, &SDDocumentStatusBarPanel::playAllClicked);

    // Both boxes are still empty. They are filled later by updateArtboards and updateThemes, which
    // block these signals, so filling them neither moves the canvas nor adds a command.
    connect(m_artboardBox, &QComboBox::currentIndexChanged, this, &SDDocumentStatusBarPanel::artboardChanged);
    connect(m_themeBox, &QComboBox::currentIndexChanged, this, &SDDocumentStatusBarPanel::themeIndexChanged);

    if (m_panel) {
        // Shown in its state at once: nobody switched it.
        const QSignalBlocker blocker(m_panoramaSwitch);
        // The animation setting is saved and put back, so only this first change of state skips
        // the animation.
        const bool animated = m_panoramaSwitch->isAnimated();
        m_panoramaSwitch->setAnimated(false);
        m_panoramaSwitch->setOn(m_panel->isPanorama());
        m_panoramaSwitch->setAnimated(animated);
        // Has to follow the creation of both the slider and the zoom button, since setZoom writes
        // to the two of them.
        setZoom(m_panel->zoomFactor());
    }

    // Children added to a parent that is already on screen start hidden, as happens in a rebuild,
    // so they are shown explicitly. The spelled-out list type is needed because the pointers have
    // different classes and share only the QWidget base.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_zoomSlider, m_createThemeButton, m_removeThemeButton, m_renameThemeButton, m_renameArtboardButton,
             m_zoomButton, m_playAllButton, m_artboardBox, m_themeBox, m_themeLabel})
        widget->setVisible(true);
}

// Controls go before layouts: a deleted widget leaves its layout by itself, while a deleted layout
// leaves its widgets alive. Fields that are already null are harmless, so a second call does
// nothing.
void SDDocumentStatusBarPanel::clearUi()
{
    deleteAndClear(m_panoramaSwitch);
    deleteAndClear(m_createThemeButton);
    deleteAndClear(m_removeThemeButton);
    deleteAndClear(m_renameThemeButton);
    deleteAndClear(m_renameArtboardButton);
    deleteAndClear(m_artboardBox);
    deleteAndClear(m_themeBox);
    deleteAndClear(m_themeLabel);
    deleteAndClear(m_zoomButton);
    deleteAndClear(m_zoomSlider);
    deleteAndClear(m_playAllButton);
    // The inner layouts must go before the main one, which owns them and would otherwise delete
    // them first, leaving these two fields dangling.
    deleteAndClear(m_artboardLayout);
    deleteAndClear(m_themeLayout);
    deleteAndClear(m_mainLayout);
}

// Pointers obtained from the accessors before this call are dead after it. The new artboard box is
// empty, so it comes back on its first entry, while the theme box takes its entry from the
// document.
void SDDocumentStatusBarPanel::rebuild()
{
    clearUi();
    setupUi();
    updateArtboards();
    updateThemes();
}

// Puts the slider at 100 without a signal, so the canvas keeps its zoom. Without settings or
// before setupUi it does nothing.
void SDDocumentStatusBarPanel::applySettings(SDApplicationSettings *settings)
{
    if (!settings || !m_zoomSlider)
        return;
    const QSignalBlocker blocker(m_zoomSlider);
    // The slider counts in whole percent: the limits 0.03 and 50.0 become 3 and 5000.
    m_zoomSlider->setRange(int(settings->minimumZoom() * 100.0), int(settings->maximumZoom() * 100.0));
    m_zoomSlider->setSingleStep(10);
    m_zoomSlider->setValue(100);
}

// Refills the box from the document. The blocker covers the whole refill, because clearing, adding
// the first item and restoring the index would each report a change and make artboardChanged refit
// the canvas.
void SDDocumentStatusBarPanel::updateArtboards()
{
    if (!m_artboardBox || !m_panel)
        return;
    IStyleDocument *document = m_panel->document();
    const QSignalBlocker blocker(m_artboardBox);
    // Read before clear, which resets the index to -1.
    const int current = m_artboardBox->currentIndex();
    m_artboardBox->clear();
    const int count = document->artboardCount();
    for (int i = 0; i < count; ++i)
        m_artboardBox->addItem(document->artboardName(i));
    // A box that was empty reports -1 and so starts on entry 0; a box that stood on entry 3 goes
    // back to 3.
    m_artboardBox->setCurrentIndex(current < 1 ? 0 : current);
}

// Shows the themes and the current one as the document has them. The remove button is updated even
// while the guard is set, since the current theme may just have changed.
void SDDocumentStatusBarPanel::updateThemes()
{
    if (!m_panel || !m_themeBox)
        return;
    IStyleDocumentTheme *theme = m_panel->document()->documentTheme();
    const int current = theme->currentTheme();
    // The first theme is the document's base and can never go.
    m_removeThemeButton->setEnabled(current > 0);
    // themeIndexChanged is running: the box already shows the chosen theme, and refilling it
    // inside its own change signal would pull the items from under it.
    if (m_themeGuard)
        return;
    const QSignalBlocker blocker(m_themeBox);
    m_themeBox->clear();
    const int count = theme->themeCount();
    for (int i = 0; i < count; ++i)
        m_themeBox->addItem(theme->themeName(i));
    m_themeBox->setCurrentIndex(current);
}

// Shows a canvas zoom in the slider and on the button. A factor of 0.256 gives 26 and "26%"; an
// infinite or NaN factor leaves both as they were.
void SDDocumentStatusBarPanel::setZoom(double factor)
{
    if (!m_zoomSlider || !std::isfinite(factor))
        return;
    // The bound comes before the rounding because a huge finite factor would not fit an int.
    const int percent = int(std::lround(qBound(-1.0e6, factor * 100.0, 1.0e6)));
    {
        // Without the blocker the slider would answer through zoomChanged and set the canvas to
        // the rounded percentage.
        const QSignalBlocker blocker(m_zoomSlider);
        m_zoomSlider->setValue(percent);
    }
    m_zoomButton->setText(QStringLiteral("%1%").arg(percent));
}

// The reverse of setZoom: 250 on the slider becomes the factor 2.5. Dividing by a double keeps the
// fraction.
void SDDocumentStatusBarPanel::zoomChanged(int value)
{
    if (VHDocumentEditor *editor = m_panel ? m_panel->documentEditor() : nullptr)
        editor->zoomAtCenter(value / 100.0);
}

// Fits one artboard into the view or, in panorama mode, the whole content, for which the empty
// reference stands. The panel is not checked here, so callers must have done so.
void SDDocumentStatusBarPanel::fitArtboard(int index)
{
    VHDocumentEditor *editor = m_panel->documentEditor();
    if (!editor)
        return;
    editor->zoomToObject(m_panel->isPanorama() ? StyleObjectRef() : m_panel->document()->artboardAt(index), 1.0);
}

void SDDocumentStatusBarPanel::artboardChanged(int index)
{
    if (!m_panel)
        return;
    // The panel switches first, so the view is fitted with the new artboard already current.
    m_panel->setCurrentArtboard(index);
    fitArtboard(index);
}

// Makes the picked theme current as one command labelled with the theme's name.
void SDDocumentStatusBarPanel::themeIndexChanged(int index)
{
    if (!m_panel)
        return;
    IStyleDocument *document = m_panel->document();
    IStyleDocumentTheme *theme = document->documentTheme();
    // QComboBox reports -1 when no item is current, and there is no theme to switch to then.
    if (index < 0 || index >= theme->themeCount())
        return;
    // Held until endCommand has returned, so a call of updateThemes at any point of the command
    // leaves the box alone.
    m_themeGuard = 1;
    document->beginCommand(61, theme->themeName(index));
    theme->setCurrentTheme(index);
    document->endCommand(false);
    m_themeGuard = 0;
}

void SDDocumentStatusBarPanel::panoramaClicked(bool checked)
{
    if (!m_panel)
        return;
    // The mode must be set before artboardChanged runs, because fitArtboard asks the panel for it
    // to choose between the whole content and one board.
    m_panel->setPanorama(checked);
    if (!m_artboardBox || m_artboardBox->currentIndex() < 0)
        return;
    // The artboard stays the same; the call is made to fit the view to the new mode.
    artboardChanged(m_artboardBox->currentIndex());
}

void SDDocumentStatusBarPanel::zoomButtonClicked()
{
    VHDocumentEditor *editor = m_panel ? m_panel->documentEditor() : nullptr;
    if (!editor)
        return;
    // The content fitted into the view; a click on a view that shows it so
    // already did nothing, though the tip promises 100%: it goes there.
    if (editor->showsFitted(StyleObjectRef(), 1.0))
        editor->centreObject(StyleObjectRef(), 1.0);
    else
        editor->zoomToObject(StyleObjectRef(), 1.0);
}

void SDDocumentStatusBarPanel::createThemeClicked()
{
    if (!m_panel)
        return;
    IStyleDocument *document = m_panel->document();
    IStyleDocumentTheme *theme = document->documentTheme();
    // The count is taken before the insertion, so a document with one theme gets "Theme - 1" as
    // its second.
    const QString name = tr("Theme - %1").arg(theme->themeCount());
    document->beginCommand(58, name);
    theme->insertTheme(name, -1);
    document->endCommand(false);
}

void SDDocumentStatusBarPanel::removeThemeClicked()
{
    if (!m_panel)
        return;
    IStyleDocument *document = m_panel->document();
    IStyleDocumentTheme *theme = document->documentTheme();
    const int index = theme->currentTheme();
    // Index 0 is the base theme and a negative index means none. The check repeats what the
    // disabled button already prevents, since the slot is public and can be called directly.
    if (index < 1)
        return;
    // The name has to be fetched before the removal, after which the index no longer stands for
    // this theme.
    document->beginCommand(59, theme->themeName(index));
    theme->removeTheme(index);
    document->endCommand(false);
}

// Only opens the box for typing; the rename itself happens in themeNameChanged once editing ends.
void SDDocumentStatusBarPanel::renameThemeClicked()
{
    if (!m_themeBox)
        return;
    m_themeBox->setEditable(true);
    // The line edit exists only while the box is editable, so the connection is made anew for each
    // rename. The unique flag keeps a second click during editing from connecting twice and
    // renaming twice.
    connect(m_themeBox->lineEdit(), &QLineEdit::editingFinished, this, &SDDocumentStatusBarPanel::themeNameChanged,
            Qt::UniqueConnection);
    // With the focus in the box, typing goes to the name at once, and leaving it ends the editing.
    m_themeBox->setFocus(Qt::OtherFocusReason);
}

// Works like renameThemeClicked, with atrboardNameChanged as the slot that finishes the job.
void SDDocumentStatusBarPanel::renameArtboardClicked()
{
    if (!m_artboardBox)
        return;
    m_artboardBox->setEditable(true);
    connect(m_artboardBox->lineEdit(), &QLineEdit::editingFinished, this,
            &SDDocumentStatusBarPanel::atrboardNameChanged, Qt::UniqueConnection);
    m_artboardBox->setFocus(Qt::OtherFocusReason);
}

// Ends a rename: writes the typed name to the theme the box stands on and makes the box a plain
// list again, even if the index matched no theme.
void SDDocumentStatusBarPanel::themeNameChanged()
{
    if (!m_panel || !m_themeBox || !m_themeBox->lineEdit())
        return;
    // Leaving edit mode takes the focus from the line edit, which would report
    // the end of editing a second time.
    QLineEdit *edit = m_themeBox->lineEdit();
    edit->disconnect(this);
    // Index and text are read before the command, because a call of updateThemes during it would
    // clear the box and the typed text with it.
    const int index = m_themeBox->currentIndex();
    const QString text = edit->text();
    IStyleDocument *document = m_panel->document();
    IStyleDocumentTheme *theme = document->documentTheme();
    if (index >= 0 && index < theme->themeCount()) {
        document->beginCommand(60, theme->themeName(index));
        theme->renameTheme(index, text);
        document->endCommand(false);
    }
    // The member is tested again because a rebuild during the command would have replaced or
    // cleared it.
    if (m_themeBox)
        m_themeBox->setEditable(false);
}

// The artboard counterpart of themeNameChanged, with the same order: disconnect, read, rename,
// then leave edit mode.
void SDDocumentStatusBarPanel::atrboardNameChanged()
{
    if (!m_panel || !m_artboardBox || !m_artboardBox->lineEdit())
        return;
    QLineEdit *edit = m_artboardBox->lineEdit();
    edit->disconnect(this);
    const int index = m_artboardBox->currentIndex();
    const QString text = edit->text();
    IStyleDocument *document = m_panel->document();
    if (index >= 0 && index < document->artboardCount()) {
        // The step is labelled with the old name, which is still in place at this point.
        document->beginCommand(49, document->artboardName(index));
        document->renameArtboard(index, text);
        document->endCommand(false);
    }
    if (m_artboardBox)
        m_artboardBox->setEditable(false);
}

// Opens a preview window over all artboards, starting on the board previewBoard picks. Without a
// render nothing opens; without a suitable board the render keeps the state it was created with.
void SDDocumentStatusBarPanel::playAllClicked()
{
    if (!m_panel)
        return;
    IStyleDocument *document = m_panel->document();
    const StyleObjectRef artboards = document->objectTree()->artboards();
    IStyledObjectRender *render = document->createRender(artboards);
    if (!render)
        return;
    // The render's copy keeps the artboards in their order.
    if (const StyleObject *board = previewBoard(document, m_panel->documentEditor()); board && artboards)
        render->setCurrentState(artboards.data()->indexOf(board));
    // No parent is given, so the preview is a window of its own and not a child of the strip.
    auto *preview = new VHArtboardsPreview(render, nullptr);
    preview->setWindowTitle(document->name());
    VHPreviewBase::showWindow(preview, this);
}
