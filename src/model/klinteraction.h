#pragma once
// The one way the running-entry procedures, the status, the punch clock and
// the transfers talk to the user: messages and questions, inputs of numbers,
// texts and times, choices among buttons, the pickers of projects, clients,
// users and tasks, the time-entry and history editors, desktop alerts and the
// workstation lock. The default interaction sends messages and inputs through
// the notifier in force, alerts through ShowDesktopAlert, and answers every
// picker and editor "cancelled" until the desktop installs its windows.
// Tests install a scripted interaction that records what was asked and hands
// out the prepared answers.

#include "kl_datetime.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "klincludes.h"

#include <QString>

#include <memory>

namespace kl {

// A project chosen from the project picker.
struct TKLProjectPick {
    void *owner = nullptr;
    QString caption;
    QString prompt;
    QString projectNr;   // preset and, on OK, the choice
    QString userNr;      // preset and, on OK, the user chosen with it
    QString clientNr;    // limits the projects offered; empty: all clients
    int mode = 0;        // the picker's display options as bits (projectpickeroptions.h): 128 the
                         // client filter, 384 with it only time accounts, as the rebook passes
};

// A client chosen from the client picker.
struct TKLClientPick {
    void *owner = nullptr;
    QString caption;
    QString prompt;
    QString clientNr;    // preset and, on OK, the choice
};

// A user chosen from the user picker.
struct TKLUserPick {
    void *owner = nullptr;
    QString caption;
    QString prompt;
    QString filter;      // SQL condition limiting the users offered; empty: every live user
    QString userNr;      // preset and, on OK, the choice
};

// A task chosen from the task picker.
struct TKLTaskPick {
    void *owner = nullptr;
    QString caption;
    QString prompt;
    QString todoNr;      // preset and, on OK, the choice
    QString userNr;
    QString projectNr;
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // A message or a question; the chosen button (mrYes, mrOk, 100 + i for
    // the i-th custom caption, ...). Default: the notifier in force.
    virtual int message(const TNotification &message);
    // A whole number (the number and duration inputs); false for cancel.
    virtual bool inputNumber(const TNumberQuery &query, int &value);
    // A line or a memo of text; false for cancel.
    virtual bool inputText(const TTextQuery &query, QString &value);
    // A date and time; false for cancel.
    virtual bool inputDateTime(const TDateTimeQuery &query, TDateTime &value);

    // The pickers; true when something was chosen. Default: cancelled.
    virtual bool pickProject(TKLProjectPick &pick);
    virtual bool pickClient(TKLClientPick &pick);
    virtual bool pickUser(TKLUserPick &pick);
    virtual bool pickTask(TKLTaskPick &pick);

    // The time-entry edit dialog for the row, preset with the text; true on OK.
    virtual bool editTimeEntry(void *owner, const QString &timesNr, const QString &presetText);
    // The split dialog for the row; true and the new row's key when split.
    virtual bool splitTimeEntry(void *owner, const QString &timesNr, QString &newTimesNr);
    // The history entry dialog for a new entry of the project and row, preset
    // with the text, at the start or the stop of the row; true on OK.
    virtual bool editHistoryEntry(void *owner, const QString &projectNr, const QString &timesNr,
                                  const QString &presetText, TKLAutoCommentPos pos);
    // The project progress question for the project; true when the user went
    // on (OK or skipped), false when cancelled. Default: cancelled.
    virtual bool checkProjectProgress(void *owner, const QString &projectNr);

    // A desktop alert. Default: ShowDesktopAlert.
    virtual void alert(const TKLDesktopAlert &alert);
    // Locks the workstation (the pause with "lock on pause"); true when locked.
    // Default: logged, false (a headless process has no session to lock).
    virtual bool lockWorkstation();
};

// The interaction in force (never null).
std::shared_ptr<Interaction> CurrentInteraction();
// Installs the interaction; nullptr restores the default. Returns the previous one.
std::shared_ptr<Interaction> SetInteraction(std::shared_ptr<Interaction> interaction);

// Installs an interaction for the lifetime of the object (tests, dialogs).
class ScopedInteraction {
public:
    explicit ScopedInteraction(std::shared_ptr<Interaction> interaction)
        : m_saved(SetInteraction(std::move(interaction)))
    {
    }
    ~ScopedInteraction() { SetInteraction(m_saved); }
    ScopedInteraction(const ScopedInteraction &) = delete;
    ScopedInteraction &operator=(const ScopedInteraction &) = delete;

private:
    std::shared_ptr<Interaction> m_saved;
};

} // namespace kl
