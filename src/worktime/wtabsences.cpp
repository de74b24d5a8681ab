/*
 * Sets, cancels and deletes the absence days of employees, alone or as blocks, and answers
 * questions about absence types from a cache in memory. A write first checks that the days are not
 * closed, then changes the rows inside a transaction and recalculates the day totals, and where
 * vacation is concerned the vacation account. Calculations and balance checks come in through
 * hooks, each of which may be unset. The type queries read the global cache, which has to be
 * created and then loaded; until then category lookups find nothing, and SetAbsenceDay treats no
 * type as vacation.
 */
#include "wtabsences.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentity.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "wtcloseddays.h"
#include "wtobjects.h"
#include "wtrulereading.h"
#include "wttransaction.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kl {

using namespace detail;

// Owned here: created by WTAbsencetypeCacheCreate, deleted by WTAbsencetypeCacheFree and null
// outside that span, so readers have to test it first.
TWTAbsencetypeCache *gAbsencetypeCache = nullptr;

namespace {

// Hands out a copy, so a caller tests and calls the same set of hooks. Any member can be empty and
// is tested before it is called.
TWTAbsenceHooks hooks()
{
    return WTAbsenceHooks().get();
}

constexpr QStringView kAbsenceLogContext = u"Abwesenheit";

bool absenceKeyUsable(const QString &key)
{
    return KLKeyUsable(key, kAbsenceLogContext);
}

// "%.1f" with the pinned decimal separator.
QString oneDecimal(double value)
{
    // QString::number writes a point whatever the locale, which is why the separator is replaced
    // afterwards: 0.5 becomes "0,5" where the setting is a comma.
    QString text = QString::number(value, 'f', 1);
    text.replace(u'.', FormatSettings().DecimalSeparator);
    return text;
}

// Returns what the hook returns, or an empty string after a log entry when no hook is set.
// RecalcDayTotalOfAbsenceDay takes the empty string as failure; the other callers go on
// regardless.
QString recalcDay(const QString &user, TDateTime itemdate)
{
    const auto h = hooks();
    if (!h.recalculateWorktimetotal) {
        WriteLog(QStringLiteral("Abwesenheit: Tagessumme von %1 am %2 nicht neu berechnet (keine Berechnung verfügbar)")
                     .arg(user, DateOf(itemdate).toQDate().toString(QStringLiteral("dd.MM.yyyy"))));
        return QString();
    }
    return h.recalculateWorktimetotal(user, itemdate, true);
}

// A missing hook is logged and otherwise ignored, so the absence is still written while the
// account keeps its old figures.
void recalcVacation(const QString &user, int year)
{
    const auto h = hooks();
    if (!h.recalcVacationAccountOfYear) {
        WriteLog(QStringLiteral("Abwesenheit: Urlaubskonto %1 von %2 nicht neu berechnet (keine Berechnung verfügbar)")
                     .arg(year)
                     .arg(user));
        return;
    }
    h.recalcVacationAccountOfYear(user, year);
}

// Null stands for no cache, an empty key and an unknown type alike, and the callers turn it into a
// neutral answer. The pointer leads into the cache itself, so it must not be kept across
// ReloadAbsencetypeCache or WTAbsencetypeCacheFree.
const TWTAbsencetypeRec *cached(const QString &key)
{
    if (!gAbsencetypeCache || key.isEmpty())
        return nullptr;
    const auto it = gAbsencetypeCache->find(key);
    return it == gAbsencetypeCache->end() ? nullptr : &it->second;
}

// The first row's column of the read; empty without a row.
QString firstText(const QString &sql, const TKLBoundValues &values, const QString &column)
{
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values);
    q->First();
    return q->Eof() ? QString() : q->FieldByName(column).AsString();
}

// The column of the user's live absence day.
QString liveAbsence(const QString &column, const QString &user, TDateTime itemdate)
{
    // The column name goes into the statement text and is used again to read the result, so it has
    // to be a plain column name. The date is compared for equality, time included; writeAbsenceDay
    // therefore passes a day already cut to midnight.
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("ukey"), user, kAbsenceLogContext))
        return QString();
    return firstText(QStringLiteral("select %1 from absencedays where user_nr = :ukey and itemdate = %2 and "
                                    "storniert is null")
                         .arg(column, KLDBDateTimeToSQL(itemdate)),
                     values, column);
}

