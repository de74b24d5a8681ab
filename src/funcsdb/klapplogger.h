#pragma once
// The application-usage log: which programs the signed-in user works in and
// for how long. The host reports the foreground window; when another program
// comes to the front, one entry is written for the program that was in front,
// governed by the catalogue of known programs (active, black and white list,
// minimum duration). One process-wide instance; inactive until Initialize.

#include "kl_datetime.h"

#include <QString>

#include <memory>

namespace kl {

// A window of the desktop as the foreground-window provider names it; 0 none.
using TKLWindowHandle = quint64;

// What the log knows about the program owning a window.
struct TKLProcessProperties {
    QString processName;       // full path of the program
    QString applicationName;   // its display name; the process name when it has none
    QString windowTitle;
};

// Tells which window is in front and which program owns a window. The X11
// provider reads the window manager's hints; tests use a scripted one.
class TKLForegroundWindowProvider {
public:
    virtual ~TKLForegroundWindowProvider() = default;
    // The window in front; 0 when none can be determined.
    virtual TKLWindowHandle foregroundWindow() = 0;
    // The program of the window; false when it cannot be determined.
    virtual bool processProperties(TKLWindowHandle window, TKLProcessProperties &properties) = 0;
};

class TKLApplog {
public:
    TKLApplog() = default;

    // The provider asked by StartLog and StopLog; without one no program is known.
    void SetProvider(std::shared_ptr<TKLForegroundWindowProvider> provider) { m_provider = std::move(provider); }

    // True the first time (the log becomes active), false afterwards.
    bool Initialize();
    bool Initialized() const { return FInitialized; }
    // An entry is open.
    bool IsLogging() const { return fcurrentstarttime.days() != 0.0; }

    // Opens the current entry for the window's program; see the source.
    bool StartLog(TKLWindowHandle window);
    // Closes and writes the current entry when the window belongs to another program.
    bool StopLog(TKLWindowHandle window);
    // Writes one entry after the catalogue checks; true when written or skipped
    // by the catalogue rules.
    bool AddEntry(const QString &processName, const QString &applicationName, const QString &windowTitle,
                  const QString &url, const QString &documentName, TDateTime startTime);
    // The program of the window through the provider; false without a window or on error.
    bool GetProcessProperties(TKLWindowHandle window, QString &processName, QString &windowTitle,
                              QString &applicationName);
    // The URL and document name of a window are not determined: false.
    bool GetAdditionalProcessProperties(TKLWindowHandle window, QString &url, QString &documentName);
    // Deletes all entries after a question.
    bool ClearLogbook();
    // One look at the provider's foreground window: closes the open entry when
    // another program came to the front and opens one for the program in front.
    // False without a provider or when the log is not active.
    bool Poll();

    QString CurrentProcessName() const { return fcurrentprocessname; }

private:
    // What StartLog and StopLog compare of a window and keep of the current entry.
    struct TWindowProgram {
        QString process, title, application, url, document;
    };
    TWindowProgram readWindow(TKLWindowHandle window);
    bool isCurrentProgram(const TWindowProgram &program) const;
    void setCurrent(TKLWindowHandle window, const TWindowProgram &program, TDateTime start);
    bool stateOk() const;
    bool addEntryChecked(const QString &processName, const QString &applicationName, const QString &windowTitle,
                         const QString &url, const QString &documentName, TDateTime startTime);

    std::shared_ptr<TKLForegroundWindowProvider> m_provider;
    bool FEnabled = true;
    bool FInitialized = false;
    TKLWindowHandle fcurrenthwnd = 0;
    QString fcurrentprocessname, fcurrentapplicationname, fcurrentwindowtitle;
    TDateTime fcurrentstarttime;
    QString fcurrenturl, fcurrentdocumentname;
};

// The process-wide log: created at start-up, freed at the end; nullptr outside.
TKLApplog *KLApplogger();
void KLApplogCreate();
void KLApplogFree();

} // namespace kl
