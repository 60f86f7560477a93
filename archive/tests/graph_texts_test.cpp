// The texts an imported measure prints into the archive's graph (the receiver's factor and
// its custom limit ids): from the unit label's height down, none cut by the graph's border,
// on the real main window offscreen at its own size and at 1024 x 768.

#include "archive/engine/graph_texts.h"
#include "core/globals.h"
#include "graph/graph_border.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_points.h"
#include "platform/picture_box.h"
#include "settings/main_window_state.h"
#include "shell/main_form.h"
#include "shell/tests/main_window_fixture.h"

#include <QTest>
#include <algorithm>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct CasoRighe {
    std::vector<int> righe;
    double primaPx;
    std::vector<double> attesi;
};

TEST(GraphTexts, ALineTheBorderWouldCutStartsBelowItAndTheNextOnesFollow) {
    // 12-pixel lines, the border from 40 to 42.
    const std::vector<CasoRighe> casi = {
        {{0, 1}, 10, {10, 22}},
        {{0, 1, 2, 3, 4}, 10, {10, 22, 42, 54, 66}},
        // A line ending where the border begins is whole.
        {{0, 1}, 16, {16, 28}},
        // Missing ids leave their lines empty: ids 0, 3, 0, 1 with a factor.
        {{0, 2, 4}, 10, {10, 42, 66}},
        {{1, 2}, 60, {72, 84}},
    };
    for (const CasoRighe& c : casi) {
        SCOPED_TRACE(c.primaPx);
        EXPECT_EQ(archive::InizioRigheTestiPx(c.righe, c.primaPx, 12, 40, 42), c.attesi);
    }
}

TEST(GraphTexts, EachIdHasTheLineOfItsRangeBelowTheFactor) {
    const auto righe = archive::TestiGraficoMisura(QStringLiteral("ANT1"), {0, 3, 0, 1});
    const std::vector<archive::RigaTestoGrafico> attese = {
        {0, QStringLiteral("Applied factor: ANT1")},
        {2, QStringLiteral("Custom limit ID: 2")},
        {4, QStringLiteral("Custom limit ID: 0")},
    };
    EXPECT_EQ(righe, attese);
}

class GraphTextsWindowTest : public shell::testing::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->show();
        QTest::qWait(1);
        // Only the picture is looked at: no mode is entered.
        form->TimerTask()->stop();
        graph::NPuntiGraf = 1000;
        // A black graph with a black grid and yellow texts.
        core::g::ParStandRec = {};
        core::g::ParStandRec.ColoreEtichetteGrafico = {TestoColore, TestoColore};
    }
    void showAt(QSize size) {
        form->setWindowState(Qt::WindowNoState);
        form->resize(size);
        QTest::qWait(1);
        form->TimerTask()->stop();
    }
    /// The empty frame of a 0.15 to 30 MHz measure at the dynamic of entry `dinamica`, the
    /// factor and `ids` as its header gives them, and its texts printed.
    std::vector<archive::TestoGraficoPosto> stampa(int16_t dinamica,
                                                   const std::array<int16_t, 4>& ids) {
        auto& par = core::g::ParComuniRec;
        par.Dinamica = dinamica;
        par.RefLevel = 100;
        par.TestoMisura3 = QStringLiteral("ANT1        ");
        par.reserved4382 = ids;
        settings::FreqGrafSweep = {30, 0.15f, 30, 0.15f};
        graph::DisegnaScalaGrafSweep(150e3f, 30e6f, graph::mw::MainPict());
        archive::StampaTestiGraficoMisura(false);
        return archive::PosizioniTestiGraficoMisura();
    }

    static constexpr int32_t TestoColore = 0x0000FFFF;
};

TEST_F(GraphTextsWindowTest, EveryCustomLimitIdShowsWholeClearOfTheBorder) {
    const std::vector<std::array<int16_t, 4>> casi = {
        {4, 0, 0, 0}, {4, 2, 0, 0}, {4, 2, 7, 0}, {4, 2, 7, 1}};
    const QSize propria = form->size();
    for (const QSize size : {propria, QSize(1024, 768)}) {
        showAt(size);
        platform::PictureBox* pict = graph::mw::MainPict();
        ASSERT_NE(pict, nullptr);
        for (const int16_t dinamica : {int16_t(2), int16_t(5)})
            for (const auto& ids : casi) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " dB "
                                                << dinamica << " ids " << ids[1] << ids[2]
                                                << ids[3]);
                const auto posti = stampa(dinamica, ids);
                const int n = int(
                    std::count_if(ids.begin(), ids.end(), [](int16_t id) { return id >= 1; }));
                ASSERT_EQ(int(posti.size()), n + 1);
                EXPECT_EQ(posti.back().testo, QStringLiteral("Custom limit ID: %1")
                                                  .arg(ids[size_t(n - 1)] - 1));

                const auto& s = core::g::ScalaGrafRec;
                const QRectF cornice =
                    QRectF(pict->ToPixels(s.Xmin, s.Ymax), pict->ToPixels(s.Xmax, s.Ymin));
                const double mezzo = graph::LarghezzaCorniceGrafPx / 2.0;
                const QRectF bordoSopra(cornice.left() - mezzo, cornice.top() - mezzo,
                                        cornice.width() + 2 * mezzo, 2 * mezzo);
                const QImage immagine = pict->Image();
                double sotto = -1;
                for (const archive::TestoGraficoPosto& p : posti) {
                    SCOPED_TRACE(p.testo.toStdString());
                    EXPECT_TRUE(QRectF(pict->rect()).contains(p.box)) << "inside the picture";
                    EXPECT_FALSE(p.box.intersects(bordoSopra)) << "cut by the top border";
                    EXPECT_GE(p.box.left(), cornice.left() + mezzo) << "clear of the left border";
                    EXPECT_LE(p.box.right(), cornice.right() - mezzo);
                    if (p.box.top() > cornice.top())
                        EXPECT_LE(p.box.bottom(), cornice.bottom() - mezzo);
                    EXPECT_GE(p.box.top(), sotto) << "over the line above";
                    sotto = p.box.bottom();
                    // The print lands in its box: on the black graph only the text lights.
                    bool scritta = false;
                    const QRect box = p.box.toAlignedRect() & immagine.rect();
                    for (int y = box.top(); y <= box.bottom() && !scritta; ++y)
                        for (int x = box.left(); x <= box.right() && !scritta; ++x)
                            scritta = (immagine.pixel(x, y) & 0xFFFFFF) != 0;
                    EXPECT_TRUE(scritta);
                }
            }
    }
}

} // namespace
