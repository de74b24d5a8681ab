// The after-the-fact entry: arithmetic, checks and the save.

#include "timeaddrules.h"

#include "bookingprice.h"
#include "configuration.h"
#include "dateranges.h"
#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "objectnames.h"
#include "pricetables.h"
#include "projectguards.h"
#include "rights.h"
#include "runningentry.h"
#include "sysconfiguration.h"
#include "timestampops.h"
#include "timestampsplit.h"
#include "usernames.h"
#include "userprojects.h"

#include <cmath>

namespace kl {

namespace {

// Turns the input of an after-the-fact entry into a time span, decides whether it may be booked,
// and writes it as one or several time entries. KLTimeAddSave ties the steps together: it computes
// the span, reads the facts from database, rights and configuration, and lets KLTimeAddSaveRefusal
// judge them without further reads. Overlap, rounding, estimate and splitting follow, and only
// then is anything written. Times of day are minutes since midnight, while points in time are day
// numbers whose fraction is the time of day.
constexpr int kMinutesPerDay = 24 * 60;

// A day and a time of day as one point in time, in whole minutes.
TDateTime atMinute(TDateTime day, int minuteOfDay)
{
    // The floor drops any time already in the day, so the minute counts from midnight: 480 adds
    // 480/1440, a third of a day, which is 08:00.
    return TDateTime(std::floor(day.days()) + double(minuteOfDay) / double(kMinutesPerDay));
}

TDateTime plusMinutes(TDateTime value, int minutes)
{
    // Keeps the time of day and carries over midnight by itself; a negative count goes back, which
    // the retroactive mode uses to find the start.
    return TDateTime(value.days() + double(minutes) / double(kMinutesPerDay));
}

int minuteOfDay(TDateTime value) { return HourOfTime(value) * 60 + MinuteOfTime(value); }

bool projectOrTaskSet(const TKLTimeAddInput &in) { return IsGUIDSet(in.projectNr) || IsGUIDSet(in.todoNr); }

// The inputs every mode needs besides its times.
bool baseComplete(const TKLTimeAddInput &in)
{
    return projectOrTaskSet(in) && IsGUIDSet(in.userNr) && in.day.days() > 0 &&
           (!in.pricegroupRequired || IsGUIDSet(in.pricegroupNr));
}

// The German decimal form of a number ("20,00").
QString decimalText(double value, int decimals)
{
    // QString::number writes a decimal point whatever the locale and no group separators, so
    // replacing the point is enough.
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

QString projectOfInput(const TKLTimeAddInput &in)
{
    // A task's own project takes precedence over the project in the input. The input's project is
    // used when no task is set, its key is not GUID text, or the query yields no project.
    if (IsGUIDSet(in.todoNr) && KLIsGuidKeyText(in.todoNr)) {
        const QString p = KLModelFirstValue(nullptr, QStringLiteral("select project_nr from todo where todo_nr = :t"),
                                            {{QStringLiteral("t"), in.todoNr}});
        if (IsGUIDSet(p))
            return p;
    }
    return in.projectNr;
}

bool assignmentsApply(const QString &projectNr, const QString &userNr)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // Assignments are not enforced in single-user operation, without a loaded configuration, or
    // while project or employee is still unset.
    return IsGUIDSet(projectNr) && IsGUIDSet(userNr) && !KLIsSingleUser() && sys && sys->UseProjectAssignments;
}

bool isAssigned(const QString &projectNr, const QString &userNr)
{
    return KLModelFirstNumber(nullptr,
                              QStringLiteral("select count(*) as anzahl from userprojects where Project_Nr = :p and "
                                             "user_nr = :u and storniert is null"),
                              {{QStringLiteral("p"), projectNr}, {QStringLiteral("u"), userNr}}, 0) > 0;
}

QString notAssignedText(const QString &employeeName)
{
    return QStringLiteral("Sie können nur Zeiten für Projekte erfassen die dem Mitarbeiter \"%1\" zugeordnet "
                          "wurden.")
        .arg(employeeName);
}

// Writes one new entry; its key, or empty when the write failed.
QString insertEntry(const TKLTimeAddInput &in, const QString &projectNr, const TKLTimeAddPart &part, bool billable)
{
    TKLObjectTimestampDB entry;
    TKLTimestampData &r = entry.fields;
    r.times_nr = NewGuidString();
    r.comment = in.comment;
    r.location = in.location;
    // The entry belongs to the day it starts on, even when it ends after midnight.
    r.itemdate = DateOf(part.from);
    r.FromTime = part.from;
    r.TillTime = part.till;
    r.user_nr = in.userNr;
    r.project_nr = projectNr;
    r.todo_nr = in.todoNr;
    r.ctilog_nr = in.ctilogNr;
    // State 0 marks a billable entry, 1 one that is not.
    r.state = billable ? 0 : 1;
    r.minutespause = part.pause;
    r.manualentry = true;
    r.pricegroup_nr = in.pricegroupNr;
    r.activity_nr = in.activityNr;
    r.workarea_nr = in.workareaNr;
    r.workprocess_nr = in.workprocessNr;
    r.timezonebias = 0;
    r.timezonename = LocalTimeZoneName();
    if (entry.WriteToDB(true) != KLObjResultOk)
        return QString();
    const TSysConfiguration *sys = KLSysConfiguration();
    // The split is given only the key, so it has to come after the row is written. The change
    // notice follows it, so listeners that reload find the entry already split.
    if (sys && sys->ModuleActivePricetables && KLPricetables())
        KLPricetables()->SplitTimestampByDayFactorsDB(r.times_nr);
    KLItemChanged(klitTimestamp, klicsNew, r.times_nr);
    return r.times_nr;
}

} // namespace

TKLTimeAddSpan KLTimeAddComputeSpan(const TKLTimeAddInput &in)
{
    TKLTimeAddSpan s;
    s.pause = in.pauseMinutes;
    const bool dayGiven = in.day.days() > 0;
    switch (in.entryMode) {
    case klteHours: {
        // The entered hours are working time, so the pause is added to reach the end: start 08:00,
        // 120 minutes and a pause of 30 give 10:30, while minutes stays 120. A sum below 1 leaves
        // the end at 0.
        const int m = in.hoursMinutes + in.pauseMinutes;
        s.minutes = in.hoursMinutes;
        s.negative = m < 0;
        if (in.fromMinute >= 0) {
            s.from = atMinute(in.day, in.fromMinute);
            s.till = m < 1 ? TDateTime(0) : plusMinutes(s.from, m);
        }
        s.complete = dayGiven && in.fromMinute >= 0 && m != 0 && in.hoursMinutes > 0 && baseComplete(in);
        break;
    }
    case klteRetroactive: {
        const int h = in.hoursMinutes;
        s.minutes = h;
        s.negative = h < 0;
        if (in.tillMinute >= 0 && h >= 1) {
            const TDateTime end = atMinute(in.day, in.tillMinute);
            // Counts back from the entered time and may reach the previous day: 01:00 less 120
            // minutes starts at 23:00 the day before, and retroFromMinute becomes 1380.
            s.from = plusMinutes(end, -h);
            s.retroFromMinute = minuteOfDay(s.from);
            // Written from the shown start with the hours and the pause on top:
            // the entry ends at the entered time plus the pause.
            s.till = plusMinutes(s.from, h + in.pauseMinutes);
        }
        s.complete = dayGiven && in.tillMinute >= 0 && h > 0 && baseComplete(in);
        break;
    }
    default: {
        if (in.fromMinute >= 0 && in.tillMinute >= 0) {
            s.from = atMinute(in.day, in.fromMinute);
            s.till = atMinute(in.day, in.tillMinute);
            // An end earlier than the start means the next day, so 22:00 to 02:00 spans four
            // hours. Equal times are not moved on.
            if (in.tillMinute < in.fromMinute)
                s.till = plusMinutes(s.till, kMinutesPerDay);
            s.minutes = GetDurationMinutes(in.pauseMinutes, s.from, s.till);
        }
        s.negative = s.minutes < 0;
        s.complete = dayGiven && in.fromMinute >= 0 && in.tillMinute >= 0 && s.minutes > 0 && baseComplete(in);
        break;
    }
    }
    return s;
}

TKLTimeAddMissing KLTimeAddMissingInputs(const TKLTimeAddInput &in)
{
    // Times use -1 for an empty edit, so 0 is midnight and counts as given. The start is not asked
    // for in the retroactive mode, where it is computed.
    TKLTimeAddMissing m;
    m.project = !projectOrTaskSet(in);
    m.user = !IsGUIDSet(in.userNr);
    m.day = in.day.days() <= 0;
    m.fromTime = in.fromMinute < 0 && in.entryMode != klteRetroactive;
    m.retroTill = in.tillMinute < 0 && in.entryMode == klteRetroactive;
    m.hours = in.hoursMinutes < 1 && in.entryMode == klteHours;
    m.pricegroup = in.pricegroupRequired && !IsGUIDSet(in.pricegroupNr);
    return m;
}

int KLTimeAddSplitDays(int minutes, double dailyHours)
{
    const double hours = double(minutes) / 60.0;
    // One hour of tolerance keeps slightly long days in one piece. At 8 daily hours, 540 minutes
    // (9 hours) give 0, while 600 minutes give 10 / 8 rounded up, so 2 days. The test for daily
    // hours not above 0 also guards the division below.
    if (dailyHours <= 0 || hours <= dailyHours + 1)
        return 0;
    return int(std::ceil(hours / dailyHours));
}

QString KLTimeAddSplitQuestion(int minutes, int days, double dailyHours)
{
    return QStringLiteral("Wie wollen Sie die %1 Stunden auf %2 Arbeitstage (a %3 Stunden) aufteilen?")
        .arg(decimalText(double(minutes) / 60.0, 2), QString::number(days), decimalText(dailyHours, 1));
}

QList<TKLTimeAddPart> KLTimeAddSplitOverDays(TDateTime day, int fromMinute, int minutes, int pause,
                                             double dailyHours, int workingDays)
{
    QList<TKLTimeAddPart> parts;
    const int days = KLTimeAddSplitDays(minutes, dailyHours);
    const int perDay = int(dailyHours * 60.0);
    if (days <= 0 || perDay <= 0)
        return parts;
    // Integer division leaves a remainder for the last part. With 1200 minutes, a pause of 50 and
    // 8 daily hours there are 3 days and a share of 16: the parts hold 480, 480 and 240 minutes
    // with pauses of 16, 16 and 18.
    const int pauseShare = pause / days;
    int remaining = minutes;
    TDateTime current = DateOf(day);
    for (int i = 0; i < days && remaining > 0; ++i) {
        current = NextWorkingDay(workingDays, current);
        TKLTimeAddPart part;
        part.minutes = std::min(remaining, perDay);
        // The last part is recognised by its index or by the minutes left. It takes the pause not
        // yet handed out, which is the total less one share for each earlier part.
        part.pause = i == days - 1 || remaining <= perDay ? pause - pauseShare * i : pauseShare;
        part.from = atMinute(current, fromMinute);
        part.till = plusMinutes(part.from, part.minutes + part.pause);
        parts.append(part);
        remaining -= perDay;
        // Steps past the day just filled before the next working day is sought, so that two parts
        // do not share a date.
        current = TDateTime(current.days() + 1);
    }
    return parts;
}

TKLIsoWeekDay KLIsoWeekDayOf(TDateTime day)
{
    TKLIsoWeekDay d;
    // The Thursday of the week decides the week-based year.
    d.year = YearOfDate(TDateTime(MondayOfWeek(day).days() + 3));
    d.week = IsoWeekOfDate(day);
    d.weekday = IsoDayOfWeek(day);
    return d;
}

TKLIsoWeekDay KLIsoWeekStep(TKLIsoWeekDay d, int direction)
{
    // Only the sign of the direction counts: any positive value moves one day on, any negative
    // value one day back, and 0 returns the day unchanged.
    if (direction > 0) {
        if (d.weekday < 7) {
            ++d.weekday;
        } else {
            d.weekday = 1;
            // Years have 52 or 53 ISO weeks, so the limit is asked for the year being left, before
            // it is raised.
            if (d.week >= IsoWeeksInYear(d.year)) {
                ++d.year;
                d.week = 1;
            } else {
                ++d.week;
            }
        }
    } else if (direction < 0) {
        if (d.weekday > 1) {
            --d.weekday;
        } else {
            d.weekday = 7;
            if (d.week <= 1) {
                // The year is lowered first because the week to land on is the last one of the
                // previous year, 52 or 53.
                --d.year;
                d.week = IsoWeeksInYear(d.year);
            } else {
                --d.week;
            }
        }
    }
    return d;
}

int KLTimeAddNextStartMinute(const TKLTimeAddInput &in, const TKLTimeAddSpan &written, double dailyHours)
{
    // Only the hours mode can reach the fixed start of 08:00 at the end; the other modes count as
    // 0 hours here. With 8 daily hours, an entry of 9 hours or more proposes 480.
    const double hoursOfMode = in.entryMode == klteHours ? double(in.hoursMinutes) / 60.0 : 0.0;
    if (dailyHours + 1 > hoursOfMode) {
        if (in.entryMode == klteFromTill)
            return minuteOfDay(written.till);
        if (in.entryMode == klteHours)
            return minuteOfDay(plusMinutes(written.from, in.hoursMinutes));
        return in.fromMinute;
    }
    return 8 * 60;
}

TKLTimeAddFacts KLTimeAddReadFacts(const TKLTimeAddInput &in)
{
    TKLTimeAddFacts f;
    f.projectNr = projectOfInput(in);
    f.hasTask = IsGUIDSet(in.todoNr);
    // Without a project these facts keep their defaults, which refuse nothing; KLTimeAddSave stops
    // on the unset project itself.
    if (IsGUIDSet(f.projectNr)) {
        f.projectBookable = CanBookTimeOnProject(nullptr, f.projectNr, false);
        f.timeAccount = KLProjectColumnNumber(f.projectNr, QStringLiteral("timeaccount"), 0) != 0;
        f.projectName = KLGetProjectname(f.projectNr);
        f.accountMode = KLProjectColumnNumber(f.projectNr, QStringLiteral("accountmode"), 0);
        // A chosen task already satisfies a tasks-only project, so the project is queried only
        // when none is set.
        f.tasksOnly = !f.hasTask && IsProjectTasksOnly(nullptr, f.projectNr, false);
    }
    f.assignmentRequired = assignmentsApply(f.projectNr, in.userNr);
    if (f.assignmentRequired) {
        f.assigned = isAssigned(f.projectNr, in.userNr);
        f.employeeName = KLGetUsername(in.userNr);
    }
    f.mayBookForOthers = KLHasRight(QString::fromUtf16(KLRightEditForeignTimestamps));
    f.employeeIsCurrentUser = KLIsCurrentUser(in.userNr);
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        f.rangeActive = sys->ManualEntryRangeActive;
        f.rangeDays = int(sys->ManualEntryRange);
    }
    f.isAdmin = KLCurrentUserIsAdmin();
    return f;
}

