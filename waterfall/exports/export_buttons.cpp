/*
 * Answers the four save buttons by turning the current view or the marker's data into a file or a
 * clipboard picture. A file handler asks for a path, lets its extension choose the route, and then
 * writes the target directly or goes through intermediate files that the report converter or the
 * JPEG writer reads. Picture routes keep one order: choose the view, prepare it, compose it,
 * restore it, with the same view value handed to each step. Failed writes of tables, bitmaps and
 * intermediates come back as a WriteResult, and the message names the operator's target, not an
 * intermediate.
 */
#include "waterfall/exports/export_buttons.h"

#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/temporary_folder.h"
#include "platform/picture_box.h"
#include "reports/converter/report_converter.h"
#include "reports/pictures/jpeg_writer.h"
#include "waterfall/exports/picture_export.h"
#include "waterfall/exports/text_tables.h"
#include "waterfall/loaded_file.h"
#include "waterfall/markers/markers.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/window/frm_waterfall.h"
#include "writers/dib_section.h"

namespace waterfall {

namespace {

// DirBase is joined with no separator between, so it has to end in one already.
QString cartellaWaterfall() {
    return core::g::DirBase + QStringLiteral("Waterfall/");
}

// Gives "Text File (*.TXT)|*.TXT|" and the same for PDF and RTF; each entry closes with its own
// bar, so the string also ends in one.
QString filtroTesti() {
    QString f;
    for (const char* e : {"TXT", "PDF", "RTF"})
        f += QStringLiteral("Text File (*.%1)|*.%1|").arg(QLatin1String(e));
    return f;
}

/// The save dialog from a default name; empty when the operator cancelled.
QString chiedi(const QString& filtro, const QString& titolo, const QString& nome) {
    // The folder is asked for before the dialog opens, because the proposed path lies inside it.
    core::CreaDirSenzaErrori(cartellaWaterfall());
    QString proposta = cartellaWaterfall() + nome;
    QString scelto;
    return core::RichiamaCommonDialog(core::CommonDialogSave, filtro, titolo, proposta, scelto,
                                      core::mainwin::Window());
}

// Upper case lets the handlers compare with "TXT" or "JPG" however the operator typed the
// extension.
QString estensione(const QString& percorso) {
    return core::DetEstensione(percorso).toUpper();
}

/// The view composed into `immagine` with the flags of a report.
platform::WriteResult componiPerReport(FrmWaterfall& w, const QString& immagine, float& rapporto,
                                       bool annota, bool conTempo) {
    // With conTempo false the plot is passed over even while it is on, and the spectrogram or 3-D
    // view is taken instead.
    const VistaEsportataWF v = VistaDaEsportareWF(w, conTempo);
    platform::PictureBox& p = PreparaVistaEsportataWF(w, v, true);
    const platform::WriteResult scritto = CreaImmagineWF(w, p, immagine, rapporto, false, annota,
                                                         v == VistaEsportataWF::Tempo, false);
    // Runs whether or not the bitmap was written, since the picture colours raised by the
    // preparation must come down in both cases.
    RipristinaVistaEsportataWF(w, v);
    return scritto;
}

void report(FrmWaterfall& w, const QString& target, const QString& immagine, const QString& testo,
            const QString& nome, float rapporto) {
    // The window stays hidden while the converter works and comes back once it returns.
    w.hide();
    reports::SalvaFileReport(target, immagine, testo,
                             core::g::DirBase + QStringLiteral("Header.TXT"), true, 10, 0, 10, nome,
                             rapporto);
    w.show();
}

/// The text of a report and its picture among the intermediate files, then the converter; a
/// failure is told naming the target.
template <typename ScriviTesto>
void esportaReport(FrmWaterfall& w, const QString& target, const QString& nome, bool annota,
                   bool conTempo, ScriviTesto&& scriviTesto) {
    // Held until the function ends, so it outlives the converter call that reads the two
    // intermediate paths.
    const core::FileIntermedi intermedi;
    // The intermediates share the target's base name because the table prints its own file's name
    // as the title: for "Run1.PDF" the text goes to "Run1.TPT" and its first line starts with
    // "Run1".
    const QString titolo = core::DetNomeFileSenzaExt(target);
    const QString testo = intermedi.percorso(titolo + QStringLiteral(".TPT"));
    const QString immagine = intermedi.percorso(titolo + QStringLiteral(".TPI"));
    float rapporto = 0;
    // Starts as the folder's own result, so a folder that is not ready skips the text and that
    // result decides what follows.
    platform::WriteResult scritti = intermedi.esito();
    if (intermedi.pronti())
        scritti = scriviTesto(testo);
    // The picture is composed only after the text was written, so the first failure is the one
    // told. This call also fills rapporto, which the converter needs.
    if (scritti)
        scritti = componiPerReport(w, immagine, rapporto, annota, conTempo);
    if (!scritti) {
        AvvisoNonSalvatoWF(target, scritti);
        return;
    }
    report(w, target, immagine, testo, nome, rapporto);
}

/// A file the operator chose, told when it could not be written.
void avvisaSeNonScritto(const QString& percorso, const platform::WriteResult& scritto) {
    if (!scritto)
        AvvisoNonSalvatoWF(percorso, scritto);
}

} // namespace

void CMBSaveClipboardWFClick(FrmWaterfall& w) {
    // An empty name sends the composition to the clipboard. The 3-D flag is set only for the 3-D
    // view, whose picture the preparation does not paint when perFile is false.
    const VistaEsportataWF v = VistaDaEsportareWF(w, true);
    platform::PictureBox& p = PreparaVistaEsportataWF(w, v, false);
    float rapporto = 0;
    CreaImmagineWF(w, p, QString(), rapporto, v == VistaEsportataWF::Vista3D, true,
                   v == VistaEsportataWF::Tempo, true);
    RipristinaVistaEsportataWF(w, v);
}

void CMBSaveImageWFClick(FrmWaterfall& w) {
    const QString percorso = chiedi(QStringLiteral("BitMap ") + reports::DetFiltroImmagine(),
                                    QStringLiteral("Save Image As"), QStringLiteral("Image"));
    if (percorso.isEmpty())
        return;
    const QString ext = estensione(percorso);
    const VistaEsportataWF v = VistaDaEsportareWF(w, true);
    // The plot sends any extension but JPG down the bitmap route; the other two views take only
    // BMP or JPG and return without a message for the rest.
    const bool tempo = v == VistaEsportataWF::Tempo;
    const bool jpg = ext == QLatin1String("JPG");
    if (!jpg && !tempo && ext != QLatin1String("BMP"))
        return;
    float rapporto = 0;
    if (!jpg) {
        // A bitmap is written straight to the chosen path, with no intermediate.
        platform::PictureBox& p = PreparaVistaEsportataWF(w, v, true);
        avvisaSeNonScritto(percorso,
                           CreaImmagineWF(w, p, percorso, rapporto, false, true, tempo, true));
        RipristinaVistaEsportataWF(w, v);
        return;
    }
    // A JPEG is made from a bitmap in the intermediate folder, which has to exist until the image
    // below has been loaded from it.
    const core::FileIntermedi intermedi;
    const QString titolo = core::DetNomeFileSenzaExt(percorso);
    const QString bmp = intermedi.percorso(titolo + QStringLiteral(".TMP"));
    platform::WriteResult scritto = intermedi.esito();
    if (intermedi.pronti()) {
        platform::PictureBox& p = PreparaVistaEsportataWF(w, v, true);
        scritto = CreaImmagineWF(w, p, bmp, rapporto, false, true, tempo, true);
        // Comes before the result is tested, so the early return below cannot leave the picture
        // colours raised.
        RipristinaVistaEsportataWF(w, v);
    }
    if (!scritto) {
        AvvisoNonSalvatoWF(percorso, scritto);
        return;
    }
    // The format is named because the ".TMP" extension does not tell it.
    const QImage immagine(bmp, "BMP");
    writers::cDIBSection dib;
    dib.CreateFromPicture(immagine);
    // The target is put together again from folder and title, so "view.jpg" is saved as
    // "view.JPG".
    reports::SalvaJPG(dib, core::DetDirDaPercorso(percorso) + titolo + QStringLiteral(".JPG"));
}

void CMBSaveFreqWFClick(FrmWaterfall& w) {
    const QString percorso =
        chiedi(filtroTesti(), QStringLiteral("Save As "), QStringLiteral("WF_Time"));
    if (percorso.isEmpty())
        return;
    std::vector<float> livelli;
    QStringList orari;
    std::vector<int16_t> detector;
    // Read once, before the route is chosen, so the text file and the report table print the same
    // series.
    LeggiSerieTempoWF(FreqMarkerWF, VistaWF.TotaleTracce, livelli, orari, detector);
    const QString unita = w.CBXUnitaDiMisura->currentText();
    const QString ext = estensione(percorso);
    if (ext == QLatin1String("TXT")) {
        // A text file carries the report header itself; for PDF and RTF the flag is false and the
        // converter is given Header.TXT instead.
        avvisaSeNonScritto(percorso, SaveAsTextRepTemp(percorso, livelli, orari, detector,
                                                       FreqMarkerWF, true, unita));
        return;
    }
    if (ext != QLatin1String("PDF") && ext != QLatin1String("RTF"))
        return;
    // The lambda captures by reference, which holds because esportaReport calls it before
    // returning. The flags ask for no trace block and allow the plot as the picture.
    esportaReport(w, percorso, QStringLiteral("WF_Time"), false, true, [&](const QString& testo) {
        return SaveAsTextRepTemp(testo, livelli, orari, detector, FreqMarkerWF, false, unita);
    });
}

void CMBSaveTracWFClick(FrmWaterfall& w) {
    // For trace 12 the proposed name is "WF_Trac_12"; the same name goes to the converter later.
    const QString nome = QStringLiteral("WF_Trac_") + QString::number(NumeroTracciaMarkerWF(w));
    const QString percorso = chiedi(filtroTesti(), QStringLiteral("Save As "), nome);
    if (percorso.isEmpty())
        return;
    // Taken after the dialog has closed and then kept, so both routes use one row.
    const int32_t riga = DetIndiceRigaMarkerWF(w);
    const QString unita = w.CBXUnitaDiMisura->currentText();
    const QString ext = estensione(percorso);
    if (ext == QLatin1String("TXT")) {
        avvisaSeNonScritto(percorso,
                           SaveAsTextSingTrac(percorso, LivTracceIntWF, true, riga, unita));
        return;
    }
    if (ext != QLatin1String("PDF") && ext != QLatin1String("RTF"))
        return;
    // Here the trace block is asked for and the plot is not allowed, so the picture is the
    // spectrogram or the 3-D view even while the plot is on.
    esportaReport(w, percorso, nome, true, false, [&](const QString& testo) {
        return SaveAsTextSingTrac(testo, LivTracceIntWF, false, riga, unita);
    });
}

// Call once per window: a second call would connect the lambdas again and each click would run its
// handler twice. The window is also the context object, so Qt drops the connections with it and
// the captured pointer is not used afterwards.
void CollegaEsportazioniWF(FrmWaterfall& w) {
    FrmWaterfall* f = &w;
    QObject::connect(w.CMBSaveTracWF, &QPushButton::clicked, f, [f] { CMBSaveTracWFClick(*f); });
    QObject::connect(w.CMBSaveFreqWF, &QPushButton::clicked, f, [f] { CMBSaveFreqWFClick(*f); });
    QObject::connect(w.CMBSaveImageWF, &QPushButton::clicked, f, [f] { CMBSaveImageWFClick(*f); });
    QObject::connect(w.CMBSaveClipboardWF, &QPushButton::clicked, f,
                     [f] { CMBSaveClipboardWFClick(*f); });
}

} // namespace waterfall
