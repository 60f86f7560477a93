// The sweep's summed conversion factor: the merge of the selected factors, and its store in
// the receiver emulator.

#include "core/globals.h"
#include "link/identification.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "sweep/checks/factor_programming.h"
#include "tables/lim_fac_rec.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace sweep {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using Punti = std::vector<std::pair<float, int16_t>>;

// Levels are in hundredths of the value sent to the receiver: 1250 goes out as 12.5. Entries
// beyond the given points keep the record's defaults.
tables::LimFacRec Fattore(const Punti& punti) {
    tables::LimFacRec r;
    for (size_t i = 0; i < punti.size(); ++i) {
        r.Freq[i] = punti[i].first;
        r.Liv[i] = punti[i].second;
    }
    return r;
}

// Factors k = 0, 1, ... straight into their slots.
void Carica(const std::vector<Punti>& fattori) {
    // Emptying the whole table keeps a factor of the previous case out of the sum. Factor k then
    // goes to slot k + 3.
    core::g::LimFacTab = {};
    for (size_t k = 0; k < fattori.size(); ++k)
        core::g::LimFacTab[k + 3] = Fattore(fattori[k]);
}

// Frequencies and levels are parallel lists, so their lengths are compared before they are read in
// pairs.
Punti Tabella(const FattoriUnitiRec& t) {
    EXPECT_EQ(t.Freq.size(), t.Liv.size());
    Punti p;
    for (qsizetype i = 0; i < t.Freq.size(); ++i)
        p.push_back({t.Freq[i], t.Liv[i]});
    return p;
}

