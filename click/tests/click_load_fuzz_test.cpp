// A bounded fuzz of the click file loader: files of every form mutated, truncated and extended
// with a fixed seed, each loaded and its records turned into the grids' and the details' texts.
// Nothing may crash or hang, every load succeeds and reads what its length says.
#include "click/cell_texts.h"
#include "click/click_file.h"
#include "click/click_state.h"
#include "click/tests/click_fixtures.h"
#include "platform/testing/fake_dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace click;
using namespace click::testing;

/// Every text the grids and the details would show of the records.
QStringList Testi(const ClickFreqTabRec& tab) {
    QStringList tutti;
    CompilaNomiSogliaClick();
    const std::array<float, 4> freq{FreqLqDaRecord(tab[0]), FreqLqDaRecord(tab[2]), 0, 0};
    const std::array<float, 4> tempo{TempoLqDaRecord(tab[0]), TempoLqDaRecord(tab[2]), 0, 0};
    for (int16_t r = 0; r < NumRecordClick; ++r) {
        const ClickFreqRec& rec = tab[size_t(r)];
        const bool comm = LayoutCommutazione(rec);
        tutti << RigaWorstLineSearch(rec, r, comm, NomiSogliaClick).celle
              << RigaLqCalculation(rec, r, comm, tab[2].FlagEsito, NomiSogliaClick).celle
              << RigaFinalTestReport(rec, r).celle;
        const bool mostra = ControllaTimeFinalTestRep(rec, freq, tempo);
        int n = 0;
        for (const ClickSingoloRec& c : rec.Click)
            if (c.Intervallo > 0)
                tutti << CelleDettaglio(c, ++n, DettagliConTempo, mostra);
        EXPECT_EQ(n, ContaClick(rec));
    }
    return tutti;
}

TEST(ClickLoadFuzz, MutatedAndTruncatedFilesOfEveryFormLoadAndShow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("fuzz.CKR");
    std::mt19937 caso(20240305);
    const QByteArray basi[] = {FileCompleto(7801),  FileCompleto(12601), FileCompleto(20161),
                               FileCompleto(12600), FileFixture(true),   FileFixture(false)};
    int prove = 0;
    for (const QByteArray& base : basi) {
        for (int i = 0; i < 120; ++i, ++prove) {
            QByteArray b = base;
            // Random bytes changed, among them floats made NaN or infinite by their exponent.
            const int modifiche = std::uniform_int_distribution<int>(1, 64)(caso);
            for (int m = 0; m < modifiche && !b.isEmpty(); ++m) {
                const int at = std::uniform_int_distribution<int>(0, int(b.size()) - 1)(caso);
                b[at] = char(std::uniform_int_distribution<int>(0, 255)(caso));
            }
            switch (i % 4) {
            case 0: // cut anywhere
                b.truncate(std::uniform_int_distribution<int>(0, int(b.size()))(caso));
                break;
            case 1: // bytes past the records
                b.append(QByteArray(std::uniform_int_distribution<int>(1, 200)(caso), char(0xFF)));
                break;
            case 2: // one byte either side of a length window
                b.resize(std::array<int, 8>{7799, 7800, 7900, 7901, 12599, 12600, 12700,
                                            12701}[size_t(i / 4) % 8]);
                break;
            default:
                break;
            }
            ASSERT_TRUE(scriviFile(path, b));
            SCOPED_TRACE(prove);
            ASSERT_TRUE(CaricaStrClick(path));
            EXPECT_EQ(LunghezzaFileClick, b.size());
            EXPECT_EQ(DettagliConTempo, FormaDaLunghezza(b.size()) != FormaClick::Vecchia);
            EXPECT_EQ(IntestDettagli.size(), DettagliConTempo ? 5 : 4);
            const QStringList testi = Testi(core::g::ClickFreqTab);
            EXPECT_FALSE(testi.isEmpty());
            // The same bytes load the same records (NaN fields compared by their texts).
            ASSERT_TRUE(CaricaStrClick(path));
            EXPECT_EQ(Testi(core::g::ClickFreqTab), testi);
        }
    }
    EXPECT_TRUE(platform::testing::fakeDialogs().calls().isEmpty());
    AzzeraFileClick();
}

} // namespace
