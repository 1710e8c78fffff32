<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Kavrin::RibbonBar</name>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Упрощённая лента</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Включить или выключить упрощённый режим ленты</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Настроить панель быстрого доступа...</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Настроить панель быстрого доступа</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Разместить панель быстрого доступа под лентой</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Разместить панель быстрого доступа над лентой</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Настройка ленты...</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Свернуть ленту</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Последние документы</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без названия</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Элемент %1</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Получить справку по</translation>
    </message>
    <message>
        <source> (Custom)</source>
        <translation> (Настраиваемая)</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Новая вкладка</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Новая группа</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Разделитель&gt;</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button &apos;Create group&apos;.</source>
        <translation>Команды добавляются в настраиваемые группы. Чтобы создать группу, выберите вкладку в списке и нажмите кнопку &apos;Создать группу&apos;.</translation>
    </message>
</context>
</TS>
