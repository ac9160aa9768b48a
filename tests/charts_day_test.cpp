// The charts over a whole day of the sample line played by the trainee of
// the test support: at the end of the day the executed chart holds the line
// of every train that ran, and the chart files are written with their sizes
// and palettes (GID.bmp, PGD.bmp, Speed.bmp and, while it is missing,
// GDP.bmp).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "charts/recorder.h"
#include "console/nastr.h"
#include "core/buf_dvij.h"
#include "core/model.h"
#include "core/state_image.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "platform/files.h"
#include "tests/support/den.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::TColor;

// The chart interface over the real pictures, noting the points at which
// each train's line was drawn: after a recorder step that moved the line's
// end, the end shows the train's colour.
class Nablyudatel : public TGrafiki_Port {
public:
    void Ris_Nit_GID(TRec_Buf_Dvij &poezd, int put, int stanz, int svetofor) override
    {
        const int x = poezd.gid_x;
        const int y = poezd.gid_y;
        TGrafiki_Port::Ris_Nit_GID(poezd, put, stanz, svetofor);
        if (put > 0)
            na_puti.insert(poezd.nom_poezd);
        if (poezd.gid_x == 0 || (poezd.gid_x == x && poezd.gid_y == y))
            return;
        const TColor zvet = Zvet_Sostava(poezd.tip_sostav);
        if (Svoj_Zvet(Bitmap_GID, poezd.gid_x, poezd.gid_y, zvet))
            tochki[poezd.nom_poezd].push_back({poezd.gid_x, poezd.gid_y, zvet});
    }

    static bool Svoj_Zvet(const QImage &k, int x, int y, TColor zvet)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (x + dx >= 0 && x + dx < k.width() && y + dy >= 0 && y + dy < k.height() &&
                    platform::colour_at(k, x + dx, y + dy) == zvet)
                    return true;
        return false;
    }

    struct TTochka {
        int x, y;
        TColor zvet;
    };
    std::map<int, std::vector<TTochka>> tochki; // by train number
    std::set<int> na_puti;                       // trains seen on a station track
};

class Grafiki_Dnya : public Engine_Test {
protected:
    void TearDown() override
    {
        install_chart_port(nullptr);
        Udalit_Grafiki();
        Engine_Test::TearDown();
    }
};

TEST_F(Grafiki_Dnya, AfterTheDayTheChartHoldsEveryTrainAndTheFilesAreWritten)
{
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    Nastr_Sozdanie(false);
    Sozdat_GID();
    Sozdat_GDP();
    Sozdat_Speed();
    Nablyudatel port;
    install_chart_port(&port);

    // The day up to its last tenth, before midnight clears its morning.
    const TItogi_Dnya it = Den_Na_Linii(864000 - 1, false);
    ASSERT_EQ(Chas * 3600 + Minuti * 60 + Sekundi, 86399);
    ASSERT_GT(it.voshlo, 10);
    ASSERT_FALSE(port.na_puti.empty());

    // The close handler writes the pictures.
    Model_Zagrujena = true;
    Sohranyat = 1;
    ASSERT_FALSE(platform::file_exists("GDP.bmp"));
    Zapis_pri_Zakritii();
    const std::vector<TColor> palitra16 = platform::default_palette(4);
    struct Fajl {
        const char *imya;
        int w, h, bits;
        std::vector<TColor> palitra;
    };
    const int n = Kol_Poezdov(Buf_Dvij);
    for (const Fajl &f : {Fajl{"GID.bmp", SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 4, palitra16},
                          {"GDP.bmp", SHIRINA_GRAFIKA, Vich_Visoti(0, 4), 4, palitra16},
                          {"Speed.bmp", SHIRINA_SKOROSTI, 110 * n + 30, 4, palitra16},
                          {"PGD.bmp", SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 1, {0x808080, 0xFFFFFF}}}) {
        const std::string b = Read_File(f.imya);
        ASSERT_GT(b.size(), 54u) << f.imya;
        EXPECT_EQ(static_cast<uint8_t>(b[28]), f.bits) << f.imya;
        const QImage k = platform::read_bmp_file(f.imya);
        EXPECT_EQ(k.size(), QSize(f.w, f.h)) << f.imya;
        EXPECT_EQ(platform::palette_of(k), f.palitra) << f.imya;
    }

    // Every train that stood on or passed a station track drew its line,
    // and GID.bmp still shows it in the train's colour at one of its points
    // at least (later lines may cover the others).
    const QImage gid = platform::read_bmp_file("GID.bmp");
    std::vector<int> bez_linii, steriti;
    for (int nomer : port.na_puti) {
        const auto t = port.tochki.find(nomer);
        if (t == port.tochki.end()) {
            // A train still on its first track has not drawn yet.
            bool eshe_na_puti = false;
            for (int i = 0; i < Buf_Dvij.Count(); ++i)
                eshe_na_puti = eshe_na_puti || (Buf_Dvij.Items(i)->nom_poezd == nomer && Buf_Dvij.Items(i)->gid_x == 0);
            if (!eshe_na_puti)
                bez_linii.push_back(nomer);
            continue;
        }
        bool vidna = false;
        for (const auto &p : t->second)
            vidna = vidna || Nablyudatel::Svoj_Zvet(gid, p.x, p.y, p.zvet);
        if (!vidna)
            steriti.push_back(nomer);
    }
    EXPECT_TRUE(bez_linii.empty()) << bez_linii.size() << " trains on a track drew no line, the first "
                                   << bez_linii.front();
    EXPECT_TRUE(steriti.empty()) << steriti.size() << " trains' lines are not on GID.bmp, the first "
                                 << steriti.front();
    EXPECT_GT(port.tochki.size(), 10u);
    EXPECT_TRUE(it.oshibki.empty()) << it.oshibki.front();
}

} // namespace
