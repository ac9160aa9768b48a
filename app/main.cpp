// The program block: start-up, then the message loop until the console
// window closes.
#include <QApplication>

#include "console/forms/project1.h"
#include "platform/qt/qt_ports.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::qt::Ustan_Qt_Porti();
    if (!Project1_Zapusk())
        return 0;
    return app.exec();
}
