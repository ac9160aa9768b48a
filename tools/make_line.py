#!/usr/bin/env python3
"""Builds the sample line into data/line/ (Data.dat, Pult.bmp, Ring.wav,
Msg.wav, Err.wav) and the pictures built into the console window into
console/sprites.{h,cpp}.  The line itself is described in
tools/line/description.py; this program derives the topology, lamps,
routes, diagram, stopping points, timetable and plan from it.

Usage: tools/make_line.py [output root]   (default: the parent of tools/, the
repository; .ci/run writes into a scratch directory and compares)
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "line"))
import description as D  # noqa: E402
import glyphs as G  # noqa: E402

OFF = 140            # fragments stand in Pult.bmp this many rows lower than on the diagram
PULT_W, PULT_H = 1280, 1024 + OFF
FIRST_FRAGMENT_LAMP = 270
KOL_SEKZ = 351
KOL_GRUPP = 34

PALETTE = [
    (0x00, 0x00, 0x00), (0x50, 0x80, 0x50), (0x28, 0x40, 0x28), (0x40, 0x40, 0x40),
    (0x20, 0x20, 0x20), (0x48, 0x60, 0x48), (0xFF, 0xFF, 0x80), (0x80, 0x80, 0x40),
    (0xA8, 0xC0, 0x68), (0xFF, 0x00, 0x00), (0x80, 0x00, 0x00), (0x68, 0x40, 0x28),
    (0x00, 0xFF, 0x00), (0x00, 0x80, 0x00), (0x28, 0xC0, 0x28), (0x00, 0xFF, 0xFF),
]
BLACK, BG, LAMP, LAMP_ON_BLACK, LAMP_ON_BG, MARKER = 0, 1, 3, 4, 5, 12
# Rows between the tracks of a small station: room for the diagonal lamp of
# a switch's diverging branch to lean visibly between two track bands.
SMALL_ROW = 20

# Lamps that the engine knows by number; the free lamps of the fragments
# are given out around them.
FIXED_LAMPS = {270, 271, 288, 289, 298, 299, 307, 308, 309, 311, 312, 344,
               605, 606, 607, 608, 609, 610, 611, 612}
BRANCH_BLOCK_LAMP = 438      # lamps of line section 11: blocks 438..463,
BRANCH_ARROW_CH = 464        # arrows toward Ельдагир 464, 465,
BRANCH_ARROW_NCH = 466       # arrows toward Сай-Кемер 466, 467


class Picture:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.pix = bytearray([fill]) * (w * h)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.pix[y * self.w + x] = c

    def get(self, x, y):
        return self.pix[y * self.w + x]

    def fill(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, c)


def bmp4(pic, palette):
    """A genuine 4-bit uncompressed BMP."""
    row = ((pic.w + 7) // 8) * 4
    data = bytearray()
    for y in range(pic.h - 1, -1, -1):
        line = bytearray(row)
        for x in range(pic.w):
            v = pic.get(x, y)
            if x % 2 == 0:
                line[x // 2] |= v << 4
            else:
                line[x // 2] |= v
        data += line
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(pal)
    head = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, pic.w, pic.h, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    return head + info + pal + bytes(data)


# ---------------------------------------------------------------- the model

class Sec:
    def __init__(self, n, metres, vp, vg, vb=0, name=""):
        self.n, self.m, self.vp, self.vg, self.vb, self.name = n, metres, vp, vg, vb, name
        self.gn = self.pn = self.mn = self.gc = self.pc = self.mc = 0
        self.bok = self.svn = self.svc = 0

    def words(self):
        return [self.gn, self.pn, self.mn, self.gc, self.pc, self.mc, self.m, self.bok,
                self.svn, self.svc, self.vp, self.vg, self.vb]


class Line:
    def __init__(self):
        self.sec = {}
        self.put = []          # (sekz, perv_lamp, kol_lamp, stanz, put, tip, otstup, comment)
        self.strelki = []      # (sekz, gruppa, stanz, common, plus, minus)
        self.sekz_lamp = []    # (sekz, lamp)
        self.mig = []          # lamps that can blink
        self.zakr = []         # (lamp, sekz)
        self.routes_p = {}     # station -> list of (b1, b2, mig1, mig2, pered, posl, groups)
        self.routes_m = {}
        self.lamps = {}        # lamp -> (x, y, forma), Pult coordinates
        self.pic = Picture(PULT_W, PULT_H, BG)
        self.next_lamp = FIRST_FRAGMENT_LAMP + 2
        self.next_group = 1
        self.fragm = {}        # station -> dict of the fragment record
        self.bbox = None
        self.ends = {}         # station -> (left x, right x) where the lines join
        self.signal_comment = {}
        self.branch_lamps = set(range(BRANCH_BLOCK_LAMP, BRANCH_ARROW_NCH + 2))

    # numbers
    def lamp(self, fixed=None):
        if fixed is not None:
            return fixed
        while (self.next_lamp in FIXED_LAMPS or self.next_lamp in self.branch_lamps):
            self.next_lamp += 1
        n = self.next_lamp
        self.next_lamp += 1
        return n

    def lamp_run(self, count):
        """count consecutive free lamp numbers; returns the first."""
        while any(self._reserved(self.next_lamp + i) for i in range(count)):
            self.next_lamp += 1
        n = self.next_lamp
        self.next_lamp += count
        return n

    def _reserved(self, n):
        return n in FIXED_LAMPS or n in self.branch_lamps

    def group(self):
        if self.next_group == 24:
            self.next_group += 1
        g = self.next_group
        self.next_group += 1
        return g

    def S(self, n, metres, limits=(80, 80), vb=0, name=""):
        assert n not in self.sec, n
        s = Sec(n, metres, limits[0], limits[1], vb, name)
        self.sec[n] = s
        return s

    # drawing, in diagram coordinates
    def _touch(self, x1, y1, x2, y2):
        b = self.bbox
        self.bbox = [min(b[0], x1), min(b[1], y1), max(b[2], x2), max(b[3], y2)] if b else [x1, y1, x2, y2]

    def fill(self, x1, y1, x2, y2, c):
        self._touch(x1, y1, x2, y2)
        self.pic.fill(x1, y1 + OFF, x2, y2 + OFF, c)

    def put_px(self, x, y, c):
        self._touch(x, y, x, y)
        self.pic.put(x, y + OFF, c)

    def hband(self, x1, x2, y):
        self.fill(min(x1, x2), y - 2, max(x1, x2), y + 2, BLACK)

    def vband(self, x, y1, y2):
        self.fill(x - 2, min(y1, y2), x + 2, max(y1, y2), BLACK)

    def _lamp_box(self, n, x, y, w, h, forma, corner):
        assert n not in self.lamps, n
        self.fill(x, y, x + w - 1, y + h - 1, LAMP)
        for cx, cy in ((x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)):
            self.put_px(cx, cy, corner)
        self.lamps[n] = (x, y + OFF, forma)

    def lamp_h(self, n, x, y, w):
        """A bar lamp on a track band whose middle row is y."""
        assert 1 <= w <= 45, (n, w)
        self._lamp_box(n, x, y - 1, w, 3, w, LAMP_ON_BLACK)
        return n

    def lean_band(self, y1, dy, gap, centre):
        """A black band five columns wide over the rows y1 .. y1 + dy x gap,
        row k centred on the column centre(k)."""
        for k in range(gap + 1):
            c = centre(k)
            self.fill(c - 2, y1 + dy * k, c + 2, y1 + dy * k, BLACK)

    def branch(self, n, px, y1, y2, dx):
        """The diverging branch of a switch: a black band leaving the track
        band of row y1 at the switch point px and running at the slope of
        the diagonal lamps (4 rows down per column) toward the track band of
        row y2, dx = +1 to the right, -1 to the left; on it the diagonal lamp
        n.  Returns the x where the branch meets row y2."""
        dy = 1 if y2 > y1 else -1
        gap = abs(y2 - y1)
        blocks = (gap - 3) // 4          # lamp rows from the edge of one band to the other
        assert blocks >= 1, (n, gap)
        steps = blocks - 1
        # rows k = 0 .. gap from row y1; the lamp covers k = 2 .. 1 + 4 blocks
        def centre(k):
            return px + dx * min(max((k - 2) // 4, 0), steps)
        self.lean_band(y1, dy, gap, centre)
        rows = [y1 + dy * k for k in range(2, 2 + 4 * blocks)]
        cols = [centre(k) for k in range(2, 2 + 4 * blocks)]
        x0, y0 = min(cols) - 1, min(rows)
        falls_right = dx * dy > 0
        forma = (103 if falls_right else 203) + steps
        assert n not in self.lamps, n
        for m in range(blocks):
            bx = x0 + m if falls_right else x0 + steps - m
            by = y0 + 4 * m
            self.fill(bx, by, bx + 2, by + 3, LAMP)
            if m < steps:            # the half tones in the notches of the staircase
                if falls_right:
                    self.put_px(bx, by + 4, LAMP_ON_BLACK)
                    self.put_px(bx + 3, by + 3, LAMP_ON_BLACK)
                else:
                    self.put_px(bx - 1, by + 3, LAMP_ON_BLACK)
                    self.put_px(bx + 2, by + 4, LAMP_ON_BLACK)
        top = x0 if falls_right else x0 + steps
        bottom = x0 + steps if falls_right else x0
        for cx in (top, top + 2):
            self.put_px(cx, y0, LAMP_ON_BLACK)
        for cx in (bottom, bottom + 2):
            self.put_px(cx, y0 + 4 * blocks - 1, LAMP_ON_BLACK)
        self.lamps[n] = (x0, y0 + OFF, forma)
        return centre(gap)

    def signal(self, n, x, y, comment):
        """A signal lamp (5 x 3) in a black frame, top-left of the lamp at (x, y)."""
        self.fill(x - 1, y - 1, x + 5, y + 3, BLACK)
        self._lamp_box(n, x, y, 5, 3, 5, LAMP_ON_BLACK)
        self.signal_comment[n] = comment
        return n

    def text(self, s, x, y):
        def put(px, py, c):
            self.put_px(px, py, c)
        G.draw_text(put, G.NAME_FONT, s, x, y, BLACK)

    def begin_fragment(self):
        self.bbox = None

    def end_fragment(self, k, vid, razr_ch=0, razr_nch=0, sign=0):
        x, y = D.POSITION[k]
        b = self.bbox
        self.fragm[k] = dict(x1=b[0] - 1, y1=b[1] + OFF - 1, x2=b[2] + 1, y2=b[3] + OFF + 1,
                             xb=x, yb=y + OFF, vid=vid, dop=0, nomer=0,
                             razr_ch=razr_ch, razr_nch=razr_nch, sign=sign)


L = Line()


def track_lamps(x1, x2, y, count=3):
    """A row of lamps along a track from x1 to x2; returns the first lamp."""
    width = (x2 - x1 + 1 - 2 * (count + 1)) // count
    first = L.lamp_run(count)
    for i in range(count):
        L.lamp_h(first + i, x1 + 2 + i * (width + 2), y, width)
    return first


def add_put(sekz, perv, kol, st, put, tip, comment, otstup=0):
    L.put.append([sekz, perv, kol, st, put, tip, otstup, comment])


def track_name(code):
    if code == 101:
        return "IА"
    if code > 100:
        return "%dА" % (code - 100)
    return "I" if code == 1 else str(code)


def zakr(lamp, sekz):
    L.zakr.append((lamp, sekz))


# ------------------------------------------------------- small stations

def small_station(k):
    """A station worked from the keypad: a ladder of switches in each throat."""
    tracks = D.SMALL[k]
    x, y = D.POSITION[k]
    i1 = tracks.index(1)
    above = tracks[:i1]
    below = tracks[i1 + 1:]
    row = {t: y + SMALL_ROW * (i - i1) for i, t in enumerate(tracks)}
    num = iter(range(D.SMALL_FIRST[k], D.SMALL_FIRST[k] + 20))
    # throat lengths that give every track the same path length
    if above and len(below) == 2:
        la, lb, lbb, lc = 150, 250, 120, 130
        abok = 400
    elif above and len(below) == 1:
        la, lb, lbb, lc, abok = 150, 150, 0, 0, 300
    elif above:
        la, lb, lbb, lc, abok = 200, 0, 0, 0, 0
    elif len(below) == 2:
        la, lb, lbb, lc, abok = 0, 250, 120, 130, 0
    else:
        la, lb, lbb, lc, abok = 0, 200, 0, 0, 0
    n_sw = (1 if above else 0) + (1 if below else 0)
    cells = n_sw + (1 if len(below) == 2 else 0)
    cw = 18
    xl = x - 36 - cells * cw
    xr = x + 36 + cells * cw
    xt0, xt1 = x - 34, x + 34
    L.ends[k] = (xl - x, xr - x)
    lim_main, lim_side, vb = D.SMALL_TRACK_LIMIT, D.SIDE_TRACK_LIMIT, D.SWITCH_DIVERGING
    name = D.PLATE_NAMES[k]

    sides = {}
    for side in ("L", "R"):
        sw = {}
        if above:
            sw["A"] = L.S(next(num), la, lim_main, vb, "%s, switch to track %d, %s throat"
                          % (name, above[0], "even" if side == "L" else "odd"))
            sw["A"].bok = abok
        if below:
            sw["B1"] = L.S(next(num), lb, lim_main, vb, "%s, switch to track %d, %s throat"
                           % (name, below[0], "even" if side == "L" else "odd"))
            sw["B1"].bok = lbb
        if len(below) == 2:
            sw["B2"] = L.S(next(num), lc, lim_side, vb, "%s, switch to track %d, %s throat"
                           % (name, below[1], "even" if side == "L" else "odd"))
        sides[side] = sw
        if side == "L":
            tsec = {}
            for t in tracks:
                tsec[t] = L.S(next(num), D.SMALL_TRACK_M, lim_main if t == 1 else lim_side,
                              0, "%s, track %s" % (name, track_name(t)))
    groups = {}
    for side, sw in sides.items():
        for kk, s in sw.items():
            groups[(side, kk)] = L.group()

    # topology; dir 1 runs left to right
    def wire(side):
        sw = sides[side]
        g = lambda kk: groups[(side, kk)]  # noqa: E731
        chain = []   # (switch key, switch, plus target, minus target)
        if above:
            nxt = sw["B1"] if below else tsec[1]
            chain.append(("A", sw["A"], nxt, tsec[above[0]]))
        if below:
            chain.append(("B1", sw["B1"], tsec[1], sw["B2"] if len(below) == 2 else tsec[below[0]]))
        if len(below) == 2:
            chain.append(("B2", sw["B2"], tsec[below[0]], tsec[below[1]]))
        for kk, s, plus, minus in chain:
            if side == "L":
                s.gn, s.pn, s.mn = g(kk), plus.n, minus.n
                plus.pc = s.n
                minus.pc = s.n
            else:
                s.gc, s.pc, s.mc = g(kk), plus.n, minus.n
                plus.pn = s.n
                minus.pn = s.n
        return chain

    chains = {"L": wire("L"), "R": wire("R")}
    outer = {"L": chains["L"][0][1], "R": chains["R"][0][1]}

    # routes: the switch positions on the path to every track
    def reaches(side, node, to):
        if node is to:
            return True
        for kk, s, plus, minus in chains[side]:
            if s is node:
                return reaches(side, plus, to) or reaches(side, minus, to)
        return False

    def path(side, t):
        out = []
        node = chains[side][0][1]
        while node is not tsec[t]:
            kk, s, plus, minus = next(c for c in chains[side] if c[1] is node)
            if reaches(side, plus, tsec[t]):
                out.append((kk, s, 0))
                node = plus
            else:
                out.append((kk, s, 1))
                node = minus
        return out

    # drawing
    L.begin_fragment()
    L.hband(xl, xr, y)
    lamps_sw = {}
    for side in ("L", "R"):
        sgn = 1 if side == "L" else -1
        base = xl if side == "L" else xr
        ci = 0
        for kk, s, plus, minus in chains[side]:
            if kk == "B2":
                ry = row[below[0]]
            else:
                ry = y
            cx0 = base + sgn * (ci * cw)
            ci += 1
            # cell from cx0 toward the tracks; the switch point at +9
            px = cx0 + sgn * 9
            common = L.lamp()
            pl = L.lamp()
            mi = L.lamp()
            a, b = sorted((cx0 + sgn * 1, cx0 + sgn * 6))
            L.lamp_h(common, a, ry, b - a + 1)
            a, b = sorted((cx0 + sgn * 12, cx0 + sgn * 17))
            L.lamp_h(pl, a, ry, b - a + 1)
            ty = row[above[0]] if kk == "A" else (row[below[0]] if kk == "B1" else row[below[1]])
            meets = L.branch(mi, px, ry, ty, sgn)
            L.hband(meets, xt0 if side == "L" else xt1, ty)
            lamps_sw[(side, kk)] = (common, pl, mi)
            L.strelki.append((s.n, groups[(side, kk)], k, [common], [pl], [mi]))
            for lp in (common, pl, mi):
                L.mig.append(lp)
    for t in tracks:
        L.hband(xt0, xt1, row[t])
        first = track_lamps(xt0 + 4, xt1 - 4, row[t])
        add_put(tsec[t].n, first, 3, k, t, 1 if t in (3, 5) else 3,
                "%s, track %s" % (name, track_name(t)))
    # signals
    line_left, line_right = D.LINES[k - 2], D.LINES[k - 1]
    last_block = line_left["first"] + line_left["count"] - 1
    first_block = line_right["first"]
    ent_odd = L.signal(L.lamp(), xl + 1, y - 10, "%s, odd entry signal" % name)
    ent_even = L.signal(L.lamp(), xr - 5, y + 8, "%s, even entry signal" % name)
    exits = {}
    for t in tracks:
        ev = L.signal(L.lamp(), xt0 + 2, row[t] + 5, "%s, even exit signal of track %s" % (name, track_name(t)))
        od = L.signal(L.lamp(), xt1 - 6, row[t] - 8, "%s, odd exit signal of track %s" % (name, track_name(t)))
        tsec[t].svc, tsec[t].svn = ev, od
        exits[t] = (ev, od)
    bottom = max(row.values())
    L.end_fragment(k, 0, sign=bottom + 12 - y)

    # the records the line sections will need
    L.station_ends[k] = dict(left=outer["L"], right=outer["R"], entry_odd=ent_odd,
                             entry_even=ent_even)
    # routes
    routes_p, routes_m = [], []
    kol = max(len(chains["L"]), len(chains["R"]))
    for t in tracks:
        for side in ("L", "R"):
            p = path(side, t)
            gw = [groups[(side, kk)] + 100 * pos for kk, s, pos in p]
            gw += [0] * (kol - len(gw))
            first_sw = lamps_sw[(side, p[0][0])][0]
            last = p[-1]
            last_branch = lamps_sw[(side, last[0])][1 + last[2]]
            m1, m2 = L.mig.index(first_sw), L.mig.index(last_branch)
            b_exit = 11 if side == "L" else 41
            b_track = (20 if side == "L" else 30) + t
            block = last_block if side == "L" else first_block
            routes_p.append((b_exit, b_track, m1, m2, block, tsec[t].n, gw,
                             "reception onto track %s" % track_name(t)))
            # a departure takes in the first block section beyond the
            # throat, so that its signal stays closed while a train is there
            routes_p.append((b_track, b_exit, m2, m1, tsec[t].n, block, gw,
                             "departure from track %s onto the first block section" % track_name(t)))
            routes_m.append((b_track, b_exit, m2, m1, tsec[t].n, outer[side].n, gw,
                             "shunting from track %s to the throat" % track_name(t)))
    L.routes_p[k] = (kol, routes_p)
    L.routes_m[k] = (kol, routes_m)
    for t in tracks:
        ev, od = exits[t]
        zakr(ev, tsec[t].pc)
        zakr(od, tsec[t].pn)
    zakr(ent_odd, outer["L"].n)
    zakr(ent_even, outer["R"].n)
    L.station_tracks[k] = tsec


L.station_ends = {}
L.station_tracks = {}

# ------------------------------------------------ stations with duty officers

def fan(x, y0, rows, dx):
    """The tracks of a throat without switch lamps joining its row y0: on
    each side of the row a band leans toward the outermost track at the
    slope of the diagonal lamps (4 rows per column) and meets it at x, and
    every track of that side joins the band along its own row (the track's
    own band begins 2 columns beyond x).  dx = +1 when the tracks lie to the
    right of the throat, -1 to the left.  Returns the column of the band at
    a row."""
    junction = {}
    for side in (-1, 1):
        own = [r for r in rows if (r - y0) * side > 0]
        if not own:
            continue
        gap = max(abs(r - y0) for r in own)
        junction[side] = x - dx * (gap // 4)
    def at(r):
        side = 1 if r > y0 else -1
        return junction.get(side, x) + dx * (abs(r - y0) // 4)
    for side, xj in junction.items():
        gap = max(abs(r - y0) for r in rows if (r - y0) * side > 0)
        L.lean_band(y0, side, gap, lambda k: at(y0 + side * k))
    for r in rows:
        if r != y0:
            L.hband(at(r), x + 2 * dx, r)
    return at


def dsp_tracks(k, x, y, tracks, first, xt0, xt1, length, tips, exit_even=True, exit_odd=True):
    """Tracks of a duty officer's station, top to bottom; returns {code: Sec}."""
    name = D.PLATE_NAMES[k]
    i1 = tracks.index(1)
    tsec, rows = {}, {}
    for i, t in enumerate(tracks):
        ry = y + 12 * (i - i1)
        rows[t] = ry
        s = L.S(first + i, length, D.SMALL_TRACK_LIMIT if t == 1 else D.SIDE_TRACK_LIMIT,
                0, "%s, track %s" % (name, track_name(t)))
        tsec[t] = s
        L.hband(xt0, xt1, ry)
        lamp1 = track_lamps(xt0 + 4, xt1 - 4, ry)
        add_put(s.n, lamp1, 3, k, t, tips(t), "%s, track %s" % (name, track_name(t)))
        if exit_even:
            s.svc = L.signal(L.lamp(), xt0 + 2, ry + 5, "%s, even exit signal of track %s" % (name, track_name(t)))
        if exit_odd:
            s.svn = L.signal(L.lamp(), xt1 - 6, ry - 8, "%s, odd exit signal of track %s" % (name, track_name(t)))
    return tsec, rows


