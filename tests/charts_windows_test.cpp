// The chart windows: page keys by half the range, synchronous scrolling
// (an axis without range is skipped), the wheel through the chart's own
// actions, hints with the setting, plan lines drawn with Ctrl and the
// mouse, and the windows hiding each other.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "charts/forms/okno_grafika.h"
#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "charts/plan_pgd.h"
#include "console/nastr.h"
#include "core/chart_port.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "support/engine_fixture.h"
#include "support/maket.h"
#include "support/qt_app.h"

namespace {

class Okna_Grafikov : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Test_App();
        maket::Maket m;
        m.kol_stanz = 5;
        m.kol_sekz = 20;
        m.masshtab = 10;
        for (int s = 1; s <= 12; ++s)
            m.puti.push_back({s, 0, 0, 2 + (s - 1) / 3, 1 + (s - 1) % 3, 0, 4});
        m.Zagruzit();
        Nazv_Stanz = {"Один", "Второй", "Третий", "Четвёртый", "Пятый"};
        Nastr_Po_Umolch();
        Form_Graf_Isp = new TForm_Graf_Isp;
        Form_GDP = new TForm_GDP;
        Form_Speed = new TForm_Speed;
        for (QWidget *w : {static_cast<QWidget *>(Form_Graf_Isp), static_cast<QWidget *>(Form_GDP)}) {
            w->setWindowState(Qt::WindowNoState);
            w->resize(900, 200);
            w->show();
        }
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete Form_Speed;
        delete Form_GDP;
        delete Form_Graf_Isp;
        Form_Speed = nullptr;
        Form_GDP = nullptr;
        Form_Graf_Isp = nullptr;
        install_chart_port(nullptr);
        Udalit_Grafiki();
        Engine_Test::TearDown();
    }
};

int Diap(QScrollBar *b) { return b->maximum() - b->minimum(); }

TEST_F(Okna_Grafikov, PageKeysMoveByHalfTheRangeAndTheOtherChartFollows)
{
    QScrollBar *v = Form_Graf_Isp->verticalScrollBar();
    QScrollBar *gv = Form_GDP->verticalScrollBar();
    ASSERT_GT(Diap(v), 0);
    ASSERT_GT(Diap(gv), 0);
    Nastr_Upr[Nastr_Bajt::Sinhr_Prokr] = 1;
    Form_Graf_Isp->ActionPgDnExecute();
    EXPECT_EQ(v->value(), static_cast<int>(std::nearbyint(Diap(v) / 2.0)));
    EXPECT_EQ(gv->value(), static_cast<int>(std::nearbyint(Diap(gv) * std::nearbyint(Diap(v) / 2.0) / Diap(v))));
    Form_Graf_Isp->ActionEndExecute();
    EXPECT_GT(Form_Graf_Isp->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Form_GDP->horizontalScrollBar()->value(), Form_Graf_Isp->horizontalScrollBar()->value());
    // Without synchronous scrolling the other chart stays.
    Nastr_Upr[Nastr_Bajt::Sinhr_Prokr] = 0;
    const int bilo = gv->value();
    Form_Graf_Isp->ActionUpExecute();
    EXPECT_EQ(gv->value(), bilo);
    // The normative chart moves the executed one the same way.
    Nastr_Upr[Nastr_Bajt::Sinhr_Prokr] = 1;
    Form_GDP->ActionLeftExecute();
    EXPECT_EQ(Form_Graf_Isp->horizontalScrollBar()->value(), Form_GDP->horizontalScrollBar()->value());
}

TEST_F(Okna_Grafikov, AnAxisWithoutRangeIsSkipped)
{
    Nastr_Upr[Nastr_Bajt::Sinhr_Prokr] = 1;
    // The normative chart fits its window: no vertical range.
    Form_GDP->verticalScrollBar()->setRange(0, 0);
    Form_Graf_Isp->ActionDownExecute();
    EXPECT_EQ(Form_Graf_Isp->verticalScrollBar()->value(), 50);
    EXPECT_EQ(Form_GDP->verticalScrollBar()->value(), 0);
    // Nor does the normative chart's vertical key move the executed chart.
    Form_GDP->ActionDownExecute();
    EXPECT_EQ(Form_Graf_Isp->verticalScrollBar()->value(), 50);
}

