// The client list's commands on a database, on 10.06.2026: deleting the
// selected clients (the one whose projects the user keeps stays listed, a
// refused one too, the row after the last one handled is focused), the main
// contact of the selected clients, the filter buttons on a filter toolbar of
// their own, the commands whose dialogs other parts fill in, the telephony's
// broadcasts (a new state, a number to search, a client to jump to) and the
// printed list in list order.

#include "clientstree.h"

#include "clientstree_testdb.h"

#include "clientprint.h"
#include "clientstreeopeners.h"
#include "kl_refusingtrigger.h"
#include "kl_reportengine.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"
#include "kl_treeitemchanged.h"
#include "klfuncscti.h"
#include "klitemchanged.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test::clientstree {
namespace {

// SetUp adds this right to kCtRights when it signs in, so each test of this fixture runs with it.
const QString kDeleteRight = QStringLiteral("{6454AEBD-656C-4E3E-A230-A1E41D594112}");
const QString kBrandtContact = QStringLiteral("{86D50000-0000-4000-8000-000000000011}");

// Gives each test its own signed-in tree, initialised but not yet read. Brandt starts with two
// projects and one contact. A test sets its own options, columns or toolbars first and then calls
// Read(); until then no client rows should be expected.
class ClientsTreeCommands : public ClientsTreeDbTest {
protected:
    ClientsTreeCommands() : ClientsTreeDbTest(QStringLiteral("ClientsTreeCommands"), localAt(2026, 6, 10, 12, 0)) {}

    void SetUp() override
    {
        ClientsTreeDbTest::SetUp();
        // A skip or a fatal failure in the base only ends the base's SetUp, not this one. Without
        // this check the inserts below would run although the database was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInWith(kCtRights + QStringList{kDeleteRight});
        KLSysConfiguration()->ProjectsDeleteAskForCode = false;
        // Two projects, "Filiale 1" and "Filiale 2", hang on Brandt. They are the reason the
        // deletion test gets a second question, for that client only.
        for (int p = 0; p < 2; ++p)
            exec(QStringLiteral("insert into projects (project_nr, client_nr, projectname) values (?, ?, ?)"),
                 {QStringLiteral("{86D60000-0000-4000-8000-00000000000%1}").arg(p + 1), kCtBrandt,
                  QStringLiteral("Filiale %1").arg(p + 1)});
        // The phone number 04055512 comes back in the broadcast test, where a search for it has to
        // list Brandt, and first name and surname come back as the main contact's text. Changing
        // this row means changing those expectations too.
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, name, firstname, salutation, "
                            "phone1, active, lastchange) values (?, ?, 0, 'Brandt', 'Berta', 3, '04055512', 1, :utcnow)"),
             {kBrandtContact, kCtBrandt});
        tree = std::make_unique<TqvKLTreeClients>();
        tree->resize(900, 400);
        // Multi-selection is added to the options already set and has to be in place for select(),
        // which marks several rows at once.
        tree->SetOptionsExt(tree->OptionsExt() + TqvKLTreeClientsOptionsExt{kloeclMultiSelect});
        tree->Initialize(0);
        // Tests address the notifier's messages by index and count, so whatever the preparation
        // left there has to go first.
        notifier->messages.clear();
    }
    void TearDown() override
    {
        // The tree has to go while the base's database is still there. Left to the fixture's
        // destructor, it would be destroyed only after the base's TearDown. After an early return
        // from SetUp the pointer is null and reset() does nothing.
        tree.reset();
        ClientsTreeDbTest::TearDown();
    }

    // Walks the whole tree in list order and keeps client rows only, so group rows don't disturb a
    // comparison. In a grouped list a client appears once for each group it stands in.
    QStringList names() const
    {
        QStringList rows;
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            if (const TClientRec *rec = TqvKLTreeClients::Rec(node); rec && rec->Nodetype == ntclClient)
                rows << rec->clientname;
        return rows;
    }
    // Replaces the selection by the given clients and focuses the first of them. The list must not
    // be empty, because front() is taken from it. A client that isn't listed ends this helper with
    // a fatal failure, but the calling test goes on.
    void select(const QStringList &clients)
    {
        tree->ClearSelection();
        for (const QString &client : clients) {
            PVirtualNode node = tree->FindByNr(client);
            ASSERT_NE(node, nullptr) << client.toStdString();
            tree->SetSelected(node, true);
        }
        tree->SetFocusedNode(tree->FindByNr(clients.front()));
    }
    // An empty string means that the tree has no selected record, so a comparison with a name
    // fails cleanly instead of reading through a null pointer.
    QString focusedName() const
    {
        const TClientRec *rec = tree->SelectedData();
        return rec ? rec->clientname : QString();
    }
    // Deleting a client only stamps storniert, so the row count alone would prove nothing. The
    // result is 1 for a client still in force and 0 for one that is stamped or doesn't exist.
    int live(const QString &client)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from clients where client_nr = :k and storniert is null"),
                                   {{QStringLiteral("k"), client}}, true);
        return q->Fields(0).AsInteger();
    }

    std::unique_ptr<TqvKLTreeClients> tree;
};