// Runs the statement with the keys bound in order; false when a key is
// refused or the statement failed.
bool execWithKeys(const QString &sql, const QStringList &keys)
{
    // The keys fill the "?" marks from left to right, so their order must follow the statement.
    // All are bound before anything runs: one refused key means the statement is not executed at
    // all.
    QVariantList values;
    for (const QString &key : keys)
        if (!KLBindKey(values, key, kAbsenceLogContext))
            return false;
    return KLDBExecSQLValues(sql, values);
}

// Cancelling keeps the row and only stamps it; a day is live as long as storniert is null. The log
// and the recalculation can therefore still read a cancelled day by its key.
bool cancelDay(const QString &absenceday_nr)
{
    return execWithKeys(QStringLiteral("update absencedays set storniert = :now, lastchange = :utcnow, "
                                       "storniertvon_nr = :kluser_nr where absenceday_nr = ?"),
                        {absenceday_nr});
}

void showShortfall(const QString &caption, const QString &text)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    Notify(n);
}

// The vacation balance check of SetAbsenceDay; `credit` is the amount of the
// vacation day being replaced, which counts as given back.
bool vacationCheckPasses(const QString &user, const QString &type, TDateTime itemdate, double credit)
{
    const auto h = hooks();
    const int year = YearOf(itemdate);
    const bool free = h.isHolidayFullday && h.isHolidayFullday(user, itemdate);
    // A full public holiday costs no vacation, a half-day type costs 0.5 and anything else 1.0.
    const double amount = free ? 0.0 : IsHalfdayAbsenceType(type) ? 0.5 : 1.0;
    // Without the hooks the account counts as one kept in days (type 1) with nothing left; the
    // balance is used only in the message, not for the decision.
    const int accountType = h.vacationAccountType ? h.vacationAccountType(user, year) : 1;
    const double left = h.vacationLeft ? h.vacationLeft(user, year) : 0.0;
    if (accountType == 1) {
        // Only the difference to the replaced day has to be available. A full day over a half one
        // needs 1.0 - 0.5 = 0.5; a half day over a full one gives -0.5 and passes without asking
        // the account.
        const double needed = amount - credit;
        if (needed <= 0)
            return true;
        if (!h.hasEnoughVacationDays) {
            WriteLog(QStringLiteral("Abwesenheit: Urlaubstage von %1 nicht geprüft (keine Kontoprüfung verfügbar)")
                         .arg(user));
            // With no check available the day is allowed, and the log entry is the only trace that
            // the balance was not tested.
            return true;
        }
        if (h.hasEnoughVacationDays(user, year, needed))
            return true;
        // The credit is added to the balance shown, because the replaced day would be given back.
        // With 0.0 left and a half day replaced by a full one, the message names 1.0 wanted and
        // 0.5 available.
        showShortfall(QStringLiteral("Keine Urlaubstage mehr"),
                      QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um %1 zu nehmen.")
                              .arg(oneDecimal(amount)) +
                          QStringLiteral("\r\n\r\nVorhandener Urlaub: %1").arg(oneDecimal(left + credit)));
        return false;
    }
    // Account type 0 is kept in hours, so days and credit are converted with the employee's hours
    // for that date. At 8 hours a day, a full day over a half one needs 8 - 4 = 4 hours. If the
    // hours per day are 0, nothing is needed and the day passes.
    if (accountType == 0) {
        const double hoursday = h.hoursPerDay ? h.hoursPerDay(user, itemdate) : 0.0;
        const double hours = amount * hoursday;
        const double needed = hours - credit * hoursday;
        if (needed <= 0)
            return true;
        if (!h.hasEnoughVacationHours) {
            WriteLog(QStringLiteral("Abwesenheit: Urlaubsstunden von %1 nicht geprüft (keine Kontoprüfung verfügbar)")
                         .arg(user));
            return true;
        }
        if (h.hasEnoughVacationHours(user, year, needed))
            return true;
        showShortfall(QStringLiteral("Keine Urlaubsstunden mehr"),
                      QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um %1 Stunden zu nehmen.")
                              .arg(oneDecimal(hours)) +
                          QStringLiteral("\r\n\r\nVorhandener Urlaub: %1 Stunden")
                              .arg(oneDecimal(left + credit * hoursday)));
        return false;
    }
    // Account types other than 0 and 1 have no balance to test.
    return true;
}

// One absence day of a block as it is deleted.
struct TBlockDay {
    QString user_nr;
    TDateTime itemdate;
    // Cancelled days stay false: they neither block the deletion through a closed day nor cause a
    // new day total.
    bool live = false;
};

