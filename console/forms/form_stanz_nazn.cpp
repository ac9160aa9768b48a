/*
 * Builds a choice of eight destinations from a table and leaves the chosen code in Tag. The radios
 * share one parent, so Qt keeps them exclusive. Closing through done() copies the checked button's
 * code to Tag before the dialog ends, so a caller can read Tag once exec() returns.
 */
#include "console/forms/form_stanz_nazn.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm_Stanz_Nazn *Form_Stanz_Nazn = nullptr;

namespace {
struct Naznachenie {
    const char *caption;
    int tag;
    bool enabled;
};
// The size here, the constructor's loop and RadioButton[8] must agree. A disabled row is shown but
// cannot be picked.
const Naznachenie Naznacheniya[8] = {
    {"Каменноозерск-I", 1, true}, {"Ольхин", 3, false},   {"Гранитов", 5, false},
    {"Сай-Кемер", 7, false},      {"Ветлянск", 14, true}, {"Кырта", 15, true},
    {"Липоватово", 17, true},     {"Малый Тавдинь", 18, true},
};
} // namespace

TForm_Stanz_Nazn::TForm_Stanz_Nazn(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form_Stanz_Nazn");
    setWindowTitle(QString::fromUtf8("Станция назначения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *lay = new QVBoxLayout(this);
    for (int i = 0; i < 8; ++i) {
        const Naznachenie &n = Naznacheniya[i];
        auto *b = new QRadioButton(QString::fromUtf8(n.caption), this);
        b->setObjectName(QString("RadioButton%1").arg(i + 1));
        b->setProperty("Tag", n.tag);
        b->setEnabled(n.enabled);
        lay->addWidget(b);
        RadioButton[i] = b;
    }
    // From here on one radio is checked, so FormClose finds a code; untouched, the answer is 1.
    RadioButton[0]->setChecked(true);
    Button1 = new QPushButton(QString::fromUtf8("ОК"), this);
    Button1->setObjectName("Button1");
    lay->addWidget(Button1, 0, Qt::AlignHCenter);
    connect(Button1, &QPushButton::clicked, this, &TForm_Stanz_Nazn::Button1Click);
    lay->setSizeConstraint(QLayout::SetFixedSize);
}

int TForm_Stanz_Nazn::Tag_Knopki(const QRadioButton *b) { return b->property("Tag").toInt(); }

void TForm_Stanz_Nazn::Button1Click() { accept(); }

void TForm_Stanz_Nazn::FormClose()
{
    for (QRadioButton *b : RadioButton)
        if (b->isChecked())
            Tag = Tag_Knopki(b);
}

void TForm_Stanz_Nazn::done(int result)
{
    // The code is stored for a rejecting result too, so the close icon also gives an answer.
    FormClose();
    QDialog::done(result);
}

void TForm_Stanz_Nazn::keyPressEvent(QKeyEvent *event)
{
    // QDialog would turn a plain Esc into reject(); accepting the event here swallows it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
