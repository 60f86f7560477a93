/*
 * Builds the attenuator lists and keeps the level-unit offsets in step with the current unit; it
 * also reads the firmware number. Each CompilaLista function replaces the shared ListaAttRx
 * through fillAttenuatorList, so the last call decides the steps in use. InizTabelleRx sets the
 * starting state.
 */
#include "link/vocabulary.h"

#include "core/globals.h"
#include "core/number_text.h"

namespace rxlink {

namespace {

struct OffsetVoceRec {
    int16_t a;
    int16_t b;
};
/// By unit index: dBm, dBµV, dBµA, dBpW, dBµV/m, dBµA/m, dBpT; 7 (no unit) as dBm.
constexpr std::array<OffsetVoceRec, 8> TabOffsetUnita = {{
    {-1000, -70},
    {0, 0},
    {-300, -40},
    {-100, -70},
    {0, 0},
    {-500, -15},
    {-400, -95},
    {-1000, -70},
}};

/// AUTO, then the values, each caption the decimal text of its value.
void fillAttenuatorList(const QList<int16_t>& valori) {
    // Built aside and moved in whole, so values and captions stay paired index by index.
    ListaAttRec lista;
    lista.Valori.append(-1);
    lista.Caption.append(QStringLiteral("AUTO"));
    for (int16_t v : valori) {
        lista.Valori.append(v);
        lista.Caption.append(core::StrInt(v));
    }
    ListaAttRx = std::move(lista);
}

QList<int16_t> passi(int16_t passo, int16_t ultimo) {
    QList<int16_t> valori;
    // `passo` must be positive or the loop would not end. Steps of 5 up to 55 give 12 values, 13
    // entries with AUTO.
    for (int v = 0; v <= ultimo; v += passo)
        valori.append(static_cast<int16_t>(v));
    return valori;
}

} // namespace

const std::array<QString, UltimoIndiceAttGenImp + 1>& TabAttGenImp() {
    static const std::array<QString, UltimoIndiceAttGenImp + 1> tab = [] {
        std::array<QString, UltimoIndiceAttGenImp + 1> t;
        for (int i = 0; i <= UltimoIndiceAttGenImp; ++i) {
            const QString testo = core::StrInt(i);
            // Pads to two characters: 7 gets one blank, 40 none. A last index above 99 would make
            // the count negative.
            t[i] = QString(2 - testo.size(), QLatin1Char(' ')) + testo;
        }
        return t;
    }();
    return tab;
}

void CompilaListaAttStep5() {
    fillAttenuatorList(passi(5, 55));
}

void CompilaListaAttStep2() {
    fillAttenuatorList(passi(2, 52));
}

void CompilaListaAttStep10() {
    // The HiZ input of the ZF27 stops at 10 dB.
    if (core::g::ParComuniRec.AntennaZF27 == 1)
        fillAttenuatorList({0, 10});
    else
        fillAttenuatorList({0, 10, 20, 30});
}

void CompilaListaAtt0e10() {
    fillAttenuatorList({0, 10});
}

void DetOffsetUnita(int16_t unita, int16_t& offsetA, int16_t& offsetB) {
    if (unita < 0 || unita >= static_cast<int16_t>(TabOffsetUnita.size()))
        return;
    offsetA = TabOffsetUnita[unita].a;
    offsetB = TabOffsetUnita[unita].b;
}

void ImpostaUnitaCorrente(int16_t unita) {
    DetOffsetUnita(unita, OffsetUnitaRx.OffsetA, OffsetUnitaRx.OffsetB);
    core::g::ParComuniRec.UnitaMisura = unita;
    // For unit 0, (-1000 - 70) / 10 gives -107 dB. An unknown index recomputes the total from the
    // kept offsets.
    OffsetUnitaRx.OffsetTotale =
        static_cast<float>(OffsetUnitaRx.OffsetA + OffsetUnitaRx.OffsetB) / 10.0f;
}

float DetNumRelFW(const QString& testoFW) {
    const qsizetype blank = testoFW.indexOf(QLatin1Char(' '));
    // Covers both no blank (-1) and a leading one (0). "2.5 abc" gives 2.5.
    if (blank <= 0)
        return 0.0f;
    return core::CSng(core::Val(testoFW.left(blank)));
}

float NumRelFWRx() {
    return DetNumRelFW(core::g::ReleaseFWRx);
}

void InizTabelleRx() {
    // Calling an empty std::function throws, so the reset runs only if one is registered.
    if (AzzeraCodaImpRx)
        AzzeraCodaImpRx();
    CompilaListaAttStep5();
}

} // namespace rxlink
