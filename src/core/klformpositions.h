#pragma once
// Size, position and window state of forms: kept per user, computer and monitor
// count in the per-user parameters, placed over owners and kept on screen. Forms
// and monitors are reached through small interfaces the desktop adapts.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace kl {

// Border styles of a form, in the run-time's order.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Window states as stored: 0 normal, 1 minimized, 2 maximized.
enum class TWindowState : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// A form as these routines see it; the desktop adapts its windows to it.
class TKLForm {
public:
    virtual ~TKLForm() = default;
    // The component name (the base of the form's parameter section).
    virtual QString name() const = 0;
    virtual QString className() const = 0;
    // The owner when that is a form; nullptr otherwise.
    virtual TKLForm *ownerForm() const = 0;
    virtual TFormBorderStyle borderStyle() const = 0;
    virtual bool isVisible() const = 0;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual TWindowState windowState() const = 0;
    virtual void setLeft(int value) = 0;
    virtual void setTop(int value) = 0;
    virtual void setWidth(int value) = 0;
    virtual void setHeight(int value) = 0;
    virtual void setWindowState(TWindowState state) = 0;
    // Moves and sizes in one step; by default through the four setters.
    virtual void setBounds(int left, int top, int width, int height);
};

// One monitor: its whole area and the part not taken by task bars (work area).
struct TKLMonitor {
    QRect bounds;
    QRect workArea;
    // Pixels per inch of the monitor; 96 is the reference resolution.
    int dpi = 96;
};

// The screen as these routines see it; the desktop adapts the window system to it.
class TKLScreen {
public:
    virtual ~TKLScreen() = default;
    virtual int monitorCount() const = 0;
    // The work area of the primary monitor.
    virtual QRect workArea() const = 0;
    // The monitor nearest to the form's window.
    virtual TKLMonitor monitorOf(const TKLForm &form) const = 0;
    // The form that has the focus; nullptr when none.
    virtual TKLForm *activeForm() const = 0;
    // The computer name that makes form sections per machine.
    virtual QString computerName() const = 0;
    // Every monitor, the primary one first. By default the primary monitor alone.
    virtual QList<TKLMonitor> monitorList() const;
    // The monitor that holds the point, else the nearest one.
    virtual TKLMonitor monitorAt(const QPoint &point) const;
    // Where the mouse pointer is; the origin when unknown.
    virtual QPoint cursorPos() const { return QPoint(); }
    // Pixels per inch of the screen as a whole (96 when unknown).
    virtual int screenDpi() const { return 96; }
};

// A screen of fixed monitors (the first is the primary one) with a settable
// active form; the headless default and the base of test screens.
class TKLMonitorScreen : public TKLScreen {
public:
    // One monitor 1920 x 1080 with a work area of 1920 x 1040 at the origin.
    TKLMonitorScreen();
    // The given monitors; an empty list gives the default monitor above.
    explicit TKLMonitorScreen(const QList<TKLMonitor> &monitors);

    int monitorCount() const override { return int(m_monitors.size()); }
    QRect workArea() const override { return m_monitors.first().workArea; }
    // The monitor with the largest overlap with the form; without any overlap
    // the closest one; ties go to the earlier monitor.
    TKLMonitor monitorOf(const TKLForm &form) const override;
    TKLForm *activeForm() const override { return m_activeForm; }
    // The name set with setComputerName, else GetComputer().
    QString computerName() const override;

    QList<TKLMonitor> monitorList() const override { return m_monitors; }
    QPoint cursorPos() const override { return m_cursorPos; }
    int screenDpi() const override { return m_screenDpi; }

    QList<TKLMonitor> monitors() const { return m_monitors; }
    void setMonitors(const QList<TKLMonitor> &monitors);
    void setCursorPos(const QPoint &point) { m_cursorPos = point; }
    void setScreenDpi(int dpi) { m_screenDpi = dpi; }
    // The caller keeps the form alive while it is the active one.
    void setActiveForm(TKLForm *form) { m_activeForm = form; }
    void setComputerName(const QString &name) { m_computerName = name; }

private:
    QList<TKLMonitor> m_monitors;
    TKLForm *m_activeForm = nullptr;
    std::optional<QString> m_computerName;
    QPoint m_cursorPos;
    int m_screenDpi = 96;
};

