// The settings window TForm_Nastr (instance Form_Nastr): not modal, stays
// on top; while it is shown the console's hot keys are off. Its controls
// edit the live settings (console/nastr.h) and the block Buf_Nastr.
#pragma once

#include "platform/svoi.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

class TForm_Nastr : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Nastr(QWidget *parent = nullptr);

    // Runs once at start-up, after the console window has loaded Data.dat
    // and restored Save.sav: puts the block and the controls in step and
    // builds the diagram.
    void FormCreate();

    // Controls by byte of the block (check box, spin edit or track bar).
    QWidget *Upravl[24] = {};

    QCheckBox *CheckBox_Pokaz_Knopki = nullptr;
    QCheckBox *CheckBox_Podskazki_Knopki = nullptr;
    QSlider *TrackBar_Yarkost = nullptr;
    QCheckBox *CheckBox_Sohr_Kajd = nullptr;
    QSpinBox *SpinEdit_Sohr_Kajd_Min = nullptr;
    QSpinBox *SpinEdit_Vsego_Zagr = nullptr;
    QCheckBox *CheckBox_Sohr_Gid = nullptr;
    QSpinBox *SpinEdit_Vsego_File = nullptr;
    QCheckBox *CheckBox_Sinhr_Prokr = nullptr;
    QCheckBox *CheckBox_Podskazki_Graf = nullptr;
    QCheckBox *CheckBox_Dokl = nullptr;
    QCheckBox *CheckBox_Golos = nullptr;
    QSpinBox *SpinEdit_Max_Opozd_Pass = nullptr;
    QSpinBox *SpinEdit_Max_Opozd_Gruz = nullptr;
    QSpinBox *SpinEdit_Sr_Opozd_Pass = nullptr;
    QSpinBox *SpinEdit_Sr_Opozd_Gruz = nullptr;
    QCheckBox *CheckBox_Avtom = nullptr;
    QSpinBox *SpinEdit_Avt_Gen_Kamo = nullptr;
    QSpinBox *SpinEdit_Avt_Gen_Sever = nullptr;
    QSpinBox *SpinEdit_Vid = nullptr;
    QSpinBox *SpinEdit_Fon_Blue = nullptr;
    QSpinBox *SpinEdit_Fon_Green = nullptr;
    QSpinBox *SpinEdit_Fon_Red = nullptr;
    QCheckBox *CheckBox_Vse_Tochki = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *Label18 = nullptr;
    QPushButton *Button_Sbros = nullptr;
    QAction *Action1 = nullptr;

public slots:
    void CheckBox_Pokaz_KnopkiClick();
    void CheckBox_Podskazki_KnopkiClick();
    void TrackBar_YarkostChange();
    void SpinEdit_Fon_BlueChange();
    void SpinEdit_Fon_GreenChange();
    void SpinEdit_Fon_RedChange();
    void SpinEdit_VidChange();
    void Button_SbrosClick();
    void Action1Execute();
    // The pointer moves over Label3, Label17, Label18, Button_Sbros,
    // CheckBox_Vse_Tochki or the spin edits of bytes 4, 5, 7, 14, 15, 19.
    void Label3MouseMove();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FormHide();
    // A control's value (check boxes 1 or 0).
    int Znachenie(int bajt) const;
    void Ustan_Znachenie(int bajt, int value);
    void Fon_Izmenen(int bajt);

    bool Podskazki_Knopok = true;
};

extern ZOVAV_SVOJ TForm_Nastr *Form_Nastr;
