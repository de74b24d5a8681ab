// The notes list's command rules without a database: enabling and
// visibility, the options button under a master task, the grouping menu's
// offer, the category filter's toggle, the delete question, editing the
// subject in place, the contact menu and which drops are taken and may write.

#include "notecommands.h"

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
    TKLNoteLook l;
    l.mayView = l.mayEdit = l.mayDelete = true;
    l.hasStatement = true;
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

TEST(NoteCommands, EnablingAndVisibilityFollowRightsOptionsAndTheList)
{
    const struct {
        const char *what;
        std::function<void(TKLNoteLook &)> change;
        TqvKLTreeNotesPopupmenuCommand command;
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
        if (c.change)
            c.change(l);
        EXPECT_EQ(KLNotesCheckEnabled(c.command, l, c.haveKey), c.enabled);
        EXPECT_EQ(KLNotesCheckVisible(c.command, l), c.visible);
    }
}

TEST(NoteCommands, AMasterTaskLeavesTheOptionsMenuEmpty)
{
    TKLNoteLook l = look();
    EXPECT_EQ(KLTreeMenuShownCaptions(KLNotesDropDownMenu(pmcnOptionsOpenPopupMenu, l, {})),
              QStringList{u"Notizen von Aufgaben anzeigen"_s});
    l.masterTodo_Nr = kTask;
    EXPECT_TRUE(KLNotesDropDownMenu(pmcnOptionsOpenPopupMenu, l, {}).empty());
    EXPECT_FALSE(KLNotesCheckVisible(pmcnOptionsOpenPopupMenu, l));
}

TEST(NoteCommands, TheGroupingMenuOffersTheTaskOnlyWithModuleRightAndNoMasterTask)
{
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
    EXPECT_EQ(KLFindMenuItem(menu, u"Kategorie"_s)->command, int(pmcnGroupByCategoryOff));
    EXPECT_TRUE(KLFindMenuItem(menu, u"Kategorie"_s)->checked);
    TqvKLTreeNotesGroupBy g = klgbnNone;
    EXPECT_TRUE(KLNotesGroupByOfCommand(pmcnGroupByMonth, g));
    EXPECT_EQ(g, klgbnMonth);
    EXPECT_FALSE(KLNotesGroupByOfCommand(pmcnPrint, g));
}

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
    const std::vector<TKLNoteCategoryItem> categories{{kBlau, u"Blau"_s, 0}, {kRot, u"Rot"_s, 0}, {kRot, {}, 0}};
    l.filterNoteCategory_Nr = kRot;
    TKLTreeMenu menu = KLNotesCategoryFilterMenu(l, categories);
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_FALSE(menu[0].checked);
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
    EXPECT_EQ(KLNotesDeleteQuestion(u"Anruf"_s, 3), u"Wollen Sie die 3 Notizen wirklich löschen?"_s);
    EXPECT_EQ(KLNotesDeleteQuestion(QString(100, u'x'), 1).count(u'x'), 80);
}

TEST(NoteCommands, OnlyTheCreatorEditsTheSubjectInPlace)
{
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
    EXPECT_TRUE(menu[0].checked);
    EXPECT_FALSE(menu[0].enabled);
    EXPECT_EQ(menu[1].data, u"Hr. B. Bach"_s);
    EXPECT_TRUE(menu[1].enabled);
    // with several notes selected the current contact stays on offer
    l.selectedNoteCount = 2;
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
    const TqvKLTreeNotesPopupmenuCommands available = KLNotesAvailableToolbarCommands(l);
    EXPECT_TRUE(available.contains(pmcnDelete));
    EXPECT_TRUE(available.contains(pmcnPrint));
    EXPECT_FALSE(available.contains(pmcnNew));
    EXPECT_FALSE(KLNotesButtonShownByDefault(pmcnEdit));
    l.readOnly = true;
    EXPECT_FALSE(KLNotesAvailableToolbarCommands(l).contains(pmcnDelete));
    EXPECT_TRUE(KLNotesAvailableToolbarCommands(l).contains(pmcnPrint));
}

} // namespace
} // namespace kl::test
