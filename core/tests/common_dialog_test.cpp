/*
 * Drives `RichiamaCommonDialog` and `FileDialogFilters` and checks what the operator is shown,
 * what the caller gets back and what stays on disk. A test first queues the answers of the fake
 * dialogs in the order they will be asked, then makes the call and reads the recorded calls. The
 * fixture gives each of its tests a temporary program folder. The last path used lives both in
 * `g::UltimiPercorsiRec` and in a file; the checks read the file, so a choice kept only in memory
 * would fail them.
 */
#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/ultimi_percorsi.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace core {
namespace {

using platform::MsgResult;
using platform::testing::DialogKind;
using platform::testing::fakeDialogs;

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        g::UltimiPercorsiRec = {};
        ASSERT_TRUE(dir_.isValid());
        g::DirBase = dir_.path() + "/";
        // The three folders have to exist, since a remembered folder that is gone is not proposed.
        QDir().mkpath(g::DirBase + "Scan");
        QDir().mkpath(g::DirBase + "Data");
        QDir().mkpath(g::DirBase + "Click");
    }
    void TearDown() override {
        g::UltimiPercorsiRec = {};
        g::Reset();
    }

    void remember(const QString& path, int slot = PathSlotCommonDialog) {
        // Saving writes the record, not one slot, so the file is loaded first to keep what the
        // other slots hold.
        CaricaFilePTH();
        g::UltimiPercorsiRec.Percorso[slot] = path;
        SalvaFilePTH();
    }
    /// Slot as stored in the file, not as the record in memory holds it.
    QString stored(int slot = PathSlotCommonDialog) {
        QFile file(UltimiPercorsiFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The slot is trimmed so that blanks around the stored path do not count in the
        // comparison.
        return UltimiPercorsiFromBytes(file.readAll()).Percorso[slot].trimmed();
    }
    void expectCurrentFolderIsDirBase() {
        // Canonical paths on both sides, because the temporary folder may be reached through a
        // link and `DirBase` carries a closing "/".
        EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
                  QFileInfo(g::DirBase).canonicalFilePath());
    }
    // File dialogs and message boxes are counted together from 0: with one box between two file
    // dialogs, the second dialog is call 2.
    const platform::FileDialogRequest& request(int call) {
        return fakeDialogs().calls().at(call).request;
    }

    QString scan() const { return g::DirBase + "Scan/"; }
    QString data() const { return g::DirBase + "Data/"; }

    QTemporaryDir dir_;
};

TEST_F(CommonDialogTest, FirstUseStartsFromTheProposalAndRemembersTheChoice) {
    // The current folder is moved away first, so the check at the end proves that the call itself
    // set it to `DirBase`.
    QDir::setCurrent(QDir::tempPath());
    fakeDialogs().expectOpenFile(data() + "Chosen.EST");
    QString nomeFile = scan() + "Untitled.EST";
    QString nomeScelto;

    const QString c = RichiamaCommonDialog(CommonDialogOpen, "Scan table (*.EST)|*.EST|",
                                           "Open Scan", nomeFile, nomeScelto);

    EXPECT_EQ(c, data() + "Chosen.EST");
    EXPECT_EQ(nomeScelto, "Chosen.EST");
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].kind, DialogKind::OpenFile);
    EXPECT_EQ(request(0).title, "Open Scan");
    EXPECT_EQ(request(0).folder, scan());
    EXPECT_EQ(request(0).fileName, "Untitled.EST");
    EXPECT_EQ(request(0).filters, QStringList{"Scan table (*.EST)"});
    // The file is made at its full size although only one slot was chosen.
    EXPECT_EQ(QFileInfo(UltimiPercorsiFile()).size(), UltimiPercorsiFileSize);
    EXPECT_EQ(stored(), data() + "Chosen.EST");
    expectCurrentFolderIsDirBase();
}

