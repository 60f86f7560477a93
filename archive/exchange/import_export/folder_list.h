#pragma once

// The drive and folder lists of the import and export window, over the mounted volumes and
// the file system: the folder list shows the sub-folders of its current folder (links are not
// shown), a click highlights one, a double click opens it and Backspace goes up.

#include <QComboBox>
#include <QFileSystemModel>
#include <QListView>
#include <QString>
#include <QWidget>

class QLabel;

namespace archive {

class ElencoCartelle : public QWidget {
    Q_OBJECT
public:
    explicit ElencoCartelle(QWidget* parent = nullptr);

    QString Path() const { return percorso_; }
    /// Makes `cartella` the current folder; false, with nothing changed, when it is no folder
    /// that can be read. A new folder raises Change.
    bool SetPath(const QString& cartella);
    /// The highlighted entry's path, or the current folder when none is highlighted.
    QString Selezionata() const;
    /// The highlighted position, -1 when none.
    int Evidenziata() const;
    /// Highlights position `riga` once the folder is listed.
    void Evidenzia(int riga);
    int Righe() const;
    /// The folder read again from the disk.
    void Aggiorna();
    QListView* vista() const { return vista_; }

signals:
    void Change();
    void Click();
    /// Enter or Delete in the list.
    void Tasto(int tasto);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elencoPronto(const QString& cartella);

    QFileSystemModel modello_;
    QListView* vista_ = nullptr;
    QLabel* etichetta_ = nullptr;
    QString percorso_;
    int daEvidenziare_ = -1;
};

/// The drive list: the root of each mounted volume.
class ElencoVolumi : public QComboBox {
    Q_OBJECT
public:
    explicit ElencoVolumi(QWidget* parent = nullptr);
    /// The volumes listed again, the one holding `percorso` current.
    void Aggiorna(const QString& percorso);
    /// The root of the volume that holds `percorso`.
    static QString Volume(const QString& percorso);
    /// True when the volume at `radice` can be listed.
    static bool Pronto(const QString& radice);
};

} // namespace archive
