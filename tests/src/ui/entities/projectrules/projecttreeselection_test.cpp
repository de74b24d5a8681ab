// The rules of the project tree's selection without a database: which node
// may take which value with which rights, the questions of the deletion, and
// the export's statement and columns.

#include "kl_exportoptions.h"
#include "kl_qstringprint.h"
#include "projecttreeexport.h"
#include "projecttreeselection.h"
#include "projecttreetesthost.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

namespace r = projecttreerights;

// Built records, without a database, check the rule that says whether a node may take a value, the
// wording of the deletion questions, the export's statement and columns, and the run that deletes
// a selection. nodeOf() and lookWith() supply the record and the rights for the setter rule, and
// keys() supplies well-formed keys for the export. projects() puts records and keys into a
// TestProjectNodes, which the deletion works on and which records the deleted keys and the
// reported progress. nodeOf() gives each record the same key and makes it its own parent, so
// projects() has to replace the key before several records can stand in one selection.
TProjectRec nodeOf(TProjectNodeType type)
{
    TProjectRec rec;
    rec.Nodetype = type;
    rec.project_nr = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
    rec.parent_project_nr = rec.project_nr;
    rec.client_nr = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
    rec.userproject_nr = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
    return rec;
}

// Only the rights passed in are held, in upper case, so a case can be refused for the one it
// leaves out. The own security level is 2, the limit that the security cases of the table are
// measured against.
TKLProjectTreeLook lookWith(std::initializer_list<const char16_t *> rights)
{
    TKLProjectTreeLook look;
    for (const char16_t *right : rights)
        look.rights.held.insert(QString::fromUtf16(right).toUpper());
    look.ownSecurityLevel = 2;
    return look;
}

TEST(ProjectTreeSetterRule, EachValueNeedsProjektBearbeitenAndItsOwnRightOnANodeOfItsKind)
{
    // Many cases come in pairs that differ in one right, in the value or in the node's kind, so a
    // wrong answer points to that one difference. A new setter needs a case that is allowed as
    // well as one that is refused.
    const struct {
        const char *name;
        TqvKLTreeProjectsPopupmenuCommand command;
        TProjectNodeType type;
        // An initializer_list only refers to its elements. They live as long as this table, so a
        // case copied out of it must not outlast it.
        std::initializer_list<const char16_t *> rights;
        QString data;
        bool allowed;
    } cases[] = {
        {"state with both rights", pmcprSetProjectState, ntProject, {r::ProjectEdit, r::StateChange}, "3", true},
        {"state without Projekt bearbeiten", pmcprSetProjectState, ntProject, {r::StateChange}, "3", false},
        {"state without the state right", pmcprSetProjectState, ntMainProject, {r::ProjectEdit}, "3", false},
        {"state on a user node", pmcprSetProjectState, ntUser, {r::ProjectEdit, r::StateChange}, "3", false},
        {"progress", pmcprSetProgress, ntSubProject, {r::ProjectEdit, r::ProgressChange}, "50", true},
        {"progress without its right", pmcprSetProgress, ntSubProject, {r::ProjectEdit}, "50", false},
        {"archive", pmcprSetArchived, ntProject, {r::ProjectEdit, r::Archive}, "", true},
        {"archive without its right", pmcprSetArchived, ntProject, {r::ProjectEdit}, "", false},
        {"person in charge", pmcprSetUserInCharge, ntProject, {r::ProjectEdit, r::InChargeAssign}, "", true},
        {"person in charge without its right", pmcprSetUserInCharge, ntProject, {r::ProjectEdit}, "", false},
        {"priority", pmcprSetPriority, ntMainProject, {r::ProjectEdit}, "2", true},
        {"priority without Projekt bearbeiten", pmcprSetPriority, ntMainProject, {r::ProjectView}, "2", false},
        {"priority on a client", pmcprSetPriority, ntClient, {r::ProjectEdit, r::ClientEdit}, "2", false},
        {"contact of a client", pmcprSetMaincontact, ntClient, {r::ClientEdit}, "", true},
        {"contact of a client without Kunde bearbeiten", pmcprSetMaincontact, ntClient, {r::ProjectEdit}, "", false},
        {"workgroup without its right", pmcprSetMainWorkgroup, ntProject, {r::ProjectEdit}, "", false},
        {"workgroup", pmcprSetMainWorkgroup, ntProject, {r::ProjectEdit, r::AssignWorkgroups}, "", true},
        {"price table", pmcprSetPricetable, ntProject, {r::ProjectEdit, r::PricetableView}, "", true},
        {"price group on a user", pmcprSetPricegroup, ntUser, {r::ProjectEdit}, "", true},
        {"price group on a project", pmcprSetPricegroup, ntProject, {r::ProjectEdit}, "", false},
        {"security level up to the own", pmcprSetSecurityLevel, ntProject, {r::ProjectEdit}, "2", true},
        {"security level above the own", pmcprSetSecurityLevel, ntProject, {r::ProjectEdit}, "3", false},
        {"main number on a subproject", pmcprSetProjectnumberToMP, ntSubProject, {r::ProjectEdit}, "", true},
        {"main number on the main project", pmcprSetProjectnumberToMP, ntMainProject, {r::ProjectEdit}, "", false},
        {"a command that is no setter", pmcprDelete, ntProject, {r::ProjectEdit, r::ProjectDelete}, "", false},
    };
    // The rule gets the wanted value along with the command because the answer can depend on it:
    // with an own level of 2, the security level "2" passes and "3" is refused.
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectTreeSetterAllowed(c.command, nodeOf(c.type), lookWith(c.rights), c.data), c.allowed)
            << c.name;
}

