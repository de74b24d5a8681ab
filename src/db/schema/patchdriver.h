#pragma once
// The patch-level driver: brings a database, new or old, step by step to the
// newest schema level this build knows, with a patch log and progress reports.

#include "kl_hook.h"
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

class TKLADConnection;

// ---------------------------------------------------------------- progress sink

// Colour of a status text (navy: work in progress, green: done, red: failure).
enum class TKLPatchTextColour { Default, Navy, Green, Red };

// Where the driver's progress goes. The desktop's progress dialog implements
// it; headless runs use TKLHeadlessPatchProgress (log lines), tests a recording one.
// The driver keeps position and maximum itself and hands the sink the results.
class TKLPatchProgressSink {
public:
    virtual ~TKLPatchProgressSink() = default;
    // The window that owns the run's dialogs (none: the application); told
    // right before opened().
    virtual void setOwner(void *owner) { (void)owner; }
    // The run starts; creating: a new database is being built.
    virtual void opened(bool creating) = 0;
    // The run's title ("Erstellung Datenbank (Patchlevel 95)", ...).
    virtual void title(const QString &text) = 0;
    // The level now in progress.
    virtual void level(int level) = 0;
    // A level announces how many steps it will make.
    virtual void announce(int count) = 0;
    // One step made: position of max (the bar stands full when equal).
    virtual void step(int position, int max) = 0;
    // The bar stands full (end of a level or a step past the announced count).
    virtual void complete() = 0;
    // A step was asked for while the bar already stood full.
    virtual void overrun() {}
    // A status text.
    virtual void text(const QString &text, TKLPatchTextColour colour) = 0;
    // The error window of a failed level: caption and the error lines.
    virtual void errors(const QString &caption, const QString &text) = 0;
    // Whether the user asked to stop.
    virtual bool cancelled() const = 0;
    // The pause the dialog makes so a result can be read (headless: none).
    virtual void pause(int milliseconds) { (void)milliseconds; }
    // The run is over.
    virtual void closed() = 0;
};

// The headless sink: writes every report to the log (and nothing else).
class TKLHeadlessPatchProgress : public TKLPatchProgressSink {
public:
    // Optional extra receiver of each printable line (the kldb tool prints them).
    explicit TKLHeadlessPatchProgress(std::function<void(const QString &line)> printer = {});
    void opened(bool creating) override;
    void title(const QString &text) override;
    void level(int level) override;
    void announce(int count) override;
    void step(int position, int max) override;
    void complete() override;
    void text(const QString &text, TKLPatchTextColour colour) override;
    void errors(const QString &caption, const QString &text) override;
    bool cancelled() const override { return false; }
    void closed() override;

private:
    void emitLine(const QString &line);
    std::function<void(const QString &)> m_printer;
    int m_level = 0;     // the level last named
    QString m_title;     // the title last printed
};

// A sink that records every report (tests, the tool's summary).
class TKLRecordingPatchProgress : public TKLPatchProgressSink {
public:
    struct TLevelRecord {
        int level = 0;
        int announced = 0;  // the count of the level's last announce
        int made = 0;       // steps that moved the bar
        int overflow = 0;   // steps made while the bar already stood full
    };
    void opened(bool creating) override;
    void title(const QString &text) override { titles << text; }
    void level(int level) override;
    void announce(int count) override;
    void step(int position, int max) override;
    void complete() override { ++completes; }
    void overrun() override;
    void text(const QString &text, TKLPatchTextColour colour) override;
    void errors(const QString &caption, const QString &text) override;
    bool cancelled() const override { return cancelRequested; }
    void closed() override { ++closeCount; }

    // The record of a level (a zero record when the level never showed).
    TLevelRecord levelRecord(int level) const;

    bool creating = false;
    int openCount = 0;
    int closeCount = 0;
    int completes = 0;
    bool cancelRequested = false;
    QStringList titles;
    QStringList texts;
    QStringList errorCaptions;
    QStringList errorTexts;
    std::vector<TLevelRecord> levels;
};

// Installs the sink the next ShowPatchlevelProgress uses (not owned; null: the
// headless one). Returns the previous one.
TKLPatchProgressSink *KLSetPatchProgressSink(TKLPatchProgressSink *sink);

