/*
 * Prints the receiver settings as three columns side by side, with further blocks below them. A
 * short-lived object holds the start point, the signed line height and the current tab, which
 * selects the Manual or Analyzer variant. The second and third columns are placed by widths found
 * while printing the earlier ones, so the columns must run from left to right. The level reached
 * is carried along meanwhile, and the mast-table block and test comment start from it. Texts come
 * partly from the global settings record and partly from main window controls.
 */
#include "reports/blocks/settings_legend.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_view.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "platform/do_events.h"
#include "platform/picture_box.h"
#include "reports/blocks/device_block.h"
#include "reports/blocks/picture_text.h"
#include "reports/blocks/test_comment.h"
#include "reports/blocks/text_frame.h"
#include "reports/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

/// The ancillary code of a mast-table set-up.
constexpr int16_t AncillareMastTable = 5;

QString Testo(const QWidget* controllo) {
    return mw::TestoControllo(controllo);
}

// One object serves one printing: the running width and levels start in the constructor and are
// not reset, so esegui is meant to run once.
class Legenda {
public:
    // The line height is measured here, so the picture's font and scale must be set before
    // construction.
    Legenda(platform::PictureBox& pict, float x, float y)
        : pict_(pict), x0_(x), y0_(y), tab_(core::mainwin::CurrentTab()),
          manuale_(tab_ == core::mainwin::TabManual), riga_(AltezzaRiga(pict)), fondo_(y) {}

    float esegui() {
        const core::ParComuniRec& par = core::g::ParComuniRec;
        if (manuale_)
            pict_.SetForeColor(core::g::ParStandRec.ColoreEtichetteMa);
        colonnaImpostazioni(par);
        double x = x0_ + largo_ + LarghezzaSpazi(pict_, 5);
        const double larghezza2 = colonnaLimiti(par, x);
        // The middle column is given at least the width of the first, even when its own texts are
        // narrower.
        x += std::max(larghezza2, largo_) + LarghezzaSpazi(pict_, 5);
        const double larghezza3 = colonnaFattori(par, x);
        graph::InserisciLegendaAn(float(x), y0_, float(larghezza3), pict_);
        if (par.Accessorio == AncillareMastTable) {
            float y = fondo_;
            StampaDeviceMT(x0_, y, pict_, tab_);
            fondo_ = y;
        }
        int16_t righe = 0;
        // This comes last because it starts from the final fondo_ and makes the picture taller for
        // each line it prints. It steps down once on entry and again before each line, so the
        // first comment line lies two line heights below fondo_.
        StampaTestCommentSuPict(fondo_, x0_, pict_, core::g::DirBase + "Test Comment.TXT", righe,
                                PassoRigaTwips(pict_));
        return yFattori_;
    }

private:
    // Prints one line of the first column and records its width and level; the caller moves y on.
    // The width gathered in largo_ places the next column.
    void riga(double x, double& y, const QString& testo) {
        largo_ = std::max(largo_, StampaA(pict_, x, y, testo));
        fondo_ = DetYEstremaPict(fondo_, float(y), tab_);
    }

