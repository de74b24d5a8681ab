// The contact dialog on a test database: "&Speichern" waits for an address
// type, a contact opened without client and key joins the client of the
// typed name, and the e-mail report's "add a missing address" opens this
// dialog for the contact through its hook.

#include "contactdialog.h"
#include "contactdialogrules.h"
#include "klfuncscti.h"
#include "dbexec.h"
#include "kl_emailreport.h"
#include "kl_mrucombobox.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_testsupport.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "kl_wizardheader.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The hex digits are upper case. Tests that compare a stored key with these constants convert the
// stored text with toUpper() first, so the case in which the database returns it does not matter.
const QString kDlgUser = QStringLiteral("{76000000-0000-4000-8000-0000000000F1}");
const QString kDlgClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000F1}");
const QString kDlgContact = QStringLiteral("{7E000000-0000-4000-8000-0000000000F1}");

// Client "ACME" with contact "Meier", on 10.06.2026 12:00.
class ContactDialogDb : public PinnedFixtureDbTest {
protected:
    ContactDialogDb() : PinnedFixtureDbTest(QStringLiteral("ContactDialogDb"), localAt(2026, 6, 10, 12, 0)) {}

    // The && chain stops at the first statement that fails, and the client is inserted before the
    // contact that refers to it. Meier has a phone number and type 4 but no address, e-mail or
    // birthday, and later tests rely on those gaps.
    bool build() override
    {
        return buildFullSchema()
               && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid, active) values (?, ?, 1, 1)"),
                                    {kDlgClient, QStringLiteral("ACME")})
               && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, phone1, contacttype, active) "
                                                   "values (?, ?, ?, ?, 4, 1)"),
                                    {kDlgContact, kDlgClient, QStringLiteral("Meier"), QStringLiteral("030 111")});
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kDlgUser, 2);
        KLGrantRightsForTest({contactrights::Edit});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        // The module switch lives in the shared configuration object, so its value is kept here
        // and put back in TearDown.
        savedModule = KLSysConfiguration()->ModuleActiveClients;
        KLSysConfiguration()->ModuleActiveClients = true;
        // set() hands back the hook that was installed before. With the empty one in place,
        // ShowContactEdit has no dialog to open until a test installs it.
        savedHook = KLShowContactEditHook().set({});
    }

    void TearDown() override
    {
        KLShowContactEditHook().set(savedHook);
        // TearDown also runs when SetUp stopped at its null check, so the pointer is tested again.
        if (KLSysConfiguration())
            KLSysConfiguration()->ModuleActiveClients = savedModule;
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    QString stored(const QString &key, const char *column)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from contacts where contact_nr = :k").arg(QLatin1String(column)),
            {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }

    // Has to stay above params, which keeps a pointer to it and must be destroyed first.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    bool savedModule = false;
    TKLContactEditHook savedHook;
};

