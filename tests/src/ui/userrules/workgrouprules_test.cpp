// The workgroup list's rules without a database: cell and static texts, which
// command is enabled when, and the popup menu.
#include "workgrouprules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl {
namespace {

// Exercises the workgroup list's rules as plain function calls: a record or a command state goes
// in, and a text, flag, image index or menu comes out. Text tests work on TWorkgroupRec values,
// with workgroupRow building the workgroup rows. Command and menu tests fill a
// TWorkgroupCommandState with rights, focus and tree condition; WorkgroupCheckEnabled answers for
// one command, WorkgroupPopupMenu builds the whole menu. The menu tests keep changing one state,
// so later expectations depend on the assignments before them.
TWorkgroupRec workgroupRow(bool isDefault, bool isMain)
{
    TWorkgroupRec rec;
    rec.nodetype = ntwgWorkgroup;
    rec.Groupname = QStringLiteral("Vertrieb");
    rec.IsDefault = isDefault;
    rec.IsMainWorkgroup = isMain;
    return rec;
}

TEST(WorkgroupRules, TheStaticTextCountsChildrenOrMarksMainAndDefault)
{
    // With the second argument true, the count replaces the marks: this record is both main and
    // default, yet 3 gives just "/ 3".
    EXPECT_EQ(WorkgroupStaticText(workgroupRow(true, true), true, 3), QStringLiteral("/ 3"));
    // Both marks can stand together, main before default and with no blank between them.
    EXPECT_EQ(WorkgroupStaticText(workgroupRow(true, true), false, 0), QStringLiteral("[Hauptarbeitsgruppe][Standard]"));
    EXPECT_EQ(WorkgroupStaticText(workgroupRow(true, false), false, 0), QStringLiteral("[Standard]"));
    EXPECT_EQ(WorkgroupStaticText(workgroupRow(false, false), false, 0), QString());
}

TEST(WorkgroupRules, EmptyValuesOfColumnsTwoToFiveShowOneBlankAndChildRowsOnlyTheirCaption)
{
    TWorkgroupRec rec = workgroupRow(false, false);
    EXPECT_EQ(WorkgroupCellText(rec, wgcolName), QStringLiteral("Vertrieb"));
    // An unset shortcut stays empty, while the four columns in the loop below turn an empty value
    // into one blank.
    EXPECT_EQ(WorkgroupCellText(rec, wgcolShortcut), QString());
    for (int column : {wgcolCostcenter, wgcolIncharge, wgcolSecond, wgcolDescription})
        EXPECT_EQ(WorkgroupCellText(rec, column), QStringLiteral(" ")) << column;
    // The node type decides which field becomes the caption: here username, not Groupname. The
    // blank for empty values does not apply to a member row, whose description cell is really
    // empty.
    TWorkgroupRec member;
    member.nodetype = ntwgUser;
    member.username = QStringLiteral("Berg, Anna");
    EXPECT_EQ(WorkgroupCellText(member, wgcolName), QStringLiteral("Berg, Anna"));
    EXPECT_EQ(WorkgroupCellText(member, wgcolDescription), QString());
    // No name is set on this record, so the caption comes from the node type alone.
    TWorkgroupRec all;
    all.nodetype = ntwgAllWorkgroups;
    EXPECT_EQ(WorkgroupCellText(all, wgcolName), QStringLiteral("< Alle Arbeitsgruppen >"));
}

TEST(WorkgroupRules, CommandsNeedTheirRightARowOfTheirKindAndAnEditableTree)
{
    // Base state in which deleting is allowed. Fields not set here keep their defaults, and the
    // cases rely on those: the tree counts as enabled and not read-only until a case says
    // otherwise.
    TWorkgroupCommandState s;
    s.rightNew = s.rightEdit = s.rightDelete = s.rightView = true;
    s.focusedKind = ntwgWorkgroup;
    s.key = QStringLiteral("{5A200000-0000-4000-8000-000000000001}");
    // Each case states how it departs from the base state and what one command must then answer.
    // An empty change tests the base itself. Printing shows a double condition: hasSQL alone is
    // not enough, hasSQL with a nodeCount of 2 is.
    const struct {
        const char *what;
        std::function<void(TWorkgroupCommandState &)> change;
        int command;
        bool enabled;
    } cases[] = {
        {"delete", [](TWorkgroupCommandState &) {}, pmcwgDelete, true},
        {"delete without right", [](TWorkgroupCommandState &t) { t.rightDelete = false; }, pmcwgDelete, false},
        {"delete read-only", [](TWorkgroupCommandState &t) { t.readOnly = true; }, pmcwgDelete, false},
        {"delete on member", [](TWorkgroupCommandState &t) { t.focusedKind = ntwgUser; }, pmcwgDelete, false},
        {"delete without key", [](TWorkgroupCommandState &t) { t.key.clear(); }, pmcwgDelete, false},
        {"remove member", [](TWorkgroupCommandState &t) { t.focusedKind = ntwgUser; }, pmcwgRemoveUser, true},
        {"remove member on group", [](TWorkgroupCommandState &) {}, pmcwgRemoveUser, false},
        {"default", [](TWorkgroupCommandState &) {}, pmcwgSetDefault, true},
        {"default without edit", [](TWorkgroupCommandState &t) { t.rightEdit = false; }, pmcwgSetDefault, false},
        {"print without rows", [](TWorkgroupCommandState &t) { t.hasSQL = true; }, pmcwgPrint, false},
        {"print", [](TWorkgroupCommandState &t) { t.hasSQL = true; t.nodeCount = 2; }, pmcwgPrint, true},
        {"collapse none open", [](TWorkgroupCommandState &t) { t.rootHasChildren = true; }, pmcwgCollapseAll, false},
        {"disabled tree", [](TWorkgroupCommandState &t) { t.controlEnabled = false; }, pmcwgSetMainWorkgroupUser,
         false},
    };
    for (const auto &c : cases) {
        // A fresh copy per case keeps a withdrawn right or a cleared key from leaking into the
        // next one.
        TWorkgroupCommandState t = s;
        c.change(t);
        EXPECT_EQ(WorkgroupCheckEnabled(t, c.command), c.enabled) << c.what;
    }
}

TEST(WorkgroupRules, TheMenuOfAWorkgroupRowOffersTheMainMarkOnlyWithAMasterEmployee)
{
    TWorkgroupCommandState s;
    s.rightNew = s.rightEdit = s.rightDelete = s.rightEditUser = true;
    s.focusedKind = ntwgWorkgroup;
    s.key = QStringLiteral("{5A200000-0000-4000-8000-000000000001}");
    // Set from the start, so the first menu proves that being the main workgroup adds no entry
    // while there is no master employee.
    s.focusedIsMain = true;
    // Flattens a menu to its captions, with "-" for a separator, so one comparison covers wording,
    // order and separator positions.
    const auto captions = [](const TKLTreeMenu &items) {
        QStringList out;
        for (const TKLTreeMenuItem &item : items)
            out << (item.isSeparator() ? QStringLiteral("-") : item.caption);
        return out;
    };
    EXPECT_EQ(captions(WorkgroupPopupMenu(s)),
              (QStringList{QStringLiteral("Bearbeiten"), QStringLiteral("Neue Arbeitsgruppe"), QStringLiteral("&Löschen"),
                           QStringLiteral("-"), QStringLiteral("Beschreibung ändern"),
                           QStringLiteral("Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen")}));
    // The main mark is appended as the last entry, hence back(), which needs the non-empty check
    // first. Its tick comes from focusedIsMain.
    s.masterUser = true;
    const TKLTreeMenu items = WorkgroupPopupMenu(s);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().caption, QStringLiteral("Als Hauptarbeitsgruppe für diesen Mitarbeiter festlegen"));
    EXPECT_TRUE(items.back().checked);
    // no leading, trailing or doubled separators for a member row
    s.focusedKind = ntwgUser;
    // masterUser and focusedIsMain are still set, yet a member row gets neither the main mark nor
    // the workgroup commands.
    s.showUsers = true;
    EXPECT_EQ(captions(WorkgroupPopupMenu(s)),
              (QStringList{QStringLiteral("Mitarbeiter zu Arbeitsgruppe hinzufügen"),
                           QStringLiteral("Mitarbeiter aus Arbeitsgruppe entfernen")}));
}