    void colonnaImpostazioni(const core::ParComuniRec& par) {
        double y = y0_;
        bool opzione = false;
        const auto opzioneAccesa = [&](int16_t valore, const char* testo) {
            if (valore != 1)
                return;
            riga(x0_, y, QLatin1String(testo));
            y += riga_;
            opzione = true;
        };
        opzioneAccesa(par.Preselettore, "Pre Selector ON");
        opzioneAccesa(par.Preamplificatore, "Pre Amplifier ON");
        opzioneAccesa(par.PulseLimiter, "Pulse Limiter ON");
        // A blank line separates the options from the bandwidth only if an option was printed:
        // with two on, they stand at 0 and 1 line heights and BW IF at 3.
        if (opzione)
            y += riga_;
        QString bw = Testo(mw::CBXBWIF());
        if (manuale_) {
            // At list index 0 the bandwidth last set in the receiver is added in brackets; a code
            // not found in the list leaves the brackets empty.
            if (par.IndiceBWIF == 0) {
                const int16_t i = rxlink::DetIDListaRBW(rxlink::UltimoCodiceRBWRx, 3);
                const QString inUso =
                    i >= 0 && i < rxlink::ListaRBWRx.size() ? rxlink::ListaRBWRx.at(i) : QString();
                bw += QStringLiteral(" (") + inUso + QStringLiteral(")");
            }
        } else if (par.RBWAccoppiata == 1) {
            bw = QStringLiteral("Coupled (") + bw + QStringLiteral(")");
        }
        riga(x0_, y, QStringLiteral("BW IF ") + bw);
        y += riga_;
        // The attenuation is held in hundredths, so 1000 is printed as 10.
        const QString att = core::CStrDbl(graph::AttHdrAn / 100.0);
        riga(x0_, y,
             par.Attenuatore == 0 ? QStringLiteral("Att. ") + Testo(mw::CBXAttenuator()) +
                                        QStringLiteral(" (") + att + QStringLiteral(")")
                                  : QStringLiteral("Att. ") + att);
        y += riga_;
        riga(x0_, y, QStringLiteral("Min Att ") + Testo(mw::CBXMinAtt()));
    }

    double colonnaLimiti(const core::ParComuniRec& par, double x) {
        double y = y0_;
        double larghezza = LarghezzaSpazi(pict_, 40);
        const QString titolo = QStringLiteral("  Limits:");
        // Limit names are printed in their own colours; the colour found here is put back after
        // each one, so the frame and later lines keep it.
        const int32_t colore = pict_.ForeColor();
        bool mostrato = false;
        for (int i = 0; i < 2; ++i) {
            if (par.LimitOn[size_t(i)] != 1)
                continue;
            platform::DoEvents();
            // The title is printed with the first enabled limit only, so a set-up without limits
            // has neither title nor frame and the ancillary line moves up to the top.
            if (!mostrato) {
                larghezza = std::max(larghezza, StampaA(pict_, x, y0_, titolo));
                y += 1.1 * riga_;
                mostrato = true;
            }
            // Entries 0 and 1 hold the limits' usual colours; with ColoriImmagine set, entries 10
            // and 11 are used instead.
            const int indice = settings::ColoriImmagine != 0 ? 10 + i : i;
            pict_.SetForeColor(core::g::ParStandRec.ColoreLimit[size_t(indice)]);
            larghezza = std::max(
                larghezza,
                StampaA(pict_, x, y, QStringLiteral("  ") + core::Trim(par.NomeLimit[size_t(i)])));
            fondo_ = DetYEstremaPict(fondo_, float(y), tab_);
            y += riga_;
            pict_.SetForeColor(colore);
        }
        // y is already one line past the last name. With two limits the names stand at 1.1 and 2.1
        // line heights, the frame is given 3.1 as its end, and the ancillary line follows at 4.1.
        if (mostrato) {
            DisegnaCorniceTesto(pict_, float(x), y0_, float(y), float(larghezza), titolo);
            y += riga_;
        }
        // The line switch's text is used only if that control exists and is visible; otherwise the
        // antenna control's text is taken.
        const bool linee = mw::CHKLineSwitch(0) && mw::CHKLineSwitch(0)->isVisible();
        const QWidget* accessorio = linee ? mw::CHKLineSwitch(0) : mw::CHKAntenna(0);
        StampaA(pict_, x, y,
                QStringLiteral("Ancillary = ") + settings::DetNomeAncillare(par.Accessorio) +
                    QStringLiteral(" ") + Testo(accessorio));
        fondo_ = DetYEstremaPict(fondo_, float(y), tab_);
        if (manuale_) {
            for (const QString& testo : RigheManualLegenda(par)) {
                y += riga_;
                StampaA(pict_, x, y, testo);
                fondo_ = DetYEstremaPict(fondo_, float(y), tab_);
            }
        }
        return larghezza;
    }

