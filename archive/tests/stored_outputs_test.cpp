// What the stored-sweep engine produces besides the traces, against measure folders written byte
// by byte: the report rows, the text export of a trace, the sub-range marks in the result file
// and the header rewrite, the shaded bands, and the labels printed into a picture of the graph.
// Every expected value is worked out from the row, line and record rules.

#include "archive/main_window_controls.h"
#include "archive/outputs/picture_prints.h"
#include "archive/outputs/report_rows.h"
#include "archive/outputs/stored_sweep_text.h"
#include "archive/outputs/sub_range.h"
#include "archive/tests/engine_fixture.h"
#include "archive/tree/tree_state.h"
#include "core/measure_files.h"
#include "graph/peak_symbol_controls.h"
#include "graph/peak_symbols.h"
#include "link/vocabulary.h"
#include "modes/main_window_controls.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/quoted_text.h"
#include "program_tests/record_layouts.h"
#include "scantab/detector_selections.h"
#include "settings/rules/model_texts.h"
#include "sweep/run/run_state.h"
#include "tables/sub_range_window.h"

#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <ostream>

namespace archive::testing {
namespace {

/// A cell after the first: the separator, then the text right-aligned in 11 characters.
QString Cella(const QString& testo, const QString& sep = QStringLiteral(",")) {
    // "40.00" gets 6 blanks, which makes 12 characters with the separator. A text of 11 characters
    // gets none.
    return sep + QString(11 - testo.size(), ' ') + testo;
}

/// The first cell, left-aligned.
QString Prima(const QString& testo) {
    // Frequencies such as " 5" bring their own leading blank, so the decimal places line up under
    // two-digit ones.
    return testo + QString(11 - testo.size(), ' ');
}

// Common ground for the output tests: a test writes result, factor, limit or position files into
// the measure folder, sets the globals that the engine reads, runs it, and compares the file, the
// report rows or the picture with values worked out by hand. Units, offsets and report settings
// are fixed here so that a stored level of 4000 reads as 40.00 dB. The state is global, so what a
// test changes beyond these defaults has to be put back in TearDown.
class StoredOutputsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Emptied before the test, so that the check in TearDown concerns this test's message
        // boxes alone.
        platform::testing::fakeDialogs().clear();
        core::g::ParComuniRec = {};
        core::g::ParComuniRec.UnitaMisura = 0;
        rxlink::OffsetUnitaRx.OffsetTotale = 0;
        core::g::ScalaGrafRec.OffsetCampioni = 0;
        // 1 separates the cells by commas; the mast-table test sets 2 for semicolons.
        core::g::ParStandRec.SeparatoreTXT = 1;
        // With a limit of 40 dB this margin lets report rows start at 34 dB.
        core::g::ParStandRec.MargineReport = 6;
        core::g::ParStandRec.DetectorReport = 0;
        settings::FacSelTab = {};
        settings::VistaDifferenza = core::False;
        CaptionNodoSel.clear();
        graph::TipoNodoMTSel = 1;
        graph::SottoTipoNodoMTSel = 0;
        ReportTracciaCorrente = core::True;
    }
    void TearDown() override {
        // Lowered here as well, so that a test that ends early cannot leave later drawings
        // rewriting result files and headers.
        sweep::RiscritturaHeaderSR = false;
        platform::testing::fakeDialogs().verifyAllConsumed();
        EngineTest::TearDown();
    }

    /// The result file of row r, its modification time 5 March 2024 14:07:09.
    void scriviRiga(int r, const std::vector<Livelli>& punti) {
        // The extension carries the row number: row 1 is stored in .RS1.
        const QString path = base() + ".RS" + QString::number(r);
        ASSERT_TRUE(Scrivi(path, RecordRS(punti)));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The time is pinned because the export prints it in its caption line and the report keeps
        // it as its date. QFile can set it only while the file is open.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                  QFileDevice::FileModificationTime));
    }
    /// The export written by the engine in report-file mode, as lines without their CR LF.
    QStringList esporta(bool conHeader = false) {
        const QString uscita = core::g::DirBase + "export.txt";
        // An output path makes the engine write the text file. The report test passes an empty
        // path and a true fourth argument instead, and then reads the rows from core::g.
        VisualizzaFileRisultati(base(), uscita, conHeader, false, 0);
        const QByteArray bytes = Leggi(uscita);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList righe = QString::fromLatin1(bytes).split("\r\n");
        // The text ends in CR LF, so the split leaves an empty item after the last line; without
        // removing it the line counts would be one too high.
        righe.removeLast();
        return righe;
    }
    /// The frame for min..max MHz, in a unit whose stored levels read as they are.
    void spazio(float min, float max) {
        // The frame is set up first and the offset cleared after it, so that the offset is 0
        // whatever the frame left there.
        cornice(min, max);
        core::g::ScalaGrafRec.OffsetCampioni = 0;
    }
    QString unita() const { return "[" + settings::DetTestoUnitaLivello() + "]"; }
    void limite(int k, const QString& nome) {
        // k counts from 0, so limite(0, ...) enables what the messages call limit 1.
        core::g::ParComuniRec.LimitOn[size_t(k)] = 1;
        core::g::ParComuniRec.NomeLimit[size_t(k)] = nome;
    }
};

