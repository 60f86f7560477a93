/*
 * Checks the start-up helpers: the title taken from the executable's path, the version text, the
 * constants with the program folder, and the release read from Spectrane.DAT. Results land in
 * globals, so InizializzaCostanti has to set the folder before LeggiDatiSetup looks for the file
 * there.
 */
#include "core/globals.h"
#include "core/startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The whole file name without its extension decides, in any letter case: kaloem2 does not match,
// nor does a folder called kaloem.
TEST(Startup, ProgramTitleFollowsTheExecutableName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/spectrane", "Spectrane"},
        {"/x/KALOEM", "KALOEM"},
        {"/x/kaloem", "KALOEM"},
        {"C:/x/KaLoEm.exe", "KALOEM"},
        {"/x/kaloem2", "Spectrane"},
        {"/kaloem/spectrane", "Spectrane"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::DetTitoloProgramma(c.path), c.title) << c.path;
}

TEST(Startup, VersionTextHasTwoDigitMinorAndRevision) {
    // A revision of 0 is left out of the text.
    EXPECT_EQ(core::DetVersioneProgramma(2, 49, 0), "2.49 (February 2024)");
    EXPECT_EQ(core::DetVersioneProgramma(2, 49, 3), "2.49.03 (February 2024)");
    EXPECT_EQ(core::DetVersioneProgramma(2, 5, 0), "2.05 (February 2024)");
}

TEST(Startup, ConstantsAndProgramFolder) {
    core::g::Reset();
    core::InizializzaCostanti("/data/work");
    EXPECT_EQ(core::g::DirBase, "/data/work/");
    core::InizializzaCostanti("/data/work/");
    EXPECT_EQ(core::g::DirBase, "/data/work/");
    EXPECT_EQ(core::g::CarLF, "\n");
    EXPECT_EQ(core::g::TabNomiUnita[1], QString("dB") + QChar(0xB5) + "V  ");
    EXPECT_EQ(core::g::TabNomiUnita[6], "dBpT");
    // Names 0 to 5 are padded with blanks to six characters, as in "dBµV" plus two; name 6 is not.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(core::g::TabNomiUnita[i].size(), 6) << i;
    EXPECT_EQ(core::g::ColoriFissiUI[4], 150 + 256 * 250 + 65536 * 255);
}

// The last line wins, even an empty one, but a final line break does not start another line.
TEST(Startup, SetupReleaseCases) {
    const struct {
        QByteArray content;
        const char* release;
    } cases[] = {
        {"1.0\r\n2.0", "2.0"}, {"1.0\r\n2.0\r\n", "2.0"}, {"1.0\r\n\r\n", ""}, {"", ""},
        {"only\n", "only"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        core::g::Reset();
        core::InizializzaCostanti(dir.path());
        QFile f(dir.path() + "/Spectrane.DAT");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        core::LeggiDatiSetup();
        EXPECT_EQ(core::g::ReleaseSetup, c.release) << c.content.constData();
    }
    // No Reset comes before this load, so the "only" of the last case must give way to an empty
    // release when the file is missing.
    QTemporaryDir empty;
    core::InizializzaCostanti(empty.path());
    core::LeggiDatiSetup();
    EXPECT_EQ(core::g::ReleaseSetup, "");
}

} // namespace
