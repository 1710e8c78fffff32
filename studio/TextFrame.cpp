#include "studio/TextFrame.h"

#include "studio/FixedLabel.h"
#include "studio/FontEditButton.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHFontStyleToolBar.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

TextFrame::TextFrame(VHDocumentPropertyPanel *panel)
    : m_panel(panel)
    , m_fontButton(new FontEditButton())
    , m_familyBox(new QFontComboBox())
    , m_styleBar(new VHFontStyleToolBar())
    , m_sizeBox(new QComboBox())
    , m_frameGroup(new QGroupBox(tr("Frame")))
    , m_autoWidth(new QRadioButton(tr("AutoWidth")))
    , m_autoHeight(new QRadioButton(tr("AutoHeight")))
    , m_area(new QRadioButton(tr("Area")))
{
    // The link pair lives on this button only: Ctrl+L and Ctrl+R stay with
    // the focused button instead of competing with the colour buttons' pairs.
    if (m_panel) {
        m_fontButton->addAction(m_panel->fontLinkAction());
        m_fontButton->addAction(m_panel->fontShowAction());
    }
    m_fontButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_fontButton, &FontEditButton::clicked, this, &TextFrame::fontClicked);
    connect(m_fontButton, &FontEditButton::dropData, this, &TextFrame::fontDropData);

    // Typed into, the box would report every partial name as a font of its
    // own, each one a step in the history: families are picked from the list.
    m_familyBox->setEditable(false);
    // As wide as the panel allows, whatever family names are installed.
    m_familyBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_familyBox->setMinimumContentsLength(10);
    connect(m_familyBox, &QFontComboBox::currentFontChanged, this, &TextFrame::familyActivated);

    m_styleBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(m_styleBar, &VHFontStyleToolBar::actionTriggered, this, &TextFrame::styleFontActivated);

    m_sizeBox->setEditable(true);
    m_sizeBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_sizeBox, &QComboBox::textActivated, this, &TextFrame::sizeTextChanged);

    auto *frameLayout = new QHBoxLayout(m_frameGroup);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSizeConstraint(QLayout::SetFixedSize);
    for (QRadioButton *radio : {m_autoWidth, m_autoHeight, m_area}) {
        radio->setAutoExclusive(true);
        frameLayout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &TextFrame::textFrameClicked);
    }

    auto *sizeLabel = new FixedLabel();
    sizeLabel->setText(tr("Size"));

    auto *grid = new QGridLayout(this);
    // Only a minimum: where an item spans rows the grid's maximum falls below
    // its minimum, and the panel would then lay the frame over its neighbours.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setSpacing(10);
    // The style bar starts under the font button and the frame's radios may
    // reach below it: beside the button, the style bar, "Size" and its box
    // would not fit the panel at its narrowest.
    grid->addWidget(m_fontButton, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_familyBox, 0, 1, 1, 5);
    grid->addWidget(m_styleBar, 1, 0, 1, 4);
    grid->addWidget(sizeLabel, 1, 4, Qt::AlignRight);
    grid->addWidget(m_sizeBox, 1, 5);
    grid->addWidget(m_frameGroup, 2, 0, 1, 6, Qt::AlignRight);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 10);
    grid->setColumnMinimumWidth(4, 1);
    grid->setColumnMinimumWidth(5, 1);
}

TextFrame::~TextFrame() = default;

void TextFrame::setFont(const StyleShapeFont &font)
{
    const QSignalBlocker familyBlocker(m_familyBox);
    const QSignalBlocker sizeBlocker(m_sizeBox);
    const QSignalBlocker styleBlocker(m_styleBar);
    m_font = font;
    // Both boxes search their lists: a refresh that keeps the values (every
    // drag step of a text) leaves them alone.
    const QFont shown = font.toFont();
    if (m_familyBox->currentFont().family() != shown.family())
        m_familyBox->setCurrentFont(shown);
    showMissingFamily(shown);
    const QString sizeText = QString::number(font.size(), 'g', 6);
    updateSizeList(sizeText);
    if (m_sizeBox->currentText() != sizeText)
        m_sizeBox->setCurrentText(sizeText);
    m_styleBar->boldAction()->setChecked(font.weight() > 600);
    m_styleBar->italicAction()->setChecked(font.style() == StyleShapeFont::Italic);
    m_styleBar->underlineAction()->setChecked(font.underline());
    m_styleBar->strikethroughAction()->setChecked(font.strikeThrough());
    m_fontButton->setLinked(font.hasLink());
}

QString TextFrame::missingFamilyText(const QString &family)
{
    return tr("%1 (missing)").arg(family);
}

