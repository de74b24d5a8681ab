#include "wtdaytotals.h"

#include "kl_faultpoint.h"
#include "dateranges.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "wtabsences.h"
#include "wtbreaktimerules.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtobjects.h"
#include "wtovertimerules.h"
#include "wtstamplist.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

enum class TWarnClass { None, Info, Warning, Error };

struct TWarnInfo {
    const char16_t *caption;
    TWarnClass cls;
};

const TWarnInfo kWarnings[] = {
    {u"Kernzeitanfang", TWarnClass::Warning},
    {u"Kernzeitende", TWarnClass::Warning},
    {u"Rahmenzeitanfang", TWarnClass::Warning},
    {u"Rahmenzeitende", TWarnClass::Warning},
    {u"Pausenanfang", TWarnClass::Warning},
    {u"Pausenende", TWarnClass::Warning},
    {u"Gleitzeitstart", TWarnClass::Warning},
    {u"Gleitzeitende", TWarnClass::Warning},
    {u"Arbeitet am Feiertag", TWarnClass::Warning},
    {u"Kein Arbeitstag", TWarnClass::Warning},
    {u"Krank am Feiertag", TWarnClass::Warning},
    {u"Gesetzliche Pflichtpause nicht erreicht", TWarnClass::Warning},
    {u"Maximale Pause überschritten", TWarnClass::Warning},
    {u"Krank ohne AU", TWarnClass::Info},
    {u"Feiertag", TWarnClass::None},
    {u"Nicht ausgestempelt", TWarnClass::Error},
    {u"Keine Zeiten", TWarnClass::Error},
    {u"Maximale Arbeitsstunden überschritten", TWarnClass::Error},
    {u"Minimale Pauseneinheit unterschritten", TWarnClass::Warning},
    {u"Zuschlag Spätarbeit", TWarnClass::Info},
    {u"Zuschlag Feiertag/Wochenende", TWarnClass::Info},
    {u"Keine Beschäftigung", TWarnClass::Error},
    {u"Arbeitet an Urlaubstag", TWarnClass::Warning},
    {u"Krank AU wird nachgeliefert", TWarnClass::Info},
    {u"Feiertag ½", TWarnClass::None},
};
constexpr int kWarnCount = int(sizeof(kWarnings) / sizeof(kWarnings[0]));

TWarnClass warnClass(int t)
{
    return t >= 0 && t < kWarnCount ? kWarnings[t].cls : TWarnClass::None;
}

bool hasClass(TWTWarningTypes flags, TWarnClass cls)
{
    for (int t = 0; t < kWarnCount; ++t)
        if (flags.contains(TWTWarningType(t)) && kWarnings[t].cls == cls)
            return true;
    return false;
}

constexpr QStringView kLogContext = u"Tagessumme";

bool keyUsable(const QString &key)
{
    return KLKeyUsable(key, kLogContext);
}

// The user bound to the ":ukey" of a read.
TKLBoundValues userValue(const QString &user_nr)
{
    return {{QStringLiteral("ukey"), user_nr}};
}

// One update of the total's own row; false for a refused key.
bool updateTotal(const QString &assignments, const QString &worktimetotal_nr)
{
    QVariantList values;
    if (!KLBindKey(values, worktimetotal_nr, kLogContext))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update worktimetotals set %1 where worktimetotal_nr = ?").arg(assignments),
                             values);
}

QString noneKey()
{
    return kNoneGuid.toString();
}

TDateTime cutToMinute(TDateTime value)
{
    if (value.days() <= 0)
        return value;
    const qint64 ms = MSecOfDay(value);
    return DateOf(value).days() + double(ms - ms % 60000) / 86400000.0;
}

bool hasTimeOfDay(TDateTime value)
{
    return value.days() > 0 && MSecOfDay(value) / 60000 != 0;
}

// Both ends' times of day inside the window; a window that starts after it
// ends wraps over midnight.
bool inWindow(TDateTime from, TDateTime till, TDateTime wfrom, TDateTime wtill)
{
    const qint64 a = MSecOfDay(wfrom) / 60000;
    const qint64 b = MSecOfDay(wtill) / 60000;
    auto inside = [&](TDateTime v) {
        const qint64 m = MSecOfDay(v) / 60000;
        return a <= b ? (m >= a && m <= b) : (m >= a || m <= b);
    };
    return inside(from) && inside(till);
}

// factor % of the minutes, to a whole minute with halves to the even minute.
int percentOfMinutes(int factor, int minutes)
{
    return int(std::nearbyint(double(factor) * double(minutes) / 100.0));
}

