#pragma once

// What every fuzz target shares: Qt's messages kept quiet (a reader logs what it repairs, and
// the log would drown the fuzzer's own), message boxes answered at once, the program's end
// turned into an exception, and a scratch program folder for the readers that take a path.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace fuzz {

/// Thrown where the program would end (Cancel on a failed load).
struct ProgramEnded {};

/// Once, from LLVMFuzzerInitialize: the quiet messages, the dialogs, the program end, and
/// `core::g::DirBase` set to a fresh scratch folder with its Panels/ folder.
void Setup();

/// `Setup` for the targets that need windows, sockets or timers: the offscreen platform, Qt's
/// own event dispatcher (the program's end is thrown out of the events that run it, which the
/// glib one would not let pass), and the one application, made before any window.
void SetupApplication();

/// Waits cost no real time from now on: the test clock, which moves on at every poll that
/// finds nothing.
void SkipWaits();

QByteArray Input(const uint8_t* data, size_t size);

/// Writes the input as the file `relative` below the scratch folder and returns its path.
QString WriteInput(const QString& relative, const uint8_t* data, size_t size);

/// The next open-file dialog answers this path (once); the others are cancelled.
void AnswerNextOpenFile(const QString& path);

/// Whether any message box was shown since the last call.
bool TakeMessageShown();

/// Yes/No questions answer Yes from now on (`true`) or No (the start).
void AnswerYes(bool yes);

/// One file of a folder carried in an input.
struct File {
    QString name;
    QByteArray bytes;
};

/// The marker that opens a file in an input: "#FILE:", the name relative to the folder, a line
/// feed, then the file's bytes up to the next marker.
inline constexpr char FileMarker[] = "#FILE:";

/// The files of an input, in order; what stands before the first marker is `head`.
std::vector<File> Files(const uint8_t* data, size_t size, QByteArray* head = nullptr);

/// Empties the folder `relative` below the scratch folder, then writes there every file whose
/// name is a plain file name, or one folder name and a file name ("M/M.RS0"): a name an input
/// gives can reach nothing outside.
void WriteFiles(const QString& relative, const std::vector<File>& files);

/// Every file below the folder `relative` of the scratch folder with its bytes, by path.
std::map<QString, QByteArray> FolderBytes(const QString& relative);

} // namespace fuzz
