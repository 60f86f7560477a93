#pragma once

#include "controls/common/caption_label.h"
#include "controls/common/paint_surface.h"
#include "controls/dravin/dravin_bar.h"
#include "controls/dravin/dravin_props.h"

#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

/// The level and progress bar control ("Pro_Dravin.Dravin").
///
/// Every property is a Qt property of its own name. A property written through the meta-object
/// (setProperty) cannot report failure, so a value that overflows the property's type is
/// refused with a warning and nothing is stored; hosts that need the outcome call Put / PutById,
/// which return false in that case.
class Dravin : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Pro_Dravin.Dravin")
    Q_PROPERTY(QFont Font READ Font WRITE putFont)
    Q_PROPERTY(QString Caption READ Caption WRITE putCaption)
    Q_PROPERTY(int TimeOutMax READ TimeOutMax WRITE putTimeOutMax)
    Q_PROPERTY(int ColoreLivMax READ ColoreLivMax WRITE putColoreLivMax)
    Q_PROPERTY(int ColoreSfondo READ ColoreSfondo WRITE putColoreSfondo)
    Q_PROPERTY(int Style READ Style WRITE putStyle)
    Q_PROPERTY(int Color1 READ Color1 WRITE putColor1)
    Q_PROPERTY(int Color2 READ Color2 WRITE putColor2)
    Q_PROPERTY(int Color3 READ Color3 WRITE putColor3)
    Q_PROPERTY(int Color4 READ Color4 WRITE putColor4)
    Q_PROPERTY(int Color5 READ Color5 WRITE putColor5)
    Q_PROPERTY(float Value READ Value WRITE putValue)
    Q_PROPERTY(float ValueMax READ ValueMax WRITE putValueMax)
    Q_PROPERTY(float ValueMin READ ValueMin WRITE putValueMin)
    /// The host's Visible: what was last asked, whether or not the window is on screen.
    Q_PROPERTY(bool Visible READ VisibleSet WRITE setVisible)

public:
    explicit Dravin(QWidget* parent = nullptr);

    QFont Font() const { return props_.Font; }
    QString Caption() const { return props_.Caption; }
    int TimeOutMax() const { return props_.TimeOutMax; }
    int ColoreLivMax() const { return props_.ColoreLivMax; }
    int ColoreSfondo() const { return props_.ColoreSfondo; }
    int Style() const { return props_.Style; }
    int Color1() const { return props_.Color[0]; }
    int Color2() const { return props_.Color[1]; }
    int Color3() const { return props_.Color[2]; }
    int Color4() const { return props_.Color[3]; }
    int Color5() const { return props_.Color[4]; }
    float Value() const { return props_.Value; }
    float ValueMax() const { return props_.ValueMax; }
    float ValueMin() const { return props_.ValueMin; }
    bool VisibleSet() const { return !isHidden(); }

    void SetFont(const QFont& font);
    void SetCaption(const QString& caption);
    /// Stores the absolute value; false (nothing stored) when it has no 16-bit absolute value.
    bool SetTimeOutMax(int milliseconds);
    void SetColoreLivMax(int32_t color);
    void SetColoreSfondo(int32_t color);
    void SetStyle(int32_t style);
    /// Colour stop 1 .. 5.
    void SetColor(int stop, int32_t color);
    void SetValue(float value);
    void SetValueMax(float value);
    void SetValueMin(float value);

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
    /// Restores a saved set; missing keys take their defaults. Value and range come back as
    /// saved.
    Q_INVOKABLE void LoadProperties(const QVariantMap& bag);

    Q_INVOKABLE void ShowAboutBox();
    Q_INVOKABLE void GradLineareVerticale(int stylePB);
    Q_INVOKABLE void GradLineareOrizzontale(int stylePB);
    Q_INVOKABLE void VisualizzaCaption();
    Q_INVOKABLE void VisualizzaProgresBar();

    /// The About box's text.
    static QString AboutText();

signals:
    /// The host is told that a property changed, so that it can save its window.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void putFont(const QFont& font) { SetFont(font); }
    void putCaption(const QString& caption) { SetCaption(caption); }
    void putTimeOutMax(int milliseconds);
    void putColoreLivMax(int color) { SetColoreLivMax(color); }
    void putColoreSfondo(int color) { SetColoreSfondo(color); }
    void putStyle(int style) { SetStyle(style); }
    void putColor1(int color) { SetColor(1, color); }
    void putColor2(int color) { SetColor(2, color); }
    void putColor3(int color) { SetColor(3, color); }
    void putColor4(int color) { SetColor(4, color); }
    void putColor5(int color) { SetColor(5, color); }
    void putValue(float value) { SetValue(value); }
    void putValueMax(float value) { SetValueMax(value); }
    void putValueMin(float value) { SetValueMin(value); }

    void InitProperties();
    void Notify(const char* name);
    void FullRedraw();
    void Pass(int32_t stylePB);
    void DropTick();
    void FollowSize();
    void UpdateAccessibleName();
    QFont AmbientFont() const;
    QString AmbientDisplayName() const;

    dravin::DravinProps props_;
    dravin::BarState state_;
    controls::PaintSurface surface_;
    controls::CaptionLabel label_; // LBPBar
    QTimer timer_;                 // Timer1
    QSize handledSize_;            ///< the size the last resize redraw was made for
    bool inSalvataggio_ = false;
};
