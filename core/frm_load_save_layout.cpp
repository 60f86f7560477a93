// The controls of the file-list dialog and their places. Positions are kept in twips, as the
// window was drawn, and converted at the widget edge.

#include "core/frm_load_save.h"

#include "platform/control_registry.h"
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

XPButton* pulsante(QWidget* parent, const char* name, const QString& caption) {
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
    fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileList_->installEventFilter(this);

    tbSave_ = new XPText(this);
    tbSave_->setObjectName("TBSave");
    place(tbSave_, SinistraColonna, Margine, LarghezzaColonna, AltezzaNome);

    cmdLoad_ = pulsante(this, "CmdLoad", QStringLiteral("Load"));
    cmdSave_ = pulsante(this, "CmdSave", QStringLiteral("Save"));
    cmbDelete_ = pulsante(this, "CMBDelete", QStringLiteral("Delete"));
    cmbExit_ = pulsante(this, "CMBExit", QStringLiteral("Exit"));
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

// The area that stores limits and factors in the receiver: present and hidden until the
// receiver's tables are served.
void FrmLoadSave::creaAreaRicevitore() {
    auto* frame = new XPFrame(QStringLiteral("Store On VR41"), this);
    frame->setObjectName("FRMStoreOnVR41");
    frmStoreOnVR41_ = frame;
    for (int i = 0; i < 4; ++i) {
        XPButton* slot = pulsante(frame, "StoreFacLim", QString(QChar(u'1' + i)));
        slot->setProperty("Index", i);
        place(slot, 120 + i * 420, 300, 360, 360);
    }
    auto* list = new XPList(frame);
    list->setObjectName("LstFacTQ70");
    list->hide();
    auto* nameFrame = new XPFrame(QStringLiteral("Name on key"), frame);
    nameFrame->setObjectName("FRMNameStoreFactor");
    place(nameFrame, 120, 760, 1560, 600);
    auto* name = new XPText(nameFrame);
    name->setObjectName("TBNameStoreCFL");
    place(name, 120, 240, 1320, AltezzaNome);
    XPButton* store = pulsante(frame, "CMBSaveTQ70", QStringLiteral("Store On TQ70"));
    store->hide();
    XPButton* remove = pulsante(frame, "CMBDeleteTQ70", QStringLiteral("Delete From TQ70"));
    remove->setEnabled(false);
    remove->hide();
    place(frame, SinistraColonna, Margine + AltezzaNome + Intervallo, LarghezzaColonna, 1500);
    frame->hide();

    if (QWidget* bar = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), this)) {
        bar->setObjectName("PBStoreCFLOnVR41");
        place(bar, SinistraColonna, Margine, LarghezzaColonna, AltezzaNome);
        bar->hide();
    }
    XPButton* abort = pulsante(this, "CMBAbort", QStringLiteral("Abort"));
    abort->hide();
}

void FrmLoadSave::disponiColonna() {
    // The column starts below the name box's place, also when the box is hidden.
    int top = Margine + AltezzaNome + Intervallo;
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
