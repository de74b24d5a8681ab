// The price table rules without a database: what a typed text in the day
// factor and rate lists stores or refuses, the cell texts, the overlap marks
// and colours, the discount's limits, the page change and the controls; the
// lists' commands, menus, order and column chooser.

#include "pricegrouprates.h"
#include "pricetabledays.h"
#include "pricetableedit.h"
#include "pricetablelists.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Times are fractions of a day, so 8 hours are 8 / 24, about 0.3333.
constexpr double kHour = 1.0 / 24.0;

// Builds a rule with factor 1 from weekday numbers and hours. Weekdays run from 1 for Mo. to 7 for
// So., and 0 stands for the holiday entry "Feiertag". The key stays empty unless given.
TPricetableDayRec dayRule(int start, int end, double fromHours, double tillHours, bool active = true,
                          const QString &key = QString())
{
    TPricetableDayRec rec;
    rec.Pricetableday_Nr = key;
    rec.weekday_start = start;
    rec.weekday_end = end;
    rec.date_fromtime = fromHours * kHour;
    rec.date_tilltime = tillHours * kHour;   // 24 hours: the whole day (1.0)
    rec.factor = 1;
    rec.active = active;
    return rec;
}

// A case fills either the message or the value and shown text, depending on refused. The other
// fields are placeholders that the test does not read.
struct DayEditCase {
    int column;
    const char *typed;
    bool refused;
    const char *message;   // refused: the input message
    double value;          // written: the stored value
    const char *shown;     // written: the cell afterwards
};

class PricetableDayEditText : public ::testing::TestWithParam<DayEditCase> {};

// Runs a typed text through the same two stages as the list, from text to step and from step to
// record, but keeps the result in memory.
TEST_P(PricetableDayEditText, StoresOrRefusesTheTypedText)
{
    const DayEditCase &c = GetParam();
    // The fixed rule Mo. to Fr., 08:00 to 12:00, is what the time cases are measured against: an
    // end of 07:00 or a start of 13:00 would turn it round.
    TPricetableDayRec rec = dayRule(1, 5, 8, 12);
    const TKLPriceEditStep step = KLPricetableDayEditText(rec, c.column, QString::fromUtf8(c.typed));
    if (c.refused) {
        EXPECT_EQ(step.action, TKLPriceEditAction::Refused);
        EXPECT_EQ(step.message, QString::fromUtf8(c.message));
        // A refused step has nothing to apply, so the checks of value and cell do not concern it.
        return;
    }
    ASSERT_EQ(step.action, TKLPriceEditAction::Write) << step.message.toStdString();
    // Times such as 13.5 / 24 have no exact binary form, hence the tolerance. 1e-9 of a day is
    // less than a tenth of a millisecond.
    EXPECT_NEAR(step.value.toDouble(), c.value, 1e-9);
    // Applying the step to the record gives the cell its new text without reading anything back
    // from a database.
    KLPricetableDayApplyStep(rec, c.column, step);
    EXPECT_EQ(KLPricetableDayCellText(rec, c.column), QString::fromUtf8(c.shown));
}

