// The quote list's commands on the database of quotelist_testdb.h
// (10.06.2026): deleting three selected quotes asks once, removes their
// nodes and announces three deletions; accepting the declined quote asks its
// date, re-reads it as accepted and prints the order confirmation when asked
// to; a copy comes in processing with the next number, added and selected;
// a template comes from a quote by its name and a quote from a template,
// each opened in the dialog, an invoice and a project structure made from
// a quote through their dialogs; the export writes what the list read and
// opens the file; printing one selected quote asks nothing, two
// ask first; Ctrl+D on a group node does nothing; the toolbar and the
// context menu follow the rules.

#include "quotecommands.h"
#include "quotelisttree.h"

#include "../quoterules/quotelist_testdb.h"

#include "kl_desktopnotifier.h"
#include "kl_inputevents.h"
#include "kl_modalinput.h"
#include "kl_testrights.h"
#include "kl_toolbuttons.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QCoreApplication>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QToolBar>

namespace kl::test {
namespace {

namespace qr = quotetreerights;

// Runs the quote tree's commands against the fixture database and checks the tree, the database
// and the outside calls. What would leave the program is replaced: print hooks, the change
// callback and the dialog openers record their calls, and the notifier gives queued answers. A
// test makes a tree with newTree(), reads it, selects quotes and calls run(). Nodes can be found
// only after Read(), and answers must be queued before the command that asks. The lists deleted,
// printed and confirmed fill up over a whole test, so a second step clears them where it matters.
class QuoteCommandsTreeDb : public QuoteListDbTest {
protected:
    void SetUp() override
    {
        QuoteListDbTest::SetUp();
        // The base may have skipped or failed without leaving this function, and nothing below
        // makes sense then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Rights for invoices, projects and the export are not in this set; the tests that need
        // them grant their own.
        KLGrantRightsForTest({qr::PricesVisible, qr::VisibleAll, qr::Create, qr::Edit, qr::Delete, qr::View,
                              qr::Print});
        // Only deletions of quotes are noted. Keys are put in upper case to match those of
        // qlQuote().
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &, const QString &k,
                                  TKLItemChangedState &state) {
            if (type == klitQuote && state == klicsDelete)
                deleted << k.toUpper();
        });
        // set() hands back the earlier report, which TearDown() puts in again. Returning true
        // tells the command that printing succeeded.
        savedPrint = KLPrintQuoteReportHook().set([this](QWidget *, const TKLQuotePrintRequest &r) {
            printed << r.quote_nr.toUpper();
            return true;
        });
        savedConfirmation = KLPrintOrderConfirmationReportHook().set(
            [this](QWidget *, const QString &quote, const QString &) {
                confirmed << quote.toUpper();
                return true;
            });
    }
    void TearDown() override
    {
        // The hooks outlive this object while their lambdas hold its pointer, so they must be
        // taken out before it is destroyed.
        KLPrintQuoteReportHook().set(savedPrint);
        KLPrintOrderConfirmationReportHook().set(savedConfirmation);
        KLSetOnItemChanged({});
        KLClearUserRights();
        QuoteListDbTest::TearDown();
    }

    // Returns a configured tree that has not been read yet; the caller calls Read(). With
    // templates filtered out and client 4 above the user's level, quotes 1, 2 and 3 remain.
    std::unique_ptr<TqvKLTreeQuotes> newTree(TqvKLTreeQuoteGroupBy groupBy = klgbqNone)
    {
        auto tree = std::make_unique<TqvKLTreeQuotes>();
        tree->SetDisplayDataWithoutMaster(true);
        // The session comes from the fixture, not from the program's login, so the tree must not
        // outlive the test.
        tree->SessionProvider = [this] { return anna(); };
        tree->Initialize(0);
        tree->SetGroupBy(groupBy);
        tree->SetFilterTemplate(klftNoTemplates);
        return tree;
    }
    // Selects the quotes of the keys, the last one focused.
    static void select(TqvKLTreeQuotes &tree, const QStringList &keys)
    {
        tree.ClearSelection();
        for (const QString &k : keys) {
            PVirtualNode node = tree.FindQuoteNode(k);
            // A failed assertion leaves only this helper. The calling test goes on with whatever
            // was selected up to then.
            ASSERT_NE(node, nullptr) << k.toStdString();
            // Focus moves with each key and so ends on the last one, while the selection keeps
            // growing.
            tree.SetFocusedNode(node);
            tree.SetSelected(node, true);
        }
    }
    // Returns the command's own result, which is false after a cancelled question. The text it
    // fills in is not needed here.
    bool run(TqvKLTreeQuotes &tree, TqvKLTreeQuotePopupmenuCommand command)
    {
        QString text;
        return tree.ExecutePopupmenuCommand(command, QString(), text);
    }

