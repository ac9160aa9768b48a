#include "core/errors.h"
#include "console/forms/project1.h"

#include <QApplication>
#include <QFile>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "console/diagram.h"
#include "console/forms/form1.h"
#include "console/forms/form_date.h"
#include "console/forms/form_kons.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_spravka.h"
#include "console/forms/form_stanz_nazn.h"
#include "console/forms/form_zadan_dsp.h"
#include "core/app_error.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "platform/files.h"
#include "platform/ports.h"
#include "platform/qt/glavnoe_okno.h"

namespace {

// A box of the start-up: no window exists yet.
void Box_Starta(const std::string &tekst)
{
    Sistemnij_Box(tekst, "Ошибка!", platform::MbIcon::Error);
}

// The first of the five files that is missing is named in a box.
bool Est_Faili()
{
    for (const char *name : {"Pult.bmp", "Data.dat", "Ring.wav", "Msg.wav", "Err.wav"}) {
        if (platform::file_exists(name))
            continue;
        Box_Starta(std::string("Отсутствует файл ") + name);
        return false;
    }
    return true;
}

// The diagram is built from Pult.bmp: a file it cannot take ends the
// start-up like a load error.
bool Pult_Goden()
{
    QFile f(QString::fromStdString(platform::real_name("Pult.bmp")));
    const QByteArray bajti = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (!Kartinka_Pulta(bajti, Razmer_Vida()).isNull())
        return true;
    Box_Starta("Неверный формат файла Pult.bmp");
    Oshibka_Zagruzki = 1;
    return false;
}

} // namespace

bool Project1_Zapusk()
{
    if (!Est_Faili())
        return false;

    QApplication::setApplicationName(QStringLiteral("Zovav ARU"));

    Form1 = new TForm1;
    Form1->FormCreate();
    if (Oshibka_Zagruzki == 1 || !Pult_Goden())
        return false;

    // Every later creation handler reads the tables the console window's
    // creation built; the normative chart uses drawing routines of the
    // executed chart window.
    // An error that escapes a window's creation is shown and the start-up
    // goes on with the next window.
    Pod_Zashitoj([] { Form_Stanz_Nazn = new TForm_Stanz_Nazn; });
    Pod_Zashitoj([] { Form_Spravka = new TForm_Spravka; });
    Pod_Zashitoj([] {
        Form_Nastr = new TForm_Nastr;
        Form_Nastr->FormCreate();
    });
    Pod_Zashitoj([] { Form_Date = new TForm_Date; });
    Pod_Zashitoj([] { Form_Graf_Isp = new TForm_Graf_Isp; });
    Pod_Zashitoj([] { Form_GDP = new TForm_GDP; });
    Pod_Zashitoj([] { Form_Speed = new TForm_Speed; });
    Pod_Zashitoj([] { Form_Zadan_DSP = new TForm_Zadan_DSP; });
    Pod_Zashitoj([] { Form_Kons = new TForm_Kons; });

    if (platform::file_exists("Save.sav"))
        Pusk_Modeli();
    else if (Form_Date)
        Pod_Zashitoj([] { Form_Date->exec(); });

    // The console window is the main window, shown as the loop starts; a
    // chart window or dialog hidden while active gives it the activation
    // back, which switches its keys on again.
    platform::Vozvrat_Aktivnosti(Form1);
    Form1->show();
    return true;
}

int Project1()
{
    if (!Project1_Zapusk())
        return 1;
    const int rc = QApplication::exec();
    TForm1::Osvobodit_Model();
    return rc;
}
