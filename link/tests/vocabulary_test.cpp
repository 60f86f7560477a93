// The receiver vocabulary: the fixed texts byte for byte, the attenuator list builders, the
// level-unit offsets and the numeric firmware release.

#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"

#include <gtest/gtest.h>

namespace {

// The tables under test work on process-wide globals, so each test starts from cleared globals, an
// empty attenuator list, zero offsets and no queue hook, whatever ran before it.
class Vocabulary : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        rxlink::ListaAttRx = {};
        rxlink::OffsetUnitaRx = {};
        rxlink::AzzeraCodaImpRx = nullptr;
    }
    // The start-up test stores a lambda that refers to its own local counter; dropping the hook
    // here keeps it from being called after that local is gone.
    void TearDown() override { rxlink::AzzeraCodaImpRx = nullptr; }
};

// Copies a table of any element type that QString can be built from into a list, so one comparison
// checks texts, order and length together.
QStringList testi(auto const& tabella) {
    QStringList t;
    for (const auto& voce : tabella)
        t << QString(voce);
    return t;
}

TEST_F(Vocabulary, FixedTextsAsTheProtocolAndFilesHoldThem) {
    using namespace rxlink;
    EXPECT_EQ(testi(TabOnOff), (QStringList{"OFF", "ON"}));
    EXPECT_EQ(testi(TabPreAmpRx), (QStringList{"OFF", "LD", "LN"}));
    EXPECT_EQ(testi(TabSeparatoriTXT), (QStringList{"TAB", ",", ";"}));
    // The blank after "N" is part of the text and makes it as wide as "L1"; a trimmed entry fails.
    // The polarization letters below carry one too.
    EXPECT_EQ(testi(TabNomiLinee), (QStringList{"N ", "L1", "L2", "L3"}));
    EXPECT_EQ(testi(TabNomiUsciteSWB9), (QStringList{"W", "X", "Y", "Z"}));
    EXPECT_EQ(testi(TabPolarizzazione), (QStringList{"V ", "H "}));
    EXPECT_EQ(testi(TabNomiPolarizzazione), (QStringList{"Vertical", "Horizontal"}));
    EXPECT_EQ(testi(TabBandaGenImp), (QStringList{"A", "B"}));
    EXPECT_EQ(QString(TitoloTavolaMast), "Table - Mast");

    QStringList nomi, lettere;
    for (const NomeDetRec& d : TabNomiDet) {
        nomi << d.Nome;
        lettere << d.Lettera;
    }
    EXPECT_EQ(nomi, (QStringList{"Peak", "QPeak", "Rms", "Avg", "Rms-Avg", "C-Avg"}));
    // The letter is not always the initial of the name: "Rms-Avg" has N, since R and A are already
    // taken by "Rms" and "Avg".
    EXPECT_EQ(lettere, (QStringList{"P", "Q", "R", "A", "N", "C"}));

    QStringList codici, brevi, lunghi;
    for (const TipoRisultatoVoceRec& r : TipoRisultatoTab) {
        codici << r.CodiceFile;
        brevi << r.NomeBreve;
        lunghi << r.NomeLungo;
    }
    EXPECT_EQ(codici, (QStringList{"^R", "^M", "^D", "^E"}));
    EXPECT_EQ(brevi, (QStringList{"Ref.", "Meas.", "Dif.", "Env."}));
    EXPECT_EQ(lunghi, (QStringList{"Reference", "Measure", "Difference", "Envelope"}));
}

TEST_F(Vocabulary, StepTables) {
    using namespace rxlink;
    EXPECT_EQ(TabMinAttRx, (std::array<int16_t, 6>{0, 10, 20, 30, 40, 50}));

    const int16_t attese[] = {10, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200};
    // Stops the test on a size mismatch, because the loop runs to the table's size and a longer
    // table would read past the end of attese.
    ASSERT_EQ(TabDinamicaRx.size(), std::size(attese));
    for (size_t i = 0; i < TabDinamicaRx.size(); ++i) {
        EXPECT_EQ(TabDinamicaRx[i].Valore, attese[i]);
        // The combo item is the decimal text of Int(v / 5) * 5.
        EXPECT_EQ(QString(TabDinamicaRx[i].Caption), core::StrInt(attese[i] / 5 * 5));
    }

    // The index equals the number shown, 0 to 40, which gives 41 entries. One-digit numbers are
    // padded on the left to two characters, so index 7 holds " 7".
    const auto& gen = TabAttGenImp();
    ASSERT_EQ(gen.size(), 41u);
    EXPECT_EQ(gen[0], " 0");
    EXPECT_EQ(gen[7], " 7");
    EXPECT_EQ(gen[9], " 9");
    EXPECT_EQ(gen[10], "10");
    EXPECT_EQ(gen[UltimoIndiceAttGenImp], "40");
    for (const QString& t : gen)
        EXPECT_EQ(t.size(), 2);
}

