// Insertion-loss and IEC 62493 runs of the whole program against the receiver emulator over its
// pseudo-terminal. rxsim shifts the L2 line and the measure pass by amounts set here, so every
// pass file, the envelope, the difference and the IEC figure are computed from its model.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "settings/rules/model_texts.h"
#include "shell/mode_calls.h"
#include "sweep/insloss/frm_rep_ins_loss.h"
#include "sweep/tests/sweep_run_golden_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cmath>

namespace sweep {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using testing::BytesRecord;
using testing::Livelli;
using testing::Massimo;
using testing::Piano;
using testing::Record;
using testing::RecordAttesi;
using testing::SenzaValore;

/// One peak inside the range, where rxsim's L2 offset applies, one outside it.
const QByteArray PicchiEmulatore = "0.2:-45 0.4:-30";
/// rxsim's user port of L1 and L2 on the two-line Zorvik LISN.
constexpr int PortaL2 = 4;

/// Reference - envelope record by record; no value where either has none.
QByteArray Differenza(const QByteArray& riferimento, const QByteArray& inviluppo) {
    EXPECT_EQ(riferimento.size(), inviluppo.size());
    QByteArray d;
    for (qsizetype at = 0; at + BytesRecord <= riferimento.size(); at += BytesRecord) {
        const auto r = Livelli(riferimento.mid(at, BytesRecord));
        const auto e = Livelli(inviluppo.mid(at, BytesRecord));
        std::array<int16_t, 6> l{};
        for (size_t k = 0; k < 6; ++k)
            l[k] = r[k] == SenzaValore || e[k] == SenzaValore ? SenzaValore : int16_t(r[k] - e[k]);
        d += Record(l);
    }
    return d;
}

class InsLossRunRxSimTest : public testing::SweepRunGoldenTest {
protected:
    void attiva(float tolleranzaDb = 2) {
        core::ParComuniRec& par = core::g::ParComuniRec;
        par.InsertionLoss = 1;
        par.ModoInsertionLoss = 1;
        par.InsertionLossDefault = tolleranzaDb;
        par.Accessorio = settings::AncillareL2Zorvik;
    }
    /// Row 0 over 0.15 to 0.5 MHz by 5 kHz, Peak and Avg, on L1 and L2.
    void rigaLinee() {
        riga(0, 0.15, 0.5, 0.005).LineeRiga = {0, 1, 1, 0};
        mostra();
    }
    void istruisci(const QString& istruzione) {
        ASSERT_EQ(sim.send(istruzione), QStringLiteral("ok ") + istruzione);
    }
    /// What rxsim streams for the row with these offsets.
    QByteArray attesi(const QList<rxsim::LevelOffset>& offsets) const {
        rxsim::SweepStreamPlan piano = Piano(0.15, 0.5, 0.005);
        piano.offsets = offsets;
        return RecordAttesi(piano, spettro);
    }
    /// The report, as soon as it shows, answered by `azione`.
    void alReport(std::function<void(FrmRepInsLoss&)> azione) {
        quando(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<FrmRepInsLoss*>(w) && w->isVisible())
                        return true;
                return false;
            },
            [azione] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<FrmRepInsLoss*>(w); f && f->isVisible())
                        azione(*f);
            });
    }
    rxsim::Spectrum spettro;
    static constexpr double Ovunque = 1e12;
};

TEST_F(InsLossRunRxSimTest, TwoPassesWithTheirPromptsThenTheEnvelopeAndTheDifference) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiEmulatore));
    attiva();
    // L2 reads 1.5 dB low around the first peak (inside the tolerance); the measure pass
    // reads 6 dB below the reference.
    istruisci(QStringLiteral("sweep line %1 -1.5 0.18 0.22").arg(PortaL2));
    istruisci(QStringLiteral("sweep shift -6 after 2"));
    rigaLinee();
    fakeDialogs().expectMsgBox("Reference setup", MsgResult::OK);
    fakeDialogs().expectMsgBox("Measure setup", MsgResult::OK);

    ASSERT_NO_FATAL_FAILURE(esegui());

    const rxsim::LevelOffset l2{0.18e6, 0.22e6, -150};
    const rxsim::LevelOffset misura{-Ovunque, Ovunque, -600};
    const QByteArray refL1 = attesi({});
    const QByteArray refL2 = attesi({l2});
    const QByteArray misL1 = attesi({misura});
    const QByteArray misL2 = attesi({l2, misura});
    ASSERT_NE(refL1, refL2);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01^R-L1.RS0"), refL1);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01^R-L2.RS0"), refL2);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01^M-L1.RS0"), misL1);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01^M-L2.RS0"), misL2);
    const QByteArray inviluppo = Massimo(misL1, misL2);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01^E.RS0"), inviluppo);
    EXPECT_EQ(leggi("Motor/Motor.RS0"), Differenza(refL1, inviluppo));
    // 6 dB everywhere but around the first peak, where L2 lowered the envelope less.
    EXPECT_EQ(Livelli(leggi("Motor/Motor.RS0").left(BytesRecord))[0], 600);
    EXPECT_EQ(posizioni("#SSFD").size(), 4);
    EXPECT_EQ(posizioni("#SUPP0*").size(), 2);
    EXPECT_EQ(posizioni("#SUPP4*").size(), 2);
}

