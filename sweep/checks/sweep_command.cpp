/*
 * Builds the text command that describes one scan-table row to the receiver. The row is first
 * checked against the tables it indexes, then its step is settled, then a row driven by a
 * frequency table has its points worked out, stored and sent, and last the fields are joined.
 * Order matters: the points use the settled step, and they are sent before the command text is
 * returned. Row and frequency table are global and are changed on the way, while refusals come
 * back as special strings in place of a command.
 */
#include "sweep/checks/sweep_command.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "scantab/cell_texts.h"
#include "scantab/rows.h"
#include "settings/rules/model_checks.h"
#include "sweep/checks/sweep_rbw.h"

#include <cmath>

namespace sweep {

namespace {

/// Two points closer than this (MHz) are one.
constexpr double TolleranzaPuntoMHz = 0.000001;
constexpr int16_t TipoVX28 = 2;
constexpr int16_t PreAmpLN = 2;

void Avviso(const QString& testo, QWidget* form) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               QString(), form);
}

bool GiaInElenco(const QList<double>& punti, double x) {
    for (double p : punti) {
        // Points are built by repeated addition, so the same frequency reached from two entries
        // can differ in its last digits; a test for equality would miss it.
        if (std::abs(p - x) < TolleranzaPuntoMHz)
            return true;
    }
    return false;
}

/// The indexes the vocabulary tables are read with; the scan-table checks keep them valid, a
/// row from elsewhere is refused rather than read outside a table.
bool IndiciRigaValidi(const core::ScanTabRangeRec& r) {
    // PreAmpLN passes as an index because an earlier call may have left it in the row.
    return r.MinAttRiga >= 0 && r.MinAttRiga < int16_t(rxlink::TabMinAttRx.size()) &&
           r.PreampRiga >= 0 && r.PreampRiga <= PreAmpLN && r.PreselRiga >= 0 &&
           r.PreselRiga < int16_t(rxlink::TabOnOff.size());
}

QString TestoDetector(const core::ScanTabRangeRec& r) {
    QString testo = r.SmartDetRiga == 1 ? QStringLiteral("S") : QString();
    for (size_t k = 0; k < r.DetectorRiga.size(); ++k) {
        if (r.DetectorRiga[k] == 1)
            testo += rxlink::TabNomiDet[k].Lettera;
    }
    return testo;
}

/// The frequency-table branch: loads the row's table, leaves the points in `FreqTabMTRec` and
/// stores them in the receiver. Empty on success, else the result to return.
QString PreparaTabellaFreq(QWidget* form, core::ScanTabRangeRec& r, double stepMHz) {
    r.NomeTabFreqRiga = core::Trim(scantab::TextBeforeNul(r.NomeTabFreqRiga));
    const QString cartella = core::g::DirBase + QStringLiteral("Table");
    const QString nomeFile = r.NomeTabFreqRiga + QStringLiteral(".VSF");
    const QString file = platform::ChildPath(cartella, nomeFile).isEmpty()
                             ? QString()
                             : platform::FindIgnoringCase(cartella, nomeFile);
    if (file.isEmpty()) {
        Avviso(QStringLiteral("Frequency table \r  NOT FOUND"), form);
        return ComandoRifiutato;
    }
    core::CaricaFileVSF(file);

    const PuntiTabFreq punti = DeterminaPuntiTabFreq(core::g::FreqTabMTRec, r.FreqStartRiga,
                                                     r.FreqStopRiga, stepMHz, r.NumPassiRiga);
    if (punti.esito == PuntiTabFreq::Esito::FuoriRange)
        return ComandoSenzaFreq;
    if (punti.esito == PuntiTabFreq::Esito::Troppi) {
        Avviso(QStringLiteral("Too many frequencies.\rReduce either the number of frequencies\r"
                              "or reduce the number of steps"),
               form);
        return ComandoRifiutato;
    }

    // The points are already in their own list, so the table can be emptied and refilled; entries
    // past the last point stay empty.
    core::g::FreqTabMTRec = {};
    for (qsizetype i = 0; i < punti.puntiMHz.size(); ++i)
        core::g::FreqTabMTRec.Voci[size_t(i)].Frequenza = punti.puntiMHz[i];
    for (qsizetype i = 0; i < punti.puntiMHz.size(); ++i) {
        rxlink::ScriviTabFreqRx(form, core::StrInt(i) + QStringLiteral(",") +
                                          core::CStrDbl(punti.puntiMHz[i] * 1000000.0));
    }
    // A lone point is refused only with zero steps each side; by now it has already been stored
    // and sent.
    if (punti.puntiMHz.size() == 1 && r.NumPassiRiga == 0) {
        Avviso(QStringLiteral("Too few table frequencies or too few Steps"), form);
        return ComandoRifiutato;
    }
    return {};
}

} // namespace

