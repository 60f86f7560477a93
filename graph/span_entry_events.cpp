// The events of the Analyzer range boxes: a changed text turns the box light red until it is
// applied by Enter, the keypad, or leaving the box.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/span_entry.h"
#include "link/main_window_controls.h"
#include "platform/xp_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "settings/rules/freq_range_rules.h"

namespace graph {

namespace {

using core::False;
using core::True;

constexpr int16_t KeypadFrequenza = 0;

enum class Box { Centro, Span, Start, Stop };

/// True while an apply runs: the boxes it writes raise Change, which under "/LOADINPUT" would
/// apply again from inside it.
bool applicando = false;

bool Modificato(const XPText& box) {
    return box.backColor() != settings::ColoreFinestraBox;
}

/// The start/stop validation on behalf of the boxes: it then checks the span against the IF
/// bandwidth instead of widening it.
void ApplicaStartStop() {
    settings::ImmissioneDigitata = True;
    settings::VariazioneFStartFStopParCom();
    settings::ImmissioneDigitata = False;
}

void Applica(Box quale) {
    if (applicando)
        return;
    applicando = true;
    if (quale == Box::Centro)
        VariazioneFCenterSpanParCom(settings::ModificaCentro);
    else if (quale == Box::Span)
        VariazioneFCenterSpanParCom(settings::ModificaSpan);
    ApplicaStartStop();
    applicando = false;
}

/// Enter in the span box: a span the IF bandwidth's minimum gave back puts the previous range
/// in the boxes and applies it once more.
void InvioSpan() {
    if (applicando)
        return;
    applicando = true;
    const auto& par = core::g::ParComuniRec;
    const double startPrima = par.FreqStartAn;
    const double stopPrima = par.FreqStopAn;
    XPText* centro = settings::mw::TextFreqCenter();
    XPText* span = settings::mw::TextFreqSpan();
    const QString centroPrima = centro != nullptr ? centro->text() : QString();
    settings::RiconfiguraRichiesta = True;
    VariazioneFCenterSpanParCom(settings::ModificaSpan);
    ApplicaStartStop();
    const double minimo =
        settings::DeterminaLimiteMinStepFiltro(par.IndiceBWIF, settings::ShownBandwidthMHz());
    if (span != nullptr && core::Val(core::NormalizzaSepDec(span->text())) == minimo) {
        if (XPText* start = settings::mw::TextFreqStart())
            start->setText(core::NormalizzaSepDec(core::CStrDbl(startPrima)));
        if (XPText* stop = settings::mw::TextFreqStop())
            stop->setText(core::NormalizzaSepDec(core::CStrDbl(stopPrima)));
        if (centro != nullptr)
            centro->setText(centroPrima);
        VariazioneFCenterSpanParCom(settings::ModificaSpan);
        ApplicaStartStop();
    }
    applicando = false;
}

void Invio(Box quale) {
    if (quale == Box::Span) {
        InvioSpan();
        return;
    }
    settings::RiconfiguraRichiesta = True;
    Applica(quale);
}

void Collega(XPText* box, Box quale) {
    if (box == nullptr)
        return;
    const bool startStop = quale == Box::Start || quale == Box::Stop;
    QObject::connect(box, &XPText::Change, box, [box, quale, startStop] {
        box->setBackColor(settings::ColoreBoxModificato);
        // A replayed session applies every change at once.
        if (startStop && core::SwitchPresente(QStringLiteral("/LOADINPUT")))
            Invio(quale);
    });
    QObject::connect(box, &XPText::DblClick, box, [box, quale] {
        core::ApriKeyboardTB(*box, KeypadFrequenza);
        Applica(quale);
    });
    QObject::connect(box, &QLineEdit::returnPressed, box, [quale] { Invio(quale); });
    QObject::connect(box, &XPText::LostFocus, box, [box, quale, startStop] {
        // The link switch of the validation moves the focus: that is no operator's leaving.
        if (startStop && settings::SospendiUscitaBoxAn != False)
            return;
        if (Modificato(*box))
            Applica(quale);
    });
}

} // namespace

void CollegaBoxFrequenza() {
    Collega(settings::mw::TextFreqCenter(), Box::Centro);
    Collega(settings::mw::TextFreqSpan(), Box::Span);
    Collega(settings::mw::TextFreqStart(), Box::Start);
    Collega(settings::mw::TextFreqStop(), Box::Stop);
    if (XPButton* fullSpan = rxlink::mw::CMBFullSpan())
        QObject::connect(fullSpan, &XPButton::Click, fullSpan, [] { CMBFullSpanClick(); });
}

} // namespace graph
