/*
 * Drives the export options dialog against an in-memory store and reads back both the caller's
 * options and the stored keys. Each test starts from the same three columns and the same settings
 * GUID, which together decide the section and key names to look for. Tests either run the modal
 * entry point, with a timer queued beforehand to answer the window, or build the form directly and
 * work its controls and menus. The form writes into the fixture's own options, so a change in a
 * control can be checked there at once. Name questions are answered from texts queued on the
 * notifier, which have to be queued before the save that asks.
 */
#include "kl_formexportoptions.h"

#include "kl_desktop.h"
#include "kl_modalinput.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "signedinuser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The fixture puts this GUID into the options' SettingsGUID; with it cleared, nothing is stored
// under the Exportoptions_ prefix.
const QString kGuid = QStringLiteral("{6E0C2D0A-1111-4222-8333-944445555666}");
// Section of the current settings. A numbered slot has a section of its own with the number
// appended, so slot 1 is kBase + "_1".
const QString kBase = QStringLiteral("Exportoptions_") + kGuid;

// Changes nothing but the Shift answer, so a test can reach the way past "dontshow" without a real
// keyboard.
class ShiftHeldHost : public HeadlessDesktopHost {
public:
    bool isShiftDown() const override { return true; }
};

// Texts in menu order, so that one comparison checks the entries, their numbering and their
// sequence.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

// A per-user store, a signed-in user, a recording notifier (it answers the
// name and the questions), no program INI, and the time list's options.
class FormExportOptions : public ::testing::Test {
protected:
    // The order of the columns matters: they fill list rows 0 to 2, and tests pick PRICE as row 2.
    // The two flags are visible and sum in the footer, so NAME starts without a sum while the
    // other two have one.
    void SetUp() override
    {
        // The INI file name is reset once the members exist, so KLDBCONFIGPATH already points to
        // the empty temporary folder. TearDown resets it again while that variable is still set.
        KLResetProgramIniFilename();
        options.SettingsGUID = kGuid;
        options.exportpath = QStringLiteral("/home/nutzer/");
        options.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 20, klftString);
        options.AddColumn(QStringLiteral("minutes"), QStringLiteral("Dauer"), true, true, 8, klftHours);
        options.AddColumn(QStringLiteral("price"), QStringLiteral("Preis"), true, true, 10, klftCurrency);
    }
    void TearDown() override { KLResetProgramIniFilename(); }

    // The dialog over the loaded current settings, as ShowExportOptions makes it.
    std::unique_ptr<TfrmExportOptions> makeForm()
    {
        // With an empty store the loading leaves the fixture's defaults in place; a test that
        // wants other current settings must write them to kBase first. The form keeps working on
        // the fixture's options, which therefore have to outlive it.
        TKLExportSettingsState state;
        KLLoadExportSettings(options, 0, state);
        auto form = std::make_unique<TfrmExportOptions>(nullptr, options, state);
        form->FillControls();
        return form;
    }
    // ShowExportOptions, answering a shown dialog with `answer` (Accepted or Rejected).
    bool show(bool &shown, int answer)
    {
        // Cleared on each call, so one variable can serve several calls in a row.
        shown = false;
        // The timer must be queued before the call that follows, because a modal dialog blocks
        // there. It then fires in the dialog's own event loop, where the dialog is the active
        // modal widget.
        QTimer::singleShot(0, [&shown, answer] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->done(answer);
            }
        });
        const bool result = ShowExportOptions(nullptr, options, QString());
        // If no dialog came up, no event loop has run and the timer is still waiting. It has to
        // fire here, finding no modal widget, while the caller's `shown` it refers to still
        // exists; left over, it could answer the dialog of the next call.
        QCoreApplication::processEvents();
        return result;
    }
    void nameSlot(int slot, const QString &name)
    {
        // The Slotname key is enough to make a slot count as used and appear in the menus.
        store.WriteString(SlotSectionName(kBase, slot), QStringLiteral("Slotname"), name);
    }
    QString read(const QString &section, const QString &key) const
    {
        // The default tells a key that was never written from one stored as empty text.
        return store.ReadString(section, key, QStringLiteral("<none>"));
    }

    // Members are built top down and destroyed bottom up, and several lean on an earlier one:
    // configPath takes the path of iniDir, scope points to store, scopedNotifier holds notifier.
    // Keep each helper below what it uses.
    test::TestHome home;
    QTemporaryDir iniDir;
    test::ScopedEnv configPath{"KLDBCONFIGPATH", iniDir.path()};
    test::SignedInUser user;
    TqvMemIniFile store;
    ScopedKLUserParams scope{&store};
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    TKLExportOptions options;
};

} // namespace

