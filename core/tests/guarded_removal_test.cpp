/*
 * Runs the guarded removals on a temporary tree with two halves: "program", which becomes the base
 * folder, and "own", the operator's folder outside it. Links planted below program/Sweep lead into
 * "own", so a removal that followed one would destroy files there, and expectOwnFolderWhole()
 * reads them back to show that none did. A call takes an area and a path, and its result converts
 * to bool, with a reason in motivo and a flag, collegamento, for a link met in the folder's place.
 */
#include "core/guarded_removal.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::AreaProgramma;
using platform::NamePattern;

// A program folder whose archive holds a link to a folder of the operator's own: every removal
// that goes near it must leave that folder byte for byte.
class GuardedRemoval : public ::testing::Test {
public:
    // Folders come first, since write() does not create parents, and links last, when their
    // targets exist. The links stand for a whole measure folder, a result file and a sub-folder
    // inside a real measure.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // DirBase carries a closing slash while base() does not, so sweep() adds its own.
        core::g::DirBase = base() + QLatin1Char('/');
        QDir(base()).mkpath("Sweep/M/Limits");
        QDir(base()).mkpath("Panels");
        QDir(root.path()).mkpath("own/Limits");
        write("own/thesis.doc", "chapter one");
        write("own/Bench.ZEH", "header");
        write("own/Limits/keep.VSL", "limit");
        write("program/Sweep/M/M.ZEH", "measure");
        write("program/Sweep/M/Limits/EN55022.VSL", "copy");
        link(root.filePath("own"), "program/Sweep/Bench");
        link(root.filePath("own/thesis.doc"), "program/Sweep/M/M.RS0");
        link(root.filePath("own/Limits"), "program/Sweep/M/Factors");
    }
    // The tree is deleted with the fixture, so the global must not go on naming it for later
    // tests.
    void TearDown() override { core::g::DirBase.clear(); }

    QString base() const { return root.filePath("program"); }
    QString sweep(const QString& rest) const { return base() + "/Sweep/" + rest; }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(root.filePath(name));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void link(const QString& target, const QString& name) {
        ASSERT_TRUE(QFile::link(target, root.filePath(name)));
    }
    // QFileInfo::exists() follows a link and is false when the target is gone, so isSymLink() is
    // asked as well to see the link itself.
    bool exists(const QString& name) const {
        return QFileInfo(root.filePath(name)).exists() ||
               QFileInfo(root.filePath(name)).isSymLink();
    }
    // Compares the bytes of these three files only. A file added to "own" does not show here, so a
    // test that might create one checks its path itself.
    void expectOwnFolderWhole() const {
        const std::pair<const char*, QByteArray> files[] = {{"own/thesis.doc", "chapter one"},
                                                            {"own/Bench.ZEH", "header"},
                                                            {"own/Limits/keep.VSL", "limit"}};
        for (const auto& [name, bytes] : files) {
            QFile f(root.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
            EXPECT_EQ(f.readAll(), bytes) << name;
        }
    }

    // Public like the rest of the fixture, because the lambdas of the case table reach it through
    // a GuardedRemoval reference.
    QTemporaryDir root;
};

TEST_F(GuardedRemoval, ALinkedMeasureFolderIsRefusedOrOnlyTheLinkGoes) {
    // Without a third argument a folder that is a link is refused and left in place; collegamento
    // tells the caller that the link was the cause.
    const core::EsitoRimozione refused =
        core::RimuoviAlberoInArea(AreaProgramma::Sweep, sweep("Bench"));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.collegamento);
    EXPECT_TRUE(refused.motivo.contains("Bench")) << refused.motivo.toStdString();
    EXPECT_TRUE(exists("program/Sweep/Bench"));
    expectOwnFolderWhole();

    // With SoloCollegamento the same call succeeds, but takes away just the link and leaves its
    // target untouched.
    EXPECT_TRUE(core::RimuoviAlberoInArea(AreaProgramma::Sweep, sweep("Bench"),
                                          core::SeCollegamento::SoloCollegamento));
    EXPECT_FALSE(exists("program/Sweep/Bench"));
    expectOwnFolderWhole();
}

TEST_F(GuardedRemoval, AMeasureFolderGoesWholeAndItsLinksGoAsLinks) {
    // M holds a link to a file and a link to a folder beside its real content. The recursion has
    // to unlink both without descending, or thesis.doc and keep.VSL would be lost.
    EXPECT_TRUE(core::RimuoviAlberoInArea(AreaProgramma::Sweep, sweep("M")));
    EXPECT_FALSE(exists("program/Sweep/M"));
    EXPECT_TRUE(QDir(base() + "/Sweep").exists());
    expectOwnFolderWhole();
    // Gone already: nothing to do.
    EXPECT_TRUE(core::RimuoviAlberoInArea(AreaProgramma::Sweep, sweep("M")));
}

