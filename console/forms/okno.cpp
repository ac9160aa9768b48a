/*
 * Centres a window through a one-shot event filter: at the Show event it moves the frame, then
 * removes and deletes itself, so each call serves one showing.
 */
#include "console/forms/okno.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

class TCentr : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *w = static_cast<QWidget *>(watched);
            if (QScreen *s = w->screen()) {
                QRect r = w->frameGeometry();
                r.moveCenter(s->availableGeometry().center());
                w->move(r.topLeft());
            }
            w->removeEventFilter(this);
            // The filter is still running its own method, so its deletion waits for the event
            // loop.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void Centr_Pri_Pokaze(QWidget *w) { w->installEventFilter(new TCentr(w)); }
