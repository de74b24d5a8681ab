// The price engine: versions of price tables, rates, day rules, price groups,
// the lookups over the process-wide instance and the project's price table.

#include "pricetables.h"

#include "cachereload.h"
#include "currencies.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "lookups.h"
#include "pricedefaults.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "usercache.h"
#include "workgroupmode.h"

#include <cmath>

namespace kl {

namespace {

// A TDateTime counts days, with the time of day as the fraction, so this number turns a fraction
// into milliseconds and back. It also stands for 24:00 as the end of a day, one past the last
// millisecond that msecOf can give.
constexpr qint64 kMSecPerDay = 86'400'000;
const QString kUnknown = QStringLiteral("[unbekannt]");

// 1 Monday .. 7 Sunday.
int isoWeekday(TDateTime value)
{
    // DayOfWeek counts from 1 for Sunday to 7 for Saturday. Sunday gives (1 + 5) % 7 + 1 = 7,
    // Monday (2 + 5) % 7 + 1 = 1.
    return (DayOfWeek(value) + 5) % 7 + 1;
}

// The time of day of a stored time as milliseconds since midnight.
qint64 msecOf(TDateTime value)
{
    return MSecOfDay(value);
}

// Puts a day number and milliseconds together again. The milliseconds may be a full day:
// atMSec(10, 86400000) is the same moment as atMSec(11, 0), which the splitting below relies on
// for rules that end at 24:00.
TDateTime atMSec(qint64 day, qint64 msec)
{
    return TDateTime(double(day) + double(msec) / double(kMSecPerDay));
}

// Null while there is no configuration; the helpers below test for that and fall back to an empty
// key, 0 or false.
const TSysConfiguration *sys()
{
    return KLSysConfiguration();
}

QString systemDefaultTable()
{
    const TSysConfiguration *s = sys();
    return s ? s->pricetable_id_nr : QString();
}

int systemCurrency()
{
    const TSysConfiguration *s = sys();
    return s ? s->currency_lcid : 0;
}

bool clientsModuleOn()
{
    const TSysConfiguration *s = sys();
    return s && s->ModuleActiveClients;
}

// PostgreSQL and Firebird compare no date-time with the number 0; there an
// open bound is NULL only.
bool noZeroDates(int databaseType)
{
    return databaseType == kldbtPostgreSQL || databaseType == kldbtFirebird;
}

// Null stands for the main connection; without that one either, the type is unknown.
int databaseTypeOf(TKLADConnection *adc)
{
    TKLADConnection *c = adc ? adc : KLDBMainConnection();
    return c ? c->GetDatabasetype() : kldbtUnknown;
}

// A column the statement does not deliver reads as an empty text, so rows with fewer columns can
// be passed in.
QString fieldText(TKLADQuery &q, const QString &name)
{
    TKLField *f = q.FindField(name);
    return f ? f->AsString() : QString();
}

// A missing column and NULL both read as 0, so the callers cannot tell them from a stored 0.
int fieldInt(TKLADQuery &q, const QString &name)
{
    TKLField *f = q.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// A missing column gives 0, which the readers below take as an open bound for a validity date and
// as 00:00 for a time of day.
TDateTime fieldDate(TKLADQuery &q, const QString &name)
{
    TKLField *f = q.FindField(name);
    return f ? KLDBFieldAsDateTime(f) : TDateTime(0);
}

// The first column of the first row of a read by one key; empty without row.
QString valueByKey(const QString &sql, const QString &param, const QString &key, TKLADConnection *adc)
{
    auto q = KLDBOpenSQLParams(sql, {{param, key}}, true, adc);
    return q->IsEmpty() ? QString() : q->Fields(0).AsString();
}

// The rows of one version (the key bound as :ptnr).
std::unique_ptr<TKLADQuery> openOfVersion(const QString &sql, const QString &pricetableNr, TKLADConnection *adc)
{
    return KLDBOpenSQLParams(sql, {{QStringLiteral("ptnr"), pricetableNr}}, true, adc);
}

// A key the direct reads may take: a set GUID key.
bool readableKey(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

// The time of day in the German long time format (with seconds, also where
// the start-up shortened the process's long format); the end of the day as "24".
QString timeText(qint64 msec, bool endOfDay)
{
    static const QString format = TFormatSettings::German().LongTimeFormat;
    if (!endOfDay)
        return FormatDateTime(format, atMSec(0, msec));
    // Midnight is formatted first and its leading hour digits are then replaced: "00:00:00" loses
    // two digits and becomes "24:00:00". The separators stay those of the format; msec plays no
    // part here.
    QString text = FormatDateTime(format, TDateTime(0));
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return QStringLiteral("24") + text.mid(digits);
}

// "Mo." .. "So." for 1..7, "Feiertag" otherwise.
QString shortWeekdayName(int isoDay)
{
    if (isoDay < 1 || isoDay > 7)
        return QStringLiteral("Feiertag");
    // The table of names starts with Sunday as 1, so this reverses isoWeekday: 7 % 7 + 1 = 1 for
    // Sunday, 1 % 7 + 1 = 2 for Monday.
    return FormatSettings().shortDayName(isoDay % 7 + 1) + u'.';
}

} // namespace

// ---- arithmetic

Currency KLCurrencyTimes(Currency amount, long double factor)
{
    // Rounds to a whole number, in the default rounding mode with ties to the even neighbour: 125
    // times 0.5 is 62.5 and gives 62, 127 times 0.5 is 63.5 and gives 64. Each call rounds once,
    // so two factors applied one after the other can differ from their product applied at once.
    return Currency(std::nearbyintl(static_cast<long double>(amount) * factor));
}

Currency KLCurrencyLessDiscount(Currency price, long double discountPercentage)
{
    // Written as a negated comparison so that NaN also returns the price unchanged, as zero and
    // negative percentages do. With 15 percent a price of 1000 becomes 1000 * 0.85 = 850.
    if (!(discountPercentage > 0))
        return price;
    return KLCurrencyTimes(price, (100.0L - discountPercentage) / 100.0L);
}

// ---- rates and day rules

Currency TKLPricegroupRate::PricePerUnitWithFactor(TDateTime itemdate) const
{
    // A rate that belongs to no version has no day rules, so its plain price stands. The discount
    // of the version is not taken off here; GetPricegroupRateInfo does both.
    if (!pricetable)
        return priceperunit;
    return KLCurrencyTimes(priceperunit, pricetable->FindDayFactor(itemdate));
}

// Both ends belong to the range, so 1 to 5 covers Monday to Friday. A holiday rule stored as 0 to
// 0 matches no date, as weekdays run from 1 to 7, and a range whose start lies after its end
// matches none either.
bool TKLPricetableDay::AppliesOn(int isoWeekday) const
{
    return weekday_start <= isoWeekday && isoWeekday <= weekday_end;
}

qint64 TKLPricetableDay::FromMSec() const
{
    return msecOf(date_fromtime);
}

qint64 TKLPricetableDay::TillMSec() const
{
    // Both forms of the day's end, 1.0 as ReadDaysFromDatabase stores it and a plain 00:00, come
    // out as 86400000. The result is therefore never 0, and a rule from 00:00 to 00:00 covers the
    // whole day.
    const qint64 till = date_tilltime >= 1.0 ? kMSecPerDay : msecOf(date_tilltime);
    return till == 0 ? kMSecPerDay : till;
}

bool TKLPricetableDay::CoversTime(qint64 msecOfDay) const
{
    const qint64 from = FromMSec();
    const qint64 till = TillMSec();
    // The from time is included and the till time is not, so of two rules 08:00-12:00 and
    // 12:00-18:00 only the second covers 12:00. Equal times other than midnight cover nothing.
    if (from <= till)
        return from <= msecOfDay && msecOfDay < till;
    // Across midnight: from the from time to 24:00 and from 00:00 to the till time.
    return msecOfDay >= from || msecOfDay < till;
}

// Gives the end, within the same day, of the stretch that contains the moment; the moment must be
// one the rule covers. For a rule from 22:00 to 06:00, 23:00 gives 24:00 and 02:00 gives 06:00.
qint64 TKLPricetableDay::EndAfter(qint64 msecOfDay) const
{
    const qint64 from = FromMSec();
    const qint64 till = TillMSec();
    if (from > till && msecOfDay >= from)
        return kMSecPerDay;
    return till;
}

// Each new part has its own key from the start. SplitTimestampByDayFactorsDB replaces it, as its
// first part has to keep the key of the stored entry.
TKLTimestamp::TKLTimestamp() : times_nr(NewGuidString()) {}

// ---- one version

bool TKLPricetable::ReadPricegroupRatesFromDatabase(TKLADConnection *adc)
{
    // Emptied first, so a second read replaces the rates instead of doubling them. Pointers to
    // rates handed out earlier by the Find methods end here.
    PricegroupRates.clear();
    auto q = openOfVersion(
        QStringLiteral("select pgr.*,pg.pricegroupname,pg.pricegroupid,pg.active from pricegroups pg,pricegrouprates "
                       "pgr where pg.pricegroup_nr = pgr.pricegroup_nr and pg.storniert is null and pgr.storniert is "
                       "null and pgr.pricetable_nr = :ptnr and pg.active = 1 order by pg.pricegroupname"),
        pricetable_nr, adc);
    for (; !q->Eof(); q->Next()) {
        auto rate = std::make_unique<TKLPricegroupRate>();
        // The way back to the version, needed for its day factor, discount and currency. It holds
        // only while the version stays at its address, which is why TKLPricetables keeps the
        // versions behind unique_ptr: the vector may grow or be moved without moving them.
        rate->pricetable = this;
        rate->pricegrouprate_nr = fieldText(*q, QStringLiteral("pricegrouprate_nr"));
        rate->pricetable_nr = fieldText(*q, QStringLiteral("pricetable_nr"));
        rate->pricegroup_nr = fieldText(*q, QStringLiteral("pricegroup_nr"));
        rate->pricegroupname = fieldText(*q, QStringLiteral("pricegroupname"));
        rate->active = fieldInt(*q, QStringLiteral("active")) == 1;
        rate->priceperunit = q->FieldByName(QStringLiteral("priceperunit")).AsCurrency();
        rate->billingunit = fieldInt(*q, QStringLiteral("billingunit"));
        rate->priceperday = q->FieldByName(QStringLiteral("priceperday")).AsCurrency();
        // Negative stored modes count as 0.
        rate->fulltimestampmode = std::max(0, fieldInt(*q, QStringLiteral("fulltimestampmode")));
        rate->fulltimestampthreshold = fieldInt(*q, QStringLiteral("fulltimestampthreshold"));
        PricegroupRates.push_back(std::move(rate));
    }
    return true;
}

bool TKLPricetable::ReadDaysFromDatabase(TKLADConnection *adc)
{
    // The order of the statement is part of the result: FindDay and FindNextDayFactor walk the
    // list and return the first rule that fits, so with overlapping rules the one with the lower
    // weekday_start, then the earlier from time, wins.
    Days.clear();
    auto q = openOfVersion(
        QStringLiteral("select pricetableday_nr,pricetable_nr,weekday_start,weekday_end,date_fromtime,date_tilltime,"
                       "factor,active from pricetabledays  where storniert is null and pricetable_nr = :ptnr and "
                       "active = 1  order by weekday_start,date_fromtime"),
        pricetable_nr, adc);
    for (; !q->Eof(); q->Next()) {
        TKLPricetableDay day;
        day.pricetableday_nr = fieldText(*q, QStringLiteral("pricetableday_nr"));
        day.pricetable_nr = fieldText(*q, QStringLiteral("pricetable_nr"));
        day.weekday_start = fieldInt(*q, QStringLiteral("weekday_start"));
        day.weekday_end = fieldInt(*q, QStringLiteral("weekday_end"));
        // Only the time of day counts; TimeOf drops whatever date the column carries.
        day.date_fromtime = TimeOf(fieldDate(*q, QStringLiteral("date_fromtime")));
        const TDateTime till = TimeOf(fieldDate(*q, QStringLiteral("date_tilltime")));
        // An end at 00:00 means the end of the day and is kept as 1.0, so that it cannot be
        // mistaken for the day's start. A missing end time lands here too, as it reads as 0.
        day.date_tilltime = msecOf(till) == 0 ? TDateTime(1.0) : till;
        day.factor = float(q->FieldByName(QStringLiteral("factor")).AsFloat());
        day.active = fieldInt(*q, QStringLiteral("active")) == 1;
        // Comes after the end time has been converted. Mind the order of the arguments: the till
        // time stands before the from time.
        BuildDayExtendedInfo(day.weekday_start, day.weekday_end, day.extendedinfo, day.factor, day.date_tilltime,
                             day.date_fromtime);
        Days.push_back(std::move(day));
    }
    return true;
}

bool TKLPricetable::IsValidOn(TDateTime itemdate) const
{
    // Only days are compared, so an entry at 14:30 on the last valid day still fits. Both bounds
    // are inclusive, and a bound of 0 is open. The bounds were cut to whole days when they were
    // read.
    const double d = double(DateOf(itemdate));
    return (date_valid_from == 0 || d >= double(date_valid_from)) && (date_valid_to == 0 || d <= double(date_valid_to));
}

// Weekday and time are both taken from the moment itself. A rule for Friday only, from 22:00 to
// 06:00, thus covers Friday 00:00-06:00 and Friday 22:00-24:00, but not the early Saturday. The
// pointer leads into Days and ends with the next read of the rules.
const TKLPricetableDay *TKLPricetable::FindDay(TDateTime itemdatetime) const
{
    // The switch turns the rules off without removing them: Days stays filled, but no rule is
    // found and the factor is 1.
    if (!dayfactorsactive)
        return nullptr;
    const int w = isoWeekday(itemdatetime);
    const qint64 t = msecOf(itemdatetime);
    for (const TKLPricetableDay &day : Days) {
        if (day.AppliesOn(w) && day.CoversTime(t))
            return &day;
    }
    return nullptr;
}

float TKLPricetable::FindDayFactor(TDateTime itemdatetime) const
{
    const TKLPricetableDay *day = FindDay(itemdatetime);
    return day ? day->factor : 1.0f;
}

// Looks for a rule that starts at or after the moment on the same day; the days that follow are
// not searched. Unlike FindDay it does not ask dayfactorsactive, so callers have to.
const TKLPricetableDay *TKLPricetable::FindNextDayFactor(TDateTime itemdatetime) const
{
    const int w = isoWeekday(itemdatetime);
    const qint64 t = msecOf(itemdatetime);
    for (const TKLPricetableDay &day : Days) {
        const qint64 from = day.FromMSec();
        // A rule without any time (from equal to till) starts nothing.
        if (day.AppliesOn(w) && from >= t && day.EndAfter(from) > from)
            return &day;
    }
    return nullptr;
}

// Without a rule the text is emptied, so nothing of the caller's old text remains.
void TKLPricetable::GetDayExtendedInfo(QString &text, TDateTime itemdatetime) const
{
    const TKLPricetableDay *day = FindDay(itemdatetime);
    text = day ? day->extendedinfo : QString();
}

// The version keeps ownership; the pointer is good until its rates are read again or the version
// goes. Keys are compared as exact text, including upper and lower case.
const TKLPricegroupRate *TKLPricetable::FindPricegroupRateByNr(const QString &pricegrouprateNr) const
{
    for (const auto &rate : PricegroupRates) {
        if (rate->pricegrouprate_nr == pricegrouprateNr)
            return rate.get();
    }
    return nullptr;
}

const TKLPricegroupRate *TKLPricetable::FindPricegroupRateByPricegroupNr(const QString &pricegroupNr) const
{
    for (const auto &rate : PricegroupRates) {
        if (rate->pricegroup_nr == pricegroupNr)
            return rate.get();
    }
    return nullptr;
}

// A price group without a rate in this version gives 0, which the caller cannot tell from a price
// of zero.
Currency TKLPricetable::PricePerUnitWithFactor(const QString &pricegroupNr, TDateTime itemdatetime) const
{
    const TKLPricegroupRate *rate = FindPricegroupRateByPricegroupNr(pricegroupNr);
    return rate ? rate->PricePerUnitWithFactor(itemdatetime) : 0;
}

// Walks from fromTime to tillTime, adding parts as it goes. With one Monday rule 18:00-22:00 at
// 1.25, an entry from 16:00 to 23:00 gives 16-18 at 1, 18-22 at 1.25 and 22-23 at 1. New parts are
// appended to the list, which is not emptied. A span that is empty or runs backwards adds nothing;
// the result is true even then. Needs dayfactorsactive, which the callers in TKLPricetables test
// first.
bool TKLPricetable::SplitTimestampByDayFactors(TKLTimestampList *parts, TDateTime fromTime, TDateTime tillTime,
                                               int /*minutesPause*/) const
{
    TKLTimestampList local;
    TKLTimestampList &out = parts ? *parts : local;
    auto add = [&out](TDateTime from, TDateTime till, float factor) {
        TKLTimestamp part;
        part.fromtime = from;
        part.tilltime = till;
        part.factor = factor;
        out.push_back(std::move(part));
    };
    const double end = double(tillTime);
    // The position is kept as a day number and whole milliseconds, the unit in which the rules
    // give their times. So the steps from rule to rule are whole numbers and gather no error from
    // adding fractions of a day.
    qint64 day = DayNumberOf(fromTime);
    qint64 t = msecOf(fromTime);
    while (double(atMSec(day, t)) < end) {
        const TDateTime at = atMSec(day, t);
        const TKLPricetableDay *rule = FindDay(at);
        if (!rule) {
            // No rule covers the position, so the stretch up to the next rule of this day counts
            // with the neutral factor 1.
            const TKLPricetableDay *next = FindNextDayFactor(at);
            if (!next) {
                const TDateTime midnight = atMSec(day + 1, 0);
                if (end > double(midnight)) {
                    add(at, midnight, 1.0f);
                    add(midnight, tillTime, 1.0f);
                } else {
                    add(at, tillTime, 1.0f);
                }
                break;
            }
            const TDateTime nextStart = atMSec(day, next->FromMSec());
            // The entry ends before the next rule starts, or just as it does, so the rest is one
            // plain part and an empty part is avoided.
            if (end <= double(nextStart)) {
                add(at, tillTime, 1.0f);
                break;
            }
            add(at, nextStart, 1.0f);
            // Moves on to the start of the rule and goes on with it below in the same pass,
            // without another search.
            t = next->FromMSec();
            rule = next;
        }
        // Asked from the position and not from the rule's start, so that a rule across midnight
        // gives its present stretch. The end lies after the position, so each pass gets further
        // and the loop comes to an end.
        const qint64 ruleEnd = rule->EndAfter(t);
        const TDateTime partStart = atMSec(day, t);
        const TDateTime ruleEndAt = atMSec(day, ruleEnd);
        if (end > double(ruleEndAt)) {
            add(partStart, ruleEndAt, rule->factor);
            // At midnight the search starts afresh, because the weekday changes. A night rule
            // valid on both days therefore still gives two parts, for instance 23:00-24:00 and
            // 00:00-01:00 with the same factor, and each part lies within one date.
            if (ruleEnd >= kMSecPerDay) {
                ++day;
                t = 0;
            } else {
                t = ruleEnd;
            }
        } else {
            add(partStart, tillTime, rule->factor);
            break;
        }
    }
    return true;
}

// ---- the process's tables

bool TKLPricetables::ReadFromDatabase(TKLADConnection *adc)
{
    // Tables and groups are collected in local lists and put in place together at the end. If a
    // read is left by an exception, the old lists remain as they were.
    std::vector<std::unique_ptr<TKLPricetable>> tables;
    {
        // The inner block closes this query before the reads for the single versions open theirs.
        // The order by name and start date is kept in Pricetables and decides which version wins
        // where several fit.
        auto q = KLDBOpenSQL(
            QStringLiteral("select pricetable_nr,pricetable_id_nr,pricetablename,workgroup_nr,discountpercentage,"
                           "currency_lcid,date_valid_from,date_valid_to,comment,active,dayfactorsactive  from "
                           "pricetables where storniert is null order by pricetablename,date_valid_from"),
            true, adc);
        for (; !q->Eof(); q->Next()) {
            auto t = std::make_unique<TKLPricetable>();
            t->pricetable_nr = fieldText(*q, QStringLiteral("pricetable_nr"));
            t->pricetable_id_nr = fieldText(*q, QStringLiteral("pricetable_id_nr"));
            t->pricetablename = fieldText(*q, QStringLiteral("pricetablename"));
            t->workgroup_nr = fieldText(*q, QStringLiteral("workgroup_nr"));
            TKLField *discount = q->FindField(QStringLiteral("discountpercentage"));
            // No stored discount counts as 0, which leaves prices as they are.
            t->discountpercentage = discount && !discount->IsNull() ? float(discount->AsFloat()) : 0.0f;
            t->currency_lcid = fieldInt(*q, QStringLiteral("currency_lcid"));
            // The time of day is dropped, since IsValidOn compares whole days; a NULL date reads
            // as 0 and so as an open bound.
            t->date_valid_from = DateOf(fieldDate(*q, QStringLiteral("date_valid_from")));
            t->date_valid_to = DateOf(fieldDate(*q, QStringLiteral("date_valid_to")));
            t->comment = fieldText(*q, QStringLiteral("comment"));
            t->active = fieldInt(*q, QStringLiteral("active")) == 1;
            t->dayfactorsactive = fieldInt(*q, QStringLiteral("dayfactorsactive")) == 1;
            // Needs the currency, name, discount and dates set above, as the text is put together
            // from them once and then only read.
            BuildPricetableNameExtended(t->currency_lcid, t->pricetablename, t->pricetablenameextended,
                                        t->discountpercentage, t->date_valid_to, t->date_valid_from);
            tables.push_back(std::move(t));
        }
    }
    // Two statements for each version, including inactive ones, because FindPricegroupRateById
    // also looks into those.
    for (auto &t : tables) {
        t->ReadPricegroupRatesFromDatabase(adc);
        t->ReadDaysFromDatabase(adc);
    }
    // Only active groups are kept, so a group that has been switched off is unknown to
    // FindPricegroupByNr and its name lookup.
    std::vector<TKLPricegroup> groups;
    {
        auto q = KLDBOpenSQL(QStringLiteral("select pricegroup_nr,pricegroupname,workgroup_nr,pricegroupid,active,"
                                            "comment from pricegroups where storniert is null and active = 1 order by "
                                            "pricegroupname"),
                             true, adc);
        for (; !q->Eof(); q->Next()) {
            TKLPricegroup g;
            g.pricegroup_nr = fieldText(*q, QStringLiteral("pricegroup_nr"));
            g.pricegroupname = fieldText(*q, QStringLiteral("pricegroupname"));
            g.workgroup_nr = fieldText(*q, QStringLiteral("workgroup_nr"));
            g.pricegroupid = fieldInt(*q, QStringLiteral("pricegroupid"));
            g.active = fieldInt(*q, QStringLiteral("active")) == 1;
            g.comment = fieldText(*q, QStringLiteral("comment"));
            groups.push_back(std::move(g));
        }
    }
    // The old versions are destroyed here, and with them what earlier Find calls returned:
    // versions, rates and day rules. The index still points to the old ones until IndexPricetables
    // has run, so nothing may search in between.
    Pricetables = std::move(tables);
    Pricegroups = std::move(groups);
    IndexPricetables();
    return true;
}

// Groups the versions by table key in the order of Pricetables, so that a search through the index
// and a walk through the list find the same version. The address and size of the list are noted as
// a sign of whether the index still belongs to it. Replacing single elements in place changes
// neither, so such a change needs another call of this method.
void TKLPricetables::IndexPricetables()
{
    m_byId.clear();
    for (const auto &t : Pricetables)
        m_byId[t->pricetable_id_nr].push_back(t.get());
    m_indexedData = Pricetables.data();
    m_indexedSize = Pricetables.size();
}

const TKLPricetable *TKLPricetables::findValid(const QString &pricetableIdNr, TDateTime itemdate,
                                               bool activeOnly) const
{
    // An empty key matches nothing, not even a version whose own key is empty.
    if (pricetableIdNr.isEmpty())
        return nullptr;
    auto fits = [&](const TKLPricetable &t) {
        return t.pricetable_id_nr == pricetableIdNr && (!activeOnly || t.active) && t.IsValidOn(itemdate);
    };
    // The index is used only while the list has the address and size it had when indexed;
    // otherwise the plain walk below gives the answer. With a matching index a key that is not in
    // it is a definite miss, so the walk is not repeated.
    if (m_indexedData == Pricetables.data() && m_indexedSize == Pricetables.size()) {
        const auto it = m_byId.constFind(pricetableIdNr);
        if (it != m_byId.cend()) {
            for (const TKLPricetable *t : *it) {
                if (fits(*t))
                    return t;
            }
        }
        return nullptr;
    }
    for (const auto &t : Pricetables) {
        if (fits(*t))
            return t.get();
    }
    return nullptr;
}

// Versions that are switched off are passed over, unlike in FindPricegroupRateById.
const TKLPricetable *TKLPricetables::FindPricetableById(const QString &pricetableIdNr, TDateTime itemdate) const
{
    return findValid(pricetableIdNr, itemdate, true);
}

const TKLPricegroupRate *TKLPricetables::FindPricegroupRateById(const QString &pricetableIdNr,
                                                                const QString &pricegroupNr,
                                                                TDateTime itemdate) const
{
    // Asks for inactive versions as well. With a table whose only version is switched off, this
    // still finds the rate while FindPricetableById gives null.
    const TKLPricetable *t = findValid(pricetableIdNr, itemdate, false);
    return t ? t->FindPricegroupRateByPricegroupNr(pricegroupNr) : nullptr;
}

// The groups lie in the vector by value, so the pointer ends with the next read.
const TKLPricegroup *TKLPricetables::FindPricegroupByNr(const QString &pricegroupNr) const
{
    for (const TKLPricegroup &g : Pricegroups) {
        if (g.pricegroup_nr == pricegroupNr)
            return &g;
    }
    return nullptr;
}

const TKLPricetableDay *TKLPricetables::FindDay(const QString &pricetableIdNr, TDateTime itemdatetime) const
{
    const TKLPricetable *t = FindPricetableById(pricetableIdNr, itemdatetime);
    return t ? t->FindDay(itemdatetime) : nullptr;
}

// The factor is 1 when no version is valid as well as when no rule covers the moment.
float TKLPricetables::FindDayFactor(const QString &pricetableIdNr, TDateTime itemdatetime) const
{
    const TKLPricetableDay *day = FindDay(pricetableIdNr, itemdatetime);
    return day ? day->factor : 1.0f;
}

void TKLPricetables::GetDayExtendedInfo(const QString &pricetableIdNr, QString &text, TDateTime itemdatetime) const
{
    const TKLPricetableDay *day = FindDay(pricetableIdNr, itemdatetime);
    text = day ? day->extendedinfo : QString();
}

bool TKLPricetables::SplitTimestampByDayFactors(TKLTimestampList *parts, const QString &pricetableIdNr,
                                                TDateTime fromTime, TDateTime tillTime, int minutesPause) const
{
    // The version valid at the start serves for the whole span, even when the span runs past its
    // last day. False means there is no active version or its day factors are off, and the list is
    // then untouched; true may also come with a single part, so it does not mean that something
    // was cut.
    const TKLPricetable *t = FindPricetableById(pricetableIdNr, fromTime);
    if (!t || !t->dayfactorsactive)
        return false;
    return t->SplitTimestampByDayFactors(parts, fromTime, tillTime, minutesPause);
}

// Cuts a stored time entry into one entry for each part, with the table of its project. False
// covers a bad key, an entry that cannot be read, no table with day factors, nothing to cut and a
// failed save; in each of these cases parts is left as it was.
bool TKLPricetables::SplitTimestampByDayFactorsDB(const QString &times_nr, TKLTimestampList *parts) const
{
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc || !readableKey(times_nr))
        return false;
    TKLObjectTimestampDB entry(adc);
    if (entry.ReadFromDB(times_nr) != 0)
        return false;
    QString tableNr;
    // Searches up to the system default. tableNr starts out empty and stays so for an unusable
    // project key, which then finds no table below.
    GetPricetableNrOfProject(entry.fields.project_nr, true, tableNr, adc);
    const TKLPricetable *table = FindPricetableById(tableNr, entry.fields.itemdate);
    if (!table || !table->dayfactorsactive)
        return false;
    TKLTimestampList cut;
    table->SplitTimestampByDayFactors(&cut, entry.fields.FromTime, entry.fields.TillTime, entry.fields.minutespause);
    // With fewer than two parts the entry already lies under one factor, and rewriting it would
    // change nothing.
    if (cut.size() < 2)
        return false;
    const int pause = entry.fields.minutespause / int(cut.size());
    // A copy taken before the loop, because the first pass overwrites the fields of entry with the
    // shortened times while the further parts still need the original ones.
    const TKLTimestampData original = entry.fields;
    {
        TKLTransaction transaction(*adc);
        for (size_t i = 0; i < cut.size(); ++i) {
            TKLTimestamp &part = cut[i];
            part.times_nr = i == 0 ? times_nr : NewGuidString();
            part.minutespause = pause;
            // Rounded to whole milliseconds before the division, since the difference of two day
            // fractions can fall just short of a full minute and would then lose it. A part of two
            // hours gives 7200000 / 60000 = 120 minutes, with a pause share of 10 it needs 110.
            const qint64 msecs = std::llround((double(part.tilltime) - double(part.fromtime)) * double(kMSecPerDay));
            part.minutesneeded = int(msecs / 60'000) - pause;
            // The first part is the stored entry, shortened; every further part
            // is a new entry, so the save books its minutes as new ones and the
            // totals of project, task and user stay what they were.
            TKLObjectTimestampDB newPart(adc);
            TKLObjectTimestampDB &target = i == 0 ? entry : newPart;
            if (i > 0) {
                target.fields = original;
                target.fields.lastchange = 0;
            }
            target.fields.times_nr = part.times_nr;
            // The date follows the part, so a part that starts at midnight is entered under the
            // new day.
            target.fields.itemdate = DateOf(part.fromtime);
            target.fields.FromTime = part.fromtime;
            target.fields.TillTime = part.tilltime;
            target.fields.minutesneeded = part.minutesneeded;
            target.fields.minutespause = part.minutespause;
            if (target.WriteToDB(true) != 0)
                return false;   // the transaction rolls back: the entry stays whole
        }
        transaction.commit();
    }
    // Reported only after the commit, so that whoever reads the entries in answer finds the stored
    // parts. The first key is the one of the old entry, the others are new.
    for (const TKLTimestamp &part : cut)
        KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, part.times_nr);
    // Replaces the caller's list, whereas the split of a version appends to it.
    if (parts)
        *parts = std::move(cut);
    return true;
}

// ---- the process-wide instance

TKLPricetables *KLPricetables()
{
    // The caller gets a borrowed pointer, taken out of the caches under their read access; null
    // while no tables are there. It should be fetched anew for each use and not be kept, as a
    // reload replaces what it leads to.
    TKLPricetables *result = nullptr;
    KLReadLookupCaches([&](const TKLCaches &caches) { result = caches.Pricetables.get(); });
    return result;
}

// Connects this unit with the start-up code and the lookup module through their hooks, so those
// need not call it directly. Until this has run, the hooks know nothing of the functions here.
void KLInstallPricetables()
{
    KLStartupHooks().createPricetables = [] { return std::make_shared<TKLPricetables>(); };
    KLPricetablesReader().set(
        [](TKLPricetables &pricetables, TKLADConnection *adc) { return pricetables.ReadFromDatabase(adc); });
    TKLPricetableLookupHooks lookups;
    lookups.pricetableCurrency = [](const QString &pricetableNr) { return GetPricetableCurrency(pricetableNr); };
    // nr starts out empty because GetPricetableNrOfProject does not write to it for an unusable
    // key.
    lookups.pricetableNrOfProject = [](const QString &projectNr, bool hierarchy) {
        QString nr;
        GetPricetableNrOfProject(projectNr, hierarchy, nr);
        return nr;
    };
    KLPricetableLookupHooks().set(lookups);
}

bool ReloadPricetables(TKLADConnection *adc)
{
    return KLReadPricetables(adc);
}

// ---- lookups over the process-wide instance

bool FindPricegroup(const QString &pricegroupNr, const TKLPricegroup *&pricegroup)
{
    // The output is set in each case, to null on a miss, so an old pointer of the caller does not
    // survive. The other lookups by pointer below keep to this as well.
    const TKLPricetables *all = KLPricetables();
    pricegroup = all ? all->FindPricegroupByNr(pricegroupNr) : nullptr;
    return pricegroup != nullptr;
}

bool FindPricetable(const QString &pricetableIdNr, const TKLPricetable *&pricetable, TDateTime itemdate)
{
    const TKLPricetables *all = KLPricetables();
    pricetable = all ? all->FindPricetableById(pricetableIdNr, itemdate) : nullptr;
    return pricetable != nullptr;
}

// Turns the key of a table into the key of one version. Several versions can share a
// pricetable_id_nr, each with its own pricetable_nr and validity; projects and clients store the
// shared key, rates and day rules hang on the version.
void GetValidPricetableNr(const QString &pricetableIdNr, QString &pricetableNr, TDateTime itemdate)
{
    const TKLPricetable *t = nullptr;
    pricetableNr = FindPricetable(pricetableIdNr, t, itemdate) ? t->pricetable_nr : QString();
}

bool FindPricegroupRate(const QString &pricetableIdNr, const QString &pricegroupNr, const TKLPricegroupRate *&rate,
                        TDateTime itemdate)
{
    const TKLPricetables *all = KLPricetables();
    rate = all ? all->FindPricegroupRateById(pricetableIdNr, pricegroupNr, itemdate) : nullptr;
    return rate != nullptr;
}

bool GetPricegroupRateInfo(const QString &pricetableIdNr, const QString &pricegroupNr, int &billingUnit,
                           QString &pricegroupName, int &currencyLcid, Currency &pricePerUnit, TDateTime itemdatetime)
{
    const TKLPricegroupRate *rate = nullptr;
    // On a miss none of the outputs is touched.
    if (!FindPricegroupRate(pricetableIdNr, pricegroupNr, rate, itemdatetime))
        return false;
    float factor = 1.0f;
    float discount = 0.0f;
    // A rate without a version keeps factor 1 and discount 0 and takes the currency of the system.
    if (rate->pricetable) {
        factor = rate->pricetable->FindDayFactor(itemdatetime);
        discount = rate->pricetable->discountpercentage;
        currencyLcid = rate->pricetable->currency_lcid;
    } else {
        currencyLcid = systemCurrency();
    }
    pricegroupName = rate->pricegroupname;
    billingUnit = rate->billingunit;
    // First the day factor, then the discount, each rounded on its own: 1000 with factor 1.25 and
    // a discount of 10 percent gives 1250 and then 1125.
    pricePerUnit = KLCurrencyLessDiscount(KLCurrencyTimes(rate->priceperunit, factor), discount);
    return true;
}

bool GetPricegroupRatePrice(const QString &pricetableIdNr, const QString &pricegroupNr, int &billingUnit,
                            int &currencyLcid, Currency &pricePerUnit, TDateTime itemdatetime)
{
    QString name;
    return GetPricegroupRateInfo(pricetableIdNr, pricegroupNr, billingUnit, name, currencyLcid, pricePerUnit,
                                 itemdatetime);
}

// An empty key gives an empty name. A set key that is not among the loaded groups, which are the
// active ones, gives the marker only if the caller asks for it.
void GetPricegroupName(const QString &pricegroupNr, bool unknownMarker, QString &name)
{
    name.clear();
    if (IsGUIDEmpty(pricegroupNr))
        return;
    const TKLPricegroup *g = nullptr;
    if (FindPricegroup(pricegroupNr, g))
        name = g->pricegroupname;
    else if (unknownMarker)
        name = kUnknown;
}

void GetPricetableName(const QString &pricetableIdNr, bool extended, QString &name, TDateTime itemdate)
{
    name.clear();
    if (IsGUIDEmpty(pricetableIdNr))
        return;
    const TKLPricetable *t = nullptr;
    if (FindPricetable(pricetableIdNr, t, itemdate))
        name = extended ? t->pricetablenameextended : t->pricetablename;
    else
        name = kUnknown;
}

void GetPricetableDayInfo(const QString &pricetableIdNr, QString &text, TDateTime itemdatetime)
{
    const TKLPricetable *t = nullptr;
    if (FindPricetable(pricetableIdNr, t, itemdatetime))
        t->GetDayExtendedInfo(text, itemdatetime);
}

int GetPricetableCurrency(const QString &pricetableIdNr)
{
    const TKLPricetable *t = nullptr;
    return FindPricetable(pricetableIdNr, t, Today()) ? t->currency_lcid : -1;
}

// ---- the price table of a project or client

void GetPricetableNrOfClient(const QString &clientNr, bool hierarchy, QString &pricetableIdNr, TKLADConnection *adc)
{
    if (!readableKey(clientNr) || !clientsModuleOn())
        return;
    pricetableIdNr = valueByKey(QStringLiteral("select pricetable_id_nr from clients where client_nr = :clnr "),
                                QStringLiteral("clnr"), clientNr, adc);
    if (IsGUIDEmpty(pricetableIdNr))
        pricetableIdNr = hierarchy ? systemDefaultTable() : QString();
}

namespace {

// Where the key of a project's table came from.
enum class TSource { Project, Parent, Client, System };

// The chain of the project's table: own, parent's, client's, system default.
// `systemNeedsValidity`: the default only while a version of it is valid today.
// The source is Parent as soon as a parent project exists.
QString projectChain(const QString &projectNr, bool hierarchy, bool systemNeedsValidity, TSource &source,
                     TKLADConnection *adc)
{
    source = TSource::Project;
    QString result = valueByKey(QStringLiteral("select pricetable_id_nr from projects where project_nr = :prnr "),
                                QStringLiteral("prnr"), projectNr, adc);
    if (!IsGUIDEmpty(result) || !hierarchy)
        return IsGUIDEmpty(result) ? QString() : result;
    const QString parent = KLProjectGetParent_Nr(projectNr, adc);
    if (readableKey(parent) && parent != projectNr) {
        source = TSource::Parent;
        result = valueByKey(QStringLiteral("select pricetable_id_nr from projects where project_nr = :prnr "),
                            QStringLiteral("prnr"), parent, adc);
    }
    if (IsGUIDEmpty(result) && clientsModuleOn()) {
        const QString client = KLGetClientNrFromProject(projectNr, adc);
        QString clientTable;
        GetPricetableNrOfClient(client, false, clientTable, adc);
        if (!IsGUIDEmpty(clientTable)) {
            result = clientTable;
            source = TSource::Client;
        }
    }
    if (IsGUIDEmpty(result)) {
        const QString fallback = systemDefaultTable();
        const TKLPricetable *t = nullptr;
        if (IsGUIDSet(fallback) && (!systemNeedsValidity || FindPricetable(fallback, t, Today()))) {
            result = fallback;
            source = TSource::System;
        }
    }
    return IsGUIDEmpty(result) ? QString() : result;
}

} // namespace

void GetPricetableNrOfProject(const QString &projectNr, bool hierarchy, QString &pricetableIdNr,
                              TKLADConnection *adc)
{
    if (!readableKey(projectNr))
        return;
    TSource source;
    pricetableIdNr = projectChain(projectNr, hierarchy, true, source, adc);
}

const TKLPricetable *GetPricetableOfProject(const QString &projectNr, bool hierarchy, TKLADConnection *adc)
{
    QString nr;
    GetPricetableNrOfProject(projectNr, hierarchy, nr, adc);
    const TKLPricetable *t = nullptr;
    return FindPricetable(nr, t, Today()) ? t : nullptr;
}

void GetPricetableNameOfProject(const QString &projectNr, bool hierarchy, bool withSource, QString &name,
                                TKLADConnection *adc)
{
    name.clear();
    if (!readableKey(projectNr))
        return;
    TSource source;
    const QString nr = projectChain(projectNr, hierarchy, false, source, adc);
    if (nr.isEmpty())
        return;
    GetPricetableName(nr, true, name, Today());
    if (!withSource || source == TSource::Project)
        return;
    const QString from = source == TSource::Parent   ? QStringLiteral("Hauptprojekt")
                         : source == TSource::Client ? QStringLiteral("Kunde")
                                                     : QStringLiteral("System");
    name += QStringLiteral(" (") + QStringLiteral("von") + QStringLiteral(" %1)").arg(from);
}

void GetPricetableNrFromKeys(const QString &clientKey, const QString &parentKey, const QString &projectKey,
                             QString &pricetableIdNr)
{
    for (const QString *key : {&projectKey, &parentKey, &clientKey}) {
        if (IsGUIDSet(*key)) {
            pricetableIdNr = *key;
            return;
        }
    }
    pricetableIdNr = systemDefaultTable();
}

void KLGetPricetableNrFromHierarchy(TKLADQuery &row, QString &pricetableIdNr)
{
    GetPricetableNrFromKeys(fieldText(row, QStringLiteral("client_pricetable_id_nr")),
                            fieldText(row, QStringLiteral("parentproject_pricetable_id_nr")),
                            fieldText(row, QStringLiteral("project_pricetable_id_nr")), pricetableIdNr);
}

void GetPricetableNameFromKeys(const QString &clientKey, const QString &parentKey, const QString &projectKey,
                               QString &name)
{
    QString nr;
    GetPricetableNrFromKeys(clientKey, parentKey, projectKey, nr);
    GetPricetableName(nr, false, name, Today());
}

int GetPricetableCurrencyFromKeys(const QString &clientKey, const QString &parentKey, const QString &projectKey)
{
    QString nr;
    GetPricetableNrFromKeys(clientKey, parentKey, projectKey, nr);
    return GetPricetableCurrency(nr);
}

int GetPricetableCurrencyFromHierarchy(TKLADQuery &row)
{
    QString nr;
    KLGetPricetableNrFromHierarchy(row, nr);
    return GetPricetableCurrency(nr);
}

void GetPricetableDayInfoByNr(const QString &pricetabledayNr, QString &text, TKLADConnection *adc)
{
    text.clear();
    if (!readableKey(pricetabledayNr))
        return;
    auto q = KLDBOpenSQLParams(QStringLiteral("select weekday_start,weekday_end,date_fromtime,date_tilltime,factor "
                                              "from pricetabledays where pricetableday_nr = :dnr"),
                               {{QStringLiteral("dnr"), pricetabledayNr}}, true, adc);
    if (q->IsEmpty())
        return;
    BuildDayExtendedInfo(fieldInt(*q, QStringLiteral("weekday_start")), fieldInt(*q, QStringLiteral("weekday_end")),
                         text, float(q->FieldByName(QStringLiteral("factor")).AsFloat()),
                         TimeOf(fieldDate(*q, QStringLiteral("date_tilltime"))),
                         TimeOf(fieldDate(*q, QStringLiteral("date_fromtime"))));
}

namespace {

// The validity condition of the current versions; %1 is the day before.
QString currentVersionCondition(int databaseType, const QString &from, const QString &to)
{
    const bool pg = noZeroDates(databaseType);
    return QStringLiteral("((%1 is null) OR ").arg(from) + (pg ? QString() : QStringLiteral("(%1 = 0) OR ").arg(from))
           + QStringLiteral("(%1 <= :date)) AND ").arg(from) + QStringLiteral(" ((%1 is null)   OR ").arg(to)
           + (pg ? QString() : QStringLiteral("(%1 = 0)  OR ").arg(to)) + QStringLiteral(" (%1 >= %2))").arg(to);
}

} // namespace

bool IsPricetableNameUsed(const QString &pricetablename, const QString &pricetableIdNr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(pricetableIdNr))
        return false;
    const QString condition =
        currentVersionCondition(databaseTypeOf(adc), QStringLiteral("date_valid_FROM"), QStringLiteral("date_valid_to"))
            .arg(KLDBDateTimeToSQL(Today() - 1.0));
    auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from pricetables where storniert is null and "
                                              "pricetable_id_nr <> :ptnr and pricetablename = :pname and ")
                                   + condition,
                               {{QStringLiteral("ptnr"), pricetableIdNr}, {QStringLiteral("pname"), pricetablename}},
                               true, adc);
    return !q->IsEmpty() && q->Fields(0).AsInteger() > 0;
}

