/*
 * Sizes the floating box for a point index, then prints frequency and detector levels into it and
 * draws bars and leaders in trace colours. PosizionaTTTMK counts the lines beforehand, because
 * height and double line must be set before ScriviTTTMK prints. In a comparison the upper block is
 * written first: it clears the box and leaves YFineBloccoTTT and OffsetLineaTTT, from which the
 * lower block starts. The point finally written stays in XMarkerSweep and FreqPuntoMK for later
 * refreshes and for the box's mouse events.
 */
#include "graph/marker_readout.h"

#include "core/globals.h"
#include "core/level_text.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_points.h"
#include "link/vocabulary.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/command_switches.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

constexpr int16_t AncMastTable = 5;
constexpr int32_t BluTesto = 0xFF0000;
constexpr int32_t NeroTesto = 0;

bool confronto() {
    return settings::SweepLockTicked() && core::g::ConfrontoAttivo != 0;
}

// Shared by AltezzaBloccoTTT and StampaPosMTSuTTT, so that the box has the extra height whenever
// the mast and table lines are printed.
bool letturaMastTable() {
    return core::g::ParComuniRec.Accessorio == AncMastTable && TipoNodoMTSel >= 1 &&
           SottoTipoNodoMTSel == 0;
}

// The fallback takes the sign of v, so a value that does not convert ends at the 16-bit bound on
// its own side.
int cint(double v) {
    return core::CIntOr(v, v < 0 ? -32768 : 32767);
}

/// TG: a text line of `MainPict` in graph units, positive.
double altezzaTestoGraf() {
    const platform::PictureBox* pict = mw::MainPict();
    return pict ? std::abs(pict->TextHeight(QString())) : 0;
}

double rapporto() {
    const platform::PictureBox* pict = mw::MainPict();
    // Graph units per twip shrink as the picture grows, so heights are scaled against the
    // reference: with 11840 as reference and a picture of 5920 twips the ratio is 2. Without a
    // picture, or before the reference is set, it is 0.
    return pict && pict->HeightTwips() > 0 ? RefAltezzaGraf / pict->HeightTwips() : 0;
}

/// The lines at x of one table (Algorithm of the count): the flagged detectors with a level
/// at the nearest point at or below x where the reference detector has one, else above.
int16_t contaDet(float x, const std::vector<SweepPointRec>& t, const std::array<int16_t, 6>& f,
                 bool limitaInAlto) {
    const int n = int(t.size()) - 1;
    double p = x;
    if (limitaInAlto && p > n)
        p = n;
    if (n < 0 || p < 0 || p > n)
        return 0;
    const auto k = size_t(PrimoDetSelezionato(f));
    const auto L = [&](double q, size_t d) { return t[size_t(cint(q))].LivDet[d]; };
    // Walks down to the nearest point where the reference detector has a level, stopping at index
    // 0 at the latest.
    while (cint(p) >= 1 && L(p, k) == LivelloAssente)
        p -= 1;
    // Reaching the bottom means that nothing was found at or below x, so the search turns upward
    // and settles on the last point if the whole table is empty for this detector.
    if (p < 1)
        while (L(p, k) == LivelloAssente) {
            p += 1;
            if (p > n) {
                p = n;
                break;
            }
        }
    int16_t righe = 0;
    // The point was chosen by the reference detector alone; the others count here if they are
    // flagged and have a level at that same point.
    for (size_t d = 0; d < 6; ++d)
        if (L(p, d) > LivelloAssente && f[d] == 1)
            ++righe;
    return righe;
}

void nascondiLinea(MarkerLine* linea) {
    if (linea)
        linea->hide();
}

void mostraLinea(MarkerLine* linea, int32_t colore) {
    if (!linea)
        return;
    linea->SetBorderColor(colore);
    linea->show();
    linea->raise();
}

} // namespace

int16_t ContaDetTTT(float x) {
    return contaDet(x, core::g::PuntiSweep, settings::DetVisSweep, true);
}

// The locked sweep is not limited at its upper end, so an x past its last point counts 0 lines. In
// a comparison the flags are those of DetMisuraSweep, as in the upper block of ScriviTTTMK.
int16_t ContaDetTTTLock(float x) {
    return contaDet(x, core::g::PuntiSweep2,
                    confronto() ? settings::DetMisuraSweep : settings::DetVisSweep, false);
}

int16_t ContaRigheTTT(float x, bool singola) {
    return singola ? ContaDetTTT(x) : int16_t(ContaDetTTTLock(x) + ContaDetTTT(x));
}

