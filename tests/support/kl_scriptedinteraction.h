/*
 * Answers each request at once without showing a window, so code that asks the user can run
 * unattended. A pick first stores the request, then takes the next prepared number from its list;
 * the other overrides store what they were called with, or count the call, and return a fixed
 * result. Tests fill the answer lists beforehand and read the public records afterwards.
 */
#pragma once
// The interaction of the tests: messages and inputs go on to the notifier in
// force (install a RecordingNotifier to script and record them); pickers and
// editors are recorded and answered from prepared lists (none left:
// cancelled); alerts and workstation locks are recorded.

#include "klinteraction.h"

#include <QList>
#include <QStringList>

namespace kl::test {

class ScriptedInteraction : public kl::Interaction {
public:
    bool pickProject(kl::TKLProjectPick &pick) override
    {
        // Stored before the answer is written, so the record shows the pick as the caller filled
        // it in, even when cancelled. With projects = {"7", "9"} two calls give 7 and 9; the third
        // returns false and leaves pick unchanged. The other picks work the same way.
        projectPicks.append(pick);
        if (projects.isEmpty())
            return false;
        pick.projectNr = projects.takeFirst();
        return true;
    }
    bool pickClient(kl::TKLClientPick &pick) override
    {
        clientPicks.append(pick);
        if (clients.isEmpty())
            return false;
        pick.clientNr = clients.takeFirst();
        return true;
    }
    bool pickUser(kl::TKLUserPick &pick) override
    {
        userPicks.append(pick);
        if (users.isEmpty())
            return false;
        pick.userNr = users.takeFirst();
        return true;
    }
    bool pickTask(kl::TKLTaskPick &pick) override
    {
        taskPicks.append(pick);
        if (tasks.isEmpty())
            return false;
        pick.todoNr = tasks.takeFirst();
        return true;
    }
    bool editTimeEntry(void *, const QString &timesNr, const QString &) override
    {
        editedTimeEntries.append(timesNr);
        return false;
    }
    bool splitTimeEntry(void *, const QString &timesNr, QString &newTimesNr) override
    {
        splitTimeEntries.append(timesNr);
        // Emptied so that the caller does not find an old number there after the refused split.
        newTimesNr.clear();
        return false;
    }
    bool editHistoryEntry(void *, const QString &projectNr, const QString &, const QString &,
                          kl::TKLAutoCommentPos) override
    {
        editedHistoryProjects.append(projectNr);
        return false;
    }
    bool checkProjectProgress(void *, const QString &projectNr) override
    {
        progressProjects.append(projectNr);
        // Unlike the editors above, this reports success, so the caller carries on.
        return true;
    }
    void alert(const kl::TKLDesktopAlert &alert) override { alerts.append(alert); }
    bool lockWorkstation() override
    {
        ++locks;
        return true;
    }
    QStringList alertTexts() const
    {
        QStringList result;
        for (const kl::TKLDesktopAlert &a : alerts)
            result << a.message;
        return result;
    }

    QList<kl::TKLProjectPick> projectPicks;
    // Answers are removed as they are used, so what remains after a test was not asked for.
    QStringList projects;                  // scripted picks, first to last
    QList<kl::TKLClientPick> clientPicks;
    QStringList clients;
    QList<kl::TKLUserPick> userPicks;
    QStringList users;
    QList<kl::TKLTaskPick> taskPicks;
    QStringList tasks;
    QStringList editedTimeEntries, splitTimeEntries, editedHistoryProjects, progressProjects;
    QList<kl::TKLDesktopAlert> alerts;
    int locks = 0;
};

} // namespace kl::test
