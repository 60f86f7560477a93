// The levels a frequency table or mast-table list takes from the stored sweep: the index
// against the plain in-order search, and the moves, removals and texts of a mast-table list.

#include "tables/editor/sweep_levels.h"

#include "core/globals.h"
#include "tables/editor/editor_calls.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace tables;

// Marks a column in which a sweep point holds no level.
constexpr int16_t N = -20000;
// In hundredths, like the levels, and subtracted from them: a sample of -4000 becomes -4000 +
// 10700 = 6700, shown as 67.00.
constexpr float OffsetDbuV = -10700;

core::FreqTabMTEntry& voce(int i) {
    return core::g::FreqTabMTRec.Voci[static_cast<size_t>(i)];
}

// Only the given column gets a level; the others keep the record's default, which counts as no
// level. The column must lie between 0 and 5.
PuntoSweepVisRec punto(double f, int16_t livello, int16_t mast = 0, int16_t tavola = 0,
                       int16_t colonna = 0) {
    PuntoSweepVisRec p;
    p.Frequenza = f;
    p.Livelli[static_cast<size_t>(colonna)] = livello;
    p.AltezzaMast = mast;
    p.AngoloTavola = tavola;
    return p;
}

// Empties the whole list first, so entries behind the given ones have frequency 0, which means
// unused.
void lista(std::initializer_list<double> frequenze) {
    core::g::FreqTabMTRec = {};
    int i = 0;
    for (double f : frequenze)
        voce(i++).Frequenza = f;
}