// "1,23456" with a line break is trimmed, kept as 1.2346 and shown as 1,23. "24:00" has the value
// 0 and still reads 24:00. Equal start and end times pass, factor 0 is refused like a negative
// one, and a weekday text the list does not know, such as "Montag", becomes the holiday entry 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PricetableDayEditText,
    ::testing::Values(
        DayEditCase{ptdcFactor, "0", true, "Sie können hier keinen negativen Faktor eingeben.", 0, ""},
        DayEditCase{ptdcFactor, "-1", true, "Sie können hier keinen negativen Faktor eingeben.", 0, ""},
        DayEditCase{ptdcFactor, "1,5", false, "", 1.5, "1,50"},
        DayEditCase{ptdcFactor, "1,23456\r\n", false, "", 1.2346, "1,23"},
        DayEditCase{ptdcFactor, "abc", true, "\"abc\" ist keine gültige Zahl.", 0, ""},
        DayEditCase{ptdcTillTime, "24:00", false, "", 0.0, "24:00"},
        DayEditCase{ptdcTillTime, "13:30", false, "", 13.5 * kHour, "13:30"},
        DayEditCase{ptdcTillTime, "08:00", false, "", 8 * kHour, "08:00"},   // equal to the from time
        DayEditCase{ptdcTillTime, "07:00", true, "Die Anfangszeit muss vor der Endezeit liegen!", 0, ""},
        DayEditCase{ptdcTillTime, "25:99", true, "\"25:99\" ist keine gültige Uhrzeit.", 0, ""},
        DayEditCase{ptdcFromTime, "12:00", false, "", 12 * kHour, "12:00"},  // equal to the till time
        DayEditCase{ptdcFromTime, "13:00", true, "Die Anfangszeit muss vor der Endezeit liegen!", 0, ""},
        DayEditCase{ptdcFromTime, "x", true, "\"x\" ist keine gültige Uhrzeit.", 0, ""},
        DayEditCase{ptdcWeekdayStart, "Mi.", false, "", 3, "Mi."},
        DayEditCase{ptdcWeekdayEnd, "So.", false, "", 7, "So."},
        DayEditCase{ptdcWeekdayEnd, "Feiertag", false, "", 0, "Feiertag"},
        DayEditCase{ptdcWeekdayStart, "Montag", false, "", 0, "Feiertag"},
        DayEditCase{ptdcActive, "j", false, "", 1, "J"},
        DayEditCase{ptdcActive, "nein", false, "", 0, "N"}));

// Covers what the typed cases cannot: a rule that ends at midnight, and cells that are closed
// before anyone types.
TEST(PricetableDayEdit, AFromTimeBeforeAWholeDayIsTakenAndHolidayRulesAndTheDateStayClosed)
{
    TPricetableDayRec wholeDay = dayRule(1, 5, 0, 24);
    EXPECT_EQ(KLPricetableDayCellText(wholeDay, ptdcTillTime), QStringLiteral("24:00"));
    // The end is held as 1.0 here, so 23:00 lies before it. An end taken as 00:00 would make every
    // start time too late.
    EXPECT_EQ(KLPricetableDayEditText(wholeDay, ptdcFromTime, QStringLiteral("23:00")).action,
              TKLPriceEditAction::Write);
    EXPECT_TRUE(KLPricetableDayCellEditable(wholeDay, ptdcFactor, false));
    // The last argument closes a cell that is open otherwise, as the line before shows with the
    // same rule and column.
    EXPECT_FALSE(KLPricetableDayCellEditable(wholeDay, ptdcFactor, true));
    EXPECT_FALSE(KLPricetableDayCellEditable(wholeDay, ptdcDateCreated, false));
    // A holiday as the first weekday is enough to close the factor, even though the last weekday
    // is an ordinary Friday.
    EXPECT_FALSE(KLPricetableDayCellEditable(dayRule(0, 5, 0, 24), ptdcFactor, false));
}

// Two rules and whether they collide. One flag is enough because a collision marks both rows and
// its absence neither.
struct OverlapCase {
    const char *what;
    TPricetableDayRec a;
    TPricetableDayRec b;
    bool overlapping;
};

