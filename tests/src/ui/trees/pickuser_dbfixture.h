/*
 * Builds the employee and workgroup-membership tables for each test, fills them with a few rows,
 * and runs searches either directly through the search functions or by typing into a picker. Rows
 * are named by small numbers, which userKey turns into keys, so expected results can be written
 * with the same numbers. The tables must be filled before a search or a picker is to find anyone,
 * and an event counter counts only what happens after it is attached.
 */
#pragma once
// The employee picker on every test server: the protocol (one hit taken,
// several open the dialog with the typed text, F3 without it, Enter on an
// empty field clears), bound search values, the filters and the shown name.
// The fixture of the headless tests and of the widget tests (pickuser_uidbtest.cpp).

#include "kl_pickuser.h"

#include "../../model/klentities_testkit.h"
#include "kl_fakepickerdialogs.h"
#include "kl_testmaindb.h"
#include "klcurrentuser.h"
#include "pickerkeys.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;

namespace {

// Pads the number with zeros to the twelve digits a GUID ends with: 42 gives "000000000042". The
// fixed width also makes the keys sort in the order of their numbers.
QString userKey(int i) { return QStringLiteral("{0000000C-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')); }
const QString kGroup = QStringLiteral("{0000000D-0000-4000-8000-000000000001}");

struct User {
    int id;
    // The nickname may be nullptr and is then stored as SQL NULL.
    const char *firstname, *lastname, *nickname;
    int persnr;
    bool cancelled;
};

class PickUserDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // After a skip or a fatal failure the base method returns only from itself, so this one
        // has to stop too, before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(50)"),
                     QStringLiteral("lastname varchar(50)"), QStringLiteral("title varchar(50)"),
                     QStringLiteral("nickname varchar(50)"), QStringLiteral("persnr integer"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("workgroupusers"),
                    {QStringLiteral("workgroupuser_nr varchar(38) not null primary key"),
                     QStringLiteral("workgroup_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("storniert DT")});
    }
    void addUsers(std::initializer_list<User> users)
    {
        for (const User &u : users)
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, nickname, persnr, storniert) "
                                "values (?, ?, ?, ?, ?, ?)"),
                 {userKey(u.id), QString::fromUtf8(u.firstname), QString::fromUtf8(u.lastname),
                  u.nickname ? QVariant(QString::fromUtf8(u.nickname)) : QVariant(QMetaType(QMetaType::QString)),
                  u.persnr, u.cancelled ? QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))
                                        : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    // The first argument becomes the row's primary key and must differ within a test; the group is
    // the same for all.
    void addMember(int n, int user, bool cancelled = false)
    {
        exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, storniert) "
                            "values (?, ?, ?, ?)"),
             {QStringLiteral("{0000000E-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')), kGroup, userKey(user),
              cancelled ? QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))
                        : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    QStringList found(const QString &text, const QString &filter = QString(), const QString &group = QString())
    {
        QStringList keys = KLPickerSearchKeys(KLUserPickerSearch(text, filter, group));
        // The order of the hits is not under test. Expected lists must therefore be in ascending
        // key order.
        keys.sort();
        return keys;
    }
    void type(TKLPickUser &picker, const QString &text)
    {
        // Empties the text only; the key chosen before stays until a search, a dialog or Enter
        // changes it.
        picker.clear();
        test::keyClicks(&picker, text);
    }
};

struct Events {
    int changed = 0, after = 0;
    // The handlers keep this object's address, so it must stay where it is while the picker can
    // fire.
    explicit Events(TKLPickUser &p)
    {
        p.OnSelectionChanged = [this](QObject *) { ++changed; };
        p.OnAfterSelectionDialog = [this](QObject *) { ++after; };
    }
};

} // namespace
