#pragma once

// Text on a picture as the blocks under pictures print it: one line down is y plus the text
// height of one blank, which is negative where the picture's level axis grows upward.

#include <QString>

namespace platform {
class PictureBox;
}

namespace reports {

/// The height of one line in the picture's scale, signed: negative where y grows upward.
double AltezzaRiga(const platform::PictureBox& pict);
/// One line's height in twips, a whole number: the test comment's growth per line.
int PassoRigaTwips(const platform::PictureBox& pict);
/// The width of n blanks.
double LarghezzaSpazi(const platform::PictureBox& pict, int n);
/// Prints the text at (x, y) (the print ends the line) and gives its width.
double StampaA(platform::PictureBox& pict, double x, double y, const QString& testo);

} // namespace reports