TEST_F(FormExportOptions, DontshowSkipsTheWindowWithTheRememberedSettingsAndShiftShowsIt)
{
    // Every stored value differs from the fixture's, so a match afterwards can only come from the
    // store.
    store.WriteString(kBase, QStringLiteral("dontshow"), QStringLiteral("1"));
    store.WriteString(kBase, QStringLiteral("exportpath"), QStringLiteral("/srv/export/"));
    store.WriteString(kBase, QStringLiteral("FileName"), QStringLiteral("Zeiten"));
    store.WriteString(kBase, QStringLiteral("showheader"), QStringLiteral("0"));
    store.WriteString(kBase, QStringLiteral("showalternaterowcolors"), QStringLiteral("0"));
    store.WriteString(kBase, QStringLiteral("column_PRICE_Visible"), QStringLiteral("0"));

    bool shown = true;
    // The answer would be Rejected if the window came up, so true here already means that it was
    // skipped.
    EXPECT_TRUE(show(shown, QDialog::Rejected));
    EXPECT_FALSE(shown);
    EXPECT_EQ(options.exportpath, QStringLiteral("/srv/export/"));
    EXPECT_EQ(options.exportfilename, QStringLiteral("Zeiten"));
    EXPECT_FALSE(options.showheader);
    // No showfooter key was stored, so the footer keeps the value it had in the options.
    EXPECT_TRUE(options.showfooter);
    EXPECT_FALSE(options.showalternaterowcolors);
    EXPECT_FALSE(options.ColumnByName(QStringLiteral("price"))->Visible);
    EXPECT_TRUE(options.ColumnByName(QStringLiteral("name"))->Visible);

    // "dontshow" is still stored as 1; the held Shift key alone brings the window back. Now the
    // result follows the answer, false for Rejected and true for Accepted.
    ScopedDesktopHost shift(std::make_shared<ShiftHeldHost>());
    EXPECT_FALSE(show(shown, QDialog::Rejected));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(show(shown, QDialog::Accepted));
    EXPECT_TRUE(shown);
}

// Once the dialog shows: another folder, no footer, skip from now on, then the button.
static void editThenPress(const char *button)
{
    // Queued ahead of the blocking call, like the timer in show(), but it presses a real button so
    // that the dialog's own OK and Cancel handling runs.
    QTimer::singleShot(0, [button] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        test::child<QLineEdit>(dialog, "edDirectory")->setText(QStringLiteral("/srv/neu/"));
        test::child<QCheckBox>(dialog, "chkbxShowFooter")->setChecked(false);
        test::child<QCheckBox>(dialog, "chkbxDontShow")->setChecked(true);
        test::click(dialog, button);
    });
}

