#pragma once
// The day work models' database, signed in as E with the four work-model
// rights ("8 Stunden" and "4 Stunden" among the built-in models). For the
// list's, the save's and the cancel's statements on every server
// (wtdaymodel_dbtest.cpp) and the list's and dialog's tests on SQLite
// (wtdaymodel_uidbtest.cpp).
#include "wtconfig_dbfixture.h"

#include "wtdaymodeldialog.h"
#include "wtdaymodellist.h"
#include "wtconfig_savefailure.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "wtworkmodels.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

namespace kl::test {

inline const QString kDay8 = QStringLiteral("{A9C4D009-0C15-4F0E-93D8-2637D55DE77E}");
inline const QString kDay4 = QStringLiteral("{FBD23EA7-F87F-4C18-B1E9-B9206D36164E}");

class WTDayModelDb : public WTModelDb {
protected:
    QString addDay(const QString &name, double hours, int active = 1, double flexibreak = 0,
                   TDateTime framefrom = TDateTime(), TDateTime frametill = TDateTime())
    {
        const QString key = NewGuidString();
        exec(QStringLiteral("insert into workmodeldays (workmodelday_nr, daymodelname, daymodelshortcut, active, "
                            "hoursday, flexibreakhours, frametime_from, frametime_till) values (?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, name, name.left(3), active, hours, flexibreak, framefrom.toQDateTime(), frametill.toQDateTime()});
        return key;
    }

    double dayValue(const QString &key, const char *column)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from workmodeldays where workmodelday_nr = :dkey")
                                             .arg(QLatin1String(column)),
                                         {{QStringLiteral("dkey"), key}}, false, main);
        return q->IsEmpty() ? -99 : q->Fields(0).Value().toDouble();
    }

    bool cancelled(const QString &key)
    {
        return count(QStringLiteral("select count(*) from workmodeldays where storniert is not null and "
                                    "workmodelday_nr = '%1'")
                         .arg(key)) == 1;
    }

    static QStringList rowNames(const TqvWTTreeWorkmodelDays &list)
    {
        QStringList names;
        for (PVirtualNode n = list.GetFirst(); n; n = list.GetNext(n))
            names << TqvWTTreeWorkmodelDays::Rec(n)->daymodelname;
        return names;
    }

    // Types the frame times as a user would; an empty text leaves the field empty.
    static void enterFrame(TfrmWorkmodelDayEditWT &form, const char *from, const char *till)
    {
        for (auto [edit, text] : {std::pair{form.edFrameTimeFrom, from}, std::pair{form.edFrameTimeTill, till}}) {
            edit->setText(QString::fromLatin1(text));
            if (*text)
                edit->FinishEntry();
        }
    }

    ScriptedStampsUi port;
};

} // namespace kl::test
