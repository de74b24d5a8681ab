// The page "Weiteres" of the project dialog without a database: what it shows
// of a project and writes back (notifications, user fields, phone numbers),
// the e-mail text buttons, and the field rules of the notifications.

#include "projecteditmore.h"

#include "kl_emailreport.h"
#include "kl_mrucombobox.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kl_userdefinedfields.h"
#include "projecteditfieldrules.h"
#include "projecteditpagerules.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Builds the project page directly, feeds it a record and checks the control states and the record
// read back, with no database involved. The usual path runs from a sample record through
// DisplayProject into the controls and back through ControlsToProject. Enabled and hidden states
// take a second path: the field rules are computed from the controls' present contents and handed
// to RefreshControls, so they must be recomputed after an edit. Where a text would be edited by a
// person, a replaceable hook answers instead.
TKLProjectData moreProject()
{
    TKLProjectData rec;
    rec.project_nr = QStringLiteral("{7E990003-0000-4000-8000-000000000000}");
    rec.parent_project_nr = rec.project_nr;
    rec.projectname = QStringLiteral("Umbau");
    rec.NotifyOnProgress = true;
    rec.NotifyOnStateChange = false;
    rec.NotifyOnQuickReport = true;
    // The blanks around the semicolon are part of the value: the round trip expects the string
    // back exactly so.
    rec.NotifyOnProgressRecepients = QStringLiteral("anna@example.com ; bernd@example.com");
    rec.NotifyOnStateChangeRecepients = QStringLiteral("chef@example.com");
    // This notification is switched on but has no recipient, so the empty case makes the round
    // trip too.
    rec.NotifyOnQuickReportRecepients = QString();
    rec.NotifyOnProgressText = QStringLiteral("Fortschritt von %%username%%");
    rec.NotifyOnStateChangeText = QStringLiteral("Neuer Status");
    rec.NotifyOnQuickReportText = QStringLiteral("Schnellstatus");
    // Only fields 1, 5 and 10 are filled; with the gaps between them, a value landing in a
    // neighbouring field shows up as a difference.
    rec.userdefined1 = QStringLiteral("Feld 1");
    rec.userdefined5 = QStringLiteral("Feld 5");
    rec.userdefined10 = QStringLiteral("Feld 10 – äöü");
    rec.cti_phonenumber = QStringLiteral("+49 30 1234567\n+49 171 7654321");
    return rec;
}

// Googletest builds a new fixture for each test, so page, record and view start fresh and no edit
// carries over.
class ProjectEditMoreTest : public ::testing::Test {
protected:
    void show(const TKLProjectData &rec, bool readOnly = false)
    {
        // The view holds pointers, so the record is first copied into a member; a caller's
        // temporary such as moreProject() would be gone after the call. Both pointers name the
        // same copy, so the project counts as unmodified when loaded.
        shown = rec;
        view.fields = &shown;
        view.fields_unmodified = &shown;
        view.IsReadOnly = readOnly;
        page.DisplayProject(view);
    }
    // Starts from a default record instead of the loaded one, so a filled field that the page
    // fails to write back comes out empty and is noticed.
    TKLProjectData stored() const
    {
        TKLProjectData rec;
        page.ControlsToProject(rec);
        return rec;
    }
    // Takes the record from the controls as they stand now and the loaded one from shown. Call it
    // after show(), and again after each change that the rules should see.
    TKLProjectEditFieldStates rules(bool singleUser = false)
    {
        TKLProjectEditFieldInput in;
        in.rights.projectEdit = true;
        in.settings.singleUser = singleUser;
        in.rec = stored();
        in.loaded = shown;
        return KLProjectEditFieldRules(in);
    }

    // Members are built in this order and destroyed in reverse, so the notifier is in place before
    // the page is constructed and stays until the page is gone.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    TKLProjectEditMore page;
    TKLProjectData shown;
    TKLProjectEditView view;
};

