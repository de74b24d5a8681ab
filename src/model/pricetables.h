#pragma once
// The price engine: price tables in versions (each with its validity period,
// the rates of the price groups and the day rules with their factors), the
// price groups, the lookups over the process-wide instance, the price table of
// a project or client through its hierarchy, the descriptive texts and the SQL
// of the price-table and price-group pickers.
//
// Money is Currency (amount x 10,000). A product with a factor or a discount
// is computed in long double on the raw integer and rounded to the nearest
// ten-thousandth, ties to the even neighbour (KLCurrencyTimes).
//
// Keys are checked as GUID text before any statement: a key that is no GUID
// key reaches no SQL and gives the "not found" answer of the routine. Lookups
// report absence through nullptr, false, an empty text, "[unbekannt]" or -1;
// none raises. Database errors of the loader and the direct reads reach the
// caller.

#include "conversions.h"
#include "kl_datetime.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;
class TKLADQuery;
class TKLPricetable;

// ---- arithmetic

// The amount times the factor, rounded to the nearest ten-thousandth, ties to even.
Currency KLCurrencyTimes(Currency amount, long double factor);
// The price after the discount in percent: ((100 - discount) / 100) x price,
// rounded as above; unchanged unless the discount is greater than 0.
Currency KLCurrencyLessDiscount(Currency price, long double discountPercentage);

// ---- the in-memory model

// The rate of one price group in one version of a price table.
struct TKLPricegroupRate {
    TKLPricetable *pricetable = nullptr;   // the version it belongs to (not owned)
    QString pricegrouprate_nr;
    QString pricetable_nr;
    QString pricegroup_nr;
    QString pricegroupname;
    bool active = false;   // the price group's active flag
    Currency priceperunit = 0;
    int billingunit = 0;   // minutes per billing unit
    Currency priceperday = 0;
    int fulltimestampmode = 0;   // a stored negative mode reads as 0 (off)
    int fulltimestampthreshold = 0;

    // priceperunit times the day factor of its table at the date and time
    // (1.0 without a covering rule or with day factors off); priceperunit
    // unchanged without a table.
    Currency PricePerUnitWithFactor(TDateTime itemdate) const;
};

// One day rule of a version: weekdays 1 (Monday) .. 7 (Sunday), 0 the public
// holiday, and a time span of the day. A till time of 00:00 means 24:00. A rule
// whose from time lies after its till time (22:00-06:00) covers, on each of its
// weekdays, the time from its from time to midnight and from midnight to its
// till time. Holiday rules never cover a date.
struct TKLPricetableDay {
    QString pricetableday_nr;
    QString pricetable_nr;
    int weekday_start = 0;
    int weekday_end = 0;
    float factor = 1.0f;
    bool active = false;
    TDateTime date_fromtime = 0;   // time of day as a fraction of a day
    TDateTime date_tilltime = 0;   // a stored 00:00 becomes 1.0 (24:00)
    QString extendedinfo;          // BuildDayExtendedInfo of the rule

    // Whether the rule applies on the ISO weekday (1 Monday .. 7 Sunday).
    bool AppliesOn(int isoWeekday) const;
    // Whether the rule covers the time of day (milliseconds since midnight) on
    // one of its weekdays; the till time is exclusive.
    bool CoversTime(qint64 msecOfDay) const;
    // Where the part of the rule that covers (or, for a next rule, starts at)
    // the time of day ends, in milliseconds since midnight (86,400,000 = 24:00).
    qint64 EndAfter(qint64 msecOfDay) const;
    // The from and till times in milliseconds since midnight (till 24:00 = 86,400,000).
    qint64 FromMSec() const;
    qint64 TillMSec() const;
};

// A price group (the active ones of the process-wide instance).
struct TKLPricegroup {
    QString pricegroup_nr;
    QString pricegroupname;
    int pricegroupid = 0;
    bool active = false;
    QString comment;
    QString workgroup_nr;
};