    // Declared before the object that registers its address, so it is destroyed after it.
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    QStringList deleted, printed, confirmed;
    TKLQuotePrintReport savedPrint;
    TKLOrderConfirmationPrint savedConfirmation;
};

// Runs the same command twice, first answered with No and then with Yes.
TEST_F(QuoteCommandsTreeDb, DeletingThreeSelectedQuotesAsksOnceAndAnnouncesThree)
{
    auto tree = newTree();
    ASSERT_TRUE(tree->Read());
    // Five quotes in the database, less the template and the one of the hidden client.
    ASSERT_EQ(tree->Count(), 3);
    select(*tree, {qlQuote(1), qlQuote(2), qlQuote(3)});
    ASSERT_EQ(tree->SelectedQuoteCount(), 3);
    EXPECT_TRUE(tree->CheckEnabled(pmcqDelete));

    // After a No the nodes must all still be there.
    notifier->answers = {mrNo};
    EXPECT_FALSE(run(*tree, pmcqDelete));
    EXPECT_EQ(tree->Count(), 3);

    // Cleared so that the count of one below covers the second run alone.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(run(*tree, pmcqDelete));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie die 3 Angebote wirklich löschen?");
    EXPECT_EQ(tree->Count(), 0);
    // The list is compared as a whole over both runs, so it also proves that the refused run
    // announced nothing.
    EXPECT_EQ(deleted, (QStringList{qlQuote(1), qlQuote(2), qlQuote(3)}));
    // the hidden client's quote stays
    EXPECT_EQ(value(QStringLiteral("select count(*) from quotes where storniert is null and istemplate = 0")).toInt(),
              1);
}

// Grouping by state makes this harder for the tree: once accepted, the quote belongs to a
// different group and still has to be found and selected.
TEST_F(QuoteCommandsTreeDb, AcceptingTheDeclinedQuoteAsksItsDateAndOffersTheOrderConfirmation)
{
    auto tree = newTree(klgbqState);
    ASSERT_TRUE(tree->Read());
    select(*tree, {qlQuote(3)});
    ASSERT_EQ(tree->SelectedData()->state, 2);
    // A declined quote cannot be declined again, and the order confirmation needs an accepted one.
    EXPECT_FALSE(tree->CheckEnabled(pmcqMarkDeclined));
    EXPECT_FALSE(tree->CheckEnabled(pmcqPrintOrderConfirmation));
    ASSERT_TRUE(tree->CheckEnabled(pmcqMarkAccepted));

    // cancelled: nothing changes
    EXPECT_FALSE(run(*tree, pmcqMarkAccepted));
    // No date had been queued for the first run, which the command takes as a cancelled input.
    EXPECT_EQ(tree->FindByNr(qlQuote(3))->state, 2);

    // Two things are asked in turn: the date of acceptance, then whether to print the order
    // confirmation.
    notifier->dateTimes = {TDateTime::fromQDate(QDate(2026, 6, 10))};
    notifier->answers = {mrYes};
    EXPECT_TRUE(run(*tree, pmcqMarkAccepted));
    // The record is looked up by key again instead of keeping a pointer from before, since the
    // command reads the quote anew.
    ASSERT_NE(tree->FindByNr(qlQuote(3)), nullptr);
    EXPECT_EQ(tree->FindByNr(qlQuote(3))->state, 1);
    // The fixture inserts its quotes with isreadonly 0, so the flag was set by accepting.
    EXPECT_TRUE(tree->FindByNr(qlQuote(3))->isreadonly);
    EXPECT_EQ(tree->FindByNr(qlQuote(3))->date_accepted.toQDate(), QDate(2026, 6, 10));
    EXPECT_EQ(confirmed, QStringList{qlQuote(3)});
    // The selection must still be on the same quote after the re-read, because the next check asks
    // for its commands.
    EXPECT_EQ(tree->SelectedQuote_Nr(), qlQuote(3));
    EXPECT_TRUE(tree->CheckEnabled(pmcqPrintOrderConfirmation));
}

