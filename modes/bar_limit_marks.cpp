#include "modes/bar_limit_marks.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bars.h"
#include "modes/manual_filter.h"
#include "platform/file_names.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <QFileInfo>

namespace modes {

namespace {

/// A file of the wrong length already warned about, by limit line: its path and length.
struct FileAvvisato {
    QString path;
    // -1 matches no real file length, so a fresh entry cannot suppress a warning.
    qint64 lunghezza = -1;
};
std::array<FileAvvisato, 2> avvisati;

// The no-limit marker brought to the display unit in the same way as a real level, hundredths to
// dB plus offset, so that the two can be compared directly.
float livelloNessunLimite() {
    return static_cast<float>(tables::NessunLimite) / 100 + rxlink::OffsetUnitaRx.OffsetTotale;
}

/// Loads limit line k into slot k + 1; false when the slot does not hold this file's table.
bool caricaLimite(int k, const QString& nome) {
    const QString path = platform::ChildPath(core::g::DirBase + QStringLiteral("Limits"),
                                             nome + QStringLiteral(".VSL"));
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A missing file does not count as a wrong length and still goes to the loader.
    const bool lunghezzaErrata = info.isFile() && info.size() != tables::LimFacRec::Size &&
                                 info.size() != tables::LimFacRec::SizeVecchio;
    FileAvvisato& avvisato = avvisati[size_t(k)];
    // The loader's warning is modal: once per file, not at every re-scale of every bar.
    if (lunghezzaErrata && avvisato.path == path && avvisato.lunghezza == info.size())
        return false;
    if (lunghezzaErrata)
        avvisato = {path, info.size()};
    const bool caricato = tables::LeggiFileLimFac(path, int16_t(k + 1));
    // A successful load forgets the entry, so the same file going wrong later is warned about
    // again.
    if (caricato)
        avvisato = {};
    return caricato;
}

QString testoLivello(float livello) {
    return core::NormalizzaSepDec(core::FormatSng(livello, QStringLiteral("0.00")));
}

QString nomeUnita() {
    const auto& nomi = core::g::TabNomiUnita;
    const int16_t unita = core::g::ParComuniRec.UnitaMisura;
    return unita >= 0 && unita < int16_t(nomi.size()) ? core::Trim(nomi[size_t(unita)]) : QString();
}

/// The strip painted from the limit level up to its scale's top; nothing without a level.
void dipingiStriscia(platform::PictureBox* striscia, const LimiteMa& limite, int32_t colore,
                     float x1, float x2) {
    if (striscia == nullptr || !limite.livello)
        return;
    striscia->Box(x1, *limite.livello, x2, striscia->ScaleTop(), colore, true);
}

} // namespace

std::array<LimiteMa, 2> LivelliLimitiMa() {
    std::array<LimiteMa, 2> limiti;
    core::ParComuniRec& par = core::g::ParComuniRec;
    const float nessunLimite = livelloNessunLimite();
    for (int k = 0; k < 2; ++k) {
        if (par.LimitOn[size_t(k)] != 1)
            continue;
        LimiteMa& l = limiti[size_t(k)];
        l.acceso = true;
        l.nome = core::Trim(par.NomeLimit[size_t(k)]);
        par.NomeLimit[size_t(k)] = l.nome;
        // Stays at the marker when the table cannot be loaded; LivLimMa receives it even then,
        // while l.livello stays empty.
        float livello = nessunLimite;
        if (caricaLimite(k, l.nome)) {
            // FreqMa is in MHz and the factor makes it Hz. The table returns hundredths: 1234
            // gives 12.34 before the offset.
            const int16_t lv = tables::InterpolaLivLimFac(static_cast<float>(par.FreqMa * 1000000),
                                                          int16_t(k + 1));
            livello = static_cast<float>(lv) / 100 + rxlink::OffsetUnitaRx.OffsetTotale;
        }
        LivLimMa[size_t(k)] = livello;
        if (nessunLimite > livello)
            l.livello = livello;
    }
    return limiti;
}

int16_t MascheraLimiti(const std::array<LimiteMa, 2>& limiti) {
    return int16_t((limiti[0].acceso ? 1 : 0) + (limiti[1].acceso ? 2 : 0));
}

void ColoraSelBarLimits(int16_t det) {
    const std::array<LimiteMa, 2> limiti = LivelliLimitiMa();
    std::array<QString, 2> tooltip;
    for (size_t k = 0; k < 2; ++k) {
        const LimiteMa& l = limiti[k];
        if (!l.acceso)
            continue;
        tooltip[k] = l.nome;
        // A line that is off keeps its earlier DescrLimMa text, just as LivelliLimitiMa leaves its
        // LivLimMa slot untouched.
        DescrLimMa[k] = l.nome;
        if (l.livello) {
            const QString livello = testoLivello(*l.livello) + QLatin1Char(' ') + nomeUnita();
            tooltip[k] += QStringLiteral(", Level: ") + livello;
            DescrLimMa[k] += QStringLiteral(", ") + livello;
        }
    }
    const int16_t m = MascheraLimiti(limiti);
    const QString sinistra = m == 0 ? QString() : m == 2 ? tooltip[1] : tooltip[0];
    const QString destra = m == 0 ? QString() : m == 1 ? tooltip[0] : tooltip[1];
    if (platform::PictureBox* s = mw::BarLimS(det))
        s->setToolTip(sinistra);
    if (platform::PictureBox* d = mw::BarLimD(det))
        d->setToolTip(destra);
}

void VisBarLimitsMa(float x1, float x2, int16_t det) {
    const std::array<LimiteMa, 2> limiti = LivelliLimitiMa();
    platform::PictureBox* sinistra = mw::BarLimS(det);
    platform::PictureBox* destra = mw::BarLimD(det);
    const int16_t m = MascheraLimiti(limiti);
    for (platform::PictureBox* striscia : {sinistra, destra})
        if (striscia != nullptr)
            striscia->setVisible(m != 0);
    // Visibility follows the mask alone; a bar whose detector is not read in this filter mode has
    // its strips shown but gets nothing painted.
    if (m == 0 || !DetLettoNelModo(FiltroRead(), det))
        return;
    const size_t kS = m == 2 ? 1 : 0;
    const size_t kD = m == 1 ? 0 : 1;
    const auto& colori = core::g::ParStandRec.ColoreLimit;
    dipingiStriscia(sinistra, limiti[kS], colori[kS], x1, x2);
    dipingiStriscia(destra, limiti[kD], colori[kD], x1, x2);
}

void AzzeraAvvisiLimitiMa() {
    avvisati = {};
}

} // namespace modes
