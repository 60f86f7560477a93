#include "settings/controls/common_panel_controls.h"

#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_access.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>

namespace settings::panel {

void MostraCheck(const char* nome, int indice, int16_t valore) {
    if (auto* c = TrovaControllo<QAbstractButton>(nome, indice))
        c->setChecked(valore != 0);
}

void SelezionaOpzione(const char* nome, int indice, int numero) {
    if (auto* scelta = Controllo<QAbstractButton>(nome, indice))
        scelta->setChecked(true);
    for (int i = 0; i < numero; ++i)
        if (i != indice)
            if (auto* altra = Controllo<QAbstractButton>(nome, i))
                altra->setChecked(false);
}

void MostraNumero(const char* nome, const QString& testo) {
    if (auto* box = Controllo<XPText>(nome))
        box->setText(core::NormalizzaSepDec(testo));
}

void MostraNumeroApplicato(const char* nome, const QString& testo) {
    if (auto* box = Controllo<XPText>(nome)) {
        box->setText(core::NormalizzaSepDec(testo));
        MostraApplicato(box);
    }
}

void MostraNumeroConCursore(const char* nome, const QString& testo) {
    auto* box = Controllo<XPText>(nome);
    if (!box)
        return;
    int16_t posizione = static_cast<int16_t>(box->cursorPosition());
    box->setText(core::NormalizzaSepDec(testo));
    MostraApplicato(box);
    posizione = static_cast<int16_t>(posizione - 1);
    core::RipristinaSelStartTB(*box, posizione);
}

QString TestoDoppio(double x) {
    return core::CStrDbl(x);
}

QString TestoSingolo(float x) {
    return core::CStrSng(x);
}

QString TestoIntero(int x) {
    return core::StrInt(x);
}

void MostraTestoCombo(const char* nome, const QString& testo, int indice) {
    auto* combo = TrovaControllo<XPCombo>(nome, indice);
    if (!combo)
        return;
    int voce = combo->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (voce < 0)
        voce = combo->findText(core::Trim(testo), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (voce >= 0)
        combo->setCurrentIndex(voce);
    else if (combo->isEditable())
        combo->setEditText(testo);
    else
        combo->setCurrentIndex(-1);
}

QString TestoCombo(const char* nome, int indice) {
    const auto* combo = TrovaControllo<XPCombo>(nome, indice);
    return combo ? combo->currentText() : QString();
}

void SelezionaVoceCombo(const char* nome, int voce) {
    auto* combo = Controllo<XPCombo>(nome);
    if (combo && voce >= 0 && voce < combo->count())
        combo->setCurrentIndex(voce);
}

void MostraCaption(const char* nome, const QString& caption) {
    QWidget* c = Controllo<QWidget>(nome);
    // setText of the XP controls also renews their accessible name.
    if (auto* etichetta = qobject_cast<QLabel*>(c))
        etichetta->setText(caption);
    else if (auto* xp = qobject_cast<XPButton*>(c))
        xp->setText(caption);
    else if (auto* bottone = qobject_cast<QAbstractButton*>(c))
        bottone->setText(caption);
    else if (c)
        c->setProperty("Caption", caption);
}

void SpuntaMenu(QAction* voce, bool spuntato) {
    if (!voce)
        return;
    voce->setCheckable(true);
    voce->setChecked(spuntato);
}

void SpuntaMenu(const char* nome, int indice, bool spuntato) {
    SpuntaMenu(indice >= 0 ? VoceMenu(nome, indice) : VoceMenu(nome), spuntato);
}

} // namespace settings::panel
