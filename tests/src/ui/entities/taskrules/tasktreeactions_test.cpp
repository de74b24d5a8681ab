// What the task list's actions take from the list and its focused row: the
// masters first, else the row's client and project; the worker of a copy
// from a template; the template list's fixed columns.

#include "tasktreeactions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl {
namespace {

const QString k71 = u"{00000071-0000-4000-8000-000000000000}"_s;
const QString k72 = u"{00000072-0000-4000-8000-000000000000}"_s;
const QString k81 = u"{00000081-0000-4000-8000-000000000000}"_s;
const QString k82 = u"{00000082-0000-4000-8000-000000000000}"_s;
const QString kNone = u"{11111111-1111-1111-1111-111111111111}"_s;

TEST(TaskTreeActionsTest, ActionsTakeTheMasterElseTheFocusedRow)
{
    TTodoRec row;
    row.client_nr = k71;
    row.project_nr = k72;
    TTodoRec group; // a group row without client and project
    struct Case {
        const char *what;
        QString masterClient, masterProject;
        const TTodoRec *focused;
        QString client, project;
    };
    const Case cases[] = {
        {"no master", QString(), QString(), &row, k71, k72},
        {"masters", k81, k82, &row, k81, k82},
        {"master client only", k81, QString(), &row, k81, k72},
        {"group row", QString(), QString(), &group, QString(), QString()},
        {"nothing focused", QString(), kNone, nullptr, QString(), kNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TKLTaskActionTarget t = KLTaskActionTarget(c.masterClient, c.masterProject, c.focused);
        EXPECT_EQ(t.client_nr, c.client);
        EXPECT_EQ(t.project_nr, c.project);
    }
    EXPECT_EQ(KLTaskTemplateUser(k71 + u';' + k72), k71);
    EXPECT_EQ(KLTaskTemplateUser(QString()), QString());
    EXPECT_EQ(KLTaskFromTemplateTitle(), u"Aufgabenvorlage oder Aufgabenpaket auswählen."_s);
    for (TqvKLTreeTodoHeaderColumn c : KLTodoTemplateColumnsShown().members())
        EXPECT_FALSE(KLTodoTemplateColumnsHidden().contains(c)) << int(c);
    EXPECT_TRUE(KLTodoTemplateColumnsShown().contains(todocol::vtcSubject));
    EXPECT_TRUE(KLTodoTemplateColumnsHidden().contains(todocol::vtcDateDue));
}

} // namespace
} // namespace kl