TEST_F(ContactDialogDb, SaveStaysDisabledUntilAnAddressTypeIsChosen)
{
    const QString key = QStringLiteral("{7E000000-0000-4000-8000-0000000000F2}");
    TfrmContactEdit form(nullptr);
    form.NewContact(key, kDlgClient, QStringLiteral("+49 30 999"));
    form.show();
    QApplication::processEvents();
    // The title may carry the suffix " (*)"; it is removed so that the check does not depend on
    // it.
    EXPECT_EQ(form.dialogheader->Titel().remove(QStringLiteral(" (*)")), QStringLiteral("Neuen Kontakt / Adresse anlegen"));
    EXPECT_EQ(form.edPhone1->text(), QStringLiteral("+49 30 999"));
    EXPECT_EQ(form.cbAnrede->currentText(), QStringLiteral("Herr"));
    EXPECT_FALSE(form.edClientname->isEnabled());   // the contact has its client
    EXPECT_EQ(form.edClientname->text(), QStringLiteral("ACME"));

    // Index -1 leaves the combo box without a choice. The last name is filled in next, so the
    // missing address type is what keeps both save buttons disabled.
    form.cbAdressart->setCurrentIndex(-1);
    form.edLastname->setText(QStringLiteral("Schulz"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.btnSaveAndNew->isEnabled());
    // The index is also the stored value: choosing entry 4 must write contacttype 4.
    form.cbAdressart->setCurrentIndex(4);
    ASSERT_TRUE(form.btnOk->isEnabled());
    form.btnOk->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(stored(key, "name"), QStringLiteral("Schulz"));
    EXPECT_EQ(stored(key, "contacttype"), QStringLiteral("4"));
    EXPECT_EQ(stored(key, "client_nr").toUpper(), kDlgClient);
}

TEST_F(ContactDialogDb, SaveAndNewStartsTheNextContactOfTheSameClient)
{
    const QString key = QStringLiteral("{7E000000-0000-4000-8000-0000000000F4}");
    TfrmContactEdit form(nullptr);
    form.NewContact(key, kDlgClient, QString());
    form.client_nr = kDlgClient;
    form.show();
    QApplication::processEvents();
    form.edLastname->setText(QStringLiteral("Eins"));
    ASSERT_TRUE(form.btnSaveAndNew->isEnabled());
    form.btnSaveAndNew->click();

    EXPECT_EQ(stored(key, "name"), QStringLiteral("Eins"));
    // After the save the same window holds another contact with a key of its own. The client is
    // carried over and the last name is emptied, so a second save cannot overwrite "Eins".
    EXPECT_NE(form.Contact().fields.contact_nr, key);
    EXPECT_EQ(form.Contact().fields.client_nr, kDlgClient);
    EXPECT_TRUE(form.edLastname->text().isEmpty());
    EXPECT_EQ(form.edClientname->text(), QStringLiteral("ACME"));
    EXPECT_EQ(form.cbAdressart->currentText(), QStringLiteral("Firmenanschrift"));
    EXPECT_EQ(form.dialogheader->Titel().remove(QStringLiteral(" (*)")), QStringLiteral("Neuen Kontakt / Adresse anlegen"));
    EXPECT_NE(form.result(), QDialog::Accepted);   // the window stays open for the next one
}

TEST_F(ContactDialogDb, ANewClientAndContactJoinsTheClientOfTheTypedName)
{
    // The recording notifier collects the messages, so the test can check their order and captions
    // without a message box waiting for an answer.
    auto notes = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notes);
    const QString key = QStringLiteral("{7E000000-0000-4000-8000-0000000000F3}");
    TfrmContactEdit form(nullptr);
    form.NewContact(key, QString(), QString());
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.dialogheader->Titel().remove(QStringLiteral(" (*)")), QStringLiteral("Neuen Kunden und Kontakt anlegen"));
    EXPECT_TRUE(form.edClientname->isEnabled());
    // The property klMissing marks the field as a required entry that is still empty. It goes away
    // as soon as a name is typed.
    EXPECT_TRUE(form.edClientname->property("klMissing").toBool());

    form.edLastname->setText(QStringLiteral("Neu"));
    // Save can be clicked without a client name; the click is answered by a message, the dialog
    // stays open and no row is written.
    form.btnOk->click();   // no client name yet
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Pflichteingabe"));
    EXPECT_EQ(stored(key, "name"), QStringLiteral("<none>"));
    EXPECT_NE(form.result(), QDialog::Accepted);

    // Typed in lower case on purpose: "acme" must find the stored client "ACME". The contact then
    // gets that client's key, and a second message tells the user about it.
    form.edClientname->setText(QStringLiteral("acme"));
    EXPECT_FALSE(form.edClientname->property("klMissing").toBool());
    form.btnOk->click();
    ASSERT_EQ(notes->messages.size(), 2);
    EXPECT_EQ(notes->messages[1].caption, QStringLiteral("HINWEIS"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(stored(key, "client_nr").toUpper(), kDlgClient);
}

TEST_F(ContactDialogDb, AStoredContactOpensUnchangedAndTakesItsFreeAddressFromTheFields)
{
    TfrmContactEdit form(nullptr);
    ASSERT_TRUE(form.LoadContact(kDlgContact));
    form.show();
    QApplication::processEvents();
    // Nothing has been changed since loading, so there is nothing to save and the cancel button
    // reads "Schließen".
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_FALSE(form.chkbxSendCardChristmas->isEnabled());   // no address yet

    form.edAdresse1->setText(QStringLiteral("Hauptstr. 1"));
    form.edPLZ->setText(QStringLiteral("12345"));
    form.cbOrt->setCurrentText(QStringLiteral("Berlin"));
    // Each card box depends on its own data: the address typed above enables the Christmas card,
    // while the birthday card still lacks a birthday.
    EXPECT_TRUE(form.chkbxSendCardChristmas->isEnabled());
    EXPECT_FALSE(form.chkbxSendCardBirthday->isEnabled());     // no birthday
    form.TakeAddressFromFields();   // the stored salutation 0 adds no word before the name
    EXPECT_EQ(form.memTextualAddress->toPlainText(), QStringLiteral("ACME\nMeier\nHauptstr. 1\n12345 Berlin"));
    ASSERT_TRUE(form.btnOk->isEnabled());
    form.btnOk->click();
    // The editor separates lines with \n, the database holds \r\n, so saving converts the line
    // ends.
    EXPECT_EQ(stored(kDlgContact, "textualaddress"), QStringLiteral("ACME\r\nMeier\r\nHauptstr. 1\r\n12345 Berlin"));
}

TEST_F(ContactDialogDb, TheEmailReportsQuestionOpensTheDialogForTheContact)
{
    QString key = kDlgContact;
    EXPECT_FALSE(ShowContactEdit(nullptr, key));   // no dialog installed: as a "no"
    KLInstallContactEditDialog();
    QString title;
    QString shownName;
    // ShowContactEdit does not return before its modal dialog is closed. The timer is therefore
    // started first; it fires inside the dialog's event loop, where the lambda finds the dialog,
    // fills in the address and clicks Save.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfrmContactEdit *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        title = form->dialogheader->Titel();
        shownName = form->edLastname->text();
        form->edEmail1->setText(QStringLiteral("meier@example.de"));
        form->btnOk->click();
    });
    EXPECT_TRUE(ShowContactEdit(nullptr, key));
    EXPECT_EQ(title, QStringLiteral("Kontakt / Adresse bearbeiten"));
    EXPECT_EQ(shownName, QStringLiteral("Meier"));
    EXPECT_EQ(stored(kDlgContact, "email1"), QStringLiteral("meier@example.de"));
}

