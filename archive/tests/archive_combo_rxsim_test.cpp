// The archive combo and the compare box on the running program: a pick or an exactly typed
// name loads that measure, the Delete key deletes the measure named after the operator's OK,
// the compare box keeps a measure on the graph under the next ones, refuses an insertion-loss
// measure, and the program's own writes of both controls raise nothing.

#include "archive/tests/archive_mode_fixture.h"
#include "core/par_stand_file.h"
#include "graph/sweep_view_controls.h"
#include "modes/main_window_controls.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "shell/colours/colour_calls.h"

#include <QDirIterator>

namespace archive::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace eam = program_tests::eam;
namespace epn = program_tests::epn;

// Works the archive combo, its Delete key and the compare box as an operator would, and compares
// what the program then shows with what lies on disc. Each test writes its measure folders first
// and then calls entra(), because the list is filled on entry and a folder written later is not in
// it. Answers to message boxes are queued before the action that raises them. Results are read
// back from several sides: the current measure's name, the combo's text and entries, the lines
// recorded by colour, and the files below sweep(). ModoLock and shell::NomeMisuraLock are globals
// that carry the compare state from one click or pick to the next.
class ArchiveComboTest : public ArchiveModeTest {
protected:
    // Keeps the list's own order and any duplicates, so comparing it with a QStringList checks the
    // sorting as well as the names.
    QStringList voci() const {
        QStringList v;
        for (int i = 0; i < combo()->count(); ++i)
            v << combo()->itemText(i);
        return v;
    }
    /// The current measure the options file keeps for the next start.
    QString misuraSalvata() const {
        // The name sits in a fixed-length field of the file, so NomeLength bytes are cut out at
        // its offset and the blanks around the name trimmed. Reading the file rather than a
        // variable proves that the name has really been written.
        return QString::fromLatin1(
                   Leggi(dir.path() + "/Panels/Untitled.EPN").mid(epn::NomeMisura, epn::NomeLength))
            .trimmed();
    }
    // True only if all seven entries (three Save As, three Import/Export and the correlation) are
    // in the state asked for. A mixture gives false for both arguments, so menuFile(false) is not
    // the opposite of menuFile(true).
    bool menuFile(bool abilitati) const {
        for (int i = 0; i < 3; ++i)
            if (modes::mw::MNUSaveAs(i)->isEnabled() != abilitati ||
                mw::MNUImportExport(i)->isEnabled() != abilitati)
                return false;
        return mw::MNUCorrel()->isEnabled() == abilitati;
    }
};

TEST_F(ArchiveComboTest, APickLoadsTheMeasureAndKeepsItForTheNextStart) {
    misuraSemplice("Alpha", -8000);
    misuraSemplice("Beta", -6000);
    ASSERT_NO_FATAL_FAILURE(entra());
    EXPECT_EQ(voci(), QStringList({"Alpha", "Beta"}));
    // The start shows the last folder, here Beta, so Alpha is picked first to make the later pick
    // of Beta a real change.
    scegli("Alpha");
    ASSERT_EQ(corrente(), "Alpha.EST");
    EXPECT_EQ(misuraSalvata(), "Alpha.EST");

    scegli("Beta");
    EXPECT_EQ(corrente(), "Beta.EST");
    EXPECT_EQ(combo()->currentText(), "Beta");
    // A simple measure runs from 1 to 100 in steps of 1. Its 100 points are joined by 99 segments,
    // which is the count expected in the first reference colour.
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    EXPECT_EQ(misuraSalvata(), "Beta.EST");
    EXPECT_EQ(ModoLock, 0);
    EXPECT_EQ(CBXArchivioOccupato, 0);
    EXPECT_TRUE(combo()->isEnabled());
}

TEST_F(ArchiveComboTest, ATypedNameLoadsOnlyAFolderOfExactlyThatName) {
    misuraSemplice("Alpha");
    ASSERT_NO_FATAL_FAILURE(entra());
    ASSERT_EQ(corrente(), "Alpha.EST");
    // A measure written after the list was filled.
    misuraSemplice("Late", -6000);

    // Differs from the folder only in the case of its first letter. A bare check that the path
    // exists would accept it on a file system that ignores case, so the name has to be compared
    // exactly. The refused text gives way to the name of the measure still loaded.
    digita("late");
    EXPECT_EQ(corrente(), "Alpha.EST");
    EXPECT_EQ(combo()->currentText(), "Alpha");
    EXPECT_TRUE(registro.perColore.isEmpty());

    // Blanks around the name are dropped before the comparison. The folder on disc decides, not
    // the list, which still holds Alpha alone.
    digita("  Late ");
    EXPECT_EQ(corrente(), "Late.EST");
    EXPECT_EQ(combo()->currentText(), "Late");
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    // Typing never adds to the list.
    EXPECT_EQ(voci(), QStringList({"Alpha"}));
}

