<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Kavrin::GridBase</name>
    <message>
        <source>Blanks</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>No blanks</source>
        <translation>非空白</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>自定义...</translation>
    </message>
    <message>
        <source>Set Filter by Value</source>
        <translation>按值筛选</translation>
    </message>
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
    <message>
        <source>Data Error</source>
        <translation>数据错误</translation>
    </message>
    <message>
        <source>Can't add new row to the model. Data provider is invalid.</source>
        <translation>无法向模型添加新行。数据提供程序无效。</translation>
    </message>
    <message>
        <source>Can't add new row to the model. The row is not visible.</source>
        <translation>无法向模型添加新行。该行不可见。</translation>
    </message>
    <message>
        <source>Can't remove row.</source>
        <translation>无法删除行。</translation>
    </message>
    <message>
        <source>Can't set value to model.</source>
        <translation>无法将值写入模型。</translation>
    </message>
    <message>
        <source>Can't submit row data to model.</source>
        <translation>无法将行数据提交到模型。</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>验证错误</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Fixed At Bottom</source>
        <translation>固定在底部</translation>
    </message>
    <message>
        <source>Fixed At Left</source>
        <translation>固定在左侧</translation>
    </message>
    <message>
        <source>Fixed At Right</source>
        <translation>固定在右侧</translation>
    </message>
    <message>
        <source>Fixed At Top</source>
        <translation>固定在顶部</translation>
    </message>
    <message>
        <source>SUM</source>
        <translation>合计</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>AVG</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Best Fit</source>
        <translation>最佳宽度</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Clear Sorting</source>
        <translation>清除排序</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>Column Menu</source>
        <translation>列菜单</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>Field Chooser</source>
        <translation>字段选择器</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Filter Editor...</source>
        <translation>筛选编辑器...</translation>
    </message>
    <message>
        <source>Filter Menu</source>
        <translation>筛选菜单</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>页脚</translation>
    </message>
    <message>
        <source>Group By Box</source>
        <translation>分组区域</translation>
    </message>
    <message>
        <source>Group By This Column</source>
        <translation>按此列分组</translation>
    </message>
    <message>
        <source>Group Footers</source>
        <translation>分组页脚</translation>
    </message>
    <message>
        <source>Hide This Column</source>
        <translation>隐藏此列</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Show Find Panel</source>
        <translation>显示查找面板</translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation>升序排序</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>降序排序</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>Find Back</source>
        <translation>向后查找</translation>
    </message>
    <message>
        <source>Find Forward</source>
        <translation>向前查找</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Match Case for Text</source>
        <translation>文本区分大小写</translation>
    </message>
    <message>
        <source>Filtering by Matches</source>
        <translation>按匹配项筛选</translation>
    </message>
    <message>
        <source>Filter is Active</source>
        <translation>筛选已启用</translation>
    </message>
    <message>
        <source>Show Filter History...</source>
        <translation>显示筛选历史...</translation>
    </message>
    <message>
        <source>Panel Auto-Hide</source>
        <translation>面板自动隐藏</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>编辑筛选</translation>
    </message>
    <message>
        <source>Start Filter Editing...</source>
        <translation>开始编辑筛选...</translation>
    </message>
    <message>
        <source>Quantity %1  &lt;b&gt;Filtered %2&lt;/b&gt;   Conditions %3   </source>
        <translation>数量 %1  &lt;b&gt;已筛选 %2&lt;/b&gt;   条件 %3   </translation>
    </message>
    <message>
        <source>Filter History</source>
        <translation>筛选历史</translation>
    </message>
    <message>
        <source>Custom Filter</source>
        <translation>自定义筛选</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>查找内容：</translation>
    </message>
    <message>
        <source>AND NOT</source>
        <translation>与非</translation>
    </message>
    <message>
        <source>Search in results</source>
        <translation>在结果中搜索</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Filter Editor</source>
        <translation>筛选编辑器</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Remove Condition</source>
        <translation>删除条件</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>添加组</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
</context>
</TS>