// One part of a booking cut at day-rule boundaries: [fromtime, tilltime).
struct TKLTimestamp {
    QString times_nr;   // a new key at creation
    float factor = 1.0f;
    int minutesneeded = 0;
    int minutespause = 0;
    TDateTime fromtime = 0;
    TDateTime tilltime = 0;
    TKLTimestamp();
};
using TKLTimestampList = std::vector<TKLTimestamp>;

// One version of a price table with its rates and day rules.
class TKLPricetable {
public:
    QString pricetable_nr;
    QString pricetable_id_nr;
    QString pricetablename;
    QString pricetablenameextended;   // BuildPricetableNameExtended
    QString extendedinfo;             // not filled
    bool active = false;
    bool dayfactorsactive = false;
    int currency_lcid = 0;
    float discountpercentage = 0;
    TDateTime date_valid_from = 0;   // 0 = open
    TDateTime date_valid_to = 0;     // 0 = open
    QString workgroup_nr;
    QString comment;
    std::vector<std::unique_ptr<TKLPricegroupRate>> PricegroupRates;
    std::vector<TKLPricetableDay> Days;   // by weekday_start, then date_fromtime

    // Reads the rates of the version's active price groups (by group name) and
    // the active day rules; true when read. Database errors raise.
    bool ReadPricegroupRatesFromDatabase(TKLADConnection *adc);
    bool ReadDaysFromDatabase(TKLADConnection *adc);

    // Whether the version is valid on the day of the date (bounds inclusive,
    // 0 open); `active` is not looked at.
    bool IsValidOn(TDateTime itemdate) const;
    // The first rule covering the weekday and time; nullptr when day factors are off.
    const TKLPricetableDay *FindDay(TDateTime itemdatetime) const;
    // That rule's factor; 1.0 without one.
    float FindDayFactor(TDateTime itemdatetime) const;
    // The first rule of the weekday in list order that starts at or after the
    // time of day and ends after it (whatever dayfactorsactive says); nullptr
    // when none.
    const TKLPricetableDay *FindNextDayFactor(TDateTime itemdatetime) const;
    // The covering rule's description; empty without one.
    void GetDayExtendedInfo(QString &text, TDateTime itemdatetime) const;
    const TKLPricegroupRate *FindPricegroupRateByNr(const QString &pricegrouprateNr) const;
    const TKLPricegroupRate *FindPricegroupRateByPricegroupNr(const QString &pricegroupNr) const;
    // The price group's rate with the day factor; 0 without a rate for the group.
    Currency PricePerUnitWithFactor(const QString &pricegroupNr, TDateTime itemdatetime) const;
    // Appends the parts of [fromTime, tillTime) cut at the day-rule boundaries
    // to `parts` (none: the parts are made and dropped). Always true.
    bool SplitTimestampByDayFactors(TKLTimestampList *parts, TDateTime fromTime, TDateTime tillTime,
                                    int minutesPause) const;
};

// The price tables of the process: every live version (in the order of name,
// then valid-from date) and the active price groups (by name).
class TKLPricetables {
public:
    std::vector<std::unique_ptr<TKLPricetable>> Pricetables;
    std::vector<TKLPricegroup> Pricegroups;

    // Reads all versions with their rates and day rules and the active price
    // groups, and then replaces the lists whole; true when both were read.
    // Database errors raise and leave the lists as they were.
    bool ReadFromDatabase(TKLADConnection *adc = nullptr);

