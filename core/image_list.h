#pragma once

// `ImageList1`, the main window's image list: 47 pictures of 16 x 16 pixels with the keys
// "s_Key1" to "s_Key47", numbered from 1 as the list numbers them. The menus show them beside
// their captions and the child windows take their window icons from them (2 load, 4 save,
// 19 serial port, 20 USB, 39 information). The artwork is drawn here, in code.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace core {

constexpr int ImageList1Count = 47;
/// Width and height of every picture, in pixels.
constexpr int ImageList1Size = 16;

/// "s_Key" + index.
QString ImageList1Key(int index);
/// The index of a key "s_Key1" to "s_Key47" (case counts, no leading zeros); 0 when unknown.
int ImageList1Index(const QString& key);

/// The picture of index 1 to 47 on a transparent ground; a null image outside that range.
QImage ImageList1Image(int index);
/// The same as a pixmap, for icons.
QPixmap ImageList1Picture(int index);
/// The picture of a key; a null pixmap for an unknown key.
QPixmap ImageList1Picture(const QString& key);

} // namespace core