// Runs two deletions one after the other on the same list: first one client is kept by the user's
// answer, then one by the server. The second part works on the three rows the first one leaves.
TEST_F(ClientsTreeCommands, DeletingKeepsTheClientWhoseProjectsStayAndFocusesTheRowAfterTheLastOne)
{
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(names(), (QStringList{QStringLiteral("Abele Maschinenbau"), QStringLiteral("Bäckerei Brandt"),
                                    QStringLiteral("Christiansen Logistik"), QStringLiteral("Dörfler Elektro"),
                                    QStringLiteral("O'Brien & Söhne")}));
    select({kCtAbele, kCtBrandt, kCtChristiansen});
    // The answers are used up in the order of the questions: mrYes for deleting the three clients,
    // mrNo for Brandt's projects. Abele and Christiansen have no question of their own, which the
    // count of two messages confirms.
    notifier->answers = {mrYes, mrNo};
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcclDelete)) << "Brandt stays: not every client went";
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 3 Kunden wirklich löschen?"));
    EXPECT_TRUE(notifier->messages[1].text.contains(QStringLiteral("\"Bäckerei Brandt\"")));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bäckerei Brandt"), QStringLiteral("Dörfler Elektro"),
                                    QStringLiteral("O'Brien & Söhne")}));
    // Christiansen was the last one handled, so the focus goes to Dörfler, the row below it, and
    // not to Brandt, which was selected too and is still listed.
    EXPECT_EQ(focusedName(), QStringLiteral("Dörfler Elektro"));
    // The selection of three is gone as well: Brandt stays in the list without staying selected.
    EXPECT_EQ(tree->SelectedClientsCount(), 1);
    EXPECT_EQ(live(kCtAbele), 0);
    EXPECT_EQ(live(kCtBrandt), 1);

    // a client the server refuses stays listed and in the database, the other goes
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_doerfler"), QStringLiteral("clients"),
                                   QStringLiteral("update"), QStringLiteral("new.client_nr = '%1'").arg(kCtDoerfler)};
    // Deleting a client is an update of its row, so a trigger that refuses updates for Dörfler's
    // number makes just this one deletion fail on the server.
    ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, true).isEmpty());
    main->Close();
    ASSERT_NO_THROW(main->Open());
    select({kCtDoerfler, kCtOBrien});
    // One answer is enough here, since neither of the two clients has projects to ask about.
    notifier->answers = {mrYes};
    // False reports that not all of the selected clients went. The refusal of one doesn't hold
    // back the other: O'Brien is deleted all the same.
    EXPECT_FALSE(tree->ExecuteActionDelete(QString()));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bäckerei Brandt"), QStringLiteral("Dörfler Elektro")}));
    EXPECT_EQ(live(kCtDoerfler), 1);
    EXPECT_EQ(live(kCtOBrien), 0);
    // nothing after the last one: the last row is focused
    EXPECT_EQ(focusedName(), QStringLiteral("Dörfler Elektro"));
    // The refusal reaches the user as a message, so the client doesn't stay listed without an
    // explanation.
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(ClientsTreeCommands, TheMainContactGoesToTheSelectedRowsAndEmptySlotsOpenNothing)
{
    // The contact name is added to the default columns before the list is read, so that the check
    // below can take its text from the row.
    tree->SetColumnsAvailable(KLClientDefaultColumns + TqvKLTreeClientsColumns{klclContactname});
    ASSERT_TRUE(tree->Read());
    select({kCtBrandt});
    // The contact's key travels in the command's last argument. The row shows the new contact
    // without another Read(): "Berta" and "Brandt" become "B. Brandt".
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclSetMaincontact, QString(), kBrandtContact));
    EXPECT_EQ(tree->NodeText(tree->FindByNr(kCtBrandt), int(klclContactname)), QStringLiteral("B. Brandt"));
    // A key that is no GUID is turned down with false.
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcclSetMaincontact, QString(), QStringLiteral("'--")));

    // the note and quote dialogs through their slots, with the focused client
    QStringList opened;
    // set() hands back the opener that was there before. It has to be kept, because the hooks are
    // shared by the whole program and this lambda refers to a list that lives only in this test.
    const TKLClientNoteOpener savedNote = KLClientNoteOpenerHook().set([&](QWidget *, const QString &client) {
        opened << QStringLiteral("note ") + client;
        return true;
    });
    // The two flags are written as 1 or 0, so the recorded text tells which variant of the command
    // was chosen: the date range gives "1 0", the open project items give "0 1".
    const TKLClientInvoiceOpener savedInvoice = KLClientInvoiceOpenerHook().set(
        [&](QWidget *, QString &, const QString &client, bool dateRange, bool projectItems) {
            opened << QStringLiteral("invoice %1 %2 %3").arg(client).arg(dateRange).arg(projectItems);
            return false;
        });
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclWriteNote));
    tree->ExecutePopupmenuCommand(pmcclWriteInvoiceDateRange);
    tree->ExecutePopupmenuCommand(pmcclWriteInvoiceOpenProjectItems);
    // Both hooks get their former openers back before the results are compared, so a failing
    // comparison can't leave the lambdas behind.
    KLClientNoteOpenerHook().set(savedNote);
    KLClientInvoiceOpenerHook().set(savedInvoice);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("note ") + kCtBrandt,
                                   QStringLiteral("invoice %1 1 0").arg(kCtBrandt),
                                   QStringLiteral("invoice %1 0 1").arg(kCtBrandt)}));
    // "Anrufen": without a line the number goes to the computer's telephone handler
    QStringList dialled;
    const TKLCTIOpenTelUrlHook savedTel = KLCTIOpenTelUrlHook().set([&](const QString &url) {
        dialled << url;
        return true;
    });
    // The argument is the number and the contact's key joined by a semicolon. With
    // "04055512;{...}" the number is dialled; with nothing before the semicolon the command
    // returns false and dials nothing, so one entry is expected in all.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclPhoneCall, QString(), QStringLiteral("04055512;") + kBrandtContact));
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcclPhoneCall, QString(), QStringLiteral(";") + kBrandtContact));
    KLCTIOpenTelUrlHook().set(savedTel);
    ASSERT_EQ(dialled.size(), 1);
    EXPECT_TRUE(dialled[0].startsWith(QStringLiteral("tel:"))) << dialled[0].toStdString();
    EXPECT_TRUE(dialled[0].contains(QStringLiteral("04055512"))) << dialled[0].toStdString();
    // an empty slot: nothing, logged once
    const TKLClientFromTemplateOpener savedQuotes = KLClientQuoteFromTemplateHook().set({});
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcclWriteQuoteFromTemplate));
    // The former opener is put back for the tests that follow in the same process.
    KLClientQuoteFromTemplateHook().set(savedQuotes);
    EXPECT_TRUE(tree->CommandsLogged().contains(int(pmcclWriteQuoteFromTemplate)));
}

