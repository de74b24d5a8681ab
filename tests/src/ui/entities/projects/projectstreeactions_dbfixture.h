#pragma once
// The project tree's actions on the database of projects_testdb.h (Anna
// signed in, Anna in charge of her projects, Otto of "O'Neil {x}"): the tree
// read without a master, the drops, and Alpha Bau with its subprojects Alpha
// Co Teil and Alpha Drei and their time entries for the state. For the tests
// on SQLite (projectstreeactions_uidbtest.cpp, projectstreestateexport_uidbtest.cpp).

#include "../projectrules/projects_testdb.h"
#include "../../trees/export/exporttestkit.h"

#include "kl_testrights.h"
#include "fileutil.h"
#include "kl_exportoptions.h"
#include "projectstree.h"
#include "projectstreeactions.h"
#include "projecttreedrops.h"

#include <QMimeData>
#include <QTemporaryDir>

namespace kl::test {

namespace r = projecttreerights;

inline const QString kTreeActionsOther = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");

class ProjectsTreeActionsDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Anna is in charge of her projects, Otto of "O'Neil {x}"
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'OTTO', 'Otto', 'Ohm', 1, 0, 0, 1)"),
             {kTreeActionsOther});
        exec(QStringLiteral("update projects set user_nr = ?"), {kPrAnna});
        exec(QStringLiteral("update projects set user_nr = ? where project_nr = ?"), {kTreeActionsOther, kONeil});
        tree = std::make_unique<TqvKLTreeProjects>();
        tree->SessionProvider = [this] { return anna(); };
        tree->EnvProvider = [] { return TKLProjectsEnv{}; };
        // the list reads without a master; its settings are read before a test changes them
        tree->SetDisplayDataWithoutMaster(true);
        tree->SetVisibilitymode(klvmAll);
        tree->Initialize(0);
    }

    void TearDown() override
    {
        tree.reset();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        ProjectsDbTest::TearDown();
    }

    // A node of the project as the list shows it, read from its row.
    PVirtualNode addNode(PVirtualNode parent, const QString &project_nr, TProjectNodeType type)
    {
        TProjectRec rec;
        rec.Nodetype = type;
        const auto q = readBack(QStringLiteral("select project_nr, parent_project_nr, client_nr, projectname, "
                                                        "user_nr, state from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}});
        EXPECT_FALSE(q->Eof()) << project_nr.toStdString();
        rec.project_nr = q->Fields(0).AsString();
        rec.parent_project_nr = q->Fields(1).AsString();
        rec.client_nr = q->Fields(2).AsString();
        rec.projectname = q->Fields(3).AsString();
        rec.incharge_nr = q->Fields(4).AsString();
        rec.projectstate = quint8(q->Fields(5).AsInteger());
        PVirtualNode node = tree->AddNode(parent, project_nr);
        node->data = rec;
        return node;
    }

    void select(std::initializer_list<PVirtualNode> nodes)
    {
        tree->ClearSelection();
        for (PVirtualNode node : nodes)
            tree->SetSelected(node, true);
        tree->SetFocusedNode(*nodes.begin());
    }

    bool cancelled(const QString &project_nr)
    {
        const auto q = readBack(QStringLiteral("select storniert from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}});
        return !q->Fields(0).IsNull();
    }

    int stateOf(const QString &project_nr)
    {
        const auto q = readBack(QStringLiteral("select state from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}});
        return q->Fields(0).AsInteger();
    }

    QDate finishedOf(const QString &project_nr)
    {
        const auto q = readBack(QStringLiteral("select datefinished from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}});
        return q->Fields(0).IsNull() ? QDate() : q->Fields(0).AsDateTime().toQDateTime().date();
    }

    QStringList captionsOfMessages() const
    {
        QStringList captions;
        for (const TNotification &m : notifier->messages)
            captions << m.caption;
        return captions;
    }

    // A look of the test's own at the rows (no statement of the program).
    std::unique_ptr<TKLADQuery> readBack(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        return KLDBOpenSQLParams(sql, values, false, main);
    }

    std::unique_ptr<TqvKLTreeProjects> tree;
};

class ProjectsTreeDropDb : public ProjectsTreeActionsDb {
protected:
    // The data of projects dragged from a project tree.
    static void projectsDragged(QMimeData &data)
    {
        data.setData(QString::fromLatin1(KLProjectsMimeType), QByteArray("keys"));
    }

    QString parentOf(const QString &project_nr)
    {
        const auto q = readBack(QStringLiteral("select parent_project_nr from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}});
        return q->Fields(0).AsString().toUpper();
    }
};

class ProjectsTreeStateDb : public ProjectsTreeActionsDb {
protected:
    void SetUp() override
    {
        ProjectsTreeActionsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addStateRows();
        alpha = addNode(nullptr, kAlphaBau, ntMainProject);
        co = addNode(alpha, kAlphaCo, ntSubProject);
        drei = addNode(alpha, kTreeActionsAlphaDrei, ntSubProject);
    }

    PVirtualNode alpha = nullptr, co = nullptr, drei = nullptr;
};

} // namespace kl::test
