/*
 * Exercises the editor kind that lets an ordinary Qt item delegate paint, edit and receive events
 * for grid cells. The Adapter fixture sets up a model, a view, a repository for column 0 and one
 * editor per row, and the tests then give the repository a delegate and drive the editors
 * directly. A value enters through updateContext, the delegate reads it from the editor's fake
 * model, and what the delegate writes there becomes the editing value. Painting is judged by
 * comparing images. One delegate serves all editors of a repository, so several checks are about
 * which editor a commit reaches.
 */
#include "FakeEditorSite.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/FakeDelegateModel.h"
#include "kavrin/grid/editors/GridDelegateAdapterEditor.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/TestGridView.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using GridEditorsTest::FakeEditorSite;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

// A styled delegate that counts what reaches it.
class RecordingDelegate : public QStyledItemDelegate
{
public:
    QList<QEvent::Type> events;
    int writes = 0;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Recorded before the base class sees it, so an event counts even when the delegate does
        // nothing with it.
        events.append(event->type());
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The interface makes this method const, so the counter is raised through a cast. That is
        // well defined as long as the delegate object itself is not const, which holds for the
        // ones created here.
        ++const_cast<RecordingDelegate *>(this)->writes;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    // QObject::receivers is protected and takes the SIGNAL() string. A slot connected twice counts
    // twice, which is how a duplicate connection shows up.
    int connections(const char *signal) const { return receivers(signal); }
};

// An editor that only counts the repository's notices.
class NoticeEditor : public GridEditorBase
{
public:
    int notices = 0;
    void repositoryUpdated() override { ++notices; }

protected:
    // This editor has no widget, so there is nothing to build, destroy or fill.
    void createEditModeContext() override {}
    void destroyEditModeContext() override {}
    void setValueToWidget(const QVariant &) override {}
};

// A cell with its own font and colours, so that painting shows whether
// they were used.
class StyledSite : public FakeEditorSite
{
public:
    using FakeEditorSite::FakeEditorSite;

    void initStyleOption(GridEditorStyleOption *option) override
    {
        // The base fills in the option first, since the changes below build on its font and would
        // be overwritten if it ran later.
        FakeEditorSite::initStyleOption(option);
        option->font.setBold(true);
        option->font.setPointSizeF(option->font.pointSizeF() * 1.5);
        // The metrics are a separate member that does not follow the font, so they are rebuilt
        // once weight and size are final.
        option->fontMetrics = QFontMetrics(option->font);
        option->palette.setColor(QPalette::Window, QColor(255, 240, 120));
        option->palette.setColor(QPalette::WindowText, QColor(200, 0, 0));
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// The adapter kind over column 0 of a three-row, two-column model; each
// editor sits on a row of it.
struct Adapter
{
    // Builds everything in the order of dependence: the model is filled and shown, then the
    // repository is bound to column 0, and then each row gets a site and an editor initialised
    // with both.
    Adapter()
        : model(3, 2)
        , repository(new GridDelegateAdapterEditorRepository())
    {
        host.resize(300, 100);
        for (int row = 0; row < 3; ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("row %1").arg(row)));
            model.setItem(row, 1, new QStandardItem(QString()));
        }
        // Row 2 is enabled but neither selectable nor editable, so its flags differ from those of
        // the other rows and show whether the fake model passes flags on.
        model.item(2, 0)->setFlags(Qt::ItemIsEnabled);
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Note")});
        view = grid.setTestView();
        view->setModel(&model);
        auto *column = qobject_cast<GridColumn *>(view->getColumn(0));
        repository->initialize(view, column->dataBinding());
        for (int row = 0; row < 3; ++row) {
            // All sites have the same rectangle, so a picture does not depend on the row that
            // painted it.
            sites.emplace_back(std::make_unique<StyledSite>(&host, QRect(0, 0, 160, 28)));
            // Ties the editor to its cell in the real model; the fake model reports this index
            // back to the delegate.
            sites.back()->index = model.index(row, 0);
            sites.back()->binding = column->dataBinding();
            editors.emplace_back(static_cast<GridDelegateAdapterEditor *>(repository->createEditor()));
            editors.back()->initEditor(repository.get(), sites.back().get());
        }
    }

