// The normative schedule chart window TForm_GDP (instance Form_GDP): the
// chart and its time line, dragging with any button, hints and scrolling.
#pragma once

#include "platform/svoi.h"

#include "charts/forms/okno_grafika.h"

class TForm_GDP : public TOkno_Grafika {
    Q_OBJECT
public:
    explicit TForm_GDP(QWidget *parent = nullptr);

protected:
    std::string Tekst_Podskazki(int X, int Y) const override;
    void Skrit_Drugie() override;
};

extern ZOVAV_SVOJ TForm_GDP *Form_GDP;