// Every day of the block (the ":bkey" bound), oldest first, cancelled ones too.
std::vector<TBlockDay> blockDays(const TKLBoundValues &block)
{
    // Has to run before the delete, since employees and dates can no longer be read from the rows
    // afterwards. The caller binds the block key under the name "bkey".
    std::vector<TBlockDay> days;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select user_nr, itemdate, storniert from absencedays where absenceblock_nr = :bkey order by "
                       "itemdate"),
        block);
    for (q->First(); !q->Eof(); q->Next())
        days.push_back({WTColumnText(*q, QStringLiteral("user_nr")),
                        DateOf(WTColumnDateTime(*q, QStringLiteral("itemdate"))),
                        q->FieldByName(QStringLiteral("storniert")).IsNull()});
    return days;
}

// Whether no live day of the block lies on a closed day of its employee.
bool blockDaysOpen(const std::vector<TBlockDay> &days)
{
    // Grouping by employee gives one check with all dates per employee instead of one per day. A
    // block without live days passes.
    std::map<QString, std::vector<TDateTime>> byUser;
    for (const TBlockDay &d : days)
        if (d.live && !d.user_nr.isEmpty())
            byUser[d.user_nr].push_back(d.itemdate);
    for (const auto &[user, dates] : byUser)
        if (!WTCheckDaysOpen(user, dates, kWTClosedDayCaptionDelete))
            return false;
    return true;
}

// Deletes the block's days (read before as `days`), then recalculates the
// day total of every day that held a live one and the vacation account of
// every employee and year the days fell in; false when a statement failed.
// Every year gets its balance back, not only the current one: a block of next
// year changed from vacation to illness must free that year's days.
bool deleteBlockDays(const QString &absenceblock_nr, const std::vector<TBlockDay> &days)
{
    // The rows go first, so that the recalculations below no longer find them.
    if (!execWithKeys(QStringLiteral("delete from absencedays where absenceblock_nr = ?"), {absenceblock_nr}))
        return false;
    std::vector<std::pair<QString, int>> accounts;
    for (const TBlockDay &d : days) {
        if (d.user_nr.isEmpty())
            continue;
        // A removed day must not keep the absence and the hours of its total.
        if (d.live)
            recalcDay(d.user_nr, d.itemdate);
        // Each pair of employee and year is kept once. A block from 30 December to 2 January has
        // four days but yields two accounts, one for each year. Cancelled days count here too.
        const std::pair<QString, int> account{d.user_nr, YearOf(d.itemdate)};
        if (std::find(accounts.begin(), accounts.end(), account) == accounts.end())
            accounts.push_back(account);
    }
    for (const auto &[user, year] : accounts)
        recalcVacation(user, year);
    return true;
}

} // namespace

// Defines the slot from which hooks() takes its copy.
KL_DEFINE_SLOT(WTAbsenceHooks)

void WTAbsencetypeCacheCreate()
{
    // A second call keeps the existing cache with its content. A new cache is empty until
    // ReloadAbsencetypeCache fills it.
    if (!gAbsencetypeCache)
        gAbsencetypeCache = new TWTAbsencetypeCache;
}

// Resetting the pointer lets later lookups answer as for an unknown type instead of reading freed
// memory, and lets the cache be created again.
void WTAbsencetypeCacheFree()
{
    delete gAbsencetypeCache;
    gAbsencetypeCache = nullptr;
}

