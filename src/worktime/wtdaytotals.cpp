/*
 * Keeps the stored day totals of the users: finds, counts, cancels, stores and recalculates rows
 * of worktimetotals, and turns their warning flags into text, lists and icons. A recalculation
 * checks employment and closed day, gathers the input with ReadWorktimetotalInput, has
 * CalculateWorktimetotal do the arithmetic, and hands the result to storeDayTotal, which
 * StoreWorktimetotal uses too. Recalculations by user and for all users are loops over that
 * single-day path. WTInstallRecalculationHooks must run before absence or holiday calendar code
 * can reach the recalculation through its hooks. The flag functions share one table, whose row
 * positions are the flag numbers written to the database.
 */
#include "wtdaytotals.h"

#include "kl_faultpoint.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentity.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "wtabsences.h"
#include "wtcloseddays.h"
#include "wtdaycalc.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtobjects.h"
#include "wtstamplist.h"
#include "wtstampbooking.h"
#include "wttransaction.h"
#include "wtworkmodels.h"

#include <QStringList>

namespace kl {

namespace {

// The class decides the icon and which of the Has... and Is... tests a flag answers to. None is
// for flags that have a caption but no icon and count in none of these tests.
enum class TWarnClass { None, Info, Warning, Error };

struct TWarnInfo {
    const char16_t *caption;
    TWarnClass cls;
};

// The row index is the numeric value of TWTWarningType, and FlagSetToList stores that number in
// warningtags. A new row therefore belongs at the end, in step with the enum: one inserted in the
// middle would give stored totals other warnings. Counting from 0, "Kernzeitanfang" is 0, "Nicht
// ausgestempelt" 15 and "Feiertag ½" 24.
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
// Taken from the table itself, so that the loops over the flags and the range checks follow when a
// row is added.
constexpr int kWarnCount = int(sizeof(kWarnings) / sizeof(kWarnings[0]));

// A number outside the table gets class None, so the Is... tests answer false for it and the image
// index is -1.
TWarnClass warnClass(int t)
{
    return t >= 0 && t < kWarnCount ? kWarnings[t].cls : TWarnClass::None;
}

// True as soon as one flag of the set has the class; an empty set has none.
bool hasClass(TWTWarningTypes flags, TWarnClass cls)
{
    for (int t = 0; t < kWarnCount; ++t)
        if (flags.contains(TWTWarningType(t)) && kWarnings[t].cls == cls)
            return true;
    return false;
}

constexpr QStringView kDayTotalLogContext = u"Tagessumme";

// An empty user is not left to this check: the callers test isEmpty first and come here only with
// a text to be judged as a key.
bool dayTotalKeyUsable(const QString &key)
{
    return KLKeyUsable(key, kDayTotalLogContext);
}

// The user bound to the ":ukey" of a read.
TKLBoundValues userValue(const QString &user_nr)
{
    return {{QStringLiteral("ukey"), user_nr}};
}

// One update of the total's own row; false for a refused key.
bool updateTotal(const QString &assignments, const QString &worktimetotal_nr)
{
    // The key is the only bound value and goes to the question mark. The assignments become part
    // of the SQL text itself, so callers pass fixed text with placeholders such as :now and never
    // a value from outside.
    QVariantList values;
    if (!KLBindKey(values, worktimetotal_nr, kDayTotalLogContext))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update worktimetotals set %1 where worktimetotal_nr = ?").arg(assignments),
                             values);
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
    // The span runs from the start of the day to the start of the next, because fromtime carries
    // the time of the first come and not just the date. For day 45000 the bounds are 45000 and
    // 45001, and a total at 45000.33 is found.
    return QStringLiteral("{KEYSPAN(user_nr, :ukey, fromtime, %1, %2)} and storniert is null")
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

// The result into the day's totals read by openDayTotals: the first is
// updated, or a new one is added. The key written, empty on failure.
QString storeDayTotal(TKLADQuery &totals, const QString &user_nr, const TWTDayCalcResult &r, TDateTime day,
                      QString &worktimetotal_nr)
{
    // The dataset must come from openDayTotals for the same user and day: whether it is empty
    // decides between a new row and an update, and its order decides which row is updated.
    TWTObjectWorktimetotalDB total(KLDBMainConnection());
    totals.First();
    if (totals.IsEmpty()) {
        // A new total gets its key and user here; these two are not part of the result, and an
        // existing row brings its own.
        total.Clear();
        total.fields.worktimetotal_nr = NewGuidString();
        total.fields.user_nr = user_nr;
    } else if (total.ReadFromOpenDataset(&totals) != 0) {
        // The row is read into the object before the result is laid over it, so fields that are
        // not assigned below keep their stored values. If the read fails, nothing is written.
        return QString();
    }
    TWTWorktimetotalData &f = total.fields;
    // Only the time of day of the first come is used, put on the day of the total. A first come at
    // 45001.25 for day 45000 is stored as 45000.25. Were it stored with its own date, dayFilter
    // would miss the row next time and a second total would be added for the day. Without a come
    // the total starts at the day itself.
    f.fromtime = r.firstcome.days() > 0 ? TDateTime(day.days() + TimeOf(r.firstcome).days()) : day;
    f.tilltime = r.lastgo;
    f.actualhours = r.actualhours;
    f.targethours = r.targethours;
    f.overtimehours = r.overtimehours;
    f.breakhours = r.breakhours;
    f.shortworkhours = r.shortworkhours;
    f.vacationhours = r.vacationhours;
    f.sickhours = r.sickhours;
    f.surchargehours = r.surchargehours;
    // The result leaves these keys empty when there is none, while the row holds the none key for
    // that case.
    f.absencetype_nr = r.absencetype_nr.isEmpty() ? KLNoneKeyText() : r.absencetype_nr;
    f.workmodelweek_nr = r.workmodelweek_nr.isEmpty() ? KLNoneKeyText() : r.workmodelweek_nr;
    f.warningtags = FlagSetToList(r.flags);
    f.timestampcount = r.pairs;
    f.hasmanualentries = r.hasmanualentries;
    // An empty comment means there is nothing new to say, so an existing text must not be
    // overwritten with it.
    if (!r.comment.isEmpty())
        f.comment = r.comment;
    if (total.WriteToOpenDataset(&totals, true) != 0)
        return QString();
    // Handed out only after the write has succeeded, so a caller that cleared its variable
    // beforehand sees a key only for a stored row.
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

// The captions follow the order of the table, not the order in which flags were set.
QString GetWorktimetotalFlagsText(TWTWarningTypes flags)
{
    QStringList parts;
    for (int t = 0; t < kWarnCount; ++t)
        if (flags.contains(TWTWarningType(t)))
            parts << GetWarningTypeText(t);
    return parts.join(QStringLiteral(", "));
}

// The stored form of a flag set, read back by FlagListToSet: flags 16 and 1 become "1;16", an
// empty set becomes an empty text.
QString FlagSetToList(TWTWarningTypes flags)
{
    QStringList parts;
    for (int t = 0; t < kWarnCount; ++t)
        if (flags.contains(TWTWarningType(t)))
            parts << QString::number(t);
    return parts.join(u';');
}

// Parts that are no number or out of range are skipped without failing the rest: "1; 16;x;40"
// gives the flags 1 and 16. The range check comes before the cast, so no number outside 0 to 31
// ever reaches the set.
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

// The result is an index from the kWTIcon constants, or -1 for class None and for unknown numbers.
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

// The flag with the lowest number outside the Info class picks the icon. The info icon is the
// answer for a set with only Info flags and also for an empty one.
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
    // Cleared first, so that the caller never keeps the key of an earlier search when the input is
    // refused or the day has no total.
    worktimetotal_nr.clear();
    if (user_nr.isEmpty() || itemdate.days() == 0 || !dayTotalKeyUsable(user_nr))
        return QString();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select worktimetotal_nr from worktimetotals where %1 order by fromtime")
            .arg(dayFilter(DateOf(itemdate))),
        userValue(user_nr));
    // Ordered by fromtime, the first row is the same one that storeDayTotal would update.
    q->First();
    if (!q->Eof())
        worktimetotal_nr = q->FieldByName(QStringLiteral("worktimetotal_nr")).AsString();
    return worktimetotal_nr;
}

bool IsWorktimetotalDayClosed(const QString &user_nr, TDateTime itemdate)
{
    if (user_nr.isEmpty() || itemdate.days() == 0 || !dayTotalKeyUsable(user_nr))
        return false;
    // The range has the same date at both ends, so one entry in the answer is enough to call the
    // day closed. A refused user above counts as not closed.
    return !WTClosedDaysOfRange(user_nr, itemdate, itemdate).empty();
}

bool IgnoreWorktimetotalErrors(const QString &worktimetotal_nr)
{
    // Only the mark of who ignored the errors and when is set; the flags in warningtags stay, and
    // UnignoreWorktimetotalErrors takes the mark back by setting both columns to NULL.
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
    // MustBeSet also refuses an empty key, which the plain check used for users leaves to its
    // callers.
    if (!KLKeyUsable(worktimetotal_nr, kDayTotalLogContext, TKLKeyUse::MustBeSet))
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
            // With no row or no time the day stays 0, which the test below takes as a total
            // without a date.
            if (!q->FieldByName(QStringLiteral("fromtime")).IsNull())
                day = DateOf(q->FieldByName(QStringLiteral("fromtime")).AsDateTime());
        }
    }
    // Without a day and a usable user the stamps cannot be found and no closed day can be looked
    // up. Such a total is cancelled alone.
    const bool dated = day.days() != 0 && KLKeyUsable(user, kDayTotalLogContext, TKLKeyUse::MustBeSet);
    // The total of a closed day stays, and so do its stamps.
    if (dated && !WTCheckDaysOpen(user, {day}, kWTClosedDayCaptionDelete))
        return false;
    // The total goes with the stamps of its day, or stays with them.
    return WTRunInTransaction([&] {
        // A false from here or from a stamp below ends the transaction as failed, so the total and
        // its stamps are never left half cancelled.
        if (!updateTotal(QStringLiteral("storniert = :now, lastchange = :utcnow, storniertvon_nr = :kluser_nr"),
                         worktimetotal_nr))
            return false;
        if (!dated)
            return true;
        // The keys are collected first and the query is closed before the first stamp is
        // cancelled, because cancelling changes the very rows the query selects.
        QStringList stamps;
        {
            // Includes the start of the day and excludes that of the next, so a stamp at midnight
            // belongs to the day it begins.
            const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
                QStringLiteral("select worktimestamp_nr from worktimestamps where user_nr = :ukey and stamptime >= %1 "
                               "and stamptime < %2 and storniert is null")
                    .arg(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1)),
                userValue(user));
            for (q->First(); !q->Eof(); q->Next())
                stamps << q->FieldByName(QStringLiteral("worktimestamp_nr")).AsString();
        }
        // The first stamp that cannot be cancelled stops the loop and takes the whole cancellation
        // with it.
        for (const QString &stamp : stamps)
            if (!CancelWorktimestamp(stamp, false))
                return false;
        return true;
    });
}

