/*
 * Builds the splash window and runs the program's start-up loading inside its constructor. The
 * constructor creates the widgets, the socket and the timer, then calls `FormLoad`, and only
 * afterwards records the window for `Istanza`. Showing the window starts the timer, whose timeout
 * calls the `showMain` callback, so the main window comes up from the event loop with loading
 * already done.
 */
#include "core/init_form.h"

#include "core/globals.h"
#include "core/measure_passage.h"
#include "core/par_stand_check.h"
#include "core/par_stand_file.h"
#include "core/startup.h"
#include "core/startup_loads.h"
#include "core/temporary_folder.h"
#include "core/window_style.h"
#include "platform/control_registry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

namespace {

// Our own splash artwork: a receiver-blue field with a spectrum trace.
QPixmap splashPicture(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(16, 40, 96));
    sky.setColorAt(1, QColor(40, 110, 180));
    p.fillRect(picture.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(250, 220, 60), 2));
    QPainterPath trace;
    const int w = size.width();
    const int base = size.height() * 3 / 4;
    trace.moveTo(0, base);
    for (int x = 0; x <= w; x += 4) {
        // The height is a fixed pattern of 0 to 22 pixels, with 40 more at each multiple of 60. At
        // x = 4 it is 148 % 23 = 10; at x = 60 it is 12 + 40 = 52, so with a height of 160 the
        // base is 120 and the line rises to y = 68. The step of 4 divides 60, so no tall peak is
        // skipped.
        const int peak = ((x * 37) % 23) + ((x % 60 == 0) ? 40 : 0);
        trace.lineTo(x, base - peak);
    }
    p.drawPath(trace);
    return picture;
}

// Returns a reference, so the constructor and the destructor assign the one stored pointer through
// it.
InitForm*& istanza() {
    static InitForm* finestra = nullptr;
    return finestra;
}

} // namespace

QPixmap SplashPicture() {
    return splashPicture(QSize(420, 160));
}

InitForm::InitForm(QString executablePath, QString workingFolder, std::function<void()> showMain)
    : executablePath_(std::move(executablePath)), workingFolder_(std::move(workingFolder)),
      showMain_(std::move(showMain)) {
    setObjectName("InitForm");
    setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName("PanInitForm");
    auto* panelLayout = new QVBoxLayout(panel);
    for (int i = 0; i < 2; ++i) {
        label1_[i] = platform::CreateControl("Pro_Holtex.Holtex", panel);
        // Without the label library the splash still starts, only without its texts.
        if (!label1_[i])
            label1_[i] = new QWidget(panel);
        label1_[i]->setObjectName("Label1");
        label1_[i]->setProperty("Index", i);
        label1_[i]->setMinimumHeight(i == 0 ? 48 : 28);
        panelLayout->addWidget(label1_[i]);
    }
    picture1_ = new QLabel(panel);
    picture1_->setObjectName("Picture1");
    picture1_->setAccessibleName(QStringLiteral("Logo"));
    picture1_->setPixmap(SplashPicture());
    panelLayout->addWidget(picture1_);
    layout->addWidget(panel);

    winsock1_ = new QTcpSocket(this);
    winsock1_->setObjectName("Winsock1");

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(200);
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &InitForm::Timer1Timer);

    // Must follow the creation of the labels, because `InizializzaInitForm` writes their captions.
    // Code run by the loading cannot yet reach this window through `Istanza`.
    FormLoad();
    // Only a loaded window: a load that ends the program leaves none behind.
    istanza() = this;
}

// The title comes first, since the message boxes, the label and the window caption all take it
// from `g::TitoloProgramma`. The file name is set before `CaricaFileEPN`, whose path is built from
// it: `DirBase` + "Panels/Untitled.EPN".
void InitForm::FormLoad() {
    g::TitoloProgramma = DetTitoloProgramma(executablePath_);
    // A message box without a title of its own carries the program's.
    QCoreApplication::setApplicationName(g::TitoloProgramma);
    InizializzaInitForm();
    PreparaCartellaTemporanea();
    RiprendiSpostamentiInterrotti();
    AwaitStartupLoads();
    g::NomeFileEPN = QStringLiteral("Untitled") + "." + "EPN";
    CaricaFileEPN(g::DirBase + "Panels/" + g::NomeFileEPN);
    ControllaParStand();
    LeggiDatiSetup();
    ImpostaAspettoForm(this);
}

void InitForm::InizializzaInitForm() {
    move(0, 0);
    g::VersioneProgramma =
        DetVersioneProgramma(PROJECT_VERSION_MAJOR, PROJECT_VERSION_MINOR, PROJECT_VERSION_PATCH);
    // On the plain `QWidget` fallback this only stores a dynamic property, so no test for the
    // label library is needed here.
    label1_[0]->setProperty("Caption", g::TitoloProgramma);
    label1_[1]->setProperty("Caption", "Rel. " + g::VersioneProgramma);
    setWindowTitle(g::TitoloProgramma);
    InizializzaCostanti(workingFolder_);
}

InitForm::~InitForm() {
    // Clears the pointer only if it is this window's own, so destroying another instance leaves
    // the recorded one reachable.
    if (istanza() == this)
        istanza() = nullptr;
}

InitForm* InitForm::Istanza() {
    return istanza();
}

void InitForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The 200 ms count from the showing, not from construction, so the time spent loading does not
    // shorten them.
    timer1_->start();
}

void InitForm::Timer1Timer() {
    timer1_->stop();
    // Calling an empty `std::function` would throw, so a splash built without a callback simply
    // does nothing here.
    if (showMain_)
        showMain_();
}

} // namespace core
