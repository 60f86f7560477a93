#include "shell/colours/colour_file.h"

#include "core/globals.h"
#include "core/par_stand_check.h"
#include "core/par_stand_file.h"
#include "platform/dialogs.h"
#include "shell/colours/colour_fields.h"

#include <QFileInfo>

namespace shell {

namespace {

void avvisa(const QString& testo, QWidget* parent) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, parent);
}

} // namespace

QString FileColoriPredefinito() {
    return core::g::DirBase + QStringLiteral("Panels/Color.COL");
}

bool CaricaColoriDaFile(const QString& path, QWidget* parent) {
    const QFileInfo file(path);
    // A cut file would read as black everywhere: the operator's colours stay instead.
    if (file.exists() && file.size() < core::ParStandFileSize) {
        avvisa(QStringLiteral("Not a whole colour file, the colours are unchanged:") +
                   core::g::CarLF + path,
               parent);
        return false;
    }
    // The reader fills the whole record (and creates a missing file with the factory
    // colours); only the colours are kept from it.
    const core::ParStandRec attuale = core::g::ParStandRec;
    core::CaricaFileEPN(path);
    core::ParStandRec letto = core::g::ParStandRec;
    core::g::ParStandRec = attuale;

    const core::ParStandRec comeLetto = letto;
    core::ControllaParStand(letto, core::g::ColoriDefault);
    if (ColoriGrafDiversi(letto, comeLetto))
        avvisa(QStringLiteral("Some colours of the file were not valid and take their default "
                              "values:") +
                   core::g::CarLF + path,
               parent);
    CopiaColoriGraf(letto, core::g::ParStandRec);
    return true;
}

} // namespace shell
