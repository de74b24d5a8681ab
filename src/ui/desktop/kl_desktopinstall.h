#pragma once
// The desktop of the suite assembled in one place. The views and dialogs of
// the libraries below know each other only through slots (kl_hook.h): a
// command that opens the view of another part calls the slot that part's
// view fills. KLInstallDesktop fills every slot of the process with the real
// view or dialog, so that each command of a view reaches its target; every
// program with a desktop calls it (through TKLDesktopProgram) before its
// first window. The slots Linux has no counterpart for are listed in
// KLDesktopSlotExceptions (kl_desktopslots.h), each with what the user sees.

#include <memory>

namespace kl {

class TKLADConnection;

// Fills every slot, page registry, menu filler, picker and opener of the
// desktop. Safe to call again (tests do): each call installs the same.
void KLInstallDesktop();

// The caches a signed-in session reads from the main connection: the price
// tables (made first when the process has none yet) and the workgroup names.
void KLReadDesktopCaches(TKLADConnection *main);

// What a signed-in session switches on (StartSession calls it): the module
// flags of the user read from his row (telephony, Outlook, an active sync
// client); the logbook, which from then on also takes every error no one
// caught; and the usage log, polling the window in front, when
// KLDesktopApplogSwitchedOn and the desktop tells which window is in front
// (X11; offscreen and Wayland tell none, so the log stays off there).
void KLStartDesktopSessionServices();
// Stops the usage log's polling (EndSession calls it); the logbook stays the
// handler until the program ends.
void KLEndDesktopSessionServices();
// The usage log records this session: the system's module "ApplogActive",
// its setting "applog_active" and the user's "UseAppLog" are all on.
bool KLDesktopApplogSwitchedOn();
// The polling of the usage log runs.
bool KLDesktopApplogPolling();

// The life of a desktop program: the process-wide objects from its start to
// its end (settings, caches, the notifier and interaction of the desktop),
// the desktop installed, and the session of the user signed in on the main
// connection. The application object exists before it is made.
class TKLDesktopProgram {
public:
    TKLDesktopProgram();
    ~TKLDesktopProgram();
    TKLDesktopProgram(const TKLDesktopProgram &) = delete;
    TKLDesktopProgram &operator=(const TKLDesktopProgram &) = delete;

    // After the sign-in on the main connection: the user's look from his
    // settings, the project states in use, the connection of the objects
    // that open their own, the report module with its PDF export.
    void StartSession(TKLADConnection *main);
    // Before the main connection closes.
    void EndSession();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kl
