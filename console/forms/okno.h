// Windows placed at the centre of the desktop when they are first shown.
#pragma once

class QWidget;

// The window moves to the centre of its screen at its first show.
void Centr_Pri_Pokaze(QWidget *w);
