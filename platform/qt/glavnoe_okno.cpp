#include "platform/qt/glavnoe_okno.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

class Vozvrat : public QObject {
public:
    explicit Vozvrat(QWidget *glavnoe) : QObject(qApp), glavnoe_(glavnoe) {}
    void Glavnoe(QWidget *glavnoe) { glavnoe_ = glavnoe; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType() || !static_cast<QWidget *>(o)->isWindow())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::WindowActivate)
            aktivnoe_ = w;
        // The window system takes a hidden window's activation away before
        // the window hears of its hiding: the window activated last tells
        // whether the hidden one was active.
        if (e->type() != QEvent::Hide || w != aktivnoe_ || w == glavnoe_ || !glavnoe_)
            return false;
        aktivnoe_ = nullptr;
        // Once the window system is done with the hiding; by then another
        // window may have been activated instead.
        QTimer::singleShot(0, this, [this] {
            if (glavnoe_ && glavnoe_->isVisible() && QApplication::activeWindow() == nullptr)
                glavnoe_->activateWindow();
        });
        return false;
    }

private:
    QPointer<QWidget> glavnoe_;
    QPointer<QWidget> aktivnoe_; // the window activated last
};

QPointer<Vozvrat> vozvrat;

} // namespace

void Vozvrat_Aktivnosti(QWidget *glavnoe)
{
    if (vozvrat) {
        vozvrat->Glavnoe(glavnoe);
        return;
    }
    vozvrat = new Vozvrat(glavnoe);
    qApp->installEventFilter(vozvrat);
}

} // namespace platform
