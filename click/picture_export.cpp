/*
 * Captures the evaluation grids as pictures and sends them to the clipboard or to a file. The two
 * button handlers lead either to a single grid or, for index 3, to a composition of the visible
 * grids laid out in a temporary window. The highlight has to be off during a capture, and its line
 * is known only by its back colour, so it is looked up before being cleared and coloured again
 * afterwards. `composizione` holds the temporary window from `PreparaImmagineClickGlobale` until
 * `TutteIMGTamInClipBoard` deletes it. For files, the extension of the chosen path selects the
 * writer.
 */
#include "click/picture_export.h"

#include "click/click_calls.h"
#include "click/click_state.h"
#include "click/frm_bmp_click.h"
#include "click/main_window_controls.h"
#include "core/call_table.h"
#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "platform/do_events.h"
#include "shell/main_controls.h"
#include "tables/grid_engine.h"
#include "writers/bmp_writer.h"
#include "writers/dib_section.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <array>
#include <cmath>

namespace click {

namespace {

constexpr int ColoreEvidenziato = 4; // RGB(150, 250, 255) among the fixed colours
constexpr int Distanza = 100;
constexpr int MargineComposizione = 50;

int32_t evidenziato() {
    return core::g::ColoriFissiUI[ColoreEvidenziato];
}

std::array<FlexGrid*, NumTabelle> tabelle() {
    return {mw::MSFLGWorstLineSearch(), mw::MSFLGLqCalculation(), mw::MSFLGFinalTestReport()};
}

// Null when there is no application object or it is not a GUI one; asking for the clipboard then
// would not be valid, and `SvuotaAppunti` does nothing.
QClipboard* appunti() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

void SvuotaAppunti() {
    if (QClipboard* c = appunti())
        c->clear();
}

void NegliAppunti(const QImage& immagine) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(immagine);
    dib.CopyToClipboard(false);
}

/// The composition window of the export running, if any.
QPointer<FrmBMPClick> composizione;

/// The save dialog of the picture exports; the chosen path, or empty.
QString ChiediFileImmagine(const QString& nome) {
    // The folder is created before the dialog opens, so that the proposed path lies in an existing
    // place.
    const QString cartella = core::g::DirBase + QStringLiteral("Click/");
    core::CreaDirSenzaErrori(cartella);
    QString proposta = cartella + core::Trim(nome);
    QString scelto;
    return core::RichiamaCommonDialog(core::CommonDialogSave,
                                      QStringLiteral("VR41 Click ") + FiltroImmagineClick(),
                                      QStringLiteral("File Save As "), proposta, scelto);
}

// Other extensions, "JPEG" included, are refused, and the callers then write nothing.
// `ScriviImmagine` relies on this check: whatever is not BMP it treats as JPEG.
bool EstensioneImmagine(const QString& percorso) {
    const QString e = core::DetEstensioneUCase(percorso);
    return e == QLatin1String("BMP") || e == QLatin1String("JPG");
}

void ScriviBMP(const QImage& immagine, const QString& percorso) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(immagine);
    // A failed write is reported to the user with its path; nothing is returned to the caller.
    if (const platform::WriteResult scritto = writers::WriteBMPFile(dib, percorso); !scritto)
        core::AvvisoNonScritto(percorso, scritto);
}

/// The JPEG way: the picture, as its bitmap holds it, painted into the hidden picture box and
/// converted by the JPEG writer, which writes the file whole.
void ScriviJPG(const QImage& immagine, const QString& percorso) {
    QImage caricata = immagine.convertToFormat(QImage::Format_RGB32);
    // Without the picture box, or with an empty picture, this detour is skipped and the converted
    // picture is used directly. The box is sized first so that the picture fits whole.
    if (platform::PictureBox* tmp = mw::PictTMP(); tmp && !caricata.isNull()) {
        tmp->resize(caricata.size());
        tmp->Cls();
        tmp->PaintPicture(caricata, 0, 0);
        caricata = tmp->Image();
    }
    writers::cDIBSection dib;
    dib.CreateFromPicture(caricata);
    // The name is put together again with a fixed extension, so "a.jpg" is written as "a.JPG".
    core::CallInstalled("SalvaJPG", clickCalls().SalvaJPG, dib,
                        core::DetDirDaPercorso(percorso) + core::DetNomeFileSenzaExt(percorso) +
                            QStringLiteral(".JPG"));
}

