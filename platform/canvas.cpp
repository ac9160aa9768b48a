#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

namespace platform {
namespace {

// Walks a line from (x1, y1) toward (x2, y2), leaving out the end point.
template <typename F>
void walk_line(int x1, int y1, int x2, int y2, F &&point)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        point(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

int inverse_mask(const QImage &picture) { return (1 << picture_bits(picture)) - 1; }

// A set of pixels gathered before they are drawn, so that a pixel touched
// twice by one figure is drawn once (which matters in the NOT mode).
class PixelSet {
public:
    explicit PixelSet(const QImage &picture) : w_(picture.width()), h_(picture.height()) {}
    void add(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < w_ && y < h_)
            points_.push_back({x, y});
    }
    // A square (width 2) or round (wider) dot of the given width centred on (x, y).
    void add_dot(int x, int y, int width)
    {
        const int lo = -(width / 2);
        const int hi = (width - 1) / 2;
        const double c = (width % 2) ? 0.0 : -0.5;
        const double r2 = (width / 2.0) * (width / 2.0);
        for (int dy = lo; dy <= hi; ++dy)
            for (int dx = lo; dx <= hi; ++dx)
                if (width <= 2 || (dx - c) * (dx - c) + (dy - c) * (dy - c) <= r2)
                    add(x + dx, y + dy);
    }
    // The pixels, each once.
    const std::vector<QPoint> &points()
    {
        std::sort(points_.begin(), points_.end(), [](const QPoint &a, const QPoint &b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
        return points_;
    }

private:
    int w_, h_;
    std::vector<QPoint> points_;
};

// Draws one pen pixel: the given index, or the inverse index in the NOT mode.
void pen_pixel(QImage &picture, const Pen &pen, int x, int y, int index)
{
    if (pen.mode == PenMode::Not) {
        int old = index_at(picture, x, y);
        if (old >= 0)
            set_index(picture, x, y, ~old & inverse_mask(picture));
        return;
    }
    set_index(picture, x, y, index);
}

void draw_set(QImage &picture, const Pen &pen, PixelSet &set)
{
    const int index = nearest_index(picture, pen.color);
    for (const QPoint &p : set.points())
        pen_pixel(picture, pen, p.x(), p.y(), index);
}

// Adds a wide line (both ends included: round ends) to a pixel set.
void add_wide_line(PixelSet &set, int x1, int y1, int x2, int y2, int width)
{
    walk_line(x1, y1, x2, y2, [&](int x, int y) { set.add_dot(x, y, width); });
    set.add_dot(x2, y2, width);
}

void normalise(int &a, int &b)
{
    if (a > b)
        std::swap(a, b);
}

// ---- text ----

struct Glyph {
    int advance = 0;
    std::vector<QPoint> pixels; // set pixels relative to the cell's top-left corner
    QRect bounds;               // of the pixels (empty when none)
};

struct FontKey {
    std::string name;
    int em;
    bool bold;
    bool italic;
    int escapement;
    int cell; // the asked cell height, 0 when the font was given by its em
    bool operator<(const FontKey &o) const
    {
        return std::tie(name, em, bold, italic, escapement, cell) <
               std::tie(o.name, o.em, o.bold, o.italic, o.escapement, o.cell);
    }
};

QFont make_qfont(const std::string &name, int em, bool bold, bool italic)
{
    QFont f(QString::fromStdString(name));
    f.setPixelSize(std::max(1, em));
    f.setBold(bold);
    f.setItalic(italic);
    f.setKerning(false);
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return f;
}

// The em size in pixels of a font by its height rule (see Font).
int em_pixels(const Font &font)
{
    if (font.height < 0)
        return -font.height;
    if (font.height == 0)
        return 11;
    static std::map<std::tuple<std::string, bool, bool>, double> cell_ratio;
    auto key = std::make_tuple(font.name, font.bold, font.italic);
    auto it = cell_ratio.find(key);
    if (it == cell_ratio.end()) {
        QFontMetricsF fm(make_qfont(font.name, 100, font.bold, font.italic));
        it = cell_ratio.emplace(key, (fm.ascent() + fm.descent()) / 100.0).first;
    }
    return std::max(1, static_cast<int>(std::nearbyint(font.height / it->second)));
}

class FaceCache {
public:
    FaceCache(const FontKey &key)
        : font_(make_qfont(key.name, key.em, key.bold, key.italic)), metrics_(font_), escapement_(key.escapement)
    {
        QFontMetricsF f(font_);
        if (key.cell > 0) {
            // A font asked for by its cell height has exactly that cell.
            ascent_ = static_cast<int>(std::nearbyint(key.cell * f.ascent() / (f.ascent() + f.descent())));
            descent_ = key.cell - ascent_;
        } else {
            // The cell: ascent and descent, each rounded up.
            ascent_ = static_cast<int>(std::ceil(f.ascent() - 1e-6));
            descent_ = static_cast<int>(std::ceil(f.descent() - 1e-6));
        }
    }
    int ascent() const { return ascent_; }
    int cell_height() const { return ascent_ + descent_; }
    // How far the pixels of every glyph made so far reach beyond its cell
    // (left of its origin, above the cell, right of its advance, below the
    // cell); 0 when within.
    int reach_left() const { return reach_left_; }
    int reach_up() const { return reach_up_; }
    int reach_right() const { return reach_right_; }
    int reach_down() const { return reach_down_; }
    const Glyph &glyph(char32_t cp)
    {
        // Latin and Cyrillic letters, which are nearly all the program
        // writes, are found by their code point; the map's nodes stay put.
        if (cp < PRYAMO) {
            const Glyph *&g = pryamo_[cp];
            if (g == nullptr)
                g = &lookup(cp);
            return *g;
        }
        return lookup(cp);
    }

private:
    static constexpr char32_t PRYAMO = 0x500;

    const Glyph &lookup(char32_t cp)
    {
        auto it = glyphs_.find(cp);
        if (it != glyphs_.end())
            return it->second;
        const Glyph &g = glyphs_.emplace(cp, render(cp)).first->second;
        if (!g.bounds.isEmpty()) {
            reach_left_ = std::max(reach_left_, -g.bounds.left());
            reach_up_ = std::max(reach_up_, -g.bounds.top());
            reach_right_ = std::max(reach_right_, g.bounds.right() + 1 - g.advance);
            reach_down_ = std::max(reach_down_, g.bounds.bottom() + 1 - cell_height());
        }
        return g;
    }

    Glyph render(char32_t cp) const
    {
        Glyph g;
        const QString s = QString::fromUcs4(&cp, 1);
        g.advance = metrics_.horizontalAdvance(s);
        const int r = g.advance + cell_height() + metrics_.maxWidth() + 2;
        QImage img(2 * r + 1, 2 * r + 1, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(font_);
            p.setPen(Qt::white);
            p.translate(r, r);
            p.rotate(-escapement_ / 10.0);
            p.drawText(0, ascent_, s);
        }
        for (int y = 0; y < img.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(line[x]) >= 128) {
                    g.pixels.push_back({x - r, y - r});
                    g.bounds |= QRect(x - r, y - r, 1, 1);
                }
        }
        return g;
    }

    QFont font_;
    QFontMetrics metrics_;
    int escapement_;
    int ascent_ = 0;
    int descent_ = 0;
    int reach_left_ = 0, reach_up_ = 0, reach_right_ = 0, reach_down_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::vector<const Glyph *> pryamo_ = std::vector<const Glyph *>(PRYAMO, nullptr);
};

FaceCache &face(const Font &font)
{
    // The face of the font asked for last, by the fields that choose it:
    // texts come in runs of one font.
    static Font last;
    static FaceCache *last_face = nullptr;
    if (last_face != nullptr && font.height == last.height && font.escapement == last.escapement &&
        font.bold == last.bold && font.italic == last.italic && font.name == last.name)
        return *last_face;
    init_fonts();
    static std::map<FontKey, std::unique_ptr<FaceCache>> faces;
    FontKey key{font.name, em_pixels(font), font.bold, font.italic, font.escapement % 3600, std::max(font.height, 0)};
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.emplace(key, std::make_unique<FaceCache>(key)).first;
    last = font;
    last_face = it->second.get();
    return *last_face;
}

// Calls f for each code point of well-formed UTF-8; false at the first
// byte that is not (f has then been called for those before it).
template <typename F>
bool each_code_point(const std::string &text, F &&f)
{
    const auto *b = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = b[i];
        if (c < 0x80) {
            f(static_cast<char32_t>(c));
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(len) > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((b[i + static_cast<size_t>(k)] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b[i + static_cast<size_t>(k)] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        f(cp);
        i += static_cast<size_t>(len);
    }
    return true;
}

// The code points of well-formed UTF-8; false at the first byte that is not.
bool decode_utf8(const std::string &text, std::u32string &out)
{
    out.resize(text.size());
    size_t k = 0;
    const bool ok = each_code_point(text, [&](char32_t cp) { out[k++] = cp; });
    out.resize(k);
    return ok;
}

// The code points of a text into `cps`.
void code_points(const std::string &text, std::u32string &cps)
{
    if (decode_utf8(text, cps))
        return;
    // Malformed bytes become what Qt makes of them.
    const QList<uint> u = QString::fromStdString(text).toUcs4();
    cps.assign(u.begin(), u.end());
}

// The advance of the code points in the face.
int advance_of(FaceCache &fc, const std::u32string &cps)
{
    int w = 0;
    for (char32_t cp : cps)
        w += fc.glyph(cp).advance;
    return w;
}

// The upright font of a font.
const Font &upright_of(const Font &font)
{
    if (font.escapement == 0)
        return font;
    static Font upright;
    upright = font;
    upright.escapement = 0;
    return upright;
}

} // namespace

void Font::set_size(int points) { height = -static_cast<int>(std::nearbyint(points * 96.0 / 72.0)); }

int Font::size() const
{
    return static_cast<int>(std::nearbyint(std::abs(height) * 72.0 / 96.0));
}

Canvas::Canvas(QImage *picture) : picture_(picture) {}

void Canvas::MoveTo(int x, int y) { pen_pos = QPoint(x, y); }

void Canvas::LineTo(int x, int y)
{
    const int x1 = pen_pos.x();
    const int y1 = pen_pos.y();
    pen_pos = QPoint(x, y);
    QImage &pic = *picture_;
    if (pen.width > 1) {
        PixelSet set(pic);
        add_wide_line(set, x1, y1, x, y, pen.width);
        draw_set(pic, pen, set);
        return;
    }
    const int fg = nearest_index(pic, pen.color);
    if (pen.style == PenStyle::Solid) {
        walk_line(x1, y1, x, y, [&](int px, int py) { pen_pixel(pic, pen, px, py, fg); });
        return;
    }
    // Dotted: three pixels on, three off; the gaps take the brush colour
    // unless the brush is clear.
    const int bg = nearest_index(pic, brush.color);
    int n = 0;
    walk_line(x1, y1, x, y, [&](int px, int py) {
        if (n % 6 < 3)
            pen_pixel(pic, pen, px, py, fg);
        else if (brush.style == BrushStyle::Solid)
            pen_pixel(pic, pen, px, py, bg);
        ++n;
    });
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    normalise(x1, x2);
    normalise(y1, y2);
    if (x2 <= x1 || y2 <= y1)
        return;
    PixelSet set(*picture_);
    // The inside of a figure is drawn in the pen's mode
    // (FillRect alone ignores the mode): in the NOT mode it joins the border's
    // pixels, so that a pixel under both is inverted once.
    if (pen.mode == PenMode::Not && brush.style == BrushStyle::Solid) {
        for (int y = y1 + 1; y < y2 - 1; ++y)
            for (int x = x1 + 1; x < x2 - 1; ++x)
                set.add(x, y);
    } else {
        FillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    }
    const int r = x2 - 1;
    const int b = y2 - 1;
    if (pen.width > 1) {
        add_wide_line(set, x1, y1, r, y1, pen.width);
        add_wide_line(set, r, y1, r, b, pen.width);
        add_wide_line(set, r, b, x1, b, pen.width);
        add_wide_line(set, x1, b, x1, y1, pen.width);
    } else {
        for (int x = x1; x <= r; ++x) {
            set.add(x, y1);
            set.add(x, b);
        }
        for (int y = y1; y <= b; ++y) {
            set.add(x1, y);
            set.add(r, y);
        }
    }
    draw_set(*picture_, pen, set);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2)
{
    if (brush.style == BrushStyle::Clear)
        return;
    QImage &pic = *picture_;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, pic.width());
    y2 = std::min(y2, pic.height());
    const int index = nearest_index(pic, brush.color);
    if (pic.format() == QImage::Format_Mono) {
        // One bit per pixel, the leftmost the highest: the whole bytes of a
        // row at once, the bits of the bytes at its ends by mask.
        const uchar fill = (index & 1) ? 0xFF : 0x00;
        for (int y = y1; y < y2 && x1 < x2; ++y) {
            uchar *line = pic.scanLine(y);
            int x = x1;
            for (; x < x2 && (x & 7) != 0; ++x)
                set_index(pic, x, y, index);
            const int whole = (x2 - x) / 8;
            std::fill(line + x / 8, line + x / 8 + whole, fill);
            for (x += 8 * whole; x < x2; ++x)
                set_index(pic, x, y, index);
        }
        return;
    }
    // One byte per pixel: each row filled at once.
    for (int y = y1; y < y2 && x1 < x2; ++y) {
        uchar *line = pic.scanLine(y);
        std::fill(line + x1, line + x2, static_cast<uchar>(index));
    }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    normalise(x1, x2);
    normalise(y1, y2);
    if (x2 <= x1 || y2 <= y1)
        return;
    const double cx = (x1 + x2 - 1) / 2.0;
    const double cy = (y1 + y2 - 1) / 2.0;
    const double rx = (x2 - x1) / 2.0;
    const double ry = (y2 - y1) / 2.0;
    auto inside = [&](int x, int y) {
        const double u = (x - cx) / rx;
        const double v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
    const int w = std::max(1, pen.width);
    QImage &pic = *picture_;
    const int fill = nearest_index(pic, brush.color);
    PixelSet border(pic);
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if (!inside(x, y))
                continue;
            bool edge = false;
            for (int d = 1; d <= w && !edge; ++d)
                edge = !inside(x - d, y) || !inside(x + d, y) || !inside(x, y - d) || !inside(x, y + d);
            if (edge)
                border.add(x, y);
            else if (brush.style == BrushStyle::Solid)
                pen_pixel(pic, pen, x, y, fill);
        }
    }
    draw_set(pic, pen, border);
}

void Canvas::FloodFill(int x, int y, TColor surface)
{
    QImage &pic = *picture_;
    if (brush.style == BrushStyle::Clear)
        return;
    const int target = nearest_index(pic, surface);
    const int fill = nearest_index(pic, brush.color);
    if (index_at(pic, x, y) != target || fill == target)
        return;
    std::vector<QPoint> stack{{x, y}};
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        int l = p.x();
        const int row = p.y();
        if (index_at(pic, l, row) != target)
            continue;
        while (index_at(pic, l - 1, row) == target)
            --l;
        int r = l;
        for (; index_at(pic, r, row) == target; ++r)
            set_index(pic, r, row, fill);
        for (int ny : {row - 1, row + 1}) {
            bool in_run = false;
            for (int i = l; i < r; ++i) {
                const bool t = index_at(pic, i, ny) == target;
                if (t && !in_run)
                    stack.push_back({i, ny});
                in_run = t;
            }
        }
    }
}

TColor Canvas::Pixel(int x, int y) const { return colour_at(*picture_, x, y); }

void Canvas::SetPixel(int x, int y, TColor colour) { set_index(*picture_, x, y, nearest_index(*picture_, colour)); }

namespace {

// Sets palette indices straight into a picture's rows, as set_index does
// (outside the picture nothing), without looking the row up again for each
// pixel: text is stamped pixel by pixel, many times a second at x500.
class Indeksi_Kartinki {
public:
    explicit Indeksi_Kartinki(QImage &k)
        : bits_(k.bits()), v_stroke_(k.bytesPerLine()), w_(k.width()), h_(k.height()),
          mono_(k.format() == QImage::Format_Mono)
    {
    }
    void set(int x, int y, int index) const
    {
        if (x >= 0 && y >= 0 && x < w_ && y < h_)
            set_index_in_row(bits_ + static_cast<qsizetype>(y) * v_stroke_, mono_, x, index);
    }

private:
    uchar *bits_;
    qsizetype v_stroke_;
    int w_, h_;
    bool mono_;
};

} // namespace

void Canvas::TextOut(int x, int y, const std::string &text)
{
    FaceCache &fc = face(font);
    QImage &pic = *picture_;
    static std::u32string cps;
    code_points(text, cps);
    const double theta = (font.escapement % 3600) / 1800.0 * std::numbers::pi;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    if (brush.style == BrushStyle::Solid) {
        const int w = font.escapement == 0 ? advance_of(fc, cps) : TextWidth(text);
        const int h = fc.cell_height();
        const int bg = nearest_index(pic, brush.color);
        if (font.escapement % 3600 == 0) {
            FillRect(x, y, x + w, y + h);
        } else {
            // The rotated cell: pixels whose position falls inside it.
            const Indeksi_Kartinki fon(pic);
            const int reach = w + h + 1;
            for (int py = y - reach; py <= y + reach; ++py)
                for (int px = x - reach; px <= x + reach; ++px) {
                    const double dx = px - x;
                    const double dy = py - y;
                    const double u = dx * c - dy * s;
                    const double v = dx * s + dy * c;
                    if (u > -0.5 && u <= w - 0.5 && v > -0.5 && v <= h - 0.5)
                        fon.set(px, py, bg);
                }
        }
    }
    const Indeksi_Kartinki tekst(pic);
    const int fg = nearest_index(pic, font.color);
    int advance = 0;
    for (char32_t cp : cps) {
        const Glyph &g = fc.glyph(cp);
        const int ox = x + static_cast<int>(std::nearbyint(advance * c));
        const int oy = y - static_cast<int>(std::nearbyint(advance * s));
        for (const QPoint &p : g.pixels)
            tekst.set(ox + p.x(), oy + p.y(), fg);
        advance += g.advance;
    }
}

TRect Canvas::TextRect(int x, int y, const std::string &text, TRect *cell) const
{
    FaceCache &fc = face(upright_of(font));
    // Measuring makes every glyph of the text, so the face's reach covers them.
    const int w = TextWidth(text);
    const int h = fc.cell_height();
    if (cell != nullptr)
        *cell = {x, y, x + w, y + h};
    if (font.escapement % 3600 != 0)
        return {x - (1 << 20), y - (1 << 20), x + (1 << 20), y + (1 << 20)};
    // Each glyph's pixels lie within its advance and the cell, widened by
    // the face's reach.
    return {x - fc.reach_left(), y - fc.reach_up(), x + w + fc.reach_right(), y + h + fc.reach_down()};
}

int Canvas::TextWidth(const std::string &text) const
{
    FaceCache &fc = face(upright_of(font));
    int w = 0;
    if (each_code_point(text, [&](char32_t cp) { w += fc.glyph(cp).advance; }))
        return w;
    static std::u32string cps;
    code_points(text, cps);
    return advance_of(fc, cps);
}

int Canvas::TextHeight(const std::string &) const { return face(upright_of(font)).cell_height(); }

void Canvas::CopyRect(const TRect &d, const Canvas &src, const TRect &s)
{
    const int dw = d.right - d.left;
    const int dh = d.bottom - d.top;
    const int sw = s.right - s.left;
    const int sh = s.bottom - s.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    QImage &dst = *picture_;
    // Copying within one picture reads from a copy of the source rectangle
    // (what lies outside the picture is not copied, as before).
    const bool sam = src.picture_ == picture_;
    const QRect iz = sam ? QRect(s.left, s.top, sw, sh) & dst.rect() : QRect();
    const QImage from = sam ? dst.copy(iz) : *src.picture_;
    // Source coordinates in `from`.
    const int ox = sam ? iz.left() : 0;
    const int oy = sam ? iz.top() : 0;
    std::vector<int> map(static_cast<size_t>(std::max(from.colorCount(), 1)), -1);
    const auto bajt = [](const QImage &p) { return p.format() != QImage::Format_Mono && p.depth() == 8; };
    if (dw == sw && dh == sh && bajt(dst) && bajt(from)) {
        // Unscaled between pictures of one byte per pixel: row by row, over
        // the columns that lie inside both pictures (source column
        // x + sdvig).
        const int sdvig = s.left - d.left - ox;
        const int x0 = std::max({d.left, 0, -sdvig});
        const int x1 = std::min({d.right, dst.width(), from.width() - sdvig});
        const int y1 = std::min(d.bottom, dst.height());
        const int kol = static_cast<int>(map.size());
        for (int y = std::max(d.top, 0); y < y1; ++y) {
            const int sy = s.top + (y - d.top) - oy;
            if (sy < 0 || sy >= from.height())
                continue;
            const uchar *sl = from.constScanLine(sy);
            uchar *dl = dst.scanLine(y);
            for (int x = x0; x < x1; ++x) {
                const int i = sl[x + sdvig];
                if (i >= kol)
                    continue;
                if (map[i] < 0)
                    map[i] = nearest_index(dst, from_qrgb(from.color(i)));
                dl[x] = static_cast<uchar>(map[i]);
            }
        }
        return;
    }
    for (int y = std::max(d.top, 0); y < std::min(d.bottom, dst.height()); ++y) {
        const int sy = s.top + static_cast<int>((static_cast<long>(y - d.top) * sh) / dh) - oy;
        for (int x = std::max(d.left, 0); x < std::min(d.right, dst.width()); ++x) {
            const int sx = s.left + static_cast<int>((static_cast<long>(x - d.left) * sw) / dw) - ox;
            const int i = index_at(from, sx, sy);
            if (i < 0 || i >= static_cast<int>(map.size()))
                continue;
            if (map[i] < 0)
                map[i] = nearest_index(dst, from_qrgb(from.color(i)));
            set_index(dst, x, y, map[i]);
        }
    }
}

void LineDDA(int x1, int y1, int x2, int y2, const std::function<void(int, int)> &point)
{
    walk_line(x1, y1, x2, y2, point);
}

void init_fonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && !QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "zovav";
        static char *argv[] = {name, nullptr};
        // A process without an application object shows no windows: it
        // draws headless unless told otherwise.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Microsoft Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("Small Fonts", "DejaVu Sans");
    QFont::insertSubstitution("Small Font", "DejaVu Sans");
}

} // namespace platform
