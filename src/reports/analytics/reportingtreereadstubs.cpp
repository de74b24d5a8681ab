// First plain forms of the project tree's statement and read: no statement,
// the framework's read, no single report item read again.
#include "reportingtree.h"

namespace kl {

QString TqvKLTreeReportingAnalytics::BuildSQL() { return QString(); }
QString TqvKLTreeReportingAnalytics::GetSQLSortOrder() { return QString(); }
bool TqvKLTreeReportingAnalytics::Read(const QString &guid_nr) { return TqvKLCustomTree::Read(guid_nr); }
PVirtualNode TqvKLTreeReportingAnalytics::AddReportItemEntry(const QString &, bool, bool, bool) { return nullptr; }

} // namespace kl
