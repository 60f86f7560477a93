#pragma once

// The size changes of a picture under composition: it grows for the text under it with its
// scale kept unit for unit (what is drawn keeps its place, the new strip lies beyond the old
// edge), and goes back to its former size and scale. Every change is made with the graph's
// `ImmagineGrafInCorso` raised, so that the graph's resize handling does nothing meanwhile.

#include <QImage>
#include <QSize>

namespace platform {
class PictureBox;
}

namespace reports {

/// What a picture gives back after composition: its size, its scale and its kept image.
struct FormaPict {
    QSize dimensione;
    bool scalaUtente = false;
    double left = 0;
    double top = 0;
    double larghezza = 0;
    double altezza = 0;
};

FormaPict DetFormaPict(const platform::PictureBox& pict);
/// `dx` pixels wider and `dy` pixels taller; the scale extended in step.
void CresciPict(platform::PictureBox& pict, int dx, int dy);
/// The size and scale of `forma` again.
void RipristinaFormaPict(platform::PictureBox& pict, const FormaPict& forma);

/// Twips of the height increments as pixels of the picture.
int PixelDaTwips(double twips);

} // namespace reports
