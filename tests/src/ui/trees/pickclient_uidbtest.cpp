// The client, contact and work-group pickers on a test database: Enter with one
// hit takes it, several or none open the kind's dialog (a recording fake) with
// the kind's arguments, the texts and hints of each kind, the contact's client
// after a search, a dialog choice and the automatic choice, and the work-group
// mode narrowing the work-group search.
#include "kl_pickclient.h"

#include "kl_fakepickerdialogs.h"
#include "kl_pickericons.h"
#include "klcustomtree.h"
#include "personpickers_testkit.h"
#include "pickerkeys.h"

#include <QToolButton>
#include <QWidget>

using namespace kl;
using namespace kl::test;
using namespace kl::test::persons;

namespace {

// Counts the events of a picker; OnSelectionChanged also records what the
// picker holds at that moment.
struct PickerEvents {
    // The counts add up from attach() onwards and nothing resets them, so a test with several
    // steps compares against the running total.
    int changed = 0, after = 0, before = 0;
    QStringList keysSeen;
    // May stay unset; the handler tests it first, because calling an empty std::function throws.
    std::function<QString()> seen;
    // The handlers capture this, so the struct must stay at its address, neither copied nor moved
    // away, while the picker can still fire.
    void attach(TKLCustomPicker &p)
    {
        p.OnSelectionChanged = [this](QObject *) {
            ++changed;
            if (seen)
                keysSeen << seen();
        };
        p.OnAfterSelectionDialog = [this](QObject *) { ++after; };
        p.OnBeforeSelectionDialog = [this](QObject *) { ++before; };
    }
};

// A projects tree with a client row (kind 4) and a project row (kind 2).
class ProjectsTree : public TqvKLCustomTree {
public:
    ProjectsTree()
    {
        // The order of the two nodes matters: focusRow() addresses them by position, 0 for the
        // client row and 1 for the project row.
        AddNode(nullptr, kMuster, 4, {QStringLiteral("Kunde")});
        AddNode(nullptr, testKey(80), 2, {QStringLiteral("Projekt")});
    }
    // Differs from the C++ class name, so code that asks ClassName() sees a TqvKLTreeProjects.
    QString ClassName() const override { return QStringLiteral("TqvKLTreeProjects"); }
    // Returns the same client whichever row has the focus. A picker that refuses the project row
    // therefore cannot be doing so because the client key is empty.
    QString SelectedClient_Nr() const override { return kMuster; }
    void focusRow(int row) { SetFocusedNode(Model()->root()->children.at(row).get()); }
};

// gtest builds a new fixture object for each test, so the form and the recorded dialog calls start
// fresh every time.
class PersonPickerWidgetsDbTest : public PersonPickersDbTest {
protected:
    // The form the pickers sit on (the dialogs' owner).
    QWidget form;
    // In the fakes, calls records the arguments handed over, answer decides whether the dialog
    // counts as confirmed, and choose writes the selection into the arguments.
    FakePickerDialogs dialogs;

    // Types the text into the picker and presses the key.
    static void typeAndPress(TKLCustomPicker &picker, const QString &text, int key = Qt::Key_Return)
    {
        // Selecting everything first makes the typed text replace what the picker shows. Otherwise
        // a second call would mix the new search with the text of the earlier choice.
        picker.selectAll();
        keyClicks(&picker, text);
        keyClick(&picker, key);
    }
};

} // namespace

// ---- client

