// The reference window TForm_Spravka (instance Form_Spravka), into which the
// reports are written.
#pragma once

#include "platform/svoi.h"

#include <QWidget>

class QAction;
class QPlainTextEdit;
struct TSpravka;

class TForm_Spravka : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Spravka(QWidget *parent = nullptr);

    // Shows a report: the window is hidden, given the report's scroll bar,
    // caption and size, filled line by line, centred and shown again.
    void Pokazat(const TSpravka &spravka);

    // Esc closes the window. (Its activation leaves the console only pause,
    // speed and the chart keys: TForm1's event filter.)
    void ActionEscExecute();

    QPlainTextEdit *Memo1 = nullptr;
    QAction *ActionEsc = nullptr;
};

extern ZOVAV_SVOJ TForm_Spravka *Form_Spravka;
