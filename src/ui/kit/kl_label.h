#pragma once
// The kit's labels: captions and section headers with glyph, background
// (solid, gradient or three-slice picture), bevel and text effects; the
// message label with the icon and colour of its message type; the currency
// label.

#include "kl_graphics.h"
#include "kl_iconlists.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QTimer>

#include <functional>

namespace kl {

enum TCaptionBevel { cbNone, cbLowered, cbRaised, cbFrame, cbRaisedDouble, cbLoweredDouble };
enum TTexteffekt { teNone, teShadow, teLowered };
enum TLabelPreset { lpNone, lpHeader1, lpHeader2, lpHeader3 };

// Font colour, gradient and colour of a header preset (stored colours).
struct TLabelPresetLook {
    TColor fontColor;
    TGradientType gradient;
    TColor color;
};
TLabelPresetLook LabelPresetLook(TLabelPreset preset);

// The font and alternate colours of background theme n ("PNGTHEME<n>");
// black for a theme without colours.
struct TLabelThemeColors {
    TColor fontColor;
    TColor alternateColor;
};
TLabelThemeColors LabelThemeColors(int theme);
// The theme number of a background resource name: its characters 9 and 10.
int LabelThemeNumber(const QString &resourceName);

// One tick of a glow: the factor moves by step; at 1 or more the step turns
// back. False (the glow ends) once the factor is at or below where it began.
bool GlowTick(double &factor, double &step, double startFactor);

// The point size at which a caption fits: from startSize down by one point
// while it does not fit, never below 7; sizes of 7 or less stay.
int FitFontPointSize(int startSize, const std::function<bool(int pointSize)> &fits);

class TqvLabel : public QLabel {
    Q_OBJECT
public:
    explicit TqvLabel(QWidget *parent = nullptr);

    bool ShowText = true;
    QString CaptionSmall;
    TGradientType Gradient() const { return m_gradient; }
    void SetGradient(TGradientType gradient);
    double GradientFactor() const { return m_gradientFactor; }
    void SetGradientFactor(double factor);
    bool Highlight() const { return m_highlight; }
    void SetHighlight(bool on);
    bool UseHover = false;
    TCaptionBevel CaptionBevel() const { return m_bevel; }
    void SetCaptionBevel(TCaptionBevel bevel);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    const QImage &GlyphPNG() const { return m_glyphPng; }
    void SetGlyphPNG(const QImage &png);
    int GlyphOffset = 4;
    int GlyphSpacing = 4;
    bool ShowGlyph = true;
    int Offset = 0;
    int GlyphImageindex() const { return m_imageIndex; }
    void SetGlyphImageindex(int index);
    // The image list of the glyph (not owned).
    TKLImageList *Images() const { return m_images; }
    void SetImages(TKLImageList *images);
    TTexteffekt Texteffekt = teNone;
    TLabelPreset Preset() const { return m_preset; }
    void SetPreset(TLabelPreset preset);
    bool AutoFontFitting = false;
    QMargins Padding;
    QString BackgroundResourcename() const { return m_backgroundName; }
    void SetBackgroundResourcename(const QString &name);
    TColor AlternateColor() const { return m_alternateColor; }

    std::function<void()> OnMouseEnter, OnMouseLeave;
    // A short brightness pulse of a gradient background (20-ms steps of
    // intensity / 100); nothing without a gradient or while one runs.
    void Glow(int intensity);
    bool Glowing() const { return m_glowTimer != nullptr; }
    // One step of the running glow (the timer calls it).
    void GlowStep();

    // The width the label needs for s (empty: its caption).
    int CalcWidth(const QString &s = QString()) const;

    // The glyph drawn now (list picture, else PNG glyph, off 96 DPI resized to
    // its size times the monitor's DPI / 96); null for none.
    QImage CurrentGlyph() const;
    // Where the glyph goes horizontally and where the caption then starts.
    int GlyphLeft(int glyphWidth, int captionWidth) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawWithSmallCaption(QPainter &painter, const QRect &textRect, const QFont &captionFont) const;

    TGradientType m_gradient = gtNone;
    double m_gradientFactor = 0.8;
    bool m_highlight = false, m_entered = false;
    TCaptionBevel m_bevel = cbNone;
    TColor m_color;
    TColor m_fontColor;
    TColor m_alternateColor;
    bool m_transparent = true;
    QImage m_glyphPng;
    int m_imageIndex = -1;
    TKLImageList *m_images = nullptr;
    TLabelPreset m_preset = lpNone;
    QString m_backgroundName;
    QImage m_background;
    QTimer *m_glowTimer = nullptr;
    double m_glowStart = 0, m_glowStep = 0;
};

// A label showing a message with the icon and colour of its type.
class TqvKLLabelMessage : public TqvLabel {
    Q_OBJECT
public:
    explicit TqvKLLabelMessage(QWidget *parent = nullptr);

    TKLLabelMessageType MessageType() const { return m_type; }
    void SetMessageType(TKLLabelMessageType type);

private:
    TKLLabelMessageType m_type = kllbmtNone;
};

// A plain label showing a currency symbol: the regional settings' one for a
// locale id below 1, else that locale's.
class TqvLabelCurrency : public QLabel {
    Q_OBJECT
public:
    explicit TqvLabelCurrency(QWidget *parent = nullptr);

    int currency_lcid() const { return m_lcid; }
    void Setcurrency_lcid(int lcid);

private:
    void showSymbol();

    int m_lcid = -1;
};

} // namespace kl