    double colonnaFattori(const core::ParComuniRec& par, double x) {
        double y = y0_;
        double larghezza = LarghezzaSpazi(pict_, 40);
        const QString titolo = QStringLiteral("  Factors:");
        double larghezzaNomi = 0;
        double larghezzaValori = 0;
        // The Manual view prints values beside the names, so both widths are measured before
        // anything is printed. The global sum's texts are included, and two blanks are added to
        // each width for the indent and the gap.
        if (manuale_) {
            larghezzaNomi = pict_.TextWidth(Testo(mw::LBGlobal()));
            larghezzaValori = pict_.TextWidth(Testo(mw::LBSommaFactlev()));
            for (int i = 0; i < 7; ++i) {
                if (par.FattoreOn[size_t(i)] != 1)
                    continue;
                larghezzaNomi = std::max(larghezzaNomi,
                                         pict_.TextWidth(core::Trim(par.NomeFattore[size_t(i)])));
                larghezzaValori = std::max(larghezzaValori, pict_.TextWidth(Testo(mw::Factlev(i))));
            }
            larghezzaNomi += LarghezzaSpazi(pict_, 2);
            larghezzaValori += LarghezzaSpazi(pict_, 2);
        }
        const double destraValori = x + larghezzaNomi + larghezzaValori;
        // Aligns values on their right edge: with x at 100, names 32 wide and values 22 wide the
        // edge is 154, so a value 12 wide starts at 142.
        const auto valore = [&](double yRiga, const QString& testo) {
            StampaA(pict_, destraValori - pict_.TextWidth(testo), yRiga, testo);
        };
        bool mostrato = false;
        for (int i = 0; i < 7; ++i) {
            if (par.FattoreOn[size_t(i)] != 1)
                continue;
            platform::DoEvents();
            if (!mostrato) {
                larghezza = std::max(larghezza, StampaA(pict_, x, y0_, titolo));
                y += 1.1 * riga_;
                mostrato = true;
            }
            larghezza = std::max(
                larghezza, StampaA(pict_, x, y,
                                   QStringLiteral("  ") + core::Trim(par.NomeFattore[size_t(i)])));
            if (manuale_)
                valore(y, Testo(mw::Factlev(i)));
            fondo_ = DetYEstremaPict(fondo_, float(y), tab_);
            y += riga_;
        }
        // The sum has a line of its own after the factors, inside the frame when there is one,
        // because y moves on before the frame is drawn.
        if (manuale_ && par.SommaFattori != 0) {
            StampaA(pict_, x, y, QStringLiteral("  ") + Testo(mw::LBGlobal()));
            valore(y, Testo(mw::LBSommaFactlev()));
            fondo_ = DetYEstremaPict(fondo_, float(y), tab_);
            y += riga_;
        }
        if (mostrato)
            DisegnaCorniceTesto(pict_, float(x), y0_, float(y), float(larghezza), titolo);
        yFattori_ = float(y);
        return larghezza;
    }

    platform::PictureBox& pict_;
    const float x0_;
    const float y0_;
    const int16_t tab_;
    const bool manuale_;
    const double riga_;
    // Level handed from line to line through DetYEstremaPict, whichever column is printing; the
    // blocks under the columns start from it.
    float fondo_;
    double largo_ = 0;
    float yFattori_ = 0;
};

} // namespace

std::array<QString, 3> RigheManualLegenda(const core::ParComuniRec& par) {
    return {
        QStringLiteral("Frequency ") + core::TestoNumeroDbl(par.FreqMa) + QStringLiteral(" MHz"),
        QStringLiteral("Hold Time ") + core::TestoNumeroSng(par.HoldTimeMa) + QStringLiteral(" ms"),
        QStringLiteral("Max Hold ") + core::TestoNumeroSng(par.MaxHoldTimeMa) +
            QStringLiteral(" ms")};
}

// The start level is copied into the object before the result overwrites y, so one variable can
// serve as both input and output.
void StampaParaComAnMa(platform::PictureBox& pict, float x, float& y) {
    y = Legenda(pict, x, y).esegui();
}

} // namespace reports
