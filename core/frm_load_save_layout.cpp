// The controls of the file-list dialog and their places. Positions are kept in twips, as the
// window was drawn, and converted at the widget edge.

#include "core/frm_load_save.h"

#include "platform/xp_controls.h"

#include <QAbstractItemView>
#include <QEvent>

namespace core {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// The list on the left, the name box and the buttons in one column on the right.
constexpr int Margine = 120;
constexpr int LarghezzaLista = 3600;
constexpr int SinistraColonna = Margine + LarghezzaLista + 120;
constexpr int LarghezzaColonna = 1800;
constexpr int AltezzaNome = 315;
constexpr int AltezzaPulsante = 450;
constexpr int Intervallo = 100;
constexpr int MargineInferiore = 500;
constexpr int LarghezzaFinestra = SinistraColonna + LarghezzaColonna + Margine;

XPButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new XPButton(caption, parent);
    button->setObjectName(name);
    // Enter belongs to the list and the name box, never to a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void place(QWidget* w, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    w->setGeometry(px(leftTwips), px(topTwips), px(widthTwips), px(heightTwips));
}

} // namespace

void FrmLoadSave::creaControlli() {
    fileList_ = new XPList(this);
    fileList_->setObjectName("FileList");
    fileList_->setAccessibleName(QStringLiteral("Files"));
    fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileList_->installEventFilter(this);

    tbSave_ = new XPText(this);
    tbSave_->setObjectName("TBSave");
    tbSave_->setAccessibleName(QStringLiteral("File name"));
    place(tbSave_, SinistraColonna, Margine, LarghezzaColonna, AltezzaNome);

    cmdLoad_ = makeButton(this, "CmdLoad", QStringLiteral("Load"));
    cmdSave_ = makeButton(this, "CmdSave", QStringLiteral("Save"));
    cmbDelete_ = makeButton(this, "CMBDelete", QStringLiteral("Delete"));
    cmbExit_ = makeButton(this, "CMBExit", QStringLiteral("Exit"));
    cmdLoad_->setEnabled(false);
    cmbDelete_->setEnabled(false);

    creaAreaRicevitore();

    connect(fileList_, &XPList::Click, this, &FrmLoadSave::FileListClick);
    connect(fileList_, &XPList::DblClick, this, &FrmLoadSave::FileListDblClick);
    connect(tbSave_, &XPText::Change, this, &FrmLoadSave::TBSaveChange);
    connect(tbSave_, &QLineEdit::returnPressed, this, &FrmLoadSave::CmdSaveClick);
    connect(cmdLoad_, &XPButton::Click, this, &FrmLoadSave::CmdLoadClick);
    connect(cmdSave_, &XPButton::Click, this, &FrmLoadSave::CmdSaveClick);
    connect(cmbDelete_, &XPButton::Click, this, [this] { FileListKeyDown(Qt::Key_Delete); });
    connect(cmbExit_, &XPButton::Click, this, &FrmLoadSave::CMBExitClick);
}

// The place of the receiver area; the limit and factor saves replace it with the real one.
void FrmLoadSave::creaAreaRicevitore() {
    auto* frame = new XPFrame(QStringLiteral("Store On VR41"), this);
    frame->setObjectName("FRMStoreOnVR41");
    frame->hide();
    frmStoreOnVR41_ = frame;
}

void FrmLoadSave::disponiColonna() {
    // The column starts below the name box's place, also when the box is hidden.
    int top = Margine + AltezzaNome + Intervallo;
    if (modoSave() && frmStoreOnVR41_->property("Disposta").toBool()) {
        const int altezzaArea = frmStoreOnVR41_->property("AltezzaTwips").toInt();
        place(frmStoreOnVR41_, SinistraColonna, top, LarghezzaColonna, altezzaArea);
        top += altezzaArea + Intervallo;
    }
    QWidget* const colonnaLoad[] = {cmdLoad_, cmbDelete_, cmbExit_};
    QWidget* const colonnaSave[] = {cmdSave_, cmbDelete_, cmbExit_};
    for (QWidget* w : modoLoad() ? colonnaLoad : colonnaSave) {
        place(w, SinistraColonna, top, LarghezzaColonna, AltezzaPulsante);
        top += AltezzaPulsante + Intervallo;
    }
    const int bottomExit = top - Intervallo;
    const int altezza = bottomExit + MargineInferiore;
    place(fileList_, Margine, Margine, LarghezzaLista, altezza - 2 * Margine);
    setFixedSize(px(LarghezzaFinestra), px(altezza));
}

} // namespace core
