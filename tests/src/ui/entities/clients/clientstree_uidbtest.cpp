// The client list widget on a database: what it reads and shows, the
// relationship colours over the whole row, the check boxes that make the
// selection list, grouping, the commands, the double click, dropped files
// and the client picker's factory. (The statement, nodes and rules
// themselves: ../clientrules.)

#include "clientstree.h"

#include "clientstree_testdb.h"

#include "clientprojectdrop.h"
#include "clientselections.h"
#include "projectstree.h"
#include "kl_colors.h"
#include "kl_inputevents.h"
#include "kl_statementlogmarks.h"
#include "kl_treeitemchanged.h"
#include "klitemchanged.h"
#include "kl_pickertrees.h"
#include "kl_popupmenu.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test::clientstree {
namespace {

// Gives each test a new widget on the seeded rows. The helpers look a row up by its client key on
// each call, so they can be used again after another read.
class ClientsTree : public ClientsTreeDbTest {
protected:
    void SetUp() override
    {
        ClientsTreeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created only after the base has signed Carla in, so the widget starts with her rights
        // already read.
        tree = std::make_unique<TqvKLTreeClients>();
        tree->resize(900, 400);
        // the stored view settings are read once, before the settings of a test
        tree->Initialize(0);
    }
    void TearDown() override
    {
        // The widget goes first, so that it does not outlive the database set-up it works on.
        tree.reset();
        ClientsTreeDbTest::TearDown();
    }

    // The client names of the rows in tree order (group rows as "[caption]").
    QStringList shownRows() const
    {
        // Walks the whole tree, so a client standing in two groups appears twice in the result.
        // Nodes without a record are passed over.
        QStringList rows;
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node)) {
            const TClientRec *rec = TqvKLTreeClients::Rec(node);
            if (!rec)
                continue;
            if (rec->Nodetype == ntclMastergroup)
                rows << QStringLiteral("[%1]").arg(rec->groupbytext);
            else if (rec->Nodetype == ntclAllClients)
                rows << QStringLiteral("<all>");
            else
                rows << rec->clientname;
        }
        return rows;
    }
    void check(const QString &client_nr, bool on)
    {
        // A key without a row is reported as a failure here, but the assertion ends only this
        // helper and not the test that called it.
        PVirtualNode node = tree->FindByNr(client_nr);
        ASSERT_NE(node, nullptr) << client_nr.toStdString();
        tree->SetCheckState(node, on ? csCheckedNormal : csUncheckedNormal);
    }
    QRect rowRect(const QString &client_nr) const
    {
        // The rectangle of the name cell, not of the whole row; callers take the row's height or a
        // point inside the name from it.
        return tree->visualRect(tree->IndexOfNode(tree->FindByNr(client_nr), int(klclClientname)));
    }

    std::unique_ptr<TqvKLTreeClients> tree;
};

// Ordered by name, and the order counts, since the lists are compared element by element. The
// inactive Dörfler belongs to it because an unfiltered read does not look at the active state.
const QStringList kAllLive{QStringLiteral("Abele Maschinenbau"), QStringLiteral("Bäckerei Brandt"),
                           QStringLiteral("Christiansen Logistik"), QStringLiteral("Dörfler Elektro"),
                           QStringLiteral("O'Brien & Söhne")};

