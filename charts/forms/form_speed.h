// The speed charts window TForm_Speed (instance Form_Speed): the picture of
// every train's band, scrolled vertically.
#pragma once

#include "platform/svoi.h"

#include <QScrollArea>

class TVid_Grafika;

class TForm_Speed : public QScrollArea {
    Q_OBJECT
public:
    explicit TForm_Speed(QWidget *parent = nullptr);

    void ActionEscExecute();
    void ActionDownExecute();
    void ActionUpExecute();
    void ActionPgDnExecute();
    void ActionPgUpExecute();
    void Action0Execute();
    void FormActivate();

protected:
    void changeEvent(QEvent *e) override;

private:
    void Obnovit();
    TVid_Grafika *view_;
    uint32_t versiya_ = 0;
};

extern ZOVAV_SVOJ TForm_Speed *Form_Speed;