TEST_F(StoredOutputsTest, TheTextExportOfTwoRangesWithTwoFactorCopiesIsWrittenLineByLine) {
    spazio(1, 30);
    riga(0, 5, 8, 1);
    riga(1, 20, 25, 1);
    // Detectors 0 and 3 are shown; they head the Peak and Avg columns.
    settings::DetVisSweep = {1, 0, 0, 1, 0, 0};
    // Listed in this order; the first title is headed by its first 11 characters.
    ASSERT_TRUE(Scrivi(cartella() + "Factors/ANTENNA_FACTOR.VSC",
                       program_tests::LimitLine({{5, 1.5}, {21, 1.5}}).bytes()));
    ASSERT_TRUE(Scrivi(cartella() + "Factors/CABLE.VSC",
                       program_tests::LimitLine({{6, -0.5}, {30, -0.5}}).bytes()));
    core::ParComuniRec& par = core::g::ParComuniRec;
    // The fields are padded with blanks and null characters, as fixed-length texts are, and the
    // expected lines show them trimmed.
    par.ReleaseSWMisura = "  Rel. SW 2.5" + QString(17, QChar(0));
    par.ReleaseFWMisura = "Rel. FW" + QString(23, ' ');
    par.TestoMisura2 = "VR41" + QString(6, QChar(0));
    par.TestoMisura1 = "12345     ";
    ASSERT_TRUE(Scrivi(core::g::DirBase + "Header.TXT", "ACME Lab\r\n"));
    // The stop records (8 and 25 MHz) end their rows unwritten.
    scriviRiga(0, {{4000, No, No, 3000, No, No},
                   {4100, No, No, No, No, No},
                   {4250, No, No, 3200, No, No},
                   {4300, No, No, 3300, No, No}});
    // The third record, 22 MHz, has a level only for detector 1, which is not shown, so the point
    // becomes an empty line.
    scriviRiga(1, {{4500, No, No, 3500, No, No},
                   {4550, No, No, No, No, No},
                   {No, 1000, No, No, No, No},
                   {4600, No, No, 3600, No, No},
                   {4700, No, No, 3700, No, No},
                   {4800, No, No, 3800, No, No}});

    // ANTENNA_FACTOR covers 5 to 21 MHz and CABLE 6 to 30 MHz. Outside its own span a factor
    // prints "---", as CABLE does at 5 MHz and ANTENNA_FAC at 23 MHz.
    const QString fa = Cella("1.50");
    const QString fc = Cella("-0.50");
    const QString no = Cella("---");
    // The second item is a lone CR: the header text is followed by CR CR LF, and splitting at CR
    // LF leaves the first CR over. Further down, the empty item before 20 MHz separates the two
    // ranges and the one before 23 MHz stands for the point without a shown level. A missing level
    // gives a blank cell, not the "---" of a factor.
    const QStringList attese = {
        "ACME Lab",
        "\r",
        "M 05/03/2024 14:07:09",
        "Rel. SW 2.5",
        "VR41   S/N: 12345",
        "",
        Prima("Frequency") + Cella("Peak") + Cella("Avg") + Cella("ANTENNA_FAC") + Cella("CABLE"),
        Prima("  [MHz]  ") + Cella(unita()) + Cella(unita()) + Cella("[dB]") + Cella("[dB]"),
        "",
        Prima(" 5") + Cella("40.00") + Cella("30.00") + fa + no,
        Prima(" 6") + Cella("41.00") + Cella("") + fa + fc,
        Prima(" 7") + Cella("42.50") + Cella("32.00") + fa + fc,
        "",
        Prima("20") + Cella("45.00") + Cella("35.00") + fa + fc,
        Prima("21") + Cella("45.50") + Cella("") + fa + fc,
        "",
        Prima("23") + Cella("46.00") + Cella("36.00") + no + fc,
        Prima("24") + Cella("47.00") + Cella("37.00") + no + fc,
    };
    EXPECT_EQ(esporta(true), attese);
    // The fields are kept as written.
    EXPECT_EQ(par.ReleaseSWMisura, "Rel. SW 2.5");
    // The export puts the trimmed text back into the global record, so the padding is gone there
    // too.
    EXPECT_EQ(par.TestoMisura2, "VR41");
    QWidget* barra = modes::mw::PBTimerSweep(0);
    // The progress bar must be hidden again and without a caption once the export has ended.
    ASSERT_NE(barra, nullptr);
    EXPECT_FALSE(barra->isVisible());
    EXPECT_EQ(barra->property("Caption").toString(), "");
    EXPECT_TRUE(registro.segmenti.empty()) << "report-file mode draws nothing";
}

TEST_F(StoredOutputsTest, AFrequencyAxisOfTheReceiverIsWrittenAsTheReceiverWroteIt) {
    spazio(0.1f, 40);
    // From start and step alone the second point would lie at 0.25 MHz. The 1.4 MHz expected below
    // proves that the .FQ7 file supplies the frequencies.
    riga(0, 0.15, 30.1, 0.1);
    settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
    // The receiver's frequencies as Singles; the stop ends the row unwritten.
    ASSERT_TRUE(Scrivi(base() + ".FQ7", ValoriFQ7({0.15f, 1.4f, 20.3f, 30.1f})));
    scriviRiga(0, {{4000, No, No, No, No, No},
                   {4100, No, No, No, No, No},
                   {4200, No, No, No, No, No},
                   {4300, No, No, No, No, No}});
    const QStringList righe = esporta();
    ASSERT_GE(righe.size(), 3);
    // Only the last three lines matter here. The whole part takes two places and the decimals stay
    // as they are, so 1.4 is not filled up to 1.40.
    EXPECT_EQ(righe.mid(righe.size() - 3),
              (QStringList{Prima(" 0.15") + Cella("40.00"), Prima(" 1.4") + Cella("41.00"),
                           Prima("20.3") + Cella("42.00")}));
}

