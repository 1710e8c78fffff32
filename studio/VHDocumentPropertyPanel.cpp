/*
 * Shows the properties of one document object in a column of frames and turns edits made there
 * into document commands. setObject() remembers the object's uuid, address and kind, and
 * currentObject() resolves these afresh, since the object can vanish or be made again.
 * updateVisibility() picks the frames and updateValues() fills them. An editing handler resolves
 * the object, opens a command, changes the model and ends in commitCommand(), which refreshes the
 * controls from the model. A copy of the painted background lets the position and size fields
 * repaint without the panel beneath them.
 */
#include "studio/VHDocumentPropertyPanel.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDragData.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleRect.h"
#include "design/model/IStyleClient.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleText.h"
#include "studio/AppearanceFrame.h"
#include "studio/ComponentFrame.h"
#include "studio/ColorEditButton.h"
#include "kavrin/widgets/ToggleSwitch.h"
#include "studio/CompositionFrame.h"
#include "studio/HorizontalLine.h"
#include "studio/LayoutFrame.h"
#include "studio/MarginsEditBox.h"
#include "studio/PaddingsEditBox.h"
#include "studio/RadiusCornersEditBox.h"
#include "studio/VHConstraintPolicyEdit.h"
#include "studio/VHPropCheckBox.h"
#include "studio/SDApplicationSettings.h"
#include "studio/ShapeFrame.h"
#include "studio/TextFrame.h"
#include "studio/VHComponentPreview.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHImagePixels.h"
#include "studio/VHPercentEdit.h"
#include "studio/VHPropLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QColorDialog>
#include <QGroupBox>
#include <QLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <functional>

namespace {

// Command kinds for the document are spread over several enums in this file, and no value occurs
// twice among them. Check a new value against all of them: 8 to 13 are here, 3 to 7, 14 to 24, 26
// to 31 and 77 to 79 are used further down.
enum CommandKind : int {
    LocalPositionCommand = 8,
    ScreenPositionCommand = 9,
    SizeCommand = 10,
    ClientSizeCommand = 11,
    RotationCommand = 12,
    CenterCommand = 13,
};

// Searches depth first and compares addresses only. The address is not dereferenced, so it may
// belong to an object that has been deleted; what comes back is a live object taken from the tree.
StyleObject *findInTree(StyleObject *from, const StyleObject *address)
{
    if (!from)
        return nullptr;
    if (from == address)
        return from;
    for (int i = 0; i < from->childCount(); ++i) {
        if (StyleObject *found = findInTree(from->childAt(i).data(), address))
            return found;
    }
    return nullptr;
}

bool isWorkspaceArtboard(StyleObject *object)
{
    const StyleArtboard *artboard = StyleArtboard::cast(object);
    return artboard && artboard->isWorkspace();
}

} // namespace

// Device pixels of the window's backing store, panel-sized; only the valid
// region (panel coordinates) holds what the panel painted.
class VHDocumentPropertyPanel::Backdrop final : public VHFieldBackdrop
{
public:
    explicit Backdrop(const VHDocumentPropertyPanel *panel)
        : m_panel(panel)
    {
    }

    // What the panel has just painted into device (a backing store; null
    // when that is not known) under region, where it lies within interest.
    void keep(const QPaintDevice *device, const QRegion &region, const QRect &interest)
    {
        // A window's backing store is read directly when it is a QImage, as with raster painting.
        // Any other device leaves source null and takes the way out below.
        const QImage *source = device && device->devType() == QInternal::Image ? static_cast<const QImage *>(device)
                                                                              : nullptr;
        const qreal ratio = source ? source->devicePixelRatio() : 0.0;
        const int scale = qRound(ratio);
        // Only a 32 bit image at a whole-number scale can be copied pixel for pixel. A ratio of
        // 1.5 rounds to 2, differs and is refused; 2.0 passes. The region has been painted over
        // all the same, so its old copy is stale and leaves the valid area.
        if (!source || scale < 1 || ratio != scale || source->depth() != 32) {
            m_valid -= region;
            return;
        }
        const QSize size = m_panel->size() * scale;
        // A new size, pixel format or scale makes the old pixels unusable, so the whole copy
        // starts again with nothing valid.
        if (m_image.size() != size || m_image.format() != source->format() || m_scale != scale) {
            m_image = QImage(size, source->format());
            m_scale = scale;
            m_valid = QRegion();
        }
        // The panel's top left corner in the store, in device pixels. A panel at (300, 40) in its
        // window at scale 2 has its origin at (600, 80).
        const QPoint origin = m_panel->mapTo(m_panel->window(), QPoint(0, 0)) * scale;
        // The store's extent in panel coordinates, starting at (-300, -40) in that example. It
        // keeps parts of the panel that lie outside the store from being marked valid.
        const QRect inStore(-origin / scale, source->size() / scale);
        const QRegion painted = region & (interest & m_panel->rect() & inStore);
        for (const QRect &q : painted) {
            // Maps a panel rectangle into the store. With the origin (600, 80) and scale 2, a 50
            // by 30 rectangle at (10, 20) is read at (620, 120) as 100 by 60 pixels and lands at
            // (20, 40) in the copy. The final intersection keeps the read inside the image.
            const QRect from = QRect(q.topLeft() * scale + origin, q.size() * scale) & source->rect();
            copyImagePixels(m_image, from.topLeft() - origin, *source, from);
        }
        m_valid += painted;
    }

    // Forgets only which parts are valid; the image buffer stays for the next keep().
    void drop()
    {
        m_valid = QRegion();
    }

    bool hasBackdrop(const QWidget *field) const override { return !areaOf(field).isNull(); }