TEST_F(ClientsTree, ReadsTheLiveClientsThroughTheFiltersWithTheirCells)
{
    // Read without a filter set by the test, so this is the list's initial state: five of the six
    // clients, without the deleted one.
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(shownRows(), kAllLive);
    EXPECT_EQ(tree->Count(), 5);
    // the cells of a client row: number, name, comment; an empty comment shows one blank
    PVirtualNode abele = tree->FindByNr(kCtAbele);
    ASSERT_NE(abele, nullptr);
    EXPECT_EQ(tree->NodeText(abele, int(klclClientId)), QStringLiteral("2001"));
    EXPECT_EQ(tree->NodeText(abele, int(klclClientname)), QStringLiteral("Abele Maschinenbau"));
    EXPECT_EQ(tree->NodeText(abele, int(klclComment)), QStringLiteral("Rahmenvertrag bis 2027"));
    EXPECT_EQ(tree->NodeText(tree->FindByNr(kCtBrandt), int(klclComment)), QStringLiteral(" "));

    // Each case changes the filter through the widget's own setters and names the rows expected
    // after the next read.
    struct Case {
        const char *what;
        std::function<void(TqvKLTreeClients &)> set;
        QStringList expected;
    };
    // The lower-case "brandt" finds "Bäckerei Brandt", so the search ignores case and matches
    // inside the name. Letters count from 1, which makes 3 the C. The month case leaves out
    // Dörfler, created on 10 February, while the clock stands at 17 March.
    const std::vector<Case> cases{
        {"a name part", [](TqvKLTreeClients &t) { t.SetFilterText(QStringLiteral("brandt")); },
         {QStringLiteral("Bäckerei Brandt")}},
        {"a quote in the name", [](TqvKLTreeClients &t) { t.SetFilterText(QStringLiteral("O'Brien")); },
         {QStringLiteral("O'Brien & Söhne")}},
        {"the reference", [](TqvKLTreeClients &t) { t.SetFilterText(QStringLiteral("K-77")); },
         {QStringLiteral("O'Brien & Söhne")}},
        {"braces and wildcards match nothing", [](TqvKLTreeClients &t) { t.SetFilterText(QStringLiteral("{x}%_[")); },
         {}},
        {"the initial letter C", [](TqvKLTreeClients &t) { t.SetFilterAlphabet(3); },
         {QStringLiteral("Christiansen Logistik")}},
        {"the inactive ones", [](TqvKLTreeClients &t) { t.SetFilterState(klfsclInactive); },
         {QStringLiteral("Dörfler Elektro")}},
        {"a client number overrides the search text",
         [](TqvKLTreeClients &t) {
             // The two filters contradict each other on purpose: the text fits client 2001, the
             // number 2003. Were both applied, the result would be empty instead of Christiansen.
             t.SetFilterText(QStringLiteral("Abele"));
             t.SetFilterClientId(QStringLiteral("2003"));
         },
         {QStringLiteral("Christiansen Logistik")}},
        {"created this month", [](TqvKLTreeClients &t) { t.SetFilterDate(klfdDateThisMonth); },
         {QStringLiteral("Abele Maschinenbau"), QStringLiteral("Bäckerei Brandt"),
          QStringLiteral("Christiansen Logistik"), QStringLiteral("O'Brien & Söhne")}},
    };
    for (const Case &c : cases) {
        // Starts each case from a fresh filter; otherwise the search text or state of the case
        // before would carry over and narrow the next result.
        tree->View = TKLClientsFilter();
        c.set(*tree);
        // The read itself must succeed, also for the text full of quotes, braces and wildcards: an
        // empty list from a failed statement would otherwise pass for "matches nothing".
        ASSERT_TRUE(tree->Read()) << c.what;
        EXPECT_EQ(shownRows(), c.expected) << c.what;
    }
}

TEST_F(ClientsTree, GroupsByCategoryAndFallsBackWithoutWorkgroupMode)
{
    // The grouping takes effect in the rows with the next read. Two clients with three links give
    // five rows: two captions, Abele once and Brandt twice.
    tree->SetGroupBy(klgbclCategory);
    ASSERT_TRUE(tree->Read());
    // a client under each of its categories, one without a category left out
    EXPECT_EQ(shownRows(), (QStringList{QStringLiteral("[Messe]"), QStringLiteral("Bäckerei Brandt"),
                                        QStringLiteral("[Stammkunde]"), QStringLiteral("Abele Maschinenbau"),
                                        QStringLiteral("Bäckerei Brandt")}));
    // The branch marks at the top level are wanted only while there are group rows to open; the
    // ungrouped list below expects them gone.
    EXPECT_TRUE(tree->rootIsDecorated());
    // group rows carry no check box
    EXPECT_EQ(tree->CheckType(tree->GetFirst()), ctNone);

    tree->SetGroupBy(klgbclWorkgroup);
    // The refusal shows at once, before a read, and the list falls back to no grouping rather than
    // staying with the category set before.
    EXPECT_EQ(tree->GroupBy(), klgbclNone);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(shownRows(), kAllLive);
    EXPECT_FALSE(tree->rootIsDecorated());
}

