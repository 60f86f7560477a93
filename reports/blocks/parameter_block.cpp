/*
 * Extends the graph's picture with a report block: title, scan table image and parameter text.
 * StampaParametriReport grows the picture, fills the grid in its report form, has Blocco paint it
 * and print the text, takes the image and then puts the screen back. When a locked measure is
 * compared it does this twice, loading each measure's header into the live records first, because
 * the printing code reads those globals. StampaParametriSweep sets out the text in columns and
 * tracks the lowest point reached, below which the positioner block and the test comment go.
 */
#include "reports/blocks/parameter_block.h"

#include "archive/main_window_controls.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "graph/scale.h"
#include "graph/sweep_points.h"
#include "graph/sweep_pointer_events.h"
#include "link/vocabulary.h"
#include "platform/do_events.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "reports/blocks/device_block.h"
#include "reports/blocks/picture_size.h"
#include "reports/blocks/picture_text.h"
#include "reports/blocks/test_comment.h"
#include "reports/blocks/text_frame.h"
#include "reports/main_window_controls.h"
#include "scantab/grid_fill.h"
#include "scantab/report_description.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/colours/colour_calls.h"
#include "shell/main_controls.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace reports {

namespace {

// With this accessory the text also gets the StampaDeviceMT block, and a single measure's picture
// grows by 4750 twips instead of 2000 to hold it.
constexpr int16_t AncillareMastTable = 5;
constexpr float XBlocco = 1.0F;
constexpr float XGrigliaCompatta = -40.0F;
// Red sits in the low byte: 0xBE is 190, and the two 0xFF bytes above it are green and blue.
constexpr int32_t ColoreEvidenziaRiga = 0xFFFFBE; // RGB(190, 255, 255)

int16_t Tab() {
    return core::mainwin::CurrentTab();
}

QString NomeMisuraCorrente() {
    QString nome = core::g::ParStandRec.NomeMisura;
    // The cut comes before the trimming and the removal of the extension, so nothing behind a NUL
    // reaches the title or the header path built from it.
    if (const qsizetype nul = nome.indexOf(QChar(0)); nul >= 0)
        nome.truncate(nul);
    return core::DetNomeFileSenzaExt(core::Trim(nome));
}

QString CartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep");
}

/// The locked measure's folder, only when its name is a single name inside Sweep/.
QString CartellaLock() {
    // The result can be empty, so callers test it before they append a file name.
    return platform::ChildPath(CartellaSweep(), shell::NomeMisuraLock);
}

/// Reads a reported measure's header into the live records; a missing header leaves the current
/// settings and an empty scan table, and writes nothing.
void CaricaHeaderReport(const QString& header) {
    if (!header.isEmpty() && QFileInfo(header).isFile()) {
        core::CaricaHeaderSweep(header);
        return;
    }
    core::g::ScanTabRec = core::ScanTabRec{};
}

// Keeps a reference to the picture, which must outlive it, and the line height as it was at
// construction, before the picture is grown.
class Blocco {
public:
    explicit Blocco(platform::PictureBox& pict) : pict_(pict), riga_(AltezzaRiga(pict)) {}

    /// Prints the title, the grid's image and the parameter lines at (x, y); gives the image's
    /// height in the picture's scale.
    double stampa(FlexGrid& grid, const QString& titolo, double y, double xGriglia, int16_t modo,
                  int16_t& righeCommento) {
        StampaA(pict_, XBlocco, y, titolo);
        y += 2 * riga_;
        // The scan table's text as the grid shows it on screen, every column whole: the grid's
        // picture, not a grab of the control, which the disabled window greys and its container
        // cuts.
        const QImage immagine = grid.Picture();
        const double w = pict_.UserWidth(immagine.width());
        const double h = pict_.UserHeight(immagine.height());
        // The AND operation lets the picture show through the white parts of the grid's image,
        // while black text and lines stay black.
        pict_.PaintPicture(immagine, xGriglia, y, w, h, QPainter::RasterOp_SourceAndDestination);
        pict_.Box(xGriglia, y, xGriglia + w, y + h, 0, false);
        // StampaParametriSweep moves the x and y it is given, so it gets local copies; the caller
        // needs only the image height and the comment's line count.
        float x = XBlocco;
        float yBlocco = float(y + h + riga_);
        StampaParametriSweep(pict_, x, yBlocco, modo, righeCommento);
        return h;
    }

private:
    platform::PictureBox& pict_;
    const double riga_;
};

