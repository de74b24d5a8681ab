// The invoice-template picker on the database of invoicelist_testdb.h
// (10.06.2026) with two more templates: it lists templates only whatever the
// stored view says, searches numbers for digits and subjects for text, counts
// the templates it lists, hides the count and keeps OK off for an empty
// list (a double click there does nothing), and with the invoice module off
// it does not open.

#include "invoicetemplatepicker.h"

#include "invoiceedit.h"
#include "invoicelisttree.h"

#include "clientstreeopeners.h"

#include "../invoicerules/invoicelist_testdb.h"

#include "kl_searchpicker.h"
#include "kl_testrights.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace kl::test {
namespace {

// Tests the picker in two ways. picker() prepares it without showing it, so the list, the count
// and the OK button can be read directly; the opener and the client list's hook run it modally,
// and there whenModal or whenModalOf must be queued first, because the call blocks until the
// dialog closes. SetUp adds the templates 30 and 31 to those of the base database, and user
// settings go to a store in memory that belongs to the fixture.
class InvoiceTemplatePickerDb : public InvoiceListDbTest {
protected:
    void SetUp() override
    {
        InvoiceListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLGrantRightsForTest({invoicetreerights::PricesVisible, invoicetreerights::VisibleAll});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        // Set for each test, because one of them switches the module off.
        KLSysConfiguration()->ModuleActiveInvoice = true;
        // The two differ in what a search can hit: the digits 2024 occur only in this number, the
        // word "Wartung" only in the other subject.
        insertInvoice({.n = 30, .client = 1, .name = QStringLiteral("Heizung"), .number = QStringLiteral("T-2024"),
                       .total = 5000, .vat = 950, .istemplate = 1});
        insertInvoice({.n = 31, .client = 3, .name = QStringLiteral("Wartungsvertrag"),
                       .number = QStringLiteral("T-7"), .total = 7000, .vat = 1330, .istemplate = 1});
    }
    void TearDown() override
    {
        KLClearUserRights();
        InvoiceListDbTest::TearDown();
    }

    // The picker as its opener prepares it, not shown.
    std::unique_ptr<TFrmQVKLPickerInvoiceTemplate> picker(const QString &search, const QString &key = {})
    {
        auto dialog = std::make_unique<TFrmQVKLPickerInvoiceTemplate>(nullptr);
        // Set before Prepare(), so the list has its session when it is filled. The lambda captures
        // the fixture, which must outlive the dialog.
        dialog->vtvInvoices->SessionProvider = [this] { return anna(); };
        TKLInvoiceTemplatePickerArgs args;
        args.invoice_nr = key;
        args.searchText = search;
        dialog->Preset(args);
        dialog->Prepare();
        return dialog;
    }

    // Runs `act` on the modal dialog once it runs its own loop.
    static void whenModal(std::function<void(QWidget *)> act)
    {
        // The timer fires once an event loop runs, normally the dialog's own. If no modal dialog
        // is up by then, the action is queued again; it is captured by value because this call has
        // returned long before.
        QTimer::singleShot(0, [act] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                whenModal(act);
                return;
            }
            act(dialog);
        });
    }

    // Runs `act` on the modal dialog of that class once it runs its own loop.
    template <typename T>
    static void whenModalOf(std::function<void(T *)> act)
    {
        // Waits for the type and not just for some modal dialog. That matters when one dialog
        // follows another: while the first is still closing, the cast fails and the action is
        // queued again.
        QTimer::singleShot(0, [act] {
            if (auto *dialog = dynamic_cast<T *>(QApplication::activeModalWidget()))
                act(dialog);
            else
                whenModalOf<T>(act);
        });
    }

    // Declared before the registration that points to it; members are destroyed in reverse order,
    // so the store outlives its user.
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
};

TEST_F(InvoiceTemplatePickerDb, SearchesNumbersForDigitsAndSubjectsForTextAndCountsTheTemplates)
{
    // the picker's own stored view lists no templates and only due invoices
    {
        // A bare tree with the picker's GUID is used only to find out the section its settings are
        // stored under.
        TqvKLTreeInvoices settings;
        settings.SetTreeGUID(QString::fromUtf16(KLInvoiceTemplatePickerTreeGuid));
        const QString section = settings.UserparamsSection(0);
        ASSERT_FALSE(section.isEmpty());
        // With these two values obeyed the list would hold no templates at all, so every case
        // below also shows that the picker overrides them.
        KLWriteUserParam(section, QStringLiteral("FilterTemplate"), TVariant(int(klftNoTemplates)));
        KLWriteUserParam(section, QStringLiteral("FilterStatus"), TVariant(int(klisDue)));
    }
    const struct {
        QString search;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("2024"), {ivInvoice(30)}},
        {QStringLiteral("Wartung"), {ivInvoice(31)}},
        {QString(), {ivInvoice(5), ivInvoice(30), ivInvoice(31)}},
    };
    for (const auto &c : cases) {
        auto dialog = picker(c.search);
        QStringList keys = dialog->vtvInvoices->InvoiceKeys();
        // The order of the list is not under test, so the keys are sorted to match the expected
        // ones. Template 5 comes from the base database.
        keys.sort();
        EXPECT_EQ(keys, c.keys) << c.search.toStdString();
        // The number is taken from the expected keys: the empty search has to read "Gefundene
        // Vorlagen: 3".
        EXPECT_EQ(dialog->lbCount->text(), QStringLiteral("Gefundene Vorlagen: %1").arg(c.keys.size()));
        // isHidden() is asked because the dialog is never shown, and isVisible() would be false
        // for every label in it.
        EXPECT_FALSE(dialog->lbCount->isHidden());
    }
    EXPECT_EQ(picker(QString())->windowTitle(), QStringLiteral("Auswahl"));

    // a preset template is selected and may be taken
    auto preset = picker(QString(), ivInvoice(31));
    EXPECT_EQ(preset->vtvInvoices->SelectedInvoice_Nr(), ivInvoice(31));
    EXPECT_TRUE(preset->btnOk->isEnabled());
}

