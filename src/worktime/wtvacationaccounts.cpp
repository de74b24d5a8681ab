/*
 * Reads, recalculates, opens and closes the vacation account of a user and year, which is kept in
 * days and in hours side by side. Balance questions go through readBalance and answer with the
 * stored figures, not with a fresh count. RecalcVacationAccount renews those figures from the
 * absence days and the vacation hours of the year. Opening a year leads from AskCloseVacationYear
 * through CloseVacationYear and CreateVacationAccount, which picks the employment, to
 * writeVacationAccount. There the previous year is recalculated first, its rest is carried over,
 * and its account is closed last, in one transaction.
 */
#include "wtvacationaccounts.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "kl_sysutils.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "sqlmacros.h"
#include "usernames.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtworkmodels.h"
#include "wtrulereading.h"
#include "wttransaction.h"

#include <cmath>

namespace kl {

using namespace detail;

namespace {

const QString kUnitHours = QStringLiteral("Stunden");
const QString kUnitDays = QStringLiteral("Tage");

// Four decimals, halves away from zero (std::round).
double round4(double value)
{
    // 7.33333333 becomes 73333.3333, then 73333, then 7.3333. Hour values pass through here before
    // they are stored.
    return std::round(value * 10000.0) / 10000.0;
}

QString yearBegin(int year)
{
    // Lower bound of the year range in the queries below; nextYearBegin is the excluded upper one.
    // For 2024 the range runs from 1 January 2024 to before 1 January 2025, so an entry on 31
    // December with a time of day still counts.
    return KLDBDateToSQL(EncodeDate(year, 1, 1));
}

QString nextYearBegin(int year)
{
    return KLDBDateToSQL(EncodeDate(year + 1, 1, 1));
}

// The balance columns of the user's account of the year; zeros (an hours
// account) without one.
struct TBalanceRow {
    double daysleft = 0.0;
    double hoursleft = 0.0;
    // 0 is an hours account, 1 a days account.
    int accounttype = 0;
    double hoursentitlement = 0.0;
    double daysentitlement = 0.0;
    // Tells a missing account from a real hours account with zero balances, which otherwise look
    // the same here.
    bool found = false;
};

TBalanceRow readBalance(const QString &user_nr, int year)
{
    TBalanceRow row;
    // One live account per user and year is expected; of several, the first row returned is used.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select daysleft,hoursleft,accounttype, hoursentitlement, daysentitlement from "
                       "vacationaccounts where storniert is null and user_nr = :usernr and {id year} = %1 ")
            .arg(year),
        {{QStringLiteral("usernr"), user_nr}});
    q->First();
    if (q->Eof())
        return row;
    row.daysleft = WTColumnFloat(*q, QStringLiteral("daysleft"));
    row.hoursleft = WTColumnFloat(*q, QStringLiteral("hoursleft"));
    row.accounttype = WTColumnInt(*q, QStringLiteral("accounttype"));
    row.hoursentitlement = WTColumnFloat(*q, QStringLiteral("hoursentitlement"));
    row.daysentitlement = WTColumnFloat(*q, QStringLiteral("daysentitlement"));
    row.found = true;
    return row;
}

// The unit of an account type; empty for a type the program does not know.
QString unitOfType(int accounttype)
{
    switch (accounttype) {
    case 0: return kUnitHours;
    case 1: return kUnitDays;
    default: return QString();
    }
}

QString formatWithUnit(double value, int accounttype)
{
    // One decimal and the unit: 12.5 of type 1 is shown with "Tage", of type 0 with "Stunden". An
    // unknown type gives an empty text, not a number without a unit.
    const QString unit = unitOfType(accounttype);
    if (unit.isEmpty())
        return QString();
    return FormatFixed(value, 1) + u' ' + unit;
}