void ScriviImmagine(const QImage& immagine, const QString& percorso) {
    if (core::DetEstensioneUCase(percorso) == QLatin1String("BMP"))
        ScriviBMP(immagine, percorso);
    else
        ScriviJPG(immagine, percorso);
}

} // namespace

// `CellBackColor` speaks of the current cell, so the search has to move it down the first column;
// row and column are saved first and put back at the end. One column is enough because a highlight
// covers a whole line.
int TrovaIDRigaInBaseAlColore(FlexGrid& grid, int32_t colore) {
    const int riga = grid.Row();
    const int colonna = grid.Col();
    int trovata = -1;
    for (int r = 0; r < grid.Rows() && trovata < 0; ++r) {
        grid.SetRow(r);
        grid.SetCol(0);
        if (grid.CellBackColor() == colore)
            trovata = r;
    }
    grid.SetRow(riga);
    grid.SetCol(colonna);
    return trovata;
}

QImage ImmagineTabellaSenzaEvidenza(FlexGrid& grid) {
    // The line must be found before the clearing, which removes the only trace of it. With no
    // highlight the grid's colours are not touched.
    const int riga = TrovaIDRigaInBaseAlColore(grid, evidenziato());
    if (riga >= 0)
        tables::SbiancaRigheGrid(grid);
    const QImage immagine = grid.Picture();
    if (riga >= 0)
        tables::ColoraRigaGrid(grid, evidenziato(), int16_t(riga));
    return immagine;
}

void ImpostaIMGTamInClipBoard(FlexGrid& grid) {
    SvuotaAppunti();
    NegliAppunti(ImmagineTabellaSenzaEvidenza(grid));
}

// Positions are in twips, while pictures and the final window size are in pixels. Call it with the
// highlights already lifted, as `TutteIMGTamInClipBoard` does, because the pictures painted here
// are taken from the grids as they stand.
FrmBMPClick* PreparaImmagineClickGlobale() {
    using namespace shell::twips;
    const std::array<FlexGrid*, NumTabelle> grids = tabelle();
    int maxW = 0;
    for (const FlexGrid* g : grids)
        maxW = std::max(maxW, Width(g));

    // The pointer turns null by itself when the window is destroyed, so a window still alive is
    // reused and a deleted one is replaced.
    if (!composizione)
        composizione = new FrmBMPClick(core::mainwin::Window());
    FrmBMPClick* f = composizione;
    f->show();

    QLabel* titolo = f->LBTitleClick;
    titolo->setText(NomeClickCorrente);
    titolo->adjustSize();
    titolo->show();
    // Centred on the widest grid: with `maxW` 9000, an item 5000 wide starts at (9000 - 5000) / 2
    // + 50 = 2050. The pictures below use the same sum.
    SetLeft(titolo, (maxW - Width(titolo)) / 2 + MargineComposizione);
    SetTop(titolo, MargineComposizione);

    int prossimo = Top(titolo) + Height(titolo) + Distanza;
    int ultimo = 0;
    for (int t = 0; t < NumTabelle; ++t) {
        platform::PictureBox* p = f->Pict(t);
        // Collapsed before the hidden test, so the box of a skipped grid shows nothing from an
        // earlier layout.
        SetTop(p, 0);
        SetHeight(p, 0);
        FlexGrid* g = grids[size_t(t)];
        if (!g || g->isHidden())
            continue;
        // Leaves this grid's picture on the clipboard; the next grid replaces it, and
        // `TutteIMGTamInClipBoard` finally puts the composition there.
        ImpostaIMGTamInClipBoard(*g);
        const QImage immagine = g->Picture();
        p->resize(immagine.size());
        p->Cls();
        p->PaintPicture(immagine, 0, 0);
        SetTop(p, prossimo);
        SetLeft(p, (maxW - Width(p)) / 2 + MargineComposizione);
        p->show();
        // A picture at 500 and 2000 high puts the next one at 2600. After the last picture the
        // same value becomes the window's height, which leaves 100 twips free below.
        prossimo = int(std::lround(double(Top(p) + Height(p) + Distanza)));
        ultimo = prossimo;
    }
    f->resize(shell::twips::ToPixels(maxW + Distanza), shell::twips::ToPixels(ultimo));
    return f;
}

