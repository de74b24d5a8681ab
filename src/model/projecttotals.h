#pragma once
// Minute totals of projects and their user assignments and tasks, recomputed
// from the live time entries: one project, or all projects in a batch with a
// progress window and a report of the totals that changed.

#include "kl_datetime.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// The progress window the batch reports to. The desktop implements it with its
// progress dialog; TKLHeadlessProgressWindow is the one the batch creates when
// none is given (it remembers what it was shown and is never cancelled).
class TKLProgressWindow {
public:
    virtual ~TKLProgressWindow() = default;
    virtual void SetCaption(const QString &caption) = 0;
    virtual void SetMax(int max) = 0;
    // First and second status line.
    virtual void SetText(const QString &text) = 0;
    virtual void SetText2(const QString &text) = 0;
    virtual void SetPosition(int position) = 0;
    // Appends a line to the details list.
    virtual void AddDetail(const QString &line) = 0;
    // True once the user pressed Cancel.
    virtual bool Canceled() const = 0;
    // True while the user holds the run paused.
    virtual bool Paused() const { return false; }
    // Lets the user interface handle pending events (the batch calls it between projects).
    virtual void ProcessMessages() {}
};

// A progress window without a screen: records caption, texts, position and details.
class TKLHeadlessProgressWindow : public TKLProgressWindow {
public:
    void SetCaption(const QString &caption) override { caption_ = caption; }
    void SetMax(int max) override { max_ = max; }
    void SetText(const QString &text) override { text_ = text; }
    void SetText2(const QString &text) override { text2_ = text; }
    void SetPosition(int position) override { position_ = position; }
    void AddDetail(const QString &line) override { details_ << line; }
    bool Canceled() const override { return cancel_; }
    // Asks the running batch to stop before its next project.
    void Cancel() { cancel_ = true; }

    QString caption_;
    QString text_;
    QString text2_;
    int max_ = 0;
    int position_ = 0;
    QStringList details_;
    bool cancel_ = false;
};

// Recomputes projects.minutesneeded of the project (entries booked on it and on
// its live subprojects with account mode > 0), the userprojects totals and,
// with the task module on, the todo totals of its tasks. Returns the new total,
// or -1 when the key is not GUID text or no live entry exists (the total is then
// 0). With recalcParent the parent project (one level up) is recomputed too.
// `unusedFlag` is accepted for the callers and not read. No connection: the
// main connection. Failing statements do not stop the following ones.
int RecalcProjectMinutes(const QString &projectNr, bool unusedFlag = false, bool recalcParent = false,
                         TKLADConnection *adc = nullptr);

// Recomputes todo.minutesneeded of the live task from its live entries (0
// without any). True when done, and also when the task module is off with the
// settings loaded (nothing written); false for a key that is not GUID text.
// No connection: the main connection.
bool RecalcTaskMinutes(const QString &todoNr, TKLADConnection *adc = nullptr);

// Recomputes every live, not archived project (narrowed to a client, a main
// project's subprojects, projects created since a date (0: any) and, with
// openOnly, state 0) in the order client, main project, name, subproject order,
// reporting to the progress window (none: an own headless one). Returns how many
// projects had a total above 0 that changed to another total above 0. With
// showResult and a progress window the count is reported by an information
// message "Projektsummenabgleich". `owner` is the owner form (may be null).
int RecalcAllProjectTotals(void *owner, const QString &clientNr, const QString &mainProjectNr,
                           TKLADConnection *adc = nullptr, TKLProgressWindow *progress = nullptr,
                           TDateTime createdSince = 0, bool showResult = false, bool openOnly = false);

} // namespace kl
