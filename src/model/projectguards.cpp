// Project state and estimate tests in front of bookings.

#include "projectguards.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "klmessaging.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "objectnames.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timetexts.h"

namespace kl {

namespace {

// Internal message: a project's estimate was exceeded.
constexpr int kMsgEstimateExceeded = 21;

const QString kEstimateCaption = QStringLiteral("Projektschätzung überschritten");

// The common precondition of the project reads below. Each caller chooses its own answer for an
// unusable key: a special state, a passed test or 0 minutes.
bool projectKeyUsable(const QString &projectNr) { return IsGUIDSet(projectNr) && KLIsGuidKeyText(projectNr); }

// A refusal told to the user: the wait cursor gives way first.
void showRefusal(void *owner, const QString &caption, const QString &text)
{
    PopWaitCursor();
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtWarning, QStringLiteral("icoShield"));
}

bool warnOnEstimation()
{
    // Without a loaded configuration the answer is no, which makes both Check functions pass
    // without reading the project.
    const TSysConfiguration *config = KLSysConfiguration();
    return config && config->ProjectsWarnOnEstimation;
}

// Whether the project row passes the estimate test `comparison` (the booked
// minutes, shifted by the delta bound as ":delta" where it names one, against
// the estimate).
bool estimateCounts(const QString &projectNr, const QString &comparison, int delta = 0)
{
    // The delta is bound only when the comparison names it, so that the value list matches the
    // parameters in the statement.
    TKLBoundValues values = KLModelProjectValue(projectNr);
    if (comparison.contains(QStringLiteral(":delta")))
        values.append({QStringLiteral("delta"), delta});
    // The comparison ends with its operator and the estimate follows as the right-hand side. A
    // project without an estimate (0 or null) never counts, however much is booked. With an
    // estimate of 600, 580 booked and a delta of 30, "(580 + 30) > 600" holds, the count is 1 and
    // the result true.
    return KLModelFirstNumber(nullptr,
                              QStringLiteral("select count(*) as anzahl from projects where project_nr = :pnr and ") +
                                  comparison + QStringLiteral(" minutesestimated and minutesestimated > 0"),
                              values) > 0;
}

// "Die Projektschätzung <wording>.\r\rProjekt: ...\r\rSchätzung: ...  Benötigt: ..."
// with the booked minutes shifted by `neededDelta`.
void showEstimateWarning(void *owner, const QString &projectNr, const QString &wording, int neededDelta)
{
    // Both numbers stay 0 when the row is missing or the read fails; the warning is still shown,
    // because the caller has already decided that it is due.
    qint64 estimate = 0;
    qint64 needed = 0;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select minutesestimated, minutesneeded from projects where "
                                                  "project_nr = :pnr"),
                                   KLModelProjectValue(projectNr), false, nullptr);
        if (q && !q->IsEmpty()) {
            estimate = q->Fields(0).IsNull() ? 0 : q->Fields(0).AsLargeInt();
            needed = q->Fields(1).IsNull() ? 0 : q->Fields(1).AsLargeInt();
        }
    } catch (const std::exception &) {
    }
    // The delta has the sign of the caller's test, so the message shows the figure that was
    // compared: 580 booked with a delta of 30 appears as 610 minutes in time format.
    ShowMessageOwner(owner,
                     QStringLiteral("Die Projektschätzung ") + wording + QStringLiteral(".\r\rProjekt: ") +
                         KLGetProjectname(projectNr) + QStringLiteral("\r\rSchätzung: ") +
                         KLMinutesToTimeString(int(estimate)) + QStringLiteral("  Benötigt: ") +
                         KLMinutesToTimeString(int(needed + neededDelta)),
                     kEstimateCaption, TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
}

const QString kExceededWording = QStringLiteral("wurde überschritten");

} // namespace

int GetProjectState(const QString &projectNr)
{
    // A missing project gets its own state without a statement, so callers can tell it from a
    // state read from the row.
    if (!projectKeyUsable(projectNr))
        return KLProjectStateNoProject;
    return int(KLModelFirstNumber(nullptr, QStringLiteral("select state from projects where project_nr = :pnr "),
                                  KLModelProjectValue(projectNr), 0));
}