namespace {

// The writes of SetAbsenceDay for the day, in the caller's transaction: the
// replaced vacation day given back, the day itself, its day total, its log
// row and the vacation account it takes from. The day's key, empty when
// nothing was written; `declined` tells a day that is not to be written (not
// vacation enough, nothing to clear) from a write that failed.
QString writeAbsenceDay(const QString &user_nr, const QString &type, const QString &block, TDateTime day,
                        bool &declined)
{
    declined = false;
    // Comes before the balance check, which asks whether the day is a full holiday and would
    // otherwise count it as vacation taken.
    if (const auto h = hooks(); h.ensureHolidaysOfYear)
        h.ensureHolidaysOfYear(user_nr, day);

    // Only vacation in the current year is tested against the balance. In other years the day is
    // written without the test, and a vacation day already there is updated in place rather than
    // cancelled.
    if (IsVacationAbsenceType(type) && YearOf(day) == YearOf(Today())) {
        const QString oldType = liveAbsence(QStringLiteral("absencetype_nr"), user_nr, day);
        const bool replacesVacation = IsVacationAbsenceType(oldType);
        // Without a live day the old type is empty, which is no vacation type, so the credit stays
        // 0.
        const double credit = replacesVacation ? (IsHalfdayAbsenceType(oldType) ? 0.5 : 1.0) : 0.0;
        // The replaced day stays as it is unless the new one can be taken.
        if (!vacationCheckPasses(user_nr, type, day, credit)) {
            declined = true;
            return QString();
        }
        // Cancelling the old vacation day makes the lookup below find no live day, so the new one
        // gets its own row and the old row remains as a cancelled one.
        if (replacesVacation) {
            const QString oldDay = liveAbsence(QStringLiteral("absenceday_nr"), user_nr, day);
            if (!oldDay.isEmpty() && cancelDay(oldDay))
                recalcDay(user_nr, day);
        }
    }

    // Read only now, because the step above may just have cancelled the day. The result decides
    // between a new row and a change to the existing one.
    const QString existing = liveAbsence(QStringLiteral("absenceday_nr"), user_nr, day);
    QString key;
    bool written = false;
    if (existing.isEmpty()) {
        // Clearing a day that has no absence is nothing to do, not an error, so it is reported as
        // declined and the transaction does not fail.
        if (IsGUIDEmpty(type)) {
            declined = true;
            return QString();
        }
        key = NewGuidString();
        written = execWithKeys(QStringLiteral("insert into absencedays (absenceday_nr, user_nr, itemdate, "
                                              "absencetype_nr, lastchange, date_created, creator_nr, "
                                              "lastchangeby_nr, absenceblock_nr) values(?, ?, %1, ?, :utcnow, :now, "
                                              ":kluser_nr, :kluser_nr, ?)")
                                   .arg(KLDBDateTimeToSQL(day)),
                               {key, user_nr, type, block});
    } else {
        key = existing;
        // With a type set, the live row changes its type and keeps its key; with the none key, the
        // row is cancelled.
        if (IsGUIDSet(type))
            written = execWithKeys(QStringLiteral("update absencedays set absencetype_nr = ?, lastchange = :utcnow, "
                                                  "lastchangeby_nr = :kluser_nr where absenceday_nr = ?"),
                                   {type, key});
        else
            written = cancelDay(key);
    }
    // Leaves declined false, which is how SetAbsenceDay recognises a failed write and lets the
    // transaction fail.
    if (!written)
        return QString();

    // The totals are found by a half-open range, from midnight of the day up to but not including
    // the next midnight, so any start time within the day matches. When a day is cleared, the none
    // key is written here.
    execWithKeys(QStringLiteral("update worktimetotals set absencetype_nr = ?, lastchange = :utcnow, "
                                "lastchangeby_nr = :kluser_nr where fromtime >= %1 and fromtime < %2 and user_nr = ?")
                     .arg(KLDBDateToSQL(day), KLDBDateToSQL(day + 1)),
                 {type, user_nr});
    // The log reads the row back from the database, so it has to follow the write. Mode 1 covers a
    // new, changed or cleared day; DeleteAbsenceDay logs mode 2.
    WriteAbsenceDayLog(key, 1);
    recalcDay(user_nr, day);
    if (IsVacationAbsenceType(type))
        recalcVacation(user_nr, YearOf(day));
    return key;
}

} // namespace

// Returns the key of the day that was written, changed or cleared. An empty string covers bad
// input, a closed day, too little vacation, nothing to clear and a failed write alike.
QString SetAbsenceDay(const QString &user_nr, const QString &absencetype_nr, const QString &absenceblock_nr,
                      TDateTime itemdate)
{
    if (user_nr.isEmpty()) {
        WriteLog(QStringLiteral("Abwesenheit setzen: kein Benutzer"));
        return QString();
    }
    // Day number 0 and below count as no date.
    if (DateOf(itemdate).days() < 1) {
        WriteLog(QStringLiteral("Abwesenheit setzen: kein Datum"));
        return QString();
    }
    // An empty type becomes the none key, which asks for the day to be cleared. An empty block
    // becomes the none key as well, for a day that belongs to no block.
    const QString type = absencetype_nr.isEmpty() ? KLNoneKeyText() : absencetype_nr;
    const QString block = absenceblock_nr.isEmpty() ? KLNoneKeyText() : absenceblock_nr;
    if (!absenceKeyUsable(user_nr) || !absenceKeyUsable(type) || !absenceKeyUsable(block))
        return QString();
    // The time is cut off because live days are looked up by an exact match on itemdate.
    const TDateTime day = DateOf(itemdate);
    if (!WTCheckDaysOpen(user_nr, {day}, kWTClosedDayCaptionChange))
        return QString();

    // The day, its total, its log row and the account stand or fall together;
    // a day declined before anything was written fails no transaction it is part of.
    QString key;
    // A declined day returns true, so the transaction ends normally while the key stays empty;
    // only a failed write returns false.
    if (!WTRunInTransaction([&] {
            bool declined = false;
            key = writeAbsenceDay(user_nr, type, block, day, declined);
            return !key.isEmpty() || declined;
        }))
        return QString();
    return key;
}