float AltezzaBloccoTTT(int16_t n) {
    const double tg = altezzaTestoGraf();
    // The correction brings 2n text heights to n + 2 for 1 to 6 lines: n = 1 gives 2 + 1 = 3, n =
    // 2 needs none and gives 4, n = 5 gives 10 - 3 = 7. No lines give 0 before the mast and table
    // extra.
    double a = 0;
    if (n == 1)
        a = tg;
    else if (n >= 3 && n <= 6)
        a = -(n - 2) * tg;
    const double extra = letturaMastTable() ? 4 * tg : 0;
    return float(2 * n * tg + a + extra);
}

void PosizionaTTTMK(float& x, bool singola) {
    platform::PictureBox* box = mw::PictToolTipText();
    // The range check runs on the locked sweep's table in the single readout too; outside it the
    // box keeps its size and frame.
    const int xi = cint(x);
    if (!box || xi < 0 || xi > int(core::g::PuntiSweep2.size()) - 1)
        return;
    if (x < 0)
        x = 0;
    const int16_t nA = ContaDetTTT(x);
    const int16_t nB = ContaDetTTTLock(x);
    const int16_t n = ContaRigheTTT(x, singola);
    // Two blocks are measured separately because each has its own frequency line and margin: 3
    // locked and 2 displayed lines need 5 + 4 = 9 text heights, whereas one block of 5 would need
    // 7.
    const double altezza =
        singola ? AltezzaBloccoTTT(n) * rapporto()
                : (double(AltezzaBloccoTTT(int16_t(n - nA))) + AltezzaBloccoTTT(nA)) * rapporto();
    // The height is set only when its rounded value changes, which spares a resize at each pointer
    // step.
    if (core::CLngOr(LabelHeight(box), 0) != core::CLngOr(altezza, 0))
        SetLabelHeight(box, altezza);
    // The upper block is one frequency line and nB detector lines, plus 10 units of gap.
    // ScriviTTTMK leaves YFineBloccoTTT by the same sum, so the double line falls between the
    // blocks.
    const double y = nA != 0 ? (nB + 1) * box->TextHeight(QString()) + 10 : 0;
    PosizionaLineeMK(y);
    // With the box hidden, the ScriviTTTMK call that follows returns at once.
    if (singola && n == 0)
        NascondiTTTMK();
}

void PosizionaLineeMK(double y) {
    const platform::PictureBox* box = mw::PictToolTipText();
    if (!box)
        return;
    const double sw = box->ScaleWidth();
    const double sh = box->ScaleHeight();
    // Entries 0 to 3 are the frame; 4 and 5 are the double line, one unit either side of y, shown
    // in a comparison alone. ScaleHeight is read here, so the box must already have its new
    // height.
    const double linee[6][4] = {{1, 0, 1, sh - 1},           {sw - 3, 1, 0, 1},
                                {sw - 1, 2, sw - 1, sh - 1}, {sw - 2, sh - 1, 1, sh - 1},
                                {sw - 2, y - 1, 1, y - 1},   {sw - 2, y + 1, 1, y + 1}};
    for (int i = 0; i < 6; ++i)
        if (MarkerLine* linea = mw::LineBorderTTT(i)) {
            linea->SetLine(linee[i][0], linee[i][1], linee[i][2], linee[i][3]);
            if (i >= 4)
                linea->setVisible(confronto());
        }
}

QString TestoLivelloSemplice(int livello) {
    const auto& nomi = core::g::TabNomiUnita;
    // A unit number outside the name table takes the nearest entry. With offset 0, a level of 4550
    // reads 45.5.
    const int unita = std::clamp<int>(core::g::ParComuniRec.UnitaMisura, 0, int(nomi.size()) - 1);
    return core::CStrSng(float(livello - core::g::ScalaGrafRec.OffsetCampioni) / 100.0F) +
           QStringLiteral(" ") + core::Trim(nomi[size_t(unita)]);
}

void VisualizzaTTTMK(float& x, bool corrente, bool singola, int16_t direzione) {
    ScriviTTTMK(x, corrente, singola, direzione, false);
}

