// The settings check repairing damaged panels: the stages that need no receiver with a table
// of damaged records against their repaired form, then the Analyzer and Manual stages against
// the receiver emulator, per model where the repair depends on it.

#include "settings/rules/check_par_comuni.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/positioner_fields.h"
#include "core/safe_files.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/lt52_replies.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "link/usb_selection.h"
#include "link/vocabulary.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_fixture.h"
#include "settings/upper_calls.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace settings {
namespace {

using Flags = std::array<int16_t, 6>;
using Record = core::ParComuniRec;

/// A record every stage that needs no receiver leaves as it is.
Record ValidRecord() {
    // Baseline for the repair tables: a case changes a few fields of this record, and whatever it
    // does not name must come out as written here. A value outside the accepted ranges would
    // therefore show up as a difference in many cases at once.
    Record r;
    r.Dinamica = 3;
    r.LivelloTG = 80;
    r.FreqTG = 1.5;
    // Two factors and two limits are switched on, which is as many as the check keeps; a third one
    // would be switched off.
    r.FattoreOn = {1, 0, 1, 0, 0, 0, 0};
    r.LimitOn = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    r.Accessorio = 1;
    r.Antenna = {0, 1};
    r.UnitaMisura = 2;
    r.NumeroPicchi = 10;
    r.ColonnaDetMultiMK = 2;
    // True-or-false options have to hold core::True, which is not the same as 1: a stored 1 in
    // OrdinaPerData is repaired to 0.
    r.SimboliPicchi = core::True;
    r.AvvisoSovrascrittura = core::True;
    r.ControlloDimArchivio = core::True;
    r.ModoZoom = core::True;
    r.OrdinaPerData = core::True;
    r.BandaGenImp = 1;
    r.ParGenImp1 = 2;
    r.ParGenImp2 = 6;
    r.ParGenImp3 = 100;
    // 40 is the highest attenuation accepted here; 41 is brought back to it.
    r.ParGenImp4 = 40;
    r.LinkMa = 2;
    r.LinkAn = 1;
    r.UnitaTabella = 6;
    r.PassoScroll = 2;
    r.TriggerSweep = 2;
    r.TempoTimerSweep = 10;
    r.InsertionLossDefault = 2;
    r.ModelloMT = 152;
    // The widest table range, 0 to 359. The swing cases rely on these limits, because a swing may
    // not exceed the travel between them.
    r.LimiteTavola1 = 0;
    r.LimiteTavola2 = 359;
    r.LimiteMast1 = 100;
    r.LimiteMast2 = 400;
    // The two addresses must differ, since an equal pair is replaced as a whole.
    r.IndirizzoGPIB = {1, 2};
    r.IndirizzoSingolo = 3;
    r.HoldTimeMT = 100;
    r.DetectorPrescan = {1, 0, 1, 0, 0, 0};
    r.NumFrequenzeMT = 10;
    r.OpzioneMT = 2;
    // Stored at a fixed width of 60 characters, so the expected text has to be padded too; NONE
    // stands for no limit.
    r.NomeLimitMT = QString("NONE").leftJustified(60);
    r.MargineMT = 3;
    r.PassoTavola = 15;
    r.PassoMast = 50;
    r.SwingMaxTavola = 90;
    r.SwingPassoTavola = 10;
    r.SwingMaxMast = 200;
    r.SwingPassoMast = 20;
    r.DetectorSR = {1, 1, 0, 0, 0, 0};
    r.HoldTimeSR = 50;
    r.NumPassiFTSR = 5;
    r.AutoSalvaReport = 1;
    r.PortaETHTavola = 200;
    r.IPTavola = {10, 0, 0, 7};
    r.PortaETHMast = 4001;
    r.IPMast = {10, 0, 0, 8};
    return r;
}

/// Empty when equal, else the first offset in the panel file where they differ.
std::string FirstDifference(const Record& actual, const Record& expected) {
    // Comparing the saved form covers every stored field, so a repair that touches something it
    // should not is caught even if no case names that field. The offset in the message leads to
    // the field in the panel layout.
    const QByteArray a = core::ToBytes(actual);
    const QByteArray e = core::ToBytes(expected);
    // Stops at the shorter length so that neither array is read past its end; a difference in size
    // is reported after the loop.
    for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i) {
        if (a[i] != e[i])
            return "first difference at panel offset " + std::to_string(i);
    }
    return a.size() == e.size() ? std::string() : "sizes differ";
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. If the file cannot be
// opened the test fails and an empty array comes back.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Fixture for the stages that run without a receiver. The record, the detector choices and the
// hold-time limit are globals shared by the whole test program, so SetUp puts them in a known
// state and TearDown restores them for the next test.
class CheckParComuniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        testing::PreparaProgramma(dir.path());
        // Drops any function installed by an earlier test; TearDown does the same, as a test may
        // install one that refers to its own local variables.
        upperCalls() = {};
        // A limit as a connected receiver would set it. The hold-time cases need it: 50000 and
        // 40000 both come down to 30000.
        rxlink::HoldTimeMaxScanTab = 30000;
        // Three detectors shown is a valid choice, so the archive stage leaves it alone unless a
        // test changes it.
        DetVisSweep = {1, 1, 0, 1, 0, 0};
        DetLockSweep = DetMisuraSweep = DetVisSweep;
    }
    void TearDown() override {
        upperCalls() = {};
        rxlink::HoldTimeMaxScanTab = rxlink::HoldTimeMaxRicevitori;
        DetVisSweep = DetLockSweep = DetMisuraSweep = {};
        core::g::Reset();
    }

    // Declared before the window and therefore destroyed after it, so the folder still exists
    // while the window is taken down.
    QTemporaryDir dir;
    testing::TestMainWindow window;
};

// One row of the repair table. Both functions start from a fresh ValidRecord: damage makes the
// input and repaired makes the expected result. An empty repaired function means that the check
// has to bring back the valid record itself.
struct RepairCase {
    const char* name;
    int16_t tab;
    std::function<void(Record&)> damage;
    std::function<void(Record&)> repaired;
};

// The ground for the tables that follow: if the check altered the valid record, a difference in a
// damaged case could no longer be blamed on the damage.
TEST_F(CheckParComuniTest, ValidRecordPassesUnchangedInEveryTabWithoutReceiver) {
    for (int16_t tab : {TabSweepsArchive, TabSweep, TabClick}) {
        window.setTab(tab);
        core::g::ParComuniRec = ValidRecord();
        // The second argument tells whether the sweep lock is ticked; it matters to the detector
        // display in the archive.
        ControllaParComuni(tab, false);
        EXPECT_EQ(FirstDifference(core::g::ParComuniRec, ValidRecord()), "") << "tab " << tab;
    }
}