// The first half copies a quote through the command; the second sends the shortcut to a group,
// where there is nothing to copy.
TEST_F(QuoteCommandsTreeDb, ACopyComesInProcessingWithTheNextNumberAddedAndSelected)
{
    auto tree = newTree();
    ASSERT_TRUE(tree->Read());
    select(*tree, {qlQuote(3)});
    EXPECT_TRUE(run(*tree, pmcqDuplicate));
    EXPECT_EQ(tree->Count(), 4);
    // The command returns no key, so the copy is found through the selection it leaves behind.
    const QString copy = tree->SelectedQuote_Nr();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, qlQuote(3));
    const TQuoteRec *rec = tree->FindByNr(copy);
    ASSERT_NE(rec, nullptr);
    // The original is in state 2. The copy does not take that over but starts in state 4.
    EXPECT_EQ(rec->state, 4);
    EXPECT_EQ(rec->quotename, u"Beratung - Kopie");
    EXPECT_FALSE(rec->quotenumber.isEmpty());
    EXPECT_NE(rec->quotenumber, u"A-3");

    // Ctrl+D on a group node does nothing
    auto grouped = newTree(klgbqClient);
    ASSERT_TRUE(grouped->Read());
    grouped->ClearSelection();
    // In a tree grouped by client the first node is a group, which the assertion below confirms
    // before the shortcut is sent.
    PVirtualNode group = grouped->GetFirst();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(TqvKLTreeQuotes::Rec(group)->Nodetype, ntqQuote);
    grouped->SetFocusedNode(group);
    grouped->SetSelected(group, true);
    const int before = grouped->Count();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    // Press and release are both sent, so the check holds whichever of them the tree reacts to.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::ControlModifier);
    QCoreApplication::sendEvent(grouped.get(), &press);
    QCoreApplication::sendEvent(grouped.get(), &release);
    EXPECT_EQ(grouped->Count(), before);
    // the five of the fixture and the one copy
    EXPECT_EQ(value(QStringLiteral("select count(*) from quotes where storniert is null")).toInt(), 6);
}