    // Draws the kept background beneath a field, with the painter in the field's own coordinates.
    // Returns false without drawing when any part of the field's area is unknown, and the caller
    // then needs another way to get its background.
    bool paintBackdrop(QPainter *painter, const QWidget *field) const override
    {
        const QRect area = areaOf(field);
        if (area.isNull())
            return false;
        // Source mode replaces the pixels instead of blending them, so translucent ones are not
        // laid over what the field showed before. The caller's mode is put back afterwards.
        const QPainter::CompositionMode mode = painter->compositionMode();
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        // The target is in logical units and the source in device pixels: at scale 2 a 50 by 30
        // field at (10, 20) reads 100 by 60 pixels from (20, 40).
        painter->drawImage(QRectF(QPointF(0, 0), area.size()), m_image,
                           QRectF(area.topLeft() * m_scale, area.size() * m_scale));
        painter->setCompositionMode(mode);
        return true;
    }

private:
    // The field's rectangle in the panel when all of it is known, else null.
    QRect areaOf(const QWidget *field) const
    {
        // Widgets between the field and the panel must paint nothing themselves.
        for (const QWidget *between = field->parentWidget(); between != m_panel; between = between->parentWidget()) {
            // Only a plain ShapeFrame passes, not a subclass, as that might paint something of its
            // own. For a field that is not inside the panel the walk reaches a null parent, which
            // fails the cast and ends with a null rectangle.
            const auto *frame = qobject_cast<const QFrame *>(between);
            if (!frame || frame->metaObject() != &ShapeFrame::staticMetaObject
                || frame->frameShape() != QFrame::NoFrame || frame->autoFillBackground()
                || frame->testAttribute(Qt::WA_StyledBackground))
                return QRect();
        }
        const QRect area(field->mapTo(m_panel, QPoint(0, 0)), field->size());
        if (area.isEmpty())
            return QRect();
        // Asked twice for every field a drag step changes; the valid region is
        // mostly one rectangle, which needs no region arithmetic.
        const bool known = m_valid.rectCount() == 1 ? m_valid.boundingRect().contains(area)
                                                    : (QRegion(area) - m_valid).isEmpty();
        return known ? area : QRect();
    }

    const VHDocumentPropertyPanel *m_panel;
    QImage m_image;
    QRegion m_valid;
    int m_scale = 1;
};

// Builds the frames once and connects them; later objects only show, hide and fill them. The
// actions come first, so they exist when the frames that use them are built.
VHDocumentPropertyPanel::VHDocumentPropertyPanel(VHDocumentPanel *owner)
    : Kavrin::MaterialWidget(nullptr)
    , m_owner(owner)
{
    m_strokeLinkAction = createThemeAction(tr("Linking to Palette"), QKeySequence(Qt::CTRL | Qt::Key_L),
                                           QStringLiteral("Create link to palette for stroke"), true);
    m_strokeShowAction = createThemeAction(tr("Show color in Palette"), QKeySequence(Qt::CTRL | Qt::Key_R),
                                           QString(), false);
    m_fillLinkAction = createThemeAction(tr("Linking to Palette"), QKeySequence(Qt::CTRL | Qt::Key_L),
                                         QStringLiteral("Create link to palette for fill"), true);
    m_fillShowAction = createThemeAction(tr("Show color in Palette"), QKeySequence(Qt::CTRL | Qt::Key_R),
                                         QString(), false);
    m_fontLinkAction = createThemeAction(tr("Linking to Fonts"), QKeySequence(Qt::CTRL | Qt::Key_L),
                                         QStringLiteral("Create link to fonts"), true);
    m_fontShowAction = createThemeAction(tr("Show font in Fonts"), QKeySequence(Qt::CTRL | Qt::Key_R),
                                         QString(), false);
    connect(m_strokeShowAction, &QAction::triggered, this, &VHDocumentPropertyPanel::showStrokeResource);
    connect(m_fillShowAction, &QAction::triggered, this, &VHDocumentPropertyPanel::showFillResource);
    connect(m_fontShowAction, &QAction::triggered, this, &VHDocumentPropertyPanel::showFontResource);

    m_componentFrame = new ComponentFrame(document());
    connect(m_componentFrame, &ComponentFrame::stateChanged, this, &VHDocumentPropertyPanel::componentStateChanged);
    connect(m_componentFrame, &ComponentFrame::stateNameChanged, this,
            &VHDocumentPropertyPanel::componentStateNameChanged);
    connect(m_componentFrame, &ComponentFrame::play, this, &VHDocumentPropertyPanel::componentPlay);
    connect(m_componentFrame, &ComponentFrame::add, this, &VHDocumentPropertyPanel::componentStateAdd);
    connect(m_componentFrame, &ComponentFrame::remove, this, &VHDocumentPropertyPanel::componentStateRemove);
    connect(m_componentFrame, &ComponentFrame::edit, this, &VHDocumentPropertyPanel::componentEdit);
    m_componentLine = new HorizontalLine(nullptr);

    m_shapeFrame = new ShapeFrame();
    connect(m_shapeFrame, &ShapeFrame::localChanged, this, &VHDocumentPropertyPanel::localChanged);
    connect(m_shapeFrame, &ShapeFrame::screenChanged, this, &VHDocumentPropertyPanel::screenChanged);
    connect(m_shapeFrame, &ShapeFrame::sizeChanged, this, &VHDocumentPropertyPanel::sizeChanged);
    connect(m_shapeFrame, &ShapeFrame::clientSizeChanged, this, &VHDocumentPropertyPanel::clientSizeChanged);
    connect(m_shapeFrame, &ShapeFrame::rotationChanged, this, &VHDocumentPropertyPanel::rotationChanged);
    connect(m_shapeFrame, &ShapeFrame::centerOffsetChanged, this, &VHDocumentPropertyPanel::centerOffsetChanged);
    // The shape frame paints nothing of its own, so what lies under its
    // fields is the panel's background: a drag step, which changes only
    // positions, then repaints the position fields and nothing beneath.
    m_backdrop = std::make_unique<Backdrop>(this);
    // A field that gets the backdrop must be in this list, because dropBackdrop() and the
    // destructor go through it to tell the fields that the copy is stale or going away.
    m_backdropFields = {m_shapeFrame->screenXEdit(),     m_shapeFrame->screenYEdit(),
                        m_shapeFrame->localXEdit(),      m_shapeFrame->localYEdit(),
                        m_shapeFrame->widthEdit(),       m_shapeFrame->heightEdit(),
                        m_shapeFrame->clientWidthEdit(), m_shapeFrame->clientHeightEdit(),
                        m_shapeFrame->angleEdit(),       m_shapeFrame->centerXEdit(),
                        m_shapeFrame->centerYEdit()};
    for (VHPropLineEdit *edit : std::as_const(m_backdropFields))
        edit->setBackdrop(m_backdrop.get());

    m_compositionFrame = new CompositionFrame();
    connect(m_compositionFrame, &CompositionFrame::opacityChanged, this, &VHDocumentPropertyPanel::opacityChanged);
    connect(m_compositionFrame, &CompositionFrame::compositionChanged, this,
            &VHDocumentPropertyPanel::compositionChanged);
    m_layoutFrame = new LayoutFrame(this);
    m_appearanceFrame = new AppearanceFrame(this);
    connect(m_appearanceFrame, &AppearanceFrame::fillChanged, this, &VHDocumentPropertyPanel::fillChanged);
    connect(m_appearanceFrame, &AppearanceFrame::strokeChanged, this, &VHDocumentPropertyPanel::strokeChanged);
    connect(m_appearanceFrame, &AppearanceFrame::proportionalChanged, this,
            &VHDocumentPropertyPanel::proportionalChanged);
    connect(m_appearanceFrame, &AppearanceFrame::radiusCornersChanged, this,
            &VHDocumentPropertyPanel::radiusCornersChanged);
    connect(m_appearanceFrame, &AppearanceFrame::strokeDropData, this, &VHDocumentPropertyPanel::strokeDropData);
    connect(m_appearanceFrame, &AppearanceFrame::fillDropData, this, &VHDocumentPropertyPanel::fillDropData);
    // These use toggled, which setChecked() emits as well as a click. updateValues() therefore
    // blocks the actions while it shows the link state; otherwise showing an object would edit it.
    connect(m_strokeLinkAction, &QAction::toggled, this, &VHDocumentPropertyPanel::strokeLinkActivateChanged);
    connect(m_fillLinkAction, &QAction::toggled, this, &VHDocumentPropertyPanel::fillLinkActivateChanged);
    m_textFrame = new TextFrame(this);
    connect(m_textFrame, &TextFrame::textFontChanged, this, &VHDocumentPropertyPanel::textFontChanged);
    connect(m_textFrame, &TextFrame::textFrameChanged, this, &VHDocumentPropertyPanel::textFrameChanged);
    connect(m_textFrame, &TextFrame::fontDropData, this, &VHDocumentPropertyPanel::fontDropData);
    connect(m_fontLinkAction, &QAction::toggled, this, &VHDocumentPropertyPanel::fontLinkActivateChanged);
    m_textLine = new HorizontalLine(nullptr);

    m_caption = new QLabel();
    if (m_owner)
        m_caption->setFont(m_owner->headerFont());
    m_shapeLine = new HorizontalLine(nullptr);
    m_compositionLine = new HorizontalLine(nullptr);
    m_layoutLine = new HorizontalLine(nullptr);

    m_layout = new QVBoxLayout(this);
    // Adding the frames and lines that were built without a parent also makes the panel their
    // parent, so it owns them from here on.
    m_layout->addWidget(m_caption);
    m_layout->addWidget(m_componentFrame);
    m_layout->addWidget(m_componentLine);
    m_layout->addWidget(m_shapeFrame);
    m_layout->addWidget(m_shapeLine);
    m_layout->addWidget(m_compositionFrame);
    m_layout->addWidget(m_compositionLine);
    m_layout->addWidget(m_layoutFrame);
    m_layout->addWidget(m_layoutLine);
    m_layout->addWidget(m_textFrame);
    m_layout->addWidget(m_textLine);
    m_layout->addWidget(m_appearanceFrame);
    m_layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_layout->setSizeConstraint(QLayout::SetMaximumSize);
    // Hides the frames that depend on an object until setObject() brings one.
    updateVisibility(nullptr);
}

