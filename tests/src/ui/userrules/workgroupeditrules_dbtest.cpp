// The save of the workgroup dialog on every test server: the first workgroup
// of a database becomes the default, a further one saved as default takes the
// mark from the others, a blank name or a user without the right saves
// nothing, and a save that fails half way leaves the old default in place.

#include "workgroupeditrules.h"

#include "dbexec.h"
#include "guidtext.h"
#include "kl_faultstop.h"
#include "kl_qstringprint.h"
#include "kl_testfullschema.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"

#include <gtest/gtest.h>

namespace kl::test::workgroupeditdb {
namespace {

const QString kLeader = QStringLiteral("{0C100000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{0C100000-0000-4000-8000-000000000002}");
const QString kMember = QStringLiteral("{0C100000-0000-4000-8000-000000000003}");

// Starts each test with a full schema but without workgroups, signed in as an administrator with
// no single rights. A test that needs an ordinary user calls signInAs() again.
class WorkgroupEditDb : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
        // a database without workgroups
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from workgroupusers"), {}));
        // The memberships are deleted before the workgroups they refer to. Both must be empty,
        // because a workgroup already present would keep the first one saved by a test from
        // becoming the default.
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from workgroups"), {}));
        // as at program start: the rights cache exists
        KLFuncsInitialize();
        // Comes after KLFuncsInitialize(), since signInAs() loads rights into the cache that it
        // creates.
        signInAs(kLeader, true, {});
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp returned early on a skip or a failure, and then the
        // start-up may not have happened.
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        // The flag outlives the test object, so it is set back for the tests that follow in the
        // same program.
        KLSetProjecttimeAvailable(false);
        FullSchemaDbTest::TearDown();
    }

    void signInAs(const QString &user, bool admin, const QStringList &rights)
    {
        TKLCurrentUser u;
        u.userNr = user;
        u.isAdmin = admin;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        // The rights go straight into the cache and are not read from the tables, so a test can
        // give any user any right without storing it. An empty list loads an empty cache.
        QHash<QString, int> cache;
        for (const QString &right : rights)
            cache.insert(right, 1);
        KLLoadUserRights(cache);
    }

    // Prepares and saves a workgroup and returns its key, or an empty string if the save was
    // refused. With markDefault false the value from WorkgroupEditPrepareNew() stays, so the first
    // workgroup of an empty database still becomes the default.
    QString saveNew(const QString &name, bool markDefault)
    {
        TKLObjectWorkgroupDB wg(main);
        WorkgroupEditPrepareNew(wg);
        wg.fields.groupname = name;
        if (markDefault)
            wg.fields.isDefault = true;
        return WorkgroupEditSave(nullptr, wg) ? wg.fields.workgroup_nr : QString();
    }

    // groupname and isdefault of every live workgroup, by name
    QStringList defaults()
    {
        // Gives texts such as "Technik=0", sorted by name, so one comparison shows both which
        // workgroups exist and which holds the mark. Cancelled ones are left out.
        QStringList rows;
        auto q = KLDBOpenSQLForward(
            QStringLiteral("select groupname, isdefault from workgroups where storniert is null order by groupname"),
            {});
        for (; !q->Eof(); q->Next())
            rows << q->Fields(0).AsString().trimmed() + QLatin1Char('=') + QString::number(q->Fields(1).AsInteger());
        return rows;
    }

    // Counts cancelled workgroups too, unlike defaults(). A result of 0 therefore means that no
    // row was written at all.
    int workgroups()
    {
        auto q = KLDBOpenSQLForward(QStringLiteral("select count(*) from workgroups"), {});
        return q->Fields(0).AsInteger();
    }
};

TEST_F(WorkgroupEditDb, TheFirstWorkgroupIsTheDefaultAndAFurtherOneIsNot)
{
    TKLObjectWorkgroupDB first(main);
    // The default mark is decided here from what the database holds at this moment. The second
    // workgroup therefore must be prepared after the first was saved.
    WorkgroupEditPrepareNew(first);
    EXPECT_TRUE(first.fields.isDefault);
    EXPECT_TRUE(KLIsGuidKeyText(first.fields.workgroup_nr));
    EXPECT_EQ(first.fields.creator_nr, kLeader);
    // The key is already set before the first save, so a filled key does not mean that the
    // workgroup is stored. WorkgroupEditIsNew() changes to false through the save.
    EXPECT_TRUE(WorkgroupEditIsNew(first));
    first.fields.groupname = QStringLiteral("Vertrieb");
    ASSERT_TRUE(WorkgroupEditSave(nullptr, first));
    EXPECT_FALSE(WorkgroupEditIsNew(first));

    TKLObjectWorkgroupDB second(main);
    WorkgroupEditPrepareNew(second);
    EXPECT_FALSE(second.fields.isDefault);
    second.fields.groupname = QStringLiteral("Technik");
    ASSERT_TRUE(WorkgroupEditSave(nullptr, second));
    EXPECT_EQ(defaults(), (QStringList{QStringLiteral("Technik=0"), QStringLiteral("Vertrieb=1")}));
}