TEST_F(ProjectEditMoreTest, TheInnerPagesAreNotificationsUserFieldsAndTelephony)
{
    // ASSERT stops the test here, since the checks below address tabs by index.
    ASSERT_EQ(page.pcDetails->count(), 3);
    EXPECT_EQ(page.pcDetails->tabText(klpdpNotifications), QStringLiteral("Benachrichtigungen"));
    EXPECT_EQ(page.pcDetails->tabText(klpdpUserdefined), QStringLiteral("Benutzerdefinierte Felder"));
    EXPECT_EQ(page.pcDetails->tabText(klpdpTelephony), QStringLiteral("Telefonie"));
    EXPECT_EQ(page.Userdefs->Tablename(), QStringLiteral("projects"));
    EXPECT_EQ(page.cbNotifyEmail1->Section(), QStringLiteral("MRUEmail"));
    // isHidden() is asked rather than isVisible(), because the page itself is never shown here and
    // isVisible() would be false for every child.
    EXPECT_TRUE(page.gbNotifications->isHidden()) << "the estimate notification is not offered";
    EXPECT_TRUE(page.CallLogArea()->isHidden());
}

TEST_F(ProjectEditMoreTest, EveryFieldOfThePageComesBackAsItWasLoaded)
{
    const TKLProjectData rec = moreProject();
    show(rec);
    EXPECT_TRUE(page.chkbxNotifyProgress->isChecked());
    EXPECT_FALSE(page.chkbxNotifyState->isChecked());
    EXPECT_EQ(page.cbNotifyEmail2->currentText(), QStringLiteral("chef@example.com"));
    EXPECT_EQ(page.Userdefs->GetUserFieldValue(5), QStringLiteral("Feld 5"));

    const TKLProjectData back = stored();
    EXPECT_EQ(back.NotifyOnProgress, rec.NotifyOnProgress);
    EXPECT_EQ(back.NotifyOnStateChange, rec.NotifyOnStateChange);
    EXPECT_EQ(back.NotifyOnQuickReport, rec.NotifyOnQuickReport);
    EXPECT_EQ(back.NotifyOnProgressRecepients, rec.NotifyOnProgressRecepients);
    EXPECT_EQ(back.NotifyOnStateChangeRecepients, rec.NotifyOnStateChangeRecepients);
    EXPECT_EQ(back.NotifyOnQuickReportRecepients, rec.NotifyOnQuickReportRecepients);
    EXPECT_EQ(back.NotifyOnProgressText, rec.NotifyOnProgressText);
    EXPECT_EQ(back.NotifyOnStateChangeText, rec.NotifyOnStateChangeText);
    EXPECT_EQ(back.NotifyOnQuickReportText, rec.NotifyOnQuickReportText);
    // Pointers to members let one loop compare all ten fields. The index binds before .*, so
    // back.*fields[4] is back.userdefined5, and the message adds 1 to match the name.
    const QString TKLProjectData::*fields[] = {
        &TKLProjectData::userdefined1, &TKLProjectData::userdefined2, &TKLProjectData::userdefined3,
        &TKLProjectData::userdefined4, &TKLProjectData::userdefined5, &TKLProjectData::userdefined6,
        &TKLProjectData::userdefined7, &TKLProjectData::userdefined8, &TKLProjectData::userdefined9,
        &TKLProjectData::userdefined10};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(back.*fields[i], rec.*fields[i]) << "userdefined" << i + 1;
    EXPECT_EQ(back.cti_phonenumber, rec.cti_phonenumber);
}

