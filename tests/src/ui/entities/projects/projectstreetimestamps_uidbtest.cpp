// Time entries dragged from a time-entry list onto the project tree, on
// SQLite (the database of projects_testdb.h, Anna signed in, with Otto
// and the bookable project "Ziel"): onto a project row with time booking the
// list's selected entries move there, onto a user row they are copied to that
// user, a row the rights or the row itself refuse writes nothing, and what
// other lists drop goes on to the part registered before.

#include "../projectrules/projects_testdb.h"

#include "dbfactory.h"
#include "kl_statementlogmarks.h"
#include "kl_testrights.h"
#include "projectstree.h"
#include "projectstreeactions.h"
#include "projectstreetimestamps.h"
#include "rightsfilters.h"
#include "timestampsdragdrop.h"
#include "timestampstree.h"

#include <QMimeData>

namespace kl::test {
namespace {

namespace r = projecttreerights;

const QString kTdOtto = QStringLiteral("{76000000-0000-4000-8000-00000000000C}");
const QString kTdZiel = prProject(20);
const QString kTdAnnas = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");   // 60 minutes on "Alpha Bau"
const QString kTdOttos = QStringLiteral("{7C000000-0000-4000-8000-000000000002}");   // 30 minutes on "Alpha Bau"

class ProjectsTimestampsDropDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedHook = KLProjectsForeignDropHook().get();
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'OTTO', 'Otto', 'Ohm', 1, 0, 0, 1)"),
             {kTdOtto});
        addProject(kTdZiel, kTdZiel, kPrBau, QStringLiteral("Ziel"), 0, 1, kPrTypeA, 0, 0, 0);
        // Anna and Otto work on "Ziel", Otto on "Alpha Bau" too
        const QString assign = QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, shortcut, "
                                              "minutesneeded, lastchange) values (?, ?, ?, 0, 0, :utcnow)");
        exec(assign, {QStringLiteral("{7E000000-0000-4000-8000-000000000011}"), kTdZiel, kPrAnna});
        exec(assign, {QStringLiteral("{7E000000-0000-4000-8000-000000000012}"), kTdZiel, kTdOtto});
        exec(assign, {QStringLiteral("{7E000000-0000-4000-8000-000000000013}"), kAlphaBau, kTdOtto});
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, 30, 0, 'Ottos', 0, 0, :utcnow)"),
             {kTdOttos, kTdOtto, kAlphaBau, localAt(2024, 3, 13), localAt(2024, 3, 13, 9, 0),
              localAt(2024, 3, 13, 9, 30)});
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
        projects = std::make_unique<TqvKLTreeProjects>();
        projects->SessionProvider = [this] { return anna(); };
        projects->EnvProvider = [] { return TKLProjectsEnv{}; };
        projects->SetDisplayDataWithoutMaster(true);
        projects->SetVisibilitymode(klvmAll);
        projects->Initialize(0);
    }

    void TearDown() override
    {
        projects.reset();
        times.reset();
        KLProjectsForeignDropHook().set(savedHook);
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        KLDBSetConnectionParamsText(QString());
        ProjectsDbTest::TearDown();
    }

    // The time-entry list of every user's entries of March, grouped by
    // project, with the entries selected (the first focused).
    void readTimes(const QStringList &selected)
    {
        times = std::make_unique<TqvKLTreeTimestamps>();
        times->Initialize(0);
        times->Filter().GroupBy = klgbtsProject;
        times->Filter().GroupByUser = false;
        times->Read();
        times->ClearSelection();
        for (const QString &key : selected) {
            ASSERT_NE(times->FindByNr(key), nullptr) << key.toStdString();
            times->SetSelected(times->FindByNr(key), true);
        }
        times->SetFocusedNode(times->FindByNr(selected.first()));
    }

    // A row of the project tree: a project with or without time booking, or
    // the user's row below it.
    const TProjectRec *row(TProjectNodeType type, const QString &project_nr, bool timeBooking,
                           const QString &user_nr = QString())
    {
        TProjectRec rec;
        rec.Nodetype = type;
        rec.project_nr = project_nr;
        rec.parent_project_nr = project_nr;
        rec.client_nr = kPrBau;
        rec.Timeaccount = timeBooking;
        rec.user_nr = user_nr;
        PVirtualNode node = projects->AddNode(nullptr, type == ntUser ? user_nr : project_nr);
        node->data = rec;
        return projects->Rec(node);
    }

    std::unique_ptr<QMimeData> dragged(const QStringList &keys) { return KLTimestampsMimeData(keys); }

    // The test's own looks at the rows (no statement of the program).
    QString value(const QString &sql, const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }
    QString projectOf(const QString &times_nr)
    {
        return value(QStringLiteral("select project_nr from times where times_nr = :k"), times_nr).toUpper();
    }
    int entriesOf(const QString &user_nr)
    {
        return value(QStringLiteral("select count(*) from times where user_nr = :k and storniert is null"), user_nr)
            .toInt();
    }
    // Every entry with its user, project and last change, and every project's minutes.
    QString everything()
    {
        const StatementLogSection section("fixture");
        QStringList lines;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select times_nr, user_nr, project_nr, lastchange, storniert "
                                                        "from times order by times_nr"),
                                         {}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            lines << q->Fields(0).AsString() + u' ' + q->Fields(1).AsString() + u' ' + q->Fields(2).AsString() + u' '
                         + q->Fields(3).AsString() + u' ' + q->Fields(4).AsString();
        const auto p = KLDBOpenSQLParams(QStringLiteral("select project_nr, minutesneeded from projects order by project_nr"),
                                         {}, false, main);
        for (p->First(); !p->Eof(); p->Next())
            lines << p->Fields(0).AsString() + u' ' + p->Fields(1).AsString();
        return lines.join(u'\n');
    }
    // The project group the entry's row stands under in the time-entry list.
    QString groupOf(const QString &times_nr)
    {
        PVirtualNode node = times->FindByNr(times_nr);
        if (!node || !times->NodeParent(node))
            return QString();
        return times->Rec(times->NodeParent(node))->project_nr.toUpper();
    }

    TKLProjectsForeignDropHook savedHook;
    std::unique_ptr<TqvKLTreeProjects> projects;
    std::unique_ptr<TqvKLTreeTimestamps> times;
};