def sekz_lamp(s, x1, x2, y):
    """A plain section drawn as a band with one lamp."""
    L.hband(x1, x2, y)
    n = L.lamp_h(L.lamp(), x1 + 2, y, min(45, x2 - x1 - 3))
    L.sekz_lamp.append((s.n, n))
    L.mig.append(n)
    return n


def dsp_station(k, tracks, track_first, e_l, t_l, vg_l, t_r, e_r, vg_r, entry_odd, entry_even):
    x, y = D.POSITION[k]
    name = D.PLATE_NAMES[k]
    L.begin_fragment()
    xl, xr = x - 90, x + 90
    xt0, xt1 = x - 40, x + 40
    L.ends[k] = (xl - x, xr - x)
    tsec, rows = dsp_tracks(k, x, y, tracks, track_first, xt0, xt1, 1200, lambda t: 3)
    E_L = L.S(e_l, 300, D.LINE_LIMIT, 0, "%s, entry section of the even throat" % name)
    T_L = L.S(t_l, 300, (40, 40), 40, "%s, even throat next to the tracks" % name)
    T_R = L.S(t_r, 300, (40, 40), 40, "%s, odd throat next to the tracks" % name)
    E_R = L.S(e_r, 300, D.LINE_LIMIT, 0, "%s, entry section of the odd throat" % name)
    main = tsec[1]
    T_L.gn, T_L.pn, T_L.pc = 100 + vg_l, main.n, E_L.n
    E_L.pn = T_L.n
    T_R.gc, T_R.pc, T_R.pn = 100 + vg_r, main.n, E_R.n
    E_R.pc = T_R.n
    for t, s in tsec.items():
        s.pc, s.pn = T_L.n, T_R.n
        zakr(s.svc, T_L.n)
        zakr(s.svn, T_R.n)
    sekz_lamp(E_L, xl, xl + 18, y)
    sekz_lamp(T_L, xl + 20, xl + 32, y)
    L.hband(xl + 32, xt0, y)
    fan(xt0 - 2, y, list(rows.values()), 1)
    sekz_lamp(T_R, xr - 32, xr - 20, y)
    sekz_lamp(E_R, xr - 18, xr, y)
    L.hband(xt1, xr - 32, y)
    fan(xt1 + 2, y, list(rows.values()), -1)
    L.signal(entry_odd, xl + 1, y - 10, "%s, odd entry signal" % name)
    L.signal(entry_even, xr - 5, y + 8, "%s, even entry signal" % name)
    zakr(entry_odd, E_L.n)
    zakr(entry_even, E_R.n)
    razr_ch, razr_nch = L.razr[k]
    L.end_fragment(k, 1, razr_ch, razr_nch)
    L.station_ends[k] = dict(left=E_L, right=E_R, entry_odd=entry_odd, entry_even=entry_even)
    L.station_tracks[k] = tsec
    L.routes_p[k] = (0, [])
    L.routes_m[k] = (0, [])


