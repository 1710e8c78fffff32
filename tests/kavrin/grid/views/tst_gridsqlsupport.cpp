/*
 * Checks how GridSQLSupport builds a QSqlTableModel and how a table's key becomes an auto-value
 * column in a grid view. The tests follow one path: a connection is opened, run() creates a table,
 * createSQLModel() makes the model and a TestGridView reads it. For refused requests,
 * tableModels() counts what was left under the owner. Objects are declared so that views, models
 * and database handles are destroyed before the connection they use is removed.
 */
#include "TestGridView.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridSQLSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using namespace GridViewsTest;

namespace {

// A database connection of its own for one test, removed afterwards.
class Connection
{
public:
    explicit Connection(const QString &file = QStringLiteral(":memory:"))
        : m_name(QStringLiteral("grid-sql-%1").arg(++s_count))
    {
        // The counter gives each instance a name of its own, such as "grid-sql-1", so
        // addDatabase() replaces neither Qt's default connection nor one from another data row.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(file);
    }
    // Qt expects no handle or query to use a connection when it is removed. In the tests the
    // QSqlDatabase copy is declared after the Connection, so it is destroyed first.
    ~Connection() { QSqlDatabase::removeDatabase(m_name); }

    // The false keeps Qt from opening the database on lookup, so a test decides itself whether it
    // starts open or closed.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    static int s_count;
    QString m_name;
};

int Connection::s_count = 0;

bool run(const QSqlDatabase &database, const QString &statement)
{
    // The query is bound to the given connection, not to the default one, and is gone on return,
    // so no statement stays active.
    QSqlQuery query(database);
    return query.exec(statement);
}

int tableModels(const QObject &parent)
{
    return int(parent.findChildren<QSqlTableModel *>().size());
}

} // namespace

class tst_GridSQLSupport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void autoValueColumns_data();
    void autoValueColumns();
    void keptAutoValue();
    void otherModels();
    void refusedTables_data();
    void refusedTables();
    void closedDatabaseIsOpened();
};

void tst_GridSQLSupport::initTestCase()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QFAIL("Qt's SQLite driver is missing (Debian: libqt6sql6-sqlite)");
}

void tst_GridSQLSupport::autoValueColumns_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("autoValue");
    const QString autoIncrement =
        QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)");
    QTest::addRow("auto-increment key") << autoIncrement << QStringLiteral("id") << true;
    QTest::addRow("beside the key") << autoIncrement << QStringLiteral("name") << false;
    // SQLite generates no value for a text key, so being the primary key does not by itself make a
    // column auto-value.
    QTest::addRow("key of text") << QStringLiteral("CREATE TABLE t(code TEXT PRIMARY KEY, name TEXT)")
                                 << QStringLiteral("code") << false;
    QTest::addRow("no key") << QStringLiteral("CREATE TABLE t(id INTEGER, name TEXT)") << QStringLiteral("id")
                            << false;
}

void tst_GridSQLSupport::autoValueColumns()
{
    QFETCH(QString, schema);
    QFETCH(QString, field);
    QFETCH(bool, autoValue);
    Connection connection;
    QSqlDatabase database = connection.database();
    QVERIFY(database.open());
    QVERIFY(run(database, schema));
    // Naming just one column lets the insert fit each schema: the auto-increment key gets its
    // value from SQLite, while a text key or plain column stays null, which SQLite accepts.
    QVERIFY(run(database, QStringLiteral("INSERT INTO t(name) VALUES('first')")));

    QObject owner;
    QSqlTableModel *model = GridSQLSupport::createSQLModel(database, QStringLiteral("t"), &owner);
    QVERIFY(model);
    QCOMPARE(model->parent(), &owner);
    QCOMPARE(model->rowCount(), 1);

    // The view marks the columns it creates, without a call of the
    // application.
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    view->setModel(model);
    view->addColumns();
    GridColumn *column = view->getColumnByModelColumnName(field);
    QVERIFY(column);
    QCOMPARE(column->dataBinding()->isAutoValue(), autoValue);
    view->setModel(nullptr);
}