int CountWorktimetotals(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    if (user_nr.isEmpty() || !dayTotalKeyUsable(user_nr))
        return 0;
    // Both dates are inclusive and lose their time of day: from 45000 till 45000 counts the totals
    // from 45000.0 up to, but not including, 45001.0. A till of 0 leaves the end open.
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
    if (user_nr.isEmpty() || itemdate.days() == 0 || !dayTotalKeyUsable(user_nr))
        return QString();
    const TDateTime day = DateOf(itemdate);
    // Checked before the day's totals are opened, so nothing of a closed day is written through
    // this way.
    if (!WTCheckDaysOpen(user_nr, {day}, kWTClosedDayCaptionChange, false))
        return QString();
    // The single values are packed into a calculation result so that both ways of storing share
    // storeDayTotal and its rules. The store mark stays false, as only RecalculateWorktimetotal
    // looks at it.
    TWTDayCalcResult r;
    r.flags = flags;
    r.workmodelweek_nr = workmodelweek_nr;
    r.firstcome = firstcome;
    r.lastgo = lastgo;
    r.actualhours = actualhours;
    r.targethours = targethours;
    r.overtimehours = overtimehours;
    r.breakhours = breakhours;
    r.shortworkhours = shortworkhours;
    r.vacationhours = vacationhours;
    r.sickhours = sickhours;
    r.surchargehours = surchargehours;
    r.absencetype_nr = absencetype_nr;
    r.comment = comment;
    r.pairs = pairs;
    r.hasmanualentries = hasmanualentries;
    const std::unique_ptr<TKLADQuery> totals = openDayTotals(user_nr, day);
    return storeDayTotal(*totals, user_nr, r, day, worktimetotal_nr);
}