// The screen in force; the pointer keeps it alive while the caller uses it.
std::shared_ptr<TKLScreen> KLCurrentScreen();
// Installs the screen; nullptr restores a fresh headless screen. Returns the previous one.
std::shared_ptr<TKLScreen> KLSetScreen(std::shared_ptr<TKLScreen> screen);

// Installs a screen for the lifetime of the object (tests).
class ScopedKLScreen {
public:
    explicit ScopedKLScreen(std::shared_ptr<TKLScreen> screen) : m_saved(KLSetScreen(std::move(screen))) {}
    ~ScopedKLScreen() { KLSetScreen(m_saved); }
    ScopedKLScreen(const ScopedKLScreen &) = delete;
    ScopedKLScreen &operator=(const ScopedKLScreen &) = delete;

private:
    std::shared_ptr<TKLScreen> m_saved;
};

// ---- the user's on-screen setting

// The logged-in user's setting KeepFormsOnScreen; false until the settings module sets it.
bool KLKeepFormsOnScreen();
// Set by the settings module when the user's settings are read or changed.
void KLSetKeepFormsOnScreen(bool on);

// ---- placement helpers

// One of the narrow side-panel forms ("TfrmTimePanel", "TfrmFavoriten",
// "TfrmToDoList", "TfrmToDoTemplateManager", "TfrmWTPunchClock"), any case.
bool IsSidePanelClassName(const QString &className);
// (a - b) div 2, truncated toward zero: the offset that centres an extent b inside an extent a.
int HalfDifference(int a, int b);
// Centres the form over a visible reference, in the work area of a hidden
// reference's monitor, or, without a reference or while the active form is a
// side panel, in the work area of the active form's monitor (no active form:
// it stays); then makes it fully visible on its own monitor's work area.
// Nothing for no form or the form itself as reference.
void CenterFormOnForm(TKLForm *form, const TKLForm *reference);
// Centres the form in the work area of the reference's monitor (monitors at
// negative coordinates too). Nothing when either is missing.
void CenterInWorkAreaOf(TKLForm *form, const TKLForm *reference);
// Moves the form so that it lies fully inside the area: right and bottom edges
// first, so a form larger than the area keeps its left and top edges inside.
void MakeFormFullyVisible(TKLForm *form, const QRect &area);
// With the user's KeepFormsOnScreen on, moves the form so that it lies fully in
// the work area of the monitor nearest to it; otherwise nothing.
void KeepFormOnScreen(TKLForm *form);

// ---- form sections and stored geometry

// The form's parameter section: its component name, with `withComputer` the
// computer name appended, with `withMonitorCount` and more than one monitor
// "_<count>" appended; with `fallback` the name without that suffix (component
// name + computer name) is used while the suffixed section holds no "Left".
// Empty for no form.
QString KLGetFormSectionName(const TKLForm *form, bool withComputer, bool withMonitorCount, bool fallback);
// Applies the stored size (sizeable forms, at most the work area), with
// `withPosition` the stored position (default: centred over the owner, the
// active form or the work area), and the stored window state; with `centre`
// centres over the active form; finally KeepFormOnScreen. An empty section is
// the built one. Nothing for no form.
void KLRestoreFormPosition(TKLForm *form, const QString &section, bool centre, bool withPosition);
// KLRestoreFormPosition with the built section and the position.
void KLRestoreFormPositionAll(TKLForm *form, bool centre);
// Whether the section (empty: the built one) holds a stored position, or a
// stored size, of the form.
bool KLHasStoredFormPosition(const TKLForm *form, const QString &section = QString());
bool KLHasStoredFormSize(const TKLForm *form, const QString &section = QString());
// Stores a sizeable form's size (not while maximized), with `withPosition` its
// position, and always its window state. An empty section is the built one.
// Nothing for no form, other border styles, or while nobody is logged in.
void KLSaveFormPosition(const TKLForm *form, const QString &section, bool withPosition);
// KLSaveFormPosition with the built section and the position.
void KLSaveFormPositionAll(const TKLForm *form);

} // namespace kl