TEST_F(InvoiceTemplatePickerDb, AnEmptyListHidesTheCountKeepsOkOffAndADoubleClickDoesNothing)
{
    auto none = picker(QStringLiteral("gibt es nicht"));
    EXPECT_EQ(none->vtvInvoices->Count(), 0);
    EXPECT_TRUE(none->lbCount->isHidden());
    EXPECT_FALSE(none->btnOk->isEnabled());
    bool accepted = false;
    QObject::connect(none.get(), &QDialog::accepted, [&] { accepted = true; });
    QWidget *viewport = none->vtvInvoices->viewport();
    const QPointF at(10, 10);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // Sent straight to the viewport, as a dialog that is not shown gets no real mouse input.
    QApplication::sendEvent(viewport, &dbl);
    EXPECT_FALSE(accepted);
    // 0 is the result a dialog starts with, so nothing has closed it as accepted.
    EXPECT_EQ(none->result(), 0);
}

TEST_F(InvoiceTemplatePickerDb, TheOpenerGivesTheChosenKeyKeepsItOnCancelAndNeedsTheInvoiceModule)
{
    // OK on the preset template, under the caller's title
    QString key = ivInvoice(30);
    QString title;
    whenModal([&title](QWidget *dialog) {
        // Read while the dialog is open, since it is no longer available once the opener returns.
        title = static_cast<TFrmQVKLPickerBase *>(dialog)->dialogheader->Titel();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });
    EXPECT_TRUE(ShowInvoiceTemplatePicker(nullptr, key, QString(), QStringLiteral("Vorlage für Beta")));
    EXPECT_EQ(key, ivInvoice(30));
    EXPECT_EQ(title, QStringLiteral("Vorlage für Beta"));

    // cancelled: the key stays
    key = ivInvoice(31);
    // A key other than the one chosen before, so a leftover from the first call would be noticed.
    whenModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    EXPECT_FALSE(ShowInvoiceTemplatePicker(nullptr, key));
    EXPECT_EQ(key, ivInvoice(31));

    // the invoice module off: the message and no dialog
    KLSysConfiguration()->ModuleActiveInvoice = false;
    // Emptied so that exactly one message can be expected from the refused call.
    notifier->messages.clear();
    EXPECT_FALSE(ShowInvoiceTemplatePicker(nullptr, key));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Die Rechnungsverwaltung ist auf dieser Konfiguration nicht aktiv."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(key, ivInvoice(31));
}

TEST_F(InvoiceTemplatePickerDb, TheClientListsInvoiceFromTemplateCopiesThePickedTemplateForTheClient)
{
    KLGrantRightsForTest({invoicetreerights::PricesVisible, invoicetreerights::VisibleAll, invoicetreerights::View,
                          invoicetreerights::Edit, invoicetreerights::Create});
    // Both hooks are emptied first, so finding them set afterwards proves that the install call
    // did it.
    const auto savedPick = KLInvoiceTemplatePickHook().set({});
    const auto savedClient = KLClientInvoiceFromTemplateHook().set({});
    KLInstallInvoiceTemplatePicker();
    ASSERT_TRUE(KLInvoiceTemplatePickHook().get());
    const TKLClientFromTemplateOpener fromTemplate = KLClientInvoiceFromTemplateHook().get();
    ASSERT_TRUE(fromTemplate);

    QString opened;
    whenModalOf<TFrmQVKLPickerInvoiceTemplate>([&, this](TFrmQVKLPickerInvoiceTemplate *picker) {
        picker->vtvInvoices->SetSelectedInvoice_Nr(ivInvoice(30));
        picker->btnOk->click();
        // Queued from within the picker's action, right after OK, because the invoice dialog opens
        // only once the picker has closed.
        whenModalOf<TfrmInvoiceEdit>([&, this](TfrmInvoiceEdit *edit) {
            opened = edit->Invoice().fields.invoice_nr;
            // Queued before reject(), which raises the question about the new invoice.
            notifier->answers = {102};   // a new invoice: discard it
            edit->reject();
        });
    });
    EXPECT_FALSE(fromTemplate(nullptr, ivClient(3)));   // the dialog was cancelled
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_NE(opened, ivInvoice(30));
    const StatementLogSection section("fixture");
    // The row is still there after the dialog was discarded, so the copy was stored before editing
    // began. It has its own key, the name with " - Kopie" added and istemplate 0, which makes it
    // an ordinary invoice.
    auto q = KLDBOpenSQLParams(QStringLiteral("select invoicename, istemplate from invoices where invoice_nr = :k"),
                               {{QStringLiteral("k"), opened}}, true, main);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Heizung - Kopie"));
    EXPECT_EQ(q->Fields(1).AsInteger(), 0);

    KLInvoiceTemplatePickHook().set(savedPick);
    KLClientInvoiceFromTemplateHook().set(savedClient);
}

} // namespace
} // namespace kl::test