// The key of the first live account of the user and year; empty when none.
QString accountNrOfYear(const QString &user_nr, int year)
{
    // The empty result carries meaning: HasVacationAccount, the choice between insert and update,
    // and the test for a first year rest on it.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select vacationaccount_nr from vacationaccounts where storniert is null and "
                       "user_nr = :usernr and {id year} = %1 ")
            .arg(year),
        {{QStringLiteral("usernr"), user_nr}});
    q->First();
    return q->Eof() ? QString() : WTColumnText(*q, QStringLiteral("vacationaccount_nr"));
}

double countAbsenceDays(const QString &user_nr, int year, const QString &absencetype_nr)
{
    // Counts rows, so a half day weighs as much as a full one here; GetVacationDaysTaken does the
    // halving.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) from absencedays where storniert is null and user_nr = :usernr and "
                       "itemdate >= %1 and itemdate < %2 and absencetype_nr = :typenr ")
            .arg(yearBegin(year), nextYearBegin(year)),
        {{QStringLiteral("usernr"), user_nr}, {QStringLiteral("typenr"), absencetype_nr}});
    q->First();
    return q->Eof() ? 0.0 : q->Fields(0).AsFloat();
}

// The vacation days of the type in the year that use vacation: a day (full
// or half) on a whole holiday of the user's calendar does not (the holiday is
// free anyway). Without the employments list every day counts.
double countVacationDays(const QString &user_nr, int year, const QString &absencetype_nr)
{
    if (!gEmployments)
        return countAbsenceDays(user_nr, year, absencetype_nr);
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select itemdate from absencedays where storniert is null and user_nr = :usernr and "
                       "itemdate >= %1 and itemdate < %2 and absencetype_nr = :typenr ")
            .arg(yearBegin(year), nextYearBegin(year)),
        {{QStringLiteral("usernr"), user_nr}, {QStringLiteral("typenr"), absencetype_nr}});
    double days = 0.0;
    for (q->First(); !q->Eof(); q->Next()) {
        // The whole part of the value is the day; the time of day is dropped so that the holiday
        // calendar is asked for the plain date.
        const TDateTime day(std::floor(double(WTColumnDateTime(*q, QStringLiteral("itemdate")))));
        if (!gEmployments->IsHolidayFullday(user_nr, day))
            days += 1.0;
    }
    return days;
}

} // namespace

// ---- balance reads

QString GetVacationLeftText(const QString &user_nr, int year, bool withEntitlement)
{
    if (!KLKeyUsable(user_nr, u"GetVacationLeftText", TKLKeyUse::MustBeSet))
        return QString();
    // A single read supplies both the type and the amounts. A missing account comes back as type 0
    // with zeros, so the text then shows zero hours and is not empty.
    const TBalanceRow row = readBalance(user_nr, year);
    switch (row.accounttype) {
    case 0: return formatWithUnit(row.hoursleft + (withEntitlement ? row.hoursentitlement : 0.0), 0);
    case 1: return formatWithUnit(row.daysleft + (withEntitlement ? row.daysentitlement : 0.0), 1);
    default: return QString();
    }
}

double GetVacationLeft(const QString &user_nr, int year, bool withEntitlement)
{
    // A missing account or an unusable key gives type 1 here, which leads to the days branch and
    // its 0.0.
    switch (GetVacationAccountType(user_nr, year)) {
    case 0: return GetVacationHoursLeft(user_nr, year, withEntitlement);
    case 1: return GetVacationDaysLeft(user_nr, year, withEntitlement);
    default: return 0.0;
    }
}

double GetVacationDaysLeft(const QString &user_nr, int year, bool withEntitlement)
{
    if (!KLKeyUsable(user_nr, u"GetVacationDaysLeft", TKLKeyUse::MustBeSet))
        return 0.0;
    // No account and a used-up account both give 0.0; HasVacationAccount tells them apart.
    const TBalanceRow row = readBalance(user_nr, year);
    return row.daysleft + (withEntitlement ? row.daysentitlement : 0.0);
}

