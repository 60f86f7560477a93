#include "subrange/peaks/peak_search.h"

#include "core/freq_list.h"
#include "core/number_text.h"

#include <algorithm>
#include <optional>

namespace subrange {

namespace {

constexpr int EscursionePicco = 500;
constexpr int LivelloSenzaLimite = 16383;
constexpr double OffsetLimiteDB = 107;
constexpr double HzPerMHz = 1'000'000;

graph::PeakMKRec VoceVuota() {
    graph::PeakMKRec v;
    v.Liv = graph::LivelloAssente;
    return v;
}

/// The list of `voci` entries, in a stable sort by descending level, of the entries `scritte`
/// followed by empty ones, counting the levels (a peak list holds up to half a million
/// entries): the empty entries added follow the empty ones given and come before any level
/// below the empty level.
std::vector<graph::PeakMKRec> OrdinaPerLivello(std::span<const graph::PeakMKRec> scritte,
                                               size_t voci) {
    constexpr size_t Livelli = 65536;
    const auto posto = [](const graph::PeakMKRec& p) { return size_t(32767 - int(p.Liv)); };
    std::vector<uint32_t> inizio(Livelli + 1, 0);
    for (const graph::PeakMKRec& p : scritte)
        ++inizio[posto(p) + 1];
    inizio[posto(VoceVuota()) + 1] += uint32_t(voci - scritte.size());
    for (size_t i = 0; i < Livelli; ++i)
        inizio[i + 1] += inizio[i];
    std::vector<graph::PeakMKRec> ordinata(voci, VoceVuota());
    for (const graph::PeakMKRec& p : scritte)
        ordinata[inizio[posto(p)]++] = p;
    return ordinata;
}

} // namespace

PicchiBanda getworstSR(std::span<const graph::SweepPointRec> punti, int colonna, int16_t voluti,
                       double inizio, double fine) {
    PicchiBanda r;
    const int n = int(punti.size()) - 1;
    const int ultima = n < 0 ? 0 : int(core::RoundHalfEven(n / 2.0));
    // The entries written during the search, held from one search to the next: a trace of a
    // million points makes a list of half a million. It grows as far as the search writes, with
    // empty entries, and the sort adds the empty entries up to its whole length.
    const size_t voci = size_t(ultima) + 1;
    thread_local std::vector<graph::PeakMKRec> lista;
    lista.clear();
    lista.reserve(voci);
    const auto L = [&](int p) { return int(punti[size_t(p)].LivDet[size_t(colonna)]); };
    int riferimento = graph::LivelloAssente;
    size_t k = 0;
    std::ptrdiff_t ultimaConferma = -1;
    bool salita = false;
    bool ripartenza = false;
    for (int p = n; p >= 0; --p) {
        if (punti[size_t(p)].Freq < inizio || punti[size_t(p)].Freq > fine)
            continue;
        while (p > 0 && L(p) == graph::LivelloAssente)
            --p;
        // Empty points at the band's lower edge do not bring a point below it into the band.
        if (punti[size_t(p)].Freq < inizio)
            break;
        const int v = L(p);
        if (riferimento < v) {
            if (ripartenza) {
                ripartenza = false;
                ++k;
            }
            riferimento = v;
            if (k < voci) {
                // Reserved whole: the growth stays inline, one empty entry at a time.
                while (lista.size() <= k)
                    lista.push_back(VoceVuota());
                const graph::SweepPointRec& q = punti[size_t(p)];
                lista[k] = {q.Freq, int16_t(v), q.XMis, q.PosMast, q.PosTable};
            }
            salita = true;
        } else if (!salita) {
            riferimento = v;
        } else if (riferimento > v + EscursionePicco) {
            ++k;
            ultimaConferma = std::ptrdiff_t(k);
            salita = false;
            riferimento = v;
        }
        if (p >= 1 && p + 1 <= n && L(p - 1) == graph::LivelloAssente &&
            L(p + 1) == graph::LivelloAssente && v != graph::LivelloAssente &&
            (punti[size_t(p - 1)].FreqMis != 0 || punti[size_t(p + 1)].FreqMis != 0)) {
            ripartenza = true;
            riferimento = graph::LivelloAssente;
        }
    }
    if (std::ptrdiff_t(k) == ultimaConferma && k < lista.size()) {
        lista[k] = VoceVuota();
    }
    const std::span<const graph::PeakMKRec> scritte(lista.data(), std::min(k + 1, lista.size()));
    const auto trovati =
        std::count_if(scritte.begin(), scritte.end(),
                      [](const graph::PeakMKRec& p) { return p.Liv != graph::LivelloAssente; });
    r.lista = OrdinaPerLivello(scritte, voci);
    r.presi = int16_t(std::min<std::ptrdiff_t>(voluti, trovati));
    return r;
}

std::vector<core::FreqTabMTEntry> FrequenzeBanda(const PicchiBanda& picchi, float margine,
                                                 const LivelloLimite& limite) {
    core::FreqTabMTRec tabella;
    int tenuti = 0;
    const int presi = std::min<int>(picchi.presi, int(picchi.lista.size()));
    for (int i = 0; i < presi && tenuti < core::FreqTabMTRec::NumVoci; ++i) {
        const graph::PeakMKRec& p = picchi.lista[size_t(i)];
        if (limite) {
            const double lim = limite(float(p.Freq * HzPerMHz)) / 100.0 - OffsetLimiteDB;
            const bool definito = LivelloSenzaLimite / 100.0 - OffsetLimiteDB > lim;
            if (!definito || !(p.Liv / 100.0 + margine > lim))
                continue;
        }
        tabella.Voci[size_t(tenuti++)] = {p.Freq, p.Liv, p.PosMast, p.PosTable};
    }
    core::OrdinaFreqTabMT(tabella);
    return {tabella.Voci.begin(), tabella.Voci.begin() + tenuti};
}

std::optional<core::FreqTabMTRec> TabellaDaBande(std::span<const graph::SweepPointRec> punti,
                                                 int colonna, const sweep::SubRangeTabRec& bande,
                                                 const std::array<bool, 10>& usate,
                                                 const LivelloLimite& limite,
                                                 std::vector<graph::PeakMKRec>* ultimaLista) {
    core::FreqTabMTRec tabella;
    size_t prossima = 0;
    bool qualcuna = false;
    for (size_t r = 0; r < bande.size(); ++r) {
        if (!usate[r])
            continue;
        qualcuna = true;
        const sweep::SubRangeItemRec& b = bande[r];
        PicchiBanda picchi = getworstSR(punti, colonna, b.NPicchi, b.FStart, b.FStop);
        for (const core::FreqTabMTEntry& v : FrequenzeBanda(picchi, b.Margin, limite)) {
            // The list holds 202 entries; later peaks find no room.
            if (prossima < tabella.Voci.size())
                tabella.Voci[prossima++] = v;
        }
        if (ultimaLista != nullptr)
            *ultimaLista = std::move(picchi.lista);
    }
    if (!qualcuna)
        return std::nullopt;
    return tabella;
}

} // namespace subrange
