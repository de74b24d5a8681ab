// The company-site and department dialogs on a test database: save enabled by
// name and calendar, the calendar warning, a department from the dialog of a
// new site (refused while the site cannot be saved), the organisation caches
// after a save, duplicate names, a write the database refuses, and the
// openers' refusals.
#include "wtorgdialogs_dbfixture.h"

namespace kl::test {

// The buttons are checked right after each edit without running an event loop, so the dialog has
// to update its state directly from the field's change signal.
TEST_F(WTOrgDialogDb, ASiteCannotBeSavedWithAnEmptyName)
{
    TfrmCompanysiteEditWT form(nullptr);
    form.InitNewObject(kNewSite);
    form.show();
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.edName->setText(QStringLiteral("Ost"));
    EXPECT_TRUE(form.btnOk->isEnabled());   // a new site starts with "< kein >" as its calendar
    EXPECT_TRUE(form.State().calendarWarning);
    // The mark in the title follows the same state as the buttons: the new object differs from its
    // starting point and the user may edit it.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Standort (*)"));
    form.edName->clear();
    // An emptied name blocks both ways of saving, even though a new site was savable a moment ago.
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.btnSave->isEnabled());
}

// Covers the difference between a calendar key that was never stored and the entry "< kein >",
// which is a choice the user has made.
TEST_F(WTOrgDialogDb, ASiteReadWithoutCalendarKeyWaitsForACalendarEntry)
{
    TfrmCompanysiteEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kNoCalendar));
    form.show();
    // The new name supplies the change a save needs, so the button stays disabled only because the
    // calendar key is missing.
    form.edName->setText(QStringLiteral("Ohne Kalender 2"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.State().calendarWarning);

    // a calendar: saving allowed, the label in its normal colour
    const int nrw = form.cbHolidaycalendar->findText(QStringLiteral("Nordrhein-Westfalen"));
    // findText returns -1 when nothing matches, and index 0 is "< kein >". Greater than 0
    // therefore means that a real calendar was found.
    ASSERT_GT(nrw, 0);
    form.cbHolidaycalendar->setCurrentIndex(nrw);
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.State().calendarWarning);

    // "< kein >": still allowed, the label warns
    form.cbHolidaycalendar->setCurrentIndex(0);
    EXPECT_EQ(form.cbHolidaycalendar->currentText(), QStringLiteral("< kein >"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.State().calendarWarning);
    ASSERT_TRUE(form.SaveObject());
    // The row had no calendar key before. Choosing "< kein >" and saving writes the empty key, so
    // the site no longer waits for an entry when it is read again.
    EXPECT_EQ(stored(QStringLiteral("select holidaycalendar_nr from companysites where companysite_nr = '%1'")
                         .arg(kNoCalendar)),
              QString::fromUtf16(kWTEmptyKey));
}

TEST_F(WTOrgDialogDb, ANamelessNewSiteRefusesANewDepartmentAndWritesNothing)
{
    TfrmCompanysiteEditWT form(nullptr);
    // The tree is embedded in the site dialog and reached through its base type. The cast has to
    // succeed before the opener can be replaced.
    auto *departments = dynamic_cast<TqvWTTreeDepartments *>(form.embedded.tree);
    ASSERT_NE(departments, nullptr);
    QStringList sitesOfNew;
    // Stands in for opening the department dialog: it records the site it is given and returns
    // false, so no department is created and no window has to be closed.
    departments->NewOpener = [&](QWidget *, QString &, const QString &site) {
        sitesOfNew << site;
        return false;
    };
    form.InitNewObject(kNewSite);
    form.show();
    // Runs the menu command directly on the tree. No site is passed in, so the key the opener
    // receives must come from the dialog around the tree.
    const auto clickNew = [&] {
        QString result;
        departments->ExecutePopupmenuCommand(pmcdpNew, QString(), result, QString());
    };
    clickNew();
    // The refusal comes before the opener is called and before anything is written: no recorded
    // site, no row, and one message that names the missing field.
    EXPECT_TRUE(sitesOfNew.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), kNewSite), 0);
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_TRUE(scripted.shown[0].startsWith(QStringLiteral("Standort nicht gespeichert: ")));
    EXPECT_TRUE(scripted.shown[0].contains(QStringLiteral("\"Standortbezeichnung\"")));

    // with its name the site is stored first, then the department follows, preset with the site
    form.edName->setText(QStringLiteral("Ost"));
    clickNew();
    // The opener ran once, with the key of the site just stored. A department must not be created
    // before that row exists, since it refers to it.
    EXPECT_EQ(sitesOfNew, QStringList{kNewSite});
    EXPECT_EQ(rows(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), kNewSite), 1);
    // stored and unchanged: the next department follows without another save
    clickNew();
    EXPECT_EQ(sitesOfNew.size(), 2);
    // Still the one message from the refused first click; neither of the two later clicks added
    // another.
    EXPECT_EQ(scripted.shown.size(), 1);
}

