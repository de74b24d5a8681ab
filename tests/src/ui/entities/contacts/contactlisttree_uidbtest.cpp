// The contact list widget on a database (the fixture of contactlist_testdb.h):
// the frame a new list shows, the focus after a read, the stored grouping,
// the printed list read back with pdftotext, the export's columns, deleting
// and moving with their broadcasts, the web site through the shell launcher,
// and the contact picker's factory. (The statement and rules: ../contactrules.)

#include "klfuncscti.h"
#include "contactlisttree.h"

#include "../contactrules/contactlist_testdb.h"
#include "../../../reports/engine/reportpdftools.h"

#include "contactlistoutput.h"
#include "fileutil.h"
#include "kl_exportoptions.h"
#include "kl_pickertrees.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "kl_reportfunctionlibrary.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "kl_treeitemchanged.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// One announced change as the hook received it. The tests compare the parts separately, since the
// letter case of the key may differ.
struct TBroadcast {
    TKLItemType type;
    TKLItemChangedState state;
    QString key;
};

class ContactListTree : public ContactListDbTest {
protected:
    // Runs once before the first test of the suite, so the report functions are registered before
    // any report is built.
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        ContactListDbTest::SetUp();
        // The base may have skipped or failed without ending this function; no tree is made then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Collects every broadcast in the order it arrives. Tests that count them clear the vector
        // just before the action they look at.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            broadcasts.push_back({type, state, key});
        });
        make();
    }
    void TearDown() override
    {
        // The hook captures this and has to go first. The tree holds a plain pointer to the
        // toolbar and is destroyed before it; the database closes the sequence.
        KLClearOnItemChanged();
        tree.reset();
        toolbar.reset();
        ContactListDbTest::TearDown();
    }
    // Builds a fresh tree with its own toolbar. Tests call it again to start without the old
    // selection and filter, or to have newly stored settings read.
    void make()
    {
        // The old tree must go before the next line replaces the toolbar it points to.
        tree.reset();
        toolbar = std::make_unique<QToolBar>();
        tree = std::make_unique<TqvKLTreeContactList>();
        tree->SetDisplayDataWithoutMaster(true);
        tree->SetToolbar(toolbar.get());
        // The tree asks for the signed-in user through this function, so the rights and the user
        // recorded on a deletion are those of dora().
        tree->SessionProvider = [this] { return dora(); };
        tree->resize(900, 400);
        // the stored view settings are read once, before the settings of a test
        tree->Initialize(0);
    }
    // Last names in tree order, group rows as "[caption]".
    QStringList rows() const
    {
        // Nodes without a record are passed over, and anything that is not a contact counts as a
        // group.
        QStringList out;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TContactListRec *r = TqvKLTreeContactList::Rec(n))
                out << (r->Nodetype == ntctContact ? r->lastname : u'[' + r->groupbytext + u']');
        return out;
    }
    // Replaces the selection by these contacts and focuses the first. The list must not be empty
    // because of keys.first(), and the contacts must already be read into the tree.
    void selectContacts(const QStringList &keys)
    {
        tree->ClearSelection();
        for (const QString &k : keys)
            tree->SetSelected(tree->FindNodeByNr(k), true);
        tree->SetFocusedNode(tree->FindNodeByNr(keys.first()));
    }
    // A column name cannot be a bound parameter, so it is put into the statement and callers pass
    // literals; the key is bound. An empty result means either no such row or an empty column.
    QString stored(const QString &key, const char *column)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from contacts where contact_nr = :k").arg(QLatin1String(column)),
                                   {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }
    // Declared before the tree, so that member destruction also takes the tree first.
    std::unique_ptr<QToolBar> toolbar;
    std::unique_ptr<TqvKLTreeContactList> tree;
    std::vector<TBroadcast> broadcasts;
};

