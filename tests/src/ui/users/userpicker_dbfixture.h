#pragma once
// The employee picker's database: the full schema with its default data, the
// system administrator signed in, and beside the two employees of the
// work-time fixture Anna Adler (personnel number 12), Max Meier (login MEIER,
// 7) and Paul Pohl (120, nickname "Halle 12a").

#include "../../worktime/wtentry_testdb.h"

#include "kl_modalinput.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "userpicker.h"
#include "usertree.h"

#include <QStringList>

namespace kl::test {

inline const QString kPickAnna = QStringLiteral("{0D100000-0000-4000-8000-000000000012}");
inline const QString kPickMeier = QStringLiteral("{0D100000-0000-4000-8000-000000000007}");
inline const QString kPickPohl = QStringLiteral("{0D100000-0000-4000-8000-000000000120}");

class UserPickerDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setNow(wtLocal(2026, 3, 10, 7, 5, 0));
        const QString admin = QString::fromUtf16(KLAdminUserNr);
        if (count(QStringLiteral("select count(*) from users where user_nr = '%1'").arg(admin)) == 0)
            exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, admin) values "
                                "(?, 'KLADMIN', '', 'KLADMIN', 1, 1)"),
                 {admin});
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, nickname, "
                                            "active, persnr) values (?, ?, ?, ?, ?, 1, ?)");
        exec(user, {kPickAnna, QStringLiteral("AADLER"), QStringLiteral("Anna"), QStringLiteral("Adler"), QString(), 12});
        exec(user, {kPickMeier, QStringLiteral("MEIER"), QStringLiteral("Max"), QStringLiteral("Meier"), QString(), 7});
        exec(user, {kPickPohl, QStringLiteral("PPOHL"), QStringLiteral("Paul"), QStringLiteral("Pohl"),
                    QStringLiteral("Halle 12a"), 120});
        notifier->messages.clear();
    }

    // The keys of the employees the picker's list shows, in list order.
    static QStringList listedKeys(TFrmQVKLPickerUser *picker)
    {
        QStringList keys;
        for (PVirtualNode n = picker->vtvUsers->GetFirst(); n; n = picker->vtvUsers->GetNext(n))
            if (const PUserRec r = TqvKLTreeUsers::Rec(n); r && r->nodetype == ntuUser)
                keys << r->user_nr;
        return keys;
    }

    static PVirtualNode nodeOf(TFrmQVKLPickerUser *picker, const QString &key)
    {
        for (PVirtualNode n = picker->vtvUsers->GetFirst(); n; n = picker->vtvUsers->GetNext(n))
            if (const PUserRec r = TqvKLTreeUsers::Rec(n); r && r->nodetype == ntuUser && r->user_nr == key)
                return n;
        return nullptr;
    }

    // Runs `act` on the open picker once it has read its list; a picker that
    // `act` left open (a failed expectation) is cancelled.
    static void whenPickerShown(std::function<void(TFrmQVKLPickerUser *picker)> act)
    {
        whenModal([act](QWidget *dialog) {
            auto *picker = dynamic_cast<TFrmQVKLPickerUser *>(dialog);
            EXPECT_NE(picker, nullptr);
            if (picker) {
                EXPECT_EQ(KLActiveUserPicker(), picker);
                act(picker);
            }
            if (dialog->isVisible())
                if (auto *d = qobject_cast<QDialog *>(dialog))
                    d->reject();
        });
    }
};

} // namespace kl::test