// With a second toolbar set, the filter and grouping buttons have to move there completely, while
// the other commands stay on the main one.
TEST_F(ClientsTreeCommands, AFilterToolbarOfItsOwnTakesTheFilterButtons)
{
    QToolBar main;
    QToolBar filter;
    tree->SetToolbar(&main);
    tree->SetToolbarFilter(&filter);
    // The buttons for currency and status are asked for through these options, which have to be
    // set before CreateToolbar() builds the bars.
    tree->SetOptionsExt(tree->OptionsExt() + TqvKLTreeClientsOptionsExt{kloeclShowFilterCurrency, kloeclShowFilterStatus});
    tree->CreateToolbar();
    ASSERT_TRUE(tree->Read());
    for (const int tag : {int(pmcclFilterCurrencyOpenPopupMenu), int(pmcclFilterDateOpenPopupmenu),
                          int(pmcclFilterStatusOpenPopupmenu), int(pmcclGroupByOpenPopupmenu)}) {
        // Both halves are needed: a button found on the filter bar could still have a twin on the
        // main bar.
        EXPECT_NE(GetToolbuttonByTag(&filter, tag), nullptr) << tag;
        EXPECT_EQ(GetToolbuttonByTag(&main, tag), nullptr) << tag;
    }
    // The separator belongs to the filter buttons; left on the main bar it would divide nothing.
    for (QAction *a : main.actions())
        EXPECT_NE(a->objectName(), QStringLiteral("sepFilter"));
    EXPECT_NE(GetToolbuttonByTag(&main, int(pmcclNew)), nullptr);
    // without "Preise sichtbar" no invoice or quote button, whatever the modules
    KLSysConfiguration()->ModuleActiveInvoice = true;
    // The module setting was changed after the toolbar was built, so the buttons' state has to be
    // worked out again before it is checked.
    tree->DisplayStatus();
    for (const int tag : {int(pmcclWriteInvoiceOpenPopupMenu), int(pmcclWriteQuoteOpenPopupMenu)}) {
        TToolbuttonExtended *button = GetToolbuttonByTag(&main, tag);
        // The button must exist and be hidden. Without the null check a missing button couldn't be
        // told from an invisible one.
        ASSERT_NE(button, nullptr) << tag;
        EXPECT_FALSE(IsToolbuttonVisible(&main, tag)) << tag;
    }
    // The configuration is shared by the process, so the module is switched off again for later
    // tests.
    KLSysConfiguration()->ModuleActiveInvoice = false;
}

