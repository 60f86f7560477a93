/*
 * Converts the ten-item sub-range table to and from its packed bytes and moves them between
 * `SubRangeRec` and disk. Loading checks the whole table before the global is assigned, so a
 * refused or absent file leaves the table in memory as it was. Writer and reader must keep the
 * same field order and widths, since the bytes carry no tags to tell fields apart.
 */
#include "subrange/records/sub_range_file.h"

#include "core/globals.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "core/safe_files.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "subrange/grid/cell_rules.h"

#include <QFileInfo>

namespace subrange {

namespace {

bool ItemAccettabile(const sweep::SubRangeItemRec& v) {
    return ValoreAccettabile(ColonnaFStart, v.FStart) && ValoreAccettabile(ColonnaFStop, v.FStop) &&
           ValoreAccettabile(ColonnaNPicchi, v.NPicchi) &&
           ValoreAccettabile(ColonnaMargin, v.Margin);
}

} // namespace

// Each item takes 8 + 8 + 2 + 4 = 22 bytes, so ten items give the 220 that `SubRangeTabDaBytes`
// insists on. A changed field width must also change `ItemSRSize`.
QByteArray ToBytes(const sweep::SubRangeTabRec& rec) {
    core::RecordWriter out;
    for (const sweep::SubRangeItemRec& v : rec) {
        out.f64(v.FStart);
        out.f64(v.FStop);
        out.i16(v.NPicchi);
        out.f32(v.Margin);
    }
    return out.data();
}

std::optional<sweep::SubRangeTabRec> SubRangeTabDaBytes(const QByteArray& bytes) {
    if (bytes.size() != SubRangeFileSize)
        return std::nullopt;
    core::RecordReader in(bytes);
    sweep::SubRangeTabRec letto{};
    size_t usati = 0;
    for (int i = 0; i < 10; ++i) {
        sweep::SubRangeItemRec v;
        v.FStart = in.f64();
        v.FStop = in.f64();
        v.NPicchi = in.i16();
        v.Margin = in.f32();
        // All four fields are read before the empty test, so the reader stands at the start of the
        // next item even when this one is skipped.
        if (v.FStart == 0)
            continue;
        // One bad value refuses the whole table; no partly loaded table reaches the caller.
        if (!ItemAccettabile(v))
            return std::nullopt;
        // The window keeps the used items first: one after an empty item moves up.
        letto[usati++] = v;
    }
    return letto;
}

void SalvaFreqSubRange(const QString& path) {
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Table/"));
    const QByteArray bytes = ToBytes(core::g::SubRangeRec);
    while (!platform::WriteWholeFile(path, bytes))
        core::ChiediRiprovaOTermina(QStringLiteral("Cannot open file ") + QChar('\r') + path);
}

EsitoCaricaSR LeggiFileSubRange(const QString& path) {
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Table/"));
    // One byte more than the record tells a long file from a whole one.
    const std::optional<QByteArray> bytes = core::CaricaRecord(path, SubRangeFileSize + 1);
    if (!bytes)
        return EsitoCaricaSR::Assente;
    const std::optional<sweep::SubRangeTabRec> tabella = SubRangeTabDaBytes(*bytes);
    if (!tabella) {
        platform::dialogs().MsgBox(
            QStringLiteral("Not a valid Sub Range table:") + QChar('\r') + path,
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
        return EsitoCaricaSR::Rifiutato;
    }
    core::g::SubRangeRec = *tabella;
    return EsitoCaricaSR::Caricato;
}

} // namespace subrange