void showError(bool showmessages, const QString &text, const QString &caption)
{
    if (!showmessages)
        return;
    ShowErrorBox(text, caption);
}

// The condition on the user's live totals of the day; the user is bound as ":ukey".
QString dayFilter(TDateTime day)
{
    return QStringLiteral("user_nr = :ukey and fromtime >= %1 and fromtime < %2 and storniert is null")
        .arg(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1));
}

// The day's live totals of the user, first by time, with every column of the
// object, ready to be written back: the one read of the recalculation. The
// caller has checked the key.
std::unique_ptr<TKLADQuery> openDayTotals(const QString &user_nr, TDateTime day)
{
    TKLADConnection *main = KLDBMainConnection();
    const TWTObjectWorktimetotalDB total(main);
    return KLDBOpenSQLParams(total.GetObjectSQL() + QStringLiteral("where %1 order by fromtime").arg(dayFilter(day)),
                             userValue(user_nr), true, main);
}

// IsWorktimetotalDayClosed over the day's totals already read: only a total
// that names a month request can close the day, so the request is looked up
// only then.
bool dayClosed(TKLADQuery &totals, const QString &user_nr, TDateTime day)
{
    const QString none = kNoneGuid.toString();
    bool namesRequest = false;
    for (totals.First(); !totals.Eof() && !namesRequest; totals.Next()) {
        const TKLField &request = totals.FieldByName(QStringLiteral("monthtotalrequest_nr"));
        namesRequest = !request.IsNull() && request.AsString() != none;
    }
    totals.First();
    return namesRequest && IsWorktimetotalDayClosed(user_nr, day);
}

// StoreWorktimetotal into the day's totals read by openDayTotals: the first
// is updated, or a new one is added.
QString storeDayTotal(TKLADQuery &totals, const QString &user_nr, TWTWarningTypes flags,
                      const QString &workmodelweek_nr, TDateTime day, TDateTime firstcome, TDateTime lastgo,
                      double actualhours, double targethours, double overtimehours, double breakhours,
                      double shortworkhours, double vacationhours, double sickhours, double surchargehours,
                      const QString &absencetype_nr, const QString &comment, int pairs, bool hasmanualentries,
                      QString &worktimetotal_nr)
{
    TWTObjectWorktimetotalDB total(KLDBMainConnection());
    totals.First();
    if (totals.IsEmpty()) {
        total.Clear();
        total.fields.worktimetotal_nr = NewGuidString();
        total.fields.user_nr = user_nr;
    } else if (total.ReadFromOpenDataset(&totals) != 0) {
        return QString();
    }
    TWTWorktimetotalData &f = total.fields;
    f.fromtime = firstcome.days() > 0 ? TDateTime(day.days() + TimeOf(firstcome).days()) : day;
    f.tilltime = lastgo;
    f.actualhours = actualhours;
    f.targethours = targethours;
    f.overtimehours = overtimehours;
    f.breakhours = breakhours;
    f.shortworkhours = shortworkhours;
    f.vacationhours = vacationhours;
    f.sickhours = sickhours;
    f.surchargehours = surchargehours;
    f.absencetype_nr = absencetype_nr.isEmpty() ? noneKey() : absencetype_nr;
    f.workmodelweek_nr = workmodelweek_nr.isEmpty() ? noneKey() : workmodelweek_nr;
    f.warningtags = FlagSetToList(flags);
    f.timestampcount = pairs;
    f.hasmanualentries = hasmanualentries;
    if (!comment.isEmpty())
        f.comment = comment;
    if (total.WriteToOpenDataset(&totals, true) != 0)
        return QString();
    worktimetotal_nr = f.worktimetotal_nr;
    return worktimetotal_nr;
}

} // namespace

// ---- warning flags

QString GetWarningTypeText(int warningtype)
{
    if (warningtype < 0 || warningtype >= kWarnCount)
        return QString();
    return QString::fromUtf16(kWarnings[warningtype].caption);
}

QString GetWorktimetotalFlagsText(TWTWarningTypes flags)
{
    QStringList parts;
    for (int t = 0; t < kWarnCount; ++t)
        if (flags.contains(TWTWarningType(t)))
            parts << GetWarningTypeText(t);
    return parts.join(QStringLiteral(", "));
}

QString FlagSetToList(TWTWarningTypes flags)
{
    QStringList parts;
    for (int t = 0; t < kWarnCount; ++t)
        if (flags.contains(TWTWarningType(t)))
            parts << QString::number(t);
    return parts.join(u';');
}