TEST_F(PersonPickerWidgetsDbTest, ClientEnterWithOneHitTakesIt)
{
    struct Case {
        QString typed;
        QString key;
        QString shown;
    };
    // Muster has the number 1042 but is inactive, so plain "1042" finds the active client with
    // 1042 in its name, while "#1042" reaches Muster. "K-77" is not part of the shown name, so
    // that hit comes from another field. "%" and "_" must be matched literally: as wildcards they
    // would hit nearly every client and open the dialog. The quote in "O'Hara" must not end the
    // SQL text.
    const Case cases[] = {
        {QStringLiteral("#1042"), kMuster, QStringLiteral("[1042] Muster GmbH")},   // inactive, by number
        {QStringLiteral("1042"), kBau, QStringLiteral("[7] Bau 1042 GmbH")},        // active only
        {QStringLiteral("K-77"), kRef, QStringLiteral("Ref Kunde")},
        {QStringLiteral("O'Hara"), kHara, QStringLiteral("[13] Sean O'Hara KG")},
        {QStringLiteral("%"), kTop, QStringLiteral("[14] Top 100% GmbH")},
        {QStringLiteral("_"), kBo, QStringLiteral("[15] b_o Bau")},
    };
    for (const Case &c : cases) {
        // A new picker and new counters for each case, so no earlier choice or count can hide a
        // failure.
        TKLPickClient picker(&form);
        PickerEvents events;
        events.attach(picker);
        typeAndPress(picker, c.typed);
        EXPECT_EQ(picker.client_nr(), c.key) << c.typed.toStdString();
        EXPECT_EQ(picker.text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(picker.toolTip(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(events.changed, 1) << c.typed.toStdString();
        EXPECT_EQ(events.after, 0) << c.typed.toStdString();
        // The before event fires although no dialog opens: it precedes the search, not the dialog.
        EXPECT_EQ(events.before, 1) << c.typed.toStdString();
    }
    // Checked after the loop, so one stray dialog in any of the six cases fails the test.
    EXPECT_TRUE(dialogs.client.calls.isEmpty());
}

// The steps build on each other: the client chosen in the first dialog is the current choice for
// the next ones, and the call and event counts run on to the end.
TEST_F(PersonPickerWidgetsDbTest, ClientSeveralOrNoHitsOpenTheClientDialog)
{
    TKLPickClient picker(&form);
    picker.SetFilterSQL(QStringLiteral("c.clientid > 0"));
    picker.SetTitle(QStringLiteral("Kunde der Rechnung"));
    picker.SetTitletext({QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")});
    PickerEvents events;
    events.attach(picker);
    dialogs.client.answer = true;
    dialogs.client.choose = [](TKLClientPickerArgs &a) { a.client_nr = kTop; };

    // Muster GmbH is inactive and not counted, which leaves Bau 1042 GmbH and Top 100% GmbH. The
    // case of the letters makes no difference.
    typeAndPress(picker, QStringLiteral("gmbh"));   // two hits
    // An assertion that stops the test, because the next line reads the first element and must not
    // do so on an empty list.
    ASSERT_EQ(dialogs.client.calls.size(), 1);
    // A reference into the list of calls: read it before the next key press, since a further
    // recorded call may move the elements.
    const TKLClientPickerArgs &args = dialogs.client.calls.constFirst();
    EXPECT_EQ(args.owner, &form);
    // Empty although the choose function writes kTop: the record holds the arguments as the picker
    // passed them, before the choice was made.
    EXPECT_EQ(args.client_nr, QString());
    EXPECT_EQ(args.searchText, QStringLiteral("gmbh"));
    EXPECT_EQ(args.filterSQL, QStringLiteral("c.clientid > 0"));
    EXPECT_EQ(args.displayOptions, TKLPickerClientDisplayOptions{docShowOnlyClientsHavingProjects});
    EXPECT_EQ(args.title, QStringLiteral("Kunde der Rechnung"));
    // The two title lines arrive as one text joined by a line break.
    EXPECT_EQ(args.text, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(picker.client_nr(), kTop);
    EXPECT_EQ(picker.text(), QStringLiteral("[14] Top 100% GmbH"));
    EXPECT_EQ(events.changed, 1);
    EXPECT_EQ(events.after, 1);

    // A level-4 client is not found by the level-2 user: no hit, the dialog opens.
    dialogs.client.answer = false;
    typeAndPress(picker, QStringLiteral("geheim"));
    ASSERT_EQ(dialogs.client.calls.size(), 2);
    EXPECT_EQ(dialogs.client.calls.at(1).searchText, QStringLiteral("geheim"));
    // The dialog is told the current choice, here the one from the first round, and refusing it
    // leaves that choice in place.
    EXPECT_EQ(dialogs.client.calls.at(1).client_nr, kTop);
    EXPECT_EQ(picker.client_nr(), kTop);

    // F3 searches too, but hands the dialog no search text.
    typeAndPress(picker, QStringLiteral("gmbh"), Qt::Key_F3);
    ASSERT_EQ(dialogs.client.calls.size(), 3);
    EXPECT_EQ(dialogs.client.calls.at(2).searchText, QString());
    typeAndPress(picker, QStringLiteral("1042"), Qt::Key_F3);   // one hit: taken, no dialog
    EXPECT_EQ(dialogs.client.calls.size(), 3);
    EXPECT_EQ(picker.client_nr(), kBau);
    // Still the one from the first round: neither the two refused dialogs nor the direct hit fires
    // the after event.
    EXPECT_EQ(events.after, 1);
}

TEST_F(PersonPickerWidgetsDbTest, BadInputFindsNothingAndOpensTheDialogWithoutAnError)
{
    // The inputs cover a quote that could break out of the SQL text, a character that takes two
    // UTF-16 units, a long text, and the LIKE wildcards.
    const QString texts[] = {QStringLiteral("' or 1=1 --"), QStringLiteral("Noten \U0001D11E x"), kLong,
                             QStringLiteral("!%_")};
    TKLPickClient client(&form);
    TKLPickContact contact(&form);
    TKLWorkgroupPicker workgroup(&form);
    for (const QString &text : texts) {
        // The list type is spelled out because the three pointers have different types, and a
        // plain braced list could not deduce the common base class.
        for (TKLCustomPicker *picker : std::initializer_list<TKLCustomPicker *>{&client, &contact, &workgroup}) {
            // Sets the text in one piece instead of key by key; Enter then searches for it as if
            // it had been typed.
            picker->SetSearchtext(text);
            EXPECT_NO_THROW(keyClick(picker, Qt::Key_Return)) << text.left(20).toStdString();
        }
        ASSERT_FALSE(dialogs.client.calls.isEmpty());
        // The text must arrive whole, neither shortened nor escaped for the query.
        EXPECT_EQ(dialogs.client.calls.constLast().searchText, text);
        ASSERT_FALSE(dialogs.contact.calls.isEmpty());
        EXPECT_EQ(dialogs.contact.calls.constLast().searchText, text);
        ASSERT_FALSE(dialogs.workgroup.calls.isEmpty());
        EXPECT_EQ(dialogs.workgroup.calls.constLast().searchText, text);
    }
    // Four texts with one dialog each: no search found a single hit, and none opened its dialog
    // twice.
    EXPECT_EQ(dialogs.client.calls.size(), 4);
    EXPECT_EQ(dialogs.contact.calls.size(), 4);
    EXPECT_EQ(dialogs.workgroup.calls.size(), 4);
    EXPECT_TRUE(notifier->messages.isEmpty());
    // No choose function is set, so the dialogs write no key and the pickers must stay empty.
    EXPECT_TRUE(client.client_nr().isEmpty());
    EXPECT_TRUE(contact.contact_nr().isEmpty());
    EXPECT_TRUE(workgroup.Workgroup_nr().isEmpty());
}

TEST_F(PersonPickerWidgetsDbTest, ClientTextsAndHints)
{
    TKLPickClient picker(&form);
    EXPECT_EQ(picker.ImageIndex(), int(kpiClient));
    EXPECT_EQ(picker.DisplayOptions(), TKLPickerClientDisplayOptions{docShowOnlyClientsHavingProjects});
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Kunden auswählen (F3)"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("< kein Kunde gewählt >"));

    picker.setClient_nr(kUnknown);   // names no row: stays chosen
    EXPECT_EQ(picker.text(), QStringLiteral("< ungültiger Kunde >"));
    EXPECT_EQ(picker.client_nr(), kUnknown);
    picker.setClient_nr(QStringLiteral("1042"));   // no key at all
    EXPECT_EQ(picker.text(), QStringLiteral("< ungültiger Kunde >"));
    picker.setClient_nr(kMuster);
    EXPECT_EQ(picker.text(), QStringLiteral("[1042] Muster GmbH"));
    picker.setClient_nr(QString());
    EXPECT_EQ(picker.toolTip(), QStringLiteral("< kein Kunde gewählt >"));

    picker.SetTitleUseAsFilter(true);
    EXPECT_EQ(picker.Title(), QStringLiteral("Filter auf Kunde"));
    EXPECT_EQ(picker.Titletext(), QStringList{QStringLiteral("Bitte wählen Sie einen Kunden nach dem Sie filtern möchten.")});
    // The filter title with the shortcut appended replaces the ordinary button hint.
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Filter auf Kunde (F3)"));
}

TEST_F(PersonPickerWidgetsDbTest, OnlyTheClientPickerTakesADroppedClientRow)
{
    ProjectsTree tree;
    tree.focusRow(0);
    TKLPickClient client(&form);
    PickerEvents events;
    events.attach(client);
    // Acceptance depends on the focused row, so the row must be focused before the tree is
    // offered.
    ASSERT_TRUE(client.DragAccepts(&tree));
    ASSERT_TRUE(client.DropFrom(&tree));
    EXPECT_EQ(client.client_nr(), kMuster);
    EXPECT_EQ(client.text(), QStringLiteral("[1042] Muster GmbH"));
    EXPECT_EQ(events.changed, 1);
    TKLPickContact contact(&form);
    TKLWorkgroupPicker workgroup(&form);
    // The client row still has the focus here, so the refusal comes from the kind of picker and
    // not from the row.
    EXPECT_FALSE(contact.DragAccepts(&tree));
    EXPECT_FALSE(workgroup.DragAccepts(&tree));
    tree.focusRow(1);   // a project row
    EXPECT_FALSE(client.DragAccepts(&tree));
}

// ---- contact

TEST_F(PersonPickerWidgetsDbTest, ContactSearchHitTakesTheContactsClient)
{
    TKLPickContact picker(&form);
    PickerEvents events;
    // Reads the client while the event is running, so a picker that fired before updating the
    // client would record kBau.
    events.seen = [&] { return picker.client_nr(); };
    events.attach(picker);
    // Starts from a different client so that the switch to kRef shows. Setting the client fires no
    // selection event, as the list of seen keys later holds kRef alone.
    picker.setClient_nr(kBau);
    typeAndPress(picker, QStringLiteral("Brien"));
    EXPECT_EQ(picker.contact_nr(), kRefAnna);
    EXPECT_EQ(picker.client_nr(), kRef);
    EXPECT_EQ(events.keysSeen, QStringList{kRef});   // the pair is whole when the event fires
    EXPECT_EQ(picker.text(), QStringLiteral("Frau Anna O'Brien"));
    EXPECT_TRUE(dialogs.contact.calls.isEmpty());
    EXPECT_EQ(events.after, 0);

    // Setting the contact directly leaves the client.
    picker.setContact_nr(kZeller);
    // Zeller is a contact of Bau, so after a direct set the picker can hold a contact and a client
    // that do not belong together.
    EXPECT_EQ(picker.client_nr(), kRef);
}

TEST_F(PersonPickerWidgetsDbTest, ContactDialogChoiceOfAnotherClientGivesThatClient)
{
    TKLPickContact picker(&form);
    picker.SetFilterClient_nr(kBau);
    picker.setClient_nr(kBau);
    picker.SetFilterSQL(QStringLiteral("ct.contacttype = 0"));
    PickerEvents events;
    events.seen = [&] { return picker.client_nr(); };
    events.attach(picker);
    dialogs.contact.answer = true;
    // The dialog hands back the client it was given, whatever contact was chosen.
    dialogs.contact.choose = [](TKLContactPickerArgs &a) { a.contact_nr = kRefAnna; };

    typeAndPress(picker, QStringLiteral("anna"));   // two contacts of Bau
    ASSERT_EQ(dialogs.contact.calls.size(), 1);
    const TKLContactPickerArgs &args = dialogs.contact.calls.constFirst();
    EXPECT_EQ(args.owner, &form);
    EXPECT_EQ(args.client_nr, kBau);
    EXPECT_EQ(args.searchText, QStringLiteral("anna"));
    EXPECT_EQ(args.filterSQL, QStringLiteral("ct.contacttype = 0"));
    EXPECT_EQ(args.displayOptions, TKLPickerContactDisplayOptions{doctFilterByClient});
    EXPECT_EQ(picker.contact_nr(), kRefAnna);
    // The client must be taken from the chosen contact, because the arguments still carry kBau
    // when the dialog returns.
    EXPECT_EQ(picker.client_nr(), kRef);
    EXPECT_EQ(events.keysSeen, QStringList{kRef});
    EXPECT_EQ(events.after, 1);
}

TEST_F(PersonPickerWidgetsDbTest, ContactFilterClientNarrowsTheSearch)
{
    TKLPickContact picker(&form);
    typeAndPress(picker, QStringLiteral("anna"));   // three contacts
    EXPECT_EQ(dialogs.contact.calls.size(), 1);
    picker.SetFilterClient_nr(kRef);
    typeAndPress(picker, QStringLiteral("anna"));   // one
    // The count stays at one: with the filter the same text has a single hit, which is taken
    // without a dialog.
    EXPECT_EQ(dialogs.contact.calls.size(), 1);
    EXPECT_EQ(picker.contact_nr(), kRefAnna);
}

TEST_F(PersonPickerWidgetsDbTest, ContactAutoSelectOnMasterChange)
{
    struct Case {
        bool rereadOnMasterChange;
        TKLPickerContactAutoSelectMode mode;
        QString filterClient;
        QString contact;
        QString client;
    };
    // Each mode picks the first contact of Bau that meets its condition: Adler A without one,
    // Adler B with a phone, Zeller with an email. None has an address, so that mode selects
    // nothing, and an empty key in the table stands for no selection.
    const Case cases[] = {
        {true, asmFirstWithEmail, kBau, kZeller, kBau},
        {true, asmFirst, kBau, kAdlerA, kBau},
        {true, asmFirstWithPhone, kBau, kAdlerB, kBau},
        {true, asmFirstWithAddress, kBau, {}, {}},
        {true, asmNone, kBau, {}, {}},
        {false, asmFirstWithEmail, kBau, {}, {}},
    };
    for (const Case &c : cases) {
        TKLPickContact picker(&form);
        PickerEvents events;
        events.attach(picker);
        picker.SetRereadOnMasterChange(c.rereadOnMasterChange);
        picker.SetAutoSelectMode(c.mode);
        // Must come last: this change triggers the automatic choice, which uses the flag and the
        // mode set before it.
        picker.SetFilterClient_nr(c.filterClient);
        EXPECT_EQ(picker.contact_nr(), c.contact) << int(c.mode) << ' ' << c.rereadOnMasterChange;
        // The client was never set on the picker; it comes along with the automatically chosen
        // contact.
        EXPECT_EQ(picker.client_nr(), c.client) << int(c.mode) << ' ' << c.rereadOnMasterChange;
        EXPECT_EQ(events.changed, c.contact.isEmpty() ? 0 : 1);
    }
}

TEST_F(PersonPickerWidgetsDbTest, ContactRereadKeepsAChosenContact)
{
    TKLPickContact picker(&form);
    picker.SetAutoSelectMode(asmFirst);
    picker.setContact_nr(kZeller);
    // The first contact of Bau would be Adler A, so an automatic choice that overwrote an existing
    // one would show here.
    picker.Reread();
    EXPECT_EQ(picker.contact_nr(), kZeller);
    picker.setContact_nr(QString());
    picker.SetFilterClient_nr(kBau);   // no reread on master change
    EXPECT_EQ(picker.contact_nr(), QString());
    // The explicit call selects even though the reread on master change is off.
    picker.AutoSelectItem();
    EXPECT_EQ(picker.contact_nr(), kAdlerA);
}

TEST_F(PersonPickerWidgetsDbTest, ContactTextsAndHints)
{
    TKLPickContact picker(&form);
    EXPECT_EQ(picker.ImageIndex(), int(kpiContact));
    EXPECT_EQ(picker.DisplayOptions(), TKLPickerContactDisplayOptions{doctFilterByClient});
    EXPECT_EQ(picker.AutoSelectMode(), asmNone);
    EXPECT_FALSE(picker.RereadOnMasterChange());
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Kontakt wählen (F3)"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Kein Kontakt gewählt"));

    picker.setContact_nr(kRefAnna);
    EXPECT_EQ(picker.text(), QStringLiteral("Frau Anna O'Brien"));
    picker.SetDisplayOptions({doctShowClientname});
    // Builds the text again, now with the client name in front.
    picker.Reread();
    EXPECT_EQ(picker.text(), QStringLiteral("Ref Kunde - Frau Anna O'Brien"));
    picker.setContact_nr(kUnknown);
    EXPECT_EQ(picker.text(), QStringLiteral("< ungültiger Kontakt >"));
    EXPECT_EQ(picker.contact_nr(), kUnknown);

    picker.SetTitleUseAsFilter(true);
    EXPECT_EQ(picker.Title(), QStringLiteral("Filter auf Kontakt"));
    EXPECT_EQ(picker.Titletext(), QStringList{QStringLiteral("Bitte wählen Sie einen Kontakt")});
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Filter auf Kontakt (F3)"));
}

// ---- work group

TEST_F(PersonPickerWidgetsDbTest, WorkgroupSearchFollowsTheModeAndFiresNoBeforeEvent)
{
    // Without this mode the visibility mode narrows nothing, and the searches below would find
    // several groups.
    setWorkgroupMode(true);
    TKLWorkgroupPicker picker(&form);
    EXPECT_EQ(picker.VisibilityMode(), klvmAll);
    PickerEvents events;
    events.attach(picker);
    picker.SetVisibilityMode(klvmWorkgroup);
    // The letter also occurs in Service and Technik, so a single hit proves that the visibility
    // mode limits the search.
    typeAndPress(picker, QStringLiteral("e"));   // Vertrieb alone
    EXPECT_EQ(picker.Workgroup_nr(), kVertrieb);
    EXPECT_EQ(picker.text(), QStringLiteral("[VT] Vertrieb"));
    EXPECT_EQ(events.before, 0);
    EXPECT_EQ(events.changed, 1);
    EXPECT_TRUE(dialogs.workgroup.calls.isEmpty());

    picker.SetVisibilityMode(klvmInChargeOfWorkgroup);
    typeAndPress(picker, QStringLiteral("e"));   // Service alone
    EXPECT_EQ(picker.Workgroup_nr(), kService);
    EXPECT_EQ(picker.text(), QStringLiteral("[SV] Service"));
}

TEST_F(PersonPickerWidgetsDbTest, WorkgroupDialogGetsTheSearchTextAndNoTexts)
{
    setWorkgroupMode(false);
    TKLWorkgroupPicker picker(&form);
    picker.SetVisibilityMode(klvmWorkgroup);   // the mode is off: all groups
    picker.SetTitle(QStringLiteral("Gruppe"));
    picker.SetTitletext({QStringLiteral("Text")});
    PickerEvents events;
    events.attach(picker);
    dialogs.workgroup.answer = true;
    dialogs.workgroup.choose = [](TKLWorkgroupPickerArgs &a) { a.workgroup_nr = kTechnik; };
    typeAndPress(picker, QStringLiteral("e"));
    ASSERT_EQ(dialogs.workgroup.calls.size(), 1);
    const TKLWorkgroupPickerArgs &args = dialogs.workgroup.calls.constFirst();
    EXPECT_EQ(args.owner, &form);
    EXPECT_EQ(args.searchText, QStringLiteral("e"));
    // Title and text were set on the picker but are not handed on, unlike in the client dialog.
    EXPECT_EQ(args.text, QString());
    EXPECT_EQ(args.title, QString());
    EXPECT_EQ(picker.Workgroup_nr(), kTechnik);
    EXPECT_EQ(picker.text(), QStringLiteral("Technik"));
    EXPECT_EQ(events.after, 1);
    // Enter opened the dialog without a before event, whereas the client picker fires one on
    // Enter.
    EXPECT_EQ(events.before, 0);

    // The button fires the before event.
    dialogs.workgroup.answer = false;
    picker.DoButtonClick();
    EXPECT_EQ(events.before, 1);
    EXPECT_EQ(dialogs.workgroup.calls.size(), 2);
}

TEST_F(PersonPickerWidgetsDbTest, WorkgroupTextsAndReread)
{
    TKLWorkgroupPicker picker(&form);
    EXPECT_EQ(picker.ImageIndex(), int(kpiWorkgroup));
    EXPECT_TRUE(picker.DisplayOptions().empty());
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Arbeitsgruppe auswählen. (F3)"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("< Keine Arbeitsgruppe gewählt >"));
    PickerEvents events;
    events.attach(picker);
    picker.setWorkgroup_nr(kVertrieb);
    picker.SetSearchtext(QStringLiteral("getippt"));
    picker.SetVisibilityMode(klvmWorkgroup);   // a change rereads: the text again, no event
    EXPECT_EQ(picker.text(), QStringLiteral("[VT] Vertrieb"));
    // The one event comes from setting the key above.
    EXPECT_EQ(events.changed, 1);
    picker.setWorkgroup_nr(kUnknown);
    // An unknown group shows an empty text, where the client and contact pickers show a text
    // saying the choice is invalid. The key is kept all the same.
    EXPECT_EQ(picker.text(), QString());
    EXPECT_EQ(picker.Workgroup_nr(), kUnknown);

    picker.SetTitleUseAsFilter(true);
    EXPECT_EQ(picker.Title(), QStringLiteral("Filter auf Arbeitsgruppe"));
    EXPECT_EQ(picker.Titletext(),
              QStringList{QStringLiteral("Bitte wählen Sie eine Arbeitsgruppe nach der Sie filtern möchten.")});
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Filter auf Arbeitsgruppe (F3)"));
}
