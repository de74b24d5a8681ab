// The task-template picker's rules: which focused row enables "&Ok" with
// which key (a template always, a task package only when packages may be
// chosen, nothing without a set key), the header's defaults, the pickers
// shown only for given keys, the list's filters before a read and its
// settings.

#include "tasktemplatepickerrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Calls the picker's rule functions with hand-built rows, keys and views and compares the values
// they return, so no dialog, tree or database is needed. KLTodoTemplatePickerFocusOf first reduces
// a row to a focus value; that value and the packages flag then feed both the choice and the state
// of "&Ok", which have to agree. The cases share nothing but the constant keys, and the template
// and package keys differ, so a mix-up of the two shows as a wrong key.
const QString kTemplate = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
const QString kPackage = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
// Filled, yet it counts as not set: the rules have to answer this key as they answer an empty
// string, for a template and for a package.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The record ends with this call, so the focus returned has to carry its own values and must not
// point back into the row.
TKLTodoTemplatePickerFocus focusOn(TKLTodoNodeType type, const QString &todo_nr, const QString &todogroup_nr)
{
    TTodoRec rec;
    rec.Nodetype = type;
    rec.todo_nr = todo_nr;
    rec.todogroup_nr = todogroup_nr;
    return KLTodoTemplatePickerFocusOf(&rec);
}

TEST(TaskTemplatePickerRules, TheFocusedRowChoosesATemplateAndAPackageOnlyWhenPackagesMayBeChosen)
{
    // Template rows carry a package key as well, so a choice that took the wrong column would
    // show. "template without key" has a package key and packages allowed, and still must not fall
    // back to the package.
    const struct {
        const char *what;
        TKLTodoTemplatePickerFocus focus;
        bool packages;
        QString chosen;
    } cases[] = {
        {"template", focusOn(nttdTodo, kTemplate, kPackage), false, kTemplate},
        {"template, packages allowed", focusOn(nttdTodo, kTemplate, kPackage), true, kTemplate},
        {"package, packages allowed", focusOn(nttdTodogroup, QString(), kPackage), true, kPackage},
        {"package, packages not allowed", focusOn(nttdTodogroup, QString(), kPackage), false, QString()},
        {"template without key", focusOn(nttdTodo, QString(), kPackage), true, QString()},
        {"template with the none key", focusOn(nttdTodo, kNone, QString()), true, QString()},
        {"package with the none key", focusOn(nttdTodogroup, QString(), kNone), true, QString()},
        {"category group", focusOn(nttdCategory, QString(), kPackage), true, QString()},
        {"nothing focused", KLTodoTemplatePickerFocusOf(nullptr), true, QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KLTodoTemplatePickerChoice(c.focus, c.packages), c.chosen) << c.what;
        // The button has no expectation of its own: it is on exactly when a key was chosen. A
        // package row with packages off gives an empty key, so "&Ok" is off.
        EXPECT_EQ(KLTodoTemplatePickerOkEnabled(c.focus, c.packages), !c.chosen.isEmpty()) << c.what;
    }
}

TEST(TaskTemplatePickerRules, TheHeaderTakesTheOpenersTextsAndTheDefaultsWhereNoneIsGiven)
{
    EXPECT_EQ(KLTodoTemplatePickerHeader(QString(), QString()),
              (TKLTodoTemplatePickerHeader{QStringLiteral("Aufgabenvorlage wählen"),
                                           QStringLiteral("Bitte wählen Sie eine Aufgabenvorlage aus.")}));
    const QString title = QStringLiteral("Aufgabenvorlage oder Aufgabenpaket auswählen.");
    const QString text = QStringLiteral("Bitte wählen Sie eine Aufgabenvorlage oder ein Aufgabenpaket um sie/es dem "
                                        "Projekt hinzuzufügen.");
    EXPECT_EQ(KLTodoTemplatePickerHeader(title, text), (TKLTodoTemplatePickerHeader{title, text}));
    // Each text falls back on its own: a given title does not keep the default explanation from
    // filling the empty one.
    EXPECT_EQ(KLTodoTemplatePickerHeader(title, QString()).text,
              QStringLiteral("Bitte wählen Sie eine Aufgabenvorlage aus."));
}