TEST_F(ClientsTree, TickedRowsAreTheSelectionListAcrossReads)
{
    // Added to the options already set, so the defaults stay. The extra row comes with the next
    // read and stands first.
    tree->SetOptionsExt(tree->OptionsExt() + TqvKLTreeClientsOptionsExt{kloeclAddItemAllClients});
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(shownRows().value(0), QStringLiteral("<all>"));
    check(kCtBrandt, true);
    check(kCtOBrien, true);
    check(kCtBrandt, true); // twice: once in the list
    // Three calls leave two keys, so ticking a row that is already ticked must not append its key
    // again.
    EXPECT_EQ(tree->FilterGUIDS(), (QStringList{kCtBrandt, kCtOBrien}));
    // The same list as one string, joined by semicolons with none at the end.
    EXPECT_EQ(tree->CheckedListClient_Nr(), kCtBrandt + u';' + kCtOBrien);
    // ticking focuses the row
    EXPECT_EQ(tree->SelectedClient_Nr(), kCtOBrien);
    check(kCtBrandt, false);
    // Unticking takes out just that key and leaves the other ticked row in the list.
    EXPECT_EQ(tree->FilterGUIDS(), (QStringList{kCtOBrien}));

    // a read ticks the rows of the list again
    ASSERT_TRUE(tree->Read());
    // The ticks are restored from the key list, so Brandt, unticked before the read, has to stay
    // unticked.
    EXPECT_EQ(tree->CheckState(tree->FindByNr(kCtOBrien)), csCheckedNormal);
    EXPECT_EQ(tree->CheckState(tree->FindByNr(kCtBrandt)), csUncheckedNormal);

    // the all-clients row stands for no selection
    tree->setCurrentIndex(tree->IndexOfNode(tree->GetFirst()));
    // Making that row current is enough to empty the list and remove the ticks; no uncheck command
    // is needed.
    EXPECT_TRUE(tree->FilterGUIDS().isEmpty());
    EXPECT_EQ(tree->CheckState(tree->FindByNr(kCtOBrien)), csUncheckedNormal);
    // The row answers with a constant of its own, so callers have to tell that value apart from
    // the key of a real client.
    EXPECT_EQ(tree->SelectedClient_Nr(), QString::fromUtf16(KLClientAllClientsKey));
}

TEST_F(ClientsTree, ATenseOrCriticalRowIsColouredOverTheWholeWidth)
{
    // Two columns are enough here: the samples below need the number column and the name column,
    // which rowRect measures.
    tree->SetColumnsAvailable({klclClientId, klclClientname});
    ASSERT_TRUE(tree->Read());
    // The widget must be shown and its events handled before the grab, so that the rows are laid
    // out and visualRect gives valid places.
    tree->show();
    QApplication::processEvents();
    // the focus colours would cover the row: focus the last row
    tree->SetSelectedClient_Nr(kCtOBrien);
    // One picture serves all cases, taken after the focus has moved away from the rows being
    // checked.
    const QImage shot = tree->viewport()->grab().toImage();
    const int width = tree->viewport()->width();
    // Without a value the row must not show the tense colour; with one, each sampled point must
    // come close to it.
    struct Case {
        QString client;
        std::optional<QColor> colour; // the row's colour at the top edge, none: not coloured
    };
    const std::vector<Case> cases{
        {kCtAbele, KLColorFromStored(KLClientTenseColor)},
        {kCtChristiansen, KLColorFromStored(KLClientCriticalColor)},
        {kCtBrandt, std::nullopt},
    };
    for (const Case &c : cases) {
        const QRect row = rowRect(c.client);
        ASSERT_TRUE(row.isValid());
        // One pixel below the top edge, where the background shows above the text in the middle of
        // the row.
        const int y = row.top() + 1;
        // at the left edge, in the number column, and at the right edge (left of the comment mark)
        for (const int x : {1, tree->visualRect(tree->IndexOfNode(tree->FindByNr(c.client), 0)).center().x(),
                            width - 16}) {
            const QColor seen = shot.pixelColor(x, y);
            // The differences of red, green and blue are added and may reach 30, for example 10 in
            // each, so slight shading does not fail the test.
            if (c.colour)
                EXPECT_LE(std::abs(seen.red() - c.colour->red()) + std::abs(seen.green() - c.colour->green())
                              + std::abs(seen.blue() - c.colour->blue()),
                          30)
                    << c.client.toStdString() << " at x " << x << ": " << seen.name().toStdString();
            else
                EXPECT_NE(seen.rgb(), KLColorFromStored(KLClientTenseColor).rgb()) << c.client.toStdString() << " at x " << x;
        }
    }
}

