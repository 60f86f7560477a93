#pragma once

// The window style `SchemaAspetto`, the head of Spectrane's options file: read at start-up and
// applied to the correlation window's controls by kind.

#include <QString>
#include <cstdint>

class QWidget;

namespace correl {

struct SchemaAspettoRec {
    static constexpr int Size = 22;
    int32_t ColorBegin = 0;
    int32_t ColorEnd = 0;
    int16_t Style = 0;
    int32_t LabelColorBegin = 0;
    int32_t LabelColorEnd = 0;
    int16_t LabelStyle = 0;
    int16_t Ultimo = 0; ///< not used here

    bool operator==(const SchemaAspettoRec&) const = default;
};

namespace g {
/// The working copy the window takes, and the defaults kept beside it.
inline SchemaAspettoRec SchemaAspetto;
inline SchemaAspettoRec SchemaDefault;
} // namespace g

/// `ImpostaSchemaDefault`: the system's 3-D highlight to button face, style 0; labels light
/// grey to white, style 1.
void ImpostaSchemaDefault();
/// `CopiaSchemaDefault`: the defaults into the working copy.
void CopiaSchemaDefault();

/// The head of the options file's bytes; what a shorter file lacks keeps the defaults.
SchemaAspettoRec SchemaDaBytes(const QByteArray& bytes);

/// `CaricaSchemaAspetto`: the head of an existing options file into the working copy, the
/// defaults into the default copy. A missing file leaves both copies at the defaults and
/// writes nothing: a file holding only the head would stand in for Spectrane's options. A file
/// that exists and cannot be read asks "Failed loading" with Retry and Cancel.
void CaricaSchemaAspetto(const QString& path);

/// `ApplicaSchemaForm`: buttons, options, texts and frames take the scheme's style (buttons its
/// colours too), the labels the label style and colours; "LBErrore" and "LBOverRange" keep red.
void ApplicaSchemaForm(QWidget& form);

} // namespace correl
