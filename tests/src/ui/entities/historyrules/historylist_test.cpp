// The history list's texts without a database: the entry's text with time,
// user and place, the plain text of stored RTF, the grouping's caption, the
// whole-day compare and the one pass over rows that have no text.

#include "historylistnodes.h"
#include "historylisttypes.h"

#include "kl_datetime.h"
#include "kl_formatsettings.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Every row carries the same entry and project number and the same user. A test that has to tell
// rows apart must do it by text or time, or set its own numbers. Project and main project have the
// same name, so the row belongs to a main project and not to a sub-project.
TKLHistoryListRow row(const QString &text, TDateTime at, const QString &place = QString())
{
    TKLHistoryListRow r;
    r.history_nr = QStringLiteral("{7A150000-0000-4000-8000-000000000001}");
    r.project_nr = QStringLiteral("{7A120000-0000-4000-8000-000000000001}");
    r.text = text;
    r.itemdate = at;
    r.location = place;
    r.username = QStringLiteral("Dora Decker");
    r.projectname = QStringLiteral("Montage");
    r.mainprojectname = QStringLiteral("Montage");
    return r;
}

TEST(HistoryListTexts, EntryTextTakesTimeUserAndPlaceAsTheSettingsSay)
{
    // The German format stays set for the whole scope, so the expected "08:15" does not depend on
    // the settings of the machine that runs the test.
    const ScopedFormatSettings german(TFormatSettings::German());
    const TDateTime morning = EncodeDateTime(2024, 3, 12, 8, 15, 0, 0);
    // A date without a time part is a TDateTime with a zero fraction. The entry text takes that as
    // "no time given", so showTime adds nothing here.
    const TDateTime midnight = EncodeDate(2024, 3, 12);
    struct Case {
        const char *what;
        TDateTime at;
        bool showTime, showLocation, singleUser;
        TqvKLTreeHistoryFilterState state;
        bool userFilter;
        QString text;
    };
    // The parts come in a fixed order: time, text, user, place. The user appears only in the state
    // klfshAll and never for a single user; a set user filter does not take the name away in that
    // state.
    const Case cases[] = {
        {"plain", morning, false, false, false, klfshOwn, false, QStringLiteral("Anruf")},
        {"with time", morning, true, false, false, klfshOwn, false, QStringLiteral("08:15 - Anruf")},
        {"midnight has no time", midnight, true, false, false, klfshOwn, false, QStringLiteral("Anruf")},
        {"all users", morning, false, false, false, klfshAll, false, QStringLiteral("Anruf (Dora Decker)")},
        {"all users, filtered user", morning, false, false, false, klfshAll, true, QStringLiteral("Anruf (Dora Decker)")},
        {"single user", morning, false, false, true, klfshAll, false, QStringLiteral("Anruf")},
        {"with place", morning, true, true, false, klfshAll, false, QStringLiteral("08:15 - Anruf (Dora Decker) (Büro)")},
    };
    for (const Case &c : cases) {
        TKLHistoryListNaming n;
        n.showTime = c.showTime;
        n.showLocation = c.showLocation;
        n.singleUser = c.singleUser;
        n.filterState = c.state;
        n.userFilterSet = c.userFilter;
        // The line break after the text and the blanks around the place are there on purpose. No
        // expected text holds them, so the cases also prove that both are trimmed before the parts
        // are joined.
        const TKLHistoryListRow r = row(QStringLiteral("Anruf\r\n"), c.at, QStringLiteral(" Büro "));
        // The caption is worked out first and handed in. When it is empty, the entry text gets no
        // brackets at all, as in the klfshOwn cases.
        EXPECT_EQ(KLHistoryEntryText(r, KLHistoryUserCaption(r, n), n), c.text) << c.what;
    }
    // a user filter without all users: no user caption at all
    TKLHistoryListNaming own;
    own.userFilterSet = true;
    EXPECT_EQ(KLHistoryUserCaption(row(QStringLiteral("x"), morning), own), QString());
    TKLHistoryListNaming anonymous;
    // The name shown comes from the callback, and the row's own "Dora Decker" must not appear.
    anonymous.anonymise = true;
    anonymous.anonymousName = [] { return QStringLiteral("Mitarbeiter A"); };
    EXPECT_EQ(KLHistoryUserCaption(row(QStringLiteral("x"), morning), anonymous), QStringLiteral("Mitarbeiter A"));
}

