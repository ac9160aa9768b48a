// The executed-movement chart window TForm_Graf_Isp (instance Form_Graf_Isp).
#pragma once

#include <QScrollArea>

class TForm_Graf_Isp : public QScrollArea {
    Q_OBJECT
public:
    explicit TForm_Graf_Isp(QWidget *parent = nullptr);
};

extern TForm_Graf_Isp *Form_Graf_Isp;
