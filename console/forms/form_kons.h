// The diagram constructor TForm_Kons (instance Form_Kons), a developer's
// tool window shown only in developer mode. Its controls forward to the
// constructor's procedures (console/constructor.h).
#pragma once

#include "platform/svoi.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class TForm_Kons : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Kons(QWidget *parent = nullptr);

    // A press on the diagram (either button) while the window is shown.
    void Mouse_Click(int x, int y);

    void FormActivate();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void Edit6Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void Button1Click();
    void Button6Click();

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr;
    // The up-down arrows of Edit2..Edit6 (UpDown1 .. UpDown5).
    QScrollBar *UpDown1 = nullptr, *UpDown2 = nullptr, *UpDown3 = nullptr, *UpDown4 = nullptr,
               *UpDown5 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr;
    QAction *ActionEsc = nullptr, *ActionK = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The edit's number (an empty edit is 0); false for a non-number, which
    // is reported and not taken.
    bool Chislo(QLineEdit *edit, int &n) const;
};

extern ZOVAV_SVOJ TForm_Kons *Form_Kons;