TEST_F(ContactDialogDb, ANewContactTakesTheNumberOfTheCallTheTelephonyCreatesItFor)
{
    // A number passed by the opener wins over that of the pending call, which is used only when
    // the opener gives none: "030 5" stays although "0899 555" is pending. With both empty the
    // field stays empty.
    const struct {
        const char *phone;     // the opener's
        const char *pending;   // the call's, while the telephony creates a contact for it
        const char *shown;
    } cases[] = {
        {"", "0899 555", "0899 555"},
        {"030 5", "0899 555", "030 5"},
        {"", "", ""},
    };
    KLGrantRightsForTest({contactrights::Edit, contactrights::Create});
    for (const auto &c : cases) {
        KLCTIState().pendingCallNumber = QString::fromUtf8(c.pending);
        // The marker differs from every expected text. In the last case an empty field is
        // expected, so an empty start value would hide that the dialog never opened.
        QString shown = QStringLiteral("<not shown>");
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<TfrmContactEdit *>(QApplication::activeModalWidget());
            if (!form)
                return;
            shown = form->edPhone1->text();
            form->btnCancel->click();
        });
        QString key;
        // The key is empty, which asks for a new contact. The result is false because the lambda
        // cancels the dialog.
        EXPECT_FALSE(ShowContactEdit(nullptr, key, kDlgClient, QString::fromUtf8(c.phone)));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.phone << " / " << c.pending;
    }
    // The call state is shared beyond this test, so a number left there would turn up in contacts
    // created later.
    KLCTIState().pendingCallNumber.clear();
}

