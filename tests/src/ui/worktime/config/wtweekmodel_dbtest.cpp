// The week work models' statements on every test server: the save of each
// kind of change as the dialog leaves its object (unchanged, the name, one
// weekday, five weekdays), a new model and the name of another live one; the
// dialog's drop-downs; the list's day models, filters, filter entries, the
// assignment to weekdays and a model cancelled.
#include "wtweekmodel_dbfixture.h"

#include <algorithm>
#include <functional>

namespace kl::test {

namespace {

using WTWeekModelRulesDb = WTWeekModelDb;

} // namespace

TEST_F(WTWeekModelRulesDb, EachKindOfChangeIsSavedAsTheDialogLeavesTheModel)
{
    // The scripted answers replace the message boxes for the length of the test, and what would
    // have been shown is collected in scripted.shown.
    ScopedWTStampsUi port(scripted.ui());
    const QString six = daymodelNamed(QStringLiteral("6 Stunden"));
    // The model's own Wednesday is kept before anything changes, because the case for Monday to
    // Friday overwrites it and the last case puts it back.
    const QString wednesday = weekColumn(QStringLiteral("workmodelday3_nr"));
    ASSERT_FALSE(six.isEmpty());
    // If both keys were the same, the last case would change nothing and no question would be
    // asked. Upper case takes the spelling of the GUID out of the comparison.
    ASSERT_NE(wednesday.toUpper(), six.toUpper());
    // The 2 is the number of day totals under the 40-hour model, which the fixture has made sure
    // of.
    const QString question = kWTWeekUseCaption.toString() + QStringLiteral(": ") + WTWeekUseQuestion(2);
    const struct {
        const char *what;
        bool stampsFirst;  // the row has no creator and last changer yet, as a stored default model
        std::function<void(TWTWorkmodelWeekData &)> change;
        const char *column;
        QString stored;
    } cases[] = {
        {"unchanged", true, [](TWTWorkmodelWeekData &) {}, "weekmodelname", QStringLiteral("40 Stunden")},
        {"the name", true, [](TWTWorkmodelWeekData &w) { w.weekmodelname = QStringLiteral("Vollzeit"); },
         "weekmodelname", QStringLiteral("Vollzeit")},
        {"the name again", false, [](TWTWorkmodelWeekData &w) { w.weekmodelname = QStringLiteral("Vollzeit neu"); },
         "weekmodelname", QStringLiteral("Vollzeit neu")},
        {"Monday to Friday", true,
         [&six](TWTWorkmodelWeekData &w) {
             WTSetWeekDayKeys(w, {six, six, six, six, six, w.workmodelday6_nr, w.workmodelday7_nr});
         },
         "workmodelday5_nr", six},
        {"Wednesday", true, [&wednesday](TWTWorkmodelWeekData &w) { w.workmodelday3_nr = wednesday; },
         "workmodelday3_nr", wednesday},
    };
    // The cases work on the same row and build on each other: "Vollzeit neu" is saved over
    // "Vollzeit", and the Wednesday case needs the five weekdays stored just before it. Their
    // order must not change.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // With creator and last changer emptied, the save has to fill them again, which the check
        // at the end of the pass looks for. The case without this step covers a row that already
        // has them.
        if (c.stampsFirst)
            exec(QStringLiteral("update workmodelweeks set creator_nr = null, lastchangeby_nr = null where "
                                "workmodelweek_nr = ?"),
                 {kWeek40});
        scripted.shown.clear();
        TWTObjectWorkmodelWeekDB week(main);
        ASSERT_EQ(week.ReadFromDB(kWeek40), 0);
        // The snapshot must lie between reading and changing. Taken earlier it would not hold the
        // stored values; taken later it would hold the change, and HasChanged would see no
        // difference.
        week.TakeSnapshot();
        c.change(week.fields);
        // This is read before the save, while the object still stands against the snapshot taken
        // above.
        const bool changed = week.HasChanged();
        scripted.answer = true;
        ASSERT_TRUE(SaveWTWorkmodelWeek(nullptr, week));
        // The unchanged model is saved without a question, and the creator checked below shows
        // that its row is written all the same.
        EXPECT_EQ(scripted.shown, changed ? QStringList{question} : QStringList()) << "asked only when changed";
        EXPECT_EQ(weekColumn(QString::fromLatin1(c.column)), c.stored);
        EXPECT_EQ(weekColumn(QStringLiteral("creator_nr")).toUpper(), kE.toUpper());
    }
    // The end state shows that each save kept the others' work: Monday still has the 6-hour day,
    // Wednesday its first day model again, and the name is the last one given.
    EXPECT_EQ(weekColumn(QStringLiteral("workmodelday1_nr")), six);
    EXPECT_EQ(weekColumn(QStringLiteral("workmodelday3_nr")), wednesday);
    EXPECT_EQ(weekColumn(QStringLiteral("weekmodelname")), QStringLiteral("Vollzeit neu"));
}