// The whole record is compared after each repair, so a row fails both when the damaged field comes
// out wrong and when the repair spills over into another field. The rows run independently, and
// the name printed with a failure identifies the row.
TEST_F(CheckParComuniTest, DamagedRecordsAreRepaired) {
    // Some rules recur in these rows. A negative number often counts by its absolute value, so
    // unit -2 becomes 2; -32768 has no positive counterpart in 16 bits and gets a default.
    // Positioner ranges are at least 3 wide: 100 to 101 becomes 100 to 103, while 358 to 359 grows
    // downwards to 356. Steps and swings of 1 become 0 and those of 2 become 3.
    const std::vector<RepairCase> cases = {
        // Display, units and generator of every tab but Click.
        {"dynamics outside its list", TabSweep, [](Record& r) { r.Dinamica = 11; },
         [](Record& r) { r.Dinamica = 0; }},
        {"generator switches", TabSweep,
         [](Record& r) { r.UscitaRF = 2, r.Tracking = -1, r.PulseLimiter = 7; }, [](Record&) {}},
        {"generator level above the Sweep limits", TabSweep, [](Record& r) { r.LivelloTG = 120; },
         [](Record& r) { r.LivelloTG = 95; }},
        {"generator level below the archive limits", TabSweepsArchive,
         [](Record& r) { r.LivelloTG = 10; }, [](Record& r) { r.LivelloTG = 60; }},
        {"generator frequency 0", TabSweep, [](Record& r) { r.FreqTG = 0; },
         [](Record& r) { r.FreqTG = 0.00001; }},
        {"generator frequency 75 MHz", TabSweep, [](Record& r) { r.FreqTG = 75; },
         [](Record& r) { r.FreqTG = 50; }},
        {"factor and limit slots", TabSweep,
         [](Record& r) {
             // The invalid 2 is switched off first and does not count. Of the remaining five, the
             // first two stay, slots 1 and 3 counted from 0, and the later ones go off.
             r.FattoreOn = {2, 1, 0, 1, 1, 1, 1};
             // Same rule for the limits: the 3 goes off, slots 1 and 5 stay, and slots 6 and 9 are
             // one and two too many.
             r.LimitOn = {3, 1, 0, 0, 0, 1, 1, 0, 0, 1};
         },
         [](Record& r) {
             r.FattoreOn = {0, 1, 0, 1, 0, 0, 0};
             r.LimitOn = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
         }},
        {"ancillary 12", TabSweep, [](Record& r) { r.Accessorio = 12; },
         [](Record& r) { r.Accessorio = 0; }},
        {"ancillary -3", TabSweep, [](Record& r) { r.Accessorio = -3; },
         [](Record& r) { r.Accessorio = 0; }},
        {"no polarisation", TabSweep,
         [](Record& r) {
             // With neither polarisation chosen the first one is switched on, so that there is one
             // to measure with.
             r.Antenna = {0, 0};
         },
         [](Record& r) {
             r.Antenna = {1, 0};
         }},
        {"polarisation 5 and 1", TabSweep,
         [](Record& r) {
             // The 5 is cleared, but the second polarisation is valid and remains, so the first is
             // not switched on as in the row above.
             r.Antenna = {5, 1};
         },
         [](Record& r) {
             r.Antenna = {0, 1};
         }},
        {"unit without absolute value", TabSweep, [](Record& r) { r.UnitaMisura = -32768; },
         [](Record& r) { r.UnitaMisura = 1; }},
        {"unit beyond the names", TabSweep, [](Record& r) { r.UnitaMisura = 7; },
         [](Record& r) { r.UnitaMisura = 1; }},
        {"negative unit takes its absolute value", TabSweep, [](Record& r) { r.UnitaMisura = -2; },
         [](Record& r) { r.UnitaMisura = 2; }},

        // Sweeps Archive view.
        {"no highest peak", TabSweepsArchive, [](Record& r) { r.NumeroPicchi = 0; },
         [](Record& r) { r.NumeroPicchi = 1; }},
        {"too many highest peaks", TabSweepsArchive, [](Record& r) { r.NumeroPicchi = 500; },
         [](Record& r) { r.NumeroPicchi = 100; }},
        {"multi-marker column", TabSweepsArchive, [](Record& r) { r.ColonnaDetMultiMK = 9; },
         [](Record& r) { r.ColonnaDetMultiMK = 0; }},

        // Display, pulse generator, links and sweep timer of every tab.
        {"ancillary 12 in the Click tab", TabClick, [](Record& r) { r.Accessorio = 12; },
         [](Record& r) { r.Accessorio = 8; }},
        {"ancillary -5 in the Click tab", TabClick, [](Record& r) { r.Accessorio = -5; },
         [](Record& r) { r.Accessorio = 5; }},
        {"ancillary without absolute value in the Click tab", TabClick,
         [](Record& r) { r.Accessorio = -32768; }, [](Record& r) { r.Accessorio = 0; }},
        {"true-or-false options", TabSweep,
         [](Record& r) {
             // SimboliPicchi and AvvisoSovrascrittura fall back to core::True, which the valid
             // record already holds, so the repaired function leaves them out. The 0 in
             // ControlloDimArchivio is a valid choice and stays.
             r.SimboliPicchi = 5, r.AvvisoSovrascrittura = 1, r.ControlloDimArchivio = 0;
             // These two fall back to 0 instead, and the 1 in OrdinaPerData is as wrong as the 3
             // in ModoZoom.
             r.OrdinaPerData = 1, r.ModoZoom = 3;
         },
         [](Record& r) { r.ControlloDimArchivio = 0, r.OrdinaPerData = 0, r.ModoZoom = 0; }},
        {"on-off options", TabSweep,
         [](Record& r) {
             // Values other than 0 and 1 become 0. BandaGenImp is the one listed as repaired
             // because it is the one the valid record holds at 1.
             r.CancellaImpExp = 2, r.MetodoZF27 = -1, r.BassoRumore = 5, r.GeneratoreImpulsi = 3;
             r.reserved4366 = 9, r.PreAmpTQ70 = 4, r.InsertionLoss = 2, r.BandaGenImp = 2;
         },
         [](Record& r) { r.BandaGenImp = 0; }},
        {"pulse-generator attenuation -5", TabSweep, [](Record& r) { r.ParGenImp4 = -5; },
         [](Record& r) { r.ParGenImp4 = 5; }},
        {"pulse-generator attenuation 41", TabSweep, [](Record& r) { r.ParGenImp4 = 41; },
         [](Record& r) { r.ParGenImp4 = 40; }},
        {"repetition frequency without absolute value, band B", TabSweep,
         [](Record& r) { r.ParGenImp3 = -32768; }, [](Record& r) { r.ParGenImp3 = 100; }},
        {"repetition frequency without absolute value, band A", TabSweep,
         [](Record& r) { r.BandaGenImp = 0, r.ParGenImp3 = -32768; },
         [](Record& r) { r.BandaGenImp = 0, r.ParGenImp3 = 25; }},
        {"repetition frequency 0", TabSweep, [](Record& r) { r.ParGenImp3 = 0; },
         [](Record& r) { r.ParGenImp3 = 1; }},
        {"repetition frequency 20000", TabSweep, [](Record& r) { r.ParGenImp3 = 20000; },
         [](Record& r) { r.ParGenImp3 = 10000; }},
        {"repetition-frequency choices beyond their lists", TabSweep,
         [](Record& r) { r.ParGenImp1 = 25, r.ParGenImp2 = 100; },
         [](Record& r) { r.ParGenImp1 = 7, r.ParGenImp2 = 6; }},
        {"negative repetition-frequency choice", TabSweep, [](Record& r) { r.ParGenImp1 = -1; },
         [](Record& r) { r.ParGenImp1 = 0; }},
        {"RF links", TabSweep, [](Record& r) { r.LinkMa = 0, r.LinkAn = 3; },
         [](Record& r) { r.LinkMa = 1, r.LinkAn = 1; }},
        {"table unit", TabSweep, [](Record& r) { r.UnitaTabella = 9; },
         [](Record& r) { r.UnitaTabella = 1; }},
        {"scroll size -2", TabSweep, [](Record& r) { r.PassoScroll = -2; }, [](Record&) {}},
        {"scroll size 3", TabSweep, [](Record& r) { r.PassoScroll = 3; },
         [](Record& r) { r.PassoScroll = 0; }},
        {"timer with trigger", TabSweep, [](Record& r) { r.TimerSweep = 1, r.TriggerSweep = 2; },
         [](Record& r) { r.TimerSweep = 0, r.TriggerSweep = 0; }},
        {"timer and trigger out of range", TabSweep,
         [](Record& r) { r.TimerSweep = 3, r.TriggerSweep = 5; },
         [](Record& r) { r.TimerSweep = 0, r.TriggerSweep = 0; }},
        {"timer time 0", TabSweep, [](Record& r) { r.TempoTimerSweep = 0; },
         [](Record& r) { r.TempoTimerSweep = 1; }},
        {"timer time 5000", TabSweep, [](Record& r) { r.TempoTimerSweep = 5000; },
         [](Record& r) { r.TempoTimerSweep = 1800; }},
        {"insertion loss 150 dB", TabSweep, [](Record& r) { r.InsertionLossDefault = 150; },
         [](Record& r) { r.InsertionLossDefault = 100; }},

        // Positioner and sub-ranges, every tab.
        {"model of the first numbering", TabClick, [](Record& r) { r.ModelloMT = 3; },
         [](Record& r) { r.ModelloMT = 156; }},
        {"table range of 1 degree", TabSweep,
         [](Record& r) { r.LimiteTavola1 = 100, r.LimiteTavola2 = 101; },
         [](Record& r) { r.LimiteTavola1 = 100, r.LimiteTavola2 = 103; }},
        {"table range at its end", TabSweep,
         [](Record& r) { r.LimiteTavola1 = 358, r.LimiteTavola2 = 359; },
         [](Record& r) { r.LimiteTavola1 = 356, r.LimiteTavola2 = 359; }},
        {"table range reversed", TabSweep,
         [](Record& r) { r.LimiteTavola1 = 200, r.LimiteTavola2 = 100; },
         [](Record& r) { r.LimiteTavola1 = 0, r.LimiteTavola2 = 359; }},
        {"table limits out of range", TabSweep,
         [](Record& r) { r.LimiteTavola1 = 400, r.LimiteTavola2 = -5; },
         [](Record& r) { r.LimiteTavola1 = 0, r.LimiteTavola2 = 359; }},
        {"mast range of 1 cm at its end", TabSweep,
         [](Record& r) { r.LimiteMast1 = 998, r.LimiteMast2 = 999; },
         [](Record& r) { r.LimiteMast1 = 996, r.LimiteMast2 = 999; }},
        {"mast limits too high", TabSweep,
         [](Record& r) { r.LimiteMast1 = 2000, r.LimiteMast2 = 1500; },
         [](Record& r) { r.LimiteMast1 = 999, r.LimiteMast2 = 999; }},
        {"equal GPIB addresses", TabSweep,
         [](Record& r) {
             // Both addresses are replaced, by 0 and 10, rather than one of them being moved away
             // from the other.
             r.IndirizzoGPIB = {5, 5};
         },
         [](Record& r) {
             r.IndirizzoGPIB = {0, 10};
         }},
        {"GPIB addresses out of range", TabSweep,
         [](Record& r) {
             // Addresses are held between 0 and 1024. Once limited, the pair is 1024 and 0, which
             // differ, so the replacement for equal addresses does not apply.
             r.IndirizzoGPIB = {2000, -1}, r.IndirizzoSingolo = 3000;
         },
         [](Record& r) {
             r.IndirizzoGPIB = {1024, 0}, r.IndirizzoSingolo = 1024;
         }},
        {"positioner on-off options", TabSweep,
         [](Record& r) {
             // Every option in this row has to return to the value in ValidRecord, hence the empty
             // repaired function.
             r.MastAbilitato = 2, r.Polarizzazione = -1, r.PrioritaMT = 3, r.AutoScanMT = 2;
             r.NumFreqLimMT = 9, r.TavolaInversa = 2;
         },
         [](Record&) {}},
        {"hold times above the receiver's", TabSweep,
         [](Record& r) { r.HoldTimeMT = 50000, r.HoldTimeSR = 40000; },
         [](Record& r) { r.HoldTimeMT = 30000, r.HoldTimeSR = 30000; }},
        {"negative hold times", TabSweep, [](Record& r) { r.HoldTimeMT = -5, r.HoldTimeSR = -1; },
         [](Record& r) { r.HoldTimeMT = 0, r.HoldTimeSR = 0; }},
        {"detectors without Peak", TabSweep,
         [](Record& r) {
             // The wrong flags 5 and -1 are cleared and the valid third flag stays. Peak, the
             // first flag, is then switched on because both sets need it.
             r.DetectorPrescan = {0, 5, 1, 0, 0, -1};
             r.DetectorSR = {0, 1, 2, 0, 0, 1};
         },
         [](Record& r) {
             r.DetectorPrescan = {1, 0, 1, 0, 0, 0};
             r.DetectorSR = {1, 1, 0, 0, 0, 1};
         }},
        {"frequency counts", TabSweep, [](Record& r) { r.NumFrequenzeMT = 0, r.OpzioneMT = 60; },
         [](Record& r) { r.NumFrequenzeMT = 1, r.OpzioneMT = 49; }},
        {"margins", TabSweep, [](Record& r) { r.MargineMT = 1500; },
         [](Record& r) { r.MargineMT = 999; }},
        {"negative margin", TabSweep, [](Record& r) { r.MargineMT = -2000; },
         [](Record& r) { r.MargineMT = -999; }},
        {"steps that cannot be driven", TabSweep,
         [](Record& r) { r.PassoTavola = 1, r.PassoMast = 2; },
         [](Record& r) { r.PassoTavola = 0, r.PassoMast = 3; }},
        {"steps too large", TabSweep, [](Record& r) { r.PassoTavola = 400, r.PassoMast = 1500; },
         [](Record& r) { r.PassoTavola = 359, r.PassoMast = 1000; }},
        {"swings beyond the table travel", TabSweep,
         [](Record& r) { r.LimiteTavola2 = 180, r.SwingMaxTavola = 400, r.SwingPassoTavola = 200; },
         [](Record& r) {
             // The travel is 180 - 0 = 180 degrees, and both the largest swing of 400 and the
             // swing step of 200 are cut to it.
             r.LimiteTavola2 = 180, r.SwingMaxTavola = 180, r.SwingPassoTavola = 180;
         }},
        {"mast swings that cannot be driven", TabSweep,
         [](Record& r) { r.SwingMaxMast = 2, r.SwingPassoMast = 1; },
         [](Record& r) { r.SwingMaxMast = 3, r.SwingPassoMast = 0; }},
        {"sub-range steps", TabSweep,
         [](Record& r) { r.NumPassiFTSR = -60, r.AutoSalvaReport = 7; },
         [](Record& r) { r.NumPassiFTSR = 49, r.AutoSalvaReport = 3; }},

        // Network endpoints, every tab.
        {"endpoints all zero", TabClick,
         [](Record& r) {
             // A port of 0 and an address of four zeros both count as not set and get the
             // defaults, table and mast separately.
             r.PortaETHTavola = 0, r.IPTavola = {0, 0, 0, 0};
             r.PortaETHMast = 0, r.IPMast = {0, 0, 0, 0};
         },
         [](Record& r) {
             r.PortaETHTavola = 200, r.IPTavola = core::IPTavolaDefault;
             r.PortaETHMast = 200, r.IPMast = core::IPMastDefault;
         }},
        {"endpoint port and octets out of range", TabSweep,
         [](Record& r) {
             // The port takes its absolute value, 80. The octets are repaired one by one: 10
             // stays, -8 becomes 8, and 300 and -32768 get the default address's octet at the same
             // position, so the result can mix stored and default octets.
             r.PortaETHMast = -80, r.IPMast = {10, 300, -32768, -8};
         },
         [](Record& r) {
             r.PortaETHMast = 80,
             r.IPMast = {10, core::IPMastDefault[1], core::IPMastDefault[2], 8};
         }},
    };
    for (const RepairCase& c : cases) {
        // The window shows the same tab that is passed to the check, so code asking either one
        // gets the same answer.
        window.setTab(c.tab);
        Record damaged = ValidRecord();
        c.damage(damaged);
        // The expected record is built from ValidRecord again and not from the damaged one, so
        // each field that was damaged must be accounted for by the repaired function or return to
        // its valid value.
        Record expected = ValidRecord();
        c.repaired(expected);
        core::g::ParComuniRec = damaged;
        ControllaParComuni(c.tab, false);
        EXPECT_EQ(FirstDifference(core::g::ParComuniRec, expected), "") << c.name;
    }
}

