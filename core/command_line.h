#pragma once

#include <QString>
#include <QStringList>

namespace core {

/// The whole command line after the program name, its arguments joined by blanks, as the
/// switches are searched in it.
void ImpostaRigaComando(const QStringList& arguments);
const QString& RigaComando();

/// True when the switch occurs anywhere in the command line (case-sensitive substring search).
bool SwitchPresente(const QString& sw);

} // namespace core