TEST(WorkgroupRules, AMasterProjectOffersItsMainMarkUntilTheRowIsItAndTypeRowsTheirRemoval)
{
    TWorkgroupCommandState s;
    s.rightEdit = s.rightEditProject = true;
    s.focusedKind = ntwgWorkgroup;
    s.key = QStringLiteral("{5A200000-0000-4000-8000-000000000001}");
    s.masterProject = true;
    TKLTreeMenu items = WorkgroupPopupMenu(s);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().caption, QStringLiteral("Als Hauptarbeitsgruppe für dieses Projekt festlegen"));
    EXPECT_TRUE(items.back().enabled);
    // no default workgroup from a project's list
    for (const TKLTreeMenuItem &item : items)
        EXPECT_NE(item.command, int(pmcwgSetDefault)) << qPrintable(item.caption);
    // Once the row is the project's main workgroup, the entry stays in the menu but is disabled.
    // Without the project right, checked next, it is no longer the last entry.
    s.focusedIsMain = true;
    EXPECT_FALSE(WorkgroupPopupMenu(s).back().enabled);
    s.rightEditProject = false;
    EXPECT_NE(WorkgroupPopupMenu(s).back().command, int(pmcwgSetMainWorkgroupProject));

    // masterProject and focusedIsMain still hold, but a type row offers its removal and nothing
    // else.
    s.focusedKind = ntwgProjecttype;
    s.showProjecttypes = true;
    items = WorkgroupPopupMenu(s);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(0).caption, QStringLiteral("Projekttyp aus Arbeitsgruppe entfernen"));
    EXPECT_TRUE(items.at(0).enabled);
    // Losing the edit right disables the removal and leaves it listed.
    s.rightEdit = false;
    EXPECT_FALSE(WorkgroupPopupMenu(s).at(0).enabled);
}

