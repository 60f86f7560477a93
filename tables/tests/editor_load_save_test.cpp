// The editor's load and save of limits, factors and mast-table lists through the real file
// dialog, checked on the files written and read back.

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/measure_files.h"
#include "core/startup.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/load_save.h"
#include "tables/install_calls.h"
#include "tables/lim_fac_rec.h"
#include "tables/mast_test_state.h"
#include "tables/tests/editor_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using tables::FrmTableLimFacFT;
using tables::LimFacRec;

// Drives real editor windows with mouse clicks and answers the modal file dialog from a zero-delay
// timer. The timer must be armed with rispondi before the click, because the click does not return
// until the dialog has closed. Data passes through globals: the table kind in TipoTabellaEditor,
// the edited points in FreqTabMTRec and the file record in slot 1 of LimFacTab. Results are read
// from those globals, from the widgets and from the files under the fixture's folder.
class EditorLoadSaveTest : public tables::testing::EditorStateTest {
protected:
    // A fatal failure in the base set-up returns here at once, so the constants are not set up on
    // a half-built fixture.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorStateTest::SetUp());
        core::InizializzaCostanti(dir.path());
        tables::InstallCalls();
    }

    // The constructor takes no argument, so the kind has to be in the global before the window is
    // built. The caller owns the editor and can inspect it after it has closed.
    std::unique_ptr<FrmTableLimFacFT> apri(int16_t tipo) {
        core::g::TipoTabellaEditor = tipo;
        auto editor = std::make_unique<FrmTableLimFacFT>();
        editor->show();
        return editor;
    }

    /// The next file dialog: `nome` typed and saved, or picked and loaded; empty: Exit.
    /// `primaDiScegliere` runs while the dialog is open.
    void rispondi(const QString& nome, std::function<void()> primaDiScegliere = {}) {
        // The lambda runs after rispondi has returned, so it holds copies of the name and the
        // callback; references to the parameters would dangle by then.
        QTimer::singleShot(0, [this, nome, primaDiScegliere] {
            // A failed ASSERT leaves just this lambda, not the test, which then goes on to its own
            // checks.
            auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // Kept in the fixture because the dialog is gone by the time the test can look at its
            // title.
            titoloDialogo = d->windowTitle();
            // A dialog the answer left open fails the test instead of hanging it.
            QTimer::singleShot(0, d, [d] {
                // The dialog is the timer's context object, so this check is dropped if the dialog
                // is deleted first. One that still exists but is hidden counts as closed.
                if (d->isVisible()) {
                    ADD_FAILURE() << "the file dialog stayed open";
                    d->reject();
                }
            });
            // An empty std::function tests false here; calling it would throw.
            if (primaDiScegliere)
                primaDiScegliere();
            if (nome.isEmpty()) {
                QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
            } else if (core::g::LoadSaveRec.ModoLoad == core::True) {
                // ModoLoad tells which side of the shared dialog is open: a list to pick from when
                // loading, a text box when saving.
                auto* lista = d->findChild<XPList*>("FileList");
                // The list shows names without their extension, so "Fine" finds Fine.VSL.
                // Requiring one match also guards the voci[0] below.
                const auto voci = lista->findItems(nome, Qt::MatchExactly);
                ASSERT_EQ(voci.size(), 1) << nome.toStdString();
                // List items are not widgets, so the click goes to the viewport at the centre of
                // the item's rectangle, which is in viewport coordinates.
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                  lista->visualItemRect(voci[0]).center());
                QTest::mouseClick(d->findChild<XPButton*>("CmdLoad"), Qt::LeftButton);
            } else {
                auto* box = d->findChild<XPText*>("TBSave");
                // keyClicks inserts at the cursor, so any text already in the box would end up
                // mixed with the name.
                box->clear();
                QTest::keyClicks(box, nome);
                QTest::mouseClick(d->findChild<XPButton*>("CmdSave"), Qt::LeftButton);
            }
        });
    }

    // Fills the point list from entry 0 with frequency and level and zeroes the mast and table
    // fields. Entries past the last pair keep what they held. Frequencies here are a millionth of
    // those in the file record: 1234.5 is stored as 1234.5e6.
    static void punti(std::initializer_list<std::pair<double, int16_t>> voci) {
        int i = 0;
        for (const auto& [freq, liv] : voci)
            core::g::FreqTabMTRec.Voci[i++] = {freq, liv, 0, 0};
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the file
    // does not open, the empty array fails the size check as well, and the decoding still runs on
    // it.
    LimFacRec leggi(const QString& relativo) const {
        QFile f(file(relativo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes.size(), LimFacRec::Size);
        return tables::LeggiLimFacRec(bytes);
    }

    // Opening a QFile does not create missing folders, hence the mkpath. WriteOnly truncates an
    // existing file, and the QFile destructor closes it before the test goes on.
    void scrivi(const QString& relativo, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(file(relativo)).path());
        QFile f(file(relativo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString titoloDialogo;
};

// Each case saves from one editor, checks the file, wipes the point list and loads the file into a
// second editor.
TEST_F(EditorLoadSaveTest, ALimitKeepsItsUnitAndLinearFlagThroughSaveAndLoad) {
    // The first two fields are the state given to the editor, the last two what the file must
    // hold. {1, true, 1, 0} asks for the flag on unit 1 and expects it to be dropped.
    struct Caso {
        int16_t unita;
        bool lineare;
        int16_t unitaFile;
        int16_t lineareFile;
    };
    // The linear flag exists only for dBpW: any other unit saves 0.
    for (const Caso c : {Caso{3, true, 3, 1}, Caso{3, false, 3, 0}, Caso{1, true, 1, 0}}) {
        // Unit and flag as one number in the failure output: 31, 30 and 11 for the three cases.
        SCOPED_TRACE(c.unita * 10 + c.lineare);
        core::g::ParComuniRec.UnitaTabella = c.unita;
        punti({{30, 4000}, {1234.5, 6000}});
        auto editor = apri(0);
        // A new editor on unit 3 starts with the box ticked, so just the unticked case has to
        // click it.
        if (c.unita == 3 && !c.lineare)
            QTest::mouseClick(editor->CHKBoxLimLin, Qt::LeftButton);
        // The box is hidden for other units and cannot be clicked, so its state is set directly.
        if (c.unita != 3)
            editor->CHKBoxLimLin->setChecked(c.lineare);
        // The bool is formatted as 1 or 0, giving Mask31, Mask30 and Mask11. Distinct names keep
        // the overwrite question from appearing.
        const QString nome = QString("Mask%1%2").arg(c.unita).arg(c.lineare);
        rispondi(nome);
        QTest::mouseClick(editor->CMBSaveFTAs, Qt::LeftButton);
        EXPECT_EQ(titoloDialogo, "Save Limit As");
        // A successful save also closes the editor.
        EXPECT_FALSE(editor->isVisible());

        const LimFacRec rec = leggi("Limits/" + nome + ".VSL");
        EXPECT_EQ(rec.Unita, c.unitaFile);
        EXPECT_EQ(rec.Lineare, c.lineareFile);
        // Floats of this size are 128 apart, so the record holds 1234499968. The literal rounds to
        // the same value, which makes the exact comparison valid.
        EXPECT_EQ(rec.Freq[1], 1234.5e6f);
        EXPECT_EQ(rec.Liv[1], 6000);
        // A zero frequency marks the end of the list, so the entry after the two points must be 0.
        EXPECT_EQ(rec.Freq[2], 0.0f);

        // Back in a new editor in another unit: the file's unit and flag come back.
        core::g::ParComuniRec.UnitaTabella = 0;
        // With the list wiped, the points checked below can come from nowhere but the file.
        core::g::FreqTabMTRec = {};
        auto riaperto = apri(0);
        rispondi(nome);
        QTest::mouseClick(riaperto->CMBLoadFT, Qt::LeftButton);
        EXPECT_EQ(titoloDialogo, "Load Limit");
        EXPECT_EQ(riaperto->windowTitle(), "Limits: " + nome);
        // The stored 1234499968 divided by a million is 1234.499968; rounding to seven significant
        // digits gives back exactly 1234.5.
        EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Frequenza, 1234.5);
        EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Livello, 6000);
        EXPECT_EQ(core::g::ParComuniRec.UnitaTabella, c.unitaFile);
        EXPECT_EQ(riaperto->CBXUMTableLim->currentIndex(), c.unitaFile);
        EXPECT_EQ(riaperto->CHKBoxLimLin->isHidden(), c.unitaFile != 3);
        if (c.unitaFile == 3) {
            EXPECT_EQ(riaperto->CHKBoxLimLin->isChecked(), c.lineareFile == 1);
        }
        // The loaded name is kept, without folder or extension, as the name proposed for a later
        // save.
        EXPECT_EQ(riaperto->NomeProposto, nome);
        EXPECT_TRUE(QFile::exists(file("Panels/Untitled.EAM")));
    }
}

// 123456792 is exactly representable as a float. Divided by a million it is 123.456792, which at
// seven significant digits becomes 123.4568.
TEST_F(EditorLoadSaveTest, FilePointsComeBackAtSevenSignificantDigits) {
    core::g::LimFacTab[1].Freq[0] = 123456792.0f;
    core::g::LimFacTab[1].Liv[0] = -150;
    QDir().mkpath(file("Limits"));
    ASSERT_TRUE(tables::SalvaFileLimFac(file("Limits/Fine.VSL"), 1));
    // Slot 1 was the source of the file. Clearing it shows that the load reads the file and not
    // the slot.
    core::g::LimFacTab = {};

    auto editor = apri(0);
    rispondi("Fine");
    QTest::mouseClick(editor->CMBLoadFT, Qt::LeftButton);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 123.4568);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Livello, -150);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Frequenza, 0);
}

