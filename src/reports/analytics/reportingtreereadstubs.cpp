// First plain forms of the trees' statement and read: no statement, the
// framework's read, no single report item read again.
#include "reportingtree.h"

namespace kl {

QString TqvKLTreeReporting::BuildSQL() { return QString(); }
QString TqvKLTreeReporting::GetSQLSortOrder() { return QString(); }
bool TqvKLTreeReporting::Read(const QString &guid_nr) { return TqvKLCustomTree::Read(guid_nr); }
PVirtualNode TqvKLTreeReporting::AddReportItemEntry(const QString &, bool, bool, bool) { return nullptr; }

QString TqvKLTreeReportingAnalytics::BuildSQL() { return QString(); }
QString TqvKLTreeReportingAnalytics::GetSQLSortOrder() { return QString(); }
bool TqvKLTreeReportingAnalytics::Read(const QString &guid_nr) { return TqvKLCustomTree::Read(guid_nr); }
PVirtualNode TqvKLTreeReportingAnalytics::AddReportItemEntry(const QString &, bool, bool, bool) { return nullptr; }

} // namespace kl
