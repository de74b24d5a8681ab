// Size, position and window state of forms, kept in the per-user parameters.
#include "klformpositions.h"

#include "kluserparams.h"
#include "sysinfo.h"

#include "kl_exceptions.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <limits>

namespace kl {

namespace {

// Pixel arithmetic in 64 bits, brought back into the int range, so absurd
// stored values cannot overflow.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Owners whose dialogs start centred on the owner's monitor.
bool centresOnOwnerMonitor(const QString &className)
{
    return className.compare(QLatin1String("TfrmTimePanel"), Qt::CaseInsensitive) == 0
        || className.compare(QLatin1String("TfrmWTPunchClock"), Qt::CaseInsensitive) == 0;
}

// Decides which forms take part in stored geometry: for other styles KLSaveFormPosition writes
// nothing at all, and KLRestoreFormPosition leaves width and height as they are.
bool isSizeable(TFormBorderStyle style)
{
    return style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin;
}

// A kl Exception while reading or converting counts as a missing value, so one bad entry cannot
// stop a form from being placed.
int readInt(const QString &section, const QString &key, int defaultValue)
{
    try {
        return KLReadUserParam(section, key, TVariant(defaultValue)).toInt();
    } catch (const Exception &) {
        return defaultValue;
    }
}

// Works with the form's present size, so width and height must be set before. In an area from 0 to
// 1920 a form 500 wide gets left 710; one 2000 wide gets -40 and sticks out equally on both sides.
void centreInArea(TKLForm &form, const QRect &area)
{
    form.setLeft(clampToInt(qint64(area.left()) + HalfDifference(area.width(), form.width())));
    form.setTop(clampToInt(qint64(area.top()) + HalfDifference(area.height(), form.height())));
}

// Right and bottom edges first, then left and top, so a form larger than the
// area keeps its left and top edges visible.
void makeFullyVisible(TKLForm &form, const QRect &area)
{
    qint64 left = form.left();
    qint64 top = form.top();
    const qint64 width = form.width();
    const qint64 height = form.height();
    // In an area from 0 to 1920 a form 800 wide at 1500 moves to 1120. One 2000 wide first goes to
    // -80, and the next test brings it back to 0. The edge is built from left and width because
    // QRect::right() is one less than their sum.
    if (left + width > qint64(area.left()) + area.width())
        left = qint64(area.left()) + area.width() - width;
    if (left < area.left())
        left = area.left();
    if (top + height > qint64(area.top()) + area.height())
        top = qint64(area.top()) + area.height() - height;
    if (top < area.top())
        top = area.top();
    // The setters are called only for a real change, so a form that already fits is not touched.
    if (left != form.left())
        form.setLeft(clampToInt(left));
    if (top != form.top())
        form.setTop(clampToInt(top));
}

// Overlap area of two rectangles given as left, top, width, height (negative extents count as 0).
qint64 overlap(qint64 l1, qint64 t1, qint64 w1, qint64 h1, const QRect &r)
{
    // The smaller of the right edges minus the larger of the left edges; negative when the two lie
    // apart. A form 400 wide at 1800 shares 120 pixels of width with a monitor from 0 to 1920.
    const qint64 w = std::min(l1 + std::max<qint64>(w1, 0), qint64(r.left()) + r.width()) - std::max(l1, qint64(r.left()));
    const qint64 h = std::min(t1 + std::max<qint64>(h1, 0), qint64(r.top()) + r.height()) - std::max(t1, qint64(r.top()));
    // Both extents must be positive by themselves: two negative ones would multiply to a positive
    // area for rectangles that do not meet.
    return (w > 0 && h > 0) ? w * h : 0;
}

// Gap between two intervals; 0 when they touch or overlap.
qint64 gap(qint64 a1, qint64 a2, qint64 b1, qint64 b2)
{
    if (a2 < b1)
        return b1 - a2;
    if (b2 < a1)
        return a1 - b2;
    return 0;
}

TKLMonitor defaultMonitor()
{
    return TKLMonitor{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
}

QMutex g_screenMutex;
// Guarded by g_screenMutex. Shared ownership lets a caller finish its work with a screen that
// KLSetScreen has replaced meanwhile.
std::shared_ptr<TKLScreen> g_screen;

std::atomic<bool> g_keepFormsOnScreen{false};

} // namespace

// ---- forms and screens

void TKLForm::setBounds(int left, int top, int width, int height)
{
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
}

TKLMonitorScreen::TKLMonitorScreen() : m_monitors{defaultMonitor()} {}

TKLMonitorScreen::TKLMonitorScreen(const QList<TKLMonitor> &monitors)
{
    setMonitors(monitors);
}

void TKLMonitorScreen::setMonitors(const QList<TKLMonitor> &monitors)
{
    // monitorOf takes an entry from the list without testing for an empty one, so an empty list is
    // replaced by the default monitor here.
    m_monitors = monitors.isEmpty() ? QList<TKLMonitor>{defaultMonitor()} : monitors;
}

TKLMonitor TKLMonitorScreen::monitorOf(const TKLForm &form) const
{
    const qint64 l = form.left();
    const qint64 t = form.top();
    const qint64 w = form.width();
    const qint64 h = form.height();
    int best = 0;
    qint64 bestOverlap = -1;
    for (int i = 0; i < m_monitors.size(); ++i) {
        const qint64 o = overlap(l, t, w, h, m_monitors[i].bounds);
        // Only a strictly larger overlap replaces the choice, so of two monitors covered equally
        // the earlier in the list wins.
        if (o > bestOverlap) {
            bestOverlap = o;
            best = i;
        }
    }
    if (bestOverlap > 0)
        return m_monitors[best];
    // No overlap: the monitor with the smallest distance.
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < m_monitors.size(); ++i) {
        const QRect &r = m_monitors[i].bounds;
        // A form at left 2000 is 80 pixels away from a monitor that ends at 1920. A negative width
        // counts as 0, so the form is then measured from its left edge alone.
        const qint64 dx = gap(l, l + std::max<qint64>(w, 0), r.left(), qint64(r.left()) + r.width());
        const qint64 dy = gap(t, t + std::max<qint64>(h, 0), r.top(), qint64(r.top()) + r.height());
        // The squared distance is enough for a comparison, and double keeps the squares of large
        // 64-bit gaps from overflowing.
        const double d = double(dx) * double(dx) + double(dy) * double(dy);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return m_monitors[best];
}

QList<TKLMonitor> TKLScreen::monitorList() const
{
    // One monitor is reported, with the work area serving as its bounds too.
    const QRect work = workArea();
    return {TKLMonitor{work, work}};
}

TKLMonitor TKLScreen::monitorAt(const QPoint &point) const
{
    const QList<TKLMonitor> all = monitorList();
    if (all.isEmpty())
        return defaultMonitor();
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < all.size(); ++i) {
        const QRect &r = all[i].bounds;
        if (r.contains(point))
            return all[i];
        // The point is an interval of length 0, so the gap is its distance to the nearer edge, or
        // 0 when it lies within the monitor's range on that axis.
        const qint64 dx = gap(point.x(), point.x(), r.left(), qint64(r.left()) + r.width());
        const qint64 dy = gap(point.y(), point.y(), r.top(), qint64(r.top()) + r.height());
        const double d = double(dx) * double(dx) + double(dy) * double(dy);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return all[best];
}

QString TKLMonitorScreen::computerName() const
{
    return m_computerName ? *m_computerName : GetComputer();
}

std::shared_ptr<TKLScreen> KLCurrentScreen()
{
    QMutexLocker lock(&g_screenMutex);
    // Created on the first request, so callers get a usable screen without a null test.
    if (!g_screen)
        g_screen = std::make_shared<TKLMonitorScreen>();
    return g_screen;
}

std::shared_ptr<TKLScreen> KLSetScreen(std::shared_ptr<TKLScreen> screen)
{
    QMutexLocker lock(&g_screenMutex);
    // The previous screen is never reported as null, even if none was in use yet, so the caller
    // can hand the result back later to restore it. Passing null installs a fresh
    // TKLMonitorScreen.
    std::shared_ptr<TKLScreen> previous = g_screen ? g_screen : std::make_shared<TKLMonitorScreen>();
    g_screen = screen ? std::move(screen) : std::make_shared<TKLMonitorScreen>();
    return previous;
}

bool KLKeepFormsOnScreen()
{
    return g_keepFormsOnScreen.load();
}

void KLSetKeepFormsOnScreen(bool on)
{
    g_keepFormsOnScreen.store(on);
}

// ---- placement helpers

bool IsSidePanelClassName(const QString &className)
{
    static const char *const classes[] = {"TfrmTimePanel", "TfrmFavoriten", "TfrmToDoList",
                                          "TfrmToDoTemplateManager", "TfrmWTPunchClock"};
    for (const char *c : classes)
        if (className.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The division cuts toward zero: 8 and 5 give 1, and 5 and 8 give -1. A negative result means that
// the first extent is the smaller one, and centring then starts outside the area.
int HalfDifference(int a, int b)
{
    // 64-bit difference: cannot overflow, and the half always fits an int again.
    return int((qint64(a) - qint64(b)) / 2);
}

void CenterFormOnForm(TKLForm *form, const TKLForm *reference)
{
    if (!form || form == reference)
        return;
    const std::shared_ptr<TKLScreen> screen = KLCurrentScreen();
    TKLForm *active = screen->activeForm();
    // While a side panel is active, the reference is ignored and the form goes to the middle of
    // the panel's monitor, not of the narrow panel. With neither a reference nor an active form it
    // keeps its place, apart from the last step.
    if (!reference || (active && IsSidePanelClassName(active->className()))) {
        if (active)
            centreInArea(*form, screen->monitorOf(*active).workArea);
    } else if (reference->isVisible()) {
        form->setLeft(clampToInt(qint64(reference->left()) + HalfDifference(reference->width(), form->width())));
        form->setTop(clampToInt(qint64(reference->top()) + HalfDifference(reference->height(), form->height())));
    } else {
        // A hidden reference only selects the monitor; its own position is not used for centring.
        centreInArea(*form, screen->monitorOf(*reference).workArea);
    }
    // The monitor is looked up again, because centring may have moved the form to another one.
    // This step does not depend on the KLKeepFormsOnScreen switch.
    makeFullyVisible(*form, screen->monitorOf(*form).workArea);
}

void CenterInWorkAreaOf(TKLForm *form, const TKLForm *reference)
{
    if (!form || !reference)
        return;
    // There is no correction afterwards, unlike in CenterFormOnForm: a form larger than the work
    // area keeps the centred, partly outside position.
    centreInArea(*form, KLCurrentScreen()->monitorOf(*reference).workArea);
}

void MakeFormFullyVisible(TKLForm *form, const QRect &area)
{
    if (form)
        makeFullyVisible(*form, area);
}

void KeepFormOnScreen(TKLForm *form)
{
    if (!form || !KLKeepFormsOnScreen())
        return;
    makeFullyVisible(*form, KLCurrentScreen()->monitorOf(*form).workArea);
}

// ---- form sections and stored geometry

QString KLGetFormSectionName(const TKLForm *form, bool withComputer, bool withMonitorCount, bool fallback)
{
    if (!form)
        return QString();
    const std::shared_ptr<TKLScreen> screen = KLCurrentScreen();
    QString name = form->name();
    QString computer;
    // The fallback section below contains the computer name even without withComputer, so the name
    // is fetched for that case as well.
    if (withComputer || (withMonitorCount && fallback))
        computer = screen->computerName();
    if (withComputer)
        name += computer;
    const int monitors = screen->monitorCount();
    // With a form "frmA", a computer "PC1" and two monitors the full name is "frmAPC1_2", and the
    // fallback is "frmAPC1". A single monitor adds no suffix.
    if (withMonitorCount && monitors > 1) {
        name += QStringLiteral("_%1").arg(monitors);
        // An entry per monitor count is used only once it holds a position.
        if (fallback && readInt(name, QStringLiteral("Left"), -1) == -1)
            name = form->name() + computer;
    }
    return name;
}

void KLRestoreFormPosition(TKLForm *form, const QString &section, bool centre, bool withPosition)
{
    if (!form)
        return;
    const QString sec = section.isEmpty() ? KLGetFormSectionName(form, true, true, true) : section;
    const std::shared_ptr<TKLScreen> screen = KLCurrentScreen();
    const QRect work = screen->workArea();

    // Size comes before position, since all the centring below reckons with the form's width and
    // height. A stored width of 2500 is cut to 1920 on a work area of that width; a missing value
    // keeps the form's present size within the same limit.
    if (isSizeable(form->borderStyle())) {
        form->setWidth(std::min(readInt(sec, QStringLiteral("width"), form->width()), work.width()));
        form->setHeight(std::min(readInt(sec, QStringLiteral("height"), form->height()), work.height()));
    }

    if (withPosition) {
        qint64 left = 0;
        qint64 top = 0;
        // The position worked out here is only the default for the two reads below: a stored left
        // or top takes precedence, each independently of the other.
        if (const TKLForm *owner = form->ownerForm()) {
            if (centresOnOwnerMonitor(owner->className())) {
                const QRect mon = screen->monitorOf(*owner).bounds;
                left = qint64(mon.left()) + HalfDifference(mon.width(), form->width());
                top = qint64(mon.top()) + HalfDifference(mon.height(), form->height());
            } else {
                left = qint64(owner->left()) + HalfDifference(owner->width(), form->width());
                top = qint64(owner->top()) + HalfDifference(owner->height(), form->height());
            }
        } else {
            if (const TKLForm *active = screen->activeForm()) {
                left = qint64(active->left()) + HalfDifference(active->width(), form->width());
                top = qint64(active->top()) + HalfDifference(active->height(), form->height());
            } else {
                left = qint64(work.left()) + HalfDifference(work.width(), form->width());
                top = qint64(work.top()) + HalfDifference(work.height(), form->height());
            }
            // The lower limit first: a form larger than the work area ends at the upper one.
            left = std::min(std::max<qint64>(left, 0), qint64(work.width()) - form->width());
            // With a work height of 1040, a form 1100 high ends at top -60. KeepFormOnScreen at
            // the end moves it back to the top edge of its monitor's work area if the switch is
            // on.
            top = std::min(std::max<qint64>(top, 0), qint64(work.height()) - form->height());
        }
        form->setLeft(readInt(sec, QStringLiteral("left"), clampToInt(left)));
        form->setTop(readInt(sec, QStringLiteral("top"), clampToInt(top)));
    }

    // An unknown stored state restores the normal state.
    const int state = readInt(sec, QStringLiteral("WindowState"), int(TWindowState::wsNormal));
    // The stored number is the ordinal written by KLSaveFormPosition, so the order of the
    // TWindowState values must stay as it is. The range test comes before the cast, so a number
    // such as 7 never becomes a state.
    form->setWindowState(state >= 0 && state <= 2 ? TWindowState(state) : TWindowState::wsNormal);

    // Centring replaces the left and top set above, even stored ones. It runs after the size is
    // restored, and leaves the form alone when the form itself is the active one.
    if (centre)
        CenterFormOnForm(form, screen->activeForm());
    KeepFormOnScreen(form);
}

namespace {

// Both keys hold a value (none is ever stored as the smallest int).
bool storedPair(const TKLForm *form, const QString &section, const QString &first, const QString &second)
{
    if (!form)
        return false;
    const QString sec = section.isEmpty() ? KLGetFormSectionName(form, true, true, true) : section;
    constexpr int none = std::numeric_limits<int>::min();
    // The smallest int is passed as the default, so getting it back means that the key is missing
    // or could not be read. One such key is enough for the answer false.
    return readInt(sec, first, none) != none && readInt(sec, second, none) != none;
}

} // namespace

bool KLHasStoredFormPosition(const TKLForm *form, const QString &section)
{
    return storedPair(form, section, QStringLiteral("left"), QStringLiteral("top"));
}

bool KLHasStoredFormSize(const TKLForm *form, const QString &section)
{
    return storedPair(form, section, QStringLiteral("width"), QStringLiteral("height"));
}

void KLRestoreFormPositionAll(TKLForm *form, bool centre)
{
    // The empty section makes KLRestoreFormPosition derive the name from form, computer and
    // monitor count.
    KLRestoreFormPosition(form, QString(), centre, true);
}

void KLSaveFormPosition(const TKLForm *form, const QString &section, bool withPosition)
{
    if (!form || !isSizeable(form->borderStyle()))
        return;
    // The section is resolved by the same rule as in KLRestoreFormPosition; the two must stay
    // alike, or a saved position would not be found again.
    const QString sec = section.isEmpty() ? KLGetFormSectionName(form, true, true, true) : section;
    const TWindowState state = form->windowState();
    // A maximized form has the bounds of the screen, so they are not written and the normal size
    // and position saved earlier survive. The state itself is still stored below.
    if (state != TWindowState::wsMaximized) {
        KLWriteUserParam(sec, QStringLiteral("width"), form->width());
        KLWriteUserParam(sec, QStringLiteral("height"), form->height());
        if (withPosition) {
            KLWriteUserParam(sec, QStringLiteral("left"), form->left());
            KLWriteUserParam(sec, QStringLiteral("top"), form->top());
        }
    }
    KLWriteUserParam(sec, QStringLiteral("WindowState"), int(state));
}

void KLSaveFormPositionAll(const TKLForm *form)
{
    KLSaveFormPosition(form, QString(), true);
}

} // namespace kl