double GetVacationHoursLeft(const QString &user_nr, int year, bool withEntitlement)
{
    if (!KLKeyUsable(user_nr, u"GetVacationHoursLeft", TKLKeyUse::MustBeSet))
        return 0.0;
    const TBalanceRow row = readBalance(user_nr, year);
    return row.hoursleft + (withEntitlement ? row.hoursentitlement : 0.0);
}

double GetVacationDaysEntitlement(const QString &user_nr, int year)
{
    if (!KLKeyUsable(user_nr, u"GetVacationDaysEntitlement", TKLKeyUse::MustBeSet))
        return 0.0;
    return readBalance(user_nr, year).daysentitlement;
}

double GetVacationHoursEntitlement(const QString &user_nr, int year)
{
    if (!KLKeyUsable(user_nr, u"GetVacationHoursEntitlement", TKLKeyUse::MustBeSet))
        return 0.0;
    return readBalance(user_nr, year).hoursentitlement;
}

bool HasEnoughVacationDays(const QString &user_nr, int year, bool withEntitlement, double days)
{
    // Needed although GetVacationDaysLeft checks the key too: that one answers 0.0, and a request
    // for zero days would then pass as covered.
    if (!KLKeyUsable(user_nr, u"HasEnoughVacationDays", TKLKeyUse::MustBeSet))
        return false;
    // The balance may be used up exactly: with 5 days left, 5 are enough and 5.5 are not.
    return days <= GetVacationDaysLeft(user_nr, year, withEntitlement);
}

bool HasEnoughVacationHours(const QString &user_nr, int year, bool withEntitlement, double hours)
{
    // As for the days: an unusable key must not let a request for zero hours pass.
    if (!KLKeyUsable(user_nr, u"HasEnoughVacationHours", TKLKeyUse::MustBeSet))
        return false;
    return hours <= GetVacationHoursLeft(user_nr, year, withEntitlement);
}

int GetVacationAccountType(const QString &user_nr, int year)
{
    if (!KLKeyUsable(user_nr, u"GetVacationAccountType", TKLKeyUse::MustBeSet))
        return 1;
    const TBalanceRow row = readBalance(user_nr, year);
    // Without an account the answer is days, while the empty balance row says hours. That is why
    // found is tested and accounttype is not simply returned.
    return row.found ? row.accounttype : 1;
}

QString GetVacationAccountNr(const QString &user_nr, TDateTime date)
{
    if (!KLKeyUsable(user_nr, u"GetVacationAccountNr", TKLKeyUse::MustBeSet))
        return QString();
    // Just the year of the date matters: any day in 2024 finds the account of 2024.
    return accountNrOfYear(user_nr, YearOf(date));
}

bool HasVacationAccount(const QString &user_nr, int year)
{
    // The year is tested first, so an early year is answered without looking at the key or the
    // database.
    if (year < kWTFirstVacationYear || !KLKeyUsable(user_nr, u"HasVacationAccount", TKLKeyUse::MustBeSet))
        return false;
    return !accountNrOfYear(user_nr, year).isEmpty();
}

bool HasClosedVacationAccount(const QString &user_nr, int year)
{
    if (year < kWTFirstVacationYear || !KLKeyUsable(user_nr, u"HasClosedVacationAccount", TKLKeyUse::MustBeSet))
        return false;
    // False means either an open account or none at all. The year change uses this as its gate, so
    // an open account of the year does not stop it.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select vacationaccount_nr from vacationaccounts where storniert is null and "
                       "user_nr = :usernr and {id year} = %1 and date_closed is not null")
            .arg(year),
        {{QStringLiteral("usernr"), user_nr}});
    q->First();
    return !q->Eof();
}

QString FormatVacationValue(const QString &user_nr, int year, double value)
{
    // Without a usable user the account type reads as that of a missing account.
    const int type = KLKeyUsable(user_nr, u"FormatVacationValue", TKLKeyUse::MustBeSet) ? readBalance(user_nr, year).accounttype : 0;
    // The value comes from the caller; the account decides the unit alone. With no account the
    // value is labelled as hours.
    return formatWithUnit(value, type);
}