TEST_F(ClientsTree, ADoubleClickOnARowOpensTheClientButNotOnItsCheckBox)
{
    ASSERT_TRUE(tree->Read());
    tree->show();
    QApplication::processEvents();
    QStringList opened;
    // Stands in for the client dialog and only notes which client was asked for, so no window
    // opens during the test.
    tree->ClientEditOpener = [&opened](QWidget *, const QString &client_nr) {
        opened << client_nr;
        return false;
    };
    const QRect row = rowRect(kCtChristiansen);
    // The click lands 20 pixels right of the middle of the name cell, well away from the check
    // box.
    sendMouse(tree->viewport(), QEvent::MouseButtonDblClick, QPoint(row.center().x() + 20, row.center().y()));
    EXPECT_EQ(opened, (QStringList{kCtChristiansen}));
    // the check boxes sit in the first visible column
    const QRect box = TKLTreeDelegate::CheckboxRect(
        tree->visualRect(tree->IndexOfNode(tree->FindByNr(kCtChristiansen), tree->MainColumn())));
    // The same row and the same kind of click, only on the box; the count staying at 1 shows that
    // the place makes the difference.
    sendMouse(tree->viewport(), QEvent::MouseButtonDblClick, box.center());
    EXPECT_EQ(opened.size(), 1);

    // without an opener and without the edit right nothing opens
    tree->ClientEditOpener = nullptr;
    // With the full rights still held, the missing opener alone makes the command return false.
    EXPECT_FALSE(tree->ExecuteActionEdit(kCtChristiansen));
    signInWith({QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}")});
    tree->ClientEditOpener = [&opened](QWidget *, const QString &client_nr) {
        opened << client_nr;
        return true;
    };
    // This opener returns true where the first returned false, because the result of the command
    // is checked here.
    EXPECT_TRUE(tree->ExecuteActionEdit(kCtChristiansen)) << "seeing clients suffices to open one";
    // The opener is still set, so the refusal that follows can only come from the missing rights.
    signInWith({});
    EXPECT_FALSE(tree->ExecuteActionEdit(kCtAbele));
    // The two entries are the double click on the row and the permitted command; the refused calls
    // never reached an opener.
    EXPECT_EQ(opened, (QStringList{kCtChristiansen, kCtChristiansen}));
}

TEST_F(ClientsTree, RenamingInPlaceWritesTheFirstLineOfTheTypedName)
{
    ASSERT_TRUE(tree->Read());
    // The row has to be focused first, because CanRename accepts only the focused row, and there
    // only the name column.
    tree->SetSelectedClient_Nr(kCtBrandt);
    const QModelIndex name = tree->IndexOfNode(tree->FindByNr(kCtBrandt), int(klclClientname));
    EXPECT_TRUE(tree->CanRename(tree->FindByNr(kCtBrandt), int(klclClientname)));
    EXPECT_FALSE(tree->CanRename(tree->FindByNr(kCtBrandt), int(klclComment)));
    // another row than the focused one is not renamed
    EXPECT_FALSE(tree->CanRename(tree->FindByNr(kCtAbele), int(klclClientname)));
    // Reads the name straight from the table, so a change that reached only the widget would be
    // noticed. A missing row gives an empty string.
    const auto storedName = [this](const QString &client_nr) {
        const StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(QStringLiteral("select clientname from clients where client_nr = :k"),
                                   {{QStringLiteral("k"), client_nr}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    };
    struct Case {
        const char *what;
        QString typed;
        QString stored;
    };
    // The cases build on each other and must keep this order: the blank input of the third expects
    // the name stored by the second. The first loses everything from its line break on, whether
    // that is written as one character or two.
    const std::vector<Case> cases{
        {"a pasted text of two lines", QStringLiteral("Bäckerei Brandt & Söhne\r\nzweite Zeile"),
         QStringLiteral("Bäckerei Brandt & Söhne")},
        {"a quote and a brace", QStringLiteral("Brandt's {Backstube}\nx"), QStringLiteral("Brandt's {Backstube}")},
        {"only blanks keep the name", QStringLiteral("   "), QStringLiteral("Brandt's {Backstube}")},
    };
    for (const Case &c : cases) {
        // Goes through the model with the edit role, as an in-place editor does. The result is
        // true even for the blank input, which changes nothing.
        EXPECT_TRUE(tree->Model()->setData(name, c.typed, Qt::EditRole)) << c.what;
        EXPECT_EQ(storedName(kCtBrandt), c.stored) << c.what;
        // No read lies between the edit and this check, so the row itself must have taken over the
        // stored name.
        EXPECT_EQ(tree->NodeText(tree->FindByNr(kCtBrandt), int(klclClientname)), c.stored) << c.what;
    }
    // without the right to edit clients nothing is written
    signInWith({QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}")});
    EXPECT_FALSE(tree->CanRename(tree->FindByNr(kCtBrandt), int(klclClientname)));
    // Writes although CanRename has just refused, which shows that the right is checked on the
    // write as well and not only when editing starts.
    tree->Model()->setData(name, QStringLiteral("Anders"), Qt::EditRole);
    EXPECT_EQ(storedName(kCtBrandt), QStringLiteral("Brandt's {Backstube}"));
}

TEST_F(ClientsTree, ChangesOfOtherWindowsReachTheirRowAndHintsTellTheRelationship)
{
    // The contact row is inserted before the client is pointed at it as its main contact; both the
    // contact column and its hint draw on this row.
    const QString contact = QStringLiteral("{86D50000-0000-4000-8000-000000000003}");
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, name, firstname, phone1, "
                        "email1, active, lastchange) values (?, ?, 0, 'Abele', 'Markus', '0711 1000', "
                        "'m@abele.de', 1, :utcnow)"),
         {contact, kCtAbele});
    exec(QStringLiteral("update clients set maincontact_nr = ?, relationcomment = 'Reklamation offen' where client_nr = ?"),
         {contact, kCtAbele});
    // Adds the contact column to the default ones, so that its cell can be asked for below.
    tree->SetColumnsAvailable(KLClientDefaultColumns + TqvKLTreeClientsColumns{klclContactname});
    ASSERT_TRUE(tree->Read());
    tree->show();
    QApplication::processEvents();
    auto *delegate = dynamic_cast<TKLTreeDelegate *>(tree->itemDelegate());
    // The hints come from the tree's own delegate, so the cast must succeed before CellHint can be
    // called.
    ASSERT_NE(delegate, nullptr);
    PVirtualNode abele = tree->FindByNr(kCtAbele);
    ASSERT_NE(abele, nullptr);
    // The first name is cut to its initial: "Markus" and "Abele" become "M. Abele".
    EXPECT_EQ(tree->NodeText(abele, int(klclContactname)), QStringLiteral("M. Abele"));
    const std::optional<QString> contactHint = delegate->CellHint(tree->IndexOfNode(abele, int(klclContactname)));
    ASSERT_TRUE(contactHint.has_value());
    EXPECT_TRUE(contactHint->contains(QStringLiteral("0711 1000"))) << contactHint->toStdString();
    const std::optional<QString> nameHint = delegate->CellHint(tree->IndexOfNode(abele, int(klclClientname)));
    ASSERT_TRUE(nameHint.has_value());
    // Built from the relationship: a heading, the word for state 4, an empty line and the client's
    // relationcomment.
    EXPECT_EQ(*nameHint, QStringLiteral("Kundenbeziehung\r\nAngespannt\r\n\r\nReklamation offen"));

    // another window renamed a client and cancelled another
    ScopedKLItemChangedHost host(std::make_shared<TKLDesktopItemChangedHost>());
    // These statements go past the widget, so it still shows the old rows until KLItemChanged
    // names a client.
    exec(QStringLiteral("update clients set clientname = 'Abele Werkzeugbau' where client_nr = ?"), {kCtAbele});
    exec(QStringLiteral("update clients set storniert = :now where client_nr = ?"), {kCtOBrien});
    KLItemChanged(klitClient, klicsUpdateAndKeepSelection, kCtAbele);
    EXPECT_EQ(tree->NodeText(tree->FindByNr(kCtAbele), int(klclClientname)), QStringLiteral("Abele Werkzeugbau"));
    KLItemChanged(klitClient, klicsRereadItem, kCtOBrien);
    // Rereading a row that has been cancelled in the meantime removes it from the tree, which
    // takes the count from five to four.
    EXPECT_EQ(tree->FindByNr(kCtOBrien), nullptr);
    EXPECT_EQ(tree->Count(), 4);
    // other item types leave the list alone
    exec(QStringLiteral("update clients set clientname = 'Anders' where client_nr = ?"), {kCtAbele});
    // The client's key is sent with the project type. The table already says "Anders", so the
    // unchanged cell proves that nothing was read again.
    KLItemChanged(klitProject, klicsRereadItem, kCtAbele);
    EXPECT_EQ(tree->NodeText(tree->FindByNr(kCtAbele), int(klclClientname)), QStringLiteral("Abele Werkzeugbau"));
}

TEST_F(ClientsTree, DroppedFilesGoToTheClientUnderTheDropOrAskForOne)
{
    ASSERT_TRUE(tree->Read());
    QList<QPair<QString, QString>> offered;
    // Accepts each file by returning true and records it with its client; the drop is expected to
    // return the number of files, here 2.
    tree->DocumentFromFileOpener = [&offered](QWidget *, const QString &file, const QString &client_nr) {
        offered.append({file, client_nr});
        return true;
    };
    QStringList notes;
    // Caption and text are stored as one string with a colon between them, which is how the
    // expected note below is to be read.
    tree->InfoNotice = [&notes](const QString &text, const QString &caption) { notes << caption + u':' + text; };

    EXPECT_EQ(tree->DropFiles({QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.txt")},
                              tree->FindByNr(kCtBrandt)),
              2);
    // Each file is offered on its own, in the order given, with the key of the client under the
    // drop.
    EXPECT_EQ(offered, (QList<QPair<QString, QString>>{{QStringLiteral("/tmp/a.pdf"), kCtBrandt},
                                                      {QStringLiteral("/tmp/b.txt"), kCtBrandt}}));
    // The drop also moves the focus to the client that received the files.
    EXPECT_EQ(tree->SelectedClient_Nr(), kCtBrandt);
    EXPECT_TRUE(notes.isEmpty());

    // onto a group row: no client, only the note
    offered.clear();
    tree->SetGroupBy(klgbclCategory);
    ASSERT_TRUE(tree->Read());
    // With the category grouping the first node is the caption "[Messe]", which stands for no
    // client; the drop therefore returns 0 and the opener is not asked.
    EXPECT_EQ(tree->DropFiles({QStringLiteral("/tmp/c.pdf")}, tree->GetFirst()), 0);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(notes, (QStringList{QStringLiteral("Kunde wählen:Sie müssen erst einen Kunden auswählen")}));
}

TEST_F(ClientsTree, AProjectDraggedFromTheProjectListMovesOntoTheClientRow)
{
    const QString project = QStringLiteral("{86D70000-0000-4000-8000-000000000002}");
    // The project is bound as its own parent: the same key fills project_nr and parent_project_nr.
    // It starts with Abele, so a later Brandt can only come from the drop.
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                        "accountmode, timeaccount, securitylevel, lastchange) values (?, ?, ?, 'Umbau', 1, 2, 0, 0, "
                        ":utcnow)"),
         {project, project, kCtAbele});
    // One right beyond the usual set is held here, and the sign-in comes before the read.
    signInWith(kCtRights + QStringList{QStringLiteral("{529C4168-02E3-416A-A780-1DFD32E205EF}")});
    ASSERT_TRUE(tree->Read());
    // Neither tree is ever filled. The drop check looks at the kind of the source, while the
    // project keys come from the dragged data.
    TqvKLTreeProjects projects;
    TqvKLCustomTree other;
    QMimeData data;
    data.setData(QString::fromLatin1(KLProjectsDragMimeType), project.toUtf8());
    // only from the project list and only onto a client row
    EXPECT_TRUE(tree->ProjectDropAccepted(&projects, data, tree->FindByNr(kCtBrandt)));
    EXPECT_FALSE(tree->ProjectDropAccepted(&other, data, tree->FindByNr(kCtBrandt)));
    EXPECT_FALSE(tree->ProjectDropAccepted(&projects, data, nullptr));
    QMimeData noKeys;
    // Source, format and target are right here; the text without a key in it is what gets refused.
    noKeys.setData(QString::fromLatin1(KLProjectsDragMimeType), QByteArray("kein Schlüssel"));
    EXPECT_FALSE(tree->ProjectDropAccepted(&projects, noKeys, tree->FindByNr(kCtBrandt)));

    int selectionSignals = 0;
    // Counts the signal from here on, so that the drop alone is measured; one drop must raise it
    // exactly once.
    QObject::connect(tree.get(), &TqvKLCustomTree::OnSelectionChanged, [&selectionSignals] { ++selectionSignals; });
    EXPECT_TRUE(tree->DropProjects(&projects, data, tree->FindByNr(kCtBrandt), Qt::ShiftModifier));
    EXPECT_EQ(selectionSignals, 1);
    const StatementLogSection section("fixture");
    auto q = KLDBOpenSQLParams(QStringLiteral("select client_nr from projects where project_nr = :p"),
                               {{QStringLiteral("p"), project}}, false, main);
    // Makes sure there is a row before its first field is read.
    ASSERT_TRUE(q && !q->Eof());
    // The table is asked, not the tree, so the project has really changed its client.
    EXPECT_EQ(q->Fields(0).AsString(), kCtBrandt);
}

TEST_F(ClientsTree, CommandsRunWhenTheirRuleAllowsThemNow)
{
    ASSERT_TRUE(tree->Read());
    // grouping and the state filter through their commands, read again at once
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclGroupByAlphabet));
    // The commands change the setting and read again by themselves, which is why no Read call
    // stands between them and the checks.
    EXPECT_EQ(tree->GroupBy(), klgbclAlphabet);
    EXPECT_EQ(shownRows().mid(0, 2), (QStringList{QStringLiteral("[A]"), QStringLiteral("Abele Maschinenbau")}));
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclGroupByNone));
    // The state travels as text in the third argument. Active leaves four rows without Dörfler;
    // the same command without a value lifts the filter and brings back five.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclFilterState, QString(), QString::number(int(klfsclActive))));
    EXPECT_EQ(tree->Count(), 4);
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclFilterState));
    EXPECT_EQ(tree->Count(), 5);

    // check all, then save: a selection of the five
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclCheckAll));
    // Checking all rows fills the same key list that single ticks fill, and the save below works
    // on that list.
    EXPECT_EQ(tree->FilterGUIDS().size(), 5);
    // Prepares the answer to the question for a name, so the save runs without a dialog.
    notifier->textEntries = {QStringLiteral("Messe")};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclClientSelectionSave));
    const QList<TKLClientSelectionEntry> saved = KLClientSelectionList();
    // An assertion, because the next line reads the first entry and needs it to exist.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].name, QStringLiteral("Messe"));
    EXPECT_EQ(tree->ClientSelectionname(), QStringLiteral("Messe"));

    // without the right to keep selections the save does not run
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclUnCheckAll));
    // Ticks one client again, so that there is something to save and the missing right remains the
    // only reason for the refusal.
    check(kCtAbele, true);
    signInWith({QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}")});
    notifier->textEntries = {QStringLiteral("Nord")};
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcclClientSelectionSave));
    EXPECT_EQ(KLClientSelectionList().size(), 0) << "the list itself needs its right too";
    signInWith(kCtRights);
    // With the rights back, just the first selection is there: it was hidden, not lost, and "Nord"
    // was never stored.
    EXPECT_EQ(KLClientSelectionList().size(), 1);

    // a command whose dialog comes with another part of the desktop, its slot empty: nothing, logged once
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcclWriteInvoice, kCtAbele));
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcclWriteInvoice, kCtAbele));
    // Two refused calls leave one entry, since the set keeps each command once.
    EXPECT_EQ(tree->CommandsLogged(), (QSet<int>{int(pmcclWriteInvoice)}));
}