TWTWarningTypes FlagListToSet(const QString &text)
{
    TWTWarningTypes flags;
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok && n >= 0 && n < 32)
            flags.include(TWTWarningType(n));
    }
    return flags;
}

bool IsErrorWarningType(int warningtype)
{
    return warnClass(warningtype) == TWarnClass::Error;
}

bool IsWarningWarningType(int warningtype)
{
    return warnClass(warningtype) == TWarnClass::Warning;
}

bool IsInfoWarningType(int warningtype)
{
    return warnClass(warningtype) == TWarnClass::Info;
}

bool HasWorktimetotalErrors(TWTWarningTypes flags)
{
    return hasClass(flags, TWarnClass::Error);
}

bool HasWorktimetotalWarnings(TWTWarningTypes flags)
{
    return hasClass(flags, TWarnClass::Warning);
}

bool HasWorktimetotalInfos(TWTWarningTypes flags)
{
    return hasClass(flags, TWarnClass::Info);
}

int GetWarningTypeImageIndex(int warningtype)
{
    switch (warnClass(warningtype)) {
    case TWarnClass::Error: return kWTIconError;
    case TWarnClass::Warning: return kWTIconWarning;
    case TWarnClass::Info: return kWTIconInfo;
    case TWarnClass::None: break;
    }
    return -1;
}

int GetWorktimetotalFlagsImageIndex(TWTWarningTypes flags)
{
    for (int t = 0; t < kWarnCount; ++t)
        if (flags.contains(TWTWarningType(t)) && kWarnings[t].cls != TWarnClass::Info)
            return GetWarningTypeImageIndex(t);
    return kWTIconInfo;
}

// ---- rows

QString FindWorktimetotalNr(const QString &user_nr, QString &worktimetotal_nr, TDateTime itemdate)
{
    worktimetotal_nr.clear();
    if (user_nr.isEmpty() || itemdate.days() == 0 || !keyUsable(user_nr))
        return QString();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select worktimetotal_nr from worktimetotals where %1 order by fromtime")
            .arg(dayFilter(DateOf(itemdate))),
        userValue(user_nr));
    q->First();
    if (!q->Eof())
        worktimetotal_nr = q->FieldByName(QStringLiteral("worktimetotal_nr")).AsString();
    return worktimetotal_nr;
}

bool IsWorktimetotalDayClosed(const QString &user_nr, TDateTime itemdate)
{
    if (user_nr.isEmpty() || itemdate.days() == 0 || !keyUsable(user_nr))
        return false;
    const TDateTime day = DateOf(itemdate);
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) from worktimetotals wt inner join monthtotalrequests mr on "
                       "mr.monthtotalrequest_nr = wt.monthtotalrequest_nr where wt.user_nr = :ukey and wt.fromtime "
                       ">= %1 and wt.fromtime < %2 and wt.storniert is null and wt.monthtotalrequest_nr is not null "
                       "and wt.monthtotalrequest_nr <> :EmptyGuid and mr.approvalstate > 0")
            .arg(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1)),
        userValue(user_nr));
    q->First();
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

bool IgnoreWorktimetotalErrors(const QString &worktimetotal_nr)
{
    return updateTotal(QStringLiteral("date_ignore_errors = :now, ignoredby_nr = :kluser_nr, lastchange = :utcnow"),
                       worktimetotal_nr);
}

bool UnignoreWorktimetotalErrors(const QString &worktimetotal_nr)
{
    return updateTotal(QStringLiteral("date_ignore_errors = NULL, ignoredby_nr = NULL, lastchange = :utcnow"),
                       worktimetotal_nr);
}

bool CancelWorktimetotal(const QString &worktimetotal_nr)
{
    if (!updateTotal(QStringLiteral("storniert = :now, lastchange = :utcnow, storniertvon_nr = :kluser_nr"),
                     worktimetotal_nr))
        return false;
    QString user;
    TDateTime day;
    {
        const std::unique_ptr<TKLADQuery> q =
            KLDBOpenSQLParams(QStringLiteral("select user_nr, fromtime from worktimetotals where worktimetotal_nr = :tkey"),
                              {{QStringLiteral("tkey"), worktimetotal_nr}});
        q->First();
        if (!q->Eof()) {
            user = q->FieldByName(QStringLiteral("user_nr")).AsString();
            if (!q->FieldByName(QStringLiteral("fromtime")).IsNull())
                day = DateOf(q->FieldByName(QStringLiteral("fromtime")).AsDateTime());
        }
    }
    if (day.days() == 0 || !KLKeyUsable(user, kLogContext, TKLKeyUse::MustBeSet))
        return true;
    QStringList stamps;
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select worktimestamp_nr from worktimestamps where user_nr = :ukey and stamptime >= %1 and "
                           "stamptime < %2 and storniert is null")
                .arg(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1)),
            userValue(user));
        for (q->First(); !q->Eof(); q->Next())
            stamps << q->FieldByName(QStringLiteral("worktimestamp_nr")).AsString();
    }
    for (const QString &stamp : stamps)
        CancelWorktimestamp(stamp, false);
    return true;
}

