#include "studio/VHDocumentPropertyPanel.h"

#include "design/document/IStyleDocument.h"
#include "design/model/IStyleClient.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "studio/HorizontalLine.h"
#include "studio/SDApplicationSettings.h"
#include "studio/ShapeFrame.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

enum CommandKind : int {
    LocalPositionCommand = 8,
    ScreenPositionCommand = 9,
    SizeCommand = 10,
    ClientSizeCommand = 11,
    RotationCommand = 12,
    CenterCommand = 13,
};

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

VHDocumentPropertyPanel::VHDocumentPropertyPanel(VHDocumentPanel *owner)
    : Kavrin::MaterialWidget(nullptr)
    , m_owner(owner)
{
    m_shapeFrame = new ShapeFrame();
    connect(m_shapeFrame, &ShapeFrame::localChanged, this, &VHDocumentPropertyPanel::localChanged);
    connect(m_shapeFrame, &ShapeFrame::screenChanged, this, &VHDocumentPropertyPanel::screenChanged);
    connect(m_shapeFrame, &ShapeFrame::sizeChanged, this, &VHDocumentPropertyPanel::sizeChanged);
    connect(m_shapeFrame, &ShapeFrame::clientSizeChanged, this, &VHDocumentPropertyPanel::clientSizeChanged);
    connect(m_shapeFrame, &ShapeFrame::rotationChanged, this, &VHDocumentPropertyPanel::rotationChanged);
    connect(m_shapeFrame, &ShapeFrame::centerOffsetChanged, this, &VHDocumentPropertyPanel::centerOffsetChanged);

    m_caption = new QLabel();
    if (m_owner)
        m_caption->setFont(m_owner->headerFont());
    m_shapeLine = new HorizontalLine(nullptr);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_caption);
    m_layout->addWidget(m_shapeFrame);
    m_layout->addWidget(m_shapeLine);
    m_layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_layout->setSizeConstraint(QLayout::SetMaximumSize);
    updateVisibility(nullptr);
}

VHDocumentPropertyPanel::~VHDocumentPropertyPanel() = default;

IStyleDocument *VHDocumentPropertyPanel::document() const
{
    return m_owner ? m_owner->document() : nullptr;
}

StyleObject *VHDocumentPropertyPanel::currentObject() const
{
    IStyleDocument *doc = document();
    if (!doc || !m_objectAddress)
        return nullptr;
    StyleObject *indexed = m_objectId.isNull() ? nullptr : doc->object(doc->objectTree()->find(m_objectId));
    if (indexed && indexed == m_objectAddress)
        return indexed;
    // The index lost it, or holds another object under its uuid: the tree
    // decides whether the object itself is still there.
    if (!m_objectGone) {
        StyleObject *found = findInTree(doc->object(doc->objectTree()->root()), m_objectAddress);
        if (found && found->kind() == m_objectKind && found->uuid() == m_objectId)
            return found;
    }
    if (indexed && indexed->kind() == m_objectKind) {
        // Made again under the same identity, as a redo does.
        m_objectAddress = indexed;
        m_objectGone = false;
        return indexed;
    }
    m_objectGone = true;
    return nullptr;
}

QSize VHDocumentPropertyPanel::minimumSizeHint() const
{
    return QSize(100, 100);
}

QSize VHDocumentPropertyPanel::sizeHint() const
{
    QSize hint = Kavrin::MaterialWidget::sizeHint();
    const QMargins margins = m_layout->contentsMargins();
    const int frames = m_shapeFrame->sizeHint().width();
    hint.setWidth(qMax(hint.width(), frames + margins.left() + margins.right()));
    return hint;
}

void VHDocumentPropertyPanel::showObject(StyleObject *object)
{
    m_shownResolved = object != nullptr;
    setUpdatesEnabled(false);
    updateVisibility(object);
    updateValues(object);
    setUpdatesEnabled(true);
}

void VHDocumentPropertyPanel::setObject(StyleObject *object)
{
    m_objectId = object ? object->uuid() : QUuid();
    m_objectAddress = object;
    m_objectKind = object ? object->kind() : 0;
    m_objectGone = false;
    showObject(currentObject());
}

void VHDocumentPropertyPanel::objectsReplaced()
{
    StyleObject *object = currentObject();
    if ((object != nullptr) != m_shownResolved)
        showObject(object);
}

StyleObject *VHDocumentPropertyPanel::objectChanged(StyleObject *object)
{
    StyleObject *current = currentObject();
    if (!object)
        object = current;
    if (object && object->kind() == StyleObjectKind::ComponentState && document()
        && document()->object(StyleObjectRef(object)))
        object = object->parent();
    if (object != current)
        return object;
    setUpdatesEnabled(false);
    updateValues(current);
    setUpdatesEnabled(true);
    return nullptr;
}

void VHDocumentPropertyPanel::applySettings(const SDApplicationSettings &settings)
{
    m_expert = settings.isExpertMode();
    m_shapeFrame->setExpert(m_expert);
    showObject(currentObject());
}

void VHDocumentPropertyPanel::updateVisibility(StyleObject *object)
{
    const bool shape = StyleShape::cast(object) != nullptr;
    m_shapeFrame->setVisible(shape);
    m_shapeLine->setVisible(shape);
    if (!shape)
        return;
    const bool artboard = object->kind() == StyleObjectKind::Artboard;
    const bool workspace = isWorkspaceArtboard(object);
    const bool notArtboard = !artboard;
    m_shapeFrame->setAngleVisible(notArtboard);
    m_shapeFrame->setCenterVisible(notArtboard && m_expert);
    m_shapeFrame->setClientSizeVisible(IStyleClient::cast(object) && !workspace && m_expert);
}

void VHDocumentPropertyPanel::updateValues(StyleObject *object)
{
    m_caption->setText(object ? object->name() : QString());
    IStyleDocument *doc = document();
    if (!object || !doc)
        return;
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
}

void VHDocumentPropertyPanel::beginCommand(int kind, StyleObject *object)
{
    document()->beginCommand(kind, object->name());
}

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

void VHDocumentPropertyPanel::screenChanged(QPointF position)
{
    StyleObject *object = currentObject();
    if (!object)
        return;
    const QRectF scene = document()->sceneRect(StyleObjectRef(object));
    QRectF rect = scene;
    rect.moveTopLeft(position);
    beginCommand(ScreenPositionCommand, object);
    document()->setGeometry(StyleObjectRef(object), rect);
    // The document's setGeometry only resizes; the move is made here, as the
    // scene distance mapped into the coordinates the position is kept in.
    if (StyleShape *shape = StyleShape::cast(object)) {
        bool invertible = false;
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