// Rules collide only when they share a weekday and a stretch of time on it. The test checks the
// marks first and then the look derived from them.
TEST(PricetableDayOverlap, RowsSharingADayAndATimePaintRed)
{
    // In the first case the two rules meet on Wednesday from 11 to 12. In the second one ends at
    // 12 as the other begins, which does not count because the end is exclusive. The last two
    // share all hours but no weekday.
    const OverlapCase cases[] = {
        {"Mo-Fr 8-12 and We 11-14", dayRule(1, 5, 8, 12), dayRule(3, 3, 11, 14), true},
        {"Mo-Fr 8-12 and Mo-Fr 12-14 (till exclusive)", dayRule(1, 5, 8, 12), dayRule(1, 5, 12, 14), false},
        {"whole week containing a Wednesday rule", dayRule(1, 7, 8, 12), dayRule(3, 3, 8, 12), true},
        {"an inactive rule counts", dayRule(1, 5, 0, 24), dayRule(2, 2, 10, 11, false), true},
        {"Mo-Tu and We-Fr", dayRule(1, 2, 0, 24), dayRule(3, 5, 0, 24), false},
    };
    for (const OverlapCase &c : cases) {
        QList<TPricetableDayRec> rows{c.a, c.b};
        // dayRule leaves the keys empty, so each row gets a key of its own before the marking and
        // the two stand for separate rules.
        rows[0].Pricetableday_Nr = QStringLiteral("{A0000000-0000-4000-8000-000000000001}");
        rows[1].Pricetableday_Nr = QStringLiteral("{A0000000-0000-4000-8000-000000000002}");
        // Sets the marks in the list it is given, so the rows are checked afterwards in place.
        KLMarkOverlappingPricetableDays(rows);
        EXPECT_EQ(rows[0].isoverlapping, c.overlapping) << c.what;
        EXPECT_EQ(rows[1].isoverlapping, c.overlapping) << c.what;
        // Red comes before grey: the inactive rule on Tuesday from 10 to 11 collides with the
        // whole-day rule and must be shown red, not grey.
        const TKLPricetableDayLook expected =
            c.overlapping ? TKLPricetableDayLook::Red
                          : (rows[1].active ? TKLPricetableDayLook::Normal : TKLPricetableDayLook::Grey);
        EXPECT_EQ(KLPricetableDayLookOf(rows[1]), expected) << c.what;
    }
    // This rule is active and still grey, because it applies to holidays.
    EXPECT_EQ(KLPricetableDayLookOf(dayRule(0, 0, 0, 24)), TKLPricetableDayLook::Grey);
}

// The printout uses finished texts, so the whole day must read 24:00 there too, although its end
// is the number 1.0.
TEST(PricetableDayPrint, RowsCarryTheCellTexts)
{
    const QList<TKLPricetableDayPrintRow> printed = KLPricetableDayPrintRows({dayRule(1, 5, 0, 24)});
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].weekdayStart, QStringLiteral("Mo."));
    EXPECT_EQ(printed[0].weekdayEnd, QStringLiteral("Fr."));
    EXPECT_EQ(printed[0].fromTime, QStringLiteral("00:00"));
    EXPECT_EQ(printed[0].tillTime, QStringLiteral("24:00"));
    EXPECT_EQ(printed[0].active, QStringLiteral("J"));
    EXPECT_EQ(printed[0].factor, QStringLiteral("1,00"));
}

// Unlike the day cases there is no numeric value here: a written step is judged by the text its
// cell shows afterwards.
struct RateEditCase {
    int column;
    const char *typed;
    bool refused;
    const char *message;
    const char *shown;
};

class PricegroupRateEditText : public ::testing::TestWithParam<RateEditCase> {};

// Same path as for the day rules, with a rate record in place of the rule.
TEST_P(PricegroupRateEditText, StoresOrRefusesTheTypedText)
{
    const RateEditCase &c = GetParam();
    TPricegroupRateRec rec;
    rec.pricegrouprate_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000003}");
    rec.billingunit = 60;
    // The price cells take their currency sign from this field; the expected texts "0,00 €" and
    // "85,50 €" depend on it.
    rec.currency_lcid = 1031;
    const TKLPriceEditStep step = KLPricegroupRateEditText(rec, c.column, QString::fromUtf8(c.typed));
    if (c.refused) {
        EXPECT_EQ(step.action, TKLPriceEditAction::Refused);
        EXPECT_EQ(step.message, QString::fromUtf8(c.message));
        // The shown text is left empty for a refused case, so the test ends before it would be
        // compared.
        return;
    }
    ASSERT_EQ(step.action, TKLPriceEditAction::Write) << step.message.toStdString();
    KLPricegroupRateApplyStep(rec, c.column, step);
    EXPECT_EQ(KLPricegroupRateCellText(rec, c.column), QString::fromUtf8(c.shown));
}

