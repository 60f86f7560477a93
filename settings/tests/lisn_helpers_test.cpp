// The shared main-window helpers: line codes of every ancillary, the ancillary choice kept
// or dropped after its list was rebuilt, the line-check captions, the bandwidth and
// attenuation combos restored after a list change, the generator frame and the origin of a
// mode entry.

#include "core/globals.h"
#include "link/identification.h"
#include "link/rbw_lists.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/install_calls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "settings/tests/settings_fixture.h"
#include "settings/upper_calls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using core::True;

TEST(GetLisnCode, GivesTheCodeOfEachLineOfEachAncillary) {
    // Lines -1, 0, 1, 2, 3, 4 for every ancillary code.
    const std::vector<std::vector<int16_t>> expected = {
        {-1, -1, -1, -1, -1, -1}, // 0 General
        {-1, -1, 0, 4, -1, -1},   // 1 L2 Zorvik
        {-1, 0, 1, 2, 3, -1},     // 2 L3 Zorvik
        {-1, -1, -1, -1, -1, -1}, // 3 Antenna
        {-1, 0, 1, 2, 3, -1},     // 4 SWB9
        {-1, -1, -1, -1, -1, -1}, // 5 Table Mast
        {0, 0, 1, 2, 0, 0},       // 6 L2 LT52
        {-1, -1, 1, 2, -1, -1},   // 7 LN33
        {0, 0, 1, 2, 0, 0},       // 8 L2 TQ
        {-1, -1, -1, -1, -1, -1}, // unknown
    };
    // The number of rows sets the range, so a row added to the table is tested without touching
    // the loop. The last row, code 9, lies beyond the known ancillaries.
    for (int16_t code = 0; code < static_cast<int16_t>(expected.size()); ++code)
        for (int16_t line = -1; line <= 4; ++line)
            EXPECT_EQ(settings::GetLisnCode(code, line), expected[size_t(code)][size_t(line + 1)])
                << "code " << code << " line " << line;
}

// The match is exact: "auto" fails against "AUTO", and so does "20 " with its trailing space. An
// empty list accepts no text other than, possibly, the empty one, which is tried here only with a
// filled list.
TEST(ControllaTextSingolaCBX, AcceptsAnEmptyTextOrAnExactEntry) {
    const QStringList list = {"AUTO", "10", "20"};
    EXPECT_TRUE(settings::ControllaTextSingolaCBX("", list));
    EXPECT_TRUE(settings::ControllaTextSingolaCBX("20", list));
    EXPECT_FALSE(settings::ControllaTextSingolaCBX("auto", list));
    EXPECT_FALSE(settings::ControllaTextSingolaCBX("20 ", list));
    EXPECT_FALSE(settings::ControllaTextSingolaCBX("20", {}));
}

// Adds the four line checks to the window and offers helpers to build the ancillary combo and to
// read back the last queued slot and the captions. Each test picks its own tab, and has to do so
// before it builds the combo.
class LisnHelpersTest : public settings::testing::SettingsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SettingsTest::SetUp());
        settings::NumeraSlotAnalyzer();
        // The origin is a global that outlives a test, so it is set to a known value for each one.
        settings::OrigineCattura = 0;
        for (int i = 0; i < 4; ++i)
            lines.push_back(w.add<XPCheck>("CHKLineSwitch", i));
    }

    /// `CBXLisn` holding the ancillary list of the tab and receiver.
    XPCombo* LisnCombo() {
        // The list is built from the current tab and identity record, so both must be set before
        // the call. Calling again after a change refills the combo.
        settings::CompilaListaAncillari();
        if (!lisn) {
            // Made once and then reused: a second combo of the same name would leave it open which
            // of them a lookup by name finds.
            lisn = w.add<XPCombo>("CBXLisn");
            // Must be editable, as setEditText has no effect otherwise and a text missing from the
            // list could not be shown.
            lisn->setEditable(true);
        }
        rxlink::CompilaCBXDaArray(lisn, settings::ListaAncillariRx);
        return lisn;
    }

    int16_t LastQueuedSlot() const {
        const auto& c = settings::CodaImpRx;
        // Only the first `Conteggio` entries count, the newest being the last of them; an empty
        // queue gives 0.
        return c.Conteggio > 0 ? c.Voci[size_t(c.Conteggio - 1)].Slot : 0;
    }

    QStringList Captions() const {
        QStringList c;
        for (XPCheck* l : lines)
            c << l->text();
        return c;
    }

    std::vector<XPCheck*> lines;
    XPCombo* lisn = nullptr;
};

