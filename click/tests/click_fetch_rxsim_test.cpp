// The click report fetched from the receiver emulator over the real serial link: the query and
// dump size of each receiver and firmware, the dump stored as ClickTMP.STR and as the .CKR the
// operator names, the form it loads as; the refused receivers, and the dumps that go wrong.
#include "app/install_calls.h"
#include "click/click_file.h"
#include "click/click_state.h"
#include "click/main_window_controls.h"
#include "core/globals.h"
#include "link/usb_selection.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "shell/tests/rxsim_start_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace click;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using shell::testing::Archivio;
using shell::testing::AttesaMs;
using shell::testing::Click;

// Each test starts the program against the emulator with avvia, sets the emulator's behaviour with
// istruisci where needed, and queues the dialog answers before it enters the Click tab or presses
// its button, because the dialogs are answered during that action. The outcome is then read from
// both ends: the commands and bytes the emulator reports, and the files, globals and widgets of
// the program. A whole dump must arrive unchanged in the temporary file, in the saved copy and in
// the record table. Dialogs and click state are global, so the fixture clears them around each
// test.
QByteArray leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Record 2's head as rxsim's defaults put it, worked out by hand from the layout: marker
/// 0x1234, no worst line, reserved 4, 3 clicks, 2 / 3 / 4 short clicks, 5 half-ms other, -1
/// exceptions, reserved 18 and 20, 180 s, verdict 0x0400, reserved 26, rate 2.5, 500 kHz,
/// limit 42.5, Lq 4.5, three-phase, threshold 2; then bytes 48 to 59.
QByteArray TestaRecord2(bool corrente) {
    // The literals break inside a byte (the first holds 31 digits), which works because they are
    // joined before fromHex sees them. Values are little-endian: b400 is 180, 0024f448 the float
    // 500000. The reserved fields hold their own offset, such as 1a00 at byte 26. Bytes 48 to 51
    // therefore read 0 and 50 as two 16-bit fields in the current form, but 48 as one 32-bit value
    // in the older ones.
    return QByteArray::fromHex("3412000004000300020003000400050"
                               "0ffff12001400b40000041a00"
                               "000020400024f44800002a4200009040"
                               "00100200") +
           QByteArray::fromHex(corrente ? "00003200" : "30000000") +
           QByteArray::fromHex("3400000038000000");
}

class ClickFetchTest : public shell::testing::RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
        fakeDialogs().clear();
        AzzeraFileClick();
        AzzeraStatoClick();
    }
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        // Undone here and not in the test that sets it, so that it also happens when an ASSERT
        // ends that test early.
        rxlink::setUsbListerForTests(nullptr);
        RxSimStartTest::TearDown();
        AzzeraFileClick();
        AzzeraStatoClick();
    }

    QString temporaneo() const { return core::g::DirBase + "ClickTMP.STR"; }
    QString cartella() const { return core::g::DirBase + "Click/"; }

    /// The emulator's instructions, each accepted.
    void istruisci(const QStringList& istruzioni) {
        // ASSERT_EQ stops at the first instruction not answered with "ok " and its own text. It
        // leaves only this function: the calling test goes on with the failure recorded.
        for (const QString& i : istruzioni)
            ASSERT_EQ(sim.send(i).toStdString(), ("ok " + i).toStdString());
    }

    /// The Click tab entered; its fetch runs and the tab is given back.
    void entraInClick() {
        clickTab(Click);
        // Enabled tabs alone would not prove the entry, since a refused receiver ends on the
        // Archivio tab; the mode must be Click as well.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return tabs()->isEnabled() && shell::TabModoAttivato == Click; }, AttesaMs));
    }

    /// The bytes of the last dump rxsim sent.
    QByteArray inviati() {
        // The emulator writes the bytes to a file in the test's own folder; if that file cannot be
        // read, the result is empty and the size check of the caller fails.
        const QString path = dir.filePath("sent.bin");
        istruisci({"click sent " + path});
        return leggi(path);
    }

    // Counts since the start of the emulator, not since the last action. A test that cares about
    // one action takes the count before it and compares.
    int comandi(const QByteArray& comando) const {
        return int(sim.receivedCommands().count(comando));
    }
    // Both query forms are added up, so 0 proves that neither was sent, and 1 next to a count of 1
    // for the expected form proves that the other was not.
    int query() const { return comandi("#?CKR*") + comandi("#?CKB*"); }
};