    // The active version of the identity valid on the day of the date; nullptr when none.
    const TKLPricetable *FindPricetableById(const QString &pricetableIdNr, TDateTime itemdate) const;
    // The price group's rate in the version valid on the date, active or not;
    // nullptr when that version has no rate for it or there is no version.
    const TKLPricegroupRate *FindPricegroupRateById(const QString &pricetableIdNr, const QString &pricegroupNr,
                                                    TDateTime itemdate) const;
    const TKLPricegroup *FindPricegroupByNr(const QString &pricegroupNr) const;
    // The covering rule of the version valid on the date; nullptr without
    // version, with day factors off or without rule.
    const TKLPricetableDay *FindDay(const QString &pricetableIdNr, TDateTime itemdatetime) const;
    float FindDayFactor(const QString &pricetableIdNr, TDateTime itemdatetime) const;
    void GetDayExtendedInfo(const QString &pricetableIdNr, QString &text, TDateTime itemdatetime) const;
    // Cuts [fromTime, tillTime) with the version valid on fromTime; false when
    // there is none or its day factors are off.
    bool SplitTimestampByDayFactors(TKLTimestampList *parts, const QString &pricetableIdNr, TDateTime fromTime,
                                    TDateTime tillTime, int minutesPause) const;
    // Splits the stored time entry at the day-rule boundaries of its project's
    // price table (hierarchy on, the version valid on its day): the entry keeps
    // its key for the first part, every further part becomes a new entry with
    // the entry's other values; each part gets the pause divided by the number
    // of parts (remainder dropped) and the whole minutes of its span less that
    // pause. All parts are written in one transaction, then announced. True
    // when the entry was split into two or more parts; false, writing nothing,
    // for an unreadable entry, no valid table, day factors off, one part, or a
    // failed write. Database errors raise (after the rollback).
    bool SplitTimestampByDayFactorsDB(const QString &times_nr, TKLTimestampList *parts = nullptr) const;

    // Indexes the versions by identity for the lookups; ReadFromDatabase does
    // it. Lists filled by hand may call it; lookups over lists changed since
    // the last index search the whole list in its order.
    void IndexPricetables();

private:
    const TKLPricetable *findValid(const QString &pricetableIdNr, TDateTime itemdate, bool activeOnly) const;
    // The versions of each identity in list order, and the list it was made for.
    QHash<QString, std::vector<const TKLPricetable *>> m_byId;
    const void *m_indexedData = nullptr;
    size_t m_indexedSize = 0;
};

// ---- the process-wide instance

// The process-wide price tables (from the start-up factory); nullptr outside
// KLFuncsInitialize .. KLFuncsFinalize or when the factory was not installed.
TKLPricetables *KLPricetables();
// Installs the price engine into the start-up factory, the reload hook
// (KLReadPricetables) and the price-table lookups of the currency routines.
// Every program that prices bookings calls it once before KLFuncsInitialize.
void KLInstallPricetables();
// Re-reads the process-wide price tables; false without them.
bool ReloadPricetables(TKLADConnection *adc = nullptr);

// ---- lookups over the process-wide instance

bool FindPricegroup(const QString &pricegroupNr, const TKLPricegroup *&pricegroup);
// Found: valid and active on the date.
bool FindPricetable(const QString &pricetableIdNr, const TKLPricetable *&pricetable, TDateTime itemdate);
// The version key valid on the date; empty when none.
void GetValidPricetableNr(const QString &pricetableIdNr, QString &pricetableNr, TDateTime itemdate);
bool FindPricegroupRate(const QString &pricetableIdNr, const QString &pricegroupNr,
                        const TKLPricegroupRate *&rate, TDateTime itemdate);
// The rate of the price group: billing unit, currency and the price per unit
// with the day factor and the discount of its table. False (nothing set)
// without a rate. Without its table: factor 1, no discount, system currency.
bool GetPricegroupRateInfo(const QString &pricetableIdNr, const QString &pricegroupNr, int &billingUnit,
                           QString &pricegroupName, int &currencyLcid, Currency &pricePerUnit,
                           TDateTime itemdatetime);
bool GetPricegroupRatePrice(const QString &pricetableIdNr, const QString &pricegroupNr, int &billingUnit,
                            int &currencyLcid, Currency &pricePerUnit, TDateTime itemdatetime);
// Empty key: empty; an active price group: its name; else "[unbekannt]" with
// the marker, empty without.
void GetPricegroupName(const QString &pricegroupNr, bool unknownMarker, QString &name);
// Empty key: empty; the version valid and active on the date: its name (the
// extended one when asked); else "[unbekannt]".
void GetPricetableName(const QString &pricetableIdNr, bool extended, QString &name, TDateTime itemdate);
// The covering rule's description; the text is left as it is without a valid table.
void GetPricetableDayInfo(const QString &pricetableIdNr, QString &text, TDateTime itemdatetime);
// currency_lcid of the version valid today; -1 when none.
int GetPricetableCurrency(const QString &pricetableIdNr);

