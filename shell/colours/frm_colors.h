#pragma once

// `FrmColors` ("Colors"): the graph, detector, limit, max-hold and Manual colours, each with a
// screen and a picture ("BMP") set. Every change goes to the options file and the main window
// at once; Cancel and the close box put back the whole options record of the opening.

#include "core/par_stand_rec.h"
#include "shell/colours/colour_refresh.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class XPButton;
class XPFrame;
class XPOption;

namespace shell {

class FrmColors : public QDialog {
    Q_OBJECT
public:
    /// Opens on the main window (its owner), takes the snapshot and the copy that Cancel uses.
    explicit FrmColors(QWidget& mainForm);
    ~FrmColors() override;

    /// Shows the record: detector captions, the grid-type option and every swatch.
    void VisualizzaColori();
    /// Paints every swatch from its field.
    void ColoraFRMDiEsmpio();
    /// Puts the options of the opening back and shows and applies them.
    void RipristinaColori();
    /// `CMBCancel` is enabled while some colour differs from the opening.
    void ControllaVarColori();

    /// Every way of closing ends here; the close box and Escape put the options back first.
    void done(int result) override;

signals:
    /// The window has closed: the Options menu may be used again.
    void Chiusa();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One array of swatches: the field it edits and the picker's title prefix.
    struct Campione {
        const char* nome;
        CampoColore campo;
        const char* titolo;
        /// Elements of the field; 1 for a single swatch (no "Index").
        int elementi;
    };
    static const QList<Campione>& Campioni();

    void creaControlli();
    XPFrame* creaCampione(QWidget* contenitore, const Campione& c, int indice);
    void SwatchClick(const Campione& c, int indice);
    /// The colour set (0 screen, 1 pictures) of item `indice` of the swatch.
    static int SetDelCampione(const Campione& c, int indice);
    void OPTtypeGridClick(int indice);
    void abilitaFrameGriglia(int tipo);
    void CMBDefaultColorClick();
    void CMBLoadColorClick();
    void CMBSaveColorClick();
    void CMBOKClick();
    void CMBCancelClick();
    void chiusura();

    QWidget& main_;
    core::ParStandRec copiaParStandIniziale_;
    QStringList nomiSetColori_;
    bool chiusaDaCodice_ = false;
    bool chiusa_ = false;
    QList<XPOption*> optTypeGrid_;
    XPButton* cmbCancel_ = nullptr;
};

} // namespace shell
