/*
 * Computes the start and stop of the turntable and mast travel and walks a back-and-forth grid
 * between them, with all state held in ScansioneMT. One of the two Iniz functions sets the window
 * and the nominal positions, ControllaMaxMastTable derives the targets from them, and
 * ControllaPassiMisuraMastTable moves the nominal positions on. The step decides from the targets
 * whether an axis is at its end, so they must be recomputed after each step. The caller sets
 * PrimoPasso before the first step of a window, since the Iniz functions leave it alone.
 */
#include "sweep/run/mast_table_positions.h"

#include "core/globals.h"
#include "core/number_text.h"

#include <algorithm>

namespace sweep {

namespace {

// The lower limit is applied last, so it wins if the two limits are ever crossed.
int16_t Limita(int v, int16_t inf, int16_t sup) {
    return int16_t(std::max<int>(std::min<int>(v, sup), inf));
}

// Worked out in int and held at the int16_t ends, so a large step cannot wrap to the other sign.
int16_t Somma(int16_t pos, int16_t passo, int16_t dir) {
    return int16_t(std::clamp(int(pos) + int(passo) * int(dir), -32768, 32767));
}

/// Half a swing either side of `centro`, in floating point, rounded halves to even.
int16_t MezzoSwing(int16_t centro, int16_t swing, int segno) {
    // A centre of 45 with a swing of 5 gives 42.5 and 47.5, which round to 42 and 48.
    return core::CIntOr(double(centro) + segno * double(swing) / 2.0, centro);
}

/// The other axis's step: up by its step, unless it already stands at its stop (or has no
/// step): then the scan is complete.
bool PassoSecondario(int16_t& pos, int16_t target, int16_t stop, int16_t passo, int16_t dir) {
    if (target == stop || passo == 0)
        return false;
    pos = Somma(pos, passo, dir);
    return true;
}

/// One step of the axis with priority; at an end of its sweep (or without a step) it turns
/// and the other axis steps.
template <class AltroPasso>
bool PassoPrimario(int16_t& pos, int16_t target, int16_t start, int16_t stop, int16_t passo,
                   int16_t& dir, AltroPasso altro) {
    // The clamped target is tested, not the nominal position, which may overshoot. From 0 to 90 in
    // steps of 40 the position runs 0, 40, 80, 120 with a last target of 90; after the turn it
    // returns to 80, so both directions visit the same points.
    if ((target == stop && dir == 1) || (target == start && dir == -1) || passo == 0) {
        // Only the direction changes here; the position stays, so the next sweep starts where this
        // one ended.
        dir = dir == 1 ? int16_t(-1) : int16_t(1);
        return altro();
    }
    pos = Somma(pos, passo, dir);
    return true;
}

} // namespace

CampiPosizioniMT CampiPosizioniMT::DaParComuni() {
    const core::ParComuniRec& p = core::g::ParComuniRec;
    CampiPosizioniMT c;
    c.MinTable = p.LimiteTavola1;
    c.MaxTable = p.LimiteTavola2;
    c.MastAbilitato = p.MastAbilitato;
    c.MinMast = p.LimiteMast1;
    c.MaxMast = p.LimiteMast2;
    c.PrioritaMast = p.PrioritaMT;
    c.MaxSwingTable = p.SwingMaxTavola;
    c.MaxSwingMast = p.SwingMaxMast;
    return c;
}

// One correction only: -30 gives 330 and 360 gives 0, but 800 gives 440, which the callers then
// clamp to the table limits.
int16_t CorreggiAngolo360(int v) {
    if (v < 0)
        v += 360;
    else if (v >= 360)
        v -= 360;
    return int16_t(std::clamp(v, -32768, 32767));
}

void InizMastTablePreScan(ScansioneMT& s, const LimitiMT& limiti, const CampiPosizioniMT& campi) {
    s.StartTable = Limita(CorreggiAngolo360(campi.MinTable), limiti.TableInf, limiti.TableSup);
    s.PosTable = s.StartTable;
    s.StopTable = Limita(CorreggiAngolo360(campi.MaxTable), limiti.TableInf, limiti.TableSup);
    s.PosMast = Limita(campi.MinMast, limiti.MastInf, limiti.MastSup);
    s.StartMast = s.PosMast;
    s.StopMast = Limita(campi.MaxMast, limiti.MastInf, limiti.MastSup);
    // With start and stop equal the mast counts as being at its end at once, whichever axis has
    // priority.
    if (campi.MastAbilitato == 0) {
        s.PosMast = s.StartMast;
        s.StopMast = s.StartMast;
    }
}

void ControllaMaxMastTable(ScansioneMT& s) {
    // The nominal positions are left unclamped so that later steps stay on the grid.
    s.TargetMast = std::max(std::min(s.PosMast, s.StopMast), s.StartMast);
    s.TargetTable = std::max(std::min(s.PosTable, s.StopTable), s.StartTable);
}

void InizMastTableManual(ScansioneMT& s, const LimitiMT& limiti, const core::FreqTabMTEntry& voce,
                         const CampiPosizioniMT& campi) {
    const auto angolo = [&](int segno) {
        // A best angle of 90 with a swing of 40 gives a window from 70 to 110.
        return Limita(CorreggiAngolo360(MezzoSwing(voce.AngoloTavola, campi.MaxSwingTable, segno)),
                      limiti.TableInf, limiti.TableSup);
    };
    s.StartTable = angolo(-1);
    s.StopTable = angolo(+1);
    s.PosTable = s.StartTable;
    s.StartMast = Limita(MezzoSwing(voce.AltezzaMast, campi.MaxSwingMast, -1), limiti.MastInf,
                         limiti.MastSup);
    s.StopMast = Limita(MezzoSwing(voce.AltezzaMast, campi.MaxSwingMast, +1), limiti.MastInf,
                        limiti.MastSup);
    s.PosMast = s.StartMast;
    if (campi.MastAbilitato == 0) {
        s.PosMast = s.StartMast;
        s.StopMast = s.StartMast;
    }
}

bool ControllaPassiMisuraMastTable(ScansioneMT& s, int16_t passoMast, int16_t passoTable,
                                   int16_t prioritaMast) {
    if (s.PrimoPasso) {
        s.PrimoPasso = false;
        s.DirTable = 1;
        s.DirMast = 1;
    }
    // After the first step a direction is +1 or -1; anything else would never reach an end.
    for (int16_t* dir : {&s.DirTable, &s.DirMast})
        if (*dir != -1)
            *dir = 1;
    if (prioritaMast == 0)
        return PassoPrimario(
            s.PosTable, s.TargetTable, s.StartTable, s.StopTable, passoTable, s.DirTable, [&] {
                // Runs only when the turntable is at an end; its false result is what ends the
                // whole scan.
                return PassoSecondario(s.PosMast, s.TargetMast, s.StopMast, passoMast, s.DirMast);
            });
    return PassoPrimario(
        s.PosMast, s.TargetMast, s.StartMast, s.StopMast, passoMast, s.DirMast, [&] {
            return PassoSecondario(s.PosTable, s.TargetTable, s.StopTable, passoTable, s.DirTable);
        });
}

} // namespace sweep