def arrow(n, x, y, left):
    """A direction arrow lamp (11 x 3) in a black outline pointing left or right."""
    L.fill(x - 1, y - 1, x + 11, y + 3, BLACK)
    tip = x - 2 if left else x + 12
    step = -1 if left else 1
    for i in range(3):
        L.fill(tip + step * i, y + 1 - i, tip + step * i, y + 1 + i, BLACK)
    L._lamp_box(n, x, y, 11, 3, 11, LAMP_ON_BLACK)


# ------------------------------------------------------------- station 1

def station_1():
    k = 1
    x, y = D.POSITION[k]
    name = D.PLATE_NAMES[k]
    L.begin_fragment()
    xe = x - 126
    x14, xf1, xf2, xf3, xf4 = xe + 36, xe + 56, xe + 120, xe + 170, xe + 232
    L.ends[k] = (xe - x, xf4 + 58 - x)
    lett = [102, 101, 103, 105]
    lett_sec = {102: 10, 101: 11, 103: 12, 105: 13}
    main = [7, 6, 5, 4, 3, 2, 1]
    yl = {t: y - 36 + 12 * i for i, t in enumerate(lett)}
    ym = {t: y - 72 + 12 * i for i, t in enumerate(main)}
    side = D.SIDE_TRACK_LIMIT
    # sections
    s19 = L.S(19, 1500, side, 0, "%s, outer line of the lettered side (entry and exit)" % name)
    s14 = L.S(14, 300, side, 40, "%s, throat of the lettered tracks" % name)
    s15 = L.S(15, 1500, side, 0, "%s, outer line of the main tracks (entry and exit)" % name)
    s16 = L.S(16, 300, side, 40, "%s, throat between the lettered and the main tracks" % name)
    s9 = L.S(9, 300, (80, 80), 40, "%s, odd throat next to the tracks" % name)
    s8 = L.S(8, 300, (80, 80), 0, "%s, entry section of the odd throat" % name)
    tl = {t: L.S(lett_sec[t], 1000, side, 0, "%s, track %s" % (name, track_name(t))) for t in lett}
    tm = {t: L.S(t, 1000, D.SMALL_TRACK_LIMIT if t == 1 else side, 0,
                 "%s, track %s" % (name, track_name(t))) for t in main}
    s19.pn, s14.pc = 14, 19
    s14.gn, s14.pn = 110, 11
    for t, s in tl.items():
        s.pc, s.pn = 14, 16
    s15.pn = 16
    s16.gn, s16.pn, s16.gc, s16.pc = 108, 1, 109, 11
    for t, s in tm.items():
        s.pc, s.pn = 16, 9
    s9.gc, s9.pc, s9.pn = 100, 1, 8
    s8.pc = 9
    # drawing and lamps
    yL = y - 18
    rows = []
    sekz_lamp(s19, xe, xe + 34, yL)
    sekz_lamp(s14, xe + 36, xf1 - 6, yL)
    fan(xf1, yL, list(yl.values()), 1)
    L.hband(xf1 - 6, xf1, yL)
    for t in lett:
        L.hband(xf1, xf2, yl[t])
        lamp1 = track_lamps(xf1 + 4, xf2 - 4, yl[t], 2)
        rows.append([tl[t].n, lamp1, 2, k, t, 2, 0, "%s, lettered track %s" % (name, track_name(t))])
        tl[t].svn = L.signal(L.lamp(), xf2 - 8, yl[t] - 8 if t != 102 else yl[t] - 8,
                             "%s, exit signal of track %s toward track I" % (name, track_name(t)))
        zakr(tl[t].svn, 16)
    # the lettered tracks and the outer line 15 join 16, which leads to the main tracks
    fan(xf2, y, [yl[t] for t in lett if yl[t] != y] + [y + 14], -1)
    L.hband(xe, xf2, y + 14)
    sekz_lamp(s15, xe, xf2 - 6, y + 14)
    L.hband(xf2, xf3, y)
    sekz_lamp(s16, xf2 + 12, xf3 - 22, y)
    fan(xf3, y, [ym[t] for t in main if ym[t] != y], 1)
    for t in main:
        L.hband(xf3, xf4, ym[t])
        lamp1 = track_lamps(xf3 + 4, xf4 - 4, ym[t], 3)
        rows.append([tm[t].n, lamp1, 3, k, t, 1, 0, "%s, main track %s" % (name, track_name(t))])
        tm[t].svn = L.signal(L.lamp(271 if t == 1 else None), xf4 - 8, ym[t] - 8,
                             "%s, odd exit signal of track %s" % (name, track_name(t)))
        tm[t].svc = 608
        zakr(tm[t].svn, 9)
    fan(xf4, y, [ym[t] for t in main if ym[t] != y], -1)
    L.hband(xf4, xf4 + 22, y)
    sekz_lamp(s9, xf4 + 22, xf4 + 36, y)
    sekz_lamp(s8, xf4 + 38, xf4 + 58, y)
    for t in lett:
        tl[t].svc = 606
    s19.svn = L.signal(605, xe + 28, yL - 8, "%s, signal from the outer line to the lettered tracks" % name)
    s15.svn = L.signal(607, xf2 - 14, y + 6, "%s, signal from the outer line to the main tracks" % name)
    L.signal(606, xe + 40, yL + 5, "%s, exit signal of the lettered tracks toward the outer line" % name)
    L.signal(608, xf2 + 8, y + 5, "%s, exit signal of the main tracks toward the outer line" % name)
    L.signal(270, xf4 + 50, y + 8, "%s, even entry signal" % name)
    for lp, sk in ((270, 8), (605, 14), (607, 16), (606, 14), (608, 16)):
        zakr(lp, sk)
    # Data_Put: the outer line first (reached by virtual group 109 as track 104),
    # then the tracks in the order of the charts
    add_put(15, 0, 0, k, 104, 4, "%s, outer line of the main tracks, reached as track 104" % name)
    L.put.extend(rows)
    L.end_fragment(k, 1, 0, L.razr[k][1])
    L.station_ends[k] = dict(right=s8, entry_even=270)
    L.station_tracks[k] = dict(list(tl.items()) + list(tm.items()))
    L.routes_p[k] = (0, [])
    L.routes_m[k] = (0, [])