TEST_F(WTOrgDialogDb, TheSiteDialogListsItsDepartmentsAndTheDepartmentDialogItsMembers)
{
    // Moves the employment of E into "Lager", so that the member list of that department has
    // someone to show.
    exec(QStringLiteral("update employments set department_nr = ?, companysite_nr = ? where employment_nr = ?"),
         {kOrgLager, kOrgNord, kEmploymentE});
    {
        TfrmCompanysiteEditWT form(nullptr);
        ASSERT_TRUE(form.LoadObject(kOrgNord));
        form.show();
        auto *departments = dynamic_cast<TqvWTTreeDepartments *>(form.embedded.tree);
        ASSERT_NE(departments, nullptr);
        // The embedded tree is tied to the loaded site, which limits the list to that site's
        // departments.
        EXPECT_EQ(departments->MasterCompanysite_nr(), kOrgNord);
        EXPECT_NE(departments->FindByNr(kOrgLager), nullptr);
        // "Alt" belongs to Nord as well and is still active; it is left out because it is
        // cancelled.
        EXPECT_EQ(departments->FindByNr(kOldDept), nullptr);
    }
    {
        TfrmDepartmentEditWT form(nullptr);
        ASSERT_TRUE(form.LoadObject(kOrgLager));
        form.show();
        auto *members = dynamic_cast<TqvWTDepartmentMembers *>(form.embedded.tree);
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(members->MasterDepartment_Nr(), kOrgLager);
        // Inside this dialog the member list shows no checkboxes.
        EXPECT_FALSE(members->CheckboxSupport());
        EXPECT_NE(members->FindNode(kE), nullptr);
    }
}

TEST_F(WTOrgDialogDb, AfterADepartmentSaveTheCacheKnowsTheNewNameAtOnce)
{
    TfrmDepartmentEditWT form(nullptr);
    // A new department can be given its site at the start. The stored row is checked for it below.
    form.InitNewObject(kNewDept, kOrgNord);
    form.show();
    form.edName->setText(QStringLiteral("Einkauf"));
    ASSERT_TRUE(form.btnOk->isEnabled());
    ASSERT_TRUE(form.SaveObject());
    // The test reloads no cache itself, so the name can be found only if the save has refreshed
    // it.
    EXPECT_EQ(GetDepartmentName(kNewDept), QStringLiteral("Einkauf"));
    EXPECT_EQ(stored(QStringLiteral("select companysite_nr from departments where department_nr = '%1'").arg(kNewDept)),
              kOrgNord);
    // Stops the test here if nothing was heard, because back() on an empty list is undefined.
    ASSERT_FALSE(listener->heard.empty());
    EXPECT_EQ(listener->heard.back().type, klitDepartment);
    EXPECT_EQ(listener->heard.back().key, kNewDept);

    // Saves a second time from the same open dialog: the object now exists, so this has to rename
    // the row stored above.
    form.edName->setText(QStringLiteral("Einkauf Nord"));
    ASSERT_TRUE(form.SaveObject());
    EXPECT_EQ(GetDepartmentName(kNewDept), QStringLiteral("Einkauf Nord"));
    // The caption is back to "Schließen", which shows that after a save the dialog counts its
    // object as unchanged.
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
}

