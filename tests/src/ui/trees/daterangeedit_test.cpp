// The date-range edit and the date-filter combo driven as a user would. The
// clock stands at 10.03.2026 (a Tuesday); weeks begin on Monday.
#include "kl_daterangeedit.h"

#include "fakevisibilityuser.h"
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_pickdate.h"
#include "kl_sysutils.h"
#include "kl_widgettest.h"
#include "signedinuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using namespace kl::test;

namespace {

class DateRangeEditTest : public ::testing::Test {
protected:
    // An edit as its window appears, with the changes it reports counted.
    std::unique_ptr<TqvKLDateRangeEdit> edit(const FakeUser &user, const QString &guid = QString())
    {
        auto e = std::make_unique<TqvKLDateRangeEdit>(nullptr, user.env());
        e->SetGUID(guid);
        e->OnDateChanged = [this](QObject *) { ++changes; };
        e->Create();
        return e;
    }

    template <typename T>
    static T *part(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QString period(const TqvKLDateRangeEdit &e)
    {
        return DateToStr(e.DateFrom()) + QStringLiteral("-") + DateToStr(e.DateTill());
    }

    // Types a date into a field and presses Enter.
    static void typeDate(TKLPickDate *field, const char *text)
    {
        field->setText(QString::fromLatin1(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
    }

    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
    SignedInUser signedIn;
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    const QString g = QStringLiteral("{0F0F0000-0000-4000-8000-00000000000B}");
    int changes = 0;
};

} // namespace

// Kind "Monat", February, 2023: the period follows each field, is stored
// under the GUID and a new edit with that GUID shows it again.
TEST_F(DateRangeEditTest, StateRoundTripsUnderItsGuid)
{
    FakeUser user;
    {
        auto e = edit(user, g);
        EXPECT_EQ(e->Range(), kldrAll);
        EXPECT_EQ(e->DateFrom().days(), 0.0);
        EXPECT_EQ(e->DateText(), QString());
        part<QComboBox>(e.get(), "cbRange")->setCurrentIndex(kldrMonth);
        EXPECT_EQ(period(*e), QStringLiteral("01.03.2026-31.03.2026"));
        part<QComboBox>(e.get(), "cbMonth")->setCurrentIndex(1);
        part<QSpinBox>(e.get(), "edYear")->setValue(2023);
        EXPECT_EQ(period(*e), QStringLiteral("01.02.2023-28.02.2023"));
        EXPECT_EQ(e->DateText(), QStringLiteral("Februar 2023"));
        EXPECT_EQ(changes, 3);
        EXPECT_FALSE(part<TKLPickDate>(e.get(), "edDateFrom")->isEnabled());
    }
    EXPECT_EQ(store.ReadUserParam(g, QStringLiteral("Range"), TVariant(-1)).toInt(), 3);
    EXPECT_EQ(store.ReadUserParam(g, QStringLiteral("Month"), TVariant(-1)).toInt(), 1);
    EXPECT_EQ(store.ReadUserParam(g, QStringLiteral("Year"), TVariant(-1)).toInt(), 2023);

    changes = 0;
    auto again = edit(user, g);
    EXPECT_EQ(again->Range(), kldrMonth);
    EXPECT_EQ(part<QComboBox>(again.get(), "cbMonth")->currentIndex(), 1);
    EXPECT_EQ(part<QSpinBox>(again.get(), "edYear")->value(), 2023);
    EXPECT_EQ(period(*again), QStringLiteral("01.02.2023-28.02.2023"));
    EXPECT_EQ(changes, 0);   // reading tells nobody

    // Without a GUID nothing is read or stored.
    auto plain = edit(user);
    EXPECT_EQ(plain->Range(), kldrAll);
}

// A from-date in ISO week 1 of the next year stays in its own week when the
// kind becomes "Woche".
TEST_F(DateRangeEditTest, WeekOfATypedDateKeepsItsWeekYear)
{
    FakeUser user;
    auto e = edit(user, g);
    part<QComboBox>(e.get(), "cbRange")->setCurrentIndex(kldrFree);
    EXPECT_TRUE(part<TKLPickDate>(e.get(), "edDateTill")->isEnabled());
    typeDate(part<TKLPickDate>(e.get(), "edDateFrom"), "30.12.2024");
    EXPECT_EQ(e->DateText(), QStringLiteral("ab 30.12.2024"));
    part<QComboBox>(e.get(), "cbRange")->setCurrentIndex(kldrWeek);
    EXPECT_EQ(period(*e), QStringLiteral("30.12.2024-05.01.2025"));
    EXPECT_EQ(e->DateText(), QStringLiteral("KW 1/2025"));
    EXPECT_EQ(part<QSpinBox>(e.get(), "edWeek")->value(), 1);
    EXPECT_EQ(part<QSpinBox>(e.get(), "edYear")->value(), 2025);
    EXPECT_TRUE(part<QSpinBox>(e.get(), "edWeek")->isVisibleTo(e.get()));
    EXPECT_FALSE(part<QComboBox>(e.get(), "cbMonth")->isVisibleTo(e.get()));

    // The last week of the last year ends beyond the fields' range: the
    // till-date stops at its end.
    part<QSpinBox>(e.get(), "edYear")->setValue(2999);
    part<QSpinBox>(e.get(), "edWeek")->setValue(53);
    EXPECT_GT(e->DateFrom(), StrToDate(QStringLiteral("20.12.2999")));
    EXPECT_EQ(DateToStr(e->DateTill()), QStringLiteral("31.12.2999"));
}

// A date picked from the calendar computes the period and is reported with
// the date field as the sender.
TEST_F(DateRangeEditTest, CalendarPickComputesThePeriod)
{
    FakeUser user;
    auto e = edit(user, g);
    QObject *reporter = nullptr;
    e->OnDateChanged = [&reporter](QObject *sender) { reporter = sender; };
    part<QComboBox>(e.get(), "cbRange")->setCurrentIndex(kldrDay);
    auto *from = part<TKLPickDate>(e.get(), "edDateFrom");
    from->DoButtonClick();
    ASSERT_NE(from->Calendar(), nullptr);
    from->Calendar()->clicked(QDate(2026, 3, 20));   // what a click on the day signals
    EXPECT_EQ(period(*e), QStringLiteral("20.03.2026-20.03.2026"));
    EXPECT_EQ(reporter, from);
    EXPECT_EQ(e->DateText(), QStringLiteral("Fr. 20.03.2026"));
}

// "Tag" without a date is today; the day buttons step both dates.
TEST_F(DateRangeEditTest, DayStartsTodayAndSteps)
{
    FakeUser user;
    auto e = edit(user);
    part<QComboBox>(e.get(), "cbRange")->setCurrentIndex(kldrDay);
    EXPECT_EQ(period(*e), QStringLiteral("10.03.2026-10.03.2026"));
    EXPECT_TRUE(part<QWidget>(e.get(), "paButtonsDay")->isVisibleTo(e.get()));
    EXPECT_TRUE(part<TKLPickDate>(e.get(), "edDateFrom")->isEnabled());
    EXPECT_FALSE(part<TKLPickDate>(e.get(), "edDateTill")->isEnabled());
    part<QToolButton>(e.get(), "btnDayAdd")->click();
    EXPECT_EQ(period(*e), QStringLiteral("11.03.2026-11.03.2026"));
    EXPECT_EQ(e->DateText(), QStringLiteral("Mi. 11.03.2026"));
    part<QToolButton>(e.get(), "btnDaySub")->click();
    part<QToolButton>(e.get(), "btnDaySub")->click();
    EXPECT_EQ(period(*e), QStringLiteral("09.03.2026-09.03.2026"));
    part<QComboBox>(e.get(), "cbRange")->setCurrentIndex(kldrAll);
    EXPECT_EQ(e->DateFrom().days(), 0.0);
    EXPECT_EQ(e->DateTill().days(), 0.0);
    EXPECT_EQ(e->DateText(), QString());
}

// Without any visibility right only "Nur Eigene" is offered; a user with
// rights and duties gets more, and the chosen entry is stored.
TEST_F(DateRangeEditTest, VisibilityEntriesFollowTheRights)
{
    FakeUser nobody;
    auto e = edit(nobody, g);
    e->SetOptions({kldroShowVisibilitymode});
    auto *list = part<QComboBox>(e.get(), "cbVisibility");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Nur Eigene"));
    EXPECT_EQ(e->Visibilitymode(), klvmOwn);
    EXPECT_TRUE(list->isVisibleTo(e.get()));

    FakeUser boss;
    boss.rights = {KLDateRangeDefaultRights().all, KLDateRangeDefaultRights().inChargeOfProject};
    boss.leadsProject = true;
    auto b = edit(boss, g);
    auto *bossList = part<QComboBox>(b.get(), "cbVisibility");
    ASSERT_EQ(bossList->count(), 3);
    EXPECT_EQ(b->Visibilitymode(), klvmAll);
    bossList->setCurrentIndex(1);
    EXPECT_EQ(b->Visibilitymode(), klvmInChargeOfProject);
    EXPECT_EQ(store.ReadUserParam(g, QStringLiteral("Visibilitymode"), TVariant(-1)).toInt(), 1);
    EXPECT_FALSE(bossList->isVisibleTo(b.get()));   // not asked for
}

// A picture of the edit in the kinds week and month, with the visibility list.
TEST_F(DateRangeEditTest, Pictures)
{
    FakeUser boss;
    boss.rights = {KLDateRangeDefaultRights().all};
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *week = new TqvKLDateRangeEdit(&window, boss.env());
    auto *month = new TqvKLDateRangeEdit(&window, boss.env());
    auto *day = new TqvKLDateRangeEdit(&window, boss.env());
    month->SetOptions({kldroShowVisibilitymode, kldroRenderLabelsBold});
    column->addWidget(week);
    column->addWidget(month);
    column->addWidget(day);
    window.resize(760, 120);
    window.show();
    part<QComboBox>(week, "cbRange")->setCurrentIndex(kldrWeek);
    part<QComboBox>(month, "cbRange")->setCurrentIndex(kldrMonth);
    part<QComboBox>(day, "cbRange")->setCurrentIndex(kldrDay);
    EXPECT_EQ(week->DateText(), QStringLiteral("KW 11/2026"));
    EXPECT_EQ(month->DateText(), QStringLiteral("März 2026"));
    QApplication::processEvents();
    saveScreenshot(window, QStringLiteral("daterange_edit"));
}

// The presets write their period into the linked fields; free input keeps
// what the fields show; a choice by the user is reported, one from code not.
TEST_F(DateRangeEditTest, ComboFillsTheLinkedFields)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *combo = new TqvKLDateRangeCombo(&window);
    auto *from = new TKLPickDate(&window);
    auto *till = new TKLPickDate(&window);
    row->addWidget(combo);
    row->addWidget(from);
    row->addWidget(till);
    combo->SetDateEditFrom(from);
    combo->SetDateEditTill(till);
    int chosen = 0;
    combo->OnFilterDateChanged = [&chosen](QObject *) { ++chosen; };
    EXPECT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->currentText(), QStringLiteral("< Alles >"));