PuntiTabFreq DeterminaPuntiTabFreq(core::FreqTabMTRec& tabella, double startMHz, double stopMHz,
                                   double stepMHz, int16_t passi) {
    PuntiTabFreq risultato;
    auto& voci = tabella.Voci;
    double minimo = voci[0].Frequenza;
    double massimo = voci[0].Frequenza;
    for (size_t i = 1; i < voci.size(); ++i) {
        const double f = voci[i].Frequenza;
        if (f == 0)
            continue;
        if (f <= minimo)
            minimo = f;
        if (f >= massimo)
            massimo = f;
    }
    // Only the table's extremes are compared, so entries of 50 and 300 MHz pass for a range of 100
    // to 200; if no window then reaches the range, the empty list below gives the same outcome.
    if (stopMHz < minimo || startMHz > massimo) {
        risultato.esito = PuntiTabFreq::Esito::FuoriRange;
        return risultato;
    }
    for (auto& voce : voci) {
        if (voce.Frequenza < startMHz)
            voce = {};
    }

    // Without a step the window is the entry alone: a step of 0 would never leave it.
    const double ampiezza = stepMHz > 0 ? passi * stepMHz : 0;
    for (const auto& voce : voci) {
        const double f = voce.Frequenza;
        if (f == 0)
            continue;
        // For an entry at 100 MHz, two steps of 0.5 MHz and a start of 99.5 MHz, the window is
        // clipped from 99 to 99.5 and ends at 101: points 99.5, 100, 100.5 and 101. The loop
        // compares in single precision, so tiny rounding gathered in x does not lose the last
        // point.
        const double lo = core::MaxVar(f - ampiezza, startMHz);
        const double hi = core::MinVar(f + ampiezza, stopMHz);
        // A window that starts above the stop gives nothing: the run's arrays end at the stop.
        for (double x = lo; core::CSng(hi) >= core::CSng(x); x += stepMHz) {
            // Stands before the duplicate test, so after 100 points even a repeat ends with
            // Troppi.
            if (risultato.puntiMHz.size() >= NumMaxPuntiTabFreq) {
                risultato.esito = PuntiTabFreq::Esito::Troppi;
                return risultato;
            }
            if (!GiaInElenco(risultato.puntiMHz, x))
                risultato.puntiMHz.append(x);
            if (stepMHz <= 0)
                break;
        }
    }
    if (risultato.puntiMHz.isEmpty())
        risultato.esito = PuntiTabFreq::Esito::FuoriRange;
    return risultato;
}

QString DeterminaComandoSweep(QWidget* form, int16_t riga) {
    // The row number is tested first, since the second test indexes the table with it.
    if (riga < 0 || riga >= core::ScanTabRec::Righe ||
        !IndiciRigaValidi(core::g::ScanTabRec.RigheScanTab[size_t(riga)])) {
        qWarning("DeterminaComandoSweep: row %d holds a value outside its list", int(riga));
        Avviso(QStringLiteral("Scan table row ") + core::StrInt(riga + 1) +
                   QStringLiteral(": a setting is outside its list"),
               form);
        return ComandoRifiutato;
    }
    core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[size_t(riga)];
    const QString startHz = core::CStrDbl(r.FreqStartRiga * 1000000.0);
    const QString stopHz = core::CStrDbl(r.FreqStopRiga * 1000000.0);

    if (r.StepAuto == 1) {
        r.FreqStepRiga = scantab::DetStepAutoRBW(r.IndiceRBWRiga, riga);
        // A forced step wins only if set and different in single precision: automatic 0.05 with
        // forced 0.04 gives 0.04, while forced 0 keeps 0.05.
        if (r.StepAutoForzato != 0 && core::CSng(r.StepAutoForzato) != core::CSng(r.FreqStepRiga))
            r.FreqStepRiga = r.StepAutoForzato;
    }
    const double stepHz = r.FreqStepRiga * 1000000.0;
    QString testoStep = core::CStrDbl(stepHz);

    if (r.StepDaTabella == 1) {
        const QString esito = PreparaTabellaFreq(form, r, stepHz / 1000000.0);
        if (!esito.isEmpty())
            return esito;
        // The points already carry the step, so the command sends 0 in its place.
        testoStep = QStringLiteral("0");
    }

    const QString holdPeak =
        r.SmartDetRiga == 1 ? core::CStrSng(r.HoldTimePeakRiga) : QStringLiteral("0");
    const int32_t codiceRBW = DeterminaIDRbwSweep(r.IndiceRBWRiga, r.FreqStopRiga, riga);
    const int16_t minAtt = rxlink::TabMinAttRx[size_t(r.MinAttRiga)];

    // LN is the TQ70's low-noise form of ON, never a row setting of its own.
    if (r.PreampRiga == PreAmpLN)
        r.PreampRiga = 1;
    // Asked with 1 rather than a stored 2, so each call decides LN afresh, and only an LN reply
    // puts 2 back.
    const QString preAmp = rxlink::DetValorePreAmp(r.PreampRiga);
    if (preAmp == QLatin1String("LN"))
        r.PreampRiga = PreAmpLN;

    // With this extension type the row's own setting is ignored and the first table entry is sent.
    const QString presel = core::g::EstensioneRxRec.TipoEstensione == TipoVX28
                               ? QString(rxlink::TabOnOff[0])
                               : QString(rxlink::TabOnOff[size_t(r.PreselRiga)]);
    const bool suffissoS = ControllaFWVR41FPerAutoStep() && r.StepAuto != 1;
    const QString lisn = settings::RicevitoreTQ() ? QStringLiteral(";") + CodiceLisnTQ : QString();

    const QChar sep(u';');
    // Fields are told apart by position, so an unused step or peak hold time is sent as 0 rather
    // than left out. A row from 30 to 1000 MHz has 30000000;1000000000 after the space.
    return QStringLiteral("#SSFD") + (suffissoS ? QStringLiteral("S") : QString()) +
           QStringLiteral(" ") + startHz + sep + stopHz + sep + testoStep + sep + TestoDetector(r) +
           sep + core::CStrSng(r.HoldTimeRiga) + sep + core::StrInt(codiceRBW) + sep +
           core::StrInt(minAtt) + sep + preAmp + sep + presel + sep + holdPeak + lisn +
           QStringLiteral("*");
}

} // namespace sweep
