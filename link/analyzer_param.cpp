/*
 * Turns a semicolon-separated reply into typed optional fields in two passes: the separator
 * positions are collected first, then each field is cut out by its number and converted. A reply
 * that breaks off early still yields the fields before the break, and the later ones stay empty.
 */
#include "link/analyzer_param.h"

#include "core/number_text.h"

#include <QList>

namespace rxlink {

namespace {

constexpr int UltimoCampo = 15;

std::optional<int16_t> intero16(const QString& testo) {
    return core::CInt(core::Val(testo));
}

std::optional<int32_t> intero32(const QString& testo) {
    return core::CLng(core::Val(testo));
}

} // namespace

ParAnalyzerTQRec DecodificaParAnalyzerTQ(const QString& risposta) {
    ParAnalyzerTQRec r;
    const qsizetype blank = risposta.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return r;
    // Separator 0 is the blank, then each ";" after the previous one, up to the 14th.
    QList<qsizetype> sep{blank};
    while (sep.size() < UltimoCampo) {
        const qsizetype next = risposta.indexOf(QLatin1Char(';'), sep.back() + 1);
        if (next < 0)
            break;
        sep.append(next);
    }
    // Field n lies between `sep[n - 1]` and `sep[n]`. For "X 10;20;" the positions are 1, 4 and 7,
    // so field 2 is the two characters from 5, "20", and field 3 has no value because `sep[3]`
    // does not exist.
    auto campo = [&](int n) -> std::optional<QString> {
        if (n == UltimoCampo) {
            if (sep.size() < UltimoCampo)
                return std::nullopt;
            return risposta.mid(sep[UltimoCampo - 1] + 1);
        }
        if (sep.size() <= n)
            return std::nullopt;
        return risposta.mid(sep[n - 1] + 1, sep[n] - sep[n - 1] - 1);
    };
    auto doppio = [&](int n) -> std::optional<double> {
        if (auto t = campo(n))
            return core::Val(*t);
        return std::nullopt;
    };
    auto int16 = [&](int n) -> std::optional<int16_t> {
        if (auto t = campo(n))
            return intero16(*t);
        return std::nullopt;
    };
    r.FreqStartHz = doppio(1);
    r.FreqStopHz = doppio(2);
    r.Campo3 = doppio(3);
    r.Campo4 = int16(4);
    if (auto v = doppio(5))
        r.Campo5 = core::CSng(*v);
    r.Campo6 = int16(6);
    r.NomeBWIF = campo(7);
    r.Campo8 = int16(8);
    r.Campo9 = campo(9);
    r.Campo10 = int16(10);
    r.Campo11 = campo(11);
    r.Campo12 = campo(12);
    r.Campo13 = campo(13);
    // Field 15 has no closing separator: its text runs to the end of the reply, line end included,
    // and `Val` takes only the leading number.
    if (auto t = campo(15))
        r.NumeroPunti = intero32(*t);
    return r;
}

} // namespace rxlink