// The fields hold a plain pointer to the backdrop. Members are destroyed before QWidget deletes
// the child widgets, so without this the fields would outlive what they point to.
VHDocumentPropertyPanel::~VHDocumentPropertyPanel()
{
    for (VHPropLineEdit *edit : std::as_const(m_backdropFields))
        edit->setBackdrop(nullptr);
}

QAction *VHDocumentPropertyPanel::createThemeAction(const QString &text, const QKeySequence &shortcut,
                                                    const QString &toolTip, bool checkable)
{
    // Not added to the panel: on the panel all three pairs would answer the
    // same keys at once. The frames add each pair to its own button, where
    // the widget context keeps the keys to the focused button.
    auto *action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    action->setCheckable(checkable);
    return action;
}

IStyleDocument *VHDocumentPropertyPanel::document() const
{
    return m_owner ? m_owner->document() : nullptr;
}

// Finds the shown object again without trusting the remembered pointer. It tries the index, then
// searches the tree for the address, then accepts an object with the same uuid and kind in its
// place. m_objectAddress is only compared, not dereferenced, until the document has confirmed it.
// Returns null when there is no document, nothing was set, or the object is gone.
StyleObject *VHDocumentPropertyPanel::currentObject() const
{
    IStyleDocument *doc = document();
    if (!doc || !m_objectAddress)
        return nullptr;
    StyleObject *indexed = m_objectId.isNull() ? nullptr : doc->object(doc->objectTree()->find(m_objectId));
    // The usual case, which avoids walking the tree: the index still returns the very object that
    // was set.
    if (indexed && indexed == m_objectAddress)
        return indexed;
    // The index lost it, or holds another object under its uuid: the tree
    // decides whether the object itself is still there.
    if (!m_objectGone) {
        StyleObject *found = findInTree(doc->object(doc->objectTree()->root()), m_objectAddress);
        // An address alone proves little, as a new object may have been allocated where the old
        // one was. Kind and uuid have to match too.
        if (found && found->kind() == m_objectKind && found->uuid() == m_objectId)
            return found;
    }
    if (indexed && indexed->kind() == m_objectKind) {
        // Made again under the same identity, as a redo does.
        m_objectAddress = indexed;
        m_objectGone = false;
        return indexed;
    }
    // Remembered so that later calls skip the tree search and cannot match a new object at the old
    // address. It is cleared by setObject(), or when an object with the same identity turns up in
    // the index.
    m_objectGone = true;
    return nullptr;
}

QSize VHDocumentPropertyPanel::minimumSizeHint() const
{
    return QSize(100, 100);
}

// Takes the widest of all frames, hidden ones included, which the layout's own hint leaves out.
// The preferred width thus does not jump as objects of different kinds are shown. A widest frame
// of 240 with margins of 9 on both sides gives at least 258.
QSize VHDocumentPropertyPanel::sizeHint() const
{
    QSize hint = Kavrin::MaterialWidget::sizeHint();
    const QMargins margins = m_layout->contentsMargins();
    int frames = m_shapeFrame->sizeHint().width();
    frames = qMax(frames, m_componentFrame->sizeHint().width());
    frames = qMax(frames, m_compositionFrame->sizeHint().width());
    frames = qMax(frames, m_layoutFrame->sizeHint().width());
    frames = qMax(frames, m_appearanceFrame->sizeHint().width());
    frames = qMax(frames, m_textFrame->sizeHint().width());
    hint.setWidth(qMax(hint.width(), frames + margins.left() + margins.right()));
    return hint;
}

