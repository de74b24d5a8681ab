// The default price groups, price tables, rates and day rules of a new database.

#include "pricedefaults.h"

#include "dbexec.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kl_datetime.h"
#include "sqlmacros.h"
#include "waitcursorscope.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace kl {

namespace {

struct TPricegroupRow {
    const char16_t *nr;
    const char16_t *name;
    int perUnit;
    int perDay;
};

// In the order of insertion (which sets pricegroupid 1..9).
const TPricegroupRow kPricegroups[] = {
    {u"{09A384F6-B273-4D18-A575-C65984B09EB3}", u"Standard", 80, 800},
    {u"{1BDF46A8-12C9-4E40-B519-1F5AA7CFD4D7}", u"Verwaltung", 80, 800},
    {u"{361BFA7C-C4FB-4D2C-BC63-2160F4C91848}", u"Geschäftsführer", 120, 1200},
    {u"{537F7F44-0E58-496D-A798-BFA8BAF45BAA}", u"Techniker", 80, 800},
    {u"{C4A29D29-7BBE-4E0F-92DB-43795EF9C95C}", u"Ingenieur", 80, 800},
    {u"{B59C1C87-7217-4EDA-8CD6-2E6C8F1E713A}", u"Entwickler", 80, 800},
    {u"{1B07129B-5D9A-4EB5-8A97-CEA37C7C7FA2}", u"Zeichner", 80, 800},
    {u"{BD68F7C6-0BDC-427E-B21B-721EBD9F4FC2}", u"Supporter", 60, 600},
    {u"{9E1EEB74-6B05-429A-9779-327B0E2FE366}", u"Notfall", 160, 1600},
};

// The rates are written in this order of the groups above.
const int kRateOrder[] = {0, 2, 1, 3, 4, 5, 6, 7, 8};

struct TDayRow {
    const char16_t *nr;
    int weekdayStart;
    int weekdayEnd;
    int fromHour;
    int tillHour;
    double factor;
};

struct TPricetableRow {
    const char16_t *nr;
    const char16_t *name;
    int currencyLcid;
    int discount;
    bool fromSet;   // valid from 1 January 2005, else open
    QList<TDayRow> days;
};

const TPricetableRow &table(int i)
{
    static const TPricetableRow rows[] = {
        {u"{99C69EC8-03ED-4074-904B-8A59BF9ED382}", u"Basispreise", 0, 0, true,
         {{u"{3E9DC9C3-69F9-4BFE-BA08-F4061C214BFF}", 1, 5, 6, 18, 1.0},
          {u"{A7999008-9D6E-4F38-867F-691F2F3880F0}", 1, 5, 18, 22, 1.25},
          {u"{920BCC63-A5D8-4F64-8A41-9183C69D461D}", 1, 5, 22, 6, 1.5},
          {u"{9893BEBB-F5BC-4192-8C66-97B23198FF63}", 6, 6, 0, 0, 1.5},
          {u"{E1CD4908-A1EF-436B-B673-E7A810DD1546}", 7, 7, 0, 0, 2.0},
          {u"{A6915ABF-B9AE-4E02-9465-49A84D737C8D}", 0, 0, 0, 0, 2.0}}},
        {u"{F8AD7266-9651-4D9B-AB8A-DC222564CC25}", u"Basispreise Schweiz", 2055, 0, true,
         {{u"{ECC27155-5A99-4469-B6FD-89830FDE8102}", 1, 5, 6, 18, 1.0},
          {u"{F3F1BA10-C4EB-44A6-8D97-75383D3BC508}", 1, 5, 18, 22, 1.25},
          {u"{931299BD-A4DB-4956-B960-D06C969D4671}", 1, 5, 22, 6, 1.5},
          {u"{33DF2659-87FD-4A73-B733-E73799F6D0B7}", 6, 7, 0, 0, 2.0},
          {u"{9958E59F-D886-4BF7-A622-A08C29E84DDF}", 0, 0, 0, 0, 2.0}}},
        {u"{6C8CA9BE-9724-4F28-BE3E-27559B914B8C}", u"Basispreise Österreich", 3079, 5, false,
         {{u"{BABCF97E-1982-4C93-A26A-891A480813BD}", 1, 5, 6, 18, 1.0},
          {u"{55FE3EAA-F191-4607-A6DC-2D02D0337EBF}", 1, 5, 18, 22, 1.25},
          {u"{49C19CDF-7A32-4A75-9D08-B8E87C23D982}", 1, 5, 22, 6, 1.5},
          {u"{4CE5D0D5-A166-4D7C-A393-36B0FC0B6B0F}", 6, 7, 0, 0, 2.0},
          {u"{BFC62476-7B66-4E53-ADD8-756D150E8F7F}", 0, 0, 0, 0, 2.0}}},
        {u"{A8929C82-342B-4954-9927-90C4341F466F}", u"Basispreise U.S.", 1033, 15, false,
         {{u"{2C50F7FA-21A3-4144-9296-71C944CDE981}", 1, 5, 6, 18, 1.0},
          {u"{A1E64CE7-C942-41C8-8C13-BFD098D98B51}", 1, 5, 18, 22, 1.25},
          {u"{D1147D8C-620E-4DD3-B42C-CF61007C7D79}", 1, 5, 22, 6, 1.5},
          {u"{77D57DC0-DE92-4DBB-B07D-CCD0379030A5}", 6, 7, 0, 0, 2.0},
          {u"{4AF7C871-BC6D-49B9-84D5-8CF446454A6D}", 0, 0, 0, 0, 2.0}}},
    };
    return rows[i];
}

bool exec(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLValues(sql, values, false, nullptr, adc);
}

// The keys (the columns of each row joined, in upper case) the statement
// reads; none when it cannot be read (then the inserts that follow fail
// quietly).
QSet<QString> presentKeys(TKLADConnection *adc, const QString &sql)
{
    QSet<QString> keys;
    try {
        auto q = KLDBOpenSQL(sql, false, adc);
        for (q->First(); q && !q->Eof(); q->Next()) {
            QStringList parts;
            for (int i = 0; i < q->FieldCount(); ++i)
                parts << q->Fields(i).AsString().toUpper();
            keys.insert(parts.join(u'|'));
        }
    } catch (const EDBEngineError &) {
        keys.clear();
    }
    return keys;
}

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

bool CreateDefaultPriceData(TKLADConnection *adc)
{
    WaitCursorScope wait;

    // Each row is written unless it is there (a group, a table and a day rule
    // by its key, a rate by its table and group), so a run that stopped half-way
    // is completed by the next one. A group's id counts the groups before it
    // that are there, whether this run wrote them or an earlier one.
    // What is there is read once per kind; what this run writes counts as
    // there from then on.
    QSet<QString> groupsThere = presentKeys(adc, QStringLiteral("select pricegroup_nr from pricegroups"));
    QSet<QString> tablesThere = presentKeys(adc, QStringLiteral("select pricetable_nr from pricetables"));
    QSet<QString> ratesThere =
        presentKeys(adc, QStringLiteral("select pricetable_nr, pricegroup_nr from pricegrouprates"));
    QSet<QString> daysThere = presentKeys(adc, QStringLiteral("select pricetableday_nr from pricetabledays"));
    const auto there = [](QSet<QString> &keys, const QString &key, const std::function<bool()> &write) {
        if (keys.contains(key.toUpper()))
            return true;
        if (!write())
            return false;
        keys.insert(key.toUpper());
        return true;
    };

    int groups = 0;
    for (const TPricegroupRow &g : kPricegroups) {
        if (there(groupsThere, text(g.nr), [&] {
                return exec(adc,
                            QStringLiteral("INSERT INTO pricegroups (pricegroup_nr,pricegroupname,pricegroupid,active,"
                                           "workgroup_nr,lastchange,date_created,creator_nr) values(?,?,?,1,"
                                           ":emptyguid, :utcnow,:now,:emptyguid)"),
                            {text(g.nr), text(g.name), groups + 1});
            }))
            ++groups;
    }

    // Every table stays valid until someone closes it: a fixed end would leave a
    // new database without prices from that day on. An open bound is NULL, as
    // the objects write it, so that every server reads it as open.
    const QString validTo = QStringLiteral("NULL");
    for (int t = 0; t < 4; ++t) {
        const TPricetableRow &pt = table(t);
        const QString validFrom = pt.fromSet ? KLDBDateTimeToSQL(EncodeDate(2005, 1, 1)) : QStringLiteral("NULL");
        const QString tableNr = text(pt.nr);
        if (!there(tablesThere, tableNr, [&] {
                return exec(adc,
                            QStringLiteral("INSERT INTO pricetables (pricetable_id_nr, pricetable_nr, active,"
                                           "lastchange, date_created, pricetablename, currency_lcid, workgroup_nr,"
                                           "discountpercentage,date_valid_from,date_valid_to,creator_nr,"
                                           "dayfactorsactive)  VALUES(?,?,1,:utcnow,:now,?,?,:emptyguid,?,%1,%2,"
                                           ":emptyguid,0) ")
                                .arg(validFrom, validTo),
                            {tableNr, tableNr, text(pt.name), pt.currencyLcid, pt.discount});
            }))
            continue;   // a table that is not there gets no rates and rules
        for (int r : kRateOrder) {
            const TPricegroupRow &g = kPricegroups[r];
            there(ratesThere, tableNr + u'|' + text(g.nr), [&] {
                return exec(adc,
                            QStringLiteral("INSERT INTO pricegrouprates (pricegrouprate_nr,pricetable_nr,"
                                           "pricegroup_nr,PricePerUnit,BillingUnit,PricePerDay,lastchange,"
                                           "date_created,creator_nr)  values(?,?,?,?,?,?, :utcnow,:now,:emptyguid)"),
                            {NewGuidString(), tableNr, text(g.nr), g.perUnit, 60, g.perDay});
            });
        }
        for (const TDayRow &d : pt.days) {
            there(daysThere, text(d.nr), [&] {
                return exec(adc,
                            QStringLiteral("INSERT INTO pricetabledays (pricetableday_nr,pricetable_nr,"
                                           "weekday_start,weekday_end,date_fromtime,date_tilltime,factor,"
                                           "lastchange,date_created,creator_nr) values(?,?,?,?,%1,%2,%3, "
                                           ":utcnow,:now,:emptyguid)")
                                .arg(KLDBDateTimeToSQL(EncodeTime(d.fromHour, 0, 0, 0)),
                                     KLDBDateTimeToSQL(EncodeTime(d.tillHour, 0, 0, 0)), KLDBFloatToSQL(d.factor)),
                            {text(d.nr), tableNr, d.weekdayStart, d.weekdayEnd});
            });
        }
    }
    return true;
}

bool CreateDefaultPricegroupsAndTables(TKLADConnection *adc)
{
    return CreateDefaultPriceData(adc);
}

} // namespace kl
