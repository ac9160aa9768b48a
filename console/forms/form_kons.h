// The diagram constructor TForm_Kons (instance Form_Kons), a developer's
// tool window shown only in developer mode.
#pragma once

#include <QWidget>

class TForm_Kons : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Kons(QWidget *parent = nullptr);
};

extern TForm_Kons *Form_Kons;
