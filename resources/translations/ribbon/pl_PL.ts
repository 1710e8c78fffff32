<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Kavrin::RibbonBar</name>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Uproszczona wstążka</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Włącz lub wyłącz uproszczony tryb wstążki</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Dostosuj pasek narzędzi Szybki dostęp...</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Dostosuj pasek narzędzi Szybki dostęp</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Pokaż pasek narzędzi Szybki dostęp poniżej wstążki</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Pokaż pasek narzędzi Szybki dostęp powyżej wstążki</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Dostosuj wstążkę...</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Minimalizuj wstążkę</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Ostatnie dokumenty</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez tytułu</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Element %1</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Akcje</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Uzyskaj pomoc dotyczącą</translation>
    </message>
    <message>
        <source> (Custom)</source>
        <translation> (Niestandardowe)</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Nowa karta</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Nowa grupa</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Separator&gt;</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button &apos;Create group&apos;.</source>
        <translation>Polecenia należy dodawać do grup niestandardowych. Aby utworzyć grupę, wybierz kartę na liście i naciśnij przycisk &apos;Utwórz grupę&apos;.</translation>
    </message>
</context>
</TS>
