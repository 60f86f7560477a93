/*
 * Turns the Manual view into a picture with the settings legend under it. SalvaImmagineManual
 * grabs the view once and, by mode, goes to SalvaSuFile or straight to the clipboard; both routes
 * use Componi. Componi borrows the live picture box as its canvas, so it records the box's shape,
 * image, colour and redraw mode and puts them back before returning. On the file route nothing is
 * composed until a path with an accepted extension has been chosen.
 */
#include "reports/pictures/manual_picture.h"

#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "link/waits.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "reports/blocks/picture_size.h"
#include "reports/blocks/settings_legend.h"
#include "reports/main_window_controls.h"
#include "reports/pictures/jpeg_writer.h"
#include "reports/pictures/picture_files.h"

namespace reports {

namespace {

constexpr int16_t ModoClipboard = 1;
constexpr int16_t ModoFile = 2;
constexpr int AltezzaLegenda = 2000;
constexpr int AltezzaLegendaMastTable = 2500;
constexpr int16_t AncillareMastTable = 5;

/// The view's picture composed with the legend under it, `extraTwips` taller, and the view given
/// back its size and kept image.
QImage Componi(platform::PictureBox& pict, const QImage& vista, int extraTwips) {
    const FormaPict forma = DetFormaPict(pict);
    // The image and the redraw mode are recorded before the first change to the box, since the
    // painting below replaces what it holds.
    const QImage kept = pict.Image();
    const bool autoRedraw = pict.AutoRedraw();
    pict.SetAutoRedraw(true);
    // The grabbed view is painted before the box grows, so it fills the original area and the
    // added height stays free for the legend.
    pict.PaintPicture(vista, pict.ScaleLeft(), pict.ScaleTop(), pict.ScaleWidth(),
                      pict.ScaleHeight());
    const int32_t colore = pict.ForeColor();
    CresciPict(pict, 0, PixelDaTwips(extraTwips));
    float x = 0;
    float y = 0;
    // The legend lines up with the left edge of the level label and starts a tenth of the panel's
    // height below the panel. A panel at y 300 and 40 high gives 344, which ToUser then converts
    // to the box's own units. If either widget is null, it starts at 0, 0.
    const QWidget* level = mw::LBLevel();
    const QWidget* pannello = mw::CorrLevelPnl(0);
    if (level && pannello) {
        x = float(pict.ToUser(QPointF(level->x(), 0)).x());
        y = float(pict.ToUser(QPointF(0, pannello->y() + 1.1 * pannello->height())).y());
    }
    StampaParaComAnMa(pict, x, y);
    // The composed image must be copied before the shape is restored and the box cleared.
    const QImage composta = pict.Image();
    RipristinaFormaPict(pict, forma);
    pict.Cls();
    // The kept image is painted after the original shape is back, so that it is scaled to the
    // original area.
    pict.PaintPicture(kept, pict.ScaleLeft(), pict.ScaleTop(), pict.ScaleWidth(),
                      pict.ScaleHeight());
    pict.SetForeColor(colore);
    pict.SetAutoRedraw(autoRedraw);
    return composta;
}

void SalvaSuFile(platform::PictureBox& pict, const QImage& vista) {
    const QString filtro = QStringLiteral("BitMap ") + DetFiltroImmagine();
    // The folder is created before the dialog, which proposes a file named Image in it.
    core::CreaDirSenzaErrori(core::g::DirBase);
    QString proposta = core::g::DirBase + QStringLiteral("Image");
    QString scelto;
    const QString percorso =
        core::RichiamaCommonDialog(core::CommonDialogSave, filtro, QStringLiteral("Save Image As"),
                                   proposta, scelto, core::mainwin::Window());
    if (percorso.isEmpty())
        return;
    // The extension is compared in upper case, so jpg and JPG are both accepted. Another type, or
    // none, is refused with a message before the box is altered.
    const QString estensione = core::DetEstensione(percorso).toUpper();
    if (estensione != QLatin1String("BMP") && estensione != QLatin1String("JPG")) {
        platform::dialogs().MsgBox(
            core::TestoTipoNonOfferto(percorso, {QStringLiteral("BMP"), QStringLiteral("JPG")}),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma,
            core::mainwin::Window());
        return;
    }
    // The mast-table accessory gets 2500 twips under the view, other set-ups 2000.
    const int extra = core::g::ParComuniRec.Accessorio == AncillareMastTable
                          ? AltezzaLegendaMastTable
                          : AltezzaLegenda;
    const QImage composta = Componi(pict, vista, extra);
    // A BMP keeps the path as typed. For JPEG the path is rebuilt, so view.jpg is written as
    // view.JPG.
    if (estensione == QLatin1String("BMP"))
        SalvaImmagineBMP(composta, percorso);
    else
        SalvaImmagineJPG(composta, core::DetDirDaPercorso(percorso) +
                                       core::DetNomeFileSenzaExt(percorso) +
                                       QStringLiteral(".JPG"));
}

} // namespace

void SalvaImmagineManual(int16_t modo) {
    rxlink::Delay(0.5F);
    platform::PictureBox* pict = mw::ScalePict();
    if (!pict)
        return;
    // The view as the screen shows it, its controls included.
    const QImage vista = pict->grab().toImage();
    // The view was grabbed before the save dialog opens, so the file shows it as it was when the
    // command ran. The clipboard route uses the 2000 twips height for any accessory.
    if (modo == ModoFile)
        SalvaSuFile(*pict, vista);
    else if (modo == ModoClipboard)
        ImmagineInClipboard(Componi(*pict, vista, AltezzaLegenda));
}

} // namespace reports