// Damages fields of both kinds at once: four belong to stages the Click tab skips and must keep
// their wrong values, the other three belong to stages that run in every tab and must be repaired.
TEST_F(CheckParComuniTest, ClickTabRunsOnlyTheDisplayPositionerAndEndpointStages) {
    window.setTab(TabClick);
    // A reference to the global record itself, so the assignments below damage what the check
    // reads and the expectations see its result.
    Record& par = core::g::ParComuniRec;
    par = ValidRecord();
    par.Dinamica = 50;
    par.Antenna = {0, 0};
    par.FreqTG = 0;
    par.NumeroPicchi = 0;
    par.TempoTimerSweep = 0;
    par.IndirizzoGPIB = {5, 5};
    // Above 65535, the highest port number, so it falls back to 200.
    par.PortaETHTavola = 70000;
    ControllaParComuni(TabClick, false);
    EXPECT_EQ(par.Dinamica, 50);
    EXPECT_EQ(par.Antenna, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(par.FreqTG, 0);
    EXPECT_EQ(par.NumeroPicchi, 0);
    EXPECT_EQ(par.TempoTimerSweep, 1);
    EXPECT_EQ(par.IndirizzoGPIB, (std::array<int16_t, 2>{0, 10}));
    EXPECT_EQ(par.PortaETHTavola, 200);
}

// A record straight from its defaults stands for a panel never filled in. One check has to turn it
// into something the program can work with, without a receiver attached.
TEST_F(CheckParComuniTest, NewPanelComesOutUsable) {
    window.setTab(TabSweep);
    core::g::ParComuniRec = Record{};
    ControllaParComuni(TabSweep, false);
    const Record& par = core::g::ParComuniRec;
    // The model number is an index into the list after the base is subtracted, so this lookup also
    // depends on the check having brought it into range.
    EXPECT_EQ(core::ListaModelliMT[par.ModelloMT - core::BaseIndiceDeviceMT],
              QLatin1String("MOCK"));
    // Equal limits are left as they are: 0 to 0 is not widened to the 3 degrees that a range of 1
    // degree is given.
    EXPECT_EQ(par.LimiteTavola1, 0);
    EXPECT_EQ(par.LimiteTavola2, 0);
    EXPECT_EQ(par.LimiteMast2, 0);
    EXPECT_EQ(par.IndirizzoGPIB, (std::array<int16_t, 2>{0, 10}));
    // Peak comes on by itself, as the empty detector set has no other flag to keep.
    EXPECT_EQ(par.DetectorPrescan, (Flags{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(par.NumFrequenzeMT, 1);
    EXPECT_EQ(core::Trim(par.NomeLimitMT), "NONE");
    EXPECT_EQ(par.MargineMT, 0);
    EXPECT_EQ(par.IPTavola, core::IPTavolaDefault);
    EXPECT_EQ(par.IPMast, core::IPMastDefault);
    EXPECT_EQ(par.PortaETHTavola, 200);
    EXPECT_EQ(par.PortaETHMast, 200);
    EXPECT_EQ(par.Antenna, (std::array<int16_t, 2>{1, 0}));
    EXPECT_EQ(par.UnitaMisura, 0) << "dBm is a unit";
    // The generator level rises from 0 to the lowest one accepted here, and the repetition
    // frequency below goes from 0 to 1 in the same way.
    EXPECT_EQ(par.LivelloTG, 60);
    EXPECT_EQ(par.ParGenImp3, 1);
    EXPECT_EQ(par.LinkAn, 1);
    EXPECT_EQ(par.TempoTimerSweep, 1);
}

TEST_F(CheckParComuniTest, LimitNameFollowsTheLimitsFolder) {
    window.setTab(TabSweep);
    ASSERT_TRUE(QDir(dir.path()).mkdir("Limits"));
    QFile limit(dir.path() + "/Limits/EN55011B.VSL");
    ASSERT_TRUE(limit.open(QIODevice::WriteOnly));
    // The file's content does not matter, just that it exists. It is closed so that it can be
    // removed further down, which Windows would refuse for an open file.
    limit.close();

    core::g::ParComuniRec = ValidRecord();
    // The stored name differs from the file in case, has a leading blank and lacks the extension.
    // It still counts as found: the blank is trimmed and the record's own lower-case spelling is
    // kept.
    core::g::ParComuniRec.NomeLimitMT = QString(" en55011b").leftJustified(60);
    ControllaParComuni(TabSweep, false);
    EXPECT_EQ(core::g::ParComuniRec.NomeLimitMT, QString("en55011b").leftJustified(60));

    ASSERT_TRUE(QFile::remove(dir.path() + "/Limits/EN55011B.VSL"));
    // Runs on the record left by the first check. The name was good a moment ago, so the change to
    // NONE comes from the missing file alone.
    ControllaParComuni(TabSweep, false);
    EXPECT_EQ(core::g::ParComuniRec.NomeLimitMT, QString("NONE").leftJustified(60));
}

TEST_F(CheckParComuniTest, WithoutReceiverLimitsStoredHoldTimesStay) {
    window.setTab(TabSweepsArchive);
    rxlink::HoldTimeMaxScanTab = rxlink::HoldTimeMaxRicevitori; // as the window's load sets it
    core::g::ParComuniRec = ValidRecord();
    // Above the 30000 used in the other tests, yet kept, because no connected receiver has lowered
    // the limit. The lower bound does not depend on a receiver, so the -3 on the next line still
    // becomes 0.
    core::g::ParComuniRec.HoldTimeMT = 50000;
    core::g::ParComuniRec.HoldTimeSR = -3;
    ControllaParComuni(TabSweepsArchive, false);
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeMT, 50000);
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeSR, 0);
}

// The check does not limit the reference level itself but calls a function installed by the layer
// above. The test puts its own function there and counts the calls: 145 is that function's number,
// so finding it in the record proves that its result is kept.
TEST_F(CheckParComuniTest, GraphClampsTheReferenceLevel) {
    int calls = 0;
    // Captures the local counter by reference, which is sound because TearDown removes the
    // function before another test can run the check.
    upperCalls().LimitaRefLevel = [&] {
        ++calls;
        core::g::ParComuniRec.RefLevel = 145;
    };
    core::g::ParComuniRec = ValidRecord();
    core::g::ParComuniRec.RefLevel = 300;
    window.setTab(TabSweep);
    ControllaParComuni(TabSweep, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(core::g::ParComuniRec.RefLevel, 145);
    window.setTab(TabClick);
    ControllaParComuni(TabClick, false);
    EXPECT_EQ(calls, 1) << "not in the Click tab";
}

TEST_F(CheckParComuniTest, ArchiveRepairsTheSweepDetectorDisplay) {
    window.setTab(TabSweepsArchive);
    core::g::ParComuniRec = ValidRecord();
    // One choice of shown detectors with the result expected for the display and for the lock,
    // both with the lock not ticked.
    struct Case {
        const char* name;
        Flags shown;
        Flags shownAfter;
        Flags lockAfter;
    };
    // Wrong flags are corrected before the detectors are counted: {1, 7, ...} becomes {1, 1, ...},
    // two detectors, and stays. Fewer than two shown selects all six, and with the lock off that
    // choice is carried into the lock flags as well.
    const std::array<Case, 4> cases = {{
        {"a wrong flag shows its detector",
         {1, 7, 0, 0, 0, 0},
         {1, 1, 0, 0, 0, 0},
         {1, 1, 0, 1, 0, 0}},
        {"one detector alone selects all",
         {0, 0, 1, 0, 0, 0},
         {1, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1}},
        {"none selects all", {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
        {"two detectors stay", {0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 0}},
    }};
    for (const Case& c : cases) {
        DetVisSweep = c.shown;
        // Set again for each row, because a row that selects all six overwrites it and would hide
        // whether the next row touched it.
        DetLockSweep = DetMisuraSweep = {1, 1, 0, 1, 0, 0};
        ControllaParComuni(TabSweepsArchive, false);
        EXPECT_EQ(DetVisSweep, c.shownAfter) << c.name;
        EXPECT_EQ(DetLockSweep, c.lockAfter) << c.name;
    }

    // With the lock ticked.
    DetVisSweep = {0, 0, 1, 0, 0, 0};
    // The locked set equals the shown one at the start, so the two can be seen to part: the
    // display goes to all six while the lock and the measured set keep their single detector.
    DetLockSweep = DetMisuraSweep = {0, 0, 1, 0, 0, 0};
    ControllaParComuni(TabSweepsArchive, true);
    EXPECT_EQ(DetVisSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 1, 0, 0, 0})) << "the locked sweep keeps its detectors";
    EXPECT_EQ(DetMisuraSweep, (Flags{0, 0, 1, 0, 0, 0}));

    window.setTab(TabSweep);
    // The 9 would be corrected in the archive. Leaving it in place here shows that the stage does
    // not run in the Sweep tab.
    DetVisSweep = {0, 9, 0, 0, 0, 0};
    ControllaParComuni(TabSweep, false);
    EXPECT_EQ(DetVisSweep, (Flags{0, 9, 0, 0, 0, 0})) << "only the archive view checks them";
}

// Saves a panel holding the equal addresses, lets the check repair the record and compares the
// file byte by byte. The check must not write by itself, so opening a damaged panel does not
// change it on disk.
TEST_F(CheckParComuniTest, RepairsInMemoryOnly) {
    window.setTab(TabSweep);
    core::g::ParComuniRec = ValidRecord();
    core::g::ParComuniRec.IndirizzoGPIB = {5, 5};
    core::CreaDirSenzaErrori(core::g::DirBase + "Panels");
    const QString path = core::g::DirBase + "Panels/Untitled.EAM";
    // Written before the check, so the file holds the damaged pair 5 and 5.
    core::SalvaFileEAM(path);
    const QByteArray before = ReadFile(path);

    ControllaParComuni(TabSweep, false);
    EXPECT_EQ(core::g::ParComuniRec.IndirizzoGPIB, (std::array<int16_t, 2>{0, 10}));
    EXPECT_EQ(ReadFile(path), before) << "the next setting change saves the repaired record";
}

// --- Analyzer and Manual, against the receiver emulator -----------------------------------

class CheckParComuniRxSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        // The reply and receiver tables are filled before a test connects, because reading the
        // configuration relies on them.
        rxlink::CompilaRisposteLT52();
        rxlink::InizTabelleRx();
        // Cleared so that the links found on the receiver of an earlier test are not taken for
        // those of this one.
        rxlink::g::LinkRFRec = {};
        // Starts from the general limit; a connected model may then lower it while its
        // configuration is read.
        rxlink::HoldTimeMaxScanTab = rxlink::HoldTimeMaxRicevitori;
        OrigineCattura = OrigineNormale;
        // Registered by name before Connect, as the configuration fills these lists and the check
        // reads its limits from what the model offers.
        for (const char* combo : {"CBXBWIF", "CBXAttenuator", "CBXMinAtt", "CBXLisn"})
            window.add<XPCombo>(combo);
        // Kept as a pointer because the Manual test reads back the loop time shown in it.
        loopTime = window.add<XPText>("TBTimeLoopDataLog");
    }
    void TearDown() override {
        // The port is closed while the emulator is still there to talk to, and the emulator stops
        // afterwards.
        rxlink::ChiudiPortaRx();
        sim.stop();
        // Removes the edition chosen by Connect, which would otherwise carry over into later
        // tests.
        rxlink::setEditionOemForTests(std::nullopt);
        OrigineCattura = OrigineNormale;
        core::g::Reset();
    }

    /// Connects the model and enters the tab as the mode entry does: the configuration read
    /// builds the model's lists and band limits.
    void Connect(const char* model, int16_t tab, bool oem = false) {
        // The edition is set before the link opens, since it has a part in how the receiver is
        // recognised.
        rxlink::setEditionOemForTests(oem);
        ASSERT_TRUE(sim.start(model)) << sim.errorString().toStdString();
        if (oem) {
            // An OEM receiver is made to use the prefix OE, which has to be in place before the
            // first exchange.
            ASSERT_EQ(sim.send("prefix OE"), "ok prefix OE");
        }
        // The emulator takes the place of COM1, so this must come before the link is opened.
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriLinkRx(false));
        window.setTab(tab);
        tab_ = tab;
        // Forces a fresh read of the configuration; without it ConfiguraControlliRx could keep the
        // lists of the model connected before.
        core::g::RileggiConfigRx = core::True;
        core::g::EstensioneRxRec.EstensionePresente = core::True;
        ASSERT_NE(core::mainwin::Window(), nullptr);
        rxlink::ConfiguraControlliRx(tab);
        ASSERT_FALSE(core::g::AbortRx);
    }

    /// Runs the check and returns the commands it sent, as texts.
    std::vector<std::string> Check() {
        // The emulator's log keeps growing over the test, so its length is noted first and just
        // the commands beyond it are returned. The traffic of the connection and of earlier checks
        // stays out of the result.
        const qsizetype before = sim.receivedCommands().size();
        ControllaParComuni(tab_, false);
        return testing::Texts(sim.receivedCommands().mid(before));
    }

    // Looks for the text anywhere in a command. A part such as 3PR therefore covers both #S3PRC*
    // and #S3PRR*, and leaving out the opening mark lets SLNK2* match commands that carry a
    // prefix.
    static bool Contains(const std::vector<std::string>& sent, const std::string& part) {
        return std::any_of(sent.begin(), sent.end(),
                           [&](const std::string& c) { return c.find(part) != std::string::npos; });
    }

    /// A record the Analyzer and Manual checks of a base receiver leave as it is.
    static Record ReceiverRecord() {
        // Builds on ValidRecord, so the stages that need no receiver have nothing to repair either
        // and a change can be put down to the receiver's limits.
        Record r = ValidRecord();
        // 1 to 20 MHz lies inside the base receiver's band, whose upper end is 30.1, and leaves
        // room to damage either end separately.
        r.FreqStartAn = 1;
        r.FreqStopAn = 20;
        r.DetectorAn = 0;
        r.HoldTimeAn = 100;
        r.RBWAccoppiata = 1;
        r.MaxHoldAn = 1;
        r.HoldWhenDone = 0;
        r.IngressoAn = 1;
        r.FreqMa = 10;
        r.StepFreqMa = 0.1f;
        r.VolumeMa = 5;
        r.HoldTimeMa = 1000;
        r.MaxHoldTimeMa = 1000;
        r.DetectorMa = 1;
        r.IngressoMa = 1;
        // Well above the 1 second hold time set earlier, so the loop time is not raised.
        r.TempoLogDatiMa = 60;
        // L1 alone, which suits the two-line LISN that ValidRecord selects.
        r.Linee = {0, 1, 0, 0};
        return r;
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    testing::TestMainWindow window;
    XPText* loopTime = nullptr;
    int16_t tab_ = 0;
};

// Like RepairCase, but with expectations on named fields instead of a whole expected record,
// because many of the right values are limits read from the connected receiver.
struct FieldCase {
    const char* name;
    std::function<void(Record&)> damage;
    std::function<void(const Record&)> expect;
};

TEST_F(CheckParComuniRxSimTest, AnalyzerFieldsAreRepairedAgainstTheBaseReceiver) {
    Connect("VR41", TabAnalyzer);
    // Connect fills this entry from the receiver. The rows capture the reference and read their
    // limits from it, so they keep working if a band limit changes.
    const auto& band = rxlink::LimitiFreqRxTab[0];
    // The rows count on this value: 20 MHz must be inside the band and 100 MHz outside it.
    ASSERT_EQ(band.FStartMax, 30.1);
    using L = std::array<int16_t, 4>;
    const std::vector<FieldCase> cases = {
        {"two lines with a four-line LISN",
         [](Record& r) {
             // The flags stand for N, L1, L2 and L3 in that order. Two lines at once are not
             // allowed, and with a four-line LISN the choice falls back to N.
             r.Linee = {0, 1, 1, 0}, r.Accessorio = 2;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{1, 0, 0, 0}));
         }},
        {"two lines with a two-line LISN",
         [](Record& r) {
             // The same damage with a two-line LISN falls back to L1, so the outcome depends on
             // the ancillary and not just on the flags.
             r.Linee = {0, 1, 1, 0}, r.Accessorio = 1;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{0, 1, 0, 0}));
         }},
        {"N with a two-line LISN",
         [](Record& r) {
             // N cannot be chosen with this LISN, so the pair is reduced to L1.
             r.Linee = {1, 1, 0, 0}, r.Accessorio = 6;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{0, 1, 0, 0}));
         }},
        {"L3 alone with the TQ LISN",
         [](Record& r) {
             // A single line is not enough to pass: L3 does not exist for this ancillary, and the
             // choice moves to L1.
             r.Linee = {0, 0, 0, 1}, r.Accessorio = 8;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{0, 1, 0, 0}));
         }},
        {"a wrong line flag with the switch box",
         [](Record& r) {
             // The 3 is not a valid flag and no other line is set, so the choice goes to N.
             r.Linee = {3, 0, 0, 0}, r.Accessorio = 4;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{1, 0, 0, 0}));
         }},
        {"one line with the switch box",
         [](Record& r) {
             // A single valid line is kept as it is, which shows that the switch box does not
             // force N.
             r.Linee = {0, 0, 1, 0}, r.Accessorio = 4;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{0, 0, 1, 0}));
         }},
        {"lines with the antenna",
         [](Record& r) {
             // With the antenna the line flags are not checked, so even four at once remain.
             r.Linee = {1, 1, 1, 1}, r.Accessorio = 3;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{1, 1, 1, 1}));
         }},
        {"lines without a LISN",
         [](Record& r) {
             // An ancillary that is not a LISN has no lines, and the flags are cleared rather than
             // moved to a default line.
             r.Linee = {1, 0, 1, 0}, r.Accessorio = 5;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Linee, (L{0, 0, 0, 0}));
         }},
        {"lines with an ancillary beyond the list",
         [](Record& r) {
             // Both fields end at 0 in one check: the ancillary is out of range, and without it
             // the line flag, valid with a LISN, has nothing to refer to.
             r.Linee = {0, 1, 0, 0}, r.Accessorio = 12;
         },
         [](const Record& r) {
             EXPECT_EQ(r.Accessorio, 0);
             EXPECT_EQ(r.Linee, (L{0, 0, 0, 0}));
         }},
        {"IF bandwidth beyond the model's list", [](Record& r) { r.IndiceBWIF = 99; },
         [](const Record& r) {
             // The index and the text have to name the same bandwidth, so when the index falls
             // back to the first entry the text is rewritten with it, padded to its fixed 20
             // characters.
             EXPECT_EQ(r.IndiceBWIF, 0);
             EXPECT_EQ(r.TestoBWIF, QString("300 kHz").leftJustified(20));
         }},
        {"attenuations beyond the model's lists",
         [](Record& r) { r.MinAtt = 9, r.Attenuatore = 50; },
         [](const Record& r) {
             EXPECT_EQ(r.MinAtt, 0);
             EXPECT_EQ(r.Attenuatore, 0);
         }},
        {"front-end switches", [](Record& r) { r.Preselettore = 2, r.Preamplificatore = -1; },
         [](const Record& r) {
             EXPECT_EQ(r.Preselettore, 0);
             EXPECT_EQ(r.Preamplificatore, 0);
         }},
        {"detector", [](Record& r) { r.DetectorAn = 5; },
         [](const Record& r) { EXPECT_EQ(r.DetectorAn, 1); }},
        {"second marker without the first",
         [](Record& r) {
             // The second marker depends on the first, so on its own it is switched off; the first
             // is not switched on for it.
             r.MarkerAn = {0.0f, 1.0f};
         },
         [](const Record& r) {
             EXPECT_EQ(r.MarkerAn, (std::array<float, 2>{0.0f, 0.0f}));
         }},
        {"marker flag 0.5",
         [](Record& r) {
             // The flags are floating-point numbers, and a value between 0 and 1 counts as off
             // rather than being rounded up.
             r.MarkerAn = {1.0f, 0.5f};
         },
         [](const Record& r) {
             EXPECT_EQ(r.MarkerAn, (std::array<float, 2>{1.0f, 0.0f}));
         }},
        {"display options",
         [](Record& r) { r.RBWAccoppiata = 3, r.MaxHoldAn = -1, r.HoldWhenDone = 2; },
         [](const Record& r) {
             // A wrong value in these three becomes 1, whereas the front-end switches above go to
             // 0. A stored 0 is still valid, as HoldWhenDone in ReceiverRecord shows.
             EXPECT_EQ(r.RBWAccoppiata, 1);
             EXPECT_EQ(r.MaxHoldAn, 1);
             EXPECT_EQ(r.HoldWhenDone, 1);
         }},
        {"input 7", [](Record& r) { r.IngressoAn = 7; },
         [](const Record& r) { EXPECT_EQ(r.IngressoAn, 2); }},
        {"input 0", [](Record& r) { r.IngressoAn = 0; },
         [](const Record& r) { EXPECT_EQ(r.IngressoAn, 1); }},
        {"hold time too long", [](Record& r) { r.HoldTimeAn = 1e6f; },
         [&](const Record& r) { EXPECT_EQ(r.HoldTimeAn, band.HoldTimeAnMax); }},
        {"start below the band", [](Record& r) { r.FreqStartAn = -5; },
         [&](const Record& r) {
             // One end outside the band is moved to the nearest limit and the other end is left
             // alone.
             EXPECT_EQ(r.FreqStartAn, band.FStartMin);
             EXPECT_EQ(r.FreqStopAn, 20);
         }},
        {"stop above the band", [](Record& r) { r.FreqStopAn = 100; },
         [&](const Record& r) {
             EXPECT_EQ(r.FreqStartAn, 1);
             EXPECT_EQ(r.FreqStopAn, band.FStartMax);
         }},
        {"stop below the start", [](Record& r) { r.FreqStartAn = 20, r.FreqStopAn = 10; },
         [&](const Record& r) {
             // A reversed range is replaced by the whole band; the two values are not swapped.
             EXPECT_EQ(r.FreqStartAn, band.FStartMin);
             EXPECT_EQ(r.FreqStopAn, band.FStartMax);
         }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each row keeps the repairs apart while the connection is shared, as
        // starting the emulator for each row is not needed.
        core::g::ParComuniRec = ReceiverRecord();
        c.damage(core::g::ParComuniRec);
        const auto sent = Check();
        c.expect(core::g::ParComuniRec);
        EXPECT_FALSE(Contains(sent, "3PR")) << "no take-over, no input switch";
        EXPECT_FALSE(Contains(sent, "LNK")) << "a base receiver has no RF links";
    }

    // The undamaged record goes through last, after every repair has run on this connection, and
    // has to come out byte for byte the same.
    core::g::ParComuniRec = ReceiverRecord();
    Check();
    EXPECT_EQ(FirstDifference(core::g::ParComuniRec, ReceiverRecord()), "");
}

