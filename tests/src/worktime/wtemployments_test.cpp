// Employments and the employment check without a database: the validity of an
// employment at a date, the lookups over a list built in memory, the answers
// that need no list, the workplace search and the work-time broadcast.

#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtworkmodels.h"

#include "kl_datetime.h"
#include "klitemchanged.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kl;

namespace {

// An active workplace of the cache.
TWorkplaceRec activeWorkplace(const QString &nr, const QString &name, const QString &shortcut)
{
    TWorkplaceRec w;
    w.workplace_nr = nr;
    w.workplacename = name;
    w.shortcut = shortcut;
    w.active = true;
    return w;
}

// kNone serves two purposes below: as a user key that no employment in the list carries, and as
// the site key of an employment without a site.
const QString kUser = QStringLiteral("{1A000000-0000-4000-8000-000000000001}");
const QString kCalendar = QStringLiteral("{1B000000-0000-4000-8000-000000000001}");
const QString kSite = QStringLiteral("{1C000000-0000-4000-8000-000000000001}");
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Midnight of the given date. The unit is days, so day(2024, 1, 1) + 0.25 is 06:00 and + 0.5 is
// noon of the same day.
TDateTime day(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

TEST(WTEmployment, ValidityAtADate)
{
    struct Case {
        TDateTime start, end, date;
        bool valid;
    };
    // A 0 stands for an unset start or end. Rows five and seven share a start at noon: with an
    // open end 06:00 is too early, but with an end date even midnight of that day counts, as the
    // time of day is dropped.
    const Case cases[] = {
        {0, 0, day(1990, 1, 1), true},                                       // neither end: always
        {0, day(2030, 1, 1), day(2024, 6, 1), false},                        // only an end: never
        {day(2024, 1, 1), 0, day(2023, 12, 31), false},
        {day(2024, 1, 1), 0, day(2024, 1, 1), true},
        {day(2024, 1, 1) + 0.5, 0, day(2024, 1, 1) + 0.25, false},           // open end: date-times compared
        {day(2024, 1, 1), day(2024, 3, 31), day(2024, 3, 31) + 0.99, true},  // end day included, any time
        {day(2024, 1, 1) + 0.5, day(2024, 3, 31), day(2024, 1, 1), true},    // closed: whole days
        {day(2024, 1, 1), day(2024, 3, 31), day(2024, 4, 1), false},
    };
    for (const Case &c : cases) {
        TWTEmployment e;
        e.date_start = c.start;
        e.date_end = c.end;
        // The rows have no names, so the message prints start, end and date as day numbers to tell
        // which one failed.
        EXPECT_EQ(e.IsValidAt(c.date), c.valid) << c.start.days() << " " << c.end.days() << " " << c.date.days();
    }
}

TEST(WTEmployment, TypeNames)
{
    EXPECT_EQ(GetEmploymenttypeName(0), QStringLiteral("Vollzeit"));
    EXPECT_EQ(GetEmploymenttypeName(1), QStringLiteral("Teilzeit"));
    // Numbers outside the two known types give an empty text, on either side of the range.
    EXPECT_EQ(GetEmploymenttypeName(2), QString());
    EXPECT_EQ(GetEmploymenttypeName(-1), QString());
}

TEST(WTEmployment, AnswersWithoutAnyList)
{
    // No list, no database: an empty user is refused before anything is read.
    ASSERT_EQ(gEmployments, nullptr);
    EXPECT_EQ(CheckEmploymentForStamp(QString(), true, day(2024, 6, 16)), 0);
    EXPECT_EQ(CheckEmploymentForStamp(kNone, false, 0), 0);
    // Checked again after the calls: the refusal must not have created the global list as a side
    // effect.
    EXPECT_EQ(gEmployments, nullptr);
    TWTEmployments list;
    // An empty list with date 0 gives no text, whereas a real date without a valid employment
    // gives the message tested in LookupsThroughTheValidEmployment.
    EXPECT_EQ(list.HasEmploymentGetText(kUser, 0), QString());
    EXPECT_FALSE(ReloadEmployments());
    EXPECT_FALSE(ReloadWorkmodelweeks(true));
    EXPECT_FALSE(ReloadHolidayCalendars(true));
}

// A list in memory: one employee under a week model and a calendar with
// Whit Monday 2024 as a whole and 24 December 2024 as a half holiday.
class WTEmploymentsMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixed.workmodelday_nr = QStringLiteral("{1D000000-0000-4000-8000-000000000001}");
        fixed.active = true;
        fixed.hoursday = 8;
        // Copied after active and hoursday are set, so the two day models differ only in key and
        // daymode. Fields set on fixed later would not reach flexible.
        flexible = fixed;
        flexible.workmodelday_nr = QStringLiteral("{1D000000-0000-4000-8000-000000000002}");
        flexible.daymode = wtdmVariable;
        week.workmodelweek_nr = QStringLiteral("{1E000000-0000-4000-8000-000000000001}");
        week.active = true;
        // Index 0 is Monday. Indexes 5 and 6 stay without a model, which is what makes the weekend
        // free in the tests below.
        for (int i = 0; i < 5; ++i)
            week.workmodelday[i] = &fixed;
        week.workmodelday[4] = &flexible;   // Friday is flexible
        calendar.holidaycalendar_nr = kCalendar;
        calendar.active = true;
        addHoliday(day(2024, 5, 20), false);
        addHoliday(day(2024, 12, 24), true);
        auto e = std::make_unique<TWTEmployment>();
        e->employment_nr = QStringLiteral("{1F000000-0000-4000-8000-000000000001}");
        e->user_nr = kUser;
        // With a start and no end the employment holds from 1 January 2024 onwards, so the tests
        // use dates in 2023 as days without one.
        e->date_start = day(2024, 1, 1);
        e->workmodelweek_nr = week.workmodelweek_nr;
        // Nothing is loaded here that could resolve keys to objects, so each key is paired with
        // its pointer by hand.
        e->workmodelweek = &week;
        e->holidaycalendar_nr = kCalendar;
        e->holidaycalendar = &calendar;
        e->companysite_nr = kNone;
        // Taken before the move. The list then owns the object, and the raw pointer stays good
        // because moving a unique_ptr, or growing the vector, does not move the employment itself.
        employment = e.get();
        list.employments.push_back(std::move(e));
    }

