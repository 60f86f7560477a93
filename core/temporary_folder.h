#pragma once

// The program's private temporary folder, DirBase + "TMP/Spectrane.tmp/": the one place of every
// temporary the program makes, the writer's files on their way to their targets and the
// intermediate files of an export (the report text and picture a PDF or RTF is made of). Its
// name, with a ".", is none a typed measure name can be, so no sub-range copy below TMP/ meets
// it. Two copies of the program may run in one program folder: each keeps its temporaries in a
// folder of its own inside, locked (flock) while the copy lives, so the start sweeps only the
// folders no live copy holds (what a run ended by a kill left); a copy's folder goes at its exit.

#include "platform/atomic_file.h"

#include <QString>

namespace core {

/// DirBase + "TMP/Spectrane.tmp/".
QString CartellaTemporanea();

/// This copy's own folder inside it, with its closing "/"; empty until one is made.
QString CartellaTemporaneaPropria();

/// At the start, once DirBase is known: the folders of copies that no longer run swept, this
/// copy's own folder made anew and given to the writer; at the program's exit (also an ending
/// Cancel) it goes again, and the private folder with it when no other copy holds one. A
/// folder that cannot be made (a full or read-only disk) leaves the writer with unnamed
/// temporaries beside their targets.
void PreparaCartellaTemporanea();

/// The intermediate files of one export: a folder of its own below the private folder, made at
/// the first question asked of it and removed with all it holds when this goes. Names inside
/// keep the target's title, which the documents print.
class FileIntermedi {
public:
    FileIntermedi() = default;
    ~FileIntermedi();
    FileIntermedi(const FileIntermedi&) = delete;
    FileIntermedi& operator=(const FileIntermedi&) = delete;

    /// False when the folder could not be made; `esito` says why.
    bool pronti() const;
    const platform::WriteResult& esito() const;
    /// The path of the file `nome` in the folder; empty when there is none.
    QString percorso(const QString& nome) const;
    /// `bytes` as the whole file at `percorso`; why not, when the folder is not there either.
    platform::WriteResult scrivi(const QString& percorso, const QByteArray& bytes) const;

private:
    void prepara() const;

    mutable bool preparata_ = false;
    mutable QString cartella_;
    mutable platform::WriteResult esito_;
};

} // namespace core