TEST_F(Vocabulary, IfFilterNamesAreTheSharedTable) {
    // The order matters as much as the names: the dashed separators take up indices 4, 11 and 16,
    // and a name can occur twice, as "300 kHz" does at 5 and 21, so a name alone does not identify
    // an entry.
    const QStringList attesi = {
        "1 MHz-C",    "120 kHz-C", "9 kHz-C",    "200 Hz-C",  QString(16, '-'), "300 kHz",
        "100 kHz",    "30 kHz",    "10 kHz",     "3 kHz",     "1 kHz",          QString(16, '-'),
        "10 kHz Mil", "1 kHz Mil", "100 Hz Mil", "10 Hz Mil", QString(16, '-'), "3 MHz",
        "2 MHz",      "1 MHz",     "500 kHz",    "300 kHz",   "200 kHz",        "100 kHz",
        "50 kHz",     "30 kHz",    "20 kHz",     "10 kHz",    "5 kHz",          "3 kHz",
        "2 kHz",      "1 kHz",     "500 Hz",     "300 Hz",    "200 Hz",         "100 Hz",
        "50 Hz",      "30 Hz",     "20 Hz",      "10 Hz"};
    QStringList nomi;
    for (const QString& n : rxlink::TabNomiRBW())
        nomi << n;
    EXPECT_EQ(nomi, attesi);
}

TEST_F(Vocabulary, StartUpResetsTheQueueAndMakesTheFiveDbList) {
    int azzeramenti = 0;
    rxlink::AzzeraCodaImpRx = [&] { ++azzeramenti; };
    rxlink::InizTabelleRx();
    EXPECT_EQ(azzeramenti, 1);
    // The value -1 stands for AUTO and comes first; the twelve steps from 0 to 55 follow, which
    // makes 13 entries.
    QList<int16_t> attesi{-1};
    QStringList caption{"AUTO"};
    for (int v = 0; v <= 55; v += 5) {
        attesi << static_cast<int16_t>(v);
        caption << core::StrInt(v);
    }
    EXPECT_EQ(rxlink::ListaAttRx.Valori, attesi);
    EXPECT_EQ(rxlink::ListaAttRx.Caption, caption);
    EXPECT_EQ(rxlink::ListaAttRx.Valori.size(), 13);
}

TEST_F(Vocabulary, StartUpWithoutAQueueStillBuildsTheList) {
    // SetUp left the queue hook null, so this fails if start-up calls the hook without checking
    // it.
    rxlink::InizTabelleRx();
    EXPECT_EQ(rxlink::ListaAttRx.Valori.size(), 13);
}