    // Gives the row's editor a value and returns what it paints on white. The image has only the
    // size of the cell, so the cell has to start at the origin, as the sites above do.
    QImage paint(int row, const QVariant &value)
    {
        editors[row]->updateContext(value);
        GridEditorStyleOption option;
        sites[row]->initStyleOption(&option);
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        editors[row]->paintEvent(painter, option);
        return image;
    }

    TestGrid grid;
    TestGridView *view = nullptr;
    QWidget host;
    QStandardItemModel model;
    std::unique_ptr<GridDelegateAdapterEditorRepository> repository;
    std::vector<std::unique_ptr<StyledSite>> sites;
    // Members are destroyed in reverse order, so the editors go before the sites and the
    // repository they were initialised with, and the model goes before the grid.
    std::vector<std::unique_ptr<GridDelegateAdapterEditor>> editors;
};

// What a styled delegate paints for text with the given cell style, drawn
// from an ordinary item.
QImage referencePicture(StyledSite &site, const QString &text)
{
    GridEditorStyleOption option;
    site.initStyleOption(&option);
    QStandardItemModel model(1, 1);
    // The model takes ownership of the item in setItem, so it is not deleted here.
    auto *item = new QStandardItem(text);
    // A styled delegate reads font, alignment and colours from the item's roles, so the cell's
    // look has to be copied into the item to show up in the picture.
    item->setFont(option.font);
    item->setTextAlignment(option.displayAlignment);
    item->setBackground(option.palette.color(QPalette::Window));
    item->setForeground(option.palette.color(QPalette::WindowText));
    model.setItem(0, 0, item);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyledItemDelegate().paint(&painter, option, model.index(0, 0));
    return image;
}

// Only an exact match counts. The blended pixels at the edges of letters do not, so text is found
// where a pixel is covered completely.
bool hasColor(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

class tst_GridDelegateAdapter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void madeForTheKind();
    void settingTheDelegate();
    void painting();
    void fakeModel();
    void events();
    void editing();
};

void tst_GridDelegateAdapter::madeForTheKind()
{
    std::unique_ptr<GridEditorRepository> repository(kvr_createEditorRepository(GridEditor::DelegateAdapter));
    QVERIFY(qobject_cast<GridDelegateAdapterEditorRepository *>(repository.get()));
    // Differs from the plain repository, whose background is transparent by default.
    QVERIFY(!repository->transparentBackground());
}

void tst_GridDelegateAdapter::settingTheDelegate()
{
    Adapter adapter;
    NoticeEditor listener;
    listener.initEditor(adapter.repository.get(), adapter.sites[0].get());
    // Initialising an editor already sends it a notice, so the count starts again from zero here.
    listener.notices = 0;
    RecordingDelegate delegate;
    const char *const signalNames[] = {SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)),
                                       SIGNAL(commitData(QWidget *)), SIGNAL(sizeHintChanged(QModelIndex))};

    // No delegate is set yet, so setting null changes nothing and sends no notice.
    adapter.repository->setDelegate(nullptr);
    QCOMPARE(listener.notices, 0);

    adapter.repository->setDelegate(&delegate);
    // Setting the same delegate again sends a second notice but must not connect its signals a
    // second time; the loop below expects one connection each.
    adapter.repository->setDelegate(&delegate);
    QCOMPARE(listener.notices, 2);
    QCOMPARE(adapter.repository->getDelegate(), &delegate);
    for (const char *name : signalNames)
        QCOMPARE(delegate.connections(name), 1);

    // One commit from an open editor writes once.
    adapter.editors[0]->setEditMode(true);
    QWidget *widget = adapter.editors[0]->getCellWidget();
    QVERIFY(widget);
    // With a doubled connection this single signal would write twice.
    Q_EMIT delegate.commitData(widget);
    QCOMPARE(delegate.writes, 1);

    adapter.repository->setDelegate(nullptr);
    // Removing the delegate sends no notice, so the count stays at 2, yet all three signals are
    // disconnected.
    QCOMPARE(listener.notices, 2);
    for (const char *name : signalNames)
        QCOMPARE(delegate.connections(name), 0);
    Q_EMIT delegate.commitData(widget);
    QCOMPARE(delegate.writes, 1);
}

