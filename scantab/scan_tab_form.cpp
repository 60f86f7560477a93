// The cell editor window's life: created hidden with the main window, shown for each cell, its
// activation that fills the page of the edited column and places the window on its anchor.

#include "scantab/scan_tab_form.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/window_style.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/scan_tab_form_window.h"
#include "shell/main_controls.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace scantab {

namespace {

QPointer<ScanTabFormWindow> finestra;

int pixel(double twips) {
    return shell::twips::ToPixels(twips);
}

bool nomeIn(const QString& nome, std::initializer_list<const char*> nomi) {
    return std::any_of(nomi.begin(), nomi.end(),
                       [&nome](const char* n) { return nome == QLatin1String(n); });
}

} // namespace

void CaricaScanTabForm() {
    if (!finestra)
        finestra = new ScanTabFormWindow(core::mainwin::Window());
}

void MostraScanTabForm() {
    CaricaScanTabForm();
    finestra->Mostra();
}

QWidget* ScanTabForm() {
    return finestra;
}

ScanTabFormWindow* FinestraScanTabForm() {
    return finestra;
}

core::ScanTabRangeRec& ScanTabFormWindow::Riga() {
    if (FrmCellaDaGrid && RigaCellaScanTab >= 0 && RigaCellaScanTab < core::ScanTabRec::Righe)
        return core::g::ScanTabRec.RigheScanTab[size_t(RigaCellaScanTab)];
    return rigaVista_;
}

void ScanTabFormWindow::Mostra() {
    // Opened for the next cell while a close is still under way: shown once it has hidden.
    if (inChiusura_) {
        riaperturaRichiesta_ = true;
        return;
    }
    // A skip left by a modal box whose return raised no activation is not this cell's.
    SaltaAttivazione = false;
    show();
    Attivazione();
}

void ScanTabFormWindow::Attivazione() {
    attiva_ = true;
    ChiusuraEseguita = false;
    ChiusuraConfermata = true;
    FinestraModale = false;
    // Back from a modal keypad or message box: the page keeps the operator's input.
    if (SaltaAttivazione) {
        SaltaAttivazione = false;
        return;
    }
    core::ImpostaAspettoForm(this);
    setWindowTitle(TitoloColCella);
    for (XPFrame* frame : findChildren<XPFrame*>()) {
        const QString nome = frame->objectName();
        if (nomeIn(nome, {"FRMHoldTime", "FRMMargin", "FRMCustomLimits", "FRMAutoStep",
                          "FRMFrequenciesTable"})) {
            frame->setVisible(true);
            frame->setEnabled(true);
        } else if (nome == QLatin1String("FrmFreqTab")) {
            frame->setVisible(true);
        } else if (nomeIn(nome, {"FRMHoldTimeSD", "FRMCustomLimitsDSD"})) {
            // A disabled frame here disables its controls, which the page operates once it
            // shows the frame.
            frame->setVisible(false);
            frame->setEnabled(true);
        } else {
            frame->setVisible(false);
            frame->setEnabled(false);
        }
    }
    ImpostaAltezzaSopraTw(0, TopFrmCella);
    if (!FrmCellaDaGrid) {
        const bool valida = RigaCellaScanTab >= 0 && RigaCellaScanTab < core::ScanTabRec::Righe;
        rigaVista_ = valida ? core::g::ScanTabRec.RigheScanTab[size_t(RigaCellaScanTab)]
                            : core::ScanTabRangeRec{};
    }
    XPFrame* pagina = nullptr;
    switch (ColCellaScanTab) {
    case 3:
        compilaPaginaStep();
        pagina = FRMStep;
        break;
    case 4:
    case 5:
        compilaPaginaDetector();
        pagina = FRMDetector;
        break;
    case 10:
        compilaPaginaPrompt();
        pagina = FRMMsgBoxIniziale;
        break;
    case 11:
        compilaPaginaAncillary();
        pagina = FRMAncillary;
        break;
    case 12:
        compilaPaginaLink();
        pagina = FRMLink;
        break;
    default:
        break;
    }
    ImpostaLeftTw(LeftFrmCella);
    ImpostaAltezzaSopraTw(AltezzaForm, TopFrmCella);
    raise();
    activateWindow();
    if (pagina != nullptr)
        passaFocus(*pagina);
    // Nothing of the page takes it (a view's disabled page): the window keeps the keys.
    const QWidget* fuoco = focusWidget();
    if (pagina == nullptr || fuoco == nullptr || !pagina->isAncestorOf(fuoco) ||
        !fuoco->isVisible() || !fuoco->isEnabled())
        setFocus();
}

void ScanTabFormWindow::impostaPagina(XPFrame& pagina) {
    constexpr int32_t margine = 50;
    pagina.setEnabled(FrmCellaDaGrid);
    shell::twips::SetLeft(&pagina, margine);
    shell::twips::SetTop(&pagina, margine);
    pagina.setVisible(true);
    // The design place, not its pixels read back: 200 twips wider and 550 taller than the page.
    ImpostaLarghezzaTw(shell::twips::Width(&pagina) + margine + 150);
    AltezzaForm = shell::twips::Height(&pagina) + margine + 500;
}

// A window's width and height include its frame, as the opener's anchors do.
void ScanTabFormWindow::ImpostaLarghezzaTw(int32_t twips) {
    const int cornice = frameGeometry().width() - width();
    resize(std::max(0, pixel(twips) - cornice), height());
}

void ScanTabFormWindow::ImpostaAltezzaTw(int32_t twips) {
    const int cornice = frameGeometry().height() - height();
    resize(width(), std::max(0, pixel(twips) - cornice));
}

void ScanTabFormWindow::ImpostaLeftTw(int32_t twips) {
    move(pixel(twips), frameGeometry().top());
}

void ScanTabFormWindow::ImpostaAltezzaSopraTw(int32_t altezza, int32_t ancora) {
    ImpostaAltezzaTw(altezza);
    // The bottom edge on the anchor's pixel, whatever the rounding of the height.
    move(frameGeometry().left(), pixel(ancora) - frameGeometry().height());
}

} // namespace scantab
