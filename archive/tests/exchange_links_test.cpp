// The archive's deletions, clearings and moves with a link planted where a measure folder or one
// of its sub-folders would be, leading to a folder of the operator's own: each caller takes the
// link away or leaves it, and never a file of that folder.

#include "archive/exchange/import_export/measure_copy.h"
#include "archive/exchange/import_export/measure_move.h"
#include "archive/exchange/measure_folder.h"
#include "archive/exchange/overwrite_check.h"
#include "archive/list/archive_list.h"
#include "archive/tests/exchange_files.h"
#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "tables/measure_lim_fac_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace archive::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Holds two temporary folders: `dir` has the archive and the other place, `own` stands for the
// operator's folder and is reached only through planted links. `SetUp` snapshots `own` in `prima`
// before a case plants anything; each case then plants its link, runs one archive call and checks
// the link's side, and the loop compares `own` with the snapshot.
class ExchangeLinksTest : public ::testing::Test {
public:
    // Also called by hand for each case, so it must work on folders a former case has used. Each
    // file of `own` holds its own relative path as content, so a file overwritten or swapped shows
    // in the comparison.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid() && own.isValid());
        core::g::Reset();
        core::g::DirBase = dir.path() + "/Base/";
        core::g::ParComuniRec.AvvisoSovrascrittura = 1;
        for (const char* f : {"thesis.doc", "Bench.ZEH", "Bench.RS0", "Limits/keep.VSL"})
            scrivi(own.filePath(f), f);
        scrivi(sweep("M/M.ZEH"), "header");
        scrivi(sweep("M/M.RS0"), "results");
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Other"));
        // Taken once the operator's files are written and before any link exists; later, a file
        // already lost would be missing from both sides of the comparison.
        prima = file(own.path());
        fakeDialogs().clear();
    }
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }

    // Reads `DirBase` at each call, so it gives the test's folder only after `SetUp` has set it.
    // The rest is appended as it is, which is why `DirBase` ends with a slash.
    QString sweep(const QString& rest = {}) const { return core::g::DirBase + "Sweep/" + rest; }
    QString altrove(const QString& rest = {}) const { return dir.path() + "/Other/" + rest; }
    static void scrivi(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(ScriviFile(path, bytes));
    }
    // Plants at `at` a link to `dentro` inside `own`; an empty `dentro` links the whole folder.
    // The parent is made first because `QFile::link` creates no folders, and `at` itself must not
    // exist yet.
    void collega(const QString& dentro, const QString& at) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        ASSERT_TRUE(QFile::link(own.filePath(dentro), at));
    }
    // Maps each real file below `cartella` to its bytes, keyed by the path after the folder, as
    // "/Bench.ZEH". Links are neither listed nor entered, so files seen through a link don't count
    // as the folder's.
    static QMap<QString, QByteArray> file(const QString& cartella) {
        QMap<QString, QByteArray> trovati;
        QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // A file that cannot be opened stays in the map as "?", so it differs from its
            // snapshot instead of looking deleted.
            trovati.insert(f.fileName().mid(cartella.size()),
                           f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
        }
        return trovati;
    }
    // `isDir` follows links and is true for a link to a folder too, so the second test is what
    // tells a real folder from a planted one.
    static bool reale(const QString& cartella) {
        return QFileInfo(cartella).isDir() && !QFileInfo(cartella).isSymLink();
    }

    QTemporaryDir dir;
    QTemporaryDir own;
    QMap<QString, QByteArray> prima;
};

// One row of the table: `chi` names the case in failure messages, `prepara` plants the links and
// files, and `fai` runs the call and checks what it left.
struct CasoScambio {
    const char* chi;
    std::function<void(ExchangeLinksTest&)> prepara;
    std::function<void(ExchangeLinksTest&)> fai;
};

