/*
 * Types text into the main window's entry boxes and checks the chain that follows: the number is
 * read and clamped to its limits, shown in the box, stored in the global general settings and put
 * on the pending queue, while the box colour tells whether the value still has to be sent. The
 * fixture adds the boxes by name, registers the window and then connects the box handlers. Tests
 * choose the tab before they type, since the limits, the queueing and the colour can depend on it.
 * Queue, settings and band limits are globals, so cases that share a test clear what they compare.
 */
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "link/freq_limits.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/tests/settings_fixture.h"

#include <QFile>
#include <QTest>

namespace settings::testing {
namespace {

using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

/// The main window's four entry boxes and the boxes the hold time writes, wired as the real
/// window wires them.
class EntryFields : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        entryFieldCalls() = {};
        for (const char* nome :
             {"TBFreqMa", "TBHoldTimeMa", "TBHoldTimeAn", "TBMaxHoldMa", "TBLevel", "TBTGFreq"})
            box[nome] = w.add<XPText>(nome);
        core::mainwin::Register(&w.window);
        CollegaCampiImmissione();
        NumeraSlotManual();
    }
    void TearDown() override {
        core::mainwin::Unregister(&w.window);
        entryFieldCalls() = {};
        SettingsTest::TearDown();
    }

    /// The operator types `testo` into the box and presses Enter.
    void Digita(const char* nome, const QString& testo) {
        XPText* b = box[nome];
        b->setFocus();
        // Selecting the old text makes the typed keys replace it.
        b->selectAll();
        QTest::keyClicks(b, testo);
        QTest::keyClick(b, Qt::Key_Return);
    }

    /// The general settings as the working panel holds them on disk.
    core::ParComuniRec PannelloSalvato() {
        // Loading the panel file overwrites the global settings, so they are put aside and put
        // back. Otherwise a test would go on with the values from disk and compare them with
        // themselves.
        const core::ParComuniRec inMemoria = core::g::ParComuniRec;
        core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
        const core::ParComuniRec letto = core::g::ParComuniRec;
        core::g::ParComuniRec = inMemoria;
        return letto;
    }

    // Looking up a name that SetUp did not add would insert a null pointer, so a test with a new
    // box must add its name there.
    std::map<std::string, XPText*> box;
};

TEST_F(EntryFields, LevelIsClampedShownSavedAndQueued) {
    w.setTab(TabSweep); // the operator's entry there has the limits 60 and 95
    const struct {
        const char* digitato;
        const char* mostrato;
        double livello;
    } casi[] = {{"120,5", "95", 95}, {"70,5", "70.5", 70.5}, {"level", "60", 60}};
    // The comma is taken as a decimal point and the box shows a point afterwards: "70,5" becomes
    // "70.5". "120,5" is cut to 95, and text that is no number ends at the lower limit, 60.
    for (const auto& c : casi) {
        AzzeraCodaImpRx();
        Digita("TBLevel", c.digitato);
        EXPECT_EQ(box["TBLevel"]->text(), c.mostrato) << c.digitato;
        EXPECT_EQ(core::g::ParComuniRec.LivelloTG, c.livello) << c.digitato;
        EXPECT_EQ(PannelloSalvato().LivelloTG, c.livello) << c.digitato;
        EXPECT_EQ(CodaDoppia(),
                  (std::vector<std::pair<int16_t, double>>{{TabIDParRx.IDParLivello, c.livello}}))
            << c.digitato;
        EXPECT_EQ(box["TBLevel"]->backColor(), ColoreFinestraBox)
            << "nothing is sent in the Sweep tab, so the box is shown applied";
    }
}

TEST_F(EntryFields, TrackingFrequencyTakesItsLimits) {
    w.setTab(TabManual);
    Digita("TBTGFreq", "0");
    EXPECT_EQ(core::g::ParComuniRec.FreqTG, 0.00001);
    Digita("TBTGFreq", "75");
    EXPECT_EQ(core::g::ParComuniRec.FreqTG, 50.0);
    // Nothing clears the queue between the two entries, so both changes of the same slot are still
    // there, in order.
    EXPECT_EQ(CodaDoppia(), (std::vector<std::pair<int16_t, double>>{
                                {TabIDParRx.IDParTGFreq, 0.00001}, {TabIDParRx.IDParTGFreq, 50}}));
    EXPECT_EQ(box["TBTGFreq"]->backColor(), ColoreBoxModificato)
        << "in Manual the box stays marked until the dispatcher sends the value";
}

TEST_F(EntryFields, TheSweepsArchiveIgnoresTheGeneratorBoxes) {
    w.setTab(TabSweepsArchive);
    Digita("TBLevel", "80");
    Digita("TBTGFreq", "1");
    emit box["TBLevel"]->DblClick();
    emit box["TBLevel"]->LostFocus();
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
    EXPECT_EQ(box["TBLevel"]->backColor(), ColoreFinestraBox);
}