TEST_F(WTWeekModelRulesDb, ANewModelIsInsertedAndItsNameRefusedForAnother)
{
    ScopedWTStampsUi port(scripted.ui());
    // WriteToDB returns 0 on success, and the same holds for ReadFromDB below.
    ASSERT_EQ(writeNewTeilzeitWeek(), 0);
    const auto entries = WTWeekModelFilterEntries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const QPair<QString, QString> &e) {
        return KLSameKey(e.first, kWeekTeilzeit)
               && e.second == QStringLiteral("Teilzeit");
    }));

    TWTObjectWorkmodelWeekDB week(main);
    ASSERT_EQ(week.ReadFromDB(kWeek40), 0);
    week.TakeSnapshot();
    week.fields.weekmodelname = QStringLiteral("Teilzeit");
    // The taken name stops the save before the question about use: the model has two day totals,
    // yet the name message is the one text shown.
    EXPECT_FALSE(SaveWTWorkmodelWeek(nullptr, week));
    EXPECT_EQ(scripted.shown,
              QStringList{QStringLiteral("Name bereits vorhanden: Ein Wochenmodell mit dem Namen \"Teilzeit\" "
                                         "existiert bereits.")});
    EXPECT_EQ(weekColumn(QStringLiteral("weekmodelname")), QStringLiteral("40 Stunden"));
}

TEST_F(WTWeekModelRulesDb, TheDropDownsListTheLiveActiveRulesAndDayModelsWithoutThePlaceholder)
{
    const QString six = daymodelNamed(QStringLiteral("6 Stunden"));
    ASSERT_FALSE(six.isEmpty());
    // The queries leave out the placeholder row by a bound key, so this value has to be passed
    // with each of the three.
    const QList<QPair<QString, QVariant>> none{{QStringLiteral("nonekey"), WTNoneKey()}};
    const struct {
        QStringView sql;
        const char *key;
    } lists[] = {
        {kWTWeekOvertimeRulesSQL, "overtimerule_nr"},
        {kWTWeekBreaktimeRulesSQL, "breaktimerule_nr"},
        {kWTWeekDaymodelsSQL, "workmodelday_nr"},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.key);
        const QStringList keys = keysRead(l.sql.toString(), none, QString::fromLatin1(l.key));
        EXPECT_FALSE(keys.isEmpty());
        EXPECT_FALSE(keys.contains(WTNoneKey().toUpper()));
    }
    // The same query is run before and after the flag is cleared. The model being found first
    // proves that its later absence comes from the flag and not from a wrong key.
    EXPECT_TRUE(keysRead(kWTWeekDaymodelsSQL.toString(), none, QStringLiteral("workmodelday_nr")).contains(six.toUpper()));
    // an inactive day model is no choice
    exec(QStringLiteral("update workmodeldays set active = 0 where workmodelday_nr = ?"), {six});
    EXPECT_FALSE(keysRead(kWTWeekDaymodelsSQL.toString(), none, QStringLiteral("workmodelday_nr")).contains(six.toUpper()));
}

TEST_F(WTWeekModelRulesDb, TheListReadsDayModelsFiltersAndFilterEntriesAndCancelsAModel)
{
    ScopedWTStampsUi port(scripted.ui());
    const QString six = daymodelNamed(QStringLiteral("6 Stunden"));
    // The hash has upper-case keys, so a key must be converted before it is looked up.
    const QHash<QString, TWTWorkmodelDayData> days = WTReadWeekListDaymodels();
    ASSERT_TRUE(days.contains(six.toUpper()));
    EXPECT_EQ(days.value(six.toUpper()).daymodelname, QStringLiteral("6 Stunden"));

    const auto entries = WTWeekModelFilterEntries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().second, QStringLiteral("24 Stunden"));
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const QPair<QString, QString> &e) { return KLSameKey(e.first, WTNoneKey()); }));

    // The filter's members are given by position in the calls below: the model's key first, the
    // status last. An empty filter sets no condition on either.
    const auto read = [this](const TWTWeekListFilter &filter) {
        const TWTSqlWithValues sql = BuildWorkmodelWeeksSQL(filter);
        return keysRead(sql.sql, sql.values, QStringLiteral("workmodelweek_nr"));
    };
    const QString week40 = kWeek40.toUpper();
    // Without a filter the list has as many rows as the filter has entries, so each model shown
    // can also be picked.
    EXPECT_EQ(read({}).size(), entries.size());
    EXPECT_TRUE(read({}).contains(week40));
    EXPECT_TRUE(read({QString(), QString(), wtfswmwActive}).contains(week40));
    EXPECT_EQ(read({kWeek40, QString(), wtfswmwAll}), QStringList{week40});
    EXPECT_EQ(read({kWeek40, QString(), wtfswmwActive}), QStringList{week40});
    EXPECT_EQ(read({kWeek40, QString(), wtfswmwInactive}), QStringList());
    // The flag is switched after the model was found as active, so the next two reads show it
    // dropping out both when picked by key and in the whole list.
    exec(QStringLiteral("update workmodelweeks set active = 0 where workmodelweek_nr = ?"), {kWeek40});
    EXPECT_EQ(read({kWeek40, QString(), wtfswmwActive}), QStringList());
    EXPECT_FALSE(read({QString(), QString(), wtfswmwActive}).contains(week40));

    // The argument has to be a key; the model's name is refused and cancels nothing, which the
    // following call needs to succeed.
    EXPECT_FALSE(WTCancelWorkmodelWeek(QStringLiteral("40 Stunden")));
    ASSERT_TRUE(WTCancelWorkmodelWeek(kWeek40));
    EXPECT_EQ(read({kWeek40, QString(), wtfswmwAll}), QStringList());
    EXPECT_EQ(weekColumn(QStringLiteral("storniertvon_nr")).toUpper(), kE.toUpper());
    const auto after = WTWeekModelFilterEntries();
    EXPECT_EQ(after.size(), entries.size() - 1);
}

