#pragma once
// The palette window of the colour picker button: a default text cell, the
// 32 named colours, optionally the 25 system colours and a custom text cell
// that unfolds a hexagonal colour comb, a grey row and a brightness slider.
// Mouse and keys move through it; closing hands the chosen colour back.

#include "kl_colorpaletterules.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kl {

// Which custom area is being dragged.
enum TSelectionMode { smNone, smColor, smBW, smRamp };

// The screen colour of a colour value ($00BBGGRR); system colours (the top
// bit and their number 0..24) take the matching role of the palette.
QColor PaletteQColor(TColor color, const QPalette &palette);
// The RGB value ($00BBGGRR) of a system colour in the application palette.
TColor PaletteSystemRgb(TColor color);

class TColorPopup : public QWidget {
    Q_OBJECT
public:
    // A popup window, or (embedded) a plain child widget that shows the same.
    explicit TColorPopup(QWidget *parent = nullptr, bool embedded = false);

    QString DefaultText() const { return m_defaultText; }
    void SetDefaultText(const QString &text);
    QString CustomText() const { return m_customText; }
    void SetCustomText(const QString &text);
    bool ShowSysColors() const { return m_showSysColors; }
    void SetShowSysColors(bool on);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);

    // The colour given on opening, and the cell (and custom choice) it matched.
    void SelectMatchingCell(TColor color);
    TColor CurrentColor() const { return m_currentColor; }
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int cell);
    int HoverIndex() const { return m_hoverIndex; }
    int CustomIndex() const { return m_customIndex; }
    double CenterIntensity() const { return m_centerIntensity; }
    void SetCenterIntensity(double intensity);
    const TColorPaletteLayout &Layout() const { return m_layout; }
    const TCombArray &ColorCombs();
    const TCombArray &BWCombs();
    // The colour of the custom choice; `fallback` without one.
    TColor CustomColor(TColor fallback) const;
    // The colour the selected cell stands for (fallback for the text cells and none).
    TColor SelectedColor(TColor fallback) const;
    // The size the window has now (the custom area unfolded with the custom cell).
    QSize WindowSize() const;

    // Places the window below the widget (left edge one pixel left), inside the screen, and shows it.
    void ShowPopupAligned(QWidget *button);
    // The hint of a point of the window (empty: none).
    QString HintAt(QPoint point);
    // Asked for the hint of the text cells (-3 default, -2 custom) and of -1 elsewhere.
    std::function<void(int cell, QString &hint)> OnHint;

Q_SIGNALS:
    // The window closes: accepting or cancelling (a press outside, Escape, hidden).
    void CloseUp(bool accept);
    void OnSelectionChanged(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();
    void buildCombs();
    void closeUp(bool accept);
    void setHover(int cell);
    // A press or drag outside the cells: slider, grey row or comb.
    void handleCustomArea(QPoint pos, bool pressed);
    void paintCell(QPainter &p, int cell);
    void paintCustomArea(QPainter &p);

    bool m_embedded;
    QPointer<QWidget> m_anchor;
    QString m_defaultText, m_customText;
    TColor m_currentColor = KLPaletteColorNone;
    int m_spacing = 8;
    bool m_showSysColors = false;
    int m_selectedIndex = kPaletteNoCell;
    int m_hoverIndex = kPaletteNoCell;
    TColorPaletteLayout m_layout;
    TCombArray m_colorCombs, m_bwCombs;
    bool m_combsBuilt = false;
    double m_centerIntensity = 1.0;
    int m_customIndex = 0;
    TSelectionMode m_selectionMode = smNone;
    bool m_leftDown = false;
    bool m_closing = false;
};

} // namespace kl
