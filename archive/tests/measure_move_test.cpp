// A measure folder put in place whole by the import and export: the copy keeps the files'
// times, a replaced destination keeps what a clearing keeps, a copy that cannot be made whole
// changes nothing, and a move across two file systems (a tmpfs and the test's folder) leaves
// the source only once the copy is in place.

#include "archive/exchange/import_export/measure_move.h"
#include "archive/tests/exchange_files.h"
#include "archive/tests/stored_files_writer.h"
#include "core/globals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace archive::testing {
namespace {

// The fixture keeps a small measure in Sweep/M below one temporary folder and a second temporary
// folder on the tmpfs. The tests run porta() and then compare the voci() maps of both sides with
// what they expect, so a lost, changed or left-over entry shows as a map difference.
class MeasureMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no path is built on a
        // folder that could not be created.
        ASSERT_TRUE(dir.isValid() && shm.isValid());
        core::g::DirBase = dir.path() + "/";
        for (auto [nome, bytes] : misura.asKeyValueRange())
            scrivi(sweep("M/") + nome, bytes);
        // ReadWrite does not truncate, so the six bytes "header" stay, and setFileTime needs an
        // open file. The time is set after the writing, which would change it, and its 123 ms
        // would expose a copy that keeps whole seconds.
        QFile header(sweep("M/M.ZEH"));
        ASSERT_TRUE(header.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.setFileTime(QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1, 123)),
                                       QFileDevice::FileModificationTime));
    }

    QString sweep(const QString& rest = {}) const { return dir.path() + "/Sweep/" + rest; }
    // The parent folders are made first, so a test can name a file in a folder that is not there
    // yet. A failed ASSERT returns from this helper, not from its caller.
    static void scrivi(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(ScriviFile(path, bytes));
    }
    /// Every entry below `cartella` (files with their bytes, folders and links by name).
    static QMap<QString, QByteArray> voci(const QString& cartella) {
        QMap<QString, QByteArray> trovate;
        // Hidden brings in the dot files, which a clearing is expected to spare. Without
        // FollowSymlinks a linked folder is listed but not entered.
        QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.nextFileInfo());
            const QString nome = info.filePath().mid(cartella.size());
            // The link test comes first because isDir() follows a link: a link to a folder would
            // otherwise be recorded as "folder" and its target would go unchecked.
            if (info.isSymLink())
                trovate.insert(nome, "-> " + info.symLinkTarget().toUtf8());
            else if (info.isDir())
                trovate.insert(nome, "folder");
            else
                trovate.insert(nome, Leggi(info.filePath()));
        }
        return trovate;
    }
    // voci() cuts off the folder's path but leaves the slash after it, so "M.ZEH" has to become
    // "/M.ZEH" before the two maps can be compared.
    static QMap<QString, QByteArray> conBarra(const QMap<QString, QByteArray>& file) {
        QMap<QString, QByteArray> c;
        for (auto [nome, bytes] : file.asKeyValueRange())
            c.insert("/" + nome, bytes);
        return c;
    }
    // The message is cleared before the call, so a text found in it afterwards comes from this
    // call and not from an earlier one.
    bool porta(const QString& da, const core::AreaRimozione& areaDa, const QString& a,
               const core::AreaRimozione& areaA, bool muovi) {
        errore.clear();
        return PortaCartellaMisura(da, areaDa, a, areaA, muovi, errore);
    }

    // Six files, three of them in sub-folders; with those three folders voci() lists nine entries.
    const QMap<QString, QByteArray> misura = {{"M.ZEH", "header"},
                                              {"M.RS0", "results"},
                                              {"Test Comment.TXT", "comment"},
                                              {"Sub_Measure/W_01.RS0", "pass"},
                                              {"Limits/L.VSL", "limit"},
                                              {"Factors/F.VSC", "factor"}};
    QTemporaryDir dir;
    QTemporaryDir shm{QStringLiteral("/dev/shm/spectrane-move-test-XXXXXX")};
    QString errore;
};

