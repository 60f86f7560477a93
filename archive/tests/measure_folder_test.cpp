// Names from a receiver, a file or the operator made into measure folders: hostile names never
// become a path outside Sweep/, a folder reached through a link is never cleared, and clearing
// a measure folder takes only a measure's own kinds of file.

#include "archive/exchange/measure_folder.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "archive/tests/exchange_files.h"
#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace archive::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Tries the functions that turn names into measure folders, and those that clear or remove them,
// on real files in a temporary folder. Base/ stands for the program's folder with Sweep/ in it,
// and Outside/ lies beside it as the place nothing may reach. The tests lay out files, call the
// functions and compare what is left. SetUp points the global DirBase at Base/, and sweep()
// follows it.
class MeasureFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/Base/";
        ASSERT_TRUE(QDir().mkpath(sweep()));
        ASSERT_TRUE(QDir().mkpath(fuori()));
    }
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }

    QString sweep(const QString& relativo = {}) const {
        return core::g::DirBase + "Sweep/" + relativo;
    }
    QString fuori(const QString& relativo = {}) const {
        return dir.path() + "/Outside/" + relativo;
    }
    static void scrivi(const QString& path, const QByteArray& bytes = "x") {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(ScriviFile(path, bytes));
    }
    /// Every file below `cartella`, by its path below it.
    static QStringList file(const QString& cartella) {
        // Hidden files are listed too, but folders behind a link are not entered. `cartella` must
        // end with a slash for the paths to come out relative, and sorting is needed because the
        // iterator promises no order.
        QStringList trovati;
        QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            trovati << it.next().mid(cartella.size());
        trovati.sort();
        return trovati;
    }

    QTemporaryDir dir;
};

TEST_F(MeasureFolderTest, AHostileNameIsNoFolder) {
    // The backslash and the colon are refused on each platform, not only where they separate
    // paths. The name with a zero byte needs its length given, or it would end at "a".
    const QString ostili[] = {"",
                              "   ",
                              ".",
                              "..",
                              " .. ",
                              "a/b",
                              "../Outside",
                              "..\\x",
                              "C:x",
                              "a\nb",
                              QString::fromLatin1("a\0b", 3),
                              QString(QChar(0x7f)),
                              QString("\t")};
    for (const QString& n : ostili) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_TRUE(NomeCartellaMisura(n).isEmpty());
        EXPECT_TRUE(CartellaMisuraSicura(n).isEmpty());
        RimuoviMisura(n);
    }
    // Outer spaces are trimmed and inner ones kept; a dot inside a name is allowed, as M.v2 shows.
    EXPECT_EQ(NomeCartellaMisura(" Hall 3 "), "Hall 3");
    EXPECT_EQ(CartellaMisuraSicura("Auto_01"), sweep("Auto_01"));
    EXPECT_EQ(CartellaMisuraSicura("M.v2"), sweep("M.v2"));
}

TEST_F(MeasureFolderTest, AFolderReachedThroughALinkIsNeverCleared) {
    for (const char* f : {"Link.ZEH", "Link.RS0", "keep.txt", "Limits/L.VSL"})
        scrivi(fuori(f));
    // The trailing slash is cut off so that the link leads to the folder by its plain name.
    ASSERT_TRUE(QFile::link(fuori().chopped(1), sweep("Link")));
    EXPECT_TRUE(CartellaMisuraSicura("Link").isEmpty());
    SvuotaCartellaMisura("Link");
    RimuoviMisura("Link");
    // A measure whose Limits/ is a link keeps what the link leads to.
    scrivi(sweep("M/M.ZEH"));
    ASSERT_TRUE(QFile::link(fuori("Limits"), sweep("M/Limits")));
    SvuotaCartellaMisura("M");
    // Nothing is missing, although the files behind the link carry the names and kinds that
    // clearing would take from a real measure folder.
    EXPECT_EQ(file(fuori()), (QStringList{"Limits/L.VSL", "Link.RS0", "Link.ZEH", "keep.txt"}));
}

TEST_F(MeasureFolderTest, ClearingTakesOnlyAMeasuresOwnFiles) {
    for (const char* f : {"M.ZEH", "M.RS0", "M.RS9", "M.TM3", "M.FQ7", "Test Comment.TXT",
                          "notes.doc", "M.VSH", "Sub_Measure/W_01.RS0", "Sub_Measure/other.txt",
                          "Factors/F.VSC", "Limits/L.VSL", "Extra/x.RS0"})
        scrivi(sweep(QString("M/") + f));
    SvuotaCartellaMisura("M");
    // Extra/ is not entered even though x.RS0 is of a measure's kind, and Sub_Measure/ loses
    // W_01.RS0 but stays for the file left in it.
    EXPECT_EQ(file(sweep("M/")),
              (QStringList{"Extra/x.RS0", "M.VSH", "Sub_Measure/other.txt", "notes.doc"}));
    // Both folders are removed once their files are gone, rather than left empty.
    EXPECT_FALSE(QFileInfo::exists(sweep("M/Factors")));
    EXPECT_FALSE(QFileInfo::exists(sweep("M/Limits")));
}

// A header's name is treated as a path and cut to its last part without extension, so "a/b" gives
// b here while NomeCartellaMisura refuses it. What is still no folder name after that is refused.
TEST_F(MeasureFolderTest, ATq70HeadersNameBecomesOneFolderOfTheArchiveOrIsRefused) {
    const struct {
        QByteArray nome;
        /// The measure folder made of it; empty: refused.
        const char* cartella;
    } casi[] = {{"../Outside", "Outside"},
                {"a/b", "b"},
                {"C:\\Data\\M01.Q7S", "M01"},
                {"..", ""},
                {"x\x01y", ""},
                {"  ", ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        Q7S h;
        h.nome = c.nome;
        h.range = {{1, 150e3, 30e6, 5e6f, 1, 0.02f, 0, 0, 0, 10, 3, -1, "9 kHz-C"}};
        h.punti = 3;
        // The same file is written over in each round, so only the name inside the header changes.
        scrivi(dir.path() + "/Given/H.Q7S", h.bytes());
        // An empty name is refused without a message.
        if (!*c.cartella && c.nome.trimmed().size() > 0)
            fakeDialogs().expectMsgBox(" not valid", MsgResult::OK);
        int16_t tutti = 0;
        EXPECT_EQ(ConvertiHeaderTQ70(tutti, 0, dir.path() + "/Given/", "H.Q7S", QString()),
                  *c.cartella != 0);
        fakeDialogs().verifyAllConsumed();
        if (*c.cartella)
            EXPECT_TRUE(QFileInfo::exists(sweep(QString("%1/%1.ZEH").arg(c.cartella))));
    }
    // Three of the six names are accepted, and each leaves one header named after its folder; the
    // refused ones leave nothing behind.
    EXPECT_EQ(file(core::g::DirBase),
              (QStringList{"Sweep/M01/M01.ZEH", "Sweep/Outside/Outside.ZEH", "Sweep/b/b.ZEH"}));
    EXPECT_TRUE(file(fuori()).isEmpty());
    // Looks one level above the archive as well, where a name that climbed out would have left a
    // new entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"Base", "Given", "Outside"}));
}

} // namespace
} // namespace archive::testing
