// The boxes of the positioner window as the operator uses them: each case typed and checked by
// Enter, by leaving the box, or through the keypad, with the texts the boxes show and the
// fields stored afterwards. And the detectors, the frequency-table choice and its limit.

#include "masttable/tests/device_window_fixture.h"

#include "core/number_text.h"
#include "link/freq_limits.h"

#include <QTimer>
#include <functional>

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Types a text into a named box of the positioner window, confirms it in up to three ways, and
// compares both the box texts and the stored record with what the case expects. The two are
// checked apart because they can differ: an overflowing number may change the box and leave the
// field alone. Cases are plain data run by one helper, which gives every run a new window and the
// same starting record. The later tests drive the window directly, for clashes, focus, detectors
// and limits that need several steps.
struct CasoCampo {
    // Either an object name or "name:index" for one box of an array, as perNome reads it.
    const char* box;
    const char* testo;
    /// What boxes show afterwards, each as "name=text" ("name:index=text" in an array).
    QStringList mostrati;
    // Changes the restored record before the window opens, so the window loads these values. Empty
    // means the starting record is used as it is.
    std::function<void(core::ParComuniRec&)> prima;
    // Judges the stored record, not the box. It must be set, as it is called without a check, and
    // calling an empty std::function throws.
    std::function<bool(const core::ParComuniRec&)> atteso;
    /// The moments the case runs with (the keypad only where the box has one, and the keypad
    /// writes only numbers).
    bool tastiera = true;
};

// "TxtDevice:1" is split into the name TxtDevice and the index 1, which is matched against the
// box's Index property. Without an index the first box of that name is returned. Gives nullptr
// when nothing matches, so callers assert on it.
QLineEdit* perNome(FrmDevice& f, const QString& nome) {
    const QStringList parti = nome.split(':');
    for (QLineEdit* box : f.findChildren<QLineEdit*>(parti[0]))
        if (parti.size() == 1 || box->property("Index").toInt() == parti[1].toInt())
            return box;
    return nullptr;
}

class FieldRules : public DeviceWindowTest {
protected:
    // Takes the record as it stands at the call as the start of every run, so a test sets the
    // model before calling. A failed ASSERT returns from here and skips the remaining cases.
    void esegui(const QList<CasoCampo>& casi) {
        const core::ParComuniRec iniziale = core::g::ParComuniRec;
        for (const CasoCampo& c : casi) {
            for (Momento m : {Momento::Invio, Momento::Fuoco, Momento::Tastiera}) {
                if (m == Momento::Tastiera && !c.tastiera)
                    continue;
                SCOPED_TRACE(QString("%1 \"%2\" by %3")
                                 .arg(c.box, c.testo,
                                      m == Momento::Invio   ? "Enter"
                                      : m == Momento::Fuoco ? "focus loss"
                                                            : "keypad")
                                 .toStdString());
                // The old window is destroyed before the record is restored, so nothing it might
                // write while closing can reach the next run.
                finestra.reset();
                core::g::ParComuniRec = iniziale;
                if (c.prima)
                    c.prima(core::g::ParComuniRec);
                // If the window fails to open, the helper ends here, before finestra is
                // dereferenced.
                ASSERT_NO_FATAL_FAILURE(apri());
                QLineEdit* box = perNome(*finestra, c.box);
                ASSERT_NE(box, nullptr);
                digita(box, c.testo, m);
                // This m is the expected "name=text" and hides the Momento above. The part before
                // the first '=' finds the box, then the pair is rebuilt from its real text, so a
                // failure prints the name as well.
                for (const QString& m : c.mostrati) {
                    const QString nome = m.section('=', 0, 0);
                    QLineEdit* mostrato = perNome(*finestra, nome);
                    ASSERT_NE(mostrato, nullptr) << nome.toStdString();
                    EXPECT_EQ(nome + '=' + mostrato->text(), m);
                }
                EXPECT_TRUE(c.atteso(core::g::ParComuniRec));
            }
        }
    }
};