TEST(UnisciFattori, SumsEveryFactorAtTheUnionOfTheirFrequencies) {
    struct Caso {
        const char* nome;
        std::vector<Punti> fattori;
        Punti atteso;
    };
    // A factor counts only between its first and last frequency and is interpolated linearly
    // there. In the fourth case the first factor at 0.5 GHz is 100 + 100 * 0.4 / 0.9 = 144, and at
    // 2 GHz the second has ended, which leaves 500. A frequency listed twice is a step and stays
    // double in the sum: 200 and 400 plus an interpolated 500 give 700 and 900. Sums are clamped
    // to the 16-bit range, so 30000 + 30000 becomes 32767.
    const std::vector<Caso> casi = {
        {"same frequencies",
         {{{1e6f, 100}, {1e7f, 200}}, {{1e6f, 10}, {1e7f, 20}}},
         {{1e6f, 110}, {1e7f, 220}}},
        {"A 1-18 GHz, B 30 MHz-1 GHz",
         {{{1e9f, 1000}, {18e9f, 3000}}, {{30e6f, 500}, {1e9f, 700}}},
         {{30e6f, 500}, {1e9f, 1700}, {18e9f, 3000}}},
        {"interpolated between the other's points, zero entries skipped",
         {{{1e6f, 0}, {3e6f, 200}}, {{0, 999}, {2e6f, 50}}},
         {{1e6f, 0}, {2e6f, 150}, {3e6f, 200}}},
        {"first factor steps where the second has no point",
         {{{1e8f, 100}, {1e9f, 200}, {1e9f, 400}, {2e9f, 500}}, {{0.5e9f, 0}, {1.5e9f, 1000}}},
         {{1e8f, 100}, {0.5e9f, 144}, {1e9f, 700}, {1e9f, 900}, {1.5e9f, 1450}, {2e9f, 500}}},
        {"second factor steps where the first has a point",
         {{{1e8f, 10}, {1e9f, 20}, {2e9f, 30}}, {{1e8f, 0}, {1e9f, 100}, {1e9f, 300}, {2e9f, 0}}},
         {{1e8f, 10}, {1e9f, 120}, {1e9f, 320}, {2e9f, 30}}},
        {"second factor steps at a new frequency",
         {{{1e8f, 10}, {2e9f, 10}}, {{1e9f, 100}, {1e9f, 300}}},
         {{1e8f, 10}, {1e9f, 110}, {1e9f, 310}, {2e9f, 10}}},
        {"levels saturate instead of wrapping",
         {{{1e6f, 30000}, {2e6f, 30000}}, {{1e6f, 30000}, {2e6f, -30000}}},
         {{1e6f, 32767}, {2e6f, 0}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Carica(c.fattori);
        EXPECT_EQ(Tabella(UnisciFattori({0, 1})), c.atteso);
    }
}

TEST(UnisciFattori, SelectionAndNeighbourLookup) {
    core::g::ParComuniRec.FattoreOn = {1, 0, 1, 1, 1, 0, 0};
    // Entry 2 is switched on but named NONE, and the blanks around the name must not make it
    // count. Entry 1 has a name but is off, so 0, 3 and 4 remain.
    core::g::ParComuniRec.NomeFattore = {"A", "B", " NONE ", "C", "D", "E", "F"};
    EXPECT_EQ(DetFattoriSelezionati(), (QList<int16_t>{0, 3, 4}));
    const QList<float> v = {1, 2};
    EXPECT_EQ(DetValoreVettore(v, 1), 2);
    // An index past either end gives -1 instead of an invalid read.
    EXPECT_EQ(DetValoreVettore(v, 2), -1);
    EXPECT_EQ(DetValoreVettore(v, -1), -1);
}

// Runs ImpostaCFSweep against the emulator process over an open link. A test calls Avvia with the
// model, writes and selects factors with Seleziona, may arm a fault, then calls Imposta and
// compares the commands the emulator logged.
class FactorStoreTest : public ::testing::Test {
protected:
    void Avvia(const char* model) {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        // Seleziona writes into this folder, and QFile does not create missing directories.
        ASSERT_TRUE(QDir().mkpath(core::g::DirBase + "Factors"));
        ASSERT_TRUE(sim.start(model)) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        // The pre-sweep checks have opened the link before the factors are stored.
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        core::g::IdentitaRxRec.ModelloTQ70 = QByteArray(model) == "TQ70" ? core::True : core::False;
        // Nothing is selected at the start, so the sum holds just what a test adds through
        // Seleziona.
        core::g::ParComuniRec.FattoreOn = {};
        core::g::ParComuniRec.NomeFattore = {"NONE", "NONE", "NONE", "NONE",
                                             "NONE", "NONE", "NONE"};
    }
    // The spoiled-reply test also calls this by hand after each fault, so it runs once more at the
    // end of that test and must tolerate a link that is already closed.
    void TearDown() override {
        // The fault is lifted before the port closes, so that closing does not meet spoiled
        // replies.
        sim.send("fault none");
        rxlink::ChiudiPortaRx();
        sim.stop();
        fakeDialogs().verifyAllConsumed();
        core::g::AbortRx = core::False;
        core::g::IdentitaRxRec.ModelloTQ70 = core::False;
    }
    // Writes factor file `nome` and selects it as entry k.
    void Seleziona(int k, const QString& nome, const Punti& punti) {
        QFile f(core::g::DirBase + "Factors/" + nome + ".VSC");
        // WriteOnly truncates, so using a name again replaces the earlier factor. The data is
        // flushed when f closes at the end of the function.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tables::ScriviLimFacRec(Fattore(punti)));
        core::g::ParComuniRec.FattoreOn[k] = 1;
        core::g::ParComuniRec.NomeFattore[k] = nome;
    }
    int16_t Imposta() {
        // 99 is neither True nor False, so an ok that was never written fails either comparison.
        int16_t ok = 99;
        ImpostaCFSweep(ok);
        return ok;
    }
    qsizetype Conta(const QByteArray& c) const { return sim.receivedCommands().count(c); }
    qsizetype ContaInizio(const QByteArray& head) const {
        qsizetype n = 0;
        for (const QByteArray& c : sim.receivedCommands())
            n += c.startsWith(head);
        return n;
    }
    // Spoils every reply from the sweep stop on.
    void GuastaDopoStop(const QString& guasto) {
        // The timer fires only while an event loop runs, which is during the waits inside Imposta.
        // The flag guastato makes sure the fault is sent once, although the stop stays in the log.
        QObject::connect(&watch, &QTimer::timeout, [this, guasto] {
            if (!guastato && Conta("#SSTP*") > 0) {
                guastato = true;
                sim.send(guasto);
            }
        });
        watch.start(2);
    }

    // Members are destroyed in reverse order: the timer goes before the emulator its handler uses,
    // and the temporary folder goes last.
    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    QTimer watch;
    bool guastato = false;
};

TEST_F(FactorStoreTest, NoFactorOrOnlyNoneSwitchesTheConversionFactorOff) {
    Avvia("VR41");
    core::g::ParComuniRec.FattoreOn[2] = 1;
    EXPECT_EQ(Imposta(), core::True);
    // The whole log is compared, so this also shows that no sweep stop and no table point was
    // sent.
    EXPECT_EQ(sim.receivedCommands(), (QList<QByteArray>{"#SCFA -1*"}));
}

TEST_F(FactorStoreTest, VR41WritesTheSumFastWithThePaddedThirdPointAndNamesIt) {
    Avvia("VR41");
    Seleziona(0, "Cable", {{150e3f, 1000}, {30e6f, 2000}});
    EXPECT_EQ(Imposta(), core::True);
    // Two points are padded to three by repeating the last one, which is why 30000e3;20 appears
    // under index 1 and index 2. The name follows after the last point.
    const QList<QByteArray> scritti = {"#SSTP*", "#SCFW0,150e3;10*", "#SCFW1,30000e3;20*",
                                       "#SCFW2,30000e3;20*", "#SCFE 0,CF_Ext*"};
    QList<QByteArray> ricevuti = sim.receivedCommands();
    // Only the part from the sweep stop on is compared, since its order matters.
    ricevuti.erase(ricevuti.begin(), ricevuti.begin() + ricevuti.indexOf("#SSTP*"));
    EXPECT_EQ(ricevuti, scritti);
}

TEST_F(FactorStoreTest, TQ70WritesPointByPointWithMHzFromOneGigahertz) {
    Avvia("TQ70");
    // The points lie on both sides of the change of notation: 999.9 MHz is written as 999900e3,
    // and 1 GHz as 1000e6. The negative level checks the sign, with -50 sent as -0.5.
    Seleziona(1, "Horn", {{999.9e6f, 1250}, {1e9f, 3100}, {2.4e9f, -50}});
    EXPECT_EQ(Imposta(), core::True);
    EXPECT_EQ(Conta("#&SAO*"), 1);
    for (const QByteArray c :
         {"#SCFW0,999900e3;12.5*", "#SCFW1,1000e6;31*", "#SCFW2,2400e6;-0.5*", "#SCFE 0,CF_Ext*"})
        EXPECT_EQ(Conta(c), 1) << c.constData();
}

TEST_F(FactorStoreTest, TableSizeIsCheckedBeforeAnythingIsSent) {
    Avvia("VR41");
    Punti molti;
    for (int i = 0; i < 202; ++i)
        molti.push_back({float(1e6 + i * 1000), 0});
    Seleziona(0, "A", molti);
    // Shifts of 300 Hz, and later 600 Hz, within a 1000 Hz grid keep the three factors from
    // sharing a frequency. The union is therefore 202 + 202 + 96 = 500 points, one above the
    // limit.
    for (auto& p : molti)
        p.first += 300;
    Seleziona(1, "B", molti);
    Punti resto(molti.begin(), molti.begin() + 96);
    for (auto& p : resto)
        p.first += 300;
    Seleziona(2, "C", resto);
    fakeDialogs().expectMsgBox("Too many frequencies\rMax 499 frequencies", MsgResult::OK);
    EXPECT_EQ(Imposta(), core::False);

    // One point less gives exactly 499, which is accepted; the last index sent is then 498.
    resto.pop_back();
    Seleziona(2, "C", resto);
    // 499 acknowledgements take the emulator longer than a prompt reply.
    platform::testing::testClock().setGrace(std::chrono::milliseconds(2000));
    EXPECT_EQ(Imposta(), core::True);
    // The clock is shared, so the default grace is put back for the tests that follow.
    platform::testing::testClock().setGrace(platform::testing::TestClock::DefaultGrace);
    EXPECT_EQ(ContaInizio("#SCFW498,"), 1);
    EXPECT_EQ(ContaInizio("#SCFW499,"), 0);

    core::g::ParComuniRec.FattoreOn = {1, 0, 0, 0, 0, 0, 0};
    // Two points at one frequency count as a single different frequency. The unchanged command
    // count below shows that the refusal comes before any traffic.
    Seleziona(0, "A", {{1e6f, 10}, {1e6f, 20}});
    const qsizetype prima = sim.receivedCommands().size();
    fakeDialogs().expectMsgBox("Too few factor frequencies\rMin 2 different frequencies",
                               MsgResult::OK);
    EXPECT_EQ(Imposta(), core::False);
    EXPECT_EQ(sim.receivedCommands().size(), prima);
}

TEST_F(FactorStoreTest, FastWritingStartsAgainWhenAnAcknowledgementIsMissing) {
    Avvia("VR41");
    Seleziona(0, "Cable", {{150e3f, 1000}, {30e6f, 2000}, {1e9f, 0}});
    // A single lost reply is enough to repeat the table from point 0, so the first and the last
    // point are both seen twice while the name is sent once.
    GuastaDopoStop("fault silence times 1");
    EXPECT_EQ(Imposta(), core::True);
    EXPECT_EQ(Conta("#SCFW0,150e3;10*"), 2);
    EXPECT_EQ(Conta("#SCFW2,1000e6;0*"), 2);
    EXPECT_EQ(Conta("#SCFE 0,CF_Ext*"), 1);
}

TEST_F(FactorStoreTest, SpoiledAcknowledgementsFailWithinBoundedTimeAndNameNothing) {
    for (const char* guasto : {"fault silence", "fault garbage", "fault partial", "fault nocrlf",
                               "fault wrongtoken", "fault flood"}) {
        SCOPED_TRACE(guasto);
        Avvia("VR41");
        Seleziona(0, "Cable", {{150e3f, 1000}, {30e6f, 2000}});
        // Flag and handler belong to the previous pass: a set flag would suppress the new fault,
        // and the old handler would send the old one first.
        guastato = false;
        watch.disconnect();
        GuastaDopoStop(guasto);
        fakeDialogs().expectMsgBox("Could not store\rConversion Factor", MsgResult::OK);
        const platform::testing::ClockWatch tempo;
        EXPECT_EQ(Imposta(), core::False);
        EXPECT_LT(tempo.elapsedMs(), 20000);
        // The table is started three times before the store gives up. The name is never sent, so
        // an incomplete table is not put into use under it.
        EXPECT_EQ(Conta("#SCFW0,150e3;10*"), 3);
        EXPECT_EQ(ContaInizio("#SCFE"), 0);
        // The polling ends before TearDown stops the emulator it asks.
        watch.stop();
        TearDown();
    }
}

} // namespace
} // namespace sweep
