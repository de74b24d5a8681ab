// The project-type box of the assignment lists' filter panel on every test
// server: only live, active types that a live project uses, by name.
#include "projectassignfilterrules.h"

#include "projectsassign_dbfixture.h"

#include "kladquery.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ProjectAssignTypeComboDbTest : public ProjectsAssignDb {
protected:
    void addType(const QString &key, const QString &name, int active, bool cancelled)
    {
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active) values (?, ?, 3, ?)"),
             {key, name, active});
        if (cancelled)
            exec(QStringLiteral("update projecttypes set storniert = :now where projecttype_nr = ?"), {key});
    }
    void useType(const QString &project, const QString &type)
    {
        exec(QStringLiteral("update projects set projecttype_nr = ? where project_nr = ?"), {type, project});
    }
};

TEST_F(ProjectAssignTypeComboDbTest, ListsTheLiveActiveTypesOfLiveProjectsByName)
{
    const QString zimmerei = QStringLiteral("{AF100000-0000-4000-8000-000000000001}");
    const QString ausbau = QStringLiteral("{AF100000-0000-4000-8000-000000000002}");
    const QString unused = QStringLiteral("{AF100000-0000-4000-8000-000000000003}");
    const QString inactive = QStringLiteral("{AF100000-0000-4000-8000-000000000004}");
    const QString gone = QStringLiteral("{AF100000-0000-4000-8000-000000000005}");
    const QString ofCancelled = QStringLiteral("{AF100000-0000-4000-8000-000000000006}");
    addType(zimmerei, QStringLiteral("Zimmerei"), 1, false);
    addType(ausbau, QStringLiteral("Ausbau"), 1, false);
    addType(unused, QStringLiteral("Beratung"), 1, false);
    addType(inactive, QStringLiteral("Dach"), 0, false);
    addType(gone, QStringLiteral("Estrich"), 1, true);
    addType(ofCancelled, QStringLiteral("Fenster"), 1, false);
    useType(kAssignM, zimmerei);
    useType(kAssignS1, ausbau);
    useType(kAssignS2, inactive);
    useType(kAssignP, gone);
    const QString cancelled = QStringLiteral("{0C100000-0000-4000-8000-000000000009}");
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, projecttype_nr) "
                        "values (?, ?, 'Alt', ?)"),
         {cancelled, cancelled, ofCancelled});
    exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {cancelled});

    const auto q = KLDBOpenSQL(ProjectAssignTypeComboSQL().join(QLatin1Char(' ')), false, main);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next()) {
        if (!q->FieldByName(QStringLiteral("projecttype_nr")).AsString().toUpper().startsWith(QStringLiteral("{AF1")))
            continue;
        EXPECT_EQ(q->FieldByName(QStringLiteral("icon")).AsInteger(), 3);
        names << q->FieldByName(QStringLiteral("typename")).AsString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ausbau"), QStringLiteral("Zimmerei")}));
}

} // namespace
