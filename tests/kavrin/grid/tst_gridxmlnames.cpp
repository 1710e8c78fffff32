// How the grid's XML readers compare element names and read flag
// attributes.

#include "kavrin/grid/GridGlobal.h"
#include "kavrin/xml/QStringSubset.h"

#include <QtTest>

using namespace Kavrin;

// Qt Test runs each test slot once per row added by the _data() slot of the same name. QFETCH
// reads a row's columns by name and type, so both must match addColumn().
class tst_GridXmlNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equalsNoCase_data();
    void equalsNoCase();
    void attributeToBool_data();
    void attributeToBool();
};

// Names may differ in letter case but not in length: the longer and shorter rows are one character
// off, so a comparison that stopped at the end of the shorter name would fail here.
void tst_GridXmlNames::equalsNoCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("equal");
    QTest::addRow("same") << QStringLiteral("Kavrin:Misc") << QStringLiteral("Kavrin:Misc") << true;
    QTest::addRow("lower case") << QStringLiteral("kavrin:gridstorage") << QStringLiteral("Kavrin:GridStorage") << true;
    QTest::addRow("upper case") << QStringLiteral("KAVRIN:FILTER") << QStringLiteral("Kavrin:Filter") << true;
    QTest::addRow("longer") << QStringLiteral("Kavrin:Misc2") << QStringLiteral("Kavrin:Misc") << false;
    QTest::addRow("shorter") << QStringLiteral("Kavrin:Mis") << QStringLiteral("Kavrin:Misc") << false;
    QTest::addRow("other prefix") << QStringLiteral("K:Misc") << QStringLiteral("Kavrin:Misc") << false;
    QTest::addRow("empty") << QString() << QStringLiteral("Kavrin:Misc") << false;
}

void tst_GridXmlNames::equalsNoCase()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, equal);
    // Readers hand out their names as views into their own buffers.
    QCOMPARE(kvr_equalsNoCase(QStringSubset(name), expected), equal);
}

// The empty string, 0 and false in mixed case read as false; the other rows are true. No number is
// parsed, so 00 is true, and no blank is trimmed, so " false" is true as well.
void tst_GridXmlNames::attributeToBool_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("result");
    QTest::addRow("empty") << QString() << false;
    QTest::addRow("0") << QStringLiteral("0") << false;
    QTest::addRow("false") << QStringLiteral("false") << false;
    QTest::addRow("FaLsE") << QStringLiteral("FaLsE") << false;
    QTest::addRow("1") << QStringLiteral("1") << true;
    QTest::addRow("true") << QStringLiteral("true") << true;
    QTest::addRow("00") << QStringLiteral("00") << true;
    QTest::addRow("no") << QStringLiteral("no") << true;
    QTest::addRow(" false") << QStringLiteral(" false") << true;
}

void tst_GridXmlNames::attributeToBool()
{
    QFETCH(QString, value);
    QFETCH(bool, result);
    QCOMPARE(kvr_attributeToBool(value), result);
}

// The Q_OBJECT class lives in a .cpp file, so its moc output is included below.
QTEST_MAIN(tst_GridXmlNames)
#include "tst_gridxmlnames.moc"
