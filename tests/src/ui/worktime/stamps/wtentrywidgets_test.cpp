// The record dialogs' shared fields: the date field's range, a record's day
// into it (a day outside the range leaves it empty) and the employee row.
#include "wtentrywidgets.h"

#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_imagelistbuttons.h"

#include <QFrame>
#include <QGridLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test {

// Checks the builders of the shared fields without a dialog or a database, on a bare parent widget
// that also owns what they create. The date field is filled through WTSetPickDay and read back as
// a day number; the employee row is checked by its names, its read-only state and its places in
// the grid.
TEST(WTEntryWidgets, ARecordsDayShowsInTheDateFieldOnlyWithinItsRange)
{
    QWidget parent;
    TKLPickDate *field = WTDatePicker(&parent, "edDay", QStringLiteral("Datum wählen"));
    EXPECT_EQ(field->objectName(), QStringLiteral("edDay"));
    EXPECT_EQ(field->toolTip(), QStringLiteral("Datum wählen"));
    EXPECT_TRUE(WTDatePicker(&parent, "edOther")->toolTip().isEmpty());
    // Both ends of the range count as inside: 01.01.1900 and 31.12.2999 are shown, the day before
    // and the day after are not. A value of 10.03.2026 + 0.75 is 18:00 on that day and shows as
    // the 10th.
    const struct {
        const char *what;
        TDateTime value;
        TDateTime shown;
    } cases[] = {
        {"a day", EncodeDate(2026, 3, 10), EncodeDate(2026, 3, 10)},
        {"a moment of the day", EncodeDate(2026, 3, 10) + 0.75, EncodeDate(2026, 3, 10)},
        {"the first day", EncodeDate(1900, 1, 1), EncodeDate(1900, 1, 1)},
        {"the last day", EncodeDate(2999, 12, 31), EncodeDate(2999, 12, 31)},
        {"before the range", EncodeDate(1899, 12, 31), TDateTime()},
        {"after the range", EncodeDate(3000, 1, 1), TDateTime()},
        {"no day", TDateTime(), TDateTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a filled field, so a value outside the range must really empty it; an
        // untouched field would still show 2020.
        field->setDate(EncodeDate(2020, 1, 1));
        WTSetPickDay(field, c.value);
        EXPECT_EQ(DayNumberOf(field->Date()), DayNumberOf(c.shown));
    }
}

TEST(WTEntryWidgets, TheEmployeeRowHoldsTheEmployeeNotChosenHereAndItsButton)
{
    QWidget parent;
    const TWTUserRow row = BuildWTUserRow(&parent, QStringLiteral("Mitarbeiter"), 112);
    EXPECT_EQ(row.panel->objectName(), QStringLiteral("paUser"));
    EXPECT_EQ(row.user->objectName(), QStringLiteral("cbUser"));
    EXPECT_TRUE(row.user->isReadOnly());
    EXPECT_EQ(row.editUser->objectName(), QStringLiteral("btnEditUser"));
    EXPECT_EQ(row.editUser->toolTip(), QStringLiteral("Mitarbeiter öffnen"));
    // An auto-default button could take the Enter key in a dialog and open the employee instead of
    // confirming.
    EXPECT_FALSE(row.editUser->autoDefault());
    // a dialog adds its further rows below the first
    EXPECT_EQ(row.grid->rowCount(), 1);
    EXPECT_EQ(row.grid->itemAtPosition(0, 1)->widget(), row.user);
    EXPECT_EQ(row.grid->itemAtPosition(0, 2)->widget(), row.editUser);
}

} // namespace kl::test
