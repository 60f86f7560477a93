#include "correl/correl_run.h"

#include "core/bounded_reads.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "core/text_entry.h"
#include "correl/level_records.h"
#include "correl/tem_model.h"
#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <optional>

namespace correl {

namespace {

constexpr double LivelloMinimo = -19999;
constexpr double LivelloMassimo = 32767;

QString cartellaMisura(const QString& base, const QString& nome) {
    QString cartella = base;
    while (cartella.endsWith(QChar('/')))
        cartella.chop(1);
    return platform::ChildPath(cartella, nome);
}

bool livelloPresente(int16_t livello) {
    return livello > LivelloAssente;
}

/// One output point: every detector with three levels correlated, the others without a value.
/// The height scan is made once, for the first detector that needs it.
SweepLevRec puntoCorrelato(double f, const SweepLevRec& x, const SweepLevRec& y,
                           const SweepLevRec& z) {
    SweepLevRec out;
    out.Livelli.fill(LivelloAssente);
    std::optional<GuadagniAltezza> guadagni;
    for (int d = 5; d >= 0; --d) {
        const auto i = static_cast<std::size_t>(d);
        if (!livelloPresente(x.Livelli[i]) || !livelloPresente(y.Livelli[i]) ||
            !livelloPresente(z.Livelli[i]))
            continue;
        if (!guadagni)
            guadagni = ScansioneAltezza(CostantiTEM, f);
        out.Livelli[i] =
            LivelloCorrelato(CampoDaGuadagni(CostantiTEM, *guadagni, f, x.Livelli[i] / 100.0,
                                             y.Livelli[i] / 100.0, z.Livelli[i] / 100.0));
    }
    return out;
}

/// X's header as OUT's; every error is ignored (a missing X header leaves OUT without one).
void copiaHeader(const QString& base, const QString& x, const QString& out) {
    const QString da = cartellaMisura(base, x) + QChar('/') + x + QStringLiteral(".ZEH");
    const QString a = cartellaMisura(base, out) + QChar('/') + out + QStringLiteral(".ZEH");
    QFile sorgente(da);
    if (!sorgente.open(QIODevice::ReadOnly) ||
        !core::ScriviFileIntero(a, sorgente.read(core::SweepHeaderSize)))
        qWarning("The header %s was not copied to %s", qPrintable(da), qPrintable(a));
}

} // namespace

QString PercorsoRisultati(const QString& base, const QString& nome, int n) {
    const QString cartella = cartellaMisura(base, nome);
    return cartella.isEmpty()
               ? QString()
               : cartella + QChar('/') + nome + QStringLiteral(".RS") + core::StrInt(n);
}

int16_t LivelloCorrelato(double campo) {
    const double centesimi = core::RoundHalfEven(100 * campo);
    if (std::isnan(centesimi))
        return LivelloAssente;
    return static_cast<int16_t>(
        core::MaxVar(core::MinVar(centesimi, LivelloMassimo), LivelloMinimo));
}

void EseguiCorrelazione(const QString& base, const QString& x, const QString& y, const QString& z,
                        const QString& out,
                        const std::array<core::ScanTabRangeRec, core::ScanTabRec::Righe>& righe,
                        BarraAvanzamento& barra) {
    // The total comes from X's file lengths alone, before any record is read.
    int32_t totale = 0;
    for (int n = 0; n < core::ScanTabRec::Righe; ++n)
        if (righe[size_t(n)].FreqStartRiga != 0)
            totale = static_cast<int32_t>(
                core::RoundHalfEven(totale + QFileInfo(PercorsoRisultati(base, x, n)).size() /
                                                 double(SweepLevRec::Size)));
    barra.Visible(true);
    barra.ValueMin(0);
    barra.ValueMax(static_cast<float>(totale));
    CalcolaFattoreTEM();

    int32_t scritti = 0;
    for (int n = 0; n < core::ScanTabRec::Righe; ++n) {
        const core::ScanTabRangeRec& riga = righe[size_t(n)];
        if (riga.FreqStartRiga == 0)
            continue;
        const double start = riga.FreqStartRiga;
        const double stop = riga.FreqStopRiga;
        const double step = riga.FreqStepRiga;
        core::CreaDirSenzaErrori(cartellaMisura(base, out));
        LettoreRisultati fileX(PercorsoRisultati(base, x, n));
        LettoreRisultati fileY(PercorsoRisultati(base, y, n));
        LettoreRisultati fileZ(PercorsoRisultati(base, z, n));
        ScrittoreRisultati fileOut(PercorsoRisultati(base, out, n));
        const qint64 lunghezzaX = fileX.Lunghezza();
        // No more points than the row holds, whatever the files' lengths.
        const int64_t massimo = core::RecordRange(start, stop, step);
        for (int32_t k = 0; qint64(k) * SweepLevRec::Size < lunghezzaX && k < massimo;) {
            const std::optional<SweepLevRec> livX = fileX.Prossimo();
            const std::optional<SweepLevRec> livY = fileY.Prossimo();
            const std::optional<SweepLevRec> livZ = fileZ.Prossimo();
            if (!livX || !livY || !livZ)
                break;
            const double f = start + step * k;
            if (f >= stop)
                break;
            // The last point written is the last whose frequency plus one step does not pass
            // the stop; the records after it are not read: they write nothing.
            if (f + step > stop)
                break;
            fileOut.Aggiungi(puntoCorrelato(f, *livX, *livY, *livZ));
            ++k;
            ++scritti;
            barra.Value(static_cast<float>(core::MinVar(scritti, totale)));
        }
        fileOut.Chiudi();
    }

    barra.Visible(false);
    barra.ValueMin(0);
    copiaHeader(base, x, out);
}

} // namespace correl