TEST_F(CheckParComuniRxSimTest, ManualFieldsAreRepairedAgainstTheBaseReceiver) {
    Connect("VR41", TabManual);
    const auto& band = rxlink::LimitiFreqRxTab[0];
    // A limit of 0 would mean that the band was never read, and the clamping rows would then
    // compare against nothing useful.
    ASSERT_GT(band.FreqMax, 0);
    const std::vector<FieldCase> cases = {
        {"frequency above the band", [](Record& r) { r.FreqMa = 100; },
         [&](const Record& r) { EXPECT_EQ(r.FreqMa, band.FreqMax); }},
        {"frequency below the band", [](Record& r) { r.FreqMa = -1; },
         [&](const Record& r) { EXPECT_EQ(r.FreqMa, band.FreqMin); }},
        {"step too large", [](Record& r) { r.StepFreqMa = 1e6f; },
         [&](const Record& r) { EXPECT_EQ(r.StepFreqMa, float(band.StepFreqMax)); }},
        {"volume too loud", [](Record& r) { r.VolumeMa = 500; },
         [&](const Record& r) { EXPECT_EQ(r.VolumeMa, band.VolumeMax); }},
        {"demodulator", [](Record& r) { r.DemodulatoreMa = 3; },
         [](const Record& r) { EXPECT_EQ(r.DemodulatoreMa, 0); }},
        {"detector, option and input",
         [](Record& r) { r.DetectorMa = 9, r.ModoMisuraMa = -2, r.IngressoMa = 5; },
         [](const Record& r) {
             // The detector and the input are too high and stop at the top of their lists, 3 and
             // 2. The option is below its list and becomes 0, so here the negative value does not
             // count by its absolute value.
             EXPECT_EQ(r.DetectorMa, 3);
             EXPECT_EQ(r.ModoMisuraMa, 0);
             EXPECT_EQ(r.IngressoMa, 2);
         }},
        {"log and factor sum", [](Record& r) { r.LogDatiMa = 4, r.SommaFattori = 2; },
         [](const Record& r) {
             EXPECT_EQ(r.LogDatiMa, 0);
             EXPECT_EQ(r.SommaFattori, 0);
         }},
        {"hold time too long", [](Record& r) { r.HoldTimeMa = 1e7f, r.MaxHoldTimeMa = 1e7f; },
         [&](const Record& r) {
             // The record holds a float while the table's type may be wider. Without the
             // conversion a limit that float cannot hold exactly would not compare equal.
             EXPECT_EQ(r.HoldTimeMa, float(band.HoldTimeMaMax));
             EXPECT_EQ(r.MaxHoldTimeMa, float(band.MaxHoldMaMax));
         }},
        {"loop time 0 and a 2 s hold time",
         [](Record& r) { r.TempoLogDatiMa = 0, r.HoldTimeMa = 2000; },
         [](const Record& r) { EXPECT_EQ(r.TempoLogDatiMa, 2); }},
        {"loop time longer than the hold time",
         [](Record& r) { r.TempoLogDatiMa = 20000, r.HoldTimeMa = 2000; },
         [](const Record& r) { EXPECT_EQ(r.TempoLogDatiMa, 20000); }},
        {"loop time above its range", [](Record& r) { r.TempoLogDatiMa = 32767; },
         [](const Record& r) { EXPECT_EQ(r.TempoLogDatiMa, 32700); }},
        {"loop time 0 and a 3 s hold time",
         [](Record& r) { r.TempoLogDatiMa = 0, r.HoldTimeMa = 3000; },
         [](const Record& r) { EXPECT_EQ(r.TempoLogDatiMa, 4) << "CInt(3.5) rounds to even"; }},
    };
    // The loop time is in seconds and the hold time in milliseconds. A loop time shorter than the
    // hold time is raised to CInt(hold time in seconds + 0.5): 2000 ms gives 2.5, which rounds to
    // the even 2, and 3000 ms gives 3.5, which rounds to 4. A longer loop time is kept up to
    // 32700.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        core::g::ParComuniRec = ReceiverRecord();
        c.damage(core::g::ParComuniRec);
        Check();
        c.expect(core::g::ParComuniRec);
    }
    // Depends on the order of the rows, since the last one is the row that raises the loop time to
    // 4. The rows after the first raise did not need to show anything.
    EXPECT_EQ(loopTime->text(), "4") << "the last raised loop time is shown";
    EXPECT_EQ(loopTime->backColor(), int(0x80000005));
}