TEST_F(ContactListTree, ANewListShowsItsFrame)
{
    ASSERT_TRUE(tree->Read());
    int shown = 0;
    // Counts the shown columns over the whole range, hidden ones included, so a newly added
    // visible column changes the 15.
    for (int c = 0; c < tree->ColumnCount(); ++c)
        shown += tree->ColumnVisible(c) ? 1 : 0;
    EXPECT_EQ(shown, 15);
    EXPECT_FALSE(tree->ColumnVisible(vtcctCreatedBy));
    EXPECT_EQ(tree->ColumnCaption(17), QStringLiteral("Branche"));
    EXPECT_FALSE(tree->ColumnVisible(17));
    // Starts as apNormal, so the apDisabled below can only come from the call: the header menu
    // does not let the user switch the name column.
    TAddPopupItemType item = apNormal;
    tree->pmAddHeaderPopupItem(nullptr, vtcctName, item);
    EXPECT_EQ(item, apDisabled);
    // the edit button stays hidden until the user adds it; delete and new are shown
    EXPECT_FALSE(IsToolbuttonVisible(toolbar.get(), pmcctEdit));
    EXPECT_TRUE(IsToolbuttonVisible(toolbar.get(), pmcctDelete));
    EXPECT_TRUE(IsToolbuttonVisible(toolbar.get(), pmcctNewForNewClient));
    EXPECT_EQ(tree->Count(), 6);
}

TEST_F(ContactListTree, ASingleFoundContactIsFocusedOrItsGroup)
{
    // The filter is written straight into View and takes effect with the next Read.
    tree->View.FilterText = QStringLiteral("Zander");
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->SelectedData());
    EXPECT_EQ(tree->SelectedContact_Nr().toUpper(), kCtZander.toUpper());
    // The found contact is both focused and selected, although the test did neither.
    EXPECT_TRUE(tree->Selected(tree->FocusedNode()));
    make();
    tree->View.FilterText = QStringLiteral("Zander");
    tree->View.GroupBy = klgbctClient;
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->SelectedData());
    // With groups the focus goes to the group row above the single hit. SelectedData is then not
    // null but describes a client group, so a caller has to look at Nodetype; the contact key
    // stays empty.
    EXPECT_EQ(tree->SelectedData()->Nodetype, ntctClient);
    EXPECT_EQ(tree->SelectedContact_Nr(), QString());
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("[Beta AG]"), QStringLiteral("Zander")}));
}

TEST_F(ContactListTree, StoredGroupingBeyondTheRangeReadsAsDuplicates)
{
    tree->Initialize(0);
    // The section for number 0 is the one make reads, since it calls Initialize(0).
    const QString section = tree->UserparamsSection(0);
    KLWriteUserParam(section, QStringLiteral("GroupBy"), 20);
    KLWriteUserParam(section, QStringLiteral("DuplicatesCriterias"), 0);
    // The tree in hand has already read its settings; only a new one sees the two values just
    // written.
    make();
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(tree->GroupBy(), klgbctDuplicates);
    // The stored 0 names no criterion at all, and the tree falls back to client and name.
    EXPECT_EQ(tree->View.DuplicatesCriterias, (TqvKLTreeContactListDuplicates{kldpctClient, kldpctName}));
    // Only contacts with a double are listed. The Müller of the Beta client is missing because the
    // client is one of the criteria, so he matches neither of the two at Gamma.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("[Gamma KG, Herr Müller Hans]"), QStringLiteral("Müller"),
                                   QStringLiteral("Müller")}));
    const TToolbuttonExtended *grouping = GetToolbuttonByTag(toolbar.get(), pmcctGroupByOpenPopupmenu);
    ASSERT_TRUE(grouping);
    EXPECT_EQ(grouping->text(), QStringLiteral("G:Dublettenprüfung"));
    EXPECT_TRUE(IsToolbuttonVisible(toolbar.get(), pmcctDuplicateCriteriasOpenPopupmenu));
    // The duplicates view cannot be printed, even though it has rows.
    EXPECT_FALSE(tree->CheckEnabled(pmcctPrint));
}