TEST_F(Okna_Grafikov, HintsFollowTheSetting)
{
    Form_Graf_Isp->Mouse_X = 120;
    Form_Graf_Isp->Mouse_Y = Vich_Visoti(1, 1);
    Nastr_Upr[Nastr_Bajt::Podskazki_Graf] = 0;
    EXPECT_FALSE(Form_Graf_Isp->Podskazka());
    Nastr_Upr[Nastr_Bajt::Podskazki_Graf] = 1;
    EXPECT_TRUE(Form_Graf_Isp->Podskazka());
    EXPECT_EQ(Form_Graf_Isp->hint_text(), "0:00  Второй  I-й путь");
    EXPECT_TRUE(Form_Graf_Isp->TimerHintHide->isActive());
    Form_Graf_Isp->Mouse_X = 119;
    EXPECT_FALSE(Form_Graf_Isp->Podskazka());
    Form_GDP->Mouse_X = 2711;
    Form_GDP->Mouse_Y = Vich_Visoti(3, 5) + 9;
    EXPECT_TRUE(Form_GDP->Podskazka());
    EXPECT_EQ(Form_GDP->hint_text(), "23:59  Третий");
    // Scrolling forgets the pointer and the hint.
    Form_GDP->ActionDownExecute();
    EXPECT_EQ(Form_GDP->Mouse_X, 0);
}

TEST_F(Okna_Grafikov, PlanLineWithCtrlAndTheEraserWithTheRightButton)
{
    QWidget *v = Form_Graf_Isp->view();
    const int y = Vich_Visoti(2, 1);
    QTest::mousePress(v, Qt::LeftButton, Qt::ControlModifier, QPoint(300, y + 2));
    EXPECT_TRUE(PGD_Liniya);
    QTest::mouseMove(v, QPoint(400, y + 40));
    QTest::mouseRelease(v, Qt::LeftButton, Qt::ControlModifier, QPoint(400, y + 40));
    EXPECT_FALSE(PGD_Liniya);
    EXPECT_EQ(platform::colour_at(Bitmap_PGD, 300, y - 1), 0x808080u);
    // The right button erases it.
    QTest::mousePress(v, Qt::RightButton, Qt::NoModifier, QPoint(300, y));
    EXPECT_TRUE(PGD_Lastik);
    QTest::mouseRelease(v, Qt::RightButton, Qt::NoModifier, QPoint(300, y));
    EXPECT_FALSE(PGD_Lastik);
    EXPECT_EQ(platform::colour_at(Bitmap_PGD, 300, y - 1), 0xFFFFFFu);
    // The left button alone drags: nothing is drawn.
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, QPoint(500, y));
    EXPECT_TRUE(Form_Graf_Isp->Drag);
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, QPoint(500, y));
    EXPECT_FALSE(Form_Graf_Isp->Drag);
    EXPECT_EQ(platform::colour_at(Bitmap_PGD, 500, y - 1), 0xFFFFFFu);
}

TEST_F(Okna_Grafikov, ActivationHidesTheOtherChartWindows)
{
    Form_Speed->show();
    Form_Graf_Isp->FormActivate();
    EXPECT_FALSE(Form_Speed->isVisible());
    EXPECT_FALSE(Form_GDP->isVisible());
    Form_GDP->show();
    Form_Speed->FormActivate();
    EXPECT_FALSE(Form_GDP->isVisible());
    EXPECT_FALSE(Form_Graf_Isp->isVisible());
}

// Records the regions the view is painted in.
class Kraski : public QObject {
public:
    std::vector<QRegion> oblasti;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            oblasti.push_back(static_cast<QPaintEvent *>(e)->region());
        return false;
    }
};

