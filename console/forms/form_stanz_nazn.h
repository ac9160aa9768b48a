// The destination dialog TForm_Stanz_Nazn (instance Form_Stanz_Nazn): where
// a train formed at the terminal station is to go. Shown modally; its Tag
// holds the answer, the destination code of the checked radio button.
#pragma once

#include "platform/svoi.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

class TForm_Stanz_Nazn : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Stanz_Nazn(QWidget *parent = nullptr);

    // The radio buttons in order, each with its destination code as tag.
    QRadioButton *RadioButton[8] = {};
    QPushButton *Button1 = nullptr;
    int Tag = 0;

    // The destination code of a radio button.
    static int Tag_Knopki(const QRadioButton *b);

public slots:
    void Button1Click();

protected:
    // Every way of closing (Button1, the close icon) ends here.
    void done(int result) override;
    // Esc is no way out of this dialog: it has no cancel button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormClose();
};

extern ZOVAV_SVOJ TForm_Stanz_Nazn *Form_Stanz_Nazn;
