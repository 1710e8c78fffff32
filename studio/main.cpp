#include "studio/MainWindow.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Must precede the application object.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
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
