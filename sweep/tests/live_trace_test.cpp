/*
 * Checks that gathering a trace's vertical segments into one line per column draws less but gives
 * the same picture. Segmento takes a trace number, the two end points and a colour; lines are held
 * back until a segment leaves the column or Disegna is called. Most tests pass Registra as the
 * drawing function and compare the recorded lines, whose list is shared and so emptied before each
 * test. The last test draws on a real picture box and compares images.
 */
#include "sweep/run/live_trace.h"

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "graph/scale.h"
#include "graph/segment_plotter.h"
#include "platform/picture_box.h"

#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using sweep::TracciaInCorso;

struct Tratto {
    int16_t x1, y1, x2, y2;
    int32_t colore;
    bool operator==(const Tratto&) const = default;
};

// Registra is a plain function with no object to write to, so the list lives in a static here.
std::vector<Tratto>& Disegnati() {
    static std::vector<Tratto> tratti;
    return tratti;
}

void Registra(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t colore) {
    Disegnati().push_back({x1, y1, x2, y2, colore});
}

class LiveTraceTest : public ::testing::Test {
protected:
    void SetUp() override { Disegnati().clear(); }
    TracciaInCorso traccia{Registra};
};

TEST_F(LiveTraceTest, AColumnsVerticalSegmentsBecomeOneLineFromTheirLowestToTheirHighest) {
    traccia.Segmento(1, 5, 0, 5, 10, 7);
    traccia.Segmento(1, 5, 10, 5, 3, 7);
    traccia.Segmento(1, 5, 3, 5, 20, 7);
    EXPECT_TRUE(Disegnati().empty());
    traccia.Disegna();
    // The segments run 0 to 10, back to 3 and up to 20, so their span is 0 to 20.
    EXPECT_EQ(Disegnati(), (std::vector<Tratto>{{5, 0, 5, 20, 7}}));

    // Drawn already: nothing new; a point that reaches further draws the longer line.
    traccia.Segmento(1, 5, 20, 5, 12, 7);
    traccia.Disegna();
    EXPECT_EQ(Disegnati().size(), 1U);
    // Reaching -4 draws the whole line from -4 to 20 again, not just the added part.
    traccia.Segmento(1, 5, 12, 5, -4, 7);
    traccia.Disegna();
    EXPECT_EQ(Disegnati().back(), (Tratto{5, -4, 5, 20, 7}));
}

TEST_F(LiveTraceTest, ASegmentToTheNextColumnDrawsTheColumnsFirstInTraceOrder) {
    // Two detectors' new traces and the first one's compare trace in column 5.
    traccia.Segmento(7, 5, 0, 5, 10, 3);
    traccia.Segmento(0, 5, 50, 5, 40, 2);
    traccia.Segmento(1, 5, 30, 5, 35, 1);
    // The first segment into column 6 releases the lines of all three traces, ordered 0, 1, 7
    // although 7 was fed first. Held lines run from low to high (50 to 40 comes out as 40 to 50);
    // slanted ones keep their direction.
    traccia.Segmento(0, 5, 40, 6, 45, 2);
    traccia.Segmento(1, 5, 35, 6, 33, 1);
    traccia.Segmento(7, 5, 10, 6, 8, 3);
    EXPECT_EQ(Disegnati(), (std::vector<Tratto>{{5, 40, 5, 50, 2},
                                                {5, 30, 5, 35, 1},
                                                {5, 0, 5, 10, 3},
                                                {5, 40, 6, 45, 2},
                                                {5, 35, 6, 33, 1},
                                                {5, 10, 6, 8, 3}}));
    traccia.Disegna();
    EXPECT_EQ(Disegnati().size(), 6U);
}

TEST_F(LiveTraceTest, ASegmentApartFromTheGatheredLineStaysApart) {
    // The compare trace may jump where the earlier pass had no value.
    traccia.Segmento(0, 5, 0, 5, 10, 2);
    traccia.Segmento(0, 5, 30, 5, 40, 2);
    // Widens the second line to 11 to 40, which still does not touch the first one's end at 10.
    traccia.Segmento(0, 5, 40, 5, 11, 2);
    traccia.Disegna();
    EXPECT_EQ(Disegnati(), (std::vector<Tratto>{{5, 0, 5, 10, 2}, {5, 11, 5, 40, 2}}));
}

/// A random walk of many points per column, partly beyond the graph's level bounds, drawn on
/// a picture segment by segment and through the gathered columns: the same pixels.
TEST(LiveTracePicture, DrawsTheSamePixelsAsEverySegmentDrawnAlone) {
    core::g::Reset();
    core::testing::RegisteredWindow window;
    auto* pict = new platform::PictureBox(&window);
    pict->setObjectName("MainPict");
    pict->resize(300, 200);
    window.resize(300, 200);
    window.show();
    core::mainwin::Register(&window);
    pict->SetAutoRedraw(true);
    pict->SetBackColor(0xFFFFFF);
    pict->Scale(0, 10000, 600, -10000);
    core::g::ScalaGrafRec.Ymin = -9000;
    core::g::ScalaGrafRec.Ymax = 9000;

    for (int larghezza : {1, 2}) {
        SCOPED_TRACE(larghezza);
        std::vector<Tratto> tratti;
        // The fixed seed gives the same walk for both widths and on every run.
        QRandomGenerator caso(7);
        int16_t y = 0;
        for (int i = 0; i < 20000; ++i) {
            // Forty points share a column; at i = 39 the segment goes from column 0 to 1.
            const auto x1 = int16_t(i / 40);
            const auto x2 = int16_t((i + 1) / 40);
            const auto y2 = int16_t(std::clamp(y + int(caso.bounded(-800, 801)), -12000, 12000));
            tratti.push_back({x1, y, x2, y2, 0x0000FF});
            y = y2;
        }
        pict->SetDrawWidth(larghezza);
        pict->Cls();
        const QImage vuota = pict->Image();
        for (const Tratto& t : tratti)
            graph::DisegnaSegmentoGraf(t.x1, t.y1, t.x2, t.y2, t.colore);
        const QImage unoAUno = pict->Image();
        // Without this, two blank pictures would also compare equal.
        ASSERT_NE(unoAUno, vuota);

        pict->Cls();
        TracciaInCorso raccolta;
        for (size_t i = 0; i < tratti.size(); ++i) {
            const Tratto& t = tratti[i];
            raccolta.Segmento(1, t.x1, t.y1, t.x2, t.y2, t.colore);
            // As 97 is no multiple of 40, these draws fall at varying places within a column,
            // where a line may still grow afterwards.
            if (i % 97 == 0)
                raccolta.Disegna();
        }
        raccolta.Disegna();
        EXPECT_EQ(pict->Image(), unoAUno);
    }
    // The window is a local, so it is unregistered before it goes out of scope.
    core::mainwin::Register(nullptr);
    core::g::Reset();
}

} // namespace
