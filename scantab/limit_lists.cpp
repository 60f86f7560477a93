// The two limit lists of the Detector page: filled from `ElencoLimiti`, a typed name checked
// against the limit files, the row's limit flag following the list, and linear limits kept
// away from the smart detector.

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/ordina_elenco_file.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/cell_texts.h"
#include "scantab/scan_tab_form_window.h"
#include "tables/lim_fac_rec.h"
#include "tables/limit_list.h"

namespace scantab {

namespace {

QString cartellaLimiti() {
    return core::g::DirBase + QStringLiteral("Limits/");
}

/// The limit file of a name, whatever the case of its name on disk; empty when the folder has
/// none (a name that is no file name has none either).
QString fileLimite(const QString& nome) {
    if (nome.isEmpty())
        return {};
    return platform::FindIgnoringCase(cartellaLimiti(), nome + QStringLiteral(".VSL"));
}

/// The row's name and flag of limit 0 or 1.
QString& nomeRiga(core::ScanTabRangeRec& r, int16_t limite) {
    return limite == 1 ? r.NomeLimit2Riga : r.NomeLimitRiga;
}

int16_t& flagRiga(core::ScanTabRangeRec& r, int16_t limite) {
    return limite == 1 ? r.Limit2OnRiga : r.LimitOnRiga;
}

bool senzaLimite(const QString& testo) {
    return testo == QLatin1String("NONE") || testo.isEmpty();
}

/// The list's text set by a rule: not an operator's change to check again.
void scriviTesto(XPCombo& combo, const QString& testo) {
    const bool bloccato = combo.isBlocked();
    combo.setBlocked(true);
    combo.setEditText(testo);
    combo.setBlocked(bloccato);
}

} // namespace

void ScanTabFormWindow::preparaElencoLimiti() {
    core::CreaDirSenzaErrori(cartellaLimiti());
    core::OrdinaElencoFile(core::g::ElencoLimiti, cartellaLimiti(), QStringLiteral("VSL"), 1,
                           false);
}

void ScanTabFormWindow::CompilaCBXLimiti(XPCombo& combo, XPCheck& check, int16_t limite) {
    core::ScanTabRangeRec& r = Riga();
    combo.setBlocked(true);
    for (int i = combo.count() - 1; i >= 0; --i)
        combo.removeItem(i);
    combo.addItems(core::g::ElencoLimiti);
    core::CreaDirSenzaErrori(cartellaLimiti());
    if (fileLimite(NomeFisso(nomeRiga(r, limite))).isEmpty())
        nomeRiga(r, limite) = QStringLiteral("NONE");
    combo.setEditText(NomeFisso(nomeRiga(r, limite)));
    combo.setBlocked(false);
    if (!senzaLimite(combo.currentText())) {
        check.setChecked(flagRiga(r, limite) == 1);
    } else {
        flagRiga(r, limite) = 0;
        check.setChecked(false);
    }
    ImpostaColoreSfondo(combo, ColoreSfondoFinestra);
    ImpostaColoreSfondo(check, ColoreFacciaPulsante);
}

void ScanTabFormWindow::ChangeComboBoxLimits(XPCombo& combo, XPCheck& check, int16_t limite) {
    if (core::g::ElencoLimiti.isEmpty()) {
        scriviTesto(combo, QStringLiteral("NONE"));
        return;
    }
    core::ScanTabRangeRec& r = Riga();
    if (!core::ControllaTextInElenco(combo.currentText(), core::g::ElencoLimiti)) {
        core::CreaDirSenzaErrori(cartellaLimiti());
        if (fileLimite(NomeFisso(nomeRiga(r, limite))).isEmpty())
            nomeRiga(r, limite) = QStringLiteral("NONE");
        scriviTesto(combo, NomeFisso(nomeRiga(r, limite)));
    }
    const bool conLimite = !senzaLimite(combo.currentText());
    flagRiga(r, limite) = conLimite ? 1 : 0;
    check.setChecked(conLimite);
    ControllaLimLin(combo, check, limite);
}

void ScanTabFormWindow::ControllaLimLin(XPCombo& combo, XPCheck& check, int16_t limite) {
    // The limit is read into a table of the page's own: the limit slots hold what the graphs
    // draw, and a missing or unreadable file is no linear limit.
    tables::LimFacRec tabella;
    const QString file = fileLimite(core::Trim(combo.currentText()));
    // A file of the wrong length is reported in a modal box, which must not close the window.
    const bool modale = FinestraModale;
    FinestraModale = true;
    SaltaAttivazione = true;
    const bool lineare =
        !file.isEmpty() && tables::LeggiTabellaLimFac(file, tabella) && tabella.Lineare == 1;
    FinestraModale = modale;
    if (!(check.isChecked() && lineare)) {
        CHKSmart->setEnabled(true);
        return;
    }
    if (limite == 0) {
        // Its own change switches the page to the plain shape.
        if (CHKSmart->isChecked())
            CHKSmart->setChecked(false);
        CHKSmart->setEnabled(false);
    } else if (CHKSmart->isChecked() && ControllaCondizioniDSDScanTab()) {
        FinestraModale = true;
        SaltaAttivazione = true;
        platform::dialogs().MsgBox(QStringLiteral("Linear limit not suitable with smart detector"),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, this);
        FinestraModale = false;
        check.setChecked(false);
        scriviTesto(combo, NomeFisso(Riga().NomeLimit2Riga));
    }
}

} // namespace scantab