void ScriviTTTMK(float& x, bool corrente, bool singola, int16_t direzione, bool livelloSemplice) {
    platform::PictureBox* box = mw::PictToolTipText();
    if (!box || box->isHidden())
        return;
    // `corrente` without `singola` is the upper block and reads the locked sweep; the single block
    // and the lower one read PuntiSweep, with different flags and colours.
    const bool inferiore = !singola && !corrente;
    const std::vector<SweepPointRec>& t =
        !singola && corrente ? core::g::PuntiSweep2 : core::g::PuntiSweep;
    const std::array<int16_t, 6>& f = inferiore ? settings::DetVisSweep : settings::DetMisuraSweep;
    const auto& colori =
        inferiore ? core::g::ParStandRec.ColoreDetConfronto : core::g::ParStandRec.ColoreDetRif;
    const int blocco = inferiore ? 1 : 0;
    const int n = int(t.size()) - 1;
    const int x0 = cint(x);
    int i = x0;
    if (i < 0 || i > n)
        return;
    // Indices 6 to 11 belong to the lower block. They are cleared in the first pass so that none
    // stays behind from an earlier comparison; a lower pass shows again those it needs.
    if (corrente)
        for (int j = 6; j < 12; ++j) {
            nascondiLinea(mw::LineDet(j));
            nascondiLinea(mw::LineMarkerSweep(j));
        }
    const auto k = size_t(PrimoDetSelezionato(f));
    const auto L = [&](int q, size_t d) { return t[size_t(q)].LivDet[d]; };
    // Seeks a level of the reference detector. The break comes before the next read, because a
    // search upward can leave the table.
    while (L(i, k) == LivelloAssente && i >= 1) {
        i += direzione;
        if (direzione == 1 && i > n)
            break;
    }
    // At index 0 the place where that point was measured takes over: XMis 5 in a table ending at
    // 10 gives index 4, while XMis 10 gives 10. If index 0 remains and is empty, the search
    // restarts upward from the original place.
    if (direzione == -1 && i == 0) {
        const int xMis = t[0].XMis;
        if (xMis > 0)
            i = std::min(xMis == n ? xMis : xMis - 1, n);
        if (i == 0 && L(0, k) == LivelloAssente) {
            i = x0;
            while (i < n && L(i, k) == LivelloAssente)
                ++i;
        }
    }
    // Nothing was found above, so the search goes back down from where it began.
    if (direzione == 1 && i > n) {
        i = x0;
        while (L(i, k) == LivelloAssente && i >= 1)
            --i;
    }
    XBloccoTTT[blocco] = float(i);
    // x may be XMarkerSweep itself, as in AggiornaTTTMKInXMarker; the lower pass then starts from
    // the point the upper one found. This is why x was copied to x0 before.
    XMarkerSweep = float(i);

    const double larghezza = LabelWidth(box);
    if (corrente) {
        const double sinistra = LabelLeft(box);
        // A box that would cover the marked point moves 20 units to the side with more room: at i
        // = 300 in the right half, a box 100 wide gets its left edge at 180.
        if (sinistra < i && i < sinistra + larghezza)
            SetLabelLeft(box, i < NPuntiGraf / 2.0 ? i + 20 : i - 20 - larghezza);
        // Cleared in the first pass alone, or the lower block would wipe the upper one.
        box->Cls();
    }
    const double sinistra = LabelLeft(box);
    const double top = LabelTop(box);
    const double sw = box->ScaleWidth();
    double y0 = corrente ? 0 : YFineBloccoTTT;

    const SweepPointRec& punto = t[size_t(i)];
    double freq = punto.FreqMis;
    const QString s = core::FormattaFreqMHzkHz(freq);
    const QString riga = core::Val(s) != 0 ? QStringLiteral("Freq: ") + s : QString();
    FreqPuntoMK = punto.FreqMis;
    const bool aSinistra = sinistra + larghezza / 2 <= punto.XMis;
    box->SetCurrentX(aSinistra ? 0 : sw - box->TextWidth(riga) - 12);
    box->SetCurrentY(y0 + 3);
    box->SetForeColor(BluTesto);
    box->Print(QStringLiteral("  ") + riga);
    if (QTabWidget* tabs = core::mainwin::SSTabMode()) {
        tabs->setTabText(core::mainwin::TabAnalyzer, QStringLiteral("Analyzer @ ") + s);
        tabs->setTabText(core::mainwin::TabManual, QStringLiteral("Manual @ ") + s);
    }
    y0 += box->TextHeight(riga);

    const ScalaGrafRec& scala = core::g::ScalaGrafRec;
    const double tgr = altezzaTestoGraf() * rapporto();
    // The leader leaves from the box edge facing the point, and the bar below fills the row
    // between its text and that edge.
    const bool leaderDaDestra = sinistra + larghezza / 2 <= i;
    int m = -1;
    for (size_t d = 0; d < 6; ++d) {
        const int indice = 6 * blocco + int(d);
        MarkerLine* barra = mw::LineDet(indice);
        MarkerLine* leader = mw::LineMarkerSweep(indice);
        const int livello = L(i, d);
        if (livello <= LivelloAssente || f[d] != 1) {
            nascondiLinea(barra);
            nascondiLinea(leader);
            continue;
        }
        // Counts rows really printed, so a detector without a level leaves no gap between leaders.
        ++m;
        double y1;
        if (corrente) {
            // Graph levels grow upward, hence the subtraction from the top. Two upper rows start 2
            // and 3 text heights down; the last value is kept, so the first lower row starts at 3
            // + 1 + 1.75 = 5.75.
            OffsetLineaTTT = tgr * (m + 1) + tgr;
            y1 = top - OffsetLineaTTT;
        } else {
            y1 = top - (tgr * (m + 1) + tgr * 1.75) - OffsetLineaTTT;
        }
        // The clamp holds the leader's end inside the graph; the printed text still shows the
        // level beyond the scale.
        const double y2 =
            std::clamp<double>(std::clamp<double>(livello - scala.OffsetCampioni, -32768, 32767),
                               scala.Ymin, scala.Ymax);
        const QString valore =
            livelloSemplice
                ? TestoLivelloSemplice(livello)
                : core::FormattaLivRaw(int16_t(cint(livello - scala.OffsetCampioni)),
                                       scala.OffsetCampioni, shell::NoLevelThreshold != 0) +
                      QStringLiteral(" ") + settings::DetTestoUnitaLivello();
        const QString testo = core::NormalizzaSepDec(
            rxlink::TabNomiDet[d].Nome + QStringLiteral(": ") + valore + QStringLiteral("   "));
        y0 += box->TextHeight(testo);
        box->SetForeColor(NeroTesto);
        box->SetCurrentX(aSinistra ? 0 : sw - box->TextWidth(testo) - 5);
        box->Print(QStringLiteral("  ") + testo);
        const double larghezzaTesto = box->TextWidth(testo);
        if (leader) {
            leader->SetLine(leaderDaDestra ? sinistra + larghezza : sinistra, y1, punto.XMis, y2);
            mostraLinea(leader, colori[d]);
        }
        if (barra) {
            if (leaderDaDestra)
                barra->SetLine(larghezzaTesto + 2, y0 - 4, sw - 5, y0 - 4);
            else
                barra->SetLine(4, y0 - 4, sw - larghezzaTesto - 5, y0 - 4);
            mostraLinea(barra, colori[d]);
        }
    }
    if (singola)
        StampaPosMTSuTTT(punto.PosMast, punto.PosTable);
    // Leaves the room in which PosizionaLineeMK draws the double line.
    if (corrente)
        YFineBloccoTTT = y0 + 10;
}

