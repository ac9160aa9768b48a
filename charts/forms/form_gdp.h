// The normative schedule chart window TForm_GDP (instance Form_GDP).
#pragma once

#include <QScrollArea>

class TForm_GDP : public QScrollArea {
    Q_OBJECT
public:
    explicit TForm_GDP(QWidget *parent = nullptr);
};

extern TForm_GDP *Form_GDP;
