/*
 * Cuts the receiver's name out of its identification reply with plain text searches.
 */
#include "shell/ident_rx_waterfall.h"

#include "core/number_text.h"

namespace shell {

namespace {

constexpr int LunghezzaIdentRxWaterfall = 10;

} // namespace

QString IdentRxWaterfall(const QString& rispostaIDN) {
    // Without an "=" the index is -1, so mid(0) keeps the whole reply.
    const qsizetype uguale = rispostaIDN.indexOf(QLatin1Char('='));
    QString nome = rispostaIDN.mid(uguale + 1);
    for (const QString& fine : {QStringLiteral(" -"), QStringLiteral("\r"), QStringLiteral("\n")})
        if (const qsizetype dove = nome.indexOf(fine); dove >= 0)
            nome.truncate(dove);
    return core::Trim(nome).left(LunghezzaIdentRxWaterfall);
}

} // namespace shell