TEST_F(StoredOutputsTest, AMastTableViewWritesOneCellPerHeadingAndItsPositions) {
    spazio(1, 30);
    riga(0, 5, 10, 1);
    settings::DetVisSweep = {1, 0, 0, 1, 0, 0};
    // Together with the node type below, this setting brings the Mast and Table columns into the
    // export.
    core::g::ParComuniRec.Accessorio = 5;
    graph::TipoNodoMTSel = 2;
    CaptionNodoSel = "Mast: 100 Table: 090";
    core::g::ParStandRec.SeparatoreTXT = 2;
    // The Avg at 7 MHz is marked as not measured and prints as a blank cell, just like a missing
    // level. At 8 MHz no detector has a level, and 10 MHz is the stop.
    scriviRiga(0, {{4000, No, No, 3000, No, No},
                   {4100, No, No, No, No, No},
                   {4200, No, No, NonMisurato, No, No},
                   {No, No, No, No, No, No},
                   {4400, No, No, 3400, No, No},
                   {4500, No, No, 3500, No, No}});
    // One position belongs to one result record, by index. The empty point at 8 MHz still uses up
    // its own, {180, 135}, so 9 MHz must show 200 and 180; skipping it without advancing would
    // shift all later positions.
    ASSERT_TRUE(
        Scrivi(cartella() + "POSMEASMT.TM0",
               RecordTM({{100, 0}, {120, 45}, {150, 90}, {180, 135}, {200, 180}, {220, 225}})));

    const QString s = ";";
    // The table angle is filled with zeros to three digits, so 0 prints as 000 and 45 as 045.
    const QStringList attese = {
        "M (Mast: 100 Table: 090) 05/03/2024 14:07:09",
        "",
        Prima("Frequency") + Cella("Peak", s) + Cella("Avg", s) + Cella("Mast", s) +
            Cella("Table", s),
        Prima("  [MHz]  ") + Cella(unita(), s) + Cella(unita(), s) + Cella("[cm]", s) +
            Cella("[Deg]", s),
        "",
        Prima(" 5") + Cella("40.00", s) + Cella("30.00", s) + Cella("100", s) + Cella("000", s),
        Prima(" 6") + Cella("41.00", s) + Cella("", s) + Cella("120", s) + Cella("045", s),
        Prima(" 7") + Cella("42.00", s) + Cella("", s) + Cella("150", s) + Cella("090", s),
    };
    QStringList righe = esporta();
    ASSERT_GE(righe.size(), 1);
    // Without a release field only the caption precedes the headings.
    EXPECT_EQ(righe.mid(0, 8), attese);
    ASSERT_EQ(righe.size(), 10);
    EXPECT_EQ(righe[8], "") << "the point without a level leaves one empty line";
    EXPECT_EQ(righe[9], Prima(" 9") + Cella("44.00", s) + Cella("34.00", s) + Cella("200", s) +
                            Cella("180", s));
}

TEST_F(StoredOutputsTest, AFactorCopyOfTheWrongLengthWarnsAndTheExportGoesOn) {
    spazio(1, 30);
    riga(0, 5, 7, 1);
    settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
    // A hundred bytes are not the length of a factor table. The column is kept all the same, with
    // "---" in its cells.
    ASSERT_TRUE(Scrivi(cartella() + "Factors/SHORT.VSC", QByteArray(100, '\1')));
    scriviRiga(0, {{4000, No, No, No, No, No}, {4100, No, No, No, No, No}, {0, 0, 0, 0, 0, 0}});
    // The answer has to be queued before the export runs, because the box comes up in the middle
    // of it.
    platform::testing::fakeDialogs().expectMsgBox(QStringLiteral("This file is not as expected"),
                                                  platform::MsgResult::OK);
    const QStringList righe = esporta();
    // Caption, empty line, two heading lines, empty line, then the points at 5 and 6 MHz; 7 MHz is
    // the stop.
    ASSERT_EQ(righe.size(), 7);
    EXPECT_EQ(righe[2], Prima("Frequency") + Cella("Peak") + Cella("SHORT"));
    EXPECT_EQ(righe[5], Prima(" 5") + Cella("40.00") + Cella("---"));
    EXPECT_EQ(righe[6], Prima(" 6") + Cella("41.00") + Cella("---"));
}

TEST_F(StoredOutputsTest, EveryFactorCopyGetsItsColumnBeyondEleven) {
    spazio(1, 30);
    riga(0, 5, 6, 1);
    settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
    // Copy k holds the constant factor k, so a swapped column shows in its value. The two-digit
    // names keep text order and number order the same: F02 comes before F10.
    for (int k = 0; k < 13; ++k)
        ASSERT_TRUE(Scrivi(cartella() + QString("Factors/F%1.VSC").arg(k, 2, 10, QChar('0')),
                           program_tests::LimitLine({{1, k}, {30, k}}).bytes()));
    scriviRiga(0, {{4000, No, No, No, No, No}, {0, 0, 0, 0, 0, 0}});
    const QStringList righe = esporta();
    ASSERT_EQ(righe.size(), 6);
    QString intestazione = Prima("Frequency") + Cella("Peak");
    QString dati = Prima(" 5") + Cella("40.00");
    for (int k = 0; k < 13; ++k) {
        intestazione += Cella(QString("F%1").arg(k, 2, 10, QChar('0')));
        dati += Cella(QString("%1.00").arg(k));
    }
    EXPECT_EQ(righe[2], intestazione);
    EXPECT_EQ(righe[5], dati);
}