TEST_F(InsLossRunRxSimTest, ReferencesApartOpenTheReportAndOKGoesOnToTheMeasurePass) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiEmulatore));
    attiva(2);
    istruisci(QStringLiteral("sweep line %1 -2.5 0.39 0.41").arg(PortaL2));
    rigaLinee();
    fakeDialogs().expectMsgBox("Reference setup", MsgResult::OK);
    fakeDialogs().expectMsgBox("Measure setup", MsgResult::OK);
    QStringList righe;
    alReport([&](FrmRepInsLoss& f) {
        for (int r = 1; r < f.GridInsLoss()->Rows(); ++r)
            righe << f.GridInsLoss()->TextMatrix(r, 1) + " " + f.GridInsLoss()->TextMatrix(r, 4);
        f.CMBOK()->click();
    });

    ASSERT_NO_FATAL_FAILURE(esegui());

    // The points from 0.39 to 0.41 MHz, Peak apart by 2.5 dB (more than 2); the others agree.
    EXPECT_EQ(righe,
              QStringList({"0.39 2.50", "0.395 2.50", "0.4 2.50", "0.405 2.50", "0.41 2.50"}));
    EXPECT_TRUE(esiste("Motor/Sub_Measure/W_01^M-L2.RS0"));
    EXPECT_TRUE(esiste("Motor/Sub_Measure/W_01^E.RS0"));
    EXPECT_EQ(posizioni("#SSFD").size(), 4);
}

TEST_F(InsLossRunRxSimTest, ReportCancelConfirmedLeavesNoMeasureAndEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiEmulatore));
    attiva(2);
    istruisci(QStringLiteral("sweep line %1 -3").arg(PortaL2));
    rigaLinee();
    fakeDialogs().expectMsgBox("Reference setup", MsgResult::OK);
    fakeDialogs().expectMsgBox("Are you sure you want to delete Motor ?", MsgResult::OK);
    alReport([](FrmRepInsLoss& f) { f.CMBCancel()->click(); });

    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_FALSE(QDir(core::g::DirBase + "Sweep/Motor").exists());
    EXPECT_TRUE(QDir(core::g::DirBase + "Sweep").exists());
    EXPECT_EQ(posizioni("#SSFD").size(), 2) << "no measure pass";
    EXPECT_TRUE(scantab::mw::CMBExecuteSweep()->isEnabled());
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
}

TEST_F(InsLossRunRxSimTest, WithTheFunctionOffOnePassNoMessageAndNoEnvelope) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiEmulatore));
    core::g::ParComuniRec.Accessorio = settings::AncillareL2Zorvik;
    istruisci(QStringLiteral("sweep shift -6 after 2"));
    rigaLinee();

    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01-L1.RS0"), attesi({}));
    EXPECT_EQ(posizioni("#SSFD").size(), 2);
    const QStringList codici =
        QDir(core::g::DirBase + "Sweep/Motor/Sub_Measure").entryList({"*^*"}, QDir::Files);
    EXPECT_TRUE(codici.isEmpty()) << codici.join(' ').toStdString();
}

