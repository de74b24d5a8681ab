// The statements of the project dialog's own pick lists.

#include "projecteditlists.h"

#include "guidkeys.h"

namespace kl {

// No trailing blanks are needed in the lines, since text() joins them with line breaks and a line
// break separates SQL words just as well.
TKLProjectEditListSQL KLProjectEditWorkgroupListSQL()
{
    TKLProjectEditListSQL sql;
    sql.lines = {QStringLiteral("select groupname, workgroup_nr from workgroups"),
                 QStringLiteral("where storniert is null order by groupname")};
    sql.displayField = QStringLiteral("groupname");
    sql.keyField = QStringLiteral("workgroup_nr");
    return sql;
}

TKLProjectEditListSQL KLProjectEditProjecttypeSQL(const QString &workgroup_nr, bool perWorkgroup)
{
    TKLProjectEditListSQL sql;
    sql.displayField = QStringLiteral("typename");
    sql.keyField = QStringLiteral("projecttype_nr");
    // All three conditions must hold. With perWorkgroup set but a key that fails either check, the
    // else branch lists every active type rather than none.
    if (perWorkgroup && IsGUIDSet(workgroup_nr) && KLIsGuidKeyText(workgroup_nr)) {
        // An exists test instead of a join keeps each type to one row, even if the workgroup has
        // the same type assigned twice.
        sql.lines = {QStringLiteral("select p.projecttype_nr, p.icon, p.typename from projecttypes p"),
                     QStringLiteral("where p.storniert is null and p.active <> 0 and exists (select 1 from"),
                     QStringLiteral("workgroupprojecttypes w where w.projecttype_nr = p.projecttype_nr"),
                     QStringLiteral("and w.workgroup_nr = :p_workgroup and w.storniert is null)"),
                     QStringLiteral("order by p.typename")};
        // The name must match :p_workgroup in the statement; the other branch has no placeholder
        // and leaves params empty.
        sql.params = {{QStringLiteral("p_workgroup"), workgroup_nr}};
    } else {
        sql.lines = {QStringLiteral("select projecttype_nr, icon, typename from projecttypes"),
                     QStringLiteral("where storniert is null and active <> 0 order by typename")};
    }
    return sql;
}

} // namespace kl
