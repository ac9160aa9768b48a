// The program block: start-up, then the message loop until the console
// window closes.
#include <QApplication>
#include <QFont>

#include "console/forms/hint_pause.h"
#include "console/forms/project1.h"
#include "platform/canvas.h"
#include "platform/qt/qt_ports.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The face names the forms ask for, mapped to the installed fonts.
    platform::init_fonts();
    // Every form is laid out for the forms' usual face and size.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    platform::install_qt_ports();
    Ustan_Hint_Pause();
    return Project1();
}
