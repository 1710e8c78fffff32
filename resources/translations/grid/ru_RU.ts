<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Kavrin::GridBase</name>
    <message>
        <source>Cell</source>
        <translation>Ячейка</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Ячейки</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>&amp;Подогнать размер</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Фактический размер</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Печать</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Перетащите сюда заголовок столбца, чтобы сгруппировать по этому столбцу</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>Введите здесь текст для поиска</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>Щёлкните здесь, чтобы добавить новую строку</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>ПРОСМОТР</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>Таблица не настроена для отображения данных.</translation>
    </message>
    <message>
        <source>true</source>
        <translation>истина</translation>
    </message>
    <message>
        <source>false</source>
        <translation>ложь</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Делегат Qt настроен неправильно.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Столбцы</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>Перетащите сюда столбцы, чтобы настроить макет</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>Фильтр пуст</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ИЛИ</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>И</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>НЕ</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Равно</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>Не равно</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>пусто</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>не пусто</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Меньше</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>Меньше или равно</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>Больше</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>Больше или равно</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Похоже на</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>Не похоже на</translation>
    </message>
</context>
</TS>