// The full refresh: which controls are visible, their values, then the layout. Painting is off
// meanwhile, so no half-arranged state appears. Callers pass the outcome of currentObject(), and
// m_shownResolved notes whether there was one for objectsReplaced() to compare with.
void VHDocumentPropertyPanel::showObject(StyleObject *object)
{
    m_shownResolved = object != nullptr;
    setUpdatesEnabled(false);
    updateVisibility(object);
    updateValues(object);
    // The frames' least heights first, then the panel: laid out the other way
    // round (as the queued requests come) the panel keeps each frame at the
    // height of the object shown before, its rows spread over the surplus.
    for (QWidget *frame : {static_cast<QWidget *>(m_componentFrame), static_cast<QWidget *>(m_shapeFrame),
                           static_cast<QWidget *>(m_compositionFrame), static_cast<QWidget *>(m_layoutFrame),
                           static_cast<QWidget *>(m_textFrame), static_cast<QWidget *>(m_appearanceFrame)}) {
        if (QLayout *own = frame->layout(); own && !frame->isHidden())
            own->activate();
    }
    m_layout->activate();
    setUpdatesEnabled(true);
}

// The object has to be alive during this call, as its uuid and kind are read here. What is shown
// is then resolved through currentObject(), so an object that the document does not hold is shown
// as none.
void VHDocumentPropertyPanel::setObject(StyleObject *object)
{
    m_objectId = object ? object->uuid() : QUuid();
    m_objectAddress = object;
    m_objectKind = object ? object->kind() : 0;
    m_objectGone = false;
    showObject(currentObject());
}

// Refreshes only when the object has vanished or come back since the last showing. If it was
// merely made again under the same identity, currentObject() has already taken the new address and
// both sides of the test agree.
void VHDocumentPropertyPanel::objectsReplaced()
{
    StyleObject *object = currentObject();
    if ((object != nullptr) != m_shownResolved)
        showObject(object);
}

// Returns null when the change concerned the shown object and has been displayed. Otherwise it
// returns the object the change belongs to, for the caller to deal with. A null argument stands
// for the shown object itself.
StyleObject *VHDocumentPropertyPanel::objectChanged(StyleObject *object)
{
    StyleObject *current = currentObject();
    if (!object)
        object = current;
    // A change to a component's state counts as a change to the component. The parent is asked for
    // only after the document confirms that it still holds the state.
    if (object && object->kind() == StyleObjectKind::ComponentState && document()
        && document()->object(StyleObjectRef(object)))
        object = object->parent();
    if (object != current)
        return object;
    // No visibility changes here, and each control that changes asks for its
    // own repaint: switching updates off and on would repaint the whole panel
    // on every drag step of the canvas.
    updateValues(current);
    return nullptr;
}

// Needs the full showObject() and not just new values, because expert mode decides whether the
// centre and client size fields are visible.
void VHDocumentPropertyPanel::applySettings(const SDApplicationSettings &settings)
{
    m_expert = settings.isExpertMode();
    m_shapeFrame->setExpert(m_expert);
    m_layoutFrame->constraintEdit()->setExpertMode(m_expert);
    m_layoutFrame->updateGeometry();
    showObject(currentObject());
}

// Chooses frames and controls by what the object can be cast to. Null hides every frame and leaves
// only the caption. It must run before updateValues(), which may show the pen group again.
void VHDocumentPropertyPanel::updateVisibility(StyleObject *object)
{
    const bool shape = StyleShape::cast(object) != nullptr;
    m_shapeFrame->setVisible(shape);
    m_shapeLine->setVisible(shape);
    const bool inLayoutFrame = shape && !isWorkspaceArtboard(object);
    // Opacity and composition are not offered for any artboard, while the layout frame is withheld
    // only from a workspace artboard.
    const bool inCompositionFrame = shape && object->kind() != StyleObjectKind::Artboard;
    m_compositionFrame->setVisible(inCompositionFrame);
    m_compositionLine->setVisible(inCompositionFrame);
    m_layoutFrame->setVisible(inLayoutFrame);
    m_layoutLine->setVisible(inLayoutFrame);
    if (inLayoutFrame) {
        const bool hasFrame = IStyleFrame::cast(object) != nullptr;
        StyleObject *frameParent = object->frameParent();
        // Constraint and margins describe a place inside a parent, so they show only when the
        // frame parent is a shape and not the workspace.
        const bool inLayout = StyleShape::cast(frameParent) && !isWorkspaceArtboard(frameParent);
        m_layoutFrame->contentAwareSwitch()->setVisible(hasFrame);
        m_layoutFrame->paddingsBox()->setVisible(hasFrame);
        m_layoutFrame->clippingBox()->setVisible(hasFrame);
        m_layoutFrame->constraintEdit()->setVisible(inLayout);
        m_layoutFrame->marginsBox()->setVisible(inLayout);
        m_layoutFrame->updateGeometry();
        // An artboard's size is its own, never fixed by a frame flag.
        m_layoutFrame->frameBox()->setVisible(hasFrame && object->kind() != StyleObjectKind::Artboard);
    }
    const bool component = StyleComponent::cast(object) != nullptr;
    m_componentFrame->setVisible(component);
    m_componentLine->setVisible(component);
    const bool text = StyleText::cast(object) != nullptr;
    m_textFrame->setVisible(text);
    m_textLine->setVisible(text);
    m_appearanceFrame->setVisible(shape);
    // The controls set below sit inside the shape and appearance frames, which are hidden for
    // anything that is not a shape.
    if (!shape)
        return;
    const bool artboard = object->kind() == StyleObjectKind::Artboard;
    const bool workspace = isWorkspaceArtboard(object);
    const bool notArtboard = !artboard;
    m_shapeFrame->setAngleVisible(notArtboard);
    m_shapeFrame->setCenterVisible(notArtboard && m_expert);
    // The client size needs an object with a client area, and even then appears only in expert
    // mode and outside the workspace.
    m_shapeFrame->setClientSizeVisible(IStyleClient::cast(object) && !workspace && m_expert);
    const int kind = object->kind();
    m_appearanceFrame->proportionalBox()->setVisible(kind == StyleObjectKind::Rect
                                                     || kind == StyleObjectKind::Ellipse);
    m_appearanceFrame->radiusCornersBox()->setVisible(IStyleRoundedShape::cast(object) != nullptr);
    const bool strokeControls = !workspace;
    m_appearanceFrame->strokeCheckBox()->setVisible(strokeControls);
    m_appearanceFrame->strokeButton()->setVisible(strokeControls);
    m_appearanceFrame->strokeLabel()->setVisible(strokeControls);
    m_appearanceFrame->strokePicker()->setVisible(strokeControls);
    // The stroke display of the refresh that follows shows it again for an
    // enabled stroke.
    if (!strokeControls)
        m_appearanceFrame->penGroup()->setVisible(false);
}