TEST(WorkgroupRules, ATypesImageIsItsIconLessTenKeptInsideTheList)
{
    // The image is icon - 10, limited to -1 below and count - 1 above: 25 gives 15, 3 gives -7 and
    // so -1, 500 gives 490 and so 99. With an empty list, 12 gives 2, but the upper limit is 0 - 1
    // = -1.
    const struct {
        int icon, count, image;
    } cases[] = {{25, 100, 15}, {10, 100, 0}, {3, 100, -1}, {-40, 100, -1}, {500, 100, 99}, {12, 0, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(WorkgroupProjecttypeImageIndex(c.icon, c.count), c.image) << c.icon << " " << c.count;
    EXPECT_EQ(WorkgroupProjectCaption(QStringLiteral("Umzug"), QStringLiteral("P-101.2")),
              QStringLiteral("[P-101.2] Umzug"));
    // Without a project number the brackets and the blank go too.
    EXPECT_EQ(WorkgroupProjectCaption(QStringLiteral("Umzug"), QString()), QStringLiteral("Umzug"));
    TWorkgroupRec type;
    type.nodetype = ntwgProjecttype;
    type.projecttypename = QStringLiteral("Kundengespräche");
    EXPECT_EQ(WorkgroupCellText(type, wgcolName), QStringLiteral("Kundengespräche"));
    // Unlike a workgroup row, a type row shows an empty cell here, not one blank.
    EXPECT_EQ(WorkgroupCellText(type, wgcolCostcenter), QString());
}

} // namespace
} // namespace kl
