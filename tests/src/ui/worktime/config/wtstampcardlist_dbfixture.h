#pragma once
// The stamp cards' database, signed in as E (no administrator) with the four
// stamp-card rights, and the employee Paul Pahl; the cards are added by the
// tests. For the list's statements on every server (wtstampcardlist_dbtest.cpp)
// and the list's tests on SQLite (wtstampcardlist_uidbtest.cpp).
#include "wtstampcardlist.h"

#include "../stamps/wtstamps_dialogfixture.h"

#include "guidkeys.h"
#include "wtcardimport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace kl::test {

inline const QString kP = QStringLiteral("{C1000000-0000-4000-8000-000000000001}");
inline const QString kCardA = QStringLiteral("{5C000000-0000-4000-8000-00000000000A}");
inline const QString kCardB = QStringLiteral("{5C000000-0000-4000-8000-00000000000B}");
inline const QString kCardGone = QStringLiteral("{5C000000-0000-4000-8000-00000000000C}");

class WTStampcardListDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreateStampcard), QString::fromUtf16(kWTRightEditStampcard),
                QString::fromUtf16(kWTRightDeleteStampcard), QString::fromUtf16(kWTRightViewStampcard)});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, persnr) values (?, ?, ?, 1, 1001)"),
             {kP, QStringLiteral("Paul"), QStringLiteral("Pahl")});
        notifier->messages.clear();
    }

    void addCard(const QString &key, int id, const QString &number, const QString &name, int active)
    {
        exec(QStringLiteral("insert into stampcards (stampcard_nr, cardid, cardnumber, stampcardname, active) "
                            "values (?, ?, ?, ?, ?)"),
             {key, id, number, name, active});
    }

    QString text(const QString &sql, const QString &key)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), key}}, false, main);
        return q->IsEmpty() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    QString cardColumn(const QString &key, const char *column)
    {
        return text(QStringLiteral("select %1 from stampcards where stampcard_nr = :k").arg(QLatin1String(column)), key);
    }
    QString cardOf(const QString &user)
    {
        return text(QStringLiteral("select cardnumber from users where user_nr = :k"), user);
    }

    static QModelIndex cell(TqvWTTreeStampcards &list, const QString &key, int column)
    {
        const PStampcardRec r = list.FindByNr(key);
        return r ? list.Model()->indexOf(r->node, column) : QModelIndex();
    }

    // Closes an open editor of the current cell; true when one was open.
    static bool closeEditor(TqvWTTreeStampcards &list)
    {
        QApplication::processEvents();
        QWidget *editor = list.indexWidget(list.currentIndex());
        if (!editor)
            return false;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &escape);
        QApplication::processEvents();
        return true;
    }
};

} // namespace kl::test
