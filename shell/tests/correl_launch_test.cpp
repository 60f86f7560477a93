// Tools > Correlation on the real main window, with a stand-in program for the utility: its one
// argument and its folder, the window disabled while it runs and its events still served, the
// hand-over file read back and the measure it names shown, and each refusal.

#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "shell/correl_launch.h"
#include "shell/mode_calls.h"
#include "shell/new_measure.h"
#include "shell/tests/file_bytes.h"
#include "shell/tests/main_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using namespace shell::testing;

QByteArray leggiOVuoto(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ChiamataVisualizza {
    int16_t zoom, tutto, report;
};

class CorrelLaunchTest : public MainFormTest {
protected:
    void beforeWindow() override {
        // A program folder whose name a shell would split: the argument must arrive whole.
        base = dir.path() + "/Prog; a b";
        ASSERT_TRUE(QDir().mkpath(base + "/Sweep"));
        core::g::DirBase = base + "/";
        programma = dir.path() + "/stand-in tralmet";
        argomenti = dir.path() + "/arguments";
        shell::CorrelationProgramPath = programma;
    }
    void TearDown() override {
        shell::CorrelationProgramPath.clear();
        shell::modeCalls() = {};
        shell::ReportAperto = 0;
        fakeDialogs().verifyAllConsumed();
        fakeDialogs().clear();
        MainFormTest::TearDown();
    }

    /// The stand-in: writes its argument count, its arguments and its folder, waits a little,
    /// then runs `dopo` (shell text) in its folder.
    void standIn(const QByteArray& dopo) {
        scrivi(programma, "#!/bin/sh\n"
                          "{ echo $#; for a in \"$@\"; do echo \"$a\"; done; pwd; } > '" +
                              argomenti.toUtf8() + "'\nsleep 0.3\n" + dopo + "\n");
        ASSERT_TRUE(QFile::setPermissions(programma,
                                          QFile::permissions(programma) | QFileDevice::ExeOwner));
    }

    void registraVisualizza() {
        shell::modeCalls().VisualizzaDatiSweepata = [this](int16_t z, int16_t t, int16_t r) {
            visualizzate.push_back({z, t, r});
        };
    }

    /// Tools > Correlation as the operator picks it; the item is enabled as the Sweeps Archive
    /// would.
    void correlazione() {
        QAction* voce = form->findChild<QAction*>("MNUCorrel");
        ASSERT_NE(voce, nullptr);
        voce->setEnabled(true);
        voce->trigger();
    }

    QString base, programma, argomenti;
    std::vector<ChiamataVisualizza> visualizzate;
};

TEST_F(CorrelLaunchTest, TheUtilityGetsOneArgumentInTheProgramFolderWhileTheWindowWaits) {
    standIn("");
    form->show();
    std::optional<bool> abilitataDurante;
    QTimer::singleShot(150, [&] { abilitataDurante = form->isEnabled(); });
    correlazione();
    // The timer fired while the utility ran: the window's events were served, and it was off.
    ASSERT_TRUE(abilitataDurante.has_value());
    EXPECT_FALSE(*abilitataDurante);
    EXPECT_TRUE(form->isEnabled());
    const QList<QByteArray> righe = leggiOVuoto(argomenti).split('\n');
    ASSERT_GE(righe.size(), 3);
    EXPECT_EQ(righe[0], "1");
    EXPECT_EQ(QString::fromUtf8(righe[1]), "IintDir=" + base + "/Sweep/");
    EXPECT_EQ(QString::fromUtf8(righe[2]), base);
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

TEST_F(CorrelLaunchTest, TheMeasureTheUtilityNamesIsShownAndKeptForTheNextStart) {
    standIn("mkdir 'Sweep/Made'; printf 'Made\\r\\n' > Sweep/GTEMFILE.OUT");
    registraVisualizza();
    shell::ReportAperto = 2;
    int rifatti = 0, chiusi = 0;
    shell::modeCalls().RicompilaReport = [&] { ++rifatti; };
    shell::modeCalls().ChiudiReport = [&] { ++chiusi; };
    QFile::remove(base + "/Panels/Untitled.EPN");
    correlazione();
    EXPECT_EQ(chiusi, 1);
    ASSERT_EQ(visualizzate.size(), 1u);
    EXPECT_EQ(visualizzate[0].zoom, 0);
    EXPECT_EQ(visualizzate[0].tutto, 0);
    EXPECT_EQ(visualizzate[0].report, 2);
    EXPECT_EQ(rifatti, 1);
    EXPECT_EQ(core::g::ParStandRec.NomeMisura, "Made");
    EXPECT_EQ(shell::ArchivioInAggiornamento, 0);
    EXPECT_TRUE(QFileInfo::exists(base + "/Panels/Untitled.EPN"));
}

TEST_F(CorrelLaunchTest, AHandOverNameThatIsNoMeasureFolderShowsNothing) {
    for (const QByteArray& nome : {QByteArray("Missing"), QByteArray(".."), QByteArray("../Sweep"),
                                   QByteArray("a\tb"), QByteArray("/etc")}) {
        SCOPED_TRACE(nome.toStdString());
        standIn("mkdir -p Sweep/Made; printf '%s\\r\\n' '" + nome + "' > Sweep/GTEMFILE.OUT");
        registraVisualizza();
        core::g::ParStandRec.NomeMisura = "Before";
        QFile::remove(base + "/Panels/Untitled.EPN");
        correlazione();
        EXPECT_TRUE(visualizzate.empty());
        EXPECT_EQ(core::g::ParStandRec.NomeMisura, "Before");
        EXPECT_FALSE(QFileInfo::exists(base + "/Panels/Untitled.EPN"));
    }
}

TEST_F(CorrelLaunchTest, AHandOverFileLeftFromBeforeIsNotReadBack) {
    ASSERT_TRUE(QDir().mkpath(base + "/Sweep/Old"));
    scrivi(base + "/Sweep/GTEMFILE.OUT", "Old\r\n");
    // The utility ends without a measure (its Exit): it leaves no hand-over file.
    standIn("");
    registraVisualizza();
    correlazione();
    EXPECT_TRUE(visualizzate.empty());
    EXPECT_FALSE(QFileInfo::exists(base + "/Sweep/GTEMFILE.OUT"));
}

TEST_F(CorrelLaunchTest, AMissingOrUnrunnableProgramSaysSoAndStartsNothing) {
    registraVisualizza();
    // Missing.
    fakeDialogs().expectMsgBox("     CANNOT find\nCorrelation utility!", MsgResult::OK);
    correlazione();
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
    // A file that cannot be run.
    scrivi(programma, "#!/bin/sh\ntouch ran\n");
    ASSERT_TRUE(QFile::setPermissions(programma, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    fakeDialogs().expectMsgBox("     CANNOT find\nCorrelation utility!", MsgResult::OK);
    correlazione();
    EXPECT_FALSE(QFileInfo::exists(base + "/ran"));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(visualizzate.empty());
}

TEST_F(CorrelLaunchTest, TheProgramIsTralmetBesideTheRunningOne) {
    shell::CorrelationProgramPath.clear();
    EXPECT_EQ(shell::PercorsoTralmet(), QCoreApplication::applicationDirPath() + "/tralmet");
}

TEST(CorrelHandOver, TheFirstLineIsReadAsAnsiUpToCrOrLf) {
    EXPECT_EQ(shell::PrimaRigaConsegna("Made\r\nmore"), "Made");
    EXPECT_EQ(shell::PrimaRigaConsegna("Made\nmore"), "Made");
    EXPECT_EQ(shell::PrimaRigaConsegna("Caf\xe9"), QString::fromUtf8("Café"));
    EXPECT_EQ(shell::PrimaRigaConsegna(""), "");
    EXPECT_EQ(shell::PrimaRigaConsegna(QByteArray("a\0b", 3)), QString::fromLatin1("a\0b", 3));
}

TEST_F(CorrelLaunchTest, AnyHandOverFileGivesOneLineAndOnlyAMeasureFolderIsShown) {
    // A bounded fuzz of the hand-over reader: fixed seed, garbage and near-names.
    ASSERT_TRUE(QDir().mkpath(base + "/Sweep/Made"));
    std::mt19937 rng(5);
    const QByteArray buono = "Made\r\n";
    for (int caso = 0; caso < 500; ++caso) {
        QByteArray bytes = buono;
        if (caso % 2) {
            bytes = QByteArray(qsizetype(rng() % 300), '\0');
            for (char& c : bytes)
                c = char(rng() % 4 ? rng() : "./\\\r\n."[rng() % 7]);
        } else {
            for (int n = 1 + int(rng() % 3); n > 0; --n)
                bytes[qsizetype(rng() % uint32_t(bytes.size()))] = char(rng());
        }
        const QString riga = shell::PrimaRigaConsegna(bytes);
        EXPECT_FALSE(riga.contains('\r') || riga.contains('\n'));
        EXPECT_LE(riga.size(), bytes.size());
        EXPECT_EQ(shell::MisuraConsegnata(riga), riga == "Made") << riga.toStdString();
    }
}

} // namespace