// The shown position is what gets applied: entry 3 of the TQ60 list is stored as the code of L2
// TQ, and the line is queued with it.
TEST_F(LisnHelpersTest, VisualizzaLisnAppliesTheShownPositionInTheAnalyzer) {
    w.setTab(settings::TabAnalyzer);
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    LisnCombo()->setCurrentIndex(3);
    ASSERT_EQ(lisn->currentText(), "L2 TQ");

    settings::VisualizzaLisn();

    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareL2TQ);
    EXPECT_EQ(LastQueuedSlot(), settings::TabIDParRx.IDParLineSwitch);
}

// First stores L2 TQ as a real choice, then changes the receiver so that the rebuilt list no
// longer has it. Combo and stored code must both move to General, and the line must be queued
// again.
TEST_F(LisnHelpersTest, VisualizzaLisnFallsBackToGeneralWhenTheNewListLacksTheShownDevice) {
    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    LisnCombo()->setCurrentIndex(3);
    settings::VisualizzaLisn();
    // Makes sure the stored code is not General yet; otherwise the fallback below could pass
    // without doing anything.
    ASSERT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareL2TQ);

    // A front end offers only General and Table Mast.
    core::g::IdentitaRxRec = {};
    // The record was cleared as a whole just before, so the TQ60 flag cannot influence the new
    // list.
    core::g::IdentitaRxRec.FrontEnd = 1;
    // Rebuilding comes first and the old text is put back after it, which leaves the combo showing
    // a device that its list does not hold.
    LisnCombo()->setEditText("L2 TQ");
    settings::VisualizzaLisn();

    EXPECT_EQ(lisn->currentText(), "General");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareGeneral);
    EXPECT_EQ(LastQueuedSlot(), settings::TabIDParRx.IDParLineSwitch);
}

// In the Sweep tab the stored code counts and not the combo, which is left as it was filled. The
// code stays, the worst-line check runs once and nothing is queued.
TEST_F(LisnHelpersTest, VisualizzaLisnAppliesTheStoredCodeInTheSweepTab) {
    int worstLineChecks = 0;
    settings::upperCalls().ControllaAbDisabWorstTableMast = [&] { ++worstLineChecks; };
    w.setTab(settings::TabSweep);
    LisnCombo();
    core::g::ParComuniRec.Accessorio = settings::AncillareSWB9;

    settings::VisualizzaLisn();

    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareSWB9);
    EXPECT_EQ(worstLineChecks, 1);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

// Captions change only for ancillaries with line names of their own; antenna and mast-table keep
// the previous ones. The SWB9 captions are set first so that "unchanged" can be told from a return
// to N, L1, L2, L3.
TEST_F(LisnHelpersTest, LineCaptionsFollowTheAncillary) {
    auto& code = core::g::ParComuniRec.Accessorio;
    code = settings::AncillareSWB9;
    // A null window stands for the main window, whose checks are the ones read back.
    settings::ImpostaCaptionLineSwitch(nullptr);
    EXPECT_EQ(Captions(), (QStringList{"W", "X", "Y", "Z"}));

    code = settings::AncillareAntenna;
    settings::ImpostaCaptionLineSwitch(nullptr);
    EXPECT_EQ(Captions(), (QStringList{"W", "X", "Y", "Z"})) << "antenna leaves them";
    code = settings::AncillareTableMast;
    settings::ImpostaCaptionLineSwitch(&w.window);
    EXPECT_EQ(Captions(), (QStringList{"W", "X", "Y", "Z"})) << "mast-table leaves them";

    code = settings::AncillareL2Zorvik;
    settings::ImpostaCaptionLineSwitch(&w.window);
    EXPECT_EQ(Captions(), (QStringList{"N ", "L1", "L2", "L3"}));

    // Another window with its own line checks.
    QWidget editor;
    auto* first = new XPCheck(&editor);
    first->setObjectName("CHKLineSwitch");
    first->setProperty("Index", 0);
    code = settings::AncillareSWB9;
    settings::ImpostaCaptionLineSwitch(&editor);
    EXPECT_EQ(first->text(), "W");
    // The main window still has its caption from the step before: only the window passed in was
    // changed.
    EXPECT_EQ(lines[0]->text(), "N ");
}