// ---- texts

void BuildDayExtendedInfo(int weekdayStart, int weekdayEnd, QString &text, double factor, TDateTime tillTime,
                          TDateTime fromTime)
{
    QString days;
    if (weekdayStart <= 0 || weekdayEnd <= 0) {
        days = QStringLiteral("Feiertag");
    } else {
        days = shortWeekdayName(weekdayStart);
        if (weekdayEnd != weekdayStart)
            days += u'-' + shortWeekdayName(weekdayEnd);
    }
    const qint64 from = msecOf(fromTime);
    const qint64 tillRaw = double(tillTime) >= 1.0 ? 0 : msecOf(tillTime);
    const bool tillEnd = tillRaw == 0;
    QString times;
    if (from == 0 && tillEnd)
        times = timeText(0, false) + u'-' + timeText(0, true);
    else if (from != 0)
        times = timeText(from, false) + u'-' + timeText(tillRaw, tillEnd);
    else
        times = QStringLiteral("bis ") + timeText(tillRaw, tillEnd);
    text = days;
    for (const QString &piece : QStringList{times, QStringLiteral("x") + FormatFixed(factor, 2)}) {
        if (!text.isEmpty())
            text += QStringLiteral(" / ");
        text += piece;
    }
}

void BuildPricetableNameExtended(int currencyLcid, const QString &name, QString &text, double discountPercentage,
                                 TDateTime validTo, TDateTime validFrom)
{
    QString validity;
    if (validFrom != 0 && validTo != 0)
        validity = DateToStr(validFrom) + u'-' + DateToStr(validTo);
    else if (validFrom != 0)
        validity = QStringLiteral("ab ") + DateToStr(validFrom);
    else if (validTo != 0)
        validity = QStringLiteral("bis ") + DateToStr(validTo);
    QString discount;
    if (discountPercentage != 0) {
        discount = (discountPercentage > 0 ? QStringLiteral("-") : QString())
                   + FormatFixed(discountPercentage, 2).remove(QStringLiteral(",00")) + u'%';
    }
    QString inner = GetCurrencySymbol(currencyLcid);
    for (const QString &piece : QStringList{validity, discount}) {
        if (piece.isEmpty())
            continue;
        if (!inner.isEmpty())
            inner += u',';
        inner += piece;
    }
    text = inner;
    if (!name.isEmpty())
        text = name + QStringLiteral(" [%1]").arg(inner);
}