// Cancels a live day rather than removing its row. False for an unknown or already cancelled day,
// a closed day or a failed write.
bool DeleteAbsenceDay(const QString &absenceday_nr)
{
    TKLBoundValues values;
    if (absenceday_nr.isEmpty() || !KLBindKey(values, QStringLiteral("dkey"), absenceday_nr, kAbsenceLogContext))
        return false;
    QString user, type;
    TDateTime day;
    {
        // The block ends the query before the writes begin; employee, type and date are kept for
        // the steps after the update.
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select user_nr, absencetype_nr, itemdate from absencedays where absenceday_nr = :dkey and "
                           "storniert is null"),
            values);
        q->First();
        if (q->Eof())
            return false;
        user = WTColumnText(*q, QStringLiteral("user_nr"));
        type = WTColumnText(*q, QStringLiteral("absencetype_nr"));
        day = WTColumnDateTime(*q, QStringLiteral("itemdate"));
    }
    if (!WTCheckDaysOpen(user, {day}, kWTClosedDayCaptionDelete))
        return false;
    // The day, its total, its log row and the balance it gives back belong together.
    return WTRunInTransaction([&] {
        // The condition on storniert is repeated and exactly one row is expected. If the day was
        // cancelled elsewhere since it was read, no row matches and the call fails before it
        // recalculates or logs a second time.
        if (WTExecRows(QStringLiteral("update absencedays set storniert = :now, lastchange = :utcnow, "
                                      "storniertvon_nr = :kluser_nr where absenceday_nr = ? and storniert is null"),
                       {absenceday_nr}) != 1)
            return false;
        RecalcDayTotalOfAbsenceDay(absenceday_nr);
        WriteAbsenceDayLog(absenceday_nr, 2);
        // A vacation day given back raises what is left of that year.
        if (IsVacationAbsenceType(type) && KLIsGuidKeyText(user))
            recalcVacation(user, YearOf(day));
        return true;
    });
}

bool RecalcDayTotalOfAbsenceDay(const QString &absenceday_nr)
{
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("dkey"), absenceday_nr, kAbsenceLogContext))
        return false;
    QString user;
    TDateTime day;
    {
        // Cancelled days are deliberately included: DeleteAbsenceDay calls this right after
        // cancelling, when a filter for live days would find nothing.
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select user_nr, itemdate from absencedays where absenceday_nr = :dkey"), values);
        q->First();
        if (q->Eof())
            return false;
        user = WTColumnText(*q, QStringLiteral("user_nr"));
        day = WTColumnDateTime(*q, QStringLiteral("itemdate"));
    }
    return !recalcDay(user, day).isEmpty();
}

// Copies the day as it is stored at this moment into absencedayslog and returns the key of the log
// row. An empty string means the day could not be read or the log row was not written.
QString WriteAbsenceDayLog(const QString &absenceday_nr, int changemode)
{
    if (!absenceKeyUsable(absenceday_nr))
        return QString();
    TWTObjectAbsencedayDB dayObject(KLDBMainConnection());
    if (dayObject.ReadFromDB(absenceday_nr) != 0)
        return QString();
    const auto &f = dayObject.fields;
    // An employee key that is no GUID text is replaced by the none key, so that the log row can
    // still be written.
    const QString user = KLIsGuidKeyText(f.user_nr) ? f.user_nr : KLNoneKeyText();
    const QString key = NewGuidString();
    // The "?" marks take the three keys, while the numbered places take plain values in turn:
    // change mode, date, hours, daytime. Date and hours share one arg call, so the next one fills
    // %4.
    const QString sql =
        QStringLiteral("insert into absencedayslog (absencedayslog_nr, absenceday_nr, user_nr, changemode, itemdate, "
                       "hours, daytime, date_created, creator_nr) values(?, ?, ?, %1, %2, %3, %4, :now, "
                       ":kluser_nr )")
            .arg(changemode)
            .arg(KLDBDateTimeToSQL(f.itemdate), KLDBFloatToSQL(f.hours))
            .arg(f.daytime);
    return KLDBExecSQLValues(sql, {key, absenceday_nr, user}, false) ? key : QString();
}

