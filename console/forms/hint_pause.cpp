/*
 * Holds the tooltip delay in Hint_Pause and feeds it to Qt through a proxy style, which answers
 * the wake-up query with the current value, so a change needs no new style.
 */
#include "console/forms/hint_pause.h"

#include <QApplication>
#include <QProxyStyle>
#include <QToolTip>

int Hint_Pause = 500;

namespace {

class TStil_Podskazok : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return Hint_Pause;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

void Ustan_Hint_Pause()
{
    // A repeated call finds the style in place and adds no second one.
    if (!dynamic_cast<TStil_Podskazok *>(QApplication::style()))
        QApplication::setStyle(new TStil_Podskazok);
}

void Sokrat_Hint_Pause()
{
    if (Hint_Pause <= 500)
        return;
    Hint_Pause = 500;
    QToolTip::hideText();
}
