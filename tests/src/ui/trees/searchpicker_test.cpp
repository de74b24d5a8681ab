// The search fields and the entity-picker protocol without a database: what
// the text keeps out, which writes fire OnChange, the placeholder, the plain
// search field's keys, and the protocol's dialog paths, key writer, filter
// captions and drops with a small picker kind whose search finds nothing.
#include "kl_searchpicker.h"

#include "kl_fakepickerdialogs.h"
#include "kl_pickericons.h"
#include "klcustomtree.h"

#include <QApplication>
#include <QClipboard>
#include "pickerkeys.h"
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The keys differ in the digit before the closing brace, which the picker below turns into its
// display text.
const QString kKeyA = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
const QString kKeyB = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000002}");

// Counts the beeps while it lives.
struct BeepCounter {
    // Initialised before the constructor body installs the counting beep, so it holds the earlier
    // handler for the destructor to put back.
    std::function<void()> saved = KLSearchFieldBeep().get();
    int beeps = 0;
    BeepCounter() { KLSearchFieldBeep().set([this] { ++beeps; }); }
    ~BeepCounter() { KLSearchFieldBeep().set(saved); }
};

// A picker kind whose search never finds a row; its dialog is the user slot
// of the registry, its display text "Zeile " + the key's last digit.
class NothingFoundPicker : public TKLCustomPicker {
public:
    // The kind is set up in this constructor because virtual calls made during the base
    // constructor would not yet reach the overrides below.
    explicit NothingFoundPicker(QWidget *parent = nullptr) : TKLCustomPicker(parent) { InitializeKind(kpiEmployee); }
    // The last two characters of a key are a digit and the brace, so "…01}" gives "1}" and then
    // "1".
    QString GetDisplayText(const QString &key) override { return QStringLiteral("Zeile ") + key.right(2).left(1); }
    int searches = 0;
    bool fireBefore = true;
    // Left empty, the picker has no drop rules and refuses every drop tested here.
    std::optional<TKLPickerDropKind> dropKind;
    using TKLCustomPicker::SetDropTakesMainProject;

protected:
    TKLPickerKindTexts KindTexts() const override
    {
        return {QStringLiteral("Zeile wählen"), QStringLiteral("< keine Zeile >"), QStringLiteral("Filter auf Zeile"),
                QStringLiteral("Bitte eine Zeile wählen.")};
    }
    // An invalid search stands for one without a match and needs no database. The counter shows
    // whether the protocol tried to search at all.
    TKLPickerSearch BuildSearch(const QString &) override
    {
        ++searches;
        TKLPickerSearch search;
        search.valid = false;
        return search;
    }
    // The key goes in as the preset and is overwritten only after a confirmed dialog. A cancelled
    // one returns false and leaves it as it was.
    bool OpenSelectionDialog(const QString &searchText, QString &key) override
    {
        TKLUserPickerArgs args;
        args.owner = DialogOwner();
        args.user_nr = key;
        args.searchText = searchText;
        args.title = Title();
        args.text = TitletextAsText();
        if (!ShowUserPicker(args))
            return false;
        key = args.user_nr;
        return true;
    }
    bool FiresBeforeSelectionDialog() const override { return fireBefore; }
    std::optional<TKLPickerDropKind> DropKind() const override { return dropKind; }
};

// Counts every event of a picker.
struct EventCounts {
    int changed = 0, after = 0, before = 0, button = 0;
    // The handlers hold a pointer to this object, so it must not be moved afterwards. Keys written
    // before attaching are not counted, which some tests use to prepare a picker.
    void attach(TKLCustomPicker &p)
    {
        p.OnSelectionChanged = [this](QObject *) { ++changed; };
        p.OnAfterSelectionDialog = [this](QObject *) { ++after; };
        p.OnBeforeSelectionDialog = [this](QObject *) { ++before; };
        p.OnButtonClick = [this](QObject *) { ++button; };
    }
};

} // namespace

// ---- the search field

