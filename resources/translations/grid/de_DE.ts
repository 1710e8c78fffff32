<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Kavrin::GridBase</name>
    <message>
        <source>Blanks</source>
        <translation>Leere</translation>
    </message>
    <message>
        <source>No blanks</source>
        <translation>Nicht leere</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <source>Set Filter by Value</source>
        <translation>Nach Wert filtern</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Zelle</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Zellen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>Größe an&amp;passen</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Ziehen Sie eine Spaltenüberschrift hierher, um nach dieser Spalte zu gruppieren</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>Text zum Suchen hier eingeben</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>Hier klicken, um eine neue Zeile hinzuzufügen</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>VORSCHAU</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>Die Tabelle ist nicht für die Anzeige von Daten eingerichtet.</translation>
    </message>
    <message>
        <source>true</source>
        <translation>wahr</translation>
    </message>
    <message>
        <source>false</source>
        <translation>falsch</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Der Qt-Delegat ist nicht richtig eingerichtet.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>Spalten hierher ziehen, um das Layout anzupassen</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>Filter ist leer</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ODER</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>NICHT</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>Ungleich</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>ist nicht leer</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Kleiner als</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>Kleiner oder gleich</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>Größer als</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>Größer oder gleich</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Wie</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>Nicht wie</translation>
    </message>
    <message>
        <source>Data Error</source>
        <translation>Datenfehler</translation>
    </message>
    <message>
        <source>Can't add new row to the model. Data provider is invalid.</source>
        <translation>Dem Modell kann keine neue Zeile hinzugefügt werden. Der Datenanbieter ist ungültig.</translation>
    </message>
    <message>
        <source>Can't add new row to the model. The row is not visible.</source>
        <translation>Dem Modell kann keine neue Zeile hinzugefügt werden. Die Zeile ist nicht sichtbar.</translation>
    </message>
    <message>
        <source>Can't remove row.</source>
        <translation>Die Zeile kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Can't set value to model.</source>
        <translation>Der Wert kann nicht in das Modell geschrieben werden.</translation>
    </message>
    <message>
        <source>Can't submit row data to model.</source>
        <translation>Die Zeilendaten können nicht an das Modell übergeben werden.</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Validierungsfehler</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Fixed At Bottom</source>
        <translation>Unten fixiert</translation>
    </message>
    <message>
        <source>Fixed At Left</source>
        <translation>Links fixiert</translation>
    </message>
    <message>
        <source>Fixed At Right</source>
        <translation>Rechts fixiert</translation>
    </message>
    <message>
        <source>Fixed At Top</source>
        <translation>Oben fixiert</translation>
    </message>
    <message>
        <source>SUM</source>
        <translation>SUMME</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>MIN</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>AVG</source>
        <translation>MITTEL</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Best Fit</source>
        <translation>Optimale Breite</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Clear Sorting</source>
        <translation>Sortierung aufheben</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle reduzieren</translation>
    </message>
    <message>
        <source>Column Menu</source>
        <translation>Spaltenmenü</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Alle erweitern</translation>
    </message>
    <message>
        <source>Field Chooser</source>
        <translation>Feldauswahl</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>Filter Editor...</source>
        <translation>Filter-Editor...</translation>
    </message>
    <message>
        <source>Filter Menu</source>
        <translation>Filtermenü</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fußzeile</translation>
    </message>
    <message>
        <source>Group By Box</source>
        <translation>Gruppierungsbereich</translation>
    </message>
    <message>
        <source>Group By This Column</source>
        <translation>Nach dieser Spalte gruppieren</translation>
    </message>
    <message>
        <source>Group Footers</source>
        <translation>Gruppenfußzeilen</translation>
    </message>
    <message>
        <source>Hide This Column</source>
        <translation>Diese Spalte ausblenden</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Zeile entfernen</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Show Find Panel</source>
        <translation>Suchleiste anzeigen</translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation>Aufsteigend sortieren</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>Absteigend sortieren</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Find Back</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <source>Find Forward</source>
        <translation>Vorwärts suchen</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Match Case for Text</source>
        <translation>Groß-/Kleinschreibung im Text beachten</translation>
    </message>
    <message>
        <source>Filtering by Matches</source>
        <translation>Nach Treffern filtern</translation>
    </message>
    <message>
        <source>Filter is Active</source>
        <translation>Filter ist aktiv</translation>
    </message>
    <message>
        <source>Show Filter History...</source>
        <translation>Filterverlauf anzeigen...</translation>
    </message>
    <message>
        <source>Panel Auto-Hide</source>
        <translation>Leiste automatisch ausblenden</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>Filter bearbeiten</translation>
    </message>
    <message>
        <source>Start Filter Editing...</source>
        <translation>Filter bearbeiten...</translation>
    </message>
    <message>
        <source>Quantity %1  &lt;b&gt;Filtered %2&lt;/b&gt;   Conditions %3   </source>
        <translation>Anzahl %1  &lt;b&gt;Gefiltert %2&lt;/b&gt;   Bedingungen %3   </translation>
    </message>
    <message>
        <source>Filter History</source>
        <translation>Filterverlauf</translation>
    </message>
    <message>
        <source>Custom Filter</source>
        <translation>Benutzerdefinierter Filter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Spalte:</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>AND NOT</source>
        <translation>UND NICHT</translation>
    </message>
    <message>
        <source>Search in results</source>
        <translation>In Ergebnissen suchen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Filter Editor</source>
        <translation>Filter-Editor</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>Bedingung hinzufügen</translation>
    </message>
    <message>
        <source>Remove Condition</source>
        <translation>Bedingung entfernen</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle löschen</translation>
    </message>
</context>
</TS>