/// Picture taller by the grid and `extraTwips`; wider (1.1 x the grid) when the grid is wider.
void AllargaPerGriglia(platform::PictureBox& pict, const FlexGrid& grid, int extraTwips,
                       bool allarga) {
    // Works in pixels, with the extra room converted from twips. For the width, a 900-pixel grid
    // on an 800-pixel picture gives 990 - 800 = 190 pixels more; a grid that fits adds none.
    const int dy = grid.height() + PixelDaTwips(extraTwips);
    int dx = 0;
    if (allarga && grid.width() > pict.width())
        dx = int(std::lround(1.1 * grid.width())) - pict.width();
    CresciPict(pict, dx, dy);
}

} // namespace

// Returns a null image, with nothing changed yet, when the graph or the grid is missing. Otherwise
// the window is disabled while the block is built and the grid is put back at the end. The picture
// returns to its former size only with restoreSize; without it the graph stays grown.
QImage StampaParametriReport(bool restoreSize, bool compactGrid) {
    platform::PictureBox* pict = mw::MainPict();
    FlexGrid* grid = mw::GridArchiveScanTab();
    QWidget* finestra = core::mainwin::Window();
    if (!pict || !grid)
        return {};
    // The block's events run with the graph grown for it: the graph's resize handling waits.
    const int16_t inCorso = graph::ImmagineGrafInCorso;
    graph::ImmagineGrafInCorso = core::True;
    if (finestra)
        finestra->setEnabled(false);
    const int altezzaGriglia = shell::twips::Height(grid);
    // Must be read before the first AllargaPerGriglia, or the grown size would be the one
    // restored.
    const FormaPict forma = DetFormaPict(*pict);
    const double riga = AltezzaRiga(*pict);
    const double fondoAsse = core::g::ScalaGrafRec.Ymin;
    Blocco blocco(*pict);
    const QString titolo = NomeMisuraCorrente();
    // The comparison needs both the checked box and a locked sweep that has been drawn; the
    // checkbox alone gives the single block.
    const bool confronto =
        mw::CHKLock() && mw::CHKLock()->isChecked() && shell::SweepLockDisegnato == core::True;
    if (!confronto) {
        pict->SetCurrentX(XBlocco);
        scantab::CompilaDescrScanTabReport(*grid, 0, finestra ? *finestra : *pict);
        AllargaPerGriglia(*pict, *grid,
                          core::g::ParComuniRec.Accessorio == AncillareMastTable ? 4750 : 2000,
                          !compactGrid);
        // The compact form narrows each column to 92.5 percent, so a width of 1000 becomes 925,
        // and changes the font. The old widths and font are kept because this is the control the
        // operator sees, not a copy.
        QList<int> larghezze;
        QFont font = grid->font();
        if (compactGrid) {
            for (int c = 0; c < grid->Cols(); ++c) {
                larghezze << grid->ColWidth(c);
                grid->SetColWidth(c, int(core::RoundHalfEven(0.925 * grid->ColWidth(c))));
            }
            QFont stretto = font;
            stretto.setFamily(QStringLiteral("Courier New"));
            grid->setFont(stretto);
        }
        int16_t righe = 0;
        // Mode -1 stands for a single measure: the legend takes the same flags and colours as for
        // mode 0, but the comment comes from the current measure's folder.
        blocco.stampa(*grid, titolo, fondoAsse + 1.5 * riga,
                      compactGrid ? XGrigliaCompatta : XBlocco, -1, righe);
        if (compactGrid) {
            for (int c = 0; c < larghezze.size(); ++c)
                grid->SetColWidth(c, larghezze[c]);
            grid->setFont(font);
        }
    } else {
        // The live records are the current measure's header's at the end; they are kept aside
        // for a current measure whose header is missing.
        const core::ScanTabRec scanTab = core::g::ScanTabRec;
        const core::ParComuniRec parametri = core::g::ParComuniRec;
        const QString cartellaLock = CartellaLock();
        // Index 0 is the locked measure and index 1 the current one; the loop passes the same
        // index on as the mode. The current measure's directory text is joined to the title with
        // nothing between, so it has to bring its own separator.
        const QString headers[2] = {
            cartellaLock.isEmpty()
                ? QString()
                : platform::ChildPath(cartellaLock, shell::NomeMisuraLock + QStringLiteral(".ZEH")),
            CartellaSweep() + QChar('/') + core::DetDirMeasSweep() + titolo +
                QStringLiteral(".ZEH")};
        const QString titoli[2] = {shell::NomeMisuraLock, titolo};
        double scarto = 0;
        for (int16_t i = 0; i < 2; ++i) {
            pict->SetCurrentX(XBlocco);
            CaricaHeaderReport(headers[i]);
            scantab::CompilaDescrScanTabReport(*grid, 0, finestra ? *finestra : *pict);
            // Runs in both passes, so the second growth adds to the first and the picture holds
            // two blocks.
            AllargaPerGriglia(*pict, *grid, 2200, true);
            int16_t righe = 0;
            const double h =
                blocco.stampa(*grid, titoli[i], fondoAsse + 1.5 * riga + scarto, XBlocco, i, righe);
            // Moves the second block below the first: with 3 comment lines it starts 15 line
            // heights plus the grid image's height further down.
            if (i == 0)
                scarto = (righe + 12) * riga + h;
        }
        // Without a current header the live records still carry what the locked pass left in them,
        // so the copies go back.
        if (!QFileInfo(headers[1]).isFile()) {
            core::g::ScanTabRec = scanTab;
            core::g::ParComuniRec = parametri;
        }
    }
    shell::twips::SetHeight(grid, altezzaGriglia);
    // Taken while the picture is still grown; after RipristinaFormaPict the added room would be
    // gone.
    const QImage composta = pict->Image();
    if (restoreSize)
        RipristinaFormaPict(*pict, forma);
    // Replaces the report form of the table with the one for the current tab, from the records as
    // they now stand.
    scantab::CompilaGridScanTab(*grid, core::mainwin::CurrentTab(), finestra ? *finestra : *pict,
                                ColoreEvidenziaRiga);
    if (finestra)
        finestra->setEnabled(true);
    // Puts back the value found on entry instead of clearing the flag, so an outer operation that
    // had set it still finds it set.
    graph::ImmagineGrafInCorso = inCorso;
    return composta;
}

