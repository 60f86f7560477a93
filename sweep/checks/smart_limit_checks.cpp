/*
 * Turns a limit name into the path of its .VSL file and judges the limits of the smart-detector
 * rows in two independent passes over the used rows. One pass only looks for files, goes through
 * the whole table and gives a single message at the end; the other loads the limits and stops at
 * the first linear one. Both write trimmed names back into the scan table. Loads go through slot 1
 * of the shared limit table, so a new load replaces the one before it.
 */
#include "sweep/checks/smart_limit_checks.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "tables/lim_fac_rec.h"

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;
constexpr int16_t SlotLimite = 1;

/// The name without its padding and blanks, stored back so.
QString TrimmaNome(QString& nome) {
    nome = core::Trim(scantab::TextBeforeNul(nome));
    return nome;
}

/// Loads the limit into slot 1: true when it is linear in frequency.
bool LimiteLineare(QString& nome) {
    CaricaLimiteSD(TrimmaNome(nome));
    return core::g::LimFacTab[SlotLimite].Lineare == 1;
}

} // namespace

QString PercorsoLimiteSD(const QString& nome) {
    if (nome.isEmpty())
        return {};
    const QString file = nome + QStringLiteral(".VSL");
    const QString cartella = core::g::DirBase + QStringLiteral("Limits");
    // A name that gives no child path ends here, so the directory search runs only on accepted
    // names.
    if (platform::ChildPath(cartella, file).isEmpty())
        return {};
    return platform::FindIgnoringCase(cartella, file);
}

void CaricaLimiteSD(const QString& nome) {
    const QString percorso = PercorsoLimiteSD(nome);
    if (percorso.isEmpty()) {
        // Both entries of the slot are reset, so a caller that reads it next does not get the
        // flags of the limit loaded before.
        core::g::LimFacTab[SlotLimite] = tables::LimFacRec{};
        core::g::SegmentoLimFacTab[SlotLimite] = 0;
        return;
    }
    tables::LeggiFileLimFac(percorso, SlotLimite);
}

void ControllaLimitiConSDeDSD(int16_t& ok, FlexGrid* grid) {
    ok = True;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r))
            continue;
        core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(r)];
        bool fallita = false;
        if (scantab::ControllaDSDRigaScanTab(r)) {
            // Each lookup has its own variable: joined directly by ||, an absent first file would
            // skip the second call and leave that name untrimmed.
            const bool manca1 = PercorsoLimiteSD(TrimmaNome(riga.NomeLimitRiga)).isEmpty();
            const bool manca2 = PercorsoLimiteSD(TrimmaNome(riga.NomeLimit2Riga)).isEmpty();
            fallita = manca1 || manca2;
        } else if (riga.SmartDetRiga == 1) {
            fallita = PercorsoLimiteSD(TrimmaNome(riga.NomeLimitRiga)).isEmpty();
        } else {
            continue;
        }
        if (fallita)
            ok = False;
        if (grid) {
            const CellaCorrenteGrid cella(grid);
            grid->SetRow(r + 1);
            grid->SetCol(ColDetector);
            EvidenziaErroreScanTab(*grid, fallita ? True : False, ColDetector);
        }
    }
    if (ok == False)
        AvvisoControllo(QStringLiteral("Smart detector must have\ra Limit (enabled)"));
}

void ControllaLimitiConSDeDSD(int16_t& ok) {
    ControllaLimitiConSDeDSD(ok, scantab::mw::GridScanTab());
}

void ControllaLimLinSD(int16_t& ok) {
    ok = True;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r))
            continue;
        core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(r)];
        bool lineare = false;
        if (riga.SmartDetRiga == 1)
            lineare = LimiteLineare(riga.NomeLimitRiga);
        // The second limit is loaded only if the first is not linear, since one linear limit
        // already refuses the row and both share the slot.
        if (!lineare && scantab::ControllaDSDRigaScanTab(r))
            lineare = LimiteLineare(riga.NomeLimit2Riga);
        if (lineare) {
            AvvisoControllo(QStringLiteral("Linear limit not suitable with smart detector"));
            ok = False;
            return;
        }
    }
}

} // namespace sweep
