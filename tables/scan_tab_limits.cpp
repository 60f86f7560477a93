#include "tables/scan_tab_limits.h"

#include "core/globals.h"
#include "core/number_text.h"

namespace tables {

namespace {

/// Trims a switched-on name of a used row in place and adds it when it is a limit not yet
/// listed.
void aggiungiLimite(QStringList& lista, int16_t acceso, QString& nome) {
    if (acceso != 1)
        return;
    nome = core::Trim(nome);
    if (nome.isEmpty() || nome == QLatin1String("NONE") || lista.contains(nome))
        return;
    lista << nome;
}

} // namespace

void CompilaElencoLimitiScanTab(QStringList& lista) {
    for (core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab) {
        if (riga.FreqStartRiga == 0)
            continue;
        aggiungiLimite(lista, riga.LimitOnRiga, riga.NomeLimitRiga);
        aggiungiLimite(lista, riga.Limit2OnRiga, riga.NomeLimit2Riga);
    }
}

int16_t ContaLimitiScanTab() {
    QStringList lista;
    CompilaElencoLimitiScanTab(lista);
    return static_cast<int16_t>(lista.size());
}

} // namespace tables
