// The reference window TForm_Spravka (instance Form_Spravka), into which the
// reports are written.
#pragma once

#include <QWidget>

class QAction;
class QPlainTextEdit;

class TForm_Spravka : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Spravka(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    QAction *ActionEsc = nullptr;
};

extern TForm_Spravka *Form_Spravka;