TEST(ProjectTreeSetterRule, AReadOnlyTreeABlockedEditOrAnArchivedProjectTakesNoState)
{
    const TProjectRec rec = nodeOf(ntProject);
    TKLProjectTreeLook look = lookWith({r::ProjectEdit, r::StateChange});
    // The refusals below mean something only if the unchanged look is allowed, so a failure ends
    // the test here. After this, each copy spoils one thing, and each refusal has a single cause.
    ASSERT_TRUE(KLProjectTreeSetterAllowed(pmcprSetProjectState, rec, look));
    TKLProjectTreeLook readOnly = look;
    readOnly.tree.readOnly = true;
    EXPECT_FALSE(KLProjectTreeSetterAllowed(pmcprSetProjectState, rec, readOnly));
    TKLProjectTreeLook blocked = look;
    // The right to edit is still held; the option alone blocks the change.
    blocked.tree.treeOptions.include(klopActionDisabledEdit);
    EXPECT_FALSE(KLProjectTreeSetterAllowed(pmcprSetProjectState, rec, blocked));
    // A tree that is just being read takes no value either, a case the test's name does not
    // mention.
    TKLProjectTreeLook reading = look;
    reading.tree.reading = true;
    EXPECT_FALSE(KLProjectTreeSetterAllowed(pmcprSetProjectState, rec, reading));
    TProjectRec archived = rec;
    // A set date is what makes the project archived. The look is the allowed one from above, so
    // only the record differs.
    archived.archived = TDateTime(45000.0);
    EXPECT_FALSE(KLProjectTreeSetterAllowed(pmcprSetProjectState, archived, look));
}

TEST(ProjectTreeDeleteTexts, TheQuestionsNameOneByItsNameAndSeveralByTheirCount)
{
    EXPECT_EQ(KLProjectTreeDeleteQuestion(1, QStringLiteral("Alpha")),
              QStringLiteral("Wollen Sie das Projekt \"Alpha\" wirklich löschen?"));
    // From two on the name is ignored: "Alpha" is passed in but does not appear in the text.
    EXPECT_EQ(KLProjectTreeDeleteQuestion(2, QStringLiteral("Alpha")),
              QStringLiteral("Wollen Sie die 2 Projekte wirklich löschen?"));
    EXPECT_EQ(KLProjectTreeDeleteUsersQuestion(1, QStringLiteral("Anna Albers")),
              QStringLiteral("Wollen Sie den Mitarbeiter \"Anna Albers\" wirklich aus dem Projekt entfernen?"));
    EXPECT_EQ(KLProjectTreeDeleteUsersQuestion(3, QString()),
              QStringLiteral("Wollen Sie die 3 Mitarbeiter wirklich aus dem Projekt entfernen?"));
    // The lines are parted by a bare carriage return: two after the heading, one between entries
    // and none at the end. The entries arrive complete, with their quotes and the reason in
    // brackets.
    EXPECT_EQ(KLProjectTreeNotDeletedText({QStringLiteral("\"A\" (x)"), QStringLiteral("\"B\" (y)")}),
              QStringLiteral("Diese Projekte wurden nicht gelöscht:\r\r\"A\" (x)\r\"B\" (y)"));
}