void tst_GridSQLSupport::keptAutoValue()
{
    Connection connection;
    QSqlDatabase database = connection.database();
    QVERIFY(database.open());
    QVERIFY(run(database, QStringLiteral("CREATE TABLE t(code TEXT PRIMARY KEY, name TEXT)")));
    std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(database, QStringLiteral("t"), nullptr));
    QVERIFY(model);
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    view->setModel(model.get());
    GridColumn *code = view->getColumnByModelColumnName(QStringLiteral("code"));
    QVERIFY(code);

    code->dataBinding()->setAutoValue(true);
    // A text key does not get the flag by itself, so the check below passes only if
    // setPrimaryKey() leaves a flag that was already set.
    GridSQLSupport::setPrimaryKey(model.get(), code);
    QVERIFY(code->dataBinding()->isAutoValue());
    view->setModel(nullptr);
}

void tst_GridSQLSupport::otherModels()
{
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("name")});
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    view->setModel(&model);
    GridColumn *id = view->getColumnByModelColumnName(QStringLiteral("id"));
    QVERIFY(id);

    // Three inputs without a key to find: a model that is not an SQL table, no model, and no
    // column. The flag must stay off, and the null arguments must simply return.
    GridSQLSupport::setPrimaryKey(&model, id);
    GridSQLSupport::setPrimaryKey(nullptr, id);
    GridSQLSupport::setPrimaryKey(&model, nullptr);
    QVERIFY(!id->dataBinding()->isAutoValue());
    view->setModel(nullptr);
}

void tst_GridSQLSupport::refusedTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<bool>("openAfter");
    QTest::addRow("a missing table") << QStringLiteral("missing") << true << true;
    // Pasted unquoted into SQL, this text would hold a second statement. refusedTables() lists the
    // tables afterwards to show that "t" still exists.
    QTest::addRow("a name that is not one table") << QStringLiteral("t; DROP TABLE t") << true << true;
    QTest::addRow("an empty name leaves a closed database closed") << QString() << false << false;
}

void tst_GridSQLSupport::refusedTables()
{
    QFETCH(QString, table);
    QFETCH(bool, openFirst);
    QFETCH(bool, openAfter);
    Connection connection;
    QSqlDatabase database = connection.database();
    if (openFirst) {
        QVERIFY(database.open());
        QVERIFY(run(database, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT)")));
    }

    QObject owner;
    QCOMPARE(GridSQLSupport::createSQLModel(database, table, &owner), nullptr);
    QCOMPARE(tableModels(owner), 0);
    QCOMPARE(database.isOpen(), openAfter);
    if (openFirst)
        QCOMPARE(database.tables(), QStringList{QStringLiteral("t")});

    QSqlDatabase invalid;
    QCOMPARE(GridSQLSupport::createSQLModel(invalid, QStringLiteral("t"), &owner), nullptr);
    QCOMPARE(tableModels(owner), 0);
}

void tst_GridSQLSupport::closedDatabaseIsOpened()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // A file is needed because an in-memory SQLite database loses its tables when it is closed.
    // The directory is declared first, so it outlives the connection to the file inside it.
    Connection connection(directory.filePath(QStringLiteral("grid.sqlite")));
    QSqlDatabase database = connection.database();
    QVERIFY(database.open());
    QVERIFY(run(database, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)")));
    database.close();
    QVERIFY(!database.isOpen());

    QObject owner;
    QSqlTableModel *model = GridSQLSupport::createSQLModel(database, QStringLiteral("t"), &owner);
    QVERIFY(model);
    QVERIFY(database.isOpen());
    QCOMPARE(model->tableName(), QStringLiteral("t"));
    QCOMPARE(model->columnCount(), 2);
    delete model;
    QVERIFY(database.isOpen());
}

QTEST_MAIN(tst_GridSQLSupport)
#include "tst_gridsqlsupport.moc"
#include "moc_TestGridView.cpp"
