<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Kavrin::GridBase</name>
    <message>
        <source>Cell</source>
        <translation>Cellule</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Cellules</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>A&amp;juster la taille</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Taille &amp;réelle</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Faites glisser un en-tête de colonne ici pour grouper selon cette colonne</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>Tapez ici le texte à rechercher</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>Cliquez ici pour ajouter une nouvelle ligne</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>APERÇU</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>La grille n'est pas configurée pour afficher des données.</translation>
    </message>
    <message>
        <source>true</source>
        <translation>vrai</translation>
    </message>
    <message>
        <source>false</source>
        <translation>faux</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Le délégué Qt n'est pas configuré correctement.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>Faites glisser des colonnes ici pour personnaliser la disposition</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>Le filtre est vide</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OU</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>ET</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Égal à</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>Différent de</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>n'est pas vide</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Inférieur à</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>Inférieur ou égal à</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>Supérieur à</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>Supérieur ou égal à</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Comme</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>Pas comme</translation>
    </message>
</context>
</TS>
