// The rules behind the menus and the wheel, as functions of values: the Manual pause while
// the highlight moves, the Auto Report group, the Info text, the header template and the
// wheel's arguments.

#include "shell/menus/auto_report.h"
#include "shell/menus/manual_pause_rule.h"
#include "shell/menus/tools_menu.h"
#include "shell/mouse_wheel.h"

#include <gtest/gtest.h>

namespace {

using shell::StatoLetturaMenu;
using shell::VoceEvidenziata;

/// The highlight moved over one item of a top menu's submenu at `posizione`.
void evidenzia(StatoLetturaMenu& s, const QString& testo, int posizione = 0) {
    // The rule takes a list because an item inside a nested menu comes as two entries, outer item
    // first; this helper covers the plain case of one entry.
    shell::SospendiLetturaManualeMenu({VoceEvidenziata{testo, posizione}}, s);
}

TEST(ManualPauseRule, AListedCommandStopsTheReadingAndAnotherItemRestartsIt) {
    StatoLetturaMenu s;
    evidenzia(s, "Colors", 1);
    EXPECT_FALSE(s.timerAttivo);
    EXPECT_FALSE(s.forzaBatteria);
    evidenzia(s, "Overwrite Warning", 9);
    EXPECT_TRUE(s.timerAttivo);
    EXPECT_TRUE(s.forzaBatteria) << "the battery is shown again at once";
}

TEST(ManualPauseRule, LowNoiseKeepsTheReadingStoppedUntilAnotherListedCommand) {
    StatoLetturaMenu s;
    // The outer item comes first and the Low Noise item of its submenu second. This highlight both
    // stops the reading and sets the latch bloccoPreAmp.
    shell::SospendiLetturaManualeMenu({{"Pre Amp TQ70", 12}, {"Low Noise", 1}}, s);
    EXPECT_FALSE(s.timerAttivo);
    EXPECT_TRUE(s.bloccoPreAmp);
    evidenzia(s, "Remote", 2);
    EXPECT_FALSE(s.timerAttivo) << "an item that is not listed leaves the latch alone";
    // With the latch set, a listed command does not stop the reading as it would otherwise: it
    // releases the latch and the reading runs again.
    evidenzia(s, "Aspect", 0);
    EXPECT_TRUE(s.timerAttivo);
    EXPECT_FALSE(s.bloccoPreAmp);
}

TEST(ManualPauseRule, AnOpenedMenuWithNothingHighlightedRunsTheReadingUnlessLatched) {
    // The two states differ only in their third value, and that alone decides whether an empty
    // highlight list restarts the reading.
    StatoLetturaMenu fermo{false, false, false};
    shell::SospendiLetturaManualeMenu({}, fermo);
    EXPECT_TRUE(fermo.timerAttivo);
    StatoLetturaMenu bloccato{false, false, true};
    shell::SospendiLetturaManualeMenu({}, bloccato);
    EXPECT_FALSE(bloccato.timerAttivo);
}

TEST(ManualPauseRule, TheCaptionTestIsACaseSensitiveSubstring) {
    // Only the middle caption contains "Colors" in that exact spelling, so it stops the reading
    // despite the words around it. The other two differ from a command in case and leave it
    // running.
    for (const char* testo : {"colors", "Sweep Colors!", "INFO"}) {
        StatoLetturaMenu s;
        evidenzia(s, testo);
        EXPECT_EQ(s.timerAttivo, QString(testo) != "Sweep Colors!") << testo;
    }
}

TEST(AutoReportGroup, AtMostOneItemIsTickedAndTheFieldNamesIt) {
    using S = shell::SpunteAutoReport;
    // The choice counts from 0 and the stored field from 1, with 0 for no tick: choosing item 1
    // from nothing gives 2, and choosing it again clears the group and gives 0.
    struct Case {
        S prima;
        int scelta;
        S dopo;
        int16_t autoReport;
    } cases[] = {
        {{false, false, false}, 1, {false, true, false}, 2},
        {{false, true, false}, 1, {false, false, false}, 0},
        {{false, true, false}, 0, {true, false, false}, 1},
        // Two ticks from an odd record: a new choice leaves only itself.
        {{true, false, true}, 2, {false, false, true}, 3},
    };
    for (const Case& c : cases) {
        const S dopo = shell::ScegliAutoReport(c.prima, c.scelta);
        EXPECT_EQ(dopo, c.dopo) << c.scelta;
        EXPECT_EQ(shell::AutoReportDaSpunte(dopo), c.autoReport) << c.scelta;
    }
}

TEST(InfoText, TheReleasesAndTheOptionsOfTheReceiver) {
    const QString cr(QChar(13));
    // Without a firmware release the two options are left out, even though both flags are true
    // here; with neither release only the bare label remains.
    EXPECT_EQ(shell::TestoInfo("", "", true, true), "FW Release: ");
    EXPECT_EQ(shell::TestoInfo("2.49", "", true, true), "Setup Release: 2.49");
    // The first flag drives the Rms-Avg line and the second the MIL line. Blocks are parted by two
    // bare carriage returns, with no line feed.
    EXPECT_EQ(shell::TestoInfo("2.49", "1.07", true, false),
              "Setup Release: 2.49" + cr + cr + "FW Release: 1.07" + cr + cr + "Rms-Avg ON" + cr +
                  cr + "Enabling Filtres MIL OFF");
    EXPECT_EQ(shell::TestoInfo("", "1.07", false, true),
              "FW Release: 1.07" + cr + cr + "Rms-Avg OFF" + cr + cr + "Enabling Filtres MIL ON");
}

TEST(HeaderTemplate, FortyFourLinesWithTheDegreeSign) {
    const QStringList righe = shell::RigheHeaderTitle(QString(QChar(0xB0)));
    ASSERT_EQ(righe.size(), 44);
    EXPECT_EQ(righe[2], "   ************  Header Text ***************");
    EXPECT_EQ(righe[6], QString("Temperature         : --- ") + QChar(0xB0) + "C");
    EXPECT_EQ(righe[28], "Receiver Details");
    EXPECT_EQ(righe[33], "Last Calibration    :");
    EXPECT_EQ(righe[36], "Ancillary Details");
    EXPECT_EQ(righe[42], "");
    EXPECT_EQ(righe[43], "   ************  End of Header ***************");
}

TEST(WheelArguments, KeyStateAsTheWindowsFlags) {
    EXPECT_EQ(shell::TastiMouse(Qt::NoButton, Qt::NoModifier), 0);
    // Left 0x01, middle 0x10 and Control 0x08 add up to 0x19; each button and key has its own bit,
    // so they combine by OR.
    EXPECT_EQ(shell::TastiMouse(Qt::LeftButton | Qt::MiddleButton, Qt::ControlModifier),
              0x01 | 0x10 | 0x08);
    EXPECT_EQ(shell::TastiMouse(Qt::RightButton | Qt::XButton2, Qt::ShiftModifier),
              0x02 | 0x40 | 0x04);
}

TEST(WheelArguments, ThePointTestIncludesTheEdgesAndTakesNegativeScreens) {
    // The far edges are left + width = 0 and top + height = 984, both counted as inside.
    // QRect::right() and bottom() would give -1 and 983, so a test built on them would refuse the
    // point (0, 984).
    const QRect sinistra(-1280, -40, 1280, 1024); // a screen left of and above the primary
    struct Case {
        int x, y;
        bool dentro;
    } cases[] = {{-1280, -40, true}, {0, 984, true},    {-1, 500, true},
                 {1, 500, false},    {-1281, 0, false}, {-600, -41, false}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::ControllaPuntoInRect(sinistra, c.x, c.y), c.dentro) << c.x << "," << c.y;
}

} // namespace
