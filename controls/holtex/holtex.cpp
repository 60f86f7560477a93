/*
 * Implements a label widget that draws a shaded panel into an off-screen surface and lays a
 * centred caption over it when painting. Setters store into props_, announce the change through
 * Notify, then redraw or start the timer. VisualizzaEtichetta is the central drawing step: it fits
 * the surface to the widget, draws the panel for the current phase and places the caption, and
 * paintEvent only copies the result. For styles 1 to 6 the timer can advance the phase and animate
 * the colours. Access by name goes through kPut, and access by identifier first turns the number
 * into a name through kDispatch.
 */
#include "controls/holtex/holtex.h"

#include "controls/common/dispatch_table.h"
#include "controls/common/ole_color.h"
#include "controls/common/property_value.h"
#include "controls/common/put_table.h"
#include "controls/common/var_rules.h"
#include "controls/holtex/holtex_dispids.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>
#include <limits>

namespace {

using controls::PutWith;
using controls::ToFont;
using controls::ToInteger;
using controls::ToLong;
using controls::ToOleColor;
using controls::ToText;

// PutById and GetById use this table only to get a name and then look that name up in kPut. A name
// that is here but not in kPut, or spelled differently there, would be found by identifier and
// still fail.
constexpr controls::DispatchEntry kDispatch[] = {
    {holtex::dispid::Font, "Font"},
    {holtex::dispid::TimerColore, "TimerColore"},
    {holtex::dispid::RaggioEtichetta, "RaggioEtichetta"},
    {holtex::dispid::Caption, "Caption"},
    {holtex::dispid::ColoreCaption, "ColoreCaption"},
    {holtex::dispid::ColoreSfondo, "ColoreSfondo"},
    {holtex::dispid::ColoreEtichetta, "ColoreEtichetta"},
    {holtex::dispid::DimBordo, "DimBordo"},
    {holtex::dispid::ColoreBordo, "ColoreBordo"},
    {holtex::dispid::ColorBegin, "ColorBegin"},
    {holtex::dispid::ColorEnd, "ColorEnd"},
    {holtex::dispid::Style, "Style"},
};

// Pairs a property name with a value converter and the setter that receives the result. Get also
// passes these names to property(), so they have to match the Qt property names. RaggioEtichetta
// is converted as a long although it is stored in 16 bits, which leaves the range check to its
// setter.
constexpr controls::PutEntry<Holtex> kPut[] = {
    {"Font", PutWith<ToFont, &Holtex::SetFont, Holtex>},
    {"TimerColore", PutWith<ToLong, &Holtex::SetTimerColore, Holtex>},
    {"RaggioEtichetta", PutWith<ToLong, &Holtex::SetRaggioEtichetta, Holtex>},
    {"Caption", PutWith<ToText, &Holtex::SetCaption, Holtex>},
    {"ColoreCaption", PutWith<ToOleColor, &Holtex::SetColoreCaption, Holtex>},
    {"ColoreSfondo", PutWith<ToOleColor, &Holtex::SetColoreSfondo, Holtex>},
    {"ColoreEtichetta", PutWith<ToOleColor, &Holtex::SetColoreEtichetta, Holtex>},
    {"DimBordo", PutWith<ToInteger, &Holtex::SetDimBordo, Holtex>},
    {"ColoreBordo", PutWith<ToOleColor, &Holtex::SetColoreBordo, Holtex>},
    {"ColorBegin", PutWith<ToOleColor, &Holtex::SetColorBegin, Holtex>},
    {"ColorEnd", PutWith<ToOleColor, &Holtex::SetColorEnd, Holtex>},
    {"Style", PutWith<ToLong, &Holtex::SetStyle, Holtex>},
};

// Decides whether the timer may run. VisualizzaEtichetta stops the cycling for a style outside 1
// to 6, and SetTimerColore replaces such a style before it starts the timer.
bool CyclingStyle(int32_t style) {
    return style >= 1 && style <= 6;
}

/// A screen reader meets the control as the label it is: Qt would make a plain widget a filler
/// that a reader passes by. Its name is the caption (`UpdateAccessibleName`).
QAccessibleInterface* AccessibleLabel(const QString& className, QObject* object) {
    // Qt offers objects of other classes to this factory too, and null lets it go on looking
    // elsewhere. The isWidgetType test has to come before the static_cast.
    if (className == QLatin1String("Holtex") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    return nullptr;
}

} // namespace

Holtex::Holtex(QWidget* parent) : QWidget(parent) {
    // The static local runs the installation once per process, with the first control created,
    // however many follow.
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleLabel);
        return true;
    }();
    Q_UNUSED(accessible);
    // Qt no longer clears the background before painting, so paintEvent must cover the whole
    // widget. That is why the surface has to keep the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.SetPalette(palette());
    surface_.Resize(width(), height());
    label_.SetForeColor(controls::ToQColor(controls::kButtonText, palette()));
    connect(&timer_, &QTimer::timeout, this, &Holtex::Tick);
    // The control draws once with its all-zero state; the initialisation redraws.
    VisualizzaEtichetta();
    InitProperties();
}