// Copies the object's values into the controls without changing what is visible, apart from the
// pen group. It reads the model alone, so it also throws away text that was typed but not
// committed. The casts are independent: an object that is a shape, a frame and a client at once
// fills all three groups.
void VHDocumentPropertyPanel::updateValues(StyleObject *object)
{
    // Last on every way out, the early one without object included: the
    // font link shows what the text frame holds after this refresh.
    const auto showFontLink = qScopeGuard([this] {
        const QSignalBlocker blocker(m_fontLinkAction);
        m_fontLinkAction->setChecked(m_textFrame->font().hasLink());
    });
    // Likewise the colour links, from the stroke and fill the frame holds.
    const auto showColorLinks = qScopeGuard([this] {
        const QSignalBlocker strokeBlocker(m_strokeLinkAction);
        const QSignalBlocker fillBlocker(m_fillLinkAction);
        m_strokeLinkAction->setChecked(m_appearanceFrame->stroke().hasLink());
        m_fillLinkAction->setChecked(m_appearanceFrame->fill().hasLink());
    });
    m_caption->setText(object ? object->name() : QString());
    m_componentFrame->setComponent(StyleComponent::cast(object) ? object : nullptr);
    IStyleDocument *doc = document();
    // Objects that are not shapes, and null, have no layout values; defaults replace those of the
    // object shown before.
    if (!StyleShape::cast(object)) {
        m_layoutFrame->setConstraint(StyleShapeConstraint(), QSizeF(0, 0), QSizeF(0, 0));
        m_layoutFrame->marginsBox()->setMargins(StyleShapeMargins());
        m_layoutFrame->paddingsBox()->setPaddings(StyleShapePaddings());
    }
    if (!object || !doc)
        return;
    // Screen position and size come from the rectangle in scene coordinates, while the local
    // position below is the shape's own, relative to its parent. The two differ as soon as the
    // parent is moved or transformed.
    const QRectF scene = doc->sceneRect(StyleObjectRef(object));
    m_shapeFrame->setScreenPosition(scene.topLeft());
    m_shapeFrame->setSize(scene.size());
    if (StyleShape *shape = StyleShape::cast(object)) {
        m_shapeFrame->setLocalPosition(shape->position());
        m_shapeFrame->setRotation(shape->rotation());
        m_shapeFrame->setCenter(shape->origin());
    }
    if (IStyleClient *client = IStyleClient::cast(object))
        m_shapeFrame->setClientSize(client->clientRect().size());
    if (StyleShape *shape = StyleShape::cast(object)) {
        m_compositionFrame->setOpacity(shape->opacity());
        m_compositionFrame->setComposition(shape->composition());
        m_layoutFrame->setConstraint(shape->constraint(), shape->minimumSize(), shape->maximumSize());
        m_layoutFrame->marginsBox()->setMargins(shape->margins());
    }
    if (StyleShape *shape = StyleShape::cast(object)) {
        m_appearanceFrame->setFill(shape->fill());
        m_appearanceFrame->setStroke(shape->stroke());
    }
    // The corners may belong to another object than the one shown, so both this and
    // radiusCornersChanged() go through radiusObjectCast().
    if (StyleObject *rounded = radiusObjectCast(object)) {
        if (IStyleRoundedShape *corners = IStyleRoundedShape::cast(rounded))
            m_appearanceFrame->radiusCornersBox()->setCorners(corners->corners());
    }
    {
        // setChecked() emits a signal just as a click does. Blocked, the refresh cannot be taken
        // for an edit and open a command of its own.
        const QSignalBlocker proportionalBlocker(m_appearanceFrame->proportionalBox());
        if (const StyleEllipse *ellipse = StyleEllipse::cast(object))
            m_appearanceFrame->proportionalBox()->setChecked(ellipse->isProportional());
        else if (const StyleRect *rect = StyleRect::cast(object))
            m_appearanceFrame->proportionalBox()->setChecked(rect->isProportional());
    }
    // The three toggles are blocked for the same reason as the proportional box.
    if (IStyleFrame *frame = IStyleFrame::cast(object)) {
        const QSignalBlocker switchBlocker(m_layoutFrame->contentAwareSwitch());
        const QSignalBlocker clippingBlocker(m_layoutFrame->clippingBox());
        const QSignalBlocker frameBlocker(m_layoutFrame->frameBox());
        m_layoutFrame->contentAwareSwitch()->setOn(frame->isContentAware());
        m_layoutFrame->clippingBox()->setChecked(frame->isClipping());
        m_layoutFrame->frameBox()->setChecked(frame->isFrame());
        m_layoutFrame->paddingsBox()->setPaddings(frame->paddings());
    }
    if (StyleText *text = StyleText::cast(object)) {
        m_textFrame->setFont(text->font());
        m_textFrame->setTextFrame(text->textFrame());
    }
}

// Needs a document. The handlers have one, since currentObject() returns null without it. Each
// call has to be matched by commitCommand().
void VHDocumentPropertyPanel::beginCommand(int kind, StyleObject *object)
{
    document()->beginCommand(kind, object->name());
}

// Closes the command and then shows what the model really holds, which may differ from the entered
// value: an opacity of 1.4 comes back as 1. The object is resolved anew, because the command may
// have changed the tree.
void VHDocumentPropertyPanel::commitCommand()
{
    IStyleDocument *doc = document();
    if (!doc)
        return;
    doc->endCommand(false);
    setUpdatesEnabled(false);
    updateValues(currentObject());
    if (VHDocumentEditor *editor = m_owner->documentEditor())
        editor->invalidateObject(StyleObjectRef());
    setUpdatesEnabled(true);
}

