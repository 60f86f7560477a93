/*
 * Converts between the texts of the generator window and the numbers kept in ParComuniRec, without
 * touching controls or the link. BandaGenImp decides whether ParGenImp1 or ParGenImp2 holds the
 * list position, while ParGenImp3 holds the frequency in Hz for both bands. The last entry of a
 * list is the isolated pulse, so a position can say something the frequency alone does not.
 */
#include "settings/pulse_generator/pulse_generator_values.h"

#include "core/number_text.h"
#include "core/text_entry.h"
#include "settings/queue/initial_lists.h"

#include <QLocale>

namespace settings::genpul {

const QStringList& ElencoBanda(int16_t banda) {
    static const QStringList nessuno;
    // The band is checked before it is used as an index: a negative one would become a huge
    // size_t. The empty list is static so that the returned reference stays valid.
    if (banda != BandaA && banda != BandaB)
        return nessuno;
    return ListeFreqRipTQ70[size_t(banda)];
}

QString TestoImpulsoIsolato() {
    // constLast needs a list with at least one entry.
    return ListeFreqRipTQ70[0].constLast();
}

// The pointer leads into par itself, so writing through it changes the stored position.
int16_t* IndiceBanda(core::ParComuniRec& par) {
    switch (par.BandaGenImp) {
    case BandaA:
        return &par.ParGenImp1;
    case BandaB:
        return &par.ParGenImp2;
    default:
        return nullptr;
    }
}

std::optional<int16_t> PosizioneFrequenza(int16_t banda, int hz) {
    const QStringList& elenco = ElencoBanda(banda);
    // In a list of four entries only positions 0 to 2 are compared.
    for (qsizetype i = 0; i + 1 < elenco.size(); ++i) { // the last entry is the isolated pulse
        if (core::Val(elenco[i]) == hz)
            return int16_t(i);
    }
    return std::nullopt;
}

void ScegliBanda(core::ParComuniRec& par, int16_t banda) {
    par.BandaGenImp = banda;
    // A list without a 100 Hz entry falls back to position 0, while the stored frequency is 100
    // all the same.
    if (int16_t* indice = IndiceBanda(par))
        *indice = PosizioneFrequenza(banda, FreqRipPredefinitaHz).value_or(0);
    par.ParGenImp3 = FreqRipPredefinitaHz;
}

bool ImpulsoIsolatoScelto(const core::ParComuniRec& par) {
    const QStringList& elenco = ElencoBanda(par.BandaGenImp);
    // A band other than A reads ParGenImp2, but an unknown band has an empty list and so gives
    // false.
    const int16_t indice = par.BandaGenImp == BandaA ? par.ParGenImp1 : par.ParGenImp2;
    return !elenco.isEmpty() && indice == elenco.size() - 1;
}

QString TestoFreqRipMostrato(const core::ParComuniRec& par) {
    const QStringList& elenco = ElencoBanda(par.BandaGenImp);
    const int16_t indice = par.BandaGenImp == BandaA ? par.ParGenImp1 : par.ParGenImp2;
    const bool inElenco = PosizioneFrequenza(par.BandaGenImp, par.ParGenImp3).has_value();
    // The position decides, not the frequency: with 100 stored and the position on the last entry,
    // the isolated-pulse text is shown. The frequency only has to be somewhere in the list.
    if (inElenco && indice >= 0 && indice < elenco.size())
        return elenco[indice];
    return core::StrInt(par.ParGenImp3);
}

int16_t FreqRipDaTesto(const QString& testo, const core::ParComuniRec& par) {
    bool numero = false;
    // The whole text must be a number: "100 Hz" fails here, whereas the attenuation is read with
    // Val.
    const double valore = QLocale::c().toDouble(core::Trim(core::NormalizzaSepDec(testo)), &numero);
    int hz = 0;
    if (numero) {
        // The first limit keeps the value within 32 bits for the conversion: 1e12 becomes 1e9 here
        // and 10000 at the end.
        hz = int(core::CLngOr(core::MinVar(core::MaxVar(valore, -1e9), 1e9), 0));
    } else {
        // Not a number: the stored frequency comes back.
        const QStringList& elenco = ElencoBanda(par.BandaGenImp);
        const int16_t indice = par.BandaGenImp == BandaA ? par.ParGenImp1 : par.ParGenImp2;
        const bool inElenco = PosizioneFrequenza(par.BandaGenImp, par.ParGenImp3).has_value();
        hz = inElenco && indice >= 0 && indice < elenco.size() ? int(core::Val(elenco[indice]))
                                                               : par.ParGenImp3;
    }
    return int16_t(core::MaxVar(core::MinVar(hz, int(FreqRipMaxHz)), int(FreqRipMinHz)));
}

void ApplicaFreqRip(core::ParComuniRec& par, int16_t hz) {
    par.ParGenImp3 = hz;
    int16_t* indice = IndiceBanda(par);
    if (indice == nullptr)
        return;
    // A number off the list leaves an ordinary position unchanged; TestoFreqRipMostrato then shows
    // the number itself.
    if (const auto posizione = PosizioneFrequenza(par.BandaGenImp, hz))
        *indice = *posizione;
    else if (ImpulsoIsolatoScelto(par))
        *indice = 0;
}

int16_t AttenuazioneDaTesto(const QString& testo) {
    const double valore = core::Val(core::NormalizzaSepDec(testo));
    // Limited before the conversion as for the frequency, then held to the dB range: 55 gives 40
    // and -3 gives 0.
    const int32_t db = core::CLngOr(core::MinVar(core::MaxVar(valore, -1e9), 1e9), 0);
    return int16_t(core::MaxVar(core::MinVar(db, int32_t(AttMaxDb)), int32_t(0)));
}

std::optional<QString> DensitaSpettrale(int16_t banda) {
    const QString unita =
        QStringLiteral("dB") + core::DetSimboloMicro() + QStringLiteral("V / MHz");
    switch (banda) {
    case BandaA:
        return QStringLiteral("135 ") + unita;
    case BandaB:
        return QStringLiteral("103 ") + unita;
    default:
        return std::nullopt;
    }
}

} // namespace settings::genpul
