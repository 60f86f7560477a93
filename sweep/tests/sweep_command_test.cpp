// The sweep-definition command of a scan-table row as each receiver gets it, and the points a
// frequency-table row stores in the receiver first, over the scripted link.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/testing/registered_window.h"
#include "link/rbw_lists.h"
#include "link/testing/scripted_transport.h"
#include "link/transport.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "sweep/checks/sweep_command.h"
#include "sweep/checks/sweep_rbw.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using core::ScanTabRangeRec;

ScanTabRangeRec& Riga0() {
    return core::g::ScanTabRec.RigheScanTab[0];
}

/// 0.15 to 30 MHz, 4 kHz steps, Peak QPeak Avg, 100 ms, 9 kHz-C, 10 dB, preselector on.
void RigaEsempio() {
    ScanTabRangeRec& r = Riga0();
    r = {};
    r.FreqStartRiga = 0.15;
    r.FreqStopRiga = 30;
    r.FreqStepRiga = 0.004;
    r.DetectorRiga = {1, 1, 0, 1, 0, 0};
    r.HoldTimeRiga = 100;
    r.IndiceRBWRiga = 2;
    r.MinAttRiga = 1;
    r.PreselRiga = 1;
}

/// The example row from 1.2 to 3 MHz in 0.5 MHz steps through the frequency table `nome`,
/// `passi` steps each side of every entry.
void RigaTabella(const QString& nome, int16_t passi) {
    RigaEsempio();
    ScanTabRangeRec& r = Riga0();
    r.FreqStartRiga = 1.2;
    r.FreqStopRiga = 3;
    r.FreqStepRiga = 0.5;
    r.StepDaTabella = 1;
    r.NumPassiRiga = passi;
    r.NomeTabFreqRiga = nome;
}

void VarianteF(const char* firmware) {
    core::g::IdentitaRxRec.VarianteF = core::True;
    core::g::ReleaseFWRx = firmware;
}

void TQ(bool tq70) {
    VarianteF("3.10 TQ");
    (tq70 ? core::g::IdentitaRxRec.ModelloTQ70 : core::g::IdentitaRxRec.ModelloTQ60) = core::True;
    rxlink::ListaRBWTQ = {{"9 kHz", "120 kHz", "1 MHz"}, {4, 7, 9}};
}

class SweepCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        ASSERT_TRUE(QDir(dir.path()).mkdir("Table"));
        core::ImpostaSoglieFWDefault(core::g::SoglieFWTab);
        core::g::ParStandRec.LinkTypeRx = 1;
        sweep::CodiceLisnTQ = "0";
        rxlink::ListaRBWTQ = {};
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);

        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        core::mainwin::Register(window.get());
        core::CreaFrameErrore(window.get());
        grid = new FlexGrid(window.get());
        grid->setObjectName("GridScanTab");
        grid->SetRows(11);
        grid->SetCols(13);
    }

    void TearDown() override {
        platform::testing::fakeDialogs().verifyAllConsumed();
        rxlink::setTransportBackendForTests(nullptr);
    }

    /// A frequency table of these frequencies (MHz) in Table/.
    void Tabella(const QString& nome, const std::vector<double>& freqMHz) {
        core::g::FreqTabMTRec = {};
        for (size_t i = 0; i < freqMHz.size(); ++i)
            core::g::FreqTabMTRec.Voci[i].Frequenza = freqMHz[i];
        core::SalvaFileVSF(core::g::DirBase + "Table/" + nome + ".VSF");
        core::g::FreqTabMTRec = {};
    }

    /// The command of row 0, with `acks` queued for the "#SSFW" writes; what was written.
    std::string Comando(std::vector<std::string>& scritti, int acks = 0) {
        link.clear();
        for (int i = 0; i < acks; ++i)
            link.reply("SFW=OK\r\n");
        const QString comando = sweep::DeterminaComandoSweep(window.get(), 0);
        EXPECT_EQ(link.pendingReplies(), 0);
        scritti.clear();
        for (const QByteArray& w : link.written())
            scritti.push_back(w.toStdString());
        return comando.toStdString();
    }

    QTemporaryDir dir;
    rxlink::testing::ScriptedTransport link;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    FlexGrid* grid = nullptr;
};