TEST_F(EntryFields, EnterThenLeavingAppliesTheManualFrequencyOnce) {
    w.setTab(TabManual);
    Digita("TBFreqMa", "12,5");
    // Enter has already applied this text, so the focus loss that follows must not queue it again.
    emit box["TBFreqMa"]->LostFocus();
    EXPECT_EQ(CodaDoppia(),
              (std::vector<std::pair<int16_t, double>>{{TabIDParRx.IDParFrequenzaMa, 12.5}}));
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 12.5);
    EXPECT_EQ(RiconfiguraRichiesta, core::True);
    // A later edit left without Enter is applied by the focus loss.
    QTest::keyClicks(box["TBFreqMa"], "0");
    emit box["TBFreqMa"]->LostFocus();
    EXPECT_EQ(CodaImpRx.Conteggio, 2);
}

TEST_F(EntryFields, ManualHoldTimeLiftsTheMaxHoldTime) {
    w.setTab(TabManual);
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    auto& banda = rxlink::LimitiFreqRxTab[0];
    banda.HoldTimeMaMin = 1;
    banda.HoldTimeMaMax = 100000;
    // With the mode started, a new hold time also queues a max-hold reset; the Analyzer test below
    // leaves this flag alone and expects one entry.
    ModoAnMaPronto = core::True;
    float datalog = -1;
    upperCalls().ControllaTimeLoopDataLogManual = [&](float ms) { datalog = ms; };
    const struct {
        const char* digitato;
        float holdTime;
        float maxHold;
        const char* testoMaxHold;
    } casi[] = {{"1500.5", 1500.5f, 1501, "1501"},
                {"1500", 1500, 1500, "1500"},
                {"900", 900, 1000, "1000"},
                {"500000", 100000, 100000, "100000"}};
    for (const auto& c : casi) {
        // Each case starts again from 1000, since a lifted value would carry over. 1500.5 lifts it
        // to the next whole number, 1501; 900 leaves it at 1000; 500000 is first cut to the limit
        // 100000, and the max hold follows.
        core::g::ParComuniRec.MaxHoldTimeMa = 1000;
        box["TBMaxHoldMa"]->setText("1000");
        AzzeraCodaImpRx();
        Digita("TBHoldTimeMa", c.digitato);
        EXPECT_EQ(core::g::ParComuniRec.HoldTimeMa, c.holdTime) << c.digitato;
        EXPECT_EQ(core::g::ParComuniRec.MaxHoldTimeMa, c.maxHold) << c.digitato;
        EXPECT_EQ(box["TBMaxHoldMa"]->text(), c.testoMaxHold) << c.digitato;
        EXPECT_EQ(datalog, c.holdTime) << c.digitato;
        // A TQ70 reports the hold time it uses: the Analyzer box waits for it.
        EXPECT_EQ(box["TBHoldTimeAn"]->text(), "---");
        ASSERT_EQ(CodaImpRx.Conteggio, 2) << c.digitato;
        EXPECT_EQ(CodaImpRx.Voci[0].Slot, TabIDParRx.IDParHoldTime);
        EXPECT_EQ(std::get<float>(CodaImpRx.Voci[0].Valore), c.holdTime);
        EXPECT_EQ(Coda()[1], (std::pair<int16_t, int16_t>{TabIDParRx.IDParMaxHoldMa, 0}));
    }
}

TEST_F(EntryFields, AnalyzerHoldTimeIsClampedAndShownWhenNotReadBack) {
    w.setTab(TabAnalyzer);
    auto& banda = rxlink::LimitiFreqRxTab[0];
    banda.HoldTimeAnMin = 10;
    banda.HoldTimeAnMax = 5000;
    // An older firmware reports no hold time back: the box shows the clamped value itself.
    core::g::SoglieFWTab[1] = 2.08f;
    // 2.00 lies below the 2.08 set as the threshold, which makes the firmware an older one here.
    core::g::ReleaseFWRx = "2.00";
    core::g::AbortRx = core::True; // no link: the bandwidth read-back only clears the frame
    // The Analyzer box's own events belong to the graph; they call the same applier.
    for (const auto& [digitato, atteso] :
         {std::pair{"2", 10.0f}, std::pair{"9000", 5000.0f}, std::pair{"12,5", 12.5f}}) {
        AzzeraCodaImpRx();
        box["TBHoldTimeAn"]->setText(digitato);
        VariazioneHoldTimeParCom(*box["TBHoldTimeAn"]);
        EXPECT_EQ(core::g::ParComuniRec.HoldTimeAn, atteso) << digitato;
        EXPECT_EQ(core::Val(box["TBHoldTimeAn"]->text()), double(atteso)) << digitato;
        ASSERT_EQ(CodaImpRx.Conteggio, 1) << "the mode has not started: no max-hold reset";
        EXPECT_EQ(std::get<float>(CodaImpRx.Voci[0].Valore), atteso);
    }
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeMa, 0.0f) << "the Manual hold time is untouched";
}

} // namespace
} // namespace settings::testing
