// The Remote Load window against the receiver emulator: the stored sweeps of a VR41 with the
// UT option and the measures of a TQ70 listed, downloaded and converted, byte for byte, and
// each transfer fault ending with its message and no half-made measure.

#include "archive/exchange/remote/frm_loadswp_remote.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "archive/tests/exchange_files.h"
#include "archive/tests/stored_files_writer.h"
#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "link/testing/rxsim_link.h"
#include "link/testing/rxsim_usb_relay.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_button.h"
#include "platform/xp_controls.h"
#include "platform/xp_list.h"
#include "shell/menus/exchange_calls.h"
#include "tables/limit_list.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace archive {
namespace {

using namespace archive::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// The fixture starts the receiver emulator as a process, joins it to the program's link over COM1
// or USB, and drives the real window. A test calls avvia(), stores sweeps in the emulator, opens
// the window with apri(), then announces the expected dialogs before it clicks, since the click
// runs the whole load. The results are read from the commands the emulator received, the files
// below Sweep/ and the global header records.
class RemoteLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Each case of a table starts on an empty program folder.
        QDir(dir.path()).removeRecursively();
        // The folder is made again under the same path, because the QTemporaryDir object lives on
        // while the table tests repeat SetUp.
        QDir().mkpath(dir.path());
        rxlink::testing::PreparaLinkReale(dir.path());
        core::g::ParComuniRec.AvvisoSovrascrittura = 1;
        shell::NomeMisuraRemota.clear();
        shell::NomeMisuraTQ70Remota.clear();
    }
    void TearDown() override {
        // The window goes first, while the relay, the port and the emulator it talks through still
        // exist; the process is stopped last. The order matters when a test ends in the middle of
        // a transfer.
        finestra.reset();
        rxlink::testing::ScollegaRelayUSB();
        rxlink::ChiudiPortaRx();
        sim.stop();
        // Fails the test if a dialog was announced but never shown, so a message that is missing
        // counts as an error too.
        fakeDialogs().verifyAllConsumed();
        // These flags are global: a load given up in one case would otherwise be carried into the
        // next.
        core::g::AbortRx = core::False;
        SaltaActivateRemote = core::False;
    }

    // Must come before the instructions and before apri(): both need the running process, and the
    // window identifies the receiver over the link joined here.
    void avvia(const char* modello, bool usb = false) {
        ASSERT_TRUE(sim.start(modello)) << sim.errorString().toStdString();
        if (usb)
            rxlink::testing::CollegaRxSimSuUSB(sim);
        else
            rxlink::testing::CollegaRxSimSuCOM1(sim);
    }
    // The emulator answers an instruction with a text that begins with "ok"; anything else means
    // that the case was not set up as written.
    void istruisci(const QString& istruzione) {
        ASSERT_TRUE(sim.send(istruzione).startsWith("ok")) << istruzione.toStdString();
    }
    // The files handed to the emulator lie in given/, outside Sweep/, so misure() does not count
    // them. EXPECT is used because ASSERT cannot return from a function with a result.
    QString file(const QString& nome, const QByteArray& bytes) {
        const QString path = QDir(dir.path()).filePath("given/" + nome);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(ScriviFile(path, bytes));
        return path;
    }
    void memorizzaVR41(const QByteArray& fss, const QByteArray& fsf) {
        // The counter is static and runs on through the tests of one process, so two sweeps stored
        // in the same case get different file names.
        static int n = 0;
        ++n;
        istruisci("stored vr41 " + file(QString("s%1.fss").arg(n), fss) + " " +
                  file(QString("s%1.fsf").arg(n), fsf));
    }
    void memorizzaTQ70(int indice, const QByteArray& q7s, const QByteArray& q7d,
                       const QString& descrizione) {
        // The index is the receiver's own number for the measure and comes back in the commands:
        // index 17 is fetched with "#?Q7S 17*" and "#?Q7D 17*".
        istruisci(QString("stored tq70 %1 ").arg(indice) +
                  file(QString("m%1.q7s").arg(indice), q7s) + " " +
                  file(QString("m%1.q7d").arg(indice), q7d) + " " + descrizione);
    }

    /// The window shown and its activation done: listed, or closed.
    void apri() {
        finestra = std::make_unique<FrmLoadswpRemote>();
        finestra->show();
        // The wait ends on a row or on the closing, up to 10 seconds. A message such as "*** NO
        // Sweeps Available ***" is a row as well, so this does not prove that sweeps were listed.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return finestra->chiusa() || finestra->ListSwpFile()->count() > 0; }, 10000));
    }
    QStringList righe() const {
        QStringList r;
        for (int i = 0; i < finestra->ListSwpFile()->count(); ++i)
            r << finestra->ListSwpFile()->item(i)->text();
        return r;
    }
    void seleziona(int riga) {
        // A list that failed to fill fails the test here, not in a null item.
        ASSERT_LT(riga, finestra->ListSwpFile()->count()) << "no row " << riga;
        finestra->ListSwpFile()->setCurrentRow(riga);
        finestra->ListSwpFile()->item(riga)->setSelected(true);
    }

    /// The save dialog, once it is up, answered with `nome` (empty: closed without a name).
    void rispondiSalva(const QString& nome) {
        // Must be called before the click that opens the dialog: the modal dialog holds the caller
        // in its own event loop, and the timer fires inside that loop. As a child of the window,
        // the timer goes away with it.
        auto* timer = new QTimer(finestra.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, nome] {
            auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // Stopped before the clicks, so that events handled while the dialog is being answered
            // cannot start a second answer.
            timer->stop();
            if (nome.isEmpty()) {
                QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
                return;
            }
            auto* box = d->findChild<XPText*>("TBSave");
            // Whatever name the dialog proposes is removed, so the typed text is the whole name.
            box->clear();
            QTest::keyClicks(box, nome);
            QTest::mouseClick(d->findChild<XPButton*>("CmdSave"), Qt::LeftButton);
        });
        timer->start();
    }

    QString sweep(const QString& relativo = {}) const { return dir.path() + "/Sweep/" + relativo; }
    /// The commands sent after the identification, in order.
    QList<QByteArray> comandi() const {
        // The identification is left out so that the tests can compare exact command lists that
        // hold just the listing and the transfers.
        QList<QByteArray> c;
        for (const QByteArray& x : sim.receivedCommands())
            if (x != "#?IDN*")
                c << x;
        return c;
    }
    /// The folders of Sweep/.
    QStringList misure() const {
        return QDir(sweep()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    /// The header reloaded as the archive reads it.
    void ricaricaHeader(const QString& nome) {
        const QString path = sweep(nome + "/" + nome + ".ZEH");
        // The size is checked first, so a header cut short fails here with its path and not later
        // as odd field values.
        ASSERT_EQ(QFileInfo(path).size(), core::SweepHeaderSize) << path.toStdString();
        // The loader's results land in the global scan table and common parameters, which the
        // tests read after this call.
        core::g::ParStandRec.NomeMisura = nome + ".EST";
        core::CaricaHeaderSweep(path);
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    std::unique_ptr<FrmLoadswpRemote> finestra;
};

// A VR41 with the UT option.

TEST_F(RemoteLoadTest, OneBandSweepIsSavedUnderTheChosenNameWithItsHeaderAndResults) {
    avvia("VR41");
    // Start, stop and step are in Hz, followed by the detector mask, where 1 is Peak. The
    // receiver's Hz become MHz in the header, so 150e3 is read back as 0.15.
    const BandaFsf banda{150e3f, 30e6f, 100e3f, 1};
    Fss fss;
    fss.fattore = "ANT1";
    memorizzaVR41(fss.bytes(), Fsf(1, {banda}));
    memorizzaVR41(Fss().bytes(), Fsf(9, {banda, banda, banda}));
    apri();
    EXPECT_EQ(righe(),
              (QStringList{"# 1\tBand A ,Peak", "# 2\tBand A + Band B + Band C ,Peak ,QPeak"}));
    // Opening the window asks for the list alone; the scan table and the data are fetched when a
    // sweep is loaded.
    EXPECT_EQ(comandi(), (QList<QByteArray>{"#?FSA*"}));

    ASSERT_NO_FATAL_FAILURE(seleziona(0));
    rispondiSalva("Site A");
    finestra->CmdOKClick();
    EXPECT_TRUE(finestra->chiusa());
    // Row 0 is sweep 1 for the receiver. Its scan table (FSS) is asked for before its data (FSF).
    EXPECT_EQ(comandi(), (QList<QByteArray>{"#?FSA*", "#?FSS 1*", "#?FSF 1*"}));
    EXPECT_EQ(shell::NomeMisuraRemota, "Site A");
    // The last argument is the record's slot for a level beside the first: -1 for Peak alone, 1
    // for QPeak with Peak. The mask 2 used further on goes with slot 3.
    EXPECT_EQ(Leggi(sweep("Site A/Site A.RS0")), AttesoRS(0, banda, -1));

    ricaricaHeader("Site A");
    const core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[0];
    EXPECT_DOUBLE_EQ(r.FreqStartRiga, 0.15);
    EXPECT_DOUBLE_EQ(r.FreqStopRiga, 30);
    // Compared with a tolerance because the step started as a 32-bit float in Hz, unlike the stop,
    // which comes out exact.
    EXPECT_NEAR(r.FreqStepRiga, 0.1, 1e-9);
    EXPECT_FLOAT_EQ(r.HoldTimeRiga, 12.5f);
    EXPECT_EQ(r.MinAttRiga, 1);
    EXPECT_FLOAT_EQ(r.MargineRiga, 6);
    EXPECT_EQ(r.PreselRiga, 1);
    EXPECT_EQ(r.PreampRiga, 2);
    EXPECT_EQ(r.IndiceRBWRiga, 2);
    EXPECT_EQ(r.DetectorRiga, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
    // A start of 0 marks a row that is not in use: one band fills one row.
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[1].FreqStartRiga, 0);
    EXPECT_EQ(core::g::ParComuniRec.PulseLimiter, 1);
    // Six decimals of the Single 123.456789.
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqTG, 123.4568);
    // The factor's name is padded with blanks to the field's width, so the comparison must include
    // them.
    EXPECT_EQ(core::g::ParComuniRec.TestoMisura3, "ANT1        ");
}

TEST_F(RemoteLoadTest, TheDownloadsScratchFileLiesInTheProgramsOwnTemporaryFolder) {
    avvia("VR41");
    const BandaFsf banda{150e3f, 30e6f, 100e3f, 1};
    memorizzaVR41(Fss().bytes(), Fsf(1, {banda}));
    apri();
    // A system temporary folder that is a file holds nothing: only the program's own serves.
    const QString nonCartella = file("not-a-folder", "a file");
    // Kept so that it can be put back: the environment belongs to the whole test process.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(nonCartella));
    ASSERT_NO_FATAL_FAILURE(seleziona(0));
    rispondiSalva("Site A");
    finestra->CmdOKClick();
    // qgetenv gives an empty array for a variable that is not set. Writing that back would leave
    // TMPDIR set but empty, so it is removed instead.
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    EXPECT_TRUE(finestra->chiusa());
    EXPECT_EQ(Leggi(sweep("Site A/Site A.RS0")), AttesoRS(0, banda, -1));
    // The scratch file went with its folder.
    EXPECT_FALSE(QDirIterator(dir.path() + "/TMP/Spectrane.tmp",
                              QDir::Files | QDir::Hidden | QDir::System,
                              QDirIterator::Subdirectories)
                     .hasNext());
}

TEST_F(RemoteLoadTest, LoadAllWritesEveryBandWithItsSecondDetectorAndFillsMissingPoints) {
    avvia("VR41");
    // Band 0 carries QPeak beside Peak (1 + 8), band 1 Peak only, band 2 lacks its last points.
    const QList<BandaFsf> bande = {
        {150e3f, 1e6f, 50e3f, 9}, {30e6f, 200e6f, 1e6f, 1}, {200e6f, 1000e6f, 10e6f, 1, 30}};
    memorizzaVR41(Fss().bytes(), Fsf(9, bande));
    const BandaFsf unica{150e3f, 30e6f, 1e6f, 2};
    memorizzaVR41(Fss().bytes(), Fsf(2, {unica}));
    apri();
    // No answer for a save dialog is prepared: loading everything makes up the names itself, as
    // Auto_01, Auto_02 and so on.
    finestra->CmdLoadAllSweepsClick();
    EXPECT_TRUE(finestra->chiusa());
    EXPECT_EQ(comandi(),
              (QList<QByteArray>{"#?FSA*", "#?FSS 1*", "#?FSF 1*", "#?FSS 2*", "#?FSF 2*"}));
    EXPECT_EQ(misure(), (QStringList{"Auto_01", "Auto_02"}));
    // Each band has a result file of its own, RS0, RS1 and RS2, numbered from 0 in the order of
    // the bands.
    EXPECT_EQ(Leggi(sweep("Auto_01/Auto_01.RS0")), AttesoRS(0, bande[0], 1));
    EXPECT_EQ(Leggi(sweep("Auto_01/Auto_01.RS1")), AttesoRS(1, bande[1], -1));
    EXPECT_EQ(Leggi(sweep("Auto_01/Auto_01.RS2")), AttesoRS(2, bande[2], -1));
    EXPECT_EQ(Leggi(sweep("Auto_02/Auto_02.RS0")), AttesoRS(0, unica, 3));
    // After several sweeps the name left for the caller is that of the last one.
    EXPECT_EQ(shell::NomeMisuraRemota, "Auto_02");

    ricaricaHeader("Auto_01");
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    // The mask 9 of band 0 becomes two flags, Peak in slot 0 and QPeak in slot 1, while band 1 has
    // the first alone. The detectors are therefore kept per row, not per measure.
    EXPECT_EQ(righe[0].DetectorRiga, (std::array<int16_t, 6>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(righe[1].DetectorRiga, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(righe[2].FreqStopRiga, 1000);
    EXPECT_EQ(righe[2].IndiceRBWRiga, 1);
    EXPECT_FLOAT_EQ(righe[2].HoldTimeRiga, 12.5f);
    EXPECT_EQ(righe[3].FreqStartRiga, 0);
}

// Covers an overwriting agreed to, one refused, and one agreed to for the remaining sweeps at
// once. What the operator keeps beside the measure must survive in each case.
TEST_F(RemoteLoadTest, AnExistingMeasureIsOverwrittenOnlyWhenConfirmed) {
    const BandaFsf banda{150e3f, 30e6f, 1e6f, 1};
    struct Caso {
        const char* nome;
        bool tutti;
        QList<MsgResult> risposte;
        bool sovrascritta;
    };
    const Caso casi[] = {
        {"OK", false, {MsgResult::OK}, true},
        {"Cancel", false, {MsgResult::Cancel}, false},
        {"all", true, {MsgResult::OK, MsgResult::Yes}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Ends the round before, or on the first pass the SetUp that the framework ran, so each
        // case gets a new emulator and an empty folder. The framework's own TearDown closes the
        // last round.
        TearDown();
        SetUp();
        avvia("VR41");
        memorizzaVR41(Fss().bytes(), Fsf(1, {banda}));
        memorizzaVR41(Fss().bytes(), Fsf(1, {banda}));
        // An older, longer measure with more bands, and a file of the operator's.
        for (const char* m : {"Auto_01", "Auto_02"}) {
            QDir().mkpath(sweep(m));
            // The old result file is 9000 bytes long, more than the new one needs, so a rewriting
            // that did not cut the file would leave a tail of x and fail the comparison.
            ASSERT_TRUE(ScriviFile(sweep(QString(m) + "/" + m + ".RS0"), QByteArray(9000, 'x')));
            ASSERT_TRUE(ScriviFile(sweep(QString(m) + "/" + m + ".RS3"), "old"));
            ASSERT_TRUE(ScriviFile(sweep(QString(m) + "/notes.doc"), "mine"));
        }
        apri();
        fakeDialogs().expectMsgBox(" OverWrite it?", c.risposte[0]);
        if (c.tutti) {
            // The Yes to the second question covers Auto_02 too: two measures exist already, but
            // just two questions are expected in all.
            fakeDialogs().expectMsgBox(" Yes to OverWrite ALL?", c.risposte[1]);
            finestra->CmdLoadAllSweepsClick();
        } else {
            ASSERT_NO_FATAL_FAILURE(seleziona(0));
            rispondiSalva("Auto_01");
            finestra->CmdOKClick();
        }
        fakeDialogs().verifyAllConsumed();
        const QStringList nomi =
            c.tutti ? QStringList{"Auto_01", "Auto_02"} : QStringList{"Auto_01"};
        for (const QString& m : nomi) {
            // Both sides are truth values: the file must equal the new sweep when the overwriting
            // was agreed to, and must differ from it when it was refused.
            EXPECT_EQ(Leggi(sweep(m + "/" + m + ".RS0")) == AttesoRS(0, banda, -1), c.sovrascritta);
            // The new sweep has one band, so an RS3 left behind would belong to no band of it.
            // After a refusal it must still be there.
            EXPECT_EQ(QFileInfo::exists(sweep(m + "/" + m + ".RS3")), !c.sovrascritta);
            EXPECT_EQ(Leggi(sweep(m + "/notes.doc")), "mine");
        }
        // With Cancel the data are never asked for: the question comes before the transfer, not
        // after it.
        EXPECT_EQ(comandi().contains("#?FSF 1*"), c.sovrascritta);
    }
}

// Giving up the name is no reason to close the window or to ask the receiver for the list a second
// time.
TEST_F(RemoteLoadTest, ClosingTheSaveDialogKeepsTheWindowWithoutListingAgain) {
    avvia("VR41");
    memorizzaVR41(Fss().bytes(), Fsf(1, {{150e3f, 30e6f, 1e6f, 1}}));
    apri();
    ASSERT_NO_FATAL_FAILURE(seleziona(0));
    rispondiSalva({});
    finestra->CmdOKClick();
    // Gives events that are still waiting time to run, so that a late closing or a second listing
    // would be seen by the checks below.
    QTest::qWait(50);
    EXPECT_FALSE(finestra->chiusa());
    EXPECT_EQ(comandi(), (QList<QByteArray>{"#?FSA*"}));
    EXPECT_TRUE(misure().isEmpty());
}

// When the list holds a message and no sweep, there is nothing to load. The message is then the
// single row, and Cancel stays enabled as the way out.
TEST_F(RemoteLoadTest, MessageListsLeaveTheLoadButtonsDisabled) {
    const struct {
        const char* istruzione;
        QString riga;
    } casi[] = {
        {"stored off", "*** Sweeps not available ***"},
        {"stored clear", "*** NO Sweeps Available ***"},
        {"reply ?FSA FSA=2:3,1;", "*** LOADING ERROR ***"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.istruzione);
        TearDown();
        SetUp();
        avvia("VR41");
        istruisci(c.istruzione);
        apri();
        EXPECT_EQ(righe(), QStringList{c.riga});
        EXPECT_FALSE(finestra->findChild<XPButton*>("CmdOK")->isEnabled());
        EXPECT_FALSE(finestra->findChild<XPButton*>("CmdLoadAllSweeps")->isEnabled());
        EXPECT_TRUE(finestra->findChild<XPButton*>("CmdCancel")->isEnabled());
    }
}

TEST_F(RemoteLoadTest, AListWithoutItsClosingSemicolonEndsThere) {
    avvia("VR41");
    istruisci("reply ?FSA FSA=02:3,1;16,9");
    apri();
    // An entry is a band mask and a detector mask: "3,1" is 1 + 2, Band A and Band B, with Peak.
    // The second entry, "16,9", has no semicolon after it and is dropped.
    EXPECT_EQ(righe(), (QStringList{"# 1\tBand A + Band B ,Peak"}));
}

/// A VR41UT fault: the instruction, the message (empty: none), whether a measure is made and
/// whether the window closes.
struct GuastoVR41 {
    const char* istruzione;
    // No message is an empty text, not a null pointer: the test reads its first character to
    // decide whether to expect a dialog.
    const char* messaggio;
    bool misura;
    bool chiude;
};

// The emulator spoils the transfer in a different way in each case. The load must come to an end
// by itself, with a measure made only where the data arrived whole.
TEST_F(RemoteLoadTest, EachTransferFaultEndsInTimeWithItsMessage) {
    const BandaFsf banda{150e3f, 30e6f, 1e6f, 1};
    const GuastoVR41 casi[] = {
        // The data came whole with the count: written at once, not after a time-out.
        {"stored fault fsf whole", "", true, true},
        {"stored fault fsf count 1000", "", false, true},
        {"stored fault fsf count 9999999", "VR41UT does not RESPOND", false, true},
        {"stored fault fsf pause 600 300", "VR41UT does not RESPOND", false, true},
        {"stored fault fsf head 2", "VR41 does not RESPOND", false, true},
    };
    for (const GuastoVR41& c : casi) {
        SCOPED_TRACE(c.istruzione);
        TearDown();
        SetUp();
        avvia("VR41");
        memorizzaVR41(Fss().bytes(), Fsf(1, {banda}));
        // Given after the sweep is stored and before the window opens, so the fault is already in
        // place when the data are asked for.
        istruisci(c.istruzione);
        apri();
        if (*c.messaggio)
            fakeDialogs().expectMsgBox(c.messaggio, MsgResult::OK);
        // Started just before the click, so the limit of 5 seconds covers the load with its
        // time-outs but not the start of the emulator.
        platform::testing::ClockWatch orologio;
        finestra->CmdLoadAllSweepsClick();
        fakeDialogs().verifyAllConsumed();
        EXPECT_LT(orologio.elapsedMs(), 5000);
        EXPECT_EQ(finestra->chiusa(), c.chiude);
        // Compares the full list of folders, so a measure begun and then abandoned would show even
        // without files in it.
        EXPECT_EQ(misure(), c.misura ? QStringList{"Auto_01"} : QStringList{});
        if (c.misura) {
            EXPECT_EQ(Leggi(sweep("Auto_01/Auto_01.RS0")), AttesoRS(0, banda, -1));
        }
    }
}

TEST_F(RemoteLoadTest, BadDataAreRefusedAndNothingIsWritten) {
    const BandaFsf banda{150e3f, 30e6f, 1e6f, 1};
    QByteArray undici = Fsf(1, {banda});
    // Sets the 16-bit number of bands at byte 8 to 11, while the file still carries the data of
    // one band.
    PutU16(undici, 8, 11);
    QByteArray passoZero = Fsf(1, {banda});
    // The first band's entry begins at byte 512, with the step 8 bytes into it and the positions
    // called A and B at 12 and 16. One field is spoiled per case, so the refusal can have no other
    // cause.
    PutF32(passoZero, 512 + 8, 0);
    QByteArray fuori = Fsf(1, {banda});
    PutI32(fuori, 512 + 16, 1'000'000);
    QByteArray posizione = Fsf(1, {banda, banda});
    PutI32(posizione, 512 + 12, -5);
    const struct {
        const char* nome;
        QByteArray dati;
    } casi[] = {{"11 bands", undici},
                {"step 0", passoZero},
                {"B beyond the data", fuori},
                {"A before the file", posizione}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        avvia("VR41");
        memorizzaVR41(Fss().bytes(), c.dati);
        apri();
        // The message names the measure that would have been made, although no folder of that name
        // is created.
        fakeDialogs().expectMsgBox("Data of Auto_01 not valid", MsgResult::OK);
        finestra->CmdLoadAllSweepsClick();
        EXPECT_TRUE(misure().isEmpty());
    }
}

TEST_F(RemoteLoadTest, AScanTableThatNeverComesIsAskedUntilTheOperatorGivesUp) {
    avvia("VR41");
    const BandaFsf banda{150e3f, 30e6f, 1e6f, 1};
    memorizzaVR41(Fss().bytes(), Fsf(1, {banda}));
    // The fault concerns the scan table alone; the data request that follows is answered normally.
    istruisci("stored fault fss error");
    apri();
    // The operator gives up (Esc) once the repeats have run on past the quick ones.
    auto* timer = new QTimer(finestra.get());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
        // Six requests show that the load goes on asking. Pressing Esc sooner would end it while
        // it is still in its quick repeats.
        if (comandi().count("#?FSS 1*") < 6)
            return;
        timer->stop();
        QTest::keyClick(finestra.get(), Qt::Key_Escape);
    });
    timer->start();
    finestra->CmdLoadAllSweepsClick();
    // As the load keeps it: the data still come, with empty scan-table settings.
    EXPECT_EQ(Leggi(sweep("Auto_01/Auto_01.RS0")), AttesoRS(0, banda, -1));
    ricaricaHeader("Auto_01");
    // The other tests read 12.5 here from a scan table that arrived; 0 shows that nothing was made
    // up for the one that did not.
    EXPECT_FLOAT_EQ(core::g::ScanTabRec.RigheScanTab[0].HoldTimeRiga, 0);
}

// A TQ70, over USB.

TEST_F(RemoteLoadTest, ATq70MeasureSplitAt30MHzIsLoadedWithBothDetectors) {
    avvia("TQ70", true);
    // The frequencies are unevenly spaced, and one lies exactly at 30 MHz, where the first range
    // ends and the second begins.
    const QList<float> hz = {150e3f, 10e6f, 20e6f, 29e6f, 30e6f, 40e6f, 90e6f};
    const Q7S h = DueRange(uint32_t(hz.size()));
    // The level tells where it came from: detector bit 1 at point 3 gives 103, bit 8 gives 803.
    // Point 2 gets -16384, which must come out as -20000, the value of a level that is not there.
    const auto livello = [](int bit, int i) { return int16_t(i == 2 ? -16384 : bit * 100 + i); };
    memorizzaTQ70(17, h.bytes(), Q7D(hz, h.bitDati, livello), "Mains 1");
    apri();
    EXPECT_EQ(righe(), QStringList{"# 1\tMains 1"});
    ASSERT_NO_FATAL_FAILURE(seleziona(0));
    // No save dialog is answered first: the measure takes its name from the description stored
    // with it, "Mains 1".
    finestra->CmdOKClick();
    EXPECT_TRUE(finestra->chiusa());
    // The firmware is asked first, since it decides how the list is fetched. The limits (LIN) come
    // once a load begins, before the measure's header (Q7S) and data (Q7D).
    EXPECT_EQ(comandi(),
              (QList<QByteArray>{"#?IFW*", "#?Q7M*", "#?LIN*", "#?Q7S 17*", "#?Q7D 17*"}));
    EXPECT_EQ(shell::NomeMisuraTQ70Remota, "Mains 1");
    // Peak goes to slot 0 and QPeak to slot 1; the other four slots hold -20000 for each point.
    const auto atteso = [&](int i) {
        const int16_t p = i == 2 ? -20000 : int16_t(100 + i);
        const int16_t q = i == 2 ? -20000 : int16_t(800 + i);
        return Record({p, q, -20000, -20000, -20000, -20000});
    };
    // The 30 MHz point lies on range 0's stop: it moves one step (9 MHz) on and opens range 1.
    EXPECT_EQ(Leggi(sweep("Mains 1/Mains 1.RS0")), atteso(0) + atteso(1) + atteso(2) + atteso(3));
    EXPECT_EQ(Leggi(sweep("Mains 1/Mains 1.RS1")), atteso(4) + atteso(5) + atteso(6));
    // The frequencies are kept in MHz in a file of their own. The sixth float is the untouched 40;
    // the one before it was 30 and is now 29 + 9 = 38, 9 being the distance from 20 to 29.
    EXPECT_EQ(Leggi(sweep("Mains 1/Mains 1.FQ7")), ValoriFQ7({0.15f, 10, 20, 29, 38, 40, 90}));
    ricaricaHeader("Mains 1");
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].DetectorRiga,
              (std::array<int16_t, 6>{1, 1, 0, 0, 0, 0}));
    // The header counts low noise 1, the row 2.
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].PreampRiga, 2);
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[1].PreampRiga, 1);
}