int CountWorktimetotals(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    if (user_nr.isEmpty() || !keyUsable(user_nr))
        return 0;
    QString sql = QStringLiteral("select count(*) from worktimetotals where user_nr = :ukey and storniert is null "
                                 "and fromtime >= %1")
                      .arg(KLDBDateToSQL(DateOf(datefrom)));
    if (datetill.days() != 0)
        sql += QStringLiteral(" and fromtime < %1").arg(KLDBDateToSQL(DateOf(datetill).days() + 1));
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, userValue(user_nr));
    q->First();
    return q->Eof() ? 0 : q->Fields(0).AsInteger();
}

QString StoreWorktimetotal(const QString &user_nr, TWTWarningTypes flags, const QString &workmodelweek_nr,
                           TDateTime itemdate, TDateTime firstcome, TDateTime lastgo, double actualhours,
                           double targethours, double overtimehours, double breakhours, double shortworkhours,
                           double vacationhours, double sickhours, double surchargehours,
                           const QString &absencetype_nr, const QString &comment, int pairs, bool hasmanualentries,
                           QString &worktimetotal_nr)
{
    worktimetotal_nr.clear();
    if (user_nr.isEmpty() || itemdate.days() == 0 || !keyUsable(user_nr))
        return QString();
    const TDateTime day = DateOf(itemdate);
    const std::unique_ptr<TKLADQuery> totals = openDayTotals(user_nr, day);
    return storeDayTotal(*totals, user_nr, flags, workmodelweek_nr, day, firstcome, lastgo, actualhours, targethours,
                         overtimehours, breakhours, shortworkhours, vacationhours, sickhours, surchargehours,
                         absencetype_nr, comment, pairs, hasmanualentries, worktimetotal_nr);
}

// ---- the recalculation

QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, TDateTime itemdate)
{
    QString key;
    return RecalculateWorktimetotal(user_nr, showmessages, key, itemdate);
}

QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, QString &worktimetotal_nr,
                                 TDateTime itemdate)
{
    worktimetotal_nr.clear();
    if (user_nr.isEmpty() || itemdate.days() == 0 || !keyUsable(user_nr))
        return QString();
    const TDateTime day = DateOf(itemdate);
    // The day is judged by the holidays of its year: they must exist first.
    EnsureEmploymentHolidaysOfDay(user_nr, day);
    if (CheckEmploymentForStamp(user_nr, showmessages, day) != wtecOk)
        return QString();
    // The day's totals are read once here: for the closed-day check and as the
    // row the result is written to (nothing in between writes them).
    const std::unique_ptr<TKLADQuery> totals = openDayTotals(user_nr, day);
    if (dayClosed(*totals, user_nr, day)) {
        WriteLog(QStringLiteral("Tagessumme: %1 am %2 nicht neu berechnet (Tag abgeschlossen)")
                     .arg(user_nr, day.toQDate().toString(QStringLiteral("dd.MM.yyyy"))));
        return QString();
    }
    if (!gEmployments)
        return QString();

    // Employment, week model, day model.
    TWTEmployment *employment = gEmployments->FindEmploymentByUserNr(user_nr, day);
    if (!employment || (employment->date_start.days() != 0 && DateOf(employment->date_start) > day) ||
        (employment->date_end.days() != 0 && DateOf(employment->date_end) < day))
        return QString();
    TWTWorkmodelweek *week = GetEmploymentWorkmodelWeek(employment, day);
    if (!week)
        return QString();
    TWTOvertimeRule *overtimerule = week->overtimerule;
    TWTBreaktimeRule *breakrule = week->breaktimerule;
    TWTWorkmodelday *daymodel = nullptr;
    float target = 0;
    float shortworkofday = 0;
    if (week->hoursmode == wthmDayTotal) {
        daymodel = week->FindDay(day);
        if (!daymodel)
            return QString();
        target = float(daymodel->hoursday);
        shortworkofday = float(daymodel->shortworkhours);
    }
    const bool workingDay = !daymodel || daymodel->IsWorkday();

    TWTHolidayCalendar *calendar = employment->holidaycalendar;
    if (!calendar && gHolidayCalendars && IsGUIDSet(employment->holidaycalendar_nr))
        calendar = gHolidayCalendars->FindCalendarByNr(employment->holidaycalendar_nr);
    const bool isHoliday = calendar && calendar->IsHoliday(day);
    const bool isHalfHoliday = calendar && calendar->IsHalfday(day);
    const bool wholeHoliday = isHoliday && !isHalfHoliday;

    float dhours = daymodel ? float(daymodel->hoursday) : float(week->HoursDay());
    if (isHalfHoliday)
        dhours /= 2;

    // Stamps and their ranges.
    TWTWorktimestamps stamps(user_nr);
    bool readOk = false;
    try {
        readOk = stamps.ReadFromDatabase(user_nr, day, day, false, false);
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Tagessumme: Zeitstempel von %1: %2").arg(user_nr, QString::fromUtf8(e.what())));
    }
    if (!readOk) {
        ShowErrorBox(QStringLiteral("Fehler beim Einlesen der Zeitstempel"));
        stamps.WorktimestampPairs.clear();
    }
    KLFaultPoint("recalculation");
    bool hasManual = false;
    TDateTime firstcome;
    TWTTimeRanges ranges;
    for (const auto &p : stamps.WorktimestampPairs) {
        hasManual = hasManual || p->hasmanualentries;
        if (p->fromtime.days() > 0 && (firstcome.days() == 0 || p->fromtime.days() < firstcome.days()))
            firstcome = p->fromtime;
        const TDateTime till = p->iscurrenttimestamp ? TDateTime(0) : cutToMinute(p->tilltime);
        ranges.emplace_back(cutToMinute(p->fromtime), till, p->stampmode, p->isvirtual_from, p->isvirtual_till,
                            p->iscurrenttimestamp);
    }
    const int pairCount = int(stamps.WorktimestampPairs.size());
    week->CutOutFixedBreaks(ranges);
    week->SplitTimestampsForExtraCharge(ranges);

    const int weekday = WTIsoDayOfWeek(day);
    const bool ruleActive = overtimerule && overtimerule->active;
    TWTWarningTypes flags;
    bool dayOpen = false;
    int workMinutes = 0;
    int breakMinutes = 0;
    int extraMinutes = 0;
    TDateTime lastgo;
    bool breakRuleOffShown = false;
    for (const TWTTimeRange &r : ranges) {
        if (r.fromtime.days() > 0 && r.tilltime.days() == 0)
            dayOpen = true;
        const int minutes = (r.fromtime.days() > 0 && r.tilltime.days() > 0)
                                ? GetDurationMinutes(0, r.fromtime, r.tilltime)
                                : 0;
        if (r.stampmode == wtsmWorktime || r.stampmode == wtsmDienstgang) {
            if (ruleActive && minutes > 0 && !(isHoliday && overtimerule->factor_holiday >= 1) &&
                !(weekday == 6 && overtimerule->factor_saturday >= 1) &&
                !(weekday == 7 && overtimerule->factor_sunday >= 1)) {
                const TWTOvertimeRule &o = *overtimerule;
                if (MSecOfDay(o.extracharge50_from) != 0 &&
                    inWindow(r.fromtime, r.tilltime, o.extracharge50_from, o.extracharge50_till)) {
                    extraMinutes += percentOfMinutes(o.factor_extracharge50, minutes);
                    flags.include(wtwtExtraChargeLate);
                } else if (MSecOfDay(o.extracharge100_from) != 0 &&
                           inWindow(r.fromtime, r.tilltime, o.extracharge100_from, o.extracharge100_till)) {
                    extraMinutes += percentOfMinutes(o.factor_extracharge100, minutes);
                    flags.include(wtwtExtraChargeLate);
                }
            }
            workMinutes += minutes;
        } else if (r.stampmode == wtsmPause) {
            if (breakrule && breakrule->active && minutes > 0 && breakrule->minimumbreakminutes > 0 &&
                minutes < breakrule->minimumbreakminutes) {
                if (breakrule->minimumbreakshowhint)
                    flags.include(wtwtBreakTimeBelowMinimumUnit);
                if (breakrule->minimumbreakmode == wtmbmWorktime)
                    workMinutes += minutes;
                else if (breakrule->minimumbreakmode == wtmbmBreaktime)
                    breakMinutes += minutes;
                continue;
            }
            breakMinutes += minutes;
            if (breakrule && !breakrule->active && !breakRuleOffShown) {
                breakRuleOffShown = true;
                showError(showmessages, QStringLiteral("Die verwendete Pausenregelung wurde deaktiviert."),
                          QStringLiteral("Ungültige Pausenregelung"));
            }
        }
        if (r.tilltime.days() > 0 && !r.isvirtual_till && !r.iscurrenttimestamp && r.tilltime.days() > lastgo.days())
            lastgo = r.tilltime;
    }

    float actual = float(workMinutes) / 60.0f;
    float breakhours = float(breakMinutes) / 60.0f;
    float extra = float(extraMinutes) / 60.0f;
    const TDateTime today = Today();

    if (dayOpen && day.days() < DateOf(today).days() && pairCount > 0 && daymodel && daymodel->IsWorkday())
        flags.include(wtwtNotStampedOut);
    if (daymodel && actual == 0 && daymodel->IsWorkday() && firstcome.days() == 0)
        firstcome = day;

    // The required break over the longest span of work.
    if (actual > 0 && workingDay && breakrule) {
        const double longest = week->GetLongestUninterruptedRange(&ranges, actual);
        const float required = float(week->CalculateBreakHours(actual, breakhours, longest));
        if (breakrule->breakrulemode == wtbrmWarning) {
            if (required > breakhours)
                flags.include(wtwtBreakTimeToLow);
        } else if (breakrule->breakrulemode == wtbrmAuto) {
            actual = breakhours + actual - required;
            breakhours = required;
        }
    }
    const float worked = actual;

    float shortwork = 0;
    if (daymodel && daymodel->IsWorkday() && week->shortworkactive && shortworkofday > 0) {
        shortwork = shortworkofday;
        actual += shortwork;
    }

    // Absence of the day.
    QString absencetype = GetAbsenceTypeAt(user_nr, day);
    if (!IsGUIDSet(absencetype))
        absencetype.clear();
    float vacation = 0;
    float sick = 0;
    if (!absencetype.isEmpty()) {
        target = dhours;
        const bool half = IsHalfdayAbsenceType(absencetype);
        if (IsVacationAbsenceType(absencetype) && wholeHoliday) {
            // The holiday is free anyway: vacation on it credits nothing and takes nothing.
        } else if (IsVacationAbsenceType(absencetype)) {
            const float value = ((week->vacationvalueactive && week->vacationvalue > 0) || !daymodel)
                                    ? float(week->vacationvalue)
                                    : float(daymodel->hoursday);
            if (half) {
                vacation = value / 2;
                actual += value / 2;
            } else {
                vacation = value;
                if (week->canworkonvacation) {
                    actual += value;
                } else {
                    if (worked > 0)
                        flags.include(wtwtWorksOnVacation);
                    actual = value;
                }
            }
        } else if (absencetype == kWTAbsencetypeDienstreise || absencetype == kWTAbsencetypeDienstgang ||
                   absencetype == kWTAbsencetypeFortbildung) {
            if (dhours > 0 && !(actual > 0))
                actual = dhours;
        } else if (!IsTimeCompensationAbsenceType(absencetype)) {
            if (IsSickAbsenceType(absencetype)) {
                if (!wholeHoliday) {
                    if (half || isHalfHoliday)
                        actual += dhours / 2;
                    else
                        actual = dhours;
                }
            } else if (IsShortTimeWorkAbsenceType(absencetype) && daymodel && daymodel->IsWorkday()) {
                shortwork = (half && !isHalfHoliday) ? dhours / 2 : dhours;
                actual += shortwork;
            } else if (IsDayAtDisposalAbsenceType(absencetype)) {
                actual += dhours;
            } else if (!wholeHoliday && !IsHolidayAbsenceType(absencetype)) {
                actual += half ? dhours / 2 : dhours;
            }
        }
        if (IsSickAbsenceType(absencetype) && !wholeHoliday)
            sick = (half || isHalfHoliday) ? dhours / 2 : dhours;
        if (firstcome.days() == 0)
            firstcome = day;
    }

    // Holidays.
    if (calendar && (isHoliday || IsAnyHolidayAbsenceType(absencetype))) {
        if (isHalfHoliday) {
            target = dhours;
        } else {
            target = 0;
            if (!week->canworkonholidays && worked > 0)
                flags.include(wtwtWorksOnHoliday);
        }
        vacation = 0;
        sick = 0;
        if (firstcome.days() == 0)
            firstcome = day;
        if (absencetype.isEmpty())
            absencetype = isHalfHoliday ? kWTAbsencetypeHolidayHalf.toString() : kWTAbsencetypeHoliday.toString();
    }

    float overtime = actual - target;
    QString comment;
    if (overtimerule && overtimerule->compensatedhoursday > 0 && overtime > 0) {
        const float before = overtime;
        const float compensated = float(overtimerule->compensatedhoursday);
        overtime = std::max(overtime - compensated, 0.0f);
        comment = QStringLiteral("%1 Überstunden am Tag sind laut Überstundenregelung bereits abgegolten. "
                                 "%2h abzüglich maximal %3h, verbleiben %4h.")
                      .arg(FormatFixed(compensated, 2), FormatFixed(before, 2), FormatFixed(compensated, 2),
                           FormatFixed(overtime, 2));
    }

    if (overtimerule && actual > 0) {
        if (overtimerule->active) {
            const TWTOvertimeRule &o = *overtimerule;
            if (calendar && week->canworkonholidays && (isHoliday || IsAnyHolidayAbsenceType(absencetype)) &&
                o.factor_holiday > 0) {
                extra += float(o.factor_holiday) / 100.0f * overtime;
                flags.include(wtwtExtraChargeHolidayWeekend);
            } else if (weekday == 6 && o.factor_saturday > 0) {
                extra += float(o.factor_saturday) / 100.0f * overtime;
                flags.include(wtwtExtraChargeHolidayWeekend);
            } else if (weekday == 7 && o.factor_sunday > 0) {
                extra += float(o.factor_sunday) / 100.0f * overtime;
                flags.include(wtwtExtraChargeHolidayWeekend);
            }
        } else {
            showError(showmessages, QStringLiteral("Die verwendete Überstundenregelung wurde deaktiviert."),
                      QStringLiteral("Ungültige Überstundenregelung"));
        }
    }
    overtime += extra;
    if (firstcome.days() == 0)
        firstcome = day;

    // Flags of the first come's day.
    const TDateTime flagday = DateOf(firstcome);
    const bool workday = gEmployments->IsWorkday(user_nr, flagday);
    const bool flagHoliday = calendar && calendar->IsHoliday(flagday);
    const bool flagHalf = calendar && calendar->IsHalfday(flagday);
    if (flagHoliday || IsAnyHolidayAbsenceType(absencetype))
        flags.include(flagHalf ? wtwtHolidayHalfday : wtwtHoliday);
    if (!workday && pairCount > 0)
        flags.include(wtwtNotAWorkDay);
    if (employment->workmodelweek && employment->workmodelweek->breaktimerule &&
        worked > employment->workmodelweek->breaktimerule->maximumworkhoursday)
        flags.include(wtwtMaximumworkHoursExceeded);
    if (workday && absencetype == kWTAbsencetypeSickWithoutDoctor)
        flags.include(wtwtSickWithoutDoctor);
    if (workday && absencetype == kWTAbsencetypeSickDoctorLater)
        flags.include(wtwtSickDoctorLater);
    if (workday && absencetype.isEmpty() && hasTimeOfDay(firstcome) && lastgo.days() == 0)
        flags.include(wtwtNotStampedOut);
    else if (workday && pairCount == 0 && absencetype.isEmpty() && target > 0 && week->hoursmode == wthmDayTotal)
        flags.include(wtwtNotStampedAtAll);

    // Time windows of the employment's own week model.
    const TWTWorkmodelweek *own = employment->workmodelweek;
    if (own && absencetype.isEmpty() && !flags.contains(wtwtNotStampedAtAll) && week->hoursmode == wthmDayTotal) {
        const bool comeTimed = hasTimeOfDay(firstcome);
        const bool goTimed = hasTimeOfDay(lastgo);
        if (comeTimed && own->coretimeactive && !own->CheckCoreTimeFromOk(firstcome))
            flags.include(wtwtCoreTimeStart);
        if (lastgo.days() > 0 && DateOf(lastgo).days() < DateOf(today).days() && own->coretimeactive &&
            !own->CheckCoreTimeTillOk(lastgo))
            flags.include(wtwtCoreTimeEnd);
        if (comeTimed && own->frametimeactive && !own->CheckFrameTimeFromOk(firstcome))
            flags.include(wtwtFrameTimeStart);
        if (goTimed && own->frametimeactive && !own->CheckFrameTimeTillOk(lastgo))
            flags.include(wtwtFrameTimeEnd);
        if (own->breakmode == wtbmFlexiBreak && daymodel && daymodel->flexibreakhours > 0 &&
            breakhours > daymodel->flexibreakhours)
            flags.include(wtwtBreakTimeMaximumDurationExeeded);
        if (goTimed && !own->CheckBreakTimeOk(firstcome, lastgo))
            flags.include(wtwtBreakTimeMaximumDurationExeeded);
        if (comeTimed && own->flextimeactive && !own->CheckFlexTimeOK(firstcome, 0))
            flags.include(wtwtFlexTimeStart);
        if (goTimed && own->flextimeactive && !own->CheckFlexTimeOK(0, lastgo))
            flags.include(wtwtFlexTimeEnd);
    }

    if (week->hoursmode == wthmMonthTotal)
        target = 0;

    if ((!daymodel || daymodel->IsWorkday()) &&
        (target > 0 || actual > 0 || !absencetype.isEmpty() || week->hoursmode == wthmMonthTotal)) {
        storeDayTotal(*totals, user_nr, flags, week->workmodelweek_nr, day, firstcome, lastgo, actual, target,
                      overtime, breakhours, shortwork, vacation, sick, extra, absencetype, comment, pairCount,
                      hasManual, worktimetotal_nr);
    }
    return worktimetotal_nr;
}

