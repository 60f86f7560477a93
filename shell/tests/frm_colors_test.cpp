// The colour-scheme window on the real main window, driven by control names: swatches, grid
// type, Default, colour files, and Cancel putting back the options of the opening.

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "core/par_stand_rec.h"
#include "link/frm_remote_link.h"
#include "platform/ole_color.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "platform/xp_controls.h"
#include "shell/colours/colour_calls.h"
#include "shell/colours/colour_fields.h"
#include "shell/colours/frm_colors.h"
#include "shell/colours/option_windows.h"
#include "shell/colours/redraw_requests.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/tests/file_bytes.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::testing::fakeDialogs;

using shell::testing::leggi;
using shell::testing::scrivi;

// The window is not opened in `SetUp`: each test calls `apri` itself, so it can read the options
// file or set globals first.
class FrmColorsTest : public shell::testing::MainFormTest {
protected:
    // The changed record is saved again so that file and memory agree when the window opens. The
    // tests below compare both with their state at the opening, byte for byte.
    void beforeWindow() override {
        core::CaricaFileEPN(opzioni());
        core::g::ParStandRec.TabModoCorrente = 1;
        core::g::ParStandRec.PortaCOM = 4;
        core::SalvaFileEPN(opzioni());
    }
    void SetUp() override {
        MainFormTest::SetUp();
        fakeDialogs().clear();
    }
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        delete finestra.data();
        MainFormTest::TearDown();
        // These requests are globals that outlive the window. Left raised, they would be seen by
        // the next test, such as the one that expects no hold request right after opening.
        shell::RichiestaRidisegnoGriglia = 0;
        shell::RichiestaRidisegnoHold = 0;
        shell::RichiestaRiordinoMa = 0;
    }

    QString opzioni() const { return core::g::DirBase + "Panels/Untitled.EPN"; }
    QString snapshot() const { return core::g::DirBase + "Panels/TMP.TMP"; }

    // Opens the window with tab `tab` current on the main window. The signals are blocked while
    // the tab changes, so the main window does not react to it as to a change of mode, and the
    // inner braces unblock them before the colour window is opened.
    void apri(int tab = 1) {
        {
            const QSignalBlocker blocker(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(tab);
        }
        finestra = shell::MostraFrmColors(*form);
        ASSERT_TRUE(finestra);
    }
    QWidget* c(const char* name, int index = -1) const {
        QWidget* w = shell::FindControl(*finestra, name, index);
        EXPECT_NE(w, nullptr) << name << " " << index;
        return w;
    }
    // The cast is unchecked, so `name` must be that of an XPButton.
    void premi(const char* name) { static_cast<XPButton*>(c(name))->click(); }
    /// A click on a swatch, the picker answering `colore` (empty: closed without a choice).
    void scegli(const char* swatch, int index, std::optional<QColor> colore) {
        // Queued before the click, which opens the picker and returns after it has answered.
        fakeDialogs().expectColor(colore);
        QTest::mouseClick(c(swatch, index), Qt::LeftButton);
    }
    /// The window deletes itself once closed.
    bool chiusa() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return finestra.isNull();
    }
    bool cancelAbilitato() const { return shell::FindControl(*finestra, "CMBCancel")->isEnabled(); }
    bool opzioniAbilitate() const { return form->MNUOptions()->menuAction()->isEnabled(); }

    QPointer<shell::FrmColors> finestra;
};

TEST_F(FrmColorsTest, OpeningShowsTheRecordAndOkWithoutChangeWritesNothing) {
    // Taken before the opening; both the snapshot and the file left by OK are compared with it.
    const QByteArray prima = leggi(opzioni());
    apri();
    EXPECT_FALSE(opzioniAbilitate());
    EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::True);
    // Opening copies the options file to the snapshot, which is what Cancel goes back to.
    EXPECT_EQ(leggi(snapshot()), prima);
    EXPECT_FALSE(cancelAbilitato());
    EXPECT_EQ(c("LBColorDetCompMeas", 4)->property("text").toString(), "Rms-Avg");
    // A swatch carries the same integer as the record, with red in the low byte, so the two are
    // compared without conversion.
    EXPECT_EQ(c("FrmColorDetRefMeas", 7)->property("FillColor").toInt(),
              core::g::ParStandRec.ColoreDetRif[7]);
    EXPECT_EQ(c("FRMcolorLimit", 13)->property("FillColor").toInt(),
              core::g::ParStandRec.ColoreLimit[13]);
    // Grid type 0 checks the first option and enables its frame alone; the frame of the other type
    // is disabled.
    EXPECT_TRUE(static_cast<XPOption*>(c("OPTtypeGrid", 0))->isChecked());
    EXPECT_TRUE(c("FrmGridType", 0)->isEnabled());
    EXPECT_FALSE(c("FrmGridType", 1)->isEnabled());

    premi("CMBOK");
    EXPECT_TRUE(chiusa());
    EXPECT_EQ(leggi(opzioni()), prima);
    // OK drops the snapshot as well, since there is nothing left to go back to.
    EXPECT_FALSE(QFileInfo::exists(snapshot()));
    EXPECT_TRUE(opzioniAbilitate());
    EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::False);
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
}

