#include "settings/controls/controls_helpers.h"

#include "platform/xp_text.h"

#include <QAbstractButton>

namespace settings {

bool InArchivio() {
    return TabModo() == TabSweepsArchive;
}

bool InAnalyzerOManual() {
    const int16_t tab = TabModo();
    return tab == TabAnalyzer || tab == TabManual;
}

bool CheckSpuntato(const char* nome, int indice) {
    const auto* check = TrovaControllo<QAbstractButton>(nome, indice);
    return check != nullptr && check->isChecked();
}

int16_t ValoreCheck(const char* nome, int indice) {
    return CheckSpuntato(nome, indice) ? 1 : 0;
}

void AbilitaControllo(const char* nome, bool abilita, int indice) {
    if (auto* controllo = TrovaControllo<QWidget>(nome, indice))
        controllo->setEnabled(abilita);
}

void MostraVisibile(const char* nome, bool visibile, int indice) {
    if (auto* controllo = TrovaControllo<QWidget>(nome, indice))
        controllo->setVisible(visibile);
}

void MostraApplicato(XPText* box) {
    if (box != nullptr)
        box->setBackColor(ColoreFinestraBox);
}

void MostraApplicato(const char* nomeBox) {
    MostraApplicato(Controllo<XPText>(nomeBox));
}

} // namespace settings