TEST_F(WTOrgDialogDb, ANameAnotherLiveObjectHasIsRefusedAndNothingIsWritten)
{
    {
        TfrmCompanysiteEditWT form(nullptr);
        form.InitNewObject(kNewSite);
        form.show();
        // The fixture's site already has this name. The new site has another key, so it clashes
        // with that one and not with itself.
        form.edName->setText(QStringLiteral("Nord"));
        EXPECT_FALSE(form.SaveObject());
        ASSERT_EQ(scripted.shown.size(), 1);
        EXPECT_EQ(scripted.shown[0],
                  QStringLiteral("Name bereits vorhanden: Ein Standort mit dem Namen \"Nord\" existiert bereits."));
        EXPECT_EQ(rows(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), kNewSite), 0);
        // The refused name stays in the field, so the user can correct it instead of typing
        // everything again.
        EXPECT_EQ(form.edName->text(), QStringLiteral("Nord"));
    }
    // Emptied so that the second dialog's messages can be counted from one. The listener is not
    // reset, as its count at the end covers both dialogs.
    scripted.shown.clear();
    {
        TfrmDepartmentEditWT form(nullptr);
        form.InitNewObject(kNewDept, QString());
        form.show();
        form.edName->setText(QStringLiteral("Lager"));
        EXPECT_FALSE(form.SaveObject());
        ASSERT_EQ(scripted.shown.size(), 1);
        EXPECT_EQ(scripted.shown[0],
                  QStringLiteral("Name bereits vorhanden: Eine Abteilung mit dem Namen \"Lager\" existiert bereits."));
        EXPECT_EQ(rows(QStringLiteral("departments"), QStringLiteral("department_nr"), kNewDept), 0);

        // a cancelled department does not count; no site stores the empty GUID
        form.edName->setText(QStringLiteral("Alt"));
        EXPECT_TRUE(form.SaveObject());
        EXPECT_EQ(stored(QStringLiteral("select companysite_nr from departments where department_nr = '%1'")
                             .arg(kNewDept)),
                  QString::fromUtf16(kWTEmptyKey));
    }
    // One broadcast for the whole test: it comes from the department saved as "Alt". The refused
    // saves sent none.
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(WTOrgDialogDb, AWriteTheDatabaseRefusesKeepsTheDialogAndItsValues)
{
    TfrmDepartmentEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kOrgLager));
    form.show();
    form.edName->setText(QStringLiteral("Lager Süd"));
    // Set up only after the object is loaded and edited, so that the save is the step that fails.
    WTRefuseWritesTo(QStringLiteral("departments"), main);
    EXPECT_FALSE(form.SaveObject());
    ASSERT_FALSE(scripted.shown.isEmpty());
    // Looks at the last message only, since others may have been shown before it.
    EXPECT_EQ(scripted.shown.constLast(),
              QStringLiteral("Fehler beim Speichern: Die Abteilung konnte nicht gespeichert werden."));
    // the database layer has shown the server's message first
    QStringList captions;
    // The database layer reports through the notifier and the dialog through the scripted UI, so
    // the two messages are collected in different places.
    for (const TNotification &m : notifier->messages)
        captions << m.caption;
    EXPECT_TRUE(captions.contains(QStringLiteral("Datenbankfehler"))) << captions.join(u'|').toStdString();
    EXPECT_EQ(form.edName->text(), QStringLiteral("Lager Süd"));
    // After the failure the object still counts as changed, so the user can try again. No
    // broadcast may go out, because no other window has anything new to read.
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(WTOrgDialogDb, ADepartmentOfAnInactiveSiteKeepsItsSiteAndOpensIt)
{
    exec(QStringLiteral("update departments set companysite_nr = ? where department_nr = ?"), {kInactive, kOrgLager});
    TfrmDepartmentEditWT form(nullptr);
    QStringList opened;
    // Replaces the opening of the site dialog and records the key it is asked for.
    form.SiteEditOpener = [&](QWidget *, const QString &key) {
        opened << key;
        return true;
    };
    ASSERT_TRUE(form.LoadObject(kOrgLager));
    form.show();
    // The combo box does not show the inactive site, yet the object keeps its key. The button
    // therefore has to go by that key and not by the visible text.
    EXPECT_EQ(form.cbCompanysite->currentText(), QStringLiteral("< ohne >"));
    EXPECT_TRUE(form.btnOpenConfigCompanys->isEnabled());
    form.btnOpenConfigCompanysClick();
    EXPECT_EQ(opened, QStringList{kInactive});
    // Switching the department off gives the dialog a change to save without touching the site.
    form.chkbxActive->setChecked(false);
    ASSERT_TRUE(form.btnOk->isEnabled());
    ASSERT_TRUE(form.SaveObject());
    // The save must not take "< ohne >" from the combo box for a choice of the user: the site key
    // is written back unchanged.
    EXPECT_EQ(stored(QStringLiteral("select companysite_nr from departments where department_nr = '%1'")
                         .arg(kOrgLager)),
              kInactive);
    EXPECT_EQ(stored(QStringLiteral("select active from departments where department_nr = '%1'").arg(kOrgLager)),
              QStringLiteral("0"));
}