// Writes only the block's own row. Its days are written separately, by passing the returned key to
// SetAbsenceDay as absenceblock_nr. Without a given key a new one is made.
QString AddAbsenceBlock(const QString &user_nr, const QString &absencetype_nr, const QString &absenceblock_nr,
                        bool halfday_begin, TDateTime date_from, TDateTime date_till)
{
    if (user_nr.isEmpty()) {
        WriteLog(QStringLiteral("Abwesenheitsblock: kein Benutzer"));
        return QString();
    }
    const QString type = absencetype_nr.isEmpty() ? KLNoneKeyText() : absencetype_nr;
    const QString block = absenceblock_nr.isEmpty() ? NewGuidString() : absenceblock_nr;
    // A block over a closed day is not written (an open end reaches its first day only).
    if (KLIsGuidKeyText(user_nr) && DayNumberOf(date_from) > 0 &&
        !WTCheckRangeOpen(user_nr, date_from, std::max(DateOf(date_from), DateOf(date_till)),
                          kWTClosedDayCaptionChange))
        return QString();
    const QString sql =
        QStringLiteral("insert into absenceblocks (absenceblock_nr, user_nr, date_from, date_till, absencetype_nr, "
                       "lastchange, date_created, creator_nr, halfday_begin ) values(?, ?, %1, %2, ?, "
                       ":utcnow, :now, :kluser_nr, %3)")
            .arg(KLDBDateTimeToSQL(date_from), KLDBDateTimeToSQL(date_till))
            .arg(halfday_begin ? 1 : 0);
    return execWithKeys(sql, {block, user_nr, type}) ? block : QString();
}

// Removes the block's row and its days for good, in contrast to DeleteAbsenceDay, which only
// cancels.
bool DeleteAbsenceBlock(const QString &absenceblock_nr)
{
    TKLBoundValues values;
    if (absenceblock_nr.isEmpty() || !KLBindKey(values, QStringLiteral("bkey"), absenceblock_nr, kAbsenceLogContext))
        return false;
    // A block with a day in a closed month stays whole, its row included.
    const std::vector<TBlockDay> days = blockDays(values);
    if (!blockDaysOpen(days))
        return false;
    return WTRunInTransaction([&] {
        // If the block's row cannot be deleted, its days are not touched; if deleting the days
        // fails, the transaction fails with both.
        return execWithKeys(QStringLiteral("delete from absenceblocks where absenceblock_nr = ?"), {absenceblock_nr})
               && deleteBlockDays(absenceblock_nr, days);
    });
}

// The same as DeleteAbsenceBlock, except that the row in absenceblocks stays and can take new days
// under the same key.
bool DeleteAbsenceDaysOfBlock(const QString &absenceblock_nr)
{
    TKLBoundValues values;
    if (absenceblock_nr.isEmpty() || !KLBindKey(values, QStringLiteral("bkey"), absenceblock_nr, kAbsenceLogContext))
        return false;
    const std::vector<TBlockDay> days = blockDays(values);
    if (!blockDaysOpen(days))
        return false;
    return WTRunInTransaction([&] { return deleteBlockDays(absenceblock_nr, days); });
}

// Empty when date or employee is missing or no live absence lies on that day. A time within
// itemdate does not matter, since the filter compares with the date alone.
QString GetAbsenceTypeAt(const QString &user_nr, TDateTime itemdate)
{
    if (itemdate.days() == 0 || user_nr.isEmpty())
        return QString();
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("ukey"), user_nr, kAbsenceLogContext))
        return QString();
    return firstText(QStringLiteral("select absencetype_nr from absencedays where ") +
                         WTAbsenceDayFilter(QStringLiteral("ukey"), itemdate),
                     values, QStringLiteral("absencetype_nr"));
}

// Yields only the condition; the caller has to bind the employee under the name it passes. With
// "ukey" the text asks for user_nr = :ukey.
QString WTAbsenceDayFilter(const QString &userParam, TDateTime itemdate)
{
    return QStringLiteral("storniert is null and user_nr = :%1 and itemdate = %2")
        .arg(userParam, KLDBDateToSQL(itemdate));
}

