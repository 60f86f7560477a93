// The command-line switches of the main window, the status texts of a stored measure and the
// small main-window helpers that go with them.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "link/transport.h"
#include "platform/picture_box.h"
#include "settings/testing/test_main_window.h"
#include "shell/command_switches.h"
#include "shell/main_form.h"
#include "shell/tests/main_window_fixture.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks what is read from the command line, the texts made from a stored measure, and helpers
// that change bar meters, frequency labels and menu ticks. Most tests put in a whole line, call
// one reader and compare the globals or strings it leaves. The window helpers take no window
// argument, so a test first registers a small window holding the controls it adds. The last
// fixture uses the real main form instead, with its line in place before the form is built. The
// line and the globals outlive a test, so the fixtures empty the line again on teardown.
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Red = 0x0000FF;

/// A bar-meter picture with a red dot kept in its drawing.
platform::PictureBox* drawnPicture(settings::testing::TestMainWindow& w, const char* name,
                                   int index) {
    auto* pict = w.add<platform::PictureBox>(name, index);
    pict->resize(20, 20);
    pict->SetBackColor(White);
    // The dot has to go into the kept image that isDrawn reads, so the mode is on just for the
    // drawing. It is off again afterwards, so clearing must reach the kept image even in that
    // mode.
    pict->SetAutoRedraw(true);
    // 150 in the picture's units is pixel 10, at 15 units to a pixel, which is the pixel isDrawn
    // samples.
    pict->PSet(150, 150, Red);
    pict->SetAutoRedraw(false);
    return pict;
}

// Looks at one pixel only and takes anything but white as drawn, so it holds just for pictures
// with a white background and the dot of drawnPicture.
bool isDrawn(platform::PictureBox* pict) {
    return pict->Image().pixel(10, 10) != qRgb(255, 255, 255);
}

class CommandSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override { core::g::Reset(); }
    void TearDown() override {
        core::ImpostaRigaComando({});
        core::g::Reset();
    }
    static void commandLine(const QString& line) { core::ImpostaRigaComando({line}); }
};

TEST_F(CommandSwitchesTest, SwitchesAreFoundAnywhereAndCaseSensitively) {
    struct Case {
        const char* line;
        int16_t noLimTrat;
        int16_t noComper;
        int16_t cmandb;
    };
    // A flag found is -1, while cmandb is the 1-based position of its switch: "/NOCOMPER" takes 9
    // characters and the blank is the 10th, so "/CMANDB" starts at 11.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"/NOLIMTRAT", -1, 0, 0},
        {"/NOCOMPER /CMANDB", 0, -1, 11},
        {"/CMANDB", 0, 0, 1},
        // Inside another word and without separators they still count.
        {"X/NOCOMPERY/NOLIMTRATZ", -1, -1, 0},
        {"/nolimtrat /nocomper /cmandb", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        commandLine(QString::fromLatin1(c.line));
        // Nothing is reset between rows, so a switch that is absent must also put its value back
        // to 0: the third row expects 0 for the flag the second row set to -1.
        shell::ReadCommandLineSwitches();
        EXPECT_EQ(shell::NoLevelThreshold, c.noLimTrat);
        EXPECT_EQ(shell::NoCompressioneAn, c.noComper);
        EXPECT_EQ(shell::UsaQueryDETA, c.cmandb);
    }
}

TEST_F(CommandSwitchesTest, OemPrefixRunsToTheNextSlashOrStaysAsItWas) {
    struct Case {
        const char* line;
        const char* prefix;
    };
    const Case cases[] = {
        {"/PREF=ABC/", "ABC"}, {"/PREF=ABC", "OLD"}, // no "/" after it
        {"/PREF=/", ""},       {"/PREF=A B /NOWHEEL", "A B "}, {"/NOWHEEL", "OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set anew for each row, to tell a prefix left alone ("OLD") from one replaced by an empty
        // text, as "/PREF=/" does.
        rxlink::PrefissoOEM = QStringLiteral("OLD");
        commandLine(QString::fromLatin1(c.line));
        rxlink::InizializzaOpzioniLink();
        EXPECT_EQ(rxlink::PrefissoOEM, QString::fromLatin1(c.prefix));
    }
    rxlink::PrefissoOEM.clear();
}

TEST_F(CommandSwitchesTest, StatusTextsOfTheStoredMeasure) {
    struct Case {
        const char* line;
        int16_t link;
        int16_t bluetooth;
        int16_t subRange;
        int16_t model;
        const char* comUsb;
        const char* sr;
        const char* model_text;
    };
    // Each text needs its own switch, so the first row gives nothing although its values would.
    // Link 1 is COM, with Bluetooth added when that flag is set; link 2 is USB whatever the flag
    // says. Sub-ranges 0 and 3 give no text, and neither do models 0, 27 and -1, which lie outside
    // the named ones.
    const Case cases[] = {
        {"", 1, 1, 1, 1, "", "", ""},
        {"/INFOCOMUSB /INFOSR /INFOMOD", 1, 0, 1, 1, " (COM)", " S.R.F.", " VR41"},
        {"/INFOCOMUSB/INFOSR/INFOMOD", 1, 1, 2, 17, " (COM Bluetooth)", " S.R.", " V/ZF27"},
        {"/INFOCOMUSB /INFOSR /INFOMOD", 2, 1, 0, 21, " (USB)", "", " VR41/60OEM"},
        {"/INFOCOMUSB /INFOSR /INFOMOD", 0, 0, 3, 26, "", "", " TQ70"},
        {"/INFOMOD", 1, 0, 1, 25, "", "", " TQ60"},
        {"/INFOMOD", 1, 0, 1, 0, "", "", ""},
        {"/INFOMOD", 1, 0, 1, 27, "", "", ""},
        {"/INFOMOD", 1, 0, 1, -1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " model " << c.model);
        commandLine(QString::fromLatin1(c.line));
        auto& par = core::g::ParComuniRec;
        par.LinkMisura = c.link;
        par.SerialeWin32Misura = c.bluetooth;
        par.SubRangeMisura = c.subRange;
        par.ModelloMisura = c.model;
        EXPECT_EQ(shell::DetStInfoComUSB(), QString::fromLatin1(c.comUsb));
        EXPECT_EQ(shell::DetStSR(), QString::fromLatin1(c.sr));
        EXPECT_EQ(shell::DetStInfoMacchina(), QString::fromLatin1(c.model_text));
    }
}

TEST_F(CommandSwitchesTest, AutoReportTicksFollowTheSetting) {
    settings::testing::TestMainWindow w;
    core::mainwin::Register(&w.window);
    QAction* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = w.addAction("MNUAutoSaveRep", i);
        items[i]->setCheckable(true);
    }
    auto ticks = [&] {
        return QString("%1%2%3")
            .arg(int(items[0]->isChecked()))
            .arg(int(items[1]->isChecked()))
            .arg(int(items[2]->isChecked()));
    };
    struct Case {
        int16_t autoReport;
        const char* ticks;
    };
    // 5 and -1 leave the ticks of the value before.
    const Case cases[] = {{2, "010"}, {3, "001"}, {5, "001"}, {1, "100"}, {-1, "100"}, {0, "000"}};
    // The rows must stay in this order, since a value that changes nothing is checked against the
    // ticks of the row before. Otherwise value n ticks item n - 1, so 2 gives "010", and 0 clears
    // all three.
    for (const Case& c : cases) {
        core::g::ParComuniRec.AutoSalvaReport = c.autoReport;
        shell::VisCHKAutoSaveReport();
        EXPECT_EQ(ticks(), c.ticks) << c.autoReport;
    }
}

