// The speed charts window TForm_Speed (instance Form_Speed).
#pragma once

#include <QScrollArea>

class TForm_Speed : public QScrollArea {
    Q_OBJECT
public:
    explicit TForm_Speed(QWidget *parent = nullptr);
};

extern TForm_Speed *Form_Speed;
