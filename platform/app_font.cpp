/*
 * Builds the program's fonts by passing each requested face name through a set of substitutions
 * before Qt sees it. The application default takes the same path, so asking for Arial at 8 points
 * by name gives the same font.
 */
#include "platform/app_font.h"

#include <QApplication>

namespace platform {

namespace {

constexpr qreal PuntiApplicazione = 8;

// Names are compared whole and without regard to case: "ARIAL" gives Liberation Sans, while "Arial
// Narrow" comes back unchanged.
QString faccia(const QString& nome) {
    if (nome.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (nome.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    for (const char* sans : {"Arial", "MS Sans Serif", "Small Fonts"})
        if (nome.compare(QLatin1String(sans), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Liberation Sans");
    return nome;
}

} // namespace

QFont ApplicationFont() {
    return NamedFont(QStringLiteral("Arial"), PuntiApplicazione);
}

QFont NamedFont(const QString& face, qreal points) {
    QFont font(faccia(face));
    font.setPointSizeF(points);
    // Where the face is missing, another sans face of like widths rather than any face.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void InstallApplicationFont(QApplication& application) {
    application.setFont(ApplicationFont());
}

} // namespace platform
