#pragma once

// The window the "All Table" picture is composed on: the report's name as a bold title and one
// picture box per evaluation grid, stacked under it. It exists only during the export.

#include "platform/picture_box.h"

#include <QLabel>
#include <QWidget>

namespace click {

class FrmBMPClick : public QWidget {
public:
    explicit FrmBMPClick(QWidget* parent = nullptr);

    QLabel* LBTitleClick = nullptr;
    platform::PictureBox* PictWorstLineSearch = nullptr;
    platform::PictureBox* PictLqCalculation = nullptr;
    platform::PictureBox* PictFinalTestReport = nullptr;
    /// Never filled.
    platform::PictureBox* PictClickDetails = nullptr;

    /// The picture box of grid number 0, 1 or 2.
    platform::PictureBox* Pict(int tabella) const;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace click
