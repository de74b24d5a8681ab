#pragma once
// The parts of the SELECT the invoice and the quote list build alike: whole
// days as bound values, the literal "contains" of a search text, the three
// masters (client, project, main project with its direct sub-projects), the
// search text (the name contains it or the number is it) or a part of the
// number, the record visibility, the date range of a date filter, and the
// session of the signed-in user. Every value is bound (a key that is no GUID
// matches no row); `alias` is the list's table alias ("iv", "q"), `prefix`
// starts the names of its bound values.

#include "invoicelistquery.h"
#include "listsqlbuild.h"

namespace kl {

// The day (its time cut off) as the statements bind it.
QVariant KLListDayValue(TDateTime day);
// "column contains the text" without regard to case, matched literally.
QString KLListContainsCondition(TKLListSqlBuild &b, const QString &column, const QString &text, const QString &name,
                                int databaseType);
// The client master, else nothing; the main project (its own rows and those
// of its direct sub-projects), else the project.
void KLListMasterConditions(TKLListSqlBuild &b, const QString &alias, const QString &client_nr,
                            const QString &project_nr, const QString &parentProject_nr, const QString &prefix);
// A search text: the name contains it or the number is it (both without
// regard to case); without one, a part of the number.
void KLListSearchConditions(TKLListSqlBuild &b, const QString &nameColumn, const QString &numberColumn,
                            const QString &text, const QString &numberPart, const QString &prefix, int databaseType);
// The record visibility: all with the right to see all, the clients of the
// user's workgroups with that right, else the rows the user created.
void KLListVisibilityCondition(TKLListSqlBuild &b, TqvKLVisibilityMode mode, const TKLInvoicesSession &session,
                               const QString &alias, const QString &prefix);
// The range of a date filter from the session's today (the stored range for
// klfdDateUserdefined), in whole days.
void KLListDateRange(TqvKLTreeFilterDate filterDate, TDateTime storedFrom, TDateTime storedTill, TDateTime now,
                     TDateTime &from, TDateTime &till);
// The signed-in user on the main connection with the list's two visibility
// rights, now from the clock.
TKLInvoicesSession KLCurrentListSession(const QString &visibleAllRight, const QString &visibleWorkgroupRight);

} // namespace kl
