<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Kavrin::RibbonBar</name>
    <message>
        <source>Simplified Ribbon</source>
        <translation>简化功能区</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>打开或关闭功能区简化模式</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>自定义快速访问工具栏...</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>自定义快速访问工具栏</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>在功能区下方显示快速访问工具栏</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>在功能区上方显示快速访问工具栏</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>自定义功能区...</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>功能区最小化</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>最近使用的文档</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>无标题</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>项目 %1</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>搜索...</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>获取以下内容的帮助</translation>
    </message>
    <message>
        <source> (Custom)</source>
        <translation> (自定义)</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>新建选项卡</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新建组</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;分隔符&gt;</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button &apos;Create group&apos;.</source>
        <translation>命令只能添加到自定义组中。要创建组，请在列表中选择选项卡，然后单击&apos;创建组&apos;按钮。</translation>
    </message>
</context>
</TS>
