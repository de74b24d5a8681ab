#pragma once
// The dialog button: preset types with their own glyph and caption, and a
// drop-down mode that opens a menu made from text lines or a given menu.

#include "kl_qvmenu.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <functional>

namespace kl {

enum TqvButtonType {
    bstNone, bstOk, bstCancel, bstClose, bstSave, bstNew, bstDelete, bstHelp, bstEdit, bstLeft, bstRight, bstUp,
    bstDown, bstDoubleLeft, bstDoubleRight, bstPrint, bstFind, bstSaveAndClose, btnPrintPreview, btnWizard,
    btnRefresh
};
enum TqvButtonMode { bmButton, bmDropdown };
enum TqvButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The glyph resource (empty for none) and preset caption of a button type.
struct TqvButtonTypeInfo {
    const char *resource;
    const char *caption;
};
TqvButtonTypeInfo ButtonTypeInfo(TqvButtonType type);
// The size a button of the type takes: arrows 22 x 22, save-and-close 152 x 26, others 85 x 26.
QSize ButtonTypeSize(TqvButtonType type);

// One line of the drop-down items: "caption;hint;enabled;image;checked;default".
struct TqvDropDownLine {
    QString caption;
    QString hint;                 // handed to OnPopupClick as data
    bool enabled = true;          // unless the field is "0"
    int imageIndex = -1;          // an index not below the image count becomes the count
    bool checked = false;         // "1"
    bool isDefault = false;       // "1"
};
TqvDropDownLine ParseDropDownLine(const QString &line, int imageCount);
// The three lines a print button offers when given none.
QStringList StandardPrintLines();

// Arrow of a drop-down button: width (odd), height and width of the arrow
// area at a control's DPI (scaled only above 96).
struct TqvDropDownArrow {
    int width, height, area;
};
TqvDropDownArrow DropDownArrowMetrics(int dpi);
// True when a press at x opens the menu: always, unless only the arrow area
// opens it (the last `area` pixels of the client width).
bool DropDownPressOpensMenu(int x, int clientWidth, bool onArrowClickOnly, int area = 13);

// Places glyph and caption in the content area (left l, top t, right w,
// bottom h) beside an arrow area of width a: caption (tw x th), glyph (gw x gh),
// spacing s. A missing glyph has gw = 0, a missing caption tw = 0.
struct TqvButtonFacePlaces {
    QPoint glyph;     // offset from (l, t)
    QPoint caption;
};
TqvButtonFacePlaces DropDownFacePlaces(int l, int t, int w, int h, int a, QSize caption, QSize glyph, int s,
                                       TqvButtonLayout layout);

class TqvCustomButton : public QPushButton {
    Q_OBJECT
public:
    explicit TqvCustomButton(QWidget *parent = nullptr);

    TqvButtonType ButtonType() const { return m_type; }
    void SetButtonType(TqvButtonType type);
    TqvButtonMode ButtonMode() const { return m_mode; }
    void SetButtonMode(TqvButtonMode mode);
    QMenu *DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(QMenu *menu);
    QStringList DropDownItems() const { return m_items; }
    void SetDropDownItems(const QStringList &lines) { m_items = lines; }
    const QList<QIcon> &DropdownImagelist() const { return m_images; }
    void SetDropdownImagelist(const QList<QIcon> &images) { m_images = images; }
    bool DropDownOnArrowClick = false;
    TqvButtonLayout Layout = blGlyphLeft;
    int Spacing = 4;

    // Tag is the line number from 1, data the line's hint, bezeichnung its caption.
    std::function<void(int tag, const QString &data, const QString &bezeichnung)> OnPopupClick;
    std::function<void(QObject *sender)> OnPopup;
    std::function<void()> OnMouseEnter, OnMouseLeave;

    // Help context of the button (a form keeps its own in the property "HelpContext").
    int HelpContext = 0;
    std::function<void(TqvCustomButton *control, const QRect &rect, bool down)> OnDrawButton;

    // The internal menu, filled from DropDownItems as a press fills it.
    TqvPopupMenu *InternalMenu() const { return m_internalMenu; }
    void FillInternalMenu();

protected:
    virtual void DoPopupClick(TqvMenuItem *item);
    virtual void DoPopup(QObject *sender);
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void addStandardPrintEntries();
    void loadGlyph();

    TqvButtonType m_type = bstNone;
    TqvButtonMode m_mode = bmButton;
    QPointer<QMenu> m_dropDownMenu;
    QStringList m_items;
    QList<QIcon> m_images;
    TqvPopupMenu *m_internalMenu;
    bool m_mouseInControl = false;
    bool m_loaded = false;
};

using TqvButton = TqvCustomButton;

} // namespace kl
