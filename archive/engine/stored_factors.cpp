/*
 * Corrects stored levels point by point with the selected factors and gathers the corrected points
 * for a second set of files. The selection is taken once and its tables are loaded then; `Applica`
 * afterwards only looks values up by slot index, so the slots must keep those tables as long as
 * the selection is used. Mirrored points stay in memory between `Aggiungi` calls, and only
 * `Chiudi` writes them. Limit lines take a separate path, from the names in the shared settings
 * record straight into table slots.
 */
#include "archive/engine/stored_factors.h"

#include "core/bounded_reads.h"
#include "core/command_line.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "platform/file_names.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/main_window_controls.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace archive {

namespace {

const QString SwitchFattori = QStringLiteral("/SETFCSWEEP");
const QString SwitchSpecchio = QStringLiteral("/SAVESETFCSWEEP");
constexpr int16_t SlotLimite1 = 1;

// The sum arrives in 32 bits, so it is cut at the limit instead of wrapping: 32000 + 1000 gives
// 32767, not -32536.
int16_t conLimiti(int32_t v) {
    return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

} // namespace

FattoriSelezionati FattoriSelezionati::DallaFinestra() {
    if (!core::SwitchPresente(SwitchFattori))
        return {};
    std::vector<int16_t> indici;
    std::vector<QString> nomi;
    for (int16_t i = 0; i < settings::mw::ChkFact.count(); ++i) {
        const XPCheck* chk = settings::mw::ChkFact(i);
        const XPCombo* combo = settings::mw::ComboFact(i);
        if (!chk || !combo || combo->currentText() == QLatin1String("NONE") || !chk->isChecked())
            continue;
        // Index and name go in together, so position j of both lists means the same factor row
        // although skipped rows leave gaps in the indexes.
        indici.push_back(i);
        nomi.push_back(combo->currentText());
    }
    return Di(indici, nomi);
}

FattoriSelezionati FattoriSelezionati::Di(const std::vector<int16_t>& indici,
                                          const std::vector<QString>& nomi) {
    FattoriSelezionati s;
    // Lists of unequal length are read up to the end of the shorter one.
    for (size_t j = 0; j < indici.size() && j < nomi.size(); ++j) {
        tables::CaricaFileFac(nomi[j], indici[j]);
        s.indici_.push_back(indici[j]);
    }
    return s;
}

void FattoriSelezionati::Applica(LivelliDet& liv, double f) const {
    // The tables are asked in Hz while f is in MHz; the product is formed in double and rounded to
    // float once.
    const auto hz = float(f * 1000000.0);
    for (int16_t i : indici_) {
        // The value depends on the frequency alone, so one lookup serves all six detectors.
        // Clamping after each factor makes their order matter at the edge: 32000 + 1000 - 500 ends
        // at 32267, not 32500.
        const int16_t s = tables::CalcolaValoreFacFreq(hz, i);
        for (int16_t& l : liv)
            if (l != LivelloNessuno)
                l = conLimiti(int32_t(l) + s);
    }
}

bool SpecchioCOPYFCAttivo() {
    return core::SwitchPresente(SwitchFattori) && core::SwitchPresente(SwitchSpecchio);
}

// The length of DirBase is cut off without comparing the text, so `path` must begin with it.
// DirBase must also end in a separator, as none is added: with "D/", "D/a/x.RS0" becomes
// "D/COPYFC/a/x.RS0".
QString PercorsoCOPYFC(const QString& path) {
    const QString& base = core::g::DirBase;
    return base + QStringLiteral("COPYFC/") + path.mid(base.size());
}

std::optional<SpecchioCOPYFC> SpecchioCOPYFC::Apri(const QString& base, const QString& ext) {
    if (!SpecchioCOPYFCAttivo())
        return std::nullopt;
    SpecchioCOPYFC s;
    s.percorso_ = PercorsoCOPYFC(base + ext);
    return s;
}

void SpecchioCOPYFC::Aggiungi(const LivelliDet& liv) {
    char record[BytesSweepLevRec];
    // Detector d lands at byte 2 * d, the layout `LeggiLivelli` decodes, whatever the byte order
    // of the machine.
    for (size_t d = 0; d < 6; ++d)
        qToLittleEndian<int16_t>(liv[d], record + 2 * d);
    punti_.append(record, BytesSweepLevRec);
}

// The buffer is not emptied, so a second call writes the same points again. A mirror dropped
// without this call leaves its points unwritten.
bool SpecchioCOPYFC::Chiudi() {
    core::CreaDirSenzaErrori(QFileInfo(percorso_).absolutePath());
    return core::ScriviFileIntero(percorso_, punti_);
}

void CopiaHeaderCOPYFC(const QString& base) {
    if (!SpecchioCOPYFCAttivo())
        return;
    const QString header = base + QStringLiteral(".ZEH");
    if (!QFileInfo(header).isFile())
        return;
    // The header's record: whatever a longer file holds beyond it is no header.
    const std::optional<QByteArray> bytes = core::LeggiInizioFile(header, core::SweepHeaderSize);
    // A header shorter than the record is accepted at its own full length. A read that returns
    // less than expected ends here, before an earlier copy is touched.
    if (!bytes ||
        bytes->size() != std::min<qint64>(QFileInfo(header).size(), core::SweepHeaderSize))
        return;
    const QString copia = PercorsoCOPYFC(header);
    core::CreaDirSenzaErrori(QFileInfo(copia).absolutePath());
    core::ScriviFileIntero(copia, *bytes);
}

void CaricaLimitiSweepArchivio() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    for (int16_t k = 0; k < 2; ++k) {
        if (par.LimitOn[size_t(k)] != 1)
            continue;
        // A reference, so the trimmed name stays in the shared record after the call.
        QString& nome = par.NomeLimit[size_t(k)];
        nome = core::Trim(nome);
        const QString path =
            platform::ChildPath(core::g::DirBase + QStringLiteral("Limits"), nome + ".VSL");
        if (!path.isEmpty())
            tables::LeggiFileLimFac(path, int16_t(SlotLimite1 + k));
    }
}

} // namespace archive
