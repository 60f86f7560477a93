#pragma once

#include "controls/common/caption_label.h"
#include "controls/common/paint_surface.h"
#include "controls/holtex/holtex_panel.h"
#include "controls/holtex/holtex_props.h"

#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

/// The label control ("Pro_Holtex.Holtex"): a painted panel behind a centred caption.
///
/// Every property is a Qt property of its own name. A property written through the meta-object
/// (setProperty) cannot report failure, so a value that overflows the property's type is
/// refused with a warning and nothing is stored; hosts that need the outcome call Put / PutById,
/// which return false in that case.
class Holtex : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Pro_Holtex.Holtex")
    Q_PROPERTY(QFont Font READ Font WRITE putFont)
    Q_PROPERTY(int TimerColore READ TimerColore WRITE putTimerColore)
    Q_PROPERTY(int RaggioEtichetta READ RaggioEtichetta WRITE putRaggioEtichetta)
    Q_PROPERTY(QString Caption READ Caption WRITE putCaption)
    Q_PROPERTY(int ColoreCaption READ ColoreCaption WRITE putColoreCaption)
    Q_PROPERTY(int ColoreSfondo READ ColoreSfondo WRITE putColoreSfondo)
    Q_PROPERTY(int ColoreEtichetta READ ColoreEtichetta WRITE putColoreEtichetta)
    Q_PROPERTY(int DimBordo READ DimBordo WRITE putDimBordo)
    Q_PROPERTY(int ColoreBordo READ ColoreBordo WRITE putColoreBordo)
    Q_PROPERTY(int ColorBegin READ ColorBegin WRITE putColorBegin)
    Q_PROPERTY(int ColorEnd READ ColorEnd WRITE putColorEnd)
    Q_PROPERTY(int Style READ Style WRITE putStyle)
    /// The host's Visible: what was last asked, whether or not the window is on screen.
    Q_PROPERTY(bool Visible READ VisibleSet WRITE setVisible)

public:
    explicit Holtex(QWidget* parent = nullptr);

    QFont Font() const { return props_.Font; }
    int TimerColore() const { return props_.TimerColore; }
    int RaggioEtichetta() const { return props_.RaggioEtichetta; }
    QString Caption() const { return props_.Caption; }
    int ColoreCaption() const { return props_.ColoreCaption; }
    int ColoreSfondo() const { return props_.ColoreSfondo; }
    int ColoreEtichetta() const { return props_.ColoreEtichetta; }
    int DimBordo() const { return props_.DimBordo; }
    int ColoreBordo() const { return props_.ColoreBordo; }
    int ColorBegin() const { return props_.ColorBegin; }
    int ColorEnd() const { return props_.ColorEnd; }
    int Style() const { return props_.Style; }
    bool VisibleSet() const { return !isHidden(); }

    void SetFont(const QFont& font);
    /// Colour cycling every |milliseconds|; 0 stops it. False (nothing stored) for -2^31, which
    /// has no 32-bit absolute value.
    bool SetTimerColore(int32_t milliseconds);
    /// Stores the absolute value; false (nothing stored) when it exceeds 32767.
    bool SetRaggioEtichetta(int32_t pixels);
    void SetCaption(const QString& caption);
    void SetColoreCaption(int32_t color);
    void SetColoreSfondo(int32_t color);
    void SetColoreEtichetta(int32_t color);
    /// Stores at least 1; false (nothing stored) outside the 16-bit range.
    bool SetDimBordo(int32_t pixels);
    void SetColoreBordo(int32_t color);
    void SetColorBegin(int32_t color);
    void SetColorEnd(int32_t color);
    void SetStyle(int32_t style);

    /// Sets a property by name with the interface's conversions; false when the name is unknown
    /// or the value cannot be the property's type (nothing is stored then).
    Q_INVOKABLE bool Put(const QString& name, const QVariant& value);
    Q_INVOKABLE QVariant Get(const QString& name) const;
    /// The same by dispatch identifier (this class's numbering).
    Q_INVOKABLE bool PutById(int dispId, const QVariant& value);
    Q_INVOKABLE QVariant GetById(int dispId) const;
    Q_INVOKABLE static QString PropertyNameOfDispId(int dispId);

    /// The persisted properties that differ from their defaults.
    Q_INVOKABLE QVariantMap SaveProperties();
    /// Restores a saved set; missing keys take their defaults.
    Q_INVOKABLE void LoadProperties(const QVariantMap& bag);

    Q_INVOKABLE void GradConcentrica(int rx, int ry, bool bordo);
    Q_INVOKABLE void GradLineareOrizzontale(int rx1, int ry1, bool bordo);
    Q_INVOKABLE void VisualizzaCaption();
    Q_INVOKABLE void VisualizzaEtichetta();
    Q_INVOKABLE void DisegnaColoreEtichetta(int rx, int ry, int bordo);
    Q_INVOKABLE void DisegnaBordoQuadrato(int colore1, int colore2, int colore3, int colore4);

signals:
    /// A click on the control or on its caption.
    void Click();
    /// The host is told that a property changed, so that it can save its window.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void putFont(const QFont& font) { SetFont(font); }
    void putTimerColore(int milliseconds);
    void putRaggioEtichetta(int pixels);
    void putCaption(const QString& caption) { SetCaption(caption); }
    void putColoreCaption(int color) { SetColoreCaption(color); }
    void putColoreSfondo(int color) { SetColoreSfondo(color); }
    void putColoreEtichetta(int color) { SetColoreEtichetta(color); }
    void putDimBordo(int pixels);
    void putColoreBordo(int color) { SetColoreBordo(color); }
    void putColorBegin(int color) { SetColorBegin(color); }
    void putColorEnd(int color) { SetColorEnd(color); }
    void putStyle(int style) { SetStyle(style); }

    void InitProperties();
    void Notify(const char* name);
    void Clear();
    void Tick();
    void StopCycling();
    void SyncSurfaceSize();
    void UpdateAccessibleName();
    QFont AmbientFont() const;
    QString AmbientDisplayName() const;

    holtex::HoltexProps props_ = holtex::HoltexProps::Zero();
    holtex::Cycle cycle_;
    controls::PaintSurface surface_;
    controls::CaptionLabel label_; // the caption label, named Holtex
    QTimer timer_;                 // Timer1
    bool inSalvataggio_ = false;
    bool pressed_ = false;
};
