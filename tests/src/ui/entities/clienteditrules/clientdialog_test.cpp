// The client dialog's display rules and number parsing as tables: which
// controls are marked, enabled and captioned for name, number, right and
// state, and which typed numbers count as client numbers.

#include "clientdialogrules.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The parser reports success through its return value and hands the number back through a
// reference. Each row therefore checks both, because a caller may go on using its variable after a
// rejected text.
TEST(ClientDialogRules, OnlyWholeNumbersOfAtLeastOneAreClientNumbers)
{
    struct Case {
        const char *text;
        bool ok;
        int value;
    };
    // Spaces around the digits are accepted, as " 42 " gives 42, but signs, separators, exponents
    // and trailing letters are not. The 0 in the rejected rows is only a filler, since the loop
    // compares those with -1.
    const Case cases[] = {{"1", true, 1},    {" 42 ", true, 42}, {"999999999", true, 999999999},
                          {"0", false, 0},   {"-5", false, 0},   {"12a", false, 0},
                          {"", false, 0},    {"1,5", false, 0},  {"1e3", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted number can be -1, so this start value shows whether the parser wrote
        // anything. For "12a" the call must return false and leave -1 in place.
        int value = -1;
        EXPECT_EQ(KLClientNumberFromText(QString::fromUtf8(c.text), value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : -1);
    }
}

TEST(ClientDialogRules, TheStateFollowsNameNumberRightAndChanges)
{
    struct Case {
        const char *trace;
        TKLClientDialogStatusInput in;
        // These flags are filled by position and checked below in the same order. A swapped pair
        // would still compile, so a new flag has to go to the same place in every row.
        bool pages, save, hint, numberRed, nameMarked, numberMarked, contactAdd;
        const char *cancel;
    };
    const auto input = [](const char *name, const char *number, bool mayEdit, bool changed, bool neverSaved,
                          bool categories) {
        TKLClientDialogStatusInput in;
        in.name = QString::fromUtf8(name);
        in.number = QString::fromUtf8(number);
        in.mayEdit = mayEdit;
        in.changed = changed;
        in.neverSaved = neverSaved;
        in.categoriesChanged = categories;
        return in;
    };
    // Saving needs a name, a number, the edit right and something to save: a change, a toggled
    // category or a client never saved. A number that is filled but invalid is marked red and does
    // not block saving, as the row "number 0" shows. The hint needs a never saved client with both
    // fields filled. The cancel caption follows the changed flag alone, so a toggled category
    // enables saving but keeps "Schließen".
    const Case cases[] = {
        {"new, unchanged", input("Neu", "8", true, false, true, false), true, true, true, false, false, false, false,
         "Schließen"},
        {"saved, unchanged", input("ACME", "7", true, false, false, false), true, false, false, false, false, false,
         true, "Schließen"},
        {"saved, changed", input("ACME", "7", true, true, false, false), true, true, false, false, false, false, true,
         "Abbruch"},
        {"saved, category toggled", input("ACME", "7", true, false, false, true), true, true, false, false, false,
         false, true, "Schließen"},
        {"no edit right", input("ACME", "7", false, true, false, true), true, false, false, false, false, false, true,
         "Abbruch"},
        {"empty name", input(" ", "7", true, true, true, false), false, false, false, false, true, false, false,
         "Abbruch"},
        {"empty number", input("Neu", "", true, true, true, false), false, false, false, false, false, true, false,
         "Abbruch"},
        {"number 0", input("Neu", "0", true, true, true, false), true, true, true, true, false, false, false,
         "Abbruch"},
        {"number 12a", input("Neu", "12a", true, false, false, false), true, false, false, true, false, false, true,
         "Schließen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        const TKLClientDialogStatus s = KLClientDialogStatus(c.in);
        EXPECT_EQ(s.pagesEnabled, c.pages);
        EXPECT_EQ(s.saveEnabled, c.save);
        EXPECT_EQ(s.hintVisible, c.hint);
        EXPECT_EQ(s.numberInvalid, c.numberRed);
        EXPECT_EQ(s.nameMandatory, c.nameMarked);
        EXPECT_EQ(s.numberMandatory, c.numberMarked);
        EXPECT_EQ(s.contactAddEnabled, c.contactAdd);
        EXPECT_EQ(s.cancelCaption, QString::fromUtf8(c.cancel));
    }
}

// The caption is built from whatever caption is passed in, marked or not. Repeated calls must
// therefore not pile up marks, and clearing must cut exactly " (*)" including its space.
TEST(ClientDialogRules, TheModifiedMarkIsAddedOnceAndRemovedAgain)
{
    EXPECT_EQ(KLClientDialogCaption(QStringLiteral("Kunde ACME"), true), QStringLiteral("Kunde ACME (*)"));
    EXPECT_EQ(KLClientDialogCaption(QStringLiteral("Kunde ACME (*)"), true), QStringLiteral("Kunde ACME (*)"));
    EXPECT_EQ(KLClientDialogCaption(QStringLiteral("Kunde ACME (*)"), false), QStringLiteral("Kunde ACME"));
    EXPECT_EQ(KLClientDialogNewCaption(), QStringLiteral("Neuen Kunden anlegen"));
}

TEST(ClientDialogRules, TheHelpTopicNamesThePage)
{
    // Page 13 and the indexes outside the range, -1 and 15, all get the general topic, so a caller
    // needs no range check of its own.
    const struct {
        int page;
        const char *topic;
    } cases[] = {{0, "client_edit_contacts.htm"}, {4, "client_edit_times.htm"},   {10, "client_edit_cti.htm"},
                 {11, "client_edit_general.htm"}, {12, "client_edit_additional.htm"}, {13, "client_edit.htm"},
                 {14, "client_edit_contingents.htm"}, {-1, "client_edit.htm"},   {15, "client_edit.htm"}};
    for (const auto &c : cases)
        EXPECT_EQ(KLClientDialogHelpTopic(c.page), QString::fromUtf8(c.topic)) << c.page;
}

// Changing the relation state dates it today; going back to the stored state
// brings back the stored date; a second change the same day keeps today.
TEST(ClientDialogRules, TheRelationStateDateFollowsTheChoice)
{
    // Today is passed in as a parameter, so the test gives the same result on any day.
    const TDateTime today = TDateTime::fromQDate(QDate(2026, 6, 10));
    const TDateTime stored = TDateTime::fromQDate(QDate(2025, 1, 15));
    struct Case {
        const char *trace;
        int chosen, current, storedState;
        TDateTime shown, expected;
    };
    // The choice is compared with the current state first and then with the stored one. In the
    // third row 1 differs from the current 2 but equals the stored 1, so the date goes from today
    // back to 15.01.2025.
    const Case cases[] = {
        {"first change", 2, 1, 1, stored, today},
        {"second change the same day", 3, 2, 1, today, today},
        {"back to the stored state", 1, 2, 1, today, stored},
        {"the same state again", 1, 1, 1, stored, stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(KLClientRelationStateDate(c.chosen, c.current, c.storedState, c.shown, stored, today), c.expected);
    }
}

} // namespace
} // namespace kl::test