void tst_GridDelegateAdapter::painting()
{
    Adapter adapter;
    const QImage unconfigured = adapter.paint(0, QStringLiteral("alpha"));
    // Without a delegate the editor still draws the text itself, in the application's text colour.
    QVERIFY(hasColor(unconfigured, QApplication::palette().color(QPalette::Text)));

    QStyledItemDelegate delegate;
    adapter.repository->setDelegate(&delegate);
    const QImage painted = adapter.paint(0, QStringLiteral("alpha"));
    QCOMPARE(painted, referencePicture(*adapter.sites[0], QStringLiteral("alpha")));
    // Equal pictures alone would not prove that the cell's look was used, as both could have
    // ignored it. The two colours from StyledSite settle that.
    QVERIFY(hasColor(painted, QColor(255, 240, 120)));
    QVERIFY(hasColor(painted, QColor(200, 0, 0)));
    QVERIFY(painted != unconfigured);

    // An invalid value paints the column's default.
    adapter.repository->setDefaultValue(QStringLiteral("(none)"), Qt::DisplayRole);
    QCOMPARE(adapter.paint(1, QVariant()), referencePicture(*adapter.sites[1], QStringLiteral("(none)")));
}

void tst_GridDelegateAdapter::fakeModel()
{
    Adapter adapter;
    GridDelegateAdapterEditor &editor = *adapter.editors[1];
    QAbstractItemModel *fake = editor.model();
    // Edit mode comes before the value, so that the value belongs to the edit that the writes
    // below will change.
    editor.setEditMode(true);
    editor.updateContext(QStringLiteral("row 1"));

    const QModelIndex cell = editor.modelIndex();
    QVERIFY(cell.isValid());
    QCOMPARE(cell.model(), fake);
    // The fake index keeps the row of the real cell, and the fake model reports the real row and
    // column counts, although it belongs to a single editor.
    QCOMPARE(cell.row(), 1);
    QCOMPARE(fake->rowCount(), 3);
    QCOMPARE(fake->columnCount(), 2);
    // The fake is a flat table: below a valid index both counts are -1 and no child index exists.
    QCOMPARE(fake->rowCount(cell), -1);
    QCOMPARE(fake->columnCount(cell), -1);
    QVERIFY(!fake->index(0, 0, cell).isValid());
    QVERIFY(!fake->parent(cell).isValid());
    // Rows run from 0 to 2 and columns from 0 to 1, so (2, 1) is the last valid cell and each of
    // the next three steps just outside one bound.
    QVERIFY(fake->index(2, 1).isValid());
    QVERIFY(!fake->index(3, 0).isValid());
    QVERIFY(!fake->index(0, 2).isValid());
    QVERIFY(!fake->index(-1, 0).isValid());

    GridEditorStyleOption option;
    adapter.sites[1]->initStyleOption(&option);
    QCOMPARE(fake->data(cell, Qt::DisplayRole), QVariant(QStringLiteral("row 1")));
    QCOMPARE(fake->data(cell, Qt::EditRole), QVariant(QStringLiteral("row 1")));
    // The items in the real model carry no font or colour, so these answers can only come from the
    // site's style option.
    QCOMPARE(fake->data(cell, Qt::FontRole).value<QFont>(), option.font);
    QCOMPARE(fake->data(cell, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(fake->data(cell, Qt::BackgroundRole).value<QColor>(), QColor(255, 240, 120));
    QCOMPARE(fake->data(cell, Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));
    QCOMPARE(fake->data(cell, FakeDelegateModel::SourceModelIndexRole).value<QModelIndex>(),
             adapter.model.index(1, 0));
    QVERIFY(!fake->data(cell, Qt::ToolTipRole).isValid());
    QVERIFY(!fake->data(QModelIndex(), Qt::DisplayRole).isValid());
    QCOMPARE(fake->headerData(1, Qt::Horizontal, Qt::DisplayRole), QVariant(QStringLiteral("Note")));
    QCOMPARE(fake->flags(fake->index(2, 0)), Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(fake->flags(cell), adapter.model.flags(adapter.model.index(1, 0)));
    QCOMPARE(fake->flags(QModelIndex()), Qt::ItemFlags());

    // A write with an unsupported role or an invalid index returns false and leaves the editor
    // unmodified. This is checked first because the accepted write below sets that flag.
    QVERIFY(!fake->setData(cell, QStringLiteral("x"), Qt::ToolTipRole));
    QVERIFY(!fake->setData(QModelIndex(), QStringLiteral("x"), Qt::EditRole));
    QVERIFY(!editor.isContextModified());
    QVERIFY(fake->setData(cell, QStringLiteral("edited"), Qt::EditRole));
    QCOMPARE(editor.getEditingValue(), QVariant(QStringLiteral("edited")));
    QVERIFY(editor.isContextModified());
    QCOMPARE(fake->data(cell, Qt::EditRole), QVariant(QStringLiteral("edited")));
}

void tst_GridDelegateAdapter::events()
{
    Adapter adapter;
    GridDelegateAdapterEditor &editor = *adapter.editors[0];
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));

    // Without a delegate the events go nowhere.
    editor.mousePressEvent(&press);
    editor.mouseOutEvent();

    RecordingDelegate delegate;
    adapter.repository->setDelegate(&delegate);
    editor.mousePressEvent(&press);
    editor.mouseClickEvent(&release);
    editor.mouseReleaseEvent(&release);
    editor.keyPressEvent(&key);
    editor.mouseOutEvent();
    // Five calls give four events. The click and the release carry the same release event, which
    // may reach the delegate only once, and mouseOutEvent, which has no event of its own, arrives
    // as Leave.
    const QList<QEvent::Type> expected{QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::KeyPress,
                                       QEvent::Leave};
    QCOMPARE(delegate.events, expected);
}

void tst_GridDelegateAdapter::editing()
{
    Adapter adapter;
    // The delegate is a local that is destroyed before the adapter, so the repository must not
    // take ownership of it.
    RecordingDelegate delegate;
    adapter.repository->setDelegate(&delegate);
    GridDelegateAdapterEditor &first = *adapter.editors[0];
    GridDelegateAdapterEditor &second = *adapter.editors[1];

    // Edit mode without a delegate opens no widget.
    adapter.repository->setDelegate(nullptr);
    first.setEditMode(true);
    QVERIFY(!first.getCellWidget());
    // Edit mode has to be left and entered again, because the widget is made on entering and there
    // was no delegate the first time.
    first.setEditMode(false);
    adapter.repository->setDelegate(&delegate);

    first.setEditMode(true);
    first.updateContext(QStringLiteral("alpha"));
    second.setEditMode(true);
    second.updateContext(QStringLiteral("beta"));
    auto *firstEdit = qobject_cast<QLineEdit *>(first.getCellWidget());
    auto *secondEdit = qobject_cast<QLineEdit *>(second.getCellWidget());
    QVERIFY(firstEdit && secondEdit && firstEdit != secondEdit);
    QCOMPARE(firstEdit->parentWidget(), &adapter.host);
    QCOMPARE(firstEdit->text(), QStringLiteral("alpha"));
    QCOMPARE(secondEdit->text(), QStringLiteral("beta"));
    QVERIFY(firstEdit->testAttribute(Qt::WA_NoSystemBackground) == false);

    secondEdit->setText(QStringLiteral("gamma"));
    // The first editor holds text that nobody has committed. The commit for the second widget must
    // not pick it up, so the first still reports "alpha".
    firstEdit->setText(QStringLiteral("not committed"));
    Q_EMIT delegate.commitData(secondEdit);
    QCOMPARE(second.getEditingValue(), QVariant(QStringLiteral("gamma")));
    QVERIFY(second.isContextModified());
    QCOMPARE(first.getEditingValue(), QVariant(QStringLiteral("alpha")));
    QVERIFY(!first.isContextModified());

    // A widget the repository did not hand out is not written.
    QLineEdit stranger;
    Q_EMIT delegate.commitData(&stranger);
    // The count is still the 1 from the commit of secondEdit.
    QCOMPARE(delegate.writes, 1);

    // Leaving edit mode deletes the widget and forgets it.
    QPointer<QWidget> gone(secondEdit);
    second.setEditMode(false);
    QVERIFY(gone.isNull());
    QVERIFY(!second.getCellWidget());
    // Closing the second editor leaves the first one's link intact: its waiting text is now
    // written, as write number 2.
    Q_EMIT delegate.commitData(firstEdit);
    QCOMPARE(first.getEditingValue(), QVariant(QStringLiteral("not committed")));
    QCOMPARE(delegate.writes, 2);
}

QTEST_MAIN(tst_GridDelegateAdapter)
#include "tst_griddelegateadapter.moc"
