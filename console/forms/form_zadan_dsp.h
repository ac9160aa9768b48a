// The task dialog for the duty officers TForm_Zadan_DSP (instance
// Form_Zadan_DSP). Its Tag holds the code of the station it is laid out for.
#pragma once

#include <QWidget>

class TForm_Zadan_DSP : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Zadan_DSP(QWidget *parent = nullptr);

    int Tag = 0;
};

extern TForm_Zadan_DSP *Form_Zadan_DSP;
