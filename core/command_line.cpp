/*
 * Keeps the arguments as one text shared by the setter and the searches; it stays empty until
 * ImpostaRigaComando runs.
 */
#include "core/command_line.h"

namespace core {

namespace {

QString& commandLine() {
    static QString riga;
    return riga;
}

} // namespace

void ImpostaRigaComando(const QStringList& arguments) {
    commandLine() = arguments.join(' ');
}

const QString& RigaComando() {
    return commandLine();
}

bool SwitchPresente(const QString& sw) {
    return commandLine().contains(sw, Qt::CaseSensitive);
}

} // namespace core
