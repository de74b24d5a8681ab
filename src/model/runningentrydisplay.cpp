/*
 * Turns database rows and an already filled status record into display strings for a panel. The
 * two query functions read the database on each call and keep nothing between calls, while the
 * status texts come from the passed record alone, without a query. Failed queries are not
 * reported: the caller gets the same empty result as when nothing was found.
 */
#include "runningentrydisplay.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kl_sysutils.h"
#include "timetexts.h"

namespace kl {

namespace {

QString dayAndTime(TDateTime value) { return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), value); }
QString timeOfDay(TDateTime value) { return FormatDateTime(QStringLiteral("hh:nn"), value); }

} // namespace

// The key as second sort column keeps projects of the same name in a fixed order between reads.
QList<TKLStartableProject> KLReadStartableProjects()
{
    QList<TKLStartableProject> projects;
    auto q = KLDBOpenSQL(QStringLiteral("select project_nr, projectname from projects "
                                        "where storniert is null and archived is null and timeaccount = 1 "
                                        "order by projectname, project_nr"),
                         false);
    if (!q)
        return projects;
    for (q->First(); !q->Eof(); q->Next())
        projects.append({q->Fields(0).AsString(), q->Fields(1).AsString()});
    return projects;
}

TKLRunningEntryTexts KLRunningEntryTexts(const TKLUserStatusData &status)
{
    TKLRunningEntryTexts texts;
    // The totals are set before the early return below, so they show even when no entry runs.
    texts.today = KLMinutesToHourMinuteText(status.UserMinutesNeededToday);
    texts.week = KLMinutesToHourMinuteText(status.UserMinutesNeededWeek);
    texts.month = KLMinutesToHourMinuteText(status.UserMinutesNeededMonth);
    if (status.activetimes_nr.isEmpty()) {
        texts.project = QStringLiteral("Kein Projekt gestartet");
        return texts;
    }
    texts.project = status.activeprojectname;
    // The number is filled in first and the subject last, so a "%1" inside a subject stays as
    // typed.
    if (IsGUIDSet(status.activetodo_nr))
        texts.task = QStringLiteral("#%1 %2").arg(status.activetodonumber).arg(status.activetodosubject);
    texts.since = dayAndTime(status.activetimestampstart);
    texts.running = KLMinutesToHourMinuteText(status.activetimestamptotal);
    texts.pause = KLMinutesToHourMinuteText(status.activetimestamppause);
    // A zero pause start means not paused; formatting it would show "seit 00:00".
    if (double(status.activetimestamppausesince) > 0)
        texts.pausedSince = QStringLiteral("seit ") + timeOfDay(status.activetimestamppausesince);
    return texts;
}

QString KLLatestTimeEntryText(const QString &userNr)
{
    const QString user = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    if (!IsGUIDSet(user))
        return QString();
    // Cancelled rows are not filtered out, and the newest start comes first, so only the first row
    // is read. The inner join leaves out entries without a project row.
    auto q = KLDBOpenSQLParams(QStringLiteral("select p.projectname, t.fromtime, t.tilltime, t.minutesneeded, "
                                              "t.minutespause, t.storniert from times t, projects p "
                                              "where t.user_nr = :unr and t.project_nr = p.project_nr "
                                              "order by t.fromtime desc, t.times_nr"),
                               {{QStringLiteral("unr"), user}}, false);
    if (!q || q->IsEmpty())
        return QString();
    const auto number = [&q](int i) { return q->Fields(i).IsNull() ? 0 : q->Fields(i).AsInteger(); };
    QString text = q->Fields(0).AsString() + QStringLiteral(": ") + dayAndTime(q->Fields(1).AsDateTime())
                   + QStringLiteral(" - ");
    // A null end marks an open entry. A closed one shows only the time of day, so an entry from
    // 22:00 to 01:30 the next day ends in "22:00 - 01:30".
    if (q->Fields(2).IsNull())
        text += QStringLiteral("läuft");
    else
        text += timeOfDay(q->Fields(2).AsDateTime());
    text += QStringLiteral(", %1 Min., Pause %2 Min.").arg(number(3)).arg(number(4));
    if (!q->Fields(5).IsNull())
        text += QStringLiteral(" (storniert)");
    return text;
}

} // namespace kl
