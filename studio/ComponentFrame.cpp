/*
 * Lists a component's states in a combo box and reports what the user does with them. setComponent
 * reads names and active index from the document, refills the box only when something differs, and
 * then sets which buttons show and whether names can be typed. Button clicks and index changes are
 * forwarded signal to signal, while a typed name passes through stateEditingFinished.
 */
#include "studio/ComponentFrame.h"

#include "design/document/IStyleDocument.h"
#include "design/model/StyleComponent.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "studio/ComboBoxEdit.h"
#include "studio/VHAccentIcon.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>

namespace {

// The component role for which states can be renamed, added and removed; every other component
// gets the edit button instead.
constexpr int LinkedInstanceRole = 2;

QToolButton *makeButton(Kavrin::SegoeMDL2Font::IconSymbol symbol, const QColor &color)
{
    auto *button = new QToolButton();
    button->setIcon(Kavrin::SegoeMDL2Font::icon(symbol, color));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return button;
}

} // namespace

ComponentFrame::ComponentFrame(IStyleDocument *document, QWidget *parent)
    : QFrame(parent)
    , m_document(document)
{
    using Font = Kavrin::SegoeMDL2Font;
    m_states = new ComboBoxEdit();
    connect(m_states, &QComboBox::currentIndexChanged, this, &ComponentFrame::stateChanged);

    m_play = makeButton(Font::Play, QColor());
    new VHAccentIcon(m_play, Font::Play, QColor(Qt::darkGreen));
    connect(m_play, &QToolButton::clicked, this, &ComponentFrame::play);
    m_add = makeButton(Font::Add, QColor());
    connect(m_add, &QToolButton::clicked, this, &ComponentFrame::add);
    m_remove = makeButton(Font::Remove, QColor());
    connect(m_remove, &QToolButton::clicked, this, &ComponentFrame::remove);
    m_edit = makeButton(Font::Edit, QColor());
    connect(m_edit, &QToolButton::clicked, this, &ComponentFrame::edit);

    auto *label = new QLabel(tr("States"));
    label->setBuddy(m_states);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *layout = new QGridLayout(this);
    layout->setSpacing(5);
    layout->addWidget(m_play, 0, 0);
    layout->addWidget(label, 0, 1);
    layout->addWidget(m_states, 0, 2, 1, 2);
    layout->addWidget(m_add, 0, 4);
    layout->addWidget(m_remove, 0, 5);
    layout->addWidget(m_edit, 0, 6);
}

ComponentFrame::~ComponentFrame() = default;

void ComponentFrame::setComponent(StyleObject *component)
{
    // Held until the method returns, so clearing, refilling and selecting do not go out as
    // stateChanged.
    const QSignalBlocker blocker(m_states);
    if (!component || !m_document) {
        // An empty box is not cleared again, which spares repeated refreshes without a component
        // any work. The buttons stay as they were.
        if (m_states->count() > 0 || !m_states->currentText().isEmpty())
            m_states->clear();
        return;
    }
    const StyleObjectRef ref(component);
    QStringList names;
    for (int index = 0; index < m_document->stateCount(ref); ++index)
        names.append(m_document->stateName(ref, index));
    const int active = m_document->activeStateIndex(ref);
    // The panel refreshes on every drag step: an unchanged list is left as
    // it is, so that the box neither lays out nor repaints.
    bool same = m_states->count() == names.size() && m_states->currentIndex() == active;
    // Names are compared only once count and index agree, so at(index) stays in range. A box with
    // A, B against names A, C stops at index 1 and is refilled.
    for (int index = 0; same && index < names.size(); ++index)
        same = m_states->itemText(index) == names.at(index);
    if (!same) {
        m_states->clear();
        m_states->addItems(names);
        // Needed after the refill, because adding items to an empty box selects the first one.
        m_states->setCurrentIndex(active);
    } else if (m_states->isEditable() && m_states->currentText() != m_states->itemText(active)) {
        // A name typed and not confirmed goes back to the state's own.
        m_states->setEditText(m_states->itemText(active));
    }

    // A component that does not cast counts as not linked.
    const StyleComponent *typed = StyleComponent::cast(component);
    const bool linked = typed && typed->role() == LinkedInstanceRole;
    m_add->setVisible(linked);
    m_remove->setVisible(linked);
    m_edit->setVisible(!linked);
    setEditable(linked);
}

void ComponentFrame::setEditable(bool editable)
{
    // Also keeps the connection below single: connecting again on the same line edit would emit
    // each new name twice.
    if (m_states->isEditable() == editable)
        return;
    m_states->setEditable(editable);
    // Each turn to editable brings a new line edit.
    if (QLineEdit *line = m_states->lineEdit())
        connect(line, &QLineEdit::editingFinished, this, &ComponentFrame::stateEditingFinished);
}

// The modified flag is set by typing and reset when code sets the text, so leaving an untouched
// field does not emit a rename.
void ComponentFrame::stateEditingFinished()
{
    QLineEdit *line = m_states->lineEdit();
    if (!line || !line->isModified())
        return;
    Q_EMIT stateNameChanged(line->text());
}