// ---- picker SQL

namespace {

QString workgroupCondition()
{
    return QStringLiteral("(workgroup_nr = :emptyguid or workgroup_nr is null or workgroup_nr in (select "
                          "workgroup_nr from workgroupusers where user_nr = :kluser_nr and storniert is null))");
}


// The versions valid on the day: no start or a start on or before it, no end
// or an end on or after it (the columns of `alias`, "" for none).
QString validOnCondition(const QString &alias, TDateTime day)
{
    // PostgreSQL stores no zero dates: an open bound is null there
    const bool zeroDates = !noZeroDates(databaseTypeOf(nullptr));
    const QString from = alias + QStringLiteral("date_valid_from");
    const QString to = alias + QStringLiteral("date_valid_to");
    const QString fromOpen = (zeroDates ? from + QStringLiteral(" = 0 or ") : QString()) + from + QStringLiteral(" is null");
    const QString toOpen = (zeroDates ? to + QStringLiteral(" = 0 or ") : QString()) + to + QStringLiteral(" is null");
    return QStringLiteral(" (") + fromOpen + QStringLiteral(" or ") + from + QStringLiteral(" <= ")
           + KLDBDateTimeToSQL(DateOf(day)) + QStringLiteral(") and  (") + toOpen + QStringLiteral(" or ") + to
           + QStringLiteral(" >= ") + KLDBDateTimeToSQL(DateOf(day) - 1.0) + QStringLiteral(") ");
}

} // namespace