TEST_F(ContactListTree, ThePrintedListFollowsTheShownColumnsAndGroups)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    QString text;
    // Accepts the options only under the report name "Contacts"; any other name would count as a
    // cancel and make Print fail.
    tree->ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &) { return name == u"Contacts"; };
    // Captures dir and text, locals of this test, so it is meant for the Print calls made here. It
    // exports the prepared report and keeps the text of its first page.
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        EXPECT_EQ(options.reporttitle, QStringLiteral("Kontakte"));
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("contacts.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        text = report::test::pdfPageText(pdf.fileName, 1, true);
        return true;
    };
    // Leaves exactly two columns visible, so one is the first and the other the last in print.
    for (int c = 0; c < tree->ColumnCount(); ++c)
        tree->SetColumnVisible(c, c == vtcctName || c == vtcctPhone);
    tree->SetSortColumn(vtcctName);
    ASSERT_TRUE(tree->Read());
    {
        // The report is first built without any dialog, so that its objects can be inspected. The
        // engine works on the report by reference, which therefore has to be declared before it.
        report::TKLReport report;
        report::TKLReportEngine engine(report);
        ASSERT_TRUE(tree->BuildPrintReport(engine, tree->PrintOptions(), QString()));
        const report::TKLReportObject *name = report.FindObject(QStringLiteral("memLabelCol1"));
        // The number in the object's name is not the printed position: this is the second of the
        // two captions shown.
        const report::TKLReportObject *phone = report.FindObject(QStringLiteral("memLabelCol9"));
        ASSERT_TRUE(name && phone);
        // the frames step gave each caption its style's look: the left line on the first, the right on the last
        EXPECT_TRUE(name->frame.lines & report::kflLeft);
        // The lines are a bit set. Each outer caption has one side line only, since the other side
        // faces its neighbour.
        EXPECT_FALSE(name->frame.lines & report::kflRight);
        EXPECT_TRUE(phone->frame.lines & report::kflRight);
        EXPECT_FALSE(phone->frame.lines & report::kflLeft);
        EXPECT_FALSE(report.FindBand(QStringLiteral("ChildComment"))) << "no client column: no comment band";
    }
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_TRUE(text.contains(QStringLiteral("Kontakte"))) << text.toStdString();
    // The sort is by name, so the offsets have to rise from Albers over Müller and O'Brien to
    // Zander. With the first one found, the rising order also proves that the others were.
    const qsizetype albers = text.indexOf(QStringLiteral("Frau Anna Albers"));
    const qsizetype obrien = text.indexOf(QStringLiteral("Herr Olaf O'Brien"));
    const qsizetype zander = text.indexOf(QStringLiteral("Frau Zoe Zander"));
    EXPECT_GE(albers, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QStringLiteral("Herr Hans Müller")), albers);
    EXPECT_GT(obrien, text.indexOf(QStringLiteral("Herr Hans Müller")));
    EXPECT_GT(zander, obrien);
    // grouped by city: a band for those without one; the comment under a client row
    tree->View.GroupBy = klgbctCity;
    // The comment is printed only along with the client column, so that column has to be shown
    // before the report is built again.
    tree->SetColumnVisible(vtcctClientname, true);
    ASSERT_TRUE(tree->Read());
    // Emptied so that the checks below cannot be met by the text of the first print.
    text.clear();
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_TRUE(text.contains(QStringLiteral("< ohne Ort >"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ruft vormittags zurück")));
    // the options cancelled print nothing
    tree->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return false; };
    // Emptied again: after a cancelled print the text must still be empty.
    text.clear();
    EXPECT_FALSE(tree->Print(QString(), true));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ContactListTree, TheExcelExportOffersItsColumnsForTheListedContacts)
{
    QTemporaryDir dir;
    tree->View.FilterText = QStringLiteral("Müller");
    ASSERT_TRUE(tree->Read());
    int shown = 0;
    int hidden = 0;
    // Counts the columns offered by their preset visibility and then cancels with false. The
    // export therefore returns false, but the counts are already taken.
    tree->ExportOptionsOpener = [&](TKLExportOptions &options) {
        for (const auto &[name, f] : options.Columns)
            (f->Visible ? shown : hidden) += 1;
        options.exportfilename = dir.filePath(QStringLiteral("k.xlsx"));
        return false;
    };
    QString file;
    EXPECT_FALSE(tree->ExportToFile(exExcel, file));
    // 28 columns are preset as visible and 10 are offered unticked, 38 in all.
    EXPECT_EQ(shown, 28);
    EXPECT_EQ(hidden, 10);
    // the CSV holds the three listed contacts
    file = dir.filePath(QStringLiteral("k.csv"));
    notifier->fileNames = {file};
    ASSERT_TRUE(tree->ExportToFile(exCSV, file));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(csv.readAll());
    // The quotes belong to the search text, so only fields holding exactly this name count. The
    // absence of Zander shows that the export follows the filtered list and not the whole table.
    EXPECT_EQ(content.count(QStringLiteral("\"Müller\"")), 3) << content.toStdString();
    EXPECT_FALSE(content.contains(QStringLiteral("Zander")));
}

TEST_F(ContactListTree, DeletingAskedForSkipsGroupsAndBroadcastsEachContact)
{
    tree->View.GroupBy = klgbctClient;
    ASSERT_TRUE(tree->Read());
    PVirtualNode group = tree->FindByNodeType(ntctClient);
    ASSERT_TRUE(group);
    selectContacts({kCtAlbers, kCtZander});
    // Makes three selected rows, two contacts and one group. Commands for a single contact are
    // disabled by that, while printing does not depend on the selection.
    tree->SetSelected(group, true);
    EXPECT_FALSE(tree->CheckEnabled(pmcctEdit));
    EXPECT_FALSE(tree->CheckEnabled(pmcctReminderAdd));
    EXPECT_TRUE(tree->CheckEnabled(pmcctPrint));
    // "no" leaves everything
    notifier->answers = {mrNo};
    // Returns false when the question is answered with "no".
    EXPECT_FALSE(tree->ExecuteActionDelete(QString()));
    EXPECT_TRUE(stored(kCtAlbers, "storniert").isEmpty());
    notifier->messages.clear();
    notifier->answers = {mrYes};
    broadcasts.clear();
    EXPECT_TRUE(tree->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    // The question counts contacts only: 2, although three rows are selected.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Kontakte wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Kontakt löschen"));
    for (const QString &key : {kCtAlbers, kCtZander}) {
        EXPECT_EQ(stored(key, "storniertvon_nr").toUpper(), kClDora.toUpper());
        EXPECT_FALSE(tree->FindByNr(key));
        // Exactly one delete broadcast for each contact. Together with the total of 2 below, this
        // shows that the selected group row was not announced.
        EXPECT_EQ(std::count_if(broadcasts.begin(), broadcasts.end(),
                                [&](const TBroadcast &b) {
                                    return b.type == klitContact && b.state == klicsDelete
                                           && b.key.compare(key, Qt::CaseInsensitive) == 0;
                                }),
                  1);
    }
    EXPECT_EQ(broadcasts.size(), size_t(2));
    // stored also returns an empty text for a missing row. The name proves that the row is there,
    // so the empty storniert below really means not cancelled.
    EXPECT_FALSE(stored(kCtOBrien, "name").isEmpty());
    EXPECT_TRUE(stored(kCtOBrien, "storniert").isEmpty());
}

TEST_F(ContactListTree, MovingReadsOneByOneUpToTenAndBroadcastsEach)
{
    QList<QVariantList> more;
    // Eleven contacts of the Beta client, one more than the limit under test. The number is padded
    // to twelve digits to complete the GUID; i = 10 ends in 000000000010 and is named "Umzug 10".
    for (int i = 0; i < 11; ++i)
        more.append({QStringLiteral("{83A60000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')), kClBeta,
                     QStringLiteral("Umzug %1").arg(i, 2, 10, QLatin1Char('0')), kClDora});
    // Each row binds four values; active and imported are constants in the statement.
    ASSERT_TRUE(KLDBExecSQLRepeatedParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, creator_nr, "
                                                         "active, imported) values (?, ?, ?, ?, 1, 0)"),
                                          more, main));
    // The two sides of the limit: ten contacts are read again one at a time, which makes ten
    // reads, and eleven are read with the whole list in one.
    for (const int moving : {10, 11}) {
        // A new tree per round also drops the signal connection of the round before, so reads are
        // not counted twice.
        make();
        tree->View.FilterText = QStringLiteral("Umzug");
        ASSERT_TRUE(tree->Read());
        QStringList keys;
        for (int i = 0; i < moving; ++i)
            keys << more[i][0].toString();
        selectContacts(keys);
        int reads = 0;
        // Connected after the first Read, so it counts only the reads the move causes.
        QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterRead, [&reads] { ++reads; });
        broadcasts.clear();
        // The second round goes to another client than the first, so all its contacts really
        // change their client, including the ten already moved to Gamma.
        const QString target = moving == 10 ? kClGamma : kClAlpha;
        ASSERT_TRUE(tree->MoveSelectedNodesToAnotherClient(target));
        EXPECT_EQ(reads, moving == 10 ? 10 : 1) << moving;
        EXPECT_EQ(broadcasts.size(), size_t(moving));
        // Every broadcast asks other lists to keep their own selection, whichever way this tree
        // was read.
        for (const TBroadcast &b : broadcasts)
            EXPECT_TRUE(b.type == klitContact && b.state == klicsUpdateAndKeepSelection);
        for (const QString &k : keys)
            EXPECT_EQ(stored(k, "client_nr").toUpper(), target.toUpper());
        // The filter looks at the name, which the move leaves alone, so all eleven stay listed in
        // both rounds.
        EXPECT_EQ(tree->Count(), 11);
    }
    // a key that is no GUID moves nothing
    EXPECT_FALSE(tree->MoveSelectedNodesToAnotherClient(QString()));
}

