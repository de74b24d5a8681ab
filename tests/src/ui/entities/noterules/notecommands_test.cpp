// The notes list's command rules without a database: enabling and
// visibility, the options button under a master task, the grouping menu's
// offer, the category filter's toggle, the delete question, editing the
// subject in place, the contact menu, which drops are taken and may write,
// the export's button, menu entry, columns and rows, and the colour squares
// of the category menus.

#include "notecommands.h"
#include "noteexport.h"

#include "kl_exportoptions.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

const QString kDora = u"{95B00000-0000-4000-8000-000000000001}"_s;
const QString kEmil = u"{95B00000-0000-4000-8000-000000000002}"_s;
const QString kClient = u"{95B10000-0000-4000-8000-000000000001}"_s;
const QString kTask = u"{95B40000-0000-4000-8000-000000000001}"_s;
const QString kRot = u"{95B30000-0000-4000-8000-000000000001}"_s;
const QString kBlau = u"{95B30000-0000-4000-8000-000000000002}"_s;

// A user with "Notizen anzeigen", "Notizen bearbeiten" and "Notiz löschen"
// on a list of a client with two notes, one of them Dora's focused.
TKLNoteLook look()
{
    // Rights and switches not set here keep their defaults, and the tests rely on it: the plain
    // look has no right to create or export, is not read-only and has no master task. A test that
    // needs one of these sets it on its own copy.
    TKLNoteLook l;
    l.mayView = l.mayEdit = l.mayDelete = true;
    l.hasStatement = true;
    // Equal counts describe a flat list in which each node is a note. The commands tell the two
    // apart: printing looks at nodeCount, exporting at noteCount.
    l.nodeCount = l.noteCount = 2;
    l.masterClient_Nr = kClient;
    l.currentUser_Nr = kDora;
    TNoteRec note;
    note.Nodetype = ntnNote;
    note.note_nr = u"{95B50000-0000-4000-8000-000000000001}"_s;
    note.creator_nr = kDora;
    note.client_nr = kClient;
    note.notecategory_nr = kRot;
    note.contactname = u"Fr. A. Albers"_s;
    l.focused = note;
    l.selectedNoteCount = 1;
    return l;
}

