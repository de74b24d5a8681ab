// The employee picker on SQLite: the search by personnel number or
// name, the built-in administrator never listed, the extra condition of the
// caller, the multiple choice with the focused employee first, cancel, and
// the slots through which the desktop reaches the picker.

#include "userpicker_dbfixture.h"

#include "kl_desktopinteraction.h"
#include "kl_desktopnotifier.h"
#include "kl_pickerregistry.h"
#include "kl_pickproject.h"
#include "kl_searchpicker.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "usersettingstools.h"

#include <QLabel>
#include <QPushButton>

using namespace kl;
using namespace kl::test;

namespace {

// Types the search text into the open picker (the list reads again).
void search(TFrmQVKLPickerUser *picker, const QString &text)
{
    // The callers look at the list straight after this, so the new read must be complete when
    // setText returns.
    picker->edSearch->setText(text);
}

} // namespace

// The pattern of the tests below: the steps are handed to whenPickerShown first, because
// ShowUserPicker blocks while the picker is open and the steps run inside that call. They end with
// a click on OK or Cancel, and only then do the checks on the returned key run.
TEST_F(UserPickerDb, ANumberSearchesThePersonnelNumberAndOtherTextTheNames)
{
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        search(picker, QStringLiteral("12"));
        // Digits alone are taken as a personnel number and compared as a whole, so 12 finds Anna
        // but not Paul's 120.
        EXPECT_EQ(picker->vtvUsers->FilterPersnr(), 12);
        EXPECT_EQ(listedKeys(picker), QStringList{kPickAnna});   // not 120
        EXPECT_EQ(picker->lbCount->text(), QStringLiteral("Gefundene Mitarbeiter: 1"));
        search(picker, QStringLiteral("12a"));
        // One letter turns the input into a text search, and the number filter from the previous
        // search has to be reset to 0, or both would apply together.
        EXPECT_EQ(picker->vtvUsers->FilterPersnr(), 0);
        EXPECT_EQ(picker->vtvUsers->FilterText(), QStringLiteral("12a"));
        EXPECT_EQ(listedKeys(picker), QStringList{kPickPohl});   // by his nickname
        search(picker, QStringLiteral("zzz"));
        EXPECT_TRUE(listedKeys(picker).isEmpty());
        // Without a hit the count label is hidden instead of showing 0. isVisibleTo asks for the
        // label's own state relative to the picker, whether or not the picker is on screen.
        EXPECT_FALSE(picker->lbCount->isVisibleTo(picker));
        EXPECT_FALSE(picker->btnOk->isEnabled());
        picker->btnCancel->click();
    });
    QString key;
    EXPECT_FALSE(ShowUserPicker(nullptr, key, {}));
}

TEST_F(UserPickerDb, NeverListsTheBuiltInAdministrator)
{
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        const QStringList keys = listedKeys(picker);
        // Checked with contains and not as a complete list, because the work-time fixture brings
        // employees of its own.
        EXPECT_TRUE(keys.contains(kPickAnna));
        EXPECT_TRUE(keys.contains(kPickMeier));
        EXPECT_FALSE(keys.contains(QString::fromUtf16(KLAdminUserNr)));
        picker->btnCancel->click();
    });
    QString key;
    ShowUserPicker(nullptr, key, {});
}

TEST_F(UserPickerDb, TheCallersConditionLimitsTheList)
{
    // The fixture inserts all three employees as active, so one must be inactive for the condition
    // to leave anybody out.
    exec(QStringLiteral("update users set active = 0 where user_nr = ?"), {kPickPohl});
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        EXPECT_EQ(picker->vtvUsers->FilterSQL(), QStringLiteral("u.active = 1"));
        const QStringList keys = listedKeys(picker);
        EXPECT_FALSE(keys.contains(kPickPohl));
        EXPECT_TRUE(keys.contains(kPickMeier));
        picker->btnCancel->click();
    });
    QString key;
    TKLUserPickerOptions options;
    // Reaches the list word for word, as FilterSQL() shows above, and must therefore use the alias
    // u of the list's own query.
    options.FilterSQL = QStringLiteral("u.active = 1");
    ShowUserPicker(nullptr, key, options);
}

