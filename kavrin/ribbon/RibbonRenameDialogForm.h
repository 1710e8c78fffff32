#pragma once

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

namespace Kavrin {

// The form of the dialog that renames a ribbon page or group. The dialog owns
// the widgets; the caller fills and reads lineEditName.
class RibbonRenameDialogForm
{
public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayoutTop = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEditName = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QHBoxLayout *horizontalLayoutBottom = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

} // namespace Kavrin
