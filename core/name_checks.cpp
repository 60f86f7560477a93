/*
 * Cleans and checks names typed or built as text, and looks texts up in lists. The replacement
 * functions edit the caller's string in place and return it, while EliminaChar builds a new one.
 * EliminaChar compares characters by their Windows-1252 code, and the check for invalid names
 * rests on it. The checks for "+" and for length report a refusal in a message box before they
 * return.
 */
#include "core/name_checks.h"

#include "core/number_text.h"
#include "core/path_names.h"
#include "platform/dialogs.h"
#include "platform/win1252.h"

#include <algorithm>
#include <bitset>

namespace core {

namespace {

/// Length of the character that starts at i: 2 for a surrogate pair, else 1.
qsizetype CharLength(const QString& text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

/// The Windows-1252 code of one character; "?" for one the code page lacks.
unsigned char AnsiCode(QStringView ch) {
    if (ch.size() == 1 && ch[0].unicode() < 0x80) {
        return static_cast<unsigned char>(ch[0].unicode());
    }
    const QByteArray bytes = platform::ToAnsi(ch.toString());
    // The cast keeps codes from 128 up positive where char is signed, as they index a 256-bit set.
    return bytes.isEmpty() ? static_cast<unsigned char>('?') : static_cast<unsigned char>(bytes[0]);
}

std::bitset<256> AnsiCodes(const QString& set) {
    std::bitset<256> codes;
    for (qsizetype i = 0; i < set.size();) {
        const qsizetype len = CharLength(set, i);
        codes.set(AnsiCode(QStringView(set).mid(i, len)));
        i += len;
    }
    return codes;
}

} // namespace

QString& SostituisciPrimoConSpazio(QString& text, const QString& search) {
    const qsizetype p = text.indexOf(search);
    // Qt finds an empty search text at position 0 even in an empty string; the upper bound keeps
    // the write inside the text.
    if (p >= 0 && p < text.size()) {
        text[p] = u' ';
    }
    return text;
}

QString& SostituisciPrimoChar(QString& text, const QString& search, const QString& replacement) {
    // Only the first character of the match changes: "a--b" with search "--" and replacement "+"
    // gives "a+-b".
    const qsizetype p = text.indexOf(search);
    if (p >= 0 && p < text.size()) {
        if (replacement.isEmpty()) {
            text.remove(p, 1);
        } else {
            text[p] = replacement[0];
        }
    }
    return text;
}

QString& SostituisciConSpazi(QString& text, const QString& search) {
    // The next occurrence at or after every start position of the text as it came in, so
    // overlapping occurrences are blanked as they are reached.
    const qsizetype length = text.size();
    // Each pass blanks one character and the start moves on by one, so the loop ends even when
    // search is itself a space. "aaa" with search "aa" becomes " aa", then "  a", where no match
    // is left.
    for (qsizetype k = 0; k < length; ++k) {
        const qsizetype p = text.indexOf(search, k);
        if (p < 0 || p >= text.size()) {
            break;
        }
        text[p] = u' ';
    }
    return text;
}

// A character the code page lacks counts as "?", so a set holding "?" removes it too. Surrogate
// pairs are kept or dropped whole.
QString EliminaChar(const QString& text, const QString& set) {
    const std::bitset<256> codes = AnsiCodes(set);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = CharLength(text, i);
        const QStringView ch = QStringView(text).mid(i, len);
        if (!codes.test(AnsiCode(ch))) {
            out += ch;
        }
        i += len;
    }
    return out;
}

void SostituisciNomeNonValido(QString& name) {
    // EliminaChar only removes, so an equal size means no character was refused. Otherwise the
    // whole name is replaced, extension included.
    if (EliminaChar(name, CarNonValidiNomeFile).size() != name.size()) {
        name = QStringLiteral("Untitled");
    }
}

bool ControllaNomeFileValido(const QString& name, const QString& title) {
    if (!name.contains(u'+')) {
        return true;
    }
    platform::dialogs().MsgBox(DetNomeSenzaExt(name) + u'\r' + QStringLiteral("Not valid name"),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation, title);
    return false;
}

QString ControllaLunghezzaNomeFile(const QString& name, int16_t mode, int16_t maxLength) {
    const QString base = DetNomeSenzaExt(name);
    const QString ext = DetEstensione(name);
    // With maxLength 12 the base may have 8 characters: in mode 2 "Measurement" is cut to
    // "Measurem" and gets its extension back.
    const qsizetype limit = std::max(0, maxLength - 4); // room for "." and a 3-character extension
    if (base.size() <= limit) {
        return name;
    }
    if (mode != 2) {
        platform::dialogs().MsgBox(QStringLiteral("File name too long"), platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation,
                                   QStringLiteral("VR41UT OPEN FILE"));
        return {};
    }
    const QString cut = base.left(limit);
    platform::dialogs().MsgBox(QStringLiteral("The name as been shortened in") + u'\r' + cut,
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               QStringLiteral("VR41UT SAVE FILE"));
    return cut + u'.' + ext;
}

bool ControllaTextInElenco(const QString& text, std::span<const QString> list) {
    const QString wanted = Trim(text);
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& item) { return Trim(item) == wanted; });
}

int TrovaIDPrecInElenco(const QString& text, std::span<const QString> list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) {
            // The first exact match counts, without trimming: index 3 gives 2. A result of 0 can
            // mean index 0, index 1 or no match.
            return std::max(int(i) - 1, 0);
        }
    }
    return 0;
}

} // namespace core