TEST_F(InsLossRunRxSimTest, AStopInTheMeasurePassWritesTheDifferencesBeforeTheArchiveShows) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiEmulatore));
    attiva();
    istruisci(QStringLiteral("sweep shift -6 after 2"));
    // 2901 points: a second at the line rate, which the measure pass streams at.
    riga(0, 0.15, 1.6, 0.0005).LineeRiga = {0, 1, 1, 0};
    mostra();
    fakeDialogs().expectMsgBox("Reference setup", MsgResult::OK);
    fakeDialogs().expectMsgBox("Measure setup", MsgResult::OK);
    quando([] { return esiste("Motor/Sub_Measure/W_01^M-L1.RS0"); },
           [&] { sim.send(QStringLiteral("analyzer pace line")); }, 0);
    quando([] { return dimensione("Motor/Sub_Measure/W_01^M-L1.RS0") >= 100 * BytesRecord; },
           [] { scantab::mw::CMBExecuteSweep()->click(); });
    // What the archive finds when it is entered to show the measure.
    bool entrato = false;
    bool differenzeMostrate = false;
    auto& entra = shell::modeCalls().AttivaSweepsArchive;
    entra = [&, originale = entra] {
        differenzeMostrate = esiste("Motor/Sub_Measure/W_01^E.RS0");
        entrato = true;
        originale();
    };

    ASSERT_NO_FATAL_FAILURE(esegui());

    ASSERT_TRUE(QTest::qWaitFor([&] { return entrato; }, shell::testing::AttesaMs));
    EXPECT_TRUE(differenzeMostrate);
    rxsim::SweepStreamPlan piano = Piano(0.15, 1.6, 0.0005);
    const QByteArray riferimento = RecordAttesi(piano, spettro);
    piano.offsets = {{-Ovunque, Ovunque, -600}};
    const QByteArray misura = leggi("Motor/Sub_Measure/W_01^M-L1.RS0");
    ASSERT_EQ(misura.size() % BytesRecord, 0);
    ASSERT_LT(misura.size(), riferimento.size()) << "stopped before the end";
    EXPECT_EQ(misura, RecordAttesi(piano, spettro).left(misura.size()));
    EXPECT_FALSE(esiste("Motor/Sub_Measure/W_01^M-L2.RS0"));
    // One measure file: the envelope is that file; the difference ends with no values.
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01^E.RS0"), misura);
    QByteArray vuoti;
    for (qsizetype at = misura.size(); at < riferimento.size(); at += BytesRecord)
        vuoti += testing::RecordVuoto();
    EXPECT_EQ(leggi("Motor/Motor.RS0"),
              Differenza(riferimento.left(misura.size()), misura) + vuoti);
}

/// The IEC 62493 figure as Annex E defines it, from the Peak levels of the two rows: each grid
/// frequency from 20 kHz takes the ratio of its nearest point; the last point of a row and the
/// first at or above 10 MHz add nothing.
double Rapporto(int16_t livello, double f) {
    const double u = (livello + 10700) / 100.0;
    const double v = std::pow(10.0, u / 20) * 1e-6;
    const double z = 50 / std::pow(1 + std::pow(12.56636 * f, 2), 0.5);
    const double a = 0.11 * 0.11 * 3.14159 / 4;
    return v / (a * z) / (1e-3 * (f * 1e6 / 500));
}

struct RigaIEC {
    double start, step;
    QList<int16_t> peak;
};

float FigureIEC(const std::vector<RigaIEC>& righe) {
    double totale = 0;
    for (const RigaIEC& r : righe)
        for (qsizetype k = 1; k < r.peak.size(); ++k) {
            totale += Rapporto(r.peak[k - 1], double(k - 1) * r.step + r.start);
            if (double(k) * r.step + r.start >= 10)
                return float(std::nearbyint(totale * 1000) / 1000);
        }
    return 0;
}

class IECRunRxSimTest : public InsLossRunRxSimTest {
protected:
    /// Row 0 from 20 kHz to 0.15 MHz at 200 Hz, row 1 from 0.15 MHz to 10.5 MHz at 9 kHz.
    void tabellaIEC() {
        core::ScanTabRangeRec& a = riga(0, 0.02, 0.15, 0.00022);
        a.IndiceRBWRiga = 3;
        a.LineeRiga = {};
        riga(1, 0.15, 10.5, 0.01).LineeRiga = {};
    }
    /// The operator goes on with the Annex's 220 Hz step, wider than the 200 Hz filter.
    static void passiAccettati() {
        fakeDialogs().expectMsgBox("Too big step with this RBW", MsgResult::Yes);
    }
    /// The Peak levels rxsim streamed for each definition the program sent, in order.
    std::vector<RigaIEC> righeStreamate() const {
        std::vector<RigaIEC> righe;
        for (const QByteArray& c : sim.receivedCommands()) {
            if (!c.startsWith("#SSFD "))
                continue;
            const auto piano = rxsim::sweepStreamPlan(c.mid(1, c.size() - 2), false);
            EXPECT_TRUE(piano.has_value());
            RigaIEC r{piano->grid.startHz / 1e6, piano->grid.stepHz / 1e6, {}};
            for (long long i = 0; i < piano->grid.points; ++i)
                r.peak << Livelli(testing::RecordPunto(*piano, spettro, i))[0];
            righe.push_back(r);
        }
        return righe;
    }
    static float FattoreNellHeader() {
        core::CaricaHeaderSweep(core::g::DirBase + "Sweep/Motor/Motor.ZEH");
        return core::g::ParComuniRec.FattoreIEC62493;
    }
};