TEST_F(FrmColorsTest, SwatchSavesAtOnceAndCancelFollowsTheComparison) {
    apri();
    // Kept so that the picker can later answer with the very colour the record started from.
    const int32_t originale = core::g::ParStandRec.ColoreDetConfronto[9];
    scegli("FrmColorDetCompMeas", 9, QColor(1, 2, 3));
    EXPECT_EQ(fakeDialogs().calls().last().title, "Compare Detector BMP");
    // QColor(1, 2, 3) gives 1 + 256 * 2 + 65536 * 3 = 197121, or 0x030201: the hex digits read
    // blue, green, red.
    EXPECT_EQ(core::g::ParStandRec.ColoreDetConfronto[9], 0x030201);
    EXPECT_EQ(c("FrmColorDetCompMeas", 9)->property("FillColor").toInt(), 0x030201);
    // The file already holds the colour while the window is still open and OK has not been
    // pressed.
    EXPECT_EQ(core::ParStandFromBytes(leggi(opzioni())).ColoreDetConfronto[9], 0x030201);
    EXPECT_TRUE(cancelAbilitato());

    // The picker closed without a choice changes nothing; the old colour again is no change.
    scegli("FrmColorDetCompMeas", 9, std::nullopt);
    EXPECT_EQ(core::g::ParStandRec.ColoreDetConfronto[9], 0x030201);
    // Converted back to a QColor so that the picked colour gives the original integer again.
    // Cancel goes off because the values match the opening, although the swatch was used twice.
    scegli("FrmColorDetCompMeas", 9, platform::OleColorToQColor(originale));
    EXPECT_FALSE(cancelAbilitato());

    // This swatch stands alone, hence the index of -1.
    scegli("FRMColorLabelsMa", -1, QColor(9, 9, 9));
    EXPECT_EQ(fakeDialogs().calls().last().title, "Grid Labels Screen");
    scegli("FRMcolorLimit", 11, QColor(0, 0, 9));
    EXPECT_EQ(fakeDialogs().calls().last().title, "Limit BMP");
    // Blue alone, 9 * 65536 = 589824, lands in the high byte.
    EXPECT_EQ(core::g::ParStandRec.ColoreLimit[11], 0x090000);
}

TEST_F(FrmColorsTest, LimitSwatchRecoloursTheMainWindowMarks) {
    apri(4);
    scegli("FRMcolorLimit", 2, QColor(10, 20, 30));
    // 10 + 5120 + 1966080 = 1971210, the integer expected in both properties of both marks.
    const int32_t atteso = 10 + 256 * 20 + 65536 * 30;
    // The marks with the same index as the swatch take the colour for fill and border alike, while
    // the colour window is still open.
    for (const char* marca : {"ShapeCHKLim", "ShapeCBXLim"}) {
        EXPECT_EQ(shell::FindControl(*form, marca, 2)->property("FillColor").toInt(), atteso);
        EXPECT_EQ(shell::FindControl(*form, marca, 2)->property("BorderColor").toInt(), atteso);
    }
}

TEST_F(FrmColorsTest, GridTypeAndDefaultShowTheRestoredType) {
    apri(2);
    // A click rather than a checked state set from code, so the option reacts as it does for the
    // operator.
    static_cast<XPOption*>(c("OPTtypeGrid", 1))->click();
    EXPECT_EQ(core::g::ParStandRec.TipoGriglia, 1);
    EXPECT_EQ(core::ParStandFromBytes(leggi(opzioni())).TipoGriglia, 1);
    EXPECT_FALSE(c("FrmGridType", 0)->isEnabled());
    EXPECT_TRUE(c("FrmGridType", 1)->isEnabled());
    // The change of type does not stop at the record: it leaves a request for the grid to be
    // redrawn.
    EXPECT_EQ(shell::RichiestaRidisegnoGriglia, core::True);
    EXPECT_TRUE(cancelAbilitato());

    // Written straight into the record, with no swatch involved. Default has to bring back this
    // colour as well as the grid type changed above.
    core::g::ParStandRec.ColoreSfondoMa = 0x0000FF;
    premi("CMBDefaultColor");
    EXPECT_EQ(core::g::ParStandRec.TipoGriglia, 0);
    EXPECT_EQ(core::g::ParStandRec.ColoreSfondoMa, core::g::ColoriDefault.ColoreSfondoMa);
    EXPECT_TRUE(static_cast<XPOption*>(c("OPTtypeGrid", 0))->isChecked());
    EXPECT_TRUE(c("FrmGridType", 0)->isEnabled());
    EXPECT_FALSE(cancelAbilitato()) << "the opening had the factory colours";
}

