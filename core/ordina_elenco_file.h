#pragma once

// The sort of the program's name lists: by name, or newest file first when the "Sort by date"
// option (`OrdinaPerData`) is on.

#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

namespace core {

/// Sorts names in place from firstIndex on (elements below it never move: a list that starts
/// with "NONE" passes 1). By name: ascending by the upper-cased names, code by code. By date:
/// newest first by the modification time of each name's file, folder + n + "." + extension,
/// or with perFolder the header inside the measure folder, folder + n + "/" + n + "." +
/// extension; a pair whose dates cannot both be read keeps its order. folder ends with "/".
void OrdinaElencoFile(QStringList& names, const QString& folder, const QString& extension,
                      int16_t firstIndex, bool perFolder);

/// The order OrdinaElencoFile gives, for names whose files are already known: dateFiles[i] is
/// the path whose modification time dates names[i] (empty: no date). Result k is the index in
/// names of the element that ends at position k. Each key (upper-cased name, or date to the
/// second) is taken once, then sorted in n log n.
std::vector<int> OrdineElencoFile(const QStringList& names, const QStringList& dateFiles,
                                  int firstIndex, bool byDate);

/// The date order for dates already read (whole seconds; empty: no date), as an order of the
/// indices from firstIndex on: newest first; an entry without a date never moves and no entry
/// passes it; equal dates keep their order.
std::vector<int> OrdineDate(const std::vector<std::optional<qint64>>& dates, int firstIndex);
/// The name order for keys already upper-cased: ascending code by code from firstIndex on, equal
/// keys keeping their order.
std::vector<int> OrdineNomi(const QStringList& chiavi, int firstIndex);

} // namespace core