TEST_F(MeasureMoveTest, AMoveAcrossFileSystemsPutsTheWholeMeasureThereAndKeepsItsTimes) {
    const core::AreaRimozione altrove = core::AreaRimozione::Scelta(shm.path());
    // Read before the move, because the source no longer exists when the times are compared.
    const QDateTime ora = QFileInfo(sweep("M/M.ZEH")).lastModified();
    ASSERT_TRUE(porta(sweep("M"), core::AreaProgramma::Sweep, shm.filePath("M"), altrove, true))
        << errore.toStdString();
    QMap<QString, QByteArray> attese = conBarra(misura);
    for (const char* sotto : {"/Sub_Measure", "/Limits", "/Factors"})
        attese.insert(sotto, "folder");
    EXPECT_EQ(voci(shm.filePath("M")), attese);
    EXPECT_EQ(QFileInfo(shm.filePath("M/M.ZEH")).lastModified(), ora);
    EXPECT_FALSE(QFileInfo::exists(sweep("M")));
    // No folder of passage is left on either side.
    EXPECT_EQ(QDir(shm.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"M"});

    // And back into the archive, over a folder of that name.
    scrivi(sweep("M/old.RS9"), "old");
    ASSERT_TRUE(porta(shm.filePath("M"), altrove, sweep("M"), core::AreaProgramma::Sweep, true))
        << errore.toStdString();
    // The map has no "/old.RS9", so this also proves that the replaced folder's own result file is
    // gone.
    EXPECT_EQ(voci(sweep("M")), attese);
    EXPECT_FALSE(QFileInfo::exists(shm.filePath("M")));
    EXPECT_EQ(QDir(sweep()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"M"});
}

TEST_F(MeasureMoveTest, AReplacedDestinationKeepsWhatAClearingKeeps) {
    const QString d = shm.filePath("M");
    scrivi(d + "/old.txt", "an ordinary file: it goes");
    scrivi(d + "/Limits/old.VSL", "goes");
    scrivi(d + "/Limits/.keep", "hidden: stays");
    scrivi(d + "/Photos/p.jpg", "another sub-folder: stays");
    scrivi(d + "/.notes", "hidden: stays");
    // The link leads to the folder that holds the source. A clearing that went through it would
    // reach the source's files, so the link must survive as a link.
    ASSERT_TRUE(QFile::link(dir.path(), d + "/Elsewhere"));
    ASSERT_TRUE(porta(sweep("M"), core::AreaProgramma::Sweep, d,
                      core::AreaRimozione::Scelta(shm.path()), false))
        << errore.toStdString();
    QMap<QString, QByteArray> attese = conBarra(misura);
    for (const char* sotto : {"/Sub_Measure", "/Limits", "/Factors", "/Photos"})
        attese.insert(sotto, "folder");
    attese.insert("/Limits/.keep", "hidden: stays");
    attese.insert("/Photos/p.jpg", "another sub-folder: stays");
    attese.insert("/.notes", "hidden: stays");
    attese.insert("/Elsewhere", "-> " + dir.path().toUtf8());
    EXPECT_EQ(voci(d), attese);
    // A copy leaves the source as it was.
    EXPECT_EQ(voci(sweep("M")).size(), 9);
}

TEST_F(MeasureMoveTest, ACopyThatCannotBeMadeWholeChangesNothing) {
    const core::AreaRimozione altrove = core::AreaRimozione::Scelta(shm.path());
    scrivi(shm.filePath("File"), "a file where the folder would go");
    const struct {
        const char* chi;
        QString da;
        QString a;
    } casi[] = {{"a file in the destination's place", sweep("M"), shm.filePath("File")},
                {"a destination folder that does not exist", sweep("M"), shm.filePath("Missing/M")},
                {"a source that is no folder", sweep("M/M.ZEH"), shm.filePath("N")}};
    // Both pictures are taken after "File" is written and cover the whole of Sweep/ and of the
    // tmpfs folder, so a left-over folder of passage would be noticed too.
    const QMap<QString, QByteArray> sorgente = voci(sweep());
    const QMap<QString, QByteArray> destinazione = voci(shm.path());
    // The cases ask for a move, the stricter request: after a failure the source must still be
    // there in full.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chi);
        EXPECT_FALSE(porta(c.da, core::AreaProgramma::Sweep, c.a, altrove, true));
        EXPECT_FALSE(errore.isEmpty());
        EXPECT_EQ(voci(sweep()), sorgente);
        EXPECT_EQ(voci(shm.path()), destinazione);
    }
}

} // namespace
} // namespace archive::testing