// The number fills the last twelve places in decimal with leading zeros, so 3 ends in
// 000000000003. The keys do not depend on the count: the first of keys(1) is also the first of
// keys(1200).
QStringList keys(int count)
{
    QStringList list;
    for (int n = 0; n < count; ++n)
        list << QStringLiteral("{7A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    return list;
}

TEST(ProjectTreeExportStatement, TheKeysAreBoundInListsOfAtMostFiveHundredAndANonKeyIsLeftOut)
{
    // 1200 keys in lists of at most 500 make 500, 500 and 200, hence the three "in" lists expected
    // below.
    QStringList list = keys(1200);
    // The list now has 1201 entries, yet 1200 parameters are expected: an entry that is not a key
    // is dropped, neither bound nor written into the text.
    list.insert(3, QStringLiteral("x') or 1=1 --"));
    TKLProjectsExportEnv env;
    env.databaseType = kldbtPostgreSQL;
    const TKLProjectsStatement st = KLProjectsExportStatement(list, env);
    EXPECT_EQ(st.params.size(), 1200);
    EXPECT_EQ(st.sql.count(QStringLiteral(" in (")), 3) << st.sql.toStdString();
    EXPECT_FALSE(st.sql.contains(QStringLiteral("1=1")));
    // Valid keys must not appear in the text either; they travel as parameters only.
    EXPECT_FALSE(st.sql.contains(keys(1).front()));
    EXPECT_TRUE(st.sql.endsWith(QStringLiteral(" order by c.clientname, pp.projectname, p.projectname")));
    // no key at all reads nothing rather than everything
    const TKLProjectsStatement none = KLProjectsExportStatement({QStringLiteral("kein Schlüssel")}, env);
    EXPECT_TRUE(none.params.isEmpty());
    EXPECT_TRUE(none.sql.contains(QStringLiteral("(1 = 0)")));
}

TEST(ProjectTreeExportStatement, PersonsContactsClientsAndTypesAreJoinedFromTheProject)
{
    TKLProjectsExportEnv env;
    env.databaseType = kldbtPostgreSQL;
    env.clientsModule = true;
    env.contacts = true;
    const QString sql = KLProjectsExportStatement(keys(2), env).sql;
    // The contacts table is joined twice, as ct for the project's main contact and as ctc for the
    // client's. The two need different aliases within one statement.
    for (const char *join : {"left join users u1 on u1.user_nr = p.user_nr",
                             "left join contacts ct on ct.contact_nr = p.maincontact_nr",
                             "left join contacts ctc on ctc.contact_nr = c.maincontact_nr",
                             "left join clients c on c.client_nr = p.client_nr",
                             "left join projecttypes pt on pt.projecttype_nr = p.projecttype_nr"})
        EXPECT_TRUE(sql.contains(QString::fromLatin1(join))) << join;
    EXPECT_TRUE(sql.contains(QStringLiteral(" as CONTACTNAME")));
    EXPECT_TRUE(sql.contains(QStringLiteral(" as INCHARGE")));
    EXPECT_TRUE(sql.contains(QStringLiteral("c.clientname as CLIENTNAME")));
    // a single-user installation without clients and contacts
    TKLProjectsExportEnv plain;
    plain.databaseType = kldbtPostgreSQL;
    plain.singleUser = true;
    const QString small = KLProjectsExportStatement(keys(2), plain).sql;
    // The bare table name is searched for, so a leftover join would fail the test just as a
    // leftover column would.
    EXPECT_FALSE(small.contains(QStringLiteral("contacts")));
    EXPECT_FALSE(small.contains(QStringLiteral("INCHARGE")));
    EXPECT_FALSE(small.contains(QStringLiteral("CLIENTNAME")));
}

TEST(ProjectTreeExportColumns, TheColumnsFollowTheModulesAndRights)
{
    const struct {
        const char *name;
        // The environment is filled by position. If a flag is added or moved in
        // TKLProjectsExportEnv, these values can shift to other flags without a compile error.
        TKLProjectsExportEnv env;
        QStringList shown;
        // These columns must be missing altogether, which ColumnByName shows by nullptr. That is
        // different from a column that exists but is not Visible, such as USERDEFINED3 below.
        QStringList left;
    } cases[] = {
        {"everything", {true, false, true, true, true, kldbtUnknown},
         {"CLIENTNAME", "CLIENTNUMBER", "INCHARGE", "CONTACTNAME", "FLATRATEPRICE", "PRICE", "MINUTESESTIMATED"},
         {}},
        {"nothing extra", {false, true, false, false, false, kldbtUnknown},
         {"PROJECTNAME", "MAINPROJECTNAME", "PROJECT_NR", "MINUTESNEEDED"},
         {"CLIENTNAME", "INCHARGE", "CONTACTNAME", "FLATRATEPRICE", "PRICEPERBILLINGUNIT", "PRICE",
          "MINUTESESTIMATED"}},
    };
    for (const auto &c : cases) {
        // Each case gets fresh options, so a column added by one case cannot be found in the next.
        TKLExportOptions options;
        KLProjectsExcelOptions(options, QStringLiteral("{3D6B2E81-5C47-4A9F-B1E3-7F20C8D94A56}"), c.env);
        EXPECT_EQ(options.exporttitle, QStringLiteral("Projekte")) << c.name;
        EXPECT_EQ(options.exportfilename, QStringLiteral("Projekte")) << c.name;
        EXPECT_EQ(options.exportobject, kleoProjects) << c.name;
        for (const QString &field : c.shown)
            EXPECT_NE(options.ColumnByName(field), nullptr) << c.name << " " << field.toStdString();
        for (const QString &field : c.left)
            EXPECT_EQ(options.ColumnByName(field), nullptr) << c.name << " " << field.toStdString();
    }
    TKLExportOptions options;
    KLProjectsExcelOptions(options, QString(), {});
    ASSERT_NE(options.ColumnByName(QStringLiteral("USERDEFINED3")), nullptr);
    EXPECT_FALSE(options.ColumnByName(QStringLiteral("USERDEFINED3"))->Visible);
    EXPECT_EQ(options.ColumnByName(QStringLiteral("USERDEFINED3"))->DisplayName, QStringLiteral("Benutzerdefiniert3"));
    EXPECT_EQ(options.ColumnByName(QStringLiteral("MINUTESNEEDED"))->DisplayName, QStringLiteral("Zeit benötigt"));
}

} // namespace
} // namespace kl::test

