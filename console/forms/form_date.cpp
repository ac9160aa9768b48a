/*
 * Asks for a day and a month, corrects what was entered and starts the simulation from that date.
 * Enter and Esc both lead through done() to FormHide, so cancelling starts the model too. FormHide
 * replaces bad values, stores Mesyaz and Den, and only then calls the chart and the model.
 */
#include "core/errors.h"
#include "console/forms/form_date.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/chart_port.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "platform/ports.h"

TForm_Date *Form_Date = nullptr;

namespace {

const char *const Mesyaci[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                 "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// Last day of a month by its list index; 31 when no month is chosen.
int Posledni_Den(int mes)
{
    // List indices count from 0, so 1 is February and 3, 5, 8 and 10 are the months of 30 days. No
    // year is asked for, so February stays at 28.
    switch (mes) {
    case 1:
        return 28;
    case 3:
    case 5:
    case 8:
    case 10:
        return 30;
    default:
        return 31;
    }
}

void Preduprejdenie(const std::string &text)
{
    Sistemnij_Box(text, "Предупреждение", platform::MbIcon::Warning);
}

// A day text is a number when it is a non-empty run of the digits 0..9
// whose value fits an integer.
bool Chislo_Dnya(const QString &t, int &den)
{
    if (t.isEmpty())
        return false;
    // Tested by hand since toInt alone would also take a sign or outer spaces, as in "-5" or " 7".
    for (QChar c : t)
        if (c < QChar('0') || c > QChar('9'))
            return false;
    bool ok = false;
    den = t.toInt(&ok);
    return ok;
}

} // namespace

TForm_Date::TForm_Date(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form_Date");
    setWindowTitle(QString::fromUtf8("Текущая дата"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    Edit_Den = new QLineEdit(QStringLiteral("1"), this);
    Edit_Den->setObjectName("Edit_Den");
    ComboBox_Mes = new QComboBox(this);
    ComboBox_Mes->setObjectName("ComboBox_Mes");
    ComboBox_Mes->setEditable(true);
    // A typed text must not join the list: at index 12 findText would accept it and Mesyaz would
    // become 13.
    ComboBox_Mes->setInsertPolicy(QComboBox::NoInsert);
    for (const char *m : Mesyaci)
        ComboBox_Mes->addItem(QString::fromUtf8(m));
    // Clearing the index clears the text too, so the text is set afterwards; Vibrannij_Mesyaz goes
    // by the text and finds item 0.
    ComboBox_Mes->setCurrentIndex(-1);
    ComboBox_Mes->setEditText(QString::fromUtf8(Mesyaci[0]));

    auto *lay = new QHBoxLayout(this);
    lay->addWidget(Edit_Den);
    lay->addWidget(ComboBox_Mes);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    ActionEnter = new QAction(this);
    ActionEnter->setObjectName("ActionEnter");
    ActionEnter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(ActionEnter, &QAction::triggered, this, &TForm_Date::ActionEnterExecute);
    addAction(ActionEnter);
    ActionEsc = new QAction(this);
    ActionEsc->setObjectName("ActionEsc");
    ActionEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(ActionEsc, &QAction::triggered, this, &TForm_Date::ActionEscExecute);
    addAction(ActionEsc);
}

int TForm_Date::Vibrannij_Mesyaz() const
{
    return ComboBox_Mes->findText(ComboBox_Mes->currentText(), Qt::MatchExactly);
}

void TForm_Date::ActionEnterExecute() { accept(); }
void TForm_Date::ActionEscExecute() { reject(); }

void TForm_Date::done(int result)
{
    // The dialog is hidden first, so the user cannot edit the values again; FormHide corrects them
    // instead.
    QDialog::done(result);
    FormHide();
}

void TForm_Date::FormHide()
{
    // An empty text or one beyond the range of an integer counts as
    // non-digit like any other.
    int den = 1;
    // Repeats at most once, as the "1" put in passes the test.
    while (!Chislo_Dnya(Edit_Den->text(), den)) {
        Preduprejdenie("Введено нецифровое значение в настройках");
        Edit_Den->setText(QStringLiteral("1"));
    }
    int mes = Vibrannij_Mesyaz();
    const int posl = Posledni_Den(mes);
    // With 31 entered for April, index 3 gives posl 30, so a warning comes and Den 30 with Mesyaz
    // 4 is stored.
    if (den > posl) {
        Preduprejdenie("Дата не должна быть больше " + std::to_string(posl));
        den = posl;
        Edit_Den->setText(QString::number(den));
    }
    // Only 0 gets here, since a minus sign fails the digit test; it becomes 1 without a warning.
    if (den <= 0) {
        den = 1;
        Edit_Den->setText(QStringLiteral("1"));
    }
    // An unknown month text becomes January without a warning; the limit of 31 used above fits
    // January as well.
    if (mes < 0) {
        mes = 0;
        ComboBox_Mes->setCurrentIndex(0);
    }
    Mesyaz = mes + 1;
    Den = den;
    // The empty executed chart of that date, the whole of it.
    chart_port().RisPustGIDiGDP(0);
    Pusk_Modeli();
}
