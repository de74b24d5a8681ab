// What the signed-in session of a desktop program switches on: the user's
// module flags from his row, the logbook that takes every error no one
// caught, the usage log under its three switches, and the telephone line
// that the employee dialog's telephony box starts for the signed-in user.

#include "desktoplinks_dbfixture.h"

#include "configuration.h"
#include "kl_desktopapplication.h"
#include "kl_inputevents.h"
#include "klapplogger.h"
#include "klfuncscti.h"
#include "kllogbook.h"
#include "telephonyline.h"
#include "useredit.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace kl::test {

namespace {

// The services started at sign-in leave state that outlives a single test: user flags, the
// telephone line, the two logs, switches in the configuration. The teardown puts all of it back to
// off, so a test that expects "off" before the sign-in does not depend on which test ran before
// it. The base teardown comes last because the steps before it still use sys and the
// configuration.
class DesktopSessionDb : public DesktopLinksDb {
protected:
    void TearDown() override
    {
        KLEndDesktopSessionServices();
        KLClearCTIState();
        KLApplogFree();
        KLLogbookFree();
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so sys and the
        // configuration are checked before use.
        if (sys) {
            sys->ModuleActiveCTI = false;
            sys->ModuleActiveApplog = false;
            sys->applog_active = false;
        }
        if (TConfiguration *settings = KLConfiguration()) {
            settings->UseAppLog = false;
            settings->CTI_Line.clear();
        }
        KLSetCurrentUserHasCTI(false);
        KLSetCurrentUserHasOutlook(false);
        KLSetUserHasActiveSyncClient(false);
        DesktopLinksDb::TearDown();
    }
};

TEST_F(DesktopSessionDb, TheSignInReadsTheUsersTelephonyOutlookAndSyncClientFromHisRow)
{
    exec(QStringLiteral("update users set hascti = 1, hasoutlook = 1 where user_nr = ?"), {kDlAnna});
    exec(QStringLiteral("insert into syncclients (syncclient_nr, user_nr, isactive, activationcode) "
                        "values (?, ?, 1, '24680')"),
         {desktopLinksKey(15, 1), kDlAnna});
    // Cleared first, so that a true flag below can only come from the start reading Anna's rows.
    KLSetCurrentUserHasCTI(false);
    KLSetCurrentUserHasOutlook(false);
    KLSetUserHasActiveSyncClient(false);
    KLStartDesktopSessionServices();
    EXPECT_TRUE(KLCurrentUserHasCTI());
    EXPECT_TRUE(KLCurrentUserHasOutlook());
    EXPECT_TRUE(KLUserHasActiveSyncClient());

    // switched off in the meantime: the next sign-in has them off
    exec(QStringLiteral("update users set hascti = 0, hasoutlook = 0 where user_nr = ?"), {kDlAnna});
    exec(QStringLiteral("update syncclients set isactive = 0 where user_nr = ?"), {kDlAnna});
    // Started again without ending the first session: the start has to write a false over a true
    // flag, not merely set flags that are on.
    KLStartDesktopSessionServices();
    EXPECT_FALSE(KLCurrentUserHasCTI());
    EXPECT_FALSE(KLCurrentUserHasOutlook());
    EXPECT_FALSE(KLUserHasActiveSyncClient());
}

TEST_F(DesktopSessionDb, FromTheSignInAnErrorNoOneCaughtIsInTheLogbook)
{
    // before the session nothing is written
    EXPECT_FALSE(LogbookAddEntry(QStringLiteral("vor der Anmeldung"), etInfo));
    KLStartDesktopSessionServices();
    ASSERT_NE(KLLogbook(), nullptr);
    EXPECT_TRUE(KLLogbook()->Initialized());
    // an event handler lets an exception escape
    EXPECT_FALSE(KLNotifyGuarded([]() -> bool { throw std::runtime_error("Ablage voll"); }));
    // The query has no condition, so the single row expected below also shows that the entry
    // refused before the sign-in left nothing in the table.
    auto q = KLDBOpenSQLParams(QStringLiteral("select logtext, entrytype, creator_nr from logbook"), {}, false);
    ASSERT_TRUE(q->Active());
    ASSERT_FALSE(q->Eof());
    EXPECT_TRUE(q->Fields(0).AsString().contains(QStringLiteral("Ablage voll"))) << q->Fields(0).AsString().toStdString();
    EXPECT_EQ(q->Fields(1).AsInteger(), int(etError));
    // Both keys are upper-cased, so the comparison does not depend on the letter case in which the
    // key was stored.
    EXPECT_EQ(q->Fields(2).AsString().toUpper(), kDlAnna.toUpper());
    q->Next();
    EXPECT_TRUE(q->Eof()) << "one entry only";
    // a second session start keeps the one handler
    KLStartDesktopSessionServices();
    EXPECT_TRUE(LogbookAddEntry(QStringLiteral("Ereignis"), etInfo));
}

TEST_F(DesktopSessionDb, TheUsageLogRecordsOnlyWithTheModuleTheSystemSettingAndTheUsersSwitch)
{
    TConfiguration *settings = KLConfiguration();
    ASSERT_NE(settings, nullptr);
    struct Case {
        bool module, system, user, on;
    };
    // One case has everything on, three have exactly one switch off, and the last has all off.
    // With {true, false, true, false} the module and the user agree but the system setting does
    // not, so the log stays off.
    for (const Case c : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false},
                         Case{true, true, false, false}, Case{false, false, false, false}}) {
        // The checks do not stop the loop, so the trace names the failing case by its three
        // switches, such as "truefalsetrue".
        SCOPED_TRACE(testing::Message() << c.module << c.system << c.user);
        sys->ModuleActiveApplog = c.module;
        sys->applog_active = c.system;
        settings->UseAppLog = c.user;
        EXPECT_EQ(KLDesktopApplogSwitchedOn(), c.on);
    }
    // switched on, but an offscreen desktop tells no window in front: no polling
    sys->ModuleActiveApplog = sys->applog_active = settings->UseAppLog = true;
    KLStartDesktopSessionServices();
    EXPECT_FALSE(KLDesktopApplogPolling());
}