TEST_F(ContactListTree, AContactDroppedOnAnotherClientsGroupGoesToThatClientAndStaysSelected)
{
    tree->SetGroupBy(klgbctClient);
    // Connects a drop to the move; without it, the accepted drop below would change no client.
    KLContactListDropMovesToClient(tree.get());
    ASSERT_TRUE(tree->Read());
    tree->FullExpand();
    selectContacts({kCtZander});
    // The lambda is called on the spot so that gamma can be const. The client's key is compared
    // because captions need not be unique, and its last return is typed to match the node.
    const PVirtualNode gamma = [&] {
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TContactListRec *r = TqvKLTreeContactList::Rec(n); r && r->Nodetype == ntctClient
                                                                          && r->client_Nr.toUpper() == kClGamma.toUpper())
                return n;
        return PVirtualNode(nullptr);
    }();
    ASSERT_NE(gamma, nullptr);
    // onto a contact row, or the gap above a group without Ctrl: refused, nothing moves
    EXPECT_FALSE(tree->Drop(tree.get(), tree->FindNodeByNr(kCtAlbers), TKLContactListDropPlace::OnNode, Qt::NoModifier));
    EXPECT_FALSE(tree->Drop(tree.get(), gamma, TKLContactListDropPlace::AboveOrBelow, Qt::NoModifier));
    EXPECT_FALSE(tree->DropAccepted(nullptr, gamma, TKLContactListDropPlace::OnNode, Qt::NoModifier));
    EXPECT_EQ(stored(kCtZander, "client_nr").toUpper(), kClBeta.toUpper());
    // onto Gamma's group: Zander is Gamma's now, listed under Gamma and selected again
    ASSERT_TRUE(tree->Drop(tree.get(), gamma, TKLContactListDropPlace::OnNode, Qt::NoModifier));
    EXPECT_EQ(stored(kCtZander, "client_nr").toUpper(), kClGamma.toUpper());
    EXPECT_EQ(tree->SelectedContact_Nr().toUpper(), kCtZander.toUpper());
    // Looked up anew by key, because the move reads the list again and the node selected earlier
    // need not be the same.
    const PVirtualNode zander = tree->FindNodeByNr(kCtZander);
    ASSERT_NE(zander, nullptr);
    const TContactListRec *group = TqvKLTreeContactList::Rec(zander->parent);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->groupbytext, QStringLiteral("Gamma KG"));
    // a group row itself cannot be dragged
    EXPECT_FALSE(KLContactListDragAllowed(TqvKLTreeContactList::Rec(gamma)));
}

