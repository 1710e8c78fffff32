#pragma once

// A cell for an editor without a table: it records what the editor asks of
// it and fills the style option as a plain cell of a given size would.

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridEditor.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>

namespace GridEditorsTest {

class FakeEditorSite : public Kavrin::GridEditorSite
{
public:
    explicit FakeEditorSite(QWidget *widget = nullptr, const QRect &rect = QRect(0, 0, 160, 24))
        : m_widget(widget)
        , m_rect(rect)
    {
    }

    int updates = 0;
    QStringList toolTips;
    bool enabled = true;
    bool selected = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Kavrin::GridModelDataBinding *binding = nullptr;
    QModelIndex index;

    void setRect(const QRect &rect) { m_rect = rect; }

    void update(bool) override { ++updates; }
    Kavrin::GridModelDataBinding *dataBinding() const override { return binding; }
    QModelIndex modelIndex() const override { return index; }
    QWidget *widget() const override { return m_widget; }
    QRect rect() const override { return m_rect; }
    bool isEnabled() const override { return enabled; }
    bool isSelected() const override { return selected; }
    void initStyleOption(Kavrin::GridEditorStyleOption *option) override
    {
        option->rect = m_rect;
        option->palette = QApplication::palette();
        option->font = QApplication::font();
        option->fontMetrics = QFontMetrics(option->font);
        option->state = QStyle::State_Enabled;
        if (selected)
            option->state |= QStyle::State_Selected;
        option->displayAlignment = alignment;
        option->direction = Qt::LeftToRight;
    }
    void showToolTip(const QString &text) override { toolTips.append(text); }
    void setCursor(const QCursor &) override {}
    void linkActivated(const QString &) override {}

private:
    QWidget *m_widget;
    QRect m_rect;
};

// What the editor paints for value in the site's cell, on white; a null size
// paints the cell's own.
inline QImage paintCell(Kavrin::GridEditor *editor, FakeEditorSite &site, const QVariant &value,
                        QImage::Format format = QImage::Format_ARGB32_Premultiplied, QSize size = QSize(),
                        bool enabled = true)
{
    editor->updateContext(value);
    Kavrin::GridEditorStyleOption option;
    site.initStyleOption(&option);
    if (!enabled)
        option.state &= ~QStyle::State_Enabled;
    QImage image(size.isValid() ? size : site.rect().size(), format);
    image.fill(Qt::white);
    QPainter painter(&image);
    editor->paintEvent(painter, option);
    return image;
}

} // namespace GridEditorsTest
