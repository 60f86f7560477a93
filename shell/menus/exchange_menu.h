#pragma once

// The commands that move measures in and out of the archive: the File menu's Import, Export
// and "Import Measure TQ70", and the Tools menu's Retrieve, with the archive refresh after
// their windows have closed.

namespace shell {

class MainForm;

void CollegaMenuScambio(MainForm& form);

/// The commands, as their menu items run them.
void MNUImportExportClick(int indice);
void MNURetrieveClick();

} // namespace shell