TEST_F(CheckParComuniRxSimTest, AnalyzerTakeOverSwitchesTheInputByTheStoredRange) {
    Connect("VR41/30P", TabAnalyzer);
    // Sets the border between the two inputs for this test: 10 to 20 lies below it and 50 to 100
    // above.
    rxlink::FreqMinRadRx = 28;
    core::g::ParComuniRec = ReceiverRecord();
    core::g::ParComuniRec.FreqStartAn = 10;
    core::g::ParComuniRec.FreqStopAn = 20;
    // Marks the frequencies as taken over from another tab. It is this mark that allows the check
    // to switch the input.
    OrigineCattura = OrigineFreqCatturata;
    auto sent = Check();
    // The check uses the mark up, so a later check does not switch the input again.
    EXPECT_EQ(OrigineCattura, 0);
    // Guards the index on the next line and makes sure that the stop is not the sole command.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "#SSTP*") << "the sweep stops before the switch";
    EXPECT_TRUE(Contains(sent, "#S3PRC*"));

    core::g::ParComuniRec.FreqStartAn = 50;
    core::g::ParComuniRec.FreqStopAn = 100;
    // A second kind of take-over, which has to switch the input just as the first does.
    OrigineCattura = OrigineMultiMarker;
    sent = Check();
    EXPECT_EQ(OrigineCattura, 0);
    EXPECT_TRUE(Contains(sent, "#S3PRR*"));

    // The range calls for the other input again, but the mark was used up by the previous check,
    // so a switch here would come from the frequencies alone.
    core::g::ParComuniRec.FreqStartAn = 10;
    core::g::ParComuniRec.FreqStopAn = 20;
    sent = Check();
    EXPECT_FALSE(Contains(sent, "3PR")) << "without a take-over the input stays";
}

