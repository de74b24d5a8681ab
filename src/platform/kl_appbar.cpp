#include "kl_appbar.h"

#include "kl_cursor.h"

namespace kl {

namespace {

// The hour-glass while the shell is asked; the shape before comes back.
class WaitCursor {
public:
    WaitCursor() : m_saved(CurrentCursorHost().screenCursor())
    {
        CurrentCursorHost().setScreenCursor(TCursor::crHourGlass);
    }
    ~WaitCursor() { CurrentCursorHost().setScreenCursor(m_saved); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    TCursor m_saved;
};

void raiseRefusal(const TKLAppBarShell &shell, const char *message)
{
    const QString text = shell.lastError();
    throw EKLAppBarError(text.isEmpty() ? QString::fromLatin1(message) : text);
}

std::uint32_t nonNegative(int value)
{
    return value > 0 ? std::uint32_t(value) : 0u;
}

} // namespace

// ---- geometry

TKLAppBarRect KLAppBarProposal(const TKLAppBarRect &area, int formWidth, int formHeight, TKLAppBarEdge edge)
{
    // the far edges start the form's size before the area's side, as the cut
    // will have them; the near edges propose the whole area
    if (edge == kabeRight || edge == kabeBottom)
        return KLAppBarCut(area, formWidth, formHeight, edge);
    return area;
}

TKLAppBarRect KLAppBarCut(const TKLAppBarRect &granted, int formWidth, int formHeight, TKLAppBarEdge edge)
{
    TKLAppBarRect r = granted;
    switch (edge) {
    case kabeLeft:
        r.right = r.left + formWidth;
        break;
    case kabeTop:
        r.bottom = r.top + formHeight;
        break;
    case kabeRight:
        r.left = r.right - formWidth;
        break;
    case kabeBottom:
        r.top = r.bottom - formHeight;
        break;
    }
    return r;
}

TKLAppBarRect KLAppBarRectFor(const TKLAppBarRect &area, int formWidth, int formHeight, TKLAppBarEdge edge)
{
    return KLAppBarCut(KLAppBarProposal(area, formWidth, formHeight, edge), formWidth, formHeight, edge);
}

std::array<std::uint32_t, 12> KLAppBarStrutPartial(const TKLAppBarRect &bar, TKLAppBarEdge edge, int rootWidth,
                                                   int rootHeight)
{
    std::array<std::uint32_t, 12> s{};
    // the start and end of a strut are the first and last pixel it covers
    const std::uint32_t x0 = nonNegative(bar.left), x1 = nonNegative(bar.right - 1);
    const std::uint32_t y0 = nonNegative(bar.top), y1 = nonNegative(bar.bottom - 1);
    switch (edge) {
    case kabeLeft:
        s[0] = nonNegative(bar.right);
        s[4] = y0;
        s[5] = y1;
        break;
    case kabeRight:
        s[1] = nonNegative(rootWidth - bar.left);
        s[6] = y0;
        s[7] = y1;
        break;
    case kabeTop:
        s[2] = nonNegative(bar.bottom);
        s[8] = x0;
        s[9] = x1;
        break;
    case kabeBottom:
        s[3] = nonNegative(rootHeight - bar.top);
        s[10] = x0;
        s[11] = x1;
        break;
    }
    return s;
}

// ---- docking

bool AppBarRegister(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell)
{
    if (!form || bar.window != 0)
        return false;
    WaitCursor wait;
    bar.edge = kabeTop;
    bar.window = form->windowId();
    bar.callbackMessage = kKLAppBarCallbackMessage;
    if (!shell.newBar(*form, bar))
        raiseRefusal(shell, "Die Leiste konnte nicht angemeldet werden.");
    // a docked bar must not snap away from its place
    form->setScreenSnap(false);
    form->showDocked();
    return true;
}

void AppBarSetPos(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell, bool useMonitorBounds)
{
    if (!form)
        return;
    WaitCursor wait;
    const int width = form->width();
    const int height = form->height();
    const TKLAppBarRect area = useMonitorBounds ? form->monitorBounds() : form->workArea();
    bar.rc = KLAppBarProposal(area, width, height, bar.edge);
    if (!shell.queryPos(*form, bar, bar.rc))
        raiseRefusal(shell, "Die Position der Leiste wurde abgelehnt.");
    bar.rc = KLAppBarCut(bar.rc, width, height, bar.edge);
    if (!shell.setPos(*form, bar, bar.rc))
        raiseRefusal(shell, "Die Position der Leiste wurde abgelehnt.");
    form->moveTo(bar.rc);
}

void AppBarSetEdge(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell, TKLAppBarEdge edge)
{
    if (!form)
        return;
    bar.edge = edge;
    AppBarSetPos(form, bar, shell, false);
}

void AppBarRemove(TKLAppBarForm *form, TKLAppBarData &bar, TKLAppBarShell &shell)
{
    if (!form || bar.window == 0)
        return;
    WaitCursor wait;
    if (!shell.removeBar(*form, bar))
        raiseRefusal(shell, "Die Leiste konnte nicht abgemeldet werden.");
    bar.window = 0;
    form->setScreenSnap(true);
}

} // namespace kl