TEST_F(FieldRules, TravelLimitsClampSpreadAndKeepTheirOrder) {
    // Makes a prima that sets the limits the window starts with; conTavola below makes the
    // matching check on the stored pair.
    const auto tavola = [](int16_t a, int16_t b) {
        return [a, b](core::ParComuniRec& p) {
            p.LimiteTavola1 = a;
            p.LimiteTavola2 = b;
        };
    };
    const auto conTavola = [](int16_t a, int16_t b) {
        return [a, b](const core::ParComuniRec& p) {
            return p.LimiteTavola1 == a && p.LimiteTavola2 == b;
        };
    };
    // Reading: the minus is dropped, "7abc" gives 7, "abc" gives 0, and "12,7" takes the comma as
    // decimal and rounds to 13. Spread: limits that come too close are set 3 apart. From 10 to 20,
    // a maximum of 11 moves the minimum to 11 - 3 = 8, and a minimum of 18 moves the maximum to
    // 21. A maximum of 2 over a minimum of 1 becomes 1 + 3 = 4. A minimum of 200 goes back to 10,
    // while one equal to the maximum, 50, stays without a spread.
    const QList<CasoCampo> casi = {
        {"TxtMinPosTable",
         "-20",
         {"TxtMinPosTable=20", "TxtMaxPosTable=359"},
         {},
         conTavola(20, 359),
         false},
        {"TxtMinPosTable",
         "7abc",
         {"TxtMinPosTable=7", "TxtMaxPosTable=359"},
         {},
         conTavola(7, 359),
         false},
        {"TxtMinPosTable",
         "abc",
         {"TxtMinPosTable=0", "TxtMaxPosTable=359"},
         {},
         conTavola(0, 359),
         false},
        {"TxtMaxPosTable",
         "400",
         {"TxtMinPosTable=0", "TxtMaxPosTable=359"},
         {},
         conTavola(0, 359)},
        {"TxtMaxPosTable",
         "11",
         {"TxtMinPosTable=8", "TxtMaxPosTable=11"},
         tavola(10, 20),
         conTavola(8, 11)},
        {"TxtMaxPosTable",
         "2",
         {"TxtMinPosTable=1", "TxtMaxPosTable=4"},
         tavola(1, 20),
         conTavola(1, 4)},
        {"TxtMinPosTable",
         "18",
         {"TxtMinPosTable=18", "TxtMaxPosTable=21"},
         tavola(10, 20),
         conTavola(18, 21)},
        {"TxtMinPosTable",
         "22",
         {"TxtMinPosTable=22", "TxtMaxPosTable=25"},
         tavola(10, 20),
         conTavola(22, 25)},
        {"TxtMinPosTable",
         "200",
         {"TxtMinPosTable=10", "TxtMaxPosTable=20"},
         tavola(10, 20),
         conTavola(10, 20)},
        {"TxtMinPosTable",
         "50",
         {"TxtMinPosTable=50", "TxtMaxPosTable=50"},
         tavola(10, 50),
         conTavola(50, 50)},
        {"TxtMinPosTable",
         "12,7",
         {"TxtMinPosTable=13", "TxtMaxPosTable=359"},
         {},
         conTavola(13, 359),
         false},
    };
    // Seven of the eleven cases also use the keypad, so this opens 7 x 3 + 4 x 2 = 29 windows.
    esegui(casi);
}