TEST(SearchPicker, TypedForbiddenCharactersBeepAndInsertNothing)
{
    BeepCounter beep;
    TKLSearchEdit edit;
    // Of the seven typed characters the three forbidden ones are refused one by one, each with its
    // own beep.
    test::keyClicks(&edit, QStringLiteral("a{b}c[d"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcd"));
    EXPECT_EQ(beep.beeps, 3);
    // The closing bracket is allowed, so it arrives and stays silent.
    test::keyClicks(&edit, QStringLiteral("]"));
    EXPECT_EQ(edit.Searchtext(), QStringLiteral("abcd]"));
    EXPECT_EQ(beep.beeps, 3);
}

TEST(SearchPicker, PastedOrInsertedTextLosesOnlyBracesAndTheOpeningBracket)
{
    TKLSearchEdit edit;
    QStringList seen;
    // Records the text at the moment of the event, which reveals a handler that runs before the
    // cleaning is done.
    edit.OnChange = [&](QObject *) { seen << edit.text(); };
    QApplication::clipboard()->setText(QStringLiteral("{a}[b]"));
    edit.paste();
    EXPECT_EQ(edit.Searchtext(), QStringLiteral("ab]"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("ab]")});   // one change, with the cleaned text
    edit.clear();
    edit.insert(QStringLiteral("x{y}[z]"));
    EXPECT_EQ(edit.text(), QStringLiteral("xyz]"));
    // Eight characters went in and four remained. The cursor has to stand behind the cleaned text,
    // not where the raw text would have ended.
    EXPECT_EQ(edit.cursorPosition(), 4);
}

TEST(SearchPicker, WithoutAntiSQLInjectionEveryCharacterStays)
{
    BeepCounter beep;
    TKLSearchEdit edit;
    // Turns off the filter and its beep together.
    edit.SetAntiSQLInjection(false);
    test::keyClicks(&edit, QStringLiteral("{a}[b]"));
    EXPECT_EQ(edit.Searchtext(), QStringLiteral("{a}[b]"));
    EXPECT_EQ(beep.beeps, 0);
}

TEST(SearchPicker, WritingSearchtextFiresNoOnChangeTypingDoes)
{
    TKLSearchEdit edit;
    int changes = 0;
    edit.OnChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &edit);
        ++changes;
    };
    // Writing by code is cleaned just like typing, but it stays silent so that a program setting
    // the text does not start its own change handler.
    edit.SetSearchtext(QStringLiteral("Hal{lo"));
    EXPECT_EQ(edit.Searchtext(), QStringLiteral("Hallo"));
    edit.ClearText();
    EXPECT_EQ(changes, 0);
    test::keyClicks(&edit, QStringLiteral("ab"));
    // One event for each key, deleting included, as the Backspace below shows.
    EXPECT_EQ(changes, 2);
    test::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, 3);
}

TEST(SearchPicker, ThePlaceholderIsNoTextAndTypedWordsReadAsTyped)
{
    TKLSearchEdit edit;
    edit.SetEmptyText(QStringLiteral("Suchen"));
    EXPECT_EQ(edit.EmptyText(), QStringLiteral("Suchen"));
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("Suchen"));
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(edit.Searchtext().isEmpty());
    // Typed words that begin with the placeholder, or equal it, must still count as input. The
    // field may therefore not recognise emptiness by comparing its text with the placeholder.
    for (const QString &typed : {QStringLiteral("Searchlight"), QString::fromUtf8("Suchen…"),
                                 QStringLiteral("Suchen")}) {
        edit.clear();
        test::keyClicks(&edit, typed);
        EXPECT_EQ(edit.Searchtext(), typed);
    }
    edit.Initialize();
    EXPECT_TRUE(edit.text().isEmpty());
}

TEST(SearchPicker, LongAndNonBmpTextIsKeptWhole)
{
    TKLSearchEdit edit;
    // Guards against a length limit that would cut the text silently.
    const QString longText(10000, u'x');
    edit.SetSearchtext(longText);
    EXPECT_EQ(edit.Searchtext(), longText);
    // The emoji lies outside the Basic Multilingual Plane and takes two UTF-16 units in a QString.
    // A filter that works unit by unit must keep the pair together.
    const QString emoji = QString::fromUtf8("Ge\xF0\x9F\x98\x80rd");
    edit.clear();
    edit.insert(emoji);
    EXPECT_EQ(edit.Searchtext(), emoji);
}

TEST(SearchPicker, TheButtonShowsTheMagnifierWithItsHint)
{
    TKLSearchEdit edit;
    EXPECT_EQ(edit.Button()->toolTip(), QStringLiteral("Suchen (F3)"));
    EXPECT_EQ(edit.ImageIndex(), kpiSearch);
    EXPECT_FALSE(edit.Button()->icon().isNull());
    // These are the defaults other code starts from: search on leaving, filter on, no colouring.
    EXPECT_TRUE(edit.CheckOnExit());
    EXPECT_TRUE(edit.AntiSQLInjection());
    EXPECT_FALSE(edit.ColorizeWhenSet());
}

