/*
 * Builds the list of limit names in a local list and assigns it to the shared one only when
 * complete; a folder without limit files still yields the single entry "NONE".
 */
#include "tables/limit_list.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "platform/file_names.h"

namespace tables {

void CompilaElencoLimiti() {
    const QString cartella = core::g::DirBase + QStringLiteral("Limits/");
    core::CreaDirSenzaErrori(cartella);
    QStringList elenco{QStringLiteral("NONE")};
    for (const QString& nome :
         platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.VSL"))))
        elenco << core::Trim(core::DetNomeFileSenzaExt(nome));
    core::g::ElencoLimiti = elenco;
}

} // namespace tables