void NascondiTTTMK() {
    for (int j = 0; j < 12; ++j)
        nascondiLinea(mw::LineMarkerSweep(j));
    if (platform::PictureBox* box = mw::PictToolTipText()) {
        box->Cls();
        box->hide();
    }
    if (QTabWidget* tabs = core::mainwin::SSTabMode()) {
        tabs->setTabText(core::mainwin::TabAnalyzer, QStringLiteral("Analyzer"));
        tabs->setTabText(core::mainwin::TabManual, QStringLiteral("Manual"));
    }
}

void StampaPosMTSuTTT(int16_t mast, int16_t table) {
    platform::PictureBox* box = mw::PictToolTipText();
    if (!box || settings::SweepLockTicked() || !letturaMastTable())
        return;
    const double th = box->TextHeight(QString());
    const double sw = box->ScaleWidth();
    // The empty Print below skips one line. The frame then begins 5 units above the first of the
    // two rows and ends 5 units below the second.
    const double y0 = box->CurrentY() + th - 5;
    const double x2 = sw - 5;
    const double y2 = y0 + 2 * th + 10;
    box->Print(QString());
    const QString rigaMast =
        QStringLiteral("  Mast: ") + core::StrInt(mast) + QStringLiteral(" cm");
    const QString rigaTable =
        QStringLiteral("  Table: ") + core::StrInt(table) + QStringLiteral(" Deg");
    const bool mastPrima = core::g::ParComuniRec.PrioritaMT == 0;
    for (const QString& riga :
         {mastPrima ? rigaMast : rigaTable, mastPrima ? rigaTable : rigaMast}) {
        box->SetCurrentX((sw - box->TextWidth(riga)) / 2);
        box->Print(riga);
    }
    box->Box(5, y0, x2, y2, 0, false);
}

void InizVarDimensioniTTTMK() {
    // Until this has run the ratio is 0 and the box would get height 0; a reference already set is
    // kept.
    if (RefAltezzaGraf == 0)
        RefAltezzaGraf = 11840;
}

void RefreshReadoutAt(float& x, int16_t direzione) {
    // Sizing comes before writing, and the upper block before the lower one, which continues from
    // its end position.
    if (confronto()) {
        PosizionaTTTMK(x, false);
        VisualizzaTTTMK(x, true, false, direzione);
        VisualizzaTTTMK(x, false, false, direzione);
    } else {
        PosizionaTTTMK(x, true);
        VisualizzaTTTMK(x, true, true, direzione);
    }
}

void AggiornaTTTMKInXMarker() {
    RefreshReadoutAt(XMarkerSweep, -1);
}

} // namespace graph
