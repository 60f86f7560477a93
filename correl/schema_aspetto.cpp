/*
 * Loads the window's colour and style scheme and sets it on the controls of a form.
 * `CaricaSchemaAspetto` fills the default and the working copy first and then replaces the working
 * copy with what the file holds. `ApplicaSchemaForm` reads that working copy, so it must run after
 * the load. Controls are told apart by class name, and labels are handled by `applicaEtichetta`.
 */
#include "correl/schema_aspetto.h"

#include "controls/holtex/holtex_dispids.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "platform/control_registry.h"

#include <QWidget>
#include <cstring>
#include <optional>

namespace correl {

namespace {

// Colours keep red in the lowest byte: 255 is 0x0000FF and 12632319 is 0xC0C0FF.
constexpr int32_t Rosso = 255;
constexpr int32_t RosaChiaro = 12632319;

// The order of the fields is the layout that `SchemaDaBytes` reads, and their sizes add up to the
// record's 22 bytes; a change here needs the same change there.
QByteArray bytesDi(const SchemaAspettoRec& s) {
    core::RecordWriter out;
    out.i32(s.ColorBegin);
    out.i32(s.ColorEnd);
    out.i16(s.Style);
    out.i32(s.LabelColorBegin);
    out.i32(s.LabelColorEnd);
    out.i16(s.LabelStyle);
    out.i16(s.Ultimo);
    return out.data();
}

// Compares the exact class name, so a class derived from `tipo` does not match.
bool diTipo(const QWidget* w, const char* tipo) {
    return std::strcmp(w->metaObject()->className(), tipo) == 0;
}

void applicaEtichetta(QWidget* label, const SchemaAspettoRec& s) {
    using namespace holtex::dispid;
    platform::SetPropertyById(label, Style, s.LabelStyle);
    const bool segnale = label->objectName() == QLatin1String("LBErrore") ||
                         label->objectName() == QLatin1String("LBOverRange");
    // Styles 0, 7 and 8 draw one plain label colour instead of a gradient.
    const bool piatto = s.LabelStyle == 0 || s.LabelStyle == 7 || s.LabelStyle == 8;
    if (piatto) {
        // A plain label takes its single colour from the end of the gradient.
        platform::SetPropertyById(label, ColoreEtichetta, segnale ? Rosso : s.LabelColorEnd);
    } else {
        platform::SetPropertyById(label, ColorBegin, segnale ? Rosso : s.LabelColorBegin);
        platform::SetPropertyById(label, ColorEnd, segnale ? RosaChiaro : s.LabelColorEnd);
    }
}

} // namespace

void ImpostaSchemaDefault() {
    // The values follow the order of the struct's fields. The first two do not fit a signed 32-bit
    // integer, and braces refuse such a narrowing without the cast.
    g::SchemaDefault = {static_cast<int32_t>(0x80000014),
                        static_cast<int32_t>(0x8000000F),
                        0,
                        0xC0C0C0,
                        0xFFFFFF,
                        1,
                        0};
}

void CopiaSchemaDefault() {
    g::SchemaAspetto = g::SchemaDefault;
}

SchemaAspettoRec SchemaDaBytes(const QByteArray& bytes) {
    // The default bytes stand behind the file's, so `SchemaDefault` must be set before. A file of
    // 10 bytes gives the first three fields and leaves the label fields at their defaults.
    core::RecordReader in(bytes.left(SchemaAspettoRec::Size), bytesDi(g::SchemaDefault));
    SchemaAspettoRec s;
    s.ColorBegin = in.i32();
    s.ColorEnd = in.i32();
    s.Style = in.i16();
    s.LabelColorBegin = in.i32();
    s.LabelColorEnd = in.i32();
    s.LabelStyle = in.i16();
    s.Ultimo = in.i16();
    return s;
}

void CaricaSchemaAspetto(const QString& path) {
    ImpostaSchemaDefault();
    CopiaSchemaDefault();
    if (const std::optional<QByteArray> bytes = core::CaricaRecord(path))
        g::SchemaAspetto = SchemaDaBytes(*bytes);
}

void ApplicaSchemaForm(QWidget& form) {
    const SchemaAspettoRec& s = g::SchemaAspetto;
    // The search goes down through nested widgets, so controls inside frames are reached; those
    // created later are not.
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (diTipo(w, "XPButton")) {
            w->setProperty("ColorScheme", 1);
            w->setProperty("Style", s.Style);
            w->setProperty("ColorBegin", s.ColorBegin);
            w->setProperty("ColorEnd", s.ColorEnd);
        } else if (diTipo(w, "XPOption") || diTipo(w, "XPText") || diTipo(w, "XPFrame")) {
            w->setProperty("Style", s.Style);
        } else if (diTipo(w, "Holtex")) {
            applicaEtichetta(w, s);
        }
    }
}

} // namespace correl
