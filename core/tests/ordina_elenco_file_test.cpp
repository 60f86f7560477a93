/*
 * Checks the order in which file lists are shown: by upper-cased name, or newest file first when
 * g::ParComuniRec.OrdinaPerData is set. OrdinaElencoFile rearranges a list of names in place,
 * while OrdineElencoFile, OrdineNomi and OrdineDate return the order as indices into the input.
 * The date tests create real files with set modification times, since the dates are read from
 * disk. A randomised test compares the two index sorts with a plain neighbour-exchange loop, which
 * defines the expected result for ties and undated entries.
 */
#include "core/globals.h"
#include "core/ordina_elenco_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace core {
namespace {

// A fixed moment, so that the expected orders do not depend on when the test runs.
const QDateTime Base = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0));

/// Creates path (and its folder) with the given modification time.
void fileAt(const QString& path, const QDateTime& time) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
    // The byte must reach the disk before the time is set; written later, on closing, it would
    // renew the modification time.
    f.flush();
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

class OrdinaElencoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
    }
    void TearDown() override { g::Reset(); }

    QTemporaryDir dir;
    QString folder;
};

struct NameCase {
    const char* what;
    QStringList names;
    // Index of the first entry that takes part in the sort; those before it keep their places.
    int first;
    QStringList sorted;
};

// The comparison goes by character code after upper-casing. "aB" and "a_b" become "AB" and "A_B",
// and B (0x42) comes before the underscore (0x5F); "_x" lands behind "Zeta" because Z is 0x5A. No
// files exist here, so the folder and extension have no bearing on the result.
TEST_F(OrdinaElencoFileTest, ByNameComparesUpperCasedCodes) {
    const NameCase cases[] = {
        {"case is ignored", {"beta", "Alpha", "gamma"}, 0, {"Alpha", "beta", "gamma"}},
        {"a fixed first entry stays", {"NONE", "Z", "A"}, 1, {"NONE", "A", "Z"}},
        {"first index beyond the list", {"b", "a"}, 5, {"b", "a"}},
        {"codes, not a natural order", {"a9", "a10"}, 0, {"a10", "a9"}},
        {"underscore after the letters",
         {"_x", "Zeta", "a_b", "aB"},
         0,
         {"aB", "a_b", "Zeta", "_x"}},
        {"equal upper-cased names keep their order",
         {"lab", "LAB", "Lab"},
         0,
         {"lab", "LAB", "Lab"}},
        {"one element", {"only"}, 0, {"only"}},
        {"no element", {}, 0, {}},
    };
    for (const NameCase& c : cases) {
        QStringList names = c.names;
        OrdinaElencoFile(names, folder, "EAM", int16_t(c.first), false);
        EXPECT_EQ(names, c.sorted) << c.what;
    }
}

struct DateCase {
    const char* what;
    /// Seconds after Base for each name's file; empty: no file.
    std::vector<std::optional<int>> ages;
    int first;
    QStringList sorted;
};

// Two neighbours change places only if both have a date and the second is newer. With ages 10, 30,
// none, 50 the first two are exchanged, but n3 cannot get past the undated n2 although it is the
// newest of all. An undated entry therefore splits the list into parts that are sorted separately.
TEST_F(OrdinaElencoFileTest, ByDateNewestFirstAndUnreadablePairsKeepTheirOrder) {
    g::ParComuniRec.OrdinaPerData = True;
    const DateCase cases[] = {
        {"newest first", {10, 30, 20}, 0, {"n1", "n2", "n0"}},
        {"a missing date stops the exchange on both sides",
         {10, std::nullopt, 30},
         0,
         {"n0", "n1", "n2"}},
        {"readable pairs still move around",
         {10, 30, std::nullopt, 50},
         0,
         {"n1", "n0", "n2", "n3"}},
        {"equal seconds keep their order", {20, 20, 20}, 0, {"n0", "n1", "n2"}},
        {"a fixed first entry stays", {std::nullopt, 10, 20}, 1, {"n0", "n2", "n1"}},
    };
    int run = 0;
    for (const DateCase& c : cases) {
        // A folder for each case, because the names n0, n1 and so on recur and a file of an
        // earlier case would date an entry meant to have none.
        const QString sub = folder + QString("case%1/").arg(run++);
        QStringList names;
        for (size_t i = 0; i < c.ages.size(); ++i) {
            names.append(QString("n%1").arg(i));
            if (c.ages[i])
                fileAt(sub + names.last() + ".VSL", Base.addSecs(*c.ages[i]));
        }
        OrdinaElencoFile(names, sub, "VSL", int16_t(c.first), false);
        EXPECT_EQ(names, c.sorted) << c.what;
    }
}

