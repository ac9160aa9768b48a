// The charts' cost against the 200 microseconds a simulated tenth has at
// x500 (5,000 tenths per real second), on the sample line:
// - the recorder (Ris_Nit_GID) per train-second: a running train, a
//   standing train at the full minute, and a train passing a station (the
//   whole arrival drawing);
// - the speed chart's information line, written for every train on the
//   line once a simulated second;
// - the executed chart window's repaint of a 1600 x 1000 client area; the
//   window repaints at most ten times a real second, so at x500 one repaint
//   falls on 500 tenths.
//
//   bench_charts [Data.dat] [repetitions]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/papka_zamera.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "charts/recorder.h"
#include "charts/skorost.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/topology.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/scripted.h"

namespace fs = std::filesystem;

namespace {

constexpr double SHAG_MKS = 200.0; // a tenth at x500

template <class F>
double Mks(long n, F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i)
        f(i);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
}

void Pechat(const char *chto, double mks)
{
    std::printf("%-52s %9.2f us  %6.3f of a step at x500\n", chto, mks, mks / SHAG_MKS);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path dannie = argc > 1 ? fs::path(argv[1]) : fs::path(ZOVAV_SOURCE_DIR) / "data/line/Data.dat";
    const long n = argc > 2 ? std::atol(argv[2]) : 20000;
    if (!fs::exists(dannie)) {
        std::fprintf(stderr, "no layout file %s\n", dannie.string().c_str());
        return 1;
    }
    const Papka_Zamera papka(dannie, "zovav_bench_charts");
    platform::ScriptedPorts porti;
    porti.sound.output = false;
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki) {
        std::fprintf(stderr, "the layout did not load\n");
        return 1;
    }
    Chas = 10;
    Minuti = 7;
    Form_Graf_Isp = new TForm_Graf_Isp;

    // A station track of station 3 with the section behind it.
    int put_sekz = 0;
    for (int s = 1; s < Kol_Sekz && put_sekz == 0; ++s)
        if (Put_Sekz(s, 1) == 3 && Put_Sekz(s, 0) == 1)
            put_sekz = s;
    const int za = Sled_Sekz_Tiho(put_sekz, 1);

    TRec_Buf_Dvij p;
    p.vid_dvij = 1;
    p.napr = 1;
    p.nom_poezd = 2001;
    p.skorost = 150;
    p.sekz_gol = static_cast<uint16_t>(za);
    p.sekz_hv = static_cast<uint16_t>(za);
    Pechat("recorder, running train", Mks(n, [&](long) {
               p.gid_sost = 0;
               Ris_Nit_GID(p, 0, 0, 2);
           }));
    Sekundi = 0;
    p.sekz_gol = static_cast<uint16_t>(put_sekz);
    Pechat("recorder, standing train at the full minute", Mks(n, [&](long i) {
               p.gid_sost = 2;
               p.gid_metka = 1;
               p.gid_x = static_cast<uint16_t>(X_Tek_Vremeni() - 1 - i % 50);
               p.gid_y = static_cast<uint16_t>(Vich_Visoti(put_sekz, 1));
               Ris_Nit_GID(p, 1, 3, 0);
           }));
    p.sekz_gol = static_cast<uint16_t>(za);
    Pechat("recorder, train passing a station", Mks(n, [&](long i) {
               p.gid_sost = 1;
               p.gid_x = static_cast<uint16_t>(X_Tek_Vremeni() - 20 - i % 50);
               p.gid_y = 100;
               Ris_Nit_GID(p, 0, 0, 2);
           }));

    // The speed charts of one train.
    QImage skorosti = platform::new_picture_bits(SHIRINA_SKOROSTI, 140, 4);
    platform::Canvas holst_skorosti(&skorosti);
    p.km = 700;
    p.dm = 5400;
    Pechat("speed chart, information line of a train", Mks(n, [&](long i) {
               p.skorost = static_cast<uint8_t>(i % 200);
               Info_Stroka_Skorosti(holst_skorosti, 0, p);
           }));

    Form_Graf_Isp->resize(1600, 1000);
    QImage ekran(1600, 1000, QImage::Format_RGB32);
    const long kadrov = std::max(1L, n / 200);
    const double kadr = Mks(kadrov, [&](long) {
        QPainter pn(&ekran);
        Form_Graf_Isp->view()->render(&pn, QPoint(), QRegion(0, 0, 1600, 1000));
    });
    std::printf("%-52s %9.2f us\n", "executed chart window, one repaint of 1600 x 1000", kadr);
    Pechat("  the same per tenth at x500 (10 repaints per 5000)", kadr / 500.0);
    return 0;
}