TEST_F(FieldRules, MastLimitsAndOverflows) {
    const auto conMast = [](int16_t a, int16_t b) {
        return [a, b](const core::ParComuniRec& p) {
            return p.LimiteMast1 == a && p.LimiteMast2 == b;
        };
    };
    const auto mast = [](int16_t a, int16_t b) {
        return [a, b](core::ParComuniRec& p) {
            p.LimiteMast1 = a;
            p.LimiteMast2 = b;
        };
    };
    // 1200 fits 16 bits, so it is clamped to 999 and stored. For 998 the spread has no room above,
    // as 998 + 3 = 1001 passes 999: the maximum stays and the minimum drops to 999 - 3 = 996.
    // 99999 passes 32767, and there box and field part: the box shows 0 or 999 while the record
    // keeps 100 and 400.
    const QList<CasoCampo> casi = {
        {"TxtMaxPosMast",
         "1200",
         {"TxtMinPosMast=100", "TxtMaxPosMast=999"},
         {},
         conMast(100, 999)},
        {"TxtMinPosMast",
         "998",
         {"TxtMinPosMast=996", "TxtMaxPosMast=999"},
         mast(0, 999),
         conMast(996, 999)},
        // Beyond 16 bits: the box shows the end of its range, the field stays.
        {"TxtMinPosMast", "99999", {"TxtMinPosMast=0", "TxtMaxPosMast=400"}, {}, conMast(100, 400)},
        {"TxtMaxPosMast",
         "99999",
         {"TxtMinPosMast=100", "TxtMaxPosMast=999"},
         {},
         conMast(100, 400)},
    };
    esegui(casi);
}

TEST_F(FieldRules, StepsAreAtLeastOneAndSwingsStayWithinTheirTravel) {
    // Checks the table's maximum swing and its step together, since a change to one may have to
    // limit the other.
    const auto swing = [](int16_t m, int16_t s) {
        return [m, s](const core::ParComuniRec& p) {
            return p.SwingMaxTavola == m && p.SwingPassoTavola == s;
        };
    };
    // A swing step of 0 becomes 1, except when the maximum swing is 0 too: then both stay 0. The
    // step is held to the maximum swing (200 becomes 90), and the maximum swing to the axis's
    // upper limit (300 becomes 180). The last case raises the mast limit to 600 first, so that 500
    // is within it and is stored whole.
    const QList<CasoCampo> casi = {
        {"TxtStep", "0", {"TxtStep=1"}, {}, [](const auto& p) { return p.PassoTavola == 1; }},
        {"TxtMastStep",
         "1500",
         {"TxtMastStep=1000"},
         {},
         [](const auto& p) { return p.PassoMast == 1000; }},
        {"TxtDevice:1", "0", {"TxtDevice:0=90", "TxtDevice:1=1"}, {}, swing(90, 1)},
        {"TxtDevice:1",
         "0",
         {"TxtDevice:0=0", "TxtDevice:1=0"},
         [](auto& p) { p.SwingMaxTavola = 0; },
         swing(0, 0)},
        {"TxtDevice:0",
         "300",
         {"TxtDevice:0=180", "TxtDevice:1=10"},
         [](auto& p) { p.LimiteTavola2 = 180; },
         swing(180, 10)},
        {"TxtDevice:1", "200", {"TxtDevice:0=90", "TxtDevice:1=90"}, {}, swing(90, 90)},
        {"TxtDevice:2",
         "500",
         {"TxtDevice:2=500", "TxtDevice:3=20"},
         [](auto& p) { p.LimiteMast2 = 600; },
         [](const auto& p) { return p.SwingMaxMast == 500 && p.SwingPassoMast == 20; }},
    };
    esegui(casi);

    // Lowering the table's upper limit lowers a larger max swing and shows it.
    finestra.reset();
    // esegui restores the record before a run, not after the last one, so this step continues from
    // what the last case left. The 200 must be set before the window opens, to be loaded by it.
    core::g::ParComuniRec.SwingMaxTavola = 200;
    ASSERT_NO_FATAL_FAILURE(apri());
    // The edit is made in one box and its effect is checked in another: the swing of 200 no longer
    // fits a limit of 90.
    digita(finestra->TxtMaxPosTable, "90", Momento::Invio);
    EXPECT_EQ(core::g::ParComuniRec.SwingMaxTavola, 90);
    EXPECT_EQ(finestra->TxtDevice[0]->text(), "90");
}

