// What the chart windows share as windows: stay on top, open maximised,
// system menu and maximise box, the client scrolled with both scroll bars;
// the view that shows an engine picture; and, for the two schedule charts,
// the scrolling keys, the dragging, the synchronous scrolling of the other
// schedule chart and the hints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QScrollArea>
#include <QWidget>

#include "core/chart_port.h"

class QAction;
class QTimer;

void Ustan_Okno_Grafika(QScrollArea *w, const char *name, const char *caption);

// Adds to a chart window the action of that name on that key, which works
// while the window is active.
QAction *Deistvie_Okna(QWidget *okno, const char *imya, int klavisha, std::function<void()> f);

// Shows an engine picture at its own size (optionally the plan layer above
// it, white transparent, and the current-time line) and forwards the mouse
// in chart coordinates.
class TVid_Grafika : public QWidget {
    Q_OBJECT
public:
    TVid_Grafika(const QImage *kartinka, const QImage *plan, bool liniya_vremeni, QWidget *parent = nullptr);

    std::function<void(QMouseEvent *)> pri_najatii, pri_dvijenii, pri_otpuskanii;

    // Repaints the visible parts where the picture or the plan layer differ
    // from what was last given to the painter: at x 500 a few rows and
    // columns change between two looks, never the whole picture. A change
    // of size or colours repaints the whole view.
    void Obnovit_Izmenennoe();
    // Sizes the view to its picture and repaints what changed when the
    // picture's version is not `versiya`, which then takes it.
    void Obnovit(TKartinka_Grafika vid, uint32_t &versiya);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    const QImage *kartinka_;
    const QImage *plan_;
    bool liniya_vremeni_;
    // Copies of the picture and of the plan layer as last repainted.
    QImage pokazano_;
    QImage pokazan_plan_;
};

// A schedule chart window (executed or normative chart).
class TOkno_Grafika : public QScrollArea {
    Q_OBJECT
public:
    TOkno_Grafika(const char *name, const char *caption, TKartinka_Grafika vid, const QImage *kartinka,
                  const QImage *plan, QWidget *parent = nullptr);

    void ActionEscExecute();
    void ActionDownExecute();
    void ActionUpExecute();
    void ActionRightExecute();
    void ActionLeftExecute();
    void ActionPgDnExecute();
    void ActionPgUpExecute();
    void ActionEndExecute();
    void ActionHomeExecute();
    // Moves this window's scroll position (vertical 1, else horizontal) and,
    // with synchronous scrolling on, the other schedule chart's.
    void Scrolling(int delta, int vertical);
    // Builds and shows the hint for (Mouse_X, Mouse_Y); true when it has text.
    bool Podskazka();
    void TimerHintTimer();
    void TimerHintHideTimer();
    void FormActivate();
    void FormDeactivate();

    // The other schedule chart, moved with this one.
    TOkno_Grafika *partner = nullptr;
    TVid_Grafika *view() const { return view_; }
    // The last hint text shown.
    const std::string &hint_text() const { return hint_; }

    int Mouse_X = 0, Mouse_Y = 0; // last pointer point, chart coordinates
    int Hint_X = 0, Hint_Y = 0;   // screen point of the hint shown
    bool Drag = false;
    int Drag_X = 0, Drag_Y = 0, Drag_Vert = 0;
    QTimer *TimerHint = nullptr;
    QTimer *TimerHintHide = nullptr;

protected:
    virtual std::string Tekst_Podskazki(int X, int Y) const = 0;
    virtual void Mouse_Down(QMouseEvent *e);
    virtual void Mouse_Move(QMouseEvent *e);
    virtual void Mouse_Up(QMouseEvent *e);
    virtual void Skrit_Drugie() = 0;

    void Nachalo_Drag(int X, int Y);
    void Drag_Dvijenie(int X, int Y);
    void Slejenie_Podskazki(int X, int Y);
    // The end of a drag: the other chart follows by what this one moved.
    void Konez_Drag(int X, int Y);
    // Vertical move of the partner for a move of this chart by delta.
    void Sinhr_Vert(int delta);
    void Obnovit();

    void changeEvent(QEvent *e) override;

    TVid_Grafika *view_;

private:
    QAction *Deistvie(const char *imya, int klavisha, void (TOkno_Grafika::*f)());
    TKartinka_Grafika vid_;
    const QImage *kartinka_;
    uint32_t versiya_ = 0;
    int x_linii_ = -1;
    std::string hint_;
};