// Follows one tree through four commands that create something and hand it to a dialog. The
// openers stand in for the dialogs and record what they were given.
TEST_F(QuoteCommandsTreeDb, TemplatesComeFromAQuoteAndQuotesFromATemplateThroughTheDialog)
{
    KLGrantRightsForTest({qr::PricesVisible, qr::VisibleAll, qr::Create, qr::Edit, qr::View, qr::CreateInvoice});
    auto tree = newTree();
    QStringList edited;
    // Returning true plays a dialog closed with OK.
    tree->QuoteEditOpener = [&](QWidget *, QString &key, const TKLQuoteEditRequest &) {
        edited << key;
        return true;
    };
    QStringList invoiced;
    // Returning false plays a cancelled invoice dialog, so the command itself reports false later
    // although the quote was handed over.
    tree->InvoiceEditOpener = [&](QWidget *, QString &, const QString &quote) {
        invoiced << quote.toUpper();
        return false;
    };
    // Picks quote 4, the only template in the fixture.
    tree->TemplatePickerOpener = [](QWidget *, QString &key) {
        key = qlQuote(4);
        return true;
    };
    ASSERT_TRUE(tree->Read());
    select(*tree, {qlQuote(1)});
    // Returns the key of a live template in upper case, or an empty string when there is none.
    const auto templateNamed = [this](const QString &name) {
        return value(QStringLiteral("select quote_nr from quotes where quotename = :n and istemplate = 1 and "
                                    "storniert is null"),
                     {{QStringLiteral("n"), name}})
            .toString()
            .toUpper();
    };
    // a blank name makes nothing
    notifier->textEntries = {QStringLiteral("   ")};
    // Three spaces count as no name. The user was asked, but no template is made and no dialog
    // opens.
    EXPECT_FALSE(run(*tree, pmcqNewTemplateFromQuote));
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, u"Angebotsvorlage erstellen");
    EXPECT_EQ(notifier->textQueries[0].label, u"Bitte geben Sie den Namen der Angebotsvorlage ein.\n\nName der Vorlage");
    EXPECT_TRUE(edited.isEmpty());

    notifier->textEntries = {QStringLiteral("Wartung jährlich")};
    EXPECT_TRUE(run(*tree, pmcqNewTemplateFromQuote));
    const QString made = templateNamed(QStringLiteral("Wartung jährlich"));
    ASSERT_FALSE(made.isEmpty());
    // The new template is opened under the same key that the database holds.
    EXPECT_EQ(edited, QStringList{made});

    // "Neu aus Vorlage": the chosen template copied as an ordinary quote, opened in the dialog
    edited.clear();
    // Selects the quote again, since the command before may have moved the selection to what it
    // created.
    select(*tree, {qlQuote(1)});
    EXPECT_TRUE(run(*tree, pmcqNewFromTemplate));
    ASSERT_EQ(edited.size(), 1);
    // The dialog must get the new copy; opening the key of the template would let the user edit
    // the template itself.
    EXPECT_NE(edited[0].toUpper(), qlQuote(4));
    const QVariant istemplate =
        value(QStringLiteral("select istemplate from quotes where quote_nr = :k"), {{QStringLiteral("k"), edited[0]}});
    // A missing row would turn into 0 and pass the next check, so the value is tested for validity
    // first.
    ASSERT_TRUE(istemplate.isValid());
    EXPECT_EQ(istemplate.toInt(), 0);

    // "Rechnung erzeugen" hands the quote to the invoice dialog
    select(*tree, {qlQuote(2)});
    EXPECT_FALSE(run(*tree, pmcqConvertToInvoice));
    EXPECT_EQ(invoiced, QStringList{qlQuote(2)});

    // "Projektstruktur erzeugen": the new main project opens in the project
    // dialog and the project lists are told to read it and select it
    KLGrantRightsForTest({qr::PricesVisible, qr::VisibleAll, qr::View, qr::CreateProject});
    QStringList opened;
    tree->ProjectEditOpener = [&](QWidget *, QString &project) {
        opened << project.toUpper();
        return true;
    };
    // The callback set next replaces the one of the fixture, so deletions are no longer recorded
    // in this test.
    QStringList told;
    KLSetOnItemChanged([&](TKLItemType type, const TKLItemChangedReceiver *, const QString &, const QString &k,
                           TKLItemChangedState &state) {
        // Joins the state and the key in one string, so a single list comparison checks both and
        // their order.
        if (type == klitProject)
            told << QStringLiteral("%1/%2").arg(int(state)).arg(k.toUpper());
    });
    select(*tree, {qlQuote(2)});
    EXPECT_TRUE(run(*tree, pmcqConvertToProject));
    ASSERT_EQ(opened.size(), 1);
    // The re-read has to be announced first, because a list can select the new project only once
    // it has read it.
    EXPECT_EQ(told, (QStringList{QStringLiteral("%1/%2").arg(int(klicsRereadList)).arg(opened[0]),
                                 QStringLiteral("%1/%2").arg(int(klicsUpdateAndSelect)).arg(opened[0])}));
    // The dialog was only simulated, so this shows that the command had stored the project itself.
    EXPECT_EQ(value(QStringLiteral("select count(*) from projects where project_nr = :k"),
                    {{QStringLiteral("k"), opened[0]}})
                  .toInt(),
              1);
}