TEST_F(OrdinaElencoFileTest, PerFolderLayoutDatesTheHeaderInsideEachFolder) {
    g::ParComuniRec.OrdinaPerData = True;
    fileAt(folder + "Old/Old.ZEH", Base);
    fileAt(folder + "New/New.ZEH", Base.addSecs(60));
    fileAt(folder + "Mid/mid.zeh", Base.addSecs(30)); // found ignoring case, as listed
    // A newer stray file beside the folder does not date the measure.
    fileAt(folder + "Old.ZEH", Base.addSecs(600));
    QStringList names = {"Old", "Mid", "New"};
    // The last argument selects the layout with a folder for each measure: the entry "Old" is
    // dated by Old/Old.ZEH.
    OrdinaElencoFile(names, folder, "ZEH", 0, true);
    EXPECT_EQ(names, QStringList({"New", "Mid", "Old"}));
}

TEST_F(OrdinaElencoFileTest, TheOrderMovesACompanionAlong) {
    // Dates from the given files, names compared by name: the result is a permutation.
    fileAt(folder + "a", Base.addSecs(5));
    fileAt(folder + "b", Base.addSecs(9));
    const QStringList names = {"x", "y", "z"};
    const QStringList files = {folder + "a", QString(), folder + "b"};
    // The middle entry has no file and thus no date, so "z" stays last although its file is four
    // seconds newer than that of "x".
    EXPECT_EQ(OrdineElencoFile(names, files, 0, true), (std::vector<int>{0, 1, 2}));
    // Each result element is the old index of the entry that belongs there: "a" was at 1, "b" at 2
    // and "c" at 0.
    EXPECT_EQ(OrdineElencoFile({"c", "a", "b"}, {}, 0, false), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(OrdineElencoFile({"y", "x"}, {folder + "a", folder + "b"}, 0, true),
              (std::vector<int>{1, 0}));
}

/// The order of the neighbour-exchange passes the sort was first written with: passes until
/// one exchanges nothing, `outOfOrder(a, b)` telling whether b must come before a.
template <typename OutOfOrder>
std::vector<int> exchangePasses(int count, int first, OutOfOrder outOfOrder) {
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    // Ends because equal or undated neighbours do not count as out of order; a predicate that was
    // true for ties would exchange them forever.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        // A negative start counts as 0. Writing i + 1 < count keeps the right-hand neighbour
        // inside the list and skips the loop for zero or one entry.
        for (int i = std::max(first, 0); i + 1 < count; ++i)
            if (outOfOrder(order[size_t(i)], order[size_t(i) + 1])) {
                std::swap(order[size_t(i)], order[size_t(i) + 1]);
                exchanged = true;
            }
    }
    return order;
}

TEST(OrdineElencoFile, TheSortGivesTheOrderOfTheExchangePasses) {
    // The fixed seed makes a failing round repeatable, and SCOPED_TRACE names that round.
    std::mt19937 rng(20240301);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int count = int(rng() % 40);
        // The start can lie beyond a short list, for instance 3 with two entries, where nothing
        // may move.
        const int first = int(rng() % 4);
        // Few distinct dates and keys, so that ties are common; every sixth entry undated.
        std::vector<std::optional<qint64>> dates(static_cast<size_t>(count));
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            if (rng() % 6 != 0)
                dates[size_t(i)] = qint64(1700000000 + rng() % 8);
            // The keys are already in upper case and take 15 values, A0 to E2, so the plain
            // comparison below matches one on upper-cased names.
            keys << QString(QChar(u'A' + char16_t(rng() % 5))) + QString::number(rng() % 3);
        }
        EXPECT_EQ(OrdineDate(dates, first), exchangePasses(count, first, [&](int a, int b) {
                      return dates[size_t(a)] && dates[size_t(b)] &&
                             *dates[size_t(a)] < *dates[size_t(b)];
                  }));
        EXPECT_EQ(OrdineNomi(keys, first),
                  exchangePasses(count, first, [&](int a, int b) { return keys[a] > keys[b]; }));
    }
}

// Its speed is measured in bench/archive_sort_bench.cpp.
TEST_F(OrdinaElencoFileTest, AThousandMeasuresByDateComeNewestFirst) {
    g::ParComuniRec.OrdinaPerData = True;
    QStringList names;
    QStringList expected;
    for (int i = 0; i < 1000; ++i) {
        // Padding to four digits gives M0000 to M0999, so the names also run in the order of their
        // ages.
        const QString name = QString("M%1").arg(i, 4, 10, QChar('0'));
        names.append(name); // oldest first: the passes' worst case
        expected.prepend(name);
        fileAt(folder + name + "/" + name + ".ZEH", Base.addSecs(i));
    }
    OrdinaElencoFile(names, folder, "ZEH", 0, true);
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace core
