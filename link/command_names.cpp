/*
 * Filters names character by character, testing the reserved set first and the Unicode category
 * second.
 */
#include "link/command_names.h"

namespace rxlink {

bool CarVietatoComandoRx(QChar c) {
    if (CarRiservatiComandoRx.contains(c))
        return true;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString FiltraNomeComandoRx(const QString& nome) {
    QString pulito;
    pulito.reserve(nome.size());
    for (QChar c : nome)
        if (!CarVietatoComandoRx(c))
            pulito.append(c);
    return pulito;
}

QString NomeComandoRx(const QString& nome, int lunghezzaMax) {
    // `left` returns the whole text for a negative length, so the length is raised to 0 to give an
    // empty name instead.
    return FiltraNomeComandoRx(nome).left(qMax(lunghezzaMax, 0));
}

} // namespace rxlink
