#pragma once
// The quick-entry fields on every server, clock 10.06.2025 09:00: what one
// typed line creates (task, project, history entry, note, project item), the
// messages of a missing context or right, Ctrl+Enter's auto-start, the
// service-template preview, and lines of bad input.
// The fixture of the headless tests and of the widget tests (quickentry_uidbtest.cpp).

#include "kl_quickentry.h"

#include "configuration.h"
#include "objectnames.h"
#include "pickerkeys.h"
#include "projectops.h"
#include "usernames.h"

#include "../../model/projects_testkit.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kProjectA = testKey(1);
const QString kClosed = testKey(2);
const QString kQuickSupport = testKey(50);
const QString kPauschale = testKey(51);
const QString kInactive = testKey(52);
const QString kCategory = testKey(70);
const QString kU1 = testKey(5);
const QString kNoKey = QStringLiteral("kein Schlüssel");

QDateTime june(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, 6, day), QTime(hour, minute));
}

class QuickEntryDbTest : public ProjectsDbTest {
protected:
    QuickEntryDbTest()
    {
        needLevelTables({QStringLiteral("catalogitems"), QStringLiteral("todocategory")});
    }
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock->set(june(10, 9));
        KLSysConfiguration()->ModuleActiveReminders = true;
        addUser(kUserS, QStringLiteral("Susi"), QStringLiteral("Sorglos"));
        addUser(kU1, QStringLiteral("Uwe"), QStringLiteral("Uhrig"));
        addProjectRow(kProjectA, QStringLiteral("Altbau"));
        addProjectRow(kClosed, QStringLiteral("Erledigt"), QString(), {{QStringLiteral("state"), 3}});
        const QString item = QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, active, "
                                            "quantity, accountable) values (?, ?, ?, ?, 1, 1)");
        exec(item, {kQuickSupport, QStringLiteral("Support-Pauschale"), 7, 1});
        exec(item, {kInactive, QStringLiteral("Support alt"), 8, 0});
        exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname) values (?, 'Vertrieb')"),
             {kCategory});
    }

    void addSecondTemplate()
    {
        exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, active, quantity, "
                            "accountable) values (?, 'Wartungs-Pauschale', 9, 1, 1, 1)"),
             {kPauschale});
    }

    int rows(const QString &table) { return count(QStringLiteral("select count(*) from %1").arg(table)); }
    int liveReminders(const QString &object)
    {
        return count(QStringLiteral("select count(*) from reminders where storniert is null and object_nr = :k"),
                     {{"k", object}});
    }
    QString column(const QString &table, const QString &keyColumn, const QString &key, const QString &column)
    {
        return text(QStringLiteral("select %1 from %2 where %3 = :k").arg(column, table, keyColumn), {{"k", key}});
    }
    QStringList messages() const
    {
        QStringList result;
        for (const TNotification &m : notifier->messages)
            result << m.caption + u'|' + m.text;
        return result;
    }

    // A field shown in a window with the focus, so typing previews.
    template <typename Entry>
    void focus(Entry &entry)
    {
        entry.show();
        QApplication::setActiveWindow(&entry);
        entry.setFocus();
        QApplication::processEvents();
    }
};

// What the OnAfterAdd of a task or project entry saw.
struct Added {
    QStringList keys;
    QList<bool> autoStarts;
    template <typename Entry>
    void listen(Entry &entry)
    {
        entry.OnAfterAdd = [this](QObject *, const QString &key, bool autoStart) {
            keys << key;
            autoStarts << autoStart;
        };
    }
};

} // namespace

// ---- task
