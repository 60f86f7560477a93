#pragma once

// The sort of the program's name lists: by name, or newest file first when the "Sort by date"
// option (`OrdinaPerData`) is on.

#include <QStringList>
#include <cstdint>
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
/// second) is taken once before the exchange passes, which then compare the kept keys.
std::vector<int> OrdineElencoFile(const QStringList& names, const QStringList& dateFiles,
                                  int firstIndex, bool byDate);

} // namespace core
