// The picker dialogs without a database: the invoice opener with the invoice
// module off, openers without a tree factory, and the dialogs' fixed layout.

#include "kl_pickerdialogs.h"

#include "kl_fixturepickertrees.h"
#include "kl_notifier.h"
#include "kl_qstringprint.h"
#include "kl_searchpicker.h"
#include "kl_testsupport.h"
#include "kl_wizardheader.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Each test runs against process-wide state: the system configuration, the notifier, the tree
// factories and the dialog slots. GoogleTest builds a new fixture object per test, so the members
// below are in place before SetUp() changes anything.
class PickerDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The next line dereferences this pointer. A fatal assertion leaves SetUp() at once, and
        // GoogleTest then skips the test body but still runs TearDown().
        ASSERT_NE(KLSysConfiguration(), nullptr);
        // The module is on by default here, so an invoice picker that returns false in a test does
        // so for another reason unless the test switches the module off itself.
        KLSysConfiguration()->ModuleActiveInvoice = true;
        KLRegisterTreePickerDialogs();
    }
    // Puts the whole slot table back, including slots that a test emptied, so the order in which
    // tests run does not matter.
    void TearDown() override { KLPickerDialogs() = savedSlots; }

    // The picker dialogs open now (none expected).
    static int openDialogs()
    {
        int n = 0;
        // Visibility is part of the condition because tests also construct dialogs without showing
        // them, and those must not count as opened.
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<QDialog *>(w) && w->isVisible() ? 1 : 0;
        return n;
    }

    ScopedKLConfig config;
    // Must stay above scopedNotifier, whose initializer uses it: members are built in declaration
    // order. The fixture keeps its own pointer so that tests can read the recorded messages.
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    ScopedKLPickerTreeFactories factories;
    // A copy by value, taken during construction and therefore before SetUp() registers the tree
    // pickers. Taken any later, it would hold the registered slots instead of the earlier ones.
    TKLPickerDialogs savedSlots = KLPickerDialogs();
};

} // namespace

// Module off: the message, false, and not even the tree is made.
TEST_F(PickerDialogs, InvoiceModuleOffTellsAndOpensNothing)
{
    int treesMade = 0;
    // A working factory, so a call would really deliver a tree and show up as a count of 1. The
    // lambda refers to the local counter and may only be called while this test body runs.
    KLPickerTreeFactories().Invoices = [&](QWidget *parent) -> TKLInvoicesTreeIntf * {
        ++treesMade;
        return new fixtures::TKLFixtureInvoicesTree(parent);
    };
    KLSysConfiguration()->ModuleActiveInvoice = false;
    TKLInvoicePickerArgs args;
    // Preset so that the last check can tell an untouched key from one that was cleared or
    // replaced.
    args.invoice_nr = QStringLiteral("{0C000000-0000-4000-8000-000000000003}");
    args.searchText = QStringLiteral("2024017");

    EXPECT_FALSE(ShowInvoicePicker(args));

    // Fatal, because the next lines index messages[0], which an empty list does not have.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Die Rechnungsverwaltung ist auf dieser Konfiguration nicht aktiv."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(treesMade, 0);
    EXPECT_EQ(openDialogs(), 0);
    EXPECT_EQ(args.invoice_nr, QStringLiteral("{0C000000-0000-4000-8000-000000000003}"));
}