    const auto choose = [combo](const char *caption) {
        const int index = combo->findText(QString::fromUtf8(caption));
        ASSERT_GE(index, 0) << caption;
        combo->setCurrentIndex(index);
        combo->activated(index);   // what a choice by the user signals
    };
    const auto fields = [from, till]() -> QString { return DateToStr(from->Date()) + QStringLiteral("-") + DateToStr(till->Date()); };
    choose("Letzte Woche");
    EXPECT_EQ(fields(), QStringLiteral("02.03.2026-08.03.2026"));
    EXPECT_EQ(combo->FilterDate(), klfdDateLastWeek);
    choose("Letzter Monat");
    EXPECT_EQ(fields(), QStringLiteral("01.02.2026-28.02.2026"));
    EXPECT_EQ(chosen, 2);

    from->setDate(StrToDate(QStringLiteral("05.02.2026")));
    choose("Freie Eingabe");
    EXPECT_EQ(fields(), QStringLiteral("05.02.2026-28.02.2026"));
    EXPECT_EQ(DateToStr(combo->FilterDateFrom()), QStringLiteral("05.02.2026"));
    EXPECT_EQ(combo->FilterDate(), klfdDateUserdefined);

    combo->SetFilterDate(klfdDateAll);
    EXPECT_EQ(from->Date().days(), 0.0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("< Alles >"));
    EXPECT_EQ(chosen, 3);

