// The start-date dialog TForm_Date (instance Form_Date): asks for the
// simulated date when there is no saved state; closing it fixes the date
// and starts the simulation.
#pragma once

#include "platform/svoi.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;

class TForm_Date : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Date(QWidget *parent = nullptr);

    QLineEdit *Edit_Den = nullptr;
    QComboBox *ComboBox_Mes = nullptr;
    QAction *ActionEnter = nullptr;
    QAction *ActionEsc = nullptr;

    // The list item of ComboBox_Mes that is chosen (0 = January), -1 when
    // none: the text is an item when it reads exactly as one.
    int Vibrannij_Mesyaz() const;

public slots:
    void ActionEnterExecute();
    void ActionEscExecute();

protected:
    // Every way of closing (Enter, Esc, the close icon) ends here.
    void done(int result) override;

private:
    // The checks of the day and month, then the start of the simulation.
    void FormHide();
};

extern ZOVAV_SVOJ TForm_Date *Form_Date;
