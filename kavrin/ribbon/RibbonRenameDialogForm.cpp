/*
 * Builds the small rename dialog: a labelled line edit above an OK and Cancel button box. setupUi
 * creates the widgets, sets their texts through retranslateUi and connects the buttons to the
 * dialog's own accept and reject.
 */
#include "kavrin/ribbon/RibbonRenameDialogForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Kavrin {

void RibbonRenameDialogForm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("RibbonRenameDialog"));
    dialog->resize(278, 79);

    horizontalLayout_3 = new QHBoxLayout(dialog);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The order is left, top, right, bottom. A value of -1 leaves that margin unset, so Qt uses
    // its default instead of a fixed one.
    verticalLayout->setContentsMargins(0, -1, -1, 0);

    horizontalLayoutTop = new QHBoxLayout();
    horizontalLayoutTop->setObjectName(QStringLiteral("horizontalLayoutTop"));
    horizontalLayoutTop->setSizeConstraint(QLayout::SetNoConstraint);
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayoutTop->addWidget(label);
    lineEditName = new QLineEdit(dialog);
    lineEditName->setObjectName(QStringLiteral("lineEditName"));
    lineEditName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayoutTop->addWidget(lineEditName);
    // Index 1 is the line edit, which takes the extra width while the label keeps its preferred
    // size.
    horizontalLayoutTop->setStretch(1, 1);
    verticalLayout->addLayout(horizontalLayoutTop);

    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);

    horizontalLayoutBottom = new QHBoxLayout();
    horizontalLayoutBottom->setObjectName(QStringLiteral("horizontalLayoutBottom"));
    horizontalLayoutBottom->setSizeConstraint(QLayout::SetDefaultConstraint);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    horizontalLayoutBottom->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayoutBottom);
    verticalLayout->setStretch(2, 1);

    horizontalLayout_3->addLayout(verticalLayout);

#if QT_CONFIG(shortcut)
    // QLabel has setBuddy only when Qt is built with shortcut support, hence the condition. It
    // lets the mnemonic in "&Display Name:" move the focus to the line edit.
    label->setBuddy(lineEditName);
#endif
    retranslateUi(dialog);
    // Both buttons end the dialog; its result tells the caller whether to use the text in
    // lineEditName.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

// Leaves lineEditName alone, so running it again keeps what the user typed.
void RibbonRenameDialogForm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("RibbonRenameDialog", "Rename"));
    label->setText(QCoreApplication::translate("RibbonRenameDialog", "&Display Name:"));
}

} // namespace Kavrin