TEST_F(ProjectsTimestampsDropDb, OnAProjectRowWithTimeBookingTheSelectedEntriesOfAllUsersMoveThere)
{
    KLGrantRightsForTest({r::TimestampEdit, r::TimestampsOfOthers, KLRightAllTimes});
    KLRegisterProjectsTimestampsDrop();
    readTimes({kTdAnnas, kTdOttos});
    ASSERT_EQ(groupOf(kTdOttos), kAlphaBau);
    const TProjectRec *ziel = row(ntProject, kTdZiel, true);
    const std::unique_ptr<QMimeData> data = dragged({kTdAnnas, kTdOttos});
    ASSERT_TRUE(projects->DropAccepted(times.get(), *data, ziel));
    EXPECT_TRUE(projects->Drop(times.get(), *data, ziel, Qt::NoModifier))
        << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(projectOf(kTdAnnas), kTdZiel);
    EXPECT_EQ(projectOf(kTdOttos), kTdZiel);
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from projects where project_nr = :k"), kTdZiel).toInt(), 90);
    // the list they were dragged out of shows them under their new project
    EXPECT_EQ(groupOf(kTdAnnas), kTdZiel);
    EXPECT_EQ(groupOf(kTdOttos), kTdZiel);
}

TEST_F(ProjectsTimestampsDropDb, OnAUserRowTheSelectedEntryIsCopiedToThatUser)
{
    KLGrantRightsForTest({r::TimestampEdit, r::TimestampAdd, r::TimestampsOfOthers, KLRightAllTimes});
    KLRegisterProjectsTimestampsDrop();
    readTimes({kTdAnnas});
    const TProjectRec *otto = row(ntUser, kAlphaBau, true, kTdOtto);
    const std::unique_ptr<QMimeData> data = dragged({kTdAnnas});
    EXPECT_TRUE(projects->Drop(times.get(), *data, otto, Qt::NoModifier));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("1 Zeitstempel zu Mitarbeiter \"Otto Ohm\" kopieren?"));
    EXPECT_EQ(entriesOf(kTdOtto), 2);
    EXPECT_EQ(entriesOf(kPrAnna), 1);
    EXPECT_EQ(projectOf(kTdAnnas), kAlphaBau);
    const QString copy = value(QStringLiteral("select times_nr from times where user_nr = :k and comment = 'x'"), kTdOtto);
    ASSERT_FALSE(copy.isEmpty());
    // the copy's row joins the list it was dragged out of
    EXPECT_NE(times->FindByNr(copy), nullptr);
}