// Escape drops an unfinished entry. The values are restored before the focus goes, so a field that
// reports its text on losing focus holds the model's value by then and not the typed one.
void VHDocumentPropertyPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        Kavrin::MaterialWidget::keyPressEvent(event);
        return;
    }
    updateValues(currentObject());
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    event->accept();
}

void VHDocumentPropertyPanel::paintEvent(QPaintEvent *event)
{
    Kavrin::MaterialWidget::paintEvent(event);
    // Only a paint into the window's backing store is what the window shows;
    // a render elsewhere (a grab) leaves the copy as it is.
    QPoint offset;
    // redirected() names the device this paint goes to. If it is the backing store, the pixels are
    // copied; if it is not known, keep() gets null and forgets the region; any other device leaves
    // the copy untouched.
    const QPaintDevice *target = redirected(&offset);
    QBackingStore *store = window()->backingStore();
    const QPaintDevice *device = store ? store->paintDevice() : nullptr;
    // Only the shape frame's fields repaint alone.
    if (!target || target == device)
        m_backdrop->keep(target ? device : nullptr, event->region(), m_shapeFrame->geometry());
}

// The copy is invalidated first, so a field that asks for its background while being told already
// finds none.
void VHDocumentPropertyPanel::dropBackdrop()
{
    m_backdrop->drop();
    for (VHPropLineEdit *edit : std::as_const(m_backdropFields))
        edit->backdropChanged();
}

void VHDocumentPropertyPanel::resizeEvent(QResizeEvent *event)
{
    // The background follows the panel's size (the blur spans it all) and its
    // place in the window (what it blurs).
    dropBackdrop();
    Kavrin::MaterialWidget::resizeEvent(event);
}

void VHDocumentPropertyPanel::moveEvent(QMoveEvent *event)
{
    dropBackdrop();
    Kavrin::MaterialWidget::moveEvent(event);
}

void VHDocumentPropertyPanel::changeEvent(QEvent *event)
{
    // Palette and style determine how the background looks, so the copied pixels no longer match
    // it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        dropBackdrop();
    Kavrin::MaterialWidget::changeEvent(event);
}

void VHDocumentPropertyPanel::localChanged(QPointF position)
{
    StyleObject *object = currentObject();
    if (!object)
        return;
    beginCommand(LocalPositionCommand, object);
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setPosition(position);
    commitCommand();
}

// Takes the wanted top left corner in scene coordinates and turns it into a change of the shape's
// local position.
void VHDocumentPropertyPanel::screenChanged(QPointF position)
{
    StyleObject *object = currentObject();
    if (!object)
        return;
    // Read before anything changes; the distance to move is measured from here.
    const QRectF scene = document()->sceneRect(StyleObjectRef(object));
    QRectF rect = scene;
    rect.moveTopLeft(position);
    beginCommand(ScreenPositionCommand, object);
    document()->setGeometry(StyleObjectRef(object), rect);
    // The document's setGeometry only resizes; the move is made here, as the
    // scene distance mapped into the coordinates the position is kept in.
    if (StyleShape *shape = StyleShape::cast(object)) {
        bool invertible = false;
        // Subtracting two mapped points cancels the parent's offset and leaves the distance in its
        // scale and rotation. With a parent at (100, 0) scaled by 2, moving from (120, 40) to
        // (140, 60) maps to (20, 30) minus (10, 20), so (10, 10) is added. A parent scaled to zero
        // has no inverse, and the position stays as it is.
        const QTransform toParent = objectTransformTo(object->parent(), nullptr).inverted(&invertible);
        if (invertible)
            shape->setPosition(shape->position() + toParent.map(position) - toParent.map(scene.topLeft()));
    }
    commitCommand();
}

void VHDocumentPropertyPanel::sizeChanged(QSizeF size)
{
    StyleObject *object = currentObject();
    if (!object)
        return;
    // Keeps the present corner and replaces only the size, which is in scene units just as
    // updateValues() shows it.
    QRectF rect = document()->sceneRect(StyleObjectRef(object));
    rect.setSize(size);
    beginCommand(SizeCommand, object);
    document()->setGeometry(StyleObjectRef(object), rect);
    commitCommand();
}

void VHDocumentPropertyPanel::clientSizeChanged(QSizeF size)
{
    StyleObject *object = currentObject();
    IStyleClient *client = IStyleClient::cast(object);
    if (!client)
        return;
    QRectF rect = client->clientRect();
    // Setting the same client rectangle lays the container out again, which
    // the history would keep as a step although nothing visible changed.
    if (rect.size() == size)
        return;
    rect.setSize(size);
    beginCommand(ClientSizeCommand, object);
    client->setClientRect(rect, 0);
    commitCommand();
}

void VHDocumentPropertyPanel::rotationChanged(qreal rotation)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(RotationCommand, object);
    shape->setRotation(rotation);
    commitCommand();
}

// The centre shown in the shape frame is the shape's origin(); updateValues() reads it back from
// there.
void VHDocumentPropertyPanel::centerOffsetChanged(QPointF offset)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(CenterCommand, object);
    shape->setOrigin(offset);
    commitCommand();
}

namespace {

enum ComponentCommandKind : int {
    StateCommand = 28,
    StateNameCommand = 29,
    StateAddCommand = 30,
    StateRemoveCommand = 31,
};

} // namespace

// An index that is out of range or already active is turned away before beginCommand(), so it
// leaves no step in the history. With three states, 0 to 2 are accepted and -1 is not.
void VHDocumentPropertyPanel::componentStateChanged(int index)
{
    StyleObject *object = currentObject();
    const StyleObjectRef ref(object);
    if (!StyleComponent::cast(object) || index < 0 || index >= document()->stateCount(ref)
        || index == document()->activeStateIndex(ref))
        return;
    beginCommand(StateCommand, object);
    document()->setActiveState(ref, index);
    commitCommand();
}

void VHDocumentPropertyPanel::componentStateNameChanged(const QString &text)
{
    StyleObject *object = currentObject();
    if (!StyleComponent::cast(object))
        return;
    const StyleObjectRef ref(object);
    const int index = document()->activeStateIndex(ref);
    const QString old = document()->stateName(ref, index);
    if (text == old)
        return;
    // Names the command after the state's old name, not the object, and so calls the document
    // directly. The old name was read above, before the rename replaces it.
    document()->beginCommand(StateNameCommand, old);
    document()->renameState(ref, index, text);
    commitCommand();
}

