// The lists of the picker combo boxes without a database: the chosen key is
// bound, never part of the text, and a key failing the key check is left out
// (activity, work area, work process) or makes the list invalid (master work
// area, contact client).
#include "kl_pickercombosql.h"

#include "guidtext.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// This one key plays the activity, work area, work process and client in turn, so the text checks
// below need to look for only two keys.
const QString kKey = QStringLiteral("{00000501-0000-4000-8000-000000000000}");
const QString kArea = QStringLiteral("{00000511-0000-4000-8000-000000000000}");
// Not a GUID: put between quotes in a key list, it would end the literal and add a condition that
// is true for every row.
const QString kBad = QStringLiteral("x') or ('1'='1");

// A bad activity key still leaves a usable list, just without the chosen row, while a bad area or
// client key yields no usable list.
TEST(PickerComboSql, ChosenKeysAreBoundAndBadKeysLeftOut)
{
    struct Case {
        const char *what;
        TKLPickerSearch search;
        bool valid;
        // Tells only about the placeholder :chosen_nr; the contact row binds a value too, but
        // under client_nr, so it is false there.
        bool chosenClause;
        TKLBoundValues values;
    };
    // The none key is well formed yet counts as no choice. The last text holds a character that
    // takes two UTF-16 units in a QString.
    const Case cases[] = {
        {"activity chosen", KLActivityComboSQL(kKey), true, true, {{QStringLiteral("chosen_nr"), kKey}}},
        {"activity none key", KLActivityComboSQL(kNoneGuid.toString()), true, false, {}},
        {"activity bad key", KLActivityComboSQL(kBad), true, false, {}},
        {"work area chosen", KLWorkareaComboSQL(kKey), true, true, {{QStringLiteral("chosen_nr"), kKey}}},
        {"work process in area", KLWorkprocessComboSQL(kKey, kArea), true, true,
         {{QStringLiteral("chosen_nr"), kKey}, {QStringLiteral("master_area_nr"), kArea}}},
        {"work process bad area", KLWorkprocessComboSQL(kKey, kBad), false, false, {}},
        {"contact of client", KLContactComboSQL(kKey), true, false, {{QStringLiteral("client_nr"), kKey}}},
        {"contact without client", KLContactComboSQL(QString()), false, false, {}},
        {"contact bad client", KLContactComboSQL(kBad), false, false, {}},
        {"contact long client", KLContactComboSQL(QString(10000, u'{')), false, false, {}},
        {"activity beyond the BMP", KLActivityComboSQL(QStringLiteral("{\U0001D11E}")), true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.search.valid, c.valid);
        // For an invalid search only the flag counts; its text and values are not compared.
        if (!c.valid)
            continue;
        EXPECT_FALSE(c.search.sql.contains(kKey));
        EXPECT_FALSE(c.search.sql.contains(kArea));
        EXPECT_EQ(c.search.sql.contains(QStringLiteral(":chosen_nr")), c.chosenClause);
        // Compares the whole set, so a surplus or missing value fails as well.
        EXPECT_EQ(c.search.values, c.values);
    }
}

TEST(PickerComboSql, ListsReadWhatTheCombosName)
{
    // The chosen key sits beside active = 1 inside the parentheses, so an inactive activity stays
    // listed while chosen; storniert stands outside, so a cancelled one drops out even then.
    EXPECT_EQ(KLActivityComboSQL(kKey).sql,
              QStringLiteral("select * from activities where storniert is null and (active = 1 or activity_nr = "
                             ":chosen_nr) order by activityname"));
    // Without a process key the "or" part goes but its parentheses stay. The :Emptyguid row is let
    // in next to the processes of the area.
    EXPECT_EQ(KLWorkprocessComboSQL(QString(), kArea).sql,
              QStringLiteral("select * from workprocesses where storniert is null and (active = 1) and "
                             "((workprocess_nr = :Emptyguid) or workprocess_nr in (select workprocess_nr from "
                             "workareaprocesses where (workarea_nr = :master_area_nr) and storniert is null)) "
                             "order by workprocessname"));
}

} // namespace
