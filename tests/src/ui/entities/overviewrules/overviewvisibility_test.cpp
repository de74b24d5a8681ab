// The visibility filter of the overview's lists: which restrictions a mode,
// the workgroup setting and the area rights add.

#include "kl_qstringprint.h"
#include "overviewvisibility.h"

#include <QSet>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Plain words serve as the keys of the rights. The rows below grant rights by the same words, so a
// word changed here must be changed there too.
const TKLOverviewAreaRights kRights{QStringLiteral("all"), QStringLiteral("wg"), QStringLiteral("lead"),
                                    QStringLiteral("lusers"), QStringLiteral("lprojects")};

// The shared workgroup conditions show up by name; the filter's own
// choice of them is what is tested here.
TKLOverviewVisibilityFacts facts(bool active, TKLWorkgroupMode mode, QSet<QString> rights,
                                 QString mainWorkgroup = QString())
{
    // Builds all the filter needs to know about the user and the workgroups, so the cases run
    // without a database or a logged-in user.
    TKLOverviewVisibilityFacts f;
    f.workgroupModeActive = active;
    f.workgroupMode = mode;
    f.userNr = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
    f.mainWorkgroupNr = std::move(mainWorkgroup);
    // The set is captured by copy because the lambda lives on in the returned facts, after the
    // parameter is gone.
    f.hasRight = [rights](const QString &r) { return rights.contains(r); };
    // These conditions print only the table alias they were given. The expected texts thus show
    // which condition was chosen and for which table, while the other arguments go unchecked.
    f.usersExists = [](const QString &a, const QString &, const QString &) { return QStringLiteral("USERS(%1)").arg(a); };
    f.projects = [](const QString &a, const QString &, const QString &) { return QStringLiteral("PROJECTS(%1)").arg(a); };
    // Takes a user alias and a project alias. An alias left empty shows as a gap: LEADER(u,) when
    // only the right for users is granted, LEADER(u,p) with both.
    f.userProjects = [](const QString &ua, const QString &pa, const QString &, const QString &) {
        return QStringLiteral("LEADER(%1,%2)").arg(ua, pa);
    };
    return f;
}

TEST(OverviewVisibility, RestrictionsByModeAndRights)
{
    // The aliases cti, u and p come back in the expected conditions. The base has no WHERE of its
    // own, so an added restriction has to begin with one.
    const QString base = QStringLiteral("select x from ctilog cti, users u, projects p");
    const QString wg = QStringLiteral("{BBBBBBBB-0000-4000-8000-000000000001}");
    // An empty owner means the list has no owner column; an empty where means the statement comes
    // back unchanged. boundWorkgroup stands last so that rows without a bound value can leave it
    // out.
    struct Case {
        const char *name;
        TqvKLVisibilityMode mode;
        TKLOverviewVisibilityFacts facts;
        QString owner;
        QString where;   // expected text after the base
        bool boundWorkgroup = false;
    };
    // The mode alone doesn't decide. klvmAll without rights still narrows to own rows, and one
    // area right such as "lusers" lifts that; klvmOwn narrows even with "all". klvmWorkgroup
    // without "wg" falls back to own rows. With no owner column there is nothing to compare, so
    // own mode adds nothing. Blanks inside the conditions count as well.
    const QList<Case> cases = {
        {"no workgroups, own rows", klvmAll, facts(false, klwmOff, {}), QStringLiteral("cti.creator_nr"),
         QStringLiteral(" WHERE (cti.creator_nr = :kluser_nr)")},
        {"any area right widens all", klvmAll, facts(false, klwmOff, {QStringLiteral("lusers")}),
         QStringLiteral("cti.creator_nr"), QString()},
        {"own mode keeps own rows", klvmOwn, facts(false, klwmOff, {QStringLiteral("all")}),
         QStringLiteral("cti.creator_nr"), QStringLiteral(" WHERE (cti.creator_nr = :kluser_nr)")},
        {"no owner column", klvmOwn, facts(false, klwmOff, {}), QString(), QString()},
        {"project lead", klvmInChargeOfProject, facts(false, klwmOff, {QStringLiteral("lead")}),
         QStringLiteral("cti.creator_nr"),
         QStringLiteral(" WHERE (p.user_nr = :kluser_nr  or p.secondincharge_nr = :kluser_nr )")},
        {"multi workgroup", klvmWorkgroup, facts(true, klwmMultiWorkgroup, {QStringLiteral("wg")}),
         QStringLiteral("cti.creator_nr"), QStringLiteral(" WHERE (PROJECTS(p)) AND  (USERS(u))")},
        {"workgroup mode without the right", klvmWorkgroup, facts(true, klwmMultiWorkgroup, {}),
         QStringLiteral("cti.creator_nr"), QStringLiteral(" WHERE (cti.creator_nr = :kluser_nr)")},
        {"single workgroup", klvmWorkgroup, facts(true, klwmSingleworkgroup, {QStringLiteral("wg")}, wg),
         QStringLiteral("cti.creator_nr"), QStringLiteral(" WHERE (p.created_workgroup_nr = :ov_wg)"), true},
        {"single workgroup without main workgroup", klvmWorkgroup,
         facts(true, klwmSingleworkgroup, {QStringLiteral("wg")}), QStringLiteral("cti.creator_nr"), QString()},
        {"leader of users", klvmInChargeOfWorkgroup, facts(true, klwmMultiWorkgroup, {QStringLiteral("lusers")}),
         QStringLiteral("cti.creator_nr"), QStringLiteral(" WHERE (LEADER(u,))")},
        {"leader of both", klvmInChargeOfWorkgroup,
         facts(true, klwmMultiWorkgroup, {QStringLiteral("lusers"), QStringLiteral("lprojects")}),
         QStringLiteral("cti.creator_nr"), QStringLiteral(" WHERE (LEADER(u,p))")},
        {"leader in single mode", klvmInChargeOfWorkgroup,
         facts(true, klwmSingleworkgroup, {QStringLiteral("lusers")}), QStringLiteral("cti.creator_nr"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each row, so the count below covers this call alone.
        TKLBoundValues params;
        const QString sql = AddOverviewVisibilityFilter(base, QStringLiteral("u"), c.owner, c.mode, kRights,
                                                        QString(), params, c.facts);
        // Cutting off the length of the base leaves just the added text for the comparison.
        EXPECT_EQ(sql.mid(base.size()), c.where);
        // Must be ASSERT, as params[0] is read next and needs an entry. The count is 0 for own
        // rows too: :kluser_nr appears in the text, but the filter adds no value for it here.
        ASSERT_EQ(params.size(), c.boundWorkgroup ? 1 : 0);
        // The workgroup's key travels as a bound value; the statement holds only the name :ov_wg.
        if (c.boundWorkgroup)
            EXPECT_EQ(params[0].second.toString(), wg);
    }
}

} // namespace
} // namespace kl::test