void TextFrame::showMissingFamily(const QFont &shown)
{
    // The box lists installed families and would show the one that stands
    // in for a missing family as if the text had it: the design's family is
    // shown instead, marked, on a row of its own at the top.
    const QString text = m_font.isFamilyMissing() ? missingFamilyText(m_font.family()) : QString();
    if (!m_markedFamily.isEmpty() && m_markedFamily != text) {
        const int row = m_familyBox->findText(m_markedFamily);
        if (row >= 0)
            m_familyBox->model()->removeRow(row);
        m_markedFamily.clear();
        m_familyBox->setToolTip(QString());
    }
    if (text.isEmpty())
        return;
    int row = m_familyBox->findText(text);
    if (row < 0) {
        QAbstractItemModel *model = m_familyBox->model();
        row = 0;
        if (!model->insertRow(row) || !model->setData(model->index(row, 0), text))
            return;
    }
    m_markedFamily = text;
    m_familyBox->setCurrentIndex(row);
    m_familyBox->setToolTip(tr("The font \"%1\" is not installed: its texts are drawn with \"%2\" instead. "
                               "The document keeps \"%1\".")
                                .arg(m_font.family(), QFontInfo(shown).family()));
}

void TextFrame::updateSizeList(const QString &sizeText)
{
    if (m_sizeBox->count() > 0 && m_sizeListFamily == m_font.family() && m_sizeListText == sizeText)
        return;
    m_sizeListFamily = m_font.family();
    m_sizeListText = sizeText;
    m_sizeBox->clear();
    bool listed = false;
    const QList<int> sizes = QFontDatabase::pointSizes(m_font.family(), QString());
    for (int size : sizes) {
        const QString text = QString::number(size);
        m_sizeBox->addItem(text);
        listed = listed || text == sizeText;
    }
    if (!listed)
        m_sizeBox->addItem(sizeText);
}

void TextFrame::setTextFrame(const StyleTextFrame &frame)
{
    const QSignalBlocker widthBlocker(m_autoWidth);
    const QSignalBlocker heightBlocker(m_autoHeight);
    const QSignalBlocker areaBlocker(m_area);
    switch (frame.type()) {
    case StyleTextFrame::AutoWidth:
        m_autoWidth->setChecked(true);
        break;
    case StyleTextFrame::AutoHeight:
        m_autoHeight->setChecked(true);
        break;
    default:
        m_area->setChecked(true);
        break;
    }
}

void TextFrame::fontClicked()
{
    // The dialog offers the family's faces and whole points only. Told the
    // face the font is drawn with, it starts there, not at a face it guesses
    // from the weight (an oblique one, for a weight the family lacks).
    QFont initial = m_font.toFont();
    const QFontInfo drawn(initial);
    initial.setStyleName(drawn.styleName());
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial, this, tr("Select Font"));
    if (!accepted)
        return;
    // A font picked by hand is no longer the theme's: the link goes, and the
    // theme's value is not wanted either.
    const double size = m_font.size();
    m_font.unlink(nullptr);
    m_font.setFont(chosen);
    // A size left as the dialog showed it, rounded to whole points, keeps
    // its exact value.
    if (chosen.pointSize() == drawn.pointSize())
        m_font.setSize(size);
    Q_EMIT textFontChanged(m_font);
}

void TextFrame::familyActivated(const QFont &font)
{
    if (font.family() == m_font.family())
        return;
    // The marked row of a missing family is the text's own family.
    if (m_font.isFamilyMissing() && font.family() == missingFamilyText(m_font.family()))
        return;
    m_font.setFamily(font.family());
    Q_EMIT textFontChanged(m_font);
}

void TextFrame::styleFontActivated(QAction *action)
{
    Q_UNUSED(action);
    // The bar knows regular and bold only: any other weight becomes one of them.
    m_font.setWeight(m_styleBar->boldAction()->isChecked() ? 700 : 400);
    m_font.setStyle(m_styleBar->italicAction()->isChecked() ? StyleShapeFont::Italic : StyleShapeFont::Normal);
    m_font.setUnderline(m_styleBar->underlineAction()->isChecked());
    m_font.setStrikeThrough(m_styleBar->strikethroughAction()->isChecked());
    Q_EMIT textFontChanged(m_font);
}

void TextFrame::sizeTextChanged(const QString &text)
{
    bool ok = false;
    double size = text.toDouble(&ok);
    // "nan" and "inf" parse, but are no size a font can be drawn at.
    if (!ok || !std::isfinite(size))
        size = 0.0;
    if (size == m_font.size())
        return;
    m_font.setSize(size);
    Q_EMIT textFontChanged(m_font);
}

void TextFrame::textFrameClicked()
{
    StyleTextFrame::Type type = StyleTextFrame::Area;
    if (m_autoWidth->isChecked())
        type = StyleTextFrame::AutoWidth;
    else if (m_autoHeight->isChecked())
        type = StyleTextFrame::AutoHeight;
    // Sizes of 0 are left for the panel to take from the text's rectangle.
    Q_EMIT textFrameChanged(StyleTextFrame(type, 0.0, 0.0));
}