// ---- first year

double GetFirstYearVacationDays(double entitlement, TDateTime employmentStart)
{
    // Date 0 stands for no start date; decoding it would yield a month that means nothing.
    if (employmentStart == 0.0)
        return 0.0;
    // The starting month counts in full, whatever the day. With 30 days a year, a start in July
    // leaves 6 months and 15 days. April gives 22.5, rounded to 22, and February gives 27.5,
    // rounded to 28.
    const int month = DecodeDate(employmentStart).month;
    // nearbyint follows the default rounding mode: halves to the even number.
    return std::nearbyint(entitlement / 12.0 * double(13 - month));
}

// ---- recalculation

double GetVacationDaysTaken(const QString &user_nr, int year)
{
    if (!KLKeyUsable(user_nr, u"GetVacationDaysTaken", TKLKeyUse::MustBeSet))
        return 0.0;
    // Full and half days are two absence types and are counted apart: 8 full and 3 half days make
    // 9.5 days taken.
    const double full = countVacationDays(user_nr, year, QString::fromUtf16(kWTAbsencetypeVacationFullday));
    const double half = countVacationDays(user_nr, year, QString::fromUtf16(kWTAbsencetypeVacationHalfday));
    return full + half / 2.0;
}

double GetVacationHoursTaken(const QString &user_nr, int year)
{
    if (!KLKeyUsable(user_nr, u"GetVacationHoursTaken", TKLKeyUse::MustBeSet))
        return 0.0;
    // Hours come from the work-time totals, not from the absence days, and rows with zero or
    // negative vacation hours stay out of the sum. The two figures of an account can therefore
    // move independently.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select sum(vacationhours) from worktimetotals where storniert is null and user_nr = :usernr "
                       "and vacationhours > 0 and fromtime >= %1 and fromtime < %2")
            .arg(yearBegin(year), nextYearBegin(year)),
        {{QStringLiteral("usernr"), user_nr}});
    q->First();
    return q->Eof() ? 0.0 : q->Fields(0).AsFloat();
}

bool RecalcVacationAccount(const QString &vacationaccount_nr)
{
    if (!KLKeyUsable(vacationaccount_nr, u"RecalcVacationAccount", TKLKeyUse::MustBeSet))
        return false;
    const std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQLParams(QStringLiteral("select * from vacationaccounts where storniert is null and "
                                         "vacationaccount_nr = :accountnr"),
                          {{QStringLiteral("accountnr"), vacationaccount_nr}});
    // A cancelled account is not found either and gives false, with nothing written.
    q->First();
    if (q->Eof())
        return false;
    // User and year are taken from the row, so the account key is enough and cannot disagree with
    // them.
    const QString user_nr = WTColumnText(*q, QStringLiteral("user_nr"));
    const int year = WTColumnInt(*q, QStringLiteral("year"));
    const double daysentitlement = WTColumnFloat(*q, QStringLiteral("daysentitlement"));
    const double dayslastyear = WTColumnFloat(*q, QStringLiteral("dayslastyear"));
    const double hoursentitlement = WTColumnFloat(*q, QStringLiteral("hoursentitlement"));
    const double hourslastyear = WTColumnFloat(*q, QStringLiteral("hourslastyear"));

    // Days and hours are both renewed whatever the account type.
    const double daystaken = GetVacationDaysTaken(user_nr, year);
    const double hourstaken = round4(GetVacationHoursTaken(user_nr, year));
    // Entitlement plus carry-over minus taken: 240 + 16.5 - 24.25 leaves 232.25 hours. The days
    // work alike: 30 + 2 - 8.5 leaves 23.5.
    const double hoursleft = round4(hoursentitlement + hourslastyear - hourstaken);
    const double daysleft = daysentitlement + dayslastyear - daystaken;

    // Entitlement and carry-over are inputs and are not written. Running this twice on unchanged
    // bookings therefore stores the same balances. A closed account is recalculated as well,
    // because date_closed is not asked.
    const bool ok = KLDBExecSQLValues(
        QStringLiteral("update vacationaccounts set daystaken = %1, daysleft = %2, hourstaken = %3, hoursleft = %4, "
                       "lastchange = :utcnow where vacationaccount_nr = ? ")
            .arg(KLDBFloatToSQL(daystaken), KLDBFloatToSQL(daysleft), KLDBFloatToSQL(hourstaken),
                 KLDBFloatToSQL(hoursleft)),
        {vacationaccount_nr});
    // Announced after a successful write, so listeners do not reload for nothing.
    if (ok)
        KLItemChanged(klitVacationaccount, klicsUpdateAndKeepSelection, vacationaccount_nr);
    return ok;
}