// Five days of which one is a full holiday and one a half vacation day count 3 x 1.0 + 0.5 = 3.5.
// Only the two fixed vacation keys are counted, not other types of the vacation category. A
// refused key gives 0.
double GetAbsenceBlockVacationDays(const QString &absenceblock_nr, const QString &user_nr, int year)
{
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("bkey"), absenceblock_nr, kAbsenceLogContext) ||
        !KLBindKey(values, QStringLiteral("ukey"), user_nr, kAbsenceLogContext))
        return 0.0;
    values.append({QStringLiteral("full"), kWTAbsencetypeVacation.toString()});
    values.append({QStringLiteral("half"), kWTAbsencetypeVacationHalf.toString()});
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select itemdate, absencetype_nr from absencedays where storniert is null and "
                       "absenceblock_nr = :bkey and user_nr = :ukey and itemdate >= %1 and itemdate < %2 and "
                       "(absencetype_nr = :full or absencetype_nr = :half)")
            .arg(KLDBDateToSQL(EncodeDate(year, 1, 1)), KLDBDateToSQL(EncodeDate(year + 1, 1, 1))),
        values);
    const auto h = hooks();
    double days = 0.0;
    for (q->First(); !q->Eof(); q->Next()) {
        const TDateTime day = DateOf(WTColumnDateTime(*q, QStringLiteral("itemdate")));
        // Without the hook no day is skipped and holidays count like other days.
        if (h.isHolidayFullday && h.isHolidayFullday(user_nr, day))
            continue;
        // Letter case is ignored, as a half-day key stored in different case would otherwise count
        // as a whole day.
        days += WTColumnText(*q, QStringLiteral("absencetype_nr")).compare(kWTAbsencetypeVacationHalf,
                                                                             Qt::CaseInsensitive) == 0
                    ? 0.5
                    : 1.0;
    }
    return days;
}

// A day without an absence has an empty type and gives false.
bool IsFullDayVacationAt(const QString &user_nr, TDateTime itemdate)
{
    return IsFullDayVacationAbsenceType(GetAbsenceTypeAt(user_nr, itemdate));
}

// False only when the cache has not been created. Cancelled types are left out and then behave
// like unknown ones; inactive types are loaded, with their flag.
bool ReloadAbsencetypeCache(TKLADConnection *adc)
{
    if (!gAbsencetypeCache)
        return false;
    // Emptied before reading, so types that were cancelled since the last load disappear. Pointers
    // obtained from cached() become invalid here.
    gAbsencetypeCache->clear();
    const std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQL(QStringLiteral("select * from absencetypes where storniert is null  order by absencetypename"),
                    true, adc);
    // The column may be missing from the table; no type counts as a half day then, and the field
    // is not read at all.
    const bool hasHalfday = q->FindField(QStringLiteral("halfday")) != nullptr;
    for (q->First(); !q->Eof(); q->Next()) {
        TWTAbsencetypeRec r;
        r.absencetype_nr = WTColumnText(*q, QStringLiteral("absencetype_nr"));
        r.shortcut = WTColumnText(*q, QStringLiteral("shortcut"));
        r.absencetypename = WTColumnText(*q, QStringLiteral("absencetypename"));
        r.category = WTColumnEnum<TWTAbsencetypeCategory>(*q, QStringLiteral("category"),
                                                          QStringLiteral("absencetypes"), r.absencetype_nr);
        r.substituteneeded = WTColumnIsOne(*q, QStringLiteral("substituteneeded"));
        r.approvalneeded = WTColumnIsOne(*q, QStringLiteral("approvalneeded"));
        r.comment = WTColumnText(*q, QStringLiteral("comment"));
        r.color = quint32(WTColumnInt(*q, QStringLiteral("color")));
        r.active = WTColumnIsOne(*q, QStringLiteral("active"));
        r.halfday = hasHalfday && WTColumnIsOne(*q, QStringLiteral("halfday"));
        // Headless: no image list, so no swatch index.
        r.colorindex = -1;
        (*gAbsencetypeCache)[r.absencetype_nr] = r;
    }
    return true;
}

// Without a cache the result is empty even for the none key; the placeholder "< Keine >" appears
// only for the none key and only if the caller has not turned it off.
QString GetAbsenceTypeName(const QString &absencetype_nr, bool noplaceholder)
{
    if (!gAbsencetypeCache)
        return QString();
    if (IsGUIDEmpty(absencetype_nr))
        return noplaceholder ? QString() : QStringLiteral("< Keine >");
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r ? r->absencetypename : QString();
}

QString GetAbsenceTypeShortcut(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r ? r->shortcut : QString();
}

// 0 is returned for an unknown type as well, so it does not prove that the type exists.
quint32 GetAbsenceTypeColor(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r ? r->color : 0;
}

TWTAbsencetypeCategory GetAbsenceTypeCategory(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r ? r->category : wtatcNone;
}

// Decided by the flag in the cached record, not by fixed keys, so an unknown type counts as a full
// day in the vacation check.
bool IsHalfdayAbsenceType(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r && r->halfday;
}

