// The executed-movement chart window TForm_Graf_Isp (instance Form_Graf_Isp):
// the chart, its plan layer and the time line, dragging, plan lines with
// Ctrl, the eraser on the right button, hints and scrolling.
#pragma once

#include "platform/svoi.h"

#include "charts/forms/okno_grafika.h"

class TForm_Graf_Isp : public TOkno_Grafika {
    Q_OBJECT
public:
    explicit TForm_Graf_Isp(QWidget *parent = nullptr);

    void Image_GIDMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Image_GIDMouseMove(Qt::KeyboardModifiers shift, int X, int Y);
    void Image_GIDMouseUp(int X, int Y);

protected:
    std::string Tekst_Podskazki(int X, int Y) const override;
    void Mouse_Down(QMouseEvent *e) override;
    void Mouse_Move(QMouseEvent *e) override;
    void Mouse_Up(QMouseEvent *e) override;
    void Skrit_Drugie() override;
};

extern ZOVAV_SVOJ TForm_Graf_Isp *Form_Graf_Isp;