// Installs a sink for a scope.
class TKLScopedPatchProgressSink {
public:
    explicit TKLScopedPatchProgressSink(TKLPatchProgressSink *sink) : m_previous(KLSetPatchProgressSink(sink)) {}
    ~TKLScopedPatchProgressSink() { KLSetPatchProgressSink(m_previous); }
    TKLScopedPatchProgressSink(const TKLScopedPatchProgressSink &) = delete;
    TKLScopedPatchProgressSink &operator=(const TKLScopedPatchProgressSink &) = delete;

private:
    TKLPatchProgressSink *m_previous;
};

// ------------------------------------------------------------------- constants

// The schema level of this system (the level the messages name). The levels
// after 94 are this system's own; the README lists them.
inline constexpr int KLCurrentPatchlevel = 98;
// The lowest level that can be upgraded.
inline constexpr int KLLowestUpgradablePatchlevel = 74;
// The newest level whose step this build carries; a run ends here.
inline constexpr int KLNewestKnownPatchlevel = 98;
// The level the base schema of a new database brings.
inline constexpr int KLBaseSchemaPatchlevel = 82;

// ------------------------------------------------------ progress procedures
// Each does nothing while no progress is open.

// Opens the progress for a run (the existing one when open); returns it.
TKLPatchProgressSink *ShowPatchlevelProgress(void *owner, bool creating);
// The open progress, or null.
TKLPatchProgressSink *KLPatchlevelProgress();
// Whether the open progress was opened for a new database.
bool PatchlevelProgressCreating();
// Stores the start level of the run.
void SetPatchlevelStartLevel(int level);
// Closes the progress.
void ClosePatchlevelProgress();
// Shows the outcome of the run (start level, final level).
void PatchlevelProgressFinish(int startLevel, int finalLevel);
// Moves the bar one step (full when the announced count is reached).
void PatchlevelProgressStep();
// Makes the bar stand full.
void PatchlevelProgressComplete();
// Announces the step count of a level (position back to 0).
void PatchlevelProgressSetMax(int count);
// Shows a status text.
void PatchlevelProgressText(const QString &text, TKLPatchTextColour colour);
// Shows the level in progress ("In Bearbeitung: PL %d").
void PatchlevelProgressShowLevel(int level);
// Shows the run's title for the start level.
void PatchlevelProgressShowTitle(int startLevel);
// Whether the user asked to stop.
bool PatchlevelProgressCancelled();
// Closes and reopens an MS Access connection (other server types: nothing).
void ReopenMSAccessConnection(TKLADConnection *adc, bool reopen);

// ------------------------------------------------------------ step frame

// Starts a level: opens its transaction where the server type allows one,
// shows the level, announces `count` steps, empties the error list.
void PatchlevelBegin(TKLADConnection *adc, int level, int count, QStringList *errors);
// Ends a level: bar full, commit on success / roll back on failure, error window.
void PatchlevelEnd(TKLADConnection *adc, int level, bool success, QStringList *errors);

// Whether the step of `level` must run on the database (the progress window is
// optional; without it and without an open progress: false).
bool KLDBNeedsPatchlevel(TKLADConnection *adc, TKLPatchProgressSink *progressWindow, int level);

// Which stored levels a successful step raises to its own.
enum class TKLPatchlevelRaise {
    OnlyLower,   // only a lower stored level: a higher one stays
    Always,      // whatever is stored
};

// Writes the step's patchlog row and, after a successful step, raises the
// stored level. The row comes first, and both go in one transaction where the
// server and the setting "UseTransactionsOnUpgrade" allow: the level's own,
// else one of their own. A level is thus never raised without its row. Never
// raises.
void KLDBWritePatchlog(TKLADConnection *adc, int level, bool success, const QStringList *errors,
                       TKLPatchlevelRaise raise = TKLPatchlevelRaise::OnlyLower);

// The statement that creates the table patchlog with the current column types
// (Firebird, which rejects a bare NULL clause, gets none), and the statement of its index.
QString KLDBCreateTablePatchlogSQL(int serverType = -1);
QString KLDBCreateIndexPatchlogSQL();

// --------------------------------------------------------- operation modes

// How one operation of a step counts into the step's flag.
enum class TKLPatchMode { Free, Joined, Gated, Guarded, Counted, GuardedJoined, GuardedFree };