TEST_F(FieldRules, DecimalsKeepSignAndFraction) {
    // Here a negative number becomes 0, unlike the travel limits, where the minus is dropped.
    // "1e9" is read as an exponent and then clamped to the largest hold time. "12,25" is accepted
    // but shown back with a point. Comparing floats with == holds because 12.25 is exact in
    // binary. The count of frequencies is whole, so 12,7 rounds to 13.
    const QList<CasoCampo> casi = {
        {"TBHoldTime",
         "-5",
         {"TBHoldTime=0"},
         {},
         [](const auto& p) { return p.HoldTimeMT == 0; },
         false},
        {"TBHoldTime",
         "1e9",
         {"TBHoldTime=" + QString::number(rxlink::HoldTimeMaxScanTab)},
         {},
         [](const auto& p) { return p.HoldTimeMT == float(rxlink::HoldTimeMaxScanTab); },
         false},
        {"TBHoldTime",
         "12.25",
         {"TBHoldTime=12.25"},
         {},
         [](const auto& p) { return p.HoldTimeMT == 12.25f; }},
        {"TBHoldTime",
         "12,25",
         {"TBHoldTime=12.25"},
         {},
         [](const auto& p) { return p.HoldTimeMT == 12.25f; },
         false},
        {"TBNumberOfFrequencies",
         "12,7",
         {"TBNumberOfFrequencies=13"},
         {},
         [](const auto& p) { return p.NumFrequenzeMT == 13; },
         false},
        {"TBNumberOfFrequencies",
         "0",
         {"TBNumberOfFrequencies=1"},
         {},
         [](const auto& p) { return p.NumFrequenzeMT == 1; }},
        {"TBNumStepFT",
         "60",
         {"TBNumStepFT=49"},
         {},
         [](const auto& p) { return p.OpzioneMT == 49; }},
    };
    esegui(casi);
}

TEST_F(FieldRules, TheMarginHasNoKeypad) {
    ASSERT_NO_FATAL_FAILURE(apri());
    // The box is disabled unless the choice above limits is on, and a disabled box takes no mouse
    // or key input.
    finestra->TBMargin->setEnabled(true);
    finestra->TBMargin->setFocus();
    // setText alone triggers no check, so a value beyond the range stays in the box. After the
    // double click it must still be there, with no keypad opened.
    finestra->TBMargin->setText("5000");
    QTest::mouseDClick(finestra->TBMargin, Qt::LeftButton);
    EXPECT_EQ(tastiera.aperture, 0);
    EXPECT_EQ(finestra->TBMargin->text(), "5000");
    // The margin keeps its sign: -1500 is clamped to -999, neither to 0 nor to 999.
    digita(finestra->TBMargin, "-1500", Momento::Invio);
    EXPECT_EQ(finestra->TBMargin->text(), "-999");
    EXPECT_EQ(core::g::ParComuniRec.MargineMT, -999);
}

TEST_F(FieldRules, TheKeypadOfEachBoxHasItsUnit) {
    const struct {
        const char* box;
        int16_t layout;
    } casi[] = {{"TxtMinPosTable", 4}, {"TxtStep", 7},       {"TxtMastStep", 6},
                {"TxtDevice:0", 6},    {"TBHoldTime", 1},    {"TBNumberOfFrequencies", 4},
                {"TxtAddr:0", 4},      {"TxtAddrSingolo", 4}};
    // 8 is neither address: no clash.
    ASSERT_NO_FATAL_FAILURE(apri());
    // A disabled box would not react to the keypad gesture, and the layout would stay -1.
    finestra->TBNumberOfFrequencies->setEnabled(true);
    for (const auto& c : casi) {
        // Reset for each box, so one that opens no keypad fails instead of passing on the layout
        // of the box before.
        tastiera.layout = -1;
        digita(perNome(*finestra, c.box), "8", Momento::Tastiera);
        EXPECT_EQ(tastiera.layout, c.layout) << c.box;
    }
}