TEST_F(UserPickerDb, AMultipleChoiceHandsBackTheKeysWithTheFocusedEmployeeFirst)
{
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        TqvKLTreeUsers *list = picker->vtvUsers;
        list->clearSelection();   // the preselected employee is not among the three
        // The focus decides which key comes first: Meier is only second in the selection loop
        // below, yet leads the result.
        list->SetFocusedNode(nodeOf(picker, kPickMeier));
        for (const QString &key : {kPickAnna, kPickMeier, kPickPohl})
            list->SetSelected(nodeOf(picker, key), true);
        EXPECT_TRUE(picker->btnOk->isEnabled());
        picker->btnOk->click();
    });
    // Preselects an employee outside the three; if that selection stayed, four keys would come
    // back.
    QString key = kE;
    ASSERT_TRUE(ShowUserPickerEx(nullptr, key, {}));
    const QStringList keys = key.split(u';');
    ASSERT_EQ(keys.size(), 3) << key.toStdString();
    EXPECT_EQ(keys[0], kPickMeier);
    // Only the first place is fixed, so the rest is compared as a set. Together with the size of 3
    // this also rules out a key returned twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), (QSet<QString>{kPickAnna, kPickMeier, kPickPohl}));
}

TEST_F(UserPickerDb, WithoutMultipleChoiceOnlyTheFocusedKeyComesBack)
{
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        picker->vtvUsers->SetSelectedUser_Nr(kPickPohl);
        picker->btnOk->click();
    });
    QString key;
    ASSERT_TRUE(ShowUserPicker(nullptr, key, {}));
    // The plain call hands back a single key without any separator, unlike ShowUserPickerEx above.
    EXPECT_EQ(key, kPickPohl);
}

TEST_F(UserPickerDb, CancelLeavesTheKeyAndOkWithoutTouchingReturnsThePreselectedOne)
{
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        EXPECT_EQ(picker->vtvUsers->SelectedUser_Nr(), kPickMeier);   // preselected
        picker->vtvUsers->SetSelectedUser_Nr(kPickAnna);
        picker->btnCancel->click();
    });
    // The key works both ways: it goes in as the preselection and is replaced only on OK. Here the
    // choice moves to Anna before the cancel, and Meier's key must still be there.
    QString key = kPickMeier;
    EXPECT_FALSE(ShowUserPicker(nullptr, key, {}));
    EXPECT_EQ(key, kPickMeier);
    // The pointer to the open picker must be cleared on closing, or later callers would reach a
    // picker that is gone.
    EXPECT_EQ(KLActiveUserPicker(), nullptr);

    whenPickerShown([](TFrmQVKLPickerUser *picker) { picker->btnOk->click(); });
    EXPECT_TRUE(ShowUserPicker(nullptr, key, {}));
    EXPECT_EQ(key, kPickMeier);
}

TEST_F(UserPickerDb, TheHeaderTakesTheCallersTextsAndNewStaysHiddenOutsideTheDesktopProgram)
{
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        EXPECT_EQ(picker->windowTitle().left(7), QStringLiteral("Auswahl"));
        EXPECT_FALSE(picker->btnNew->isVisibleTo(picker));   // the test program is not the desktop program
        EXPECT_FALSE(picker->cbProject->isVisibleTo(picker));
        // The caller's search text fills the box and already applies to the first read, so the
        // list holds Meier alone without any typing.
        EXPECT_EQ(picker->edSearch->Searchtext(), QStringLiteral("Mei"));
        EXPECT_EQ(listedKeys(picker), QStringList{kPickMeier});
        picker->btnCancel->click();
    });
    QString key;
    TKLUserPickerOptions options;
    options.Title = QStringLiteral("Vertretung wählen");
    options.HeaderText = QStringLiteral("Wer vertritt Sie?");
    options.SearchText = QStringLiteral("Mei");
    // Asking for the button is not enough: it stays hidden here although the option is set.
    options.AllowNew = true;
    ShowUserPicker(nullptr, key, options);
}

