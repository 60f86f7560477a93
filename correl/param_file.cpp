/*
 * Loads and saves the global `g::CorrelParamRec`. `CaricaFilePCR` first has `ControllaFilePCR`
 * judge the file by its length, which may convert an old layout, and then reads the file again to
 * decode it. `leggi` serves both steps and turns a missing or unreadable file into an empty
 * optional, on which they stop.
 */
#include "correl/param_file.h"

#include "core/record_file.h"
#include "correl/correl_param_rec.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace correl {

namespace {

// The highest index that stays as loaded for each option.
constexpr int16_t UltimaOpzioneAltezza = 1;
constexpr int16_t UltimaOpzioneDistanza = 2;

/// The file's bytes; nothing (and a line in the log) when it is missing or cannot be read.
std::optional<QByteArray> leggi(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Cannot read %s: %s; the parameters keep their values", qPrintable(path),
                 qPrintable(file.errorString()));
        return std::nullopt;
    }
    // Both forms of the record and one byte more: a longer file is no record of them.
    QByteArray bytes = file.read(std::max(CorrelParamRec::Size, CorrelParamOldRec::Size) + 1);
    if (file.error() != QFileDevice::NoError) {
        qWarning("Cannot read %s: %s; the parameters keep their values", qPrintable(path),
                 qPrintable(file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

bool ControllaFilePCR(const QString& path, qint64 lunghezzaAttesa, bool converti) {
    std::optional<QByteArray> bytes = leggi(path);
    if (!bytes)
        return false;
    if (converti && bytes->size() == CorrelParamOldRec::Size) {
        g::CorrelParamRec = ConvertiCorrelParamOld(CorrelParamOldFromBytes(*bytes));
        SalvaFilePCR(CorrelParamFile);
        // `bytes` still holds the old layout here. Without a fresh read, the length test below
        // would judge the old size.
        bytes = leggi(path);
        if (!bytes)
            return false;
    }
    // `leggi` stops one byte past the larger layout, so a file of any greater length still differs
    // from both sizes and brings up the question.
    if (bytes->size() == lunghezzaAttesa)
        return true;
    return platform::dialogs().MsgBox(QStringLiteral("This file is not as expected") + QChar('\r') +
                                          QStringLiteral("LOAD it Anyway ?"),
                                      platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                      QStringLiteral("Loading ") + path) ==
           platform::MsgResult::Yes;
}

void CaricaFilePCR(const QString& path) {
    if (!ControllaFilePCR(path, CorrelParamRec::Size, true))
        return;
    // The check hands back only a verdict and may have rewritten the file, so the bytes are read
    // anew.
    const std::optional<QByteArray> bytes = leggi(path);
    if (!bytes)
        return;
    CorrelParamRec& rec = g::CorrelParamRec;
    // The current record goes in as the base, so fields beyond the end of a short file keep their
    // values in memory.
    rec = CorrelParamFromBytes(*bytes, rec);
    // The operator may have accepted an unexpected file, so the indexes are checked after
    // decoding: a distance option of 2 stays, 3 becomes 0.
    rec.OpzioneAltezza = OpzioneValida(rec.OpzioneAltezza, UltimaOpzioneAltezza);
    rec.OpzioneDistanza = OpzioneValida(rec.OpzioneDistanza, UltimaOpzioneDistanza);
}

void SalvaFilePCR(const QString& path) {
    // Encoded once, so each retry writes the same bytes.
    const QByteArray bytes = ToBytes(g::CorrelParamRec);
    while (!core::ScriviFileIntero(path, bytes))
        core::ChiediRiprovaOTermina(QStringLiteral("Cannot open file ") + QChar('\r') +
                                    QFileInfo(path).absoluteFilePath());
}

} // namespace correl
