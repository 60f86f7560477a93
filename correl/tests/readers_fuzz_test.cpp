// A bounded fuzz of the readers of outside bytes: the parameter file, the sweep header, the
// scan-table file, the result-file records, and the run and the preview over what they read.
// Each case starts from well-formed bytes and flips, cuts, lengthens or replaces them with a
// fixed seed; every reader must stay inside its bytes, and what it loaded must be usable.

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "correl/correl_param_rec.h"
#include "correl/correl_run.h"
#include "correl/level_records.h"
#include "correl/param_file.h"
#include "correl/preview/preview_grid.h"
#include "correl/sweep_headers.h"
#include "correl/tests/measure_bytes.h"
#include "correl/vsh_file.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <random>

namespace correl {
namespace {

using namespace correl_testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// The seeds are fixed, so a failing `caso` repeats on the next run. A new draw anywhere in a loop
// shifts the mutations of the cases after it. The result-file test runs a third of this count.
constexpr int Casi = 300;

/// Fixed-seed mutations of a well-formed file.
class Mutatore {
public:
    explicit Mutatore(uint32_t seme) : rng_(seme) {}

    // Works on a copy, so each case starts again from the well-formed bytes and damage does not
    // add up from case to case. One draw picks one of five kinds of damage.
    QByteArray operator()(const QByteArray& buono) {
        QByteArray b = buono;
        switch (int(rng_() % 5)) {
        case 0: // flipped bytes
            // Writes 1 to 16 bytes, and the same place may be hit twice. The emptiness check keeps
            // the remainder below from dividing by zero.
            for (int n = 1 + int(rng_() % 16); n > 0 && !b.isEmpty(); --n)
                b[qsizetype(rng_() % uint32_t(b.size()))] = char(rng_());
            break;
        case 1: // cut anywhere
            // The remainder is taken of size + 1, so the cut can leave nothing at all or the whole
            // file unchanged.
            b.truncate(qsizetype(rng_() % uint32_t(b.size() + 1)));
            break;
        case 2: // lengthened
            // The 1 to 64 added bytes all hold the same drawn value.
            b.append(QByteArray(qsizetype(1 + rng_() % 64), char(rng_())));
            break;
        case 3: // all garbage of the same length
            for (char& c : b)
                c = char(rng_());
            break;
        default: // extreme values at aligned places
            // Places are whole multiples of 4 that leave room for four bytes: with 10 bytes, 10 /
            // 4 = 2, so `at` is 0 or 4 and the last two bytes are not touched. Files under 4 bytes
            // are left alone.
            for (int n = 1 + int(rng_() % 8); n > 0 && b.size() >= 4; --n) {
                const qsizetype at = qsizetype(rng_() % uint32_t(b.size() / 4)) * 4;
                // Read as 32-bit floats, the first three are the two infinities and a NaN; read as
                // signed integers, the last three are the largest, the smallest and -1.
                static const uint32_t estremi[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u,
                                                   0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
                const uint32_t v = estremi[rng_() % 6];
                memcpy(b.data() + at, &v, 4);
            }
            break;
        }
        return b;
    }

    // Draws from the same generator as the mutations, so the test's own choices repeat with the
    // seed too.
    uint32_t numero() { return rng_(); }

private:
    std::mt19937 rng_;
};

// Gives each test its own temporary folder, which serves both as the current folder and as
// `DirBase`, with the measures under `Sweep`. The old current folder is noted before the change
// and restored in `TearDown`, before `dir` is destroyed, because some platforms refuse to remove a
// folder that is still current.
class ReadersFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        precedente = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        core::g::DirBase = dir.path() + "/";
        sweep = dir.path() + "/Sweep";
        ASSERT_TRUE(QDir().mkpath(sweep));
    }
    void TearDown() override {
        fakeDialogs().clear();
        QDir::setCurrent(precedente);
    }