bool RecalcVacationAccountOfYear(const QString &user_nr, int year)
{
    // 1 January merely carries the year into the lookup. An unusable user key also ends here, as
    // an empty account key.
    const QString key = GetVacationAccountNr(user_nr, EncodeDate(year, 1, 1));
    if (key.isEmpty())
        return false;
    return RecalcVacationAccount(key);
}

// ---- opening and closing

namespace {

// The writes of CreateVacationAccountFor, in the caller's transaction: the
// previous year recalculated, the year's account written and recalculated,
// the previous year closed. The account's key, empty when a step failed.
QString writeVacationAccount(const QString &user_nr, int year, int accounttype, double daysentitlement,
                             double daysleft, double dayscarriedover, const TWTVacationEmploymentValues *employment)
{
    // Both keys are looked up before anything is written: this one decides between update and
    // insert, the previous one whether there is a carry-over and an account to close.
    const QString account_nr = accountNrOfYear(user_nr, year);
    const QString previous_nr = accountNrOfYear(user_nr, year - 1);

    int type = accounttype;
    double D = daysentitlement;
    double C = dayscarriedover;
    double H = 0.0;
    if (!previous_nr.isEmpty()) {
        // Must come before the read below: the balances left there become the carry-over, and
        // bookings made since the last recalculation would otherwise be missed.
        RecalcVacationAccount(previous_nr);
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select accounttype, daysleft, hoursleft from vacationaccounts where "
                           "vacationaccount_nr = :accountnr"),
            {{QStringLiteral("accountnr"), previous_nr}});
        q->First();
        if (!q->Eof()) {
            // The previous account overrides the caller's type and carried-over days, which thus
            // count for a first year. An overdrawn year carries over too: -2 days with 30 new ones
            // leave 28.
            type = WTColumnInt(*q, QStringLiteral("accounttype"));
            C = WTColumnFloat(*q, QStringLiteral("daysleft"));
            H = WTColumnFloat(*q, QStringLiteral("hoursleft"));
        }
    }

    // Hours per vacation day, used to turn the days into hours. The default stands unless the
    // branch below finds an employment with a week model; if the caller supplies days, that branch
    // is skipped.
    double P = kWTDefaultVacationdayHours;
    // Both zero means the caller gave no figures and the employment supplies them. daysleft serves
    // this test alone; the balance written is carry-over plus entitlement.
    if (daysentitlement == 0.0 && daysleft == 0.0) {
        if (employment) {
            if (previous_nr.isEmpty()) {
                // A first year is pro-rated from the month the employment
                // starts in that year, and the pro-rated days are the year's
                // entitlement, so a later recalculation keeps them.
                const double full = employment->vacationdaysentitlement;
                // With 30 days a year, an employment starting in July of this year gets 15, one
                // that began in an earlier year the full 30.
                const bool startsInYear =
                    employment->date_start != 0.0 && YearOf(employment->date_start) == year;
                D = startsInYear ? GetFirstYearVacationDays(full, employment->date_start) : full;
            } else if (employment->vacationdaysentitlement > 0.0) {
                D = employment->vacationdaysentitlement;
            }
            if (employment->hasWeekmodel)
                P = employment->vacationdayHours;
        } else {
            C = 0.0;
        }
    }
    // With 30 new days, 5 carried over, 8 hours a day and 40 hours carried over, this gives 35
    // days left, 240 hours of entitlement and 280 hours left. Vacation already taken in the new
    // year is not subtracted yet.
    const double L = C + D;
    const double hoursentitlement = round4(D * P);
    const double hoursleft = round4(D * P + H);
    const double hourslastyear = round4(H);

    // An existing account keeps its key and is updated in place, so the year does not get a second
    // live account.
    QString key = account_nr;
    bool ok = false;
    if (account_nr.isEmpty()) {
        key = NewGuidString();
        // Each arg call fills the lowest markers still open: type and year take %1 and %2, the
        // eight texts %3 to %10. A new column has to keep its place in both the list and the
        // arguments. The two keys are bound as values.
        ok = KLDBExecSQLValues(
            QStringLiteral("insert into vacationaccounts (vacationaccount_nr, user_nr, accounttype, {id year}, "
                           "date_begin, date_end, daysentitlement, daysleft, dayslastyear, hoursentitlement, "
                           "hoursleft, hourslastyear, lastchange, date_created ) values(?, ?, %1, %2, %3, %4, %5, "
                           "%6, %7, %8, %9, %10, :utcnow, :now)")
                .arg(type)
                .arg(year)
                .arg(KLDBDateToSQL(EncodeDate(year, 1, 1)), KLDBDateToSQL(EncodeDate(year, 12, 31)),
                     KLDBFloatToSQL(D), KLDBFloatToSQL(L), KLDBFloatToSQL(C), KLDBFloatToSQL(hoursentitlement),
                     KLDBFloatToSQL(hoursleft), KLDBFloatToSQL(hourslastyear)),
            {key, user_nr});
    } else {
        // Type and begin and end dates of the existing account stay as they are; entitlement,
        // carry-over and balances are replaced.
        ok = KLDBExecSQLValues(
            QStringLiteral("update vacationaccounts set daysentitlement = %1, daysleft = %2, dayslastyear = %3, "
                           "hoursentitlement = %4, hoursleft = %5, hourslastyear = %6, lastchange = :utcnow "
                           "WHERE vacationaccount_nr = ? and storniert is null")
                .arg(KLDBFloatToSQL(D), KLDBFloatToSQL(L), KLDBFloatToSQL(C), KLDBFloatToSQL(hoursentitlement),
                     KLDBFloatToSQL(hoursleft), KLDBFloatToSQL(hourslastyear)),
            {key});
    }
    if (!ok)
        return QString();
    // Subtracts what is already entered for the new year: 35 days left with 3 already taken become
    // 32. It reads the row just written, so it has to follow the insert or update.
    RecalcVacationAccount(key);
    // a previous year that cannot be closed fails the opening (inside the
    // year change's transaction both years stay as they were)
    if (!previous_nr.isEmpty() && !CloseVacationAccount(previous_nr))
        return QString();
    return key;
}

} // namespace

