/*
 * Keeps a bar up to date on an off-screen surface and copies that surface to the window when Qt
 * asks for a paint. Setters store into props_, announce the change and then start whatever drawing
 * it needs: a new Value draws just the difference, while a new range, style or background starts
 * the bar afresh. Bar drawing goes through Pass, which hands props_ and state_ to
 * dravin::DrawingPass and runs timer_ as the result says. Access by identifier is turned into
 * access by name, and from there into the setters.
 */
#include "controls/dravin/dravin.h"

#include "controls/common/dispatch_table.h"
#include "controls/common/ole_color.h"
#include "controls/common/property_value.h"
#include "controls/common/put_table.h"
#include "controls/common/var_rules.h"
#include "controls/dravin/dravin_dispids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <cstdlib>

namespace {

using controls::MaxVar;
using controls::MinVar;

// PutById and GetById take the name found here to kPut, so a name must be spelt the same in both
// tables.
constexpr controls::DispatchEntry kDispatch[] = {
    {dravin::dispid::Font, "Font"},
    {dravin::dispid::Caption, "Caption"},
    {dravin::dispid::TimeOutMax, "TimeOutMax"},
    {dravin::dispid::ColoreLivMax, "ColoreLivMax"},
    {dravin::dispid::ColoreSfondo, "ColoreSfondo"},
    {dravin::dispid::Style, "Style"},
    {dravin::dispid::Color1, "Color1"},
    {dravin::dispid::Color2, "Color2"},
    {dravin::dispid::Color3, "Color3"},
    {dravin::dispid::Color4, "Color4"},
    {dravin::dispid::Color5, "Color5"},
    {dravin::dispid::Value, "Value"},
    {dravin::dispid::ValueMax, "ValueMax"},
    {dravin::dispid::ValueMin, "ValueMin"},
};

/// Seconds on a monotonic clock: a pending drop waits its hold time whatever the wall clock does.
double NowSeconds() {
    // Started by the first call and shared by all bars of the process; the times are useful only
    // when compared with each other.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() / 1e9;
}

// The stop is a template argument so that SetColor, which takes two arguments, fits a table entry
// that passes one value.
template <int Stop> bool PutColor(Dravin& d, const QVariant& value) {
    const std::optional<int32_t> color = controls::ToOleColor(value);
    if (!color)
        return false;
    d.SetColor(Stop, *color);
    return true;
}

using controls::PutWith;
using controls::ToFont;
using controls::ToInteger;
using controls::ToLong;
using controls::ToOleColor;
using controls::ToSingle;
using controls::ToText;

// Get looks names up here too, so a property without an entry, such as Visible, can be reached
// through Qt's property calls but not through Put or Get.
constexpr controls::PutEntry<Dravin> kPut[] = {
    {"Font", PutWith<ToFont, &Dravin::SetFont, Dravin>},
    {"Caption", PutWith<ToText, &Dravin::SetCaption, Dravin>},
    {"TimeOutMax", PutWith<ToInteger, &Dravin::SetTimeOutMax, Dravin>},
    {"ColoreLivMax", PutWith<ToOleColor, &Dravin::SetColoreLivMax, Dravin>},
    {"ColoreSfondo", PutWith<ToOleColor, &Dravin::SetColoreSfondo, Dravin>},
    {"Style", PutWith<ToLong, &Dravin::SetStyle, Dravin>},
    {"Color1", PutColor<1>},
    {"Color2", PutColor<2>},
    {"Color3", PutColor<3>},
    {"Color4", PutColor<4>},
    {"Color5", PutColor<5>},
    {"Value", PutWith<ToSingle, &Dravin::SetValue, Dravin>},
    {"ValueMax", PutWith<ToSingle, &Dravin::SetValueMax, Dravin>},
    {"ValueMin", PutWith<ToSingle, &Dravin::SetValueMin, Dravin>},
};

/// The pixel a drawn coordinate lands on.
int Pixel(float coordinate) {
    return controls::RoundToInt(coordinate);
}

// Compared in pixels, not as floats: an edge moving from 10.2 to 10.4 stays on pixel 10 and needs
// no repaint.
bool StessoRett(const dravin::MarkerRect& a, const dravin::MarkerRect& b) {
    return Pixel(a.X1) == Pixel(b.X1) && Pixel(a.Y1) == Pixel(b.Y1) && Pixel(a.X2) == Pixel(b.X2) &&
           Pixel(a.Y2) == Pixel(b.Y2);
}

/// True when a pass changed what is drawn: the bar's end or the marker's place, in pixels.
bool BarraCambiata(const dravin::BarState& prima, const dravin::BarState& dopo) {
    return Pixel(prima.LivPrec[0]) != Pixel(dopo.LivPrec[0]) ||
           Pixel(prima.LivPrec[1]) != Pixel(dopo.LivPrec[1]) ||
           !StessoRett(prima.RettLivMaxDisegnato, dopo.RettLivMaxDisegnato);
}

} // namespace

