#pragma once

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleObjectHistoryCommand.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QToolBox>
#include <QtTest>

#include <memory>

namespace StudioTest {

// A document window over a design with one artboard "Board". A test's own
// fixture derives from it, fills the board, then opens the window: the
// objects exist before the panel is built, as they do for a loaded file.
struct CanvasFixture
{
    explicit CanvasFixture(const QSize &boardSize = QSize(400, 300))
    {
        document = StyleDocument::create();
        document->addArtboard(QStringLiteral("Board"), boardSize);
        board = document->object(document->artboardAt(document->artboardCount() - 1));
    }

    enum class WaitFor { Exposed, Active };

    void showWindow(const QSize &windowSize = QSize(900, 700), WaitFor waitFor = WaitFor::Exposed)
    {
        settings = std::make_unique<SDApplicationSettings>(nullptr);
        panel = std::make_unique<VHDocumentPanel>(nullptr, document, settings.get());
        // The canvas alone is measured: the inspectors' tool box stays out of its way.
        if (panel->toolBox())
            panel->toolBox()->hide();
        panel->resize(windowSize);
        panel->show();
        if (waitFor == WaitFor::Active) {
            panel->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        }
        editor = panel->documentEditor();
        QVERIFY(editor);
    }

    // Zoom 1 with the board's top left corner 40 pixels into the viewport.
    void viewBoard()
    {
        editor->setScaleFactor(1.0);
        editor->scrollToViewport(editor->documentRectOf(board).topLeft(), QPointF(40, 40));
    }

    void open(const QSize &windowSize = QSize(900, 700))
    {
        showWindow(windowSize);
        if (editor)
            viewBoard();
    }

    StyleObject *addShape(int kind, StyleObject *parent, const QString &name, const QRectF &geometry,
                          const QColor &color)
    {
        StyleObject *object =
            document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), -1, name);
        StyleShape *shape = StyleShape::cast(object);
        shape->setGeometry(geometry);
        StyleShapeFill fill;
        fill.setColor(color);
        shape->setFill(fill);
        return object;
    }

    QWidget *viewport() const { return editor->viewport(); }
    int historyIndex() const { return document->history()->index(); }
    QString lastStepText() const
    {
        IHistoryCommand *command = document->history()->undoCommand();
        return command ? command->text() : QString();
    }
    // The kind of the newest undo step, -1 without one.
    int lastStepKind() const
    {
        auto *command = dynamic_cast<StyleObjectHistoryCommand *>(document->history()->undoCommand());
        return command ? command->kind() : -1;
    }
    // Selects object, which the property panel then shows.
    void show(StyleObject *object)
    {
        document->select(StyleObjectRef(object));
        QCOMPARE(panel->propertyPanel()->currentObject(), object);
    }
    QPointF boardToDocument(const QPointF &boardPoint) const
    {
        return objectTransformTo(board, nullptr).map(boardPoint);
    }
    // A point given in the artboard's coordinates, in viewport pixels.
    QPoint boardToViewport(const QPointF &boardPoint) const
    {
        return editor->mapFromViewport(boardToDocument(boardPoint)).toPoint();
    }

    // Press at start, a few move steps to end, release; in viewport pixels.
    void drag(const QPoint &start, const QPoint &end, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, modifiers, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport(), start + (end - start) * step / 4);
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, end);
    }

    // What the document painter alone draws, in document coordinates at zoom
    // 1, apart from the canvas and its handles.
    QImage paintDocument(const QColor &background = Qt::transparent) const
    {
        QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
        {
            QPainter painter(&image);
            document->paint(&painter, StyleObjectRef(), QRegion(image.rect()), 1.0);
        }
        return image;
    }
    QColor documentColor(const QPointF &boardPoint) const
    {
        return paintDocument().pixelColor(boardToDocument(boardPoint).toPoint());
    }

    StyleDocument *document = nullptr;
    StyleObject *board = nullptr;
    std::unique_ptr<SDApplicationSettings> settings;
    std::unique_ptr<VHDocumentPanel> panel;
    VHDocumentEditor *editor = nullptr;
};

} // namespace StudioTest