// One receiver and firmware with what must follow. `dump` is what the emulator sends and `file`
// what the program stores: one byte more for a whole dump (7800 gives 7801), but 12600, ten
// records of 1260, when only records 0 to 9 of a 20160-byte dump arrive.
struct Riga {
    const char* nome;
    const char* modello;
    const char* firmware; ///< nullptr: the model's own
    QStringList istruzioni;
    const char* comando;
    qsizetype dump;
    qsizetype file;
    FormaClick forma;
    /// The real time a wait runs before the test clock skips: a dump that pauses on purpose
    /// must not look silent.
    int graziaMs = 0;
};

// googletest finds this by argument lookup and names the row in its messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const Riga& r, std::ostream* os) {
    *os << r.nome;
}

class ClickFetchRow : public ClickFetchTest, public ::testing::WithParamInterface<Riga> {};

TEST_P(ClickFetchRow, TheQueryDumpFileAndFormFollowTheReceiver) {
    const Riga& r = GetParam();
    // Only the chunked row sets this: its dump pauses 100 ms after every 4000 bytes, well inside
    // the 300 ms of real waiting.
    if (r.graziaMs > 0)
        platform::testing::testClock().setGrace(std::chrono::milliseconds(r.graziaMs));
    ASSERT_NO_FATAL_FAILURE(avvia(r.modello));
    istruisci({"analyzer pace fast"});
    if (r.firmware)
        istruisci({QStringLiteral("click firmware ") + r.firmware});
    istruisci(r.istruzioni);
    // Differs from the offered name Click.CKR, so the title checked below can only come from the
    // operator's choice.
    const QString salvato = cartella() + "Row.CKR";
    fakeDialogs().expectSaveFile(salvato);
    ASSERT_NO_FATAL_FAILURE(entraInClick());

    EXPECT_EQ(comandi(r.comando), 1);
    EXPECT_EQ(query(), 1);
    const QByteArray dump = inviati();
    ASSERT_EQ(dump.size(), r.dump);
    const QByteArray tmp = leggi(temporaneo());
    ASSERT_EQ(tmp.size(), r.file);
    // The dump and one 0 byte, or the first ten records of a cut one.
    EXPECT_EQ(tmp, r.file == r.dump + 1 ? dump + QByteArray(1, '\0') : dump.left(r.file));
    EXPECT_EQ(leggi(salvato), tmp);
    const int passo = r.forma == FormaClick::Vecchia ? 780 : 1260;
    // Record 2 starts at 1560 in the old form and at 2520 in the others. The expected head follows
    // the size of the dump, not the form loaded: the ten-record row loads as Media, yet its bytes
    // 48 to 51 are still those of a current dump.
    EXPECT_EQ(tmp.mid(2 * passo, 60).toHex().toStdString(),
              TestaRecord2(r.dump == 20160).toHex().toStdString());

    EXPECT_EQ(FormaDaLunghezza(LunghezzaFileClick), r.forma);
    EXPECT_EQ(LunghezzaFileClick, r.file);
    EXPECT_EQ(DettagliConTempo, r.forma != FormaClick::Vecchia);
    EXPECT_EQ(core::g::ClickFreqTab[2].ClickTotali, 3);
    EXPECT_EQ(mw::FRMTab()->title(), "Row Click Report");
    // The receiver's own name: the mode never learns of an extension unit.
    const QString modello = QString::fromLatin1(r.modello);
    EXPECT_EQ(mw::CMBRetrieveVR41Report()->text(), "Retrieve " + modello + " Report");
    EXPECT_FALSE(mw::MSFLGWorstLineSearch()->isHidden());
    EXPECT_EQ(mw::MSFLGLqCalculation()->Rows(), r.forma == FormaClick::Corrente ? 7 : 5);
    const platform::testing::DialogCall offerta = fakeDialogs().calls().constLast();
    EXPECT_EQ(offerta.title, "Save " + modello + " Click Files");
    EXPECT_EQ(offerta.request.filters, QStringList{modello + " Click (*.CKR)"});
    EXPECT_EQ(offerta.request.folder + offerta.text, cartella() + "Click.CKR");
}

