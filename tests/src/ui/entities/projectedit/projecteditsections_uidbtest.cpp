// The sections of the project dialog that read or write the database, on the
// dialog's test database: the recipients picked for a notification (a user
// without address is reported, the others are added) and the persons in
// charge (a choice on a saved project assigns the person to it).

#include "projecteditbilling.h"
#include "projecteditmore.h"
#include "projecteditpersons.h"

#include "../projecteditrules/projectedit_dbfixture.h"
#include "kl_currencycombo.h"
#include "kl_fakepickerdialogs.h"
#include "klmessaging.h"
#include "kl_mrucombobox.h"
#include "kl_pickuser.h"
#include "projecteditfieldrules.h"
#include "userprojects.h"

#include <QCheckBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ProjectEditSectionsDbTest : public ProjectEditDbTest {
protected:
    // The view only points at the record, so the record is copied into the fixture first and a
    // test may pass a temporary. Both pointers lead to the same copy, which means nothing counts
    // as modified. Each call overwrites that copy, so an earlier view then shows the new record.
    TKLProjectEditView viewOf(const TKLProjectData &rec, bool isNew = false)
    {
        shown = rec;
        TKLProjectEditView view;
        view.fields = &shown;
        view.fields_unmodified = &shown;
        view.IsNew = isNew;
        return view;
    }
    TKLProjectData shown;
};

TEST_F(ProjectEditSectionsDbTest, ARecipientWithoutAddressIsReportedWhileTheOthersAreAdded)
{
    TKLProjectData rec = storedProject(kPeUmbau);
    rec.NotifyOnProgress = true;
    // Written in other letter case than the stored address, to show that the search for duplicates
    // ignores case.
    rec.NotifyOnProgressRecepients = QStringLiteral("ANNA@example.com");
    TKLProjectEditMore page;
    page.DisplayProject(viewOf(rec));
    FakePickerDialogs pickers;
    pickers.user.answer = true;
    // Answers like a user who marks three people, with the numbers joined by semicolons. Each
    // takes another path: Anna is in the list already, Clara has no address, and Bernd is added.
    pickers.user.choose = [](TKLUserPickerArgs &args) {
        args.user_nr = kPeAnna + u';' + kPeClara + u';' + kPeBernd;
    };
    // Only messages caused by the click are to be counted.
    notifier->messages.clear();

    page.btnAddUser2->click();

    ASSERT_EQ(pickers.user.calls.size(), 1);
    const TKLUserPickerArgs &asked = pickers.user.calls.first();
    EXPECT_EQ(asked.title, QStringLiteral("Empfänger wählen"));
    EXPECT_EQ(asked.text, QStringLiteral("Bitte wählen Sie einen Mitarbeiter der die E-Mail empfangen soll."));
    EXPECT_TRUE(asked.multiSelect);
    // Anna's address is listed already (in other letters), Bernd's comes trimmed.
    EXPECT_EQ(page.cbNotifyEmail1->currentText(), QStringLiteral("ANNA@example.com ; bernd@example.com"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Mitarbeiter \"CLARA\" hat keine E-Mailadresse"));
    TKLProjectData back;
    // The record starts empty, so the text found in it can only come from the controls.
    page.ControlsToProject(back);
    EXPECT_EQ(back.NotifyOnProgressRecepients, QStringLiteral("ANNA@example.com ; bernd@example.com"));
    // The second button fills cbNotifyEmail1, so the numbers of buttons and boxes do not run
    // alike.
    EXPECT_TRUE(page.cbNotifyEmail2->currentText().isEmpty()) << "only the list of its button";
}

TEST_F(ProjectEditSectionsDbTest, ACancelledRecipientPickerAddsNothing)
{
    TKLProjectEditMore page;
    page.DisplayProject(viewOf(storedProject(kPeUmbau)));
    FakePickerDialogs pickers;
    pickers.user.answer = false;
    page.AddRecipients(2);
    EXPECT_EQ(pickers.user.calls.size(), 1);
    EXPECT_TRUE(page.cbNotifyEmail3->currentText().isEmpty());
}