TEST(TaskTemplatePickerRules, ThePickersShowOnlyForTheKeysGiven)
{
    // The first flag follows the first key and the second flag the second, so one key given must
    // not show the other picker too.
    EXPECT_EQ(KLTodoTemplatePickerControls(QString(), QString()), (TKLTodoTemplatePickerControls{false, false}));
    EXPECT_EQ(KLTodoTemplatePickerControls(kTemplate, QString()), (TKLTodoTemplatePickerControls{true, false}));
    EXPECT_EQ(KLTodoTemplatePickerControls(QString(), kPackage), (TKLTodoTemplatePickerControls{false, true}));
}

TEST(TaskTemplatePickerRules, BeforeAReadEveryStateTheSearchTextAndTheShownUsersFilter)
{
    // All three filters start with values that the call has to replace; one left untouched would
    // keep "alt", the open state or the old user.
    TKLTodoFilter view;
    view.FilterText = QStringLiteral("alt");
    view.FilterState = klfstdOpen;
    view.FilterUser_Nr = kPackage;
    // A key is passed although the flag is false: it has to be ignored, and the old user filter
    // emptied instead of kept.
    KLApplyTodoTemplatePickerFilters(view, QStringLiteral("Umzug"), false, kTemplate);
    EXPECT_EQ(view.FilterText, QStringLiteral("Umzug"));
    EXPECT_EQ(view.FilterState, klfstdAll);
    EXPECT_TRUE(view.FilterUser_Nr.isEmpty()) << "without the user picker every user's templates";
    // The same view again: an empty search text must clear "Umzug" from the call before, and with
    // the flag true the key becomes the user filter.
    KLApplyTodoTemplatePickerFilters(view, QString(), true, kTemplate);
    EXPECT_TRUE(view.FilterText.isEmpty());
    EXPECT_EQ(view.FilterUser_Nr, kTemplate);
}

TEST(TaskTemplatePickerRules, TheListHasItsOwnActionsOffAndShowsTemplatesOnMultipleLines)
{
    // The caller's set holds one option that has to be gone afterwards, klopCreatePresetConfigs,
    // and one that has to be in the result, klopCheckboxSupport.
    const TqvKLTreeOptions options = KLTodoTemplatePickerTreeOptions({klopCreatePresetConfigs, klopCheckboxSupport});
    for (TqvKLTreeOption o : {klopActionDisabledNew, klopActionDisabledEdit, klopActionDisabledDelete,
                              klopActionDisabledPrint, klopActionDisabledExport, klopDisableEditOnKeyPress,
                              klopAlternatingColors, klopAutoSizeSingleColumn, klopShowFilterVisibility,
                              klopCreateToolbar, klopCheckboxSupport})
        EXPECT_TRUE(options.contains(o)) << int(o);
    EXPECT_FALSE(options.contains(klopCreatePresetConfigs));
    // Starts from an empty set, so both options found below were added by the function itself.
    const TqvKLTreeTodoOptionsExt ext = KLTodoTemplatePickerOptionsExt({});
    EXPECT_TRUE(ext.contains(kloeMultiLine));
    EXPECT_TRUE(ext.contains(kloeShowTemplatesOnly));
    const TqvKLTreeTodoColumns columns = KLTodoTemplatePickerColumns();
    EXPECT_TRUE(columns.contains(kltcTodoGroup));
    EXPECT_TRUE(columns.contains(kltcMinutesEstimated));
    EXPECT_FALSE(columns.contains(kltcProjectname)) << "templates have no project of their own";
}

} // namespace
} // namespace kl
