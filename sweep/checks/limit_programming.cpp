/*
 * Programs the limit lines and margin of a scan-table row into the receiver, and checks beforehand
 * that the limits can be sent. ProgrammaLimitiSweep compares the row with the state its caller
 * keeps, calls the limit and margin senders for what differs, and updates that state only after
 * success. Limits pass through slot 1 of the shared LimFacTab, which each load overwrites, so
 * points needed later must be copied out before the next load. The two limits of a double-detector
 * row are first merged onto one frequency list, both for sending and for the check.
 */
#include "sweep/checks/limit_programming.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"
#include "link/command_names.h"
#include "link/error_display.h"
#include "link/setting_commands.h"
#include "platform/flex_grid.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/smart_limit_checks.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <algorithm>

namespace sweep {

namespace {

using core::False;
using core::True;

using namespace scantab::colonne;
constexpr int16_t SlotLimite = 1;
constexpr int16_t LimiteSingolo = 1;
constexpr int16_t LimiteDoppio = 2;

struct PuntoLim {
    float freq;
    int16_t liv;
};

// The index counts from 0 and is not checked, so callers must pass an existing row.
core::ScanTabRangeRec& Riga(int16_t riga) {
    return core::g::ScanTabRec.RigheScanTab[size_t(riga)];
}

// The text is cut at the NUL before trimming, so blanks that stood in front of the terminator go
// as well and equal names compare equal.
QString Trimmato(const QString& nome) {
    return core::Trim(scantab::TextBeforeNul(nome));
}

bool NomeLimiteValido(const QString& nome) {
    return !nome.isEmpty() && nome != QStringLiteral("NONE");
}

/// Loads the limit into slot 1; a name without a file leaves the slot empty, so nothing of the
/// limit loaded before is sent under this name.
void CaricaLimite(const QString& nome) {
    CaricaLimiteSD(Trimmato(nome));
}

/// Puts a limit loaded before back into slot 1, its remembered segment started again as a load
/// starts it.
void RimettiLimite(const tables::LimFacRec& limite) {
    core::g::LimFacTab[SlotLimite] = limite;
    core::g::SegmentoLimFacTab[SlotLimite] = 0;
}

// Entries with frequency 0 count as unused and are skipped wherever they stand; the table's order
// is kept, and so are both points of a step.
std::vector<PuntoLim> PuntiSlotLimite() {
    const tables::LimFacRec& tab = core::g::LimFacTab[SlotLimite];
    std::vector<PuntoLim> punti;
    for (int i = 0; i < tables::LimFacRec::NumPunti; ++i)
        if (tab.Freq[size_t(i)] != 0)
            punti.push_back({tab.Freq[size_t(i)], tab.Liv[size_t(i)]});
    return punti;
}

// Counts changes from one point to the next, which in an ordered table is the number of different
// frequencies: 1, 5, 5, 30 gives 3. Starting from 0 is sound because no collected point has that
// frequency.
int16_t ContaFreqDiverse(const std::vector<PuntoLim>& punti) {
    int16_t n = 0;
    float ultima = 0;
    for (const PuntoLim& p : punti)
        if (p.freq != ultima) {
            ++n;
            ultima = p.freq;
        }
    return n;
}

// A step is two neighbouring points at the same frequency; this is true for the first of the pair
// only.
bool GradinoIn(const std::vector<PuntoLim>& punti, size_t m) {
    return m + 1 < punti.size() && punti[m + 1].freq == punti[m].freq;
}

/// The limit's level at every merged frequency: its own where it has the frequency (both
/// levels of a step on its two copies), interpolated on slot 1 elsewhere.
std::vector<int16_t> LivelliSuElenco(const std::vector<PuntoLim>& punti,
                                     const std::vector<float>& freq) {
    // Slot 1 must hold the same limit as `punti`, because the interpolation reads the slot. With
    // points 1/6000, 5/6000, 5/5000, 30/5000 and the list 1, 5, 5, 10, 30, the levels become 6000,
    // 6000, 5000, an interpolated value for 10, and 5000.
    std::vector<int16_t> liv(freq.size(), 0);
    size_t s = 0;
    for (size_t i = 0; i < freq.size(); ++i) {
        size_t m = s;
        while (m < punti.size() && punti[m].freq != freq[i])
            ++m;
        if (m == punti.size()) {
            liv[i] = tables::InterpolaLivLimFac(freq[i], SlotLimite);
        } else if (GradinoIn(punti, m) && i + 1 < freq.size()) {
            liv[i] = punti[m].liv;
            liv[i + 1] = punti[m + 1].liv;
            ++i;
            // The search resumes behind both points of the step, and the extra increment of i
            // passes over the second copy just filled.
            s = m + 2;
        } else {
            // `s` stays where it is after a plain point, so a frequency doubled because of the
            // other limit's step finds the same point twice and gets the same level on both
            // copies.
            liv[i] = punti[m].liv;
        }
    }
    return liv;
}

/// A list of exactly two entries goes out with its second repeated: the receiver needs three.
template <typename T> void RipetiSecondoDiDue(std::vector<T>& v) {
    if (v.size() == 2)
        v.push_back(v[1]);
}

/// After a send: an abort of the operator clears the error frame and ends the programming.
bool Interrotto(QWidget* form) {
    if (core::g::AbortRx != True)
        return false;
    rxlink::VisualizzaErroreRx(form, QStringLiteral("---"), false);
    return true;
}

QString TestoLivello(int16_t liv) {
    // Levels are held in hundredths: 6550 is sent as 65.5.
    return core::CStrDbl(liv / 100.0);
}

void InviaNomeLimite(QWidget* form, int16_t riga) {
    rxlink::ScriviNomeLimCustomRx(form, rxlink::NomeComandoRx(Trimmato(Riga(riga).NomeLimitRiga)));
}

bool ConLimiteSD(int16_t riga) {
    const core::ScanTabRangeRec& r = Riga(riga);
    return r.SmartDetRiga == 1 && r.LimitOnRiga == 1;
}

/// 2 for a double-smart-detector row, 1 for a smart-detector row with its limit on, else 0.
int16_t TipoLimiteRiga(int16_t riga) {
    // Tested first, so a row that also meets ConLimiteSD still counts as double.
    if (scantab::ControllaDSDRigaScanTab(riga))
        return LimiteDoppio;
    return ConLimiteSD(riga) ? LimiteSingolo : int16_t(0);
}

void MarcaDetector(FlexGrid* grid, int16_t riga, bool errore) {
    if (!grid)
        return;
    grid->SetRow(riga + 1);
    EvidenziaErroreScanTab(*grid, errore ? True : False, ColDetector);
}

} // namespace

void DeterminaLimSelSweep(int16_t modoMastTable, int16_t riga, QString& nome, int16_t& on) {
    if (modoMastTable == False) {
        nome = Trimmato(Riga(riga).NomeLimitRiga);
        on = Riga(riga).LimitOnRiga;
        return;
    }
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // In mast-table mode a limit is named only when NumFreqLimMT is exactly 1; otherwise the name
    // is NONE, which NomeLimiteValido rejects, so no limit is sent for it.
    if (par.NumFreqLimMT != 1) {
        nome = QStringLiteral("NONE");
        on = 0;
        return;
    }
    nome = Trimmato(par.NomeLimitMT);
    on = 1;
}

bool DetImpostazioneLimite(const QString& ultimoNome, const QString& nuovoNome) {
    // The comparison is exact, upper and lower case included. An empty name or NONE never asks for
    // a send, even when it differs from the last one.
    return nuovoNome != ultimoNome && NomeLimiteValido(nuovoNome);
}

bool DetImpostazioneMargine(float ultimoMargine, float nuovoMargine, int16_t riga) {
    return Riga(riga).SmartDetRiga == 1 && nuovoMargine != ultimoMargine;
}

void CreaElencoFreqLimDSD(int16_t riga, ElencoFreqLimDSD& elenco, int16_t& ok) {
    // Cleared first, so every early return leaves an empty list and a False flag.
    elenco = {};
    ok = False;
    CaricaLimite(Riga(riga).NomeLimitRiga);
    // A copy, not a reference: the second load below reuses the same slot.
    const tables::LimFacRec limite1 = core::g::LimFacTab[SlotLimite];
    const std::vector<PuntoLim> punti1 = PuntiSlotLimite();
    CaricaLimite(Riga(riga).NomeLimit2Riga);
    const tables::LimFacRec limite2 = core::g::LimFacTab[SlotLimite];
    const std::vector<PuntoLim> punti2 = PuntiSlotLimite();
    // Fewer than two frequencies (an empty table included) is no line to combine.
    if (ContaFreqDiverse(punti1) < 2 || ContaFreqDiverse(punti2) < 2)
        return;
    // Both lists hold at least two points here, so the iterators found can be dereferenced.
    const auto [min1, max1] = std::minmax_element(punti1.begin(), punti1.end(),
                                                  [](auto a, auto b) { return a.freq < b.freq; });
    const auto [min2, max2] = std::minmax_element(punti2.begin(), punti2.end(),
                                                  [](auto a, auto b) { return a.freq < b.freq; });
    // Both limits must span the same range exactly: 0.15 to 30 does not combine with 0.5 to 30.
    // Each merged frequency therefore lies within both limits, and neither has to be extended
    // beyond its ends.
    if (min1->freq != min2->freq || max1->freq != max2->freq)
        return;

    std::vector<float> freq;
    // The list starts as the first limit's points, its steps included; the upper_bound search
    // below relies on them being in ascending order.
    for (const PuntoLim& p : punti1)
        freq.push_back(p.freq);
    for (size_t j = 0; j < punti2.size(); ++j) {
        const float f = punti2[j].freq;
        const auto primo = std::find(freq.begin(), freq.end(), f);
        if (primo == freq.end()) {
            freq.insert(std::upper_bound(freq.begin(), freq.end(), f), f);
        } else if (GradinoIn(punti2, j) && std::count(freq.begin(), freq.end(), f) == 1) {
            // The first limit has this frequency once and the second has a step there: 1, 5, 30
            // with 1, 5, 5, 30 becomes 1, 5, 5, 30. When both have the step, two copies are
            // present already and nothing is added.
            freq.insert(primo + 1, f);
        }
    }

    // Each limit interpolates from slot 1, which takes the two back in turn without reading
    // their files again.
    RimettiLimite(limite1);
    elenco.Liv1 = LivelliSuElenco(punti1, freq);
    RimettiLimite(limite2);
    elenco.Liv2 = LivelliSuElenco(punti2, freq);
    // Moved only now, since both level lists are computed from it. Slot 1 is left holding the
    // second limit.
    elenco.Freq = std::move(freq);
    ok = True;
}

void ImpostaLimitiSweep(QWidget* form, int16_t riga, int16_t& ok) {
    ok = False;
    if (scantab::ControllaDSDRigaScanTab(riga)) {
        ElencoFreqLimDSD elenco;
        int16_t combinabili = False;
        CreaElencoFreqLimDSD(riga, elenco, combinabili);
        if (combinabili != True) {
            AvvisoControllo(QStringLiteral("Cannot combine the limit"));
            return;
        }
        // The three lists have equal length, so they grow together and one index stays valid for
        // all of them.
        RipetiSecondoDiDue(elenco.Freq);
        RipetiSecondoDiDue(elenco.Liv1);
        RipetiSecondoDiDue(elenco.Liv2);
        for (size_t i = 0; i < elenco.Freq.size(); ++i) {
            // Each point goes out as index, frequency, first level and second level, with the
            // index counted from 0.
            rxlink::ScriviLimCustomDSDRx(form, core::StrInt(qint64(i)) + QLatin1Char(',') +
                                                   core::CStrSng(elenco.Freq[i]) +
                                                   QLatin1Char(';') + TestoLivello(elenco.Liv1[i]) +
                                                   QLatin1Char(',') + TestoLivello(elenco.Liv2[i]));
            // Points already sent stay sent, but the flag is still False, so the caller does not
            // record this limit as programmed.
            if (Interrotto(form))
                return;
        }
    } else {
        if (!ConLimiteSD(riga)) {
            // A row without a smart-detector limit has nothing to send, and that counts as
            // success.
            ok = True;
            return;
        }
        CaricaLimite(Riga(riga).NomeLimitRiga);
        // The points are sent from a copy: slot 1 keeps the table as loaded.
        const tables::LimFacRec& tab = core::g::LimFacTab[SlotLimite];
        std::vector<PuntoLim> punti;
        // The first zero frequency ends the table here.
        for (size_t i = 0; i < size_t(tables::LimFacRec::NumPunti) && tab.Freq[i] != 0; ++i)
            punti.push_back({tab.Freq[i], tab.Liv[i]});
        RipetiSecondoDiDue(punti);
        for (size_t i = 0; i < punti.size(); ++i) {
            rxlink::ScriviLimCustomRx(form, core::StrInt(qint64(i)) + QLatin1Char(',') +
                                                core::CStrSng(punti[i].freq) + QLatin1Char(';') +
                                                TestoLivello(punti[i].liv));
            if (Interrotto(form))
                return;
        }
    }
    // The name follows the last point for both kinds of row, and a double one sends only its first
    // limit's name.
    InviaNomeLimite(form, riga);
    if (Interrotto(form))
        return;
    ok = True;
}

void ImpostaMargineSweep(QWidget* form, int16_t riga, int16_t& ok) {
    ok = True;
    // Rows with no limit in use return True without a command.
    if (!scantab::ControllaDSDRigaScanTab(riga) && !ConLimiteSD(riga))
        return;
    rxlink::ImpostaMargineRx(form, Riga(riga).MargineRiga);
    if (Interrotto(form))
        ok = False;
}

// All used rows are visited before any message, so every faulty Detector cell is marked in one go.
// Only one message follows, chosen in the order too many points, too few frequencies, limits that
// do not combine. Each limit checked is loaded into slot 1, replacing what was there.
void ControlloNMaxPuntiLimSD(int16_t& ok, FlexGrid* grid) {
    bool troppiPunti = false;
    bool pocheFreq = false;
    bool nonCombinabili = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r))
            continue;
        if (scantab::ControllaDSDRigaScanTab(r)) {
            ElencoFreqLimDSD elenco;
            int16_t combinabili = False;
            CreaElencoFreqLimDSD(r, elenco, combinabili);
            // The size counts only for a merge that succeeded; the limit applies to the merged
            // list, which can be longer than either limit alone.
            const bool troppi = combinabili == True && elenco.Freq.size() > size_t(MaxPuntiLimSD);
            nonCombinabili |= combinabili != True;
            troppiPunti |= troppi;
            MarcaDetector(grid, r, combinabili != True || troppi);
        } else if (ConLimiteSD(r)) {
            CaricaLimite(Riga(r).NomeLimitRiga);
            const size_t punti = PuntiSlotLimite().size();
            const bool troppi = punti > size_t(MaxPuntiLimSD);
            // An empty table has fewer than two frequencies as well.
            const bool poche = !troppi && tables::ContaPuntiLimFac(SlotLimite) < 2;
            troppiPunti |= troppi;
            pocheFreq |= poche;
            MarcaDetector(grid, r, troppi || poche);
        }
    }
    ok = False;
    if (troppiPunti)
        AvvisoControllo(QStringLiteral("Too many points in the limit") + QChar(13) +
                        QStringLiteral("Max ") + core::StrInt(MaxPuntiLimSD) +
                        QStringLiteral(" points"));
    else if (pocheFreq)
        AvvisoControllo(QStringLiteral("Too few limit frequencies") + QChar(13) +
                        QStringLiteral("Min 2 different frequencies"));
    else if (nonCombinabili)
        AvvisoControllo(QStringLiteral("Cannot combine the limit"));
    else
        ok = True;
}

