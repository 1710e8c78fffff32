/*
 * Shows the position, size, rotation and centre of a shape in editable fields and reports what the
 * user enters. The setters fill the fields with signals blocked, so showing values reports
 * nothing. For positions and sizes a finished edit goes through takeModifiedPair, which reads both
 * fields of the pair, and leaves as one signal with both numbers. The exact value behind each
 * rounded text is kept in m_shownValues, so the field the user did not touch is sent unrounded.
 * Angle field and dial show the same rotation and are kept together by setRotation.
 */
#include "studio/ShapeFrame.h"

#include "studio/FixedLabel.h"
#include "studio/HorizontalLine.h"
#include "studio/PropDial.h"
#include "studio/VHAlignmentWidget.h"
#include "studio/VHPercentEdit.h"
#include "studio/VHPropLineEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Fields start read-only, and nothing in this class lifts that.
VHPropLineEdit *makeField(const QString &toolTip)
{
    auto *edit = new VHPropLineEdit();
    edit->setReadOnly(true);
    edit->setToolTip(toolTip);
    // Room for a coordinate with decimals, no more: a line edit's natural
    // width would make the panel take a third of a small window.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-000000.00")) + 12);
    return edit;
}

FixedLabel *makeLabel(const QString &text, QWidget *buddy)
{
    auto *label = new FixedLabel();
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

double fieldNumber(const QLineEdit *edit)
{
    // Text that is not a number reads as 0 by design.
    return edit->text().toDouble();
}

} // namespace

