// The retroactive limits of manual entries and changes, the name tests of the
// master-data dialogs and the desktop's side of the card-reader command queue,
// on each server with the default data.

#include "wtentrylimits.h"
#include "wtentry_testdb.h"

#include "sysconfiguration.h"

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

// Each key ends in the terminal's id, except the cancelled one, which ends in 9 and is stored with
// id 0.
const QString kTerminal1 = QStringLiteral("{E4000000-0000-4000-8000-000000000001}");
const QString kTerminal2 = QStringLiteral("{E4000000-0000-4000-8000-000000000002}");
const QString kTerminal3 = QStringLiteral("{E4000000-0000-4000-8000-000000000003}");
const QString kTerminalCancelled = QStringLiteral("{E4000000-0000-4000-8000-000000000009}");

// Each test starts with an empty command queue, adds the terminals it needs with addTerminals(),
// calls the queue functions and reads the table back through queued(). The tests of date limits
// and names use only what the base fixture provides: exec, signIn, setNow and statementsOf.
class WTEntryLimitsDb : public WTEntryDb {
protected:
    // Terminal id 1 inactive, 2 and 3 active, and a cancelled active one with
    // the lowest id.
    void addTerminals()
    {
        // The rows are laid out so that each wrong choice shows: picking the lowest id without
        // looking at storniert would give id 0, and without looking at active id 1. Only id 2 is
        // the lowest that is both active and not cancelled.
        const QString sql = QStringLiteral("insert into cardreaders (cardreader_nr, id, active, storniert) "
                                           "values (?, ?, ?, ?)");
        // A null that still carries the date type, so the bound parameter for storniert has the
        // same type in all four rows.
        const QVariant live(QMetaType::fromType<QDateTime>());
        exec(sql, {kTerminalCancelled, 0, 1, wtLocal(2026, 1, 1)});
        exec(sql, {kTerminal1, 1, 0, live});
        exec(sql, {kTerminal2, 2, 1, live});
        exec(sql, {kTerminal3, 3, 1, live});
    }

    // One row of cardreadercommands. The parameter and the two dates stay variants, because the
    // tests must tell a null column from a stored value.
    struct QueuedRow {
        QString terminal;
        int commandtype = -1;
        int commandnumber = -1;
        QVariant parameter;
        QVariant tobeexecuted;
        QVariant created;
    };

    // Reads the whole queue, executed commands included. Rows come in order of commandnumber, so a
    // test can index them when its numbers differ; two rows with the same number have no fixed
    // order.
    QList<QueuedRow> queued()
    {
        QList<QueuedRow> rows;
        const auto q = KLDBOpenSQL(QStringLiteral("select cardreader_nr, commandtype, commandnumber, commandparameter, "
                                                  "date_tobeexecuted, date_created from cardreadercommands "
                                                  "order by commandnumber"),
                                   false, main);
        for (q->First(); !q->Eof(); q->Next())
            rows.append({q->Fields(0).AsString(), q->Fields(1).AsInteger(), q->Fields(2).AsInteger(),
                         q->Fields(3).Value(), q->Fields(4).Value(), q->Fields(5).Value()});
        return rows;
    }
};

} // namespace

