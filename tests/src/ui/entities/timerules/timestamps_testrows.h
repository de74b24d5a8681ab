#pragma once
// Rows of the time-entry list's statement made by hand, the session of a
// plain user (security level 2) on 14.03.2024, and the filter of a new list:
// the inputs of the node builder, the sums and the cell texts.

#include "kl_datetime.h"
#include "timestampsfilter.h"
#include "timestampsquery.h"
#include "timestampsreader.h"
#include "timestampsrow.h"

#include <QString>

namespace kl::test {

inline const QString kTsNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kTsUserA = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
inline const QString kTsUserB = QStringLiteral("{7A000000-0000-4000-8000-00000000000B}");
inline const QString kTsClient = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
inline const QString kTsProject = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
inline const QString kTsSubProject = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
inline const QString kTsTask = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
inline const QString kTsArchive = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");

// The n-th entry key.
inline QString tsEntryKey(int n) { return QStringLiteral("{70000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// A finished entry of user A on the main project "Alpha" of client "Kunde",
// 7 minutes from 08:00 on 14.03.2024, billed internally and externally at
// 100,00 per 15 minutes from the project, in euros.
inline TKLTimestampRow tsRow(int n)
{
    TKLTimestampRow r;
    r.times_nr = tsEntryKey(n);
    r.user_nr = kTsUserA;
    r.firstname = QStringLiteral("Anna");
    r.lastname = QStringLiteral("Albers");
    r.project_nr = kTsProject;
    r.parent_project_nr = kTsProject;
    r.projectname = QStringLiteral("Alpha");
    r.mainprojectname = QStringLiteral("Alpha");
    r.client_nr = kTsClient;
    r.clientname = QStringLiteral("Kunde");
    r.todo_nr = kTsNone;
    r.FromTime = EncodeDateTime(2024, 3, 14, 8, 0, 0);
    r.TillTime = EncodeDateTime(2024, 3, 14, 8, 7, 0);
    r.itemdate = EncodeDate(2024, 3, 14);
    r.MinutesNeeded = 7;
    r.accountmode = 2;
    r.state = 0;
    r.GetPriceFrom = 0;
    r.BillingUnit = 15;
    r.PricePerBillingUnit = 1000000;   // 100,00
    r.BillingUnitUser = 60;
    r.PricePerBillingUnitInternalUser = 600000;   // 60,00 an hour
    r.currency_lcid = 1031;
    r.pricegroup_nr = kTsNone;
    r.activity_nr = kTsNone;
    r.icon = 42;
    return r;
}

// A plain user with security level 2, several users, today 14.03.2024.
inline TKLTimestampsSession tsSession()
{
    TKLTimestampsSession s;
    s.userNr = kTsUserA;
    s.securityLevel = 2;
    s.today = EncodeDate(2024, 3, 14);
    s.databaseType = 3;
    return s;
}

// The list of the rows under a grouping, with or without the user level.
inline TKLTimestampsList tsListOf(const std::vector<TKLTimestampRow> &rows,
                                  TqvKLTreeTimestampsGroupBy groupBy = klgbtsNone, bool byUser = false)
{
    TKLTimestampsFilter filter;
    filter.GroupBy = groupBy;
    filter.GroupByUser = byUser;
    TKLTimestampsList list;
    KLFillTimestampList(list, rows, filter, tsSession());
    return list;
}

} // namespace kl::test
