/*
 * Checks the text that styleCommandText() gives for a command kind and a subject. text_data()
 * builds one row for each of the 80 kinds from a list of patterns, then adds rows for odd subjects
 * and for kinds outside the range. text() runs once per row and compares the result with the
 * expected string. The position of a pattern in the list is its kind number, so the order of the
 * list is part of what is tested.
 */
#include "design/document/StyleCommandText.h"

#include <QtTest>

class tst_CommandText : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

// Qt Test calls this before text() because of the _data suffix. The values streamed into a row
// must match the columns in order and type.
void tst_CommandText::text_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("expected");

    // The index is the kind: the first entry is kind 0, "Delete" is 38 and "Move" is 40. An entry
    // put in or taken out in the middle shifts the kinds of all that follow.
    const QStringList texts = {
        "Select '%1'",
        "Change Name for '%1'",
        "Change Visibility for '%1'",
        "Change property 'Margins' for '%1'",
        "Change property 'Padding' for '%1'",
        "Change property 'Radius Corners ' for '%1'",
        "Change property 'Stroke' for '%1'",
        "Change property 'Fill' for '%1'",
        "Change property 'Local Position' for '%1'",
        "Change property 'Screen Position' for '%1'",
        "Change property 'Size' for '%1'",
        "Change property 'Client Size' for '%1'",
        "Change property 'Rotation' for '%1'",
        "Change property 'Center' for '%1'",
        "Change property 'Opacity' for '%1'",
        "Change property 'Composition' for '%1'",
        "Change property 'Constraint' for '%1'",
        "Change property 'Minimum Size' for '%1'",
        "Change property 'Maximum Size' for '%1'",
        "Change property 'Clipping' for '%1'",
        "Change property 'Frame' for '%1'",
        "Change property 'Proportional' for '%1'",
        "Change property 'Vertical-Spacing' for '%1'",
        "Change property 'Horizontal-Spacing' for '%1'",
        "Change property 'Content-Aware' for '%1'",
        "Change 'Text' for '%1'",
        "Change property 'Font' for '%1'",
        "Change property 'Frame' for '%1'",
        "Change property 'State' for '%1'",
        "Rename 'State' '%1'",
        "Add 'State' for '%1'",
        "Remove 'State' for '%1'",
        "Make a Group from '%1'",
        "Make a Component from '%1'",
        "Remove Component '%1'",
        "Start Edit Component '%1'",
        "Component '%1' is published",
        "Component '%1' is unpublished",
        "Delete '%1'",
        "Best Size '%1'",
        "Move '%1'",
        "Resize '%1'",
        "Create Rectangle '%1'",
        "Create Line '%1'",
        "Create Polyline '%1'",
        "Create Ellipse '%1'",
        "Create Path '%1'",
        "Create Text '%1'",
        "Create Artboard '%1'",
        "Rename Artboard '%1'",
        "Insert Component '%1'",
        "Edit Rectangle '%1'",
        "Edit Line '%1'",
        "Edit Polyline '%1'",
        "Edit Ellipse '%1'",
        "Edit Path '%1'",
        "Edit Text '%1'",
        "Edit Artboard '%1'",
        "Add Theme '%1'",
        "Remove Theme '%1'",
        "Rename Theme '%1'",
        "Change Theme '%1'",
        "Add Color '%1'",
        "Remove Color '%1'",
        "Rename Color '%1'",
        "Change Color '%1'",
        "Move Color '%1'",
        "Add Font '%1'",
        "Remove Font '%1'",
        "Rename Font '%1'",
        "Change Font '%1'",
        "Move Font '%1'",
        "Add Resource '%1'",
        "Remove Resource '%1'",
        "Rename Resource '%1'",
        "Move Resource '%1'",
        "Change Resource '%1'",
        "Create fill color link for '%1'",
        "Create stroke color link for '%1'",
        "Create font link for '%1'",
    };
    // Guards the list itself: a lost or doubled entry would otherwise pair later kinds with the
    // wrong text.
    QCOMPARE(texts.size(), 80);
    // The subject is put in by a plain replace, so the expected text does not rely on the arg()
    // formatting. Kind 38 with "Box" becomes "Delete 'Box'".
    for (int kind = 0; kind < texts.size(); ++kind) {
        QString expected = texts.at(kind);
        expected.replace(QStringLiteral("%1"), QStringLiteral("Box"));
        QTest::addRow("kind %d", kind) << kind << QStringLiteral("Box") << expected;
    }
    // The blank before the closing quote is part of the expected text, and this row names it so
    // that nobody trims it as a slip.
    QTest::newRow("kind 5 keeps the blank") << 5 << "Box" << "Change property 'Radius Corners ' for 'Box'";
    // An empty subject keeps its quotes; the text is not shortened to the verb.
    QTest::newRow("empty subject") << 38 << "" << "Delete ''";
    // The subject looks like a placeholder itself. It has to arrive unchanged, so it must not be
    // scanned for further markers once it is inserted.
    QTest::newRow("subject with a percent sign") << 40 << "50% %2" << "Move '50% %2'";
    // 80 and -1 lie directly outside the valid range of 0 to 79 on either side, and both must give
    // an empty text.
    QTest::newRow("kind 80") << 80 << "Box" << "";
    QTest::newRow("kind -1") << -1 << "Box" << "";
}

void tst_CommandText::text()
{
    QFETCH(int, kind);
    QFETCH(QString, subject);
    QFETCH(QString, expected);
    const QString text = styleCommandText(kind, subject);
    QCOMPARE(text, expected);
    // Null and empty strings are both accepted for a kind out of range.
    if (kind < 0 || kind > 79)
        QVERIFY(text.isNull() || text.isEmpty());
    // Kinds 20 and 27 share one text, "Change property 'Frame'", so the text alone does not tell
    // which of the two a command was.
    if (kind == 20)
        QCOMPARE(text, styleCommandText(27, subject));
}

// Runs the test without creating an application object; the test works on strings alone.
QTEST_APPLESS_MAIN(tst_CommandText)
#include "tst_commandtext.moc"