// Runs each case against both limits, with the clock fixed at 5 March 2026, 10:30. The limit
// counts whole days back from today: 10 days before 5 March is 23 February, allowed from midnight
// on, so 22 February 23:59 is one minute too early.
TEST_F(WTEntryLimitsDb, ManualEntriesAndChangesReachBackTheConfiguredDays)
{
    TSysConfiguration *cfg = KLSysConfiguration();
    ASSERT_NE(cfg, nullptr);
    setNow(wtLocal(2026, 3, 5, 10, 30));
    struct Case {
        const char *what;
        bool active;
        quint32 days;
        bool admin;
        QDateTime value;
        bool allowed;
    };
    const Case cases[] = {
        {"10 days: the first allowed moment", true, 10, false, wtLocal(2026, 2, 23), true},
        {"10 days: the last refused moment", true, 10, false, wtLocal(2026, 2, 22, 23, 59), false},
        {"an administrator goes further back", true, 10, true, wtLocal(2026, 2, 22, 23, 59), true},
        {"0 days: today from midnight", true, 0, false, wtLocal(2026, 3, 5), true},
        {"0 days: yesterday's last minute", true, 0, false, wtLocal(2026, 3, 4, 23, 59), false},
        {"the limit off", false, 10, false, wtLocal(2020, 1, 1), true},
        {"a future date", true, 0, false, wtLocal(2026, 12, 24, 8, 0), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        signIn(kE, c.admin);
        const TDateTime value = TDateTime::fromQDateTime(c.value);
        // Each limit by its own settings: the other one is set the opposite way.
        struct Limit {
            bool *active;
            quint32 *days;
            bool (*allowed)(TDateTime);
            QString (*message)(TDateTime);
            const char *word;
        };
        const Limit manual{&cfg->WTManualEntryRangeActive, &cfg->WTManualEntryRangeDays, IsManualEntryDateAllowed,
                           GetManualEntryRangeMessage, "Nachträge"};
        const Limit edit{&cfg->WTEditTimesRangeActive, &cfg->WTEditTimesRangeDays, IsTimeEditDateAllowed,
                         GetTimeEditRangeMessage, "Änderungen"};
        // The opposite settings expose a function that reads the wrong pair. For the refused 22
        // February the other limit is off and would allow the date; with the tested limit off, the
        // other is on with 110 days and would refuse 1 January 2020.
        for (const auto &[limit, other] : {std::pair{manual, edit}, std::pair{edit, manual}}) {
            *limit.active = c.active;
            *limit.days = c.days;
            *other.active = !c.active;
            *other.days = c.days + 100;
            EXPECT_EQ(limit.allowed(value), c.allowed) << limit.word;
            // The message is empty exactly when the date is allowed. Otherwise it names the
            // configured number of days, so with 0 days it reads "nur 0 Tage".
            EXPECT_EQ(limit.message(value), c.allowed ? QString()
                                                      : QStringLiteral("%1 können nur %2 Tage rückwirkend vorgenommen "
                                                                       "werden.")
                                                            .arg(QString::fromUtf8(limit.word))
                                                            .arg(c.days));
        }
    }
    // No date is never allowed, not even for an administrator.
    signIn(QString::fromUtf16(KLAdminUserNr), true);
    // The last pass of the loop left the manual limit off and the edit limit on with 0 days. So
    // neither a limit that is off nor the administrator's right lets 0 or -1 through.
    EXPECT_FALSE(IsManualEntryDateAllowed(0));
    EXPECT_FALSE(IsTimeEditDateAllowed(-1));
}

// Each name test takes a name and the key of the row being edited, and answers whether another
// live row has that name. The row's own key is left out of the search, so saving a row under its
// unchanged name finds no conflict.
TEST_F(WTEntryLimitsDb, NameTestsFindOtherLiveRowsWithASetKey)
{
    // A quote, a semicolon, a comment start and an umlaut in one name: it is found again only if
    // the text reaches the server unchanged, both in the insert and in the search.
    const QString quoted = QStringLiteral("O'Brien; -- Büro");
    const QString workplace = QStringLiteral("{E5000000-0000-4000-8000-000000000001}");
    const QString cancelledRule = QStringLiteral("{E5000000-0000-4000-8000-000000000002}");
    // Rows inserted without storniert are live; the break rule and the department below get a date
    // there and count as cancelled.
    exec(QStringLiteral("insert into workplaces (workplace_nr, workplacename) values (?, ?)"), {workplace, quoted});
    exec(QStringLiteral("insert into breaktimerules (breaktimerule_nr, breakrulename, storniert) values (?, ?, ?)"),
         {cancelledRule, QStringLiteral("Alt"), wtLocal(2026, 1, 1)});
    const QString site = QStringLiteral("{E5000000-0000-4000-8000-000000000003}");
    exec(QStringLiteral("insert into companysites (companysite_nr, sitename) values (?, ?)"), {site, QStringLiteral("Nord")});
    exec(QStringLiteral("insert into departments (department_nr, departmentname, storniert) values (?, ?, ?)"),
         {QStringLiteral("{E5000000-0000-4000-8000-000000000004}"), QStringLiteral("Lager"), wtLocal(2026, 1, 1)});
    // Passed as the own key in the overtime rule case: a key that stands for none leaves out no
    // row, just as an empty string does.
    const QString none = QString::fromUtf16(kWTEmptyKey);

    using Test = std::function<bool(const QString &, const QString &)>;
    struct Case {
        const char *what;
        Test test;
        QString name;
        QString own;
        bool exists;
    };
    // The pairs with and without an own key use the same name, so only the exclusion of the own
    // row can turn true into false. The cancelled rows are the only ones the test inserts under
    // their names.
    const Case cases[] = {
        {"week model of another row", WorkmodelweekNameExists, QStringLiteral("40 Stunden"), QString(), true},
        {"the week model itself", WorkmodelweekNameExists, QStringLiteral("40 Stunden"), kWeek40, false},
        {"day model", WorkmodeldayNameExists, QStringLiteral("8 Stunden"), QString(), true},
        {"unknown day model", WorkmodeldayNameExists, QStringLiteral("9 Stunden"), QString(), false},
        {"workplace named with quotes and --", WorkplaceNameExists, quoted, QString(), true},
        {"the same workplace itself", WorkplaceNameExists, quoted, workplace, false},
        {"company site", CompanysiteNameExists, QStringLiteral("Nord"), QString(), true},
        {"the company site itself", CompanysiteNameExists, QStringLiteral("Nord"), site, false},
        {"cancelled department", DepartmentNameExists, QStringLiteral("Lager"), QString(), false},
        {"break rule", BreaktimeruleNameExists, QStringLiteral("Deutschland"), QString(), true},
        {"cancelled break rule", BreaktimeruleNameExists, QStringLiteral("Alt"), QString(), false},
        {"overtime rule", OvertimeruleNameExists, QStringLiteral("Standard"), none, true},
        {"the none row has no set key", OvertimeruleNameExists, QStringLiteral("< Keine >"), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.test(c.name, c.own), c.exists);
    }
    // An own key that is no key: false without a statement.
    EXPECT_EQ(statementsOf([] { EXPECT_FALSE(WorkplaceNameExists(QStringLiteral("Büro"), QStringLiteral("x' or '1'='1"))); }),
              0);
}

// Follows one upload through its life: queued, refused while pending, executed, then queued again
// with a time.
TEST_F(WTEntryLimitsDb, TheEmployeeListUploadIsQueuedOnceForTheFirstActiveTerminal)
{
    addTerminals();
    setNow(wtLocal(2026, 3, 5, 10, 30));
    // The last argument is the time to execute. 0 means no set time and is stored as null, as the
    // check of tobeexecuted below shows.
    EXPECT_TRUE(QueueCardreaderUserListUpload(nullptr, 0));
    EXPECT_FALSE(QueueCardreaderUserListUpload(nullptr, 0));   // still pending
    QList<QueuedRow> rows = queued();
    ASSERT_EQ(rows.size(), 1);
    // Id 0 is cancelled and id 1 inactive, which leaves id 2 as the first terminal to choose.
    EXPECT_EQ(rows[0].terminal, kTerminal2);
    EXPECT_EQ(rows[0].commandnumber, 9);
    EXPECT_EQ(rows[0].commandtype, 0);
    EXPECT_TRUE(rows[0].tobeexecuted.isNull());
    // A missing parameter may come back as null or as an empty string; both count as none.
    EXPECT_TRUE(rows[0].parameter.isNull() || rows[0].parameter.toString().isEmpty());
    EXPECT_EQ(rows[0].created.toDateTime(), wtLocal(2026, 3, 5, 10, 30));

    // Pending means for any terminal; an inactive, a cancelled or an unknown
    // terminal gets nothing.
    EXPECT_FALSE(QueueCardreaderCommand(nullptr, kTerminal3, 9, 0, QString(), 0));
    // Number 12 is not pending anywhere, so the refusal can come only from the terminal itself.
    for (const QString &terminal : {kTerminal1, kTerminalCancelled, QStringLiteral("{E4000000-0000-4000-8000-0000000000FF}")})
        EXPECT_FALSE(QueueCardreaderCommand(nullptr, terminal, 12, 0, QString(), 0)) << terminal.toStdString();
    EXPECT_EQ(queued().size(), 1);

    // Once the service has executed it, the next upload is queued again, here for later.
    exec(QStringLiteral("update cardreadercommands set date_executed = ?"), {wtLocal(2026, 3, 5, 10, 31)});
    EXPECT_TRUE(QueueCardreaderUserListUpload(nullptr, TDateTime::fromQDateTime(wtLocal(2026, 3, 6, 3, 0))));
    EXPECT_EQ(count(QStringLiteral("select count(*) from cardreadercommands where commandnumber = 9 and "
                                   "date_executed is null")),
              1);
    rows = queued();
    ASSERT_EQ(rows.size(), 2);
    // Both rows have commandnumber 9, so their order is open. The first upload has a null
    // execution time, which tells the two apart.
    const QueuedRow &later = rows[0].tobeexecuted.isNull() ? rows[1] : rows[0];
    EXPECT_EQ(later.tobeexecuted.toDateTime(), wtLocal(2026, 3, 6, 3, 0));
    EXPECT_EQ(later.terminal, kTerminal2);
}

TEST_F(WTEntryLimitsDb, CommandParametersAreStoredAsGivenOrRefusedWhenTooLong)
{
    addTerminals();
    // Single and double quotes, a semicolon and a comment start must all come back as they were
    // given.
    const QString text = QStringLiteral("Leser 'Halle 1'; -- \"alle\"");
    EXPECT_TRUE(QueueCardreaderCommand(nullptr, kTerminal3, 12, 0, text, 1));
    // Exactly as long as the column allows, 200 characters, to test the limit from the permitted
    // side.
    const QString full(kCardreaderCommandParameterWidth, u'x');
    // An empty terminal key is accepted, while an unknown key is refused. The numbers 12 and 13
    // differ, which fixes the order of the rows read below.
    EXPECT_TRUE(QueueCardreaderCommand(nullptr, QString(), 13, 0, full, 0));
    QList<QueuedRow> rows = queued();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].terminal, kTerminal3);
    EXPECT_EQ(rows[0].commandtype, 1);
    EXPECT_EQ(rows[0].parameter.toString(), text);
    EXPECT_EQ(rows[1].parameter.toString(), full);
    EXPECT_TRUE(notifier->messages.isEmpty());

    // One character more than the column holds: refused with the reason, nothing written.
    EXPECT_FALSE(QueueCardreaderCommand(nullptr, QString(), 14, 0, full + u'y', 0));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Befehl nicht gespeichert"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Parameter des Kartenleser-Befehls 14 ist 201 Zeichen lang; erlaubt sind höchstens "
                             "200 Zeichen. Der Befehl wurde nicht gespeichert."));
    EXPECT_EQ(queued().size(), 2);

    // A terminal key that is no key: nothing read, nothing written.
    EXPECT_EQ(statementsOf([] {
                  // No terminals are looked up for such a key, so unlike an unknown but
                  // well-formed key it is turned down before the first statement.
                  EXPECT_FALSE(QueueCardreaderCommand(nullptr, QStringLiteral("1' or '1'='1"), 15, 0, QString(), 0));
              }),
              0);
}
