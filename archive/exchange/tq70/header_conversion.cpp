/*
 * Turns the header file of a TQ70 measure into the header of a measure folder under Sweep/.
 * ConvertiHeaderTQ70 drives the work: it finds, reads and checks the file, settles the measure's
 * name and the overwrite question, then lets ConvertiCampiTQ70 fill the scan table and the common
 * settings, one row per range through rigaDaRange. The filled records stay in the core::g globals,
 * where the data conversion expects them, and are also saved as the .ZEH file. That file is
 * written only after the checks and the overwrite question have passed.
 */
#include "archive/exchange/tq70/header_conversion.h"

#include "archive/exchange/measure_folder.h"
#include "archive/exchange/notice.h"
#include "archive/exchange/overwrite_check.h"
#include "archive/exchange/receiver_values.h"
#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "link/rbw_names.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "scantab/rows.h"
#include "tables/limit_list.h"
#include "tables/receiver_limits.h"

#include <QFileInfo>
#include <QtDebug>

namespace archive {

namespace {

constexpr int16_t ModelloTQ70 = 26;
constexpr int LunghezzaRelease = 30;
constexpr int LunghezzaFattore = 12;
constexpr int LunghezzaSerie = 10;
constexpr int LunghezzaNomeLimite = 60;

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

// Pads with blanks or cuts, so the result has exactly `lunghezza` characters; the text fields of
// the records are filled at these fixed widths.
QString allineato(const QString& testo, int lunghezza) {
    return testo.leftJustified(lunghezza, QLatin1Char(' '), true);
}

/// The name of limit L of the receiver's list, which counts from 1; empty outside it.
QString nomeLimiteRx(int16_t l) {
    const QStringList& nomi = core::g::ElencoLimitiRx.nomi;
    return l >= 1 && l <= nomi.size() ? nomi[l - 1] : QString();
}

// Fills row k from range k. The caller keeps k within 0 to 3, as the arrays are indexed here
// without a check. Fields that find no match below keep the value the row already had.
void rigaDaRange(const HeaderTQ70Rec& h, int k, core::ScanTabRec& scan, core::ParComuniRec& par) {
    const RangeTQ70Rec& r = h.Range[size_t(k)];
    core::ScanTabRangeRec& riga = scan.RigheScanTab[size_t(k)];
    DetIngressoRangeTQ70(h, k, scan, par);
    // The header holds Hz and the row MHz, so 150,000 Hz becomes 0.15. The quotient is narrowed to
    // float before it is rounded.
    riga.FreqStartRiga = Arrotonda6Dec(float(r.StartHz / 1'000'000));
    riga.FreqStopRiga = Arrotonda6Dec(float(r.StopHz / 1'000'000));
    riga.SmartDetRiga = r.SmartDetector == 1 ? 1 : 0;
    // Slot 0 is set whatever the header's bits say; the loop only adds further detectors and
    // clears none.
    riga.DetectorRiga[0] = 1;
    for (const int bit : BitDetector)
        if ((r.BitDetector & bit) != 0)
            riga.DetectorRiga[size_t(DetIndiceDaBitDetector(bit))] = 1;
    // The bandwidth is matched by its exact text, and the row stores the index of the name in the
    // table. This has to come before the step, because an automatic step is derived from that
    // index.
    const QString rbw = DetTestoRBWRangeTQ70(h, k);
    const auto& nomiRBW = rxlink::TabNomiRBW();
    for (int i = 0; i < rxlink::NumNomiRBW; ++i)
        if (nomiRBW[size_t(i)] == rbw) {
            riga.IndiceRBWRiga = int16_t(i);
            break;
        }
    // -1 has an exact float representation, so comparing with == is reliable here. Any other value
    // is a step in Hz and is stored in MHz: 50,000 becomes 0.05.
    if (r.StepHz == -1.0f) {
        riga.StepAuto = 1;
        riga.FreqStepRiga = scantab::DetStepAutoRBW(riga.IndiceRBWRiga, int16_t(k));
    } else {
        riga.StepAuto = 0;
        riga.FreqStepRiga = double(r.StepHz) / 1'000'000;
    }
    // The row stores the position of the attenuation in TabMinAttRx, not its value.
    for (size_t i = 0; i < rxlink::TabMinAttRx.size(); ++i)
        if (rxlink::TabMinAttRx[i] == r.MinAttenuazione) {
            riga.MinAttRiga = int16_t(i);
            break;
        }
    riga.MargineRiga = float(r.Margine);
    riga.HoldTimeRiga = r.HoldTimeS * 1000;
    riga.HoldTimePeakRiga = CampoF32(r.HoldTimePeak, 0);
    riga.PreselRiga = int16_t(r.Preselettore);
    // The header counts low noise 1 and on 2, the row the other way round.
    riga.PreampRiga = r.Preamplificatore == 1   ? 2
                      : r.Preamplificatore == 2 ? 1
                                                : int16_t(r.Preamplificatore);

    // Both limit fields are reset first, so a range with a negative limit leaves here with no
    // limit at all. Otherwise exactly one of them is set below: the named limit or the number.
    par.reserved4382[size_t(k)] = 0;
    riga.LimitOnRiga = 0;
    const int16_t l = r.LimiteRx;
    if (l < 0)
        return;
    // The limit is attached by name only when the receiver's list gives a name for it and
    // ElencoLimiti holds the same name.
    if (core::g::ElencoLimiti.size() >= 2 && !core::g::ElencoLimitiRx.nomi.isEmpty()) {
        const QString nome = nomeLimiteRx(l);
        if (!nome.isEmpty() && core::g::ElencoLimiti.contains(nome)) {
            riga.NomeLimitRiga = allineato(nome, LunghezzaNomeLimite);
            riga.LimitOnRiga = 1;
            return;
        }
    }
    // Without a usable name the number itself is kept, raised by one so that 0 can go on meaning
    // no limit: limit 0 is stored as 1, limit 4 as 5.
    par.reserved4382[size_t(k)] = int16_t(l + 1);
}

} // namespace

QString DetTestoRBWRangeTQ70(const HeaderTQ70Rec& header, int k) {
    return k >= 0 && k < RangeHeaderTQ70 ? header.TestoRBW[size_t(k)] : QString();
}

QString AbbreviaTesto(const QString& testo) {
    if (testo.size() <= LunghezzaFattore)
        return testo;
    // The result is three characters shorter than the input: 15 characters give 3 + 3 + 6 = 12.
    return testo.left(3) + QStringLiteral("...") + testo.right(testo.size() - 9);
}

// The low four bits of the input byte choose the type, the high four are flags whose meaning
// depends on it. For example 49 is 32 + 16 + 1: type 1, ancillary code 0, with flags N and L1 set.
void DetIngressoRangeTQ70(const HeaderTQ70Rec& header, int k, core::ScanTabRec& scan,
                          core::ParComuniRec& par) {
    core::ScanTabRangeRec& riga = scan.RigheScanTab[size_t(k)];
    riga.LineeRiga = {};
    const uint8_t ingresso = header.Range[size_t(k)].Ingresso;
    const auto bit = [ingresso](int b) { return (ingresso & b) != 0 ? int16_t(1) : int16_t(0); };
    enum Linea { N, L1, L2, L3 };
    int16_t ancillare = -1;
    switch (ingresso & 0x0F) {
    case 1:
    case 3:
    case 6:
        ancillare = (ingresso & 0x0F) == 1 ? 0 : (ingresso & 0x0F) == 3 ? 2 : 4;
        riga.LineeRiga = {bit(16), bit(32), bit(64), bit(128)};
        break;
    // These types have no N flag: bits 16 and 32 stand for L1 and L2 here, not for N and L1 as in
    // the case above.
    case 2:
    case 4:
        ancillare = (ingresso & 0x0F) == 2 ? 1 : 7;
        riga.LineeRiga[L1] = bit(16);
        riga.LineeRiga[L2] = bit(32);
        break;
    case 5:
        ancillare = 3;
        riga.PolarizzazioneRiga = {bit(16), bit(32)};
        break;
    default:
        break;
    }
    // The settings have a single ancillary field for the whole measure, so the first range decides
    // it. An input type outside 1 to 6 leaves it unchanged.
    if (k == 0 && ancillare >= 0)
        par.Accessorio = ancillare;
}

void ConvertiCampiTQ70(const HeaderTQ70Rec& h, core::ScanTabRec& scan, core::ParComuniRec& par) {
    // Values outside the three cases, such as 0 or a negative number, leave both fields as they
    // were; 32000 sets the mode only and does not touch the count.
    if (h.WorstLine == 1) {
        scan.ModoWorstLine = 0;
        scan.NumWorstLine = 0;
    } else if (h.WorstLine >= 2 && h.WorstLine <= 31999) {
        scan.ModoWorstLine = 1;
        scan.NumWorstLine = h.WorstLine;
    } else if (h.WorstLine == 32000) {
        scan.ModoWorstLine = 2;
    }
    par.ModelloMisura = ModelloTQ70;
    par.LinkMisura = int16_t(core::g::ParStandRec.LinkTypeRx + 1);
    par.SerialeWin32Misura = rxlink::SelezionatoCOMWin32 != 0 ? 1 : 0;
    par.ReleaseFWMisura =
        allineato(h.Identificazione1 + QLatin1Char(' ') + h.Identificazione2, LunghezzaRelease);
    par.ReleaseSWMisura =
        allineato(QStringLiteral("Rel. SW ") + core::g::VersioneProgramma, LunghezzaRelease);
    par.TestoMisura1 = QString(LunghezzaSerie, QChar(0));
    par.MarcaConversione = core::True;
    // These two come from the program's current settings, since the parsed header has no field for
    // them.
    par.Dinamica = core::g::ParComuniRec.Dinamica;
    par.RefLevel = core::g::ParComuniRec.RefLevel;
    QString fattore = h.Fattore;
    // The text is shortened before it is compared and stored. "NONE" in any letter case means no
    // factor, and TestoMisura3 is then left alone.
    fattore = AbbreviaTesto(core::SostituisciPrimoChar(fattore, QStringLiteral("\n"), QString()));
    if (fattore.toUpper() != QLatin1String("NONE"))
        par.TestoMisura3 = allineato(fattore, LunghezzaFattore);
    par.PulseLimiter = h.LimitatoreImpulsi == 1 ? 1 : 0;
    for (int k = 0; k < h.NumeroRange && k < RangeHeaderTQ70; ++k)
        rigaDaRange(h, k, scan, par);
}

bool ConvertiHeaderTQ70(int16_t& rispostaTutti, int16_t modo, const QString& cartella,
                        const QString& fileHeader, const QString& nomeMisura) {
    // Cleared before the first check, so after a refusal the two records hold defaults and not the
    // previous measure's data.
    core::g::ScanTabTQ70 = {};
    core::g::ParComuniTQ70 = {};
    core::CreaDirSenzaErrori(cartellaSweep());
    const QString p = cartella + fileHeader;
    const QString trovato = TrovaFile(cartella, fileHeader);
    if (trovato.isEmpty()) {
        AvvisoScambio(QStringLiteral("File ") + p + QStringLiteral(" not found"));
        return false;
    }
    // The size is checked on the file found, whose name may differ in case from `p`; `p` is used
    // for the messages.
    if (QFileInfo(trovato).size() != DimensioneHeaderTQ70) {
        AvvisoScambio(QStringLiteral("Invalid ") + p + QStringLiteral(" file size"));
        return false;
    }
    QFile file(trovato);
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) ? file.read(DimensioneHeaderTQ70) : QByteArray();
    core::g::HeaderTQ70 = LeggiHeaderTQ70(bytes);
    // A failed open or a short read is caught here, before the parsed fields are looked at:
    // LeggiHeaderTQ70 reads missing bytes as 0, so the header alone would not show the real cause.
    QString difetto = bytes.size() == DimensioneHeaderTQ70 ? DifettoHeaderTQ70(core::g::HeaderTQ70)
                                                           : file.errorString();
    QString nome = core::Trim(nomeMisura.isEmpty() ? core::g::HeaderTQ70.NomeMisura : nomeMisura);
    // An empty name is no defect here; it passes this block and ends in the silent return below. A
    // name that is given loses its extension and must yield a folder name.
    if (difetto.isEmpty() && !nome.isEmpty()) {
        nome = core::DetNomeFileSenzaExt(nome);
        if (NomeCartellaMisura(nome).isEmpty())
            difetto = QStringLiteral("the measure name \"%1\" is no folder name").arg(nome);
    }
    if (!difetto.isEmpty()) {
        // The exact reason goes to the log only; the user sees the general notice.
        qWarning().noquote() << "TQ70 header" << p << "refused:" << difetto;
        AvvisoScambio(QStringLiteral("File ") + p + QStringLiteral(" not valid"));
        return false;
    }
    core::g::NomeMisuraTQ70 = NomeCartellaMisura(nome);
    if (core::g::NomeMisuraTQ70.isEmpty())
        return false;
    // Asked only once the header is known to be usable, because a confirmed overwrite clears the
    // old measure's files.
    if (!ControllaSovrascritturaMisura(modo, rispostaTutti, core::g::NomeMisuraTQ70))
        return false;

    ConvertiCampiTQ70(core::g::HeaderTQ70, core::g::ScanTabTQ70, core::g::ParComuniTQ70);

    // The overwrite check has made the folder or cleared it of the old measure's files.
    const QString misura = CartellaMisuraSicura(core::g::NomeMisuraTQ70);
    if (misura.isEmpty())
        return false;
    // The file is the scan table followed directly by the settings, so a reader has to take them
    // in this order.
    core::SalvaRecord(misura + QLatin1Char('/') + core::g::NomeMisuraTQ70 + QStringLiteral(".ZEH"),
                      core::ToBytes(core::g::ScanTabTQ70) + core::ToBytes(core::g::ParComuniTQ70));
    return true;
}

} // namespace archive
