/*
 * Owns the four chart pictures with their canvases and passes the simulation's drawing calls on to
 * them. Each Sozdat function takes a saved picture if it fits and otherwise draws a new one, then
 * replaces the canvas; a null canvas pointer means there is no such chart, and the port's drawing
 * methods then do nothing. Changes raise a version number per picture. Within a batch, information
 * lines of the speed chart wait in Stroki_Info and are written before anything that depends on
 * their pixels.
 */
#include "charts/grafiki.h"

#include "charts/gdp.h"
#include "charts/geometriya.h"
#include "charts/recorder.h"
#include "charts/skorost.h"
#include "core/buf_dvij.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "platform/files.h"

#include <QFile>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

QImage Bitmap_GID;
QImage Bitmap_PGD;
QImage Bitmap_GDP;
QImage Bitmap_Speed;
platform::Canvas *Canvas_PGD = nullptr;
platform::Canvas *Canvas_GDP = nullptr;
platform::Canvas *Canvas_Speed = nullptr;
int32_t X_Linii_Vremeni = X_POLUNOCHI;

namespace {

// These own the canvases; the global Canvas pointers only borrow them and must be set again
// whenever an owner is replaced.
std::unique_ptr<platform::Canvas> holst_gid, holst_pgd, holst_gdp, holst_speed;
uint32_t versii[4] = {0, 0, 0, 0};

constexpr platform::TColor SERIJ = 0x808080;
constexpr platform::TColor BELIJ = 0xFFFFFF;

// Reads four bytes, lowest first, so 36 04 00 00 in hex gives 1078.
uint32_t Slovo32(const QByteArray &b, int i)
{
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<uint8_t>(b[i + k]);
    return v;
}

// The file holds every byte its header promises (a write cut short does not).
bool Celij_BMP(const QByteArray &b)
{
    // 54 bytes are the file header and the basic picture header, which hold all the fields read
    // below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return false;
    const int64_t razmer = b.size();
    const int64_t w = static_cast<int32_t>(Slovo32(b, 18));
    // The height is negative in a picture stored top row first. It is widened before abs, so the
    // lowest 32-bit value cannot overflow.
    const int64_t h = std::abs(static_cast<int64_t>(static_cast<int32_t>(Slovo32(b, 22))));
    const int64_t bits = static_cast<uint8_t>(b[28]) | static_cast<uint8_t>(b[29]) << 8;
    // Rows are padded to whole 4-byte words: 2832 pixels of 1 bit are 354 bytes, stored as 356.
    const int64_t stroka = (w * bits + 31) / 32 * 4;
    return Slovo32(b, 2) <= razmer && Slovo32(b, 10) + stroka * h <= razmer;
}

// The picture of a file when it decodes as a palette picture of that size
// and depth; a null image otherwise (the file then counts as missing).
QImage Prochest(const char *imya, int w, int h, int bits)
{
    if (!platform::file_exists(imya))
        return {};
    QFile f(QString::fromStdString(platform::real_name(imya)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    if (!Celij_BMP(b))
        return {};
    QImage k = platform::read_bmp(b);
    if (k.isNull() || k.width() != w || k.height() != h || !platform::is_palette_picture(k))
        return {};
    if (bits == 1) {
        if (platform::picture_bits(k) != 1)
            return {};
        // The plan layer is grey and white whatever the file's two entries.
        return k.convertToFormat(QImage::Format_Mono);
    }
    if (platform::picture_bits(k) > 4)
        return {};
    // Pictures of fewer bits are brought to one byte per pixel, so drawing meets a single format.
    if (k.format() != QImage::Format_Indexed8)
        k = k.convertToFormat(QImage::Format_Indexed8);
    return k;
}

// The previous canvas is destroyed here, so the caller must store the returned pointer in place of
// the old one.
platform::Canvas *Holst(std::unique_ptr<platform::Canvas> &h, QImage &k)
{
    h = std::make_unique<platform::Canvas>(&k);
    return h.get();
}

} // namespace

namespace {

// An information line of the speed charts waiting to be written: its text,
// the brush and font it is written with, its corner, and a rectangle that
// holds every pixel it writes.
struct TStroka_Info {
    bool est = false;
    std::string tekst;
    platform::Brush brush;
    platform::Font font;
    QPoint mesto;
    platform::TRect oblast;
};

std::vector<TStroka_Info> Stroki_Info; // by band
int Paketov = 0;                        // batches under way

bool V_Pryamougolnike(const platform::TRect &r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The canvas gets its brush and font back, because a delayed line may be written in the middle of
// other drawing. Without a chart the line is simply dropped.
void Napisat(TStroka_Info &s)
{
    s.est = false;
    if (!Canvas_Speed)
        return;
    platform::Canvas &c = *Canvas_Speed;
    const platform::Brush brush = c.brush;
    const platform::Font font = c.font;
    c.brush = s.brush;
    c.font = s.font;
    c.TextOut(s.mesto.x(), s.mesto.y(), s.tekst);
    c.brush = brush;
    c.font = font;
}

void Napisat_Vse()
{
    for (TStroka_Info &s : Stroki_Info)
        if (s.est)
            Napisat(s);
}

} // namespace

uint32_t Versiya_Kartinki(TKartinka_Grafika k) { return versii[static_cast<int>(k)]; }
void Kartinka_Izmenena(TKartinka_Grafika k) { ++versii[static_cast<int>(k)]; }

void Sbros_Versij_Kartinok()
{
    for (uint32_t &v : versii)
        v = 0;
}

void Sozdat_GID()
{
    // The scale comes first, because the height on the next line depends on it.
    Masshtab_GID = Slovo_Data(5);
    const int h = Vich_Visoti(0, 0);
    Bitmap_PGD = Prochest("PGD.bmp", SHIRINA_GRAFIKA, h, 1);
    if (Bitmap_PGD.isNull())
        Bitmap_PGD = platform::new_mono_picture(SHIRINA_GRAFIKA, h, SERIJ, BELIJ);
    Canvas_PGD = Holst(holst_pgd, Bitmap_PGD);

    Bitmap_GID = Prochest("GID.bmp", SHIRINA_GRAFIKA, h, 4);
    const bool novij = Bitmap_GID.isNull();
    if (novij)
        Bitmap_GID = platform::new_picture_bits(SHIRINA_GRAFIKA, h, 4);
    Canvas_GID = Holst(holst_gid, Bitmap_GID);
    if (novij) {
        // The lines drawn so far are gone with the picture.
        for (int i = 0; i < Buf_Dvij.Count(); ++i) {
            TRec_Buf_Dvij *p = Buf_Dvij.Items(i);
            p->gid_sost = 0;
            p->gid_x = 0;
            p->gid_y = 0;
        }
        RisPustGIDiGDP(Bitmap_GID, 0);
    }
    X_Linii_Vremeni = X_Tek_Vremeni();
    Kartinka_Izmenena(TKartinka_Grafika::GID);
    Kartinka_Izmenena(TKartinka_Grafika::PGD);
}

void Sozdat_GDP()
{
    // This height also uses Masshtab_GID, which Sozdat_GID sets.
    const int h = Vich_Visoti(0, 4);
    Bitmap_GDP = Prochest("GDP.bmp", SHIRINA_GRAFIKA, h, 4);
    if (Bitmap_GDP.isNull()) {
        Bitmap_GDP = platform::new_picture_bits(SHIRINA_GRAFIKA, h, 4);
        Canvas_GDP = Holst(holst_gdp, Bitmap_GDP);
        RisPustGIDiGDP(Bitmap_GDP, 4);
        // Freight goes first and passenger last, so passenger lines lie on top where they cross.
        for (int g : {2, 3, 0, 1})
            Ris_Nit_GDP(g, *Canvas_GDP);
    } else {
        Canvas_GDP = Holst(holst_gdp, Bitmap_GDP);
    }
    X_Linii_Vremeni = X_Tek_Vremeni();
    Kartinka_Izmenena(TKartinka_Grafika::GDP);
}

void Sozdat_Speed()
{
    // Lines still waiting belong to the old chart and must not be written onto the new one.
    Stroki_Info.clear();
    const int n = Kol_Poezdov(Buf_Dvij);
    // Each train has a band of 110 pixels, with 30 more for the chart: three trains give 360. With
    // no trains the file is not read and the chart is 30 high.
    const int h = 110 * n + 30;
    Bitmap_Speed = n > 0 ? Prochest("Speed.bmp", SHIRINA_SKOROSTI, h, 4) : QImage();
    const bool novij = Bitmap_Speed.isNull();
    if (novij)
        Bitmap_Speed = platform::new_picture_bits(SHIRINA_SKOROSTI, h, 4);
    Canvas_Speed = Holst(holst_speed, Bitmap_Speed);
    if (novij) {
        // A chart drawn new starts at the current second.
        Sek_Graf_Skor = Sekundi + 29;
        Ris_Grafik_Skorosti(*Canvas_Speed, n);
    }
    Kartinka_Izmenena(TKartinka_Grafika::Speed);
}

// The pointers are cleared first, then the canvases go before the pictures they draw on.
void Udalit_Grafiki()
{
    Stroki_Info.clear();
    Canvas_GID = Canvas_PGD = Canvas_GDP = Canvas_Speed = nullptr;
    holst_gid.reset();
    holst_pgd.reset();
    holst_gdp.reset();
    holst_speed.reset();
    Bitmap_GID = Bitmap_PGD = Bitmap_GDP = Bitmap_Speed = QImage();
}

// Whitens two hours (216 pixels) of the plan layer, ending 35 pixels before the current time.
void ClearPGD()
{
    if (!Canvas_PGD)
        return;
    platform::Canvas &c = *Canvas_PGD;
    c.brush.color = BELIJ;
    c.brush.style = platform::BrushStyle::Solid;
    const int x = X_Tek_Vremeni();
    const int left = x - 251;
    const int right = x - 35;
    const int w = Bitmap_PGD.width();
    const int h = Bitmap_PGD.height();
    if (left >= X_POLUNOCHI) {
        c.FillRect(left, 0, right, h);
    } else {
        c.FillRect(0, 0, right, h);
        // The part before midnight lies at the right end of the picture: w - 240 is 2592, one
        // day's width. At 01:00 x is 228 and left is -23, so 0 to 193 and 2569 to 2832 are
        // cleared.
        c.FillRect(w - 240 + left, 0, w, h);
    }
    Kartinka_Izmenena(TKartinka_Grafika::PGD);
}


void TGrafiki_Port::Nachalo_Paketa() { ++Paketov; }

// Each end writes the waiting lines, an inner batch's too; an end without a start does not take
// the count below zero.
void TGrafiki_Port::Konez_Paketa()
{
    Napisat_Vse();
    if (Paketov > 0)
        --Paketov;
}

void TGrafiki_Port::Sdvig_Grafika_Skorosti()
{
    if (!Canvas_Speed)
        return;
    // Waiting lines have to be in the picture before it shifts, since their stored places are
    // those from before the shift.
    if (Nujen_Sdvig_Skorosti())
        Napisat_Vse();
    if (::Sdvig_Grafika_Skorosti(*Canvas_Speed))
        Kartinka_Izmenena(TKartinka_Grafika::Speed);
}

void TGrafiki_Port::Info_Stroka_Skorosti(int r, const TRec_Buf_Dvij &poezd)
{
    if (!Canvas_Speed)
        return;
    // The version rises even if the line only waits, because Kartinka writes waiting lines before
    // it hands the picture out.
    Kartinka_Izmenena(TKartinka_Grafika::Speed);
    // A negative band cannot index Stroki_Info, so it is written at once even within a batch.
    if (Paketov == 0 || r < 0) {
        ::Info_Stroka_Skorosti(*Canvas_Speed, r, poezd);
        return;
    }
    platform::Canvas &c = *Canvas_Speed;
    // The canvas as writing the line leaves it.
    Kisti_Info_Stroki(c, poezd);
    TStroka_Info nov{true, Tekst_Info_Stroki(c, poezd), c.brush, c.font, Mesto_Info_Stroki(r), {}};
    platform::TRect kletka;
    nov.oblast = c.TextRect(nov.mesto.x(), nov.mesto.y(), nov.tekst, &kletka);
    if (Stroki_Info.size() <= static_cast<size_t>(r))
        Stroki_Info.resize(static_cast<size_t>(r) + 1);
    TStroka_Info &s = Stroki_Info[static_cast<size_t>(r)];
    if (s.est) {
        // The new line fills its cell first: a waiting line inside it
        // would leave nothing of its own.
        const bool pokrita = s.oblast.left >= kletka.left && s.oblast.top >= kletka.top &&
                             s.oblast.right <= kletka.right && s.oblast.bottom <= kletka.bottom;
        // If the old line reaches beyond the new cell it is written first. An old text 300 pixels
        // wide under a new cell of 250 would otherwise lose the 50 that should stay visible.
        if (!pokrita)
            Napisat(s);
    }
    s = std::move(nov);
}

void TGrafiki_Port::Tochka_Skorosti(int r, int max_skorost, int skorost, int svetofor)
{
    if (!Canvas_Speed)
        return;
    const int x = Sek_Graf_Skor;
    // The point must end up on top of text issued before it, so a waiting line that covers one of
    // its three pixels is written first. Lines of all bands are tested, not only those of band r.
    for (TStroka_Info &s : Stroki_Info)
        if (s.est && (V_Pryamougolnike(s.oblast, x, Y_Skorosti(r, max_skorost)) ||
                      V_Pryamougolnike(s.oblast, x, Y_Skorosti(r, skorost)) ||
                      V_Pryamougolnike(s.oblast, x, Y_Aspekta(r))))
            Napisat(s);
    ::Tochka_Skorosti(*Canvas_Speed, r, max_skorost, skorost, svetofor);
    Kartinka_Izmenena(TKartinka_Grafika::Speed);
}

void TGrafiki_Port::Udalit_Polosu_Skorosti(int r, int n)
{
    if (!Canvas_Speed)
        return;
    // Waiting lines hold places in the present layout, so they are written before the bands
    // change.
    Napisat_Vse();
    ::Udalit_Polosu_Skorosti(Bitmap_Speed, r, n);
    // The canvas is made anew for the changed picture, which also resets its pen, brush and font.
    Canvas_Speed = Holst(holst_speed, Bitmap_Speed);
    Kartinka_Izmenena(TKartinka_Grafika::Speed);
}

void TGrafiki_Port::Dobav_Polosu_Skorosti(int n)
{
    if (!Canvas_Speed)
        return;
    Napisat_Vse();
    ::Dobav_Polosu_Skorosti(Bitmap_Speed, n);
    Canvas_Speed = Holst(holst_speed, Bitmap_Speed);
    Kartinka_Izmenena(TKartinka_Grafika::Speed);
}

void TGrafiki_Port::Ris_Nit_GID(TRec_Buf_Dvij &poezd, int put, int stanz, int svetofor)
{
    if (!Canvas_GID)
        return;
    ::Ris_Nit_GID(poezd, put, stanz, svetofor);
    Kartinka_Izmenena(TKartinka_Grafika::GID);
}

// Only the line's x moves; no picture changes, so no version is raised.
void TGrafiki_Port::Linii_Vremeni() { X_Linii_Vremeni = X_Tek_Vremeni(); }

// The leading :: picks the free function; without it the method would call itself without end.
void TGrafiki_Port::ClearPGD() { ::ClearPGD(); }

void TGrafiki_Port::RisPustGIDiGDP(int rejim)
{
    if (Bitmap_GID.isNull())
        return;
    ::RisPustGIDiGDP(Bitmap_GID, rejim);
    Kartinka_Izmenena(TKartinka_Grafika::GID);
}

QImage TGrafiki_Port::Kartinka(TKartinka_Grafika k) const
{
    switch (k) {
    case TKartinka_Grafika::GID:
        return Bitmap_GID;
    case TKartinka_Grafika::PGD:
        return Bitmap_PGD;
    case TKartinka_Grafika::Speed:
        // Even this const method writes the waiting lines, so a picture taken in the middle of a
        // batch is complete.
        Napisat_Vse();
        return Bitmap_Speed;
    case TKartinka_Grafika::GDP:
        return Bitmap_GDP;
    }
    return {};
}

void Ustanovit_Grafiki()
{
    // Static, so the installed pointer stays valid after the return, and a second call installs
    // the same object.
    static TGrafiki_Port port;
    install_chart_port(&port);
}
