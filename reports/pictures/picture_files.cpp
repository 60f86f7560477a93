/*
 * Carries a composed picture to its destination. Each route first copies the QImage into a local
 * cDIBSection, the form that the BMP writer, the JPEG writer and the clipboard call take.
 */
#include "reports/pictures/picture_files.h"

#include "core/export_failure.h"
#include "core/main_window.h"
#include "reports/pictures/jpeg_writer.h"
#include "writers/bmp_writer.h"
#include "writers/dib_section.h"

namespace reports {

platform::WriteResult ScriviImmagineBMP(const QImage& immagine, const QString& percorso) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(immagine);
    return writers::WriteBMPFile(dib, percorso);
}

// ScriviImmagineBMP stays silent so that report code can name another file in its message; this
// wrapper reports the path it was given.
bool SalvaImmagineBMP(const QImage& immagine, const QString& percorso) {
    const platform::WriteResult scritto = ScriviImmagineBMP(immagine, percorso);
    if (!scritto)
        core::AvvisoNonScritto(percorso, scritto, core::mainwin::Window());
    return bool(scritto);
}

// No message is added here, because SalvaJPG already reports its failures.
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
