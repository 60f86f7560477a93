// A text file of points loaded into the table editor ("Load from text"), for a limit, a
// factor and a frequency table: each line entered as if typed.
//
// Input: byte 0 the editor's kind (0 limit, 1 factor, 2 frequency table, by its value modulo
// 3), then the file.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "fuzz/fuzz_support.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/import_text.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    core::g::TitoloProgramma = QStringLiteral("Spectrane");
    core::g::TabNomiUnita = {"dBm   ",      "dB\u00b5V  ", "dB\u00b5A  ", "dBpW  ",
                             "dB\u00b5V/m", "dB\u00b5A/m", "dBpT  "};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    core::g::TipoTabellaEditor = int16_t(data[0] % 3);
    core::g::ParComuniRec.UnitaTabella = 1;
    core::g::FreqTabMTRec = {};
    core::g::ImportTabInCorso = false;
    fuzz::AnswerNextOpenFile(fuzz::WriteInput(QStringLiteral("points.TXT"), data + 1, size - 1));
    auto editor = std::make_unique<tables::FrmTableLimFacFT>();
    tables::CMBLoadFromTXTFTClick(*editor);
    editor.reset();
    core::g::TipoTabellaEditor = -1;
    return 0;
}