// The flag of one step and its go-on test; runs operations in their modes.
class TKLPatchStepFlag {
public:
    explicit TKLPatchStepFlag(bool ignoreErrors = false) : m_ignore(ignoreErrors) {}
    // True while the flag is true or the ignore flag is set.
    bool CanContinue() const { return m_flag || m_ignore; }
    // Runs (or skips) the operation per mode and updates the flag; returns
    // whether the operation ran.
    bool run(TKLPatchMode mode, const std::function<bool()> &operation);
    bool value() const { return m_flag; }
    void set(bool value) { m_flag = value; }
    bool ignoreErrors() const { return m_ignore; }

private:
    bool m_flag = true;
    bool m_ignore = false;
};

// ------------------------------------------------------------- step order

// What a step function receives.
using TKLPatchStepFunction =
    std::function<bool(TKLADConnection *adc, TKLPatchProgressSink *progressWindow, QStringList *errors, bool ignoreErrors)>;

// One entry of the driver's step order.
struct TKLPatchStep {
    enum class TRunsOn { NewDatabase, ExistingDatabase, All };
    QString name;         // the step's procedure name
    int level = 0;        // the (highest) level the step brings
    TRunsOn runsOn = TRunsOn::All;
    bool takesIgnoreFlag = true;
    TKLPatchStepFunction run;
};

// The steps this build knows, in the order the driver runs them.
const std::vector<TKLPatchStep> &KLDBPatchSteps();
// Replaces the step list (tests); empty restores the built-in list. Returns the previous list.
std::vector<TKLPatchStep> KLDBSetPatchStepsForTests(std::vector<TKLPatchStep> steps);
// The level a complete run reaches: the highest level of the step list in use
// (KLNewestKnownPatchlevel with the built-in list).
int KLDBTargetPatchlevel();

// ------------------------------------------------- the rights question

// The database login a run offers when its login may not change the schema:
// asks for another login and reconnects `adc`, the connection being patched,
// with it. True when `adc` is connected with the new login. The desktop
// installs its login dialog here; without one the offer does nothing.
using TKLPatchLoginHook = std::function<bool(TKLADConnection &adc, void *owner)>;
// Installs the hook (empty: none); returns the previous one.
TKLPatchLoginHook KLSetPatchLoginHook(TKLPatchLoginHook hook);
// The slot behind it.
THookSlot<TKLPatchLoginHook> &KLPatchLoginHook();

// The online manual's page on the rights a schema change needs.
inline constexpr char16_t KLGiveDBRightsManualPage[] = u"kladmin_givedbrights.htm";
// Opens a page of the online manual (KLDBManualPageAddress) with the
// desktop's handler; false when it could not be handed over.
bool KLOpenManualPage(const QString &page);

// ------------------------------------------------------------------ the run

// How KLDBApplyPatchLevels runs; the defaults are the interactive start of a
// program (ask before upgrading, stop at the first failed statement).
struct TKLPatchOptions {
    // The progress window the steps report to; none: the installed sink, else headless.
    TKLPatchProgressSink *progressWindow = nullptr;
    // The window that owns the dialogs of the run (none on this platform's headless paths).
    void *owner = nullptr;
    // Ask before upgrading an existing database.
    bool askFirst = true;
    // Never ask (wins over askFirst): tools, services, tests.
    bool silent = false;
    // Go on past failed statements; joined with the setting "IgnoreDatabasePatchErrors".
    bool ignoreErrors = false;
};

// A run that asks nothing: tools, services and tests.
inline constexpr TKLPatchOptions KLPatchUnattended{.askFirst = false, .silent = true};

// Brings the database to the newest known level. adc null: the main
// connection. True when the database ends at the newest known level with every
// level run successfully. An upgrade of an existing database ends with
// RepairDefaultHolidayCalendars, also when no level was left to run.
bool KLDBApplyPatchLevels(TKLADConnection *adc = nullptr, const TKLPatchOptions &options = {});

// Quick schema additions of developer builds, run after a successful
// KLDBApplyPatchLevels by the program update. There are none: every schema
// change is a numbered patch level.
void doQuickBetaDBPatches(TKLADConnection *adc);

// The rows the last KLDBApplyPatchLevels of this thread added to the default
// holiday data (0 after creating a database or when nothing was missing).
int KLDBLastHolidayDataRepair();

// The text of the refusal for a database below the lowest upgradable level.
QString KLDBPatchlevelTooOldText(int level);

} // namespace kl
