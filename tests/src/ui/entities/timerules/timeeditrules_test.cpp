// The worked minutes, the price preview, the locks and the save checks of the
// time-entry edit, without a database.

#include "timeeditrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl {
namespace timeedittest {

// Checks the pure rules behind the time-entry edit: worked minutes, price preview, locks, save
// refusals, what gets stored, and the dialog's rounding and header texts. Most tests take the
// entry from stored(), the conditions from facts(), and derive the edited values from the entry
// with KLTimeEditValuesOf(), so that a test changes just the one thing it is about. Many run a
// table of named cases, and the name is printed when a check fails. Money is an integer in
// ten-thousandths, so 800000 is 80,00. Dates are built here within March 2024 from day, hour and
// minute.
TDateTime at(int day, int hour, int minute) { return EncodeDateTime(2024, 3, day, hour, minute, 0); }

const QString kProject = QStringLiteral("{73000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{73000000-0000-4000-8000-000000000002}");
const QString kArchive = QStringLiteral("{79000000-0000-4000-8000-000000000001}");

// Anna's entry of 13.03.2024 09:00 to 10:00 on the project.
TKLTimestampData stored()
{
    TKLTimestampData e;
    e.times_nr = QStringLiteral("{74000000-0000-4000-8000-000000000001}");
    e.project_nr = kProject;
    e.FromTime = at(13, 9, 0);
    e.TillTime = at(13, 10, 0);
    e.itemdate = EncodeDate(2024, 3, 13);
    // Agrees with the span of 09:00 to 10:00 without a pause. The refusal texts that quote 1:00 h
    // further down depend on this one-hour span.
    e.minutesneeded = 60;
    return e;
}

// A user with the edit right on his own entry; clock at 14.03.2024 10:00.
TKLTimeEditFacts facts()
{
    // Only the edit right and the date are set. The other facts keep the defaults of the struct,
    // and a test that needs a lock, a closed project or another right sets it on its own copy.
    TKLTimeEditFacts f;
    f.hasEditRight = true;
    f.today = EncodeDate(2024, 3, 14);
    return f;
}

// A pause is subtracted only when both ends of the span are known. An open end or a missing start
// gives 0, while an end before the start gives a negative number that is not cut off at 0.
TEST(TimeEditTotal, WorkedMinutesAreTheSpanLessThePause)
{
    struct Case {
        const char *name;
        TDateTime from, till;
        int pause, minutes;
    };
    // Worked through: 08:00 to 10:00 is 120 minutes, less 30 gives 90; 22:00 to 02:00 on the next
    // day gives 240; 08:10:59 counts as 08:10, so 10 minutes and not 11. The running entry has a
    // pause of 15 and still gives 0, not -15.
    const std::vector<Case> cases{
        {"morning", at(13, 8, 0), at(13, 10, 0), 30, 90},
        {"over midnight", at(13, 22, 0), at(14, 2, 0), 0, 240},
        {"seconds dropped", at(13, 8, 0), EncodeDateTime(2024, 3, 13, 8, 10, 59), 0, 10},
        {"end before start", at(13, 10, 0), at(13, 9, 0), 0, -60},
        {"running", at(13, 10, 0), TDateTime(0), 15, 0},
        {"no start date", TDateTime(0), at(13, 9, 0), 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecalcTotal(c.from, c.till, c.pause), c.minutes) << c.name;
}

TEST(TimeEditPrice, RoundingToBillingUnitsPricesNinetyMinutesAsTwoHours)
{
    TKLTimeEditPriceRow row;
    row.found = true;
    row.getPriceFrom = 0;
    row.billingUnit = 60;
    row.pricePerBillingUnit = 800000;   // 80,00
    // Round mode 1 raises the minutes to whole billing units: 90 minutes at 60 per unit are 1.5
    // units, charged as 2, so 2 x 80,00 = 160,00. Without rounding the same row gives 120,00, as
    // the first case of the next test shows.
    row.roundMode = 1;
    const TKLTimeEditPrice p = RecalcPrice(row, 90, 0);
    EXPECT_EQ(p.price, 1600000);         // 160,0000
    EXPECT_EQ(p.pricePerUnit, 800000);
    EXPECT_EQ(p.billingUnitText, QStringLiteral("60min"));
    EXPECT_FALSE(p.flatrate);
}

// The price source selects which pair of unit and rate is used, and the price is minutes / unit x
// rate: 90 / 60 x 80,00 = 120,00 for the project, 90 / 30 x 50,00 = 150,00 for the main project
// and 90 / 15 x 20,00 = 120,00 for the employee. The project and the employee reach the same
// total, so the unit price and the unit text are checked as well.
TEST(TimeEditPrice, RateSourcesFlatRatesAndTheBillingStateDecideWhatIsShown)
{
    struct Case {
        const char *name;
        int getPriceFrom, getPriceFromMP, roundMode;
        Currency flatrate;
        // State 1 sets the total to 0 but leaves the unit price and unit text visible. A flat rate
        // clears the unit price too and replaces the unit text.
        int state, minutes;
        Currency price, perUnit;
        const char *unitText;
    };
    // project 60 min at 80,00, main project 30 min at 50,00, employee 15 min at 20,00
    const std::vector<Case> cases{
        {"project, unrounded", 0, 0, 0, 0, 0, 90, 1200000, 800000, "60min"},
        {"main project", 1, 0, 0, 0, 0, 90, 1500000, 500000, "30min"},
        {"main project taking the employee's rates", 1, 2, 0, 0, 0, 90, 1200000, 200000, "15min"},
        {"employee", 2, 0, 0, 0, 0, 90, 1200000, 200000, "15min"},
        {"not to be billed", 0, 0, 0, 0, 1, 90, 0, 800000, "60min"},
        {"flat rate", 0, 0, 0, 5000000, 0, 90, 0, 0, "(Pausch.)"},
        {"no minutes", 0, 0, 1, 0, 0, 0, 0, 800000, "60min"},
    };
    // The three rate pairs are the same for each case, so a wrong choice of source shows up as the
    // numbers of another source. Zero minutes with round mode 1 must stay at 0 and not become one
    // full unit.
    for (const Case &c : cases) {
        TKLTimeEditPriceRow row;
        row.found = true;
        row.getPriceFrom = c.getPriceFrom;
        row.getPriceFromMP = c.getPriceFromMP;
        row.roundMode = c.roundMode;
        row.billingUnit = 60;
        row.pricePerBillingUnit = 800000;
        row.flatratePrice = c.flatrate;
        row.billingUnitMP = 30;
        row.pricePerBillingUnitMP = 500000;
        row.billingUnitUser = 15;
        row.pricePerBillingUnitUser = 200000;
        const TKLTimeEditPrice p = RecalcPrice(row, c.minutes, c.state);
        EXPECT_EQ(p.price, c.price) << c.name;
        EXPECT_EQ(p.pricePerUnit, c.perUnit) << c.name;
        EXPECT_EQ(p.billingUnitText, QString::fromUtf8(c.unitText)) << c.name;
    }
}

TEST(TimeEditPrice, ABookingArchiveGivesItsArchivedPrices)
{
    TKLTimeEditPriceRow row;
    row.found = true;
    row.billingUnit = 60;
    row.pricePerBillingUnit = 800000;
    row.archived = true;
    row.baBillingUnit = 15;
    row.baPricePerUnit = 250000;
    // The archived total is taken over as it stands and not worked out again: 90 minutes at 25,00
    // per 15 minutes would be 150,00, and the project's own rate would give 120,00, but 123,45 is
    // expected.
    row.baTotalPrice = 1234500;
    const TKLTimeEditPrice p = RecalcPrice(row, 90, 0);
    EXPECT_EQ(p.price, 1234500);
    EXPECT_EQ(p.pricePerUnit, 250000);
    EXPECT_EQ(p.billingUnitText, QStringLiteral("15min"));
}

// With today at 14.03., the 10-day range reaches back to 04.03. and the 30-day range to 13.02. The
// entry of 03.03. is 11 days old, so it falls outside the shorter range only, and the message
// names 10 days. The entry of 05.03. lies inside both.
TEST(TimeEditLocks, AnEntryBeforeTheRetroactiveRangeIsLockedForNonAdministratorsOnly)
{
    struct Case {
        const char *name;
        bool manualActive, editActive, admin;
        int day;
        const char *message;
    };
    const std::vector<Case> cases{
        {"both ranges, 03.03.", true, true, false, 3, "Zeiten können nur 10 Tage rückwirkend bearbeitet werden."},
        {"administrator", true, true, true, 3, ""},
        {"inside both ranges", true, true, false, 5, ""},
        {"only the 30 days, 03.03.", true, false, false, 3, ""},
        {"both off", false, false, false, 1, ""},
    };
    for (const Case &c : cases) {
        TKLTimestampData e = stored();
        e.FromTime = at(c.day, 9, 0);
        e.TillTime = at(c.day, 10, 0);
        TKLTimeEditFacts f = facts();
        f.manualRangeActive = c.manualActive;
        f.manualRange = 30;
        f.editRangeActive = c.editActive;
        f.editRange = 10;
        f.isAdmin = c.admin;
        const TKLTimeEditLocks l = KLTimeEditLocks(e, KLTimeEditValuesOf(e), f);
        EXPECT_EQ(l.rangeMessage, QString::fromUtf8(c.message)) << c.name;
        // An empty message is the sign that no age lock applies. Saving must be allowed exactly
        // then, and the time fields must be locked exactly when there is a message.
        EXPECT_EQ(l.saveAllowed, l.rangeMessage.isEmpty()) << c.name;
        EXPECT_EQ(l.timesLocked, !l.rangeMessage.isEmpty()) << c.name;
        TKLTimeEditValues v = KLTimeEditValuesOf(e);
        // Even a change of the comment alone is refused while the age lock holds, with the same
        // text that the locks report.
        v.comment = QStringLiteral("neu");
        EXPECT_EQ(KLTimeEditSaveRefusal(e, v, f).text, QString::fromUtf8(c.message)) << c.name;
    }
}

// The entry itself lies on an open project and only the edited values point to the closed one. The
// lock therefore has to follow the chosen project, and its message warns about the time after
// saving.
TEST(TimeEditLocks, MovingToAClosedProjectLocksNonAdministratorsOnly)
{
    TKLTimestampData e = stored();
    TKLTimeEditValues v = KLTimeEditValuesOf(e);
    v.projectNr = kOther;
    TKLTimeEditFacts f = facts();
    f.projectState = 3;
    f.projectBookable = false;
    const TKLTimeEditLocks l = KLTimeEditLocks(e, v, f);
    EXPECT_TRUE(l.projectInactive);
    // Only the end of the message is compared, because the end is what tells the two situations of
    // this test apart: a project newly chosen, and a project the entry already lies on.
    EXPECT_TRUE(l.projectMessage.endsWith(QStringLiteral("Der Zeitstempel kann nach dem Speichern nicht mehr "
                                                         "geändert werden.")))
        << l.projectMessage.toStdString();
    EXPECT_FALSE(l.saveAllowed);
    EXPECT_TRUE(KLTimeEditSaveRefusal(e, v, f).refused);

    f.isAdmin = true;
    EXPECT_FALSE(KLTimeEditLocks(e, v, f).projectInactive);
    EXPECT_TRUE(KLTimeEditLocks(e, v, f).saveAllowed);

    // already on a closed project
    TKLTimeEditFacts g = facts();
    // Here the stored project is the closed one and the values are unchanged. This state is held
    // apart from that of the chosen project and leads to the other closing sentence.
    g.storedProjectState = 3;
    const TKLTimeEditLocks own = KLTimeEditLocks(e, KLTimeEditValuesOf(e), g);
    EXPECT_TRUE(own.projectMessage.endsWith(QStringLiteral("Der Zeitstempel kann daher nicht geändert werden.")))
        << own.projectMessage.toStdString();
}

TEST(TimeEditLocks, ProjectStatesThatAllowChanges)
{
    // Open are 0, 1 and the range from 100 to 109, tested at both ends and in the middle. The
    // numbers 99 and 110 in the second list lie directly outside that range, so a shifted limit
    // makes one of the lists fail.
    for (int state : {0, 1, 100, 105, 109})
        EXPECT_FALSE(KLTimeEditProjectInactive(state, false)) << state;
    for (int state : {2, 3, 4, 5, 99, 110})
        EXPECT_TRUE(KLTimeEditProjectInactive(state, false)) << state;
    // The second argument lifts the lock, even for a state that is closed without it.
    EXPECT_FALSE(KLTimeEditProjectInactive(3, true));
}

TEST(TimeEditSaveChecks, EachRefusalWithItsText)
{
    struct Case {
        const char *name;
        // Gets the entry, the edited values and the facts, in this order, and changes what the
        // case needs. The values were copied from the entry beforehand, so a change to the entry
        // alone also creates a difference between the two.
        std::function<void(TKLTimestampData &, TKLTimeEditValues &, TKLTimeEditFacts &)> arrange;
        const char *text;   // nullptr: saved
    };
    const std::vector<Case> cases{
        {"comment changed", [](auto &, auto &v, auto &) { v.comment = QStringLiteral("x"); }, nullptr},
        {"pause longer than the span",
         [](auto &, auto &v, auto &) { v.pause = 90; },
         "Die Pause darf nicht länger als der eingegebene Zeitraum von 1:00 h sein."},
        {"end before start",
         [](auto &, auto &v, auto &) { v.till = at(13, 8, 0); },
         "Das Ende des Zeitstempels darf nicht vor dessen Beginn liegen."},
        {"no time account",
         [](auto &, auto &, auto &f) {
             // Nothing in the values is edited here, nor in the two cases after it. The refusal
             // comes from the facts alone.
             f.timeAccount = false;
             f.projectName = QStringLiteral("Ohne Konto");
         },
         "Das Projekt \"Ohne Konto\" wurde nicht als Zeitkonto freigeschaltet"},
        {"another user's entry", [](auto &, auto &, auto &f) { f.isOwnEntry = false; },
         "Sie können nur eigene Zeitstempel bearbeiten."},
        {"no edit right", [](auto &, auto &, auto &f) { f.hasEditRight = false; },
         "Sie haben nicht das Recht Zeitstempel zu bearbeiten."},
        {"comment-only right, times changed",
         [](auto &, auto &v, auto &f) {
             f.hasEditRight = false;
             f.hasCommentRight = true;
             // The comment right covers a change of the comment only. Touching the pause goes
             // beyond it and gets a text of its own, different from the one for a user without
             // either right.
             v.pause = 10;
         },
         "Sie haben nur das Recht den Kommentar des Zeitstempels zu ändern."},
        {"comment-only right, comment changed",
         [](auto &, auto &v, auto &f) {
             f.hasEditRight = false;
             f.hasCommentRight = true;
             v.comment = QStringLiteral("x");
         },
         nullptr},
        {"invoiced, times changed",
         [](auto &e, auto &v, auto &) {
             // The state is set on both sides so that the pause remains the only difference.
             // Otherwise the case would also count as a change of the billing state.
             e.state = 2;
             v.state = 2;
             v.pause = 10;
         },
         "Der Zeitstempel wurde bereits verrechnet und kann nicht mehr geändert werden."},
        {"invoiced, state changed with its right",
         [](auto &e, auto &v, auto &f) {
             // The entry is invoiced and the values take it back to state 0. With the state right
             // this is the one change to an invoiced entry that the table lets through.
             e.state = 2;
             v.state = 0;
             f.hasStateRight = true;
         },
         nullptr},
        {"booking archive, administrator",
         [](auto &e, auto &v, auto &f) {
             // The same archive key makes the save fail without a text for a user who is no
             // administrator, as the next test checks.
             e.bookingarchive_nr = kArchive;
             f.isAdmin = true;
             v.comment = QStringLiteral("x");
         },
         nullptr},
    };
    for (const Case &c : cases) {
        TKLTimestampData e = stored();
        TKLTimeEditValues v = KLTimeEditValuesOf(e);
        TKLTimeEditFacts f = facts();
        c.arrange(e, v, f);
        const TKLTimeEditRefusal r = KLTimeEditSaveRefusal(e, v, f);
        if (!c.text) {
            EXPECT_FALSE(r.refused) << c.name << ": " << r.text.toStdString();
            continue;
        }
        EXPECT_TRUE(r.refused) << c.name;
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.name;
    }
}

// Refused and an empty text occur together here. A caller must therefore test the flag and must
// not take an empty text as permission to save.
TEST(TimeEditSaveChecks, ABookingArchiveRefusesNonAdministratorsSilently)
{
    TKLTimestampData e = stored();
    e.bookingarchive_nr = kArchive;
    TKLTimeEditValues v = KLTimeEditValuesOf(e);
    v.comment = QStringLiteral("x");
    const TKLTimeEditRefusal r = KLTimeEditSaveRefusal(e, v, facts());
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.text.isEmpty());
}

// The first argument is the chosen state, the second the billing mode of the project. Mode 0 turns
// state 0 into 1, while mode 2 leaves both states as they were chosen.
TEST(TimeEditSaveChecks, AProjectOfBillingModeZeroStoresNotToBeBilled)
{
    EXPECT_EQ(KLTimeEditStateToStore(0, 0), 1);
    EXPECT_EQ(KLTimeEditStateToStore(0, 2), 0);
    EXPECT_EQ(KLTimeEditStateToStore(1, 2), 1);
}

TEST(TimeEditPricegroup, ShownAndStoredOnlyForAProjectPricedByTheTablesWhileTheyAreActive)
{
    const QString chosen = QStringLiteral("{75000000-0000-4000-8000-000000000001}");
    // The two keys differ so that the result shows which one was taken. Within this test the name
    // hides the function stored().
    const QString stored = QStringLiteral("{75000000-0000-4000-8000-000000000002}");
    struct Case {
        const char *name;
        bool active;
        int getPriceFrom;
        bool visible;
    };
    for (const Case &c : {Case{"tables on, rates from the tables", true, 4, true},
                          Case{"tables on, rates from the project", true, 0, false},
                          Case{"tables on, rates from the employee", true, 2, false},
                          Case{"tables off, rates from the tables", false, 4, false}}) {
        TKLTimeEditFacts f = facts();
        f.pricetablesActive = c.active;
        f.getPriceFrom = c.getPriceFrom;
        EXPECT_EQ(KLTimeEditPricegroupVisible(f), c.visible) << c.name;
        // When the group is not shown, the stored key must be returned and not an empty one.
        // Otherwise a save would wipe a group the user could not see.
        EXPECT_EQ(KLTimeEditPricegroupToStore(f, chosen, stored), c.visible ? chosen : stored) << c.name;
    }
}

// Two things are needed for the panel: a mode other than 0 and an end that differs from the one
// before rounding. The entry ends at 10:00, so 09:53 shows the panel with 53 minutes counted from
// 09:00, whereas 10:00 with mode 4 shows nothing.
TEST(TimeEditRounding, ThePanelShowsAnAutomaticRoundingWithTheOriginalStamp)
{
    struct Case {
        const char *name;
        int mode;
        TDateTime unrounded;
        bool visible;
        QString hint;
    };
    const QList<Case> cases{
        {"rounded to 15 minutes", 4, at(13, 9, 53), true,
         QStringLiteral("Dieser Zeitstempel wurde automatisch gerundet: Volle 15 Minuten "
                        "(Originalstempel: 09:00 - 09:53 = 53 Min.)")},
        {"rounded to billing units", 1, at(13, 9, 40), true,
         QStringLiteral("Dieser Zeitstempel wurde automatisch gerundet: Volle Abrechnungseinheit "
                        "(Originalstempel: 09:00 - 09:40 = 40 Min.)")},
        {"a mode that moved nothing", 4, at(13, 10, 0), false, QString()},
        {"no mode", 0, at(13, 9, 53), false, QString()},
    };
    for (const Case &c : cases) {
        TKLTimestampData e = stored();
        e.fulltimestampmode = c.mode;
        e.TillTimeBeforeRounding = c.unrounded;
        const TKLTimeEditRounding r = KLTimeEditRounding(e);
        EXPECT_EQ(r.visible, c.visible) << c.name;
        // The mode is passed on even while the panel stays hidden.
        EXPECT_EQ(r.mode, c.mode) << c.name;
        EXPECT_EQ(r.hint, c.hint) << c.name;
    }
    // The list is indexed by the mode, from 0 to 8, so its order must not change. Its labels are
    // shorter than the wording in the hint, as mode 1 shows.
    EXPECT_EQ(KLTimeEditRoundingModes().size(), 9);
    EXPECT_EQ(KLTimeEditRoundingModes().at(1), QStringLiteral("Volle Abr.Einh."));
    EXPECT_EQ(KLTimeEditRoundingModes().at(8), QStringLiteral("Volle 6 Min."));
}

// Opening at a project start or stop decides the title by itself, and the stop cases show that
// being editable makes no difference there. Without such an occasion the entry has to be both
// running and editable to count as the active one; if either is missing, the texts for editing a
// recorded entry are used.
TEST(TimeEditHeader, TheTitleSaysWhyTheDialogWasOpened)
{
    const QString active = QStringLiteral("Hier können Sie den Kommentar des derzeit aktiven Zeitstempels bearbeiten.");
    const QString edit = QStringLiteral("Hier können Sie einen erfassten Zeitstempel nachträglich bearbeiten.");
    struct Case {
        TKLAutoCommentPos pos;
        bool running;
        bool editable;
        const char *title;
        QString text;
    };
    for (const Case &c : {Case{acpStart, true, true, "Kommentareingabe bei Projektstart", active},
                          Case{acpStop, false, true, "Kommentareingabe bei Projektstopp", active},
                          Case{acpStop, false, false, "Kommentareingabe bei Projektstopp", active},
                          Case{acpNone, true, true, "Aktiven Zeitstempel bearbeiten", active},
                          Case{acpNone, true, false, "Zeitstempel bearbeiten", edit},
                          Case{acpNone, false, true, "Zeitstempel bearbeiten", edit}}) {
        const TKLTimeEditHeader h = KLTimeEditHeader(c.pos, c.running, c.editable);
        EXPECT_EQ(h.title, QString::fromUtf8(c.title)) << c.title << " " << c.running << c.editable;
        EXPECT_EQ(h.text, c.text) << c.title;
    }
}

} // namespace timeedittest
} // namespace kl
