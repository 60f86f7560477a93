/*
 * Carries worst-line input from the controls into ScanTabRec and has the table saved. Enter, the
 * keypad and a loss of focus all end in TBNWorstKeyDown, which settles the count, derives the mode
 * from it and hands that to OPTWorsClick, where a direct click on an option also arrives. The two
 * availability rules work the other way, from the common parameters to the controls.
 * CollegaControlliWorst looks the controls up once, so they must be registered before it runs.
 */
#include "scantab/worst_lines.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "scantab/cell_editors.h"
#include "scantab/main_window_controls.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_choice.h"
#include "settings/rules/model_texts.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <optional>

namespace scantab {

namespace {

constexpr int16_t ModoSingle = 0;
constexpr int16_t ModoConteggio = 1;
constexpr int16_t ModoInfinite = 2;
constexpr int NumOpzioni = 3;
// The keypad's plain-number layout: a single "OK" key.
constexpr int16_t KeypadNumero = 4;
constexpr int16_t AncillareInsLoss = 1;

bool inArchivio() {
    return core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive;
}

bool inSweep() {
    return core::mainwin::CurrentTab() == core::mainwin::TabSweep;
}

bool insLossAttiva() {
    return core::g::ParComuniRec.InsertionLoss == 1;
}

void mostraConteggio(XPText& box) {
    box.setText(core::StrInt(core::g::ScanTabRec.NumWorstLine));
}

/// Selects the option by program; its click handling is the caller's to run or not.
void selezionaOpzione(int16_t indice) {
    if (XPOption* opzione = mw::OPTWors(indice))
        opzione->setChecked(true);
}

void abilitaOpzioni(bool abilita) {
    for (int i = 0; i < NumOpzioni; ++i)
        settings::SetEnabled(mw::OPTWors(i), abilita);
    settings::SetEnabled(mw::TBNWorst(), abilita);
}

/// The count box's keys: the XP text box has no key event of its own.
class TastiTBNWorst final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the key before the box does, and passes it on afterwards so that typing
        // still works.
        if (event->type() == QEvent::KeyPress)
            TBNWorstKeyDown(
                int16_t(platform::PictureBox::VbKeyCode(static_cast<QKeyEvent*>(event)->key())));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int16_t ModoWorstDaConteggio(int32_t conteggio) {
    if (conteggio == 0)
        return ModoInfinite;
    return conteggio == 1 ? ModoSingle : ModoConteggio;
}

void OPTWorsClick(int16_t indice) {
    if (indice < 0 || indice >= NumOpzioni)
        return;
    auto& tab = core::g::ScanTabRec;
    tab.ModoWorstLine = indice;
    XPText* box = mw::TBNWorst();
    if (indice == ModoConteggio) {
        if (!inArchivio())
            settings::SetEnabled(box, true);
        // Counts 0 and 1 belong to the other two modes, so the count option needs at least 2; a
        // kept 9 stays 9.
        if (tab.NumWorstLine < 2) {
            tab.NumWorstLine = 2;
            if (box) {
                mostraConteggio(*box);
                box->setBackColor(settings::ColoreFinestraBox);
            }
        }
    } else if (!inArchivio()) {
        settings::SetEnabled(box, false);
    }
    if (!CaricamentoWorst)
        SalvaScanTabCorrente();
}

void TBNWorstKeyDown(int16_t keyCode) {
    XPText* box = mw::TBNWorst();
    if (keyCode != platform::KeyEnter || !box)
        return;
    auto& tab = core::g::ScanTabRec;
    // Where the run time raised an overflow the box shows the kept count and nothing changes.
    const std::optional<int16_t> digitato = core::CInt(core::Val(box->text()));
    if (!digitato) {
        mostraConteggio(*box);
        return;
    }
    tab.NumWorstLine = std::max<int32_t>(*digitato, 0);
    mostraConteggio(*box);
    const int16_t modo = ModoWorstDaConteggio(tab.NumWorstLine);
    // Checking the option by program does not run its handler, so the click is run by hand. Typing
    // 7 keeps 7 and gives mode 1; typing 1 gives mode 0, which disables the box.
    selezionaOpzione(modo);
    OPTWorsClick(modo);
    SalvaScanTabCorrente();
    box->setBackColor(settings::ColoreFinestraBox);
}

void TBNWorstDblClick() {
    if (XPText* box = mw::TBNWorst()) {
        core::ApriKeyboardTB(*box, KeypadNumero);
        TBNWorstKeyDown(platform::KeyEnter);
    }
}

void TBNWorstLostFocus() {
    const XPText* box = mw::TBNWorst();
    // Compares numbers, not text: 5.0 against a kept 5 is no change, while 5.4 differs and is
    // rounded to 5 and written back. Without the test each departure from the box would save the
    // table.
    if (box && core::Val(box->text()) != double(core::g::ScanTabRec.NumWorstLine))
        TBNWorstKeyDown(platform::KeyEnter);
}

void ControllaAbDisabWorstInsLoss() {
    if (!inSweep())
        return;
    if (!insLossAttiva()) {
        abilitaOpzioni(true);
        settings::SetEnabled(mw::CBXLisn(), true);
        settings::SetEnabled(mw::OptRFOut(), true);
        settings::SetEnabled(mw::OptTracking(), true);
        return;
    }
    selezionaOpzione(ModoSingle);
    abilitaOpzioni(false);
    if (XPCombo* lisn = mw::CBXLisn())
        lisn->setCurrentText(settings::DetNomeAncillare(AncillareInsLoss));
    settings::VisulizzaCHKLisnout();
    // Setting the combo's text is not an operator's click, so the choice is applied here. This can
    // call ControllaAbDisabWorstTableMast, which does not free the options while insertion loss is
    // on.
    settings::ClickLisn(AncillareInsLoss);
    settings::SetEnabled(mw::CBXLisn(), false);
    for (XPOption* opzione : {mw::OptRFOut(), mw::OptTracking()}) {
        if (opzione) {
            opzione->setChecked(true);
            opzione->setEnabled(false);
        }
    }
}

void ControllaAbDisabWorstTableMast() {
    if (!inSweep())
        return;
    if (core::g::ParComuniRec.Accessorio == settings::AncillareTableMast) {
        selezionaOpzione(ModoSingle);
        // Written directly because OPTWorsClick would also save the table; the count is left for
        // when the lock ends.
        core::g::ScanTabRec.ModoWorstLine = ModoSingle;
        abilitaOpzioni(false);
    } else if (!insLossAttiva()) {
        // Insertion loss makes ancillary 1 current through the LISN choice, which calls here:
        // the options it locked stay locked.
        abilitaOpzioni(true);
    }
}

void CollegaControlliWorst() {
    for (int i = 0; i < NumOpzioni; ++i)
        if (XPOption* opzione = mw::OPTWors(i))
            QObject::connect(opzione, &XPOption::Click, opzione,
                             [i] { OPTWorsClick(static_cast<int16_t>(i)); });
    XPText* box = mw::TBNWorst();
    if (!box)
        return;
    // The box is the filter's parent and deletes it. A second call of this function would install
    // a second filter and handle each key twice.
    box->installEventFilter(new TastiTBNWorst(box));
    QObject::connect(box, &XPText::DblClick, box, TBNWorstDblClick);
    QObject::connect(box, &XPText::LostFocus, box, TBNWorstLostFocus);
}

} // namespace scantab
