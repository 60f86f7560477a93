// The import and export window on the running program, opened from the File menu: measure
// folders exported, moved, imported and deleted on either side, with the questions, the
// refusals and the archive the main window shows afterwards.

#include "archive/exchange/import_export/folder_list.h"
#include "archive/exchange/import_export/frm_import_export.h"
#include "archive/tests/archive_mode_fixture.h"
#include "archive/view/redraw.h"
#include "core/panel_files.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "core/ultimi_percorsi.h"
#include "program_tests/record_layouts.h"

#include <QApplication>
#include <QListView>

namespace archive::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using Azione = std::function<void(FrmImportExport&)>;

// Opens the import and export window modally from the File menu and checks the folders on both
// sides once it has closed. A scenario lays out files, queues the answers to the message boxes it
// expects, and hands its steps to finestra, whose timer runs them inside the window's own event
// loop. The archive side is sweep() and the other side is the temporary folder `altrove`, which
// the scenario loop stores as the window's last path. Answers must be queued before the step that
// raises the box.
class ImportExportTest : public ArchiveModeTest {
public:
    // The scenarios' steps reach the fixture through it.
    using ArchiveModeTest::combo;
    using ArchiveModeTest::corrente;
    using ArchiveModeTest::misuraSemplice;
    using ArchiveModeTest::scegli;
    using ArchiveModeTest::sweep;

    // Without an argument this gives the folder itself with a trailing slash, so `relativo` must
    // not start with one.
    QString fuori(const QString& relativo = {}) const { return altrove.path() + "/" + relativo; }

    /// The File menu's Import (0) or Export (1), the window driven by `fai` once it is up and
    /// closed with Exit when `fai` left it open.
    void finestra(int modo, const Azione& fai) {
        bool fatto = false;
        auto* timer = new QTimer(main.get());
        timer->setInterval(5);
        // The menu's trigger() stays in the modal loop until the window closes, so the steps have
        // to come from a timer. Ticks do nothing until the active modal widget is a visible
        // FrmImportExport.
        QObject::connect(timer, &QTimer::timeout, timer, [timer, fai, &fatto] {
            auto* w = qobject_cast<FrmImportExport*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            // Stopped before the steps run: they let events through themselves, and a further tick
            // would start the same scenario again inside the first.
            timer->stop();
            fai(*w);
            fatto = true;
            // A window left open would keep trigger() from returning; a scenario that has already
            // closed it is left alone.
            if (w->isVisible())
                w->CMBExitClick();
        });
        timer->start();
        mw::MNUImportExport(modo)->trigger();
        // Fails when the steps never ran, so a window that did not come up cannot pass as a
        // scenario with nothing to do.
        EXPECT_TRUE(fatto);
        Assesta();
    }