    void addHoliday(TDateTime date, bool halfday)
    {
        auto h = std::make_unique<TWTHoliday>();
        h->date_holiday = date;
        // Derived from the date so that the two cannot disagree.
        h->year = DecodeDate(date).year;
        h->halfday = halfday;
        calendar.Days.push_back(std::move(h));
    }

    TWTWorkmodelday fixed, flexible;
    TWTWorkmodelweek week;
    TWTHolidayCalendar calendar;
    // Declared after the models and the calendar, so it is destroyed before the objects its
    // employments point to.
    TWTEmployments list;
    TWTEmployment *employment = nullptr;
};

// The steps build on each other: each change to week or employment stays in force for the checks
// after it, so they cannot be reordered freely.
TEST_F(WTEmploymentsMemory, WorkdaysByHoursMode)
{
    const TDateTime whitMonday = day(2024, 5, 20);
    // Daily hours: a holiday on a weekday is still a working day.
    EXPECT_TRUE(list.IsWorkday(kUser, whitMonday));
    EXPECT_TRUE(list.IsWorkday(kUser, day(2024, 5, 22)));
    EXPECT_FALSE(list.IsWorkday(kUser, day(2024, 5, 25)));           // no Saturday model
    // Index 5 is Saturday, and 25 May 2024 is one. With daily hours, having a day model is enough
    // to make it a working day.
    week.workmodelday[5] = &fixed;
    EXPECT_TRUE(list.IsWorkday(kUser, day(2024, 5, 25)));
    // The Saturday model is still in place, but with this flag it no longer suffices;
    // isfixedworkday[5] must be set as well.
    week.canworkonholidays = true;                                   // weekend flags decide
    EXPECT_FALSE(list.IsWorkday(kUser, day(2024, 5, 25)));
    week.isfixedworkday[5] = true;
    EXPECT_TRUE(list.IsWorkday(kUser, day(2024, 5, 25)));
    // Monthly hours: the fixed-day flags, never on a holiday.
    week.canworkonholidays = false;
    week.hoursmode = wthmMonthTotal;
    // Only Monday is flagged. 20 May is a Monday but a holiday, 27 May is an ordinary Monday, and
    // 28 May is a Tuesday without a flag.
    week.isfixedworkday[0] = true;
    EXPECT_FALSE(list.IsWorkday(kUser, whitMonday));
    EXPECT_TRUE(list.IsWorkday(kUser, day(2024, 5, 27)));
    EXPECT_FALSE(list.IsWorkday(kUser, day(2024, 5, 28)));
    // With monthly hours a missing calendar turns the answer to false, even for the flagged Monday
    // that was a working day just before.
    employment->holidaycalendar = nullptr;
    EXPECT_FALSE(list.IsWorkday(kUser, day(2024, 5, 27)));
    EXPECT_FALSE(list.IsWorkday(kUser, day(2023, 5, 29)));           // before the employment
}