QString CreateVacationAccountFor(const QString &user_nr, int year, int accounttype, double daysentitlement,
                                 double daysleft, double dayscarriedover,
                                 const TWTVacationEmploymentValues *employment)
{
    if (year < kWTFirstVacationYear || !KLKeyUsable(user_nr, u"CreateVacationAccount", TKLKeyUse::MustBeSet))
        return QString();
    // The new account and the previous year's closing go together.
    QString key;
    // An empty key makes the work return false and so rolls back the steps done before the
    // failure. Inside the transaction of CloseVacationYear this one joins it, and the commit is
    // left to the outer one.
    if (!WTRunInTransaction([&] {
            key = writeVacationAccount(user_nr, year, accounttype, daysentitlement, daysleft, dayscarriedover,
                                       employment);
            return !key.isEmpty();
        }))
        return QString();
    // Sent after the transaction call. If an outer transaction is still open the row is not
    // committed yet, which is why CloseVacationYear suspends these messages and sends its own.
    WTItemChanged(klitVacationaccount, klicsNew, key);
    return key;
}

namespace {

// The employment a year is opened from: the one valid at 1 January; for a
// first year, failing that, the user's first employment overlapping the year.
const TWTEmployment *employmentForYear(const QString &user_nr, int year, bool firstYear)
{
    const TDateTime jan1 = EncodeDate(year, 1, 1);
    // The employment at 1 January wins even in a first year; the search below is for people who
    // join during the year.
    if (const TWTEmployment *e = gEmployments->FindEmploymentByUserNr(user_nr, jan1))
        return e;
    if (!firstYear)
        return nullptr;
    const TDateTime dec31 = EncodeDate(year, 12, 31);
    // The first match in list order is taken. The result points into the list, which keeps owning
    // it.
    for (const auto &e : gEmployments->employments) {
        if (!KLSameKey(e->user_nr, user_nr))
            continue;
        // Only an end date: never valid (as for the employment check).
        if (e->date_start == 0.0 && e->date_end != 0.0)
            continue;
        // Whole days are compared and 0 means an open end, so a start on 31 December at any hour
        // still overlaps the year, as does an end on 1 January.
        const bool startsInTime = e->date_start == 0.0 || std::floor(e->date_start) <= dec31;
        const bool endsInTime = e->date_end == 0.0 || std::floor(e->date_end) >= jan1;
        if (startsInTime && endsInTime)
            return e.get();
    }
    return nullptr;
}

void showAccountExists(void *owner, const QString &user_nr, int year)
{
    TNotification n;
    n.owner = owner;
    n.icon = QStringLiteral("icoInfo");
    n.caption = QStringLiteral("Urlaubsjahresabschluss");
    // The name is filled in last, so a percent sign with a digit in it is not mistaken for a
    // marker.
    n.text = QStringLiteral("Es exisitiert bereits ein Urlaubskonto %1 für Mitarbeiter \"%2\".")
                 .arg(year)
                 .arg(KLGetUsername(user_nr));
    n.type = TMsgDlgType::mtInformation;
    Notify(n);
}

} // namespace