TEST_F(ProjectEditSectionsDbTest, APersonInChargeChosenOnASavedProjectIsAssignedToIt)
{
    grant({projecteditrights::InChargeAssign});
    TKLProjectEditPersons persons;
    persons.DisplayProject(viewOf(storedProject(kPeWartung)));
    // These two assertions fix the starting point; without them the assignment found later could
    // have been there before.
    ASSERT_EQ(persons.cbInCharge1->user_nr(), kPeAnna);
    ASSERT_FALSE(IsUserAssignedToProject(kPeWartung, kPeBernd));
    QStringList assigned;
    // Connected after DisplayProject, so signals sent while the record is loaded are not counted.
    QObject::connect(&persons, &TKLProjectEditPersons::UserAssigned,
                     [&assigned](const QString &user) { assigned << user; });
    int changes = 0;
    QObject::connect(&persons, &TKLProjectEditSection::Changed, [&changes] { ++changes; });

    // Setting the number is enough to set off the assignment, without a picker dialog and without
    // saving the project.
    persons.cbInCharge2->setUser_nr(kPeBernd);

    EXPECT_TRUE(IsUserAssignedToProject(kPeWartung, kPeBernd));
    EXPECT_EQ(assigned, QStringList{kPeBernd});
    EXPECT_EQ(changes, 1);
    TKLProjectData back;
    persons.ControlsToProject(back);
    // The first person has to stay as loaded when only the second is chosen.
    EXPECT_EQ(back.incharge_nr, kPeAnna);
    EXPECT_EQ(back.secondincharge_nr, kPeBernd);
}

TEST_F(ProjectEditSectionsDbTest, WithNotifyUsersTheAssignedPersonIsTold)
{
    grant({projecteditrights::InChargeAssign});
    TKLProjectEditPersons persons;
    persons.DisplayProject(viewOf(storedProject(kPeWartung)));
    persons.SetNotifyUsers(true);
    // Messaging is a global switch. It is on only around the choice, so the table holds no other
    // message and later tests find it off.
    KLSetInternalMessagingActive(true);
    persons.cbInCharge2->setUser_nr(kPeBernd);
    KLSetInternalMessagingActive(false);
    auto q = KLDBOpenSQL(QStringLiteral("select command,user_nr,notificationobject_nr from messaging"), false, main);
    // Exactly one message: one for the person chosen, none for Anna, who is already in charge.
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields(0).AsInteger(), 14);
    EXPECT_EQ(q->Fields(1).AsString(), kPeBernd);
    EXPECT_EQ(q->Fields(2).AsString(), kPeWartung);
}

TEST_F(ProjectEditSectionsDbTest, WithoutTheRightToAssignPersonsInChargeNobodyIsAssigned)
{
    grant({projecteditrights::ProjectEdit});
    TKLProjectEditPersons persons;
    persons.DisplayProject(viewOf(storedProject(kPeWartung)));
    // The picker takes a value set in code even without the right, so the section itself has to
    // refuse the assignment.
    persons.cbInCharge2->setUser_nr(kPeBernd);
    EXPECT_FALSE(IsUserAssignedToProject(kPeWartung, kPeBernd));
}

TEST_F(ProjectEditSectionsDbTest, APersonInChargeOfANewProjectIsNotAssignedYet)
{
    TKLProjectData rec = storedProject(kPeWartung);
    // Turns a stored record into one that is new: another number, itself as parent, as for a main
    // project, and no last change.
    rec.project_nr = projectEditKey(4, 99);
    rec.parent_project_nr = rec.project_nr;
    rec.lastchange = 0;
    TKLProjectEditPersons persons;
    persons.DisplayProject(viewOf(rec, true));
    QStringList assigned;
    QObject::connect(&persons, &TKLProjectEditPersons::UserAssigned,
                     [&assigned](const QString &user) { assigned << user; });

    persons.cbInCharge1->setUser_nr(kPeBernd);

    // The choice must not write an assignment for a project that is not stored yet. It stays in
    // the control and reaches the record through ControlsToProject.
    EXPECT_FALSE(IsUserAssignedToProject(rec.project_nr, kPeBernd));
    EXPECT_TRUE(assigned.isEmpty());
    TKLProjectData back;
    persons.ControlsToProject(back);
    EXPECT_EQ(back.incharge_nr, kPeBernd);
}

