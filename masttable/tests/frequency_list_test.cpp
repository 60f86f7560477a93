/*
 * Drives the functions that turn a row of the frequency table into the frequencies a run visits,
 * announces and steps through. Lista and Riga build such a row, and Misurate replays the run's
 * walk: PercorriFreqMT produces each step, ControllaFreqMTGiaPresente drops a repeated frequency
 * and FreqNellaRiga drops one outside start and stop. What is left is compared with the expected
 * list and with the total from DeterminaNFreqTotMT, so walk and count are held to agree, for a
 * fresh run and for a resumed one.
 */
#include "masttable/measuring/frequency_list.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using masttable::ElencoFreqMT;
using masttable::ParFreqMT;

// Values go into the entries from index 0 on, and the later entries keep what a new record holds.
// The index is not checked against the size of Voci.
core::FreqTabMTRec Lista(std::initializer_list<double> freq) {
    core::FreqTabMTRec lista;
    int i = 0;
    for (double f : freq)
        lista.Voci[size_t(i++)].Frequenza = f;
    return lista;
}

// The par member points at this object's own lista, so a Riga has to be built in place: the par of
// a copy would still point at the list of the object it was copied from.
struct Riga {
    core::FreqTabMTRec lista;
    ParFreqMT par;
    Riga(core::FreqTabMTRec l, double start, double stop, double step, int16_t n,
         bool manuale = false)
        : lista(l) {
        par = {&lista, start, stop, step, n, manuale};
    }
};

/// What the run measures from (indice, primo) with `fatte` reached already, in order.
ElencoFreqMT Misurate(const Riga& r, int16_t indice, int16_t primo, ElencoFreqMT fatte) {
    ElencoFreqMT misurate;
    masttable::PercorriFreqMT(indice, primo, r.par, [&](const masttable::PassoVisitaMT& p) {
        // The check also adds a frequency it did not find to fatte, so the second visit to a
        // shared frequency is dropped. As fatte is taken by value, the caller's list stays as it
        // was and can be passed on to the count afterwards.
        if (!masttable::ControllaFreqMTGiaPresente(p.Freq, fatte) &&
            masttable::FreqNellaRiga(p.Freq, r.par))
            misurate.push_back(p.Freq);
        return true;
    });
    return misurate;
}

TEST(FrequencyList, TheVisitingOrderMeasuresEachFrequencyOnceInsideTheRow) {
    struct Caso {
        const char* nome;
        Riga riga;
        ElencoFreqMT attese;
    };
    // An entry yields its frequency plus k steps, with k from -N to N. For 1.2 with step 0.5 and N
    // = 1 that is 0.7, 1.2 and 1.7, and 0.7 falls below the start of 1. For 500 with N = 2 it is
    // 498 to 502, all above the stop of 100.
    const Caso casi[] = {
        {"one entry, two tune steps",
         Riga(Lista({10.0}), 1, 100, 0.5, 2),
         {9.0, 9.5, 10.0, 10.5, 11.0}},
        // The shared ones are measured during the first entry.
        {"two entries one step apart",
         Riga(Lista({10.0, 10.5}), 1, 100, 0.5, 1),
         {9.5, 10.0, 10.5, 11.0}},
        {"below the start by less than N steps", Riga(Lista({1.2}), 1, 100, 0.5, 1), {1.2, 1.7}},
        // Entries are not required to be sorted, and an empty one yields nothing.
        {"unsorted, with a gap", Riga(Lista({50.0, 0, 20.0}), 1, 100, 1, 0), {50.0, 20.0}},
        // 20 and 20 + 1e-9 are one frequency in single precision.
        {"equal in single precision", Riga(Lista({20.0, 20.000000001}), 1, 100, 1, 0), {20.0}},
        {"every tune step outside", Riga(Lista({500.0}), 1, 100, 1, 2), {}},
    };
    for (const Caso& c : casi) {
        int16_t primo = 0, ultimo = 0, indice = 7;
        // With false the run is a new one: the 7 already in indice must be replaced by 0, and the
        // 99 must not shift the first tune step.
        masttable::DetStepFMTInizFin(false, 99, c.riga.par.N, primo, ultimo, indice);
        ASSERT_EQ(indice, 0);
        ASSERT_EQ(ultimo, c.riga.par.N);
        const ElencoFreqMT misurate = Misurate(c.riga, indice, primo, masttable::ElencoFreqVuoto());
        EXPECT_EQ(misurate, c.attese) << c.nome;
        // The announced total is what the run will measure.
        EXPECT_EQ(
            masttable::DeterminaNFreqTotMT(indice, primo, masttable::ElencoFreqVuoto(), c.riga.par),
            int32_t(c.attese.size()))
            << c.nome;
    }
}