TEST_F(Okna_Grafikov, ViewRepaintsOnlyWhatDiffersFromWhatItLastPainted)
{
    QImage k = platform::new_picture_bits(400, 300, 4);
    QImage plan = platform::new_mono_picture(400, 300, 0x000000, 0xFFFFFF);
    plan.fill(1);
    TVid_Grafika v(&k, &plan, false);
    Kraski kraski;
    v.installEventFilter(&kraski);
    v.show();
    QApplication::processEvents();
    const auto pokraska = [&] {
        kraski.oblasti.clear();
        v.Obnovit_Izmenennoe();
        QApplication::processEvents();
        QRegion r;
        for (const QRegion &o : kraski.oblasti)
            r += o;
        return r;
    };
    // The first look paints the whole view; a second one with nothing
    // changed paints nothing.
    EXPECT_EQ(pokraska().boundingRect(), v.rect());
    EXPECT_TRUE(pokraska().isEmpty());
    // Two pixels far apart: two small rectangles, not their span.
    platform::set_index(k, 10, 20, 3);
    platform::set_index(k, 300, 250, 3);
    QRegion r = pokraska();
    EXPECT_TRUE(r.contains(QPoint(10, 20)));
    EXPECT_TRUE(r.contains(QPoint(300, 250)));
    EXPECT_FALSE(r.contains(QPoint(150, 130)));
    EXPECT_LE(r.rectCount(), 2);
    // A pixel of the plan layer.
    platform::set_index(plan, 77, 5, 0);
    r = pokraska();
    EXPECT_TRUE(r.contains(QPoint(77, 5)));
    EXPECT_LT(r.boundingRect().width(), 20);
    // Other colours repaint the whole view.
    k.setColor(1, qRgb(1, 2, 3));
    EXPECT_EQ(pokraska().boundingRect(), v.rect());
}

} // namespace

namespace {

// A drag pans the chart with the pointer; with synchronous scrolling the
// normative chart follows only at the release, by the same share of its
// own range, and takes the same horizontal position. At the end of the
// range the anchor slides with the pointer. The pointer's points are chart
// points: its place in the window plus the scroll positions.
TEST_F(Okna_Grafikov, ADragMovesTheOtherChartAtTheRelease)
{
    Nastr_Upr[Nastr_Bajt::Sinhr_Prokr] = 1;
    QScrollBar *v = Form_Graf_Isp->verticalScrollBar();
    QScrollBar *h = Form_Graf_Isp->horizontalScrollBar();
    QScrollBar *gv = Form_GDP->verticalScrollBar();
    ASSERT_GT(Diap(v), 100);
    ASSERT_GT(Diap(gv), 0);
    const auto tochka = [&](int x, int y) { return QPoint(x + h->value(), y + v->value()); };
    const auto dvijenie = [&](int x, int y) {
        const QPoint p = tochka(x, y);
        Form_Graf_Isp->Image_GIDMouseMove(Qt::NoModifier, p.x(), p.y());
    };
    Form_Graf_Isp->Image_GIDMouseDown(Qt::LeftButton, Qt::NoModifier, 500, 300);
    EXPECT_EQ(Form_Graf_Isp->Drag_Vert, 0);
    dvijenie(400, 200);
    EXPECT_EQ(v->value(), 100);
    EXPECT_EQ(h->value(), 100);
    EXPECT_EQ(gv->value(), 0);
    EXPECT_EQ(Form_GDP->horizontalScrollBar()->value(), 0);
    // Leftwards beyond the start: the position stays at 0, the anchor
    // follows the pointer.
    dvijenie(600, 200);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 100);
    dvijenie(650, 200);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(Form_Graf_Isp->Drag_X, 650);
    dvijenie(630, 200);
    EXPECT_EQ(h->value(), 20);
    const QPoint konez = tochka(630, 200);
    Form_Graf_Isp->Image_GIDMouseUp(konez.x(), konez.y());
    EXPECT_FALSE(Form_Graf_Isp->Drag);
    EXPECT_EQ(v->value(), 100);
    EXPECT_EQ(gv->value(), static_cast<int>(std::nearbyint(100.0 * Diap(gv) / Diap(v))));
    EXPECT_EQ(Form_GDP->horizontalScrollBar()->value(), 20);
    EXPECT_EQ(Form_Graf_Isp->Mouse_X, konez.x());
}

} // namespace