TEST_F(FormExportOptions, OkStoresTheControlsAndCancelStoresNothing)
{
    // Cancel goes first, while the store holds no export settings yet. After an OK the exportpath
    // key would exist and could no longer show that Cancel wrote nothing.
    editThenPress("btnCancel");
    EXPECT_FALSE(ShowExportOptions(nullptr, options, QString()));
    EXPECT_EQ(read(kBase, QStringLiteral("exportpath")), QStringLiteral("<none>"));

    editThenPress("btnOk");
    EXPECT_TRUE(ShowExportOptions(nullptr, options, QString()));
    EXPECT_EQ(options.exportpath, QStringLiteral("/srv/neu/"));
    EXPECT_FALSE(options.showfooter);
    EXPECT_EQ(read(kBase, QStringLiteral("exportpath")), QStringLiteral("/srv/neu/"));
    EXPECT_EQ(read(kBase, QStringLiteral("showfooter")), QStringLiteral("0"));
    EXPECT_EQ(read(kBase, QStringLiteral("dontshow")), QStringLiteral("1"));
}

TEST_F(FormExportOptions, WithoutSettingsGuidTheSkipBoxIsHiddenAndNothingIsStored)
{
    // Must happen before the dialog is created, since the missing GUID decides whether the skip
    // box is offered.
    options.SettingsGUID.clear();
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(test::child<QCheckBox>(dialog, "chkbxDontShow")->isVisible());
        test::click(dialog, "btnOk");
    });
    EXPECT_TRUE(ShowExportOptions(nullptr, options, QString()));
    QStringList sections;
    KLReadUserParamSections(sections);
    // The form keeps its geometry; no export settings.
    for (const QString &section : sections)
        EXPECT_FALSE(section.startsWith(QStringLiteral("Exportoptions_"), Qt::CaseInsensitive)) << section.toStdString();
}

TEST_F(FormExportOptions, DeletedSlotLeavesOnlyTheOtherInTheMenusAndANewNameReusesIt)
{
    nameSlot(1, QStringLiteral("Woche"));
    nameSlot(2, QStringLiteral("Monat"));
    auto form = makeForm();
    form->RebuildConfigMenus();
    // The number in a menu text is the slot number and not the row, which is why "2. Monat" keeps
    // its 2 after slot 1 has gone.
    ASSERT_EQ(menuTexts(form->miDelete), (QStringList{QStringLiteral("1. Woche"), QStringLiteral("2. Monat")}));

    // Row 0 of the delete menu is slot 1. Both menus are read again below without another
    // RebuildConfigMenus call, so the deletion has to refresh them itself.
    form->miDelete->actions().at(0)->trigger();   // the notifier answers Yes
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Exportkonfiguration \"Woche\" wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Exportkonfiguration löschen"));
    EXPECT_EQ(menuTexts(form->miLoad), QStringList{QStringLiteral("2. Monat")});
    EXPECT_EQ(menuTexts(form->miDelete), QStringList{QStringLiteral("2. Monat")});

    form->edDirectory->setText(QStringLiteral("/srv/quartal/"));
    // The queued text becomes the answer to the name question that the save asks.
    notifier->textEntries << QStringLiteral("Quartal");
    form->miSave->trigger();
    // Slot 2 is taken and 1 is free again, so the new name goes to 1 and not to 3: the lowest free
    // number is used.
    EXPECT_EQ(read(kBase + QStringLiteral("_1"), QStringLiteral("Slotname")), QStringLiteral("Quartal"));
    EXPECT_EQ(read(kBase + QStringLiteral("_1"), QStringLiteral("exportpath")), QStringLiteral("/srv/quartal/"));
    EXPECT_EQ(menuTexts(form->miLoad), (QStringList{QStringLiteral("1. Quartal"), QStringLiteral("2. Monat")}));

    // The same name in other case overwrites slot 2 (and takes the new spelling).
    form->edDirectory->setText(QStringLiteral("/srv/monat/"));
    // "MONAT" matches "Monat" regardless of case, so slot 2 is written again and no third slot is
    // opened.
    notifier->textEntries << QStringLiteral("MONAT");
    form->SaveSlot();
    // The name question starts with the configuration saved last, here "Quartal".
    EXPECT_EQ(notifier->startTexts.last(), QStringLiteral("Quartal"));
    EXPECT_EQ(read(kBase + QStringLiteral("_2"), QStringLiteral("exportpath")), QStringLiteral("/srv/monat/"));
    EXPECT_EQ(menuTexts(form->miLoad), (QStringList{QStringLiteral("1. Quartal"), QStringLiteral("2. MONAT")}));
    EXPECT_EQ(KLUsedExportSlots(kGuid).size(), 2);
}

