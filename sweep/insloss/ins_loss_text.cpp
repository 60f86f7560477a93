/*
 * Builds the report text in two stages: CelleInsLoss turns a row's raw levels into trimmed strings
 * for one detector, and TestoFileInsLoss lays such strings out as padded, tab-separated lines
 * below a few heading lines. Every line passes through Riga, the one place where text becomes ANSI
 * bytes and gets its line end. The result is returned as bytes; no file is opened here.
 */
#include "sweep/insloss/ins_loss_text.h"

#include "core/number_text.h"
#include "core/text_export.h"
#include "platform/win1252.h"

#include <cstdlib>

namespace sweep {

namespace {

const QByteArray FineRiga = QByteArrayLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

void Riga(QByteArray& uscita, const QString& testo) {
    uscita += platform::ToAnsi(testo);
    uscita += FineRiga;
}

// An empty line so far marks the first field, which gets no tab before it. This works for an empty
// first field too, because padding has already made it 15 blanks.
QString Campi(const QStringList& campi) {
    QString riga;
    for (const QString& c : campi) {
        if (!riga.isEmpty())
            riga += Tab;
        riga += FormStrInsLosTXT(LarghezzaCampoInsLoss, c);
    }
    return riga;
}

/// The released text when it is long enough to hold more than its own prefix.
void Release(QByteArray& uscita, const QString& testo, const QString& prefisso) {
    const QString t = core::TagliaAlChr0(testo);
    if (!t.isEmpty() && t.size() >= prefisso.size())
        Riga(uscita, t);
}

} // namespace

std::optional<CelleRigaInsLoss> CelleInsLoss(const InsLossRowRec& riga, int16_t det,
                                             float offsetCampioni, float riferimentoMHz,
                                             bool senzaSoglia) {
    // Checked before the cast to size_t, which would turn a negative detector into a huge index.
    if (det < 0 || det >= DetectorPerRecord)
        return std::nullopt;
    const int16_t l1 = riga.L1[size_t(det)];
    const int16_t l2 = riga.L2[size_t(det)];
    // One missing level drops the whole row, since the Delta needs both.
    if (l1 == NessunLivello || l2 == NessunLivello)
        return std::nullopt;
    // With an offset of 200, a stored 1234 becomes (1234 - 200) / 100 = 10.34. The subtraction is
    // done in double and narrowed to float only at the end.
    const auto livello = [&](double centesimi) {
        return core::Trim(core::AllineaLivTXT(float((centesimi - double(offsetCampioni)) / 100),
                                              offsetCampioni, senzaSoglia));
    };
    CelleRigaInsLoss celle;
    celle.Frequenza = core::Trim(core::AllineaFreqTXT(riferimentoMHz, riga.FreqMHz));
    celle.L1 = livello(l1);
    celle.L2 = livello(l2);
    // The offset would cancel out in a difference, so it is not subtracted here: 1234 and 1000
    // give 2.34 whatever the offset, and in either order.
    celle.Delta = core::Trim(
        core::AllineaLivTXT(float(std::abs(int(l1) - int(l2))) / 100, offsetCampioni, senzaSoglia));
    return celle;
}

QString FormStrInsLosTXT(int larghezza, const QString& testo) {
    return testo.size() >= larghezza ? testo : testo + QString(larghezza - testo.size(), ' ');
}

QByteArray TestoFileInsLoss(const ReportInsLossTXT& report) {
    QByteArray uscita;
    Riga(uscita, report.Titolo);
    Release(uscita, report.ReleaseSW, QStringLiteral("Rel. SW "));
    Release(uscita, report.ReleaseFW, QStringLiteral("Rel. FW "));
    const QString modello = core::TagliaAlChr0(report.Modello);
    const QString seriale = core::TagliaAlChr0(report.Seriale);
    // The line appears only when both model and serial number are known; one alone is left out.
    if (!modello.isEmpty() && !seriale.isEmpty())
        Riga(uscita, modello + QStringLiteral("   ") + QStringLiteral("S/N: ") + seriale);
    Riga(uscita, QStringLiteral("Detector: ") + report.Detector);
    // The text is itself a CR, so this separator line is written as CR CR LF.
    Riga(uscita, QStringLiteral("\r"));
    const QString vuoto(LarghezzaCampoInsLoss, ' ');
    Riga(uscita, Campi({vuoto, QStringLiteral("Frequency"), QStringLiteral("L1"),
                        QStringLiteral("L2"), QStringLiteral("Delta")}));
    Riga(uscita, Campi({vuoto, QStringLiteral("[MHz]"), report.Unita, report.Unita,
                        QStringLiteral("[dB]")}));
    Riga(uscita, QStringLiteral("\r"));
    // The width comes from the grid's row count, not from the length of Righe. With RigheGrid 12
    // there are two digits, so numbers take three characters, the first being two blanks and a 1;
    // Campi then pads them to the full field.
    const int cifre = int(core::StrInt(report.RigheGrid).size());
    int numero = 0;
    for (const CelleRigaInsLoss& c : report.Righe) {
        const QString n = core::StrInt(++numero).rightJustified(cifre + 1, ' ');
        Riga(uscita, Campi({n, c.Frequenza, c.L1, c.L2, c.Delta}));
    }
    return uscita;
}

} // namespace sweep