// The firmware pairs sit on either side of two changes. From 2.05 to 2.10 a VR41 keeps its query
// but goes from 7800 to 12600 bytes; from 1.90 to 2.00 a VR41F goes from #?CKR* to #?CKB* and from
// 12600 to 20160 bytes.
INSTANTIATE_TEST_SUITE_P(
    Receivers, ClickFetchRow,
    ::testing::Values(
        Riga{"VR41 2.05", "VR41", "2.05", {}, "#?CKR*", 7800, 7801, FormaClick::Vecchia},
        Riga{"VR41 2.10", "VR41", "2.10", {}, "#?CKR*", 12600, 12601, FormaClick::Media},
        Riga{"VR41F 2.10", "VR41F", "2.10", {}, "#?CKB*", 20160, 20161, FormaClick::Corrente},
        // The identity clears the old-dump threshold of an F receiver: 2.00 is not below it.
        Riga{"VR41F 2.00", "VR41F", "2.00", {}, "#?CKB*", 20160, 20161, FormaClick::Corrente},
        Riga{"VR41F 1.90", "VR41F", nullptr, {}, "#?CKR*", 12600, 12601, FormaClick::Media},
        Riga{"TQ70", "TQ70", nullptr, {}, "#?CKB*", 20160, 20161, FormaClick::Corrente},
        Riga{"VR41F 2.10 ten records",
             "VR41F",
             "2.10",
             {"click records 0-9"},
             "#?CKB*",
             20160,
             12600,
             FormaClick::Media},
        Riga{"VR41F chunked",
             "VR41F",
             "2.10",
             {"click chunk 4000 100"},
             "#?CKB*",
             20160,
             20161,
             FormaClick::Corrente,
             300}),
    [](const ::testing::TestParamInfo<Riga>& info) {
        // googletest accepts only letters, digits and underscores in a test name, and the names
        // must differ: "VR41F 2.10" becomes VR41F_2_10.
        QString n = QString::fromLatin1(info.param.nome);
        n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
        return n.toStdString();
    });

struct Rifiuto {
    const char* modello;
    const char* messaggio;
};

void PrintTo(const Rifiuto& r, std::ostream* os) {
    *os << r.modello;
}

class ClickRefused : public ClickFetchTest, public ::testing::WithParamInterface<Rifiuto> {};

TEST_P(ClickRefused, TheReceiverIsRefusedBeforeAnyQuery) {
    ASSERT_NO_FATAL_FAILURE(avvia(GetParam().modello));
    // Kept to show that a refusal leaves the button's caption as it was, whereas an accepted
    // receiver puts its own name there.
    const QString prima = mw::CMBRetrieveVR41Report()->text();
    fakeDialogs().expectMsgBox(GetParam().messaggio, MsgResult::OK);
    clickTab(Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(mw::CMBRetrieveVR41Report()->text(), prima);
    EXPECT_FALSE(QFileInfo::exists(temporaneo()));
    EXPECT_EQ(fakeDialogs().calls().constLast().icon, platform::MsgIcon::None);
}

INSTANTIATE_TEST_SUITE_P(Models, ClickRefused,
                         ::testing::Values(Rifiuto{"LT52", "Click not available with LT52"},
                                           Rifiuto{"ZF27", "Click not available with ZF27"},
                                           Rifiuto{"TQ60", "Click not available with TQ60"}),
                         [](const ::testing::TestParamInfo<Rifiuto>& info) {
                             return std::string(info.param.modello);
                         });

// The 5000 bytes would cover three whole records (3780 bytes), yet none may reach the table. On
// entry the failure leads to the file dialog, here cancelled; on the button, tested next, it leads
// to a message.
TEST_F(ClickFetchTest, ACutDumpOnEntryOpensTheStoredReportDialogAndStoresNothing) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41F"));
    istruisci({"analyzer pace fast", "click firmware 2.10", "click cut 5000"});
    fakeDialogs().expectOpenFile(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(entraInClick());
    EXPECT_EQ(comandi("#?CKB*"), 1);
    EXPECT_FALSE(QFileInfo::exists(temporaneo()));
    EXPECT_EQ(mw::FRMTab()->title(), "Untitled Click Report");
    EXPECT_EQ(fakeDialogs().calls().constLast().title, "Load Files As ");
    EXPECT_EQ(core::g::ClickFreqTab, ClickFreqTabRec{});
    // The window refuses a close asked by code: the program goes on.
    EXPECT_TRUE(main->isVisible());
}

TEST_F(ClickFetchTest, SilenceOrASurplusOnTheButtonSaysTheReceiverDidNotRespond) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41F"));
    istruisci({"analyzer pace fast", "click firmware 2.10"});
    fakeDialogs().expectSaveFile(cartella() + "First.CKR");
    ASSERT_NO_FATAL_FAILURE(entraInClick());
    // The first fetch succeeds so that there is a report to lose: the file, the table and the row
    // count are copied here and must be the same after each fault.
    const QByteArray primo = leggi(temporaneo());
    ASSERT_EQ(primo.size(), 20161);
    const auto griglie = core::g::ClickFreqTab;
    const int righe = mw::MSFLGLqCalculation()->Rows();
    const QString modello = "VR41F";

    // The emulator keeps its settings between rounds, so each entry first undoes the fault before
    // it, and the order matters. The surplus is 40 bytes: 20200 sent where 20160 are due.
    const QStringList guasti[] = {{"click silent on"},
                                  {"click silent off", "click cut 100"},
                                  {"click cut none", "click size 20200"},
                                  {"click size asked", "click endless on"}};
    for (const QStringList& guasto : guasti) {
        SCOPED_TRACE(guasto.join(", ").toStdString());
        istruisci(guasto);
        const int prima = query();
        fakeDialogs().expectMsgBox(modello + " Did not respond", MsgResult::OK);
        mw::CMBRetrieveVR41Report()->click();
        // Checked inside the loop, so that a message that never came is reported under its own
        // fault and cannot answer the next round.
        fakeDialogs().verifyAllConsumed();
        // Exactly one more query: a failed fetch is not tried again by itself.
        EXPECT_EQ(query(), prima + 1);
        EXPECT_EQ(fakeDialogs().calls().constLast().icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(leggi(temporaneo()), primo);
        EXPECT_EQ(core::g::ClickFreqTab, griglie);
        EXPECT_EQ(mw::MSFLGLqCalculation()->Rows(), righe);
        EXPECT_TRUE(main->findChild<QProgressBar*>("BarPnl")->isHidden());
    }
}

TEST_F(ClickFetchTest, ADumpThatNeverEndsIsGivenUpAfterItsTimeOnTheLine) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41"));
    istruisci({"click firmware 2.05", "click chunk 1 30"});
    fakeDialogs().expectOpenFile(std::nullopt);
    // Measures real time, which the test clock's skipping does not touch. Waiting for all 7800
    // bytes at 30 ms each would take 234 s, so the upper bound proves that the fetch gave up.
    QElapsedTimer tempo;
    tempo.start();
    ASSERT_NO_FATAL_FAILURE(entraInClick());
    // 7,800 bytes: 0.68 s on the line and 3 s of margin, though a byte came every 30 ms.
    EXPECT_LT(tempo.elapsed(), 15000);
    // Not the silence (0.5 s): the bytes kept coming.
    EXPECT_GT(tempo.elapsed(), 2500);
    EXPECT_FALSE(QFileInfo::exists(temporaneo()));
}

