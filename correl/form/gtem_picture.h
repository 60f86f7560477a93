#pragma once

// The two pictures of the correlation window, drawn by the program: the GTEM cell with the EUT
// in its three positions (`PictureGTEM`, shown while no scan table is previewed) and the open
// site's antenna mast (`Picture1`).

#include <QImage>
#include <QSize>

namespace correl {

QImage DisegnoGTEM(QSize dimensione);
QImage DisegnoSito(QSize dimensione);

} // namespace correl