TEST_F(FieldRules, GpibAddressesClampAndNeverClash) {
    const auto indirizzi = [](int16_t t, int16_t m) {
        return [t, m](const core::ParComuniRec& p) {
            return p.IndirizzoGPIB[0] == t && p.IndirizzoGPIB[1] == m;
        };
    };
    // Starts from 7 and 10. The "-5" case needs this, because it is read as 5, which is the second
    // address in the starting record and would clash.
    const auto sette = [](core::ParComuniRec& p) { p.IndirizzoGPIB = {7, 10}; };
    // 2000 is clamped to 1024 and stored, and "3,6" rounds to 4. 40000 passes 32767, so the box
    // shows 0 while the record keeps 10.
    const QList<CasoCampo> casi = {
        {"TxtAddr:0", "2000", {"TxtAddr:0=1024", "TxtAddr:1=5"}, {}, indirizzi(1024, 5)},
        {"TxtAddr:0", "-5", {"TxtAddr:0=5", "TxtAddr:1=10"}, sette, indirizzi(5, 10), false},
        {"TxtAddr:0", "3,6", {"TxtAddr:0=4", "TxtAddr:1=10"}, sette, indirizzi(4, 10), false},
        {"TxtAddr:1", "40000", {"TxtAddr:0=7", "TxtAddr:1=0"}, sette, indirizzi(7, 10)},
    };
    esegui(casi);
}

TEST_F(FieldRules, AClashIsToldAndBothAddressesGoBack) {
    core::g::ParComuniRec.IndirizzoGPIB = {7, 10};
    ASSERT_NO_FATAL_FAILURE(apri());
    // The box being edited is the first, and 10 belongs to the second. The message must be
    // expected before Enter, since the check runs inside it.
    fakeDialogs().expectMsgBox("GPIB address 10 already used", MsgResult::OK);
    digita(finestra->TxtAddr[0], "10", Momento::Invio);
    EXPECT_EQ(fakeDialogs().calls().last().icon, platform::MsgIcon::Exclamation);
    // The refused entry is undone in the box as well as in the record, so the window goes on
    // showing what is stored.
    EXPECT_EQ(finestra->TxtAddr[0]->text(), "7");
    EXPECT_EQ(finestra->TxtAddr[1]->text(), "10");
    EXPECT_EQ(core::g::ParComuniRec.IndirizzoGPIB, (std::array<int16_t, 2>{7, 10}));
}

TEST_F(FieldRules, TheSingleAddressHasNoClash) {
    // 5 raises no message here although the starting record has it as the second GPIB address: the
    // single address is not compared with that pair. For 40000 the box shows 0 and the field keeps
    // 7.
    const QList<CasoCampo> casi = {
        {"TxtAddrSingolo",
         "5",
         {"TxtAddrSingolo=5"},
         {},
         [](const auto& p) { return p.IndirizzoSingolo == 5; }},
        {"TxtAddrSingolo",
         "2000",
         {"TxtAddrSingolo=1024"},
         {},
         [](const auto& p) { return p.IndirizzoSingolo == 1024; }},
        {"TxtAddrSingolo",
         "40000",
         {"TxtAddrSingolo=0"},
         {},
         [](const auto& p) { return p.IndirizzoSingolo == 7; }},
    };
    // Set before esegui, which copies the record on entry and restores this model for each run.
    core::g::ParComuniRec.ModelloMT = 152;
    esegui(casi);
}

TEST_F(FieldRules, OctetsAndPortsReadWholeNumbers) {
    const auto ip0 = [](int16_t v) {
        return [v](const core::ParComuniRec& p) { return p.IPTavola[0] == v; };
    };
    // Takes 32 bits, as port numbers go up to 65535 and a signed 16-bit value ends at 32767.
    const auto porta = [](int32_t v) {
        return [v](const core::ParComuniRec& p) { return p.PortaETHTavola == v; };
    };
    // 300 is clamped to 255 and a minus is dropped. Text without a number, an empty box and a
    // comma all leave 127. "2.5" is cut at the point to 2, so nothing is rounded here, unlike in
    // the address boxes.
    const QList<CasoCampo> casi = {
        {"TBRemoteHostETHTable:0", "300", {"TBRemoteHostETHTable:0=255"}, {}, ip0(255), false},
        {"TBRemoteHostETHTable:0", "-12", {"TBRemoteHostETHTable:0=12"}, {}, ip0(12), false},
        {"TBRemoteHostETHTable:0", "", {"TBRemoteHostETHTable:0=127"}, {}, ip0(127), false},
        {"TBRemoteHostETHTable:0", "ab", {"TBRemoteHostETHTable:0=127"}, {}, ip0(127), false},
        {"TBRemoteHostETHTable:0", "3,6", {"TBRemoteHostETHTable:0=127"}, {}, ip0(127), false},
        {"TBRemoteHostETHTable:0", "2.5", {"TBRemoteHostETHTable:0=2"}, {}, ip0(2), false},
    };
    // A port out of range is not clamped as an octet is: 70000 leaves 4001. The last text is too
    // large even for 32 bits and ends the same way.
    const QList<CasoCampo> porte = {
        {"TBRemotePortETHTable", "70000", {"TBRemotePortETHTable=4001"}, {}, porta(4001), false},
        {"TBRemotePortETHTable", "-80", {"TBRemotePortETHTable=80"}, {}, porta(80), false},
        {"TBRemotePortETHTable", "", {"TBRemotePortETHTable=4001"}, {}, porta(4001), false},
        {"TBRemotePortETHTable",
         "99999999999",
         {"TBRemotePortETHTable=4001"},
         {},
         porta(4001),
         false},
    };
    core::g::ParComuniRec.ModelloMT = 155;
    esegui(casi);
    esegui(porte);
}