// The tolerance takes whole minutes, with 60 still allowed and 61 refused. A price may be 0 but
// not below, while a billing unit of 0 is refused. The rounding mode is typed as its caption, and
// an unknown caption is refused as an invalid number. A day threshold of 0 turns the day rate off
// and reads "Aus".
INSTANTIATE_TEST_SUITE_P(
    Cases, PricegroupRateEditText,
    ::testing::Values(
        RateEditCase{pgrcFulltimestampthreshold, "61", true,
                     "Bitte geben Sie eine Rundungstoleranz zwischen 0 und 60 min ein.", ""},
        RateEditCase{pgrcFulltimestampthreshold, "-1", true,
                     "Bitte geben Sie eine Rundungstoleranz zwischen 0 und 60 min ein.", ""},
        RateEditCase{pgrcFulltimestampthreshold, "60", false, "", "60 min"},
        RateEditCase{pgrcFulltimestampthreshold, "5,5", true, "\"5,5\" ist keine gültige Zahl.", ""},
        RateEditCase{pgrcPricePerUnit, "-1", true, "Sie können hier keinen negativen Preis eingeben.", ""},
        RateEditCase{pgrcPricePerUnit, "0", false, "", "0,00 €"},
        RateEditCase{pgrcPricePerUnit, "85,5", false, "", "85,50 €"},
        RateEditCase{pgrcPricePerUnit, "viel", true, "\"viel\" ist keine gültige Zahl.", ""},
        RateEditCase{pgrcPricePerDay, "-0,01", true, "Sie können hier keinen negativen Preis eingeben.", ""},
        RateEditCase{pgrcBillingUnit, "0", true, "Bitte wählen Sie eine Abrechnungseinheit größer als 0.", ""},
        RateEditCase{pgrcBillingUnit, "15", false, "", "15 min"},
        RateEditCase{pgrcFulltimestampmode, "Volle 15 Minuten", false, "", "Volle 15 Minuten"},
        RateEditCase{pgrcFulltimestampmode, "Halbe Stunde", true, "\"Halbe Stunde\" ist keine gültige Zahl.", ""},
        RateEditCase{pgrcPricePerDayThreshold, "0", false, "", "Aus"},
        RateEditCase{pgrcPricePerDayThreshold, "7,5", false, "", "7,50 h"},
        RateEditCase{pgrcPricePerDayThreshold, "-2", true,
                     "Sie können hier keine Werte kleiner als 0 eingeben. (0 deaktiviert den Tagessatz)", ""}));

// Only the key fields, the billing unit and the active flag are set; the other cells must show
// sensible texts from the record's own defaults.
TEST(PricegroupRate, ANewRateReadsAsStoredAndOnlyItsAmountColumnsAreEditable)
{
    TPricegroupRateRec rec;
    rec.pricegrouprate_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000004}");
    // The key is written in lower case, and the rate must still be recognised as the one shown in
    // bold.
    rec.Pricegroup_Nr = QStringLiteral("{09a384f6-b273-4d18-a575-c65984b09eb3}");
    rec.billingunit = 60;
    // An active rate must not be grey, as the check below states.
    rec.active = true;
    EXPECT_EQ(KLPricegroupRateCellText(rec, pgrcBillingUnit), QStringLiteral("60 min"));
    EXPECT_EQ(KLPricegroupRateCellText(rec, pgrcFulltimestampmode), QStringLiteral("Aus"));
    EXPECT_EQ(KLPricegroupRateCellText(rec, pgrcFulltimestampthreshold), QStringLiteral("0 min"));
    EXPECT_TRUE(KLPricegroupRateBold(rec));
    EXPECT_FALSE(KLPricegroupRateGrey(rec));
    // The editable columns form one unbroken run in the enum, from the price per unit to the day
    // threshold. A column added between the two counts as editable here, so its position in the
    // enum matters.
    for (int column = 0; column < kPricegroupRateColumnCount; ++column)
        EXPECT_EQ(KLPricegroupRateCellEditable(rec, column, false),
                  column >= pgrcPricePerUnit && column <= pgrcPricePerDayThreshold)
            << column;
    // A true last argument closes even a column that the loop found open.
    EXPECT_FALSE(KLPricegroupRateCellEditable(rec, pgrcPricePerUnit, true));
    EXPECT_EQ(KLPricegroupRateRoundModeList().size(), 9);
}