TEST_F(CommandSwitchesTest, BarMetersAreClearedAndTheirMaxLinesHidden) {
    settings::testing::TestMainWindow w;
    core::mainwin::Register(&w.window);
    std::vector<platform::PictureBox*> pictures;
    std::vector<QLabel*> lines;
    for (int i = 0; i < 3; ++i) {
        for (const char* name : {"BarLimS", "BarLimD", "PCTTacche", "BarMeter"})
            pictures.push_back(drawnPicture(w, name, i));
        lines.push_back(w.add<QLabel>("LineMax", i));
        // A new label counts as hidden until it is shown; without this the isHidden check at the
        // end would pass by itself.
        lines.back()->show();
    }
    // A picture beyond the last bar meter is not one of them.
    platform::PictureBox* beyond = drawnPicture(w, "BarLimS", 3);
    // Proves that the dot can be seen at all. If drawing failed, the checks for cleared pictures
    // would pass without any clearing.
    ASSERT_TRUE(isDrawn(beyond));

    shell::CancellaBarMete();
    for (platform::PictureBox* p : pictures) {
        EXPECT_FALSE(isDrawn(p)) << p->objectName().toStdString();
        EXPECT_FALSE(p->AutoRedraw()) << "its drawing mode is left as it was";
    }
    for (QLabel* l : lines)
        EXPECT_TRUE(l->isHidden());
    EXPECT_TRUE(isDrawn(beyond));
}

TEST_F(CommandSwitchesTest, FrequencyLabelsAreHiddenAndTheLoadedOnesEmptied) {
    settings::testing::TestMainWindow w;
    core::mainwin::Register(&w.window);
    for (int i = 0; i <= 10; ++i) {
        auto* label = w.add<QLabel>("LBFr", i);
        label->setText("10 M");
        label->show();
    }
    shell::NascondiLBFR();
    // The labels stay, so that a graph drawn before the next entry finds them.
    const auto left = w.window.findChildren<QLabel*>("LBFr");
    // A label deleted instead of hidden would show up here as a smaller count.
    ASSERT_EQ(left.size(), 11);
    for (const QLabel* label : left) {
        const int i = label->property("Index").toInt();
        EXPECT_TRUE(label->isHidden()) << i;
        EXPECT_EQ(label->text(), i == 0 ? "10 M" : "") << i;
    }
}

// The switches are read while the form loads, so the line is set in beforeWindow; setting it in
// the test body would be too late.
class MainWindowSwitchesTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override { core::ImpostaRigaComando({"/LOGIBCFLUSH /CMANDB /NOCOMPER"}); }
    void TearDown() override {
        MainFormTest::TearDown();
        core::ImpostaRigaComando({});
        rxlink::LogRicezioneAttivo = core::False;
    }
};

TEST_F(MainWindowSwitchesTest, TheMainWindowReadsTheSwitchesAndTheModelListAtLoad) {
    EXPECT_EQ(shell::NoCompressioneAn, core::True);
    EXPECT_EQ(shell::NoLevelThreshold, core::False);
    // The position again: "/LOGIBCFLUSH" has 12 characters and a blank follows, so "/CMANDB"
    // begins at 14.
    EXPECT_EQ(shell::UsaQueryDETA, 14);
    EXPECT_EQ(rxlink::LogRicezioneAttivo, core::True);
    const std::array<QString, 9> models = {"MOCK",       "EMCO 2090",  "MATURO MCU",
                                           "MATURO SCU", "MATURO NCD", "MATURO FCU",
                                           "CO2000",     "CO3000",     "FC06_1"};
    // Compares the order as well as the names, so an entry moved within the list fails too.
    EXPECT_EQ(shell::ListaModelliMT, models);
}

} // namespace