// ---- the price table of a project or client (reads the database)

// The project's table key; with the hierarchy the parent project's, the
// client's (client module on) and the system default's (only while a version
// of it is valid today) in turn. An empty project key (or one that is no GUID
// key) leaves the key as it is; no table at all gives the empty text.
void GetPricetableNrOfProject(const QString &projectNr, bool hierarchy, QString &pricetableIdNr,
                              TKLADConnection *adc = nullptr);
// The client's table key (client module on, set key); with the hierarchy the
// system default when the client has none.
void GetPricetableNrOfClient(const QString &clientNr, bool hierarchy, QString &pricetableIdNr,
                             TKLADConnection *adc = nullptr);
// The version valid today of the project's table (hierarchy as asked); nullptr when none.
const TKLPricetable *GetPricetableOfProject(const QString &projectNr, bool hierarchy,
                                            TKLADConnection *adc = nullptr);
// The extended name of the project's table (today); with the source flag
// " (von Hauptprojekt)", " (von Kunde)" or " (von System)" where it came from.
void GetPricetableNameOfProject(const QString &projectNr, bool hierarchy, bool withSource, QString &name,
                                TKLADConnection *adc = nullptr);
// The first set key of project, parent project and client; else the system default.
void GetPricetableNrFromKeys(const QString &clientKey, const QString &parentKey, const QString &projectKey,
                             QString &pricetableIdNr);
// The same from the current row's "project_pricetable_id_nr",
// "parentproject_pricetable_id_nr" and "client_pricetable_id_nr" (missing fields skipped).
void KLGetPricetableNrFromHierarchy(TKLADQuery &row, QString &pricetableIdNr);
void GetPricetableNameFromKeys(const QString &clientKey, const QString &parentKey, const QString &projectKey,
                               QString &name);
int GetPricetableCurrencyFromKeys(const QString &clientKey, const QString &parentKey, const QString &projectKey);
int GetPricetableCurrencyFromHierarchy(TKLADQuery &row);

// The description of one stored day rule; empty for an empty key, a key that
// is no GUID key or a missing row.
void GetPricetableDayInfoByNr(const QString &pricetabledayNr, QString &text, TKLADConnection *adc = nullptr);
// True when another table identity's current live version already has the name.
bool IsPricetableNameUsed(const QString &pricetablename, const QString &pricetableIdNr,
                          TKLADConnection *adc = nullptr);

// ---- texts

// "Mo.-Fr. / 18:00:00-22:00:00 / x1,25"; "Feiertag" for weekday 0; a till
// time of 0 is 24:00; from 0 gives "bis " and the till time.
void BuildDayExtendedInfo(int weekdayStart, int weekdayEnd, QString &text, double factor, TDateTime tillTime,
                          TDateTime fromTime);
// "Standard [€,ab 01.01.2026,-10%]".
void BuildPricetableNameExtended(int currencyLcid, const QString &name, QString &text, double discountPercentage,
                                 TDateTime validTo, TDateTime validFrom);

// ---- picker SQL

// The active price tables, with a date only those valid on it; in workgroup
// mode only the tables of no workgroup or of the signed-in user's workgroups.
void BuildPricetableSQL(QString &sql, TDateTime itemdate);
// The active price groups; with a set table key only those with a rate in a
// live version of it; the workgroup condition as above. The user key does not
// narrow the list. A table key that is no GUID key adds nothing.
void BuildPricegroupSQL(const QString &pricetableIdNr, const QString &userNr, QString &sql);
// The same; with a day other than 0 only the groups with a rate in an active
// version of the table valid on that day.
void BuildPricegroupSQL(const QString &pricetableIdNr, const QString &userNr, QString &sql, TDateTime validOn);

} // namespace kl
