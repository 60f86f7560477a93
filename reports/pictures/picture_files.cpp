#include "reports/pictures/picture_files.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "platform/dialogs.h"
#include "reports/pictures/jpeg_writer.h"
#include "writers/bmp_writer.h"
#include "writers/dib_section.h"

#include <QtDebug>

namespace reports {

bool SalvaImmagineBMP(const QImage& immagine, const QString& percorso) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(immagine);
    QString errore;
    if (writers::WriteBMPFile(dib, percorso, errore))
        return true;
    qWarning() << "Picture not written:" << errore;
    platform::dialogs().MsgBox(QStringLiteral("Cannot open file \r") + percorso,
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, core::mainwin::Window());
    return false;
}

bool SalvaImmagineJPG(const QImage& immagine, const QString& percorso) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(immagine);
    return SalvaJPG(dib, percorso);
}

void ImmagineInClipboard(const QImage& immagine) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(immagine);
    dib.CopyToClipboard(false);
}

} // namespace reports
