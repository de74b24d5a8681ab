// Where time entries dropped on the project tree go, without a database: the
// rights and the row decide between a move, a copy and nothing.

#include "kl_qstringprint.h"
#include "projecttreedrops.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

namespace r = projecttreerights;

// Feeds a table of target rows to KLProjectTreeTimestampsDrop and compares the drop it chooses.
// Each case builds its own row and its own look from the table's values, so the cases share no
// state and their order does not matter. The refusing cases take something away from a row that
// would accept the drop, or use a row type that takes no entries.
TEST(ProjectTreeTimestampsDropRule, EntriesMoveToAProjectWithTimeBookingAndAreCopiedToAUserWithTheRight)
{
    using D = TKLProjectTimestampsDrop;
    const QString project = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
    const QString user = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
    const struct {
        const char *what;
        TProjectNodeType type;
        // Decides for project rows alone: false turns a project into None even with both rights,
        // while a user row still gives CopyToUser.
        bool timeBooking;
        QString user_nr;
        // A user row needs both rights: with TimestampEdit alone it gives None, though that is
        // enough for a project.
        std::vector<const char16_t *> rights;
        bool readOnly;
        D expected;
    } cases[] = {
        {"project with time booking", ntProject, true, {}, {r::TimestampEdit}, false, D::MoveToProject},
        {"sub-project with time booking", ntSubProject, true, {}, {r::TimestampEdit}, false, D::MoveToProject},
        {"main project with time booking", ntMainProject, true, {}, {r::TimestampEdit}, false, D::MoveToProject},
        {"project without \"Zeitstempel bearbeiten\"", ntProject, true, {}, {r::TimestampsOfOthers}, false, D::None},
        {"project without time booking", ntProject, false, {}, {r::TimestampEdit, r::TimestampAdd}, false, D::None},
        {"project in a read-only tree", ntProject, true, {}, {r::TimestampEdit}, true, D::None},
        {"user with \"Zeitstempel nachtragen\"", ntUser, true, user, {r::TimestampEdit, r::TimestampAdd}, false,
         D::CopyToUser},
        {"user of a project without time booking", ntUser, false, user, {r::TimestampEdit, r::TimestampAdd}, false,
         D::CopyToUser},
        {"user without \"Zeitstempel nachtragen\"", ntUser, true, user, {r::TimestampEdit}, false, D::None},
        {"user without \"Zeitstempel bearbeiten\"", ntUser, true, user, {r::TimestampsOfOthers}, false, D::None},
        {"user row without a user", ntUser, true, {}, {r::TimestampEdit, r::TimestampAdd}, false, D::None},
        {"client", ntClient, true, {}, {r::TimestampEdit, r::TimestampAdd}, false, D::None},
    };
    for (const auto &c : cases) {
        // All cases share one EXPECT, so this text is what tells which one failed.
        SCOPED_TRACE(c.what);
        TProjectRec target;
        target.Nodetype = c.type;
        target.project_nr = project;
        target.Timeaccount = c.timeBooking;
        target.user_nr = c.user_nr;
        TKLProjectTreeLook look;
        // The constants are UTF-16 strings; they go into the held set converted and upper-cased.
        for (const char16_t *right : c.rights)
            look.rights.held.insert(QString::fromUtf16(right).toUpper());
        look.tree.readOnly = c.readOnly;
        EXPECT_EQ(KLProjectTreeTimestampsDrop(target, look), c.expected);
    }
}

} // namespace
} // namespace kl::test
