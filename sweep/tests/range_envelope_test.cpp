// The envelope of earlier repetitions as a range reads its result file back: the file's whole
// records, as many as the range holds, and "no value" beyond them, whatever the file's length.

#include "core/bounded_reads.h"
#include "sweep/run/range_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using sweep::SweepLevRec;

TEST(RangeEnvelope, IsTheRangesRecordsOfTheFileAndNoValueBeyondThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("M.RS0"));
    QByteArray bytes;
    for (int16_t v : {int16_t(-4500), int16_t(-4600)})
        for (int d = 0; d < 6; ++d) {
            char le[2];
            qToLittleEndian<int16_t>(int16_t(v - d), le);
            bytes.append(le, 2);
        }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const int64_t range = core::RecordRange(1, 5, 1);
    std::vector<SweepLevRec> inviluppo;

    ASSERT_TRUE(sweep::LeggiInviluppoRange(path, range, inviluppo));
    ASSERT_EQ(inviluppo.size(), 2u + 101);
    EXPECT_EQ(inviluppo[1], (SweepLevRec{-4600, -4601, -4602, -4603, -4604, -4605}));
    EXPECT_EQ(inviluppo[2], (SweepLevRec{-20000, -20000, -20000, -20000, -20000, -20000}));

    // Gigabytes on paper (a sparse file): the range's six records are read, no more.
    ASSERT_TRUE(file.resize(qint64(3) << 30));
    ASSERT_TRUE(sweep::LeggiInviluppoRange(path, range, inviluppo));
    ASSERT_EQ(inviluppo.size(), size_t(range) + 101);
    EXPECT_EQ(inviluppo[0][0], -4500);
    EXPECT_EQ(inviluppo[2], (SweepLevRec{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(inviluppo[size_t(range)][0], -20000);

    EXPECT_TRUE(sweep::LeggiInviluppoRange(dir.filePath(QStringLiteral("none")), range, inviluppo));
    EXPECT_EQ(inviluppo.size(), 101u) << "a missing file: an empty envelope";
}

} // namespace
