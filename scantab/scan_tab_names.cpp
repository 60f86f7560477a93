#include "scantab/scan_tab_names.h"

#include "core/globals.h"
#include "core/ordina_elenco_file.h"
#include "core/path_names.h"
#include "platform/file_names.h"
#include "scantab/main_window_controls.h"

namespace scantab {

void CompilaCBXScanTab() {
    const QString cartella = core::g::DirBase + QStringLiteral("Panels/");
    QStringList nomi;
    for (const QString& file :
         platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.EST"))))
        nomi << core::DetNomeFileSenzaExt(file);
    // With no file the names stay empty too, so that the list and the names always agree.
    core::OrdinaElencoFile(nomi, cartella, QStringLiteral("EST"), 0, false);
    ElencoScanTab = nomi;

    XPCombo* lista = mw::CBXScanTab();
    if (!lista)
        return;
    // Emptying and refilling the list leaves its text alone: no Change, no selection.
    const QString testo = lista->currentText();
    const bool bloccata = lista->isBlocked();
    lista->setBlocked(true);
    lista->clear();
    lista->addItems(ElencoScanTab);
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(testo);
    lista->setBlocked(bloccata);
}

} // namespace scantab
