#include "core/panel_files.h"

#include "core/globals.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "core/startup_loads.h"
#include "core/upper_hooks.h"

#include <utility>

namespace core {

namespace {

/// The fixed values of a new panel; every other field keeps what the record holds.
void iniziaPannelloNuovo(ParComuniRec& r) {
    r.AvvisoSovrascrittura = True;
    r.DetectorAn = 1;
    r.UnitaMisura = 1;
    r.UnitaTabella = 1;
    r.PassoScroll = 0;
    r.ControlloDimArchivio = True;
    r.InsertionLossDefault = 2.0f;
    r.MetodoZF27 = 0;
    r.LogDatiMa = 0;
    r.BassoRumore = 0;
    r.ParGenImp1 = 25;
    r.ParGenImp2 = 100;
    r.BandaGenImp = 0;
    r.ParGenImp3 = 25;
    // A panel written in the current layout carries its mark; without it the next load would
    // take the file for an older layout and overwrite the dynamics.
    r.MarcaConversione = -1;
}

/// The display and option fields.
void copiaCampiVisualizzazione(const ParComuniRec& c, ParComuniRec& r) {
    r.Linee = c.Linee;
    r.Antenna = c.Antenna;
    r.UscitaRF = c.UscitaRF;
    r.LivelloTG = c.LivelloTG;
    r.Tracking = c.Tracking;
    r.FreqTG = c.FreqTG;
    r.PulseLimiter = c.PulseLimiter;
    r.NomeFattore = c.NomeFattore;
    r.FattoreOn = c.FattoreOn;
    r.SommaFattori = c.SommaFattori;
    r.AvvisoSovrascrittura = c.AvvisoSovrascrittura;
    r.OrdinaPerData = c.OrdinaPerData;
    r.CancellaImpExp = c.CancellaImpExp;
    r.UnitaTabella = c.UnitaTabella;
    r.PassoScroll = c.PassoScroll;
    r.ControlloDimArchivio = c.ControlloDimArchivio;
    r.ModoZoom = c.ModoZoom;
    r.TempoTimerSweep = c.TempoTimerSweep;
    r.TimerSweep = c.TimerSweep;
    r.TriggerSweep = c.TriggerSweep;
    r.InsertionLoss = c.InsertionLoss;
    r.InsertionLossDefault = c.InsertionLossDefault;
    r.AutoSalvaReport = c.AutoSalvaReport;
    r.SimboliPicchi = c.SimboliPicchi;
    r.AntennaZF27 = c.AntennaZF27;
    r.FiltroZF27 = c.FiltroZF27;
    r.MetodoZF27 = c.MetodoZF27;
    r.GeneratoreImpulsi = c.GeneratoreImpulsi;
    r.reserved4366 = c.reserved4366;
    r.BandaGenImp = c.BandaGenImp;
    r.ParGenImp1 = c.ParGenImp1;
    r.ParGenImp2 = c.ParGenImp2;
    r.ParGenImp3 = c.ParGenImp3;
    r.ParGenImp4 = c.ParGenImp4;
    r.LinkMa = c.LinkMa;
    r.LinkAn = c.LinkAn;
    r.PreAmpTQ70 = c.PreAmpTQ70;
}

/// The operator's set-up; dynamics, reference level and unit only when tutto.
void copiaCampiOperatore(const ParComuniRec& c, ParComuniRec& r, bool tutto) {
    r.FreqStartAn = c.FreqStartAn;
    r.FreqStopAn = c.FreqStopAn;
    r.DetectorAn = c.DetectorAn;
    r.HoldTimeAn = c.HoldTimeAn;
    r.MarkerAn = c.MarkerAn;
    r.RBWAccoppiata = c.RBWAccoppiata;
    r.MaxHoldAn = c.MaxHoldAn;
    r.HoldWhenDone = c.HoldWhenDone;
    r.IngressoAn = c.IngressoAn;

    r.FreqMa = c.FreqMa;
    r.StepFreqMa = c.StepFreqMa;
    r.VolumeMa = c.VolumeMa;
    r.DemodulatoreMa = c.DemodulatoreMa;
    r.HoldTimeMa = c.HoldTimeMa;
    r.MaxHoldTimeMa = c.MaxHoldTimeMa;
    r.DetectorMa = c.DetectorMa;
    r.ModoMisuraMa = c.ModoMisuraMa;
    r.IngressoMa = c.IngressoMa;
    r.LogDatiMa = c.LogDatiMa;
    r.TempoLogDatiMa = c.TempoLogDatiMa;

    r.TestoBWIF = c.TestoBWIF;
    r.IndiceBWIF = c.IndiceBWIF;
    r.MinAtt = c.MinAtt;
    r.Attenuatore = c.Attenuatore;
    r.Preselettore = c.Preselettore;
    r.Preamplificatore = c.Preamplificatore;

    if (tutto) {
        r.Dinamica = c.Dinamica;
        r.RefLevel = c.RefLevel;
        r.UnitaMisura = c.UnitaMisura;
    }

    r.LimitOn = c.LimitOn;
    r.NomeLimit = c.NomeLimit;
    r.ColonnaDetMultiMK = c.ColonnaDetMultiMK;
    r.NumeroPicchi = c.NumeroPicchi;
    r.HoldTimeSR = c.HoldTimeSR;
    r.NumPassiFTSR = c.NumPassiFTSR;
    r.DetectorSR = c.DetectorSR;

    r.AvvisoSovrascrittura = c.AvvisoSovrascrittura;
    r.OrdinaPerData = c.OrdinaPerData;
    r.CancellaImpExp = c.CancellaImpExp;
    r.UnitaTabella = c.UnitaTabella;
    r.PassoScroll = c.PassoScroll;
    r.ControlloDimArchivio = c.ControlloDimArchivio;
    r.ModoZoom = c.ModoZoom;
    r.AutoSalvaReport = c.AutoSalvaReport;
    r.SimboliPicchi = c.SimboliPicchi;
    r.MetodoZF27 = c.MetodoZF27;
    r.GeneratoreImpulsi = c.GeneratoreImpulsi;
    r.reserved4366 = c.reserved4366;
    r.BandaGenImp = c.BandaGenImp;
    r.ParGenImp1 = c.ParGenImp1;
    r.ParGenImp2 = c.ParGenImp2;
    r.ParGenImp3 = c.ParGenImp3;
    r.ParGenImp4 = c.ParGenImp4;
    r.LinkMa = c.LinkMa;
    r.LinkAn = c.LinkAn;
}

/// The operator's panel while a stored header holds the record: the fields the operator sets
/// over a shown measure come from the record, every other one from the operator's own panel.
ParComuniRec pannelloOperatoreOra() {
    ParComuniRec p = g::PannelloOperatore;
    copiaCampiOperatore(g::ParComuniRec, p, true);
    copiaCampiVisualizzazione(g::ParComuniRec, p);
    return p;
}

} // namespace

void SalvaFileEAM(const QString& path) {
    if (g::SospendiSalvaEAM != False || !MaySaveRecord(g::AwaitingLoad.panel, path))
        return;
    CreaDirSenzaErrori(g::DirBase + "Panels/");
    if (g::HeaderInVisione && g::CopiaObsoleta == False) {
        // A shown measure's header is not the operator's panel: only what the operator set
        // over it is taken in. A stale copy is a header made the panel on purpose (Redo).
        g::PannelloOperatore = pannelloOperatoreOra();
        SalvaRecord(path, ToBytes(g::PannelloOperatore));
        return;
    }
    SalvaRecord(path, ToBytes(g::ParComuniRec));
}

bool ConvertiLayoutVecchio(ParComuniRec& r) {
    if (r.MarcaConversione == -1)
        return true;
    const int dinamica = r.MarcaConversione + 4;
    if (dinamica > 32767)
        return false;
    r.Dinamica = int16_t(dinamica);
    r.MarcaConversione = -1;
    return true;
}

void CaricaFileEAM(const QString& path) {
    ParComuniRec r;
    for (;;) {
        CreaDirSenzaErrori(g::DirBase + "Panels/");
        const auto bytes = CaricaRecord(path);
        if (!bytes) {
            CallInstalled("SelTuttiDetSweep", upperHooks().SelTuttiDetSweep);
            iniziaPannelloNuovo(g::ParComuniRec);
            g::AwaitingLoad.panel = false;
            g::HeaderInVisione = false;
            SalvaFileEAM(path);
            return;
        }
        // What a cut file lacks is what a new panel holds: the mark of the current layout
        // among it, so that the dynamics the file holds is not converted away.
        ParComuniRec nuovo;
        iniziaPannelloNuovo(nuovo);
        auto decoded = DecodeParComuni(*bytes, nuovo);
        if (decoded.wasShort)
            WarnShortRecordFile(path, bytes->size());
        r = std::move(decoded.record);
        if (ConvertiLayoutVecchio(r))
            break;
        ChiediRiprovaOTermina(QStringLiteral("Failed loading"));
    }
    if (r.HoldTimeMa == 0 && r.HoldTimeMaVecchio != 0)
        r.HoldTimeMa = float(r.HoldTimeMaVecchio);
    const bool selezioniDallaCopia = std::exchange(g::ConservaSelCopia, False) != False &&
                                     std::exchange(g::CopiaOperatorePresa, false);
    if (selezioniDallaCopia) {
        const ParComuniRec& c = g::ParComuniCopia;
        r.BassoRumore = c.BassoRumore;
        r.LimitOn = c.LimitOn;
        r.NomeLimit = c.NomeLimit;
        r.NomeFattore = c.NomeFattore;
        r.FattoreOn = c.FattoreOn;
    }
    g::ParComuniRec = std::move(r);
    g::AwaitingLoad.panel = false;
    g::HeaderInVisione = false;
    CallInstalled("ImpostaCaptionMenuPreAmp", upperHooks().ImpostaCaptionMenuPreAmp);
}

void PrendiCopiaParComuni() {
    g::ParComuniCopia = g::ParComuniRec;
    g::CopiaOperatorePresa = true;
}

void SegnaHeaderInVisione() {
    if (g::HeaderInVisione)
        return;
    g::PannelloOperatore = g::ParComuniRec;
    g::HeaderInVisione = true;
}

void RipristinaPannelloOperatore() {
    if (g::HeaderInVisione && g::CopiaObsoleta == False)
        g::ParComuniRec = pannelloOperatoreOra();
    g::HeaderInVisione = false;
}

void RipristinaParVisDaCopia() {
    if (g::CopiaObsoleta != False)
        return;
    copiaCampiVisualizzazione(g::ParComuniCopia, g::ParComuniRec);
}

void RipristinaParComDaCopia(bool tutto) {
    copiaCampiOperatore(g::ParComuniCopia, g::ParComuniRec, tutto);
}

} // namespace core