// Values beyond the limits are moved to the nearest one, 150 to 100 and -150 to -100. The limit
// 100 itself and everything between stay as typed.
TEST(PricetableEdit, TheDiscountIsCutToItsLimits)
{
    const std::pair<double, double> cases[] = {{150, 100}, {100, 100}, {-150, -100}, {12.5, 12.5}, {0, 0}};
    for (const auto &[typed, kept] : cases)
        EXPECT_EQ(KLPricetableClampDiscount(typed), kept) << typed;
}

// The name is checked before the pending changes: an empty name with changes gives NameMissing and
// not AskSave, since a table without a name could not be saved anyway.
TEST(PricetableEdit, PageChangesNeedANameAndASavedTable)
{
    EXPECT_EQ(KLPricetablePageChange(QStringLiteral("   "), false), TKLPricetablePageChange::NameMissing);
    EXPECT_EQ(KLPricetablePageChange(QString(), true), TKLPricetablePageChange::NameMissing);
    EXPECT_EQ(KLPricetablePageChange(QStringLiteral("Service"), true), TKLPricetablePageChange::AskSave);
    EXPECT_EQ(KLPricetablePageChange(QStringLiteral("Service"), false), TKLPricetablePageChange::Allow);
}

// Compares two states of the dialog: a new table that is still empty, and a stored one with
// changes that may not be edited.
TEST(PricetableEdit, ControlsFollowTheValuesAndTheRecordState)
{
    TKLPricetableEditValues values;
    TKLPricetableEditState s = KLPricetableEditControls(values, false, true, true);
    EXPECT_EQ(s.caption, QStringLiteral("Preisliste anlegen"));
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Schließen"));
    EXPECT_TRUE(s.highlightName);
    // The page of day rules opens only once the table has a name and uses day factors; the empty
    // values have neither.
    EXPECT_FALSE(s.dayPageEnabled);
    values.pricetablename = QStringLiteral("Service 2026");
    values.dayfactorsactive = true;
    s = KLPricetableEditControls(values, true, false, false);
    EXPECT_EQ(s.caption, QStringLiteral("Preisliste bearbeiten"));
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));
    EXPECT_FALSE(s.highlightName);
    // The page stays open although the table may not be edited, so the rules can still be looked
    // at.
    EXPECT_TRUE(s.dayPageEnabled);
    EXPECT_TRUE(s.modifiedMark);
    EXPECT_FALSE(s.editable);
}

// A tab counts as blank, just like spaces and the empty text.
TEST(PricetableEdit, ABlankNameIsRefusedBeforeAnyRead)
{
    for (const char *name : {"", "   ", "\t "}) {
        TKLPricetableEditValues values;
        values.pricetablename = QString::fromLatin1(name);
        // No database is open in this test, so the check has to answer from the values alone
        // before it looks for other tables of that name.
        const TKLPricetableSaveCheck check = KLPricetableCheckSave(values, QString());
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.message, QStringLiteral("Bitte geben Sie erst eine Bezeichnung ein."));
        EXPECT_EQ(check.caption, QStringLiteral("Pflichteingabe"));
    }
}

// A tag has a meaning only together with its list. Code that passes a tag on must also pass the
// list it came from.
TEST(PricetableLists, EachListNumbersTheCommandsItsOwnWay)
{
    using C = TKLPricetableCommand;
    // A tag of -1 means that the list does not have the command.
    struct Case {
        C command;
        int days, rates;
    };
    // The day list lacks two commands, so its numbers fall behind: Delete is 2 against 3, and
    // after the second gap the filters are 5 to 7 against 7 to 9.
    const Case cases[] = {
        {C::New, 0, 0},       {C::NewFromPricegroup, -1, 1}, {C::Edit, 1, 2},      {C::Delete, 2, 3},
        {C::Print, 3, 4},     {C::NewOpenPopupmenu, -1, 5},  {C::FilterOpenPopupmenu, 4, 6},
        {C::FilterAll, 5, 7}, {C::FilterActiveOnly, 6, 8},   {C::FilterInactiveOnly, 7, 9},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLPricetableCommandTag(TKLPricetableList::Days, c.command), c.days) << int(c.command);
        EXPECT_EQ(KLPricetableCommandTag(TKLPricetableList::Rates, c.command), c.rates) << int(c.command);
        // The way back is checked only for commands the list has, because -1 stands for two of
        // them and leads to none.
        if (c.days >= 0)
            EXPECT_EQ(KLPricetableCommandOfTag(TKLPricetableList::Days, c.days), c.command);
        EXPECT_EQ(KLPricetableCommandOfTag(TKLPricetableList::Rates, c.rates), c.command);
    }
    // 8 is one past the last tag of the day list, although the rate list uses it for
    // FilterActiveOnly. An unknown tag gives an empty result and not some default command.
    EXPECT_FALSE(KLPricetableCommandOfTag(TKLPricetableList::Days, 8).has_value());
    EXPECT_FALSE(KLPricetableCommandOfTag(TKLPricetableList::Rates, -1).has_value());
    EXPECT_EQ(KLPricetableFilterImage(klfspgAll), 35);
    EXPECT_EQ(KLPricetableFilterImage(klfspgActiveOnly), 110);
    EXPECT_EQ(KLPricetableFilterImage(klfspgInactiveOnly), 124);
}

