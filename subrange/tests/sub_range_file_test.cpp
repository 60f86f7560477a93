// The FSR file: its byte layout, the table it gives back, and the files it refuses.

#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "subrange/records/sub_range_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace subrange {
namespace {

/// An item's 22 bytes written by hand from the layout.
void item(QByteArray& b, int i, double start, double stop, int16_t n, float m) {
    // Items are packed without padding: 8 + 8 + 2 + 4 = 22 bytes, so item 2 starts at byte 44. The
    // caller's array must already reach past the item, as nothing here grows it.
    char* p = b.data() + 22 * i;
    qToLittleEndian(start, p);
    qToLittleEndian(stop, p + 8);
    qToLittleEndian(n, p + 16);
    qToLittleEndian(m, p + 18);
}

class SubRangeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + QLatin1Char('/');
        core::g::SubRangeRec = {};
    }
    // A message that a test queued but the code never showed fails the test here.
    void TearDown() override { platform::testing::fakeDialogs().verifyAllConsumed(); }
    // Each call overwrites the same T.FSR. The file is closed when f goes out of scope, so the
    // bytes are on disk before the caller loads the returned path.
    QString scrivi(const QByteArray& b) {
        const QString path = dir.path() + QStringLiteral("/T.FSR");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(SubRangeFileTest, ThreeBandsWriteTheGoldenBytes) {
    // Ten items of 22 bytes; the seven that the test leaves unused must be saved as zeros.
    QByteArray golden(220, '\0');
    item(golden, 0, 10, 20, 5, 6);
    item(golden, 1, 30, 100, 3, 0);
    item(golden, 2, 150.5, 230, 100, -2.25f);
    auto& t = core::g::SubRangeRec;
    t[0] = {10, 20, 5, 6};
    t[1] = {30, 100, 3, 0};
    t[2] = {150.5, 230, 100, -2.25f};
    // The test makes no Table folder, so the save has to create it.
    const QString path = dir.path() + QStringLiteral("/Table/A.FSR");
    SalvaFreqSubRange(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), golden);

    core::g::SubRangeRec = {};
    EXPECT_EQ(LeggiFileSubRange(path), EsitoCaricaSR::Caricato);
    EXPECT_EQ(core::g::SubRangeRec, t);
}

TEST_F(SubRangeFileTest, SavingOverALongerFileLeavesTheRecordAlone) {
    // Writing 220 bytes over these 300 without truncating would leave 80 old bytes at the end, and
    // a file of any length but 220 is refused on loading.
    const QString path = scrivi(QByteArray(300, '\x7f'));
    core::g::SubRangeRec[0] = {1, 2, 1, 0};
    SalvaFreqSubRange(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 220);
}

TEST_F(SubRangeFileTest, BadFilesAreRefusedAndTheTableStays) {
    const sweep::SubRangeTabRec prima{{{5, 6, 1, 0}}};
    // NaN compares false with every bound, so a check written as "below the minimum or above the
    // maximum" would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    std::vector<Caso> casi;
    casi.push_back({"empty", QByteArray()});
    casi.push_back({"short", QByteArray(219, '\0')});
    casi.push_back({"long", QByteArray(221, '\0')});
    // Gives a file of the right length whose first item alone is used, so a refusal comes from
    // that item's values and not from the size.
    auto conItem = [&](double a, double b, int16_t n, float m) {
        QByteArray x(220, '\0');
        item(x, 0, a, b, n, m);
        return x;
    };
    casi.push_back({"NaN start", conItem(nan, 20, 1, 0)});
    casi.push_back({"NaN margin", conItem(10, 20, 1, float(nan))});
    casi.push_back({"negative count", conItem(10, 20, -4, 0)});
    // One more than the 100 that the golden table loads with.
    casi.push_back({"oversized count", conItem(10, 20, 101, 0)});
    // A count of zero is refused only because the item has a range; items that are all zero load
    // as unused.
    casi.push_back({"zero count", conItem(10, 20, 0, 0)});
    casi.push_back({"start out of range", conItem(-10, 20, 1, 0)});
    casi.push_back({"stop out of range", conItem(10, 18000.5, 1, 0)});
    casi.push_back({"margin out of range", conItem(10, 20, 1, 1000)});
    for (const Caso& c : casi) {
        // Put back for each case, so that a table changed by one case cannot affect the next.
        core::g::SubRangeRec = prima;
        platform::testing::fakeDialogs().expectMsgBox(QStringLiteral("Not a valid Sub Range table"),
                                                      platform::MsgResult::OK);
        EXPECT_EQ(LeggiFileSubRange(scrivi(c.bytes)), EsitoCaricaSR::Rifiutato) << c.nome;
        EXPECT_EQ(core::g::SubRangeRec, prima) << c.nome;
        platform::testing::fakeDialogs().verifyAllConsumed();
    }
}

// No message is queued: a missing file has its own result, apart from a refused one.
TEST_F(SubRangeFileTest, AMissingFileKeepsTheTable) {
    core::g::SubRangeRec[0] = {5, 6, 1, 0};
    EXPECT_EQ(LeggiFileSubRange(dir.path() + QStringLiteral("/Table/none.FSR")),
              EsitoCaricaSR::Assente);
    EXPECT_EQ(core::g::SubRangeRec[0].FStart, 5);
}

TEST_F(SubRangeFileTest, UsedItemsAfterAnEmptyOneMoveUp) {
    QByteArray b(220, '\0');
    // Items 0 and 1 stay zero, so the only used item has to move from index 2 to 0 and leave its
    // old place empty.
    item(b, 2, 40, 50, 2, 1);
    EXPECT_EQ(LeggiFileSubRange(scrivi(b)), EsitoCaricaSR::Caricato);
    EXPECT_EQ(core::g::SubRangeRec[0], (sweep::SubRangeItemRec{40, 50, 2, 1}));
    EXPECT_EQ(core::g::SubRangeRec[2], sweep::SubRangeItemRec{});
}

} // namespace
} // namespace subrange