// The limits belong to the receiver and not to a measure, so three measures need one request.
TEST_F(RemoteLoadTest, LoadAllReadsTheReceiverLimitsOnceBeforeTheFirstMeasure) {
    avvia("TQ70", true);
    const QList<float> hz = {150e3f, 10e6f, 40e6f};
    for (int i = 0; i < 3; ++i) {
        Q7S h = DueRange(3);
        h.nome = QByteArray("M") + QByteArray::number(i);
        memorizzaTQ70(5 + i, h.bytes(), Q7D(hz, h.bitDati, [](int, int) { return int16_t(0); }),
                      QString("M%1").arg(i));
    }
    apri();
    finestra->CmdLoadAllSweepsClick();
    EXPECT_EQ(comandi().count("#?LIN*"), 1);
    // Index 5 is the first measure stored, so the request must stand directly before its header
    // and not merely somewhere in the load.
    EXPECT_EQ(comandi().indexOf("#?LIN*"), comandi().indexOf("#?Q7S 5*") - 1);
    EXPECT_EQ(misure(), (QStringList{"M0", "M1", "M2"}));
    EXPECT_EQ(shell::NomeMisuraTQ70Remota, "M2");
}

TEST_F(RemoteLoadTest, ASerialLinkIsRefusedBeforeAnythingIsSent) {
    // Without the second argument the emulator is joined over COM1. Listing works there, and the
    // refusal comes when a load is asked for.
    avvia("TQ70");
    const Q7S h = DueRange(3);
    memorizzaTQ70(1, h.bytes(),
                  Q7D({1e6f, 2e6f, 40e6f}, h.bitDati, [](int, int) { return int16_t(0); }), "M");
    apri();
    // Counted after the listing, which does send commands, so the comparison below concerns the
    // load alone.
    const qsizetype prima = comandi().size();
    ASSERT_NO_FATAL_FAILURE(seleziona(0));
    fakeDialogs().expectMsgBox("RS232 not available in remote load", MsgResult::OK);
    finestra->CmdOKClick();
    EXPECT_EQ(comandi().size(), prima);
    EXPECT_TRUE(misure().isEmpty());
}