// The search as the program did it, point by point in sweep order: the reference the index
// must match exactly.
namespace plain {

// With a column outside 0 to 5 no point has a level, so the searches treat the sweep as one
// without any levels instead of reading past the array.
bool conLivello(const PuntoSweepVisRec& p, int16_t d) {
    return d >= 0 && d < 6 && p.Livelli[static_cast<size_t>(d)] != N;
}

int16_t livello(const PuntoSweepVisRec& p, int16_t d, float o) {
    if (!conLivello(p, d))
        return LivelloVuotoTab(o);
    return LivelloIntero(static_cast<float>(p.Livelli[static_cast<size_t>(d)]) - o);
}

// Set by sposta and cleared at the start of tabMT, so it covers a move made in either of that
// function's two loops.
bool spostata = false;

void sposta(const std::vector<PuntoSweepVisRec>& punti, int16_t d, float o, int i, size_t k) {
    spostata = true;
    voce(i).Frequenza = punti[k].Frequenza;
    voce(i).Livello = livello(punti[k], d, o);
    voce(i).AltezzaMast = punti[k].AltezzaMast;
    voce(i).AngoloTavola = punti[k].AngoloTavola;
}

// Frequencies are compared in single precision, so 100 and 100.0000001 match. The first point with
// a level already sets the entry to the empty level, and only a later match replaces it. If the
// search ends before such a point, the old level stays.
bool tabFreq(const std::vector<PuntoSweepVisRec>& punti, int16_t d, float o, int i) {
    const float f = static_cast<float>(voce(i).Frequenza);
    for (const PuntoSweepVisRec& p : punti) {
        if (conLivello(p, d)) {
            voce(i).Livello = LivelloVuotoTab(o);
            if (static_cast<float>(p.Frequenza) == f) {
                voce(i).Livello = livello(p, d, o);
                return true;
            }
        } else if (f < static_cast<float>(p.Frequenza)) {
            // Only a point without a level stops the search early. With levels at 10 and 40 and
            // none at 30, an entry at 20 is set empty at 10 and the search ends at 30. Points with
            // a level above F do not end it.
            break;
        }
    }
    return false;
}

// Tries to move entry i onto point j or the one before it. Gives 0 when the entry was moved, 1
// when point j is not above the entry and the search has to go on, and 2 when the chosen frequency
// is already in another entry.
int aggancia(const std::vector<PuntoSweepVisRec>& punti, int16_t d, float o, size_t j, int i) {
    const double f = voce(i).Frequenza;
    if (!(static_cast<float>(f) < static_cast<float>(punti[j].Frequenza)))
        return 1;
    size_t k = j;
    // The comparison is strict, so a tie goes to the upper point. The lower point may have no
    // level: with 10 empty and 20 filled, an entry at 11 moves to 10 and receives the empty level.
    if (j > 0 && f - punti[j - 1].Frequenza < punti[j].Frequenza - f)
        k = j - 1;
    if (ControllaFreqPresenteTabMT(punti[k].Frequenza, static_cast<int16_t>(i)))
        return 2;
    sposta(punti, d, o, i, k);
    return 0;
}

// Works in two passes. The forward one looks for an equal frequency or the first higher point to
// move onto; the backward one handles entries lying above the last point that has a level.
RisultatoLivelloMT tabMT(const std::vector<PuntoSweepVisRec>& punti, int16_t d, float o, int i) {
    spostata = false;
    for (size_t j = 0; j < punti.size(); ++j) {
        const PuntoSweepVisRec& p = punti[j];
        if (conLivello(p, d)) {
            voce(i).Livello = LivelloVuotoTab(o);
            // An equal point gives its level, height and angle but leaves the entry's own
            // frequency alone, so this does not count as a move.
            if (static_cast<float>(p.Frequenza) == static_cast<float>(voce(i).Frequenza)) {
                voce(i).Livello = livello(p, d, o);
                voce(i).AltezzaMast = p.AltezzaMast;
                voce(i).AngoloTavola = p.AngoloTavola;
                break;
            }
            const int esito = aggancia(punti, d, o, j, i);
            if (esito == 0)
                break;
            if (esito == 2) {
                // The return must follow at once, because slot i now holds the next entry and the
                // second pass would work on the wrong one.
                CancellaRecordFreqTabMT(static_cast<int16_t>(i));
                return {EsitoLivelloMT::Rimossa, false};
            }
        } else if (static_cast<float>(voce(i).Frequenza) < static_cast<float>(p.Frequenza)) {
            break;
        }
    }
    // Looks only at the last point that has a level, then stops. With points 10 and 20 and a list
    // of 20, 25 and 26, entry 25 would move to 20, which is taken. It stays as it is and the end
    // of the list is reported, so 26 is not looked at.
    for (size_t j = punti.size(); j-- > 0;) {
        if (!conLivello(punti[j], d))
            continue;
        if (voce(i).Frequenza > punti[j].Frequenza) {
            if (ControllaFreqPresenteTabMT(punti[j].Frequenza, static_cast<int16_t>(i)))
                return {EsitoLivelloMT::FineElenco, spostata};
            sposta(punti, d, o, i, j);
        }
        break;
    }
    return {EsitoLivelloMT::Fatto, spostata};
}

} // namespace plain

/// What one fill's loop gives: the list after it and each entry's outcome in order.
struct Passata {
    core::FreqTabMTRec lista;
    std::vector<std::pair<int, int>> esiti;
};

// Repeats the loop of a fill around either search. The outcomes are recorded together with their
// entry index, so a difference in the order of work shows even when the final lists agree.
template <class Cerca> Passata passata(int16_t tipo, Cerca cerca) {
    Passata risultato;
    for (int i = 0; i < core::FreqTabMTRec::NumVoci; ++i) {
        if (voce(i).Frequenza == 0)
            continue;
        const int codiceEsito = cerca(tipo, i);
        risultato.esiti.emplace_back(i, codiceEsito);
        // Takes off the 100 that marks a move. Frequency table results are only 0 or 1 and so
        // never match the outcomes that start at 10.
        const int esito = codiceEsito % 100;
        // A removal shifts the list, so the loop starts over at entry 0 after the increment. Each
        // removal shortens the list, which keeps the restarts finite.
        if (esito == 10 + static_cast<int>(EsitoLivelloMT::Rimossa))
            i = -1;
        else if (esito == 10 + static_cast<int>(EsitoLivelloMT::FineElenco))
            break;
    }
    risultato.lista = core::g::FreqTabMTRec;
    return risultato;
}