TEST_F(ContactDialogDb, DepartmentsAndSalutationsTypedOnceAreOfferedAgain)
{
    // The first dialog lives in a block of its own and is destroyed before the second is built, so
    // the second can only know the typed texts from where they were kept.
    const QString key = QStringLiteral("{7E000000-0000-4000-8000-0000000000F5}");
    {
        TfrmContactEdit form(nullptr);
        form.NewContact(key, kDlgClient, QString());
        form.show();
        QApplication::processEvents();
        // nothing kept yet: the defaults
        EXPECT_GE(form.edSalutation->findText(QStringLiteral("Sehr geehrte Damen und Herren,")), 0);
        // findText returns -1 for a missing entry. This shows that "Einkauf" is not a default, so
        // finding it in the second dialog proves that it was remembered.
        EXPECT_EQ(form.edBezeichnung->findText(QStringLiteral("Einkauf")), -1);
        form.edLastname->setText(QStringLiteral("Krause"));
        form.edBezeichnung->setCurrentText(QStringLiteral("Einkauf"));
        // The placeholder must come back exactly as typed, not replaced by a first name.
        form.edSalutation->setCurrentText(QStringLiteral("Hallo %%firstname%%,"));
        form.btnOk->click();
        ASSERT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored(key, "description"), QStringLiteral("Einkauf"));
    TfrmContactEdit next(nullptr);
    next.NewContact(QStringLiteral("{7E000000-0000-4000-8000-0000000000F6}"), kDlgClient, QString());
    next.show();
    QApplication::processEvents();
    for (const auto &[combo, text] :
         {std::pair{next.edBezeichnung, QStringLiteral("Einkauf")}, std::pair{next.edSalutation, QStringLiteral("Hallo %%firstname%%,")}})
        EXPECT_GE(combo->findText(text), 0) << text.toStdString();
}

TEST_F(ContactDialogDb, AddressTypesShowTheirPicturesAndAStoredContactOpensOnTheLastPage)
{
    {
        TfrmContactEdit form(nullptr);
        // the seven pictures of the list; "Leistungsempfänger" has none of its own
        ASSERT_EQ(form.cbAdressart->count(), 8);
        // Only the last of the eight entries, index 7, may have a null icon.
        for (int i = 0; i < form.cbAdressart->count(); ++i)
            EXPECT_EQ(form.cbAdressart->itemIcon(i).isNull(), i == 7) << form.cbAdressart->itemText(i).toStdString();
        ASSERT_TRUE(form.LoadContact(kDlgContact));
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.pc->currentIndex(), 0);
        // The page is remembered although the dialog is left with Cancel and nothing is saved.
        form.pc->setCurrentIndex(1);
        form.btnCancel->click();
    }
    TfrmContactEdit again(nullptr);
    ASSERT_TRUE(again.LoadContact(kDlgContact));
    // The dialog has not been shown yet, so loading the contact is enough to restore the page.
    // NewContact below ignores the remembered page and starts at 0.
    EXPECT_EQ(again.pc->currentIndex(), 1);
    // a new contact starts on the first page
    TfrmContactEdit fresh(nullptr);
    fresh.NewContact(QStringLiteral("{7E000000-0000-4000-8000-0000000000F7}"), kDlgClient, QString());
    EXPECT_EQ(fresh.pc->currentIndex(), 0);
}

} // namespace
} // namespace kl::test
