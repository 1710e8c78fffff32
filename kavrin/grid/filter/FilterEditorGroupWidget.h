#pragma once

#include <QLine>
#include <QList>
#include <QWidget>

namespace Kavrin {

class AddButton;
class FilterEditor;
class FilterEditorValueWidget;
class GridFilterGroupCondition;
class TextLinkButton;

// One group of the filter editor's tree: its operator in brackets (a click
// opens the group menu), a plus button, and its members indented below,
// joined to it by dotted lines.
class FilterEditorGroupWidget : public QWidget
{
    Q_OBJECT
public:
    FilterEditorGroupWidget(FilterEditor *editor, QWidget *parent = nullptr);
    ~FilterEditorGroupWidget() override;

    FilterEditor *editor() const { return m_editor; }
    int groupOperator() const { return m_groupOperator; }
    // 0 OR, 1 AND, 2 AND NOT.
    void setGroupOperator(int groupOperator);
    TextLinkButton *operatorButton() const { return m_operatorButton; }
    AddButton *addButton() const { return m_addButton; }
    // Group and value widgets in display order.
    const QList<QWidget *> &members() const { return m_members; }
    const QList<QLine> &lines() const { return m_lines; }

    FilterEditorGroupWidget *addGroupWidget();
    FilterEditorValueWidget *addValueWidget();
    // Takes the member out of the tree; false when it is none of this group's.
    bool removeMember(QWidget *member);
    void clearMembers();
    // Appends the condition's members: groups as groups, a comparison with
    // several values as an OR group of single comparisons. Other kinds, and
    // comparisons on columns the editor does not offer, are left out.
    void load(GridFilterGroupCondition *condition);
    // A new tree of what the group shows; comparisons without a column or
    // with a refused value add nothing. The caller owns it.
    GridFilterGroupCondition *createCondition() const;
    void layoutGroup();

public Q_SLOTS:
    void operatorClicked();
    void addClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A value widget appended and hosting its column box's column.
    FilterEditorValueWidget *appendValue();

    FilterEditor *m_editor;
    int m_groupOperator = 1;
    TextLinkButton *m_operatorButton;
    AddButton *m_addButton;
    QList<QWidget *> m_members;
    QList<QLine> m_lines;
};

} // namespace Kavrin
