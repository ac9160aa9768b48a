// The task dialog for the duty officers TForm_Zadan_DSP (instance
// Form_Zadan_DSP). Its Tag holds the code of the station it is laid out
// for; each opening lays it out anew for one of the five stations with duty
// officers. The checks, records, list and cancellation are the engine's
// (core/zadaniya.h); the window only holds the controls.
#pragma once

#include "platform/svoi.h"

#include <string>

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TForm_Zadan_DSP : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Zadan_DSP(QWidget *parent = nullptr);

    int Tag = 0;

    // Lays the dialog out for the station and shows it (no modal loop).
    void Razmetka(int stanz);

    // The code of the checked track slot under Tag; 0 when none is checked
    // or Tag is not one of the five stations.
    int Vspom1() const;

    // Rebuilds the task list of the station in Tag.
    void FormShow();
    // The dialog became the active window: the executed chart's own
    // activation runs (the other chart windows hidden, its hints reset).
    void FormActivate();

    // Handlers of the radios, the side choice and the buttons.
    void RadioButtonOtprChClick();
    void RadioButtonPriemChClick();
    void RadioButtonStorVetloClick();
    void RadioButtonStorKamonClick();
    void ButtonOkClick();
    void ButtonOtmenaClick();
    void ButtonCloseClick();
    void ActionEscExecute();

    // The controls, named as on the form.
    QWidget *Panel1, *Panel2, *Panel3, *Panel4;
    // Panel1's caption, centred in the panel under its track slots.
    QLabel *Panel1_Caption;
    QRadioButton *RadioButtonPriemCh, *RadioButtonOtprCh, *RadioButtonProhCh;
    QRadioButton *RadioButtonPriemNCh, *RadioButtonOtprNCh, *RadioButtonProhNCh;
    // The eleven track slots top to bottom: RadioButton8, 6, 4, 2, 1, 3, 5,
    // 7, 9, 11, 13.
    QRadioButton *Puti[11];
    QRadioButton *RadioButtonStorKamon, *RadioButtonStorVetlo;
    QFrame *Bevel1;
    QLabel *Label1, *Label2;
    QPushButton *ButtonOtmena, *ButtonOk, *ButtonClose;

    // The text of the task list as the engine built it (line ends kept).
    std::string Tekst_Spiska;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
};

extern ZOVAV_SVOJ TForm_Zadan_DSP *Form_Zadan_DSP;
