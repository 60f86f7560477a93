#pragma once

// What every fuzz target shares: Qt's messages kept quiet (a reader logs what it repairs, and
// the log would drown the fuzzer's own), message boxes answered at once, the program's end
// turned into an exception, and a scratch program folder for the readers that take a path.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

/// Thrown where the program would end (Cancel on a failed load).
struct ProgramEnded {};

/// Once, from LLVMFuzzerInitialize: the quiet messages, the dialogs, the program end, and
/// `core::g::DirBase` set to a fresh scratch folder with its Panels/ folder.
void Setup();

QByteArray Input(const uint8_t* data, size_t size);

/// Writes the input as the file `relative` below the scratch folder and returns its path.
QString WriteInput(const QString& relative, const uint8_t* data, size_t size);

/// The next open-file dialog answers this path (once); the others are cancelled.
void AnswerNextOpenFile(const QString& path);

/// Whether any message box was shown since the last call.
bool TakeMessageShown();

} // namespace fuzz