// Without the tree of its kind no dialog opens: false, keys unchanged, no message.
TEST_F(PickerDialogs, NoTreeFactoryOpensNothing)
{
    // Removes every factory at once. SetUp() left the invoice module on, so the invoice opener is
    // refused for the missing tree and not for the module.
    KLPickerTreeFactories() = {};
    const QString key = QStringLiteral("{0D000000-0000-4000-8000-000000000004}");
    TKLWorkgroupPickerArgs workgroup;
    workgroup.workgroup_nr = key;
    TKLContactPickerArgs contact;
    contact.contact_nr = key;
    TKLTodoPickerArgs todo;
    todo.todo_nr = key;
    TKLInvoicePickerArgs invoice;
    invoice.invoice_nr = key;

    EXPECT_FALSE(ShowWorkgroupPicker(workgroup));
    EXPECT_FALSE(ShowContactPicker(contact));
    EXPECT_FALSE(ShowTodoPicker(todo));
    EXPECT_FALSE(ShowInvoicePicker(invoice));

    EXPECT_EQ(workgroup.workgroup_nr, key);
    EXPECT_EQ(contact.contact_nr, key);
    EXPECT_EQ(todo.todo_nr, key);
    EXPECT_EQ(invoice.invoice_nr, key);
    // This separates the two refusals: with the module off the invoice opener leaves a message,
    // without a tree it stays silent.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(PickerDialogs, RegisteringFillsTheFourSlotsOnly)
{
    // Start from an empty table; otherwise slots filled by SetUp() or by earlier code would pass
    // for the work of the call below.
    KLPickerDialogs() = {};
    KLRegisterTreePickerDialogs();
    const TKLPickerDialogs &d = KLPickerDialogs();
    EXPECT_TRUE(d.ShowWorkgroupPicker && d.ShowContactPicker && d.ShowTodoPicker && d.ShowInvoicePicker);
    // One filled slot among these five makes the whole expression true and fails the test, so
    // registering must leave the pickers without a tree dialog here alone.
    EXPECT_FALSE(d.ShowUserPicker || d.ShowClientPicker || d.ShowProjectPicker || d.ShowTodoTemplatePicker ||
                 d.ShowCatalogItemsSelect);
}

// Header, labels, search field and buttons of each kind before anything is read.
TEST_F(PickerDialogs, EachKindShowsItsTexts)
{
    // The dialogs are constructed directly below, not through the openers, so the fixture trees
    // have to be installed first.
    fixtures::KLInstallFixturePickerTrees();
    TFrmQVKLPickerWorkgroup workgroup(nullptr);
    TFrmQVKLPickerContact contact(nullptr);
    TFrmQVKLPickerTodo todo(nullptr);
    TFrmQVKLPickerInvoice invoice(nullptr);
    // One row of expectations per dialog. The dialog pointer does not own its object, which lives
    // on the test's stack, and the texts are UTF-8 bytes that need fromUtf8() because of the
    // umlauts.
    struct Row {
        TFrmQVKLPickerBase *dialog;
        const char *title;
        const char *text;
        const char *label;
        const char *empty;
        bool searchButton;
        const char *newCaption;   // nullptr: no "Neu" button
    };
    const Row rows[] = {
        {&workgroup, "Arbeitsgruppe wählen", "Bitte wählen Sie eine Arbeitsgruppe aus.", "&Name", "Suche nach Name",
         false, nullptr},
        {&contact, "Kontakt wählen", "Bitte wählen Sie einen Kontakt eines Kunden aus.", "Vor&name/Nachname", "Suchen",
         true, "Neu"},
        {&todo, "Aufgabe wählen", "Bitte wählen Sie eine Aufgabe aus.", "&Betreff", "Suche nach Nr./Betreff/Text", false,
         "&Neu"},
        {&invoice, "Rechnung wählen", "Bitte wählen Sie eine Rechnung aus.", "&Rechnungsbetreff / Rech.Nr. ", "Suchen",
         true, nullptr},
    };
    for (const Row &r : rows) {
        // All rows share the same assertions, so the title is what tells in a failure message
        // which dialog was meant.
        SCOPED_TRACE(r.title);
        EXPECT_EQ(r.dialog->dialogheader->Titel(), QString::fromUtf8(r.title));
        // The header hands its text back as a list of lines, so a one-line text is a list with one
        // entry.
        EXPECT_EQ(r.dialog->dialogheader->Text(), QStringList{QString::fromUtf8(r.text)});
        EXPECT_EQ(r.dialog->lbSearch->text(), QString::fromUtf8(r.label));
        EXPECT_EQ(r.dialog->edSearch->EmptyText(), QString::fromUtf8(r.empty));
        EXPECT_EQ(r.dialog->edSearch->ShowButton(), r.searchButton);
        EXPECT_EQ(r.dialog->btnOk->text(), QStringLiteral("&Ok"));
        EXPECT_FALSE(r.dialog->btnOk->isEnabled());
        EXPECT_EQ(r.dialog->btnCancel->text(), QStringLiteral("Abbruch"));
        EXPECT_EQ(r.dialog->btnHelp->text(), QStringLiteral("Hilfe"));
        // isHidden() rather than !isVisible(): the dialogs are never shown, so no child is visible
        // anyway, while isHidden() tells whether this label itself was hidden.
        EXPECT_TRUE(r.dialog->lbCount->isHidden());
        EXPECT_GE(r.dialog->minimumWidth(), 400);
        EXPECT_GE(r.dialog->minimumHeight(), 300);
        if (r.newCaption) {
            // Fatal because the pointer is dereferenced next; the kinds without this button leave
            // it null, as the else branch checks.
            ASSERT_NE(r.dialog->btnNew, nullptr);
            EXPECT_EQ(r.dialog->btnNew->text(), QString::fromUtf8(r.newCaption));
            EXPECT_TRUE(r.dialog->btnNew->isHidden());   // not in the test program
        } else {
            EXPECT_EQ(r.dialog->btnNew, nullptr);
        }
    }
    EXPECT_EQ(workgroup.windowTitle(), QStringLiteral("Auswahl"));
    // The expected title goes through the same function as the dialog's, so the check holds
    // whatever workgroups the current user has.
    EXPECT_EQ(contact.windowTitle(), KLAppendUserWorkgroups(QStringLiteral("Auswahl")));
    EXPECT_EQ(contact.height(), 500);
    EXPECT_TRUE(invoice.chkbxNurOffene->isChecked());
    EXPECT_EQ(invoice.chkbxNurOffene->text(), QStringLiteral("Nur &offene Rechnungen"));
}

// A title and a text from the opener replace the header's; empty ones keep it.
TEST_F(PickerDialogs, OpenerTitleAndTextReplaceTheHeader)
{
    fixtures::KLInstallFixturePickerTrees();
    TFrmQVKLPickerWorkgroup dialog(nullptr);
    // Called before any other title is set, so the kind's own title is still there to be kept.
    dialog.SetHeader(QString(), QString());
    EXPECT_EQ(dialog.dialogheader->Titel(), QStringLiteral("Arbeitsgruppe wählen"));
    // The line break splits the text: "Zeile 1\nZeile 2" comes back as two header lines.
    dialog.SetHeader(QStringLiteral("Gruppe für den Filter"), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(dialog.dialogheader->Titel(), QStringLiteral("Gruppe für den Filter"));
    EXPECT_EQ(dialog.dialogheader->Text(), (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
}
