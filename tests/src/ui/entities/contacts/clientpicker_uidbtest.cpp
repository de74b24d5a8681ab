// The client picker dialog on SQLite over the real client list (the database
// of ../contactrules/contactdetails_testdb.h): a number searches the client
// number or reference, a text the list's search, "Nur aktive Kunden" is kept
// for the next opening, an empty result hides the count and leaves OK
// disabled, the clients module off refuses with its message and no dialog,
// and the desktop's client pick returns the dialog's choice.

#include "../contactrules/contactdetails_testdb.h"

#include "clientpicker.h"
#include "clientstree.h"
#include "kl_desktopinteraction.h"
#include "kl_modalinput.h"
#include "kl_pickerregistry.h"
#include "kl_pickertrees.h"
#include "kl_toolbarvisibility.h"
#include "sysconfiguration.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class ClientPickerDb : public ContactDetailsDbTest {
protected:
    void SetUp() override
    {
        ContactDetailsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The registered dialogs are global, so they are saved before the registration below and
        // put back in TearDown(). In the other order the picker would remain registered for later
        // tests.
        savedDialogs = KLPickerDialogs();
        // No substitute tree is set for clients, and the first test asserts that the dialog then
        // holds the real list.
        KLPickerTreeFactories().Clients = nullptr;
        KLRegisterClientPicker();
        // Each test starts with the module on, because one of them switches it off.
        if (TSysConfiguration *sys = KLSysConfiguration())
            sys->ModuleActiveClients = true;
    }
    void TearDown() override
    {
        KLPickerDialogs() = savedDialogs;
        ContactDetailsDbTest::TearDown();
    }

    // Prepares the dialog without running it modally, so a test can work on its widgets directly.
    // The preset has to come before Prepare(), which works with it. The dialog has no parent and
    // belongs to the caller.
    std::unique_ptr<TFrmQVKLPickerClient> open(const QString &search, const QString &client_nr = QString())
    {
        auto d = std::make_unique<TFrmQVKLPickerClient>(nullptr);
        TKLClientPickerArgs args;
        args.searchText = search;
        args.client_nr = client_nr;
        d->Preset(args);
        d->tbVisibility->SetVisibilityMode(klvmAll);
        d->Prepare();
        return d;
    }
    // Walks the whole tree and keeps only client rows. Sorting makes the result independent of the
    // list's own order, so expected names must be given in sorted order. A client listed twice
    // would show up twice.
    static QStringList names(const TFrmQVKLPickerClient &d)
    {
        QStringList list;
        auto *tree = dynamic_cast<TqvKLTreeClients *>(d.vtvClients()->Tree());
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            if (const TClientRec *rec = TqvKLTreeClients::Rec(node); rec && rec->Nodetype == ntclClient)
                list << rec->clientname;
        list.sort();
        return list;
    }
    // Rereads at once, so the result can be checked right after the call.
    void search(TFrmQVKLPickerClient &d, const QString &text)
    {
        d.edSearch->SetSearchtext(text);
        d.Reread();
    }

    ScopedKLPickerTreeFactories factories;
    TKLPickerDialogs savedDialogs;
};

TEST_F(ClientPickerDb, ANumberSearchesNumberOrReferenceATextTheListsSearch)
{
    std::unique_ptr<TFrmQVKLPickerClient> d = open(QStringLiteral("4711"));
    ASSERT_NE(dynamic_cast<TqvKLTreeClients *>(d->vtvClients()->Tree()), nullptr) << "the real client list";
    EXPECT_EQ(names(*d), QStringList{QStringLiteral("Alpha Technik")});
    // The dialog is never shown, so isVisible() would be false for every widget in it.
    // isVisibleTo() tells whether the label would appear together with the dialog.
    EXPECT_TRUE(d->lbCount->isVisibleTo(d.get()));
    EXPECT_EQ(d->lbCount->text(), QStringLiteral("Gefundene Kunden: 1"));
    // "Bau" is found at the start of a name and inside one, and "tech" regardless of case. The
    // last text must find nothing: taken as part of the SQL condition instead of as a value, it
    // would match every client.
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {QStringLiteral("123"), {QStringLiteral("Anders Bau"), QStringLiteral("Bauer Holz")}},
        {QStringLiteral("Bau"), {QStringLiteral("Anders Bau"), QStringLiteral("Bauer Holz")}},
        {QStringLiteral("tech"), {QStringLiteral("Alpha Technik")}},
        {QStringLiteral("' or '1'='1"), {}},
    };
    for (const auto &c : cases) {
        search(*d, c.typed);
        EXPECT_EQ(names(*d), c.found) << c.typed.toStdString();
    }
    // an empty result: no count, no OK
    search(*d, QStringLiteral("niemand"));
    EXPECT_FALSE(d->lbCount->isVisibleTo(d.get()));
    EXPECT_FALSE(d->btnOk->isEnabled());
    // the inactive client only without "Nur aktive Kunden"; the choice is kept for the next dialog
    search(*d, QStringLiteral("Zeta"));
    EXPECT_TRUE(names(*d).isEmpty());
    // The click alone refreshes the list; no Reread() follows it.
    d->chkbxNurAktive->click();
    EXPECT_EQ(names(*d), QStringList{QStringLiteral("Zeta Alt")});
    EXPECT_TRUE(d->btnOk->isEnabled());
    // The first dialog is destroyed before the next one opens, so the unchecked box cannot come
    // from a shared object.
    d.reset();
    d = open(QStringLiteral("Zeta"));
    EXPECT_FALSE(d->chkbxNurAktive->isChecked());
    EXPECT_EQ(names(*d), QStringList{QStringLiteral("Zeta Alt")});
}

TEST_F(ClientPickerDb, TheClientsModuleOffRefusesWithItsMessage)
{
    KLSysConfiguration()->ModuleActiveClients = false;
    // Set before the call, so that a dialog opening despite the refusal makes the test fail.
    failWhenModal("the picker with the clients module off");
    TKLClientPickerArgs args;
    args.client_nr = cdClient(1);
    EXPECT_FALSE(ShowClientPicker(args));
    // The size is asserted because the next lines read the first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Die Kundenverwaltung ist auf dieser Konfiguration nicht aktiv."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoShield"));
}

TEST_F(ClientPickerDb, TheDesktopsClientPickReturnsTheChoiceOrNothing)
{
    TKLDesktopInteraction desk;
    TKLClientPick pick;
    pick.clientNr = cdClient(2);
    pick.caption = QStringLiteral("Anruf zuordnen");
    // The handler must be in place before pickClient() is called, since that call does not return
    // until the dialog is closed. The dialog is accepted without choosing a row, so the result has
    // to come from the preset.
    whenModal([](QWidget *dialog) {
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isEnabled()) << "the preset client is selected";
        ok->click();
    });
    ASSERT_TRUE(desk.pickClient(pick));
    // Both keys are put in upper case, so the spelling of the hex digits does not matter.
    EXPECT_EQ(pick.clientNr.toUpper(), cdClient(2).toUpper());

    whenModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    TKLClientPickerArgs args;
    // The key is filled beforehand so that the check after the cancel can tell a cleared value
    // from one that was never set.
    args.client_nr = cdClient(2);
    EXPECT_FALSE(ShowClientPicker(args));
    EXPECT_TRUE(args.client_nr.isEmpty()) << "a cancel clears the preset";
}

} // namespace
} // namespace kl::test