TEST_F(ClientsTreeCommands, TheStatusButtonOffersTheStatesAndAChosenOneNarrowsTheList)
{
    QToolBar main;
    tree->SetToolbar(&main);
    tree->SetOptionsExt(tree->OptionsExt() + TqvKLTreeClientsOptionsExt{kloeclShowFilterStatus});
    tree->CreateToolbar();
    // This invoice makes O'Brien the one client that the state "Mit offenen Rechnungen" can find.
    exec(QStringLiteral("insert into invoices (invoice_nr, client_nr, invoicenumber, invoicename, lastchange) values "
                        "(?, ?, 'RE-1', 'Offen', :utcnow)"),
         {QStringLiteral("{86D70000-0000-4000-8000-000000000001}"), kCtOBrien});
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(tree->Count(), 5);   // the inactive Dörfler is listed too
    TToolbuttonExtended *button = GetToolbuttonByTag(&main, int(pmcclFilterStatusOpenPopupmenu));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    // Picks a menu entry as a user would, without opening the menu. Emitting aboutToShow by hand
    // gives the menu the chance to prepare its entries first. Captions are compared without the
    // mnemonic's "&", and false means that no entry has this caption.
    const auto choose = [&](const QString &caption) {
        Q_EMIT button->menu()->aboutToShow();
        for (QAction *a : button->menu()->actions())
            if (a->text().remove(u'&') == caption) {
                // trigger() does nothing on a disabled action, so a greyed entry would otherwise
                // show up only as a puzzling list later on.
                EXPECT_TRUE(a->isEnabled()) << caption.toStdString();
                a->trigger();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(choose(QStringLiteral("Mit offenen Rechnungen")));
    EXPECT_EQ(names(), QStringList{QStringLiteral("O'Brien & Söhne")});
    EXPECT_EQ(tree->Filter().FilterState, klfsclOpenInvoices);
    // the menu ticks the state in force
    Q_EMIT button->menu()->aboutToShow();
    QStringList ticked;
    for (QAction *a : button->menu()->actions())
        if (a->isChecked())
            ticked << a->text();
    // Exactly one tick is expected: the states exclude each other, so the entry in force must be
    // the only one marked.
    EXPECT_EQ(ticked, QStringList{QStringLiteral("Mit offenen Rechnungen")});
    ASSERT_TRUE(choose(QStringLiteral("Inaktive")));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Dörfler Elektro")});
    // Going from "Inaktive" back to all five rows shows that the state filter is lifted and not
    // added to the one before.
    ASSERT_TRUE(choose(QStringLiteral("Alle anzeigen")));
    EXPECT_EQ(tree->Count(), 5);
}

TEST_F(ClientsTreeCommands, TheTelephonysBroadcastsRefreshSearchAndJump)
{
    tree->show();
    QApplication::processEvents();
    ASSERT_TRUE(tree->Read());
    // The broadcasts below reach the tree through this host, which is in place only for the length
    // of this test.
    ScopedKLItemChangedHost host(std::make_shared<TKLDesktopItemChangedHost>());
    int refreshed = 0;
    // Counts the signal over the whole test, so that the later check can prove that neither the
    // searches nor the jump raised it.
    QObject::connect(tree.get(), &TqvKLTreeClients::OnTelephonyStateChanged, [&] { ++refreshed; });

    KLItemChanged(klitCTIRefreshStatus, klicsNone, QString());
    EXPECT_EQ(refreshed, 1);
    // a number to search: the phone filter with it, read again
    KLItemChanged(klitClientManagerPhoneFilter, klicsNone, QString(), QStringLiteral("04055512"));
    EXPECT_EQ(tree->Filter().FilterSearchField, klsfPhone);
    EXPECT_EQ(tree->FilterText(), QStringLiteral("04055512"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bäckerei Brandt")}));
    // an empty number changes nothing
    KLItemChanged(klitClientManagerPhoneFilter, klicsNone, QString(), QStringLiteral("  "));
    // Two blanks count as an empty number, so the earlier search stays in force instead of being
    // replaced by one that would match everything or nothing.
    EXPECT_EQ(tree->FilterText(), QStringLiteral("04055512"));
    // a jump to a client the search hides: the list without the search text, the client selected
    KLItemChanged(klitClientManagerGoto, klicsNone, kCtOBrien);
    EXPECT_EQ(focusedName(), QStringLiteral("O'Brien & Söhne"));
    EXPECT_TRUE(tree->FilterText().isEmpty());
    EXPECT_EQ(tree->Count(), 5);
    EXPECT_EQ(refreshed, 1) << "only the state change tells the host";

    // odd numbers and keys: no statement error, nothing found, nothing selected
    notifier->messages.clear();
    // The first number mixes a quote, a semicolon, braces and the wildcards % and _, all of which
    // mean something in SQL. The second is 10001 characters long and ends in a quote. Both must be
    // searched for as plain text.
    for (const QString &number : {QStringLiteral("0'40; {x} 50%_"), QString(QString(10000, u'9') + QStringLiteral("'"))}) {
        KLItemChanged(klitClientManagerPhoneFilter, klicsNone, QString(), number);
        EXPECT_EQ(tree->Count(), 0) << number.left(20).toStdString();
    }
    // A statement the server rejects would also leave the list empty, so the zero rows above count
    // only together with the absence of messages.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->messages.value(0).text.toStdString();
    // Jumping to a client that can't be found must not bring up another one; the list still has no
    // rows afterwards.
    KLItemChanged(klitClientManagerGoto, klicsNone, QStringLiteral("' or 1=1 --"));
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_FALSE(tree->DeleteByNr(QStringLiteral("' or 1=1 --"), false));
    EXPECT_FALSE(tree->DeleteByNr(QString(), false));
}

// Compares the printed rows with the tree itself, first ungrouped and descending, then grouped by
// category. The print must follow the order on screen, not one of its own from the database.
TEST_F(ClientsTreeCommands, ThePrintedListHoldsTheShownColumnsOfTheRowsInListOrder)
{
    // ungrouped: the names as listed, descending by name
    ASSERT_TRUE(tree->Read());
    tree->SetSortDirection(Qt::DescendingOrder);
    tree->Sort();
    // The printed set names its fields "COL" plus the column's number, so the field is looked up
    // by that name instead of by position, which depends on the columns shown.
    const auto namesOf = [](const std::shared_ptr<TKLExportRows> &set) {
        QStringList read;
        const int name = set->FindField(QStringLiteral("COL%1").arg(int(klclClientname)));
        for (set->First(); !set->Eof(); set->Next())
            read << set->AsString(name);
        return read;
    };
    EXPECT_EQ(namesOf(tree->PrintRows(tree->PrintColumns())),
              (QStringList{QStringLiteral("O'Brien & Söhne"), QStringLiteral("Dörfler Elektro"),
                           QStringLiteral("Christiansen Logistik"), QStringLiteral("Bäckerei Brandt"),
                           QStringLiteral("Abele Maschinenbau")}));
    tree->SetSortDirection(Qt::AscendingOrder);
    ASSERT_TRUE(tree->ExecutePopupmenuCommand(pmcclGroupByClientCategory));
    QStringList groups;
    for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
        if (const TClientRec *rec = TqvKLTreeClients::Rec(node); rec && rec->Nodetype == ntclMastergroup)
            groups << rec->groupbytext;
    // Guards the part below: without group rows the comparison would still pass, with an empty
    // group on both sides.
    ASSERT_FALSE(groups.isEmpty());

    TKLReportOptions captured;
    int printed = 0;
    // Stands in for the options dialog and confirms it by returning true. The options are copied
    // out because BuildPrintReport() is called with them further down.
    tree->ReportOptionsOpener = [&](QWidget *, const QString &name, TKLReportOptions &options) {
        EXPECT_EQ(name, QStringLiteral("Clients"));
        captured = options;
        return true;
    };
    // Takes the place of the print dialog, so nothing is sent to a printer. The counter shows that
    // the command got this far exactly once.
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &, const TKLPrintOptions &options) {
        EXPECT_EQ(options.reporttitle, QStringLiteral("Kunden"));
        ++printed;
        return true;
    };
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclPrint));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(captured.reporttitle, QStringLiteral("Kunden"));

    // what the report reads: one row per listed client row, under its group, in list order
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(tree->BuildPrintReport(engine, captured, &error)) << error.toStdString();
    QStringList expected;
    for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
        if (const TClientRec *rec = TqvKLTreeClients::Rec(node); rec && rec->Nodetype == ntclClient) {
            // The group is the parent row's record. For a client at the top level it is null,
            // which gives an empty group text instead of a crash.
            const TClientRec *group = TqvKLTreeClients::Rec(tree->NodeParent(node));
            expected << (group ? group->groupbytext : QString()) + u'|' + rec->clientname;
        }
    const std::shared_ptr<TKLExportRows> set = tree->PrintRows(tree->PrintColumns());
    const int name = set->FindField(QStringLiteral("COL%1").arg(int(klclClientname)));
    // A negative index would mean that the name column is missing from the printed set, and every
    // row read below would be wrong.
    ASSERT_GE(name, 0);
    QStringList read;
    // Field 0 holds the group's text, so each entry reads "group|client" just like the expected
    // ones taken from the tree.
    for (set->First(); !set->Eof(); set->Next())
        read << set->AsString(0) + u'|' + set->AsString(name);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.filter(QStringLiteral("Bäckerei Brandt")).size(), 2) << "under both of its categories";
    // the print of an empty list tells there is nothing to print
    tree->Clear();
    notifier->messages.clear();
    // Print() has to stop with false and a single message before any dialog is opened.
    EXPECT_FALSE(tree->Print(QString(), true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Datenmenge"));
}

TEST_F(ClientsTreeCommands, EveryDropDownOpensByMouseAndKey)
{
    // The form owns both toolbars, which is why they are created with new and never deleted here.
    QWidget form;
    auto *main = new QToolBar(&form);
    auto *filter = new QToolBar(&form);
    tree->SetToolbar(main);
    tree->SetToolbarFilter(filter);
    tree->CreateToolbar();
    ASSERT_TRUE(tree->Read());
    // Clicks and keys need toolbars that are really on screen, so the form is shown before the
    // buttons are tried.
    showStacked(&form, {main, filter}, QSize(1400, 200));
    expectViewsMenuOpensEveryWay(GetToolbuttonByTag(main, kKLTreeViewsButtonTag), "Kunden");
    expectEveryDropDownOpens({main, filter}, "Kunden", 4);
}

} // namespace
} // namespace kl::test::clientstree