TEST_F(ClickFetchTest, AFailedUsbOpenOpensTheStoredReportDialogWithoutAQuery) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41F"));
    istruisci({"analyzer pace fast"});
    fakeDialogs().expectSaveFile(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(entraInClick());
    // The entry has already fetched once over the serial link; only queries after this point count
    // against the USB attempt.
    const int prima = query();
    core::g::ParStandRec.LinkTypeRx = 1;
    // An empty listing means no device is found, so the open fails before anything can be sent.
    rxlink::setUsbListerForTests([] { return rxlink::UsbListing{}; });
    fakeDialogs().expectMsgBox("USB", MsgResult::OK);
    fakeDialogs().expectOpenFile(std::nullopt);
    mw::CMBRetrieveVR41Report()->click();
    EXPECT_EQ(query(), prima);
    EXPECT_EQ(rxlink::ErroreAperturaUSB, core::True);
    EXPECT_EQ(mw::FRMTab()->title(), "Untitled Click Report");
    // The test changed these globals, so it puts them back for the tests that run after it.
    core::g::ParStandRec.LinkTypeRx = 0;
    rxlink::ErroreAperturaUSB = core::False;
}

TEST_F(ClickFetchTest, AnAbortDuringTheIdentityQueryStopsQuietly) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41F"));
    istruisci({"fault silence for ?IDN"});
    const int idn = comandi("#?IDN*");
    // The abort is set once a third identity query beyond the count taken above has arrived, so it
    // falls while the program is repeating the unanswered query and not before the first.
    quando([this, idn] { return comandi("#?IDN*") > idn + 2; },
           [] { core::g::AbortRx = core::True; });
    ASSERT_NO_FATAL_FAILURE(entraInClick());
    EXPECT_EQ(query(), 0);
    EXPECT_FALSE(QFileInfo::exists(temporaneo()));
    // No dialog at all since SetUp cleared the list: an abort by the operator needs neither a
    // message nor the file dialog.
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_TRUE(tabAttivo(Click));
}

} // namespace
