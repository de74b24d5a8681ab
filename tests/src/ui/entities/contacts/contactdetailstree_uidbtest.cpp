// The contact details widget on SQLite (the database of
// ../contactrules/contactdetails_testdb.h): the cards and groups it shows,
// duplicating (kept or cancelled), deleting with its question and broadcast,
// the web site and e-mail handed to the desktop only as safe addresses, and
// the printed list read back with pdftotext.

#include "../contactrules/contactdetails_testdb.h"
#include "../../../reports/engine/reportpdftools.h"

#include "contactdetailstree.h"

#include "fileutil.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "klitemchanged.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {
namespace {

// Fixture whose hooks are replaced by recording lambdas: no dialog opens and no program starts,
// and a test reads what would have happened from text, broadcasts and launched. The lambdas look
// at the members when they are called, so a test can change cancelOptions between two prints.
class ContactDetailsTree : public ContactDetailsDbTest {
protected:
    void SetUp() override
    {
        ContactDetailsDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the tree would be built on a database that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        tree = std::make_unique<TqvKLTreeContactDetails>();
        tree->resize(800, 500);
        tree->Initialize(0);
        tree->SetMasterClient_Nr(cdClient(1));
        // Stands in for the options dialog: it notes the report's name and the options offered,
        // and its false return is the user's cancel.
        tree->ReportOptionsOpener = [this](QWidget *, const QString &name, TKLReportOptions &options) {
            optionsName = name;
            offered = options;
            return !cancelOptions;
        };
        // Stands in for the print dialog: it prepares the report, exports it as a PDF into dir and
        // keeps the text of page 1, which the print test then searches.
        tree->PrintDialogOpener = [this](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &) {
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(QStringLiteral("contacts.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, false);
            return true;
        };
        // Each broadcast becomes one string of "type/state/key" with the enums as integers, so
        // that a whole sequence can be compared with a QStringList.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            broadcasts << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key);
        });
        launched.clear();
        // Program and arguments are joined by blanks into one entry per launch; the tests match
        // the end of such an entry.
        SetShellLauncher([this](const QString &program, const QStringList &arguments, const QString &) {
            launched << program + u' ' + arguments.join(u' ');
            return true;
        });
    }
    void TearDown() override
    {
        // The launcher and the broadcast hook outlive the fixture and capture this, so both are
        // taken away before the members go. The tree follows while the base fixture's database
        // still stands.
        SetShellLauncher({});
        KLClearOnItemChanged();
        tree.reset();
        ContactDetailsDbTest::TearDown();
    }

    // The rows in tree order: groups "[caption]", contacts their text, lines "- caption".
    QStringList shownRows() const
    {
        // Nodes of other types add no row, so the expected lists hold groups and contacts alone,
        // without a card's detail lines.
        QStringList rows;
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node)) {
            const TContactRec *rec = TqvKLTreeContactDetails::Rec(node);
            if (rec->Nodetype == ntcMasterGroup)
                rows << u'[' + rec->groupbytext + u']';
            else if (rec->Nodetype == ntcContactType)
                rows << rec->nodetext;
        }
        return rows;
    }
    // Selects a contact by its key. A failed ASSERT here returns from this helper only; the
    // calling test goes on.
    void focus(int contact)
    {
        PVirtualNode node = tree->FindNodeByNr(cdContact(contact), ntcContactType);
        ASSERT_NE(node, nullptr) << contact;
        tree->SetSelectedContact_Nr(cdContact(contact));
        ASSERT_EQ(tree->SelectedContact_Nr(), cdContact(contact));
    }
    // Counts the contacts that are not cancelled. A cancelled row may remain in the table without
    // being counted.
    int liveContacts()
    {
        std::unique_ptr<TKLADQuery> q =
            KLDBOpenSQL(QStringLiteral("select count(*) from contacts where storniert is null"));
        return q->Fields(0).AsInteger();
    }

    std::unique_ptr<TqvKLTreeContactDetails> tree;
    // The directory is removed when the fixture object is destroyed, after TearDown.
    QTemporaryDir dir;
    QString optionsName;
    TKLReportOptions offered;
    bool cancelOptions = false;
    QString text;
    QStringList broadcasts;
    QStringList launched;
};