TEST_F(FormExportOptions, LoadingASlotChangesTheOptionsAndTheControlsAtOnce)
{
    // A separate options object fills the slot, so the fixture's options still differ from it and
    // the effect of loading shows.
    TKLExportOptions saved;
    saved.SettingsGUID = kGuid;
    saved.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 20, klftString);
    // MINUTES and PRICE swap positions: 2 and 1 instead of the order in which they were added.
    // After loading, the list must read NAME, PRICE, MINUTES, with the hidden MINUTES unchecked in
    // row 2.
    saved.AddColumn(QStringLiteral("minutes"), QStringLiteral("Dauer"), false, true, 8, klftHours).ColumnPos = 2;
    saved.AddColumn(QStringLiteral("price"), QStringLiteral("Preis"), true, true, 10, klftCurrency).ColumnPos = 1;
    saved.exportpath = QStringLiteral("/srv/monat/");
    // Slot 4 is used while 1 to 3 stay empty, so the menu has one entry, in row 0, that reads "4.
    // Monat".
    KLStoreExportSettings(saved, 4, QStringLiteral("Monat"), false, {});

    auto form = makeForm();
    form->RebuildConfigMenus();
    ASSERT_EQ(menuTexts(form->miLoad), QStringList{QStringLiteral("4. Monat")});
    form->miLoad->actions().at(0)->trigger();
    EXPECT_EQ(options.exportpath, QStringLiteral("/srv/monat/"));
    EXPECT_EQ(form->edDirectory->text(), QStringLiteral("/srv/monat/"));
    EXPECT_FALSE(options.ColumnByName(QStringLiteral("minutes"))->Visible);
    ASSERT_EQ(form->lbxColumns->count(), 3);
    EXPECT_EQ(form->lbxColumns->item(1)->text(), QStringLiteral("PRICE"));
    EXPECT_EQ(form->lbxColumns->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->State().CurrentSlotname, QStringLiteral("Monat"));
}

TEST_F(FormExportOptions, WithTenSlotsInUseANewNameStoresNothing)
{
    // Slots 1 to 10 get the names K1 to K10, so "Elf" matches none of them and would need an
    // eleventh slot.
    for (int slot = 1; slot <= KLExportMaxSlots; ++slot)
        nameSlot(slot, QStringLiteral("K%1").arg(slot));
    auto form = makeForm();
    // Taken after the form was built, so that only what SaveSlot writes could make a difference.
    const QString before = store.text();
    notifier->textEntries << QStringLiteral("Elf");
    form->SaveSlot();
    EXPECT_EQ(store.text(), before);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Es können höchstens 10 Exportkonfigurationen gespeichert werden."));
    EXPECT_EQ(menuTexts(form->miLoad).size(), 10);
}

