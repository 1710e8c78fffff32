#include "studio/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    MainWindow::prepareProcess();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    int result = 0;
    {
        // Destroyed before the application: it writes the settings.
        MainWindow window;
        window.show();
        result = QApplication::exec();
    }
    return result;
}