    // Sets the state of each row, selected or not, so nothing stays selected from an earlier call;
    // an empty list clears the selection.
    static void scegliMisure(FrmImportExport& w, const QStringList& nomi) {
        XPList* l = w.LstMeasure();
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(nomi.contains(l->item(i)->text()));
        // NoUpdate moves the current row without touching the selection just made, which could
        // otherwise shrink to this one row.
        if (!nomi.isEmpty())
            l->setCurrentItem(l->findItems(nomi.first(), Qt::MatchExactly).value(0),
                              QItemSelectionModel::NoUpdate);
        // Selecting from code is no click, so the click handler is called by hand to bring the
        // window up to date.
        w.LstMeasureClick();
    }
    /// The other place's folder made current, and one of its entries highlighted.
    static void vaiA(FrmImportExport& w, const QString& cartella, const QString& voce = {}) {
        // A failed ASSERT returns from this helper only; the scenario that called it goes on with
        // its next step.
        ASSERT_TRUE(w.Dir1()->SetPath(cartella));
        if (voce.isEmpty())
            return;
        // The match below needs rows in the model, so events are let through for up to 5 seconds
        // until the first one is there. Without `voce` there is no wait, and an empty folder can
        // be made current.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.Dir1()->Righe() > 0; }, 5000));
        QListView* v = w.Dir1()->vista();
        const QModelIndexList trovati = v->model()->match(
            v->model()->index(0, 0, v->rootIndex()), Qt::DisplayRole, voce, 1, Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << voce.toStdString();
        v->setCurrentIndex(trovati[0]);
        // ClearAndSelect drops the previous highlight, so that moving from one entry to another in
        // the same scenario leaves just the new one.
        v->selectionModel()->select(trovati[0], QItemSelectionModel::ClearAndSelect);
        w.ControllaSelDirMeas();
    }
    // A click toggles the box, so it is sent only when the state differs: with the box already
    // ticked, spunta(w, true) does nothing.
    static void spunta(FrmImportExport& w, bool valore) {
        auto* c = w.findChild<XPCheck*>("CHKClear");
        if (c->isChecked() != valore)
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }
    // Sorted by name and without files or hidden folders, so the results can be compared with a
    // literal list; a plain file at the place is not seen here.
    QStringList cartelle(const QString& dove) const {
        return QDir(dove).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The whole text of the last message box, empty if there was none. Expectations may give just
    // a part of the text, so the scenarios that care about the exact wording read it here.
    QString ultimaDomanda() const {
        const auto& c = fakeDialogs().calls();
        return c.isEmpty() ? QString() : c.last().text;
    }

    QTemporaryDir altrove;
};

// `prepara` runs before the window opens and may be left empty. `fai` runs while it is up and
// `verifica` after it has closed; these two are called without a check, so each scenario must give
// them.
struct Scenario {
    const char* nome;
    int modo;
    std::function<void(ImportExportTest&)> prepara;
    Azione fai;
    std::function<void(ImportExportTest&)> verifica;
};

TEST_F(ImportExportTest, TheWindowsEdgeCases) {
    using T = ImportExportTest;
    // 120 equal bytes, to be told apart from the archive's own B.RS0 by length and by content.
    const QByteArray nuovo(120, 'n');
    const Scenario scenari[] = {
        {"an export clash answered No copies nothing", 1,
         [](T& t) {
             QDir().mkpath(t.fuori("B"));
             Scrivi(t.fuori("B/old.txt"), "old");
             QDir().mkpath(t.fuori("C"));
         },
         [](FrmImportExport& w) {
             T::scegliMisure(w, {"A", "B", "C"});
             fakeDialogs().expectMsgBox("\rB\rAlready exists.\rReplace it to?", MsgResult::No);
             w.CMBExportClick();
         },
         [](T& t) {
             // A has no clash and still is not there: No gives up the whole export, not just the
             // measure that was asked about.
             EXPECT_EQ(t.cartelle(t.fuori()), (QStringList{"B", "C"}));
             EXPECT_EQ(Leggi(t.fuori("B/old.txt")), "old");
         }},
        {"an export clash answered Yes replaces only that one", 1,
         [](T& t) {
             QDir().mkpath(t.fuori("B/Limits"));
             Scrivi(t.fuori("B/old.txt"), "old");
             Scrivi(t.fuori("B/Limits/x.VSL"), "old");
             QDir().mkpath(t.fuori("C"));
         },
         [](FrmImportExport& w) {
             T::scegliMisure(w, {"A", "B", "C"});
             fakeDialogs().expectMsgBox("Already exists.", MsgResult::Yes);
             w.CMBExportClick();
         },
         [](T& t) {
             // The empty C/ is no clash: only B is named.
             EXPECT_EQ(t.ultimaDomanda(), "\rB\rAlready exists.\rReplace it to?");
             for (const char* m : {"A", "B", "C"})
                 EXPECT_EQ(Leggi(t.fuori(QString(m) + "/" + m + ".RS0")),
                           Leggi(t.sweep() + m + "/" + m + ".RS0"));
             // Yes replaces the folder instead of merging into it: neither the stray file nor the
             // old Limits/ survives beside the new measure.
             EXPECT_FALSE(QFileInfo::exists(t.fuori("B/old.txt")));
             EXPECT_FALSE(QFileInfo::exists(t.fuori("B/Limits")));
             // The copy keeps the date, so that "Sort by date" keeps its order.
             EXPECT_EQ(QFileInfo(t.fuori("A/A.ZEH")).lastModified(),
                       QFileInfo(t.sweep() + "A/A.ZEH").lastModified());
             // Without & Clear an export is a copy, and the archive keeps its three measures.
             EXPECT_EQ(t.cartelle(t.sweep()), (QStringList{"A", "B", "C"}));
         }},
        {"a move with & Clear makes the measure before the last moved one current", 1,
         [](T& t) { t.scegli("C"); },
         [](FrmImportExport& w) {
             T::spunta(w, true);
             T::scegliMisure(w, {"B", "C"});
             w.CMBExportClick();
         },
         [](T& t) {
             EXPECT_EQ(t.cartelle(t.sweep()), QStringList{"A"});
             EXPECT_EQ(t.cartelle(t.fuori()), (QStringList{"B", "C"}));
             // C was current and B, the one before it, moved as well, so the choice falls back to
             // A.
             EXPECT_EQ(core::DetNomeFileSenzaExt(t.corrente()), "A");
             EXPECT_EQ(t.combo()->currentText(), "A");
             EXPECT_EQ(core::g::ParComuniRec.CancellaImpExp, 1);
         }},
        {"a redraw while a move of the current measure yields leaves no empty folder", 1,
         [](T& t) { t.scegli("C"); },
         [](FrmImportExport& w) {
             T::spunta(w, true);
             T::scegliMisure(w, {"C"});
             // The graph redrawn whenever the window lets events through, as a repaint of the
             // main window would have it.
             QTimer ridisegno;
             // A timer of interval 0 fires on each pass through the event loop, so the redraw
             // comes in while C is half moved. It is local and stops when the steps end.
             QObject::connect(&ridisegno, &QTimer::timeout,
                              [] { RidisegnaSweepArchivio(0, QString(), 0, 0); });
             ridisegno.start(0);
             w.CMBExportClick();
         },
         [](T& t) {
             // A redraw that made C's folder again after its removal would show up here as a third
             // entry.
             EXPECT_EQ(t.cartelle(t.sweep()), (QStringList{"A", "B"}));
             EXPECT_EQ(core::DetNomeFileSenzaExt(t.corrente()), "B");
         }},
        {"a move keeps the VSH file beside the measure and an extra sub-folder in it", 1,
         [](T& t) {
             Scrivi(t.sweep() + "A.VSH", "scan table");
             QDir().mkpath(t.sweep() + "A/Extra");
             Scrivi(t.sweep() + "A/Extra/x.txt", "x");
             Scrivi(t.sweep() + "A/.hidden", "h");
         },
         [](FrmImportExport& w) {
             T::spunta(w, true);
             T::scegliMisure(w, {"A"});
             w.CMBExportClick();
         },
         [](T& t) {
             EXPECT_TRUE(QFileInfo::exists(t.fuori("A/A.ZEH")));
             // What is not part of the measure does not travel. The sub-folder stays behind in the
             // archive's A/, from which only the measure's own files are taken.
             EXPECT_FALSE(QFileInfo::exists(t.fuori("A/Extra")));
             EXPECT_FALSE(QFileInfo::exists(t.fuori("A/.hidden")));
             EXPECT_EQ(Leggi(t.sweep() + "A.VSH"), "scan table");
             EXPECT_EQ(Leggi(t.sweep() + "A/Extra/x.txt"), "x");
             EXPECT_FALSE(QFileInfo::exists(t.sweep() + "A/A.ZEH"));
         }},
        {"a right click selects all and Delete deletes them after one question",
         1,
         {},
         [](FrmImportExport& w) {
             // Sent to the viewport, which is the widget that receives a list's mouse events. The
             // three rows are the measures made before each scenario.
             QTest::mouseClick(w.LstMeasure()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
             EXPECT_EQ(w.LstMeasure()->selectedItems().size(), 3);
             EXPECT_FALSE(w.findChild<XPButton*>("DeleteSweepArchive")->isVisible());
             fakeDialogs().expectMsgBox("Are you sure you want to delete \rA\rB\rC ?",
                                        MsgResult::Yes);
             QTest::keyClick(w.LstMeasure(), Qt::Key_Delete);
         },
         [](T& t) {
             EXPECT_TRUE(t.cartelle(t.sweep()).isEmpty());
             // With no measure left to fall back on, the current file becomes the untitled one.
             EXPECT_EQ(t.corrente(), "Untitled.EST");
         }},
        {"Delete of 20 measures lists 16 names then ...", 1,
         [](T& t) {
             // M04 to M20 are 17 measures, which with A, B and C make 20.
             for (int i = 4; i <= 20; ++i)
                 t.misuraSemplice(QString("M%1").arg(i, 2, 10, QChar('0')));
             // These measures were added after the archive mode was entered, so the list is
             // compiled again before the window reads it.
             core::CompilaEOrdinaElencoSweepArchivio();
         },
         [](FrmImportExport& w) {
             w.LstMeasure()->selectAll();
             fakeDialogs().expectMsgBox("Are you sure", MsgResult::No);
             w.CancellaMisureArchivio();
         },
         [](T& t) {
             QString atteso = "Are you sure you want to delete \rA\rB\rC";
             // A, B and C plus the 13 names M04 to M16 make the 16 that are listed; the other four
             // are covered by the dots.
             for (int i = 4; i <= 16; ++i)
                 atteso += QString("\rM%1").arg(i, 2, 10, QChar('0'));
             EXPECT_EQ(t.ultimaDomanda(), atteso + "... ?");
             EXPECT_EQ(t.cartelle(t.sweep()).size(), 20);
         }},
        {"an import without a proper header is an Invalid Measure", 0,
         [](T& t) {
             // Three ways to miss the header: an extension in lower case, a name other than the
             // folder's, and none at all. Only <folder>.ZEH in that exact case counts.
             QDir().mkpath(t.fuori("Lower"));
             Scrivi(t.fuori("Lower/Lower.zeh"), "h");
             QDir().mkpath(t.fuori("Other"));
             Scrivi(t.fuori("Other/Another.ZEH"), "h");
             QDir().mkpath(t.fuori("None"));
         },
         [](FrmImportExport& w) {
             for (const char* c : {"Lower", "Other", "None"}) {
                 T::vaiA(w, w.Dir1()->Path(), c);
                 fakeDialogs().expectMsgBox("Invalid Measure", MsgResult::OK);
                 w.CMBImportClick();
             }
         },
         [](T& t) {
             EXPECT_EQ(t.cartelle(t.sweep()), (QStringList{"A", "B", "C"}));
         }},
        {"an import clash answered No, then Yes with & Clear", 0,
         [&nuovo](T& t) {
             // The header is a copy of the archive's own, so that the import gets past the header
             // check and reaches the clash.
             QDir().mkpath(t.fuori("B/Sub_Measure"));
             Scrivi(t.fuori("B/B.ZEH"), Leggi(t.sweep() + "B/B.ZEH"));
             Scrivi(t.fuori("B/B.RS0"), nuovo);
             Scrivi(t.fuori("B/Sub_Measure/B.RS0"), nuovo);
             // Z remains when B has been moved away, which gives the highlight an entry to land
             // on.
             QDir().mkpath(t.fuori("Z"));
         },
         [](FrmImportExport& w) {
             T::vaiA(w, w.Dir1()->Path(), "B");
             fakeDialogs().expectMsgBox("B\rAlready exists.\rReplace it to?", MsgResult::No);
             w.CMBImportClick();
             // After No the source is untouched; the box is ticked only afterwards, so the second
             // import is the one that moves.
             EXPECT_EQ(Leggi(w.Dir1()->Path() + "/B/B.RS0").size(), 120);
             T::spunta(w, true);
             fakeDialogs().expectMsgBox("B\rAlready exists.", MsgResult::Yes);
             w.CMBImportClick();
             // The highlight stays at its place, limited to the last entry.
             EXPECT_TRUE(QTest::qWaitFor([&w] { return w.Dir1()->Evidenziata() == 0; }, 5000));
         },
         [&nuovo](T& t) {
             EXPECT_EQ(Leggi(t.sweep() + "B/B.RS0"), nuovo);
             EXPECT_EQ(Leggi(t.sweep() + "B/Sub_Measure/B.RS0"), nuovo);
             EXPECT_EQ(t.cartelle(t.fuori()), QStringList{"Z"});
         }},
        {"Exit during an export stops it after the measure in hand and closes",
         1,
         {},
         [](FrmImportExport& w) {
             // Three measures, so that two are still waiting when the stop is asked: A is
             // finished, B and C are never begun.
             T::scegliMisure(w, {"A", "B", "C"});
             // Both come in at the export's first yield: the close box only asks the stop,
             // and a click on the list meanwhile finds it disabled.
             QTimer::singleShot(0, &w, [&w] {
                 w.close();
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_FALSE(w.LstMeasure()->isEnabled());
                 w.CMBExitClick();
             });
             w.CMBExportClick();
             // The export closes the window itself before CMBExportClick returns, since Exit was
             // asked while it was running.
             EXPECT_FALSE(w.isVisible());
         },
         [](T& t) { EXPECT_EQ(t.cartelle(t.fuori()), QStringList{"A"}); }},
        {"the folder list's Delete deletes a measure's own files only", 0,
         [](T& t) {
             QDir().mkpath(t.fuori("Plain"));
             QDir().mkpath(t.fuori("Pos/Sub_Measure"));
             Scrivi(t.fuori("Pos/Pos.ZEH"), "h");
             Scrivi(t.fuori("Pos/Pos.TM0"), "positions");
             QDir().mkpath(t.fuori("Meas/Factors"));
             Scrivi(t.fuori("Meas/Meas.ZEH"), "h");
             Scrivi(t.fuori("Meas/Meas.RS0"), "r");
             Scrivi(t.fuori("Meas/Test Comment.TXT"), "c");
             Scrivi(t.fuori("Meas/Factors/f.VSC"), "f");
         },
         [](FrmImportExport& w) {
             const QString base = w.Dir1()->Path();
             T::vaiA(w, base, "Plain");
             // Just one box is queued: a folder with nothing of a measure in it is refused without
             // the question coming first.
             fakeDialogs().expectMsgBox("Cannot be deleted", MsgResult::OK);
             w.Dir1Tasto(Qt::Key_Delete);
             // Other kinds are found before anything is deleted.
             T::vaiA(w, base, "Pos");
             // Two boxes in this order: the question is answered Yes, and then the refusal comes.
             // Pos.ZEH is read at the end to show that nothing was taken before it.
             fakeDialogs().expectMsgBox("Are you sure you want to delete", MsgResult::Yes);
             fakeDialogs().expectMsgBox("Cannot be deleted", MsgResult::OK);
             w.Dir1Tasto(Qt::Key_Delete);
             T::vaiA(w, base, "Meas");
             fakeDialogs().expectMsgBox("Are you sure you want to delete", MsgResult::Yes);
             w.Dir1Tasto(Qt::Key_Delete);
             // Deleting the highlighted folder leaves the list in the parent folder.
             EXPECT_EQ(w.Dir1()->Path(), base);
             // A volume's root has no folder name to delete.
             ASSERT_TRUE(w.Dir1()->SetPath("/"));
             w.ControllaSelDirMeas();
             EXPECT_FALSE(w.findChild<XPButton*>("DeleteMeasure")->isVisible());
         },
         [](T& t) {
             EXPECT_EQ(t.cartelle(t.fuori()), (QStringList{"Plain", "Pos"}));
             EXPECT_EQ(Leggi(t.fuori("Pos/Pos.ZEH")), "h");
         }},
        {"the archive itself is refused as either end, and a failing copy is named", 1,
         [](T& t) { Scrivi(t.fuori("B"), "a file where the folder would go"); },
         [](FrmImportExport& w) {
             const QString base = w.Dir1()->Path();
             T::scegliMisure(w, {"A"});
             // The target is the archive's own folder, which is refused before anything is copied.
             T::vaiA(w, core::g::DirBase + "Sweep");
             fakeDialogs().expectMsgBox("Cannot export into the Sweeps Archive", MsgResult::OK);
             w.CMBExportClick();
             T::scegliMisure(w, {"B", "C"});
             T::vaiA(w, base);
             // B fails because a file of that name is in the way. No box is queued for C, as the
             // export ends at the first failure.
             fakeDialogs().expectMsgBox("Cannot export B", MsgResult::OK);
             w.CMBExportClick();
         },
         [](T& t) {
             // The file B is not listed, since only folders are; the empty list shows that C was
             // not exported after B failed.
             EXPECT_EQ(t.cartelle(t.fuori()), QStringList{});
             EXPECT_EQ(t.cartelle(t.sweep()), (QStringList{"A", "B", "C"}));
         }},
        {"in import mode a click that leaves nothing selected disables Import", 0,
         [](T& t) {
             QDir().mkpath(t.fuori("N"));
             Scrivi(t.fuori("N/N.ZEH"), "h");
         },
         [](FrmImportExport& w) {
             T::scegliMisure(w, {});
             EXPECT_FALSE(w.findChild<XPButton*>("CMBImport")->isEnabled());
             T::vaiA(w, w.Dir1()->Path(), "N");
             // N has a proper header and could be imported, yet Return on it must not bring it
             // into the archive.
             w.Dir1Tasto(Qt::Key_Return);
         },
         [](T& t) {
             EXPECT_EQ(t.cartelle(t.sweep()), (QStringList{"A", "B", "C"}));
         }},
    };
    for (const Scenario& s : scenari) {
        SCOPED_TRACE(s.nome);
        // The framework has already called SetUp once, so each round first undoes the previous
        // one; the last SetUp is undone by the framework after the test.
        TearDown();
        ASSERT_TRUE(QDir(dir.path()).removeRecursively());
        // Made again at the same path, because the QTemporaryDir objects keep pointing to it.
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        ASSERT_TRUE(QDir(altrove.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(altrove.path()));
        SetUp();
        misuraSemplice("A");
        misuraSemplice("B", -7000);
        misuraSemplice("C", -6000);
        ASSERT_NO_FATAL_FAILURE(entra());
        // The window starts from this stored path, which is why the scenarios can take
        // Dir1()->Path() as the other place.
        core::g::UltimiPercorsiRec.Percorso[core::PathSlotImportExport] = altrove.path() + "/";
        core::SalvaFilePTH();
        if (s.prepara)
            s.prepara(*this);
        finestra(s.modo, s.fai);
        // A queued answer that no box asked for fails the scenario, so each expectation also
        // proves that its question came.
        fakeDialogs().verifyAllConsumed();
        s.verifica(*this);
    }
}

TEST_F(ImportExportTest, ClearTickedStaysForTheNextStart) {
    misuraSemplice("A");
    ASSERT_NO_FATAL_FAILURE(entra());
    // No step closes the window, so finestra leaves it with Exit; the tick must be on disk by
    // then.
    finestra(1, [](FrmImportExport& w) { ImportExportTest::spunta(w, true); });
    const QString eam = dir.path() + "/Panels/Untitled.EAM";
    EXPECT_EQ(Leggi(eam).at(program_tests::eam::CancellaImpExp), 1);
    // Cleared in memory, so that only the file read next can bring the tick back.
    core::g::ParComuniRec.CancellaImpExp = 0;
    core::CaricaFileEAM(eam);
    // Opened as Import although the box was ticked in Export: both modes share the one setting.
    finestra(0, [](FrmImportExport& w) {
        EXPECT_TRUE(w.findChild<XPCheck*>("CHKClear")->isChecked());
        EXPECT_EQ(w.windowTitle(), " Import");
        EXPECT_TRUE(w.findChild<XPButton*>("CMBImport")->isVisible());
        EXPECT_FALSE(w.findChild<XPButton*>("CMBExport")->isVisible());
    });
}

} // namespace
} // namespace archive::testing