// Records in `events` which handlers ran and in what order, and in `notices` what the operator was
// told. Tests compare whole lists, so an extra or misplaced call fails too.
struct CombosFixture : LisnHelpersTest {
    void SetUp() override {
        LisnHelpersTest::SetUp();
        // Fixed texts, so the tests know which bandwidths are in the list, such as "9 kHz", and
        // which are not, such as "1 MHz".
        rxlink::ListaRBWRx = {"AUTO CISPR", "200 Hz", "9 kHz", "120 kHz"};
        rxlink::CompilaListaAttStep10();
        bwif = Combo("CBXBWIF", rxlink::ListaRBWRx);
        att = Combo("CBXAttenuator", rxlink::ListaAttRx.Caption);
        minAtt = Combo("CBXMinAtt", {"0", "10", "20", "30"});
        coupled = w.add<XPCheck>("ChKCoupled");
        QObject::connect(coupled, &XPCheck::Click, [this] { events.push_back("ChKCoupled"); });
        // Joins the three arguments into one text, for example "BW IF Coupled/1500/20" for the
        // message, its 1500 ms and its size 20.
        settings::upperCalls().MostraMsgBox = [this](const QString& t, int32_t ms, int16_t size) {
            notices.push_back(t.toStdString() + "/" + std::to_string(ms) + "/" +
                              std::to_string(size));
        };
    }

    XPCombo* Combo(const char* name, const QStringList& items) {
        auto* c = w.add<XPCombo>(name);
        c->setEditable(true);
        c->addItems(items);
        // Connected after the items are added, so filling the combo leaves no event. The lambda
        // keeps only the pointer to the name, which must therefore be a literal or live as long as
        // the combo.
        QObject::connect(c, &XPCombo::Click, [this, name] { events.push_back(name); });
        return c;
    }

    XPCombo* bwif = nullptr;
    XPCombo* att = nullptr;
    XPCombo* minAtt = nullptr;
    XPCheck* coupled = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> notices;
};

using Events = std::vector<std::string>;

// The handlers run although no text changes, always in the order bandwidth, attenuator, minimum
// attenuation.
TEST_F(CombosFixture, ValidTextsKeepTheirEntryAndRunTheHandlers) {
    w.setTab(settings::TabAnalyzer);
    bwif->setCurrentIndex(2);
    att->setEditText("");
    minAtt->setCurrentIndex(3);

    settings::ControllaTextCBX();

    EXPECT_EQ(bwif->currentText(), "9 kHz");
    EXPECT_EQ(att->currentText(), "") << "an empty text counts as valid";
    EXPECT_EQ(minAtt->currentText(), "30");
    EXPECT_EQ(events, (Events{"CBXBWIF", "CBXAttenuator", "CBXMinAtt"}));
    EXPECT_TRUE(notices.empty());
}

// None of the three texts is in its list. On the Manual tab each combo takes its first entry, and
// each handler then runs once.
TEST_F(CombosFixture, LostEntriesFallBackToTheFirstOfTheirLists) {
    w.setTab(settings::TabManual);
    bwif->setEditText("1 MHz");
    att->setEditText("45");
    minAtt->setEditText("60");

    settings::ControllaTextCBX();

    EXPECT_EQ(bwif->currentText(), "AUTO CISPR");
    EXPECT_EQ(att->currentText(), "AUTO");
    EXPECT_EQ(minAtt->currentText(), "0");
    EXPECT_EQ(events, (Events{"CBXBWIF", "CBXAttenuator", "CBXMinAtt"}));
}

