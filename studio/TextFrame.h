#pragma once

#include "design/model/StyleShapeFont.h"
#include "design/model/StyleTextFrame.h"

#include <QFrame>
#include <QVariant>

class FontEditButton;
class QAction;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QRadioButton;
class VHDocumentPropertyPanel;
class VHFontStyleToolBar;

// The font of a text object and how its frame follows the text. Keeps a copy
// of the shown font, changes it on user action and emits it; the panel
// writes it into the document.
class TextFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TextFrame(VHDocumentPropertyPanel *panel);
    ~TextFrame() override;

    VHDocumentPropertyPanel *panel() const { return m_panel; }
    // The last shown font with the user's changes on top.
    const StyleShapeFont &font() const { return m_font; }
    // Shows a font; emits nothing.
    void setFont(const StyleShapeFont &font);
    // Checks the radio of the frame's mode; emits nothing.
    void setTextFrame(const StyleTextFrame &frame);

    FontEditButton *fontButton() const { return m_fontButton; }
    QFontComboBox *familyBox() const { return m_familyBox; }
    VHFontStyleToolBar *styleBar() const { return m_styleBar; }
    QComboBox *sizeBox() const { return m_sizeBox; }
    QGroupBox *frameGroup() const { return m_frameGroup; }
    QRadioButton *autoWidthButton() const { return m_autoWidth; }
    QRadioButton *autoHeightButton() const { return m_autoHeight; }
    QRadioButton *areaButton() const { return m_area; }

Q_SIGNALS:
    void textFontChanged(StyleShapeFont font);
    void textFrameChanged(StyleTextFrame frame);
    void fontDropData(QVariant variant, QString name);

public Q_SLOTS:
    void fontClicked();
    void familyActivated(const QFont &font);
    void styleFontActivated(QAction *action);
    void sizeTextChanged(const QString &text);
    void textFrameClicked();

private:
    Q_DISABLE_COPY_MOVE(TextFrame)
    void updateSizeList(const QString &sizeText);
    void showMissingFamily(const QFont &shown);
    static QString missingFamilyText(const QString &family);

    VHDocumentPropertyPanel *m_panel;
    FontEditButton *m_fontButton;
    StyleShapeFont m_font;
    // What the size list was last built for: a refresh on every drag step
    // of a text leaves it alone.
    QString m_sizeListFamily;
    QString m_sizeListText;
    QFontComboBox *m_familyBox;
    // The marked row of a missing family in the family box, while it is there.
    QString m_markedFamily;
    VHFontStyleToolBar *m_styleBar;
    QComboBox *m_sizeBox;
    QGroupBox *m_frameGroup;
    QRadioButton *m_autoWidth;
    QRadioButton *m_autoHeight;
    QRadioButton *m_area;
};