TEST_F(ExchangeLinksTest, EveryCallerLeavesTheOperatorsFolderByteForByte) {
    using T = ExchangeLinksTest;
    const CasoScambio casi[] = {
        {"a download's overwrite of a linked measure: OK, and only the link goes",
         [](T& t) { t.collega("", t.sweep("Bench")); },
         [](T& t) {
             fakeDialogs().expectMsgBox("Bench Exists\n OverWrite it?", MsgResult::OK);
             int16_t tutti = 0;
             EXPECT_TRUE(ControllaSovrascritturaMisura(0, tutti, "Bench"));
             // The link has given way to a new empty folder under the same name, so what is
             // downloaded next lands in the archive and not in `own`.
             EXPECT_TRUE(T::reale(t.sweep("Bench")));
             EXPECT_TRUE(QDir(t.sweep("Bench")).isEmpty());
         }},
        {"a download's overwrite refused with Cancel",
         [](T& t) { t.collega("", t.sweep("Bench")); },
         [](T& t) {
             fakeDialogs().expectMsgBox(" OverWrite it?", MsgResult::Cancel);
             int16_t tutti = 0;
             EXPECT_FALSE(ControllaSovrascritturaMisura(0, tutti, "Bench"));
             EXPECT_TRUE(QFileInfo(t.sweep("Bench")).isSymLink());
         }},
        {"the clearing of a measure whose sub-folders are links",
         [](T& t) {
             // Three kinds of link: a sub-folder to a sub-folder, a sub-folder to the whole of
             // `own`, and a result file to a single file. The real M.ZEH and M.RS0 stand beside
             // them.
             t.collega("Limits", t.sweep("M/Limits"));
             t.collega("", t.sweep("M/Sub_Measure"));
             t.collega("Bench.RS0", t.sweep("M/M.RS1"));
         },
         [](T& t) {
             SvuotaCartellaMisura("M");
             // `file` skips links, so this proves that the measure's real files are gone and says
             // nothing on whether the links stay.
             EXPECT_TRUE(T::file(t.sweep("M")).isEmpty());
         }},
        {"a half-made download taken away under a linked name",
         [](T& t) { t.collega("", t.sweep("Bench")); },
         [](T& t) {
             RimuoviMisura("Bench");
             EXPECT_TRUE(QFileInfo(t.sweep("Bench")).isSymLink());
         }},
        {"an import that replaces a linked archive measure",
         [](T& t) {
             t.collega("", t.sweep("Bench"));
             T::scrivi(t.altrove("Bench/Bench.ZEH"), "new header");
         },
         [](T& t) {
             QString errore;
             EXPECT_TRUE(
                 PortaCartellaMisura(t.altrove("Bench"), core::AreaRimozione::Scelta(t.altrove()),
                                     t.sweep("Bench"), core::AreaProgramma::Sweep, true, errore))
                 << errore.toStdString();
             EXPECT_TRUE(T::reale(t.sweep("Bench")));
             // Only the new header may be there: had the copy gone through the link, Bench.RS0 and
             // thesis.doc would show up beside it.
             EXPECT_EQ(T::file(t.sweep("Bench")),
                       (QMap<QString, QByteArray>{{"/Bench.ZEH", "new header"}}));
         }},
        {"an export onto a linked destination", [](T& t) { t.collega("", t.altrove("M")); },
         [](T& t) {
             QString errore;
             EXPECT_TRUE(
                 PortaCartellaMisura(t.sweep("M"), core::AreaProgramma::Sweep, t.altrove("M"),
                                     core::AreaRimozione::Scelta(t.altrove()), false, errore))
                 << errore.toStdString();
             EXPECT_TRUE(T::reale(t.altrove("M")));
             // The two are M.ZEH and M.RS0; the four files of `own` would raise the count if the
             // link were still in place.
             EXPECT_EQ(T::file(t.altrove("M")).size(), 2);
         }},
        {"an export with & Clear of a measure whose Limits is a link",
         [](T& t) { t.collega("Limits", t.sweep("M/Limits")); },
         [](T& t) {
             QString errore;
             // The `true` is what sets this call apart from the plain export above: the source's
             // real files must be gone afterwards.
             EXPECT_TRUE(
                 PortaCartellaMisura(t.sweep("M"), core::AreaProgramma::Sweep, t.altrove("M"),
                                     core::AreaRimozione::Scelta(t.altrove()), true, errore))
                 << errore.toStdString();
             EXPECT_FALSE(QFileInfo::exists(t.altrove("M/Limits")));
             // The link is no file of the measure: it keeps the source folder.
             EXPECT_TRUE(QFileInfo(t.sweep("M/Limits")).isSymLink());
             EXPECT_FALSE(QFileInfo::exists(t.sweep("M/M.ZEH")));
         }},
        {"the other place's Delete of a folder whose Limits is a link",
         [](T& t) {
             T::scrivi(t.altrove("X/X.ZEH"), "h");
             t.collega("Limits", t.altrove("X/Limits"));
         },
         [](T& t) {
             CancellaFileDiMisura(core::AreaRimozione::Scelta(t.altrove()), t.altrove("X"));
             EXPECT_FALSE(QFileInfo::exists(t.altrove("X/X.ZEH")));
         }},
        {"the clearing of a current measure without results that is a link",
         [](T& t) {
             // The linked folder holds only keep.VSL and no result file, so the measure counts as
             // one without results while a file of the operator's is within reach.
             t.collega("Limits", t.sweep("Empty"));
             core::g::ParStandRec.NomeMisura = "Empty.EST";
         },
         [](T& t) {
             EXPECT_FALSE(ControlContenutoDirMeasSweep());
             EXPECT_TRUE(QFileInfo(t.sweep("Empty")).isSymLink());
         }},
        {"the limit copies of a measure whose Limits is a link",
         [](T& t) {
             t.collega("Limits", t.sweep("M/Limits"));
             T::scrivi(core::g::DirBase + "Limits/CISPR_B.VSL", "limit line");
             core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
             riga.FreqStartRiga = 1;
             riga.LimitOnRiga = 1;
             // The name is padded with blanks to 60 characters, yet the copy must be called
             // CISPR_B.VSL, so the padding may not reach the file name.
             riga.NomeLimitRiga = QStringLiteral("CISPR_B").leftJustified(60);
         },
         [](T& t) {
             EXPECT_TRUE(tables::CopiaFileLimSweep("M/"));
             EXPECT_TRUE(T::reale(t.sweep("M/Limits")));
             // keep.VSL must not appear here, and CISPR_B.VSL must not appear in `own`, which the
             // loop checks: together they show that the link was replaced before the copy.
             EXPECT_EQ(T::file(t.sweep("M/Limits")),
                       (QMap<QString, QByteArray>{{"/CISPR_B.VSL", "limit line"}}));
         }},
    };
    for (const CasoScambio& c : casi) {
        SCOPED_TRACE(c.chi);
        // The framework has already run `SetUp` once for the whole test; ending that run and
        // starting another gives each case fresh globals, dialogs and snapshot.
        TearDown();
        SetUp();
        // `dir` outlives the cases, so both trees are emptied of the last one's leftovers.
        // `removeRecursively` deletes links without following them, and as the snapshot is already
        // taken, the comparison below covers this step too. A case that writes outside these two
        // trees leaves its files to the next.
        ASSERT_TRUE(QDir(sweep()).removeRecursively() && QDir(altrove()).removeRecursively());
        scrivi(sweep("M/M.ZEH"), "header");
        scrivi(sweep("M/M.RS0"), "results");
        ASSERT_TRUE(QDir().mkpath(altrove()));
        c.prepara(*this);
        c.fai(*this);
        // Checked inside the loop so that a dialog never asked for is reported under its own
        // case's trace.
        fakeDialogs().verifyAllConsumed();
        EXPECT_EQ(file(own.path()), prima) << "the operator's own folder changed";
    }
}

} // namespace
} // namespace archive::testing