TEST_F(WorkgroupEditDb, ASecondWorkgroupSavedAsDefaultLeavesExactlyOneDefault)
{
    // Saved without asking for the mark, yet it becomes the default as the first one. The second
    // save thus has an old mark to clear, and "Vertrieb=0" proves that it did.
    ASSERT_FALSE(saveNew(QStringLiteral("Vertrieb"), false).isEmpty());
    ASSERT_FALSE(saveNew(QStringLiteral("Technik"), true).isEmpty());
    EXPECT_EQ(defaults(), (QStringList{QStringLiteral("Technik=1"), QStringLiteral("Vertrieb=0")}));
    // saving the default again keeps its own mark
    ASSERT_FALSE(saveNew(QStringLiteral("Montage"), true).isEmpty());
    EXPECT_EQ(defaults(), (QStringList{QStringLiteral("Montage=1"), QStringLiteral("Technik=0"),
                                       QStringLiteral("Vertrieb=0")}));
}

TEST_F(WorkgroupEditDb, ABlankNameTellsTheUserAndSavesNothing)
{
    // Blanks alone count as no name, so both values must lead to the same message.
    for (const QString &name : {QString(), QStringLiteral("   ")}) {
        notifier->messages.clear();
        EXPECT_TRUE(saveNew(name, true).isEmpty());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Bitte geben Sie erst einen Gruppennamen ein."));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Pflichteingabe"));
    }
    // The default mark was asked for both times, and still no row may have been written.
    EXPECT_EQ(workgroups(), 0);
}

// Who may save: a new workgroup needs "Arbeitsgruppe anlegen" or
// "Arbeitsgruppe bearbeiten"; a stored one "Arbeitsgruppe bearbeiten" or being
// its person in charge.
TEST_F(WorkgroupEditDb, SavingChecksTheRightsOrThePersonInCharge)
{
    TKLObjectWorkgroupDB stored(main);
    WorkgroupEditPrepareNew(stored);
    stored.fields.groupname = QStringLiteral("Vertrieb");
    // Makes kLeader the person in charge of the stored workgroup. This save is done as the
    // administrator of SetUp(), before the loop signs in the restricted users.
    stored.fields.incharge_nr = kLeader;
    ASSERT_TRUE(WorkgroupEditSave(nullptr, stored));
    const QString key = stored.fields.workgroup_nr;

    // mayCreate is expected of a new workgroup and mayChangeStored of the one saved above. They
    // differ for the leader, who may change his own workgroup but not create another.
    struct Case {
        const char *name;
        QString user;
        QStringList rights;
        bool mayCreate;
        bool mayChangeStored;
    };
    const Case cases[] = {
        {"no right", kOther, {}, false, false},
        {"view only", kOther, {QStringLiteral("{A88A99FD-BA13-4564-8C94-32FA05838451}")}, false, false},
        // creating implies editing
        {"create", kOther, {QStringLiteral("{1778839B-04CF-4CD6-B60D-4472D30A922A}")}, true, true},
        {"edit", kOther, {QStringLiteral("{A3357743-FB09-4C23-9AE3-2BDCB95985C8}")}, true, true},
        {"leader without right", kLeader, {}, false, true},
    };
    for (const Case &c : cases) {
        signInAs(c.user, false, c.rights);
        // Any of the listed rights opens the dialog, the one for viewing included. Being in charge
        // does not count for this check: the leader has an empty list and is expected to get
        // false, although he may change the stored workgroup.
        EXPECT_EQ(WorkgroupEditMayOpen(), !c.rights.isEmpty()) << c.name;
        EXPECT_EQ(!saveNew(QStringLiteral("Neu %1").arg(QLatin1String(c.name)), false).isEmpty(), c.mayCreate)
            << c.name;
        TKLObjectWorkgroupDB wg(main);
        // ReadFromDB() returns 0 on success. The object is read anew in each pass, so a change
        // refused in the pass before is not carried along in memory.
        ASSERT_EQ(wg.ReadFromDB(key), 0);
        EXPECT_EQ(WorkgroupEditMayChange(wg), c.mayChangeStored) << c.name;
        // The shortcut is cut to 10 characters, so "leader without right" is saved as "leader
        // wit". The shortened names all differ, which lets the check below tell this pass's write
        // from an earlier one.
        wg.fields.shortcut = QString::fromLatin1(c.name).left(10);
        EXPECT_EQ(WorkgroupEditSave(nullptr, wg), c.mayChangeStored) << c.name;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select shortcut from workgroups where workgroup_nr = :k"),
                                         {{QStringLiteral("k"), key}});
        // Looks at the stored row and not just at the return value: a refused save must leave the
        // previous shortcut, a permitted one must have replaced it.
        EXPECT_EQ(q->Fields(0).AsString().trimmed() == QString::fromLatin1(c.name).left(10), c.mayChangeStored)
            << c.name;
    }
}