TEST_F(ProjectEditSectionsDbTest, RemovingAUserFromTheListClearsThePersonInCharge)
{
    TKLProjectEditPersons persons;
    persons.DisplayProject(viewOf(storedProject(kPeUmbau)));
    // Both boxes are filled at the start, so the test can tell that only the box of the removed
    // user is emptied.
    ASSERT_EQ(persons.cbInCharge1->user_nr(), kPeBernd);
    ASSERT_EQ(persons.cbInCharge2->user_nr(), kPeClara);
    persons.UserRemoved(kPeClara);
    TKLProjectData back;
    persons.ControlsToProject(back);
    EXPECT_EQ(back.incharge_nr, kPeBernd);
    EXPECT_TRUE(back.secondincharge_nr.isEmpty());
    EXPECT_TRUE(IsUserAssignedToProject(kPeUmbau, kPeClara)) << "the list removes the assignment, not the box";
}

TEST_F(ProjectEditSectionsDbTest, ThePickersOfThePersonsInChargeAreTitledAndShowAnEmptyChoice)
{
    TKLProjectEditPersons persons;
    for (TKLPickUser *picker : {persons.cbInCharge1, persons.cbInCharge2}) {
        EXPECT_EQ(picker->Title(), QStringLiteral("Verantwortlichen Mitarbeiter wählen"));
        EXPECT_EQ(picker->EmptyText(), QStringLiteral("< leer >"));
    }
    EXPECT_EQ(persons.chkbxNotifyUsers->text(), QStringLiteral("Mitarbeiter &benachrichtigen"));
}

TEST_F(ProjectEditSectionsDbTest, AnotherClientsCurrencyGoesOnTheBillingPagesLabels)
{
    sys->ModuleActiveClients = true;
    sys->currency_lcid = 1031;
    // Gives one client a currency that differs from the system's 1031; the project's own client
    // keeps the default.
    exec(QStringLiteral("update clients set currency_lcid = 2055 where client_nr = ?"), {kPeSchmidt});
    TKLProjectData rec = storedProject(kPeWartung);
    TKLProjectEditBilling page;
    page.DisplayProject(viewOf(rec));
    // Connected after DisplayProject, yet the first UpdateCurrency is still heard as a change,
    // which is why 1031 heads the list expected below.
    QList<int> heard;
    QObject::connect(&page, &TKLProjectEditBilling::CurrencyChanged, [&heard](int lcid) { heard << lcid; });

    EXPECT_EQ(page.UpdateCurrency(rec), 1031);
    // Kept for comparison, so the test need not know which text belongs to a currency.
    const QString euro = page.lbWaehrungProjekt->text();
    // Changes only the local record. UpdateCurrency works from the record it is given, so nothing
    // has to be saved.
    rec.client_nr = kPeSchmidt;
    EXPECT_EQ(page.UpdateCurrency(rec), 2055);
    // The same client again: the result is the same, but no third signal may follow.
    EXPECT_EQ(page.UpdateCurrency(rec), 2055);

    EXPECT_EQ(heard, (QList<int>{1031, 2055})) << "told once per change";
    EXPECT_EQ(page.currency_lcid(), 2055);
    EXPECT_NE(page.lbWaehrungProjekt->text(), euro);
    EXPECT_EQ(page.lbWaehrungFlatrate->text(), page.lbWaehrungProjekt->text());
    EXPECT_EQ(page.lbWaehrungHP->currency_lcid(), 2055);
}

} // namespace
