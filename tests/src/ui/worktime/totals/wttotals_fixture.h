#pragma once
// The day-totals views' database: the stamp views' database (E signed in on
// Tue 10.03.2026 10:00 without administrator rights, her day 09.03.2026
// stamped) with E's employment moved back to 01.01.2025 and a second
// employee F, Fritz Fleißig, on "40 Stunden" from 01.01.2025. Helpers store
// day totals as the rules would (flags, comments, absences, month requests)
// and give E the rights of a test.

#include "../stamps/wtstamps_fixture.h"

#include "wttotalslist.h"
#include "wttotalsrecords.h"

#include "wtstampsui.h"
#include "wtworkflowrights.h"

#include <functional>

#include <QStringList>

namespace kl::test {

inline const QString kF = QStringLiteral("{E1000000-0000-4000-8000-00000000000F}");
inline const QString kEmploymentF = QStringLiteral("{E2000000-0000-4000-8000-00000000000F}");

// A local moment of any year.
inline TDateTime wttAt(int year, int month, int day, int h = 0, int mi = 0)
{
    return TDateTime::fromQDateTime(wtLocal(year, month, day, h, mi));
}

// A right's GUID constant as the text the rights lists hold.
inline QString wttRight(const char16_t *guid)
{
    return QString::fromUtf16(guid);
}

// One day total as the tests store it.
struct WTTotalValues {
    QString user = kE;
    int year = 2026, month = 3, day = 2;
    int fromhour = 8, fromminute = 0;   // the first come
    int tillhour = 16, tillminute = 0;  // the last go (-1: none)
    double actual = 8, target = 8, overtime = 0, breakhours = 0;
    double shortwork = 0, vacation = 0, sick = 0, surcharge = 0;
    QList<int> flags;                   // TWTWarningType numbers
    QString comment;
    QString absencetype;                // none when empty
    QString request;                    // the month request; the empty GUID when empty
    int stamps = 2;
};

class WTTotalsDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("update employments set date_start = ? where employment_nr = ?"),
             {wtLocal(2025, 1, 1), kEmploymentE});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, email) values (?, ?, ?, 1, ?)"),
             {kF, QStringLiteral("Fritz"), QStringLiteral("Fleißig"), QStringLiteral("fritz.fleissig@example.org")});
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "workmodelweek_nr, companysite_nr, department_nr, shortworkmodelweek_nr, employmenttype, "
                            "shiftmode, supervisormode, vacationdaysentitlement) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 25)"),
             {kEmploymentF, kF, wtLocal(2025, 1, 1), kNordrheinWestfalen, kWeek40, none, none, none});
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
        notifier->messages.clear();
    }

    // E holds the right to see day totals and the further rights given.
    void grantTotals(const QStringList &more = {})
    {
        grantE(QStringList{QString::fromUtf16(kWTRightViewDayTotals)} + more);
    }

    // Stores E's day total of the day (8:00 to 16:00, 8 hours) as changed by
    // `change`; its key.
    QString storeTotal(int year, int month, int day, const std::function<void(WTTotalValues &)> &change = {})
    {
        WTTotalValues values;
        values.year = year;
        values.month = month;
        values.day = day;
        if (change)
            change(values);
        return storeTotal(values);
    }
    QString storeTotal(const WTTotalValues &s)
    {
        const QString key = NewGuidString();
        QStringList flags;
        for (int f : s.flags)
            flags << QString::number(f);
        const QVariant till = s.tillhour < 0 ? QVariant(QMetaType(QMetaType::QDateTime))
                                             : QVariant(wtLocal(s.year, s.month, s.day, s.tillhour, s.tillminute));
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, "
                            "targethours, overtimehours, breakhours, shortworkhours, vacationhours, sickhours, "
                            "surchargehours, hasmanualentries, timestampcount, absencetype_nr, workmodelweek_nr, "
                            "comment, warningtags, monthtotalrequest_nr) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
             {key, s.user, wtLocal(s.year, s.month, s.day, s.fromhour, s.fromminute), till, s.actual, s.target,
              s.overtime, s.breakhours, s.shortwork, s.vacation, s.sick, s.surcharge, s.stamps,
              s.absencetype.isEmpty() ? QString::fromUtf16(kWTEmptyKey) : s.absencetype, kWeek40, s.comment,
              flags.join(u';'), s.request.isEmpty() ? QString::fromUtf16(kWTEmptyKey) : s.request});
        return key;
    }

    // A month request of the user in the state (0 open .. 4 rejected); its key.
    QString storeRequest(const QString &user, int year, int month, int state)
    {
        const QString key = NewGuidString();
        exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, {id year}, {id month}, "
                            "date_begin, date_end, approvalstate) values (?, ?, %1, %2, ?, ?, %3)")
                 .arg(year)
                 .arg(month)
                 .arg(state),
             {key, user, wtLocal(year, month, 1), wtLocal(year, month, 1).addMonths(1).addDays(-1)});
        return key;
    }

    // Whether the day total is cancelled.
    bool cancelled(const QString &worktimetotal_nr)
    {
        return count(QStringLiteral("select count(*) from worktimetotals where worktimetotal_nr = '%1' and storniert "
                                    "is not null")
                         .arg(worktimetotal_nr)) == 1;
    }

    // The list as a host places it: master E, read by month, shown.
    struct TotalsView {
        QWidget host;
        TqvWTTreeWorktimeTotals *tree = nullptr;
        TotalsView()
        {
            tree = new TqvWTTreeWorktimeTotals(&host);
            tree->SetTreeGUID(QStringLiteral("{B3733351-F08B-4B9D-8618-7456EFECB78C}"));
            tree->SetMasterUser_Nr(kE);
            tree->Initialize();
            // rows are selectable once the header has a column
            if (tree->ColumnCount() == 0)
                tree->AddColumn(QStringLiteral("Datum"), 80, 20, 400, true);
        }
    };

    // The day nodes of the tree in tree order.
    static std::vector<TWorktimetotalRec *> days(const TqvWTTreeWorktimeTotals &tree)
    {
        std::vector<TWorktimetotalRec *> out;
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            if (TWorktimetotalRec *r = TqvWTTreeWorktimeTotals::Rec(n); r && r->Nodetype == ntwttWorktimetotal)
                out.push_back(r);
        return out;
    }
};