TEST_F(CommonDialogTest, TheDialogReopensInTheLastFolderUsed) {
    struct Case {
        int16_t azione;
        const char* proposta;
        const char* nomeProposto;
    };
    // With Data/Old.EST remembered, the folder is taken over in all three cases, but the name only
    // when opening a file of the same type: a .VSL proposal keeps its own name.
    const Case cases[] = {
        // Opening a file of the same type proposes the last one again.
        {CommonDialogOpen, "Untitled.EST", "Old.EST"},
        {CommonDialogOpen, "Untitled.VSL", "Untitled.VSL"},
        // Saving keeps the caller's name, in the last folder.
        {CommonDialogSave, "Untitled.EST", "Untitled.EST"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.proposta);
        // Drops the calls of the case before, so that `request(0)` is this case's dialog.
        fakeDialogs().clear();
        remember(data() + "Old.EST");
        if (k.azione == CommonDialogOpen)
            fakeDialogs().expectOpenFile(std::nullopt);
        else
            fakeDialogs().expectSaveFile(std::nullopt);
        QString nomeFile = scan() + k.proposta;
        QString nomeScelto = "kept";

        EXPECT_EQ(RichiamaCommonDialog(k.azione, "", "T", nomeFile, nomeScelto), "");

        EXPECT_EQ(request(0).folder, data());
        EXPECT_EQ(request(0).fileName, k.nomeProposto);
        // `nomeFile` also carries a result: it returns the path that was proposed, even after
        // Cancel, while `nomeScelto` changes only with a choice.
        EXPECT_EQ(nomeFile, data() + k.nomeProposto);
        EXPECT_EQ(nomeScelto, "kept");
        // Cancel leaves the remembered path alone.
        EXPECT_EQ(stored(), data() + "Old.EST");
        expectCurrentFolderIsDirBase();
    }
}

TEST_F(CommonDialogTest, AChoiceIsRememberedForTheNextCall) {
    fakeDialogs().expectSaveFile(data() + "Report.PDF");
    QString nomeFile = scan() + "Untitled.PDF";
    QString nomeScelto;
    ASSERT_EQ(RichiamaCommonDialog(CommonDialogSave, "", "Save", nomeFile, nomeScelto),
              data() + "Report.PDF");

    fakeDialogs().expectSaveFile(std::nullopt);
    // The caller proposes Scan/ again and another type; the folder of the first save still wins,
    // and the name stays the caller's.
    nomeFile = scan() + "Untitled.TXT";
    RichiamaCommonDialog(CommonDialogSave, "", "Save", nomeFile, nomeScelto);
    EXPECT_EQ(request(1).folder, data());
    EXPECT_EQ(request(1).fileName, "Untitled.TXT");
}

TEST_F(CommonDialogTest, AFolderThatIsGoneIsNotProposed) {
    // The type matches the proposal, so the old name would be offered if its folder existed. With
    // the folder gone, neither folder nor name is taken over.
    remember(g::DirBase + "Unplugged/Old.EST");
    fakeDialogs().expectOpenFile(std::nullopt);
    QString nomeFile = scan() + "Untitled.EST";
    QString nomeScelto;

    RichiamaCommonDialog(CommonDialogOpen, "", "Open", nomeFile, nomeScelto);

    EXPECT_EQ(request(0).folder, scan());
    EXPECT_EQ(request(0).fileName, "Untitled.EST");
    EXPECT_EQ(nomeFile, scan() + "Untitled.EST");
}

TEST_F(CommonDialogTest, ClickFilesKeepTheirFolderAndAreNotRemembered) {
    // Data/ is remembered and does exist, so only the special treatment of Click files can lead
    // the dialog to Click/. The slot has to be unchanged even though this save succeeds.
    remember(data() + "Old.EST");
    fakeDialogs().expectSaveFile(g::DirBase + "Click/Run.CKR");
    QString nomeFile = g::DirBase + "Click/Untitled.CKR";
    QString nomeScelto;

    const QString c = RichiamaCommonDialog(CommonDialogSave, "", "Save", nomeFile, nomeScelto);

    EXPECT_EQ(c, g::DirBase + "Click/Run.CKR");
    EXPECT_EQ(nomeScelto, "Run.CKR");
    EXPECT_EQ(request(0).folder, g::DirBase + "Click/");
    EXPECT_EQ(stored(), data() + "Old.EST");
}

