// Drag and drop of time entries: the keys in MIME data of our own type, the
// rows that may be dragged, the group nodes that take a drop and what a drop
// does, and the keys other views read off the focused node.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampsdragdrop.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Follows a drag of time entries from source to target without a view. Keys are packed into a
// QMimeData object and read back, a node is tested as drag source, a group node as drop target,
// and the drop is resolved to a project and task or to a location. The nodes come from tsListOf,
// which groups handmade rows, so roots[0] is a group and findByNr leads to the entry. The first
// argument of the two drop functions says whether the drag began in the same view; false refuses
// the drop whatever the target.
TEST(TimestampsDragDrop, TheKeysTravelInOurOwnTypeAndOnlyGuidKeysComeBack)
{
    // The middle string is no GUID and gets lost on the way, while the two real keys come back in
    // the order they were given.
    const std::unique_ptr<QMimeData> data =
        KLTimestampsMimeData({tsEntryKey(1), QStringLiteral("' or 1=1 --"), tsEntryKey(2)});
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-kl-timestamps")));
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(KLTimestampsFromMimeData(data.get()), (QStringList{tsEntryKey(1), tsEntryKey(2)}));

    QMimeData foreign;
    foreign.setText(tsEntryKey(1));
    EXPECT_TRUE(KLTimestampsFromMimeData(&foreign).isEmpty());
    // The type is right here, so the content has to be refused: braces alone do not make "{kein}"
    // a key, and the result is empty.
    QMimeData forged;
    forged.setData(QStringLiteral("application/x-kl-timestamps"), QByteArray("{kein}\n') drop table times"));
    EXPECT_TRUE(KLTimestampsFromMimeData(&forged).isEmpty());
    EXPECT_TRUE(KLTimestampsFromMimeData(nullptr).isEmpty());
}

TEST(TimestampsDragDrop, OnlyRowsAreDraggedAndGroupsOfFiveGroupingsTakeTheDrop)
{
    const TKLTimestampsList list = tsListOf({tsRow(1)}, klgbtsProject);
    // Both references point into list.nodes, so the list has to outlive them.
    const TTimestampRec &group = list.nodes[list.nodes.roots[0]];
    const TTimestampRec &row = list.nodes[list.nodes.findByNr(tsEntryKey(1))];
    EXPECT_TRUE(KLTimestampsDragAllowed(&row));
    EXPECT_FALSE(KLTimestampsDragAllowed(&group));
    EXPECT_FALSE(KLTimestampsDragAllowed(nullptr));

    struct Case {
        TqvKLTreeTimestampsGroupBy groupBy;
        bool accepted;
    };
    // The same project group is passed for all nine groupings, so the grouping argument alone
    // decides the outcome.
    const Case cases[] = {{klgbtsProject, true},  {klgbtsParentProject, true}, {klgbtsTodo, true},
                          {klgbtsLocation, true}, {klgbtsClient, true},        {klgbtsNone, false},
                          {klgbtsDate, false},    {klgbtsActivity, false},     {klgbtsComment, false}};
    for (const Case &c : cases)
        EXPECT_EQ(KLTimestampsDropAccepted(true, &group, c.groupBy), c.accepted) << int(c.groupBy);
    EXPECT_FALSE(KLTimestampsDropAccepted(true, &row, klgbtsProject));     // onto a row
    EXPECT_FALSE(KLTimestampsDropAccepted(false, &group, klgbtsProject));  // from another view
    EXPECT_FALSE(KLTimestampsDropAccepted(true, nullptr, klgbtsProject));
}

TEST(TimestampsDragDrop, ADropMovesToTheLocationOfALocationGroupElseToTheProjectAndTask)
{
    TKLTimestampRow onTask = tsRow(1);
    onTask.todo_nr = kTsTask;
    onTask.location = QStringLiteral("Büro");
    // One row is grouped twice, so the differing results below come from the kind of group and not
    // from the entry.
    const TKLTimestampsList byTask = tsListOf({onTask}, klgbtsTodo);
    const TKLTimestampsList byLocation = tsListOf({onTask}, klgbtsLocation);
    const TTimestampRec &taskGroup = byTask.nodes[byTask.nodes.roots[0]];
    const TTimestampRec &locationGroup = byLocation.nodes[byLocation.nodes.roots[0]];

    const TKLTimestampsDrop toTask = KLTimestampsDropAction(true, &taskGroup, true);
    EXPECT_EQ(toTask.kind, TKLTimestampsDrop::Project);
    EXPECT_EQ(toTask.project_nr, kTsProject);
    EXPECT_EQ(toTask.todo_nr, kTsTask);
    const TKLTimestampsDrop toLocation = KLTimestampsDropAction(true, &locationGroup, true);
    EXPECT_EQ(toLocation.kind, TKLTimestampsDrop::Location);
    EXPECT_EQ(toLocation.location, QStringLiteral("Büro"));
    // without "Zeitstempel bearbeiten", from another view or onto nothing: no drop
    EXPECT_EQ(KLTimestampsDropAction(true, &taskGroup, false).kind, TKLTimestampsDrop::None);
    EXPECT_EQ(KLTimestampsDropAction(false, &taskGroup, true).kind, TKLTimestampsDrop::None);
    EXPECT_EQ(KLTimestampsDropAction(true, nullptr, true).kind, TKLTimestampsDrop::None);
}

TEST(TimestampsDragDrop, TheFocusedNodeGivesItsClientAndProject)
{
    const TKLTimestampsList byClient = tsListOf({tsRow(1)}, klgbtsClient);
    const TTimestampRec &client = byClient.nodes[byClient.nodes.roots[0]];
    const TTimestampRec &row = byClient.nodes[byClient.nodes.findByNr(tsEntryKey(1))];
    QString clientNr, projectNr;
    EXPECT_TRUE(GetDragAndDropInfos(&row, clientNr, projectNr));
    EXPECT_EQ(clientNr, kTsClient);
    EXPECT_EQ(projectNr, kTsProject);
    // Both strings are emptied first, otherwise the project key left from the row would hide
    // whether a client group yields none. The call still returns true with a client alone.
    clientNr.clear();
    projectNr.clear();
    EXPECT_TRUE(GetDragAndDropInfos(&client, clientNr, projectNr));
    EXPECT_EQ(clientNr, kTsClient);
    EXPECT_TRUE(projectNr.isEmpty());
    EXPECT_FALSE(GetDragAndDropInfos(nullptr, clientNr, projectNr));
}

} // namespace
} // namespace kl::test