TEST_F(SweepCommandTest, RangeRowsAsEachReceiverTakesThem) {
    struct Case {
        const char* name;
        std::function<void()> prepara;
        std::string atteso;
    };
    const std::vector<Case> cases = {
        {"base receiver, no extension", [] {}, "#SSFD 150000;30000000;4000;PQA;100;6;10;OFF;ON;0*"},
        {"30 MHz to 1 GHz, 120 kHz-C",
         [] {
             ScanTabRangeRec& r = Riga0();
             r.FreqStartRiga = 30;
             r.FreqStopRiga = 1000;
             r.FreqStepRiga = 0.04;
             r.IndiceRBWRiga = 1;
             r.MinAttRiga = 0;
             r.HoldTimeRiga = 0.5f;
         },
         "#SSFD 30000000;1000000000;40000;PQA;0.5;10;0;OFF;ON;0*"},
        {"9 kHz-C with an extension attached",
         [] { core::g::EstensioneRxRec.EstensionePresente = 1; },
         "#SSFD 150000;30000000;4000;PQA;100;12;10;OFF;ON;0*"},
        {"9 kHz-C on a /30P unit above 30 MHz",
         [] {
             core::g::IdentitaRxRec.Famiglia30P = core::True;
             Riga0().FreqStopRiga = 200;
         },
         "#SSFD 150000;200000000;4000;PQA;100;12;10;OFF;ON;0*"},
        {"separator bandwidth, smart detector",
         [] {
             Riga0().IndiceRBWRiga = 4;
             Riga0().SmartDetRiga = 1;
             Riga0().HoldTimePeakRiga = 1500;
         },
         "#SSFD 150000;30000000;4000;SPQA;100;0;10;OFF;ON;1500*"},
        {"VX28 sends the preselector off", [] { core::g::EstensioneRxRec.TipoEstensione = 2; },
         "#SSFD 150000;30000000;4000;PQA;100;6;10;OFF;OFF;0*"},
        {"LN row on a base receiver", [] { Riga0().PreampRiga = 2; },
         "#SSFD 150000;30000000;4000;PQA;100;6;10;ON;ON;0*"},
        {"F-variant that steps by itself, fixed step", [] { VarianteF("1.44 F"); },
         "#SSFDS 150000;30000000;4000;PQA;100;6;10;OFF;ON;0*"},
        {"F-variant before the automatic step", [] { VarianteF("1.43 F"); },
         "#SSFD 150000;30000000;4000;PQA;100;6;10;OFF;ON;0*"},
        {"TQ60 by the grid's bandwidth name, with the LISN code",
         [] {
             TQ(false);
             sweep::CodiceLisnTQ = "3";
         },
         "#SSFDS 150000;30000000;4000;PQA;100;7;10;OFF;ON;0;3*"},
        {"TQ70 low noise sends LN for ON",
         [] {
             TQ(true);
             core::g::ParComuniRec.BassoRumore = 1;
             Riga0().PreampRiga = 1;
         },
         "#SSFDS 150000;30000000;4000;PQA;100;7;10;LN;ON;0;0*"},
    };
    std::vector<std::string> scritti;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::g::IdentitaRxRec = {};
        core::g::EstensioneRxRec = {};
        core::g::ReleaseFWRx.clear();
        core::g::ParComuniRec.BassoRumore = 0;
        sweep::CodiceLisnTQ = "0";
        RigaEsempio();
        grid->SetTextMatrix(1, 6, "120 kHz");
        c.prepara();
        EXPECT_EQ(Comando(scritti), c.atteso);
        EXPECT_TRUE(scritti.empty()) << "a range row stores no frequency";
    }
}

TEST_F(SweepCommandTest, PreamplifierValueKeptByTheRow) {
    RigaEsempio();
    Riga0().PreampRiga = 2;
    std::vector<std::string> scritti;
    Comando(scritti);
    EXPECT_EQ(Riga0().PreampRiga, 1) << "LN is no setting of its own";

    TQ(true);
    core::g::ParComuniRec.BassoRumore = 1;
    Comando(scritti);
    EXPECT_EQ(Riga0().PreampRiga, 2) << "ON becomes the TQ70's low noise";
}

TEST_F(SweepCommandTest, AutoStepComesFromTheBandwidthOrTheSavedStep) {
    VarianteF("1.50 F");
    RigaEsempio();
    Riga0().StepAuto = 1;
    Riga0().IndiceRBWRiga = 1;
    Riga0().FreqStopRiga = 1000;
    std::vector<std::string> scritti;
    EXPECT_EQ(Comando(scritti), "#SSFD 150000;1000000000;100000;PQA;100;10;10;OFF;ON;0*")
        << "no S: the receiver is told the step";
    EXPECT_DOUBLE_EQ(Riga0().FreqStepRiga, 0.1);

    Riga0().StepAutoForzato = 0.05;
    EXPECT_EQ(Comando(scritti), "#SSFD 150000;1000000000;50000;PQA;100;10;10;OFF;ON;0*");
    EXPECT_DOUBLE_EQ(Riga0().FreqStepRiga, 0.05);
}

