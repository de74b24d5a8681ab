// The pages of the client dialog on a test database (Wed 10.06.2026 10:00),
// with the invoice list registered as the list of "Rechnungen" as the
// desktop registers it: a new client with the number 0 stays on "Kontakte"
// after the save question, a stored client reopens on its stored page and
// lists its own invoices only, read-only, and pages without a registered
// list are not shown.
//
// The database: Anna (signed in); the clients "ACME" (no. 7, three invoices,
// one of them cancelled, one on its project "Wartung") and "Beta" (no. 8, one
// invoice), each with a contact.

#include "clientdialog.h"

#include "contactdetailstree.h"
#include "contactdialog.h"

#include "invoicelisttree.h"
#include "kl_clientpagetrees.h"
#include "kl_pickdate.h"
#include "kl_searchpicker.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "klcustomtree.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "kl_waituntil.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kCpAnna = QStringLiteral("{C9100000-0000-4000-8000-000000000001}");
const QString kCpAcme = QStringLiteral("{C9100000-0000-4000-8000-000000000011}");
const QString kCpBeta = QStringLiteral("{C9100000-0000-4000-8000-000000000012}");
const QString kCpProject = QStringLiteral("{C9100000-0000-4000-8000-000000000021}");

// The contact of a client: the client's key beginning "{C92" instead of "{C91".
QString contactOf(const QString &client) { return QString(client).replace(QStringLiteral("{C91"), QStringLiteral("{C92")); }

QString invoiceKey(int n) { return QStringLiteral("{C9100000-0000-4000-8000-0000000001%1}").arg(n, 2, 10, QLatin1Char('0')); }

void clickTab(QTabBar *tabs, int index)
{
    const QPoint at = tabs->tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tabs, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(tabs, &release);
}

class ClientDialogPagesUi : public PinnedFixtureDbTest {
protected:
    ClientDialogPagesUi() : PinnedFixtureDbTest(QStringLiteral("ClientDialogPagesUi"), localAt(2026, 6, 10, 10, 0)) {}

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kCpAnna});
        for (const auto &[key, name, id] : {std::tuple{kCpAcme, "ACME", 7}, std::tuple{kCpBeta, "Beta", 8}}) {
            exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                                "billingunit, lastchange) values (?, ?, ?, 1031, 0, 60, :utcnow)"),
                 {key, QString::fromLatin1(name), id});
            exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name) values (?, ?, 'Albers')"),
                 {contactOf(key), key});
        }
        exec(QStringLiteral("insert into projects (project_nr, projectname, parent_project_nr, client_nr, lastchange) "
                            "values (?, 'Wartung', ?, ?, :utcnow)"),
             {kCpProject, kCpProject, kCpAcme});
        struct Invoice {
            int n;
            const QString &client;
            bool cancelled;
        };
        for (const Invoice &i : {Invoice{1, kCpAcme, false}, Invoice{2, kCpAcme, false}, Invoice{3, kCpAcme, true},
                                 Invoice{4, kCpBeta, false}})
            exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, contact_nr, "
                                "project_nr, invoicedate, date_canceled, total, vat, currency_lcid, istemplate, "
                                "creator_nr) values (?, ?, 'Wartung', ?, ?, ?, ?, ?, 100, 19, 1031, 0, ?)"),
                 {invoiceKey(i.n), QStringLiteral("R-%1").arg(i.n), i.client, contactOf(i.client),
                  i.n == 2 ? kCpProject : QString::fromUtf16(u"{00000000-0000-0000-0000-000000000000}"),
                  localAt(2026, 6, i.n),
                  i.cancelled ? QVariant(localAt(2026, 6, 8)) : QVariant(QMetaType(QMetaType::QDateTime)), kCpAnna});
        return !HasFailure();
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kCpAnna, 2);
        KLGrantRightsForTest({clientdialogrights::ClientView, clientdialogrights::ClientEdit,
                              clientdialogrights::ClientNew, clientdialogrights::PricesVisible,
                              clientpagerights::ContactsView, clientpagerights::InvoicesView,
                              clientpagerights::QuotesView, invoicetreerights::VisibleAll, contactrights::Edit});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        KLSysConfiguration()->ModuleActiveClients = true;
        KLSysConfiguration()->ModuleActiveInvoice = true;
        // the invoice list alone is registered
        KLClientPageTrees() = TKLClientPageTrees();
        KLInstallClientPageInvoices();
        KLInstallClientPageContacts();
        notifier->messages.clear();
    }

    // A value of the row under key :k, read back by the test itself.
    QString storedValue(const QString &sql, const QString &key)
    {
        const StatementLogSection section("fixture");
        return KLModelFirstValue(main, sql, {{QStringLiteral("k"), key}});
    }

    void TearDown() override
    {
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    std::unique_ptr<TfrmClientEdit> shown(const QString &key)
    {
        auto form = std::make_unique<TfrmClientEdit>(nullptr);
        if (key.isEmpty()) {
            QString fresh;
            form->InitNewClient(fresh);
        } else {
            EXPECT_TRUE(form->LoadClient(key));
        }
        form->show();
        QApplication::processEvents();
        return form;
    }

    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    ScopedKLClientPageTrees savedTrees;
};