TEST_F(FrmColorsTest, SchemeSavedAsColourFileAndLoadedAgain) {
    const QString file = core::g::DirBase + "Panels/Mine.COL";
    apri();
    // QColor(200, 0, 0) is the integer 200, as red is the low byte; the checks after loading look
    // for that number.
    scegli("FrmBackGroundGrid", 0, QColor(200, 0, 0));
    fakeDialogs().expectSaveFile(file);
    premi("CMBSaveColor");
    EXPECT_TRUE(finestra->isVisible());
    // An ASSERT, because the rest of the test loads this file and means nothing if it is wrong.
    ASSERT_EQ(leggi(file), core::ToBytes(core::g::ParStandRec)) << "the whole options record";

    // The factory colours come first so that the 200 found after loading can only have come from
    // the file.
    premi("CMBDefaultColor");
    ASSERT_EQ(core::g::ParStandRec.ColoreSfondoGrafico[0],
              core::g::ColoriDefault.ColoreSfondoGrafico[0]);
    // Fields other than the colours stay as they are now, not as the file holds them.
    core::g::ParStandRec.TabModoCorrente = 3;
    core::g::ParStandRec.StilePulsanti = 1;
    // Copied after the two fields above were changed, so it holds what loading must leave alone.
    const core::ParStandRec prima = core::g::ParStandRec;

    fakeDialogs().expectOpenFile(file);
    premi("CMBLoadColor");
    EXPECT_EQ(fakeDialogs().calls().last().title, "Load Color");
    EXPECT_EQ(core::g::ParStandRec.ColoreSfondoGrafico[0], 200);
    EXPECT_EQ(c("FrmBackGroundGrid", 0)->property("FillColor").toInt(), 200);
    // The expected record is `prima` with the colours of the loaded one copied over it, source
    // first and destination second. Equal bytes then show that no field outside the colours moved;
    // the checks on 200 above show that the colours are those of the file.
    core::ParStandRec soloColori = prima;
    shell::CopiaColoriGraf(core::g::ParStandRec, soloColori);
    EXPECT_EQ(core::ToBytes(core::g::ParStandRec), core::ToBytes(soloColori));
    EXPECT_EQ(leggi(opzioni()), core::ToBytes(core::g::ParStandRec));

    // A name that does not exist gives the factory colours and is created with them.
    const QString nuovo = core::g::DirBase + "Panels/New.COL";
    // The file dialog may return a name with no file behind it, and this is taken as a new scheme
    // and not as an error.
    fakeDialogs().expectOpenFile(nuovo);
    premi("CMBLoadColor");
    EXPECT_TRUE(QFileInfo::exists(nuovo));
    EXPECT_EQ(core::g::ParStandRec.ColoreSfondoGrafico[0],
              core::g::ColoriDefault.ColoreSfondoGrafico[0]);
    // The factory colours replace colours alone here too: the tab set before the loading is still
    // 3.
    EXPECT_EQ(core::g::ParStandRec.TabModoCorrente, 3);
}