TEST_F(WTEmploymentsMemory, WorkDaysInRangeCountHalfHolidaysAsHalf)
{
    // Mon 23 to Sun 29 Dec 2024: Tue 24 half, Wed 25 and Thu 26 no holidays
    // here, Friday flexible (not counted).
    EXPECT_FLOAT_EQ(list.GetNumberOfWorkDaysInRange(kUser, day(2024, 12, 23), day(2024, 12, 29)), 3.5f);
    // Whit Monday counts 0, Tuesday to Thursday 3, the flexible Friday and the weekend 0. The
    // holiday is left out here although IsWorkday accepts it under daily hours.
    EXPECT_FLOAT_EQ(list.GetNumberOfWorkDaysInRange(kUser, day(2024, 5, 20), day(2024, 5, 26)), 3.0f);
    // A reversed range counts as empty and does not give a negative number.
    EXPECT_FLOAT_EQ(list.GetNumberOfWorkDaysInRange(kUser, day(2024, 5, 26), day(2024, 5, 20)), 0.0f);
    EXPECT_FLOAT_EQ(list.GetNumberOfWorkDaysInRange(kNone, day(2024, 5, 20), day(2024, 5, 26)), 0.0f);
    EXPECT_TRUE(list.IsHolidayHalfday(kUser, day(2024, 12, 24)));
    EXPECT_FALSE(list.IsHolidayFullday(kUser, day(2024, 12, 24)));
    EXPECT_TRUE(list.IsHolidayFullday(kUser, day(2024, 5, 20)));
    EXPECT_FALSE(list.IsHolidayFullday(kUser, day(2024, 5, 20) + 0.5));   // a time of day finds nothing
}

TEST_F(WTEmploymentsMemory, LookupsThroughTheValidEmployment)
{
    const TDateTime wednesday = day(2024, 5, 22);
    EXPECT_EQ(list.FindWorkmodelWeekByUserNr(kUser, wednesday), &week);
    EXPECT_EQ(list.FindHolidaycalendarByUserNr(kUser, wednesday), &calendar);
    employment->companysite_nr = kSite;                  // the site's calendar applies then
    // The site key has no site object behind it, so no calendar is found; the employment's own
    // calendar is not used as a fallback.
    EXPECT_EQ(list.FindHolidaycalendarByUserNr(kUser, wednesday), nullptr);
    EXPECT_DOUBLE_EQ(list.HoursDay(kUser, wednesday), 8.0);
    EXPECT_DOUBLE_EQ(list.HoursDay(kUser, day(2024, 5, 26)), 0.0);
    // The day model still says 8 hours, but under a monthly total a single day has no target of
    // its own.
    week.hoursmode = wthmMonthTotal;
    EXPECT_DOUBLE_EQ(list.HoursDay(kUser, wednesday), 0.0);
    EXPECT_EQ(list.HasEmploymentGetText(kUser, day(2023, 12, 31)),
              QStringLiteral("Der Mitarbeiter hat keine gültige Beschäftigung für den 31.12.2023."));
    // Two overlapping employments: the earlier start (list order) wins.
    auto later = std::make_unique<TWTEmployment>();
    // Neither start nor end is set, so this employment is valid at any date and overlaps the
    // first. Inserting it at the front puts it where an earliest start belongs.
    later->employment_nr = QStringLiteral("{1F000000-0000-4000-8000-000000000002}");
    later->user_nr = kUser;
    list.employments.insert(list.employments.begin(), std::move(later));
    EXPECT_EQ(list.FindEmploymentByUserNr(kUser, wednesday)->employment_nr,
              QStringLiteral("{1F000000-0000-4000-8000-000000000002}"));
    // Keys match regardless of case, and the address is unchanged by the insert before it.
    EXPECT_EQ(list.FindEmploymentByNr(employment->employment_nr.toLower()), employment);
}

TEST(WTEmploymentCaches, WorkplaceSearchTrimsAndSkipsEmptyShortcuts)
{
    WTEmploymentCachesCreate();
    const QString b1 = QStringLiteral("{2A000000-0000-4000-8000-000000000001}");
    const QString blank = QStringLiteral("{2A000000-0000-4000-8000-000000000002}");
    gWorkplaceCache->insert(b1, activeWorkplace(b1, QStringLiteral("Büro"), QStringLiteral("B1 ")));
    // A stored blank shortcut would equal a blank search text once both are trimmed; the searches
    // for empty and blank text below must not return this row.
    gWorkplaceCache->insert(blank, activeWorkplace(blank, QStringLiteral("  "), QStringLiteral("  ")));
    EXPECT_EQ(FindWorkplaceNrByShortcut(QStringLiteral("  B1")), b1);
    EXPECT_EQ(FindWorkplaceNrByShortcut(QString()), QString());
    EXPECT_EQ(FindWorkplaceNrByShortcut(QStringLiteral("   ")), QString());
    EXPECT_EQ(FindWorkplaceNrByName(QStringLiteral("Büro ")), b1);
    // Names are compared with case, unlike the workplace key in the next check.
    EXPECT_EQ(FindWorkplaceNrByName(QStringLiteral("büro")), QString());
    EXPECT_EQ(GetWorkplaceName(b1.toLower()), QStringLiteral("Büro"));
    EXPECT_EQ(GetWorkplaceName(QString()), QString());
    WTEmploymentCachesFree();
    // After the caches are freed the lookups answer with empty text, so callers may still ask
    // during shutdown.
    EXPECT_EQ(FindWorkplaceNrByShortcut(QStringLiteral("B1")), QString());
    EXPECT_EQ(GetWorkplaceName(b1), QString());
}