TEST_F(CommonDialogTest, OtherWindowsSlotsSurviveTheRemembering) {
    remember(data(), PathSlotImportExport);
    fakeDialogs().expectSaveFile(data() + "A.TXT");
    QString nomeFile = scan() + "Untitled.TXT";
    QString nomeScelto;
    // Another window changes its slot in the file while this one's copy is stale.
    g::UltimiPercorsiRec = {};
    QFile file(UltimiPercorsiFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A slot takes 300 bytes, so slot n starts at byte 300 * n. Writing there directly changes the
    // file behind the back of the record in memory, which was just emptied. The call has to load
    // the file again before it saves its own slot, or both other slots would be lost.
    file.seek(300 * PathSlotMastTable);
    file.write("/dev/ttyUSB0");
    file.close();

    RichiamaCommonDialog(CommonDialogSave, "", "Save", nomeFile, nomeScelto);

    EXPECT_EQ(stored(PathSlotImportExport), data());
    EXPECT_EQ(stored(PathSlotMastTable), "/dev/ttyUSB0");
    EXPECT_EQ(stored(), data() + "A.TXT");
}

TEST_F(CommonDialogTest, ANameWithPlusShowsTheDialogAgain) {
    fakeDialogs().expectSaveFile(data() + "A+B.TXT");
    fakeDialogs().expectMsgBox("Not valid name", MsgResult::OK);
    fakeDialogs().expectSaveFile(data() + "AB.TXT");
    QString nomeFile = scan() + "Untitled.TXT";
    QString nomeScelto;

    const QString c = RichiamaCommonDialog(CommonDialogSave, "", "Save Text", nomeFile, nomeScelto);

    EXPECT_EQ(c, data() + "AB.TXT");
    EXPECT_EQ(nomeScelto, "AB.TXT");
    EXPECT_EQ(fakeDialogs().calls()[1].title, "Save Text");
    // The second dialog opens in the folder of the refused choice, not in the Scan/ that the
    // caller proposed.
    EXPECT_EQ(request(2).folder, data());
}

TEST_F(CommonDialogTest, ALongSaveNameIsShortenedAndProposedAgain) {
    // 250 letters and ".TXT" make 254 characters. The name is cut to 196 letters, which with the
    // type makes 200, and the type survives the cut.
    const QString base(250, QLatin1Char('n'));
    fakeDialogs().expectSaveFile(data() + base + ".TXT");
    fakeDialogs().expectMsgBox("The name as been shortened in", MsgResult::OK);
    fakeDialogs().expectSaveFile(std::nullopt);
    QString nomeFile = scan() + "Untitled.TXT";
    QString nomeScelto;

    EXPECT_EQ(RichiamaCommonDialog(CommonDialogSave, "", "Save", nomeFile, nomeScelto), "");

    EXPECT_TRUE(fakeDialogs().calls()[1].text.contains(base.left(196)));
    EXPECT_EQ(request(2).folder, data());
    EXPECT_EQ(request(2).fileName, base.left(196) + ".TXT");
    expectCurrentFolderIsDirBase();
}

// A name to open cannot be shortened as one to save can, since the shorter name would mean a
// different file. The call ends with an empty result after the message, and no second file dialog
// is queued.
TEST_F(CommonDialogTest, ALongOpenNameIsRefused) {
    const QString chosen = data() + QString(250, QLatin1Char('n')) + ".EST";
    fakeDialogs().expectOpenFile(chosen);
    fakeDialogs().expectMsgBox("File name too long", MsgResult::OK);
    QString nomeFile = scan() + "Untitled.EST";
    QString nomeScelto;

    EXPECT_EQ(RichiamaCommonDialog(CommonDialogOpen, "", "Open", nomeFile, nomeScelto), "");
    expectCurrentFolderIsDirBase();
}

TEST_F(CommonDialogTest, SavingOntoAnExistingFileAsksFirst) {
    QFile existing(data() + "Old.TXT");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // The calls run dialog, question, dialog, question: No leads back to the dialog and Yes ends
    // the call with the path.
    fakeDialogs().expectSaveFile(data() + "Old.TXT");
    fakeDialogs().expectMsgBox("Old.TXT already exists.", MsgResult::No);
    fakeDialogs().expectSaveFile(data() + "Old.TXT");
    fakeDialogs().expectMsgBox("Do you want to replace it?", MsgResult::Yes);
    QString nomeFile = scan() + "Untitled.TXT";
    QString nomeScelto;

    EXPECT_EQ(RichiamaCommonDialog(CommonDialogSave, "", "Save", nomeFile, nomeScelto),
              data() + "Old.TXT");
    // No shows the dialog again on the name the operator chose.
    EXPECT_EQ(request(2).folder, data());
    EXPECT_EQ(request(2).fileName, "Old.TXT");
}

TEST_F(CommonDialogTest, ASaveNameTakesTheChosenTypeAndATypeNotOfferedIsTold) {
    const QString testi =
        "Text File (*.TXT)|*.TXT|Text File (*.PDF)|*.PDF|Text File (*.RTF)|*.RTF|";
    const QString immagini = "BitMap (*.BMP)|*.BMP|JPEG (*.JPG)|*.JPG|";
    struct Case {
        QString filtro;
        const char* proposta;
        const char* digitato;
        // Counted from 0: with the three text types, 2 is RTF. Without a value the operator left
        // the filter alone.
        std::optional<int> filtroScelto;
        const char* scelto;    ///< the chosen name; empty when refused
        const char* messaggio; ///< the types the refusal names
    };
    // A name without a type takes that of the chosen filter; with none chosen, that of the
    // proposal ("Trace.JPG" makes "Plot" into "Plot.JPG", though BMP comes first), else the first
    // one offered. A closing dot counts as no type, and a typed type keeps its case. Whatever
    // follows the last dot is taken as a type, so "Report_1.5MHz" is refused for "5MHz". The
    // filter "*.*" adds nothing and refuses nothing.
    const Case cases[] = {
        {testi, "WF_Trac_135", "WF_Trac_135", {}, "WF_Trac_135.TXT", ""},
        {testi, "WF_Trac_135", "WF_Trac_135", 2, "WF_Trac_135.RTF", ""},
        {testi, "WF_Time", "Time.", {}, "Time.TXT", ""},
        {immagini, "Image", "Plot", 1, "Plot.JPG", ""},
        {immagini, "Trace.JPG", "Plot", {}, "Plot.JPG", ""},
        {immagini, "Image", "Plot.bmp", {}, "Plot.bmp", ""},
        {immagini, "Image", "Plot.PNG", {}, "", "BMP or JPG"},
        {testi, "Report.PDF", "Report_1.5MHz", {}, "", "TXT, PDF or RTF"},
        {"Text File (*.PDF)|*.PDF|", "Report.PDF", "Other.RTF", {}, "", "PDF"},
        {"All (*.*)|*.*|", "Untitled", "Plain", {}, "Plain", ""},
    };
    for (const Case& k : cases) {
        fakeDialogs().clear();
        // The slot is emptied so that the case before cannot steer this one, and `stored()` below
        // can show only this case's choice.
        remember("");
        fakeDialogs().expectSaveFile(data() + k.digitato, k.filtroScelto);
        const QString rifiutato = QString(k.messaggio);
        if (!rifiutato.isEmpty())
            fakeDialogs().expectMsgBox(data() + k.digitato +
                                           "\rNot written: the file type must be " + rifiutato,
                                       MsgResult::OK);
        QString nomeFile = scan() + k.proposta;
        QString nomeScelto;
        // A refused name comes back as an empty string, without the folder.
        const QString scelto = QString(k.scelto).isEmpty() ? QString() : data() + k.scelto;
        EXPECT_EQ(
            RichiamaCommonDialog(CommonDialogSave, k.filtro, "Save As ", nomeFile, nomeScelto),
            scelto)
            << k.digitato;
        // An answer left in the queue means a dialog or a refusal that was never shown.
        fakeDialogs().verifyAllConsumed();
        if (scelto.isEmpty())
            continue;
        EXPECT_EQ(nomeScelto, k.scelto);
        EXPECT_EQ(stored(), scelto);
    }
    expectCurrentFolderIsDirBase();
}

// The list in the last argument replaces the types of the filter for the check: RTF passes
// although the filter offers PDF alone, and the refusal of DOC names the three types of the list.
TEST_F(CommonDialogTest, ACallerThatWritesMoreTypesThanItsFilterOffersTakesThem) {
    const QStringList scritti = {"TXT", "PDF", "RTF"};
    QString nomeFile = scan() + "Report.PDF";
    QString nomeScelto;
    fakeDialogs().expectSaveFile(data() + "Other.RTF");
    EXPECT_EQ(RichiamaCommonDialog(CommonDialogSave, "Text File (*.PDF)|*.PDF|", "Save As PDF",
                                   nomeFile, nomeScelto, nullptr, scritti),
              data() + "Other.RTF");
    fakeDialogs().expectSaveFile(data() + "Other.DOC");
    fakeDialogs().expectMsgBox(data() + "Other.DOC\rNot written: the file type must be TXT, PDF "
                                        "or RTF",
                               MsgResult::OK);
    EXPECT_EQ(RichiamaCommonDialog(CommonDialogSave, "Text File (*.PDF)|*.PDF|", "Save As PDF",
                                   nomeFile, nomeScelto, nullptr, scritti),
              "");
    fakeDialogs().verifyAllConsumed();
}

TEST_F(CommonDialogTest, TheReplaceQuestionIsAskedForTheNameWithItsType) {
    QFile existing(data() + "Old.TXT");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // No file "Old" exists, only "Old.TXT". The type has to be added before the file is looked
    // for; otherwise the existing file would be replaced without a question.
    fakeDialogs().expectSaveFile(data() + "Old");
    fakeDialogs().expectMsgBox("Old.TXT already exists.", MsgResult::Yes);
    QString nomeFile = scan() + "Untitled";
    QString nomeScelto;
    EXPECT_EQ(RichiamaCommonDialog(CommonDialogSave, "Text File (*.TXT)|*.TXT|", "Save", nomeFile,
                                   nomeScelto),
              data() + "Old.TXT");
}

// The text is read as pairs of description and patterns, split at "|", and a closing "|" adds no
// further filter. The patterns take the place of those in the description's brackets, with ";"
// turned into a space: "Pictures (*.bmp)" with "*.BMP;*.JPG" gives "Pictures (*.BMP *.JPG)". A
// description without patterns stays as it is.
TEST(FileDialogFiltersTest, WindowsFilterTextBecomesNameFilters) {
    struct Case {
        const char* filtro;
        QStringList filters;
    };
    const Case cases[] = {
        {"", {}},
        {"TQ70 (*.ZEH)|*.ZEH|", {"TQ70 (*.ZEH)"}},
        {"Text|*.TXT|All files (*.*)|*.*", {"Text (*.TXT)", "All files (*.*)"}},
        {"Pictures (*.bmp)|*.BMP;*.JPG|", {"Pictures (*.BMP *.JPG)"}},
        {"Lonely", {"Lonely"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FileDialogFilters(k.filtro), k.filters) << k.filtro;
}

} // namespace
} // namespace core
