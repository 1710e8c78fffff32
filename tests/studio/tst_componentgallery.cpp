/*
 * Tests how components of a document are offered as gallery items: which ones a group lists, what
 * a dragged item carries and when a thumbnail is rendered. Tests that need a real component build
 * one through addComponent, whose returned index is the key an item uses to find its component.
 * Painting tests draw an item into an image and compare it with another item's picture or with the
 * bare frame. A group is read only after updateComponents has rebuilt its items from the document.
 */
#include "StudioTestSupport.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShapeFill.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/ribbon/OfficePopupMenu.h"
#include "kavrin/styles/CommonStyle.h"
#include "studio/VHComponentGallery.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// A rectangle of the given size made into a component; returns the
// component's repository index.
int addComponent(StyleDocument *document, const QString &name, const QSizeF &size, bool published = true)
{
    // The rectangle is created on the document's first artboard, so a freshly created document
    // must already have one.
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                               StyleObjectRef(workspace), -1, name);
    document->setGeometry(StyleObjectRef(rect), QRectF(QPointF(10, 10), size));
    StyleShapeFill fill;
    fill.setColor(Qt::red);
    IStyleShapeAppearance::cast(rect)->setFill(fill);
    // Making the component is bracketed by beginCommand and endCommand, as is the publishing
    // change below; both calls must stay paired.
    document->beginCommand(33, name);
    document->makeComponent(StyleObjectRef(rect));
    document->endCommand(false);
    IStyleComponentRepository *repository = document->componentRepository();
    // The new component is expected at the end of the repository, so its index is the count less
    // one: the third call on a new document returns 2.
    const int index = repository->componentCount() - 1;
    // Components start out published, so only the unpublished case needs a further command.
    if (!published) {
        document->beginCommand(37, name);
        repository->setPublished(index, false);
        document->endCommand(false);
    }
    return index;
}

// Paints the item at the image's origin, with the same rectangle and flags that paintFrame passes
// to initStyleOption. The two must stay in step, since their images are compared pixel for pixel.
QImage paintItem(ComponentGalleryItem *item, QWidget *gallery, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without the fill, two paintings of the same item
    // could differ.
    image.fill(Qt::white);
    QPainter painter(&image);
    item->paint(&painter, gallery, QRect(QPoint(0, 0), size), true, false, false, false);
    painter.end();
    return image;
}

// The gallery's frame alone, as the style draws it for the item.
QImage paintFrame(ComponentGalleryItem *item, QWidget *gallery, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Kavrin::RibbonGalleryItemStyleOption option;
    item->initStyleOption(&option, gallery, QRect(QPoint(0, 0), size), true, false, false, false);
    gallery->style()->drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_RibbonGalleryItem), &option,
                                  &painter, gallery);
    painter.end();
    return image;
}

} // namespace

// The message handler is installed once before the first test, and cleanup then checks the
// messages after each test function.
class tst_ComponentGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        Kavrin::CommonStyle::ensureStyle();
    }
    void cleanup() { StudioTest::checkMessages(); }

    void groupListsPublishedComponents();
    void dragDataIsTheIndexInFourBytes();
    void thumbnailsAreKeptPerSize();
    void missingAndEmptyComponents();
};

void tst_ComponentGallery::groupListsPublishedComponents()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    ComponentGalleryGroup group(document.get());
    group.updateComponents();
    QCOMPARE(group.itemCount(), 0);

    addComponent(document.get(), QStringLiteral("Button"), QSizeF(40, 20));
    addComponent(document.get(), QStringLiteral("Hidden"), QSizeF(40, 20), false);
    addComponent(document.get(), QString(), QSizeF(30, 30));
    group.updateComponents();
    // Three components were added and one is unpublished, which leaves two items.
    QCOMPARE(group.itemCount(), 2);
    auto *first = dynamic_cast<ComponentGalleryItem *>(group.item(0));
    auto *second = dynamic_cast<ComponentGalleryItem *>(group.item(1));
    QVERIFY(first && second);
    // Indices count every child of the components container.
    QCOMPARE(first->componentIndex(), 0);
    QCOMPARE(second->componentIndex(), 2);
    IStyleComponentRepository *repository = document->componentRepository();
    QCOMPARE(first->text(), repository->componentName(0));
    QCOMPARE(first->toolTip(), repository->componentName(0));
    QCOMPARE(second->text(), repository->componentName(2));

    // Rebuilding replaces the items; unpublishing the first leaves one.
    document->beginCommand(37, QString());
    repository->setPublished(0, false);
    document->endCommand(false);
    group.updateComponents();
    QCOMPARE(group.itemCount(), 1);
    // The item is fetched from the group again because the rebuild replaced those that first and
    // second point to. The survivor moved to position 0 but keeps component index 2.
    QCOMPARE(dynamic_cast<ComponentGalleryItem *>(group.item(0))->componentIndex(), 2);
}