TEST_F(WTOrgDialogDb, ChangingOnlyASupervisorMarksTheSiteModifiedAndIsStored)
{
    TfrmCompanysiteEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kOrgNord));
    form.show();
    // Starting point: a site that was only loaded and shown is unchanged, so there is nothing to
    // save.
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    form.edSupervisor->setUser_nr(kApprover);
    // The supervisor is set from code here, so the test asks for the buttons and captions to be
    // worked out again.
    form.RefreshModifiedState();
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    ASSERT_TRUE(form.SaveObject());
    EXPECT_EQ(stored(QStringLiteral("select supervisor_nr from companysites where companysite_nr = '%1'")
                         .arg(kOrgNord)),
              kApprover);
}

TEST_F(WTOrgDialogDb, WithoutTheEditRightTheDetailIsDisabledAndNothingCanBeSaved)
{
    // Leaves E with the right to view sites only, in place of the rights granted in SetUp.
    loadRights({kWTRightViewCompanysite});
    TfrmCompanysiteEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kOrgNord));
    form.show();
    EXPECT_FALSE(form.paDetail->isEnabled());
    // setText also works on a disabled field. The object gets a change the user could not have
    // typed, and neither the button nor the title may react to it.
    form.edName->setText(QStringLiteral("Nord 2"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Standort"));
}

TEST_F(WTOrgDialogDb, TheOpenersRefuseWithoutRightOrKeyAndShowNothing)
{
    // The refused keys are of different kinds: empty, text that is no GUID, and a well-formed GUID
    // for which no row exists.
    EXPECT_FALSE(ShowCompanysiteEdit(nullptr, QString()));
    EXPECT_FALSE(ShowCompanysiteEdit(nullptr, QStringLiteral("x' or '1'='1")));
    EXPECT_FALSE(ShowCompanysiteEdit(nullptr, QStringLiteral("{5B000000-0000-4000-8000-0000000000FF}")));
    EXPECT_FALSE(ShowDepartmentEdit(nullptr, QStringLiteral("nope")));
    // From here on E has no rights at all. Lager and Nord both exist, so these refusals are due to
    // the rights and not to the keys.
    loadRights({});
    QString key;
    EXPECT_FALSE(ShowCompanysiteNew(nullptr, key));
    EXPECT_FALSE(ShowDepartmentNew(nullptr, key, kOrgNord));
    EXPECT_FALSE(ShowDepartmentEdit(nullptr, kOrgLager));
    // The openers report a refusal through their return value alone; no message is shown.
    EXPECT_TRUE(scripted.shown.isEmpty());
}

} // namespace kl::test

namespace kl::test {

TEST_F(WTOrgDialogDb, AnUntouchedSiteWithSupervisorsStaysUnchangedAndListsItsDepartments)
{
    // The second supervisor holds the empty key instead of no value. Loading and filling the
    // fields must not turn one into the other, or the site would look modified at once.
    const QString none = QString::fromUtf16(kWTEmptyKey);
    exec(QStringLiteral("update companysites set supervisor_nr = ?, supervisor2_nr = ?, comment = ? where "
                        "companysite_nr = ?"),
         {kApprover, none, QStringLiteral("Hauptsitz"), kOrgNord});
    exec(QStringLiteral("update departments set supervisor_nr = ?, supervisor2_nr = ?, date_opened = ? where "
                        "department_nr = ?"),
         {kApprover, none, wtLocal(2020, 1, 1), kOrgLager});
    TfrmCompanysiteEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kOrgNord));
    form.show();
    // On failure the message says at which position the object differs from its loaded state.
    EXPECT_FALSE(form.Object()->HasChanged()) << form.Object()->HasChangedOnWhatPos().toStdString();
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    auto *departments = dynamic_cast<TqvWTTreeDepartments *>(form.embedded.tree);
    ASSERT_NE(departments, nullptr);
    // The department now has supervisors and an opening date too, and must still be read and
    // listed.
    EXPECT_NE(departments->FindByNr(kOrgLager), nullptr);
}

} // namespace kl::test

namespace kl::test {

TEST_F(WTOrgDialogDb, EscapeInTheCommentEditorCancelsTheDialogWithoutSaving)
{
    TfrmDepartmentEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kOrgLager));
    form.show();
    // Gives the dialog an unsaved change, so that an accidental save would show up in the stored
    // name.
    form.edName->setText(QStringLiteral("Lager neu"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the comment editor and not to the dialog, so the editor has to let Escape
    // through. sendEvent returns after the key is handled, so the result can be checked at once.
    QApplication::sendEvent(form.edRichViewText, &escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(stored(QStringLiteral("select departmentname from departments where department_nr = '%1'")
                         .arg(kOrgLager)),
              QStringLiteral("Lager"));
}

} // namespace kl::test