TKLTimeAddRefusal KLTimeAddSaveRefusal(const TKLTimeAddInput &in, const TKLTimeAddFacts &f, TDateTime today)
{
    const QString shield = QStringLiteral("icoShield");
    // The first match wins, so the order of these tests decides which message is shown when
    // several apply. The project tests are skipped while no project is known.
    if (IsGUIDSet(f.projectNr) && !f.projectBookable)
        return {QStringLiteral("Nachtrag nicht möglich"),
                QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."), shield};
    if (f.assignmentRequired && !f.assigned)
        return {QStringLiteral("Nachtrag"), notAssignedText(f.employeeName), shield};
    if (IsGUIDSet(f.projectNr) && !f.timeAccount)
        return {QStringLiteral("Kein Zeitkonto"),
                QStringLiteral("Das Projekt \"%1\" wurde nicht als Zeitkonto freigeschaltet").arg(f.projectName),
                shield};
    if (!f.mayBookForOthers && !f.employeeIsCurrentUser)
        return {QStringLiteral("Rechtesystem"),
                QStringLiteral("Sie haben nicht das Recht Zeiten für andere Mitarbeiter zu erfassen."), shield};
    if (!f.hasTask && f.tasksOnly)
        return {QStringLiteral("Zeiten nur über Aufgaben buchen"),
                QStringLiteral("Bei diesem Projekt können die Zeiten nur auf Aufgaben gebucht werden!"),
                QStringLiteral("icoInfo")};
    // Both sides are cut to whole days, so the time within today does not matter. With a range of
    // 3 and today as day 100, day 97 passes and day 96 is refused. Administrators are exempt.
    if (f.rangeActive && !f.isAdmin && std::floor(in.day.days()) < std::floor(today.days()) - f.rangeDays)
        return {QStringLiteral("Nachtrag nicht möglich"),
                QStringLiteral("Nachträge sind nur bis zu %1 Tage rückwirkend erlaubt.").arg(f.rangeDays), shield};
    return {};
}

QString KLTimeAddProjectMessage(const QString &projectNr, const QString &todoNr, const QString &userNr)
{
    TKLTimeAddInput in;
    in.projectNr = projectNr;
    in.todoNr = todoNr;
    // Only the project and task keys are needed to resolve the project, hence the otherwise empty
    // input. A task's project is judged here just as it is in the save.
    const QString project = projectOfInput(in);
    if (!IsGUIDSet(project) || !KLIsGuidKeyText(project))
        return QString();
    // The fallback of 0 makes a project without a row count as one without a time account.
    if (KLProjectColumnNumber(project, QStringLiteral("timeaccount"), 0) == 0)
        return QStringLiteral("Das Projekt wurde nicht als Zeitkonto freigeschaltet");
    if (!CanBookTimeOnProject(nullptr, project, false))
        return QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.");
    if (assignmentsApply(project, userNr) && KLIsGuidKeyText(userNr) && !isAssigned(project, userNr))
        return notAssignedText(KLGetUsername(userNr));
    return QString();
}

int KLProjectColumnNumber(const QString &projectNr, const QString &column, int fallback)
{
    if (!KLIsGuidKeyText(projectNr))
        return fallback;
    // A column name cannot be bound as a parameter, so it is put into the statement text, while
    // the key is bound.
    return int(KLModelFirstNumber(nullptr,
                                  QStringLiteral("select %1 from projects where project_nr = :p").arg(column),
                                  {{QStringLiteral("p"), projectNr}}, fallback));
}

double KLUserHoursPerDay(const QString &userNr)
{
    if (!KLIsGuidKeyText(userNr))
        return 0;
    const QString text = KLModelFirstValue(nullptr, QStringLiteral("select HoursDay from users where user_nr = :u"),
                                           {{QStringLiteral("u"), userNr}});
    // Empty or non-numeric text converts to 0, which KLTimeAddSplitDays takes as a reason not to
    // split.
    return text.toDouble();
}

bool KLTimeAddIsBillable(bool billableChoice, int accountMode)
{
    return billableChoice && (accountMode == 1 || accountMode == 2);
}

bool KLTimeAddClientPanelVisible(bool clientModule, bool mayViewClients, bool filterOn)
{
    return clientModule && mayViewClients && filterOn;
}

QString KLTimeAddProjectClientFilter(bool panelVisible, const QString &clientNr)
{
    return panelVisible && IsGUIDSet(clientNr) && KLIsGuidKeyText(clientNr) ? clientNr : QString();
}

bool KLTimeAddPerformanceHintVisible(qint64 readSeconds, TqvKLTreeFilterDate filterDate)
{
    return readSeconds >= 2 &&
           (filterDate == klfdDateAll || filterDate == klfdDateThisYear || filterDate == klfdDateLastYear);
}

QString KLTimeAddPerformanceHintText()
{
    return QStringLiteral("Das Einlesen der bereits erfassten Zeiten dauert lange. Schränken Sie den Datumsfilter "
                          "der Liste ein, um die Anzeige zu beschleunigen.");
}

int KLTimeAddTimeEditWidth(const QString &amText)
{
    return amText == QLatin1String("AM") ? 64 : 52;
}

QString KLTimeAddPresetPricegroup(const QString &userNr, const QString &projectNr, const QStringList &listedKeys)
{
    QStringList groups;
    for (const QString &key : listedKeys)
        if (IsGUIDSet(key))
            groups << key;
    // Exactly one usable key decides directly. An empty list or several keys, a repeated one
    // included, go to the lookup by employee and project.
    if (groups.size() == 1)
        return groups.front();
    return GetPricegroupOfUserProject(userNr, projectNr);
}

bool KLTimeAddSave(void *owner, const TKLTimeAddInput &in, double dailyHours, QStringList &keys)
{
    // Cleared before the first exit, so a refused save never leaves keys of an earlier one with
    // the caller.
    keys.clear();
    const TKLTimeAddSpan span = KLTimeAddComputeSpan(in);
    if (!span.complete || !KLModelKeysUsable({in.projectNr, in.todoNr, in.userNr, in.pricegroupNr, in.activityNr,
                                              in.workareaNr, in.workprocessNr, in.ctilogNr}))
        return false;
    const TKLTimeAddFacts facts = KLTimeAddReadFacts(in);
    const TKLTimeAddRefusal refusal = KLTimeAddSaveRefusal(in, facts, Now());
    if (refusal.refused()) {
        ShowMessageOwner(owner, refusal.text, refusal.caption, TMsgDlgType::mtInformation, refusal.icon);
        return false;
    }
    // Reached when only a task is set and no project could be found for it; the project checks in
    // the refusal do not cover that case.
    if (!IsGUIDSet(facts.projectNr))
        return false;
    const bool billable = KLTimeAddIsBillable(in.billableChoice, facts.accountMode);

    TKLTimeAddPart whole{span.from, span.till, span.pause, 0};
    if (!CheckTimestampOverlap(owner, in.userNr, QString(), whole.from, whole.till))
        return false;
    int minutes = GetDurationMinutes(whole.pause, whole.from, whole.till);
    const int rounded = AskRoundTimestampMinutes(owner, facts.projectNr, minutes, true);
    if (rounded != minutes) {
        minutes = rounded;
        // The start stays and the end follows the rounded working time plus the pause: 52 minutes
        // rounded to 60 from 08:00 with a pause of 30 end at 09:30.
        whole.till = plusMinutes(whole.from, minutes + whole.pause);
    }
    whole.minutes = minutes;
    const TSysConfiguration *sys = KLSysConfiguration();
    // The estimate check stands first in the condition, so it runs whatever the setting says; the
    // setting only decides whether an exceeded estimate ends the save.
    if (IsProjectEstimateExceeded(owner, facts.projectNr, true, true) && sys &&
        sys->ProjectsNoStartOnEstimationExceeded)
        return false;

    QList<TKLTimeAddPart> parts;
    const int days = KLTimeAddSplitDays(minutes, dailyHours);
    if (days == 0) {
        parts << whole;
    } else {
        TNotification q;
        q.owner = owner;
        q.caption = QStringLiteral("Arbeitszeit aufteilen");
        q.text = KLTimeAddSplitQuestion(minutes, days, dailyHours);
        q.type = TMsgDlgType::mtConfirmation;
        q.icon = QStringLiteral("icoQuestion");
        q.buttonCaptions = {QStringLiteral("Mo.-Fr."), QStringLiteral("Mo.-Sa."), QStringLiteral("Mo.-So."),
                            QStringLiteral("Nicht aufteilen"), QStringLiteral("Abbrechen")};
        // The first three results follow the order of TKLTimeAddWorkingDays, so the answer less
        // 100 is the working-day kind: 101 gives 1, Monday to Saturday. Reordering the buttons or
        // the enum breaks this. 103 keeps one piece and 104 cancels.
        q.buttons = {100, 101, 102, 103, 104};
        q.defaultResult = 104;
        const int answer = Notify(q);
        if (answer >= 100 && answer <= 102) {
            parts = KLTimeAddSplitOverDays(DateOf(whole.from), minuteOfDay(whole.from), minutes, whole.pause,
                                           dailyHours, answer - 100);
            // The whole span was checked above; each part is checked at its own place.
            for (const TKLTimeAddPart &p : parts)
                if (!CheckTimestampOverlap(owner, in.userNr, QString(), p.from, p.till))
                    return false;
        } else if (answer == 103) {
            // The limit applies to the working time without the pause: 1439 minutes pass, 1440 do
            // not.
            if (minutes >= kMinutesPerDay) {
                ShowMessageOwner(owner,
                                 QStringLiteral("Es können nur Zeitstempel kleiner 24 Stunden pro Tag erfasst werden."),
                                 QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtInformation,
                                 QStringLiteral("icoInfo"));
                return false;
            }
            parts << whole;
        } else {
            return false;
        }
    }
    for (const TKLTimeAddPart &p : parts) {
        const QString key = insertEntry(in, facts.projectNr, p, billable);
        // A failed write ends the loop, but the entries written before it stay. The save then
        // still counts as done, and keys names just those entries.
        if (key.isEmpty())
            break;
        keys << key;
    }
    if (keys.isEmpty())
        return false;
    // Project and task are announced once after all parts, while insertEntry announces each entry
    // itself.
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, facts.projectNr);
    if (IsGUIDSet(in.todoNr))
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, in.todoNr);
    CheckProjectEstimation(owner, facts.projectNr, 0, true);
    return true;
}

} // namespace kl