void tst_ComponentGallery::dragDataIsTheIndexInFourBytes()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    VHComponentGallery gallery;
    // The document has no component 3; the drag data is made from the item's index alone.
    ComponentGalleryItem item(document.get(), 3);
    std::unique_ptr<QMimeData> data(gallery.createMimeData(&item));
    QVERIFY(data);
    QCOMPARE(data->formats(), QStringList{QStringLiteral("vh-data/internal-conponentIndex")});
    // The index is stored low byte first. The explicit length is needed because the literal
    // contains zero bytes, at the first of which the array would otherwise end.
    QCOMPARE(data->data(QStringLiteral("vh-data/internal-conponentIndex")), QByteArray("\x03\x00\x00\x00", 4));

    // Items of other galleries carry no component.
    Kavrin::RibbonGalleryItem plain;
    QVERIFY(!gallery.createMimeData(&plain));
}

void tst_ComponentGallery::thumbnailsAreKeptPerSize()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    addComponent(document.get(), QStringLiteral("Card"), QSizeF(80, 40));
    ComponentGalleryGroup group(document.get());
    group.updateComponents();
    QCOMPARE(group.itemCount(), 1);
    auto *item = dynamic_cast<ComponentGalleryItem *>(group.item(0));

    VHComponentGallery ribbonGallery;
    ribbonGallery.setGalleryGroup(&group);
    Kavrin::OfficePopupMenu popup;
    // Created without a parent; addWidget makes the popup its parent, and so its owner, which the
    // check below confirms. The popup is declared after the group, so this gallery is destroyed
    // before the group it shows.
    auto *popupGallery = new VHComponentGallery;
    popup.addWidget(popupGallery);
    QCOMPARE(popupGallery->parentWidget(), &popup);
    popupGallery->setGalleryGroup(&group);
    popupGallery->setItemSize(QSize(150, 150));

    const QSize small(48, 40), large(150, 150);
    const QImage first = paintItem(item, &ribbonGallery, small);
    paintItem(item, popupGallery, large);
    // One render for each gallery's size, both counted on the single item the galleries share.
    QCOMPARE(item->thumbnailRenderCount(), 2);
    // Repaints at unchanged sizes, in either gallery, reuse both thumbnails.
    QCOMPARE(paintItem(item, &ribbonGallery, small), first);
    paintItem(item, popupGallery, large);
    paintItem(item, &ribbonGallery, small);
    // Five paintings so far, still two renders: alternating between the galleries must not make
    // one thumbnail displace the other.
    QCOMPARE(item->thumbnailRenderCount(), 2);
    // The thumbnail shows the component over its background.
    ComponentGalleryItem backgroundOnly(document.get(), 99);
    // Index 99 names no component here, so that item paints only a background. It keeps its own
    // render count and leaves the count checked next unaffected.
    QVERIFY(first != paintItem(&backgroundOnly, &ribbonGallery, small));
    // A new size renders that gallery's thumbnail again.
    paintItem(item, &ribbonGallery, QSize(60, 50));
    QCOMPARE(item->thumbnailRenderCount(), 3);
}

void tst_ComponentGallery::missingAndEmptyComponents()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    const int empty = addComponent(document.get(), QStringLiteral("Empty"), QSizeF(0, 0));
    StyleObject *component = document->componentRepository()->componentAt(empty).data();
    QVERIFY(component);
    QVERIFY(component->boundingRect().isEmpty());
    VHComponentGallery gallery;
    const QSize size(64, 48);

    // Nothing to scale into the item: only the frame is drawn.
    ComponentGalleryItem emptyItem(document.get(), empty);
    QCOMPARE(paintItem(&emptyItem, &gallery, size), paintFrame(&emptyItem, &gallery, size));
    // With an empty bounding rectangle the item returns to the bare frame without rendering a
    // thumbnail at all, unlike the missing component below, which costs one render.
    QCOMPARE(emptyItem.thumbnailRenderCount(), 0);

    // An index that names no component paints its background, no object.
    ComponentGalleryItem missing(document.get(), 7);
    const QImage picture = paintItem(&missing, &gallery, size);
    QCOMPARE(missing.thumbnailRenderCount(), 1);
    QVERIFY(picture != paintFrame(&missing, &gallery, size));
}

QTEST_MAIN(tst_ComponentGallery)
#include "tst_componentgallery.moc"
