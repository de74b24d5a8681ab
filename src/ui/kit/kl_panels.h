#pragma once
// Panels of the kit: the framed section with a caption bar, the group-box frame
// without caption and the busy indicator.

#include "configuration.h"
#include "kl_dialogicons.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace kl {

// The look the header panel's presets give for a GUI mode (no visual style on
// this desktop, Vista or later): caption colours, caption bar height, the
// caption line colour and whether the bar is shaded. Colours stored.
struct TqvHeaderPanelLook {
    quint32 captionColor = 0xFFFFFF;
    quint32 captionGradientEnd = 0xFFFFFF;
    quint32 captionFontColor = 0x404040;
    quint32 captionLineColor = 0xDED8A4;
    int captionHeight = 21;   // at 96 DPI
    bool shaded = true;
    int fontSize = 9;
};
TqvHeaderPanelLook HeaderPanelLook(TGuiMode mode);
// The caption bar's height on a monitor of `dpi`: unchanged up to 120 DPI,
// above that scaled and cut down to whole pixels (21 and 23 become 31 and 34
// at 144 DPI), unlike the rounding of the other scaled sizes.
int HeaderPanelCaptionHeight(int height96, int dpi);

class TqvKLHeaderPanel : public QFrame {
    Q_OBJECT
public:
    explicit TqvKLHeaderPanel(QWidget *parent = nullptr);

    bool AutoPresets() const { return m_autoPresets; }
    void SetAutoPresets(bool on);
    // The caption with the business terms of the installation.
    void SetCaption(const QString &caption);
    QString Caption() const { return m_caption; }
    // Applies the look of the current GUI mode, its caption bar scaled to the panel's monitor.
    void SetPresets();
    const TqvHeaderPanelLook &Look() const { return m_look; }
    // The caption bar's rectangle.
    QRect CaptionRect() const { return QRect(0, 0, width(), m_look.captionHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_autoPresets = true;
    bool m_loaded = false;
    QString m_caption;
    TqvHeaderPanelLook m_look;
};

// A panel drawn like a group-box frame without caption, with hover events.
class TqvGroupboxPanel : public QFrame {
    Q_OBJECT
public:
    explicit TqvGroupboxPanel(QWidget *parent = nullptr);

    std::function<void()> OnMouseEnter, OnMouseLeave;
    bool Ctl3D = true;
    bool Hovered() const { return m_hover; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_hover = false;
};

// The busy indicator the trees show while they read: the looping animation
// "gifProgressCircleSticksSmall" (24 x 24 pixels); the panel takes its size.
class TQVProgressCircle : public QFrame {
    Q_OBJECT
public:
    explicit TQVProgressCircle(QWidget *parent = nullptr);

    bool Active() const { return m_timer.isActive(); }
    void SetActive(bool on);
    // The frame shown; NextFrame steps on, after the last back to the first.
    int Frame() const { return m_frame; }
    int FrameCount() const { return int(m_animation.frames.size()); }
    void NextFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TKLNamedAnimation m_animation;
    QTimer m_timer;
    int m_frame = 0;
};

} // namespace kl
