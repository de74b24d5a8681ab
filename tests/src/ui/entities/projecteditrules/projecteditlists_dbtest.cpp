// The statements of the project dialog's own pick lists on every test
// server: the live workgroups by name, the active project types, and in
// workgroup mode with project types per workgroup those of the workgroup.

#include "projectedit_dbfixture.h"

#include "kl_qstringprint.h"
#include "projecteditlists.h"

namespace kl::test {
namespace {

class ProjectEditListsDb : public ProjectEditDbTest {
protected:
    // The list's rows as "display|key", in order.
    QStringList rows(const TKLProjectEditListSQL &sql)
    {
        QStringList out;
        auto q = KLDBOpenSQLParams(sql.text(), sql.params, false, main);
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(sql.displayField).AsString() + u'|' + q->FieldByName(sql.keyField).AsString().toUpper();
        return out;
    }
};

TEST_F(ProjectEditListsDb, WorkgroupsAreTheLiveOnesByName)
{
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault, storniert) "
                        "values (?, 'Alt', 0, :utcnow)"),
         {projectEditKey(2, 9)});
    // the fixture's two among the built-in ones, by name; the cancelled one left out
    QStringList listed = rows(KLProjectEditWorkgroupListSQL());
    const QStringList ours{QStringLiteral("Bau|") + kPeWgBau, QStringLiteral("Planung|") + kPeWgPlanung};
    listed.removeIf([&](const QString &row) { return !ours.contains(row) && !row.startsWith(u"Alt|"); });
    EXPECT_EQ(listed, ours);
}

TEST_F(ProjectEditListsDb, ProjectTypesFollowTheWorkgroupWhenAssignedPerWorkgroup)
{
    const QString halle = projectEditKey(3, 22);
    const QString inactive = projectEditKey(3, 23);
    exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active) values (?, 'Halle', 3, 1)"),
         {halle});
    exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active) values (?, 'Alt', 3, 0)"),
         {inactive});
    exec(QStringLiteral("insert into workgroupprojecttypes (workgroupprojecttype_nr, projecttype_nr, workgroup_nr) "
                        "values (?, ?, ?)"),
         {projectEditKey(3, 31), halle, kPeWgPlanung});
    struct Case {
        const char *name;
        QString workgroup;
        bool perWorkgroup;
        QStringList expected;
    };
    const QStringList all{QStringLiteral("Bauprojekt|") + kPeType, QStringLiteral("Halle|") + halle};
    const Case cases[] = {
        {"global types", kPeWgPlanung, false, all},
        {"the types of \"Planung\"", kPeWgPlanung, true, {QStringLiteral("Halle|") + halle}},
        {"\"Bau\" has none", kPeWgBau, true, {}},
        {"no workgroup: all", QString(), true, all},
        {"not a key: all", QStringLiteral("x' or 1=1 --"), true, all},
    };
    // the fixture's types among the built-in ones
    const QStringList ours{kPeType, halle, inactive};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed = rows(KLProjectEditProjecttypeSQL(c.workgroup, c.perWorkgroup));
        listed.removeIf([&](const QString &row) { return !ours.contains(row.section(u'|', 1)); });
        EXPECT_EQ(listed, c.expected);
    }
}

} // namespace
} // namespace kl::test