// The starting state for the tests below: every right, a focused row, and a list that has been
// read and holds two rows. Options not set here keep their defaults, and each case changes just
// what it is about.
TKLPricetableListState everything()
{
    TKLPricetableListState s;
    s.rightCreate = s.rightEdit = s.rightDelete = s.rightView = true;
    s.focusedRow = s.read = true;
    s.rowCount = 2;
    return s;
}

// Each case names one change to the full state and whether its command is still enabled after it.
TEST(PricetableLists, CommandsAreEnabledByRightsOptionsAndRows)
{
    using C = TKLPricetableCommand;
    struct Case {
        const char *what;
        C command;
        std::function<void(TKLPricetableListState &)> change;
        bool enabled;
    };
    // Edit stays enabled with the Create right alone, and one of View, Create and Edit is enough
    // to print. Read-only blocks New but not the filters, since they change only what is listed. A
    // disabled tree blocks even a filter.
    const Case cases[] = {
        {"new", C::New, [](auto &) {}, true},
        {"new without the right", C::New, [](auto &s) { s.rightCreate = false; }, false},
        {"new read-only", C::New, [](auto &s) { s.readOnly = true; }, false},
        {"edit with the create right only", C::Edit, [](auto &s) { s.rightEdit = false; }, true},
        {"edit without a row", C::Edit, [](auto &s) { s.focusedRow = false; }, false},
        {"delete without the right", C::Delete, [](auto &s) { s.rightDelete = false; }, false},
        {"delete, disabled", C::Delete, [](auto &s) { s.disabledDelete = true; }, false},
        {"print without rows", C::Print, [](auto &s) { s.rowCount = 0; }, false},
        {"print before a read", C::Print, [](auto &s) { s.read = false; }, false},
        {"print with the edit right only", C::Print, [](auto &s) { s.rightView = s.rightCreate = false; }, true},
        {"print without a right", C::Print,
         [](auto &s) { s.rightView = s.rightCreate = s.rightEdit = false; }, false},
        {"filter read-only", C::FilterInactiveOnly, [](auto &s) { s.readOnly = true; }, true},
        {"anything, tree disabled", C::FilterAll, [](auto &s) { s.treeEnabled = false; }, false},
    };
    for (const Case &c : cases) {
        // A fresh state for each case keeps one case's change from reaching the next.
        TKLPricetableListState s = everything();
        c.change(s);
        EXPECT_EQ(KLPricetableCheckEnabled(TKLPricetableList::Days, s, c.command), c.enabled) << c.what;
    }
    // The day rules belong to no price group, so this command stays disabled in their list even
    // with every right and a focused row.
    EXPECT_FALSE(KLPricetableCheckEnabled(TKLPricetableList::Days, everything(), C::NewFromPricegroup));
    EXPECT_TRUE(KLPricetableCheckEnabled(TKLPricetableList::Rates, everything(), C::NewFromPricegroup));
}