TEST_F(DesktopSessionDb, SwitchingTelephonyOnForTheSignedInUserStartsHisLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("leitung.txt"));
    {
        // The inner block ends the life of the file object, which closes it and writes out its
        // content before the line opens the script.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# keine Anrufe\n");
    }
    TConfiguration *settings = KLConfiguration();
    ASSERT_NE(settings, nullptr);
    const QString device = QStringLiteral("scripted:") + script;
    // Device and module are ready and only the user's flag is off. This test never starts the
    // session services, so the line can only come from the click.
    settings->CTI_Line = device;
    sys->ModuleActiveCTI = true;
    KLSetCurrentUserHasCTI(false);

    TFrmUserEdit form(nullptr);
    ASSERT_TRUE(form.LoadUser(kDlAnna));
    form.DisplayData();
    form.NoEvents = false;
    form.UpdateControls();
    // Declared after the form, so the page is destroyed before it.
    std::unique_ptr<QWidget> page(form.buildModulesPage());
    form.displayModules();
    page->resize(600, 400);
    page->show();
    // This holds even for a page not yet shown, whereas isVisible() below also needs the page
    // itself to be on screen.
    ASSERT_TRUE(form.chkbxCTIAktiv->isVisibleTo(page.get()));
    ASSERT_FALSE(form.chkbxCTIAktiv->isChecked());
    ASSERT_TRUE(form.chkbxCTIAktiv->isEnabled());
    ASSERT_TRUE(form.chkbxCTIAktiv->isVisible());
    EXPECT_EQ(CTILine(), nullptr);

    // on the box itself (the row is wider than box and text)
    notifier->messages.clear();
    mouseClick(form.chkbxCTIAktiv, QPoint(6, form.chkbxCTIAktiv->height() / 2));
    // Fatal, because first() on an empty list is not allowed.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Telefonie für Mitarbeiter \"Anna Albers [1]\" wurde aktiviert."));
    EXPECT_TRUE(form.chkbxCTIAktiv->isChecked());
    EXPECT_TRUE(KLCurrentUserHasCTI());
    ASSERT_NE(CTILine(), nullptr) << "the line did not start";
    EXPECT_TRUE(CTILine()->isOpen());
    EXPECT_EQ(CTILine()->device(), device);
    // Read back from the table, since the flag in memory alone would not show that the switch was
    // stored.
    auto q = KLDBOpenSQLParams(QStringLiteral("select hascti from users where user_nr = :p_user"),
                               {{QStringLiteral("p_user"), kDlAnna}}, false);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsInteger(), 1);
}

} // namespace

} // namespace kl::test