// The point list has no place for a name, comment or unit, so these must survive in the loaded
// record until the save under another name.
TEST_F(EditorLoadSaveTest, ASavedFactorKeepsTheLoadedNameCommentAndUnit) {
    LimFacRec origine;
    origine.Freq[0] = 10e6f;
    origine.Liv[0] = 250;
    origine.Unita = 5;
    // Replacing exactly as many characters as are written, 6 here and 9 below, keeps the
    // fixed-length fields at their length.
    origine.Nome.replace(0, 6, "Probe1");
    origine.Commento.replace(0, 9, "Cal 2026!");
    scrivi("Factors/Probe.VSC", tables::ScriviLimFacRec(origine));

    auto editor = apri(1);
    rispondi("Probe");
    QTest::mouseClick(editor->CMBLoadFT, Qt::LeftButton);
    EXPECT_EQ(editor->windowTitle(), "Factors: Probe");
    // The second point goes straight into the global list, from which the save builds the record.
    core::g::FreqTabMTRec.Voci[1] = {20, 300, 0, 0};
    rispondi("Probe2");
    QTest::mouseClick(editor->CMBSaveFTAs, Qt::LeftButton);

    const LimFacRec rec = leggi("Factors/Probe2.VSC");
    EXPECT_EQ(rec.Nome, origine.Nome);
    EXPECT_EQ(rec.Commento, origine.Commento);
    EXPECT_EQ(rec.Unita, 5);
    EXPECT_EQ(rec.Freq[0], 10e6f);
    EXPECT_EQ(rec.Freq[1], 20e6f);
    EXPECT_EQ(rec.Liv[1], 300);
}