Dravin::Dravin(QWidget* parent) : QWidget(parent) {
    // Qt need not clear the background first, because paintEvent covers the control with the
    // surface image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.SetPalette(palette());
    surface_.SetBackColor(props_.ColoreSfondo);
    surface_.Resize(width(), height());
    label_.SetForeColor(controls::ToQColor(controls::kButtonText, palette()));
    timer_.setInterval(0);
    // The timer is not started here; Pass starts it when a peak has to wait for its drop.
    connect(&timer_, &QTimer::timeout, this, &Dravin::DropTick);
    InitProperties();
}

void Dravin::InitProperties() {
    // Everything else keeps the defaults it was built with, without drawing.
    SetFont(AmbientFont());
}

QFont Dravin::AmbientFont() const {
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// The site's name for the control: the host names its controls with setObjectName.
QString Dravin::AmbientDisplayName() const {
    return objectName();
}

// Setters call this after storing but before their own redraw, and also when the value is the same
// as before. A handler therefore reads the new property while the old picture may still be on
// screen.
void Dravin::Notify(const char* name) {
    emit PropertyChanged(QString::fromLatin1(name));
}

void Dravin::UpdateAccessibleName() {
    const QString caption = controls::PlainCaption(props_.Caption);
    setAccessibleName(caption);
}

// Qt holds back the resize event of a hidden control until it is shown, so a new size gets the
// full redraw of a resize as soon as the control draws at that size, and only once.
void Dravin::FollowSize() {
    // handledSize_ starts as an invalid size, so the first call gets past this test. Both
    // resizeEvent and Pass come here, and whichever is first does the work.
    if (size() == handledSize_)
        return;
    // Recorded before the redraw: FullRedraw leads back here through Pass, and the nested call
    // must find the size already handled.
    handledSize_ = size();
    surface_.Resize(width(), height());
    // The caption keeps its place until Caption or Font is set again.
    if (!inSalvataggio_)
        FullRedraw();
}

// ---- setters ----

void Dravin::SetFont(const QFont& font) {
    props_.Font = font;
    label_.SetFont(font);
    setFont(font);
    Notify("Font");
    VisualizzaCaption();
}

void Dravin::SetCaption(const QString& caption) {
    props_.Caption = caption;
    Notify("Caption");
    VisualizzaCaption();
    UpdateAccessibleName();
}

bool Dravin::SetTimeOutMax(int milliseconds) {
    // -32768 has no 16-bit absolute value.
    if (milliseconds < -32767 || milliseconds > 32767)
        return false;
    // The absolute value is at most 32767 after the check, so the cast loses nothing; -500 is
    // stored as 500.
    props_.TimeOutMax = static_cast<int16_t>(std::abs(milliseconds));
    Notify("TimeOutMax");
    // Whether a marker is drawn depends on the hold time, so the bar starts afresh with its
    // current length as the peak.
    FullRedraw();
    return true;
}

void Dravin::putTimeOutMax(int milliseconds) {
    if (!SetTimeOutMax(milliseconds))
        qWarning("Dravin: TimeOutMax %d overflows a 16-bit integer; nothing is stored",
                 milliseconds);
}

void Dravin::SetColoreLivMax(int32_t color) {
    props_.ColoreLivMax = color;
    Notify("ColoreLivMax");
}

void Dravin::SetColoreSfondo(int32_t color) {
    props_.ColoreSfondo = color;
    Notify("ColoreSfondo");
    FullRedraw();
}

void Dravin::SetStyle(int32_t style) {
    props_.Style = style;
    Notify("Style");
    // A bar drawn along the other axis or from the other end must be cleared away first.
    FullRedraw();
}

void Dravin::SetColor(int stop, int32_t color) {
    if (stop < 1 || stop > 5)
        return;
    // Stops count from 1 and the array from 0; a stop outside 1 .. 5 has already returned without
    // a notice.
    props_.Color[static_cast<size_t>(stop - 1)] = color;
    static constexpr const char* names[] = {"Color1", "Color2", "Color3", "Color4", "Color5"};
    Notify(names[stop - 1]);
    // Makes the next pass paint the whole length. Without it the pass would cover the stretch from
    // the old end to the new one, which is empty when the value has not changed.
    state_.BarraDisegnata = false;
    VisualizzaProgresBar();
}

void Dravin::SetValue(float value) {
    // In a range of 0 .. 100, 130 becomes 100 and -5 becomes 0. Not-a-number fails the comparison
    // in MinVar and so becomes ValueMax.
    props_.Value = MaxVar(MinVar(value, props_.ValueMax), props_.ValueMin);
    Notify("Value");
    VisualizzaProgresBar();
}

void Dravin::SetValueMax(float value) {
    // The negated test also catches not-a-number, which takes the fallback of 100 like a value at
    // or below ValueMin.
    if (!(value > props_.ValueMin))
        value = 100.0f;
    // The value is pulled down while the old maximum still stands: with Value 80, a new maximum of
    // 50 first sets Value to 50. Listeners hear of Value before ValueMax.
    if (props_.Value >= value)
        SetValue(value);
    props_.ValueMax = value;
    Notify("ValueMax");
    FullRedraw();
}

void Dravin::SetValueMin(float value) {
    if (value >= props_.ValueMax)
        value = -100.0f;
    // The mirror of SetValueMax: with Value 10, a new minimum of 30 first raises Value to 30.
    if (props_.Value <= value)
        SetValue(value);
    props_.ValueMin = value;
    Notify("ValueMin");
    FullRedraw();
}

// ---- by name and by identifier ----

bool Dravin::Put(const QString& name, const QVariant& value) {
    const auto* entry = controls::FindPut<Dravin>(kPut, name);
    if (!entry) {
        qWarning("Dravin has no property %s", qPrintable(name));
        return false;
    }
    if (entry->put(*this, value))
        return true;
    // The put function reports a failed conversion or a refusing setter with false.
    qWarning("Dravin: %s cannot take the value given; nothing is stored", entry->name);
    return false;
}

QVariant Dravin::Get(const QString& name) const {
    const auto* entry = controls::FindPut<Dravin>(kPut, name);
    // Read through the meta-object under the table's own spelling; an unknown name gives an
    // invalid QVariant.
    return entry ? property(entry->name) : QVariant();
}

QString Dravin::PropertyNameOfDispId(int dispId) {
    return controls::NameOfDispId(kDispatch, dispId);
}

bool Dravin::PutById(int dispId, const QVariant& value) {
    const QString name = PropertyNameOfDispId(dispId);
    // Tested here so that the warning can show the identifier, which Put would not know.
    if (name.isEmpty()) {
        qWarning("Dravin has no property with dispatch identifier 0x%X", unsigned(dispId));
        return false;
    }
    return Put(name, value);
}

QVariant Dravin::GetById(int dispId) const {
    const QString name = PropertyNameOfDispId(dispId);
    return name.isEmpty() ? QVariant() : Get(name);
}

// ---- persistence ----

QVariantMap Dravin::SaveProperties() {
    // While this is set, FollowSize takes over a new size without redrawing.
    inSalvataggio_ = true;
    const dravin::DravinProps defaults;
    QVariantMap bag;
    // Font and Caption are measured against the host's font and the control's object name, not
    // against fixed defaults. LoadProperties falls back on the same two, so a control left out of
    // the bag follows its host again; change both sides together.
    controls::WriteProperty(bag, "Font", props_.Font, AmbientFont());
    controls::WriteProperty(bag, "Caption", props_.Caption, AmbientDisplayName());
    controls::WriteProperty(bag, "ColoreLivMax", props_.ColoreLivMax, defaults.ColoreLivMax);
    controls::WriteProperty(bag, "ColoreSfondo", props_.ColoreSfondo, defaults.ColoreSfondo);
    controls::WriteProperty(bag, "Style", props_.Style, defaults.Style);
    controls::WriteProperty(bag, "TimeOutMax", props_.TimeOutMax, defaults.TimeOutMax);
    for (int i = 0; i < 5; ++i)
        controls::WriteProperty(bag, QStringLiteral("Color%1").arg(i + 1),
                                props_.Color[static_cast<size_t>(i)],
                                defaults.Color[static_cast<size_t>(i)]);
    controls::WriteProperty(bag, "Value", props_.Value, defaults.Value);
    controls::WriteProperty(bag, "ValueMax", props_.ValueMax, defaults.ValueMax);
    controls::WriteProperty(bag, "ValueMin", props_.ValueMin, defaults.ValueMin);
    inSalvataggio_ = false;
    return bag;
}

void Dravin::LoadProperties(const QVariantMap& bag) {
    using controls::ReadProperty;
    const dravin::DravinProps defaults;
    // The setters draw as they go, still with the old range and value; the redraw at the end
    // settles the picture.
    SetFont(ReadProperty(bag, "Font", AmbientFont(), controls::ToFont));
    SetCaption(ReadProperty(bag, "Caption", AmbientDisplayName(), controls::ToText));
    SetColoreLivMax(ReadProperty(bag, "ColoreLivMax", defaults.ColoreLivMax, controls::ToOleColor));
    SetColoreSfondo(ReadProperty(bag, "ColoreSfondo", defaults.ColoreSfondo, controls::ToOleColor));
    SetStyle(ReadProperty(bag, "Style", defaults.Style, controls::ToLong));
    // Stored as it was saved: a saved negative hold time stays negative (no marker).
    props_.TimeOutMax = ReadProperty(bag, "TimeOutMax", defaults.TimeOutMax, controls::ToInteger);
    for (int i = 0; i < 5; ++i)
        SetColor(i + 1, ReadProperty(bag, QStringLiteral("Color%1").arg(i + 1),
                                     defaults.Color[static_cast<size_t>(i)], controls::ToOleColor));
    // The range comes back as saved when it is a range; then the value, held within it.
    const float valueMin = ReadProperty(bag, "ValueMin", defaults.ValueMin, controls::ToSingle);
    const float valueMax = ReadProperty(bag, "ValueMax", defaults.ValueMax, controls::ToSingle);
    if (valueMin < valueMax) {
        // Stored directly, because the setters test each end against the other end's old value:
        // loading 200 .. 300 over -100 .. 100, SetValueMin(200) would fall back to -100.
        props_.ValueMin = valueMin;
        props_.ValueMax = valueMax;
    } else {
        qWarning("Dravin: saved range %g .. %g is empty; the default range is used",
                 double(valueMin), double(valueMax));
        props_.ValueMin = defaults.ValueMin;
        props_.ValueMax = defaults.ValueMax;
    }
    const float value = ReadProperty(bag, "Value", defaults.Value, controls::ToSingle);
    props_.Value = MaxVar(MinVar(value, props_.ValueMax), props_.ValueMin);
    // Needed for the hold time, range and value, which were stored without their setters.
    FullRedraw();
}

// ---- drawing ----

void Dravin::FullRedraw() {
    surface_.Resize(width(), height());
    surface_.Cls();
    surface_.SetBackColor(props_.ColoreSfondo);
    // The next pass then draws from the bar's origin and takes the current length as the peak, so
    // a held peak is forgotten.
    state_.BarraDisegnata = false;
    VisualizzaProgresBar();
}

void Dravin::Pass(int32_t stylePB) {
    // Comes before the copy of state_, since a new size runs a whole nested pass that changes it.
    FollowSize();
    const dravin::BarState prima = state_;
    // props_ is passed for writing too: an empty range is replaced in it.
    switch (dravin::DrawingPass(surface_, props_, state_, stylePB, NowSeconds())) {
    case dravin::DropTimer::Start:
        // Polls every millisecond; DropTick compares the clock with the release time, so the
        // interval is not the hold time.
        timer_.start(1);
        break;
    case dravin::DropTimer::Stop:
        timer_.stop();
        timer_.setInterval(0);
        break;
    case dravin::DropTimer::Unchanged:
        break;
    }
    // The bar redraws itself on each change, also inside a run that does not yield.
    if (!prima.BarraDisegnata || BarraCambiata(prima, state_))
        repaint();
}

// Draws in the direction given, which need not be the Style property; a horizontal or unknown
// direction is ignored.
void Dravin::GradLineareVerticale(int stylePB) {
    if (stylePB == dravin::Low_To_High || stylePB == dravin::High_To_Low)
        Pass(stylePB);
}

void Dravin::GradLineareOrizzontale(int stylePB) {
    if (stylePB == dravin::Left_To_Right || stylePB == dravin::Right_To_Left)
        Pass(stylePB);
}

void Dravin::VisualizzaProgresBar() {
    switch (props_.Style) {
    case dravin::Low_To_High:
    case dravin::High_To_Low:
        GradLineareVerticale(props_.Style);
        break;
    case dravin::Left_To_Right:
    case dravin::Right_To_Left:
        GradLineareOrizzontale(props_.Style);
        break;
    default:
        // An unknown style is stored like any other but draws no bar, so the window shows the
        // surface as it stands.
        update();
        break;
    }
}

void Dravin::DropTick() {
    // False until the hold time has run out, which leaves the timer running for the next try.
    if (dravin::PeakDrop(surface_, props_, state_, NowSeconds())) {
        timer_.stop();
        timer_.setInterval(0);
        update();
    }
}

void Dravin::VisualizzaCaption() {
    label_.SetText(props_.Caption);
    const QSize size = label_.TextSize();
    // A half pixel goes to the even neighbour: width 100 and text 31 give 34.5, so the caption
    // starts at 34. Text wider than the control gets a negative start and is cut on both sides.
    label_.Move(controls::RoundToInt(width() / 2.0 - size.width() / 2.0),
                controls::RoundToInt(height() / 2.0 - size.height() / 2.0));
    update();
}

QString Dravin::AboutText() {
    return QStringLiteral("Dravin: level and progress bar with peak hold.\n"
                          "Written for the Spectrane EMI receiver software.");
}

void Dravin::ShowAboutBox() {
    QMessageBox::information(this, QStringLiteral("Dravin"), AboutText());
}

void Dravin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The caption is drawn over the image and is not part of the surface, so partial bar drawing
    // cannot damage it.
    p.drawImage(0, 0, surface_.Image());
    label_.Draw(p);
}

void Dravin::resizeEvent(QResizeEvent*) {
    FollowSize();
}

void Dravin::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        // Colours taken from the palette have to be looked up again when it changes.
        surface_.SetPalette(palette());
        label_.SetForeColor(controls::ToQColor(controls::kButtonText, palette()));
        update();
    }
    QWidget::changeEvent(event);
}