void ControlloNMaxPuntiLimSD(int16_t& ok) {
    ControlloNMaxPuntiLimSD(ok, scantab::mw::GridScanTab());
}

int16_t ProgrammaLimitiSweep(QWidget* form, int16_t modoMastTable, int16_t riga,
                             LimitiProgrammatiSweep& stato, QString& nome, int16_t& on) {
    DeterminaLimSelSweep(modoMastTable, riga, nome, on);
    const int16_t tipo = TipoLimiteRiga(riga);
    const QString nome2 = tipo == LimiteDoppio ? Trimmato(Riga(riga).NomeLimit2Riga) : QString();
    // A row whose kind or either name differs from what the receiver holds is sent, so that
    // neither a stale single limit nor a stale merged list judges it.
    const bool nomiValidi =
        NomeLimiteValido(nome) && (tipo != LimiteDoppio || NomeLimiteValido(nome2));
    // The kind is compared on its own because names may not show the change: going from double A
    // and B to single A, the first name is equal and the second is empty, so only the kind forces
    // the send.
    const bool diverso = tipo != stato.TipoLimite ||
                         DetImpostazioneLimite(stato.NomeLimite, nome) ||
                         DetImpostazioneLimite(stato.NomeLimite2, nome2);
    // A row of kind 0 leaves the state alone, so the rows A, no limit, A send A once.
    if (tipo != 0 && nomiValidi && diverso) {
        int16_t ok = False;
        ImpostaLimitiSweep(form, riga, ok);
        if (ok != True)
            return False;
        // Written after success only; a refused or aborted send keeps the old state, and the next
        // call tries again.
        stato.TipoLimite = tipo;
        stato.NomeLimite = nome;
        stato.NomeLimite2 = nome2;
    }
    const float margine = Riga(riga).MargineRiga;
    // Judged apart from the limit, so a row that changes only the margin sends the margin without
    // its points.
    if (tipo != 0 && DetImpostazioneMargine(stato.Margine, margine, riga)) {
        int16_t ok = False;
        ImpostaMargineSweep(form, riga, ok);
        if (ok != True)
            return False;
        stato.Margine = margine;
    }
    return True;
}

} // namespace sweep