// What the rights or the row refuse: nothing is asked or written, and both lists stay as they are.
TEST_F(ProjectsTimestampsDropDb, ARefusedDropWritesNothingAndLeavesBothLists)
{
    struct Case {
        const char *what;
        std::vector<const char16_t *> rights;
        TProjectNodeType type;
        bool timeBooking;
    };
    const Case cases[] = {
        // "Zeitstempel nachtragen" brings "Zeitstempel bearbeiten" along: without the latter, neither
        {"project row with time booking, without \"Zeitstempel bearbeiten\"", {}, ntProject, true},
        {"user row, without \"Zeitstempel bearbeiten\"", {}, ntUser, true},
        {"user row, without \"Zeitstempel nachtragen\"", {r::TimestampEdit, r::TimestampsOfOthers}, ntUser, true},
        {"project row without time booking, without \"Zeitstempel nachtragen\"", {r::TimestampEdit}, ntProject, false},
        {"project row without time booking", {r::TimestampEdit, r::TimestampAdd, r::TimestampsOfOthers}, ntProject,
         false},
    };
    KLRegisterProjectsTimestampsDrop();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QHash<QString, int> held{{QString::fromUtf16(KLRightAllTimes), 1}};
        for (const char16_t *right : c.rights)
            held.insert(QString::fromUtf16(right), 1);
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights(held);
        readTimes({kTdAnnas, kTdOttos});
        projects->Clear();
        const TProjectRec *target = row(c.type, kTdZiel, c.timeBooking, c.type == ntUser ? kTdOtto : QString());
        const int projectRows = projects->TotalCount();
        const int timeRows = times->List().nodes.rowCount();
        const QString before = everything();
        notifier->messages.clear();
        const std::unique_ptr<QMimeData> data = dragged({kTdAnnas, kTdOttos});
        EXPECT_FALSE(projects->Drop(times.get(), *data, target, Qt::NoModifier));
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        EXPECT_EQ(projects->TotalCount(), projectRows);
        EXPECT_EQ(times->List().nodes.rowCount(), timeRows);
        EXPECT_EQ(groupOf(kTdAnnas), kAlphaBau);
        EXPECT_TRUE(times->Selected(times->FindByNr(kTdOttos)));
    }
}

TEST_F(ProjectsTimestampsDropDb, WhatOtherListsDropGoesOnToThePartRegisteredBefore)
{
    KLGrantRightsForTest({r::TimestampEdit, r::TimestampAdd, KLRightAllTimes});
    QStringList seen;
    KLProjectsForeignDropHook().set([&seen](TqvKLTreeProjects &, QObject *, const QMimeData &data,
                                            const TProjectRec &target, bool copy) {
        seen << data.formats().join(u',') + u' ' + target.project_nr + (copy ? u" Kopie" : u"");
        return true;
    });
    KLRegisterProjectsTimestampsDrop();
    const TProjectRec *ziel = row(ntProject, kTdZiel, true);
    QMimeData documents;
    documents.setData(QStringLiteral("application/x-kl-documents"), QByteArray("keys"));
    ASSERT_TRUE(projects->DropAccepted(nullptr, documents, ziel));
    EXPECT_TRUE(projects->Drop(nullptr, documents, ziel, Qt::ControlModifier));
    EXPECT_EQ(seen, QStringList{QStringLiteral("application/x-kl-documents ") + kTdZiel + QStringLiteral(" Kopie")});
    // time entries stay with the part of the time entries
    readTimes({kTdAnnas});
    const std::unique_ptr<QMimeData> entries = dragged({kTdAnnas});
    EXPECT_TRUE(projects->Drop(times.get(), *entries, ziel, Qt::NoModifier));
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(projectOf(kTdAnnas), kTdZiel);
}

} // namespace
} // namespace kl::test