TEST_F(SweepCommandTest, TableRowStoresItsPointsThenSendsStepZero) {
    struct Case {
        const char* name;
        std::vector<double> tabella;
        int16_t passi;
        std::vector<std::string> ssfw;
    };
    // Row 1.2 to 3 MHz, step 0.5 MHz.
    const std::vector<Case> cases = {
        {"entry below the start gives nothing even when its window reaches in",
         {1.0, 2.0},
         1,
         {"#SSFW 0,1500000*", "#SSFW 1,2000000*", "#SSFW 2,2500000*"}},
        {"overlapping windows give each shared point once",
         {2.0, 2.5},
         1,
         {"#SSFW 0,1500000*", "#SSFW 1,2000000*", "#SSFW 2,2500000*", "#SSFW 3,3000000*"}},
        {"entries above the stop give only points within the range",
         {2.0, 3.4, 10.0},
         1,
         {"#SSFW 0,1500000*", "#SSFW 1,2000000*", "#SSFW 2,2500000*", "#SSFW 3,2900000*"}},
    };
    std::vector<std::string> scritti;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tabella("Punti", c.tabella);
        RigaTabella("  punti  " + QString(10, QChar(0)), c.passi);
        Riga0().DetectorRiga = {1, 0, 0, 0, 0, 0};
        EXPECT_EQ(Comando(scritti, int(c.ssfw.size())),
                  "#SSFD 1200000;3000000;0;P;100;6;10;OFF;ON;0*");
        EXPECT_EQ(scritti, c.ssfw);
        EXPECT_EQ(Riga0().NomeTabFreqRiga, "punti") << "name kept trimmed; file found by case";
        for (size_t i = 0; i < core::FreqTabMTRec::NumVoci; ++i) {
            const auto& voce = core::g::FreqTabMTRec.Voci[i];
            EXPECT_EQ(voce.Frequenza != 0, i < c.ssfw.size()) << "entry " << i;
            EXPECT_LE(voce.Frequenza, 3.0) << "no point above the stop";
            EXPECT_EQ(voce.Livello, 0);
        }
    }
}

TEST_F(SweepCommandTest, TableRowsThatCannotBeSwept) {
    struct Case {
        const char* name;
        QString nome;
        std::vector<double> tabella;
        int16_t passi;
        QString messaggio; ///< empty: none
        int acks;
        std::string risultato;
    };
    const std::vector<Case> cases = {
        {"missing file", "Altra", {2.0}, 1, "Frequency table \r  NOT FOUND", 0, "---"},
        {"name leaving the folder",
         "../Table/Punti",
         {2.0},
         1,
         "Frequency table \r  NOT FOUND",
         0,
         "---"},
        {"table outside the range", "Punti", {5.0, 8.0}, 1, "", 0, "NO_FREQ"},
        {"only an entry far above the stop", "Punti", {0.5, 10.0}, 1, "", 0, "NO_FREQ"},
        {"one point and no steps",
         "Punti",
         {2.0},
         0,
         "Too few table frequencies or too few Steps",
         1,
         "---"},
    };
    std::vector<std::string> scritti;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tabella("Punti", c.tabella);
        RigaTabella(c.nome, c.passi);
        if (!c.messaggio.isEmpty())
            platform::testing::fakeDialogs().expectMsgBox(c.messaggio, platform::MsgResult::OK);
        EXPECT_EQ(Comando(scritti, c.acks), c.risultato);
        EXPECT_EQ(int(scritti.size()), c.acks);
        platform::testing::fakeDialogs().verifyAllConsumed();
    }
}

TEST(TablePoints, HundredPointsAtMostAndNoHangWithoutStep) {
    struct Case {
        const char* name;
        std::vector<double> tabella;
        double step;
        int16_t passi;
        sweep::PuntiTabFreq::Esito esito;
        int punti;
    };
    std::vector<double> cento;
    for (int i = 1; i <= 100; ++i)
        cento.push_back(i);
    std::vector<double> centoUno = cento;
    centoUno.push_back(101);
    std::vector<double> centoDoppio = cento;
    centoDoppio.push_back(50);
    using E = sweep::PuntiTabFreq::Esito;
    const std::vector<Case> cases = {
        {"the 100th point with the last candidate", cento, 1, 0, E::Punti, 100},
        {"one more candidate", centoUno, 1, 0, E::Troppi, 100},
        {"even a duplicate after the 100th", centoDoppio, 1, 0, E::Troppi, 100},
        {"no step: each entry alone", {2.0, 3.0}, 0, 3, E::Punti, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::FreqTabMTRec tabella;
        for (size_t i = 0; i < c.tabella.size(); ++i)
            tabella.Voci[i].Frequenza = c.tabella[i];
        const sweep::PuntiTabFreq r =
            sweep::DeterminaPuntiTabFreq(tabella, 1, 200, c.step, c.passi);
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(r.puntiMHz.size(), c.punti);
    }
}

TEST(SweepRbw, BandwidthOfAnIndex) {
    EXPECT_FLOAT_EQ(sweep::DetValRBWSweep(0), 1.0f);     // "1 MHz-C"
    EXPECT_FLOAT_EQ(sweep::DetValRBWSweep(1), 0.12f);    // "120 kHz-C"
    EXPECT_FLOAT_EQ(sweep::DetValRBWSweep(35), 0.0001f); // "100 Hz"
    EXPECT_FLOAT_EQ(sweep::DetValRBWSweep(11), 0.0f);    // separator
    EXPECT_FLOAT_EQ(sweep::DetValRBWSweep(40), 0.0f);    // outside the table
}

} // namespace
