#pragma once
// Price tables built in memory for the tests of the price engine: versions,
// rates and day rules from short descriptions, and the process-wide instance
// for the lookups (installed for the lifetime of the object).

#include "klfuncs_startup.h"
#include "pricetables.h"

#include <QString>
#include <QVariantList>

namespace kl::test {

// "HH:MM" as a time of day; "00:00" as till time becomes 24:00 as the loader makes it.
inline TDateTime timeOfDay(const char *hhmm, bool till = false)
{
    const QString t = QString::fromLatin1(hhmm);
    const TDateTime v = EncodeTime(t.left(2).toInt(), t.mid(3, 2).toInt(), 0);
    return till && v == 0 ? TDateTime(1.0) : v;
}

inline void addRule(TKLPricetable &table, int from, int to, const char *fromTime, const char *tillTime, float factor)
{
    TKLPricetableDay day;
    day.pricetable_nr = table.pricetable_nr;
    day.weekday_start = from;
    day.weekday_end = to;
    day.date_fromtime = timeOfDay(fromTime);
    day.date_tilltime = timeOfDay(tillTime, true);
    day.factor = factor;
    day.active = true;
    BuildDayExtendedInfo(from, to, day.extendedinfo, factor, day.date_tilltime, day.date_fromtime);
    table.Days.push_back(day);
}

inline TKLPricegroupRate &addRate(TKLPricetable &table, const QString &group, Currency price, int unit,
                                  const QString &name = QString())
{
    auto rate = std::make_unique<TKLPricegroupRate>();
    rate->pricetable = &table;
    rate->pricetable_nr = table.pricetable_nr;
    rate->pricegroup_nr = group;
    rate->pricegroupname = name;
    rate->active = true;
    rate->priceperunit = price;
    rate->billingunit = unit;
    table.PricegroupRates.push_back(std::move(rate));
    return *table.PricegroupRates.back();
}

inline std::unique_ptr<TKLPricetable> version(const QString &id, const QString &nr, TDateTime from, TDateTime to,
                                              bool active = true, bool dayfactors = true, float discount = 0)
{
    auto t = std::make_unique<TKLPricetable>();
    t->pricetable_id_nr = id;
    t->pricetable_nr = nr;
    t->pricetablename = QStringLiteral("T");
    t->date_valid_from = from;
    t->date_valid_to = to;
    t->active = active;
    t->dayfactorsactive = dayfactors;
    t->discountpercentage = discount;
    return t;
}

// The rules of version V1 of the table T1.
inline void addT1Rules(TKLPricetable &table)
{
    addRule(table, 1, 5, "07:00", "19:00", 1.0f);
    addRule(table, 1, 5, "19:00", "00:00", 1.5f);
    addRule(table, 6, 7, "00:00", "00:00", 2.0f);
}

// Writes the version "Standard 2026" (valid from 01.01.2026, currency 1031) of
// a price table and the active price group "Beratung"; `exec` runs a statement
// with its values on the test connection.
template <class Exec>
void writeStandardPricetable(Exec exec, const QString &table, const QString &version, const QString &group,
                             bool dayFactors)
{
    exec(QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, "
                        "dayfactorsactive, discountpercentage, currency_lcid, date_valid_from) values "
                        "(?, ?, 'Standard 2026', 1, ?, 0, 1031, ?)"),
         QVariantList{version, table, dayFactors ? 1 : 0, EncodeDate(2026, 1, 1).toQDateTime()});
    exec(QStringLiteral("insert into pricegroups (pricegroup_nr, pricegroupname, pricegroupid, active) values "
                        "(?, 'Beratung', 1, 1)"),
         QVariantList{group});
}

// The process-wide price tables for the lifetime of the object (the caches
// are made when they do not exist yet and freed again at the end).
class ScopedProcessPricetables {
public:
    ScopedProcessPricetables()
    {
        KLInstallPricetables();
        m_started = !KLFuncsInitialized();
        if (m_started)
            KLFuncsInitialize();
        else if (!KLCaches().Pricetables)
            KLCaches().Pricetables = std::make_shared<TKLPricetables>();
    }
    ~ScopedProcessPricetables()
    {
        if (m_started)
            KLFuncsFinalize();
    }
    TKLPricetables &tables() { return *KLPricetables(); }

private:
    bool m_started = false;
};

} // namespace kl::test
