/*
 * Opens the colour or aspect window through one shared template, which disables the Options menu
 * and raises two global flags before the window is created; the window's Chiusa signal enables the
 * menu again.
 */
#include "shell/colours/option_windows.h"

#include "core/globals.h"
#include "link/frm_remote_link.h"
#include "shell/colours/frm_aspect.h"
#include "shell/colours/frm_colors.h"
#include "shell/main_form.h"

#include <QMenu>

namespace shell {

namespace {

void abilitaMNUOptions(MainForm& form, bool abilitato) {
    form.MNUOptions()->setEnabled(abilitato);
    form.MNUOptions()->menuAction()->setEnabled(abilitato);
}

template <class Finestra> Finestra* mostra(MainForm& form) {
    abilitaMNUOptions(form, false);
    rxlink::FinestraOpzioniAperta = core::True;
    core::g::FlagChiusuraForm = core::True;
    auto* finestra = new Finestra(form);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    // The form is the context object, so the connection ends with the main window and the captured
    // reference is not used after it.
    QObject::connect(finestra, &Finestra::Chiusa, &form,
                     [&form] { abilitaMNUOptions(form, true); });
    finestra->show();
    return finestra;
}

} // namespace

FrmColors* MostraFrmColors(MainForm& form) {
    return mostra<FrmColors>(form);
}

FrmAspect* MostraFrmAspect(MainForm& form) {
    return mostra<FrmAspect>(form);
}

} // namespace shell