TEST_F(UserPickerDb, TheDesktopReachesThePickerThroughThePickerSlotTheNotifierAndTheInteraction)
{
    // The registration fills slots that outlive this test, so their earlier contents are kept and
    // put back at the end. The checks in between are EXPECTs, which let the test run on to the
    // restoring lines after a failure.
    const auto savedSlot = KLPickerDialogs().ShowUserPicker;
    const auto savedHook = KLDesktopUserInputHook().get();
    KLRegisterUserPicker();

    // the pickers' slot, with the caller's condition
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        EXPECT_EQ(picker->vtvUsers->FilterSQL(), QStringLiteral("loginmode <> 1"));
        picker->vtvUsers->SetSelectedUser_Nr(kPickAnna);
        picker->btnOk->click();
    });
    TKLUserPickerArgs args;
    args.filterSQL = QStringLiteral("loginmode <> 1");
    EXPECT_TRUE(ShowUserPicker(args));
    // On this route the chosen key comes back in the argument structure.
    EXPECT_EQ(args.user_nr, kPickAnna);

    // the desktop notifier's employee question
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        picker->vtvUsers->SetSelectedUser_Nr(kPickMeier);
        picker->btnOk->click();
    });
    DesktopNotifier desktop;
    TKeyQuery query;
    query.list = TKeyPickList::User;
    query.caption = QStringLiteral("Empfänger");
    QString key;
    EXPECT_TRUE(desktop.askKey(query, key));
    EXPECT_EQ(key, kPickMeier);

    // the interaction's user pick; cancel keeps the preset
    whenPickerShown([](TFrmQVKLPickerUser *picker) { picker->btnCancel->click(); });
    TKLDesktopInteraction interaction;
    TKLUserPick pick;
    pick.userNr = kPickPohl;
    EXPECT_FALSE(interaction.pickUser(pick));
    // A cancelled pick returns false and leaves the structure as the caller filled it.
    EXPECT_EQ(pick.userNr, kPickPohl);

    KLPickerDialogs().ShowUserPicker = savedSlot;
    KLDesktopUserInputHook().set(savedHook);
}

TEST_F(UserPickerDb, TheSettingsCopyChoosesSeveralEmployeesButNeverTheSourceOrAMalformedKey)
{
    // The setter returns the hook it replaces. Emptying the slot first means that the hook fetched
    // further down can only come from KLRegisterUserPicker.
    const TKLPickUsersHook saved = KLSetPickUsersHook({});
    KLRegisterUserPicker();
    whenPickerShown([](TFrmQVKLPickerUser *picker) {
        EXPECT_TRUE(picker->vtvUsers->HasOptionExt(kloeuMultiSelect));
        EXPECT_FALSE(listedKeys(picker).contains(kPickMeier));
        EXPECT_TRUE(listedKeys(picker).contains(kPickAnna));
        picker->vtvUsers->SetSelectedUser_Nr(kPickAnna);
        picker->btnOk->click();
    });
    // Fetches the new hook and restores the old one in a single step, so the ASSERT that follows
    // can end the test without leaving anything behind.
    const TKLPickUsersHook installed = KLSetPickUsersHook(saved);
    ASSERT_TRUE(installed);
    QString chosen;
    // The first argument lists the keys to leave out. The second key is no GUID; it must be
    // dropped without costing the exclusion of Meier, the source.
    EXPECT_TRUE(installed({kPickMeier, QStringLiteral("x') or (1=1")}, QStringLiteral("Benutzereinstellungen kopieren"),
                          QStringLiteral("Bitte wählen Sie ..."), chosen));
    EXPECT_EQ(chosen, kPickAnna);
}

TEST_F(UserPickerDb, TheWorkgroupFiltersOnlyWhileItsPanelShowsAndIsKeptForTheNextPicker)
{
    const QString vertrieb = QStringLiteral("{0D200000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut) values (?, 'Vertrieb', 'VT')"),
         {vertrieb});
    exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)"),
         {QStringLiteral("{0D300000-0000-4000-8000-000000000001}"), vertrieb, kPickAnna});
    TKLUserPickerOptions options;
    options.Workgroup_nr = vertrieb;

    whenPickerShown([&](TFrmQVKLPickerUser *picker) {
        EXPECT_TRUE(picker->WorkgroupPanelVisible());
        EXPECT_EQ(picker->vtvUsers->FilterWorkgroup_Nr(), vertrieb);
        EXPECT_EQ(listedKeys(picker), QStringList{kPickAnna});
        picker->btnCancel->click();
    });
    QString key;
    ShowUserPicker(nullptr, key, options);
    // The picker was cancelled, and the workgroup is stored all the same: keeping it does not
    // depend on OK.
    EXPECT_EQ(KLReadUserParam(KLUserPickerSection(), KLUserPickerWorkgroupValueName(), TVariant(QString())).toString(),
              vertrieb);

    // A single-user installation hides the panel: the workgroup given is no filter.
    KLSetSingleUser(true);
    whenPickerShown([&](TFrmQVKLPickerUser *picker) {
        EXPECT_FALSE(picker->WorkgroupPanelVisible());
        // The same options are passed again, so only the hidden panel can be the reason for the
        // empty filter.
        EXPECT_EQ(picker->vtvUsers->FilterWorkgroup_Nr(), QString());
        EXPECT_TRUE(listedKeys(picker).contains(kPickMeier));
        picker->btnCancel->click();
    });
    ShowUserPicker(nullptr, key, options);
    // The switch is global and has to be reset for the tests that follow.
    KLSetSingleUser(false);
}
