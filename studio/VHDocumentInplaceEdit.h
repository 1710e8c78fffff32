#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QUuid>

class IStyleDocument;
class QColor;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPen;
class QWheelEvent;
class StyleObject;
class StyleShapeFill;
class StyleShapeStroke;
class VHDocumentEditor;
class VHDocumentPanel;

// The controller the canvas puts over one design object at a time: selection
// frame and handles, move and resize drags, edit mode, and in its creation form
// (no object yet) the new object sized by the first drag. Every change is one
// history command of the document. The canvas owns and deletes it.
class VHDocumentInplaceEdit : public QObject
{
public:
    enum Handle {
        NoHandle = 0,
        LeftHandle = 1,
        TopLeftHandle = 2,
        TopHandle = 3,
        TopRightHandle = 4,
        RightHandle = 5,
        BottomRightHandle = 6,
        BottomHandle = 7,
        BottomLeftHandle = 8,
        InsideHandle = 9
    };

    // History kinds of the steps the editors record.
    enum CommandKind {
        SelectCommand = 0,
        StartEditComponentCommand = 35,
        MoveCommand = 40,
        ResizeCommand = 41,
        CreateRectangleCommand = 42,
        CreateLineCommand = 43,
        CreatePolylineCommand = 44,
        CreateEllipseCommand = 45,
        CreatePathCommand = 46,
        CreateTextCommand = 47,
        CreateArtboardCommand = 48,
        InsertComponentCommand = 50,
        EditRectangleCommand = 51,
        EditLineCommand = 52,
        EditPolylineCommand = 53,
        EditEllipseCommand = 54,
        EditPathCommand = 55,
        EditTextCommand = 56,
        EditArtboardCommand = 57
    };

    VHDocumentInplaceEdit(VHDocumentEditor *editor, StyleObject *object);
    ~VHDocumentInplaceEdit() override;

    virtual void setActive(bool active, bool cancel);
    virtual void paint(QPainter *painter);
    virtual void wheelEvent(const QPointF &documentPoint, QWheelEvent *event);
    virtual void focusInEvent(QFocusEvent *event);
    virtual void focusOutEvent(QFocusEvent *event);
    virtual void mouseMoveEvent(const QPointF &documentPoint, QMouseEvent *event);
    virtual void mousePressEvent(const QPointF &documentPoint, QMouseEvent *event);
    virtual void mouseReleaseEvent(const QPointF &documentPoint, QMouseEvent *event);
    virtual void mouseDoubleClickEvent(const QPointF &documentPoint, QMouseEvent *event);
    virtual void enterEvent(const QPointF &localPoint);
    virtual void leaveEvent();
    virtual void keyPressEvent(QKeyEvent *event);
    virtual void keyReleaseEvent(QKeyEvent *event);
    virtual void shortcutEvent(QEvent *event);
    virtual bool isEditArea(const QPointF &localPoint) const;
    virtual QRectF boundingRect() const;
    virtual void changed();
    virtual void activated();
    virtual void deactivated();
    virtual int createCommandKind() const;
    virtual int editCommandKind() const;
    virtual StyleObject *createObject(StyleObject *parent, int index);
    virtual void paintFrame(QPainter *painter, StyleObject *object);
    virtual int hitTest(const QPointF &localPoint) const;
    // True when the editor draws its object itself while edit mode is on, so
    // the document painter must leave it out meanwhile.
    virtual bool paintsObjectWhileActive() const;

    // The edited object, resolved on every call: undo may have removed it, in
    // which case this is null.
    StyleObject *object() const;
    VHDocumentEditor *editor() const { return m_editor; }
    IStyleDocument *document() const;
    bool isActive() const { return m_flags & ActiveFlag; }
    bool isCreating() const { return m_flags & CreatingFlag; }
    bool isDragging() const { return m_flags & DraggingFlag; }
    int handle() const { return m_handle; }

    QPointF mapToObject(const QPointF &documentPoint) const;
    bool containsPoint(const QPointF &documentPoint) const;
    QRectF objectRect() const;
    QRectF toScreen(const QRectF &rect) const;

    void beginEdit(StyleObject *parent, const QPointF &documentPoint);
    void endEdit(bool cancel);
    void beginCommand(int kind, const QString &text);
    void beginDrag(int code, const QPointF &viewportPoint);
    bool dragTo(int code, const QPointF &viewportPoint);
    void updateCursor(int code);
    void paintSelectionFrame(QPainter *painter, StyleObject *object, const QColor &color);

protected:
    VHDocumentPanel *panel() const;
    // The property panel shows the object's values anew.
    void refreshProperties();
    double zoom() const;
    // Takes over a newly created object (or drops it with null).
    void setObject(StyleObject *object);
    // The frame colour of the canvas for this object.
    QColor frameColor(StyleObject *object) const;
    // A new, unnamed object of kind under parent at index (-1 appends), named
    // by the document; null when the document refuses it.
    StyleObject *createDocumentObject(int kind, StyleObject *parent, int index) const;
    // The appearance new shapes start with.
    static StyleShapeFill whiteFill();
    static StyleShapeStroke strokeOf(const QColor &color);
    // A rect's outline in pen's dashes, which keep their places along it
    // wherever the device or the clip cuts it.
    static void drawDashedRect(QPainter *painter, const QRectF &rect, const QPen &pen);

private:
    Q_DISABLE_COPY_MOVE(VHDocumentInplaceEdit)
    // BoundFlag: the editor was made for an object (which may be gone since).
    enum Flag : quint8 { ActiveFlag = 0x01, CreatingFlag = 0x02, DraggingFlag = 0x04, BoundFlag = 0x08 };
    void setFlag(Flag flag, bool on);

    VHDocumentEditor *m_editor;
    // Held by identity, never by address: undo and redo free and remake objects.
    QUuid m_objectId;
    quint8 m_flags = 0;
    int m_handle = NoHandle;
    double m_grabDx = 0.0;
    double m_grabDy = 0.0;
    QPointF m_pressViewportPoint;
    QPointF m_pressDocumentPoint;
    QPointF m_lastDocumentPoint;
    bool m_moved = false;
};
