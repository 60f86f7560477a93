// The deletion of a measure folder of the archive, as the archive combo's Delete key, the
// file-list dialog, the import and export window and the insertion-loss give-up ask it: the
// measure's files and its three sub-folders go, the header first; whatever else the folder
// holds keeps it; a link goes as the link, and the folder of the operator's own it leads to
// stays byte for byte.

#include "core/globals.h"
#include "core/sweep_archive_list.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MeasureDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid() && own.isValid());
        core::g::DirBase = dir.path() + "/";
        for (const char* f : {"thesis.doc", "Bench.ZEH", "Bench.RS0", "Limits/keep.VSL"})
            write(own.filePath(f), f);
        ownBefore = files(own.path());
    }
    void TearDown() override {
        EXPECT_EQ(files(own.path()), ownBefore) << "the operator's own folder changed";
        core::g::DirBase.clear();
    }

    QString sweep(const QString& rest) const { return dir.path() + "/Sweep/" + rest; }
    static void write(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void link(const QString& target, const QString& at) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        ASSERT_TRUE(QFile::link(target, at));
    }
    /// Every file below `folder` with its bytes, links not followed.
    static QMap<QString, QByteArray> files(const QString& folder) {
        QMap<QString, QByteArray> found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            found.insert(f.fileName().mid(folder.size()),
                         f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
        }
        return found;
    }
    bool there(const QString& path) const {
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    }

    QTemporaryDir dir;
    QTemporaryDir own;
    QMap<QString, QByteArray> ownBefore;
};

TEST_F(MeasureDeletion, ALinkedMeasureFolderGoesAsTheLinkAlone) {
    link(own.path(), sweep("Bench"));
    const core::EsitoRimozione esito = core::CancellaCartellaMisura("Bench");
    EXPECT_TRUE(esito);
    EXPECT_TRUE(esito.collegamento);
    EXPECT_TRUE(esito.motivo.contains(sweep("Bench"))) << esito.motivo.toStdString();
    EXPECT_FALSE(there(sweep("Bench")));
}

TEST_F(MeasureDeletion, LinksInsideAMeasureGoAsLinksAndTheMeasureGoesWhole) {
    write(sweep("M/M.ZEH"), "h");
    write(sweep("M/M.RS0"), "r");
    link(own.filePath("thesis.doc"), sweep("M/Test Comment.TXT"));
    link(own.filePath("Limits"), sweep("M/Limits"));
    link(own.path(), sweep("M/Sub_Measure"));
    write(sweep("M/Factors/F.VSC"), "f");
    link(own.filePath("Bench.RS0"), sweep("M/Factors/G.VSC"));
    const core::EsitoRimozione esito = core::CancellaCartellaMisura("M");
    EXPECT_TRUE(esito) << esito.motivo.toStdString();
    EXPECT_FALSE(esito.collegamento);
    EXPECT_FALSE(there(sweep("M")));
}

TEST_F(MeasureDeletion, TheMeasuresOwnFilesGoAndAnythingElseKeepsTheFolder) {
    write(sweep("M1/M1.ZEH"), "h");
    write(sweep("M1/M1.RS0"), "a");
    write(sweep("M1/Sub_Measure/W_01^R-L1.RS0"), "b");
    write(sweep("M1/Limits/L.VSL"), "c");
    write(sweep("M1/Factors/F.VSC"), "d");
    write(sweep("M1/Other/keep"), "e");
    write(sweep("M1.VSH"), "scan table");
    write(sweep("neighbour.RS0"), "f");
    EXPECT_FALSE(core::CancellaCartellaMisura("M1"));
    EXPECT_EQ(files(sweep("M1")), (QMap<QString, QByteArray>{{"/Other/keep", "e"}}));
    EXPECT_TRUE(there(sweep("M1.VSH")));
    EXPECT_TRUE(there(sweep("neighbour.RS0")));

    for (const char* outside : {"", ".", "..", "M1/..", "../Sweep"}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(core::CancellaCartellaMisura(outside));
    }
    EXPECT_TRUE(there(sweep("M1/Other/keep")));
    EXPECT_TRUE(there(sweep("neighbour.RS0")));
}

} // namespace
