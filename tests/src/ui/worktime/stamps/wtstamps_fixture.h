#pragma once
// The stamp views' database: E (no administrator) signed in on Tue 10.03.2026
// 10:00, the retroactive limits off, and on Mon 09.03.2026 the day entered as
// come 08:00 / go 12:00, pause 12:00 / 12:30, come 12:30 / go 16:30.

#include "../../../worktime/wtentry_testdb.h"

#include "wtmanualentry.h"
#include "wtpairrecords.h"

#include "guidtext.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QStringList>

namespace kl::test {

inline TDateTime wtAt(int month, int day, int h = 0, int mi = 0, int s = 0)
{
    return TDateTime::fromQDateTime(wtLocal(2026, month, day, h, mi, s));
}

inline const QString kAbsenceKrank = QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}");

class WTStampsDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setNow(wtLocal(2026, 3, 10, 10, 0));
        signIn(kE, false);
        setLimits(false, 0, false, 0);
        ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, wtAt(3, 9), wtAt(3, 9, 8), wtAt(3, 9, 16, 30),
                                         wtAt(3, 9, 12), wtAt(3, 9, 12, 30), wtsdPC, QString()));
        notifier->messages.clear();
    }

    // The manual-entry and the time-edit limit.
    static void setLimits(bool manual, quint32 manualdays, bool edit, quint32 editdays)
    {
        TSysConfiguration *cfg = KLSysConfiguration();
        ASSERT_NE(cfg, nullptr);
        cfg->WTManualEntryRangeActive = manual;
        cfg->WTManualEntryRangeDays = manualdays;
        cfg->WTEditTimesRangeActive = edit;
        cfg->WTEditTimesRangeDays = editdays;
    }

    // The key of E's live stamp at the moment (type 0 come, 1 go; mode 0 work, 1 pause).
    QString stampAt(TDateTime when, int stamptype, int stampmode = 0)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select worktimestamp_nr from worktimestamps where user_nr = :ukey and storniert is null "
                           "and stamptype = %1 and stampmode = %2 and stamptime >= %3 and stamptime < %4")
                .arg(stamptype)
                .arg(stampmode)
                .arg(KLDBDateTimeToSQL(TDateTime(when.days() - 1.0 / 86400)),
                     KLDBDateTimeToSQL(TDateTime(when.days() + 1.0 / 86400))),
            {{QStringLiteral("ukey"), kE}}, false, main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    // A pair of the employee stored as the card reader would, without day
    // total: come at `from`, go at `till` (none for 0). The pair key (the come's).
    QString storePair(const QString &user, TDateTime from, TDateTime till, const QString &comment = QString())
    {
        const QString come = NewGuidString();
        const QString sql = QStringLiteral(
            "insert into worktimestamps (worktimestamp_nr, user_nr, worktimestamp_pair_nr, stamptime, stamptype, "
            "stampmode, stampdevice, workplace_nr, ismanualentry, comment) values (?, ?, ?, ?, %1, 0, 2, ?, 0, ?)");
        const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        exec(sql.arg(0), {come, user, come, from.toQDateTime(), none, comment});
        if (till.days() != 0)
            exec(sql.arg(1), {NewGuidString(), user, come, till.toQDateTime(), none, QString()});
        return come;
    }

    // The signed-in user's rights cache holds exactly these rights (default:
    // create, edit, delete and view work time).
    static void loadRights(const QList<const char16_t *> &rights = {kWTRightCreate, kWTRightEdit, kWTRightDelete,
                                                                    kWTRightView})
    {
        QHash<QString, int> loaded;
        for (const char16_t *r : rights)
            loaded[QString::fromUtf16(r)] = 1;
        KLLoadUserRights(loaded);
    }

    // E (signed in, no administrator) holds the rights through a group of her own.
    void grantE(const QStringList &rights)
    {
        const QString group = QStringLiteral("{6A000000-0000-4000-8000-000000000001}");
        exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, ?)"),
             {group, QStringLiteral("Zeiterfassung")});
        exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
             {NewGuidString(), kE, group});
        for (const QString &right : rights)
            exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (?, ?, ?)"),
                 {NewGuidString(), group, right});
        ASSERT_TRUE(KLReadUserRights(kE));
        for (const QString &right : rights)
            ASSERT_TRUE(KLHasRight(right)) << right.toStdString();
    }

    // Puts E's day total of the day under a month request approved by the
    // supervisor (approval state 2).
    void approveDay(TDateTime day)
    {
        const QString request = QStringLiteral("{3E000000-0000-4000-8000-00000000000%1}").arg(int(day.days()) % 10);
        exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, approvalstate, "
                            "date_confirmedbyuser, date_approvedbysupervisor) values (?, ?, 2, ?, ?)"),
             {request, kE, wtLocal(2026, 3, 10, 9), wtLocal(2026, 3, 10, 9, 30)});
        const TWTTestTotal t = total(day);
        ASSERT_TRUE(t.found);
        exec(QStringLiteral("update worktimetotals set monthtotalrequest_nr = ? where worktimetotal_nr = ?"),
             {request, t.key});
    }
};

} // namespace kl::test