// ---- the work-time broadcast

struct Heard {
    QString who;
    TKLItemType type;
    QString key;
    QString data;
};

class Tree : public TKLItemChangedReceiver {
public:
    Tree(QString name, std::vector<Heard> &log) : m_name(std::move(name)), m_log(log) {}
    TKLTreeClass treeClass() const override { return TKLTreeClass::OtherTree; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *) override
    {
        // Logged before the flags take effect, so a tree that handles the change or throws still
        // shows up as reached.
        m_log.push_back({m_name, itemtype, guid_nr, Data});
        if (handles)
            itemstate = klicsHandled;
        if (throws)
            throw std::runtime_error("tree failed");
    }
    bool handles = false;
    bool throws = false;

private:
    QString m_name;
    std::vector<Heard> &m_log;
};

// Differs from Tree only by the second base and its class, which sets the work-time trees apart
// from the plain tree named other.
class WTTree : public Tree, public TWTItemChangedTree {
public:
    using Tree::Tree;
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::WorktimeTotals; }
};

class WTItemChangedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto registry = std::make_shared<TKLItemChangedRegistry>();
        host = std::make_unique<ScopedKLItemChangedHost>(registry);
        auto first = registry->addForm();
        auto second = registry->addForm();
        a = std::make_shared<WTTree>(QStringLiteral("a"), log);
        other = std::make_shared<Tree>(QStringLiteral("other"), log);
        b = std::make_shared<WTTree>(QStringLiteral("b"), log);
        c = std::make_shared<WTTree>(QStringLiteral("c"), log);
        // Registration order over both forms is a, other, b, c. The expected results below are
        // this order read backwards.
        first->addComponent(a);
        first->addComponent(other);
        second->addComponent(b);
        second->addComponent(c);
    }

    QStringList heard() const
    {
        QStringList names;
        for (const Heard &h : log)
            names << h.who;
        return names;
    }

    // The trees hold a reference to this log, so it is declared before them and outlives them.
    std::vector<Heard> log;
    std::unique_ptr<ScopedKLItemChangedHost> host;
    std::shared_ptr<WTTree> a, b, c;
    std::shared_ptr<Tree> other;
};

TEST_F(WTItemChangedTest, ReachesTheWorkTimeTreesLastToFirstExceptTheSender)
{
    // Backwards from c, the sender b and the plain tree are passed over, which leaves c and a.
    WTItemChanged(klitEmployment, klicsRereadItem, kUser, b.get(), QStringLiteral("x"));
    EXPECT_EQ(heard(), (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].type, klitEmployment);
    EXPECT_EQ(log[0].key, kUser);
    EXPECT_EQ(log[0].data, QStringLiteral("x"));
}

TEST_F(WTItemChangedTest, HandledEndsTheBroadcast)
{
    // c is reached first, so neither b nor a hears of the change.
    c->handles = true;
    WTItemChanged(klitWorktimetotal, klicsUpdateAndKeepSelection, kUser);
    EXPECT_EQ(heard(), QStringList{QStringLiteral("c")});
}

TEST_F(WTItemChangedTest, OpenDialogEditAndTheSuspendSwitchReachNoTree)
{
    WTItemChanged(klitEmployment, klicsOpenDialogEdit, kUser);
    {
        // The suspension ends with the block, so later broadcasts are not affected.
        KLScopedItemChangedSuspend suspend;
        WTItemChanged(klitEmployment, klicsRereadItem, kUser);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(WTItemChangedTest, AFailingTreeEndsTheBroadcastQuietly)
{
    // c has already been told, b logs and then throws, and a is not reached. The exception must
    // not get out to the caller.
    b->throws = true;
    EXPECT_NO_THROW(WTItemChanged(klitEmployment, klicsRereadItem, kUser));
    EXPECT_EQ(heard(), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
}

} // namespace
