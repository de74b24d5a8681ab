#pragma once
// The database of timestamps_testdb.h made ready for the after-the-fact entry
// and the split: "Alpha" is a time account billed by its own rates (unit 60,
// round mode 1, 80,00 per unit), "Intern" is a time account of billing mode 0,
// "Fertig" a closed one and "Ohne Konto" no time account; Anna works 8 hours a
// day and holds the rights each test grants; project assignments are off. Readers of the rows written.

#include "timestamps_testdb.h"

#include "kl_faultpoint.h"
#include "kl_testrights.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "timestampops.h"
#include "timestampsplit.h"

#include <initializer_list>

namespace kl::test {

inline const QString kIntern = QStringLiteral("{73000000-0000-4000-8000-000000000011}");
inline const QString kFertig = QStringLiteral("{73000000-0000-4000-8000-000000000012}");
inline const QString kOhneKonto = QStringLiteral("{73000000-0000-4000-8000-000000000013}");

class TimeEntryDialogsDbTest : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("update projects set timeaccount = 1, billingunit = 60, priceperbillingunit = 80, "
                            "fulltimestampmode = 1 where project_nr = ?"),
             {kAlpha});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "timeaccount, billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
            "values (?, ?, ?, ?, ?, ?, ?, 60, 0, 0, 0, :utcnow)");
        exec(projects, {kIntern, kIntern, kKunde, QStringLiteral("Intern"), 0, 0, 1});
        exec(projects, {kFertig, kFertig, kKunde, QStringLiteral("Fertig"), 3, 2, 1});
        exec(projects, {kOhneKonto, kOhneKonto, kKunde, QStringLiteral("Ohne Konto"), 0, 2, 0});
        exec(QStringLiteral("update users set HoursDay = 8"));
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        savedRangeActive = sys->ManualEntryRangeActive;
        savedRange = sys->ManualEntryRange;
        savedAssignments = sys->UseProjectAssignments;
        sys->UseProjectAssignments = false;
        savedEditRangeActive = sys->EditTimesRangeActive;
        savedEditRange = sys->EditTimesRange;
    }

    void TearDown() override
    {
        if (sys) {
            sys->ManualEntryRangeActive = savedRangeActive;
            sys->ManualEntryRange = savedRange;
            sys->UseProjectAssignments = savedAssignments;
            sys->EditTimesRangeActive = savedEditRangeActive;
            sys->EditTimesRange = savedEditRange;
        }
        KLSetFaultHandler(nullptr);
        KLSetProjecttimeAvailable(false);
        KLLoadUserRights({});
        TimestampsDbTest::TearDown();
    }

    // Anna holds exactly these rights.
    void grant(std::initializer_list<const char16_t *> rights) { KLGrantRightsForTest(rights); }

    // One column of the entry as text ("<null>" for no value).
    QString cell(const QString &column, const QString &key)
    {
        const StatementLogSection section("fixture");   // the test's own look at the rows
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from times where times_nr = :k").arg(column),
                                   {{QStringLiteral("k"), key}}, false, main);
        if (!q || q->IsEmpty())
            return QStringLiteral("<no row>");
        return q->Fields(0).IsNull() ? QStringLiteral("<null>") : q->Fields(0).AsString();
    }
    // "dd.MM. hh:mm-hh:mm pause minutes state" of the entry.
    QString shape(const QString &key)
    {
        const StatementLogSection section("fixture");   // the test's own look at the rows
        auto q = KLDBOpenSQLParams(QStringLiteral("select fromtime, tilltime, minutespause, minutesneeded, state "
                                                  "from times where times_nr = :k"),
                                   {{QStringLiteral("k"), key}}, false, main);
        if (!q || q->IsEmpty())
            return QStringLiteral("<no row>");
        const QString till = q->Fields(1).IsNull()
                                 ? QStringLiteral("läuft")
                                 : q->Fields(1).AsDateTime().toQDateTime().toString(QStringLiteral("dd.MM. hh:mm"));
        return q->Fields(0).AsDateTime().toQDateTime().toString(QStringLiteral("dd.MM. hh:mm")) + u'-' + till +
               QStringLiteral(" p%1 m%2 s%3")
                   .arg(q->Fields(2).AsInteger())
                   .arg(q->Fields(3).AsInteger())
                   .arg(q->Fields(4).AsInteger());
    }
    // All entries as text, to show that a call changed nothing.
    QString allEntries()
    {
        const StatementLogSection section("fixture");   // the test's own look at the rows
        QStringList rows;
        auto q = KLDBOpenSQLParams(QStringLiteral("select times_nr, fromtime, tilltime, minutespause, minutesneeded, "
                                                  "state, invoiceitem_nr from times order by times_nr"),
                                   {}, false, main);
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList cells;
            for (int i = 0; i < q->FieldCount(); ++i)
                cells << (q->Fields(i).IsNull() ? QStringLiteral("<null>") : q->Fields(i).AsString());
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    int projectMinutes(const QString &project)
    {
        const StatementLogSection section("fixture");   // the test's own look at the rows
        auto q = KLDBOpenSQLParams(QStringLiteral("select minutesneeded from projects where project_nr = :p"),
                                   {{QStringLiteral("p"), project}}, false, main);
        return q && !q->IsEmpty() ? q->Fields(0).AsInteger() : -1;
    }

    TSysConfiguration *sys = nullptr;
    bool savedRangeActive = false;
    quint32 savedRange = 0;
    bool savedAssignments = false;
    bool savedEditRangeActive = false;
    quint32 savedEditRange = 0;
};

} // namespace kl::test