TEST_F(GuardedRemoval, NothingOutsideTheNamedAreaOrThroughALinkIsRemoved) {
    struct Case {
        const char* what;
        core::EsitoRimozione (*remove)(const GuardedRemoval&);
    };
    const Case cases[] = {
        {"a file through the linked folder",
         [](const GuardedRemoval& t) {
             // The file exists and the path starts inside the area, but Bench on the way is a
             // link.
             return core::RimuoviFileInArea(AreaProgramma::Sweep, t.sweep("Bench/thesis.doc"));
         }},
        {"a climb out with ..",
         [](const GuardedRemoval& t) {
             // From program/Sweep two steps up reach the root, so this names own/thesis.doc
             // although the text begins with the area's folder.
             return core::RimuoviFileInArea(AreaProgramma::Sweep, t.sweep("../../own/thesis.doc"));
         }},
        {"a file of another area",
         [](const GuardedRemoval& t) {
             // A real file of the program, refused because it lies in Sweep while the caller named
             // Panels.
             return core::RimuoviFileInArea(AreaProgramma::Panels, t.sweep("M/M.ZEH"));
         }},
        {"an absolute path elsewhere",
         [](const GuardedRemoval& t) {
             return core::RimuoviFileInArea(AreaProgramma::Sweep, t.root.filePath("own/Bench.ZEH"));
         }},
        {"the emptying of a linked copies folder",
         [](const GuardedRemoval& t) {
             // Here the link is a parent of the folder to empty; in the next case it is the folder
             // itself.
             return core::SvuotaCartellaInArea(AreaProgramma::Sweep, t.sweep("Bench/Limits"),
                                               NamePattern::wild("*.*"));
         }},
        {"the emptying of a copies folder that is a link",
         [](const GuardedRemoval& t) {
             return core::SvuotaCartellaInArea(AreaProgramma::Sweep, t.sweep("M/Factors"),
                                               NamePattern::wild("*.*"));
         }},
        {"the area's own folder",
         [](const GuardedRemoval& t) {
             return core::RimuoviAlberoInArea(AreaProgramma::Sweep, t.sweep(""));
         }},
        {"a folder as a file",
         [](const GuardedRemoval& t) {
             return core::RimuoviFileInArea(AreaProgramma::Sweep, t.sweep("M/Limits"));
         }},
        {"an empty path",
         [](const GuardedRemoval&) { return core::RimuoviFileInArea(AreaProgramma::Sweep, ""); }},
    };
    // A refusal must also explain itself, so each case checks for a reason beside the false
    // result.
    for (const Case& c : cases) {
        const core::EsitoRimozione esito = c.remove(*this);
        EXPECT_FALSE(esito) << c.what;
        EXPECT_FALSE(esito.motivo.isEmpty()) << c.what;
    }
    expectOwnFolderWhole();
    EXPECT_TRUE(exists("program/Sweep/M/M.ZEH"));
    EXPECT_TRUE(exists("program/Sweep/M/Limits"));
}

TEST_F(GuardedRemoval, AFileLinkGoesAsTheLinkAndAnEmptyingTakesOnlyWhatMatches) {
    // A link to a file needs no special permission, unlike the link to a folder above: the link
    // goes and thesis.doc stays.
    EXPECT_TRUE(core::RimuoviFileInArea(AreaProgramma::Sweep, sweep("M/M.RS0")));
    EXPECT_FALSE(exists("program/Sweep/M/M.RS0"));
    write("program/Sweep/M/Limits/B.VSL", "b");
    write("program/Sweep/M/Limits/note.txt", "keep");
    // Takes B.VSL and the EN55022.VSL made by SetUp, while note.txt does not match and stays.
    EXPECT_TRUE(core::SvuotaCartellaInArea(AreaProgramma::Sweep, sweep("M/Limits"),
                                           NamePattern::wild("*.VSL")));
    EXPECT_FALSE(exists("program/Sweep/M/Limits/B.VSL"));
    EXPECT_FALSE(exists("program/Sweep/M/Limits/EN55022.VSL"));
    EXPECT_TRUE(exists("program/Sweep/M/Limits/note.txt"));
    // Refused while note.txt is still inside; once that file is removed, the same call succeeds.
    EXPECT_FALSE(core::RimuoviCartellaVuotaInArea(AreaProgramma::Sweep, sweep("M/Limits")));
    EXPECT_TRUE(core::RimuoviFileInArea(AreaProgramma::Sweep, sweep("M/Limits/note.txt")));
    EXPECT_TRUE(core::RimuoviCartellaVuotaInArea(AreaProgramma::Sweep, sweep("M/Limits")));
    EXPECT_FALSE(exists("program/Sweep/M/Limits"));
    // A file that is not there counts as removed, as a missing folder does.
    EXPECT_TRUE(core::RimuoviFileInArea(AreaProgramma::Sweep, sweep("M/none.RS9")));
    expectOwnFolderWhole();
}