TEST_F(IECRunRxSimTest, ATwoShapeTableStoresTheFigureOfTheStreamedLevels) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, "0.05:-40 1:-35 5:-50"));
    tabellaIEC();
    mostra();
    passiAccettati();

    ASSERT_NO_FATAL_FAILURE(esegui());

    const std::vector<RigaIEC> righe = righeStreamate();
    ASSERT_EQ(righe.size(), 2u);
    ASSERT_EQ(righe[0].peak.size(), 591);
    const float atteso = FigureIEC(righe);
    EXPECT_GT(atteso, 0.0f);
    EXPECT_EQ(FattoreNellHeader(), atteso);
}

TEST_F(IECRunRxSimTest, ALineFlagAThirdRowOrAShiftedStartGiveNoFigure) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, "1:-35"));
    const std::vector<std::pair<const char*, std::function<void()>>> casi = {
        {"a line flag with a LISN",
         [] {
             core::g::ParComuniRec.Accessorio = settings::AncillareL2Zorvik;
             core::g::ScanTabRec.RigheScanTab[1].LineeRiga = {0, 1, 0, 0};
         }},
        {"three rows", [this] { riga(2, 10.5, 11, 0.01); }},
        {"a start of 0.15000001",
         [] { core::g::ScanTabRec.RigheScanTab[1].FreqStartRiga = 0.15000001; }},
    };
    bool primo = true;
    for (const auto& [nome, cambia] : casi) {
        core::g::ParComuniRec.Accessorio = 0;
        for (int r = 0; r < core::ScanTabRec::Righe; ++r)
            core::g::ScanTabRec.RigheScanTab[size_t(r)].FreqStartRiga = 0;
        tabellaIEC();
        cambia();
        mostra();
        passiAccettati();
        if (!std::exchange(primo, false)) {
            fakeDialogs().expectMsgBox("Sweep Motor already exists.", MsgResult::No);
            fakeDialogs().expectMsgBox("Replace it?", MsgResult::Yes);
        }
        ASSERT_NO_FATAL_FAILURE(esegui());
        EXPECT_EQ(FattoreNellHeader(), 0.0f) << nome;
        EXPECT_TRUE(esiste("Motor/Motor.RS1")) << nome << ": the run measured";
    }
}

TEST_F(IECRunRxSimTest, AMeasurePassStoppedBelowTenMegahertzKeepsTheReferencePassFigure) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, "0.05:-40 1:-35"));
    // Insertion loss on lines the operator connects (no LISN, which the IEC check allows).
    attiva();
    core::g::ParComuniRec.Accessorio = 0;
    tabellaIEC();
    for (int r = 0; r < 2; ++r)
        core::g::ScanTabRec.RigheScanTab[size_t(r)].LineeRiga = {0, 1, 1, 0};
    mostra();
    passiAccettati();
    fakeDialogs().expectMsgBox("WARNING: INSERTION LOSS Function Active", MsgResult::Yes);
    fakeDialogs().expectMsgBox("Hold time for Band A cannot be shorter than 50 ms", MsgResult::OK);
    testing::Operatore operatore([](const QString&, bool) {});
    fakeDialogs().expectMsgBox("Reference setup", MsgResult::OK);
    fakeDialogs().expectMsgBox("Measure setup", MsgResult::OK);
    // The figure as the measure pass starts, which is the reference pass's.
    float fattoreRiferimento = -1;
    quando([] { return esiste("Motor/Sub_Measure/W_01^M-L1.RS0"); },
           [&] {
               fattoreRiferimento = core::g::ParComuniRec.FattoreIEC62493;
               sim.send(QStringLiteral("analyzer pace line"));
           },
           0);
    quando([] { return dimensione("Motor/Sub_Measure/W_01^M-L1.RS1") >= 50 * BytesRecord; },
           [] { scantab::mw::CMBExecuteSweep()->click(); });

    ASSERT_NO_FATAL_FAILURE(esegui());

    ASSERT_LT(dimensione("Motor/Sub_Measure/W_01^M-L1.RS1"), 985 * BytesRecord)
        << "stopped below 10 MHz";
    EXPECT_GT(fattoreRiferimento, 0.0f);
    EXPECT_EQ(FattoreNellHeader(), fattoreRiferimento);
}

} // namespace
} // namespace sweep