void VHDocumentPropertyPanel::componentStateAdd()
{
    StyleObject *object = currentObject();
    if (!StyleComponent::cast(object))
        return;
    beginCommand(StateAddCommand, object);
    document()->componentRepository()->addState(StyleObjectRef(object));
    commitCommand();
}

void VHDocumentPropertyPanel::componentStateRemove()
{
    StyleObject *object = currentObject();
    if (!StyleComponent::cast(object))
        return;
    const StyleObjectRef ref(object);
    beginCommand(StateRemoveCommand, object);
    // Removes whichever state is active at this moment; the panel passes no index of its own.
    document()->componentRepository()->removeState(ref, document()->activeStateIndex(ref));
    commitCommand();
}

// Opens no command: editing the component is handed over to the canvas editor, and without an
// editor nothing happens.
void VHDocumentPropertyPanel::componentEdit()
{
    StyleObject *object = currentObject();
    VHDocumentEditor *editor = m_owner ? m_owner->documentEditor() : nullptr;
    if (object && editor)
        editor->startEditComponent(StyleObjectRef(object));
}

// Opens a separate preview window and leaves the document as it is, so no command is needed. When
// the document provides no render, nothing opens.
void VHDocumentPropertyPanel::componentPlay()
{
    StyleObject *object = currentObject();
    if (!object || object->kind() != StyleObjectKind::Component)
        return;
    IStyledObjectRender *render = document()->createRender(StyleObjectRef(object));
    if (!render)
        return;
    auto *preview = new VHComponentPreview(render, nullptr);
    preview->setWindowTitle(object->name());
    VHPreviewBase::showWindow(preview, this);
}

namespace {

enum LayoutCommandKind : int {
    MarginsCommand = 3,
    PaddingsCommand = 4,
    OpacityCommand = 14,
    CompositionCommand = 15,
    ConstraintCommand = 16,
    MinimumSizeCommand = 17,
    MaximumSizeCommand = 18,
    ClippingCommand = 19,
    FrameCommand = 20,
    VerticalSpacingCommand = 22,
    HorizontalSpacingCommand = 23,
    ContentAwareCommand = 24,
};

// Frame properties are edited only on objects that are shapes as well, matching
// updateVisibility(), which shows the layout frame for shapes alone.
IStyleFrame *frameOfShape(StyleObject *object)
{
    return StyleShape::cast(object) ? IStyleFrame::cast(object) : nullptr;
}

} // namespace

void VHDocumentPropertyPanel::opacityChanged(qreal opacity)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(OpacityCommand, object);
    // The model keeps opacity within 0..1, whoever asks.
    shape->setOpacity(qBound(0.0, opacity, 1.0));
    commitCommand();
}

void VHDocumentPropertyPanel::compositionChanged(IStyleShapeAppearance::Composition composition)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(CompositionCommand, object);
    shape->setComposition(composition);
    commitCommand();
}

void VHDocumentPropertyPanel::constraintChanged(StyleShapeConstraint constraint)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(ConstraintCommand, object);
    shape->setConstraint(constraint);
    commitCommand();
}

void VHDocumentPropertyPanel::minimumChanged(QSizeF min)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(MinimumSizeCommand, object);
    shape->setMinimumSize(min);
    commitCommand();
}

void VHDocumentPropertyPanel::maximumChanged(QSizeF max)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(MaximumSizeCommand, object);
    shape->setMaximumSize(max);
    commitCommand();
}

void VHDocumentPropertyPanel::constraintVerticalSpacingChanged(qreal spacing)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    // The shape takes its constraint as a whole, so the current one is read, one value changed and
    // all of it written back. Building a new one would lose the other settings.
    StyleShapeConstraint constraint = shape->constraint();
    constraint.setVerticalSpacing(spacing);
    beginCommand(VerticalSpacingCommand, object);
    shape->setConstraint(constraint);
    commitCommand();
}

void VHDocumentPropertyPanel::constraintHorizontalSpacingChanged(qreal spacing)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    // The same read, change and write as for the vertical spacing, but recorded under a kind of
    // its own.
    StyleShapeConstraint constraint = shape->constraint();
    constraint.setHorizontalSpacing(spacing);
    beginCommand(HorizontalSpacingCommand, object);
    shape->setConstraint(constraint);
    commitCommand();
}

void VHDocumentPropertyPanel::marginsChanged(StyleShapeMargins margins)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(MarginsCommand, object);
    shape->setMargins(margins);
    commitCommand();
}

void VHDocumentPropertyPanel::paddingsChanged(StyleShapePaddings paddings)
{
    StyleObject *object = currentObject();
    IStyleFrame *frame = frameOfShape(object);
    if (!frame)
        return;
    beginCommand(PaddingsCommand, object);
    frame->setPaddings(paddings);
    commitCommand();
}

void VHDocumentPropertyPanel::clippingChanged(bool clipping)
{
    StyleObject *object = currentObject();
    IStyleFrame *frame = frameOfShape(object);
    if (!frame)
        return;
    beginCommand(ClippingCommand, object);
    frame->setClipping(clipping);
    commitCommand();
}

void VHDocumentPropertyPanel::frameChanged(bool fixedFrame)
{
    StyleObject *object = currentObject();
    IStyleFrame *frame = frameOfShape(object);
    if (!frame)
        return;
    beginCommand(FrameCommand, object);
    frame->setFrame(fixedFrame);
    commitCommand();
}

void VHDocumentPropertyPanel::contentAwareChanged(bool contentAware)
{
    StyleObject *object = currentObject();
    IStyleFrame *frame = frameOfShape(object);
    if (!frame)
        return;
    beginCommand(ContentAwareCommand, object);
    frame->setContentAware(contentAware);
    commitCommand();
}

namespace {

enum TextCommandKind : int {
    FontCommand = 26,
    TextFrameCommand = 27,
    FontLinkCommand = 79,
};

} // namespace

void VHDocumentPropertyPanel::textFontChanged(StyleShapeFont font)
{
    StyleObject *object = currentObject();
    StyleText *text = StyleText::cast(object);
    if (!text)
        return;
    beginCommand(FontCommand, object);
    text->setFont(font);
    commitCommand();
}

