#pragma once
// The vacation requests' database: the absences' database (E under "40
// Stunden" in "Nordrhein-Westfalen", a days account 2026 of 30 days, the
// clock on Tue 10.03.2026) with requests switched on and the two-step
// approval; Bernd Brandt (the approver of the base) is S, the supervisor who
// checks; A is the final approver, C a second employee. S is signed in with
// the request rights (view, create, edit, delete, approve, check) and sees
// everyone's requests.

#include "wtabsence_dbfixture.h"

#include "wtvacationrequestlistrules.h"

#include "guidtext.h"
#include "sysconfiguration.h"
#include "wtworkflowrights.h"

#include <map>

namespace kl::test {

inline const QString kWTRequestS = kApprover;
inline const QString kWTRequestA = QStringLiteral("{E1000000-0000-4000-8000-00000000000A}");
inline const QString kWTRequestC = QStringLiteral("{E1000000-0000-4000-8000-00000000000C}");
inline const QString kWTZeitausgleich = QStringLiteral("{955E8454-3739-45C6-BF75-4190D72727DE}");
inline const QString kWTUrlaubHalf = QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}");

class WTVacationRequestDb : public WTAbsencesDb {
protected:
    void SetUp() override
    {
        WTAbsencesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, 1)"),
             {kWTRequestA, QStringLiteral("Anton"), QStringLiteral("Abendroth")});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, 1)"),
             {kWTRequestC, QStringLiteral("Clara"), QStringLiteral("Castell")});
        TSysConfiguration *cfg = KLSysConfiguration();
        cfg->WTVacationRequestActive = true;
        cfg->WTVacationRequestApprovementtype = wtvratCheckApprove;
        cfg->WTVacationRequestFinalApprover_nr = kWTRequestA;
        signInAs(kWTRequestS);
    }

    void TearDown() override
    {
        TSysConfiguration *cfg = KLSysConfiguration();
        cfg->WTVacationRequestActive = false;
        cfg->WTVacationRequestApprovementtype = wtvratApprove;
        cfg->WTVacationRequestFinalApprover_nr.clear();
        WTAbsencesDb::TearDown();
    }

    // The user signed in (no administrator) with the request rights, seeing everyone's requests.
    void signInAs(const QString &user, bool admin = false)
    {
        signIn(user, admin);
        grant({kWTRightViewVacationrequest, kWTRightCreateVacationrequest, kWTRightEditVacationrequest,
               kWTRightDeleteVacationrequest, kWTRightVacationRequestApprove, kWTRightVacationRequestCheck,
               kWTRightVacationrequestForOthers, kWTRightViewAbsence, kWTRightCreateAbsence,
               u"{8379B979-2CD7-4DA4-A9CD-B69900874013}"});
        notifier->messages.clear();
    }

    // A request of the user in state 0 checked by S, as the dialog stores it
    // (department: the "none" key unless given).
    QString addRequest(const QString &user, TDateTime begin, TDateTime end, bool halfday = false,
                       const QString &type = kWTUrlaub, double days = 0,
                       const QString &department = QString::fromUtf16(kWTEmptyKey))
    {
        const QString key = NewGuidString();
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("insert into vacationrequests (vacationrequest_nr, user_nr, date_begin, date_end, "
                            "halfday_begin, absencetype_nr, approvementstate, supervisor_nr, supervisor2_nr, "
                            "substitute_nr, department_nr, daysneeded, date_created, creator_nr, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, user, begin.toQDateTime(), end.toQDateTime(), halfday ? 1 : 0, type, kWTRequestS, none, none,
              department, days, wtLocal(2026, 3, 2, 9, 0), user, wtLocal(2026, 3, 2, 9, 0)});
        return key;
    }

    // The site "Köln" with its department "Vertrieb"; the department's key.
    QString addCologneSalesDepartment()
    {
        const QString site = NewGuidString(), department = NewGuidString();
        exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)"),
             {site, QStringLiteral("Köln")});
        exec(QStringLiteral("insert into departments (department_nr, departmentname, companysite_nr, active) values "
                            "(?, ?, ?, 1)"),
             {department, QStringLiteral("Vertrieb"), site});
        return department;
    }

    // A full-day holiday of the calendar on the day (a template of its own).
    void addFulldayHoliday(TDateTime day) { addHoliday(day, false, QStringLiteral("Betriebsfeiertag")); }

    // E's live absence days of the request by date ("dd.MM.") with their type.
    std::map<QString, QString> daysOf(const QString &request)
    {
        std::map<QString, QString> days;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select itemdate, absencetype_nr from absencedays where "
                                                        "absenceblock_nr = :bkey and storniert is null"),
                                         {{QStringLiteral("bkey"), request}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            days[q->Fields(0).AsDateTime().toQDate().toString(QStringLiteral("dd.MM."))] =
                q->Fields(1).AsString().toUpper();
        return days;
    }

    int stateOf(const QString &request)
    {
        return count(QStringLiteral("select approvementstate from vacationrequests where vacationrequest_nr = '%1'")
                         .arg(request));
    }

    static void grant(const QList<const char16_t *> &rights) { WTAbsencesDb::grant(rights); }
};

} // namespace kl::test