// Compares the captions that remain visible, in order, so a separator left at an edge or doubled
// after its group has gone would show up as well.
TEST(PricetableLists, TheContextMenusOfferTheFilterOnlyWithoutAToolbar)
{
    struct Case {
        const char *what;
        TKLPricetableList list;
        std::function<void(TKLPricetableListState &)> change;
        QStringList shown;
    };
    // A "-" stands for a separator, and the & marks the access key. This is the full day menu,
    // from which the cases below take entries away.
    const QStringList daysAll{QStringLiteral("&Bearbeiten"), QStringLiteral("-"), QStringLiteral("Neuer Tagesfaktor"),
                              QStringLiteral("&Löschen"), QStringLiteral("-"), QStringLiteral("Statusfilter"), QStringLiteral("-"),
                              QStringLiteral("Liste &drucken")};
    // A toolbar removes the status filter together with one separator. Read-only removes edit, new
    // and delete but keeps filter and print. The rate menu offers neither edit nor new.
    const Case cases[] = {
        {"days without a toolbar", TKLPricetableList::Days, [](auto &) {}, daysAll},
        {"days with a toolbar", TKLPricetableList::Days, [](auto &s) { s.hasToolbar = true; },
         {QStringLiteral("&Bearbeiten"), QStringLiteral("-"), QStringLiteral("Neuer Tagesfaktor"), QStringLiteral("&Löschen"),
          QStringLiteral("-"), QStringLiteral("Liste &drucken")}},
        {"days read-only", TKLPricetableList::Days, [](auto &s) { s.readOnly = true; },
         {QStringLiteral("Statusfilter"), QStringLiteral("-"), QStringLiteral("Liste &drucken")}},
        {"days, print off", TKLPricetableList::Days,
         [](auto &s) {
             // These three changes empty the groups behind "Neuer Tagesfaktor" entirely, so the
             // menu must end there without a trailing separator.
             s.hasToolbar = true;
             s.disabledPrint = true;
             s.rightDelete = false;
         },
         {QStringLiteral("&Bearbeiten"), QStringLiteral("-"), QStringLiteral("Neuer Tagesfaktor")}},
        {"rates without a toolbar or print", TKLPricetableList::Rates, [](auto &s) { s.prints = false; },
         {QStringLiteral("&Löschen"), QStringLiteral("-"), QStringLiteral("Statusfilter")}},
        {"rates with a toolbar", TKLPricetableList::Rates, [](auto &s) { s.hasToolbar = true; },
         {QStringLiteral("&Löschen"), QStringLiteral("-"), QStringLiteral("Liste &drucken")}},
    };
    for (const Case &c : cases) {
        TKLPricetableListState s = everything();
        c.change(s);
        EXPECT_EQ(KLTreeMenuShownCaptions(KLPricetablePopupMenu(c.list, s)), c.shown) << c.what;
    }
    // the filter in force is the ticked one, and each item carries the list's tag
    TKLPricetableListState s = everything();
    s.filter = klfspgInactiveOnly;
    // The menu is kept in a variable because the items found in it are used through pointers in
    // the lines that follow.
    const TKLTreeMenu menu = KLPricetablePopupMenu(TKLPricetableList::Rates, s);
    const TKLTreeMenuItem *inactive = KLFindMenuItem(menu, QStringLiteral("Nur Inaktive"));
    const TKLTreeMenuItem *all = KLFindMenuItem(menu, QStringLiteral("Alle anzeigen"));
    // Stops the test if an item was not found, as the next lines read through both pointers.
    ASSERT_TRUE(inactive && all);
    EXPECT_TRUE(inactive->checked);
    EXPECT_FALSE(all->checked);
    // The same tags as in the command table: the filter for inactive rows is 9 in the rate list
    // and 7 in the day list.
    EXPECT_EQ(inactive->command, 9);
    EXPECT_EQ(KLFindMenuItem(KLPricetablePopupMenu(TKLPricetableList::Days, s), QStringLiteral("Nur Inaktive"))->command,
              7);
}

