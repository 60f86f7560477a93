/*
 * Builds a folder browser on a file system model and a combo box of the mounted volumes. A change
 * of folder goes through SetPath, which checks the folder, turns model and view to it and then
 * raises Change. The model lists folders in the background, so a row to highlight waits in
 * daEvidenziare_ until elencoPronto finds rows in the current folder.
 */
#include "archive/exchange/import_export/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace archive {

ElencoCartelle::ElencoCartelle(QWidget* parent) : QWidget(parent) {
    modello_.setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    modello_.setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    etichetta_ = new QLabel(this);
    etichetta_->setObjectName(QStringLiteral("Dir1Path"));
    vista_ = new QListView(this);
    vista_->setObjectName(QStringLiteral("Dir1List"));
    vista_->setAccessibleName(QStringLiteral("Folders"));
    vista_->setModel(&modello_);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees Enter, Delete and Backspace before the view acts on them.
    vista_->installEventFilter(this);
    layout->addWidget(etichetta_);
    layout->addWidget(vista_);
    connect(vista_, &QListView::clicked, this, &ElencoCartelle::Click);
    connect(vista_, &QListView::doubleClicked, this,
            [this](const QModelIndex& indice) { SetPath(modello_.filePath(indice)); });
    connect(&modello_, &QFileSystemModel::directoryLoaded, this, &ElencoCartelle::elencoPronto);
}

bool ElencoCartelle::SetPath(const QString& cartella) {
    const QFileInfo info(cartella);
    if (cartella.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    // Absolute and cleaned, so that two spellings of one folder compare equal: "/a/b/../c/"
    // becomes "/a/c".
    const QString nuovo = QDir::cleanPath(info.absoluteFilePath());
    const bool cambiato = nuovo != percorso_;
    percorso_ = nuovo;
    etichetta_->setText(QDir::toNativeSeparators(percorso_));
    vista_->setRootIndex(modello_.setRootPath(percorso_));
    modello_.sort(0);
    vista_->clearSelection();
    vista_->setCurrentIndex({});
    // Raised last, when path, label and view already agree, because a handler may read them.
    if (cambiato)
        emit Change();
    return true;
}

QString ElencoCartelle::Selezionata() const {
    const QModelIndexList scelte = vista_->selectionModel()->selectedIndexes();
    return scelte.isEmpty() ? percorso_ : modello_.filePath(scelte.constFirst());
}

int ElencoCartelle::Evidenziata() const {
    const QModelIndexList scelte = vista_->selectionModel()->selectedIndexes();
    return scelte.isEmpty() ? -1 : scelte.constFirst().row();
}

int ElencoCartelle::Righe() const {
    return modello_.rowCount(vista_->rootIndex());
}

void ElencoCartelle::Evidenzia(int riga) {
    daEvidenziare_ = riga;
    // Tries at once, for a folder already listed; otherwise the model's directoryLoaded signal
    // tries again.
    elencoPronto(percorso_);
}

void ElencoCartelle::elencoPronto(const QString& cartella) {
    if (daEvidenziare_ < 0 || QDir::cleanPath(cartella) != percorso_)
        return;
    const int righe = Righe();
    // With no rows yet the request stays pending for a later load.
    if (righe == 0)
        return;
    // The wanted row may have gone with a removed folder: row 4 with 4 rows left gives min(4, 3) =
    // 3.
    const int riga = std::min(daEvidenziare_, righe - 1);
    daEvidenziare_ = -1;
    const QModelIndex indice = modello_.index(riga, 0, vista_->rootIndex());
    vista_->setCurrentIndex(indice);
    vista_->selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect);
}

void ElencoCartelle::Aggiorna() {
    const QString cartella = percorso_;
    // A folder that went away leaves the list on the nearest one still there.
    QString p = cartella;
    // Climbs one parent at a time; a path that is its own parent, such as "/", becomes empty and
    // ends the loop.
    while (!p.isEmpty() && !QFileInfo(p).isDir())
        p = QFileInfo(p).path() == p ? QString() : QFileInfo(p).path();
    // Forgetting the path makes SetPath raise Change even for the same folder, and the empty root
    // keeps the model from ignoring a root it already has.
    percorso_.clear();
    modello_.setRootPath(QString());
    SetPath(p.isEmpty() ? QDir::rootPath() : p);
}

bool ElencoCartelle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == vista_ && event->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Delete) {
            // Both Enter keys go out as Key_Return, so receivers test one value.
            emit Tasto(tasto == Qt::Key_Delete ? Qt::Key_Delete : Qt::Key_Return);
            return true;
        }
        if (tasto == Qt::Key_Backspace) {
            // At the root the parent is the root itself, so the folder stays and no Change is
            // raised.
            SetPath(QFileInfo(percorso_).path());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ElencoVolumi::ElencoVolumi(QWidget* parent) : QComboBox(parent) {}

void ElencoVolumi::Aggiorna(const QString& percorso) {
    const QSignalBlocker blocco(this);
    clear();
    // The text shows native separators, while the item data keeps Qt's form of the root, which
    // findData compares.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        addItem(QDir::toNativeSeparators(v.rootPath()), v.rootPath());
    const int i = findData(Volume(percorso));
    if (i >= 0)
        setCurrentIndex(i);
}

QString ElencoVolumi::Volume(const QString& percorso) {
    const QStorageInfo v(percorso);
    return v.isValid() ? v.rootPath() : QDir::rootPath();
}

bool ElencoVolumi::Pronto(const QString& radice) {
    const QStorageInfo v(radice);
    return v.isValid() && v.isReady() && QFileInfo(radice).isReadable();
}

} // namespace archive