bool CanBookTimeInProjectState(void *owner, int state, bool showMessage)
{
    // The right outranks the state, so its holder can book in each state and never sees the
    // refusal.
    if (KLHasRight(QString::fromUtf16(KLRightBookOnClosedProjects)))
        return true;
    // Only the low byte of the state decides. 0, 1 and 100 to 109 allow booking; 2 to 99 and 110
    // to 255 refuse it. State 105 passes and state 3 does not. A value such as 256 is reduced to 0
    // and passes.
    const quint8 byte = quint8(state);
    if (byte < 2 || (byte >= 100 && byte <= 109))
        return true;
    if (showMessage)
        showRefusal(owner, QStringLiteral("Nachtrag nicht möglich"),
                    QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."));
    return false;
}

bool CanBookTimeOnProject(void *owner, const QString &projectNr, bool showMessage)
{
    // The override right needs no read of the project.
    if (KLHasRight(QString::fromUtf16(KLRightBookOnClosedProjects)))
        return true;
    return CanBookTimeInProjectState(owner, GetProjectState(projectNr), showMessage);
}

bool CanAddTaskToProject(void *owner, const QString &projectNr, bool showMessage)
{
    const int state = GetProjectState(projectNr);
    // Tasks are refused in states 3 and 5, while CanAddItemToProject refuses only 5: a project in
    // state 3 takes new items but no new tasks. The right to book on closed projects plays no part
    // in either test.
    if (state != 3 && state != 5)
        return true;
    if (showMessage)
        showRefusal(owner, QStringLiteral("Neue Aufgabe nicht möglich"),
                    QStringLiteral("Sie können keine neuen Aufgaben für bereits abgeschlossene oder abgerechnete "
                                   "Projekte erstellen."));
    return false;
}

bool CanAddItemToProject(void *owner, const QString &projectNr, bool showMessage)
{
    if (GetProjectState(projectNr) != 5)
        return true;
    if (showMessage)
        showRefusal(owner, QStringLiteral("Neue Leistung nicht möglich"),
                    QStringLiteral("Sie können keine neuen Leistungen für bereits abgerechnete Projekte erstellen."));
    return false;
}

bool CheckProjectEstimate(void *owner, const QString &projectNr, int minutes, bool showMessage)
{
    // True means that nothing stands against the booking, so a switched-off warning and an
    // unusable key both pass.
    if (!warnOnEstimation() || !projectKeyUsable(projectNr))
        return true;
    // Here the minutes are not yet in the booked total and are added for the test. Reaching the
    // estimate exactly is allowed: 570 booked plus 30 against 600 passes, plus 31 does not.
    if (!estimateCounts(projectNr, QStringLiteral("(minutesneeded + :delta) >"), minutes))
        return true;
    if (showMessage)
        showEstimateWarning(owner, projectNr, QStringLiteral("würde überschritten werden"), minutes);
    return false;
}

bool CheckProjectEstimation(void *owner, const QString &projectNr, int minutes, bool showMessage)
{
    if (!warnOnEstimation() || !projectKeyUsable(projectNr))
        return true;
    // The minutes are taken off the booked total, and equality counts as exceeded: 630 booked less
    // 30 against an estimate of 600 gives false, 629 less 30 gives true.
    if (!estimateCounts(projectNr, QStringLiteral("(minutesneeded - :delta) >="), minutes))
        return true;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr, secondincharge_nr from projects where "
                                                  "project_nr = :pnr"),
                                   KLModelProjectValue(projectNr), false, nullptr);
        if (q && !q->IsEmpty()) {
            const QString inCharge = q->Fields(0).AsString();
            const QString second = q->Fields(1).AsString();
            // The messages do not depend on showMessage: a call that shows nothing still informs
            // the persons in charge.
            KLMSGSendMessage(kMsgEstimateExceeded, inCharge, projectNr, QString(), 0, QStringLiteral("projects"));
            // A second person in charge is optional, so the message goes out only when the key is
            // set.
            if (IsGUIDSet(second))
                KLMSGSendMessage(kMsgEstimateExceeded, second, projectNr, QString(), 0, QStringLiteral("projects"));
        }
    } catch (const std::exception &) {
    }
    // An exception while reading or sending ends only the notification; the warning and the false
    // result follow all the same.
    if (showMessage)
        showEstimateWarning(owner, projectNr, kExceededWording, -minutes);
    return false;
}

bool IsProjectEstimateExceeded(void *owner, const QString &projectNr, bool showMessage, bool countEqual)
{
    // The result has the opposite sense of the two Check functions: true means exceeded. The
    // configuration switch is not asked, so this test also works with warnings turned off.
    if (!projectKeyUsable(projectNr))
        return false;
    // With 600 minutes booked on an estimate of 600 the answer is true only with countEqual.
    const bool exceeded =
        estimateCounts(projectNr, countEqual ? QStringLiteral("minutesneeded >=") : QStringLiteral("minutesneeded >"));
    if (exceeded && showMessage)
        showEstimateWarning(owner, projectNr, kExceededWording, 0);
    return exceeded;
}

int ProjectEstimateMinutesLeft(const QString &projectNr)
{
    if (!projectKeyUsable(projectNr))
        return 0;
    // The result goes below zero once the estimate is passed: 600 estimated and 630 booked give
    // -30. An estimate of 0 is not treated specially, so 45 booked minutes then give -45. A result
    // of 0 can mean a used-up estimate as well as an unusable key.
    return int(KLModelFirstNumber(nullptr,
                                  QStringLiteral("select minutesestimated-minutesneeded as estimateminutesleft from "
                                                 "projects where project_nr = :pnr"),
                                  KLModelProjectValue(projectNr), 0));
}

} // namespace kl