TEST(PricetableLists, RowsSortByTheirValues)
{
    // the factors 9 and 10: as texts "10,00" would come before "9,00"
    TPricetableDayRec nine = dayRule(1, 5, 8, 12), ten = dayRule(1, 5, 8, 12), later = dayRule(1, 5, 13, 14);
    nine.factor = 9;
    ten.factor = 10;
    // The sign follows the usual rule: negative when a comes before b, positive when after, 0 when
    // the column sees no difference.
    struct DayCase {
        const TPricetableDayRec *a, *b;
        int column, sign;
    };
    TPricetableDayRec weekend = dayRule(6, 7, 0, 24);
    // Column 4 is the factor and column 2 the start time. In column 0 the rules from 8 to 12 and
    // from 13 to 14 begin on the same weekday, so their times decide. Two rules that differ only
    // in the factor stay equal there.
    const DayCase days[] = {
        {&nine, &ten, 4, -1},   {&ten, &nine, 4, 1},   {&nine, &later, 0, -1}, {&later, &nine, 2, 1},
        {&weekend, &nine, 0, 1}, {&weekend, &nine, 1, 1}, {&nine, &ten, 0, 0},
    };
    for (const DayCase &c : days)
        EXPECT_EQ(KLComparePricetableDays(*c.a, *c.b, c.column), c.sign) << c.column;

    TPricegroupRateRec cheap, dear;
    // The lower-case b is deliberate: by character code it would come after the capital M, so the
    // result -1 shows that case is ignored.
    cheap.pricegroupname = QStringLiteral("beratung");
    dear.pricegroupname = QStringLiteral("Montage");
    cheap.priceperunit.value = 95000;    // 9,50
    dear.priceperunit.value = 100000;    // 10,00
    cheap.billingunit = 60;
    dear.billingunit = 15;
    struct RateCase {
        int column, sign;
    };
    // The billing units are compared as numbers, so 60 comes after 15. Both rates have the same
    // active flag, which gives 0.
    for (const RateCase &c : {RateCase{pgrcPricegroupname, -1}, RateCase{pgrcPricePerUnit, -1},
                              RateCase{pgrcBillingUnit, 1}, RateCase{pgrcActive, 0}})
        EXPECT_EQ(KLComparePricegroupRates(cheap, dear, c.column), c.sign) << c.column;
    // amounts less than one unit apart keep their order
    TPricegroupRateRec dearer = dear;
    // 100500 is 10,05. The difference of 0,05 would vanish if it were cut to a whole number, and
    // the two prices would wrongly count as equal.
    dearer.priceperunit.value = 100500;
    EXPECT_EQ(KLComparePricegroupRates(dear, dearer, pgrcPricePerUnit), -1);
}

TEST(PricetableLists, TheColumnChooserKeepsTheWeekdaysAndTheName)
{
    // The loop runs over all columns, so a column added later is expected to be free to hide
    // unless the test is changed too.
    for (int c = 0; c < kPricetableDayColumnCount; ++c)
        EXPECT_EQ(KLPricetableColumnFixed(TKLPricetableList::Days, c), c == ptdcWeekdayStart || c == ptdcWeekdayEnd);
    for (int c = 0; c < kPricegroupRateColumnCount; ++c)
        EXPECT_EQ(KLPricetableColumnFixed(TKLPricetableList::Rates, c), c == pgrcPricegroupname);

    TPricegroupRateRec rate;
    // The comment reaches the user in one of two ways: in its own column or, while that is hidden,
    // as a mark in the row with a hint.
    rate.nodecomment = QStringLiteral("Nur nach Absprache");
    EXPECT_TRUE(KLPricegroupRateCommentMark(rate, 0, 0, false));
    EXPECT_FALSE(KLPricegroupRateCommentMark(rate, 0, 0, true)) << "the comment column shows it";
    // Column 2 carries no mark even though the rate has a comment; the mark belongs to the first
    // column.
    EXPECT_FALSE(KLPricegroupRateCommentMark(rate, 2, 0, false));
    EXPECT_EQ(KLPricegroupRateHint(rate, false), rate.nodecomment);
    // The hint follows the same condition as the mark: with the comment column shown it stays
    // empty, so the text does not appear twice.
    EXPECT_TRUE(KLPricegroupRateHint(rate, true).isEmpty());
    rate.nodecomment.clear();
    // With the comment gone the mark must go as well, although the column is still hidden.
    EXPECT_FALSE(KLPricegroupRateCommentMark(rate, 0, 0, false));
}

} // namespace
} // namespace kl::test