// Packs outcome and move flag into one number, so that both are compared at once.
int codice(const RisultatoLivelloMT& r) {
    return 10 + static_cast<int>(r.esito) + (r.spostata ? 100 : 0);
}

/// The list after a fill's loop with the index and with the plain search, from the same start.
std::pair<Passata, Passata> confronta(const std::vector<PuntoSweepVisRec>& punti, int16_t d,
                                      float o, int16_t tipo) {
    // Both runs change the same global list, so the start is kept here and put back before the
    // plain search runs.
    const core::FreqTabMTRec inizio = core::g::FreqTabMTRec;
    IndiceLivelliSweep indice;
    indice.Costruisci(punti, d);
    const ContestoLivelliSweep sweep{punti, indice, d, o};
    const Passata conIndice = passata(tipo, [&](int16_t t, int i) {
        return t == 2 ? int(CercaLivelloTabFreq(sweep, static_cast<int16_t>(i)))
                      : codice(CercaLivelloTabMT(sweep, static_cast<int16_t>(i)));
    });
    core::g::FreqTabMTRec = inizio;
    const Passata semplice = passata(tipo, [&](int16_t t, int i) {
        return t == 2 ? int(plain::tabFreq(punti, d, o, i)) : codice(plain::tabMT(punti, d, o, i));
    });
    return {conIndice, semplice};
}

class SweepLevelsTest : public ::testing::Test {
protected:
    // The revision is raised along with clearing the points, so that an index kept from an earlier
    // test is not used again. The two editor calls are replaced by a fixed offset and column 0.
    void SetUp() override {
        core::g::Reset();
        core::g::PuntiSweepVis.clear();
        ++core::g::RevisionePuntiSweepVis;
        editorCalls().OffsetCampioniGraf = [] { return OffsetDbuV; };
        editorCalls().ColonnaDetMultiMKTab = [] { return int16_t{0}; };
    }
    void TearDown() override { editorCalls() = {}; }
};

struct Caso {
    const char* nome;
    std::vector<PuntoSweepVisRec> punti;
    std::vector<double> lista;
    int16_t colonna;
};

TEST_F(SweepLevelsTest, IndexGivesThePlainSearchResults) {
    // 100.0000001 and 100 are one single-precision frequency; 30 has no level in column 0.
    const std::vector<Caso> casi = {
        {"exact match", {punto(50, 100), punto(100, -4000), punto(150, 200)}, {100}, 0},
        {"first match in sweep order wins",
         {punto(100, 10), punto(200, 5), punto(100.0000001, 20)},
         {100.0000001, 150},
         0},
        {"a point without a level above F stops the search",
         {punto(10, 1), punto(30, N), punto(40, 7)},
         {20, 40},
         0},
        {"a point without a level at or below F does not stop it",
         {punto(10, N), punto(40, 7)},
         {40},
         0},
        {"no level anywhere leaves the level", {punto(10, N), punto(20, N)}, {15, 20}, 0},
        {"nothing found gives the empty level", {punto(10, 1), punto(20, 2)}, {15, 30}, 0},
        {"halfway ties to the upper point", {punto(100, 1), punto(100.1, 2)}, {100.05}, 0},
        {"nearer lower point", {punto(100, 1), punto(100.05, 2)}, {100.01}, 0},
        {"the nearer point already listed removes the entry",
         {punto(100, 1), punto(100.05, 2)},
         {100.03, 100.05},
         0},
        {"above the last point with a level", {punto(10, 1), punto(20, 2), punto(30, N)}, {25}, 0},
        {"above the last point, already listed", {punto(10, 1), punto(20, 2)}, {20, 25, 26}, 0},
        {"onto a point without a level", {punto(10, N), punto(20, 2)}, {11}, 0},
        {"a column outside the detectors", {punto(10, 1), punto(20, 2)}, {10, 15}, 9},
        {"no points", {}, {10, 20}, 0},
        {"frequencies that are no number",
         {punto(std::nan(""), 1), punto(10, 2), punto(20, N)},
         {std::nan(""), 10, 15},
         0},
    };
    for (const Caso& caso : casi)
        for (int16_t tipo : {int16_t{2}, int16_t{3}}) {
            core::g::FreqTabMTRec = {};
            for (size_t i = 0; i < caso.lista.size(); ++i) {
                voce(static_cast<int>(i)).Frequenza = caso.lista[i];
                // A value no search produces here, so a level left alone can be told from one set
                // to empty.
                voce(static_cast<int>(i)).Livello = 1234;
            }
            const auto [conIndice, semplice] =
                confronta(caso.punti, caso.colonna, OffsetDbuV, tipo);
            EXPECT_EQ(conIndice.esiti, semplice.esiti) << caso.nome << ", kind " << tipo;
            // NaN entries never compare equal: compare the bytes.
            EXPECT_EQ(core::ToBytes(conIndice.lista), core::ToBytes(semplice.lista))
                << caso.nome << ", kind " << tipo;
        }
}