# ---------------------------------------------- station 7 and the branch

def station_7():
    k = 7
    x, y = D.POSITION[k]
    name = D.PLATE_NAMES[k]
    L.begin_fragment()
    xl, xr = x - 92, x + 90
    xt0, xt1 = x - 40, x + 40
    L.ends[k] = (xl - x, xr - x)
    tracks = [8, 6, 4, 2, 1, 3, 5, 7]
    tsec, rows = dsp_tracks(k, x, y, tracks, 185, xt0, xt1, 1200, lambda t: 3, exit_even=False)
    e5 = L.S(183, 300, D.LINE_LIMIT, 0, "%s, entry section from Вырьял" % name)
    t5 = L.S(194, 300, (40, 40), 40, "%s, even throat toward Вырьял" % name)
    eb = L.S(184, 300, D.LINE_LIMIT, 0, "%s, entry section from the branch" % name)
    tb = L.S(195, 300, (40, 40), 40, "%s, even throat toward the branch" % name)
    t6 = L.S(204, 300, (40, 40), 40, "%s, odd throat next to the tracks" % name)
    e6 = L.S(193, 300, D.LINE_LIMIT, 0, "%s, entry section of the odd throat" % name)
    main = tsec[1]
    e5.pn, t5.pc = 194, 183
    t5.gn, t5.pn = 101, main.n
    eb.pn, tb.pc = 195, 184
    tb.gn, tb.pn = 102, main.n
    t6.gc, t6.pc, t6.pn = 103, main.n, 193
    e6.pc = 204
    for t, s in tsec.items():
        s.pc, s.pn = 194, 204
        s.svc = 307
        zakr(s.svn, 204)
    yb = y + 50
    sekz_lamp(e5, xl, xl + 18, y)
    sekz_lamp(t5, xl + 20, xl + 32, y)
    L.hband(xl + 32, xt0, y)
    # the branch comes in below the tracks and joins the fan of the even throat
    fan(xt0 - 2, y, list(rows.values()) + [yb], 1)
    sekz_lamp(eb, xl, xl + 18, yb)
    sekz_lamp(tb, xl + 20, xl + 32, yb)
    L.hband(xl + 32, xt0 - 2, yb)
    sekz_lamp(t6, xr - 32, xr - 20, y)
    sekz_lamp(e6, xr - 18, xr, y)
    L.hband(xt1, xr - 32, y)
    fan(xt1 + 2, y, list(rows.values()), -1)
    L.signal(308, xl + 1, y - 10, "%s, odd entry signal from Вырьял" % name)
    L.signal(307, xl + 28, y - 10, "%s, even exit signal of the tracks toward Вырьял" % name)
    L.signal(311, xl + 28, yb - 10, "%s, even exit signal of the tracks toward the branch" % name)
    L.signal(309, xr - 5, y + 8, "%s, even entry signal" % name)
    for lp, sk in ((308, 183), (312, 184), (309, 193), (307, 194), (311, 195)):
        zakr(lp, sk)
    L.station_ends[k] = dict(left=e5, right=e6, entry_odd=308, entry_even=309)
    L.station_tracks[k] = tsec
    L.routes_p[k] = (0, [])
    L.routes_m[k] = (0, [])
    branch(xl - 1, yb)
    razr_ch, razr_nch = L.razr[k]
    L.end_fragment(k, 1, razr_ch, razr_nch)


def branch(xs, yb):
    """Line section 11 from Сай-Кемер (right) to Ельдагир (left), and Ельдагир."""
    first = D.LINES[11]["first"]
    count = D.LINES[11]["count"]
    pitch = 8
    x_end = xs - count * pitch - 2
    L.hband(x_end, xs, yb)
    for i in range(count):
        n = first + i
        s = L.S(n, 0, D.LINE_LIMIT, 0, "line section 11, block section %d of %d" % (i + 1, count))
        s.pn = n + 1 if i < count - 1 else 184
        s.pc = n - 1 if i > 0 else 324
        L.lamp_h(BRANCH_BLOCK_LAMP + i, x_end + 2 + i * pitch, yb, pitch - 2)
    L.sec[first + count - 1].svn = 312
    L.sec[184].pc = first + count - 1
    L.signal(312, xs - 12, yb - 10, "Сай-Кемер, odd entry signal from the branch")
    arrow(BRANCH_ARROW_CH, xs - 40, yb + 6, True)
    arrow(BRANCH_ARROW_CH + 1, x_end + 20, yb + 6, True)
    arrow(BRANCH_ARROW_NCH, xs - 60, yb + 6, False)
    arrow(BRANCH_ARROW_NCH + 1, x_end + 40, yb + 6, False)
    # Ельдагир, a passing loop at the end of the branch
    name = D.NAMES[13][0]
    s324 = L.S(324, 110, D.LINE_LIMIT, 0, "%s, section toward the branch" % name)
    s323 = L.S(323, 120, D.LINE_LIMIT, 40, "%s, switch of tracks 1 and 2 (group 24)" % name)
    s322 = L.S(322, 1500, (80, 80), 0, "%s, track 1 (entry and exit of the northern line)" % name)
    s321 = L.S(321, 1500, (40, 40), 0, "%s, track 2" % name)
    s324.pn, s324.pc = 325, 323
    s323.pn, s323.gc, s323.pc, s323.mc = 324, 24, 322, 321
    s322.pn = s321.pn = 323
    x24 = x_end - 24
    sekz_lamp(s324, x24, x_end - 1, yb)
    xsw = x24 - 20
    L.hband(xsw, x24, yb)
    common, plus, minus = L.lamp(), L.lamp(), L.lamp()
    L.lamp_h(common, x24 - 7, yb, 6)
    L.lamp_h(plus, xsw + 1, yb, 7)
    y2 = yb - SMALL_ROW
    meets = L.branch(minus, x24 - 10, yb, y2, -1)
    L.strelki.append((323, 24, 13, [common], [plus], [minus]))
    for lp in (common, plus, minus):
        L.mig.append(lp)
    xt = xsw - 70
    L.hband(xt, meets, y2)
    sekz_lamp(s321, xt, xsw - 2, y2)
    sekz_lamp(s322, xt, xsw - 1, yb)
    s321.svn = L.signal(609, x24 - 22, y2 - 8, "%s, exit signal of track 2" % name)
    L.text(name.replace("&", ""), xt + 4, yb + 6)


# -------------------------------------------------------- station 12

