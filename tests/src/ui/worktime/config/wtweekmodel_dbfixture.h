#pragma once
// The week work models' database: E with the four work-model rights and two
// day totals under the 40-hour model, one of them on Friday 06.03.2026. For
// the save, the list's and the drop-downs' statements on every server
// (wtweekmodel_dbtest.cpp) and the dialog's and the list's tests on SQLite
// (wtweekmodel_uidbtest.cpp).

#include "wtconfig_dbfixture.h"

#include "wtobjects.h"
#include "wtweekmodeldialog.h"
#include "wtconfigkeys.h"
#include "wtconfigshared.h"
#include "wtweekmodellist.h"
#include "wtweekmodelrules.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kWeekTeilzeit = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");

class WTWeekModelDb : public WTModelDb {
protected:
    void SetUp() override
    {
        WTModelDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // a second day total of E under the 40-hour model (Friday 06.03.2026)
        ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, wtAt(3, 6), wtAt(3, 6, 8), wtAt(3, 6, 16),
                                         TDateTime(), TDateTime(), wtsdPC, QString()));
        ASSERT_EQ(CountWorktimetotalsOfWeekModel(kWeek40), 2);
        notifier->messages.clear();
    }

    QString weekColumn(const QString &column)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from workmodelweeks where workmodelweek_nr = :k")
                                             .arg(column),
                                         {{QStringLiteral("k"), kWeek40}}, false, main);
        q->First();
        return q->Fields(0).AsString();
    }

    // A live active day model other than the one the 40-hour model uses on the weekday.
    QString otherDaymodel(const QString &besides)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select workmodelday_nr from workmodeldays where storniert is null and active = 1 and "
                           "workmodelday_nr <> :none and workmodelday_nr <> :besides order by daymodelname"),
            {{QStringLiteral("none"), QString::fromUtf16(kWTEmptyKey)}, {QStringLiteral("besides"), besides}}, false,
            main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    // The cached 40-hour model's day model on Wednesday 11.03.2026.
    static QString cachedWednesday()
    {
        TWTWorkmodelday *day = gWorkmodelweeks->FindDay(kWeek40, wtAt(3, 11));
        return day ? day->workmodelday_nr : QString();
    }

    std::unique_ptr<TfrmWorkmodelWeekEditWT> openWeek40()
    {
        auto form = std::make_unique<TfrmWorkmodelWeekEditWT>(nullptr);
        EXPECT_TRUE(form->LoadObject(kWeek40));
        form->ShowObject();
        form->RefreshModifiedState();
        return form;
    }

    // The key of the live day model of the name.
    QString daymodelNamed(const QString &name)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select workmodelday_nr from workmodeldays where storniert is "
                                                        "null and daymodelname = :n"),
                                         {{QStringLiteral("n"), name}}, false, main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    // A new week model "Teilzeit" ("TZ") as the dialog writes it; WriteToDB's result.
    int writeNewTeilzeitWeek()
    {
        TWTObjectWorkmodelWeekDB other(main);
        WTInitNewWorkmodelWeek(other, kWeekTeilzeit);
        other.fields.weekmodelname = QStringLiteral("Teilzeit");
        other.fields.weekmodelshortcut = QStringLiteral("TZ");
        return other.WriteToDB(true);
    }

    static QString cachedShortcut()
    {
        TWTWorkmodelweek *week = gWorkmodelweeks->FindWorkmodelWeekByNr(kWeek40);
        return week ? week->weekmodelshortcut : QStringLiteral("<none>");
    }

    ScriptedStampsUi scripted;
};

} // namespace kl::test