bool AbsenceTypeIsHalfday(const QString &absencetype_nr)
{
    return IsHalfdayAbsenceType(absencetype_nr);
}

// The return value tells only whether a lookup was possible. An unknown type, or an inactive one
// with onlyactive, still returns true but resets rec to a default record. On false rec is left
// unchanged.
bool GetAbsenceTypeRec(const QString &absencetype_nr, bool onlyactive, TWTAbsencetypeRec &rec)
{
    if (!gAbsencetypeCache || absencetype_nr.isEmpty())
        return false;
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    rec = (r && (!onlyactive || r->active)) ? *r : TWTAbsencetypeRec{};
    return true;
}

// Goes by category, so it covers any type of that category but depends on a loaded cache.
// SetAbsenceDay decides with it whether balance and account are involved at all.
bool IsVacationAbsenceType(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r && r->category == wtatcVacation;
}

bool IsSickAbsenceType(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r && r->category == wtatcSick;
}

bool IsSpecialVacationAbsenceType(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r && r->category == wtatcSpecialVacation;
}

bool IsEducationAbsenceType(const QString &absencetype_nr)
{
    const TWTAbsencetypeRec *r = cached(absencetype_nr);
    return r && r->category == wtatcEducation;
}

// Compares with a fixed key and so works without the cache, as do the other checks that use only
// kWTAbsencetype constants. The comparison is sensitive to letter case.
bool IsHolidayAbsenceType(const QString &absencetype_nr)
{
    return absencetype_nr == kWTAbsencetypeHoliday;
}

bool IsAnyHolidayAbsenceType(const QString &absencetype_nr)
{
    return absencetype_nr == kWTAbsencetypeHoliday || absencetype_nr == kWTAbsencetypeHolidayHalf;
}

bool IsDayAtDisposalAbsenceType(const QString &absencetype_nr)
{
    return absencetype_nr == kWTAbsencetypeDayAtDisposal;
}

bool IsTimeCompensationAbsenceType(const QString &absencetype_nr)
{
    return absencetype_nr == kWTAbsencetypeTimeCompensation || absencetype_nr == kWTAbsencetypeTimeCompensationHalf;
}

bool IsShortTimeWorkAbsenceType(const QString &absencetype_nr)
{
    return absencetype_nr == kWTAbsencetypeShortwork || absencetype_nr == kWTAbsencetypeShortworkHalf;
}

// The half day is excluded by its fixed key, not by the halfday flag of the record.
bool IsFullDayVacationAbsenceType(const QString &absencetype_nr)
{
    return IsVacationAbsenceType(absencetype_nr) && absencetype_nr != kWTAbsencetypeVacationHalf;
}

// Mixes both kinds of test: the three categories need the loaded cache, while short-time work,
// holidays and time compensation are recognised by their fixed keys. The education category alone
// does not protect a type.
bool IsProtectedAbsenceType(const QString &absencetype_nr)
{
    const TWTAbsencetypeCategory c = GetAbsenceTypeCategory(absencetype_nr);
    return c == wtatcVacation || c == wtatcSick || c == wtatcSpecialVacation ||
           IsShortTimeWorkAbsenceType(absencetype_nr) || IsAnyHolidayAbsenceType(absencetype_nr) ||
           IsTimeCompensationAbsenceType(absencetype_nr);
}

// GetAbsenceCategoryByName searches these texts, so changing one also changes which name is
// accepted there. Values without a name give an empty string.
QString GetAbsenceCategoryName(int category)
{
    switch (category) {
    case wtatcVacation: return QStringLiteral("Urlaub");
    case wtatcSick: return QStringLiteral("Krank");
    case wtatcSpecialVacation: return QStringLiteral("Sonderurlaub");
    case wtatcEducation: return QStringLiteral("Fortbildung");
    case wtatcZeitausgleich: return QStringLiteral("Zeitausgleich");
    case wtatcShortwork: return QStringLiteral("Kurzarbeit");
    default: return QString();
    }
}

TWTAbsencetypeCategory GetAbsenceCategoryByName(const QString &name)
{
    // Walks the numeric values between the two enumerators, so a new category is found only if it
    // lies within them and has a name above. Case is ignored: "krank" gives wtatcSick.
    for (int c = wtatcVacation; c <= wtatcShortwork; ++c)
        if (GetAbsenceCategoryName(c).compare(name, Qt::CaseInsensitive) == 0)
            return TWTAbsencetypeCategory(c);
    return wtatcNone;
}

} // namespace kl
