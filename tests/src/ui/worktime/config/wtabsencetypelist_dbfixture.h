#pragma once
// The absence types' database: E with the four absence-type rights and a type
// of the users' own ("Eigene Art", "EA", no category) beside the built-in ones.
// For the list's statements on every server (wtabsencetyperules_dbtest.cpp)
// and the list's tests on SQLite (wtabsencetypelist_uidbtest.cpp).

#include "wtabsencetypelist.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "wtconfig_savefailure.h"

#include "guidkeys.h"
#include "wtabsences.h"
#include "wtdefaultdata.h"

#include <QApplication>
#include <QKeyEvent>

namespace kl::test {

inline const QString kAbtDienstreise = QStringLiteral("{979D195F-F5B6-4F62-9E7C-E038E242C885}");
inline const QString kAbtDienstgang = QStringLiteral("{16E03B06-1315-4D21-BE9E-3DD902A5134E}");
inline const QString kAbtBerufsschule = QStringLiteral("{E0007713-0D47-465C-92BE-FBA76A2A6A0B}");
inline const QString kAbtOwn = QStringLiteral("{0A000000-0000-4000-8000-0000000000B1}");

QString urlaub()
{
    return kWTAbsencetypeVacation.toString();
}

class WTAbsencetypeListDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreateAbsencetype), QString::fromUtf16(kWTRightEditAbsencetype),
                QString::fromUtf16(kWTRightDeleteAbsencetype), QString::fromUtf16(kWTRightViewAbsencetype)});
        // a type of the users' own, without category
        exec(QStringLiteral("insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active) "
                            "values (?, ?, ?, 0, 1)"),
             {kAbtOwn, QStringLiteral("Eigene Art"), QStringLiteral("EA")});
        notifier->messages.clear();
    }

    QString text(const QString &key, const char *column)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from absencetypes where absencetype_nr = :akey")
                                             .arg(QLatin1String(column)),
                                         {{QStringLiteral("akey"), key}}, false, main);
        return q->IsEmpty() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    qint64 number(const QString &key, const char *column) { return text(key, column).toLongLong(); }

    static QModelIndex cell(TqvWTTreeAbsencetypes &list, const QString &key, int column)
    {
        const PWTAbsencetypeRec r = list.FindByNr(key);
        return r ? list.Model()->indexOf(r->node, column) : QModelIndex();
    }

    // Types the statement keeps (every column of every live row), to show nothing was written.
    QString snapshot()
    {
        const StatementLogSection section("fixture");
        QStringList rows;
        const auto q = KLDBOpenSQL(QStringLiteral("select absencetype_nr, absencetypename, shortcut, color, active, "
                                                  "halfday, category, comment from absencetypes order by absencetype_nr"),
                                   false, main);
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList row;
            for (int i = 0; i < 8; ++i)
                row << q->Fields(i).AsString();
            rows << row.join(u'|');
        }
        return rows.join(u'\n');
    }

    // Opens the cell's editor; true when one opened (it is closed again).
    static bool opens(TqvWTTreeAbsencetypes &list, const QModelIndex &index)
    {
        list.setCurrentIndex(index);
        list.edit(index);
        QWidget *editor = list.indexWidget(index);
        if (editor) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor, &escape);
            QApplication::processEvents();
        }
        return editor != nullptr;
    }
};

} // namespace kl::test