QImage TutteIMGTamInClipBoard() {
    const std::array<FlexGrid*, NumTabelle> grids = tabelle();
    // -1 marks a grid without a highlight, which is then left alone when the colours are put back.
    std::array<int, NumTabelle> righe{-1, -1, -1};
    for (int t = 0; t < NumTabelle; ++t) {
        if (!grids[size_t(t)])
            continue;
        righe[size_t(t)] = TrovaIDRigaInBaseAlColore(*grids[size_t(t)], evidenziato());
        if (righe[size_t(t)] >= 0)
            tables::SbiancaRigheGrid(*grids[size_t(t)]);
    }
    FrmBMPClick* f = PreparaImmagineClickGlobale();
    // Lets pending layout and paint events run before the window is captured.
    platform::DoEvents();
    SvuotaAppunti();
    // The window's own pixels: pressing Print Screen for it would capture whatever is on top.
    const QImage immagine = f->grab().toImage();
    NegliAppunti(immagine);
    platform::DoEvents();
    for (int t = 0; t < NumTabelle; ++t)
        if (righe[size_t(t)] >= 0)
            tables::ColoraRigaGrid(*grids[size_t(t)], evidenziato(), int16_t(righe[size_t(t)]));
    f->close();
    // Gone with its export: the next one lays out a window of its own.
    delete f;
    // The image holds its own pixels, so it stays valid after the window is deleted.
    return immagine;
}

void SaveClickFileBMP(FlexGrid& grid) {
    // The path is asked for before the capture, so a cancelled dialog leaves the grid untouched.
    // The title cell serves as the proposed name.
    const QString percorso = ChiediFileImmagine(grid.TextMatrix(0, 0));
    if (percorso.isEmpty() || !EstensioneImmagine(percorso))
        return;
    ScriviImmagine(ImmagineTabellaSenzaEvidenza(grid), percorso);
}

void SaveTutiClickFileBMP() {
    // The capture comes before the dialog here, so the composition is on the clipboard even if the
    // user then cancels.
    const QImage immagine = TutteIMGTamInClipBoard();
    const QString percorso = ChiediFileImmagine(QStringLiteral("All Table"));
    if (percorso.isEmpty())
        return;
    if (!EstensioneImmagine(percorso)) {
        if (composizione)
            composizione->close();
        return;
    }
    ScriviImmagine(immagine, percorso);
}

QString FiltroImmagineClick() {
    return core::CallInstalled("DetFiltroImmagine", clickCalls().DetFiltroImmagine);
}

void CMBClipBoardClick(int indice) {
    if (indice == 3) {
        TutteIMGTamInClipBoard();
        return;
    }
    // The range test protects the array access; an index outside it, or a missing grid, is
    // ignored.
    if (indice >= 0 && indice < NumTabelle)
        if (FlexGrid* g = tabelle()[size_t(indice)])
            ImpostaIMGTamInClipBoard(*g);
}

void CMBFileClick(int indice) {
    if (indice == 3) {
        SaveTutiClickFileBMP();
        return;
    }
    if (indice >= 0 && indice < NumTabelle)
        if (FlexGrid* g = tabelle()[size_t(indice)])
            SaveClickFileBMP(*g);
}

} // namespace click