bool RecalculateWorktimetotalsOfUser(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    if (user_nr.isEmpty() || !keyUsable(user_nr))
        return false;
    const TDateTime today = DateOf(Today());
    TDateTime from = DateOf(datefrom);
    TDateTime till = DateOf(datetill);
    if (datefrom.days() == 0 && datetill.days() == 0) {
        const TWTEmployment *e = gEmployments ? gEmployments->FindEmploymentByUserNr(user_nr, today) : nullptr;
        if (e) {
            from = DateOf(e->date_start);
        } else {
            const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
                QStringLiteral("select min(stamptime) from worktimestamps where user_nr = :ukey and storniert is null"),
                userValue(user_nr));
            q->First();
            if (!q->Eof() && !q->Fields(0).IsNull())
                from = DateOf(q->Fields(0).AsDateTime());
        }
    }
    if (datetill.days() == 0)
        till = today;
    bool stored = false;
    for (qint64 d = qint64(from.days()); d <= qint64(till.days()) && d <= qint64(today.days()); ++d)
        stored = !RecalculateWorktimetotal(user_nr, false, TDateTime(double(d))).isEmpty();
    return stored;
}

bool RecalculateAllWorktimetotals(bool ask, TDateTime datefrom, TDateTime datetill)
{
    if (ask) {
        TNotification n;
        n.caption = QStringLiteral("Tagessummen neu berechnen");
        n.text = QStringLiteral("Wollen Sie jetzt alle bereits erfassten Tagessummen für alle Mitarbeiter neu "
                                "berechnen?\n(Kann länger dauern!)");
        n.type = TMsgDlgType::mtConfirmation;
        n.buttons = {mrYes, mrNo};
        n.defaultResult = mrYes;
        if (Notify(n) != mrYes)
            return false;
    }
    ReloadWTRuleCaches(true);
    QStringList users;
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(QStringLiteral(
            "select user_nr from users where storniert is null and (accessmode = 2 or accessmode = 0)"));
        for (q->First(); !q->Eof(); q->Next())
            users << q->FieldByName(QStringLiteral("user_nr")).AsString();
    }
    bool result = false;
    for (const QString &u : users)
        result = RecalculateWorktimetotalsOfUser(u, datefrom, datetill);
    return result;
}

void WTInstallRecalculationHooks()
{
    TWTAbsenceHooks absence = WTAbsenceHooks().get();
    absence.recalculateWorktimetotal = [](const QString &user_nr, TDateTime itemdate, bool showmessages) {
        return RecalculateWorktimetotal(user_nr, showmessages, itemdate);
    };
    WTAbsenceHooks().set(absence);
    TWTHolidayCalendarHooks holidays = WTHolidayCalendarHooks().get();
    holidays.recalculateWorktimetotal = [](const QString &user_nr, TDateTime itemdate) {
        return !RecalculateWorktimetotal(user_nr, false, itemdate).isEmpty();
    };
    WTHolidayCalendarHooks().set(holidays);
}

} // namespace kl
