/*
 * Checks the caption and the visibility of the label shown for one pass of a sweep. Each case
 * fills a fresh parameter record through Passo, hands it to DetEtichettaPasso and compares the
 * text, which ends with a line break and the record's date. The "Worst: n " prefix has a test of
 * its own through DetCaptionWorst. That test is the one place where global state counts: it writes
 * ScanTabRec.ModoWorstLine and leaves it at 0.
 */
#include "sweep/run/pass_label.h"

#include "core/globals.h"
#include "settings/rules/model_texts.h"
#include "sweep/tests/test_bytes.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using sweep::DetEtichettaPasso;
using sweep::ParEtichettaPasso;

const QString DataPasso = QStringLiteral("05/03/2024 10:20:30");
using sweep::testing::CR;

// The date is set before `imposta` runs, so a case names just the fields it is about and the rest
// keep the record's defaults.
ParEtichettaPasso Passo(std::function<void(ParEtichettaPasso&)> imposta) {
    ParEtichettaPasso p;
    p.Data = DataPasso;
    imposta(p);
    return p;
}

TEST(PassLabel, WorstCaptionByMode) {
    EXPECT_EQ(sweep::DetCaptionWorst(3, 0), "");
    EXPECT_EQ(sweep::DetCaptionWorst(3, 1), "Worst: 3 ");
    EXPECT_EQ(sweep::DetCaptionWorst(120, 2), "Worst: 120 ");
    EXPECT_EQ(sweep::DetCaptionWorst(0, 1), "Worst: 0 ");

    // The one-argument form takes the mode from this global instead of from a parameter.
    core::g::ScanTabRec.ModoWorstLine = 2;
    EXPECT_EQ(sweep::DetCaptionWorst(7), "Worst: 7 ");
    core::g::ScanTabRec.ModoWorstLine = 0;
    EXPECT_EQ(sweep::DetCaptionWorst(7), "");
}

TEST(PassLabel, CaptionOfARangeWithPasses) {
    using namespace settings;
    struct Caso {
        const char* nome;
        ParEtichettaPasso par;
        QString atteso;
    };
    // IndiceLinea picks the line or the axis: left unset it gives N, or V for the antenna; 1 gives
    // L1 or H, 2 gives L2 and 3 gives Z. The first case also sets ModoWorst and still expects no
    // "Worst:" prefix, since insertion loss decides the caption first.
    const Caso casi[] = {
        {"insertion-loss reference on L1, whatever the ancillary", Passo([](auto& p) {
             p.NumPassi = 2;
             p.InsLossAttivo = true;
             p.CodiceAncillare = AncillareL2LT52;
             p.IndiceLinea = 1;
             p.ModoWorst = 1;
         }),
         "Reference L1:" + CR + DataPasso},
        {"insertion-loss measure on N keeps the name's blank", Passo([](auto& p) {
             p.NumPassi = 1;
             p.InsLossAttivo = true;
             p.PassoInsLoss = 1;
         }),
         "Measure N :" + CR + DataPasso},
        {"antenna", Passo([](auto& p) {
             p.NumPassi = 1;
             p.CodiceAncillare = AncillareAntenna;
             p.IndiceLinea = 1;
         }),
         "H " + CR + DataPasso},
        {"antenna in worst-line mode", Passo([](auto& p) {
             p.NumPassi = 2;
             p.CodiceAncillare = AncillareAntenna;
             p.Ripetizione = 4;
             p.ModoWorst = 1;
         }),
         "Worst: 4 V " + CR + DataPasso},
        {"SWB9", Passo([](auto& p) {
             p.NumPassi = 4;
             p.CodiceAncillare = AncillareSWB9;
             p.IndiceLinea = 3;
             p.Ripetizione = 2;
             p.ModoWorst = 2;
         }),
         "Worst: 2 SWB9: Z" + CR + DataPasso},
        {"a LISN", Passo([](auto& p) {
             p.NumPassi = 2;
             p.CodiceAncillare = AncillareL3Zorvik;
             p.IndiceLinea = 2;
         }),
         "Line: L2" + CR + DataPasso},
        {"General on N", Passo([](auto& p) { p.NumPassi = 1; }), "Line: N " + CR + DataPasso},
    };
    for (const Caso& c : casi) {
        const auto e = DetEtichettaPasso(c.par);
        EXPECT_EQ(e.Caption, c.atteso) << c.nome;
        EXPECT_TRUE(e.Visibile) << c.nome;
    }
}

TEST(PassLabel, RangeWithoutPasses) {
    // PrioritaMT decides which of the two is named first: 0 the mast, 1 the table. ModoWorst is 1
    // here as well, yet a mast and table caption carries no "Worst:" prefix.
    const auto mast = [](int16_t priorita) {
        return Passo([priorita](auto& p) {
            p.TavolaMast = true;
            p.AltezzaCm = 50;
            p.AngoloGradi = 5;
            p.PrioritaMT = priorita;
            p.ModoWorst = 1;
        });
    };
    auto e = DetEtichettaPasso(mast(0));
    EXPECT_EQ(e.Caption, "Mast: 50 cm   Table: 5 Deg" + CR + DataPasso);
    EXPECT_TRUE(e.Visibile);
    EXPECT_EQ(DetEtichettaPasso(mast(1)).Caption, "Table: 5 Deg   Mast: 50 cm" + CR + DataPasso);

    e = DetEtichettaPasso(Passo([](auto& p) {
        p.SubMisuraAperta = true;
        p.Ripetizione = 12;
        p.ModoWorst = 1;
    }));
    EXPECT_EQ(e.Caption, "Worst: 12 " + CR + DataPasso);
    EXPECT_TRUE(e.Visibile);
    // Outside the worst-line mode the first line stays empty, but its line break remains and the
    // date keeps its place on the second line.
    EXPECT_EQ(DetEtichettaPasso(Passo([](auto& p) { p.SubMisuraAperta = true; })).Caption,
              CR + DataPasso);

    // A single sweep that writes no pass file hides the label.
    e = DetEtichettaPasso(Passo([](auto&) {}));
    EXPECT_FALSE(e.Visibile);
}

} // namespace