ShapeFrame::ShapeFrame(QWidget *parent)
    : QFrame(parent)
{
    m_alignment = new VHAlignmentWidget();
    m_screenX = makeField(QStringLiteral("Screen X"));
    m_screenY = makeField(QStringLiteral("Screen Y"));
    m_localX = makeField(QStringLiteral("Local X"));
    m_localY = makeField(QStringLiteral("Local Y"));
    m_width = makeField(QStringLiteral("Width"));
    m_height = makeField(QStringLiteral("Height"));
    m_clientWidth = makeField(QStringLiteral("Client Width"));
    m_clientHeight = makeField(QStringLiteral("Client Height"));
    m_localXLabel = makeLabel(tr("X"), m_localX);
    m_localYLabel = makeLabel(tr("Y"), m_localY);
    m_clientWidthLabel = makeLabel(tr("CW"), m_clientWidth);
    m_clientHeightLabel = makeLabel(tr("CH"), m_clientHeight);
    m_centerXLabel = new QLabel(QStringLiteral("Center X"));
    m_centerYLabel = new QLabel(QStringLiteral("Center Y"));

    m_dial = new PropDial();
    m_dial->setRange(0, 360);
    m_dial->setSingleStep(1);
    m_dial->setSliderPosition(0);
    m_angle = new VHPercentEdit(false);
    m_angle->setReadOnly(true);
    m_angle->setToolTip(QStringLiteral("Angle"));
    m_angleLabel = makeLabel(tr("Angle"), m_angle);
    m_centerX = new VHPercentEdit(true);
    m_centerX->setReadOnly(true);
    m_centerY = new VHPercentEdit(true);
    m_centerY->setReadOnly(true);
    m_centerXLabel->setBuddy(m_centerX);
    m_centerYLabel->setBuddy(m_centerY);

    connect(m_screenX, &QLineEdit::editingFinished, this, &ShapeFrame::screenEditFinished);
    connect(m_screenY, &QLineEdit::editingFinished, this, &ShapeFrame::screenEditFinished);
    connect(m_localX, &QLineEdit::editingFinished, this, &ShapeFrame::localEditFinished);
    connect(m_localY, &QLineEdit::editingFinished, this, &ShapeFrame::localEditFinished);
    connect(m_width, &QLineEdit::editingFinished, this, &ShapeFrame::sizeEditFinished);
    connect(m_height, &QLineEdit::editingFinished, this, &ShapeFrame::sizeEditFinished);
    connect(m_clientWidth, &QLineEdit::editingFinished, this, &ShapeFrame::clientSizeEditFinished);
    connect(m_clientHeight, &QLineEdit::editingFinished, this, &ShapeFrame::clientSizeEditFinished);
    connect(m_angle, &QLineEdit::editingFinished, this, &ShapeFrame::rotationEditChanged);
    connect(m_centerX, &QLineEdit::editingFinished, this, &ShapeFrame::centerEditChanged);
    connect(m_centerY, &QLineEdit::editingFinished, this, &ShapeFrame::centerEditChanged);
    // Connected after the dial has its range and start position, so setting these up sends no
    // rotation.
    connect(m_dial, &QDial::valueChanged, this, &ShapeFrame::rotationDialChanged);

    const Qt::Alignment labelBottom = Qt::AlignRight | Qt::AlignBottom;
    const Qt::Alignment labelTop = Qt::AlignRight | Qt::AlignTop;
    // The controls were created without a parent. Adding them to a layout installed on the frame
    // makes the frame their owner, which is why the destructor has nothing to delete.
    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setSpacing(5);
    grid->addWidget(m_alignment, 0, 0, 1, 5);
    // This label and those for SY, W and H are not kept in members, since nothing here hides them
    // later.
    grid->addWidget(makeLabel(tr("SX"), m_screenX), 1, 0, labelBottom);
    grid->addWidget(m_screenX, 1, 1, Qt::AlignBottom);
    grid->addWidget(makeLabel(tr("SY"), m_screenY), 1, 2, labelBottom);
    grid->addWidget(m_screenY, 1, 3, Qt::AlignBottom);
    grid->addWidget(m_localXLabel, 2, 0, labelBottom);
    grid->addWidget(m_localX, 2, 1, Qt::AlignBottom);
    grid->addWidget(m_localYLabel, 2, 2, labelBottom);
    grid->addWidget(m_localY, 2, 3, Qt::AlignBottom);
    grid->addWidget(new HorizontalLine(nullptr), 3, 0, 1, 4);
    grid->addWidget(makeLabel(tr("W"), m_width), 4, 0, labelTop);
    grid->addWidget(m_width, 4, 1, Qt::AlignTop);
    grid->addWidget(makeLabel(tr("H"), m_height), 4, 2, labelTop);
    grid->addWidget(m_height, 4, 3, Qt::AlignTop);
    grid->addWidget(m_clientWidthLabel, 5, 0, labelTop);
    grid->addWidget(m_clientWidth, 5, 1, Qt::AlignTop);
    grid->addWidget(m_clientHeightLabel, 5, 2, labelTop);
    grid->addWidget(m_clientHeight, 5, 3, Qt::AlignTop);

    auto *inner = new QGridLayout();
    inner->addWidget(m_angleLabel, 0, 0, 2, 1, Qt::AlignCenter);
    inner->addWidget(m_angle, 0, 1, 2, 1, Qt::AlignCenter);
    inner->addWidget(m_dial, 0, 2, 2, 1, Qt::AlignCenter);
    inner->addWidget(m_centerXLabel, 0, 3, Qt::AlignCenter);
    inner->addWidget(m_centerX, 0, 4, Qt::AlignCenter);
    inner->addWidget(m_centerYLabel, 1, 3, Qt::AlignCenter);
    inner->addWidget(m_centerY, 1, 4, Qt::AlignCenter);
    // The inner grid belongs to no widget until this call, which also gives its controls the frame
    // as their parent.
    grid->addLayout(inner, 6, 0, 1, 4, Qt::AlignRight | Qt::AlignVCenter);
}

ShapeFrame::~ShapeFrame() = default;

// Shows the rounded text and remembers the exact number for fieldValue. A later call for the same
// field replaces the remembered number.
void ShapeFrame::showNumber(VHPropLineEdit *edit, double value)
{
    const QSignalBlocker blocker(edit);
    edit->showText(VHPropLineEdit::numberText(value));
    m_shownValues.insert(edit, value);
}

double ShapeFrame::fieldValue(const VHPropLineEdit *edit) const
{
    // The field shows the value rounded: the partner of the field the user
    // typed in would otherwise be changed by the rounding.
    const auto shown = m_shownValues.constFind(edit);
    // If 33.333 is shown as 33.33 and the text still says so, 33.333 is returned; once the user
    // types 40, the texts differ and 40 is read from the field.
    if (shown != m_shownValues.constEnd() && edit->text() == VHPropLineEdit::numberText(*shown))
        return *shown;
    return fieldNumber(edit);
}

void ShapeFrame::setScreenPosition(const QPointF &position)
{
    showNumber(m_screenX, position.x());
    showNumber(m_screenY, position.y());
}

void ShapeFrame::setSize(const QSizeF &size)
{
    showNumber(m_width, size.width());
    showNumber(m_height, size.height());
}

void ShapeFrame::setLocalPosition(const QPointF &position)
{
    showNumber(m_localX, position.x());
    showNumber(m_localY, position.y());
}

