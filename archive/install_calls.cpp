#include "archive/install_calls.h"

#include "archive/list/archive_list.h"
#include "archive/view/connections.h"
#include "archive/view/entry.h"
#include "archive/view/load_measure.h"
#include "archive/view/redo.h"
#include "archive/view/redraw.h"
#include "settings/upper_calls.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"
#include "sweep/sub_range_calls.h"

namespace archive {

void InstallCalls() {
    shell::ModeCalls& modes = shell::modeCalls();
    modes.AttivaSweepsArchive = AttivaSweepsArchive;
    modes.CompilaCBXSweepsArchive = CompilaCBXSweepsArchive;
    modes.VisualizzaDatiSweepata = VisualizzaDatiSweepata;
    modes.CollegaControlliArchivio = CollegaControlliArchivio;
    shell::colourRefreshCalls().RidisegnaSweepArchivio = RidisegnaSweepArchivio;
    settings::upperCalls().CorreggiRefLev = CorreggiRefLev;
    sweep::subRangeCalls().RedoDaMeasureAScanTab = RedoDaMeasureAScanTab;
}

} // namespace archive