QString CreateVacationAccount(const QString &user_nr, int year, int accounttype, double daysentitlement,
                              double daysleft, double dayscarriedover)
{
    if (year < kWTFirstVacationYear || !KLKeyUsable(user_nr, u"CreateVacationAccount", TKLKeyUse::MustBeSet))
        return QString();
    // Opening depends on the employments list, and its absence is logged and ends in an empty key
    // before any write.
    if (!gEmployments) {
        WriteLog(QStringLiteral("CreateVacationAccount: Beschäftigungsliste nicht angelegt"));
        return QString();
    }
    // A first year is one without a live account for the year before, not the first year of
    // employment. It permits the wider employment search.
    const bool firstYear = accountNrOfYear(user_nr, year - 1).isEmpty();
    const TWTEmployment *e = employmentForYear(user_nr, year, firstYear);
    // The needed values are copied out of the employment, so that CreateVacationAccountFor works
    // without the list. Without a week model hasWeekmodel is not set and the default hours per day
    // apply.
    TWTVacationEmploymentValues values;
    if (e) {
        values.vacationdaysentitlement = e->vacationdaysentitlement;
        values.date_start = e->date_start;
        if (e->workmodelweek) {
            values.hasWeekmodel = true;
            values.vacationdayHours = e->workmodelweek->VacationdayHours();
        }
    }
    // The null pointer tells the writing step that no employment applies. The values live on this
    // stack frame and are used during the call alone.
    return CreateVacationAccountFor(user_nr, year, accounttype, daysentitlement, daysleft, dayscarriedover,
                                    e ? &values : nullptr);
}