TEST(SearchPicker, AFieldWithoutButtonGivesItsTextTheWholeWidth)
{
    TKLSearchEdit edit;
    edit.resize(200, 22);
    edit.show();
    // The right margin keeps the text clear of the button, so it exists only while the button is
    // shown.
    EXPECT_GT(edit.textMargins().right(), 0);
    edit.SetShowButton(false);
    EXPECT_FALSE(edit.ShowButton());
    EXPECT_TRUE(edit.Button()->isHidden());
    EXPECT_EQ(edit.textMargins().right(), 0);
    // A resize must not bring back the margin reserved for the button while that button is hidden.
    edit.resize(240, 22);
    EXPECT_EQ(edit.textMargins().right(), 0);
    edit.SetShowButton(true);
    EXPECT_FALSE(edit.Button()->isHidden());
    EXPECT_GT(edit.textMargins().right(), 0);
}

TEST(SearchPicker, ColorizeWhenSetColoursTheBackgroundWhileTextIsThere)
{
    TKLSearchEdit edit;
    edit.SetColorizeWhenSet(true);
    // Taken with the option already on, so it is the colour of an empty field and the one that has
    // to return after Backspace.
    const QColor empty = edit.palette().color(QPalette::Base);
    test::keyClicks(&edit, QStringLiteral("a"));
    const QColor set = edit.palette().color(QPalette::Base);
    EXPECT_NE(set, empty);
    test::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.palette().color(QPalette::Base), empty);
}

TEST(SearchEdit, EnterAndF3RunOnButtonClickOtherEntersDoNot)
{
    TKLSearchEdit edit;
    int clicks = 0;
    edit.OnButtonClick = [&](QObject *) { ++clicks; };
    // Return, the keypad's Enter and F3 act alike, while Return with Shift or Ctrl is left alone.
    test::keyClick(&edit, Qt::Key_Return);
    test::keyClick(&edit, Qt::Key_F3);
    test::keyClick(&edit, Qt::Key_Enter);
    EXPECT_EQ(clicks, 3);
    test::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    test::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 3);
    edit.Button()->click();
    EXPECT_EQ(clicks, 4);
    int kitClicks = 0;
    // A second way to listen, which receives the field typed as the base button edit instead of a
    // QObject.
    edit.setOnButtonClick([&](TMFCustomButtonEdit *sender) {
        EXPECT_EQ(sender, &edit);
        ++kitClicks;
    });
    test::keyClick(&edit, Qt::Key_F3);
    EXPECT_EQ(kitClicks, 1);
}

// ---- the protocol

TEST(CustomPicker, TheKindSetsItsGlyphHintsAndAnEmptyText)
{
    NothingFoundPicker picker;
    EXPECT_EQ(picker.ImageIndex(), kpiEmployee);
    // The hint is built from the kind's title plus the key name. The field's own tooltip shows the
    // text for an empty selection until a key is set.
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Zeile wählen (F3)"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("< keine Zeile >"));
    EXPECT_TRUE(picker.text().isEmpty());
}

