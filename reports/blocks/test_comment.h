#pragma once

// The operator's test comment printed under a picture: each line wrapped to the picture's width
// right of x, the picture growing by one step per printed line.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace platform {
class PictureBox;
}

namespace reports {

/// `SpezzaRigaPict`: the pieces of `testo` that fit on the picture right of `x` (a text fits
/// when its width is below the picture's ScaleWidth less x - ScaleLeft). A line too wide breaks
/// at the last blank before the overflow (from the second character on), both sides trimmed;
/// without one, a word of more than ten characters gathered is cut ten characters before the
/// overflow, a shorter one before the character that did not fit (at least one character), and
/// the rest goes on, so every character but the blanks at a cut is printed once, in order.
QStringList SpezzaRigaPict(const QString& testo, const platform::PictureBox& pict, float x);
/// The same rule for a room `spazio` in the units of `larghezza`, which measures a text.
QStringList SpezzaRigaSuSpazio(const QString& testo, double spazio,
                               const std::function<double(const QString&)>& larghezza);

/// `StampaTestCommentSuPict`: one empty line below y, then every line of the file "Test
/// Comment.TXT" (the name found whatever its case) at `percorso`'s folder, wrapped, each piece
/// on its own line at x after the picture has grown by `passoTwips` (under
/// `ImmagineGrafInCorso`). y ends at the last printed line; `righe` counts the printed pieces.
/// A missing file prints nothing and grows nothing.
void StampaTestCommentSuPict(float& y, float x, platform::PictureBox& pict, const QString& percorso,
                             int16_t& righe, int32_t passoTwips);

} // namespace reports
