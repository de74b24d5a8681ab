#pragma once
// The question how far a project has come, asked when the user stops the
// running entry of a project whose progress query is "bei Stoppen der
// Zeitmessung": what the dialog shows (today's and all booked minutes, the
// estimate, the target percentage) and what its buttons do, without a window.

#include "klentities.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kl {

// Items of the query-mode list, in their stored order.
QStringList ProjectProgressModeItems();

// The percentage the booked minutes make of the estimate, truncated; 0 without an estimate.
int ProjectProgressTarget(int minutesNeeded, int minutesEstimated);

// One project's progress question.
class TKLProjectProgress {
public:
    TKLProjectProgress();

    // Reads the project, the signed-in user's minutes on it today and its type's
    // icon (kept only above 10). False when the project cannot be read.
    bool ReadData(const QString &projectNr);

    const TKLObjectProjectDB &Project() const { return *project_; }
    int MinutesNeededToday() const { return minutesNeededToday_; }
    int ProjectTypeIconIndex() const { return projectTypeIconIndex_; }
    int ProzentSoll() const { return prozentSoll_; }

    // The texts of the figures.
    QString TodayText() const;
    QString TotalText() const;
    QString EstimatedText() const;   // empty: the estimate is not shown
    QString TargetText() const;      // "75%"
    // The target is drawn red while the entered percentage is below it.
    bool BelowTarget(int entered) const { return entered < prozentSoll_; }

    // OK: a percentage other than the stored one is written with the chosen
    // mode; the same percentage writes nothing (a changed mode alone is not
    // kept). The write's result (0 done); the dialog stays open on anything else.
    int Confirm(int entered, int progressmode);
    // Every close: the query for all projects is off when the box was ticked.
    static void Close(bool disableForAllProjects);

private:
    std::unique_ptr<TKLObjectProjectDB> project_;
    int minutesNeededToday_ = 0;
    int projectTypeIconIndex_ = 0;
    int prozentSoll_ = 0;
};

} // namespace kl
