// Reloading the project- and task-state caches from their tables, on every
// test server.
#include "states.h"

#include "funcsdb_testkeys.h"
#include "kl_testmaindb.h"
#include "klfuncs_startup.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

using kl::test::key;

// Reloads the state caches from freshly built tables and checks the outcome both in the cached
// records and through the lookup functions that read them. createStateTable must run before
// addState, and both before KLReadProjectstates or KLReadTaskstates. The failing case leaves the
// table out, so that the read itself raises. Table names and column names come from a prefix,
// which lets project states and task states share the two helpers.
class StatesDbTest : public test::FuncsDbTest {
protected:
    // The prefix "projectstate" gives the table projectstates with projectstate_nr,
    // projectstatename and projectstate_id. The column order is binding, because addState inserts
    // without a column list.
    void createStateTable(const QString &part)
    {
        createTable(part + QStringLiteral("s"),
                    {part + QStringLiteral("_nr varchar(38) not null primary key"),
                     part + QStringLiteral("name varchar(80)"), part + QStringLiteral("_id integer"),
                     QStringLiteral("{id comment} varchar(200)"), QStringLiteral("icon integer"),
                     QStringLiteral("{id active} integer"), QStringLiteral("orderpos integer"),
                     QStringLiteral("storniert DT")});
    }
    // active is an int and not a bool so that a test can store a value such as 2.
    void addState(const QString &part, const QString &k, int id, const QString &name, int active, int icon = -1,
                  int orderpos = 0, bool cancelled = false)
    {
        // Seven values are bound in column order and the eighth, storniert, is written into the
        // SQL text. The s after %1 belongs to the table name.
        exec(QStringLiteral("insert into %1s values (?, ?, ?, ?, ?, ?, ?, %2)")
                 .arg(part, cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {k, name, id, QString(QStringLiteral("Notiz ") + name), icon, active, orderpos});
    }
};

TEST_F(StatesDbTest, ProjectStatesAreReadIntoTheCache)
{
    const QString part = QStringLiteral("projectstate");
    createStateTable(part);
    // The built-in states 0 to 6 get their own captions as names, and only state 4 is inactive.
    for (int s = 0; s <= 6; ++s)
        addState(part, key(s), s, KLGetProjectstateText(quint32(s), true), s == 4 ? 0 : 1);
    addState(part, key(100), 100, QStringLiteral("Angebot"), 1, 40);
    addState(part, key(101), 101, QStringLiteral("Ruhend"), 0, 41);
    addState(part, key(102), 102, QStringLiteral("Storniert"), 1, 42, 0, true);   // cancelled rows count too
    addState(part, key(103), 103, QStringLiteral("Zwei"), 2, 43);                  // active only when 1

    // Something stale in the cache goes.
    KLCaches().ProjectStates.insert(107, TKLProjectstateRec{QString(), 107, QStringLiteral("Alt"), QString(), 0, true});
    ASSERT_TRUE(KLReadProjectstates());
    const auto &states = KLCaches().ProjectStates;
    // Seven built-in rows and four custom ones make 11; a surviving entry 107 would make 12.
    EXPECT_EQ(states.size(), 11);
    EXPECT_FALSE(states.contains(107));
    const TKLProjectstateRec &rec = states.value(100);
    EXPECT_EQ(rec.projectstate_nr, key(100));
    EXPECT_EQ(rec.projectstate_id, 100u);
    EXPECT_EQ(rec.projectstatename, QStringLiteral("Angebot"));
    EXPECT_EQ(rec.comment, QStringLiteral("Notiz Angebot"));
    EXPECT_EQ(rec.icon, 40);
    EXPECT_TRUE(rec.Active);
    EXPECT_FALSE(states.value(103).Active);
    EXPECT_TRUE(states.value(102).Active);

    EXPECT_EQ(KLGetProjectstateText(100, false), QStringLiteral("Angebot"));
    EXPECT_TRUE(KLProjectstateIsActive(100));
    EXPECT_FALSE(KLProjectstateIsActive(101));
    // The row decides for built-in states as well: state 4 was stored with active 0.
    EXPECT_FALSE(KLProjectstateIsActive(4));
    // The filter box: custom state 100 follows state 6.
    EXPECT_EQ(KLProjectStatusFilterStates(), (QList<int>{10, 0, 1, 2, 3, 5, 6, 100, 102, 11}));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(StatesDbTest, ALaterRowReplacesAnEarlierOneOfTheSameNumber)
{
    const QString part = QStringLiteral("projectstate");
    createStateTable(part);
    addState(part, key(1), 100, QStringLiteral("Erster"), 1);
    addState(part, key(2), 100, QStringLiteral("Zweiter"), 0);
    ASSERT_TRUE(KLReadProjectstates(main));
    // The two rows differ in their primary key, so the table takes both, but the cache is keyed by
    // the number 100 and keeps one.
    ASSERT_EQ(KLCaches().ProjectStates.size(), 1);
    // Rows of the same number come in no defined order; one of them wins whole.
    const TKLProjectstateRec rec = KLCaches().ProjectStates.value(100);
    // Name and active flag must come from the same row; "Erster" with Active false would be a
    // mixture of both.
    EXPECT_TRUE((rec.projectstatename == u"Erster" && rec.Active)
                || (rec.projectstatename == u"Zweiter" && !rec.Active));
}

TEST_F(StatesDbTest, AFailingReloadRaisesAndKeepsTheCache)
{
    // No table is created in this test, so the reload has nothing to read. The entry must outlive
    // the failure, which rules out emptying the cache before the query has succeeded.
    KLCaches().ProjectStates.insert(
        100, TKLProjectstateRec{QString(), 100, QStringLiteral("Angebot"), QString(), 0, true});
    EXPECT_ANY_THROW(KLReadProjectstates());
    EXPECT_EQ(KLGetProjectstateText(100, false), QStringLiteral("Angebot"));
    EXPECT_ANY_THROW(KLReadTaskstates());
    // An ASSERT, since at(0) on an empty list is not allowed.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(StatesDbTest, TaskStatesAreReadIntoTheCache)
{
    const QString part = QStringLiteral("taskstate");
    createStateTable(part);
    // The rows are inserted out of orderpos order on purpose. Sorted by orderpos they are 6, 0,
    // 11, 3, 105; state 3 is inactive and drops out, which leaves the box list expected at the
    // end.
    addState(part, key(0), 0, QStringLiteral("Nicht begonnen"), 1, 96, 1);
    addState(part, key(11), 11, QStringLiteral("Kann begonnen werden"), 1, 262, 2);
    addState(part, key(6), 6, QStringLiteral("Erledigt"), 1, 4, 0);
    addState(part, key(3), 3, QStringLiteral("Zurückgestellt"), 0, 97, 3);
    addState(part, key(105), 105, QStringLiteral("Beim Kunden"), 1, 300, 4);
    ASSERT_TRUE(KLReadTaskstates());
    const TKLTaskstateRec rec = KLCaches().TaskStates.value(105);
    EXPECT_EQ(rec.taskstate_nr, key(105));
    EXPECT_EQ(rec.taskstatename, QStringLiteral("Beim Kunden"));
    EXPECT_EQ(rec.icon, 300);
    EXPECT_EQ(rec.orderpos, 4);
    EXPECT_TRUE(rec.Active);
    EXPECT_EQ(KLGetTaskstateText(105, false), QStringLiteral("Beim Kunden"));
    EXPECT_FALSE(KLTaskstateIsActive(3));
    EXPECT_FALSE(KLTaskstateIsActive(2)) << "not in the table";
    EXPECT_EQ(KLTaskstateComboStates(), (QList<int>{6, 0, 11, 105}));
}

} // namespace
