#pragma once

#include <QMainWindow>

namespace Kavrin {

class RibbonBar;

// Main window of a ribbon application: its menu widget is the ribbon bar.
class RibbonMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RibbonMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~RibbonMainWindow() override;

    // Created on the first call; null when another kind of menu widget is installed.
    RibbonBar *ribbonBar() const;
    void setRibbonBar(RibbonBar *bar);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonMainWindow)
};

// Every user-visible text of the ribbon and its customization, in one context.
QString kvr_ribbonTranslate(const char *sourceText, const char *disambiguation = nullptr);
// Installs the ribbon's translator once per process: for the user interface
// languages when country is empty, else for that file name.
bool kvr_loadRibbonTranslation(const QString &country = QString());

} // namespace Kavrin