TEST_F(ProjectEditMoreTest, EditedFieldsAreStoredAndAnnounced)
{
    show(moreProject());
    int changes = 0;
    // Connected after show(), so signals sent while loading are not counted.
    QObject::connect(&page, &TKLProjectEditSection::Changed, [&changes] { ++changes; });
    page.chkbxNotifyState->setChecked(true);
    page.cbNotifyEmail3->setEditText(QStringLiteral("team@example.com"));
    page.Userdefs->GetUserFieldControl(2)->setText(QStringLiteral("neu"));
    page.memCTI_Phonenumbers->setPlainText(QStringLiteral("0815"));

    const TKLProjectData back = stored();
    EXPECT_TRUE(back.NotifyOnStateChange);
    EXPECT_EQ(back.NotifyOnQuickReportRecepients, QStringLiteral("team@example.com"));
    EXPECT_EQ(back.userdefined2, QStringLiteral("neu"));
    EXPECT_EQ(back.cti_phonenumber, QStringLiteral("0815"));
    // Four edits need at least four signals; it is a lower bound because a control may announce
    // one edit more than once.
    EXPECT_GE(changes, 4);
}

TEST_F(ProjectEditMoreTest, TheEmailTextButtonsEditTheirThreeTexts)
{
    // RefreshControls is deliberately not called: the state change notification is off in the
    // sample, the rules would disable btnEmailtext3, and click() does nothing on a disabled
    // button.
    show(moreProject());
    QStringList edited;
    // The hook records the text it is given, appends to it and returns true for accepted, so
    // "Neuer Status" must be stored as "Neuer Status (neu)".
    const TKLEmailTextEditHook previous = KLShowEmailTextEditHook().set([&edited](QWidget *, QString &text) {
        edited << text;
        text += QStringLiteral(" (neu)");
        return true;
    });
    int changes = 0;
    QObject::connect(&page, &TKLProjectEditSection::Changed, [&changes] { ++changes; });

    page.btnEmailtext2->click();
    page.btnEmailtext3->click();
    page.btnEmailtext4->click();
    // The lambda refers to the local list, so the previous hook has to be back before this test
    // returns.
    KLShowEmailTextEditHook().set(previous);

    EXPECT_EQ(edited, (QStringList{QStringLiteral("Fortschritt von %%username%%"), QStringLiteral("Neuer Status"),
                                   QStringLiteral("Schnellstatus")}));
    const TKLProjectData back = stored();
    EXPECT_EQ(back.NotifyOnProgressText, QStringLiteral("Fortschritt von %%username%% (neu)"));
    EXPECT_EQ(back.NotifyOnStateChangeText, QStringLiteral("Neuer Status (neu)"));
    EXPECT_EQ(back.NotifyOnQuickReportText, QStringLiteral("Schnellstatus (neu)"));
    // Exact here: one signal for each accepted text.
    EXPECT_EQ(changes, 3);
}

TEST_F(ProjectEditMoreTest, ACancelledTextEditLeavesTheTextAsItWas)
{
    show(moreProject());
    // Overwrites the text before returning false, so the test fails if the page takes over the
    // changed text without looking at the result.
    const TKLEmailTextEditHook previous = KLShowEmailTextEditHook().set([](QWidget *, QString &text) {
        text = QStringLiteral("verworfen");
        return false;
    });
    int changes = 0;
    QObject::connect(&page, &TKLProjectEditSection::Changed, [&changes] { ++changes; });
    page.EditEmailText(1);
    KLShowEmailTextEditHook().set(previous);
    EXPECT_EQ(stored().NotifyOnStateChangeText, QStringLiteral("Neuer Status"));
    EXPECT_EQ(changes, 0);
}

// The numbering is offset: cbNotifyEmail1 belongs with btnAddUser2 and btnEmailtext2,
// cbNotifyEmail2 with btnAddUser3 and btnEmailtext3.
TEST_F(ProjectEditMoreTest, ASwitchedOffNotificationLocksItsRecipientsAndButtons)
{
    TKLProjectData rec = moreProject();
    show(rec);
    page.RefreshControls(rules());
    EXPECT_TRUE(page.cbNotifyEmail1->isEnabled());
    EXPECT_TRUE(page.btnAddUser2->isEnabled());
    EXPECT_TRUE(page.btnEmailtext2->isEnabled());
    EXPECT_FALSE(page.cbNotifyEmail2->isEnabled());
    EXPECT_FALSE(page.btnAddUser3->isEnabled());
    EXPECT_FALSE(page.btnEmailtext3->isEnabled());

    page.chkbxNotifyState->setChecked(true);
    // The rules read the check box through stored(), so they are computed anew; the earlier result
    // still describes the box as unchecked.
    page.RefreshControls(rules());
    EXPECT_TRUE(page.cbNotifyEmail2->isEnabled());
    EXPECT_TRUE(page.btnAddUser3->isEnabled());
}