namespace kl::test {
namespace {

// An empty incharge makes the projects the current user's own; otherwise they all belong to the
// given person. That decides whether the deletion needs the right for other people's projects.
TestProjectNodes projects(int count, const QString &incharge)
{
    TestProjectNodes nodes;
    nodes.look.currentUser_nr = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
    for (int n = 0; n < count; ++n) {
        TProjectRec rec = nodeOf(ntProject);
        // The deletion reports projects by key, so each record needs one of its own to be told
        // apart.
        rec.project_nr = keys(count).at(n);
        rec.projectname = QStringLiteral("P%1").arg(n);
        rec.incharge_nr = incharge.isEmpty() ? nodes.look.currentUser_nr : incharge;
        nodes.recs.push_back(rec);
    }
    return nodes;
}

TEST(ProjectTreeDeleteRun, EscapeStopsALongDeletionAfterTheTenthProjectAboveAHundred)
{
    TestProjectNodes nodes = projects(130, QString());
    // Escape counts from 105 on, but the run goes on to 110: the key is looked at only after each
    // tenth project, and 110 is the next such point.
    nodes.escapeFrom = 105;
    EXPECT_TRUE(KLProjectTreeDeleteSelected(nodes, nodes.look, false));
    EXPECT_EQ(nodes.deleted.size(), 110);
    // A run that was stopped still reports rpFinished and returns true, so whoever shows the
    // progress gets its end.
    EXPECT_EQ(nodes.progress, (QList<TqvKLReadProgress>{rpStart, rpProgress, rpFinished}));
    // A fresh set is needed because the first one has already recorded 110 deletions.
    TestProjectNodes all = projects(130, QString());
    EXPECT_TRUE(KLProjectTreeDeleteSelected(all, all.look, false));
    EXPECT_EQ(all.deleted.size(), 130);
}

TEST(ProjectTreeDeleteRun, AnotherPersonsProjectsNeedTheirRightAndTheMasterMainProjectIsNeverDeleted)
{
    TestProjectNodes nodes = projects(3, QStringLiteral("{76000000-0000-4000-8000-00000000000B}"));
    // One of the three goes back to the current user. Without the right for the others only this
    // one is deleted, and the run still returns true.
    nodes.recs[0].incharge_nr = nodes.look.currentUser_nr;
    EXPECT_TRUE(KLProjectTreeDeleteSelected(nodes, nodes.look, false));
    EXPECT_EQ(nodes.deleted, QStringList{nodes.recs[0].project_nr});
    TestProjectNodes others = projects(3, QStringLiteral("{76000000-0000-4000-8000-00000000000B}"));
    others.look.rights.held.insert(QString::fromUtf16(r::DeleteOthers).toUpper());
    // With the right held all three could go, but the second is now the master main project. It is
    // skipped without ending the run, so the first and the third are deleted.
    others.look.tree.filter.MasterParentProject_Nr = others.recs[1].project_nr;
    EXPECT_TRUE(KLProjectTreeDeleteSelected(others, others.look, false));
    EXPECT_EQ(others.deleted, (QStringList{others.recs[0].project_nr, others.recs[2].project_nr}));
}

} // namespace
} // namespace kl::test