TEST_F(ContactListTree, TheWebSiteGoesToTheShellOnlyAsAWebAddress)
{
    QStringList launched;
    // The launcher is shared by the whole process and the lambda captures a local list, so the
    // former one is kept and put back once the web site part is done. Only the arguments are
    // recorded.
    const TShellLauncher saved = SetShellLauncher([&](const QString &, const QStringList &args, const QString &) {
        launched << args;
        return true;
    });
    exec(QStringLiteral("update contacts set website = 'www.example.org' where contact_nr = ?"), {kCtAlbers});
    exec(QStringLiteral("update contacts set website = 'file:///etc/passwd' where contact_nr = ?"), {kCtZander});
    ASSERT_TRUE(tree->Read());
    tree->SetSelectedContact_Nr(kCtAlbers);
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcctOpenWebsite));
    EXPECT_EQ(launched, QStringList{QStringLiteral("https://www.example.org")});
    tree->SetSelectedContact_Nr(kCtZander);
    launched.clear();
    tree->ExecutePopupmenuCommand(pmcctOpenWebsite);
    // The stored "file:" address is not passed on. The list was cleared after the first launch, so
    // empty means that no launch took place.
    EXPECT_TRUE(launched.isEmpty());
    SetShellLauncher(saved);
    // dialling without an open line hands the number to the desktop as a tel: address
    QStringList dialled;
    // Same pattern as the launcher: set hands back the former hook, which is restored at the end,
    // since this one captures a local.
    const auto savedTel = KLCTIOpenTelUrlHook().set([&](const QString &url) {
        dialled << url;
        return true;
    });
    tree->SetSelectedContact_Nr(kCtAlbers);
    tree->ExecutePopupmenuCommand(pmcctCallPhone);
    EXPECT_EQ(dialled, QStringList{QStringLiteral("tel:02211234")});
    KLCTIOpenTelUrlHook().set(savedTel);
}