TEST_F(FormExportOptions, YesNoTypeStoresNoFooterSumAndHidesTheBox)
{
    auto form = makeForm();
    // isVisible() is false for any child of a window that is not shown, so the checks on the boxes
    // need the form on screen.
    form->show();
    form->lbxColumns->setCurrentRow(2);
    ASSERT_EQ(form->lbxColumns->currentItem()->text(), QStringLiteral("PRICE"));
    EXPECT_TRUE(form->chkbxColumnSumUpInFooter->isVisible());
    EXPECT_TRUE(form->chkbxColumnSumUpInFooter->isChecked());

    // The index in the type list equals the field type's value. Setting it from code does not send
    // activated(), which Qt keeps for a choice by the user, so the signal is sent by hand.
    form->cbColumnDatatype->setCurrentIndex(klftBoolean);
    Q_EMIT form->cbColumnDatatype->activated(klftBoolean);
    EXPECT_FALSE(form->chkbxColumnSumUpInFooter->isVisible());
    EXPECT_FALSE(form->chkbxColumnHideZeroes->isVisible());
    // A reference into the options, so the checks further down see later changes without another
    // lookup.
    const TKLExportField &price = *options.ColumnByName(QStringLiteral("price"));
    EXPECT_EQ(price.FieldType, klftBoolean);
    // The sum is off in the options although the hidden box stays checked; that check mark is what
    // brings the sum back for a number type.
    EXPECT_FALSE(price.SumUpInFooter);
    form->StoreCurrentSettings();
    EXPECT_EQ(read(kBase, QStringLiteral("column_PRICE_SumUpInFooter")), QStringLiteral("0"));

    // Back to a number type the box shows again with the sum it kept checked.
    form->cbColumnDatatype->setCurrentIndex(klftFloat);
    Q_EMIT form->cbColumnDatatype->activated(klftFloat);
    EXPECT_TRUE(form->chkbxColumnSumUpInFooter->isVisible());
    EXPECT_TRUE(price.SumUpInFooter);
}

TEST_F(FormExportOptions, TypeCaptionsRefreshedTwiceStillReadTheFormatOnce)
{
    int requests = 0;
    QWidget *asker = nullptr;
    // The host object outlives this test, and the lambda refers to local variables, so the
    // connection has to be cut before they go.
    const auto connection = QObject::connect(KLExportOptionsHost(), &TKLExportOptionsHost::exportSettingsRequested,
                                             [&](QWidget *dialog) {
                                                 ++requests;
                                                 asker = dialog;
                                             });
    auto form = makeForm();
    EXPECT_EQ(form->cbColumnDatatype->itemText(klftTime), QStringLiteral("Zeit (hh:mm)"));
    // Were the format added to the caption already shown, two refreshes would give "Zeit (hh:mm)
    // (hh:mm)".
    form->btnEditExportOptions->click();
    form->btnEditExportOptions->click();
    QObject::disconnect(connection);
    // One request for each click and none from building the form, which happened after the
    // connection was made.
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(asker, form.get());
    EXPECT_EQ(form->cbColumnDatatype->itemText(klftTime), QStringLiteral("Zeit (hh:mm)"));
    EXPECT_EQ(form->cbColumnDatatype->itemText(klftHours), QStringLiteral("Stunden (h:mm)"));
    EXPECT_EQ(form->cbColumnDatatype->itemText(klftBoolean), QStringLiteral("Ja/Nein"));
}

TEST_F(FormExportOptions, MovingAColumnKeepsItSelectedAndTheListInPositionOrder)
{
    auto form = makeForm();
    form->show();
    // PRICE stands in the last row, so there is nowhere further down to go and the button is
    // disabled.
    form->lbxColumns->setCurrentRow(2);
    EXPECT_FALSE(form->btnMoveDown->isEnabled());
    // PRICE goes from row 2 to row 1 and MINUTES takes row 2. The selection follows the column and
    // does not stay on the row.
    form->btnMoveUp->click();
    EXPECT_EQ(form->lbxColumns->currentRow(), 1);
    EXPECT_EQ(form->lbxColumns->currentItem()->text(), QStringLiteral("PRICE"));
    EXPECT_EQ(KLExportColumnOrder(options), (QStringList{QStringLiteral("NAME"), QStringLiteral("PRICE"), QStringLiteral("MINUTES")}));
    // Unchecking an entry hides exactly that column.
    form->lbxColumns->item(2)->setCheckState(Qt::Unchecked);
    // Row 2 is MINUTES since the move. Had the list kept its old mapping from row to column, PRICE
    // would have been hidden here.
    EXPECT_FALSE(options.ColumnByName(QStringLiteral("minutes"))->Visible);
    EXPECT_TRUE(options.ColumnByName(QStringLiteral("price"))->Visible);
    test::saveScreenshot(*form, QStringLiteral("formexportoptions"));
}
