#include "archive/exchange/remote/remote_lists.h"

#include "core/number_text.h"
#include "link/ring_buffer.h"

#include <optional>

namespace archive {

namespace {

const QString NonDisponibili = QStringLiteral("*** Sweeps not available ***");
const QString ErroreCaricamento = QStringLiteral("*** LOADING ERROR ***");
const QString NessunoSweep = QStringLiteral("*** NO Sweeps Available ***");
const QChar Tab(9);

ElencoSweepRemoti messaggio(const QString& testo) {
    ElencoSweepRemoti e;
    e.righe << testo;
    e.messaggio = true;
    return e;
}

/// The Integer value of a text (Val, then CInt); nothing when it does not fit.
std::optional<int16_t> intero(const QString& testo) {
    return core::CInt(core::Val(testo));
}

QString riga(int n, const QString& testo) {
    return QStringLiteral("# ") + QString::number(n) + Tab + testo;
}

/// H: the text before the first `separatore` (empty when it stands first or is missing).
QString testaFinoA(const QString& testo, QChar separatore) {
    const qsizetype p = testo.indexOf(separatore);
    return p > 0 ? testo.left(p) : QString();
}

} // namespace

ElencoSweepRemoti ElencoDaQ7M(const QByteArray& risposta) {
    QString testo = rxlink::ByteInStringa(risposta);
    if (testo.contains(QLatin1String("Q7M=SERR")))
        return messaggio(NonDisponibili);
    const QString h = testaFinoA(testo, QLatin1Char(','));
    if (h.size() < 5)
        return messaggio(ErroreCaricamento);
    const std::optional<int16_t> primo = intero(h.mid(4));
    if (!primo)
        return messaggio(ErroreCaricamento);
    if (*primo < 0)
        return messaggio(NessunoSweep);
    ElencoSweepRemoti e;
    e.indici << *primo;
    testo.remove(0, testo.indexOf(QLatin1Char(',')) + 1);
    for (int n = 1;; ++n) {
        const qsizetype fine = testo.indexOf(QLatin1Char(';'));
        if (fine < 0)
            break;
        const QString descrizione = core::Trim(testo.left(fine));
        e.descrizioni << descrizione;
        e.righe << riga(n, descrizione);
        testo.remove(0, fine + 1);
        const qsizetype virgola = testo.indexOf(QLatin1Char(','));
        if (virgola >= 0) {
            const std::optional<int16_t> indice = intero(core::Trim(testo.left(virgola)));
            if (!indice)
                return messaggio(ErroreCaricamento);
            e.indici << *indice;
            testo.remove(0, virgola + 1);
        }
    }
    // A line needs its memory index: one without is not listed.
    while (e.righe.size() > e.indici.size()) {
        e.righe.removeLast();
        e.descrizioni.removeLast();
    }
    return e;
}

ElencoSweepRemoti ElencoDaFSA(const QByteArray& risposta) {
    QString testo = rxlink::ByteInStringa(risposta);
    if (testo.contains(QLatin1String("FSA=N/A")))
        return messaggio(NonDisponibili);
    const QString h = testaFinoA(testo, QLatin1Char(':'));
    if (h.size() < 6)
        return messaggio(ErroreCaricamento);
    const std::optional<int16_t> conteggio = intero(h.mid(4));
    if (!conteggio || *conteggio <= 0)
        return messaggio(NessunoSweep);
    ElencoSweepRemoti e;
    testo.remove(0, testo.indexOf(QLatin1Char(':')) + 1);
    for (int k = 1;; ++k) {
        const qsizetype s = testo.indexOf(QLatin1Char(';'));
        // Text without a closing ";" is no entry: the list ends there.
        if (s < 0)
            break;
        const qsizetype l = testo.indexOf(QLatin1Char('\n'));
        e.righe << riga(k, DetTestoSweepVR41UT(testo.left(s)));
        // The ";" is the last character before CR LF (positions counted from 1 as the reply's).
        if (s + 1 >= l + 1 - 2)
            break;
        testo.remove(0, s + 1);
    }
    if (e.righe.isEmpty())
        return messaggio(NessunoSweep);
    return e;
}

QString DetTestoSweepVR41UT(const QString& voce) {
    static const char* const bande[] = {"Band A", "Band B", "Band C", "Band D", "Band E"};
    static const char* const detector[] = {"Peak", "Avg", "Rms", "QPeak"};
    const qsizetype c = voce.indexOf(QLatin1Char(','));
    QString testo;
    if (c >= 0) {
        const int maschera = core::CIntOr(core::Val(voce), -1);
        if (maschera >= 0 && maschera <= 31)
            for (int b = 0; b < 5; ++b)
                if ((maschera & (1 << b)) != 0)
                    testo += (testo.isEmpty() ? QString() : QStringLiteral(" + ")) +
                             QLatin1String(bande[b]);
    }
    // A mask that does not fit an Integer has every bit set, as the run time would read it.
    const int det = core::CIntOr(core::Val(c >= 0 ? voce.mid(c + 1) : voce), -1);
    if ((det & (16 | 32 | 64 | 128)) != 0)
        return testo;
    for (int b = 0; b < 4; ++b)
        if ((det & (1 << b)) != 0)
            testo += QStringLiteral(" ,") + QLatin1String(detector[b]);
    return testo;
}

} // namespace archive
