/*
 * Builds a small modal window from the shared parameter record, runs it, and raises the
 * form-closed flag once it is gone. The values are copied into labels while the window is being
 * built, so later changes to the record do not show in an open window. Nothing is written back to
 * the settings.
 */
#include "scantab/frm_device.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/positioner_fields.h"
#include "core/window_style.h"
#include "platform/xp_button.h"
#include "platform/xp_frame.h"
#include "scantab/main_grid.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace scantab {

namespace {

/// The model name of a stored code; empty for a code outside the list.
QString nomeModello(int16_t codice) {
    // Stored codes start at BaseIndiceDeviceMT: that code gives entry 0 of the list, and the one
    // below it gives -1 and so an empty name.
    const int indice = codice - core::BaseIndiceDeviceMT;
    if (indice < 0 || indice >= int(core::ListaModelliMT.size()))
        return {};
    return core::ListaModelliMT[size_t(indice)];
}

QString nomePolarizzazione(int16_t polarizzazione) {
    switch (polarizzazione) {
    case 0:
        return QStringLiteral("Vertical");
    case 1:
        return QStringLiteral("Horizontal");
    default:
        // An unknown polarization code leaves the label blank.
        return {};
    }
}

/// A group of caption and value lines; the value labels carry the given names.
XPFrame* gruppo(QDialog& finestra, const char* nome, const QString& caption,
                std::initializer_list<std::pair<QString, std::pair<const char*, QString>>> righe) {
    // Each widget made here has the window or the frame as its parent, so Qt destroys it together
    // with the dialog and nothing needs a delete.
    auto* frame = new XPFrame(caption, &finestra);
    frame->setObjectName(nome);
    auto* griglia = new QGridLayout(frame);
    int riga = 0;
    for (const auto& [testo, valore] : righe) {
        griglia->addWidget(new QLabel(testo, frame), riga, 0);
        auto* etichetta = new QLabel(valore.second, frame);
        // The object name goes on the value label, not on its caption, so a lookup by name finds
        // the value.
        etichetta->setObjectName(valore.first);
        griglia->addWidget(etichetta, riga, 1);
        ++riga;
    }
    // Spare width goes to the value column, which keeps the captions next to their values.
    griglia->setColumnStretch(1, 1);
    return frame;
}

} // namespace

void MostraFrmDevice(QWidget& owner) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // The dialog lives on the stack, which works because exec() below does not return until it is
    // closed. Its child widgets are destroyed with it on return.
    QDialog finestra(&owner);
    finestra.setObjectName("FrmDevice");
    finestra.setWindowTitle(QStringLiteral("Table - Mast"));

    auto* colonna = new QVBoxLayout(&finestra);
    const QList<XPFrame*> gruppi = {
        gruppo(finestra, "FraDevice", QStringLiteral("Device"),
               {{QStringLiteral("Model"), {"LBModelloMT", nomeModello(par.ModelloMT)}}}),
        gruppo(finestra, "FraTable", QStringLiteral("Table"),
               {{QStringLiteral("Min"), {"LBMinTable", core::StrInt(par.LimiteTavola1)}},
                {QStringLiteral("Max"), {"LBMaxTable", core::StrInt(par.LimiteTavola2)}}}),
        gruppo(finestra, "FraMast", QStringLiteral("Mast"),
               {{QStringLiteral("Min"), {"LBMinMast", core::StrInt(par.LimiteMast1)}},
                {QStringLiteral("Max"), {"LBMaxMast", core::StrInt(par.LimiteMast2)}}}),
        gruppo(finestra, "FraPolarization", QStringLiteral("Polarization"),
               {{QString(), {"LBPolarizzazione", nomePolarizzazione(par.Polarizzazione)}}}),
    };
    for (XPFrame* frame : gruppi) {
        colonna->addWidget(frame);
        // The stored measure's configuration is only shown.
        frame->setEnabled(!FrmDeviceDaArchivio);
    }

    auto* ok = new XPButton(QStringLiteral("OK"), &finestra);
    ok->setObjectName("CMBExitPT");
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    QObject::connect(ok, &XPButton::Click, &finestra, &QDialog::accept);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    colonna->addLayout(pulsanti);

    core::ImpostaAspettoForm(&finestra);
    finestra.exec();
    // Set after exec(), so it is raised however the window was closed, by OK or otherwise.
    core::g::FlagChiusuraForm = core::True;
}

} // namespace scantab