// The model alone does not decide the way of listing: the answer to "#?IFW*" does. Here it leads
// to the "#?FSA*" request, and the sweeps stored in the VR41 form are shown.
TEST_F(RemoteLoadTest, ATq70WithoutTheInternalFirmwareIsListedTheVr41Way) {
    avvia("TQ70", true);
    istruisci("reply ?IFW IFW=TQ70 - FW 1.0");
    memorizzaVR41(Fss().bytes(), Fsf(1, {{150e3f, 30e6f, 1e6f, 1}}));
    apri();
    EXPECT_EQ(comandi(), (QList<QByteArray>{"#?IFW*", "#?FSA*"}));
    EXPECT_EQ(righe(), QStringList{"# 1\tBand A ,Peak"});
}

TEST_F(RemoteLoadTest, Tq70TransferFaultsEndWithTheirQuestionAndNoHalfMadeMeasure) {
    const struct {
        const char* istruzione;
        const char* domanda;
        // True where no question is asked during the transfer and the refusal comes from the
        // conversion afterwards.
        bool rifiutata;
    } casi[] = {
        {"stored fault q7d short 10", "(Error Download data TQ70)", false},
        {"stored fault q7s short 100", "(Error Download scan table TQ70)", false},
        // More than announced in the last chunk: the download takes it all, and the conversion
        // then refuses a data file longer than its header says.
        {"stored fault q7d extra 7", "", true},
    };
    const QList<float> hz = {150e3f, 10e6f, 40e6f};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.istruzione);
        TearDown();
        SetUp();
        avvia("TQ70", true);
        const Q7S h = DueRange(3);
        memorizzaTQ70(2, h.bytes(), Q7D(hz, h.bitDati, [](int, int) { return int16_t(0); }), "M");
        istruisci(c.istruzione);
        apri();
        ASSERT_NO_FATAL_FAILURE(seleziona(0));
        if (*c.domanda) {
            // The first answer, Retry, must start the transfer again. The fault is still there, so
            // the same question returns and Cancel ends it.
            fakeDialogs().expectMsgBox(c.domanda, MsgResult::Retry);
            fakeDialogs().expectMsgBox(c.domanda, MsgResult::Cancel);
        }
        if (c.rifiutata)
            fakeDialogs().expectMsgBox("not valid", MsgResult::OK);
        finestra->CmdOKClick();
        fakeDialogs().verifyAllConsumed();
        // Holds for the refused conversion as well: its download was complete, yet no folder may
        // remain in Sweep/.
        EXPECT_TRUE(misure().isEmpty());
    }
}

} // namespace
} // namespace archive