// Each trial takes up to 24 points, sometimes none, with levels missing in about a third of the
// columns. The seed is fixed, so a trial number in a failure message can be run again.
TEST_F(SweepLevelsTest, IndexMatchesThePlainSearchOnRandomSweeps) {
    std::mt19937 caso(20240317);
    // Few distinct frequencies, so that equal, near-equal and repeated ones are common.
    const std::vector<double> griglia = {1, 1.5, 2, 2.0000001, 2.5, 3, 3.25, 4, 5, 5.5, 6, 7};
    for (int prova = 0; prova < 2000; ++prova) {
        std::vector<PuntoSweepVisRec> punti(caso() % 25);
        for (PuntoSweepVisRec& p : punti) {
            p.Frequenza = griglia[caso() % griglia.size()];
            for (int16_t& l : p.Livelli)
                l = caso() % 3 == 0 ? N : static_cast<int16_t>(int(caso() % 20000) - 10000);
            p.AltezzaMast = static_cast<int16_t>(caso() % 400);
            p.AngoloTavola = static_cast<int16_t>(caso() % 360);
        }
        // About half of the sweeps stay unsorted, because the first match and the early stop
        // depend on the order of the points and not on their values.
        if (caso() % 2 == 0)
            std::sort(punti.begin(), punti.end(),
                      [](const auto& a, const auto& b) { return a.Frequenza < b.Frequenza; });
        std::vector<double> frequenze;
        // Starts between 0.5 and 1.25 and grows by 0.25 to 2, so the list is rising, without
        // duplicates and without a 0 that would be skipped.
        for (double f = 0.5 + (caso() % 4) * 0.25; f < 8; f += 0.25 + (caso() % 8) * 0.25)
            frequenze.push_back(f);
        const auto d = static_cast<int16_t>(caso() % 6);
        for (int16_t tipo : {int16_t{2}, int16_t{3}}) {
            core::g::FreqTabMTRec = {};
            for (size_t i = 0; i < frequenze.size(); ++i)
                voce(static_cast<int>(i)) = {frequenze[i], 777, 5, 6};
            const auto [conIndice, semplice] = confronta(punti, d, OffsetDbuV, tipo);
            ASSERT_EQ(conIndice.esiti, semplice.esiti) << "trial " << prova << ", kind " << tipo;
            ASSERT_EQ(conIndice.lista, semplice.lista) << "trial " << prova << ", kind " << tipo;
        }
    }
}