TEST_F(FieldRules, EnterInAnOctetGoesToTheNextOneAndFromTheLastToTheFirst) {
    core::g::ParComuniRec.ModelloMT = 155;
    ASSERT_NO_FATAL_FAILURE(apri());
    for (int i = 0; i < 4; ++i) {
        digita(finestra->TBRemoteHostETHMast[size_t(i)], QString::number(10 + i), Momento::Invio);
        // The modulo closes the ring: after boxes 0, 1 and 2 the focus moves one on, and after box
        // 3 it returns to box 0.
        EXPECT_TRUE(finestra->TBRemoteHostETHMast[size_t((i + 1) % 4)]->hasFocus()) << i;
    }
    EXPECT_EQ(core::g::ParComuniRec.IPMast, (std::array<int16_t, 4>{10, 11, 12, 13}));
    // The port keeps the focus.
    digita(finestra->TBRemotePortETHMast, "6000", Momento::Invio);
    EXPECT_TRUE(finestra->TBRemotePortETHMast->hasFocus());
    EXPECT_EQ(core::g::ParComuniRec.PortaETHMast, 6000);
}

TEST_F(FieldRules, DetectorsBringTheirHoldTimeAndPeakStays) {
    ASSERT_NO_FATAL_FAILURE(apri());
    auto& par = core::g::ParComuniRec;
    // A click toggles detectors 1 to 5, so clicking one again clears it. The steps below build on
    // each other and can't be reordered.
    const auto click = [this](int i) {
        QTest::mouseClick(finestra->OPTDetector[size_t(i)], Qt::LeftButton);
    };
    click(1); // QPeak
    EXPECT_EQ(finestra->TBHoldTime->text(), "1000");
    EXPECT_EQ(par.HoldTimeMT, 1000);
    EXPECT_EQ(par.DetectorPrescan[1], 1);
    click(5); // C-Avg with QPeak: the later wins
    EXPECT_EQ(par.HoldTimeMT, 1500);
    // A typed value that no detector brings, so the next click shows whether the hold time was set
    // again.
    digita(finestra->TBHoldTime, "200", Momento::Invio);
    // Any click works the hold time out anew from the ticked detectors, not from the one clicked:
    // C-Avg is still on, so 1500 replaces the typed 200.
    click(2); // Rms: QPeak and C-Avg still ticked
    EXPECT_EQ(par.HoldTimeMT, 1500);
    // With QPeak and C-Avg cleared, just Rms is left. It brings no hold time of its own, so 1500
    // stays.
    click(1);
    click(5);
    EXPECT_EQ(par.HoldTimeMT, 1500) << "Rms alone leaves the hold time";
    digita(finestra->TBHoldTime, "200", Momento::Invio);
    click(3); // Avg
    // Avg brings none either, so the typed 200 survives its click.
    EXPECT_EQ(par.HoldTimeMT, 200);
    click(2);
    click(3); // the last one cleared
    // With detectors 1 to 5 all off the hold time returns to 0, and entry 0 of the array, Peak, is
    // still 1.
    EXPECT_EQ(par.HoldTimeMT, 0);
    EXPECT_EQ(par.DetectorPrescan, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
    // Peak is the exception to the toggling: clicking it while it is on leaves it on.
    click(0); // Peak
    EXPECT_TRUE(finestra->OPTDetector[0]->isChecked());
    EXPECT_EQ(par.DetectorPrescan[0], 1);
    EXPECT_EQ(par.HoldTimeMT, 0);
}

TEST_F(FieldRules, AboveLimitsTakesTheFirstLimitAndNoneGoesBackToTheHighestPeaks) {
    // CISPR11 is written second but comes first by name, and it is the one picked below. The files
    // must exist before the window opens and the choice is clicked.
    for (const char* f : {"Limits/EN55022B.VSL", "Limits/CISPR11.VSL"})
        scrivi(f, QByteArray(10, '\0'));
    ASSERT_NO_FATAL_FAILURE(apri());
    auto& par = core::g::ParComuniRec;
    QTest::mouseClick(finestra->OptNumFreqLim[1], Qt::LeftButton);
    EXPECT_EQ(par.NumFreqLimMT, 1);
    EXPECT_EQ(core::Trim(par.NomeLimitMT), "CISPR11");
    EXPECT_EQ(finestra->CBXLimits->currentText(), "CISPR11");
    EXPECT_TRUE(finestra->CBXLimits->isEnabled());
    EXPECT_TRUE(finestra->TBMargin->isEnabled());
    // The two choices exclude each other's boxes: above limits enables the list and the margin and
    // disables the number of frequencies.
    EXPECT_FALSE(finestra->TBNumberOfFrequencies->isEnabled());
    EXPECT_FALSE(finestra->FraNumberOfFrequencies->isEnabled());

    scegli(finestra->CBXLimits, "EN55022B");
    EXPECT_EQ(core::Trim(par.NomeLimitMT), "EN55022B");
    // A named limit must not start the way back; just the choice of NONE does.
    EXPECT_FALSE(finestra->TimerLimitsNone->isActive());

    scegli(finestra->CBXLimits, "NONE");
    EXPECT_EQ(core::Trim(par.NomeLimitMT), "NONE");
    // NONE is stored at once, but the return to the other choice waits for this 50 ms timer. The
    // check must come before the event loop runs again, or the timer could have fired already.
    EXPECT_TRUE(finestra->TimerLimitsNone->isActive());
    EXPECT_EQ(finestra->TimerLimitsNone->interval(), 50);
    // qWaitFor runs the event loop, which the timer needs in order to fire; 2000 ms is a generous
    // ceiling for a 50 ms delay.
    EXPECT_TRUE(QTest::qWaitFor([this] { return finestra->OptNumFreqLim[0]->isChecked(); }, 2000));
    EXPECT_EQ(par.NumFreqLimMT, 0);
    EXPECT_TRUE(finestra->TBNumberOfFrequencies->isEnabled());
    EXPECT_FALSE(finestra->TBMargin->isEnabled());
    // The timer must stop once it has done its work, or it would keep forcing the choice back.
    EXPECT_FALSE(finestra->TimerLimitsNone->isActive());
}

TEST_F(FieldRules, AboveLimitsWithoutLimitFilesSaysSoAndStaysThere) {
    ASSERT_NO_FATAL_FAILURE(apri());
    // No limit file is written in this test, so the click finds nothing to pick and says so.
    fakeDialogs().expectMsgBox("   Limits\rnot found", MsgResult::OK);
    QTest::mouseClick(finestra->OptNumFreqLim[1], Qt::LeftButton);
    // The message does not undo the click: the option and its stored value 1 stay, with NONE in
    // the list.
    EXPECT_TRUE(finestra->OptNumFreqLim[1]->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.NumFreqLimMT, 1);
    EXPECT_EQ(finestra->CBXLimits->currentText(), "NONE");
}

} // namespace
} // namespace masttable::testing