// "< kein >" on several weekdays: each weekday's column, the others kept.
TEST_F(WTWeekModelRulesDb, NoDaymodelIsStoredOnEachSelectedWeekday)
{
    ScopedWTStampsUi port(scripted.ui());
    // Tuesday lies right next to the changed days, so a column index off by one would show in it.
    const QString tuesday = weekColumn(QStringLiteral("workmodelday2_nr"));
    // Weekdays count from 0 for Monday while the columns count from 1, so 2, 3 and 4 go to
    // workmodelday3_nr to workmodelday5_nr. The empty key stands for no day model and is stored as
    // kWTEmptyKey.
    ASSERT_TRUE(WTAssignDaymodel({qMakePair(kWeek40, 2), qMakePair(kWeek40, 3), qMakePair(kWeek40, 4)}, QString()));
    for (const char *column : {"workmodelday3_nr", "workmodelday4_nr", "workmodelday5_nr"})
        EXPECT_EQ(weekColumn(QString::fromLatin1(column)), QString::fromUtf16(kWTEmptyKey)) << column;
    EXPECT_EQ(weekColumn(QStringLiteral("workmodelday2_nr")), tuesday);
    EXPECT_EQ(cachedWednesday(), QString()) << "the cache follows at once";
    EXPECT_TRUE(scripted.shown.isEmpty());
}

TEST_F(WTWeekModelDb, AssignedDaymodelIsStoredAndCachedAtOnceWithoutQuestion)
{
    ScopedWTStampsUi port(scripted.ui());
    // The cached value is read first, so that a day model different from it can be chosen. With
    // the same one the checks below would pass without any assignment.
    const QString before = cachedWednesday();
    ASSERT_FALSE(before.isEmpty());
    const QString other = otherDaymodel(before);
    ASSERT_FALSE(other.isEmpty());
    // assign a day model to Wednesday (weekday 2)
    ASSERT_TRUE(WTAssignDaymodel({qMakePair(kWeek40, 2)}, other));
    // Table and cache are checked separately, since a write that left the cache alone would still
    // pass the first check.
    EXPECT_EQ(weekColumn(QStringLiteral("workmodelday3_nr")), other);
    EXPECT_EQ(cachedWednesday(), other);
    // a new day model for the focused Wednesday row
    const QString created = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
    // The opener takes the place of the day model's dialog: it stores a new day model, hands its
    // key back and returns true just when the write succeeded. The key is fixed, so the column and
    // the cache can be compared with it.
    const auto opener = [&](QWidget *, QString &key) {
        TWTObjectWorkmodelDayDB day(main);
        day.fields.workmodelday_nr = created;
        day.fields.daymodelname = QStringLiteral("Neu");
        day.fields.daymodelshortcut = QStringLiteral("N");
        day.fields.hoursday = 6;
        key = created;
        return day.WriteToDB(true) == 0;
    };
    // The new key has to end up in the week model as well: creating the day model and assigning it
    // to Wednesday are one call.
    ASSERT_TRUE(WTNewDaymodelForWeekday(nullptr, opener, kWeek40, 2));
    EXPECT_EQ(weekColumn(QStringLiteral("workmodelday3_nr")), created);
    EXPECT_EQ(cachedWednesday(), created);
    // a cancelled opener assigns nothing
    EXPECT_FALSE(WTNewDaymodelForWeekday(nullptr, [](QWidget *, QString &) { return false; }, kWeek40, 2));
    EXPECT_EQ(cachedWednesday(), created);
    // The model has two day totals, and saving a change to it through SaveWTWorkmodelWeek would
    // ask about them; the direct assignment does not.
    EXPECT_TRUE(scripted.shown.isEmpty()) << "no use question";
    // The fixture empties the messages at the end of its setup, so any entry here would come from
    // the assignments in this test.
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no recalculation offered";
}

} // namespace kl::test