TEST_F(SweepLevelsTest, FrequencyTableLevelAndTexts) {
    core::g::PuntiSweepVis = {punto(50, 100), punto(100, -4000)};
    ++core::g::RevisionePuntiSweepVis;
    lista({100, 75});
    voce(1).Livello = 4000;
    const ContestoLivelliSweep sweep = ContestoLivelliSweepVis();
    EXPECT_TRUE(CercaLivelloTabFreq(sweep, 0));
    EXPECT_EQ(voce(0).Livello, 6700);
    // With the second argument true the level is shown as stored. With false the offset is taken
    // off first, yet a level equal to the empty one still gives dashes. A false last argument
    // gives dashes even for a valid level.
    EXPECT_EQ(TestoLivelloTabFreq(voce(0).Livello, true, OffsetDbuV, true), "67.00 ");
    EXPECT_EQ(TestoLivelloTabFreq(voce(0).Livello, true, OffsetDbuV, false), "---");
    // 75 lies between the two points. The search still passes points with a level, so the 4000 is
    // replaced by the empty level, -20000 + 10700 = -9300.
    EXPECT_FALSE(CercaLivelloTabFreq(sweep, 1));
    EXPECT_EQ(voce(1).Livello, LivelloVuotoTab());
    EXPECT_EQ(LivelloVuotoTab(), -9300);
    EXPECT_EQ(TestoLivelloTabFreq(voce(1).Livello, false, OffsetDbuV, true), "---");
    // An untouched level shows as (level - offset) / 100.
    EXPECT_EQ(TestoLivelloTabFreq(-50, false, 0, true), "-.50 ");
    EXPECT_EQ(TestoLivelloTabFreq(-4000, false, OffsetDbuV, true), "67.00 ");
}

TEST_F(SweepLevelsTest, LevelsBeyondTheIntegerRangeAreHeldThere) {
    // A sample of 30000 in dBµV (offset -10700) would overflow the entry's level.
    core::g::PuntiSweepVis = {punto(100, 30000), punto(200, -32000)};
    ++core::g::RevisionePuntiSweepVis;
    lista({100});
    EXPECT_TRUE(CercaLivelloTabFreq(ContestoLivelliSweepVis(), 0));
    // 30000 + 10700 = 40700 is held at 32767. The empty level with an offset of 30000 would be
    // -50000 and is held at -32768.
    EXPECT_EQ(voce(0).Livello, 32767);
    EXPECT_EQ(LivelloVuotoTab(30000), -32768);
    EXPECT_EQ(LivelloIntero(2.5), 2);
    EXPECT_EQ(LivelloIntero(-70000), -32768);
}

TEST_F(SweepLevelsTest, MastTableEntriesMoveOntoSweepPoints) {
    core::g::PuntiSweepVis = {punto(100.00, -4000, 150, 90), punto(100.05, -3000, 200, 270),
                              punto(100.10, -2000, 5, -5)};
    ++core::g::RevisionePuntiSweepVis;
    const ContestoLivelliSweep sweep = ContestoLivelliSweepVis();

    lista({100.03});
    // 100.03 is 0.03 above the first point and 0.02 below the second, so it moves up to 100.05 and
    // takes that point's level, -3000 + 10700 = 7700, with its height and angle.
    RisultatoLivelloMT r = CercaLivelloTabMT(sweep, 0);
    EXPECT_EQ(r.esito, EsitoLivelloMT::Fatto);
    EXPECT_TRUE(r.spostata);
    EXPECT_EQ(voce(0), (core::FreqTabMTEntry{100.05, 7700, 200, 270}));

    lista({100.025});
    CercaLivelloTabMT(sweep, 0);
    EXPECT_EQ(voce(0).Frequenza, 100.05) << "a tie goes to the upper point";

    lista({100.03, 100.05});
    // The nearest point is 100.05, which entry 1 already holds. Entry 0 is removed, entry 1 takes
    // its place and slot 1 becomes blank.
    r = CercaLivelloTabMT(sweep, 0);
    EXPECT_EQ(r.esito, EsitoLivelloMT::Rimossa);
    EXPECT_EQ(voce(0).Frequenza, 100.05);
    EXPECT_EQ(voce(1), core::FreqTabMTEntry());

    lista({100.5});
    r = CercaLivelloTabMT(sweep, 0);
    EXPECT_EQ(r.esito, EsitoLivelloMT::Fatto);
    EXPECT_EQ(voce(0), (core::FreqTabMTEntry{100.10, 8700, 5, -5}));
    // Height and angle are padded to three digits, with a minus sign in front of them. The last
    // argument hides only these two, while an empty level hides all three texts.
    EXPECT_EQ(TestiLivelloTabMT(voce(0), OffsetDbuV, true),
              (std::array<QString, 3>{"87.00 ", "005", "-005"}));
    EXPECT_EQ(TestiLivelloTabMT(voce(0), OffsetDbuV, false),
              (std::array<QString, 3>{"87.00 ", "---", "---"}));
    voce(0).Livello = LivelloVuotoTab();
    EXPECT_EQ(TestiLivelloTabMT(voce(0), OffsetDbuV, true),
              (std::array<QString, 3>{"---", "---", "---"}));

    lista({100.10, 100.5});
    // Entry 1 lies above the last point, but entry 0 already has that point's frequency, so it
    // keeps its own and the fill is told to end.
    EXPECT_EQ(CercaLivelloTabMT(sweep, 1).esito, EsitoLivelloMT::FineElenco);
    EXPECT_EQ(voce(1).Frequenza, 100.5);
}