TEST_F(ClientsTree, LoadingASavedSelectionTicksAndListsExactlyItsClients)
{
    QString key;
    // Stored directly and not through the widget; the call fills in the key under which the
    // selection is loaded below.
    ASSERT_EQ(KLClientSelectionSave(QStringLiteral("Messe"), {kCtAbele, kCtOBrien}, key),
              TKLClientSelectionSaveResult::Saved);
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclClientSelectionLoad, QString(), key));
    EXPECT_EQ(tree->ClientSelection_Nr(), key);
    EXPECT_EQ(tree->ClientSelectionname(), QStringLiteral("Messe"));
    // Loading narrows the list to the clients of the selection without a separate Read call, and
    // the loop that follows expects each of them ticked.
    EXPECT_EQ(shownRows(), (QStringList{QStringLiteral("Abele Maschinenbau"), QStringLiteral("O'Brien & Söhne")}));
    for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
        EXPECT_EQ(tree->CheckState(node), csCheckedNormal);

    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclClientSelectionClear));
    // Clearing undoes all parts of the load: the key, the narrowed list and the ticks.
    EXPECT_TRUE(tree->ClientSelection_Nr().isEmpty());
    EXPECT_EQ(shownRows(), kAllLive);
    EXPECT_TRUE(tree->FilterGUIDS().isEmpty());

    // "Kundenauswahl erweitern": the focused client joins the saved selection, the list stays
    tree->SetSelectedClient_Nr(kCtBrandt);
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclClientSelectionAdd, QString(), key));
    TKLClientSelection extended;
    ASSERT_TRUE(KLClientSelectionLoad(key, extended));
    // Read back from the database. The new client is appended at the end, so Brandt follows
    // O'Brien although the name would sort before it.
    EXPECT_EQ(extended.clientKeys, (QStringList{kCtAbele, kCtOBrien, kCtBrandt}));
    EXPECT_EQ(shownRows(), kAllLive);
}