// The Analyzer does not take the first bandwidth: it ticks the coupling and runs that handler in
// place of the bandwidth's. The second pass still finds "1 MHz" missing, so the coupling handler
// runs again, but without a notice.
TEST_F(CombosFixture, AnAnalyzerBandwidthLostCouplesTheSpanAndSaysSoOnlyWhenItWasOff) {
    w.setTab(settings::TabAnalyzer);
    bwif->setEditText("1 MHz");

    settings::ControllaTextCBX();

    EXPECT_TRUE(coupled->isChecked());
    EXPECT_EQ(bwif->currentText(), "1 MHz") << "the coupling chooses the bandwidth";
    EXPECT_EQ(events, (Events{"ChKCoupled", "CBXAttenuator", "CBXMinAtt"}));
    EXPECT_EQ(notices, (Events{"BW IF Coupled/1500/20"}));
    EXPECT_EQ(core::g::FlagChiusuraForm, True);

    events.clear();
    notices.clear();
    settings::ControllaTextCBX();
    EXPECT_EQ(events, (Events{"ChKCoupled", "CBXAttenuator", "CBXMinAtt"}));
    EXPECT_TRUE(notices.empty()) << "coupling was already on";
}

// The bandwidth keeps its text and its handler does not run, and the coupling stays off. The two
// attenuation combos are still handled, so the tab only limits the bandwidth part.
TEST_F(CombosFixture, ALostBandwidthIsLeftAloneOutsideAnalyzerAndManual) {
    w.setTab(settings::TabSweep);
    bwif->setEditText("1 MHz");
    settings::ControllaTextCBX();
    EXPECT_EQ(bwif->currentText(), "1 MHz");
    EXPECT_FALSE(coupled->isChecked());
    EXPECT_EQ(events, (Events{"CBXAttenuator", "CBXMinAtt"}));
}

TEST_F(LisnHelpersTest, DisabControlFrameGenDisablesTheGeneratorControlsAndKeepsTheirValues) {
    auto* rfOut = w.addSwitch("OptRFOut");
    // Ticked, and the level filled, so that a disabling that also reset the controls would be
    // noticed.
    rfOut->setChecked(true);
    auto* level = w.add<XPText>("TBLevel");
    level->setText("80");
    std::vector<QWidget*> controls = {
        rfOut, w.addSwitch("OptTracking"),        w.add<XPFrame>("FRMLevelgen"),
        level, w.add<XPFrame>("FRMFrequencygen"), w.add<XPText>("TBTGFreq")};
    // Stands outside the generator frame and must stay enabled, which shows that not the whole
    // window is disabled.
    auto* other = w.add<XPText>("TBFreqMa");

    settings::DisabControlFrameGen();

    for (QWidget* c : controls)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(other->isEnabled());
    EXPECT_TRUE(rfOut->isChecked());
    EXPECT_EQ(level->text(), "80");
}

// A tab caption equal to the plain name means a normal entry; a longer one, such as "Manual 100
// MHz", means a captured frequency. The steps build on each other through the global origin, so
// their order matters.
TEST_F(LisnHelpersTest, ModeEntryOriginFollowsTheTabCaptionAndTheTestResume) {
    w.tabs->setTabText(settings::TabAnalyzer, "Analyzer");
    settings::OrigineCattura = settings::OrigineFreqCatturata;
    settings::ControllaClickFreq30P(settings::TabAnalyzer, "Analyzer");
    EXPECT_EQ(settings::OrigineCattura, settings::OrigineNormale);

    // The caption matches here as well, but the multi-marker origin has precedence and is kept.
    settings::OrigineCattura = settings::OrigineMultiMarker;
    settings::ControllaClickFreq30P(settings::TabAnalyzer, "Analyzer");
    EXPECT_EQ(settings::OrigineCattura, settings::OrigineMultiMarker);

    w.tabs->setTabText(settings::TabManual, "Manual 100 MHz");
    settings::ControllaClickFreq30P(settings::TabManual, "Manual");
    EXPECT_EQ(settings::OrigineCattura, settings::OrigineFreqCatturata);

    settings::OrigineCattura = settings::OrigineNormale;
    // With this state at 2 the entry counts as a captured frequency, even though the Analyzer
    // caption matches its plain name.
    settings::StatoStep2MT = 2;
    settings::ControllaClickFreq30P(settings::TabAnalyzer, "Analyzer");
    EXPECT_EQ(settings::OrigineCattura, settings::OrigineFreqCatturata);

    settings::InstallCalls();
    // Reaches the reset through the hook that InstallCalls filled in, which tests the wiring and
    // not just the function.
    rxlink::identificationHooks().AzzeraClickFreq30P();
    EXPECT_EQ(settings::OrigineCattura, settings::OrigineNormale);
    // The hooks are global; emptied here so that later tests do not run with them installed.
    rxlink::identificationHooks() = {};
}

} // namespace