TEST(FrequencyList, AResumedRunAnnouncesWhatIsLeftToVisit) {
    const Riga r(Lista({10.0, 20.0, 30.0}), 1, 100, 1, 1);
    int16_t primo = 0, ultimo = 0, indice = 1;
    // Stopped while measuring 20 (entry 1, tune step 0): 9, 10, 11 and 19 are done.
    masttable::DetStepFMTInizFin(true, 0, r.par.N, primo, ultimo, indice);
    // Entry 1 resumes at tune step 0 and gives 20 and 21. Entry 2 starts again from tune step -1
    // and gives 29, 30 and 31, hence the total of 5.
    EXPECT_EQ(primo, 0);
    EXPECT_EQ(indice, 1);
    const ElencoFreqMT fatte = {9.0, 10.0, 11.0, 19.0};
    EXPECT_EQ(Misurate(r, indice, primo, fatte), (ElencoFreqMT{20.0, 21.0, 29.0, 30.0, 31.0}));
    EXPECT_EQ(masttable::DeterminaNFreqTotMT(indice, primo, fatte, r.par), 5);
}

TEST(FrequencyList, AFrequencyJoinsTheListOnlyWhenNotThereInSinglePrecision) {
    ElencoFreqMT lista = masttable::ElencoFreqVuoto();
    EXPECT_FALSE(masttable::ControllaFreqMTGiaPresente(30.0, lista));
    EXPECT_EQ(lista, ElencoFreqMT{30.0});
    EXPECT_FALSE(masttable::ControllaFreqMTGiaPresente(31.0, lista));
    // Near 30 neighbouring single-precision values lie about 0.000002 apart, so 30.0000001 becomes
    // 30 and is not added a second time.
    EXPECT_TRUE(masttable::ControllaFreqMTGiaPresente(30.0000001, lista));
    EXPECT_EQ(lista, (ElencoFreqMT{30.0, 31.0}));
}

TEST(FrequencyList, TheTotalListHoldsEveryFrequencyOfTheRunInVisitingOrder) {
    const Riga r(Lista({10.0, 10.5}), 1, 10.2, 0.5, 1, true);
    ElencoFreqMT totale = masttable::ElencoFreqVuoto();
    masttable::DetElencoFreqTot(0, totale, -1, r.par);
    // Outside the row's stop too: the list is what the operator steps through.
    EXPECT_EQ(totale, (ElencoFreqMT{9.5, 10.0, 10.5, 11.0}));
}

TEST(FrequencyList, TheNextFrequencyNamesWhatTheButtonLeadsTo) {
    // With each entry filled and a stop of 2000, the -1 expected at entry 201 can come neither
    // from an empty entry nor from the stop.
    core::FreqTabMTRec piena;
    for (auto& v : piena.Voci)
        v.Frequenza = 1000;
    piena.Voci[0].Frequenza = 10.0;
    piena.Voci[1].Frequenza = 20.0;
    struct Caso {
        const char* nome;
        Riga riga;
        int16_t k, indice;
        ElencoFreqMT fatte, totale;
        double attesa;
    };
    // Here k is the tune step just done and indice its entry. With N = 1, k = 1 ends entry 0, so
    // the next is 20 - 1 = 19. An empty next entry gives -1 even though 30 follows it, and 10 + 1
    // = 11 gives -1 against a stop of 10.5.
    const Caso casi[] = {
        {"the next tune step", Riga(Lista({10.0, 20.0}), 1, 100, 1, 1), 0, 0, {}, {}, 11.0},
        {"the next entry's first tune step",
         Riga(Lista({10.0, 20.0}), 1, 100, 1, 1),
         1,
         0,
         {},
         {},
         19.0},
        {"the next entry empty", Riga(Lista({10.0, 0, 30.0}), 1, 100, 1, 1), 1, 0, {}, {}, -1},
        {"above the stop", Riga(Lista({10.0}), 1, 10.5, 1, 1), 0, 0, {}, {}, -1},
        {"after the last entry of a full list", Riga(piena, 1, 2000, 1, 0), 0, 201, {}, {}, -1},
        // Operator-driven: entry 1's first tune step, 10, was reached during entry 0; the
        // button names the first frequency of the run not reached yet.
        {"reached already",
         Riga(Lista({10.0, 10.5}), 1, 100, 0.5, 1, true),
         1,
         0,
         {9.5, 10.0, 10.5},
         {9.5, 10.0, 10.5, 11.0},
         11.0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(masttable::DeterminaFreqSucMTMan(c.k, c.indice, c.fatte, c.totale, c.riga.par),
                  c.attesa)
            << c.nome;
}

} // namespace