TEST_F(ContactDetailsTree, CardsUnderTheirPositionGroupsWithTheCountBehindTheCaption)
{
    tree->SetGroupBy(TqvKLTreeContactsGroupBy::klgbctDescription);
    ASSERT_TRUE(tree->Read());
    // The order counts as well: the group without a position comes first, and the contacts stand
    // directly behind their group.
    EXPECT_EQ(shownRows(), (QStringList{QStringLiteral("[< ohne Pos./Abteilung >]"), QStringLiteral("Firmenanschrift"),
                                        QStringLiteral("Herr Fritz Klein (Ansprechpartner)"), QStringLiteral("[Einkauf]"),
                                        QStringLiteral("Herr Max Müller (Ansprechpartner)"),
                                        QStringLiteral("Frau Eva O'Brien (Geschäftsleitung)")}))
        << "a contact without name shows its type";
    // The count behind the caption is not part of groupbytext. It is the suffix the delegate adds
    // when drawing, so it has to be asked for there.
    auto *delegate = dynamic_cast<TKLTreeDelegate *>(tree->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Starting at the first node and going by siblings stays on the top level and meets just the
    // groups. Four contacts in two groups of two give "/ 2" for both.
    for (PVirtualNode group = tree->GetFirst(); group; group = tree->GetNextSibling(group)) {
        const TKLCellLook look = delegate->CellLook(tree->IndexOfNode(group, 0), false);
        EXPECT_EQ(look.suffix, QStringLiteral("/ 2"));
        EXPECT_TRUE(look.bold);
    }
    // every contact row and detail line carries the key: 4 contacts with 8 + 2 + 2 + 3 lines
    EXPECT_EQ(tree->Count(), 4 + 8 + 2 + 2 + 3);
    // a detail line gives its contact's record
    PVirtualNode line = tree->GetFirstChild(tree->FindNodeByNr(cdContact(1), ntcContactType));
    tree->SetFocusedNode(line);
    EXPECT_EQ(tree->SelectedContact_Nr(), cdContact(1));
    // The text's lines are separated by CRLF; the first one is the line with the creation date.
    EXPECT_EQ(tree->BuildContactText(cdContact(2)).split(QStringLiteral("\r\n")).value(0),
              QStringLiteral("Erfasst: 02.03.2026"));

    // without a client key nothing is read
    tree->SetMasterClient_Nr(QStringLiteral("kein Kunde"));
    // The tree was filled before, so the zero count shows that a refused read also removes the old
    // rows, and with them the print command is disabled.
    EXPECT_FALSE(tree->Read());
    EXPECT_EQ(tree->TotalCount(), 0);
    EXPECT_FALSE(tree->CheckEnabled(pmccPrint));
}

TEST_F(ContactDetailsTree, TheGroupingCommandIsKeptAndAChangedContactIsReadInPlace)
{
    ASSERT_TRUE(tree->Read());
    // The command sets the grouping, stores it for the user and reads again; the test itself makes
    // no second call of Read.
    tree->ExecutePopupmenuCommand(pmccGroupByContactType);
    EXPECT_EQ(tree->GroupBy(), TqvKLTreeContactsGroupBy::klgbctContactType);
    EXPECT_EQ(shownRows().value(0), QStringLiteral("[Firmenanschrift]")) << "read again at once";
    // a new tree of the same kind starts with the user's grouping
    auto other = std::make_unique<TqvKLTreeContactDetails>();
    // Initialize with the same number as the first tree loads the stored grouping.
    other->Initialize(0);
    EXPECT_EQ(other->GroupBy(), TqvKLTreeContactsGroupBy::klgbctContactType);
    other.reset();

    // the broadcast of a changed contact: its card moves to its new group, selected
    tree->show();
    // The row is changed behind the tree's back, so the tree can learn of it only through the
    // ItemChanged call below.
    exec(QStringLiteral("update contacts set contacttype = 5, phone1 = '0711 4711' where contact_nr = ?"), {cdContact(4)});
    TKLItemChangedState state = klicsUpdateAndSelect;
    // The tree's own handler is called directly, without the global hook. It takes the state by
    // reference, which is why a variable is passed.
    tree->ItemChanged(klitContact, state, cdContact(4), QString(), nullptr);
    PVirtualNode node = tree->FindNodeByNr(cdContact(4), ntcContactType);
    ASSERT_NE(node, nullptr);
    // The group is read from the node's parent, which proves that the card was moved and not
    // merely relabelled. Contact type 5 has the caption "Sekretariat".
    EXPECT_EQ(TqvKLTreeContactDetails::Rec(tree->NodeParent(node))->groupbytext, QStringLiteral("Sekretariat"));
    EXPECT_EQ(tree->SelectedContact_Nr(), cdContact(4));
    EXPECT_TRUE(shownRows().contains(QStringLiteral("[Sekretariat]")));
    EXPECT_EQ(shownRows().count(QStringLiteral("[Ansprechpartner]")), 1) << "the old group keeps Max Müller";
    // deleted elsewhere: the card goes
    state = klicsDelete;
    tree->ItemChanged(klitContact, state, cdContact(4), QString(), nullptr);
    EXPECT_EQ(tree->FindNodeByNr(cdContact(4), ntcContactType), nullptr);
    // Contact 4 was the only one in this group, so the group row has to go together with its last
    // card.
    EXPECT_FALSE(shownRows().contains(QStringLiteral("[Sekretariat]")));
    // another kind of item changes nothing
    const int before = tree->TotalCount();
    state = klicsRereadList;
    // The state asks for a reread, but the item type is a client's; the unchanged count shows that
    // the type is looked at too.
    tree->ItemChanged(klitClient, state, cdClient(1), QString(), nullptr);
    EXPECT_EQ(tree->TotalCount(), before);
}

TEST_F(ContactDetailsTree, ADuplicateIsKeptOnlyWhenItsDialogSaves)
{
    ASSERT_TRUE(tree->Read());
    const int before = liveContacts();
    bool save = false;
    QStringList opened;
    // Stands in for the edit dialog. It records the key it is given, and the captured save decides
    // whether the dialog ends as saved or cancelled, so one lambda serves both rounds.
    tree->ContactEditOpener = [&](QWidget *, QString &key, const QString &) {
        opened << key;
        return save;
    };
    focus(1);
    // A cancelled copy returns an empty key; a saved one returns the new contact's key.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmccCopyContact).isEmpty());
    ASSERT_EQ(opened.size(), 1);
    // The dialog is opened on the copy's own key. Had it received the source's key, saving would
    // have changed the original contact.
    EXPECT_NE(opened[0], cdContact(1));
    EXPECT_EQ(liveContacts(), before) << "the cancelled copy leaves no row";
    save = true;
    const QString copy = tree->ExecutePopupmenuCommand(pmccCopyContact);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(liveContacts(), before + 1);
    EXPECT_EQ(tree->SelectedContact_Nr(), copy) << "read again, the copy selected";
    // The suffix on the last name keeps the copy apart from its source in the list.
    EXPECT_EQ(tree->SelectedData()->lastname, QStringLiteral("Müller - Kopie"));
    // read-only: Ctrl+D does nothing
    tree->SetReadOnly(true);
    EXPECT_FALSE(tree->CheckEnabled(pmccCopyContact));
}

TEST_F(ContactDetailsTree, DeletingAsksWithTheNameAndBroadcastsTheDeletedContact)
{
    ASSERT_TRUE(tree->Read());
    focus(3);
    // The notifier gives this answer to the next question, so it must be set before the command
    // runs.
    notifier->answers = {mrNo};
    tree->ExecutePopupmenuCommand(pmccDelete);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Adresse löschen"));
    // Contact 3 has no name to ask with, so the question says "unbekannt" instead of leaving the
    // quotes empty.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die Adresse\r\n\r\n\"unbekannt\"\r\n\r\nwirklich löschen?"));
    // After "no" the card must still be there and nobody may have been told of a deletion.
    EXPECT_NE(tree->FindNodeByNr(cdContact(3), ntcContactType), nullptr);
    EXPECT_TRUE(broadcasts.isEmpty());

    notifier->answers = {mrYes};
    focus(1);
    tree->ExecutePopupmenuCommand(pmccDelete);
    // The question names the contact more fully than its tree row, which shows only "Herr Max
    // Müller (Ansprechpartner)".
    EXPECT_TRUE(notifier->messages.last().text.contains(QStringLiteral("\"Herr Einkauf / Herr Max Müller (Ansprechpartner)\"")))
        << notifier->messages.last().text.toStdString();
    EXPECT_EQ(tree->FindNodeByNr(cdContact(1), ntcContactType), nullptr);
    // The list was empty after the refused attempt, so this equality also proves that the deletion
    // was broadcast exactly once.
    EXPECT_EQ(broadcasts, (QStringList{QStringLiteral("%1/%2/%3").arg(int(klitContact)).arg(int(klicsDelete)).arg(cdContact(1))}));
    // Deleting marks the row and does not remove it: the contact can still be selected and names
    // the user who deleted it. The keys are compared in upper case, as a GUID's letter case
    // carries no meaning.
    std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select storniertvon_nr from contacts where contact_nr = :k"), {{QStringLiteral("k"), cdContact(1)}});
    EXPECT_EQ(q->Fields(0).AsString().toUpper(), kCdCarla.toUpper());
    // without the delete right the command does not run
    signInWith({kCdRights[0]});
    focus(2);
    EXPECT_FALSE(tree->CheckEnabled(pmccDelete));
}

TEST_F(ContactDetailsTree, OnlyWebAndMailAddressesReachTheDesktop)
{
    ASSERT_TRUE(tree->Read());
    focus(1);
    tree->ExecutePopupmenuCommand(pmccOpenWebsite);
    tree->ExecutePopupmenuCommand(pmccSendEmail);
    tree->ExecutePopupmenuCommand(pmccShowInMap);
    // Each of the three commands launches once, so the indexes 0, 1 and 2 follow the order of the
    // calls above. The ASSERT guards the index access.
    ASSERT_EQ(launched.size(), 3) << launched.join(u'\n').toStdString();
    EXPECT_TRUE(launched[0].endsWith(QStringLiteral(" https://www.example.org"))) << launched[0].toStdString();
    EXPECT_TRUE(launched[1].endsWith(QStringLiteral(" mailto:max@anders.de"))) << launched[1].toStdString();
    EXPECT_TRUE(launched[2].contains(QStringLiteral("?q=HAUPTSTR."))) << launched[2].toStdString();
    // a stored "file:" address opens nothing
    launched.clear();
    focus(3);
    // The command is enabled because an address is stored. What kind of address it is gets decided
    // only when the command runs, so an enabled command may still launch nothing.
    EXPECT_TRUE(tree->CheckEnabled(pmccOpenWebsite));
    tree->ExecutePopupmenuCommand(pmccOpenWebsite);
    EXPECT_TRUE(launched.isEmpty()) << launched.join(u'\n').toStdString();
    // dialling goes to the telephony with the contact's first number
    QStringList dialled;
    // The replaced dialler notes client, contact and number in this order, so nothing is really
    // dialled.
    tree->Dialer = [&](QWidget *, const QString &client, const QString &contact, const QString &number) {
        dialled << client + u' ' + contact + u' ' + number;
    };
    focus(2);
    tree->ExecutePopupmenuCommand(pmccCallPhone);
    EXPECT_EQ(dialled, (QStringList{cdClient(1) + u' ' + cdContact(2) + QStringLiteral(" 0171 555")}));
}

TEST_F(ContactDetailsTree, ThePrintWithoutAClientGroupsByLetterAndPutsEachRemarkAfterItsClient)
{
    // The text can only be read back with this tool, so the test is skipped before anything is
    // printed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    tree->SetMasterClient_Nr(QString());
    // An empty client key alone would leave the tree empty; this switch makes Read list the
    // contacts of all clients.
    tree->SetDisplayDataWithoutMaster(true);
    ASSERT_TRUE(tree->Read());
    cancelOptions = true;
    // With the options refused, Print returns false and never reaches PrintDialogOpener, so text
    // keeps its empty start value.
    EXPECT_FALSE(tree->Print(QString(), true));
    EXPECT_TRUE(text.isEmpty()) << "a cancelled options dialog prints nothing";
    cancelOptions = false;
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_EQ(optionsName, QStringLiteral("Contacts"));
    EXPECT_EQ(offered.reporttitle, QStringLiteral("Kontakte / Adressen"));
    // Blank lines and indents depend on the page layout, so they are dropped before positions are
    // compared.
    QStringList lines;
    for (const QString &l : text.split(u'\n'))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    // Gives the index of the first line with this start, or -1. The start suffices because a
    // printed line may go on with other columns.
    const auto at = [&](const QString &start) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(start))
                return i;
        return -1;
    };
    // The whole line must be "A", so names beginning with A do not count. One hit means the letter
    // heading is printed once for both clients under it.
    EXPECT_EQ(lines.count(QStringLiteral("A")), 1) << text.toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("B")), 1) << text.toStdString();
    // These five positions are indexes into lines.
    const int a = int(lines.indexOf(QStringLiteral("A"))), b = int(lines.indexOf(QStringLiteral("B")));
    const int alpha = at(QStringLiteral("Bemerkung Alpha")), anders = at(QStringLiteral("Bemerkung Anders")),
              bauer = at(QStringLiteral("Bemerkung Bauer"));
    // These three are character offsets into text. The two scales must not be compared with each
    // other.
    const int annaAlpha = int(text.indexOf(QStringLiteral("Frau Anna Alpha")));
    const int maxMueller = int(text.indexOf(QStringLiteral("Herr Max Müller")));
    const int berta = int(text.indexOf(QStringLiteral("Frau Berta Bauer")));
    // The rising chain needs no further checks for -1: a is tested, and a later position that was
    // not found would break the next "less than".
    EXPECT_TRUE(a >= 0 && a < alpha && alpha < anders && anders < b && b < bauer) << text.toStdString();
    EXPECT_TRUE(annaAlpha >= 0 && annaAlpha < text.indexOf(QStringLiteral("Bemerkung Alpha")));
    // A remark closes its client's contacts. Max Müller belongs to Anders, so he has to stand
    // after Alpha's remark and before Anders' own.
    EXPECT_TRUE(maxMueller > text.indexOf(QStringLiteral("Bemerkung Alpha"))
                && maxMueller < text.indexOf(QStringLiteral("Bemerkung Anders")));
    EXPECT_TRUE(berta > text.indexOf(QStringLiteral("Bemerkung Anders")) && berta < text.indexOf(QStringLiteral("Bemerkung Bauer")));
    EXPECT_GE(at(QStringLiteral("Kontakte / Adressen")), 0);
    EXPECT_GE(at(QStringLiteral("Adressart Kontakt Adresse Telefonnummer Faxnummer E-Mail")), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("1 / 1"))) << "the page count";
}

} // namespace
} // namespace kl::test
