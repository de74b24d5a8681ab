#pragma once
// Docking a form to a screen edge as a desktop bar that the other windows
// keep clear of (the punch clock's time panel shown as a task bar), and
// undocking it again. The order is: AppBarRegister, AppBarSetEdge (which
// positions the bar; AppBarSetPos again after the form's size changed), and
// at the end AppBarRemove. What the window system does for it (reserving the
// strip of the screen, keeping the window above the others) is the
// TKLAppBarShell of the desktop (kl_appbardock.h: X11 struts, else a
// frameless window that stays on top); the geometry and the sequence are
// here, without a window, so that they can be tested where no window
// manager honours a reservation.
//
// Every refusal of the shell raises EKLAppBarError with the shell's error
// text; the record keeps what was written into it before (a refused
// registration leaves `window` set, so registering again with that record
// does nothing). The caller catches it and goes on without docking.

#include "kl_exceptions.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kl {

// The edges, numbered as the shell's app-bar messages number them.
enum TKLAppBarEdge : int { kabeLeft = 0, kabeTop = 1, kabeRight = 2, kabeBottom = 3 };

// A screen rectangle as the app-bar messages carry it: right and bottom are
// the first column and row outside.
struct TKLAppBarRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const TKLAppBarRect &) const = default;
};

// The shell's callback message of a registered bar (the first user message
// and one): the docked form hears its app-bar notifications under it.
inline constexpr int kKLAppBarCallbackMessage = 1025;

// The caller's record of one docked form, kept for the life of the docking.
struct TKLAppBarData {
    std::uintptr_t window = 0;   // the registered window; 0: not registered
    int callbackMessage = 0;
    TKLAppBarEdge edge = kabeTop;
    TKLAppBarRect rc;            // the last rectangle asked for or granted
};

class EKLAppBarError : public Exception {
public:
    using Exception::Exception;
};

// ---- geometry

// What is proposed to the shell for a bar of the form's size at the edge of
// the area (the monitor's bounds or work area): at the right edge the area
// from the form's width before its right side, at the bottom edge from the
// form's height above its bottom; at the left and top edges the whole area.
// Measured from the area's own sides, so a monitor right or below another
// one gets its bar on itself.
TKLAppBarRect KLAppBarProposal(const TKLAppBarRect &area, int formWidth, int formHeight, TKLAppBarEdge edge);
// The granted rectangle cut to the form's thickness at its edge: left
// right := left + width, top bottom := top + height, right left := right -
// width, bottom top := bottom - height.
TKLAppBarRect KLAppBarCut(const TKLAppBarRect &granted, int formWidth, int formHeight, TKLAppBarEdge edge);
// The bar's rectangle when the shell grants the whole proposal.
TKLAppBarRect KLAppBarRectFor(const TKLAppBarRect &area, int formWidth, int formHeight, TKLAppBarEdge edge);

// The twelve values of the X11 property _NET_WM_STRUT_PARTIAL for a bar at
// the edge (left, right, top, bottom, then the start and end of each: left
// and right along y, top and bottom along x, ends included), measured from
// the edges of the root window of the given size.
std::array<std::uint32_t, 12> KLAppBarStrutPartial(const TKLAppBarRect &bar, TKLAppBarEdge edge, int rootWidth,
                                                   int rootHeight);

// ---- the form and the shell

// The docked form as docking sees it.
class TKLAppBarForm {
public:
    virtual ~TKLAppBarForm() = default;
    virtual std::uintptr_t windowId() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The bounds and the work area of the form's monitor.
    virtual TKLAppBarRect monitorBounds() const = 0;
    virtual TKLAppBarRect workArea() const = 0;
    // Whether the form snaps to screen edges when moved (off while docked).
    virtual void setScreenSnap(bool on) = 0;
    // After pending events: shown at the screen origin, not activated, its
    // frame recomputed.
    virtual void showDocked() = 0;
    // After pending events: moved and sized to the rectangle and repainted.
    virtual void moveTo(const TKLAppBarRect &rect) = 0;
};

// The window system's app-bar messages; each answers false for a refusal,
// lastError() then says why.
class TKLAppBarShell {
public:
    virtual ~TKLAppBarShell() = default;
    virtual bool newBar(TKLAppBarForm &form, const TKLAppBarData &bar) = 0;
    // May shrink the proposal to what is free.
    virtual bool queryPos(TKLAppBarForm &form, const TKLAppBarData &bar, TKLAppBarRect &rect) = 0;
    virtual bool setPos(TKLAppBarForm &form, const TKLAppBarData &bar, TKLAppBarRect &rect) = 0;
    virtual bool removeBar(TKLAppBarForm &form, const TKLAppBarData &bar) = 0;
    virtual QString lastError() const = 0;
};

// ---- docking

// Registers the form as a bar at the top edge, not yet positioned: false
// without form or with a record registered already (nothing is sent).
// Fills the record (window, callback message, top edge), sends the
// registration, switches the form's snapping off and shows it docked; true.
bool AppBarRegister(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell);
// Positions the registered bar at its edge of the monitor's bounds (with
// `useMonitorBounds`) or work area: the proposal, the shell's answer cut to
// the form's thickness, the position set and the form moved there. Nothing
// without form.
void AppBarSetPos(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell, bool useMonitorBounds);
// Stores the edge and positions the bar against the work area.
void AppBarSetEdge(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell, TKLAppBarEdge edge);
// Unregisters a registered bar and switches the form's snapping on again;
// nothing for an unregistered record.
void AppBarRemove(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell);

} // namespace kl
