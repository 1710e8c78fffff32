/*
 * Connects a picture editor widget to a combo field. Changes made in the editor arrive as
 * pictureChanged and mark the field modified, while setPixmap loads a picture and leaves it
 * unmodified. saveDefaultState stores the picture that undoModified puts back.
 */
#include "kavrin/grid/editors/PictureComboBox.h"

#include "kavrin/grid/editors/PictureEditorPopup.h"
#include "kavrin/grid/editors/PictureEditorWidget.h"

namespace Kavrin {

class PictureComboBoxPrivate
{
public:
    PictureEditorWidget *editor = nullptr;
    QPixmap savedPixmap;
};

PictureComboBox::PictureComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , m_d(new PictureComboBoxPrivate)
{
    // Created without a parent and deleted in the destructor.
    m_d->editor = new PictureEditorWidget(nullptr);
    connect(m_d->editor, &PictureEditorWidget::pictureChanged, this, &PictureComboBox::pictureChanged);
}

PictureComboBox::~PictureComboBox()
{
    delete m_d->editor;
    delete m_d;
}

void PictureComboBox::setPixmap(const QPixmap &pixmap)
{
    m_d->editor->setPixmap(pixmap);
    // Must follow the editor's setPixmap so that the field ends up unmodified.
    setModified(false);
}

QPixmap PictureComboBox::pixmap() const
{
    return m_d->editor->pixmap();
}

PictureEditorWidget *PictureComboBox::editor() const
{
    return m_d->editor;
}

QWidget *PictureComboBox::editorWidget() const
{
    return m_d->editor;
}

void PictureComboBox::undoModified()
{
    m_d->editor->setPixmap(m_d->savedPixmap);
    m_d->editor->actualSize();
}

void PictureComboBox::createPopup()
{
    // The popup is built on first use and kept, so later calls do nothing.
    if (!popup())
        installPopup(new PictureEditorPopup(this), QSize(290, 170));
}

void PictureComboBox::saveDefaultState()
{
    m_d->savedPixmap = m_d->editor->pixmap();
}

void PictureComboBox::pictureChanged()
{
    setModified(true);
}

} // namespace Kavrin