void VHDocumentPropertyPanel::textFrameChanged(StyleTextFrame frame)
{
    StyleObject *object = currentObject();
    StyleText *text = StyleText::cast(object);
    // The sizes follow the text's rectangle, so the mode it already has
    // changes nothing.
    if (!text || frame.type() == text->textFrame().type())
        return;
    // The frame sends 0 for "as the text stands now"; the text fills only
    // negative sizes from its rectangle and would take a 0 literally.
    if (frame.width() == 0.0)
        frame.setWidth(-1.0);
    // Width and height are judged separately: a frame sent as (0, 40) goes on as (-1, 40).
    if (frame.height() == 0.0)
        frame.setHeight(-1.0);
    beginCommand(TextFrameCommand, object);
    text->setTextFrame(frame);
    commitCommand();
}

// Links the text's font to a theme font, or cuts the link. It starts from the font in the text
// frame, which updateValues() last filled from the text, and the refresh in commitCommand() sets
// the action to match the outcome.
void VHDocumentPropertyPanel::fontLinkActivateChanged(bool active)
{
    StyleObject *object = currentObject();
    StyleText *text = StyleText::cast(object);
    if (!text)
        return;
    StyleShapeFont font = m_textFrame->font();
    if (active) {
        // The theme font is added inside the command, so one undo takes
        // the link and a font made for it away together.
        beginCommand(FontLinkCommand, object);
        font.setFontLink(document()->documentTheme()->fontFor(font));
    } else {
        // Without the link this is an ordinary font change, so it is recorded under the same kind
        // as one.
        font.unlink(document()->objectTree());
        beginCommand(FontCommand, object);
    }
    text->setFont(font);
    commitCommand();
}

namespace {

enum AppearanceCommandKind : int {
    RadiusCornersCommand = 5,
    StrokeCommand = 6,
    FillCommand = 7,
    ProportionalCommand = 21,
    FillLinkCommand = 77,
    StrokeLinkCommand = 78,
};

} // namespace

void VHDocumentPropertyPanel::strokeChanged(StyleShapeStroke stroke)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(StrokeCommand, object);
    shape->setStroke(stroke);
    commitCommand();
}

void VHDocumentPropertyPanel::fillChanged(StyleShapeFill fill)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(FillCommand, object);
    shape->setFill(fill);
    commitCommand();
}

// Shared by stroke and fill. The paint arrives as a copy, is linked or unlinked here, and apply
// writes it to the shape inside the command. linkKind is recorded when a link is made, plainKind
// when it is cut.
void VHDocumentPropertyPanel::linkColor(bool active, StyleShapeFill paint, int linkKind, int plainKind,
                                        const std::function<void(StyleShape *, const StyleShapeFill &)> &apply)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    if (!active) {
        paint.unlink(document()->objectTree(), QUuid());
        beginCommand(plainKind, object);
        apply(shape, paint);
        commitCommand();
        return;
    }
    // A theme colour needs a colour to hold: paint without one asks first.
    if (paint.fillType() == StyleShapeFill::NoFill) {
        const QColor color = QColorDialog::getColor(paint.color(), this, QString(), {});
        // Cancelling the dialog gives an invalid colour. No command is open yet, so leaving here
        // needs no clean-up in the history.
        if (!color.isValid())
            return;
        paint.setColor(color);
        // The dialog ran its own event loop: the object may have gone.
        object = currentObject();
        shape = StyleShape::cast(object);
        if (!shape)
            return;
    }
    beginCommand(linkKind, object);
    // The theme colour is fetched while the command is open, so that one created for this link
    // belongs to the same undo step, as with fonts.
    paint.setColorLink(document()->documentTheme()->colorFor(paint));
    apply(shape, paint);
    commitCommand();
}

void VHDocumentPropertyPanel::strokeLinkActivateChanged(bool active)
{
    // The stroke's colour is its fill; the rest of the shown stroke comes along.
    StyleShapeStroke stroke = m_appearanceFrame->stroke();
    // The lambda holds the local stroke by reference. That is sound because linkColor() calls it
    // before returning; it must not be stored for later.
    linkColor(active, stroke.fill(), StrokeLinkCommand, StrokeCommand,
              [&stroke](StyleShape *shape, const StyleShapeFill &paint) {
                  stroke.setFill(paint);
                  shape->setStroke(stroke);
              });
}

void VHDocumentPropertyPanel::fillLinkActivateChanged(bool active)
{
    linkColor(active, m_appearanceFrame->fill(), FillLinkCommand, FillCommand,
              [](StyleShape *shape, const StyleShapeFill &paint) { shape->setFill(paint); });
}

void VHDocumentPropertyPanel::strokeDropData(QVariant variant, QString name)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    // Opened first: a dropped image becomes a theme resource, which belongs
    // to the same step.
    beginCommand(StrokeCommand, object);
    StyleShapeFill fill;
    // Only the stroke's fill is replaced, and its other settings are carried over from the shape.
    // A drop that gives no fill changes nothing here, yet the command is still closed below, so
    // begin and end stay paired.
    if (fillFromVariant(document(), name, variant, fill)) {
        StyleShapeStroke stroke = shape->stroke();
        stroke.setFill(fill);
        shape->setStroke(stroke);
    }
    commitCommand();
}

void VHDocumentPropertyPanel::fillDropData(QVariant variant, QString name)
{
    StyleObject *object = currentObject();
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    beginCommand(FillCommand, object);
    StyleShapeFill fill;
    // As with the stroke, commitCommand() runs whether or not the drop could be turned into a
    // fill.
    if (fillFromVariant(document(), name, variant, fill))
        shape->setFill(fill);
    commitCommand();
}

void VHDocumentPropertyPanel::proportionalChanged(bool proportional)
{
    StyleObject *object = currentObject();
    StyleRect *rect = StyleRect::cast(object);
    StyleEllipse *ellipse = StyleEllipse::cast(object);
    // Past this check at least one cast succeeded, so the else branch below can rely on the
    // ellipse.
    if (!rect && !ellipse)
        return;
    beginCommand(ProportionalCommand, object);
    if (rect)
        rect->setProportional(proportional);
    else
        ellipse->setProportional(proportional);
    commitCommand();
}

// The object that holds the corners may not be the one shown. The command is then named after the
// holder, while commitCommand() refreshes the panel for the shown object.
void VHDocumentPropertyPanel::radiusCornersChanged(StyleShapeCorners corners)
{
    StyleObject *object = radiusObjectCast(currentObject());
    IStyleRoundedShape *rounded = IStyleRoundedShape::cast(object);
    if (!rounded)
        return;
    beginCommand(RadiusCornersCommand, object);
    rounded->setCorners(corners);
    commitCommand();
}