// A new client opens on "Kontakte"; with the number 0 a click on
// "Rechnungen" asks the save question, Yes shows the number message, nothing
// is written and the page stays.
TEST_F(ClientDialogPagesUi, ANewClientWithNumberZeroStaysOnKontakte)
{
    KLClientDialogStorePage(klcpInvoices);
    auto form = shown(QString());
    EXPECT_EQ(form->pc->currentIndex(), int(klcpContacts));
    const QString key = form->Client().fields.client_nr;
    // the pages wait for a name and a number
    form->edClientname->clear();
    EXPECT_FALSE(form->pc->isEnabled());
    form->edClientname->setText(QStringLiteral("Nullkunde"));
    form->edClientid->clear();
    EXPECT_FALSE(form->pc->isEnabled());
    form->edClientid->setText(QStringLiteral("0"));
    ASSERT_TRUE(form->pc->isEnabled());

    notifier->answers = {mrYes};
    clickTab(form->pc->tabBar(), klcpInvoices);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(notifier->messages.at(1).text, QStringLiteral("Kundennummern <= 0 sind nicht zulässig."));
    EXPECT_EQ(form->pc->currentIndex(), int(klcpContacts));
    EXPECT_EQ(form->PageList(klcpInvoices), nullptr);
    EXPECT_EQ(storedValue(QStringLiteral("select count(*) from clients where client_nr = :k"), key),
              QStringLiteral("0"));
}

// A stored client opens on the page stored under "ActivePageIndex": the
// invoice list reads once the page is shown, with ACME's live invoices only
// (not the cancelled one, not Beta's), read-only;
// a filter of the page reads it again; closing keeps the page.
TEST_F(ClientDialogPagesUi, AStoredClientReopensOnItsPageWithItsInvoicesOnly)
{
    KLClientDialogStorePage(klcpInvoices);
    auto form = shown(kCpAcme);
    EXPECT_EQ(form->pc->currentIndex(), int(klcpInvoices));
    ASSERT_TRUE(KLTestWaitUntil([&] { return form->PageReadCount(klcpInvoices) == 1; }));
    auto *tree = qobject_cast<TqvKLTreeInvoices *>(form->PageList(klcpInvoices));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->ReadOnly());
    EXPECT_EQ(tree->MasterClient_Nr(), kCpAcme);
    EXPECT_EQ(tree->TreeGUID(), QStringLiteral("{734BB7A8-F9EE-4DAF-89D0-E5D5ADBDF244}"));
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(tree->FindByNr(invoiceKey(n)) != nullptr, n <= 2);
    }

    // "Bezahlte": none of ACME's invoices is paid
    const TfrmClientEdit::TPageSearch &search = form->PageSearch(klcpInvoices);
    ASSERT_NE(search.state, nullptr);
    search.state->setCurrentIndex(3);
    EXPECT_EQ(form->PageReadCount(klcpInvoices), 2);
    EXPECT_EQ(tree->FindByNr(invoiceKey(1)), nullptr);
    // the project filter offers ACME's project and takes it as master project
    search.state->setCurrentIndex(0);
    ASSERT_NE(search.project, nullptr);
    ASSERT_EQ(search.project->count(), 2);
    EXPECT_EQ(search.project->itemText(0), QStringLiteral("< Alle Projekte >"));
    search.project->setCurrentIndex(1);
    EXPECT_EQ(tree->MasterProject_Nr(), kCpProject);
    EXPECT_EQ(tree->FindByNr(invoiceKey(1)), nullptr);
    EXPECT_NE(tree->FindByNr(invoiceKey(2)), nullptr);
    search.project->setCurrentIndex(0);
    // the page's fields follow the list's own period and state commands
    QString text;
    ASSERT_NE(search.from, nullptr);
    EXPECT_EQ(search.from->Date(), TDateTime(0));
    tree->ExecutePopupmenuCommand(pmciFilterDateThisMonth, QString(), text);
    EXPECT_EQ(search.from->Date(), TDateTime::fromQDate(QDate(2026, 6, 1)));
    EXPECT_EQ(search.till->Date(), TDateTime::fromQDate(QDate(2026, 6, 30)));
    tree->ExecutePopupmenuCommand(pmciFilterStatusPayed, QString(), text);
    EXPECT_EQ(search.state->currentIndex(), 3);
    tree->ExecutePopupmenuCommand(pmciFilterStatusShowAll, QString(), text);
    tree->ExecutePopupmenuCommand(pmciFilterDateAll, QString(), text);
    EXPECT_EQ(search.from->Date(), TDateTime(0));
    EXPECT_EQ(search.state->currentIndex(), 0);
    // F5 reads the page again
    const int before = form->PageReadCount(klcpInvoices);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    form->activateWindow();
    ASSERT_TRUE(KLTestWaitUntil([&] { return form->isActiveWindow(); }));
    QApplication::sendEvent(tree, &f5);
    EXPECT_EQ(form->PageReadCount(klcpInvoices), before + 1);
    // a search text with quotes and braces reads without an error
    for (const QString &text : {QStringLiteral("R-1' or '1'='1 %_"), QStringLiteral("{R-1}\\"), QString(10000, u'x')}) {
        SCOPED_TRACE(text.left(20).toStdString());
        const int reads = form->PageReadCount(klcpInvoices);
        search.search->SetSearchtext(text);
        form->RefreshActivePage();
        EXPECT_EQ(form->PageReadCount(klcpInvoices), reads + 1);
        EXPECT_EQ(tree->FindByNr(invoiceKey(1)), nullptr);
    }
    EXPECT_TRUE(std::none_of(notifier->messages.begin(), notifier->messages.end(),
                             [](const auto &m) { return m.caption == QStringLiteral("Datenbankfehler"); }));
    // the exact number finds its invoice
    search.search->SetSearchtext(QStringLiteral("R-2"));
    form->RefreshActivePage();
    EXPECT_NE(tree->FindByNr(invoiceKey(2)), nullptr);
    EXPECT_EQ(tree->FindByNr(invoiceKey(1)), nullptr);

    search.state->setCurrentIndex(2);
    clickTab(form->pc->tabBar(), klcpGeneral);
    EXPECT_EQ(form->pc->currentIndex(), int(klcpGeneral));
    form->close();
    EXPECT_EQ(KLClientDialogStoredPage(), int(klcpGeneral));
    EXPECT_EQ(KLClientDialogStoredStateIndex(klcpInvoices), 2);

    // "Schließen" rejects the dialog without a close event; the page is kept when it goes
    auto again = shown(kCpAcme);
    EXPECT_EQ(again->pc->currentIndex(), int(klcpGeneral));
    EXPECT_EQ(again->PageSearch(klcpInvoices).state->currentIndex(), 2);
    clickTab(again->pc->tabBar(), klcpContacts);
    again->btnCancel->click();
    again.reset();
    EXPECT_EQ(KLClientDialogStoredPage(), int(klcpContacts));
}