TEST_F(ArchiveComboTest, AMeasureWithoutResultsIsClearedAwayAndTheFirstOneShownInstead) {
    misuraSemplice("Motor");
    ASSERT_TRUE(QDir().mkpath(sweep() + "Aaa"));
    // A header with no result file beside it. Entry leaves the folder alone, as the list checked
    // below still names it; loading it is what removes it.
    ASSERT_TRUE(Scrivi(sweep() + "Aaa/Aaa.ZEH", Header({{1, 100, 1}}).bytes()));
    ASSERT_NO_FATAL_FAILURE(entra());
    ASSERT_EQ(voci(), QStringList({"Aaa", "Motor"}));
    scegli("Aaa");
    EXPECT_FALSE(QFileInfo::exists(sweep() + "Aaa"));
    EXPECT_EQ(corrente(), "Motor.EST");
    EXPECT_EQ(combo()->currentText(), "Motor");
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    // The combo names only what is left.
    EXPECT_EQ(voci(), QStringList({"Motor"}));
}

TEST_F(ArchiveComboTest, ResultsWithoutTheirHeaderAreShownAsUnreadableAndGetNoHeader) {
    misuraSemplice("Alpha");
    // A move cut short before its header came: the last folder, so the start shows it.
    const QByteArray risultati = RecordRS(puntiSemplici(-7000));
    ASSERT_TRUE(QDir().mkpath(sweep() + "Cut/Sub_Measure"));
    ASSERT_TRUE(Scrivi(sweep() + "Cut/Cut.RS0", risultati));
    ASSERT_TRUE(Scrivi(sweep() + "Cut/Sub_Measure/W_01-L1.RS0", risultati));
    // Queued before entra(), since the start itself loads Cut and raises the message.
    fakeDialogs().expectMsgBox("Failed loading\r" + sweep() + "Cut/Cut.ZEH", MsgResult::OK);
    ASSERT_NO_FATAL_FAILURE(entra());
    EXPECT_EQ(corrente(), "Cut.EST");
    EXPECT_EQ(voci(), QStringList({"Alpha", "Cut"}));
    EXPECT_FALSE(QFileInfo::exists(sweep() + "Cut/Cut.ZEH"));
    // Each load of it says so again; the folder stays as it is.
    scegli("Alpha");
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::OK);
    scegli("Cut");
    QStringList file;
    // Walks subfolders and hidden files too, so a new header or a leftover temporary file anywhere
    // below Cut would show up in the list. The iterator promises no order, hence the sort before
    // comparing.
    for (QDirIterator it(sweep() + "Cut", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        file << it.next().mid(sweep().size());
    file.sort();
    EXPECT_EQ(file, QStringList({"Cut/Cut.RS0", "Cut/Sub_Measure/W_01-L1.RS0"}));
    EXPECT_EQ(Leggi(sweep() + "Cut/Cut.RS0"), risultati);
    EXPECT_EQ(Leggi(sweep() + "Cut/Sub_Measure/W_01-L1.RS0"), risultati);
}

TEST_F(ArchiveComboTest, DeleteAsksAndOnOkRemovesTheMeasureAndShowsTheOneBefore) {
    misuraSemplice("Alpha");
    misuraSemplice("Beta");
    misuraSemplice("Gamma");
    // Lies beside the folder Gamma, not in it, so deleting the measure must leave it. The files
    // written next, in Sub_Measure and Limits, make the removal go down into subfolders.
    ASSERT_TRUE(Scrivi(sweep() + "Gamma.VSH", QByteArray("scan table")));
    ASSERT_TRUE(QDir().mkpath(sweep() + "Gamma/Sub_Measure"));
    ASSERT_TRUE(Scrivi(sweep() + "Gamma/Sub_Measure/W_01.RS0", RecordRS(puntiSemplici(-7000))));
    ASSERT_TRUE(QDir().mkpath(sweep() + "Gamma/Limits"));
    ASSERT_TRUE(Scrivi(sweep() + "Gamma/Limits/L.VSL", QByteArray("limit")));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Gamma");
    ASSERT_EQ(corrente(), "Gamma.EST");
    const QMap<QString, QByteArray> prima = Impronte(sweep());

    // Cancel comes first, against the state just taken: no file may change and Gamma stays
    // current. The same question is then answered OK.
    fakeDialogs().expectMsgBox("Are you sure you want to delete Gamma ?", MsgResult::Cancel);
    premiCanc();
    EXPECT_EQ(Impronte(sweep()), prima);
    EXPECT_EQ(corrente(), "Gamma.EST");
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls().constLast().text, "Are you sure you want to delete Gamma ?");
    EXPECT_EQ(fakeDialogs().calls().constLast().buttons, platform::MsgButtons::OKCancel);
    EXPECT_EQ(fakeDialogs().calls().constLast().icon, platform::MsgIcon::Exclamation);

    fakeDialogs().expectMsgBox("Are you sure you want to delete Gamma ?", MsgResult::OK);
    premiCanc();
    EXPECT_FALSE(QFileInfo::exists(sweep() + "Gamma"));
    EXPECT_EQ(Leggi(sweep() + "Gamma.VSH"), QByteArray("scan table"));
    EXPECT_EQ(voci(), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(corrente(), "Beta.EST");
    EXPECT_EQ(combo()->currentText(), "Beta");
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    EXPECT_EQ(misuraSalvata(), "Beta.EST");
    // The expected archive is the earlier one less the keys that begin with "Gamma/". The slash
    // matters: without it Gamma.VSH would be taken out as well, and its survival would no longer
    // be checked. Alpha and Beta must come through unchanged.
    QMap<QString, QByteArray> resto = prima;
    for (const QString& k : prima.keys())
        if (k.startsWith("Gamma/"))
            resto.remove(k);
    EXPECT_EQ(Impronte(sweep()), resto);
}

TEST_F(ArchiveComboTest, DeletingTheFirstShowsTheNewFirstAndTheOnlyOneLeavesUntitled) {
    misuraSemplice("Alpha");
    misuraSemplice("Beta");
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    ASSERT_EQ(corrente(), "Alpha.EST");
    // Alpha is at index 0 and has no entry before it, so the one that moves up into its place is
    // shown. Once Beta goes too, no measure is left and the current name falls back to
    // Untitled.EST.
    fakeDialogs().expectMsgBox("delete Alpha ?", MsgResult::OK);
    premiCanc();
    EXPECT_EQ(corrente(), "Beta.EST");
    EXPECT_EQ(voci(), QStringList({"Beta"}));
    fakeDialogs().expectMsgBox("delete Beta ?", MsgResult::OK);
    premiCanc();
    EXPECT_FALSE(QFileInfo::exists(sweep() + "Beta"));
    EXPECT_EQ(corrente(), "Untitled.EST");
}

TEST_F(ArchiveComboTest, DeleteOnATextThatIsNoListedMeasureAsksNothing) {
    misuraSemplice("Alpha");
    ASSERT_NO_FATAL_FAILURE(entra());
    const QMap<QString, QByteArray> prima = Impronte(sweep());
    // Joined to the archive's path, these texts could still reach a real folder: the empty one
    // gives the archive itself, ".." its parent, and "Alpha/../Alpha" leads back to Alpha. "alpha"
    // does so where case is ignored. The Delete key must therefore go by an exact match with a
    // list entry, never by whether a path exists.
    for (const QString& testo : {QString(), QStringLiteral(".."), QStringLiteral("alpha"),
                                 QStringLiteral("Alpha/../Alpha")}) {
        combo()->lineEdit()->setText(testo);
        premiCanc();
    }
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(Impronte(sweep()), prima);
}

TEST_F(ArchiveComboTest, LockComparesThePickedMeasuresOverTheLockedOneUntilUnlocked) {
    misuraSemplice("Alpha", -8000);
    misuraSemplice("Beta", -6000);
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    ASSERT_EQ(corrente(), "Alpha.EST");
    // The checks below tell the two measures apart by colour alone, so equal colours would make
    // them meaningless.
    ASSERT_NE(coloreRif(0), coloreConfronto(0));

    ASSERT_TRUE(picchi()->isEnabled());
    // ModoLock is 0 with no comparison, 1 while a measure is locked and 2 after the unlock. This
    // test takes it through 0, 1, 2, 1, 2 and back to 0 with the last pick.
    clickLock();
    EXPECT_TRUE(lock()->isChecked());
    EXPECT_EQ(ModoLock, 1);
    EXPECT_FALSE(picchi()->isEnabled());
    EXPECT_EQ(shell::NomeMisuraLock, "Alpha");
    EXPECT_EQ(lock()->toolTip(), "Alpha");
    EXPECT_EQ(combo()->toolTip(), "Alpha");
    EXPECT_TRUE(menuFile(false));

    scegli("Beta");
    EXPECT_EQ(corrente(), "Beta.EST");
    // The locked measure in the first colours, the compared one over it in the second.
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    EXPECT_TRUE(registro.disegnatoPer(coloreConfronto(0), 99));
    // The recorder counts lines drawn, which says nothing of one trace covering the other.
    // Counting pixels on the graph shows that both can be seen, helped by the different levels of
    // the two measures, -8000 and -6000.
    EXPECT_GT(PixelDi(grafico(), coloreRif(0)), 50);
    EXPECT_GT(PixelDi(grafico(), coloreConfronto(0)), 50);
    EXPECT_EQ(shell::SweepLockDisegnato, core::True);
    EXPECT_EQ(combo()->toolTip(), "Alpha");
    EXPECT_TRUE(menuFile(false));

    // Unlocking returns to the locked measure, Alpha, and not to Beta, which was picked last.
    clickLock();
    EXPECT_FALSE(lock()->isChecked());
    EXPECT_EQ(ModoLock, 2);
    EXPECT_EQ(combo()->currentText(), "Alpha");
    EXPECT_TRUE(shell::NomeMisuraLock.isEmpty());
    EXPECT_EQ(lock()->toolTip(), "");
    EXPECT_EQ(combo()->toolTip(), "");
    EXPECT_EQ(lock()->text(), "Compared");
    EXPECT_TRUE(menuFile(true));
    // The highest peaks are offered again for the one measure shown.
    EXPECT_TRUE(picchi()->isEnabled());
    EXPECT_TRUE(graph::mw::TBNumOFPeaks()->isEnabled());

    // Locked again after an unlock: 2 to 1.
    clickLock();
    EXPECT_EQ(ModoLock, 1);
    clickLock();
    EXPECT_EQ(ModoLock, 2);
    // A pick with the box off starts over.
    scegli("Alpha");
    EXPECT_EQ(ModoLock, 0);
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    EXPECT_EQ(registro.di(coloreConfronto(0)), 0);
}

TEST_F(ArchiveComboTest, AnInsertionLossMeasureCannotBeLockedNorCompared) {
    misuraSemplice("Alpha");
    // Only this word of the header sets Loss apart as an insertion-loss measure; its files are
    // otherwise those of a simple one.
    misuraSemplice("Loss", -6000, [](Header& h) { h.par.i16(eam::InsertionLoss, 1); });
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Loss");
    ASSERT_EQ(corrente(), "Loss.EST");
    EXPECT_FALSE(lock()->isEnabled());
    EXPECT_FALSE(lock()->isChecked());
    EXPECT_TRUE(mw::PictInsLosSweepArchive()->isVisible());
    EXPECT_TRUE(mw::PictInsLosSweepArchive()->toolTip().startsWith("Insertion Loss (Tolerance: "));

    scegli("Alpha");
    ASSERT_TRUE(lock()->isEnabled());
    EXPECT_FALSE(mw::PictInsLosSweepArchive()->isVisible());
    clickLock();
    ASSERT_EQ(ModoLock, 1);
    // The box is refused while Loss is shown, so the other way in is tried here: Alpha is locked
    // first and Loss picked over it. The lock must survive the refusal, with nothing drawn in the
    // compare colour.
    fakeDialogs().expectMsgBox("Measure not comparable", MsgResult::OK);
    scegli("Loss");
    EXPECT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(combo()->currentText(), "Alpha");
    EXPECT_EQ(corrente(), "Alpha.ZEH");
    EXPECT_TRUE(lock()->isChecked());
    EXPECT_EQ(registro.di(coloreConfronto(0)), 0);
}

TEST_F(ArchiveComboTest, TheProgramsOwnWritesOfTheBoxAndTheComboRaiseNothing) {
    misuraSemplice("Alpha");
    misuraSemplice("Beta");
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    ASSERT_EQ(corrente(), "Alpha.EST");
    // The pick of Alpha has already recorded its lines. They are cleared so that an empty record
    // at the end means that the writes below drew nothing.
    registro.perColore.clear();

    // In Qt setChecked() emits toggled() but not clicked(), and setCurrentIndex() emits
    // currentIndexChanged() but not activated(). Handlers tied to the signals that code also
    // raises would lock or load here.
    lock()->setChecked(true);
    Assesta();
    EXPECT_EQ(ModoLock, 0);
    EXPECT_TRUE(shell::NomeMisuraLock.isEmpty() || shell::NomeMisuraLock == "Alpha");
    EXPECT_EQ(lock()->toolTip(), "");
    lock()->setChecked(false);
    combo()->setCurrentIndex(1);
    combo()->setEditText("Beta");
    Assesta();
    EXPECT_EQ(corrente(), "Alpha.EST");
    EXPECT_TRUE(registro.perColore.isEmpty());
    EXPECT_EQ(ModoLock, 0);

    // The operator's click on the box after them acts once.
    clickLock();
    // Also shows that the click was handled once: a second handling would unlock again and leave
    // 2.
    EXPECT_EQ(ModoLock, 1);
}

} // namespace
} // namespace archive::testing