// The list placed by a host with the port scripted: questions answered by
// `answer` and recorded in `asked` ("caption|text"), messages and errors
// recorded in `told`; a test file adds more of the port in `script`.
class WTTotalsListDb : public WTTotalsDb {
protected:
    void SetUp() override
    {
        WTTotalsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TWTStampsUi ui = WTStampsUi();
        ui.askYesNo = [this](QWidget *, const QString &text, const QString &caption, const QString &,
                             const QString &) {
            asked << caption + u'|' + text;
            return answer;
        };
        ui.showInfo = [this](QWidget *, const QString &text, const QString &caption) {
            told << caption + u'|' + text;
        };
        ui.showError = ui.showInfo;
        script(ui);
        port = std::make_unique<ScopedWTStampsUi>(ui);
        view = std::make_unique<TotalsView>();
    }
    void TearDown() override
    {
        view.reset();
        port.reset();
        WTTotalsDb::TearDown();
    }

    virtual void script(TWTStampsUi &) {}

    TqvWTTreeWorktimeTotals &tree() { return *view->tree; }

    // The command as a click runs it (on the focused row).
    void run(int command, const QString &data = QString())
    {
        QString result;
        tree().ExecutePopupmenuCommand(command, QString(), result, data);
    }

    // The day total's row alone selected and focused.
    void focus(const QString &key)
    {
        TWorktimetotalRec *rec = tree().FindByNr(key);
        ASSERT_NE(rec, nullptr) << key.toStdString();
        tree().ClearSelection();
        tree().SetSelected(rec->node, true);
        tree().SetFocusedNode(rec->node);
    }

    std::unique_ptr<ScopedWTStampsUi> port;
    std::unique_ptr<TotalsView> view;
    QStringList asked, told;
    bool answer = true;
};

} // namespace kl::test
