#pragma once

// Which click query a receiver gets and how many bytes its dump has, by its firmware release
// and kind, and the cut of a current dump that holds only ten records.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace click {

struct RichiestaDumpClick {
    QString comando;
    int32_t dimensione = 0;
};

/// The query and the dump size D. `fw` is the numeric firmware release; `sogliaVecchia` the
/// identity's old-dump threshold (2.091, 0 where the identification clears it), `sogliaLunga`
/// its long-dump threshold (1.94); `varianteF` the F kind, `tq70` a TQ70. D: 7,800 below the
/// old-dump threshold; else 20,160 for an F kind at or above the long-dump threshold or a TQ70;
/// else 12,600. The query is "#?CKB*" on the second condition alone, else "#?CKR*".
RichiestaDumpClick DetRichiestaDumpClick(float fw, float sogliaVecchia, float sogliaLunga,
                                         bool varianteF, bool tq70);

/// A current dump whose eleventh record starts with 255 holds ten records: at or above the
/// old-dump threshold, a buffer longer than 12,601 bytes with 255 at index 12,600 is cut to its
/// first 12,600 bytes.
void TagliaDumpClick(QByteArray& buffer, float fw, float sogliaVecchia);

/// The longest a dump of `dimensione` bytes may take, ms: its time on a 115200-baud line (ten
/// bits a byte) and a margin, so that a receiver that trickles or never stops ends the fetch.
int64_t DurataMassimaDumpMs(int32_t dimensione);

} // namespace click