void BuildPricetableSQL(QString &sql, TDateTime itemdate)
{
    sql = QStringLiteral("select pricetable_nr,pricetablename,pricetable_id_nr,date_valid_from,date_valid_to,"
                         "discountpercentage,currency_lcid from pricetables where storniert is null and active = 1 "
                         "order by pricetablename");
    if (itemdate != 0)
        sql = KLDBAddWhereCondition(sql, validOnCondition(QString(), itemdate));
    if (IsWorkgroupModeActive())
        sql = KLDBAddWhereCondition(sql, workgroupCondition());
}

void BuildPricegroupSQL(const QString &pricetableIdNr, const QString &userNr, QString &sql)
{
    BuildPricegroupSQL(pricetableIdNr, userNr, sql, 0);
}

void BuildPricegroupSQL(const QString &pricetableIdNr, const QString & /*userNr*/, QString &sql, TDateTime validOn)
{
    sql = QStringLiteral("select pricegroup_nr,pricegroupname,pricegroupid from pricegroups where storniert is null "
                         "and active = 1 order by pricegroupname");
    if (readableKey(pricetableIdNr)) {
        QString versions = QStringLiteral("pt.pricetable_id_nr = '%1' and pt.storniert is null").arg(pricetableIdNr);
        if (validOn != 0)
            versions += QStringLiteral(" and pt.active = 1 and") + validOnCondition(QStringLiteral("pt."), validOn);
        sql = KLDBAddWhereCondition(
            sql, QStringLiteral("(pricegroup_nr in (select pricegroup_nr from pricegrouprates pgr, pricetables pt "
                                "where pt.pricetable_nr = pgr.pricetable_nr and %1 and "
                                "pgr.storniert is null AND pgr.pricegroup_nr is not null))")
                     .arg(versions));
    }
    if (IsWorkgroupModeActive())
        sql = KLDBAddWhereCondition(sql, workgroupCondition());
}

} // namespace kl
