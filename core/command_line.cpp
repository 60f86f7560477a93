#include "core/command_line.h"

namespace core {

namespace {

QString& rigaComando() {
    static QString riga;
    return riga;
}

} // namespace

void ImpostaRigaComando(const QStringList& arguments) {
    rigaComando() = arguments.join(' ');
}

const QString& RigaComando() {
    return rigaComando();
}

bool SwitchPresente(const QString& sw) {
    return rigaComando().contains(sw, Qt::CaseSensitive);
}

} // namespace core
