#pragma once
// The whole-day entry on each server: the state refresh (duration, break
// rule, standard-time hint), the questions before the write, the stamps it
// writes in one transaction, and the opener's answer after save-and-new.
// The fixture of the headless tests and of the widget tests (wtaddfull_uidbtest.cpp).

#include "wtaddfull.h"
#include "wtaddfullrules.h"
#include "wtstamps_dialogfixture.h"

#include "kl_datetimeedit.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "wtemployments.h"
#include "wtpairrecords.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"
#include "wtbreaktimerules.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace kl;
using namespace kl::test;

namespace {

class WTAddFullDb : public WTStampsRightsDb {
protected:
    static TWTAddFullEntry entry(TDateTime day, TDateTime from, TDateTime till, TDateTime bfrom = 0,
                                 TDateTime btill = 0)
    {
        TWTAddFullEntry e;
        e.user_nr = kE;
        e.date = day;
        e.fromtime = TimeOf(from);
        e.tilltime = TimeOf(till);
        e.breakfrom = bfrom > 0 ? TimeOf(bfrom) : TDateTime(0);
        e.breaktill = btill > 0 ? TimeOf(btill) : TDateTime(0);
        return e;
    }

    TWTAddFullState refresh(const TWTAddFullEntry &e)
    {
        return RefreshWTAddFullState(e, ReadWTDayState(e.user_nr, e.date), ReadWTAddFullRights(), KLCurrentUserNr());
    }

    // E's live stamps from the first day to the end of the last: "dd.mm. hh:nn:ss type mode manual".
    QStringList stampsOf(TDateTime from, TDateTime till)
    {
        QStringList rows;
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select stamptime, stamptype, stampmode, ismanualentry from worktimestamps where user_nr = "
                           ":ukey and storniert is null and stamptime >= %1 and stamptime < %2 order by stamptime, "
                           "stamptype desc")
                .arg(KLDBDateToSQL(DateOf(from)), KLDBDateToSQL(DateOf(till).days() + 1)),
            {{QStringLiteral("ukey"), kE}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(FormatDateTime(QStringLiteral("dd.mm. hh:nn:ss"), q->Fields(0).AsDateTime()),
                             q->Fields(1).AsInteger() == 0 ? QStringLiteral("Kommt") : QStringLiteral("Geht"),
                             q->Fields(2).AsInteger() == 1 ? QStringLiteral("Pause") : QStringLiteral("Arbeit"),
                             q->Fields(3).AsInteger() == 1 ? QStringLiteral("manuell") : QStringLiteral("-"));
        return rows;
    }
};

} // namespace