void Holtex::InitProperties() {
    SetFont(AmbientFont());
    SetCaption(AmbientDisplayName());
    // The rest by direct store, without drawing: the caption label keeps the display name
    // until the next drawing.
    const QFont font = props_.Font;
    // This assignment resets the whole property set, including the caption just set, so the font
    // is saved before it and put back after it.
    props_ = holtex::HoltexProps{};
    props_.Font = font;
    UpdateAccessibleName();
}

// Read afresh on each call: the parent's font now, or the application's when there is no parent.
// SaveProperties compares with it and LoadProperties falls back on it.
QFont Holtex::AmbientFont() const {
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// The site's name for the control: the host names its controls with setObjectName.
QString Holtex::AmbientDisplayName() const {
    return objectName();
}

// Setters call this after storing and before drawing, so a connected slot reads the new value
// while the surface may still show the old picture.
void Holtex::Notify(const char* name) {
    emit PropertyChanged(QString::fromLatin1(name));
}

void Holtex::UpdateAccessibleName() {
    const QString caption = controls::PlainCaption(props_.Caption);
    setAccessibleName(caption);
}

// Qt holds back the resize event of a hidden control until it is shown, so the surface follows
// the control's size whenever it draws; a drawing of the whole label is what a resize does.
void Holtex::SyncSurfaceSize() {
    surface_.Resize(width(), height());
}

// While the timer runs, VisualizzaEtichetta paints over the last frame without clearing. Setters
// whose change can uncover part of that frame, such as a new radius or style, call this first so
// that no remains show.
void Holtex::Clear() {
    SyncSurfaceSize();
    surface_.Cls();
}

// ---- setters ----

void Holtex::SetFont(const QFont& font) {
    props_.Font = font;
    // The label needs the new font before the redraw below, because the caption is centred by its
    // measured size.
    label_.SetFont(font);
    setFont(font);
    Notify("Font");
    VisualizzaEtichetta();
}

bool Holtex::SetTimerColore(int32_t milliseconds) {
    // The lowest 32-bit value has no positive counterpart, and std::abs on it is undefined. Other
    // negative values are accepted and lose their sign, so -250 is stored as 250.
    if (milliseconds == std::numeric_limits<int32_t>::min())
        return false;
    props_.TimerColore = std::abs(milliseconds);
    Notify("TimerColore");
    cycle_.PassoFase = 1;
    if (props_.TimerColore > 0) {
        // SetStyle redraws, and a redraw in a style that CyclingStyle rejects calls StopCycling,
        // which sets TimerColore to 0. The style set here must therefore be a cycling one, or the
        // interval would be lost before the start below reads it.
        if (!CyclingStyle(props_.Style))
            SetStyle(holtex::Round_Shaded);
        timer_.start(props_.TimerColore);
    } else {
        // Stopping comes before drawing, so that the still picture is drawn on a cleared surface
        // at phase 0.
        StopCycling();
        VisualizzaEtichetta();
    }
    return true;
}

void Holtex::putTimerColore(int milliseconds) {
    if (!SetTimerColore(milliseconds))
        qWarning("Holtex: TimerColore %d has no 32-bit absolute value; nothing is stored",
                 milliseconds);
}

bool Holtex::SetRaggioEtichetta(int32_t pixels) {
    // -32768 is refused along with the larger numbers, because its absolute value, 32768, does not
    // fit in 16 bits. The test comes before anything is stored or announced.
    if (pixels < -32767 || pixels > 32767)
        return false;
    props_.RaggioEtichetta = static_cast<int16_t>(std::abs(pixels));
    Notify("RaggioEtichetta");
    Clear();
    VisualizzaEtichetta();
    return true;
}

void Holtex::putRaggioEtichetta(int pixels) {
    if (!SetRaggioEtichetta(pixels))
        qWarning("Holtex: RaggioEtichetta %d overflows a 16-bit integer; nothing is stored",
                 pixels);
}

// The panel is not redrawn: the text is painted over the surface in paintEvent and is not part of
// it, so placing the label again is enough.
void Holtex::SetCaption(const QString& caption) {
    props_.Caption = caption;
    Notify("Caption");
    VisualizzaCaption();
    UpdateAccessibleName();
}

void Holtex::SetColoreCaption(int32_t color) {
    props_.ColoreCaption = color;
    Notify("ColoreCaption");
    Clear();
    VisualizzaEtichetta();
}

void Holtex::SetColoreSfondo(int32_t color) {
    props_.ColoreSfondo = color;
    Notify("ColoreSfondo");
    Clear();
    VisualizzaEtichetta();
}

void Holtex::SetColoreEtichetta(int32_t color) {
    props_.ColoreEtichetta = color;
    Notify("ColoreEtichetta");
    Clear();
    VisualizzaEtichetta();
}

bool Holtex::SetDimBordo(int32_t pixels) {
    // The range test has to come before the narrowing cast, which would turn 40000 into -25536.
    // Unlike the radius, -32768 passes, since no absolute value is taken here.
    if (pixels < std::numeric_limits<int16_t>::min() ||
        pixels > std::numeric_limits<int16_t>::max())
        return false;
    props_.DimBordo = controls::MaxVar<int16_t>(static_cast<int16_t>(pixels), 1);
    Notify("DimBordo");
    VisualizzaEtichetta();
    return true;
}

void Holtex::putDimBordo(int pixels) {
    if (!SetDimBordo(pixels))
        qWarning("Holtex: DimBordo %d overflows a 16-bit integer; nothing is stored", pixels);
}

void Holtex::SetColoreBordo(int32_t color) {
    props_.ColoreBordo = color;
    Notify("ColoreBordo");
    VisualizzaEtichetta();
}

void Holtex::SetColorBegin(int32_t color) {
    props_.ColorBegin = color;
    Notify("ColorBegin");
    VisualizzaEtichetta();
}

void Holtex::SetColorEnd(int32_t color) {
    props_.ColorEnd = color;
    Notify("ColorEnd");
    VisualizzaEtichetta();
}

// The phase restarts so that the new style begins its cycle at 0. Moving to a style outside 1 to 6
// also stops the timer and sets TimerColore to 0 through the redraw, so going back to a cycling
// style does not resume the animation until TimerColore is set again.
void Holtex::SetStyle(int32_t style) {
    props_.Style = style;
    cycle_.Fase = 0;
    Notify("Style");
    Clear();
    VisualizzaEtichetta();
}

// ---- by name and by identifier ----

bool Holtex::Put(const QString& name, const QVariant& value) {
    const auto* entry = controls::FindPut<Holtex>(kPut, name);
    if (!entry) {
        qWarning("Holtex has no property %s", qPrintable(name));
        return false;
    }
    // False here means that either the converter or the setter refused the value; the warning
    // covers both.
    if (entry->put(*this, value))
        return true;
    qWarning("Holtex: %s cannot take the value given; nothing is stored", entry->name);
    return false;
}

// The lookup in kPut limits reading to the control's own properties; inherited ones such as width
// give an invalid QVariant, as an unknown name does.
QVariant Holtex::Get(const QString& name) const {
    const auto* entry = controls::FindPut<Holtex>(kPut, name);
    return entry ? property(entry->name) : QVariant();
}

QString Holtex::PropertyNameOfDispId(int dispId) {
    return controls::NameOfDispId(kDispatch, dispId);
}

// After the identifier is resolved, the value takes the same path as a put by name, with the same
// conversions and checks.
bool Holtex::PutById(int dispId, const QVariant& value) {
    const QString name = PropertyNameOfDispId(dispId);
    if (name.isEmpty()) {
        qWarning("Holtex has no property with dispatch identifier 0x%X", unsigned(dispId));
        return false;
    }
    return Put(name, value);
}

QVariant Holtex::GetById(int dispId) const {
    const QString name = PropertyNameOfDispId(dispId);
    return name.isEmpty() ? QVariant() : Get(name);
}

// ---- persistence ----

QVariantMap Holtex::SaveProperties() {
    // While this flag is set, resizeEvent adjusts the surface but does not redraw the label.
    inSalvataggio_ = true;
    const holtex::HoltexProps defaults;
    QVariantMap bag;
    // Caption and Font have no constant default. They are measured against the object name and the
    // parent's font at the time of saving, the same sources LoadProperties uses for a missing
    // entry.
    controls::WriteProperty(bag, "Caption", props_.Caption, AmbientDisplayName());
    controls::WriteProperty(bag, "ColoreCaption", props_.ColoreCaption, defaults.ColoreCaption);
    controls::WriteProperty(bag, "ColoreSfondo", props_.ColoreSfondo, defaults.ColoreSfondo);
    controls::WriteProperty(bag, "ColoreEtichetta", props_.ColoreEtichetta,
                            defaults.ColoreEtichetta);
    controls::WriteProperty(bag, "Font", props_.Font, AmbientFont());
    controls::WriteProperty(bag, "ColorBegin", props_.ColorBegin, defaults.ColorBegin);
    controls::WriteProperty(bag, "ColorEnd", props_.ColorEnd, defaults.ColorEnd);
    controls::WriteProperty(bag, "ColoreBordo", props_.ColoreBordo, defaults.ColoreBordo);
    controls::WriteProperty(bag, "RaggioEtichetta", props_.RaggioEtichetta,
                            defaults.RaggioEtichetta);
    controls::WriteProperty(bag, "DimBordo", props_.DimBordo, defaults.DimBordo);
    controls::WriteProperty(bag, "Style", props_.Style, defaults.Style);
    controls::WriteProperty(bag, "TimerColore", props_.TimerColore, defaults.TimerColore);
    inSalvataggio_ = false;
    return bag;
}

void Holtex::LoadProperties(const QVariantMap& bag) {
    using controls::ReadProperty;
    const holtex::HoltexProps defaults;
    SetFont(ReadProperty(bag, "Font", AmbientFont(), ToFont));
    SetCaption(ReadProperty(bag, "Caption", AmbientDisplayName(), ToText));
    // These three colours are stored directly, without a notification or a drawing of their own;
    // the setters called after them draw with the new values.
    props_.ColoreCaption = ReadProperty(bag, "ColoreCaption", defaults.ColoreCaption, ToOleColor);
    props_.ColoreSfondo = ReadProperty(bag, "ColoreSfondo", defaults.ColoreSfondo, ToOleColor);
    props_.ColoreEtichetta =
        ReadProperty(bag, "ColoreEtichetta", defaults.ColoreEtichetta, ToOleColor);
    SetColorBegin(ReadProperty(bag, "ColorBegin", defaults.ColorBegin, ToOleColor));
    SetColorEnd(ReadProperty(bag, "ColorEnd", defaults.ColorEnd, ToOleColor));
    SetColoreBordo(ReadProperty(bag, "ColoreBordo", defaults.ColoreBordo, ToOleColor));
    // A 16-bit value can still be -32768, the one the setter refuses. The radius then keeps what
    // it had before loading, which need not be the default.
    const int16_t radius =
        ReadProperty(bag, "RaggioEtichetta", defaults.RaggioEtichetta, ToInteger);
    if (!SetRaggioEtichetta(radius))
        qWarning("Holtex: saved RaggioEtichetta %d overflows; it stays %d", int(radius),
                 int(props_.RaggioEtichetta));
    SetDimBordo(ReadProperty(bag, "DimBordo", defaults.DimBordo, ToInteger));
    SetStyle(ReadProperty(bag, "Style", defaults.Style, ToLong));
    // The timer is restored after the style, so a saved style 3 with an interval of 200 just
    // starts cycling. With a style outside 1 to 6 in place, a positive interval would switch the
    // style instead.
    const int32_t timer = ReadProperty(bag, "TimerColore", defaults.TimerColore, ToLong);
    if (!SetTimerColore(timer))
        qWarning("Holtex: saved TimerColore %d has no absolute value; it stays %d", int(timer),
                 int(props_.TimerColore));
}

// ---- drawing ----

void Holtex::StopCycling() {
    timer_.stop();
    // Setting the interval of a stopped timer does not start it. Phase, interval and property are
    // reset together, so a stopped control reads back TimerColore 0.
    timer_.setInterval(0);
    cycle_.Fase = 0;
    props_.TimerColore = 0;
}

void Holtex::VisualizzaEtichetta() {
    SyncSurfaceSize();
    // This must come before the isActive test: when the style no longer cycles, the timer is
    // stopped here and the branch below then clears the last animated frame.
    if (!CyclingStyle(props_.Style))
        StopCycling();
    // While colour cycling runs, each frame is painted over the previous one.
    if (!timer_.isActive()) {
        surface_.Cls();
        surface_.SetBackColor(props_.ColoreSfondo);
    }
    holtex::DrawPanel(surface_, props_, cycle_);
    VisualizzaCaption();
}

void Holtex::VisualizzaCaption() {
    label_.SetText(props_.Caption);
    // The size is only right once text and font are set. With a width of 100 and text 31 wide, 50
    // - 15.5 = 34.5 goes to RoundToInt; text 120 wide gives -10, so it overhangs equally on both
    // sides.
    const QSize size = label_.TextSize();
    label_.Move(controls::RoundToInt(width() / 2.0 - size.width() / 2.0),
                controls::RoundToInt(height() / 2.0 - size.height() / 2.0));
    label_.SetForeColor(controls::ToQColor(props_.ColoreCaption, palette()));
    update();
}

// Draws first and advances afterwards, so the first tick after a start at phase 0 shows phase 0
// itself.
void Holtex::Tick() {
    VisualizzaEtichetta();
    cycle_.Fase += cycle_.PassoFase;
}

// Draws just this one element onto the surface as it stands, without clearing it or placing the
// caption. With the timer stopped, the next VisualizzaEtichetta wipes the result.
void Holtex::GradConcentrica(int rx, int ry, bool bordo) {
    SyncSurfaceSize();
    holtex::GradConcentrica(surface_, props_, cycle_, rx, ry, bordo);
    update();
}

void Holtex::GradLineareOrizzontale(int rx1, int ry1, bool bordo) {
    SyncSurfaceSize();
    holtex::GradLineareOrizzontale(surface_, props_, cycle_, rx1, ry1, bordo);
    update();
}

// The third argument is accepted but has no effect on the drawing.
void Holtex::DisegnaColoreEtichetta(int rx, int ry, int) {
    SyncSurfaceSize();
    holtex::DisegnaColoreEtichetta(surface_, props_, rx, ry);
    update();
}

void Holtex::DisegnaBordoQuadrato(int colore1, int colore2, int colore3, int colore4) {
    SyncSurfaceSize();
    holtex::DisegnaBordoQuadrato(surface_, props_, colore1, colore2, colore3, colore4);
    update();
}

// The surface goes first and the caption over it. Nothing is computed here, so a change shows only
// after the surface or label is updated and update() has been called.
void Holtex::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_.Image());
    label_.Draw(p);
}

// The surface takes the new size even during a save; only the redraw is held back then.
void Holtex::resizeEvent(QResizeEvent*) {
    SyncSurfaceSize();
    if (!inSalvataggio_)
        VisualizzaEtichetta();
}

void Holtex::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        surface_.SetPalette(palette());
        // The label holds a resolved colour, not the OLE number, so a system colour has to be
        // looked up again in the new palette.
        label_.SetForeColor(controls::ToQColor(props_.ColoreCaption, palette()));
        update();
    }
    QWidget::changeEvent(event);
}

// The caption label is part of the control's surface, so a click on it is a click on the
// control.
void Holtex::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is down sets this to false, so that sequence does
    // not end in a click.
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void Holtex::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press followed by a left release inside the widget; dragging out before
    // letting go cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    // The signal comes last, with pressed_ already reset and the base handler done, so a slot that
    // opens a dialog leaves no half-handled release behind.
    if (click)
        emit Click();
}