// The report rows: the cases of the row rules on limit 1 at 40.00 dB and a 6 dB margin.
TEST_F(StoredOutputsTest, ReportRowsFollowTheMarginTheLimitsAndTheRowFrequency) {
    ASSERT_TRUE(Scrivi(core::g::DirBase + "Limits/L40.VSL",
                       program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
    ASSERT_TRUE(Scrivi(core::g::DirBase + "Limits/L50.VSL",
                       program_tests::LimitLine({{1, 50}, {1000, 50}}).bytes()));
    struct Punto {
        double f;
        float livello;
    };
    struct Caso {
        const char* nome;
        std::vector<int> limiti;
        bool differenza;
        std::vector<Punto> punti;
        std::vector<std::pair<double, float>> righe;
    };
    const std::vector<Caso> casi = {
        {"at the limit less the margin, and just below",
         {0},
         false,
         {{10, 34.0f}, {11, 33.99f}},
         {{10, 34.0f}}},
        {"an insertion-loss difference stays within limit plus margin",
         {0},
         true,
         {{10, 46.0f}, {11, 46.01f}},
         {{10, 46.0f}}},
        {"no limit enabled", {}, false, {{10, 60.0f}}, {}},
        {"the same frequency twice keeps the second point",
         {0},
         false,
         {{10, 35.0f}, {20, 36.0f}, {20, 37.0f}},
         {{10, 35.0f}, {20, 37.0f}}},
    };
    // Worked limits: 40 - 6 = 34, so 34.0 makes a row and 33.99 does not. For a difference the
    // bound is 40 + 6 = 46, so 46.0 makes a row and 46.01 does not.
    for (const Caso& c : casi) {
        // Limits enabled by the previous case would otherwise still apply, and the case without
        // limits would prove nothing.
        core::g::ParComuniRec.LimitOn = {};
        for (int k : c.limiti)
            limite(k, "L40");
        core::g::ParComuniRec.InsertionLoss = c.differenza ? 1 : 0;
        settings::VistaDifferenza = c.differenza ? core::True : core::False;
        RigheReport righe;
        // Has to come before the first point: it starts the run, so that the rows are counted from
        // 0 again.
        righe.IniziaLettura();
        for (const Punto& p : c.punti) {
            // Both lists get the same points, but they filter differently, as the checks after the
            // loop show.
            righe.AggiornaRigheReportSweep(p.f, p.livello, 120, 45, "data");
            righe.AggiornaRigheReportDSD(p.f, p.livello, 0, 120, 45, "data");
        }
        std::vector<std::pair<double, float>> ottenute;
        for (const RigaReportRec& r : core::g::ArrFreqLevLimRep)
            ottenute.push_back({r.Frequenza, r.Livello});
        EXPECT_EQ(ottenute, c.righe) << c.nome;
        // Without a limit the DSD list stays empty too. With one it takes points outside the
        // margin as well: its last row is at 11 MHz in the first case, although 33.99 was refused
        // by the other list.
        if (c.limiti.empty())
            EXPECT_TRUE(core::g::ArrFreqLevLimRepDSD.empty()) << c.nome;
        else
            EXPECT_EQ(core::g::ArrFreqLevLimRepDSD.back().Frequenza, c.punti.back().f) << c.nome;
    }

    // A new run starts at row 0 even at the frequency the last run ended with.
    core::g::ParComuniRec.InsertionLoss = 0;
    settings::VistaDifferenza = core::False;
    core::g::ParComuniRec.LimitOn = {};
    limite(1, "L50");
    RigheReport nuova;
    nuova.IniziaLettura();
    // 20 MHz is also where the last case ended, and a repeated frequency replaces the row before
    // it. The level passes because 50 - 6 = 44 is below 45.
    nuova.AggiornaRigheReportSweep(20, 45.0f, 7, 8, "5/3");
    ASSERT_EQ(core::g::ArrFreqLevLimRep.size(), 1u);
    const RigaReportRec& r = core::g::ArrFreqLevLimRep[0];
    EXPECT_EQ(r.Frequenza, 20);
    // A limit that is not enabled leaves 0 in its place, and the places are not moved up.
    EXPECT_EQ(r.Limite[0], 0) << "only limit 2 enabled";
    EXPECT_EQ(r.Limite[1], 50);
    EXPECT_EQ(r.Mast, 7);
    EXPECT_EQ(r.Table, 8);
    EXPECT_EQ(core::g::DataOraReport, "5/3");
}

TEST_F(StoredOutputsTest, ReportRowsReadTheMeasuresOwnFactorCopiesAndDSDRowsEveryDetector) {
    ASSERT_TRUE(Scrivi(core::g::DirBase + "Limits/L40.VSL",
                       program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
    limite(0, "L40");
    ASSERT_TRUE(Scrivi(cartella() + "Factors/ANT.VSC",
                       program_tests::LimitLine({{30, 12}, {1000, 12}}).bytes()));
    ASSERT_TRUE(Scrivi(cartella() + "Factors/EMPTY.VSC", program_tests::LimitLine({}).bytes()));
    // Slots 0, 2 and 3 are selected; slot 1 stays off and must keep the state 0.
    settings::FacSelTab.On = {1, 0, 1, 1, 0, 0, 0};
    settings::FacSelTab.Nome[0] = "ANT";
    // The blanks around the name are trimmed before the file is looked up. The expected state,
    // outside the table, shows that the file was found; a file not found gives FattoreMancante.
    settings::FacSelTab.Nome[2] = "  EMPTY  ";
    settings::FacSelTab.Nome[3] = "MISSING";
    RigheReport righe;
    righe.IniziaLettura();
    // 10 MHz lies below the factor's first point at 30 MHz, and 100 MHz lies within its span.
    for (double f : {10.0, 100.0}) {
        for (int16_t d = 0; d < 6; ++d) {
            // Detector 3 gets the value that stands for a missing level, the others 41 to 46, so
            // each place in the row can be told apart.
            const float l = d == 3 ? -200.0f : 41.0f + float(d);
            if (d == 0)
                righe.AggiornaRigheReportSweep(f, l, 0, 0, "t");
            // Six calls at one frequency fill one DSD row, a detector at a time. The two
            // frequencies therefore give two rows, not twelve.
            righe.AggiornaRigheReportDSD(f, l, d, 0, 0, "t");
        }
    }
    ASSERT_EQ(core::g::ArrFreqLevLimRep.size(), 2u);
    const auto& a10 = core::g::ArrFreqLevLimRep[0].Fattore;
    const auto& a100 = core::g::ArrFreqLevLimRep[1].Fattore;
    EXPECT_EQ(a10[0].Stato, FattoreFuoriTabella);
    EXPECT_EQ(a100[0], (FattoreRigaRec{12.0f, FattoreValido}));
    EXPECT_EQ(a10[1].Stato, 0) << "not selected";
    EXPECT_EQ(a100[2].Stato, FattoreFuoriTabella) << "an empty table";
    EXPECT_EQ(a10[3].Stato, FattoreMancante);
    EXPECT_EQ(a100[3].Stato, FattoreMancante);

    ASSERT_EQ(core::g::ArrFreqLevLimRepDSD.size(), 2u);
    const RigaReportDSDRec& dsd = core::g::ArrFreqLevLimRepDSD[1];
    EXPECT_EQ(dsd.Frequenza, 100);
    EXPECT_EQ(dsd.Livello, (std::array<float, 6>{41, 42, 43, -200, 45, 46}));
    // Detectors are stored as d + 1, also for the one whose level is -200.
    EXPECT_EQ(dsd.Detector, (std::array<int16_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dsd.Limite[0], 40);
    EXPECT_EQ(dsd.Fattore[0], (FattoreRigaRec{12.0f, FattoreValido}));
}

TEST_F(StoredOutputsTest, TheEngineReportsTheDrawnPointsFromTheirLevelsAsRead) {
    spazio(1, 100);
    riga(0, 10, 13, 1);
    ASSERT_TRUE(Scrivi(core::g::DirBase + "Limits/L40.VSL",
                       program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
    limite(0, "L40");
    // The report follows detector 3, Avg. The Peak levels of 40 and 41 dB at 11 and 12 MHz pass
    // the 34 dB bound but must not make rows.
    core::g::ParStandRec.DetectorReport = 3;
    // 13 MHz is the row's stop: no row.
    scriviRiga(0, {{3000, No, No, 3500, No, No},
                   {4000, No, No, No, No, No},
                   {4100, No, No, 3300, No, No},
                   {5000, No, No, 5000, No, No}});
    // No output file, and report rows asked for: the engine draws the trace and hands its points
    // to the report.
    VisualizzaFileRisultati(base(), QString(), false, true, 0);
    std::vector<std::pair<double, float>> righe;
    for (const RigaReportRec& r : core::g::ArrFreqLevLimRep)
        righe.push_back({r.Frequenza, r.Livello});
    const std::vector<std::pair<double, float>> attese = {{10, 35.0f}};
    EXPECT_EQ(righe, attese) << "Avg reaches 34 dB at 10 MHz only; 11 MHz has no Avg";
    // The DSD list has rows for 10, 11 and 12 MHz whatever their margin; the stop is left out here
    // too.
    ASSERT_EQ(core::g::ArrFreqLevLimRepDSD.size(), 3u);
    // The marker -20000 goes through the same division by 100 as a real level and comes out as
    // -200.
    EXPECT_EQ(core::g::ArrFreqLevLimRepDSD[1].Livello[3], -200.0f)
        << "a missing level is reported by the same formula";
    EXPECT_EQ(core::g::ArrFreqLevLimRepDSD[2].Livello[0], 41.0f);
    EXPECT_EQ(core::g::DataOraReport, "05/03/2024 14:07:09");
}

TEST_F(StoredOutputsTest, SubRangeMarksRewriteThePointsOutsideEveryWindowInPlace) {
    spazio(1, 30);
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.NumPassiFTSR = 2;
    // Detectors 0, 1 and 3 belong to the sub-range measure, while the sweep itself starts with
    // detector 0 alone.
    par.DetectorSR = {1, 1, 0, 1, 0, 0};
    core::g::FreqTabMTRec = {};
    core::g::FreqTabMTRec.Voci[0].Frequenza = 10;
    settings::DetMisuraSweep = {1, 0, 0, 0, 0, 0};
    // N = 2, step 0.01 MHz: the window is 9.98 to 10.02 MHz, and a point less than half a step
    // past either edge still lies in it.
    std::vector<Livelli> punti;
    const std::vector<double> freq = {9.97, 9.976, 9.98, 10.0, 10.024, 10.03, 10.04};
    const Livelli misurato = {4000, 4100, 4200, 4300, 4400, 4500};
    for (size_t k = 0; k < freq.size(); ++k)
        punti.push_back(misurato);
    std::vector<bool> fuori;
    // The window 9.98 to 10.02 widens by half a step, 0.005, to 9.975 and 10.025. So 9.976 and
    // 10.024 are inside, 9.97 and 10.03 outside.
    for (double f : freq)
        fuori.push_back(PuntoFuoriSR(f, 0.01));
    EXPECT_EQ(fuori, (std::vector<bool>{true, false, false, false, false, true, true}));

    const QString path = base() + ".RS0";
    ASSERT_TRUE(Scrivi(path, RecordRS(punti)));
    QFile file(path);
    // One open file serves all the calls, and being unbuffered it passes the writes straight on.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    int64_t pos = 0;
    for (size_t k = 0; k < freq.size(); ++k) {
        Livelli l = punti[k];
        // pos moves on by the 12 bytes of a record for points inside the window as well, though
        // these are not changed. If it stood still for them, the next mark would land on the wrong
        // record.
        ASSERT_TRUE(MarcaPuntiFuoriSR(l, freq[k], 0.01, file, pos));
        EXPECT_EQ(pos, int64_t(12 * (k + 1)));
    }
    file.close();
    // A marked point keeps the level of detector 0. Detectors 1 and 3, which the sub-range measure
    // adds, become "not measured", and the rest become "no level".
    const Livelli marcato = {4000, NonMisurato, No, NonMisurato, No, No};
    std::vector<Livelli> attesi;
    for (bool f : fuori)
        attesi.push_back(f ? marcato : misurato);
    EXPECT_EQ(Leggi(path), RecordRS(attesi));
    // Marking also adds the sub-range detectors to the measured ones: {1, 0, 0, 0, 0, 0} joined
    // with DetectorSR.
    EXPECT_EQ(settings::DetMisuraSweep, (std::array<int16_t, 6>{1, 1, 0, 1, 0, 0}));
    // The list of present detectors is packed towards the end: three free places of -1, then 0, 1
    // and 3.
    EXPECT_EQ(scantab::ElencoIDDetPresenti, (std::array<int16_t, 6>{-1, -1, -1, 0, 1, 3}));

    // An empty list rewrites every point.
    core::g::FreqTabMTRec = {};
    // The same 10 MHz that lay in the middle of the window is now outside, as no window is left.
    EXPECT_TRUE(PuntoFuoriSR(10.0, 0.01));
}

TEST_F(StoredOutputsTest, TheEngineMarksAFinishedSubRangeResultAndRewritesItsHeader) {
    spazio(1, 30);
    riga(0, 9, 12, 1);
    core::ParComuniRec& par = core::g::ParComuniRec;
    // With no steps to either side the window is 10 MHz plus or minus half a step, 9.5 to 10.5
    // MHz, so of the points 9 to 12 only 10 stays as it is.
    par.NumPassiFTSR = 0;
    par.DetectorSR = {1, 0, 0, 1, 0, 0};
    core::g::FreqTabMTRec = {};
    core::g::FreqTabMTRec.Voci[0].Frequenza = 10;
    // Set to a value other than 0, so that the two ways of writing the header can be told apart
    // below.
    core::g::ScanTabRec.RigheScanTab[0].StepDaTabella = 1;
    // Differs from DetectorSR in detectors 1 and 3, which makes the replacement of the row's
    // detectors visible in the saved header.
    core::g::ScanTabRec.RigheScanTab[0].DetectorRiga = {1, 1, 0, 0, 0, 0};
    scriviRiga(0, {{3000, 3100, No, No, No, No},
                   {3200, 3300, No, 3400, No, No},
                   {3500, 3600, No, No, No, No},
                   {3700, No, No, No, No, No}});
    const std::array<int16_t, 6> riga1 = core::g::ScanTabRec.RigheScanTab[1].DetectorRiga;
    // Raised just around the drawing: while it is set, drawing a stored result also changes its
    // files.
    sweep::RiscritturaHeaderSR = true;
    disegna();
    sweep::RiscritturaHeaderSR = false;
    // Outside the window detector 1 loses its 3100 and 3600, since it is not in DetectorSR, and
    // detector 3 is marked as not measured. The 10 MHz record keeps all its levels.
    EXPECT_EQ(Leggi(base() + ".RS0"), RecordRS({{3000, No, No, NonMisurato, No, No},
                                                {3200, 3300, No, 3400, No, No},
                                                {3500, No, No, NonMisurato, No, No},
                                                {3700, No, No, NonMisurato, No, No}}))
        << "every record, the stop one too, one behind the other";

    const QByteArray header = Leggi(base() + ".ZEH");
    // The header is the scan table followed by the general settings, with nothing in between or
    // after.
    ASSERT_EQ(header.size(), program_tests::est::Size + program_tests::eam::Size);
    // Cleared first, so that the values checked next can only come from the file.
    core::g::ScanTabRec = {};
    core::CaricaHeaderSweep(base() + ".ZEH");
    const core::ScanTabRangeRec& r0 = core::g::ScanTabRec.RigheScanTab[0];
    EXPECT_EQ(r0.DetectorRiga, (std::array<int16_t, 6>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(r0.StepDaTabella, 1) << "the engine's rewrite keeps the table step";
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[1].DetectorRiga, riga1) << "an unused row";

    // Called on its own, this writes the header with the table step at 0, whereas the engine's
    // rewrite above kept the 1.
    SalvaHeaderSweepSR();
    core::g::ScanTabRec = {};
    core::CaricaHeaderSweep(base() + ".ZEH");
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].StepDaTabella, 0);
}

TEST_F(StoredOutputsTest, BandsShadeTheSpanOutsideTheSubRanges) {
    // Fills the table from its first entry; the rest stays zero and must not produce bands.
    const auto tabella = [](std::initializer_list<std::pair<double, double>> voci) {
        sweep::SubRangeTabRec t{};
        size_t i = 0;
        for (const auto& [a, b] : voci)
            t[i++] = {a, b, 1, 0};
        return t;
    };
    struct Caso {
        const char* nome;
        float basso, alto;
        sweep::SubRangeTabRec tabella;
        std::vector<BandaSR> bande;
    };
    const std::vector<Caso> casi = {
        {"two sub-ranges", 0.15f, 30, tabella({{0.15, 0.5}, {1, 5}}), {{0.5f, 1}, {5, 30}}},
        {"overlapping", 0.15f, 30, tabella({{1, 5}, {4, 8}}), {{0.15f, 1}, {8, 30}}},
        {"one above the span", 0.15f, 30, tabella({{1, 5}, {40, 50}}), {{0.15f, 1}, {5, 30}}},
        {"one from below the low edge", 1, 30, tabella({{0.5, 5}}), {{5, 30}}},
        {"none", 1, 30, tabella({}), {}},
    };
    // Overlapping ranges count as one: 1-5 and 4-8 leave 0.15-1 and 8-30. A range that starts at
    // or below the low edge leaves no band before it, and one beyond the high edge adds nothing.
    // An empty table gives no band, not one over the whole span.
    for (const Caso& c : casi)
        EXPECT_EQ(BandeSR(c.basso, c.alto, c.tabella), c.bande) << c.nome;
}

TEST_F(StoredOutputsTest, ABandDarkensALightGraphAndLightensADarkOne) {
    spazio(1, 100);
    platform::PictureBox* pict = graph::mw::MainPict();
    ASSERT_TRUE(pict && mw::PictBandeSR(0) && mw::PictBandeSR(1));
    struct Caso {
        int32_t sfondo;
        QRgb traccia;
        QRgb sfondoDopo;
        QRgb tracciaDopo;
    };
    // SRCAND with grey 100: each byte b becomes b AND 100; SRCERASE with grey 200: 200 AND
    // NOT b.
    const std::vector<Caso> casi = {
        {0xC864C8, qRgb(255, 0, 0), qRgb(200 & 100, 100 & 100, 200 & 100), qRgb(100, 0, 0)},
        {0x800000, qRgb(255, 255, 0), qRgb(200, 200, 200 & ~128), qRgb(0, 0, 200)},
    };
    // In numbers: 200 AND 100 is 64, so the light background turns to (64, 100, 64). On the dark
    // one, 200 AND NOT 128 is 72, giving (200, 200, 72).
    for (const Caso& c : casi) {
        // The background is set both in the settings and on the picture, so that the choice
        // between darkening and lightening agrees with what is really painted. The colours are in
        // OLE order, blue in the high byte: 0x800000 is a dark blue.
        core::g::ParStandRec.ColoreSfondoGrafico[0] = c.sfondo;
        pict->SetBackColor(c.sfondo);
        pict->Cls();
        const int x1 = col(10), x2 = col(20);
        const QPointF a = pict->ToPixels(x1, core::g::ScalaGrafRec.Ymax);
        const QPointF b = pict->ToPixels(x2, core::g::ScalaGrafRec.Ymin);
        // Halfway between the two opposite corners of the band, so that rounding at its edges
        // cannot matter.
        const QPoint dentro((a + b).toPoint() / 2);
        const QPoint fuori(int(b.x()) + 5, dentro.y());
        // A trace crossing the band: a few pixels right of its middle.
        const QPoint traccia = dentro + QPoint(4, 0);
        // Box takes graph units, so a square of 4 by 4 pixels is converted back from pixels. It
        // must be painted before the band, which combines with the colours already there.
        const QPointF da = pict->ToUser(QPointF(traccia - QPoint(2, 2)));
        const QPointF a2 = pict->ToUser(QPointF(traccia + QPoint(2, 2)));
        pict->Box(da.x(), da.y(), a2.x(), a2.y(),
                  int32_t(qRed(c.traccia) | qGreen(c.traccia) << 8 | qBlue(c.traccia) << 16), true);
        DisegnaBandaSR(10, 20);
        const QImage img = pict->Image();
        const QRgb sfondo = qRgb(c.sfondo & 0xFF, (c.sfondo >> 8) & 0xFF, c.sfondo >> 16);
        // The mask drops the alpha byte, which plays no part in the comparison.
        EXPECT_EQ(img.pixel(dentro) & 0xFFFFFF, c.sfondoDopo & 0xFFFFFF) << c.sfondo;
        EXPECT_EQ(img.pixel(traccia) & 0xFFFFFF, c.tracciaDopo & 0xFFFFFF) << c.sfondo;
        EXPECT_EQ(img.pixel(fuori) & 0xFFFFFF, sfondo & 0xFFFFFF) << "outside the band";
    }
}

/// The pixels of `dopo` that differ from `prima`, and those of them in the OLE colour.
struct Cambi {
    // Blended edge pixels count here too, while the second list takes only those in the exact
    // colour.
    std::vector<QPoint> tutti;
    std::vector<QPoint> puri;
};
Cambi Differenze(const QImage& prima, const QImage& dopo, int32_t colore) {
    // OLE colours have red in the low byte and QRgb has it in the third, so the bytes are taken
    // apart and put together again.
    const QRgb puro = qRgb(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
    Cambi c;
    for (int y = 0; y < dopo.height(); ++y)
        for (int x = 0; x < dopo.width(); ++x) {
            if (dopo.pixel(x, y) == prima.pixel(x, y))
                continue;
            c.tutti.push_back({x, y});
            if ((dopo.pixel(x, y) & 0xFFFFFF) == (puro & 0xFFFFFF))
                c.puri.push_back({x, y});
        }
    return c;
}

class PicturePrintsTest : public StoredOutputsTest {
protected:
    static constexpr int32_t Rosso = 0x0000FF;
    static constexpr int32_t Verde = 0x00FF00;

    void SetUp() override {
        StoredOutputsTest::SetUp();
        spazio(1, 100);
        pict = graph::mw::MainPict();
        ASSERT_NE(pict, nullptr);
        // The picture colour of a detector lies 6 places further on: detector 0 uses place 6 and
        // detector 3 place 9.
        core::g::ParStandRec.ColoreDetRif[6] = Rosso;
        core::g::ParStandRec.ColoreDetRif[9] = Verde;
        settings::DetVisSweep = {1, 0, 0, 1, 0, 0};
    }
    void TearDown() override {
        // Colour mode, symbols and marker labels are shared state. Left as they are, they would
        // add prints to the pictures of later tests.
        settings::ColoriImmagine = 0;
        graph::ResettaSimboliPicchi();
        for (int i = 0; i < graph::NumLBMultiMK; ++i)
            if (QWidget* mk = graph::mw::LBMultiMK(i))
                mk->hide();
        StoredOutputsTest::TearDown();
    }
    /// `n` peaks listed for Peak and Avg at the same places, their symbols placed.
    void picchi(int nPeak, int nAvg) {
        auto& lista = core::g::ListaPicchiSweep;
        // Emptied to its full length, so that no peaks of an earlier call remain behind the new
        // ones.
        lista.assign(size_t(graph::MaxPicchiSweep), {});
        for (int j = 0; j < std::max(nPeak, nAvg); ++j) {
            graph::PiccoSweepRec& p = lista[size_t(j)];
            // Half a MHz apart from 2 MHz: the largest list used, 151 peaks, ends at 77 MHz, still
            // within the 1 to 100 MHz frame.
            p.Freq = 2 + 0.5 * j;
            p.X = col(p.Freq);
            p.LivDet.fill(No);
            // Past its own count a detector has no level at that peak, which is how one list gives
            // 151 symbols to Peak and 50 to Avg.
            p.LivDet[0] = j < nPeak ? int16_t(-5000) : No;
            p.LivDet[3] = j < nAvg ? int16_t(-5000) : No;
        }
        graph::ResettaSimboliPicchi();
        graph::RipristinaStileSimboli();
        graph::PosizionaSimboliDet(0);
        graph::PosizionaSimboliDet(3);
    }
    /// What printing the symbols changes on a clean graph.
    Cambi stampa(int32_t colore) {
        // The picture is cleared before each print, so the differences come from this print alone.
        pict->Cls();
        const QImage prima = pict->Image();
        StampaSimboliSuGrafico();
        return Differenze(prima, pict->Image(), colore);
    }

    platform::PictureBox* pict = nullptr;
};

TEST_F(PicturePrintsTest, OnlyAPictureGetsTheSymbolsAndDetectorZeroIsPrintedOnTop) {
    picchi(1, 1);
    ASSERT_EQ(graph::SimboliDet(0).size(), 1u);
    // A known pen width, to see further down that printing restores it.
    pict->SetDrawWidth(1);
    EXPECT_TRUE(stampa(Rosso).tutti.empty()) << "an ordinary screen redraw prints nothing";

    settings::ColoriImmagine = 1;
    // Each symbol is printed alone first. The two pixel sets tell where the symbols overlap once
    // both are printed.
    settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
    const Cambi peak = stampa(Rosso);
    settings::DetVisSweep = {0, 0, 0, 1, 0, 0};
    const Cambi avg = stampa(Verde);
    ASSERT_FALSE(peak.puri.empty());
    ASSERT_FALSE(avg.puri.empty());
    EXPECT_EQ(pict->DrawWidth(), 1) << "the pen is put back";

    // Both symbols at the same place: where Peak paints its full colour it is on top.
    settings::DetVisSweep = {1, 0, 0, 1, 0, 0};
    const Cambi entrambi = stampa(Rosso);
    const QImage img = pict->Image();
    int sovrapposti = 0;
    // Only pixels that Peak paints in full colour and that Avg touches as well can tell which one
    // was printed last.
    for (const QPoint& q : peak.puri) {
        if (std::find(avg.tutti.begin(), avg.tutti.end(), q) == avg.tutti.end())
            continue;
        ++sovrapposti;
        // Red again, but in QRgb order: the same colour as Rosso, whose OLE value is 0x0000FF.
        EXPECT_EQ(img.pixel(q) & 0xFFFFFF, 0xFF0000u) << q.x() << "," << q.y();
    }
    // Without an overlap the loop would have checked nothing and passed.
    EXPECT_GT(sovrapposti, 0);

    // No first symbol on show: nothing changes.
    graph::ResettaSimboliPicchi();
    EXPECT_TRUE(stampa(Rosso).tutti.empty());
}

TEST_F(PicturePrintsTest, ARedrawHidesTheSymbolsOnlyOfDetectorsWithMoreThan101) {
    // One detector on either side of the bound of 101 symbols.
    picchi(151, 50);
    ASSERT_EQ(graph::SimboliDet(0).size(), 151u);
    ASSERT_EQ(graph::SimboliDet(3).size(), 50u);
    MostraSimboliPicchi(false);
    // isVisibleTo asks for the label's own state relative to the picture, so it works even if the
    // window itself is not on screen.
    for (QLabel* s : graph::SimboliDet(0))
        EXPECT_FALSE(s->isVisibleTo(pict));
    for (QLabel* s : graph::SimboliDet(3))
        EXPECT_TRUE(s->isVisibleTo(pict));
    MostraSimboliPicchi(true);
    for (QLabel* s : graph::SimboliDet(0))
        EXPECT_TRUE(s->isVisibleTo(pict));
}

TEST_F(PicturePrintsTest, ThePictureShowsTheNumbersOfTheVisibleMarkerLabels) {
    // The numbers take the colour of this detector, 3, which is place 9 of the colours: green.
    core::g::ParComuniRec.ColonnaDetMultiMK = 3;
    // The labels stand 150 pixels apart and the search below reaches less than 60 to each side, so
    // no pixel is counted for two labels.
    const std::vector<QPoint> posti = {{100, 100}, {250, 100}, {400, 100}};
    for (int i = 0; i < 3; ++i) {
        QWidget* mk = graph::mw::LBMultiMK(i);
        ASSERT_NE(mk, nullptr);
        mk->move(posti[size_t(i)]);
        // The middle label, index 1, is the hidden one.
        mk->setVisible(i != 1);
    }
    pict->Cls();
    const QImage prima = pict->Image();
    StampaMultiMKSuGrafico();
    EXPECT_EQ(pict->Image(), prima) << "only with the picture colours";

    settings::ColoriImmagine = 1;
    StampaMultiMKSuGrafico();
    const Cambi c = Differenze(prima, pict->Image(), Verde);
    // Counts the changed pixels near each label, which shows where something was printed without
    // fixing the shape of the digits.
    std::array<int, 3> vicini{};
    for (const QPoint& q : c.tutti)
        for (size_t i = 0; i < 3; ++i)
            vicini[i] += std::abs(q.x() - posti[i].x()) < 60 && std::abs(q.y() - posti[i].y()) < 60;
    EXPECT_GT(vicini[0], 0);
    EXPECT_EQ(vicini[1], 0) << "label 2 is hidden";
    EXPECT_GT(vicini[2], 0);
    EXPECT_FALSE(c.puri.empty()) << "in the picture colour of the markers' detector";
}

} // namespace
} // namespace archive::testing
