#pragma once
// The reminder button and the reminder dialog on every server: what the
// button writes, updates and cancels when its owner saves, what it keeps of a
// row it does not show, and the dialog's rights, keys, presets, single-user
// form, stored defaults and comment (formatted comments kept, text phrases
// typed and stored), each change heard on the broadcast.
// The fixture of the headless tests and of the widget tests (reminder_uidbtest.cpp).

#include "kl_reminderbutton.h"
#include "kl_reminderdialog.h"

#include "datefunc.h"
#include "guidtext.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_modalinput.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_qstringprint.h"
#include "kl_qvmenu.h"
#include "kl_reminderrules.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klrtftext.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include "../../model/klentities_testkit.h"
#include "../trees/pickerkeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kTask = testKey(3);
const QString kOtherTask = testKey(4);
const QString kUserB = testKey(901);
const QString kNoKey = QStringLiteral("kein Schlüssel");
// "Textbausteine anzeigen".
const QString kRightShowTextphrases = QStringLiteral("{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}");

TDateTime at(int year, int month, int day, int hour, int minute = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, 0);
}

class ReminderDbTest : public EntityDbTest {
protected:
    ReminderDbTest()
    {
        needLevelTables({QStringLiteral("reminders"), QStringLiteral("users"), QStringLiteral("textphrases")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rights cache lives with the caches.
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        grant(true);
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitReminder)
                heard << QStringLiteral("%1 %2").arg(int(state)).arg(key);
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        KLSetProjecttimeAvailable(false);
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        EntityDbTest::TearDown();
    }

    // The reminder rights (create implies edit) or none at all, and the further rights.
    static void grant(bool reminders, const QStringList &further = {})
    {
        QHash<QString, int> cache;
        if (reminders)
            cache.insert(QString::fromUtf16(KLRightAddReminder), 1);
        cache.insert(QStringLiteral("{00000000-0000-4000-8000-0000000000AA}"), 1);
        for (const QString &right : further)
            cache.insert(right, 1);
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights(cache);
    }

    // A live reminder of the task, created by `creator`.
    QString addRow(const QString &object, TDateTime due, int leadMinutes, int priority = 3,
                   const QString &creator = kUserS, TDateTime remindAgain = 0, const QString &comment = QString())
    {
        TKLObjectReminderDB r;
        r.fields.reminder_nr = NewGuidString();
        r.fields.id = 1;
        r.fields.tablename = QStringLiteral("todo");
        r.fields.object_nr = object;
        r.fields.objecttext = QStringLiteral("Angebot prüfen");
        r.fields.user_nr = kUserS;
        r.fields.creator_nr = creator;
        r.fields.priority = priority;
        r.fields.Action = 1;
        r.fields.comment = comment;
        r.fields.date_due = due;
        r.fields.leadtime = MinutesToDateTime(leadMinutes);
        r.fields.date_remind_again = remindAgain != 0 ? remindAgain : TDateTime(due.days() - r.fields.leadtime.days());
        EXPECT_EQ(r.WriteToDB(false), KLObjResultOk);
        return r.fields.reminder_nr;
    }
    void addUser(const QString &key, const QString &first, const QString &last)
    {
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"), {key, first, last});
    }

    QString column(const QString &name, const QString &reminder)
    {
        return text(QStringLiteral("select %1 from reminders where reminder_nr = :k").arg(name),
                    {{QStringLiteral("k"), reminder}});
    }
    QDateTime dateColumn(const QString &name, const QString &reminder)
    {
        return dateTime(QStringLiteral("select %1 from reminders where reminder_nr = :k").arg(name),
                        {{QStringLiteral("k"), reminder}});
    }
    int liveRows(const QString &object)
    {
        return count(QStringLiteral("select count(*) from reminders where storniert is null and object_nr = :o "
                                    "and id = 1"),
                     {{QStringLiteral("o"), object}});
    }
    int allRows() { return count(QStringLiteral("select count(*) from reminders")); }

    // Picks the drop-down line (from 1) as the user would.
    static void choose(TqvKLButtonReminder &button, int line)
    {
        button.FillInternalMenu();
        button.InternalMenu()->actions().at(line - 1)->trigger();
    }

    QStringList heard;
};

} // namespace
