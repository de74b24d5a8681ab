#pragma once
// The common look of every form: window colour and font by the user's GUI mode,
// and a treatment per kind of child widget. Each dialog calls ApplyFormStyle
// once when it is built. The treatments form a table keyed by widget class;
// the component kit and the trees add rows for their own widgets.
//
// Also here: the page controls' styling and safe page selection, and a few
// small window routines (modified mark, cancel/close caption, open-dialog
// test, redraw suspension, hotkey texts).

#include "kl_classrows.h"
#include "kl_hook.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QTabWidget>

#include <functional>
#include <vector>

class QTabBar;

namespace kl {

// ---- the look in force

// GUI modes: 1 plain and 2 coloured (modern) are the flat looks; 0 and any other value classic.
bool KLIsClassicGuiMode(int guiMode);

// What the treatments read: the user's GUI mode and window colour, the default font.
struct TKLFormStyleContext {
    int guiMode = 2;
    quint32 generalWindowBackgroundColor = 0xFFFFFF;   // stored colour (red in the low byte)
    bool classic() const { return KLIsClassicGuiMode(guiMode); }
    // Button face in classic mode, else the user's window colour.
    QColor formColor() const;
};
// The context of the logged-in user's settings (GUI mode 2 and white without settings).
TKLFormStyleContext KLCurrentFormStyleContext();

// The face name of the forms' font.
QString GetDefaultFontName();

// The form's font after styling: a font of another family (compared without
// regard to case) becomes the default family, one point larger, when that
// family is installed; otherwise unchanged.
QFont KLStyledFormFont(const QFont &font, const QString &defaultFamily, bool defaultInstalled);

// ---- the treatments

// The tag of a widget as the styling and translation routines read it: the
// dynamic property "Tag" (0 when unset). Widgets with a tag above 0 are left as they are.
int KLComponentTag(const QObject *object);
void KLSetComponentTag(QObject *object, int tag);

using TKLFormStyleTreatment =
    std::function<void(QWidget *form, QObject *component, const TKLFormStyleContext &context)>;
// One row: the first row whose class matches a component treats it.
using TKLFormStyleRow = TKLClassRows<TKLFormStyleTreatment>::Row;

// Adds a row before the row named `before` (so a class is tested before its
// base class's row), or at the end when there is no such row. A row of the
// same name is replaced in place.
void KLRegisterFormStyleRow(TKLFormStyleRow row, const QString &before = QString());
// The names of the rows in the order they are tested.
QStringList KLFormStyleRowNames();

// Runs before the styling in place of keeping the form on screen (tests watch through it).
using TKLFormStylePlacementHook = std::function<void(QWidget *form)>;
TTestHookSlot<TKLFormStylePlacementHook> &KLFormStylePlacementHook();

// The icon forms take while the application's icon lists exist (the component
// kit installs it); without it, or when it answers a null icon, forms keep theirs.
using TKLFormIconHook = std::function<QIcon()>;
THookSlot<TKLFormIconHook> &KLFormIconHook();

// Styles the form with the current user's context.
void ApplyFormStyle(QWidget *form);
// Styles the form: placement hook; unless it is named "FrmSplash" its window
// colour; the application icon (KLFormIconHook); its font; then every child widget or object, in creation order,
// whose tag is 0 or less, by the first matching row.
void ApplyFormStyle(QWidget *form, const TKLFormStyleContext &context);

// ---- page controls

// A page control whose active tab shows in bold.
class TKLAdvPageControl : public QTabWidget {
public:
    explicit TKLAdvPageControl(QWidget *parent = nullptr) : QTabWidget(parent) {}
    QFont ActiveTabFont;
};

// The tab metrics of a styled page control (left, top, right, bottom).
struct TKLPadding {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TKLPadding &) const = default;
};

struct TKLPageControlStyle {
    QColor activeTabColor;
    bool modern = false;               // modern style (flat looks), else native
    bool showImages = true;
    QColor controlColor;               // invalid: unchanged
    QString tabFontName;
    bool tabMoving = false;
    TKLPadding tabPadding;
    TKLPadding tabsPadding;
    int tabsSpacing = 0;
    QColor pageBorderColor;
    int pageBorderSize = 1;
};

// The style ApplyPageControlStyle gives a page control in the context.
TKLPageControlStyle KLPageControlStyleFor(const TKLFormStyleContext &context, bool hasImages);

// A page control of the dialogs (tabs can be hidden and disabled).
class TKLPageControl : public QTabWidget {
public:
    explicit TKLPageControl(QWidget *parent = nullptr) : QTabWidget(parent) {}
    TKLPageControlStyle PageStyle;
};

// Bold active tab; every page caption not ending in a blank gets one (room for the bold text).
void StyleAdvPageControl(TKLAdvPageControl *control);
// The page control style of the context (see KLPageControlStyleFor), applied.
void ApplyPageControlStyle(TKLPageControl *control, const TKLFormStyleContext &context);
void ApplyPageControlStyle(TKLPageControl *control);

// What the page selection sees of one tab.
struct TKLPageTab {
    bool visible = true;
    bool enabled = true;
};
// The page SetActivePageSafe activates: the index lowered to the last page;
// that page when its tab is visible and enabled, else the first page with a
// visible tab; -1 when there is none.
int KLSafePageIndex(const std::vector<TKLPageTab> &tabs, int index);
// The first page with a visible tab; -1 when none.
int KLFirstVisiblePage(const std::vector<TKLPageTab> &tabs);
// Activates the page as KLSafePageIndex decides; true when the asked page (or
// the last for an index too large) became active, else the result of
// SelectFirstVisiblePage. False without a control.
bool SetActivePageSafe(QTabWidget *control, int index);
// Activates the first page whose tab is visible; true when one was found.
bool SelectFirstVisiblePage(QTabWidget *control);

// ---- small routines

// The caption without any " (*)", with one " (*)" appended when modified.
QString SetModifiedMark(const QString &caption, bool modified);
// "Abbruch" for cancel, else "Schließen".
QString GetCancelCloseCaption(bool cancel);
// The text of a hotkey modifier sum (Alt 1, Ctrl 2, Shift 4, Windows 8): 3
// "Strg+Alt", 5 "Shift+Alt", 6 "Strg+Shift", 7 "Strg+Shift+Alt", 8 "Windows";
// anything else (a single modifier too) the empty text.
QString GetHotkeyModifierText(int modifiers);
// Whether the hotkey of the key code is registered: the first entry of the
// process's hotkey table with the code decides (its registration succeeded, or
// the code is 0 and the entry is active); false when none has it.
bool IsHotkeyRegistered(quint32 key);

// True when a top-level window of the class name (compared without regard to
// case; the widget property "klClassName", else its meta-object class name) is
// open; with `tell` an information box names the dialog caption.
bool IsDialogOpen(const QString &formClassName, bool tell, const QString &dialogCaption, QWidget *owner);

// Suspends the window's drawing; nothing for no window or with the switch "nsr".
void SetRedrawOff(QWidget *window);
// Resumes it and repaints the window with its children; nothing for no window or with "nsr".
void SetRedrawOn(QWidget *window, bool invalidate);
// SetRedrawOff / SetRedrawOn (no extra invalidate) of the chart's window while it is visible.
void ChartBeginUpdate(QWidget *chart);
void ChartEndUpdate(QWidget *chart);
// The tree toolbars' empty handler.
void DoNothing(QWidget *window);

} // namespace kl