TEST_F(ContactListTree, TheBroadcastReReadsOneContactAndTheCaptions)
{
    // Installed for this test only; through this host KLItemChanged reaches the tree without a
    // direct call.
    ScopedKLItemChangedHost host(std::make_shared<TKLDesktopItemChangedHost>());
    tree->View.GroupBy = klgbctCity;
    ASSERT_TRUE(tree->Read());
    tree->show();
    // a contact moved to another city changes its group; the emptied group goes
    exec(QStringLiteral("update contacts set city = 'Berlin' where contact_nr = ?"), {kCtAlbers});
    KLItemChanged(klitContact, klicsUpdateAndSelect, kCtAlbers);
    EXPECT_EQ(tree->SelectedContact_Nr().toUpper(), kCtAlbers.toUpper());
    EXPECT_EQ(TqvKLTreeContactList::Rec(tree->NodeParent(tree->FindNodeByNr(kCtAlbers)))->groupbytext,
              QStringLiteral("Berlin"));
    // Albers was the only contact listed under Köln, so its group row must be gone too.
    EXPECT_FALSE(rows().contains(QStringLiteral("[Köln]")));
    // a cancelled contact leaves the list; a handled broadcast changes nothing
    exec(QStringLiteral("update contacts set storniert = :now where contact_nr = ?"), {kCtZander});
    TKLItemChangedState handled = klicsHandled;
    // Zander is cancelled in the database by now but still listed, so a reread would remove the
    // row. That it stays shows that the handled state stops the tree from reading.
    tree->ItemChanged(klitContact, handled, kCtZander, QString(), nullptr);
    EXPECT_TRUE(tree->FindByNr(kCtZander));
    // The same contact with a state that is not yet handled: the tree reads it again, finds it
    // cancelled and drops it.
    KLItemChanged(klitContact, klicsRereadItem, kCtZander);
    EXPECT_FALSE(tree->FindByNr(kCtZander));
    // a deleted client takes its contacts along
    KLItemChanged(klitClient, klicsDelete, kClGamma);
    EXPECT_FALSE(tree->FindByNr(kCtMuellerGamma));
    // The contact of the same name at another client stays, so the removal goes by client.
    EXPECT_TRUE(tree->FindByNr(kCtMuellerBeta));
    // new captions of the user fields
    exec(QStringLiteral("update userfields set fields = ? where tablename = 'contacts'"),
         {QStringLiteral("Gebiet\r\n_Branche")});
    // The key is empty because this broadcast is about the columns and not about one contact. The
    // first line of the stored text, "Gebiet", becomes the caption of column 16.
    KLItemChanged(klitContact, klicsUpdateColumnHeaderUserdefs, QString());
    EXPECT_EQ(tree->ColumnCaption(16), QStringLiteral("Gebiet"));
}

TEST_F(ContactListTree, TheContactPickerGetsTheList)
{
    // Restores the picker factories at the end of the test, so the registration below does not
    // reach other tests.
    ScopedKLPickerTreeFactories keep;
    KLRegisterContactListPickerTree();
    QWidget parent;
    TKLContactListTreeIntf *list = KLPickerTreeFactories().ContactList(&parent);
    ASSERT_TRUE(list);
    list->SetMasterClient_Nr(kClBeta);
    // SessionProvider is not reached through the interface, hence the cast; it holds because the
    // factory just registered creates this tree type. It is set before Initialize, as in the
    // fixture.
    static_cast<TqvKLTreeContactList *>(list->Tree())->SessionProvider = [this] { return dora(); };
    list->Tree()->Initialize(0);
    list->SetFilterText(QStringLiteral("Zan"));
    ASSERT_TRUE(list->Tree()->Read());
    EXPECT_EQ(list->GetCount(), 1);
    // The single hit is selected by the read itself, so the picker can return it without the user
    // choosing a row.
    EXPECT_EQ(list->GetSelectedContact_Nr().toUpper(), kCtZander.toUpper());
}

} // namespace
} // namespace kl::test