// ---- the recalculation

bool ReadWorktimetotalInput(const QString &user_nr, TDateTime itemdate, TWTDayCalcInput &in,
                            const TWTKnownDayStamps *known)
{
    // Only a return of true makes the input usable: an early false can leave it untouched or
    // filled in part.
    const TDateTime day = DateOf(itemdate);
    if (!gEmployments)
        return false;
    // Employment, week model, day model.
    TWTEmployment *employment = gEmployments->FindEmploymentByUserNr(user_nr, day);
    // Start and end date both belong to the employment, and a date of 0 leaves that side open. An
    // employment ending on 45000 still covers day 45000, but not 45001.
    if (!employment || (employment->date_start.days() != 0 && DateOf(employment->date_start) > day) ||
        (employment->date_end.days() != 0 && DateOf(employment->date_end) < day))
        return false;
    in = TWTDayCalcInput();
    in.day = day;
    in.week = GetEmploymentWorkmodelWeek(employment, day);
    if (!in.week)
        return false;
    // Only a model that counts hours per day needs the day model. For the other modes the pointer
    // stays null, as the calculation expects.
    if (in.week->hoursmode == wthmDayTotal) {
        in.daymodel = in.week->FindDay(day);
        if (!in.daymodel)
            return false;
    }
    // The employment's own model can differ from in.week, which is chosen for the day, and may be
    // null; the calculation then leaves out the tests that depend on it.
    in.ownweek = employment->workmodelweek;
    TWTHolidayCalendar *calendar = employment->holidaycalendar;
    // The employment may hold only the key of its calendar and no object; the key is then looked
    // up in the loaded calendars.
    if (!calendar && gHolidayCalendars && IsGUIDSet(employment->holidaycalendar_nr))
        calendar = gHolidayCalendars->FindCalendarByNr(employment->holidaycalendar_nr);
    in.hasCalendar = calendar != nullptr;
    // Used for the day itself and again for the day of the first come. Without a calendar both
    // marks are false.
    const auto holidayOf = [calendar](TDateTime date) {
        return calendar ? TWTDayCalcHoliday{calendar->IsHoliday(date), calendar->IsHalfday(date)}
                        : TWTDayCalcHoliday{};
    };
    in.holiday = holidayOf(day);

    // Stamps.
    TWTWorktimestamps stamps(user_nr);
    bool readOk = false;
    // Stamps the caller already holds are used only if they cover this user and day; otherwise
    // they are read from the database.
    if (known && known->Covers(user_nr, day)) {
        stamps.AssignStamps(user_nr, day, day, WorktimestampsOf(*known));
        readOk = true;
    } else {
        try {
            readOk = stamps.ReadFromDatabase(user_nr, day, day, false, false);
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("Tagessumme: Zeitstempel von %1: %2").arg(user_nr, QString::fromUtf8(e.what())));
        }
    }
    if (!readOk) {
        ShowErrorBox(QStringLiteral("Fehler beim Einlesen der Zeitstempel"));
        stamps.WorktimestampPairs.clear();
    }
    KLFaultPoint("recalculation");
    for (const auto &p : stamps.WorktimestampPairs) {
        // One pair with a manual entry marks the whole day.
        in.hasmanualentries = in.hasmanualentries || p->hasmanualentries;
        in.pairs.emplace_back(p->fromtime, p->tilltime, p->stampmode, p->isvirtual_from, p->isvirtual_till,
                              p->iscurrenttimestamp, p->tillendsday);
    }

    // Absence, the first come's day, today.
    const QString *noted = known ? known->NotedAbsence(user_nr, day) : nullptr;
    // The pointer decides, not the text: a noted empty absence is a valid answer meaning none, and
    // the database is not asked again.
    in.absence.absencetype_nr = noted ? *noted : GetAbsenceTypeAt(user_nr, day);
    in.absence.category = GetAbsenceTypeCategory(in.absence.absencetype_nr);
    in.absence.halfday = IsHalfdayAbsenceType(in.absence.absencetype_nr);
    // Must come after the pairs are filled, as it looks for the earliest come among them. With no
    // come it is the day itself.
    const TDateTime firstComeDay = WTDayCalcFirstComeDay(in.pairs, day);
    in.firstComeHoliday = holidayOf(firstComeDay);
    in.firstComeIsWorkday = gEmployments->IsWorkday(user_nr, firstComeDay);
    // Set here because the calculation has no clock of its own; it needs the date to recognise
    // open days of the past.
    in.today = Today();
    return true;
}

QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, TDateTime itemdate)
{
    // For callers that need only the returned key; it is the same one the reference parameter
    // would receive.
    QString key;
    return RecalculateWorktimetotal(user_nr, showmessages, key, itemdate);
}

QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, QString &worktimetotal_nr,
                                 TDateTime itemdate)
{
    return RecalculateWorktimetotal(user_nr, showmessages, worktimetotal_nr, itemdate, nullptr);
}

QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, QString &worktimetotal_nr,
                                 TDateTime itemdate, const TWTKnownDayStamps *known)
{
    // Every early return below leaves this key empty. An empty result therefore means that no
    // total was written, whatever the reason.
    worktimetotal_nr.clear();
    if (user_nr.isEmpty() || itemdate.days() == 0 || !dayTotalKeyUsable(user_nr))
        return QString();
    const TDateTime day = DateOf(itemdate);
    // The day is judged by the holidays of its year: they must exist first.
    EnsureEmploymentHolidaysOfDay(user_nr, day);
    // Done before the closed-day question and the reading of the input, so a user without a valid
    // employment ends here, with a message if messages are on.
    if (CheckEmploymentForStamp(user_nr, showmessages, day) != wtecOk)
        return QString();
    // A booking's recalculation of the day it found open in its transaction does not ask again.
    if (!(known && known->FoundOpen(user_nr, day)) && IsWorktimetotalDayClosed(user_nr, day)) {
        WriteLog(QStringLiteral("Tagessumme: %1 am %2 nicht neu berechnet (Tag abgeschlossen)")
                     .arg(user_nr, day.toQDate().toString(QStringLiteral("dd.MM.yyyy"))));
        return QString();
    }
    TWTDayCalcInput in;
    if (!ReadWorktimetotalInput(user_nr, day, in, known))
        return QString();
    const TWTDayCalcResult r = CalculateWorktimetotal(in);
    // Messages are shown before the write and also when the result is not to be stored, since the
    // calculation can have something to say in either case.
    for (const TWTDayCalcMessage &m : r.messages)
        showError(showmessages, m.text, m.caption);
    if (r.store) {
        // The day's totals as the row the result is written to.
        const std::unique_ptr<TKLADQuery> totals = openDayTotals(user_nr, day);
        // The returned key can be dropped because the same key arrives through worktimetotal_nr,
        // which stays empty if the write fails.
        storeDayTotal(*totals, user_nr, r, day, worktimetotal_nr);
    }
    return worktimetotal_nr;
}

