<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Kavrin::GridBase</name>
    <message>
        <source>Cell</source>
        <translation>单元格</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>单元格</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>调整大小(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>实际大小(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>将列标题拖到此处可按该列分组</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>在此输入要查找的文本</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>单击此处添加新行</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>网格未配置为显示数据。</translation>
    </message>
    <message>
        <source>true</source>
        <translation>真</translation>
    </message>
    <message>
        <source>false</source>
        <translation>假</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Qt 委托未正确配置。</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>将列拖放到此处以自定义布局</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>筛选器为空</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>或</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>与</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>非</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>等于</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>不等于</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>为空</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>不为空</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>小于</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>小于或等于</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>大于</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>大于或等于</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>类似</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>不类似</translation>
    </message>
</context>
</TS>