TEST_F(CheckParComuniRxSimTest, ManualTakeOverSwitchesTheInputWithoutStopping) {
    Connect("VR41/30P", TabManual);
    core::g::ParComuniRec = ReceiverRecord();
    // Above 30.1 MHz, so the input goes to R. Manual runs no sweep, and no stop command may be
    // sent ahead of the switch.
    core::g::ParComuniRec.FreqMa = 50;
    OrigineCattura = OrigineFreqCatturata;
    auto sent = Check();
    EXPECT_EQ(OrigineCattura, 0);
    EXPECT_TRUE(Contains(sent, "#S3PRR*"));
    EXPECT_FALSE(Contains(sent, "STP"));

    // Exactly at the border, which still belongs to the C input; a comparison that excluded it
    // would choose R.
    core::g::ParComuniRec.FreqMa = 30.1;
    // Set again because the first check cleared it, and without it no switch would be sent.
    OrigineCattura = OrigineFreqCatturata;
    sent = Check();
    EXPECT_TRUE(Contains(sent, "#S3PRC*"));
}

TEST_F(CheckParComuniRxSimTest, TQ70ChoosesItsBandByTheStoredFrequencies) {
    Connect("TQ70", TabAnalyzer);
    auto& est = core::g::EstensioneRxRec;
    core::g::ParComuniRec = ReceiverRecord();
    core::g::ParComuniRec.FreqStartAn = 10;
    // A range reaching beyond 30.1 MHz needs the extension even though it starts below.
    core::g::ParComuniRec.FreqStopAn = 100;
    auto sent = Check();
    EXPECT_EQ(est.EstensionePresente, 1);
    EXPECT_FALSE(Contains(sent, "3PR")) << "the TQ70 switches its input itself";

    core::g::ParComuniRec.FreqStartAn = 10;
    // Now the whole range fits below the border, so the extension goes off and the input returns
    // to 1. The stop frequency has to survive, which shows that it is still inside the band just
    // chosen.
    core::g::ParComuniRec.FreqStopAn = 20;
    Check();
    EXPECT_EQ(est.EstensionePresente, 0);
    EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, 1);
    EXPECT_EQ(core::g::ParComuniRec.FreqStopAn, 20);
}

