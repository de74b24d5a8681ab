// The stamp-card list's rules without widgets or database: the SELECT with
// its bound filter, status and key, the sort order, the cell texts, the order
// of two cards, what a typed text stores, the texts of the questions and the
// command rules.
#include "wtstampcardrules.h"

#include "treerecords_worktime.h"

#include <gtest/gtest.h>

namespace kl {

namespace {

// Comment and creation time stay unset, which the tests of the cells and of the order rely on. The
// key is the same for each card made here, so the cards differ just by the values passed in.
TStampcardRec card(int id, const QString &number, const QString &name, bool active)
{
    TStampcardRec r;
    r.Nodetype = ntscStampcard;
    r.stampcard_nr = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");
    r.cardid = id;
    r.cardnumber = number;
    r.stampcardname = name;
    r.active = active;
    return r;
}

} // namespace

TEST(WTStampcardRules, TheSelectBindsFilterAndKeyAndAddsTheStatusCondition)
{
    // This is the plain case: no text filter, no status, no key. The SQL names :emptyguid but
    // params is empty, so params holds the caller's filter and key and not that fixed placeholder.
    const TWTStampcardListSQL all = WTStampcardListSQL(QString(), klfsscAll, QString(), 0, Qt::AscendingOrder);
    ASSERT_TRUE(all.valid);
    EXPECT_EQ(all.sql, QStringLiteral("select sc.*  from stampcards sc  where sc.storniert is null and sc.stampcard_nr "
                                      "<> :emptyguid  order by sc.Cardnumber asc  "));
    EXPECT_TRUE(all.params.isEmpty());

    // The filter holds both LIKE wildcards and a quote. The wildcards get a "!" in front, the
    // quote stays as it is because the value is bound, and the whole is wrapped in "%": 50%_'x
    // becomes %50!%!_'x%.
    const TWTStampcardListSQL filtered =
        WTStampcardListSQL(QStringLiteral("50%_'x"), klfsscInactiveOnly, QString(), 2, Qt::DescendingOrder);
    ASSERT_TRUE(filtered.valid);
    // The typed text must not turn up in the SQL itself, just its placeholder.
    EXPECT_FALSE(filtered.sql.contains(QStringLiteral("50%")));
    EXPECT_TRUE(filtered.sql.contains(QStringLiteral("{ucase(sc.stampcardname)} like {ucase(:filter)}")));
    EXPECT_TRUE(filtered.sql.contains(QStringLiteral("sc.active = 0")));
    EXPECT_TRUE(filtered.sql.endsWith(QStringLiteral("order by sc.stampcardname desc  ")));
    // The key is empty here and adds no parameter, so the filter is the single one.
    ASSERT_EQ(filtered.params.size(), 1);
    EXPECT_EQ(filtered.params[0].second.toString(), QStringLiteral("%50!%!_'x%"));

    const TWTStampcardListSQL active = WTStampcardListSQL(QString(), klfsscActiveOnly, QString(), 0, Qt::AscendingOrder);
    EXPECT_TRUE(active.sql.contains(QStringLiteral("sc.active <> 0")));

    const QString key = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");
    // With a key the same builder selects one card, and the key is bound as the last parameter.
    const TWTStampcardListSQL one = WTStampcardListSQL(QString(), klfsscAll, key, 0, Qt::AscendingOrder);
    ASSERT_TRUE(one.valid);
    EXPECT_TRUE(one.sql.contains(QStringLiteral("sc.stampcard_nr = :cardkey")));
    EXPECT_EQ(one.params.last().second.toString(), key);
    // a key that is no GUID gives no query
    EXPECT_FALSE(WTStampcardListSQL(QString(), klfsscAll, QStringLiteral("x' or 1=1 --"), 0, Qt::AscendingOrder).valid);
}

TEST(WTStampcardRules, TheServerSortsByTheHeaderColumnWithNumberAsDefault)
{
    const struct {
        int column;
        Qt::SortOrder order;
        const char *text;
    } cases[] = {{0, Qt::AscendingOrder, "sc.Cardnumber asc "},    {1, Qt::DescendingOrder, "sc.Cardnumber desc "},
                 {2, Qt::AscendingOrder, "sc.stampcardname asc "}, {3, Qt::AscendingOrder, "sc.Cardnumber asc "},
                 {4, Qt::AscendingOrder, "sc.active asc "},        {5, Qt::DescendingOrder, "sc.date_created desc "}};
    // Columns 1, 2, 4 and 5 sort by their own field. Column 0, the ID, and column 3, the comment,
    // fall back to the card number but still give a complete sort text, so the SELECT has an order
    // in these cases too.
    for (const auto &c : cases)
        EXPECT_EQ(WTStampcardSortOrder(c.column, c.order), QString::fromUtf8(c.text)) << c.column;
}

TEST(WTStampcardRules, CellsShowBlanksForEmptyTextsAndJOrN)
{
    TStampcardRec r = card(7, QStringLiteral("04A1B2"), QStringLiteral("Karte 7"), true);
    // The cells come in column order: ID, number, name, comment, active, creation day. An empty
    // text or an unset date gives a single blank and not an empty string.
    EXPECT_EQ(WTStampcardCells(r), (QStringList{QStringLiteral("7"), QStringLiteral("04A1B2"), QStringLiteral("Karte 7"),
                                                QStringLiteral(" "), QStringLiteral("J"), QStringLiteral(" ")}));
    r = card(1, QString(), QString(), false);
    r.nodecomment = QStringLiteral("Ersatz");
    // The time of day is set on purpose: the cell shows the day alone, so 09:30 on 10 March
    // becomes "10.03.2026".
    r.date_created = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    EXPECT_EQ(WTStampcardCells(r), (QStringList{QStringLiteral("1"), QStringLiteral(" "), QStringLiteral(" "),
                                                QStringLiteral("Ersatz"), QStringLiteral("N"),
                                                QStringLiteral("10.03.2026")}));
}

TEST(WTStampcardRules, CardsCompareByIdTextCaseBlindFlagAndTime)
{
    // The values are picked so that a wrong kind of comparison turns the result round. As texts,
    // "10" would come before "2"; with case counted, "ABD" would come before "abc" and "Zeta"
    // before "alpha".
    const TStampcardRec a = card(2, QStringLiteral("abc"), QStringLiteral("Zeta"), false);
    const TStampcardRec b = card(10, QStringLiteral("ABD"), QStringLiteral("alpha"), true);
    EXPECT_LT(WTStampcardCompare(a, b, klscCardId), 0);
    EXPECT_LT(WTStampcardCompare(a, b, klscCardnumber), 0);
    EXPECT_GT(WTStampcardCompare(a, b, klscCardname), 0);
    EXPECT_LT(WTStampcardCompare(a, b, klscActive), 0);   // inactive first
    // Two unset creation times count as equal, so cards without a date do not get a made-up order.
    EXPECT_EQ(WTStampcardCompare(a, a, klscDateCreated), 0);
    TStampcardRec later = a;
    // Any set time will do here: the copy differs from a in this field alone, and a card with a
    // creation time sorts after one without.
    later.date_created = TDateTime(46000.5);
    EXPECT_GT(WTStampcardCompare(later, a, klscDateCreated), 0);
}

TEST(WTStampcardRules, ATypedTextIsRefusedUnchangedOrWritten)
{
    const TStampcardRec r = card(3, QStringLiteral("0A0A"), QStringLiteral("Karte"), true);
    // Trailing blanks and line breaks are cut before the text is judged: "   \r\n" counts as blank
    // and is refused, "0A0A\r\n" equals the stored number and is unchanged, "0B0B  " is written as
    // "0B0B". A blank comment is allowed, unlike a blank number or name. For the active flag a
    // lone "j" or "J" gives 1 and other texts such as "Ja" give 0, and it is written even when the
    // card already has that state.
    const struct {
        int column;
        const char *text;
        TWTStampcardEditAction action;
        QVariant value;
        const char *message;
    } cases[] = {
        {klscCardnumber, "", TWTStampcardEditAction::Refused, {}, "Bitte geben Sie eine Kartennummer ein."},
        {klscCardnumber, "   \r\n", TWTStampcardEditAction::Refused, {}, "Bitte geben Sie eine Kartennummer ein."},
        {klscCardnumber, "0A0A\r\n", TWTStampcardEditAction::Unchanged, {}, ""},
        {klscCardnumber, "0B0B  ", TWTStampcardEditAction::Write, QStringLiteral("0B0B"), ""},
        {klscCardname, " ", TWTStampcardEditAction::Refused, {}, "Bitte geben Sie eine Bezeichnung ein."},
        {klscCardname, "Neue Karte", TWTStampcardEditAction::Write, QStringLiteral("Neue Karte"), ""},
        {klscComment, "", TWTStampcardEditAction::Unchanged, {}, ""},
        {klscComment, "Ersatz", TWTStampcardEditAction::Write, QStringLiteral("Ersatz"), ""},
        {klscActive, "j", TWTStampcardEditAction::Write, 1, ""},
        {klscActive, "J", TWTStampcardEditAction::Write, 1, ""},
        {klscActive, "Ja", TWTStampcardEditAction::Write, 0, ""},
        {klscActive, "N", TWTStampcardEditAction::Write, 0, ""},
        {klscCardId, "9", TWTStampcardEditAction::Unchanged, {}, ""},
        {klscDateCreated, "01.01.2026", TWTStampcardEditAction::Unchanged, {}, ""},
    };
    for (const auto &c : cases) {
        const TWTStampcardEditStep step = WTStampcardEditText(r, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(int(step.action), int(c.action)) << c.column << " " << c.text;
        EXPECT_EQ(step.message, QString::fromUtf8(c.message)) << c.column << " " << c.text;
        // The value has a meaning just for a write; the other rows of the table leave it invalid,
        // so it is not compared for them.
        if (c.action == TWTStampcardEditAction::Write) {
            EXPECT_EQ(step.value, c.value) << c.column << " " << c.text;
        }
    }
    TStampcardRec applied = r;
    // Working out a step and applying it are separate: the step is computed from r and then put
    // into a copy, so r stays as it was. The comment column lands in the record's nodecomment.
    WTStampcardApplyStep(applied, klscComment, WTStampcardEditText(r, klscComment, QStringLiteral("Ersatz")));
    EXPECT_EQ(applied.nodecomment, QStringLiteral("Ersatz"));
    // The step carries the number 0, as the database column takes it, and applying it turns that
    // into false in the record.
    WTStampcardApplyStep(applied, klscActive, WTStampcardEditText(r, klscActive, QStringLiteral("n")));
    EXPECT_FALSE(applied.active);
}

TEST(WTStampcardRules, OnlyNumberNameCommentAndActiveAreEditedWithTheEditRight)
{
    const TStampcardRec r = card(1, QString(), QString(), true);
    // The loop covers each column three times. The cell opens just when the column is one of the
    // four, the third argument does not block and the fourth grants the right; changing either of
    // these two closes it.
    for (int c = 0; c < kWTStampcardColumnCount; ++c) {
        const bool expected = c == klscCardnumber || c == klscCardname || c == klscComment || c == klscActive;
        EXPECT_EQ(WTStampcardCellEditable(&r, c, false, true), expected) << c;
        EXPECT_FALSE(WTStampcardCellEditable(&r, c, true, true)) << c;
        EXPECT_FALSE(WTStampcardCellEditable(&r, c, false, false)) << c;
    }
    // Without a card there is nothing to edit, so a null record is answered with false and not
    // dereferenced.
    EXPECT_FALSE(WTStampcardCellEditable(nullptr, klscCardname, false, true));
    // The two question marks take the new value first and the card's key second, so the values
    // must be bound in that order. The time of the change goes into the same statement, which
    // keeps LastChange in step with the edit.
    EXPECT_EQ(WTStampcardUpdateSQL(klscCardnumber),
              QStringLiteral("update stampcards set cardnumber = ?,LastChange = :utcnow where stampcard_nr = ? "));
    // A column that cannot be edited has no statement, which matches the cells that refuse the
    // editor above.
    EXPECT_TRUE(WTStampcardUpdateSQL(klscCardId).isEmpty());
    EXPECT_TRUE(WTStampcardUpdateSQL(klscDateCreated).isEmpty());
}

TEST(WTStampcardRules, QuestionAndRefusalTexts)
{
    // The number stands on a line of its own between blank lines. The list shows the same text
    // behind its caption, so a change here also breaks the deletion test on the database.
    EXPECT_EQ(WTStampcardDeleteQuestion(QStringLiteral("04A1B2")),
              QStringLiteral("Wollen Sie die Stempelkarte\r\n\r\n\"04A1B2\"\r\n\r\nwirklich l\u00f6schen?"));
    EXPECT_EQ(WTStampcardNumberTakenText(QStringLiteral("04A1B2")),
              QStringLiteral("Die Kartennummer \"04A1B2\" ist bereits vergeben."));
    EXPECT_EQ(WTStampcardFilterImage(klfsscAll), 35);
    EXPECT_EQ(WTStampcardFilterImage(klfsscActiveOnly), 110);
    EXPECT_EQ(WTStampcardFilterImage(klfsscInactiveOnly), 124);
}

TEST(WTStampcardRules, CommandsFollowRightsOptionsAndTheFocusedCard)
{
    // In this state each command is enabled. The cases below each change one thing in it, so a
    // difference can be put down to that change.
    TWTStampcardCommandState full;
    full.treeEnabled = true;
    full.rightCreate = full.rightEdit = full.rightDelete = full.rightView = true;
    full.hasKey = true;
    full.sqlRead = true;
    full.count = 2;
    // The loop counts from pmcscNew to pmcscFilterStatusInactiveOnly and so needs the command
    // values between them to stay consecutive.
    for (int c = pmcscNew; c <= pmcscFilterStatusInactiveOnly; ++c)
        EXPECT_TRUE(WTStampcardCheckEnabled(full, c)) << c;
    // Available is narrower than enabled: editing and the status filter commands pass the loop
    // above but are not in this set.
    EXPECT_EQ(WTStampcardAvailableCommands(full), (std::set<int>{pmcscNew, pmcscDelete, pmcscPrint, pmcscImportCSV}));

    // Disabled and hidden are judged apart. Without the edit right the edit command is hidden but
    // stays enabled while the create right is there; without a focused card it is disabled but
    // stays visible. A disabled tree switches off all nine commands and hides none.
    const struct {
        const char *name;
        void (*change)(TWTStampcardCommandState &);
        std::set<int> disabled;
        std::set<int> hidden;
    } cases[] = {
        {"no create right", [](TWTStampcardCommandState &s) { s.rightCreate = false; },
         {pmcscNew, pmcscImportCSV}, {pmcscNew, pmcscImportCSV}},
        {"no edit right, create right kept", [](TWTStampcardCommandState &s) { s.rightEdit = false; }, {}, {pmcscEdit}},
        {"no delete right", [](TWTStampcardCommandState &s) { s.rightDelete = false; }, {pmcscDelete}, {pmcscDelete}},
        {"read-only", [](TWTStampcardCommandState &s) { s.readOnly = true; },
         {pmcscNew, pmcscEdit, pmcscDelete, pmcscImportCSV}, {pmcscNew, pmcscEdit, pmcscDelete, pmcscImportCSV}},
        {"no card focused", [](TWTStampcardCommandState &s) { s.hasKey = false; }, {pmcscEdit, pmcscDelete}, {}},
        {"no cards", [](TWTStampcardCommandState &s) { s.count = 0; }, {pmcscPrint}, {}},
        {"new disabled by the host", [](TWTStampcardCommandState &s) { s.disabledNew = true; }, {pmcscNew},
         {pmcscNew, pmcscImportCSV}},
        {"print disabled by the host", [](TWTStampcardCommandState &s) { s.disabledPrint = true; }, {}, {pmcscPrint}},
        {"tree disabled", [](TWTStampcardCommandState &s) { s.treeEnabled = false; },
         {pmcscNew, pmcscEdit, pmcscDelete, pmcscPrint, pmcscImportCSV, pmcscFilterStatusOpenPopupmenu,
          pmcscFilterStatusShowAll, pmcscFilterStatusActiveOnly, pmcscFilterStatusInactiveOnly},
         {}},
    };
    for (const auto &c : cases) {
        TWTStampcardCommandState s = full;
        c.change(s);
        // Each command is checked against both sets, including those the case does not name, so a
        // change that spills over to another command is noticed.
        for (int command = pmcscNew; command <= pmcscFilterStatusInactiveOnly; ++command) {
            EXPECT_EQ(WTStampcardCheckEnabled(s, command), !c.disabled.count(command)) << c.name << " " << command;
            EXPECT_EQ(WTStampcardCheckVisible(s, command), !c.hidden.count(command)) << c.name << " " << command;
        }
    }
    // the user's toolbar hides a button
    TWTStampcardCommandState hidden = full;
    // Hiding a button in the toolbar is enough to make it invisible, even with the right to delete
    // and a card in focus.
    hidden.hiddenButtons = {pmcscDelete};
    EXPECT_FALSE(WTStampcardCheckVisible(hidden, pmcscDelete));
}

} // namespace kl
