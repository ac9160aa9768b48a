// The program block: start-up, then the message loop until the console
// window closes.
#include <QApplication>
#include <QFont>

#include "console/forms/form1.h"
#include "console/forms/hint_pause.h"
#include "console/forms/project1.h"
#include "platform/canvas.h"
#include "platform/qt/qt_ports.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The original face names mapped to the installed fonts.
    platform::init_fonts();
    // Every form is laid out for the forms' usual face and size.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    platform::install_qt_ports();
    Ustan_Hint_Pause();
    if (!Project1_Zapusk())
        return 0;
    const int rc = app.exec();
    TForm1::Osvobodit_Model();
    return rc;
}