// The default switch and the write are one transaction: stopped after the
// other marks were cleared, the old default keeps its mark and no row is new.
TEST_F(WorkgroupEditDb, ADefaultSaveStoppedHalfWayChangesNothing)
{
    ASSERT_FALSE(saveNew(QStringLiteral("Vertrieb"), false).isEmpty());
    const QStringList before = defaults();
    {
        // The stop is in force until the end of this block, so the checks after it run
        // undisturbed.
        TKLFaultStop stop("workgroup-edit-defaults-cleared");
        EXPECT_TRUE(saveNew(QStringLiteral("Technik"), true).isEmpty());
        // Without this check an empty result could come from some other refusal, and the test
        // would pass without reaching the step between clearing the marks and writing the row.
        EXPECT_TRUE(stop.reached());
    }
    // The transaction must be closed after the failure. Left open, it would take in the following
    // statements, and the comparison below would read its unfinished state.
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(defaults(), before);
}

// Leaving the first page: a blank name is refused with its message, a new
// workgroup asks to be saved first (no: stays, nothing written; yes: saved),
// a stored one switches without a question.
TEST_F(WorkgroupEditDb, ChangingPageNeedsANameAndASavedWorkgroup)
{
    TKLObjectWorkgroupDB wg(main);
    WorkgroupEditPrepareNew(wg);
    // The name is checked before the question about saving, so just the one message appears and no
    // answer has to be prepared.
    EXPECT_FALSE(WorkgroupEditMayChangePage(nullptr, wg));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Pflichteingabe"));

    wg.fields.groupname = QStringLiteral("Vertrieb");
    notifier->messages.clear();
    notifier->answers = {mrNo};
    EXPECT_FALSE(WorkgroupEditMayChangePage(nullptr, wg));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie müssen die Arbeitsgruppe erst speichern bevor Sie Zuweisungen vornehmen "
                             "können.\r\n\r\nWollen Sie die Änderungen nun speichern?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(workgroups(), 0);

    // The same object is used after the No, so the entered name must have survived the refusal. As
    // the first workgroup it also gets the default mark.
    notifier->answers = {mrYes};
    EXPECT_TRUE(WorkgroupEditMayChangePage(nullptr, wg));
    EXPECT_EQ(defaults(), QStringList{QStringLiteral("Vertrieb=1")});

    // The workgroup is stored now, so the page changes without a message. This covers the second
    // half of the rule with the same object.
    notifier->messages.clear();
    EXPECT_TRUE(WorkgroupEditMayChangePage(nullptr, wg));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(WorkgroupEditDb, TheMembershipOfTheRemoveCommandIsTheLiveOne)
{
    const QString wg = saveNew(QStringLiteral("Vertrieb"), false);
    ASSERT_FALSE(wg.isEmpty());
    // Both rows link the same user to the same workgroup and differ just in their key and in being
    // cancelled. A search that ignored the cancelling could return the wrong key or list the
    // member twice.
    const QString live = QStringLiteral("{0C200000-0000-4000-8000-000000000001}");
    const QString cancelled = QStringLiteral("{0C200000-0000-4000-8000-000000000002}");
    ASSERT_TRUE(KLDBExecSQLParams(
        QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, storniert) values (?, ?, ?, ?)"),
        {cancelled, wg, kMember, QDateTime(QDate(2026, 2, 1), QTime(8, 0))}));
    ASSERT_TRUE(KLDBExecSQLParams(
        QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)"),
        {live, wg, kMember}));
    // Trimmed and in upper case, so padding and the letter case of the server do not matter for
    // the comparison.
    EXPECT_EQ(WorkgroupEditMembershipNr(wg, kMember).trimmed().toUpper(), live);
    QStringList members = WorkgroupEditMemberNrs(wg);
    for (QString &m : members)
        m = m.trimmed().toUpper();
    EXPECT_EQ(members, QStringList{kMember});
    // A text that is no key gives an empty list here and an empty membership key below, the same
    // result as for a user who is not a member.
    EXPECT_TRUE(WorkgroupEditMemberNrs(QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(WorkgroupEditMembershipNr(wg, kOther).isEmpty());
    EXPECT_TRUE(WorkgroupEditMembershipNr(wg, QStringLiteral("x' or '1'='1")).isEmpty());
}

} // namespace
} // namespace kl::test::workgroupeditdb