def station_12():
    k = 12
    x, y = D.POSITION[k]
    name = D.PLATE_NAMES[k]
    L.begin_fragment()
    xl = x - 150
    xt0, xt1 = x - 70, x + 10
    L.ends[k] = (xl - x, 0)
    order = [104, 103, 101, 102, 107, 109, 111, 113, 115, 117]
    secs = [301, 302, 303, 304, 305, 306, 307, 308, 315, 316]
    tip = {104: 2, 103: 3, 101: 3, 102: 3}
    rows = {t: y + 12 * (i - 2) for i, t in enumerate(order)}
    tsec = {}
    for t, n in zip(order, secs):
        s = L.S(n, 1020, (60, 50) if t in (101, 103) else D.SIDE_TRACK_LIMIT, 0,
                "%s, track %s" % (name, track_name(t)))
        tsec[t] = s
        L.hband(xt0, xt1, rows[t])
        lamp1 = track_lamps(xt0 + 4, xt1 - 4, rows[t])
        add_put(n, lamp1, 3, k, t, tip.get(t, 1), "%s, track %s" % (name, track_name(t)))
        s.svc = L.signal(L.lamp(), xt0 + 2, rows[t] + 5, "%s, even exit signal of track %s" % (name, track_name(t)))
        zakr(s.svc, 309)
        s.pc = 309
        s.pn = 310 if t in (104, 103, 101) else 313
        s.svn = 610 if t in (104, 103, 101) else 612
    e = L.S(300, 300, D.LINE_LIMIT, 0, "%s, entry section of the even throat" % name)
    tt = L.S(309, 300, (40, 40), 40, "%s, even throat next to the tracks" % name)
    s310 = L.S(310, 300, (40, 40), 40, "%s, odd throat of tracks 4А, 3А and IА" % name)
    s311 = L.S(311, 1200, D.LINE_LIMIT, 0, "%s, line from beyond, next to the station" % name)
    s312 = L.S(312, 1500, D.LINE_LIMIT, 0, "%s, line from beyond, outer section" % name)
    s313 = L.S(313, 1500, (60, 60), 40, "%s, line out of the station from the freight tracks" % name)
    s314 = L.S(314, 1500, (60, 60), 0, "%s, line out of the station from tracks 4А, 3А and IА" % name)
    e.pn, tt.pc = 309, 300
    tt.gn, tt.pn = 104, 303
    s310.gc, s310.pc, s310.pn = 105, 303, 311
    s311.pc, s311.pn = 310, 312
    s312.pc = 311
    s313.gc, s313.pc = 106, 304
    s314.pc = 310
    s311.svc = 611
    sekz_lamp(e, xl, xl + 22, y)
    sekz_lamp(tt, xl + 24, xl + 46, y)
    L.hband(xl + 46, xt0, y)
    fan(xt0 - 2, y, [r for r in rows.values() if r != y], 1)
    # tracks 4А and 3А join 310 above the main row; the freight tracks join
    # below it, where the line out of the freight tracks, 313, leaves them
    fan_r = fan(xt1 + 2, y, [r for r in rows.values() if r != y], -1)
    L.hband(xt1, xt1 + 28, y)
    sekz_lamp(s310, xt1 + 28, xt1 + 48, y)
    xa = xt1 + 50
    L.vband(xa, y - 14, y + 22)
    L.hband(xt1 + 48, xa, y)
    sekz_lamp(s311, xa, xa + 40, y - 14)
    sekz_lamp(s312, xa + 42, xa + 100, y - 14)
    sekz_lamp(s314, xa, xa + 100, y + 22)
    L.hband(fan_r(y + 48), xa + 100, y + 48)
    sekz_lamp(s313, xa, xa + 100, y + 48)
    L.signal(344, xl + 1, y - 10, "%s, odd entry signal" % name)
    L.signal(611, xa + 4, y - 8, "%s, signal from the line from beyond into the station" % name)
    L.signal(610, xt1 + 30, y - 9, "%s, exit signal of tracks 4А, 3А and IА toward the line out" % name)
    L.signal(612, xt1 + 22, y + 39, "%s, exit signal of the freight tracks toward the line out" % name)
    for lp, sk in ((344, 300), (611, 310), (610, 310), (612, 313)):
        zakr(lp, sk)
    L.station_ends[k] = dict(left=e, entry_odd=344)
    L.station_tracks[k] = tsec
    L.routes_p[k] = (0, [])
    L.routes_m[k] = (0, [])
    razr_ch, razr_nch = L.razr[k]
    L.end_fragment(k, 1, razr_ch, razr_nch)


# ------------------------------------------------------- line sections

def line_lamps():
    """Lamps that the diagram builder places on the line sections (below the
    fragment lamps): arrows, block sections, then the permission lamps."""
    n = 96
    L.line_lamp = {}
    for p in range(11):
        c = D.LINES[p]["count"]
        L.line_lamp[p] = dict(ch=n, nch=n + 2, bu_perv=n + 4, bu_posl=n + 3 + c)
        n += 4 + c
    L.razr = {}
    for k, (ch, nch) in {1: (0, 1), 3: (1, 1), 5: (1, 1), 7: (1, 1), 12: (1, 0)}.items():
        a = n if ch else 0
        n += ch
        b = n if nch else 0
        n += nch
        L.razr[k] = (a, b)
    for k in range(2, 12):
        L.razr.setdefault(k, (0, 0))
    assert n <= FIRST_FRAGMENT_LAMP, n
    L.line_lamp[11] = dict(ch=BRANCH_ARROW_CH, nch=BRANCH_ARROW_NCH, bu_perv=BRANCH_BLOCK_LAMP,
                           bu_posl=BRANCH_BLOCK_LAMP + D.LINES[11]["count"] - 1)


def lines():
    for p in range(11):
        ln = D.LINES[p]
        left, right = L.station_ends[p + 1], L.station_ends[p + 2]
        for i in range(ln["count"]):
            n = ln["first"] + i
            lim = D.LINE_RESTRICTIONS.get(n, D.LINE_LIMIT)
            s = L.S(n, ln["metres"] or 0, lim, 0,
                    "line section %d, block section %d of %d" % (p, i + 1, ln["count"]))
            s.pn = n + 1 if i < ln["count"] - 1 else right["left"].n
            s.pc = n - 1 if i > 0 else left["right"].n
        first, last = L.sec[ln["first"]], L.sec[ln["first"] + ln["count"] - 1]
        left["right"].pn = first.n
        right["left"].pc = last.n
        first.svc = left["entry_even"]
        last.svn = right["entry_odd"]
    for n in range(D.LINES[11]["first"], D.LINES[11]["first"] + D.LINES[11]["count"]):
        if n in D.LINE_RESTRICTIONS:
            L.sec[n].vp, L.sec[n].vg = D.LINE_RESTRICTIONS[n]


# -------------------------------------------------------------- kilometres

TRACK_I_STATION_1 = (913100, 914100)      # fixed: 913.100 .. 914.100 km
BORCHAN_TRACKS = (697780, 698800)         # fixed: 697.780 .. 698.800 km
ELDAGIR_APPROACH_END = 782300             # fixed: the even end of section 325


def successors(s, direction):
    """Every section that can follow s in a direction, over every switch
    position, every track a virtual group can choose and the exceptions of
    the built-in line."""
    g, plus, minus = (s.gn, s.pn, s.mn) if direction == 1 else (s.gc, s.pc, s.mc)
    out = []
    if g == 0:
        if plus:
            out.append(plus)
    elif g < 100:
        out += [n for n in (plus, minus) if n]
    else:
        st = L.put_station(plus)
        out += sorted({r[0] for r in L.put if r[3] == st})
    # exceptions of the built-in line
    if direction == 0 and 185 <= s.n <= 192:
        out = sorted(set(out) | {194, 195})
    if direction == 1 and s.n == 310:
        out = sorted(set(out) | {311, 314})
    if direction == 1 and s.n in (304, 305, 306, 307, 308, 315, 316):
        out = sorted(set(out) | {310})
    return out


def main_path_next(s):
    """The way along the main tracks in direction 1 (every switch normal,
    every virtual group at the track named by its plus word)."""
    return s.pn


def close_lengths():
    s, pos = L.sec[1], TRACK_I_STATION_1[0]
    line10 = set(range(D.LINES[10]["first"], D.LINES[10]["first"] + D.LINES[10]["count"]))
    hi7 = None
    while s.n != 303:
        s = L.sec[main_path_next(s)]
        if s.n == 189:
            hi7 = pos
        if s.n == 303:
            break
        if s.n not in line10:
            pos -= s.m
    spread(sorted(line10), pos - BORCHAN_TRACKS[1])
    b = D.LINES[11]
    spread(list(range(b["first"] + b["count"] - 1, b["first"] - 1, -1)),
           ELDAGIR_APPROACH_END - hi7 - L.sec[195].m - L.sec[184].m)


def spread(nums, total):
    base, extra = divmod(total, len(nums))
    assert 1000 <= base <= 3000, (nums[0], total)
    for i, n in enumerate(nums):
        L.sec[n].m = base + (1 if i < extra else 0)


def mutual(a, direction):
    """The sections that can follow a in a direction and lead back to it."""
    return [b for b in successors(L.sec[a], direction)
            if a in successors(L.sec[b], 1 - direction)]


def metres_between(s, before, after):
    """Metres of section s on the way from before to after (direction 1)."""
    if s.bok and 1 <= s.gn <= 99 and after == s.mn:
        return s.bok
    if s.bok and 1 <= s.gc <= 99 and before == s.mc:
        return s.bok
    return s.m


def chainage():
    """Kilometre (in metres) of every joint (a, b), b following a in direction
    1, over every way from track I of station 1.  A joint reached twice with
    different kilometres is an error of the layout."""
    km = {(1, 9): TRACK_I_STATION_1[0]}
    todo = [(1, 9)]
    while todo:
        a, b = todo.pop()
        k = km[(a, b)]
        new = []
        for c in mutual(b, 1):
            new.append(((b, c), k - metres_between(L.sec[b], a, c)))
        for z in mutual(a, 0):
            new.append(((z, a), k + metres_between(L.sec[a], z, b)))
        for j, v in new:
            if j in km:
                if km[j] != v:
                    raise SystemExit("kilometres differ at the joint %s: %d and %d m" % (j, km[j], v))
                continue
            km[j] = v
            todo.append(j)
    return km


def ends_of(km, n):
    """(low, high) kilometres of a section that has one joint at each end."""
    his = {v for (a, b), v in km.items() if b == n}
    los = {v for (a, b), v in km.items() if a == n}
    assert len(his) == 1 and len(los) == 1, (n, his, los)
    return min(los), max(his)


def put_station(n):
    for r in L.put:
        if r[0] == n and r[5] != 4:
            return r[3]
    return 0


L.put_station = put_station


# ------------------------------------------------- stops and the timetable