TEST_F(Vocabulary, AttenuatorListBuilders) {
    struct Caso {
        const char* nome;
        void (*builder)();
        int16_t antennaZF27;
        QList<int16_t> valori;
    };
    QList<int16_t> passi2{-1};
    for (int v = 0; v <= 52; v += 2)
        passi2 << static_cast<int16_t>(v);
    // The step 10 list depends on AntennaZF27: 0 and -1 both give steps up to 30, while 1 ends the
    // list at 10. A plain non-zero test in the builder would break the -1 case.
    const Caso casi[] = {
        {"step 2", rxlink::CompilaListaAttStep2, 0, passi2},
        {"step 10, rod antenna", rxlink::CompilaListaAttStep10, 0, {-1, 0, 10, 20, 30}},
        {"step 10, flag -1", rxlink::CompilaListaAttStep10, -1, {-1, 0, 10, 20, 30}},
        {"step 10, HiZ input", rxlink::CompilaListaAttStep10, 1, {-1, 0, 10}},
        {"0 and 10", rxlink::CompilaListaAtt0e10, 0, {-1, 0, 10}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Fills the list with the 5 step entries first, so a builder that appended instead of
        // replacing would leave extra values and fail.
        rxlink::CompilaListaAttStep5();
        core::g::ParComuniRec.AntennaZF27 = c.antennaZF27;
        c.builder();
        EXPECT_EQ(rxlink::ListaAttRx.Valori, c.valori);
        ASSERT_EQ(rxlink::ListaAttRx.Caption.size(), c.valori.size());
        EXPECT_EQ(rxlink::ListaAttRx.Caption[0], "AUTO");
        // Starts at 1 because entry 0 shows "AUTO" and not the text of its value, -1.
        for (qsizetype i = 1; i < c.valori.size(); ++i)
            EXPECT_EQ(rxlink::ListaAttRx.Caption[i], core::StrInt(c.valori[i]));
    }
    // Checks the expected list itself: 27 even values from 0 to 52, plus AUTO.
    EXPECT_EQ(passi2.size(), 28);
}

TEST_F(Vocabulary, UnitOffsets) {
    struct Caso {
        int16_t unita;
        int16_t a;
        int16_t b;
        float totale;
    };
    // The total is the sum of both offsets divided by ten: for unit 5, (-500 - 15) / 10 = -51.5.
    // Units 0 and 7 share the same offsets.
    const Caso casi[] = {
        {0, -1000, -70, -107.0f}, {1, 0, 0, 0.0f},          {2, -300, -40, -34.0f},
        {3, -100, -70, -17.0f},   {4, 0, 0, 0.0f},          {5, -500, -15, -51.5f},
        {6, -400, -95, -49.5f},   {7, -1000, -70, -107.0f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.unita);
        rxlink::ImpostaUnitaCorrente(c.unita);
        EXPECT_EQ(rxlink::OffsetUnitaRx.OffsetA, c.a);
        EXPECT_EQ(rxlink::OffsetUnitaRx.OffsetB, c.b);
        // Exact comparison works here because every expected total is a whole or half number,
        // which a float holds without rounding.
        EXPECT_EQ(rxlink::OffsetUnitaRx.OffsetTotale, c.totale);
        EXPECT_EQ(core::g::ParComuniRec.UnitaMisura, c.unita);
    }
}

TEST_F(Vocabulary, AnUnknownUnitKeepsTheOffsetsAndRecomputesTheTotal) {
    // The total of 99 deliberately disagrees with the offsets, so the expected -17, from (-100 -
    // 70) / 10, shows that it was recomputed and not kept.
    rxlink::OffsetUnitaRx = {-100, -70, 99.0f};
    rxlink::ImpostaUnitaCorrente(9);
    EXPECT_EQ(rxlink::OffsetUnitaRx.OffsetA, -100);
    EXPECT_EQ(rxlink::OffsetUnitaRx.OffsetB, -70);
    EXPECT_EQ(rxlink::OffsetUnitaRx.OffsetTotale, -17.0f);
    EXPECT_EQ(core::g::ParComuniRec.UnitaMisura, 9);

    int16_t a = 1, b = 2;
    // The values -1 and 8 lie just outside the known units 0 to 7; for both, the output arguments
    // must keep what the caller put in them.
    rxlink::DetOffsetUnita(-1, a, b);
    rxlink::DetOffsetUnita(8, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(Vocabulary, NumericFirmwareRelease) {
    struct Caso {
        const char* testo;
        float numero;
    };
    // Only the text before the first blank counts, and without a blank the result is 0, so "2.08"
    // alone gives 0 and so does a leading blank. Of that text the leading number is used: "1.2a"
    // gives 1.2, "1,82" stops at the comma and gives 1, and "FW" gives 0.
    const Caso casi[] = {
        {"1.82 Jan 2011", 1.82f}, {"2.08", 0.0f},      {" 2.08 x", 0.0f}, {"", 0.0f},
        {"0.56 TQ60", 0.56f},     {"1.2a rest", 1.2f}, {"1,82 x", 1.0f},  {"FW 1.9", 0.0f},
        {"2.091  b", 2.091f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(rxlink::DetNumRelFW(QString::fromLatin1(c.testo)), c.numero);
    }
    // NumRelFWRx takes its text from this global and must follow the same rule.
    core::g::ReleaseFWRx = "2.13 beta";
    EXPECT_EQ(rxlink::NumRelFWRx(), 2.13f);
}

} // namespace