TEST_F(GuardedRemoval, AFolderToWriteIntoIsMadeRealAndALinkInItsPlaceGoesAlone) {
    // The link is replaced by an empty real folder. The call succeeds and still sets collegamento
    // and motivo, so a filled motivo does not by itself mean failure.
    const core::EsitoRimozione sostituito =
        core::CartellaRealeInArea(AreaProgramma::Sweep, sweep("Bench"));
    EXPECT_TRUE(sostituito);
    EXPECT_TRUE(sostituito.collegamento);
    EXPECT_TRUE(sostituito.motivo.contains("Bench")) << sostituito.motivo.toStdString();
    const QFileInfo bench(sweep("Bench"));
    EXPECT_TRUE(bench.isDir() && !bench.isSymLink());
    EXPECT_TRUE(QDir(sweep("Bench")).isEmpty());
    expectOwnFolderWhole();

    // A new folder with its parents, an existing one left as it is.
    const core::EsitoRimozione nuovo =
        core::CartellaRealeInArea(AreaProgramma::Sweep, sweep("N/Limits"));
    EXPECT_TRUE(nuovo && !nuovo.collegamento);
    EXPECT_TRUE(QFileInfo(sweep("N/Limits")).isDir());
    EXPECT_TRUE(core::CartellaRealeInArea(AreaProgramma::Sweep, sweep("M")));
    EXPECT_TRUE(exists("program/Sweep/M/M.ZEH"));

    // Nothing is made through a link on the way or outside the area.
    QDir(base()).mkpath("Sweep/L");
    link(root.filePath("own"), "program/Sweep/L/Via");
    // Via leads to "own", where Limits already exists, so the refusal comes from the link on the
    // way and not from a missing folder.
    EXPECT_FALSE(core::CartellaRealeInArea(AreaProgramma::Sweep, sweep("L/Via/Limits")));
    EXPECT_FALSE(core::CartellaRealeInArea(AreaProgramma::Sweep, root.filePath("own/New")));
    // A file already holds this name, so no folder can be made there and the file is kept.
    EXPECT_FALSE(core::CartellaRealeInArea(AreaProgramma::Sweep, sweep("M/M.ZEH")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("own/Limits/Limits")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("own/New")));
    expectOwnFolderWhole();
}

TEST_F(GuardedRemoval, AChosenFolderIsAnAreaOfItsOwn) {
    // Scelta turns a folder outside the program into an area, and the program's own folders then
    // lie outside it. This test removes from "own" on purpose, so it checks single paths instead
    // of calling expectOwnFolderWhole().
    const core::AreaRimozione scelta = core::AreaRimozione::Scelta(root.filePath("own"));
    EXPECT_FALSE(core::RimuoviFileInArea(scelta, sweep("M/M.ZEH")));
    // As with a named area, the root itself may not be removed, only what lies below it.
    EXPECT_FALSE(core::RimuoviAlberoInArea(scelta, root.filePath("own")));
    EXPECT_TRUE(exists("program/Sweep/M/M.ZEH"));
    EXPECT_TRUE(core::RimuoviFileInArea(scelta, root.filePath("own/Bench.ZEH")));
    EXPECT_FALSE(exists("own/Bench.ZEH"));
    EXPECT_TRUE(core::RimuoviAlberoInArea(scelta, root.filePath("own/Limits")));
    EXPECT_FALSE(exists("own/Limits"));
    EXPECT_TRUE(exists("own/thesis.doc"));
    EXPECT_FALSE(
        core::RimuoviFileInArea(core::AreaRimozione::Scelta(""), root.filePath("own/thesis.doc")));
    EXPECT_TRUE(exists("own/thesis.doc"));
}

// The folder text must match exactly, with its closing slash, its capitals and nothing in front. A
// text that names no area gives a result that tests as false.
TEST(GuardedRemovalAreas, TheFileDialogsFoldersNameTheirAreas) {
    EXPECT_EQ(core::AreaDiCartella("Panels/"), AreaProgramma::Panels);
    EXPECT_EQ(core::AreaDiCartella("Mast-Table/"), AreaProgramma::MastTable);
    EXPECT_EQ(core::AreaDiCartella("Table/"), AreaProgramma::Table);
    for (const char* altro : {"", "Panels", "panels/", "Sweep/M/", "../Panels/", "/Panels/"})
        EXPECT_FALSE(core::AreaDiCartella(altro)) << altro;
}

} // namespace