bool RecalculateWorktimetotalsOfUser(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    if (user_nr.isEmpty() || !dayTotalKeyUsable(user_nr))
        return false;
    const TDateTime today = DateOf(Today());
    TDateTime from = DateOf(datefrom);
    TDateTime till = DateOf(datetill);
    // With neither date given, the run starts at the beginning of the current employment, or at
    // the user's earliest live stamp if there is no employment today.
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
    // Whole day numbers are counted, so no time of day creeps in, and the loop never goes past
    // today. From 45000 till 45010 with today at 45003, the days 45000 to 45003 are calculated.
    // Messages are off, as a long run would otherwise stop at a box for many days.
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
        // Any answer but yes ends the call before caches or totals are touched.
        if (Notify(n) != mrYes)
            return false;
    }
    // Done once ahead of the loop, so that all users are calculated after the same reload.
    ReloadWTRuleCaches(true);
    // The user keys are copied into a list so that the query is closed before the long run of
    // reads and writes begins.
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
    // The current hooks are fetched, changed and set back as a whole, so that hooks installed by
    // others in the same structure are kept. The holiday hooks below are treated the same way.
    TWTAbsenceHooks absence = WTAbsenceHooks().get();
    absence.recalculateWorktimetotal = [](const QString &user_nr, TDateTime itemdate, bool showmessages) {
        return RecalculateWorktimetotal(user_nr, showmessages, itemdate);
    };
    // Passes on the stamps the caller already has, so a covered day is calculated from them
    // instead of a new read.
    absence.recalculateWorktimetotalFromStamps = [](const QString &user_nr, TDateTime itemdate, bool showmessages,
                                                    const TWTKnownDayStamps &stamps) {
        QString key;
        return RecalculateWorktimetotal(user_nr, showmessages, key, itemdate, &stamps);
    };
    WTAbsenceHooks().set(absence);
    TWTHolidayCalendarHooks holidays = WTHolidayCalendarHooks().get();
    // This hook has no message switch, so the recalculation runs silently, and the key is reduced
    // to whether a total was stored.
    holidays.recalculateWorktimetotal = [](const QString &user_nr, TDateTime itemdate) {
        return !RecalculateWorktimetotal(user_nr, false, itemdate).isEmpty();
    };
    WTHolidayCalendarHooks().set(holidays);
}

} // namespace kl