TEST(CustomPicker, TheKeyWriterShowsTheRowAndFiresOnlyOnAChange)
{
    NothingFoundPicker picker;
    EventCounts events;
    events.attach(picker);
    // The writer takes the display text from GetDisplayText and runs no search. The text is left
    // selected, so the next typed character replaces it.
    picker.SetKey(kKeyA);
    EXPECT_EQ(picker.Key(), kKeyA);
    EXPECT_EQ(picker.text(), QStringLiteral("Zeile 1"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Zeile 1"));
    EXPECT_EQ(picker.selectedText(), QStringLiteral("Zeile 1"));
    EXPECT_EQ(events.changed, 1);
    // Neither writing the same key again nor rereading the row counts as a change.
    picker.SetKey(kKeyA);
    picker.Reread();
    EXPECT_EQ(events.changed, 1);
    picker.SetKey(QString());
    EXPECT_TRUE(picker.text().isEmpty());
    EXPECT_EQ(picker.toolTip(), QStringLiteral("< keine Zeile >"));
    EXPECT_EQ(events.changed, 2);
    // The after-dialog event stays out of it when the key is written by code.
    EXPECT_EQ(events.after, 0);
}

TEST(CustomPicker, EnterSearchesThenOpensTheDialogWithTheTextF3WithNone)
{
    // Replaces the registered dialogs while it lives, so no window opens. Unless told otherwise
    // the fake user dialog answers with Cancel.
    test::FakePickerDialogs fakes;
    NothingFoundPicker picker;
    EventCounts events;
    events.attach(picker);
    picker.SetTitle(QStringLiteral("Wer?"));
    picker.SetTitletext({QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei")});
    // Enter hands the typed text to the dialog once the search has found nothing. F3 asks for the
    // dialog without a text, although something was typed before.
    test::keyClicks(&picker, QStringLiteral("Anna"));
    test::keyClick(&picker, Qt::Key_Return);
    test::keyClick(&picker, Qt::Key_F3);
    ASSERT_EQ(fakes.user.calls.size(), 2);
    EXPECT_EQ(fakes.user.calls.at(0).searchText, QStringLiteral("Anna"));
    EXPECT_EQ(fakes.user.calls.at(1).searchText, QString());
    EXPECT_EQ(fakes.user.calls.at(0).title, QStringLiteral("Wer?"));
    EXPECT_EQ(fakes.user.calls.at(0).text, QStringLiteral("Zeile eins\nZeile zwei"));
    EXPECT_EQ(picker.searches, 2);
    // The before event is raised for each attempt, whether or not the user then picks something.
    EXPECT_EQ(events.before, 2);
    EXPECT_EQ(events.after, 0);   // the dialogs were cancelled
    EXPECT_EQ(events.button, 0);
    EXPECT_TRUE(picker.Key().isEmpty());
}

TEST(CustomPicker, ADialogChoiceIsWrittenAndAnnounced)
{
    test::FakePickerDialogs fakes;
    fakes.user.answer = true;
    // Plays the user's choice by writing the key into the arguments, as a real dialog would before
    // it returns true.
    fakes.user.choose = [](TKLUserPickerArgs &a) { a.user_nr = kKeyB; };
    NothingFoundPicker picker;
    // Set before the counters are attached, so the single change counted below belongs to the
    // dialog.
    picker.SetKey(kKeyA);
    EventCounts events;
    events.attach(picker);
    picker.Button()->click();
    ASSERT_EQ(fakes.user.calls.size(), 1);
    EXPECT_EQ(fakes.user.calls.at(0).user_nr, kKeyA);   // preset with the current key
    EXPECT_TRUE(fakes.user.calls.at(0).searchText.isEmpty());
    EXPECT_EQ(picker.Key(), kKeyB);
    EXPECT_EQ(picker.text(), QStringLiteral("Zeile 2"));
    EXPECT_EQ(events.before, 1);
    EXPECT_EQ(events.changed, 1);
    EXPECT_EQ(events.after, 1);
    EXPECT_EQ(events.button, 0);   // pickers do not fire OnButtonClick
    // With a row already chosen, the button goes straight to the dialog without a search.
    EXPECT_EQ(picker.searches, 0);
}

TEST(CustomPicker, EnterOnAnEmptyFieldClearsTheKeyWithoutDialog)
{
    test::FakePickerDialogs fakes;
    NothingFoundPicker picker;
    picker.SetKey(kKeyA);
    EventCounts events;
    events.attach(picker);
    picker.clear();
    // Blanks alone count as an empty field, so Enter removes the selection instead of searching
    // for spaces.
    test::keyClicks(&picker, QStringLiteral("   "));
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_TRUE(picker.Key().isEmpty());
    EXPECT_EQ(events.changed, 1);
    // The after event fires although no dialog was open: it also tells listeners that the user has
    // finished clearing the field.
    EXPECT_EQ(events.after, 1);
    EXPECT_EQ(events.before, 0);
    EXPECT_TRUE(fakes.user.calls.isEmpty());
    EXPECT_EQ(picker.searches, 0);
}

TEST(CustomPicker, AKindWithoutTheBeforeEventSearchesSilently)
{
    test::FakePickerDialogs fakes;
    NothingFoundPicker picker;
    // Read through the virtual function when the event is due, so it can still be changed after
    // construction.
    picker.fireBefore = false;
    EventCounts events;
    events.attach(picker);
    test::keyClick(&picker, Qt::Key_F3);
    EXPECT_EQ(picker.searches, 1);
    EXPECT_EQ(events.before, 0);
    EXPECT_EQ(fakes.user.calls.size(), 1);
}

TEST(CustomPicker, LeavingAModifiedFieldSearchesOnceAnUnchangedOneOnlyRefreshes)
{
    test::FakePickerDialogs fakes;
    NothingFoundPicker picker;
    picker.SetKey(kKeyA);
    // Called directly instead of moving the focus, which would need an active window. The text is
    // unmodified, so no search runs.
    picker.DoExit();
    EXPECT_EQ(picker.searches, 0);
    EXPECT_EQ(picker.text(), QStringLiteral("Zeile 1"));
    // Selecting everything makes the typed name replace the shown row and marks the field as
    // modified.
    picker.selectAll();
    test::keyClicks(&picker, QStringLiteral("Bernd"));
    picker.DoExit();
    EXPECT_EQ(picker.searches, 1);
    EXPECT_EQ(fakes.user.calls.size(), 1);
    EXPECT_EQ(fakes.user.calls.at(0).searchText, QStringLiteral("Bernd"));
    EXPECT_EQ(picker.text(), QStringLiteral("Zeile 1"));   // the chosen row again
    picker.selectAll();
    test::keyClicks(&picker, QStringLiteral("Bernd"));
    // With this off, leaving ignores the typed text: the search count stays at 1.
    picker.SetCheckOnExit(false);
    picker.DoExit();
    EXPECT_EQ(picker.searches, 1);
    // Emptying the field removes the key on leaving even while the check on exit is off.
    picker.clear();
    picker.DoExit();
    EXPECT_TRUE(picker.Key().isEmpty());
}

TEST(CustomPicker, AFilterPickerTakesTheKindsFilterTexts)
{
    NothingFoundPicker picker;
    // Replaces the title, the explaining text and the button's hint together with the kind's
    // filter wording.
    picker.SetTitleUseAsFilter(true);
    EXPECT_TRUE(picker.TitleUseAsFilter());
    EXPECT_EQ(picker.Title(), QStringLiteral("Filter auf Zeile"));
    EXPECT_EQ(picker.Titletext(), QStringList{QStringLiteral("Bitte eine Zeile wählen.")});
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Filter auf Zeile (F3)"));
    NothingFoundPicker titled;
    titled.SetTitle(QStringLiteral("Eigener Titel"));
    // Passing false must leave a title set by the caller alone instead of resetting it to the
    // kind's own.
    titled.SetTitleUseAsFilter(false);
    EXPECT_EQ(titled.Title(), QStringLiteral("Eigener Titel"));
    EXPECT_EQ(titled.Button()->toolTip(), QStringLiteral("Eigener Titel (F3)"));
}

// ---- drops

namespace {

// A tree posing as a projects tree: one client row (kind 4), one project row
// (kind 2), keys by getter.
class ProjectsLikeTree : public TqvKLCustomTree {
public:
    ProjectsLikeTree()
    {
        Model()->addNode(nullptr, kKeyA, 4, {QStringLiteral("Kunde")});
        Model()->addNode(nullptr, kKeyB, 2, {QStringLiteral("Projekt")});
        // Neither a client nor a project: a row of another kind, without a key, that both pickers
        // have to refuse.
        Model()->addNode(nullptr, QString(), 7, {QStringLiteral("Anderes")});
    }
    // Gives the name of the projects tree although the class derives directly from the common base
    // tree.
    QString ClassName() const override { return QStringLiteral("TqvKLTreeProjects"); }
    // This text and the next differ from the row keys, so a test can tell that a dropped key came
    // from the getter and not from the node.
    QString SelectedClient_Nr() const override { return QStringLiteral("client-of-focused"); }
    QString SelectedProject_Nr() const override { return QStringLiteral("project-of-focused"); }
    // Takes the position below the root in the order the constructor added the rows: 0 client, 1
    // project, 2 other.
    void focusRow(int row) { SetFocusedNode(Model()->root()->children.at(row).get()); }
};

} // namespace

TEST(CustomPicker, DropsFollowTheRulesOfTheSourceTree)
{
    ProjectsLikeTree tree;
    NothingFoundPicker client;
    client.dropKind = klpdkClient;
    NothingFoundPicker none;
    // A source without a focused row has nothing to drop, even if the tree is of the right kind.
    EXPECT_FALSE(client.DragAccepts(&tree));   // no focused node
    tree.focusRow(0);
    EXPECT_TRUE(client.DragAccepts(&tree));
    EXPECT_FALSE(none.DragAccepts(&tree));     // a picker without drop rules
    EXPECT_FALSE(client.DragAccepts(&client)); // not a data tree
    EXPECT_FALSE(client.DragAccepts(nullptr));
    // A drop takes over the key at once, without a dialog.
    ASSERT_TRUE(client.DropFrom(&tree));
    EXPECT_EQ(client.Key(), QStringLiteral("client-of-focused"));
    tree.focusRow(1);
    EXPECT_FALSE(client.DragAccepts(&tree));
    // The drop repeats the check itself and does not rely on an earlier DragAccepts.
    EXPECT_FALSE(client.DropFrom(&tree));
    NothingFoundPicker project;
    project.dropKind = klpdkProject;
    // The row the client picker has just refused suits this one: what counts is the pairing of row
    // kind and drop kind.
    EXPECT_TRUE(project.DragAccepts(&tree));
    ASSERT_TRUE(project.DropFrom(&tree));
    EXPECT_EQ(project.Key(), QStringLiteral("project-of-focused"));
    tree.focusRow(2);
    EXPECT_FALSE(project.DragAccepts(&tree));
}
