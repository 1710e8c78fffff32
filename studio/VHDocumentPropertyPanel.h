#pragma once

#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleTextFrame.h"
#include "kavrin/frame/MaterialWidget.h"

#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <memory>

class AppearanceFrame;
class CompositionFrame;
class ComponentFrame;
class HorizontalLine;
class LayoutFrame;
class IStyleDocument;
class QAction;
class QKeySequence;
class QLabel;
class QVBoxLayout;
class SDApplicationSettings;
class ShapeFrame;
class StyleObject;
class StyleShape;
class TextFrame;
class VHPropLineEdit;
class VHDocumentPanel;

// The right-hand panel of a document window: the properties of the selected
// object in frames under a caption. Every user change becomes exactly one
// history command of the document; the frames only show values and report
// what the user chose.
//
// The shown object is held by identity, not by address: an undo may free it
// and a redo bring it back as a new object, so it is looked up in the tree
// before each use.
class VHDocumentPropertyPanel : public Kavrin::MaterialWidget
{
    Q_OBJECT
public:
    explicit VHDocumentPropertyPanel(VHDocumentPanel *owner);
    ~VHDocumentPropertyPanel() override;

    void setObject(StyleObject *object);
    // Null when the change concerned the shown object (and the panel was
    // refreshed), else the object, a component state turned into its component.
    StyleObject *objectChanged(StyleObject *object);
    void applySettings(const SDApplicationSettings &settings);
    void updateVisibility(StyleObject *object);
    void updateValues(StyleObject *object);
    // The shown object has to be looked up again after objects came or went:
    // it may be gone, or back after a redo.
    void objectsReplaced();

    // The owner's document, fetched anew; null without an owner.
    IStyleDocument *document() const;
    // The shown object, resolved now; null when nothing is shown or it is gone.
    StyleObject *currentObject() const;
    QLabel *caption() const { return m_caption; }
    ComponentFrame *componentFrame() const { return m_componentFrame; }
    ShapeFrame *shapeFrame() const { return m_shapeFrame; }
    CompositionFrame *compositionFrame() const { return m_compositionFrame; }
    LayoutFrame *layoutFrame() const { return m_layoutFrame; }
    AppearanceFrame *appearanceFrame() const { return m_appearanceFrame; }
    TextFrame *textFrame() const { return m_textFrame; }
    bool isExpertMode() const { return m_expert; }

    // The theme-link actions. Each pair belongs to one colour or font button
    // and acts only while that button has the focus: the three pairs share
    // their shortcuts within one window.
    QAction *strokeLinkAction() const { return m_strokeLinkAction; }
    QAction *strokeShowAction() const { return m_strokeShowAction; }
    QAction *fillLinkAction() const { return m_fillLinkAction; }
    QAction *fillShowAction() const { return m_fillShowAction; }
    QAction *fontLinkAction() const { return m_fontLinkAction; }
    QAction *fontShowAction() const { return m_fontShowAction; }

    QSize minimumSizeHint() const override;
    // As wide as the widest frame, shown or not, so that the host can keep one
    // width whatever is selected.
    QSize sizeHint() const override;

public Q_SLOTS:
    void commitCommand();

    void localChanged(QPointF position);
    void screenChanged(QPointF position);
    void sizeChanged(QSizeF size);
    void clientSizeChanged(QSizeF size);
    void rotationChanged(qreal rotation);
    void centerOffsetChanged(QPointF offset);

    // Showing a linked colour or font in the theme's lists has no place to
    // go yet: the theme inspectors are not part of the window.
    void showStrokeResource() {}
    void showFillResource() {}
    void showFontResource() {}

    void componentStateChanged(int index);
    void componentStateNameChanged(const QString &text);
    void componentStateAdd();
    void componentStateRemove();
    void componentEdit();
    void componentPlay();
    void opacityChanged(qreal opacity);
    void compositionChanged(IStyleShapeAppearance::Composition composition);
    void constraintChanged(StyleShapeConstraint constraint);
    void minimumChanged(QSizeF min);
    void maximumChanged(QSizeF max);
    void constraintVerticalSpacingChanged(qreal spacing);
    void constraintHorizontalSpacingChanged(qreal spacing);
    void paddingsChanged(StyleShapePaddings paddings);
    void marginsChanged(StyleShapeMargins margins);
    void clippingChanged(bool clipping);
    void frameChanged(bool frame);
    void contentAwareChanged(bool contentAware);
    void strokeChanged(StyleShapeStroke stroke);
    void fillChanged(StyleShapeFill fill);
    void strokeLinkActivateChanged(bool active);
    void fillLinkActivateChanged(bool active);
    void strokeDropData(QVariant variant, QString name);
    void fillDropData(QVariant variant, QString name);
    void proportionalChanged(bool proportional);
    void radiusCornersChanged(StyleShapeCorners corners);
    void textFontChanged(StyleShapeFont font);
    void textFrameChanged(StyleTextFrame frame);
    void fontLinkActivateChanged(bool active);
    // The font button takes no drops yet, so nothing arrives here.
    void fontDropData(const QVariant &, const QString &) {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(VHDocumentPropertyPanel)
    void beginCommand(int kind, StyleObject *object);
    void showObject(StyleObject *object);
    // Links the theme colour of paint (the fill, or the stroke's fill) or
    // unlinks it, one step of linkKind or plainKind; apply writes it back.
    void linkColor(bool active, StyleShapeFill paint, int linkKind, int plainKind,
                   const std::function<void(StyleShape *, const StyleShapeFill &)> &apply);
    QAction *createThemeAction(const QString &text, const QKeySequence &shortcut, const QString &toolTip,
                               bool checkable);
    void dropBackdrop();

    QLabel *m_caption = nullptr;
    ComponentFrame *m_componentFrame = nullptr;
    HorizontalLine *m_componentLine = nullptr;
    ShapeFrame *m_shapeFrame = nullptr;
    HorizontalLine *m_shapeLine = nullptr;
    CompositionFrame *m_compositionFrame = nullptr;
    HorizontalLine *m_compositionLine = nullptr;
    LayoutFrame *m_layoutFrame = nullptr;
    HorizontalLine *m_layoutLine = nullptr;
    AppearanceFrame *m_appearanceFrame = nullptr;
    TextFrame *m_textFrame = nullptr;
    HorizontalLine *m_textLine = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QAction *m_strokeLinkAction = nullptr;
    QAction *m_strokeShowAction = nullptr;
    QAction *m_fillLinkAction = nullptr;
    QAction *m_fillShowAction = nullptr;
    QAction *m_fontLinkAction = nullptr;
    QAction *m_fontShowAction = nullptr;
    VHDocumentPanel *m_owner;
    QUuid m_objectId;
    // Only compared, never followed: tells the shown object from another under
    // the same uuid, and finds objects the uuid index does not hold (links).
    mutable const StyleObject *m_objectAddress = nullptr;
    int m_objectKind = 0;
    // Set once the tree no longer holds the object; only its uuid can bring
    // it back, so the tree is not searched again.
    mutable bool m_objectGone = false;
    // Whether the last show found the object; tells objectsReplaced when the
    // object went or came back.
    bool m_shownResolved = false;
    bool m_expert = false;
    // The panel's own painting as it went into the window, for the fields
    // that repaint alone (see VHPropLineEdit::setBackdrop).
    class Backdrop;
    std::unique_ptr<Backdrop> m_backdrop;
    QList<VHPropLineEdit *> m_backdropFields;
};