// Pages whose list is not registered are not shown, whatever the rights and
// modules; a stored page that is not shown falls back to the first page shown.
TEST_F(ClientDialogPagesUi, APageWithoutARegisteredListIsNotShown)
{
    struct Case {
        const char *trace;
        bool invoicesRegistered;
        int opensOn;
    };
    for (const Case &c : {Case{"invoices registered", true, klcpInvoices}, Case{"nothing registered", false, klcpContacts}}) {
        SCOPED_TRACE(c.trace);
        if (!c.invoicesRegistered)
            KLClientPageTrees().Unregister(klcpInvoices);
        KLClientDialogStorePage(klcpInvoices);
        auto form = shown(kCpAcme);
        EXPECT_EQ(form->pc->currentIndex(), c.opensOn);
        for (int p = 0; p < klcpPageCount; ++p) {
            SCOPED_TRACE(p);
            const bool expected = p == klcpContacts || p == klcpGeneral || p == klcpAdditional
                                  || (p == klcpInvoices && c.invoicesRegistered);
            EXPECT_EQ(form->pc->isTabVisible(p), expected);
            EXPECT_EQ(form->PagesVisible()[std::size_t(p)], expected);
        }
        // the quotes' right and module are there, their list is not
        EXPECT_FALSE(form->pc->isTabVisible(klcpQuotes));
    }
}

} // namespace
} // namespace kl::test

namespace kl::test {
namespace {

// "Neu" of the contact list on a new client: the client is saved first
// (with the save-only button), then the contact dialog opens for a new
// contact of that client; after its "&Speichern" the list lists the contact.
TEST_F(ClientDialogPagesUi, ANewContactOfTheListSavesTheNewClientFirst)
{
    auto form = shown(QString());
    ASSERT_EQ(form->pc->currentIndex(), int(klcpContacts));
    ASSERT_TRUE(KLTestWaitUntil([&] { return form->PageReadCount(klcpContacts) == 1; }));
    auto *tree = qobject_cast<TqvKLTreeContactDetails *>(form->PageList(klcpContacts));
    ASSERT_NE(tree, nullptr);
    const QString client = form->Client().fields.client_nr;
    form->edClientname->setText(QStringLiteral("Neukunde"));

    QString shownFor;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmContactEdit *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFor = dialog->edClientname->text();
        dialog->edLastname->setText(QStringLiteral("Öztürk"));
        dialog->btnOk->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the contact dialog stayed open";
            dialog->reject();
        }
    });
    QString key;
    EXPECT_TRUE(tree->ExecuteActionNew(key));
    EXPECT_EQ(KLModelFirstValue(main, QStringLiteral("select clientname from clients where client_nr = :k"),
                                {{QStringLiteral("k"), client}}),
              QStringLiteral("Neukunde"));
    EXPECT_EQ(shownFor, QStringLiteral("Neukunde"));
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(KLModelFirstValue(main, QStringLiteral("select client_nr from contacts where contact_nr = :k"),
                                {{QStringLiteral("k"), key}}).toUpper(),
              client.toUpper());
    EXPECT_EQ(tree->SelectedContact_Nr().toUpper(), key.toUpper());
}

} // namespace
} // namespace kl::test