// Enabled and visible are separate answers, and a command may be hidden yet enabled, as the export
// is when the user's settings do without Excel. New needs the create right to be shown and a
// master client or task to be enabled; with the right but no master it stays visible and disabled.
// Read-only both hides and disables edit and delete.
TEST(NoteCommands, EnablingAndVisibilityFollowRightsOptionsAndTheList)
{
    const struct {
        const char *what;
        std::function<void(TKLNoteLook &)> change;
        TqvKLTreeNotesPopupmenuCommand command;
        // Says whether there is a note to act on. It is passed for enabling only: edit without a
        // note is disabled but still visible.
        bool haveKey;
        bool enabled, visible;
    } cases[] = {
        {"edit", {}, pmcnEdit, true, true, true},
        {"edit without a note", {}, pmcnEdit, false, false, true},
        {"edit with the create right only", [](TKLNoteLook &l) { l.mayEdit = false; l.mayCreate = true; }, pmcnEdit,
         true, true, false},
        {"edit read-only", [](TKLNoteLook &l) { l.readOnly = true; }, pmcnEdit, true, false, false},
        {"delete", {}, pmcnDelete, true, true, true},
        {"delete without the right", [](TKLNoteLook &l) { l.mayDelete = false; }, pmcnDelete, true, false, false},
        {"new without the create right", {}, pmcnNew, false, false, false},
        {"new with a master client", [](TKLNoteLook &l) { l.mayCreate = true; }, pmcnNew, false, true, true},
        {"new with no master", [](TKLNoteLook &l) { l.mayCreate = true; l.masterClient_Nr.clear(); }, pmcnNew, false,
         false, true},
        {"new with a master task only",
         [](TKLNoteLook &l) { l.mayCreate = true; l.masterClient_Nr.clear(); l.masterTodo_Nr = kTask; }, pmcnNew,
         false, true, true},
        {"print", {}, pmcnPrint, false, true, true},
        {"print of an empty list", [](TKLNoteLook &l) { l.nodeCount = 0; }, pmcnPrint, false, false, true},
        {"print switched off", [](TKLNoteLook &l) { l.disabledPrint = true; }, pmcnPrint, false, true, false},
        {"print in a disabled form", [](TKLNoteLook &l) { l.controlChainEnabled = false; }, pmcnPrint, false, false,
         true},
        {"export without the right", {}, pmcnExportToExcel, false, false, false},
        {"export without Excel in the user's settings", [](TKLNoteLook &l) { l.mayExport = true; },
         pmcnExportToExcel, false, true, false},
        {"export", [](TKLNoteLook &l) { l.mayExport = l.useExcel = true; }, pmcnExportToExcel, false, true, true},
        {"export of a list without notes", [](TKLNoteLook &l) { l.mayExport = l.useExcel = true; l.noteCount = 0; },
         pmcnExportToExcel, false, false, true},
        {"export switched off", [](TKLNoteLook &l) { l.mayExport = l.useExcel = l.disabledExport = true; },
         pmcnExportToExcel, false, true, false},
        {"expand a flat list", {}, pmcnExpandAll, false, false, false},
        {"expand a grouped list", [](TKLNoteLook &l) { l.rootHasChildren = true; }, pmcnExpandAll, false, true, true},
        {"collapse with nothing expanded", [](TKLNoteLook &l) { l.rootHasChildren = true; }, pmcnCollapseAll, false,
         false, true},
        {"options", {}, pmcnOptionsOpenPopupMenu, false, true, true},
        {"options with a master task", [](TKLNoteLook &l) { l.masterTodo_Nr = kTask; }, pmcnOptionsOpenPopupMenu,
         false, true, false},
        {"refresh without its button", {}, pmcnRefresh, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLNoteLook l = look();
        // Cases on the plain look have an empty function, and calling an empty std::function
        // throws.
        if (c.change)
            c.change(l);
        EXPECT_EQ(KLNotesCheckEnabled(c.command, l, c.haveKey), c.enabled);
        EXPECT_EQ(KLNotesCheckVisible(c.command, l), c.visible);
    }
}

TEST(NoteCommands, AMasterTaskLeavesTheOptionsMenuEmpty)
{
    TKLNoteLook l = look();
    // The plain look offers a single option, the one on the notes of tasks. With a master task it
    // falls away, and the button is hidden in the same state, so it cannot open an empty menu.
    EXPECT_EQ(KLTreeMenuShownCaptions(KLNotesDropDownMenu(pmcnOptionsOpenPopupMenu, l, {})),
              QStringList{u"Notizen von Aufgaben anzeigen"_s});
    l.masterTodo_Nr = kTask;
    EXPECT_TRUE(KLNotesDropDownMenu(pmcnOptionsOpenPopupMenu, l, {}).empty());
    EXPECT_FALSE(KLNotesCheckVisible(pmcnOptionsOpenPopupMenu, l));
}

TEST(NoteCommands, TheGroupingMenuOffersTheTaskOnlyWithModuleRightAndNoMasterTask)
{
    // All three conditions have to hold. The first case meets them, and each of the others breaks
    // just one, so a failing case points to its condition.
    const struct {
        bool module, right;
        QString masterTodo;
        bool offered;
    } cases[] = {
        {true, true, {}, true},
        {false, true, {}, false},
        {true, false, {}, false},
        {true, true, kTask, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.module << c.right << c.masterTodo.toStdString());
        TKLNoteLook l = look();
        l.taskModule = c.module;
        l.mayTasksView = c.right;
        l.masterTodo_Nr = c.masterTodo;
        EXPECT_EQ(KLMenuOffers(KLNotesGroupByMenu(l), u"Aufgabe"_s), c.offered);
    }
    // a client's list: no client grouping; the category grouping switches off when on
    TKLNoteLook l = look();
    const TKLTreeMenu menu = KLNotesGroupByMenu(l);
    EXPECT_FALSE(KLMenuOffers(menu, u"Kunde"_s));
    EXPECT_TRUE(KLMenuOffers(menu, u"Gesprächspartner"_s));
    ASSERT_TRUE(KLFindMenuItem(menu, u"Kategorie"_s));
    // look() says nothing about the category grouping, yet the item is checked, so this grouping
    // is on by default and the item carries the command that switches it off.
    EXPECT_EQ(KLFindMenuItem(menu, u"Kategorie"_s)->command, int(pmcnGroupByCategoryOff));
    EXPECT_TRUE(KLFindMenuItem(menu, u"Kategorie"_s)->checked);
    // g starts at none, so the month found in it afterwards must come from the call. A command
    // that is no grouping returns false.
    TqvKLTreeNotesGroupBy g = klgbnNone;
    EXPECT_TRUE(KLNotesGroupByOfCommand(pmcnGroupByMonth, g));
    EXPECT_EQ(g, klgbnMonth);
    EXPECT_FALSE(KLNotesGroupByOfCommand(pmcnPrint, g));
}

// The filter is a text of keys joined by semicolons. Clicking Blau with Rot set gives Rot;Blau,
// and clicking an empty key gives an empty filter. The third case clicks Rot in lower case: the
// key is found all the same, its text is taken out and the semicolon before Blau stays.
TEST(NoteCommands, ClickingACategoryTogglesItInTheFilterAndAllClearsIt)
{
    const struct {
        QString filter, clicked, after;
    } cases[] = {
        {{}, kRot, kRot},
        {kRot, kBlau, kRot + u';' + kBlau},
        {kRot + u';' + kBlau, kRot.toLower(), u';' + kBlau},
        {kRot + u';' + kBlau, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString() + " + " + c.clicked.toStdString());
        EXPECT_EQ(KLNotesToggleCategoryFilter(c.filter, c.clicked), c.after);
    }
    // the menu shows the filter's categories checked and "Alle Anzeigen" while empty
    TKLNoteLook l = look();
    // The third category has no name and has to show as "< ohne >". It shares Rot's key, but only
    // its caption is looked at.
    const std::vector<TKLNoteCategoryItem> categories{{kBlau, u"Blau"_s, 0}, {kRot, u"Rot"_s, 0}, {kRot, {}, 0}};
    l.filterNoteCategory_Nr = kRot;
    TKLTreeMenu menu = KLNotesCategoryFilterMenu(l, categories);
    // The five entries are "Alle Anzeigen", one that is not looked at, and the three categories,
    // so category i is at i + 2. The size is asserted because the lines below index the menu
    // directly.
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_FALSE(menu[0].checked);
    // The empty data is the empty key that KLNotesToggleCategoryFilter takes as the wish to clear
    // the filter.
    EXPECT_TRUE(menu[0].data.isEmpty());
    EXPECT_EQ(menu[2].caption, u"Blau"_s);
    EXPECT_FALSE(menu[2].checked);
    EXPECT_TRUE(menu[3].checked);
    EXPECT_EQ(menu[3].data, kRot);
    EXPECT_EQ(menu[4].caption, u"< ohne >"_s);
    l.filterNoteCategory_Nr.clear();
    EXPECT_TRUE(KLNotesCategoryFilterMenu(l, categories)[0].checked);
}

TEST(NoteCommands, TheDeleteQuestionNamesOneNoteOrCountsThem)
{
    EXPECT_EQ(KLNotesDeleteQuestion(u"Anruf"_s, 1), u"Wollen Sie die Notiz\n\n\"Anruf\"\n\nwirklich löschen?"_s);
    // With several notes the subject handed in is ignored and the count takes its place.
    EXPECT_EQ(KLNotesDeleteQuestion(u"Anruf"_s, 3), u"Wollen Sie die 3 Notizen wirklich löschen?"_s);
    // The question's own words contain no x, so counting x measures what is left of the subject:
    // 80 of 100 characters.
    EXPECT_EQ(KLNotesDeleteQuestion(QString(100, u'x'), 1).count(u'x'), 80);
}

TEST(NoteCommands, OnlyTheCreatorEditsTheSubjectInPlace)
{
    // Four conditions have to hold together: own note, edit right, not read-only, subject column
    // visible. Each refused case breaks one and leaves the other three met, so the edit right
    // alone does not open another user's note to editing in place.
    const struct {
        const char *what;
        QString creator;
        bool mayEdit, readOnly, columnVisible, allowed;
    } cases[] = {
        {"own note", kDora, true, false, true, true},
        {"another user's note", kEmil, true, false, true, false},
        {"without the edit right", kDora, false, false, true, false},
        {"read-only", kDora, true, true, true, false},
        {"subject column hidden", kDora, true, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLNoteLook l = look();
        l.focused->creator_nr = c.creator;
        l.mayEdit = c.mayEdit;
        l.readOnly = c.readOnly;
        EXPECT_EQ(KLNotesMayEditSubject(l, c.columnVisible), c.allowed);
    }
}

TEST(NoteCommands, TheContactColumnMenuListsTheClientsContacts)
{
    TKLNoteLook l = look();
    EXPECT_TRUE(KLNotesPopupMenu(l, klncContactname, {}, {}).empty());
    const TKLTreeMenu menu = KLNotesPopupMenu(l, klncContactname, {}, {u"Fr. A. Albers"_s, u"Hr. B. Bach"_s});
    ASSERT_EQ(menu.size(), 2u);
    // The entry is matched by the focused note's contact name. It is checked and disabled, as
    // choosing it for this one note would change nothing.
    EXPECT_TRUE(menu[0].checked);
    EXPECT_FALSE(menu[0].enabled);
    EXPECT_EQ(menu[1].data, u"Hr. B. Bach"_s);
    EXPECT_TRUE(menu[1].enabled);
    // with several notes selected the current contact stays on offer
    l.selectedNoteCount = 2;
    // The second selected note may have a different contact, so choosing the current one can still
    // change something.
    EXPECT_TRUE(KLNotesContactMenu(l, {u"Fr. A. Albers"_s})[0].enabled);
    // read-only: the full menu, without the writing items
    l.readOnly = true;
    const TKLTreeMenu full = KLNotesPopupMenu(l, klncContactname, {}, {u"Fr. A. Albers"_s});
    EXPECT_FALSE(KLMenuOffers(full, u"Fr. A. Albers"_s));
    EXPECT_FALSE(KLMenuOffers(full, u"&Löschen"_s));
    EXPECT_TRUE(KLMenuOffers(full, u"Liste &drucken\t\tStrg+P"_s));
}

TEST(NoteCommands, DropsAreTakenOnTheMatchingGroupAndWriteOnlyWithTheEditRight)
{
    // A drop is taken when the node's type matches the grouping: a date group in a list by date,
    // or a category while byCategory is on, even with no other grouping. A note is no target in a
    // list by date. A creator group is refused in a list by creator, but the last case, the same
    // drop with ctrl, is taken.
    const struct {
        TqvKLTreeNotesGroupBy groupBy;
        bool byCategory, onNode;
        std::optional<TKLNoteNodeType> target;
        bool ctrl, taken;
    } cases[] = {
        {klgbnDate, false, true, ntnDate, false, true},
        {klgbnDate, false, true, ntnNote, false, false},
        {klgbnProject, false, true, ntnProject, false, true},
        {klgbnNone, true, true, ntnCategory, false, true},
        {klgbnCreator, false, true, ntnCreator, false, false},
        {klgbnDate, false, false, std::nullopt, false, false},
        {klgbnCreator, false, true, ntnCreator, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.groupBy) << c.byCategory << c.onNode << c.ctrl);
        EXPECT_EQ(KLNotesDropAccepted(c.groupBy, c.byCategory, c.onNode, c.target, c.ctrl), c.taken);
    }
    TKLNoteLook l = look();
    EXPECT_TRUE(KLNotesDropMayWrite(l));
    l.readOnly = true;
    EXPECT_FALSE(KLNotesDropMayWrite(l));
    // Starts again from the plain look, so that the lack of the edit right alone, and not
    // read-only, has to refuse the write.
    l = look();
    l.mayEdit = false;
    EXPECT_FALSE(KLNotesDropMayWrite(l));
}

TEST(NoteCommands, TheToolbarButtonsShowTheGroupingAndFilters)
{
    EXPECT_EQ(KLNotesGroupButtonCaption(klgbnNone, false), u"Gruppierung"_s);
    EXPECT_EQ(KLNotesGroupButtonImage(klgbnDate), 106);
    EXPECT_EQ(KLNotesCategoryButtonImage(kRot), 121);
    EXPECT_EQ(KLNotesDateButtonImage(klfdDateLastWeek), 123);
    TKLNoteLook l = look();
    // This set is taken from the look as it is now. Later changes to l do not reach it, so the
    // check for the export further down still speaks of the look without the export right.
    const TqvKLTreeNotesPopupmenuCommands available = KLNotesAvailableToolbarCommands(l);
    EXPECT_TRUE(available.contains(pmcnDelete));
    EXPECT_TRUE(available.contains(pmcnPrint));
    EXPECT_FALSE(available.contains(pmcnNew));
    EXPECT_FALSE(KLNotesButtonShownByDefault(pmcnEdit));
    l.readOnly = true;
    EXPECT_FALSE(KLNotesAvailableToolbarCommands(l).contains(pmcnDelete));
    EXPECT_TRUE(KLNotesAvailableToolbarCommands(l).contains(pmcnPrint));
    EXPECT_FALSE(available.contains(pmcnExportToExcel));
    // l is still read-only at this point: the export changes no notes and stays on offer, just as
    // printing does.
    l.mayExport = l.useExcel = true;
    EXPECT_TRUE(KLNotesAvailableToolbarCommands(l).contains(pmcnExportToExcel));
    // the export button right of the print button, behind its separator
    const std::vector<TKLNoteToolbutton> bar = KLNotesToolbuttons(l);
    // Finds a button's place in the bar, or -1 if it is not there. With a separator name only a
    // separator of that name matches and the tag is ignored, so the -1 in at(-1, "sepExport")
    // plays no part; without a name the tag decides.
    const auto at = [&bar](int tag, const char *separator) {
        for (std::size_t i = 0; i < bar.size(); ++i)
            if ((separator && bar[i].separator && bar[i].name == QLatin1String(separator)) || (!separator && bar[i].tag == tag))
                return int(i);
        return -1;
    };
    const int print = at(pmcnPrint, nullptr), sep = at(-1, "sepExport"), exportButton = at(pmcnExportToExcel, nullptr);
    // Has to come before bar is indexed, since -1 turned into std::size_t would be a huge index.
    ASSERT_GE(exportButton, 0);
    EXPECT_EQ(sep, print + 1);
    EXPECT_EQ(exportButton, sep + 1);
    EXPECT_EQ(bar[std::size_t(exportButton)].caption, u"Export"_s);
    EXPECT_EQ(bar[std::size_t(exportButton)].hint, u"Export nach Excel"_s);
    EXPECT_EQ(bar[std::size_t(exportButton)].image, 70);
    // and in the popup menu before the printed list
    l.readOnly = false;
    const QStringList shown = KLTreeMenuShownCaptions(KLNotesPopupMenu(l, klncSubject, {}, {}));
    // indexOf gives -1 for a caption that is not shown. The assert catches that for the export,
    // and if the print item were absent the comparison below would fail, as no place from 0 up is
    // less than -1.
    const int item = int(shown.indexOf(u"Export nach Excel"_s));
    ASSERT_GE(item, 0);
    EXPECT_LT(item, int(shown.indexOf(u"Liste &drucken\t\tStrg+P"_s)));
    l.useExcel = false;
    EXPECT_FALSE(KLMenuOffers(KLNotesPopupMenu(l, klncSubject, {}, {}), u"Export nach Excel"_s));
}

TEST(NoteCommands, TheCategoryMenusShowTheSquaresOfTheListTheyWereBuiltFrom)
{
    // A TColor has red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    const std::vector<TKLNoteCategoryItem> categories = {
        {kRot, u"Rot"_s, TKLNodeColor(0x0000FF)}, {kBlau, u"Blau"_s, TKLNodeColor(0xFF0000)}};
    TKLNoteLook l = look();
    l.hasToolbar = false;
    // each category's picture is its place in the list; "Alle Anzeigen" has none
    const TKLTreeMenu filter = KLNotesCategoryFilterMenu(l, categories);
    // -1 means no picture. Rot stands behind other entries in the menu and still has picture 0,
    // because the number is the place in categories, not in the menu. Menu and squares therefore
    // have to be built from the same list in the same order.
    EXPECT_EQ(KLFindMenuItem(filter, u"Alle Anzeigen"_s)->image, -1);
    EXPECT_EQ(KLFindMenuItem(filter, u"Rot"_s)->image, 0);
    EXPECT_EQ(KLFindMenuItem(filter, u"Blau"_s)->image, 1);
    const TKLTreeMenu set = KLNotesSetCategoryMenu(l, categories);
    EXPECT_EQ(KLFindMenuItem(set, u"Blau"_s)->image, 1);
    // the squares drawn for the list, in its order and colours
    const TKLCategoryImageList images = KLNotesCategoryImages(categories);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].key, kRot);
    EXPECT_EQ(images[1].color, TColor(0xFF0000));
    EXPECT_TRUE(images[1].gradient);
    // the menus say which picture list their items index
    const struct {
        const char *what;
        int column;
        TKLTreeMenuImages images;
    } popups[] = {
        {"the category column", klncCategory, TKLTreeMenuImages::NoteCategories},
        {"the subject column", klncSubject, TKLTreeMenuImages::Common},
        {"the contact column", klncContactname, TKLTreeMenuImages::Common},
    };
    for (const auto &c : popups) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KLNotesPopupMenuImages(l, c.column), c.images);
    }
    EXPECT_EQ(KLNotesDropDownImages(pmcnCategoryOpenPopupMenu), TKLTreeMenuImages::NoteCategories);
    EXPECT_EQ(KLNotesDropDownImages(pmcnGroupByOpenPopupmenu), TKLTreeMenuImages::Common);
    // the sub-menus of the full menu take the category squares for their items
    const TKLTreeMenu popup = KLNotesPopupMenu(l, klncSubject, categories, {});
    // The popup of the subject column itself uses the common pictures, so its category sub-menus
    // have to name the squares as their own list. Otherwise index 1 would pick a common picture
    // instead of Blau's square.
    EXPECT_EQ(KLFindMenuItem(popup, u"&Kategorie setzen"_s)->childImages, TKLTreeMenuImages::NoteCategories);
    EXPECT_EQ(KLFindMenuItem(popup, u"Filter auf Kategorie"_s)->childImages, TKLTreeMenuImages::NoteCategories);
}

