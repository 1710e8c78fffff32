<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Kavrin::RibbonBar</name>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Barra multifunzione semplificata</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Attiva o disattiva la modalità semplificata della barra multifunzione</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Personalizza barra di accesso rapido...</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Personalizza barra di accesso rapido</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Mostra la barra di accesso rapido sotto la barra multifunzione</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Mostra la barra di accesso rapido sopra la barra multifunzione</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Personalizza barra multifunzione...</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Riduci a icona la barra multifunzione</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Documenti recenti</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Senza titolo</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Elemento %1</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Azioni</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Ottieni assistenza su</translation>
    </message>
    <message>
        <source> (Custom)</source>
        <translation> (Personalizzato)</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Nuova scheda</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Nuovo gruppo</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Separatore&gt;</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button &apos;Create group&apos;.</source>
        <translation>I comandi vanno aggiunti a gruppi personalizzati. Per creare un gruppo, scegliere una scheda nell&apos;elenco e premere il pulsante &apos;Crea gruppo&apos;.</translation>
    </message>
</context>
</TS>