TEST_F(ClientsTree, TheContextMenuAndTheToolbarComeFromTheMenuData)
{
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, name, firstname, phone1, email1, "
                        "active, lastchange) values (?, ?, 0, 'Brandt', 'Berta', '040 1234', 'b@brandt.de', 1, :utcnow)"),
         {QStringLiteral("{86D50000-0000-4000-8000-000000000001}"), kCtBrandt});
    // Inside this test main is a toolbar and hides the name that other tests pass to
    // KLDBOpenSQLParams.
    QToolBar main;
    QToolBar filter;
    tree->SetToolbar(&main);
    tree->SetToolbarFilter(&filter);
    // The options are set before CreateToolbar, so the buttons are built with them in place.
    tree->SetOptionsExt(tree->OptionsExt() + TqvKLTreeClientsOptionsExt{kloeclShowItemClientselection,
                                                                        kloeclShowItemEmaillist,
                                                                        kloeclShowItemShowInMap,
                                                                        kloeclShowItemWriteEmail,
                                                                        kloeclShowItemPhoneCall});
    tree->CreateToolbar();
    ASSERT_TRUE(tree->Read());
    QStringList filterButtons;
    // Skips buttons with a negative tag or without text, so only the labelled commands are
    // collected.
    for (TToolbuttonExtended *b : KLToolbarButtons(&filter))
        if (b->Tag >= 0 && !b->text().isEmpty())
            filterButtons << b->text();
    EXPECT_TRUE(filterButtons.contains(QStringLiteral("Gruppierung"))) << filterButtons.join(u',').toStdString();
    EXPECT_TRUE(filterButtons.contains(QStringLiteral("Status")));
    // grouped: the button names the grouping
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcclGroupByClientCategory));
    // Found by its tag, because the text changes with the grouping: from "Gruppierung" to
    // "G:Kategorie".
    TToolbuttonExtended *group = GetToolbuttonByTag(&filter, int(pmcclGroupByOpenPopupmenu));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), QStringLiteral("G:Kategorie"));

    QMenu *menu = tree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    // The column and the focused row are set by hand, in place of the click that would normally
    // open the menu there.
    tree->PopupmenuColumn = int(klclClientname);
    tree->SetSelectedClient_Nr(kCtBrandt);
    tree->PopupmenuPopup(menu);
    QStringList texts;
    // The text is cut at the tab, behind which Qt menus keep the shortcut. Hidden entries and
    // separators are left out, and only two entries are looked for, so further ones do no harm.
    for (const QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            texts << a->text().section(u'\t', 0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Kundenauswahl speichern ..."))) << texts.join(u',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Alle auswählen")));
}