TEST(NoteCommands, TheExportNamesItsColumnsByTheInstallationAndKeepsTextsWhole)
{
    // With all three switches on there are ten columns, with all off seven: creator, client and
    // task drop out, while both project columns stay. The names are compared as a list, so their
    // order counts too.
    const struct {
        const char *what;
        TKLNoteExportEnv env;
        QStringList columns;
    } cases[] = {
        {"all modules, several users", {true, true, true},
         {u"DATE_CREATED"_s, u"SUBJECT"_s, u"TEXT"_s, u"CONTACTNAME"_s, u"CATEGORYNAME"_s, u"CREATORNAME"_s,
          u"CLIENTNAME"_s, u"MAINPROJECTNAME"_s, u"PROJECTNAME"_s, u"TODOSUBJECT"_s}},
        {"one user, no clients, no tasks", {false, false, false},
         {u"DATE_CREATED"_s, u"SUBJECT"_s, u"TEXT"_s, u"CONTACTNAME"_s, u"CATEGORYNAME"_s, u"MAINPROJECTNAME"_s,
          u"PROJECTNAME"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLExportOptions options;
        KLNotesExportOptions(options, u"{GUID}"_s, c.env);
        EXPECT_EQ(options.exporttitle, u"Notizen"_s);
        EXPECT_EQ(options.exporttype, kletExcel);
        QStringList names;
        // GetColumnByOrder returns null past the last column, which ends the loop.
        for (int i = 0; const TKLExportField *f = options.GetColumnByOrder(i); ++i)
            names << f->FieldName;
        EXPECT_EQ(names, c.columns);
    }
    TNoteRec note;
    note.Nodetype = ntnNote;
    note.note_nr = u"{95B50000-0000-4000-8000-000000000009}"_s;
    note.subject = u"Lang"_s;
    note.text = QString(250, u'x');
    note.date_created = EncodeDateTime(2024, 3, 12, 8, 30, 0, 0);
    // The false at the end keeps the text whole; with that argument left out, as in the last check
    // of this test, the same 250 characters come back as 200. The row refers to note by pointer,
    // so note has to be filled before the call.
    const std::vector<TKLNotePrintRow> whole = KLNotesPrintRows({{&note, nullptr, false}}, klgbnNone, QString(), false);
    const std::unique_ptr<TKLExportRows> rows = KLNotesExportRows(whole);
    ASSERT_EQ(rows->RecordCount(), 1);
    // AsString and AsDateTime take no row number; they read the record that First() moves to.
    rows->First();
    EXPECT_EQ(rows->AsString(rows->FindField(u"TEXT"_s)).size(), 250);
    // The field is asked for in lower case although the column is called DATE_CREATED, so finding
    // a field must not depend on letter case.
    EXPECT_EQ(rows->AsDateTime(rows->FindField(u"date_created"_s)), note.date_created);
    // the print cuts the text to its field
    EXPECT_EQ(KLNotesPrintRows({{&note, nullptr, false}}, klgbnNone, QString())[0].text.size(), 200);
}

} // namespace
} // namespace kl::test