TEST_F(CheckParComuniRxSimTest, TQ70ManualBandFollowsTheFrequency) {
    Connect("TQ70", TabManual);
    auto& est = core::g::EstensioneRxRec;
    core::g::ParComuniRec = ReceiverRecord();
    core::g::ParComuniRec.FreqMa = 100;
    // Set to another value first, so the 120000 found after the check can come from nowhere but
    // the band record it applied.
    rxlink::HoldTimeMaxScanTab = 30000;
    Check();
    EXPECT_EQ(est.EstensionePresente, 1);
    EXPECT_EQ(rxlink::HoldTimeMaxScanTab, 120000) << "the band record of firmware 1.20 was set";

    // The border value counts as the lower band here as well, so the extension is switched off
    // again.
    core::g::ParComuniRec.FreqMa = 30.1;
    Check();
    EXPECT_EQ(est.EstensionePresente, 0);
    EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, 1);
}

TEST_F(CheckParComuniRxSimTest, StoredLinkIsSetOnAReceiverWithTwoLinks) {
    Connect("KP3C", TabAnalyzer, true);
    // The condition for this test: with this mask the stored link is sent, while the base
    // receiver, tested above, gets no link command.
    ASSERT_EQ(rxlink::g::LinkRFRec.MascheraLink, 3);
    core::g::ParComuniRec = ReceiverRecord();
    core::g::ParComuniRec.LinkAn = 2;
    auto sent = Check();
    EXPECT_TRUE(Contains(sent, "SLNK2*"));

    // There is no link 7. The record is repaired to 1 and the command carries the repaired number,
    // so the stored value and the receiver agree afterwards.
    core::g::ParComuniRec.LinkAn = 7;
    sent = Check();
    EXPECT_TRUE(Contains(sent, "SLNK1*"));
    EXPECT_EQ(core::g::ParComuniRec.LinkAn, 1);
}

TEST_F(CheckParComuniRxSimTest, ManualLinkIsSetOnAReceiverWithTwoLinks) {
    Connect("JN55F", TabManual, true);
    ASSERT_EQ(rxlink::g::LinkRFRec.MascheraLink, 3);
    core::g::ParComuniRec = ReceiverRecord();
    // Manual has its own link field. LinkAn stays at 1 in this record, so using the wrong one
    // would send SLNK1* and fail the test.
    core::g::ParComuniRec.LinkMa = 2;
    const auto sent = Check();
    EXPECT_TRUE(Contains(sent, "SLNK2*"));
}

} // namespace
} // namespace settings
