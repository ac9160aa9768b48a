/*
 * Builds the QApplication once; argc and argv are static because Qt keeps using them.
 */
#include "tests/support/qt_app.h"

QApplication &Test_App()
{
    static int argc = 1;
    static char name[] = "zovav_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}