    // A preset not listed selects nothing; the linked fields may go away.
    combo->SetFilterDate(klfdDateLast3Days);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(fields(), QStringLiteral("07.03.2026-10.03.2026"));
    delete till;
    EXPECT_EQ(combo->DateEditTill(), nullptr);
    combo->SetFilterDate(klfdDateToday);
    EXPECT_EQ(DateToStr(from->Date()), QStringLiteral("10.03.2026"));

    window.show();
    combo->SetFilterDate(klfdDateThisWeek);
    QApplication::processEvents();
    saveScreenshot(window, QStringLiteral("daterange_combo"));
}

// Without "Alles" the list has nine kinds and the default kind selects
// nothing; the year and week fields keep to their ranges.
TEST_F(DateRangeEditTest, ListWithoutAllAndFieldLimits)
{
    FakeUser user;
    auto e = std::make_unique<TqvKLDateRangeEdit>(nullptr, user.env());
    e->SetShowRangeAll(false);
    e->SetGUID(g);
    e->Create();
    auto *range = part<QComboBox>(e.get(), "cbRange");
    EXPECT_EQ(range->count(), 9);
    EXPECT_EQ(range->currentIndex(), -1);
    EXPECT_EQ(e->DateText(), QStringLiteral("Alles"));   // read as free without dates
    auto *year = part<QSpinBox>(e.get(), "edYear");
    auto *week = part<QSpinBox>(e.get(), "edWeek");
    year->setValue(1999);
    week->setValue(54);
    EXPECT_EQ(year->value(), 2000);
    EXPECT_EQ(week->value(), 53);
    week->setValue(0);
    EXPECT_EQ(week->value(), 1);
}

// The Visibilitymode property chooses the entry while nothing is stored; with
// kldroTriggerOnChangeAfterReadSettings reading the state reports the period.
TEST_F(DateRangeEditTest, DefaultsAndTheReportAfterReading)
{
    FakeUser boss;
    boss.rights = {KLDateRangeDefaultRights().all};
    auto e = std::make_unique<TqvKLDateRangeEdit>(nullptr, boss.env());
    e->SetVisibilitymode(klvmOwn);
    e->SetRange(kldrYear);
    e->SetGUID(g);
    e->SetOptions({kldroTriggerOnChangeAfterReadSettings});
    QObject *reporter = nullptr;
    e->OnDateChanged = [&](QObject *sender) {
        reporter = sender;
        ++changes;
    };
    e->Create();
    EXPECT_EQ(e->Visibilitymode(), klvmOwn);
    EXPECT_EQ(period(*e), QStringLiteral("01.01.2026-31.12.2026"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reporter, e.get());
    EXPECT_EQ(store.ReadUserParam(g, QStringLiteral("Range"), TVariant(-1)).toInt(), int(kldrYear));
}