def stopping_points(km):
    """Data_Ost_Lok: where the head of a stopping train stands, in each
    direction, at the main track of every station 1..12."""
    L.ost = []
    L.centre = {}
    for k in range(1, 13):
        tr = L.station_tracks[k][101 if k == 12 else 1]
        lo, hi = ends_of(km, tr.n)
        L.centre[k] = (lo + hi) / 2.0
        ch = hi - D.STOP_BEFORE_END
        nch = lo + D.STOP_BEFORE_END
        if k == 1:
            # Every even train ends its run at Каменноозерск-I, on the
            # track its reception route leads to, where the closed exit
            # signal at the track's end stops it.  A stopping point would
            # stop a passenger train short of that: on track I when it is
            # bound for a lettered track beyond it (the route's far
            # sections stay locked and it can never leave), or, once its
            # stop is over, on the outer line 15 it leaves by, which runs
            # beside the lettered tracks, before the dead end, where it
            # could never start again.  The even point lies beyond the
            # reach of every train, 5 km past the far end of the outer
            # lettered line 19.
            j19 = [v for (a, b), v in km.items() if 19 in (a, b)]
            assert len(j19) == 1, j19
            ch = j19[0] + L.sec[19].m + 4000 + 1000
        mp, mg = D.STOPS[k]
        L.ost.append((k, ch // 1000, ch % 1000, nch // 1000, nch % 1000, mp, mg,
                      "%s: even trains stop at %d.%03d km, odd trains at %d.%03d km"
                      % (D.PLATE_NAMES[k], ch // 1000, ch % 1000, nch // 1000, nch % 1000)))
    lo = km[(322, 323)]
    L.centre[13] = lo + L.sec[322].m / 2.0
    L.km = km


def hhmm(t):
    t = int(round(t)) % 1440
    return (t // 60) * 100 + t % 60


def minutes(s):
    v = int(s)
    return (v // 100) * 60 + v % 100


def route_stations(a, b):
    if b == 13:
        return list(range(a, 6, -1)) + [13]
    if a == 13:
        return [13] + list(range(7, b + 1))
    step = 1 if b > a else -1
    return list(range(a, b + step, step))


def timetable():
    """The four timetable blocks: one record per train, stops in running order."""
    L.graf = {"Pass_Ch": [], "Pass_N": [], "Gruz_Ch": [], "Gruz_N": []}
    L.first_time = {}
    for tr in D.PASSENGER:
        st = route_stations(*tr["route"])
        stops = []
        t = minutes(tr["time"])
        if tr["begin"] == 1:
            first = (st[0], hhmm(t - tr["first_stand"]) if tr["first_stand"] else 0, hhmm(t))
        else:
            first = (st[0], hhmm(t) if tr["first_stand"] else 0, hhmm(t + tr["first_stand"]))
            t += tr["first_stand"]
        stops.append(first)
        L.first_time[tr["no"]] = (first[1] or first[2], first[2])
        for a, b in zip(st, st[1:]):
            t += abs(L.centre[a] - L.centre[b]) / 1000.0 / D.PASSENGER_SPEED * 60 + 1
            if b == st[-1]:
                stand = 20 if tr["end"] == 1 else 2
                stops.append((b, hhmm(t), hhmm(t + stand)) if b != 13 else (b, 0, hhmm(t)))
            elif b in tr["stops"]:
                stops.append((b, hhmm(t), hhmm(t + tr["stops"][b])))
                t += tr["stops"][b]
            else:
                stops.append((b, 0, hhmm(t)))
        block = "Pass_N" if tr["no"] % 2 else "Pass_Ch"
        L.graf[block].append((tr["no"], st[-1], tr["begin"], tr["end"], stops))
    for tr in D.FREIGHT:
        st = route_stations(*tr["route"])
        t = minutes(tr["time"])
        plan = next(p for p in D.PLAN if p["no"] == tr["no"])
        if st[0] == 13:
            first, begin = (13, 0, hhmm(t)), 2
        elif plan["origin"] in (1, 12):
            first, begin = (st[0], hhmm(t - D.FREIGHT_ORIGIN_STAND), hhmm(t)), 1
        else:
            first, begin = (st[0], hhmm(t - D.FREIGHT_BEYOND_STAND), hhmm(t)), 2
        stops = [first]
        L.first_time[tr["no"]] = (first[1] or first[2], first[2])
        for a, b in zip(st, st[1:]):
            t += abs(L.centre[a] - L.centre[b]) / 1000.0 / D.FREIGHT_SPEED * 60 + 1
            if b == st[-1]:
                stops.append((b, hhmm(t), hhmm(t + 20)) if b != 13 else (b, 0, hhmm(t)))
            elif b == 7:
                stops.append((b, hhmm(t), hhmm(t + D.FREIGHT_JUNCTION_STAND)))
                t += D.FREIGHT_JUNCTION_STAND
            else:
                stops.append((b, 0, hhmm(t)))
        end = 1 if plan["dest"] == st[-1] else 2
        block = "Gruz_N" if tr["no"] % 2 else "Gruz_Ch"
        L.graf[block].append((tr["no"], st[-1], begin, end, stops))


def plan():
    L.plan = []
    for p in D.PLAN:
        after = p.get("after", 0)
        if "time" in p:
            t = minutes(p["time"])
        elif after and p["origin"] not in (15, 18):
            t = minutes("%04d" % L.first_time[p["no"]][1])     # turns round for its departure
        else:
            t = minutes("%04d" % L.first_time[p["no"]][0]) - D.PLAN_LEAD[p["queue"]]
        cal = p.get("calendar")
        L.plan.append(dict(p, vremya=hhmm(t), after=after, cal=cal))


# ---------------------------------------------------------------- Data.dat

def cp866(text):
    return text.encode("cp866")


class Writer:
    def __init__(self):
        self.lines = []

    def c(self, text=""):
        assert "[" not in text and "]" not in text, text
        self.lines.append("; " + text if text else "")

    def block(self, name, note):
        self.lines.append("")
        self.lines.append("[%s]" % name)
        for t in note:
            self.c(t)

    def rec(self, words, note=""):
        assert all(0 <= w <= 65535 for w in words), words
        line = ", ".join(str(w) for w in words)
        if note:
            assert "[" not in note and "]" not in note, note
            line += "    ; " + note
        self.lines.append(line)

    def end(self, note="end of the block"):
        self.lines.append("FFFFh    ; " + note)

    def text(self):
        return "\r\n".join(self.lines) + "\r\n"


def signed(v):
    return v if v >= 0 else 1000 - v


def write_data():
    w = Writer()
    w.c("Layout of the built-in line Каменноозерск-I - Борчан with the northern branch")
    w.c("Сай-Кемер - Ельдагир.  Generated by tools/make_line.py from")
    w.c("tools/line/description.py: change the description and run the generator again.")
    w.c("Sections are numbered 1..350, lengths are in metres, speeds in km/h.")
    w.c("Direction 1 (odd) runs toward Борчан, kilometres falling; direction 0 (even)")
    w.c("runs toward Каменноозерск-I, kilometres rising.")
    w.c("")
    w.c("line code, stations, switch groups, section array size, silver charts, chart scale")
    w.rec([1, 12, KOL_GRUPP, KOL_SEKZ, 1, 2])

    w.block("Data_Graph_Fragm", ["Station fragments in Pult.bmp, one record per station 1..12:",
                                 "x1, y1, x2, y2, reference x, y, kind, extra lamp, number,",
                                 "even and odd exit permission lamps, interlocking sign offset"])
    for k in range(1, 13):
        f = L.fragm[k]
        w.rec([f["x1"], f["y1"], f["x2"], f["y2"], f["xb"], f["yb"], f["vid"], f["dop"], f["nomer"],
               f["razr_ch"], f["razr_nch"], f["sign"]], D.PLATE_NAMES[k])

    w.block("Data_Graph_Vid", ["Views: their number; width, height and clock x of each view;",
                               "then per station x, y, height of the name, separating line"])
    v = D.VIEW
    w.rec([1, v["width"], v["height"], v["clock_x"]], "one view, 1280 x 1024")
    for k in range(1, 13):
        x, y = D.POSITION[k]
        w.rec([x, y, D.NAME_RISE.get(k, 0), 0], D.PLATE_NAMES[k])

    w.block("Data_Graph_Peregon", ["Line sections: stations at the left and right end, offsets of",
                                   "the ends, block lamps drawn, even arrows, odd arrows, lamps of",
                                   "the first and last block section, first block section"])
    for p in range(12):
        ll = L.line_lamp[p]
        ln = D.LINES[p]
        if p < 11:
            a, b = p + 1, p + 2
            head = [a, b, signed(L.ends[a][1]), 0, signed(L.ends[b][0]), 0, 1]
            note = "line section %d, %s - %s, %d block sections" % (p, D.PLATE_NAMES[a], D.PLATE_NAMES[b],
                                                                    ln["count"])
        else:
            head = [0, 0, 0, 0, 0, 0, 0]
            note = "line section 11, the branch Сай-Кемер - Ельдагир, drawn in the fragment of Сай-Кемер"
        w.rec(head + [ll["ch"], ll["nch"], ll["bu_perv"], ll["bu_posl"], ln["first"]], note)
    w.end()

    w.block("Data_Graph_Lamp", ["Lamps of the fragments: first lamp, number of lamps, then x, y and",
                                "shape of each lamp in Pult.bmp (0, 0, 0: placed by the diagram itself)"])
    top = max(L.lamps) + 1
    w.rec([FIRST_FRAGMENT_LAMP, top - FIRST_FRAGMENT_LAMP],
          "lamps %d..%d" % (FIRST_FRAGMENT_LAMP, top - 1))
    owner = lamp_owners()
    for n in range(FIRST_FRAGMENT_LAMP, top):
        w.rec(list(L.lamps.get(n, (0, 0, 0))), "lamp %d: %s" % (n, owner.get(n, "not used")))

    w.block("Data_Kontr_Podhod", ["not used"])

    w.block("Data_Gorl_Stanz", ["Station throats that take tasks: station, direction of the trains",
                                "leaving through it, line section beyond it (255 none)"])
    for i, (st, nap, per, note) in enumerate(GORL):
        w.rec([st, nap, per], "task item %d: %s" % (i, note))
    w.end()

    w.block("Data_Put", ["Station tracks: section, first lamp and number of lamps of its row,",
                         "station, track code, kind 1 freight 2 passenger 3 both 4 not a track,",
                         "gap above the station on the charts"])
    for r in L.put:
        w.rec(r[:7], r[7])
    w.end()

    w.block("Data_Str", ["Switch sections: lamps per record common, plus, minus; then section,",
                         "switch group, station, common lamp, plus lamp, minus lamp"])
    w.rec([1, 1, 1])
    for sk, g, st, c, pl, mi in L.strelki:
        w.rec([sk, g, st] + c + pl + mi, L.sec[sk].name)
    w.end()

    w.block("Data_Sekz", ["Sections shown by one lamp of their own: section, lamp"])
    for sk, lp in L.sekz_lamp:
        w.rec([sk, lp], L.sec[sk].name)
    w.end()

    w.block("Data_Razv_RC", ["not used"])
    w.end()

    w.block("Data_Mig_Lamp", ["Lamps that blink while a route is being set (entries from 0)"])
    for i, lp in enumerate(L.mig):
        w.rec([lp], "entry %d: %s" % (i, owner.get(lp, "")))
    w.end()

    for key, label, table in (("Data_Marsh_P", "Train routes", L.routes_p),
                              ("Data_Marsh_M", "Shunting routes", L.routes_m)):
        w.block(key, [label + " per station 1..12: switch words per route, number of routes;",
                      "then start and end button, blinking entries, section before the signal,",
                      "last section, switch group + 100 x position for each switch"])
        for k in range(1, 13):
            kol, routes = table[k]
            w.rec([kol, len(routes)], "%s%s" % (D.PLATE_NAMES[k], "" if routes else ", worked by its duty officer"))
            for b1, b2, m1, m2, pered, posl, gw, note in routes:
                w.rec([b1, b2, m1, m2, pered, posl] + gw, "%d -> %d, %s" % (b1, b2, note))

    w.block("Data_Zakr_Sv", ["Signals closed when the section behind them is occupied: lamp, section"])
    for lp, sk in L.zakr:
        w.rec([lp, sk], owner.get(lp, ""))
    w.end()

    w.block("Data_Sl_Sekz", ["Every section 1..350: direction 1 switch group, next section with it",
                             "normal, reversed; the same for direction 0; length and length through",
                             "the reversed switch in metres; signals at the direction 1 and 0 ends;",
                             "speed for passenger trains, freight trains, through a reversed switch"])
    for n in range(1, KOL_SEKZ):
        s = L.sec.get(n)
        if s is None:
            w.rec([0] * 13, "%d: not used" % n)
        else:
            w.rec(s.words(), "%d: %s%s" % (n, s.name, km_note(n)))

    w.block("Data_Ost_Lok", ["Stopping points: station, kilometre and metres for even trains, for odd",
                             "trains, stop of passenger trains and of freight trains in minutes"])
    for r in L.ost:
        w.rec(list(r[:7]), r[7])
    w.end()

    w.block("Data_Prov_Torm", ["not used"])

    titles = {"Pass_Ch": "even passenger trains", "Pass_N": "odd passenger trains",
              "Gruz_Ch": "even freight trains", "Gruz_N": "odd freight trains"}
    for key in ("Pass_Ch", "Pass_N", "Gruz_Ch", "Gruz_N"):
        w.block("Data_Graf_" + key, ["Timetable of the " + titles[key] + ": numbers, last station, how",
                                     "the line begins and ends; then station, arrival, departure"])
        for no, last, begin, end, stops in L.graf[key]:
            w.rec([no, 0, 0, 0, last, begin, end], "train %d, %s - %s" % (
                no, D.NAMES[stops[0][0]][0].replace("&", ""), D.NAMES[last][0].replace("&", "")))
            for st, prib, otpr in stops:
                w.rec([st, prib, otpr], "  %s" % D.NAMES[st][0].replace("&", ""))
        w.end()

    w.block("Data_Podhod_Form", ["Approaches: station, direction, entry section, kind 1 from beyond",
                                 "the section, 2 formed at the station"])
    for st, nap, sk, kod, note in PODHOD:
        w.rec([st, nap, sk, kod], note)
    w.end()

    w.block("Data_Plan_Form", ["Formation plan: time due at the approach, number, queue, inbound",
                               "train of a return working, origin, destination, consist or cars,",
                               "first and last running date, period, number of dates, dates"])
    for p in L.plan:
        cal = p["cal"] or (0, 0, 0, [])
        words = [p["vremya"], p["no"], p["queue"], p["after"], p["origin"], p["dest"], p["consist"],
                 cal[0], cal[1], cal[2]]
        if cal[2]:
            words += [len(cal[3])] + list(cal[3])
        note = "train %d, %s - %s" % (p["no"], D.NAMES[p["origin"]][0].replace("&", ""),
                                      D.NAMES[p["dest"]][0].replace("&", ""))
        if p["after"]:
            note += ", return working of %d" % p["after"]
        if cal[2] == 1:
            note += ", odd days"
        elif cal[0]:
            note += ", runs from %d.%02d to %d.%02d" % (cal[0] // 100, cal[0] % 100, cal[1] // 100, cal[1] % 100)
        w.rec(words, note)
    w.end()

    w.block("Data_Stanz_Name", ["Station names 1..19"])
    w.lines.append(", ".join(D.NAMES[k][0] for k in range(1, 20)))
    w.block("Data_Stanz_Name_Po", ["The names as they follow the word по"])
    w.lines.append(", ".join(D.NAMES[k][1] for k in range(1, 20)))
    return cp866(w.text())


def km_note(n):
    his = {v for (a, b), v in L.km.items() if b == n}
    los = {v for (a, b), v in L.km.items() if a == n}
    m = L.sec[n].m
    if len(his) == 1 and len(los) == 1:
        lo, hi = min(los), max(his)
    elif len(his) == 1 and not los and not L.sec[n].pn:
        hi = min(his)
        lo = hi - m
    elif len(los) == 1 and not his and not L.sec[n].pc:
        lo = min(los)
        hi = lo + m
    else:
        return ""
    return ", %d.%03d - %d.%03d km" % (lo // 1000, lo % 1000, hi // 1000, hi % 1000)


def lamp_owners():
    own = {}
    for n, text in L.signal_comment.items():
        own[n] = text
    for r in L.put:
        for i in range(r[2]):
            own[r[1] + i] = "row of %s" % r[7]
    for sk, lp in L.sekz_lamp:
        own[lp] = L.sec[sk].name
    for sk, g, st, c, pl, mi in L.strelki:
        own[c[0]] = "switch %d common, %s" % (g, L.sec[sk].name)
        own[pl[0]] = "switch %d normal, %s" % (g, L.sec[sk].name)
        own[mi[0]] = "switch %d reversed, %s" % (g, L.sec[sk].name)
    for i in range(D.LINES[11]["count"]):
        own[BRANCH_BLOCK_LAMP + i] = "block section %d of the branch" % (D.LINES[11]["first"] + i)
    own[BRANCH_ARROW_CH] = own[BRANCH_ARROW_CH + 1] = "arrow of the branch toward Ельдагир"
    own[BRANCH_ARROW_NCH] = own[BRANCH_ARROW_NCH + 1] = "arrow of the branch toward Сай-Кемер"
    return own


GORL = [
    (1, 1, 0, "Каменноозерск-I, odd throat"),
    (7, 0, 5, "Сай-Кемер, even throat toward Вырьял"),
    (7, 0, 11, "Сай-Кемер, even throat toward the branch"),
    (7, 1, 6, "Сай-Кемер, odd throat"),
    (12, 0, 10, "Борчан, even throat"),
    (12, 1, 255, "Борчан, odd throat, trains from beyond the section"),
    (1, 0, 255, "Каменноозерск-I, trains on the outer line of the lettered tracks"),
    (1, 0, 255, "Каменноозерск-I, trains on the outer line of the main tracks"),
    (3, 0, 1, "Ольхин, even throat"),
    (3, 1, 2, "Ольхин, odd throat"),
    (5, 0, 3, "Гранитов, even throat"),
    (5, 1, 4, "Гранитов, odd throat"),
]

PODHOD = [
    (1, 1, 19, 2, "queue 0: Каменноозерск-I, lettered tracks, formed at the station"),
    (1, 1, 15, 2, "queue 1: Каменноозерск-I, main tracks, formed at the station"),
    (12, 0, 311, 2, "queue 2: Борчан, formed at the station"),
    (12, 0, 312, 1, "queue 3: Борчан, trains from beyond the section"),
    (13, 1, 321, 0, "queue 4: Ельдагир, spare"),
    (13, 1, 321, 1, "queue 5: Ельдагир, trains from the north"),
]


# ---------------------------------------------------------------- pictures

def name_bands():
    pic = L.pic
    for k in range(1, 13):
        top = 10 * (k - 1)
        text = D.PLATE_NAMES[k]
        w = G.text_width(G.NAME_FONT, text) + 2
        assert w <= 94, (text, w)
        pic.fill(0, top, w - 1, top + 8, LAMP)
        G.draw_text(pic.put, G.NAME_FONT, text, 1, top + 1, BLACK)
        pic.put(w, top, MARKER)
    pic.put(0, 9, MARKER)


def sprite_picture():
    p = Picture(90, 105, BG)

    def lamp(x, y, w=11, on_black=False):
        p.fill(x, y, x + w - 1, y + 2, LAMP)
        c = LAMP_ON_BLACK if on_black else LAMP_ON_BG
        for cx, cy in ((x, y), (x + w - 1, y), (x, y + 2), (x + w - 1, y + 2)):
            p.put(cx, cy, c)

    def label(text, x, y):
        G.draw_text(p.put, G.LABEL_FONT, text, x, y, BLACK)

    for d in range(10):
        glyph = G.DIGITS[d]
        for r, row in enumerate(glyph):
            for i, ch in enumerate(row):
                if ch == "#":
                    p.put(5 * d + i, r, BLACK)
    # even arrow pointing left (21..41, 12..22), lamp at 28..38, 16..18
    for i in range(6):
        p.fill(21 + i, 17 - i, 21 + i, 17 + i, BLACK)
    p.fill(27, 14, 41, 20, BLACK)
    lamp(28, 16, on_black=True)
    label("РОЧ", 46, 8)
    lamp(46, 16)
    # even signal: head on the left, mast to the right
    p.fill(29, 28, 37, 32, BLACK)
    p.fill(28, 29, 38, 31, BLACK)
    p.fill(39, 30, 41, 30, BLACK)
    p.fill(42, 29, 42, 31, BLACK)
    # block strip with its lamp and the joints
    p.fill(22, 37, 42, 41, BLACK)
    lamp(27, 38, on_black=True)
    for jx in (22, 40):
        for ry in (38, 40):
            p.put(jx, ry, 2)
            p.put(jx + 1, ry, BG)
            p.put(jx + 2, ry, 2)
        p.fill(jx, 39, jx + 2, 39, BG)
    # interlocking sign
    p.fill(1, 46, 15, 55, BLACK)
    p.fill(2, 47, 14, 54, BG)
    label("ЭЦ", 5, 48)
    # odd signal: upright on the left, head on the right
    p.fill(22, 47, 22, 49, BLACK)
    p.fill(23, 48, 25, 48, BLACK)
    p.fill(27, 46, 35, 50, BLACK)
    p.fill(26, 47, 36, 49, BLACK)
    # odd arrow pointing right (23..43, 56..66), lamp at 26..36, 60..62
    for i in range(6):
        p.fill(43 - i, 61 - i, 43 - i, 61 + i, BLACK)
    p.fill(23, 58, 37, 64, BLACK)
    lamp(26, 60, on_black=True)
    lamp(8, 60)
    label("РОН", 8, 66)
    # name plate
    label("ВК", 4, 73)
    lamp(2, 80)
    inner = set()
    for y, (a, b) in {77: (21, 67), 78: (19, 69), 79: (19, 69), 80: (18, 70), 81: (18, 70), 82: (18, 70),
                      83: (19, 69), 84: (19, 69), 85: (21, 67)}.items():
        for x in range(a, b + 1):
            inner.add((x, y))
    for y in range(76, 87):
        for x in range(17, 72):
            if (x, y) in inner:
                p.put(x, y, LAMP)
            elif any((x + dx, y + dy) in inner for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                p.put(x, y, BLACK)
    label("КА", 78, 73)
    lamp(76, 80)
    # indicator plate
    for i, t in enumerate(("ЗМН", "КСС", "АМ", "ЗМЧ", "СУ")):
        x = 3 + 18 * i
        label(t, x + (11 - G.text_width(G.LABEL_FONT, t)) // 2, 92)
        lamp(x, 99)
    return p


SEGMENTS = {
    0: {2: (6, 11), 4: (6, 11), 3: (5, 12)},
    1: dict([(4, (14, 14)), (11, (14, 14))] + [(r, (13, 15)) for r in range(5, 11)]),
    2: dict([(13, (14, 14)), (20, (14, 14))] + [(r, (13, 15)) for r in range(14, 20)]),
    3: {20: (6, 11), 22: (6, 11), 21: (5, 12)},
    4: dict([(13, (3, 3)), (20, (3, 3))] + [(r, (2, 4)) for r in range(14, 20)]),
    5: dict([(4, (3, 3)), (11, (3, 3))] + [(r, (2, 4)) for r in range(5, 11)]),
    6: {11: (6, 11), 13: (6, 11), 12: (5, 12)},
}


def clock_picture():
    p = Picture(74, 25, BLACK)
    for cell in (0, 17, 39, 56):
        for seg, rows in SEGMENTS.items():
            for r, (a, b) in rows.items():
                p.fill(cell + a, r, cell + b, r, LAMP)
    p.fill(36, 7, 37, 9, LAMP)
    p.fill(36, 15, 37, 17, LAMP)
    return p


def sprites_source(sprite, clock):
    def rows(pic):
        return "\n".join('    "%s",' % "".join("%X" % pic.get(x, y) for x in range(pic.w)) for y in range(pic.h))

    pal = ",\n".join("    qRgb(0x%02X, 0x%02X, 0x%02X)" % c for c in PALETTE)
    h = """// The two pictures built into the console window: the sprite picture
// (name plates, indicator plates, digits, arrows, signals, block strip and
// the interlocking sign) and the clock with its four seven-segment digits.
// Generated by tools/make_line.py; edit the generator, not this file.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace console {

// The sixteen colours of both pictures (the diagram's palette index scheme).
QList<QRgb> Palitra_Sprajtov();

// The sprite picture, 90 x 105, palette indices in a Format_Indexed8 image.
QImage Kartinka_Sprajtov();

// The clock picture, 74 x 25, every segment and both colon dots unlit.
QImage Kartinka_Chasov();

}  // namespace console
"""
    cpp = """// Generated by tools/make_line.py; edit the generator, not this file.
#include "console/sprites.h"

namespace console {

namespace {

// One row per line, one hexadecimal digit per pixel (the palette index).
const char *const kSprajti[] = {
%s
};

const char *const kChasi[] = {
%s
};

QImage Iz_Strok(const char *const *rows, int width, int height) {
    QImage img(width, height, QImage::Format_Indexed8);
    img.setColorTable(Palitra_Sprajtov());
    for (int y = 0; y < height; ++y) {
        uchar *line = img.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const char c = rows[y][x];
            line[x] = static_cast<uchar>(c <= '9' ? c - '0' : c - 'A' + 10);
        }
    }
    return img;
}

}  // namespace

QList<QRgb> Palitra_Sprajtov() {
    return {
%s
    };
}

QImage Kartinka_Sprajtov() { return Iz_Strok(kSprajti, %d, %d); }

QImage Kartinka_Chasov() { return Iz_Strok(kChasi, %d, %d); }

}  // namespace console
""" % (rows(sprite), rows(clock), pal, sprite.w, sprite.h, clock.w, clock.h)
    return h, cpp


# ------------------------------------------------------------------ sounds

def wav(samples, rate=22050):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" +
            struct.pack("<I", len(data)) + data)


def bell(rate=22050):
    out = []
    for strike in range(3):
        for i in range(int(rate * 0.4)):
            t = i / rate
            v = sum(a * math.sin(2 * math.pi * 830 * f * t) * math.exp(-t * d)
                    for f, a, d in ((1.0, 0.5, 6), (2.76, 0.25, 9), (5.4, 0.12, 14)))
            out.append(v * 0.8)
    return out


def chime(rate=22050):
    out = []
    for f in (1318.5, 1046.5):
        for i in range(int(rate * 0.3)):
            t = i / rate
            out.append(0.5 * math.sin(2 * math.pi * f * t) * math.exp(-t * 7) * min(1, t * 200))
    return out


def buzz(rate=22050):
    out = []
    for i in range(int(rate * 0.45)):
        t = i / rate
        v = 1.0 if math.sin(2 * math.pi * 150 * t) >= 0 else -1.0
        gate = 1.0 if (t % 0.15) < 0.11 else 0.0
        out.append(0.35 * v * gate)
    return out


# ------------------------------------------------------------------- main

def build():
    line_lamps()
    station_1()
    for k in (2, 4, 6, 8, 9, 10, 11):
        small_station(k)
    dsp_station(3, [8, 6, 4, 2, 1, 3], 72, 71, 50, 11, 51, 78, 12, 288, 289)
    dsp_station(5, [7, 6, 4, 2, 1, 3, 5], 113, 111, 112, 13, 128, 136, 14, 298, 299)
    station_7()
    station_12()
    lines()
    close_lengths()
    km = chainage()
    stopping_points(km)
    order_put()
    timetable()
    plan()
    name_bands()


def order_put():
    """Data_Put lists the stations in code order (the charts take the blocks
    in this order) and gives each station's first row its gap on the charts."""
    by = {}
    for r in L.put:
        by.setdefault(r[3], []).append(r)
    L.put = []
    prev = None
    for k in range(1, 13):
        rows = by[k]
        if prev is not None:
            rows[0][6] = max(1, int(round(abs(L.centre[prev] - L.centre[k]) / 1000.0)))
        prev = k
        L.put.extend(rows)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build()
    out = os.path.join(root, "data", "line")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "Data.dat"), "wb") as f:
        f.write(write_data())
    with open(os.path.join(out, "Pult.bmp"), "wb") as f:
        f.write(bmp4(L.pic, PALETTE))
    for name, samples in (("Ring.wav", bell()), ("Msg.wav", chime()), ("Err.wav", buzz())):
        with open(os.path.join(out, name), "wb") as f:
            f.write(wav(samples))
    h, cpp = sprites_source(sprite_picture(), clock_picture())
    os.makedirs(os.path.join(root, "console"), exist_ok=True)
    with open(os.path.join(root, "console", "sprites.h"), "w") as f:
        f.write(h)
    with open(os.path.join(root, "console", "sprites.cpp"), "w") as f:
        f.write(cpp)


if __name__ == "__main__":
    main()