TEST(HistoryListTexts, StoredTextIsShownAsPlainText)
{
    struct Case {
        const char *what;
        QString stored, shown;
    };
    // Only the ends are trimmed: the break inside "Zeile 1\r\nZeile 2" stays. In the RTF cases the
    // font table's "Arial" must not show, and the closing \par leaves no line break behind. An
    // escape takes exactly two hex digits, so in \'dfe the "e" is already ordinary text, which
    // gives "Grüße".
    const Case cases[] = {
        {"plain", QStringLiteral("  Anruf bei Meier \r\n\r\n"), QStringLiteral("Anruf bei Meier")},
        {"blanks and line breaks", QStringLiteral(" \r\n \n\t "), QString()},
        {"rtf", QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Fett {\\b gedruckt}\\par\r\n}"),
         QStringLiteral("Fett gedruckt")},
        {"rtf umlaut", QStringLiteral("{\\rtf1\\ansi Gr\\'fc\\'dfe\\par}"), QStringLiteral("Grüße")},
        {"two lines", QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("Zeile 1\r\nZeile 2")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLHistoryPlainText(c.stored), c.shown) << c.what;
    // broken RTF (a group never closed) still shows its text
    EXPECT_EQ(KLHistoryPlainText(QStringLiteral("{\\rtf1\\ansi kaputt {\\b fett")), QStringLiteral("kaputt fett"));
}

TEST(HistoryListTexts, GroupingCaptionsAndCompare)
{
    EXPECT_EQ(KLHistoryGroupByText(klgbhDate), QStringLiteral("Datum"));
    EXPECT_EQ(KLHistoryGroupByText(klgbhUser), QStringLiteral("Mitarbeiter"));
    EXPECT_EQ(KLHistoryGroupByText(klgbhProject), QStringLiteral("Projekt"));
    EXPECT_EQ(KLHistoryGroupByText(klgbhNone), QString());
    THistoryRec a, b;
    // Both times fall on 12.03., 22 hours apart, and still compare as equal. The result is a
    // signed number of days, first less second: 12.03. against 10.03. gives 2, and -2 when
    // swapped.
    a.itemdate = EncodeDateTime(2024, 3, 12, 23, 0, 0, 0);
    b.itemdate = EncodeDateTime(2024, 3, 12, 1, 0, 0, 0);
    EXPECT_EQ(KLHistoryListCompare(a, b), 0);
    b.itemdate = EncodeDateTime(2024, 3, 10, 1, 0, 0, 0);
    EXPECT_EQ(KLHistoryListCompare(a, b), 2);
    EXPECT_EQ(KLHistoryListCompare(b, a), -2);
    // The leading blank is dropped and the text is cut at the first semicolon.
    EXPECT_EQ(KLHistoryFirstToken(QStringLiteral(" {A};{B}")), QStringLiteral("{A}"));
}

// A blank entry opens no day or project; the next one of that day does.
TEST(HistoryListTexts, BlankEntriesOpenNothing)
{
    // The fractions are parts of a day: 0.3 is 07:12 and 0.4 is 09:36, so the blank entry comes
    // first on the same day.
    const TDateTime day = EncodeDate(2024, 3, 12);
    const std::vector<TKLHistoryListRow> rows = {row(QStringLiteral(" \r\n"), day + 0.3),
                                                 row(QStringLiteral("Anruf"), day + 0.4)};
    const std::vector<TKLHistoryListStep> steps = KLHistoryListSteps(rows, {});
    // An assertion that ends the test, because the lines below index the steps. Two rows make
    // three steps: day, project and the one entry with text.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].rec.nodetype, nthDate);
    EXPECT_EQ(steps[1].rec.nodetype, nthProjekt);
    EXPECT_EQ(steps[1].parent, steps[0].handle);
    EXPECT_EQ(steps[2].rec.nodetype, nthHistory);
    EXPECT_EQ(steps[2].parent, steps[1].handle);
    EXPECT_EQ(steps[2].rec.History_Nr, rows[1].history_nr);
    EXPECT_EQ(steps[0].rec.History_Nr, QString());
    EXPECT_TRUE(KLHistoryListSteps({rows[0]}, {}).empty());
}

} // namespace
} // namespace kl::test