TEST_F(ClientsTree, TheClientPickerGetsTheListFromItsFactory)
{
    ScopedKLPickerTreeFactories keep;
    // Emptied first, so that the check after the registration cannot pass on a factory set
    // earlier.
    KLPickerTreeFactories().Clients = nullptr;
    KLRegisterClientPickerTree();
    ASSERT_TRUE(bool(KLPickerTreeFactories().Clients));
    QWidget parent;
    TKLClientsTreeIntf *list = KLPickerTreeFactories().Clients(&parent);
    ASSERT_NE(list, nullptr);
    // The list is a child of the widget passed in, which deletes it at the end of the test.
    EXPECT_EQ(list->Tree()->parent(), &parent);
    list->SetFilterClientId(QStringLiteral("2002"));
    list->SetFilterStateNumber(int(klfsclAll));
    ASSERT_TRUE(list->Tree()->Read());
    // No row is selected by the test; the single hit of the read is expected to be the selected
    // client.
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSelectedClient_Nr(), kCtBrandt);
    // The number has to be emptied first, since a client number overrides the search text and
    // would keep Brandt in the list.
    list->SetFilterClientId(QString());
    list->SetFilterText(QStringLiteral("Logistik"));
    list->SetFilterStateNumber(99); // outside: all
    ASSERT_TRUE(list->Tree()->Read());
    EXPECT_EQ(list->GetSelectedClient_Nr(), kCtChristiansen);
}

} // namespace
} // namespace kl::test::clientstree
