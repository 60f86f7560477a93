#pragma once

// Cleaning and checking the names that the operator types, blanking line breaks in texts, and
// finding a text in a list.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace core {

/// The characters a typed name may not hold: ".,+[]\/|=*^:;<>?" and the double quote. The "."
/// is among them because the program adds the extension itself.
inline const QString CarNonValidiNomeFile = QStringLiteral(".,+[]\\/|=*^:;<>?\"");

/// At the first occurrence of search, its first character becomes a blank. Returns the text.
QString& SostituisciPrimoConSpazio(QString& text, const QString& search);
/// At the first occurrence of search, that one character is deleted when replacement is empty,
/// else replaced by the first character of replacement. Returns the text.
QString& SostituisciPrimoChar(QString& text, const QString& search, const QString& replacement);
/// Blanks the first character of every occurrence of search. Returns the text.
QString& SostituisciConSpazi(QString& text, const QString& search);
/// The text without every character whose Windows-1252 code is the code of a character of set
/// (a character the code page lacks counts as "?").
QString EliminaChar(const QString& text, const QString& set);

/// The name becomes "Untitled" when it holds any character of CarNonValidiNomeFile.
void SostituisciNomeNonValido(QString& name);
/// False, after telling the operator "Not valid name" under title, when the name holds a "+".
bool ControllaNomeFileValido(const QString& name, const QString& title);
/// The length rule of a chosen file name: the base name may have maxLength - 4 characters.
/// Opening (mode other than 2) a longer one is refused ("File name too long", result empty);
/// saving (mode 2) cuts the base and tells the operator. Otherwise the name is returned as is.
QString ControllaLunghezzaNomeFile(const QString& name, int16_t mode, int16_t maxLength);

/// True when the trimmed text equals a trimmed element of the list (case counts).
bool ControllaTextInElenco(const QString& text, std::span<const QString> list);
inline bool ControllaTextInElenco(const QString& text, const QStringList& list) {
    return ControllaTextInElenco(text, std::span<const QString>(list.constData(), list.size()));
}
/// Index of the element before the first one equal to text, not below 0; 0 when none is.
int TrovaIDPrecInElenco(const QString& text, std::span<const QString> list);
inline int TrovaIDPrecInElenco(const QString& text, const QStringList& list) {
    return TrovaIDPrecInElenco(text, std::span<const QString>(list.constData(), list.size()));
}

} // namespace core
