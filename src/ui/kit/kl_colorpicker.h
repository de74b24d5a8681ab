#pragma once
// The colour picker button: a small drop-down button that shows the chosen
// colour as a bar or rectangle and opens the colour palette below itself.
// The client and project dialogs choose a client's or project's colour with it.

#include "kl_colorpalette.h"

#include <QToolButton>

#include <functional>

namespace kl {

enum TIndicatorBorder { ibNone, ibFlat, ibSunken, ibRaised };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TqvColorPickerButton : public QToolButton {
    Q_OBJECT
public:
    explicit TqvColorPickerButton(QWidget *parent = nullptr);

    // The chosen colour ($00BBGGRR, system colours, KLPaletteColorNone); 0 and
    // "none" show the button face. Writing a new value fires OnChange.
    TColor SelectionColor() const { return m_selectionColor; }
    void SetSelectionColor(TColor color);
    QString DefaultText() const { return m_popup->DefaultText(); }
    void SetDefaultText(const QString &text);
    QString CustomText() const { return m_popup->CustomText(); }
    void SetCustomText(const QString &text);
    bool ShowSystemColors() const { return m_popup->ShowSysColors(); }
    void SetShowSystemColors(bool on);
    int PopupSpacing() const { return m_popup->Spacing(); }
    void SetPopupSpacing(int spacing);
    TColor DropDownArrowColor() const { return m_arrowColor; }
    void SetDropDownArrowColor(TColor color);
    int DropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(int width);
    TIndicatorBorder IndicatorBorder() const { return m_indicatorBorder; }
    void SetIndicatorBorder(TIndicatorBorder border);
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }
    TButtonState State() const;

    // The palette: open, and opening or closing it.
    bool DroppedDown() const { return m_droppedDown; }
    void SetDroppedDown(bool open);
    TColorPopup *ColorPopup() const { return m_popup; }
    // Where the colour indicator is painted.
    QRect IndicatorRect() const;
    // The arrow's size: 5 pixels, scaled above 96 DPI.
    int ArrowSize() const;

    // May refuse opening the palette.
    std::function<void(TqvColorPickerButton *sender, bool &allowed)> OnDropChanging;
    // The hint of the palette's text cells.
    std::function<void(TqvColorPickerButton *sender, int cell, QString &hint)> OnHint;

Q_SIGNALS:
    void OnChange(TqvColorPickerButton *sender);
    // The default cell was chosen: a handler may set SelectionColor.
    void OnDefaultSelect(TqvColorPickerButton *sender);
    void OnDropChanged(TqvColorPickerButton *sender);
    void OnDblClick(TqvColorPickerButton *sender);

protected:
    virtual void DoDefaultSelect();
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QSize sizeHint() const override;

private:
    void popupClosed(bool accept);

    TColorPopup *m_popup;
    TColor m_selectionColor = 0;
    TColor m_arrowColor = 0;   // black
    int m_dropDownWidth = 15;
    TIndicatorBorder m_indicatorBorder = ibFlat;
    bool m_droppedDown = false;
};

} // namespace kl
