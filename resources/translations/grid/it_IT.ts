<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Kavrin::GridBase</name>
    <message>
        <source>Cell</source>
        <translation>Cella</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Celle</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>A&amp;datta dimensioni</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Dimensioni &amp;effettive</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Stampa</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Trascina qui l'intestazione di una colonna per raggruppare in base a quella colonna</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>Digita qui il testo da cercare</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>Fai clic qui per aggiungere una nuova riga</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>ANTEPRIMA</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>La griglia non è configurata per mostrare dati.</translation>
    </message>
    <message>
        <source>true</source>
        <translation>vero</translation>
    </message>
    <message>
        <source>false</source>
        <translation>falso</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Il delegato Qt non è configurato correttamente.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonne</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>Trascina qui le colonne per personalizzare il layout</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>Il filtro è vuoto</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>O</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>E</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Uguale a</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>Diverso da</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>è vuoto</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>non è vuoto</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Minore di</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>Minore o uguale a</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>Maggiore di</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>Maggiore o uguale a</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Come</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>Non come</translation>
    </message>
</context>
</TS>
