/*
 * Prints the positioner settings as columns of text on a picture. StampaDeviceMT reads the live
 * ParComuniRec, works out from the model's name which GPIB addresses to show, and sends each
 * column through a Colonna. The columns share the picture's CurrentY: one that sets no height of
 * its own continues where the previous one stopped, so their order matters.
 */
#include "reports/blocks/device_block.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/positioner_fields.h"
#include "link/vocabulary.h"
#include "platform/picture_box.h"
#include "reports/blocks/picture_text.h"

namespace reports {

namespace {

QString Num(long long valore) {
    return core::StrInt(valore);
}

/// Prints down one column: each text on the line after the previous one, at x.
class Colonna {
public:
    Colonna(platform::PictureBox& pict, double x) : pict_(pict), x_(x) {}
    // Sets the height of the next text. A column that skips this call starts at whatever CurrentY
    // the last print left.
    Colonna& a(double y) {
        pict_.SetCurrentY(y);
        return *this;
    }
    // Only x is set again for each text; the step down to the next line comes from Print itself.
    Colonna& operator<<(const QString& testo) {
        pict_.SetCurrentX(x_);
        pict_.Print(testo);
        return *this;
    }

private:
    platform::PictureBox& pict_;
    double x_;
};

QString NomeModello(int16_t codice) {
    // The code is a by-value parameter converted in place, so the record's ModelloMT keeps its own
    // value.
    core::ConvertiIndiceDeviceMT(codice);
    const int indice = codice - core::BaseIndiceDeviceMT;
    // A code outside the list gives an empty name. The block then prints a bare "Model: " and the
    // separate table and mast addresses, since no model text matches.
    if (indice < 0 || indice >= int(core::ListaModelliMT.size()))
        return {};
    return core::Trim(QString(core::ListaModelliMT[size_t(indice)]));
}

} // namespace

QString TestoHoldTimeMT(const core::ParComuniRec& p) {
    return QStringLiteral("Hold Time (ms): ") + core::TestoNumeroSng(p.HoldTimeMT);
}

QString TestoMargineMT(const core::ParComuniRec& p) {
    return QStringLiteral("Margin [dB]: ") + core::TestoNumeroSng(p.MargineMT);
}

void StampaDeviceMT(float x, float& y, platform::PictureBox& pict, int16_t tab) {
    const core::ParComuniRec& p = core::g::ParComuniRec;
    const double riga = AltezzaRiga(pict);
    const double w = LarghezzaSpazi(pict, 1);
    const QString nome = NomeModello(p.ModelloMT);
    const QString gpib = QStringLiteral("      GPIB Address: ");
    QString indirizzoUnico;
    QString indirizzoTavola;
    QString indirizzoMast;
    bool unico = false;
    // Three cases follow from the name. One of these texts in it means a single address beside the
    // model, FCU means no address at all, and other names get one address for the table and one
    // for the mast. The single address wins if both kinds of text occur.
    for (const char* sigla : {"MCU", "SCU", "NCD", "CO2000", "CO3000", "FC06_1"})
        unico = unico || nome.contains(QLatin1String(sigla));
    if (unico) {
        indirizzoUnico = gpib + Num(p.IndirizzoSingolo);
    } else if (!nome.contains(QLatin1String("FCU"))) {
        indirizzoTavola = gpib + Num(p.IndirizzoGPIB[0]);
        indirizzoMast = gpib + Num(p.IndirizzoGPIB[1]);
    }

    Colonna modello(pict, x + 44 * w);
    modello.a(y + 2 * riga) << QStringLiteral("Model: ") + nome + indirizzoUnico;
    Colonna tavola(pict, x);
    // No height is set here: the model line was printed at y plus two lines, so the table starts
    // on the third.
    tavola << QStringLiteral("Table")
           << QStringLiteral("Min: ") + Num(p.LimiteTavola1) + QStringLiteral("   Max: ") +
                  Num(p.LimiteTavola2) + indirizzoTavola;
    Colonna mast(pict, x + 88 * w);
    // The height is given again because the table's two lines have already moved CurrentY below
    // the third line, where both titles stand level.
    mast.a(y + 3 * riga) << QStringLiteral("Mast")
                         << QStringLiteral("Min: ") + Num(p.LimiteMast1) +
                                QStringLiteral("   Max: ") + Num(p.LimiteMast2) + indirizzoMast;
    if (p.MastAbilitato == 1)
        mast << QStringLiteral("Enabled");

    if (tab == core::mainwin::TabSweepsArchive) {
        // Measured from the end of the mast column, so the steps' settings move down one line when
        // "Enabled" was printed.
        const double inizio = pict.CurrentY() + 2 * riga;
        Colonna prescan(pict, x);
        prescan.a(inizio) << QStringLiteral("Prescan ( 1st Step )")
                          << QStringLiteral("Table [Deg]: ") + Num(p.PassoTavola)
                          << QStringLiteral("Mast [cm]: ") + Num(p.PassoMast)
                          << (p.PrioritaMT == 0 ? QStringLiteral("Table Priority")
                                                : QStringLiteral("Mast Priority"));
        QString detector = QStringLiteral("Detector: ");
        // The flags and TabNomiDet share one index, so both must keep the same detector order.
        for (size_t d = 0; d < p.DetectorPrescan.size(); ++d)
            if (p.DetectorPrescan[d] == 1)
                detector += QString(rxlink::TabNomiDet[d].Lettera) + QLatin1Char(' ');
        Colonna rilevatori(pict, x + 40 * w);
        rilevatori.a(inizio + riga) << detector << TestoHoldTimeMT(p);
        Colonna misura(pict, x + 88 * w);
        misura.a(inizio) << QStringLiteral("Measuring (2nd Step)")
                         << (p.AutoScanMT == 0 ? QStringLiteral("Scan: Manual")
                                               : QStringLiteral("Scan: Automatic"));
        // The limits case prints one line more than the peaks case, which is why the next height
        // is read from CurrentY and not counted.
        if (p.NumFreqLimMT != 0)
            misura << QStringLiteral("Frequencies Table   Above Limits: ") +
                          core::Trim(p.NomeLimitMT)
                   << TestoMargineMT(p);
        else
            misura << QStringLiteral("Frequencies Table   Highest Peaks: ") + Num(p.NumFrequenzeMT);
        misura << QStringLiteral("Tune +/- Step: ") + Num(p.OpzioneMT) + QStringLiteral("   ") +
                      (p.TavolaInversa == 1 ? QStringLiteral("Manual Table Revision") : QString());
        // Taken once, before either automatic column prints, so that both start level, one line
        // below the measuring settings.
        const double q = pict.CurrentY() + riga;
        Colonna tavolaAuto(pict, x + 88 * w);
        tavolaAuto.a(q) << QStringLiteral("Table (Automatic)")
                        << QStringLiteral("Max Swing: ") + Num(p.SwingMaxTavola)
                        << QStringLiteral("Swing Step: ") + Num(p.SwingPassoTavola);
        Colonna mastAuto(pict, x + 130 * w);
        mastAuto.a(q) << QStringLiteral("Mast (Automatic)")
                      << QStringLiteral("Max Swing: ") + Num(p.SwingMaxMast)
                      << QStringLiteral("Swing Step: ") + Num(p.SwingPassoMast);
    }
    // The column printed last reaches at least as low as the others on either path, so CurrentY is
    // the block's bottom.
    y = float(pict.CurrentY());
}

} // namespace reports