void ShapeFrame::setClientSize(const QSizeF &size)
{
    showNumber(m_clientWidth, size.width());
    showNumber(m_clientHeight, size.height());
}

void ShapeFrame::setCenter(const QPointF &center)
{
    showNumber(m_centerX, center.x());
    showNumber(m_centerY, center.y());
}

// Shows an angle in the field and on the dial without reporting it. One turn is added to a
// negative angle and the result is limited to 0 to 360: -30 becomes 330, -400 ends at 0 and 725 at
// 360.
void ShapeFrame::setRotation(qreal angle)
{
    const QSignalBlocker angleBlocker(m_angle);
    // The dial would otherwise call rotationDialChanged, which leads back here and reports a
    // rotation nobody entered.
    const QSignalBlocker dialBlocker(m_dial);
    if (angle < 0)
        angle += 360;
    // A NaN stays NaN through qBound; it shows as 0 rather than as text.
    if (std::isnan(angle))
        angle = 0;
    angle = qBound<qreal>(0, angle, 360);
    // The field rounds to a whole degree while the dial drops the fraction: 45.7 reads as 46 with
    // the dial at 45.
    m_angle->showText(QString::number(angle, 'f', 0));
    m_dial->setSliderPosition(int(angle));
}

void ShapeFrame::setAngleVisible(bool visible)
{
    m_angleLabel->setVisible(visible);
    m_dial->setVisible(visible);
    m_angle->setVisible(visible);
}

void ShapeFrame::setCenterVisible(bool visible)
{
    m_centerXLabel->setVisible(visible);
    m_centerYLabel->setVisible(visible);
    m_centerX->setVisible(visible);
    m_centerY->setVisible(visible);
}

// Hides the labels along with their fields, so no lone caption stays behind in the grid.
void ShapeFrame::setClientSizeVisible(bool visible)
{
    m_clientWidthLabel->setVisible(visible);
    m_clientHeightLabel->setVisible(visible);
    m_clientWidth->setVisible(visible);
    m_clientHeight->setVisible(visible);
}

// Collects both numbers of a pair after an edit; on false, *values is left untouched. It relies on
// sender(), so it works only inside a slot called by the signal of one of the two fields.
bool ShapeFrame::takeModifiedPair(VHPropLineEdit *first, VHPropLineEdit *second, QPointF *values)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    // editingFinished also comes when a field is merely left. The modified flag, which QLineEdit
    // sets on typing, tells a real edit from that.
    if (!edit || (edit != first && edit != second) || !edit->isModified())
        return false;
    // Cleared before the caller emits: Return ends the editing, and leaving the field afterwards
    // ends it again, which must not send the same change twice.
    edit->setModified(false);
    *values = QPointF(fieldValue(first), fieldValue(second));
    return true;
}

// Typing 120 into X while Y shows 40 sends one screenChanged with (120, 40).
void ShapeFrame::screenEditFinished()
{
    QPointF values;
    if (takeModifiedPair(m_screenX, m_screenY, &values))
        Q_EMIT screenChanged(values);
}

void ShapeFrame::localEditFinished()
{
    QPointF values;
    if (takeModifiedPair(m_localX, m_localY, &values))
        Q_EMIT localChanged(values);
}

void ShapeFrame::sizeEditFinished()
{
    QPointF values;
    if (takeModifiedPair(m_width, m_height, &values))
        Q_EMIT sizeChanged(QSizeF(values.x(), values.y()));
}

void ShapeFrame::clientSizeEditFinished()
{
    QPointF values;
    if (takeModifiedPair(m_clientWidth, m_clientHeight, &values))
        Q_EMIT clientSizeChanged(QSizeF(values.x(), values.y()));
}

// Reads the texts directly and not through fieldValue, so the numbers sent are the ones on
// display.
void ShapeFrame::centerEditChanged()
{
    Q_EMIT centerOffsetChanged(QPointF(fieldNumber(m_centerX), fieldNumber(m_centerY)));
}

void ShapeFrame::rotationDialChanged(int value)
{
    // Brings the angle field in line with the dial before listeners hear of the change.
    setRotation(value);
    Q_EMIT rotationChanged(value);
}

// The display is normalised but the signal carries the number as typed: -30 shows as 330 and is
// sent as -30.
void ShapeFrame::rotationEditChanged()
{
    const double angle = fieldNumber(m_angle);
    setRotation(angle);
    Q_EMIT rotationChanged(angle);
}