// Prints from (x, y) and hands back the left edge of the factors column and the height where that
// column ended, which is not the block's lowest point. Mode 0 is the locked measure, 1 the current
// one beside it, -1 a measure on its own. The caller sets righeCommento beforehand, since it is
// left alone when there is no comment path.
void StampaParametriSweep(platform::PictureBox& pict, float& x, float& y, int16_t modo,
                          int16_t& righeCommento) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const core::ScanTabRec& scan = core::g::ScanTabRec;
    const int16_t tab = Tab();
    const double riga = AltezzaRiga(pict);
    const float x0 = x;
    const float y0 = y;
    // Lowest height reached so far by any column; what spans the full width is printed from here.
    float estremo = y0;
    double largo = 0;
    const auto E = [&](double valore) { estremo = DetYEstremaPict(estremo, float(valore), tab); };
    // Remembers the widest of the opening lines, so that the factors column can start clear of
    // them.
    const auto stampa = [&](double xr, double yr, const QString& testo) {
        const double w = StampaA(pict, xr, yr, testo);
        largo = std::max(largo, w);
        return w;
    };
    double yr = y0;
    if (par.PulseLimiter == 1) {
        stampa(x0, yr, QStringLiteral("Pulse Limiter ON"));
        yr += riga;
        E(yr);
    }
    // From here yr stays on the line last printed, so each optional line steps down before it
    // prints. The pulse limiter line steps after printing, which lets this one take the first
    // place when the limiter is off.
    stampa(x0, yr, QStringLiteral("Ancillary = ") + settings::DetNomeAncillare(par.Accessorio));
    if (scan.ModoWorstLine == 1 || scan.ModoWorstLine == 2) {
        yr += riga;
        E(yr);
        // The run's own count goes first and the set number serves only when it is zero: 0 and 6
        // print "Nr. of Worst = 6".
        const long long n = scan.ValoreRunTab != 0 ? scan.ValoreRunTab : scan.NumWorstLine;
        stampa(x0, yr,
               scan.ModoWorstLine == 1
                   ? QStringLiteral("Nr. of Worst = ") + core::StrInt(n)
                   : QStringLiteral("Nr. of Worst = ") + mw::TestoControllo(mw::OPTWors(2)) +
                         QStringLiteral(" (") + core::StrInt(n) + QStringLiteral(")"));
    }
    if (const QString caption = mw::TestoControllo(archive::mw::LBSweepArchive());
        !caption.isEmpty()) {
        yr += riga;
        E(yr);
        stampa(x0, yr, QStringLiteral("Trace ") + caption);
    }

    // Limits column.
    double larghezzaLimiti = LarghezzaSpazi(pict, 40);
    yr += 1.1 * riga;
    const auto limiteInUso = [&](size_t k) {
        return par.LimitOn[k] == 1 && !core::Trim(par.NomeLimit[k]).isEmpty();
    };
    // Looks ahead for a limit that is both switched on and named, so that an empty column does not
    // lower the extreme.
    bool limiti = false;
    for (size_t k = 0; k < par.LimitOn.size(); ++k)
        limiti = limiti || limiteInUso(k);
    if (limiti)
        E(yr);
    const double topLimiti = yr;
    const int32_t colore = pict.ForeColor();
    bool titoloLimiti = false;
    for (size_t k = 0; k < par.LimitOn.size(); ++k) {
        if (!limiteInUso(k))
            continue;
        // Pending events run between the lines. StampaParametriReport has disabled the window and
        // raised ImmagineGrafInCorso to hold off input and the resize handling meanwhile.
        platform::DoEvents();
        if (!titoloLimiti) {
            larghezzaLimiti =
                std::max(larghezzaLimiti, pict.TextWidth(QStringLiteral("  Limits:")));
            StampaA(pict, x0, yr, QStringLiteral("  Limits:"));
            yr += 1.1 * riga;
            E(yr);
            titoloLimiti = true;
        }
        // The name in the block's own colour, readable on any background (a yellow line's name
        // on a pale picture was not); the line's colour in a sample after it, as the detector
        // legend shows its traces.
        const size_t indice = settings::ColoriImmagine != 0 ? k + 10 : k;
        const double nome =
            StampaA(pict, x0, yr, QStringLiteral("  ") + core::Trim(par.NomeLimit[k]));
        const double xs = x0 + nome + LarghezzaSpazi(pict, 2);
        const double xe = xs + LarghezzaSpazi(pict, 6);
        pict.SetDrawWidth(2);
        pict.Line(xs, yr + riga / 2, xe, yr + riga / 2, core::g::ParStandRec.ColoreLimit[indice]);
        pict.SetDrawWidth(1);
        // Counts the colour sample and a margin as well as the name, so the frame encloses both.
        larghezzaLimiti = std::max(larghezzaLimiti, xe - x0 + LarghezzaSpazi(pict, 2));
        yr += riga;
        E(yr);
        pict.SetForeColor(colore);
    }
    // The frame comes after the names because its height and width are known only then.
    if (titoloLimiti)
        DisegnaCorniceTesto(pict, x0, float(topLimiti), float(yr), float(larghezzaLimiti),
                            QStringLiteral("  Limits:"));

    // Factors column, level with the block's first line.
    double larghezzaFattori = LarghezzaSpazi(pict, 40);
    double yf = y0;
    bool fattori = false;
    for (size_t i = 0; i < settings::FacSelTab.On.size(); ++i)
        fattori = fattori || settings::FacSelTab.On[i] == 1;
    if (fattori)
        E(yf);
    // Clears both the limits column and the opening lines, whichever is wider. The 40-space
    // minimum counts even when no limit is in use.
    const double xf = x0 + std::max(larghezzaLimiti, largo) + LarghezzaSpazi(pict, 5);
    const double topFattori = yf;
    bool titoloFattori = false;
    for (size_t i = 0; i < settings::FacSelTab.On.size(); ++i) {
        if (settings::FacSelTab.On[i] != 1)
            continue;
        platform::DoEvents();
        if (!titoloFattori) {
            larghezzaFattori =
                std::max(larghezzaFattori, StampaA(pict, xf, yf, QStringLiteral("  Factors:")));
            yf += 1.1 * riga;
            E(yf);
            titoloFattori = true;
        }
        larghezzaFattori = std::max(
            larghezzaFattori,
            StampaA(pict, xf, yf, QStringLiteral("  ") + core::Trim(settings::FacSelTab.Nome[i])));
        yf += riga;
        E(yf);
    }
    if (titoloFattori)
        DisegnaCorniceTesto(pict, float(xf), float(topFattori), float(yf), float(larghezzaFattori),
                            QStringLiteral("  Factors:"));

    // Takes the extreme by reference and lowers it if the legend is the longest column. It has to
    // run before the positioner block and the comment, which are placed from that value.
    StampaLegendaDetSweep(pict, float(xf), estremo, y0, float(larghezzaFattori), modo);
    // Moves the extreme on to its own last line, so that the comment below does not print over it.
    if (par.Accessorio == AncillareMastTable)
        StampaDeviceMT(x0, estremo, pict, tab);

    // The locked measure's comment is read from its own folder, the current one's from the current
    // measure's. An unusable locked name leaves the path empty and no comment is printed.
    QString commento;
    if (modo == 0) {
        if (const QString cartella = CartellaLock(); !cartella.isEmpty())
            commento = cartella + QStringLiteral("/Test Comment.TXT");
    } else if (modo == 1 || modo == -1) {
        commento = CartellaSweep() + QChar('/') + core::DetDirMeasSweep() +
                   QStringLiteral("Test Comment.TXT");
    }
    if (!commento.isEmpty())
        StampaTestCommentSuPict(estremo, x0, pict, commento, righeCommento, PassoRigaTwips(pict));
    x = float(xf);
    y = float(yf);
}