QString CloseVacationYear(void *owner, const QString &user_nr, int year, int accounttype, double daysentitlement,
                          double daysleft, double dayscarriedover)
{
    // A closed year must not be opened again, since its figures would be overwritten. An account
    // that is still open passes and is updated.
    if (HasClosedVacationAccount(user_nr, year)) {
        showAccountExists(owner, user_nr, year);
        return QString();
    }
    // The previous year's recalculation and closing belong to the new account:
    // a failure in any of them leaves both years as they were.
    QString key;
    // Kept apart from key, because key is filled before the commit and a failing commit would
    // leave it set for a row that does not exist.
    bool written = false;
    {
        // the lists hear of the new account once it is committed
        KLScopedItemChangedSuspend quiet;
        // The transaction inside CreateVacationAccount joins this one, so the new account and the
        // previous year's closing are committed together here.
        written = WTRunInTransaction([&] {
            key = CreateVacationAccount(user_nr, year, accounttype, daysentitlement, daysleft, dayscarriedover);
            // Placed after the writes and before the commit: a failure raised here rolls both
            // years back.
            KLFaultPoint("vacation-year-written");
            return !key.isEmpty();
        });
    }
    // The key is dropped when nothing was committed; the message below and the caller take an
    // empty key as failure.
    if (!written)
        key.clear();
    else
        WTItemChanged(klitVacationaccount, klicsNew, key);
    TNotification n;
    n.owner = owner;
    if (!key.isEmpty()) {
        n.caption = QStringLiteral("Urlaubsabschluss %1").arg(year - 1);
        // Read back from the committed account, so the message shows the balance after
        // recalculation. Opening 2025 is captioned with 2024, the year being closed.
        n.text = QStringLiteral("Urlaub für %1: %2").arg(year).arg(GetVacationLeftText(user_nr, year, false));
        n.type = TMsgDlgType::mtInformation;
        n.icon = QStringLiteral("icoInfo");
    } else {
        n.caption = QStringLiteral("Urlaubsjahresabschluss");
        // The name is looked up if the user key is set and has the form of a key; otherwise the
        // raw text is shown, so that the error message still appears for an unusable key.
        n.text = QStringLiteral("Fehler beim Erstellen des Urlaubskontos %1 für Mitarbeiter \"%2\".")
                     .arg(year)
                     .arg(IsGUIDSet(user_nr) && KLIsGuidKeyText(user_nr) ? KLGetUsernameCached(user_nr) : user_nr);
        n.type = TMsgDlgType::mtError;
    }
    Notify(n);
    return key;
}

QString AskCloseVacationYear(void *owner, const QString &user_nr, int year, int accounttype, double daysentitlement,
                             double daysleft, double dayscarriedover)
{
    // Checked before asking, so nobody confirms a change that would be refused. CloseVacationYear
    // repeats the check because it can be called directly.
    if (HasClosedVacationAccount(user_nr, year)) {
        showAccountExists(owner, user_nr, year);
        return QString();
    }
    // Nobody there to answer: the year is not changed.
    if (!AskYesNoQuestion(owner,
                          QStringLiteral("Urlaubskonto für Jahr %1 abschließen und für Jahr %2 eröffnen?")
                              .arg(year - 1)
                              .arg(year),
                          QStringLiteral("Urlaubskonto Jahreswechsel"), TMsgDlgType::mtConfirmation, QString(), mrNo,
                          QString::fromUtf16(kWTVacationYearChangeDontAskKey)))
        return QString();
    // The question is answered before the transaction begins, so no transaction waits for the
    // user.
    return CloseVacationYear(owner, user_nr, year, accounttype, daysentitlement, daysleft, dayscarriedover);
}

bool CloseVacationAccount(const QString &vacationaccount_nr)
{
    if (!KLKeyUsable(vacationaccount_nr, u"CloseVacationAccount", TKLKeyUse::MustBeSet))
        return false;
    // The test for an empty date_closed keeps the first closing time if an account is closed
    // again.
    return KLDBExecSQLValues(QStringLiteral("update vacationaccounts set date_closed = :now, lastchange = :utcnow "
                                            "where storniert is null and date_closed is null and "
                                            "vacationaccount_nr = ?"),
                             {vacationaccount_nr});
}

} // namespace kl
