/*
 * Turns the points of a drawn measure into report rows held in shared arrays. Constructing the
 * object empties the arrays, and IniziaLettura must load the limits before points are passed in.
 * For each point the limit levels come first, since they decide whether a row is made; rigaPer
 * then finds or opens the row, and riempi adds limits, factors and positions. A factor's file is
 * looked up at the first row that needs it, and its span stays in copie_ for later rows.
 */
#include "archive/outputs/report_rows.h"

#include "archive/engine/stored_factors.h"
#include "archive/outputs/factor_copies.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "link/vocabulary.h"
#include "platform/file_names.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <QFileInfo>

namespace archive {

namespace {

constexpr int16_t PrimoSlotLimite = 1;

/// The frequency of each operation's last row, kept for the whole program.
double UltimaFreqSweep = 0;
double UltimaFreqDSD = 0;

/// Adds a row when f differs from the last one (or starts the first); the row to fill.
template <typename Riga>
Riga& rigaPer(std::vector<Riga>& righe, double f, int32_t& contatore, bool& prima, double& ultima) {
    // Taking f as the last frequency keeps the counter at 0 for the first row. Otherwise a
    // frequency left from an earlier run would count as a change and row 0 would stay blank.
    if (prima) {
        prima = false;
        ultima = f;
    }
    if (f != ultima) {
        ultima = f;
        ++contatore;
    }
    if (righe.size() < size_t(contatore) + 1)
        righe.resize(size_t(contatore) + 1);
    return righe[size_t(contatore)];
}

} // namespace

RigheReport::RigheReport() {
    core::g::ArrFreqLevLimRep.clear();
    core::g::ArrFreqLevLimRepDSD.clear();
    core::g::DataOraReport.clear();
}

void RigheReport::IniziaLettura() {
    CaricaLimitiSweepArchivio();
    contatore_ = 0;
    contatoreDSD_ = 0;
}

std::vector<float> RigheReport::livelliLimite(double f) const {
    std::vector<float> livelli;
    const auto hz = float(f * 1000000.0);
    for (int16_t k = 0; k < 2; ++k) {
        if (core::g::ParComuniRec.LimitOn[size_t(k)] != 1)
            continue;
        // With only the second limit enabled the result is {0, level}, so a caller must test
        // LimitOn again before comparing entry 0.
        livelli.resize(size_t(k + 1), 0.0f);
        livelli[size_t(k)] =
            float(double(tables::InterpolaLivLimFac(hz, int16_t(PrimoSlotLimite + k))) / 100 +
                  double(rxlink::OffsetUnitaRx.OffsetTotale));
    }
    return livelli;
}

void RigheReport::fattori(double f, std::array<FattoreRigaRec, 7>& voci) {
    const auto hz = float(f * 1000000.0);
    const settings::FacSelTabRec& scelti = settings::FacSelTab;
    for (int16_t k = 0; k < 7; ++k) {
        if (scelti.On[size_t(k)] != 1)
            continue;
        Copia& c = copie_[size_t(k)];
        if (!c.letta) {
            // Read once for the run: the copy stays as it is while the engine draws.
            c.letta = true;
            core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Factors/"));
            const QString path =
                platform::ChildPath(CartellaFattoriMisura().chopped(1),
                                    core::Trim(scelti.Nome[size_t(k)]) + QStringLiteral(".VSC"));
            // When the file is missing the slot is not loaded, and the span below comes from
            // whatever table the slot already holds.
            c.trovata = !path.isEmpty() && QFileInfo(path).isFile();
            if (c.trovata)
                tables::LeggiFileLimFac(path, int16_t(tables::PrimoSlotFattore + k));
            const EstremiFattore e =
                DetEstremiFattore(core::g::LimFacTab[size_t(tables::PrimoSlotFattore + k)]);
            c.primo = e.primo;
            c.ultimo = e.ultimo;
        }
        FattoreRigaRec& voce = voci[size_t(k)];
        if (c.primo <= hz && hz <= c.ultimo) {
            voce.Stato = FattoreValido;
            voce.Valore = float(double(tables::CalcolaValoreFacFreq(hz, k)) / 100);
        } else {
            voce.Stato = FattoreFuoriTabella;
        }
        // Set last so that it overrides both states above; Valore may then hold a number that does
        // not belong to this measure.
        if (!c.trovata)
            voce.Stato = FattoreMancante;
    }
}

template <typename Riga>
void RigheReport::riempi(Riga& riga, double f, const std::vector<float>& limiti, int16_t mast,
                         int16_t table, const QString& dataOra) {
    riga.Frequenza = f;
    for (size_t j = 0; j < limiti.size(); ++j)
        riga.Limite[j] = limiti[j];
    fattori(f, riga.Fattore);
    riga.Mast = mast;
    riga.Table = table;
    core::g::DataOraReport = dataOra;
}

void RigheReport::AggiornaRigheReportSweep(double f, float livello, int16_t mast, int16_t table,
                                           const QString& dataOra) {
    const std::vector<float> limiti = livelliLimite(f);
    const float margine = core::g::ParStandRec.MargineReport;
    const bool differenza =
        core::g::ParComuniRec.InsertionLoss == 1 && settings::VistaDifferenza != 0;
    bool qualifica = false;
    for (size_t k = 0; k < limiti.size(); ++k) {
        if (core::g::ParComuniRec.LimitOn[k] != 1)
            continue;
        // One enabled limit is enough. With a limit of 40 and a margin of 6, a level of 34 or more
        // qualifies; in the difference view the test turns round and 46 or less qualifies.
        qualifica = qualifica || (differenza ? float(limiti[k] + margine) >= livello
                                             : float(limiti[k] - margine) <= livello);
    }
    if (!qualifica)
        return;
    // Consecutive points at the same frequency share a row, and the later one overwrites the
    // earlier.
    RigaReportRec& riga =
        rigaPer(core::g::ArrFreqLevLimRep, f, contatore_, primaRiga_, UltimaFreqSweep);
    riempi(riga, f, limiti, mast, table, dataOra);
    riga.Livello = livello;
}

void RigheReport::AggiornaRigheReportDSD(double f, float livello, int16_t d, int16_t mast,
                                         int16_t table, const QString& dataOra) {
    const std::vector<float> limiti = livelliLimite(f);
    if (limiti.empty() || d < 0 || d > 5)
        return;
    std::vector<RigaReportDSDRec>& righe = core::g::ArrFreqLevLimRepDSD;
    // Only detector 0 opens a row and fills its frequency, limits and positions, so it must be
    // passed first at each frequency. Detectors 1 to 5 add their level to the row the counter
    // points at.
    if (d == 0) {
        RigaReportDSDRec& riga = rigaPer(righe, f, contatoreDSD_, primaRigaDSD_, UltimaFreqDSD);
        riempi(riga, f, limiti, mast, table, dataOra);
    }
    if (righe.size() < size_t(contatoreDSD_) + 1)
        righe.resize(size_t(contatoreDSD_) + 1);
    RigaReportDSDRec& riga = righe[size_t(contatoreDSD_)];
    riga.Livello[size_t(d)] = livello;
    riga.Detector[size_t(d)] = int16_t(d + 1);
}

} // namespace archive