TEST_F(FrmColorsTest, BadColourFilesChangeOnlyColoursOrNothing) {
    // A record unlike the current one in a colour and in two other fields. The colour may be taken
    // from a file made of it; the tab and the panel name must not.
    core::ParStandRec altro = core::g::ParStandRec;
    altro.ColoreSfondoMa = 0x112233;
    altro.TabModoCorrente = 4;
    altro.NomePannello = QString(200, QLatin1Char('z'));
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* avviso; ///< part of the expected message, or null
        bool coloriPresi;
    };
    // The first two are too small and are refused with nothing changed. The third is a whole
    // record with 5000 bytes after it, which are ignored without a message. The last has the right
    // size but unusable contents: the operator is warned, and the colours change all the same.
    const Caso casi[] = {
        {"short", core::ToBytes(altro).left(1500), "Not a whole colour file", false},
        {"empty", QByteArray(), "Not a whole colour file", false},
        {"long", core::ToBytes(altro) + QByteArray(5000, '\xA5'), nullptr, true},
        {"garbage", QByteArray(core::ParStandFileSize, '\xA5'), "not valid", true},
    };
    // One window serves the four cases, so each starts from what the one before left. "garbage"
    // follows "long" and has to differ from the colours "long" brought in.
    apri();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString file = core::g::DirBase + "Panels/" + caso.nome + ".COL";
        scrivi(file, caso.bytes);
        // Taken anew in each round, as the record to compare with is the one just before this
        // loading.
        const core::ParStandRec prima = core::g::ParStandRec;
        fakeDialogs().expectOpenFile(file);
        if (caso.avviso)
            fakeDialogs().expectMsgBox(caso.avviso, platform::MsgResult::OK);
        premi("CMBLoadColor");
        // Checked inside the loop as well as in `TearDown`, so that a message that did not come is
        // reported under the name of its case.
        fakeDialogs().verifyAllConsumed();

        core::ParStandRec atteso = prima;
        // The colours are taken from the result itself, so this comparison speaks for the other
        // fields alone. Whether the colours changed is the next check.
        shell::CopiaColoriGraf(core::g::ParStandRec, atteso);
        EXPECT_EQ(core::ToBytes(core::g::ParStandRec), core::ToBytes(atteso));
        EXPECT_EQ(shell::ColoriGrafDiversi(core::g::ParStandRec, prima), caso.coloriPresi);
        const auto& par = core::g::ParStandRec;
        // Even a file full of the same odd byte must leave a grid type that has an option button,
        // 0 or 1.
        EXPECT_TRUE(par.TipoGriglia == 0 || par.TipoGriglia == 1);
        EXPECT_EQ(leggi(opzioni()), core::ToBytes(par)) << "the options file is whole";
        // A name without a file is created on loading, as the test above shows; a file that exists
        // is not rewritten, even when it is refused.
        EXPECT_EQ(leggi(file), caso.bytes) << "loading leaves the colour file alone";
        // This is the one case whose resulting colour is known beforehand.
        if (qstrcmp(caso.nome, "long") == 0) {
            EXPECT_EQ(par.ColoreSfondoMa, 0x112233);
        }
    }
}

TEST_F(FrmColorsTest, CancelAndCloseBoxPutTheOpeningBackByteForByte) {
    // The second round starts from what the first one put back, with a new window.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // Read before the opening, so the comparison does not depend on the snapshot being right.
        const QByteArray file = leggi(opzioni());
        const QByteArray record = core::ToBytes(core::g::ParStandRec);
        apri(0);
        scegli("FrmBackGroundGrid", 0, QColor(1, 1, 1));
        static_cast<XPOption*>(c("OPTtypeGrid", 1))->click();
        // Another option changed while the window was open comes back too.
        core::g::ParStandRec.TabModoCorrente = 2;
        core::SalvaFileEPN(opzioni());
        // Guards the checks below: if the file had not changed by now, finding it equal after
        // closing would prove nothing.
        ASSERT_NE(leggi(opzioni()), file);

        if (closeBox)
            finestra->close();
        else
            premi("CMBCancel");
        // Delivers the pending deletion, so the old window is gone before the next round opens
        // another.
        EXPECT_TRUE(chiusa());
        EXPECT_EQ(leggi(opzioni()), file);
        EXPECT_EQ(core::ToBytes(core::g::ParStandRec), record);
        EXPECT_FALSE(QFileInfo::exists(snapshot()));
        EXPECT_TRUE(opzioniAbilitate());
        EXPECT_EQ(shell::FindControl(*form, "MainPict")->palette().color(QPalette::Window),
                  platform::OleColorToQColor(core::g::ParStandRec.ColoreSfondoGrafico[0]))
            << "the main window shows the restored colours";
    }
}

TEST_F(FrmColorsTest, CancelWithoutSnapshotKeepsTheFileAndTakesTheCopy) {
    const QByteArray file = leggi(opzioni());
    const QByteArray record = core::ToBytes(core::g::ParStandRec);
    // Two ways for the snapshot to be useless: cut to one byte, and missing. The empty array
    // stands for the missing file, which is removed and not written empty.
    for (const QByteArray& rimasto : {QByteArray("x"), QByteArray()}) {
        apri();
        scegli("FrmMaxHoldAn", 0, QColor(5, 5, 5));
        if (rimasto.isEmpty())
            QFile::remove(snapshot());
        else
            scrivi(snapshot(), rimasto);
        // The swatch has already saved the new colour, so Cancel must undo it in the record and in
        // the file without help from the snapshot.
        premi("CMBCancel");
        EXPECT_EQ(core::ToBytes(core::g::ParStandRec), record) << rimasto.size();
        EXPECT_EQ(leggi(opzioni()), file) << rimasto.size();
    }
}

TEST_F(FrmColorsTest, OkOnTheHeldAnalyzerAsksForTheHeldTrace) {
    // Set before the opening, together with tab 2, because the request depends on the state of the
    // main window and not on a change of colour.
    core::g::ParComuniRec.HoldWhenDone = 1;
    apri(2);
    // Opening alone asks for nothing; the request comes with OK, even though no colour was
    // changed.
    EXPECT_EQ(shell::RichiestaRidisegnoHold, 0);
    premi("CMBOK");
    EXPECT_EQ(shell::RichiestaRidisegnoHold, core::True);
}

} // namespace