TEST_F(SweepLevelsTest, IndexFollowsThePointsAndTheColumn) {
    core::g::PuntiSweepVis = {punto(10, 1, 0, 0, 0), punto(20, 2, 0, 0, 1)};
    ++core::g::RevisionePuntiSweepVis;
    EXPECT_EQ(IndiceLivelliSweepVis(0).PrimoUgualeConLivello(20), IndiceLivelliSweep::Nessuno);
    EXPECT_EQ(IndiceLivelliSweepVis(1).PrimoUgualeConLivello(20), 1);
    core::g::PuntiSweepVis[0].Livelli[1] = 5;
    core::g::PuntiSweepVis[0].Frequenza = 20;
    // The index is rebuilt only when the revision changes, so edits to the points must be followed
    // by raising it. Until then the old answer 1 comes back; afterwards point 0 is found first.
    EXPECT_EQ(IndiceLivelliSweepVis(1).PrimoUgualeConLivello(20), 1) << "not yet told";
    ++core::g::RevisionePuntiSweepVis;
    EXPECT_EQ(IndiceLivelliSweepVis(1).PrimoUgualeConLivello(20), 0);
}

TEST_F(SweepLevelsTest, RemovingAnEntryMovesTheLaterOnesUp) {
    lista({1, 2, 3});
    // Slot 201 is the last of the 202. After the removal its content is in slot 200 and the last
    // slot is blank; indexes -1 and 202 change nothing.
    voce(201) = {9, 1, 2, 3};
    CancellaRecordFreqTabMT(0);
    EXPECT_EQ(voce(0).Frequenza, 2);
    EXPECT_EQ(voce(1).Frequenza, 3);
    EXPECT_EQ(voce(200), (core::FreqTabMTEntry{9, 1, 2, 3}));
    EXPECT_EQ(voce(201), core::FreqTabMTEntry());
    const core::FreqTabMTRec prima = core::g::FreqTabMTRec;
    CancellaRecordFreqTabMT(-1);
    CancellaRecordFreqTabMT(202);
    EXPECT_EQ(core::g::FreqTabMTRec, prima);
    // The second argument is the entry left out of the search: 3 now sits in slot 1, so it is
    // found when 0 is left out but not when 1 is. Frequency 0 is never reported, although unused
    // slots hold it.
    EXPECT_TRUE(ControllaFreqPresenteTabMT(3, 0));
    EXPECT_FALSE(ControllaFreqPresenteTabMT(3, 1));
    EXPECT_FALSE(ControllaFreqPresenteTabMT(0, -1));
}

} // namespace