TEST_F(ProjectEditMoreTest, ASingleUserInstallationHasNoRecipientButtons)
{
    show(moreProject());
    page.RefreshControls(rules(true));
    for (QToolButton *b : {page.btnAddUser2, page.btnAddUser3, page.btnAddUser4})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // Only choosing recipients depends on other users; the e-mail text stays editable.
    EXPECT_FALSE(page.btnEmailtext2->isHidden());
}

TEST_F(ProjectEditMoreTest, AReadOnlyProjectKeepsItsValues)
{
    show(moreProject(), true);
    // The rules input still grants the edit right, so the lock checked below comes from the
    // read-only flag that show() put into the view.
    page.RefreshControls(rules());
    EXPECT_FALSE(page.chkbxNotifyProgress->isEnabled());
    EXPECT_FALSE(page.cbNotifyEmail1->isEnabled());
    EXPECT_TRUE(page.memCTI_Phonenumbers->isReadOnly());
    EXPECT_TRUE(page.Userdefs->ReadOnly());
}

TEST_F(ProjectEditMoreTest, TheCallLogAreaShowsOnceAListIsPutIntoIt)
{
    // The layout gives the label to the area's widget, which deletes it later. No event loop runs
    // before the check, so the area has to react while the label is being added.
    page.CallLogArea()->layout()->addWidget(new QLabel(QStringLiteral("Anrufe")));
    EXPECT_FALSE(page.CallLogArea()->isHidden());
}

TEST_F(ProjectEditMoreTest, TheInnerPagesFollowThePageRules)
{
    TKLProjectEditPageStates states;
    states.NotifyVisible = false;   // without "Projektreports per E-Mail senden"
    states.UserDefVisible = true;
    states.UserDefEnabled = false;
    states.TelephonyVisible = false;
    // Starts on the tab about to be hidden, so the selection is forced to move to the only one
    // left visible, even though its page is disabled.
    page.pcDetails->setCurrentIndex(klpdpNotifications);
    page.ApplyPageStates(states);
    EXPECT_FALSE(page.pcDetails->isTabVisible(klpdpNotifications));
    EXPECT_FALSE(page.pcDetails->isTabVisible(klpdpTelephony));
    EXPECT_EQ(page.pcDetails->currentIndex(), int(klpdpUserdefined));
    EXPECT_FALSE(page.pcDetails->widget(klpdpUserdefined)->isEnabled());

    // UserDefVisible is still true from above, so all three tabs must now be visible and enabled
    // again, which shows that hiding and locking can be undone.
    states.NotifyVisible = states.NotifyEnabled = states.UserDefEnabled = states.TelephonyVisible = true;
    page.ApplyPageStates(states);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(page.pcDetails->isTabVisible(i)) << i;
        EXPECT_TRUE(page.pcDetails->widget(i)->isEnabled()) << i;
    }
}

// Pictures of the inner pages, for a person to look at.
TEST_F(ProjectEditMoreTest, Pictures)
{
    show(moreProject());
    page.resize(820, 480);
    page.show();
    page.RefreshControls(rules());
    // In tab order, since the loop uses the same index for the tab and the name.
    const char *names[] = {"projectedit_more_notifications", "projectedit_more_userdefined",
                           "projectedit_more_telephony"};
    for (int i = 0; i < 3; ++i) {
        page.pcDetails->setCurrentIndex(i);
        // Lets the newly selected tab be laid out and painted before the picture is taken.
        QApplication::processEvents();
        saveScreenshot(page, QString::fromLatin1(names[i]));
    }
}

} // namespace