// The old file has 100 bytes. leggi also checks that the new one has exactly LimFacRec::Size
// bytes, so neither a partial write nor leftovers pass.
TEST_F(EditorLoadSaveTest, SavingOverAFileOfAnotherLengthWritesTheWholeRecord) {
    scrivi("Limits/Old.VSL", QByteArray(100, 'x'));
    punti({{150, 5000}});
    auto editor = apri(0);
    // The answer must be queued before the click, since the question comes up while the click is
    // still being handled.
    fakeDialogs().expectMsgBox("exists already.", MsgResult::Yes);
    rispondi("Old");
    QTest::mouseClick(editor->CMBSaveFTAs, Qt::LeftButton);
    EXPECT_EQ(leggi("Limits/Old.VSL").Freq[0], 150e6f);
}

TEST_F(EditorLoadSaveTest, ACancelledSaveClosesWithoutWriting) {
    punti({{150, 5000}});
    auto editor = apri(0);
    rispondi("");
    QTest::mouseClick(editor->CMBSaveFTAs, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(editor->RichiestaUscita);
    // The listing is also empty when the Limits folder does not exist, so the check holds either
    // way.
    EXPECT_TRUE(QDir(file("Limits")).entryList(QDir::Files).isEmpty());
    // -1 is the value for no open editor, so the cancelled save went through the full closing.
    EXPECT_EQ(core::g::TipoTabellaEditor, -1);
}

TEST_F(EditorLoadSaveTest, AFailedWriteKeepsTheEditorOpenWithItsPoints) {
    // A folder of that name cannot be written over as a file (and the dialog lists no folder).
    QDir().mkpath(file("Limits/Busy.VSL"));
    punti({{150, 5000}});
    auto editor = apri(0);
    fakeDialogs().expectMsgBox(tables::MsgTabellaNonSalvata, MsgResult::OK);
    rispondi("Busy");
    QTest::mouseClick(editor->CMBSaveFTAs, Qt::LeftButton);
    // Unlike a cancelled save, a failed write leaves the window up and the points in the global
    // list.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 150);
}

// Two ways to fail: Short exists with the wrong length, while Gone is a valid record that
// disappears between being listed and being read.
TEST_F(EditorLoadSaveTest, AnUnreadableLimitLeavesAnEmptyListNeverThePreviousTable) {
    // The slot holds the table loaded before; the failed file must not show it under its name.
    core::g::LimFacTab[1].Freq[0] = 99e6f;
    scrivi("Limits/Short.VSL", QByteArray(500, '\0'));
    scrivi("Limits/Gone.VSL", tables::ScriviLimFacRec(LimFacRec{}));
    struct Caso {
        const char* nome;
        QString messaggio;
    };
    for (const Caso& c : {Caso{"Short", "This file is not as expected"},
                          Caso{"Gone", tables::MsgTabellaNonCaricata}}) {
        SCOPED_TRACE(c.nome);
        // Set again in each pass, because the pass before has emptied the slot.
        core::g::LimFacTab[1].Freq[0] = 99e6f;
        punti({{30, 100}});
        auto editor = apri(0);
        fakeDialogs().expectMsgBox(c.messaggio, MsgResult::OK);
        // The file goes while the dialog lists it.
        rispondi(c.nome, [this, &c] {
            // Runs for both cases but acts on Gone alone; Short stays on disk and fails on its
            // length.
            if (QString(c.nome) == "Gone")
                QFile::remove(file("Limits/Gone.VSL"));
        });
        QTest::mouseClick(editor->CMBLoadFT, Qt::LeftButton);
        EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 0);
        EXPECT_EQ(core::g::LimFacTab[1].Freq[0], 0.0f);
        // The grid has two rows more than there are points, so 2 means an empty list.
        EXPECT_EQ(editor->TabFreqTable->Rows(), 2);
        EXPECT_TRUE(editor->isVisible());
    }
}

