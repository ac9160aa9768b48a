// The one QApplication of a test program.
#pragma once

#include <QApplication>

// Made on the first call and kept to the end of the process: destroying it
// among the exit handlers would outlive parts of Qt it needs.
QApplication &Test_App();