// The number of selected quotes decides whether a question comes before printing.
TEST_F(QuoteCommandsTreeDb, PrintingOneSelectedQuoteAsksNothingTwoAskFirst)
{
    auto tree = newTree();
    ASSERT_TRUE(tree->Read());
    select(*tree, {qlQuote(1)});
    EXPECT_TRUE(run(*tree, pmcqPrintQuote));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(printed, QStringList{qlQuote(1)});

    // Emptied so that the last check speaks only about the refused run.
    printed.clear();
    select(*tree, {qlQuote(1), qlQuote(2)});
    notifier->answers = {mrNo};
    // The No stops the whole batch: neither of the two quotes reaches the report.
    EXPECT_FALSE(run(*tree, pmcqPrintQuote));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie wirklich die 2 Angebote drucken?");
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(QuoteCommandsTreeDb, TheExportWritesWhatTheListReadAndOpensTheFile)
{
    KLGrantRightsForTest({qr::PricesVisible, qr::VisibleAll, qr::View, qr::Export});
    // The directory and the files written into it are removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto tree = newTree();
    QStringList shown;
    // Records the file instead of starting a program for it.
    tree->ShellOpener = [&](const QUrl &url) {
        shown << url.toLocalFile();
        return true;
    };
    // nothing read yet: nothing written
    notifier->fileNames = {dir.filePath(QStringLiteral("vorher.csv"))};
    // A file name was offered, so the refusal comes from the list not having been read.
    EXPECT_FALSE(run(*tree, pmcqExportToCSV));
    EXPECT_TRUE(shown.isEmpty());

    // The filter leaves only quote 2. The file must hold that one row, not the whole table.
    tree->SetFilterText(QStringLiteral("Umbau"));
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(tree->Count(), 1);
    notifier->fileNames = {dir.filePath(QStringLiteral("angebote.csv"))};
    EXPECT_TRUE(run(*tree, pmcqExportToCSV));
    // Asserted before the first entry is used as the path to read.
    ASSERT_EQ(shown.size(), 1);
    QFile file(shown[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("A-2023-2"))) << csv.toStdString();
    // Quote 1 passes every other condition of the list, so its absence shows that the text filter
    // also applies to the export.
    EXPECT_FALSE(csv.contains(QStringLiteral("A-2023-1"))) << csv.toStdString();
}

// Takes the whole way a user would: a click on the row, the context menu, a click on the entry and
// the real input dialog.
TEST_F(QuoteCommandsTreeDb, ClickingVorlageErstellenAsksTheNameBelowAnExplanation)
{
    KLGrantRightsForTest({qr::PricesVisible, qr::VisibleAll, qr::Create, qr::Edit, qr::View});
    auto tree = newTree();
    QStringList edited;
    tree->QuoteEditOpener = [&](QWidget *, QString &key, const TKLQuoteEditRequest &) {
        edited << key;
        return true;
    };
    // The tree needs a size and has to be shown before its cells have rectangles that can be
    // clicked.
    tree->resize(800, 400);
    tree->show();
    ASSERT_TRUE(tree->Read());
    select(*tree, {qlQuote(1)});
    const QRect cell = tree->visualRect(tree->IndexOfNode(tree->FindQuoteNode(qlQuote(1)), 0));
    ASSERT_TRUE(cell.isValid());
    // The row is clicked first and the context menu event follows at the same point, as with a
    // real mouse.
    mouseClick(tree->viewport(), cell.center());
    QContextMenuEvent context(QContextMenuEvent::Mouse, cell.center(), tree->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(tree->viewport(), &context);
    QMenu *menu = tree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    // The entry is found by its visible text, so renaming it in the menu means changing this test.
    QAction *makeTemplate = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("Vorlage erstellen"))
            makeTemplate = a;
    ASSERT_NE(makeTemplate, nullptr);
    ASSERT_TRUE(makeTemplate->isEnabled());

    // the real text input: the explanation and the label above the field
    ScopedNotifier asDesktop(std::make_shared<DesktopNotifier>());
    QStringList prompts;
    // Registered before the click, because the modal dialog holds up the mouse release below until
    // it is closed. This handler fills in the name and presses OK.
    whenModal([&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Angebotsvorlage erstellen"));
        // The labels are only collected here and checked after the dialog has closed.
        for (const QLabel *l : d->findChildren<QLabel *>())
            prompts << l->text();
        auto *edit = child<QLineEdit>(d, "EditText");
        edit->setText(QStringLiteral("Wartung halbjährlich"));
        click(d, "btnOk");
    });
    const QRect entry = menu->actionGeometry(makeTemplate);
    // The pointer moves onto the entry before pressing, as the menu tracks the entry under the
    // mouse.
    sendMouse(menu, QEvent::MouseMove, entry.center(), Qt::NoButton, Qt::NoButton);
    sendMouse(menu, QEvent::MouseButtonPress, entry.center());
    sendMouse(menu, QEvent::MouseButtonRelease, entry.center());
    QApplication::processEvents();
    EXPECT_TRUE(prompts.contains(QStringLiteral("Bitte geben Sie den Namen der Angebotsvorlage ein.\n\nName der Vorlage")))
        << prompts.join(u'|').toStdString();
    const QString made = value(QStringLiteral("select quote_nr from quotes where quotename = :n and istemplate = 1 and "
                                              "storniert is null"),
                               {{QStringLiteral("n"), QStringLiteral("Wartung halbjährlich")}})
                             .toString()
                             .toUpper();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(edited, QStringList{made});
}

// Checks that the buttons follow the state of the selected quote, first for a declined and then
// for an accepted one.
TEST_F(QuoteCommandsTreeDb, TheToolbarAndTheContextMenuFollowTheRules)
{
    auto tree = newTree(klgbqState);
    // The tree is the parent, so the toolbar is destroyed with it and needs no delete.
    auto *toolbar = new QToolBar(tree.get());
    tree->SetToolbar(toolbar);
    tree->CreateToolbar();
    ASSERT_TRUE(tree->Read());
    select(*tree, {qlQuote(3)});
    // Selecting alone is not relied on to refresh the buttons; this call brings them in line with
    // the selection.
    tree->DisplayStatus();
    // Buttons carry their command number in Tag, which identifies them independently of their
    // caption. An unknown command gives null.
    const auto button = [&](TqvKLTreeQuotePopupmenuCommand c) -> TToolbuttonExtended * {
        for (TToolbuttonExtended *b : KLToolbarButtons(toolbar))
            if (b->Tag == int(c))
                return b;
        return nullptr;
    };
    // Quote 3 is declined: it can be accepted, but neither declined again nor confirmed.
    for (const auto &[command, enabled] : std::vector<std::pair<TqvKLTreeQuotePopupmenuCommand, bool>>{
             {pmcqMarkAccepted, true}, {pmcqMarkDeclined, false}, {pmcqPrintOrderConfirmation, false},
             {pmcqEdit, true}, {pmcqDelete, true}}) {
        SCOPED_TRACE(int(command));
        TToolbuttonExtended *b = button(command);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isEnabled(), enabled);
    }
    ASSERT_NE(button(pmcqGroupByOpenPopupmenu), nullptr);
    // The caption names the active grouping, here the one by state passed to newTree().
    EXPECT_EQ(button(pmcqGroupByOpenPopupmenu)->text(), u"G:Status");
    // the accepted quote can be declined, and get its confirmation
    select(*tree, {qlQuote(2)});
    tree->DisplayStatus();
    // Quote 2 is in state 1, so the two buttons that were disabled for quote 3 must now be
    // enabled.
    EXPECT_TRUE(button(pmcqMarkDeclined)->isEnabled());
    EXPECT_TRUE(button(pmcqPrintOrderConfirmation)->isEnabled());
}

} // namespace
} // namespace kl::test