// Kind 1 is used here, so the dialog title is the factor one. The point, the caption without a
// file name and the two buttons must be as before the click.
TEST_F(EditorLoadSaveTest, ACancelledLoadChangesNothing) {
    punti({{30, 100}});
    auto editor = apri(1);
    rispondi("");
    QTest::mouseClick(editor->CMBLoadFT, Qt::LeftButton);
    EXPECT_EQ(titoloDialogo, "Load Factor");
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 30);
    EXPECT_EQ(editor->windowTitle(), "Factors");
    EXPECT_FALSE(editor->CMBSaveFTAs->isHidden());
    EXPECT_FALSE(editor->CMBExitFT->isHidden());
}

// No dialog answer is armed: the list goes to the fixed name Table.FTM in the Mast-Table folder.
TEST_F(EditorLoadSaveTest, ContinueOnAMastTableListWritesTheFixedFileWithoutADialog) {
    // The fields are frequency, level, AltezzaMast and AngoloTavola, in that order.
    core::g::FreqTabMTRec.Voci[0] = {100, 0, 150, 90};
    core::g::FreqTabMTRec.Voci[1] = {200, 0, 300, 180};
    auto editor = apri(3);
    EXPECT_EQ(editor->CMBSaveFTAs->text(), "Continue");
    QTest::mouseClick(editor->CMBSaveFTAs, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(core::g::NomeTabFreqMT, "Table.FTM");
    EXPECT_EQ(core::g::NomeFileFTMCorrente, "Table.FTM");

    // A copy taken before the wipe, so the list read back from disk can be compared with what was
    // saved.
    const core::FreqTabMTRec salvato = core::g::FreqTabMTRec;
    core::g::FreqTabMTRec = {};
    core::CaricaFileFTM(file("Mast-Table/Table.FTM"));
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1], salvato.Voci[1]);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].AngoloTavola, 180);
}

// The kind 2 list goes through the same dialog as limits and factors. 80.25 is exact in binary, so
// the equality check needs no tolerance.
TEST_F(EditorLoadSaveTest, AFrequencyTableRoundTrips) {
    punti({{30, 0}, {80.25, 0}});
    auto editor = apri(2);
    rispondi("Scan");
    QTest::mouseClick(editor->CMBSaveFTAs, Qt::LeftButton);
    EXPECT_EQ(titoloDialogo, "Save Frequency Table As");

    core::g::FreqTabMTRec = {};
    auto riaperto = apri(2);
    rispondi("Scan");
    QTest::mouseClick(riaperto->CMBLoadFT, Qt::LeftButton);
    EXPECT_EQ(riaperto->windowTitle(), "Frequency Table: Scan");
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Frequenza, 80.25);
}

} // namespace