// Works in two passes over the same flags: first the names, which give the longest one, then the
// colour samples, which can all start at one x behind it.
void StampaLegendaDetSweep(platform::PictureBox& pict, float x, float& yEstremo, float yTop,
                           float larghezzaFattori, int16_t modo) {
    // Only mode 1 of the three modes in use counts as shown; 0 and -1 both take the lock flags and
    // the reference colours.
    const bool mostrato = modo > 0;
    const std::array<int16_t, 6>& flag = mostrato ? settings::DetVisSweep : settings::DetLockSweep;
    const std::array<int32_t, 12>& colori =
        mostrato ? core::g::ParStandRec.ColoreDetConfronto : core::g::ParStandRec.ColoreDetRif;
    const int16_t tab = Tab();
    const double riga = AltezzaRiga(pict);
    const double xNomi = x + larghezzaFattori + LarghezzaSpazi(pict, 3);
    pict.SetCurrentY(yTop);
    QString piuLungo;
    int stampati = 0;
    for (size_t d = 0; d < flag.size(); ++d) {
        if (flag[d] != 1)
            continue;
        const QString nome = QString(rxlink::TabNomiDet[d].Nome);
        pict.SetCurrentX(xNomi);
        pict.Print(nome);
        if (pict.TextWidth(nome) >= pict.TextWidth(piuLungo))
            piuLungo = nome;
        ++stampati;
        // Counts printed names, not detector indices, so detectors that are off leave no gap: the
        // second name printed brings the extreme to two lines below yTop.
        yEstremo = DetYEstremaPict(yEstremo, float(yTop + stampati * riga), tab);
    }
    // Half a line down puts the sample at the middle of its name. It then advances only for
    // detectors that are on, keeping step with the names.
    double ys = yTop + riga / 2;
    // The names start three spaces in from the factors column, so the five spaces added here leave
    // about two between the longest name and the samples.
    const double xs = x + larghezzaFattori + pict.TextWidth(piuLungo + QStringLiteral("     "));
    const double xe = xs + LarghezzaSpazi(pict, 10);
    for (size_t d = 0; d < flag.size(); ++d) {
        if (flag[d] != 1)
            continue;
        pict.SetDrawWidth(2);
        // The legend uses the second half of the twelve colours: detector 2 takes entry 8.
        pict.Line(xs, ys, xe, ys, colori[6 + d]);
        pict.SetDrawWidth(1);
        ys += riga;
    }
}

} // namespace reports