    QTemporaryDir dir;
    QString precedente, sweep;
};

// Even cases damage the older, shorter layout and odd cases the present one. Each loads the file,
// checks the option ranges, saves, and loads again to compare byte for byte.
TEST_F(ReadersFuzzTest, TheParameterFileLoadsInRangeAndWhatIsSavedReloadsUnasked) {
    g::CorrelParamRec = {};
    ImpostaDefaultPCR(g::CorrelParamRec, dir.path());
    const QByteArray nuovo = ToBytes(g::CorrelParamRec);
    // The older layout is taken as the leading bytes of the present record.
    const QByteArray vecchio = nuovo.left(CorrelParamOldRec::Size);
    Mutatore muta(42);
    for (int caso = 0; caso < Casi; ++caso) {
        SCOPED_TRACE(caso);
        const QByteArray bytes = muta(caso % 2 ? nuovo : vecchio);
        WriteFile(dir.path() + "/DEFAULT.PCR", bytes);
        // Back to the defaults, so that nothing loaded by the case before can pass for something
        // read now.
        ImpostaDefaultPCR(g::CorrelParamRec, dir.path());
        // The question is expected just for a length that matches neither layout. The answer is
        // drawn, so both loading anyway and refusing are exercised, and what follows must hold for
        // both.
        if (bytes.size() != CorrelParamRec::Size && bytes.size() != CorrelParamOldRec::Size)
            fakeDialogs().expectMsgBox("LOAD it Anyway ?",
                                       muta.numero() % 2 ? MsgResult::Yes : MsgResult::No);
        CaricaFilePCR(CorrelParamFile);
        fakeDialogs().verifyAllConsumed();
        const CorrelParamRec& rec = g::CorrelParamRec;
        EXPECT_GE(rec.OpzioneAltezza, 0);
        EXPECT_LE(rec.OpzioneAltezza, 1);
        EXPECT_GE(rec.OpzioneDistanza, 0);
        EXPECT_LE(rec.OpzioneDistanza, 2);
        // The model's inputs come from any record without leaving their tables.
        (void)ParametriDaRecord(rec);

        // A copy is needed: `rec` refers to the global record, which the reset and the second load
        // overwrite.
        const CorrelParamRec caricato = rec;
        SalvaFilePCR(CorrelParamFile);
        // Saving writes the present layout even when the older one was loaded, so the reload meets
        // a known length and has nothing to ask.
        ASSERT_EQ(ReadFile(dir.path() + "/DEFAULT.PCR").size(), CorrelParamRec::Size);
        ImpostaDefaultPCR(g::CorrelParamRec, dir.path());
        CaricaFilePCR(CorrelParamFile);
        EXPECT_EQ(ToBytes(g::CorrelParamRec), ToBytes(caricato));
        // The one call allowed is the question of the first load; after it, a box from the save or
        // the reload would make two.
        EXPECT_TRUE(fakeDialogs().calls().size() <= 1);
        fakeDialogs().clear();
    }
}

TEST_F(ReadersFuzzTest, AnyHeaderReadsWithoutAQuestionAndPreviewsAndComparesWithinItsRows) {
    const QByteArray buono =
        Header({{30, 31, 0.25, {1, 0, 1, 0, 0, 0}}, {100, 130, 10, {1, 1, 1, 1, 1, 1}}}).bytes();
    QWidget form;
    ::FlexGrid grid{&form};
    Mutatore muta(7);
    core::ScanTabRec primo;
    core::ParComuniRec impostazioniPrimo;
    WriteMeasure(sweep, "Good", buono, {});
    // The undamaged header must load first: `primo` is the sound side of the comparisons below,
    // which are made in both orders so that a damaged table stands on either side.
    ASSERT_EQ(LeggiHeaderSweep(PercorsoHeader(core::g::DirBase, "Good"), primo, impostazioniPrimo),
              StatoHeader::Letto);
    for (int caso = 0; caso < Casi; ++caso) {
        SCOPED_TRACE(caso);
        const QByteArray bytes = muta(buono);
        WriteMeasure(sweep, "M", bytes, {});
        core::ScanTabRec tabella;
        core::ParComuniRec impostazioni;
        const QString path = PercorsoHeader(core::g::DirBase, "M");
        const StatoHeader stato = LeggiHeaderSweep(path, tabella, impostazioni);
        // Length alone decides the state. Garbage of full length still counts as read, and a
        // longer file is accepted.
        EXPECT_EQ(stato, bytes.size() >= HeaderSize ? StatoHeader::Letto : StatoHeader::Corto);
        EXPECT_EQ(ReadFile(path), bytes) << "the read leaves the header as it was";
        LeggiHeaderAnteprima(path, tabella, impostazioni);
        anteprima::CompilaGridAnteprima(grid, form, 3495, tabella, impostazioni);
        EXPECT_EQ(grid.Cols(), 13);
        (void)ConfrontaHeaderSweep(tabella, primo, path, PercorsoHeader(core::g::DirBase, "Good"));
        (void)ConfrontaHeaderSweep(primo, tabella, PercorsoHeader(core::g::DirBase, "Good"), path);
        // The calls are not cleared inside the loop, so a box raised in one case also fails the
        // cases after it.
        EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    }
}

TEST_F(ReadersFuzzTest, AnyScanTableFileGivesAWholeRecordOrLeavesTheSlot) {
    QByteArray buono(ScanVSHRec::Size, 0);
    buono[0] = 3;
    Mutatore muta(11);
    for (int caso = 0; caso < Casi; ++caso) {
        SCOPED_TRACE(caso);
        const QByteArray bytes = muta(buono);
        WriteFile(dir.path() + "/M.VSH", bytes);
        g::TabScanVSH = {};
        // A marker that differs from the default 0, so a failed read that cleared or half filled
        // the slot would show.
        g::TabScanVSH[1].NumeroScan = -7;
        const bool letto = LeggiRecordVSH(dir.path() + "/M.VSH", 1);
        // Longer files are accepted and their extra bytes ignored; a file even one byte short is
        // refused.
        EXPECT_EQ(letto, bytes.size() >= ScanVSHRec::Size);
        if (letto)
            EXPECT_EQ(g::TabScanVSH[1].NumeroScan, ScanVSHFromBytes(bytes)->NumeroScan);
        else
            EXPECT_EQ(g::TabScanVSH[1].NumeroScan, -7);
        EXPECT_EQ(ReadFile(dir.path() + "/M.VSH"), bytes);
    }
}

// Each case damages six files, a header and a result file for each of X, Y and Z. It counts the
// records that can be read from X, runs the correlation over all three, then checks the sizes of
// the output and that the result files read are unchanged.
TEST_F(ReadersFuzzTest, AnyResultFileGivesItsWholeRecordsAndTheRunWritesWholeRecords) {
    const QByteArray header =
        Header({{30, 31, 0.25, {1, 1, 1, 1, 1, 1}}, {0, 130, 10, {1, 0, 0, 0, 0, 0}}}).bytes();
    std::vector<Livelli> punti;
    // Five records of six 16-bit levels, 12 bytes each, with both ends of the 16-bit range among
    // them.
    for (int k = 0; k < 5; ++k)
        punti.push_back({int16_t(3000 + k), -20000, 0, 32767, -32768, 1});
    const QByteArray buono = Points(punti);
    Mutatore muta(3);
    for (int caso = 0; caso < Casi / 3; ++caso) {
        SCOPED_TRACE(caso);
        std::array<QByteArray, 3> rs;
        for (int i = 0; i < 3; ++i) {
            rs[size_t(i)] = muta(buono);
            WriteMeasure(sweep, QString("XYZ"[i]), muta(header), {{0, rs[size_t(i)]}});
        }
        LettoreRisultati lettore(sweep + "/X/X.RS0");
        std::size_t n = 0;
        while (lettore.Prossimo())
            ++n;
        // A partial record at the end is not counted: 60 bytes lengthened by 20 make 80, and 80 /
        // 12 gives 6 records with 8 bytes left over.
        EXPECT_EQ(n, std::size_t(rs[0].size() / 12));
        EXPECT_EQ(SweepLevRecsFromBytes(rs[0]).size(), n);

        g::CorrelParamRec = {};
        g::CorrelParamRec.AltezzaSetto = 1;
        // The height is 0, 0.4 or 0.8, and the two options below stay in the ranges the parameter
        // file's loader keeps, 0 to 1 and 0 to 2.
        g::CorrelParamRec.AltezzaEUT = float(muta.numero() % 3) * 0.4f;
        g::CorrelParamRec.OpzioneAltezza = int16_t(muta.numero() % 2);
        g::CorrelParamRec.OpzioneDistanza = int16_t(muta.numero() % 3);
        core::ScanTabRec x;
        core::ParComuniRec impostazioni;
        // The state is not checked, because the run must also cope with the row count left by a
        // header that is too short.
        LeggiHeaderSweep(PercorsoHeader(core::g::DirBase, "X"), x, impostazioni);
        // A progress bar that ignores its calls, so the run needs no window.
        class Nessuna : public BarraAvanzamento {
            void Visible(bool) override {}
            void ValueMin(float) override {}
            void ValueMax(float) override {}
            void Value(float) override {}
        } barra;
        // Clears the output of the case before, so the sizes checked below belong to this run.
        QDir(sweep + "/OUT").removeRecursively();
        EseguiCorrelazione(sweep + "/", "X", "Y", "Z", "OUT", x.RigheScanTab, barra);
        // Damaged input may yield no output, so a missing file passes; one that exists must hold
        // whole 12-byte records.
        for (int r = 0; r < 10; ++r) {
            const QString file = sweep + "/OUT/OUT.RS" + QString::number(r);
            if (QFileInfo::exists(file)) {
                EXPECT_EQ(ReadFile(file).size() % 12, 0) << r;
            }
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ReadFile(sweep + "/" + QString("XYZ"[i]) + "/" + QString("XYZ"[i]) + ".RS0"),
                      rs[size_t(i)]);
        EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    }
}

} // namespace
} // namespace correl
