// The export settings and saved configurations of a list travel with the
// user's settings text: stored on one server and read back by a later run,
// they give the same folder, switches, columns and slot names.
#include "kl_exportsettings.h"

#include "configuration.h"
#include "kl_usersettingsdbtest.h"
#include "kluserparams.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kUser = QStringLiteral("{6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F}");
const QString kList = QStringLiteral("{6E0C2D0A-1111-4222-8333-944445555666}");

class ExportSettingsDbTest : public UserSettingsDbTest {
protected:
    ExportSettingsDbTest() : UserSettingsDbTest(kUser) {}

    // Writer and reader both add the same columns before storing or loading, because the saved
    // values are looked up again under the column names.
    static void addColumns(TKLExportOptions &o)
    {
        o.SettingsGUID = kList;
        o.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 20, klftString);
        o.AddColumn(QStringLiteral("minutes"), QStringLiteral("Dauer"), true, true, 8, klftHours);
        o.AddColumn(QStringLiteral("price"), QStringLiteral("Preis"), true, true, 10, klftCurrency);
    }
};

} // namespace

TEST_F(ExportSettingsDbTest, SettingsAndSlotsComeBackFromTheServer)
{
    {
        // The inner block ends the writer and its scope before the reader starts, so the values
        // checked below must have come from the server.
        TConfiguration writer(false);
        // The KL functions take no store as an argument; they use the one that this scope makes
        // current.
        ScopedKLUserParams scope(&writer.userparamsini());
        TKLExportOptions o;
        addColumns(o);
        o.exportpath = QStringLiteral("/srv/Übersicht €/");
        o.showfooter = false;
        o.ColumnByName(QStringLiteral("price"))->Visible = false;
        o.ColumnByName(QStringLiteral("minutes"))->DisplayName = QStringLiteral("Zeit (hh:mm)");
        // Slot 0 stands for the current settings and has no name; the true asks to skip the dialog
        // from now on.
        KLStoreExportSettings(o, 0, QString(), true, {});
        o.exportpath = QStringLiteral("/srv/Monat/");
        // The same options go to slot 2 with another folder, which lets the two loads below be
        // told apart.
        KLStoreExportSettings(o, 2, QStringLiteral("Monatsübersicht"), false, {});
        ASSERT_TRUE(writer.WriteUserParamsToDB(kUser, false, main))
            << (notifier->messages.isEmpty() ? std::string() : notifier->messages.last().text.toStdString());
    }

    TConfiguration reader(false);
    ASSERT_TRUE(reader.ReadUserParamsFromDB(kUser, false, main));
    ScopedKLUserParams scope(&reader.userparamsini());
    // The dialog is still skipped although slot 2 was stored later with false, so a slot's store
    // leaves the switch of the current settings alone.
    EXPECT_TRUE(KLSkipExportOptions(kList, false));
    EXPECT_EQ(KLUsedExportSlots(kList), (QList<TKLExportSlot>{{2, QStringLiteral("Monatsübersicht")}}));
    TKLExportOptions current;
    addColumns(current);
    TKLExportSettingsState state;
    KLLoadExportSettings(current, 0, state);
    // Umlauts and the euro sign show that the text survives the database's encoding in both
    // directions.
    EXPECT_EQ(current.exportpath, QStringLiteral("/srv/Übersicht €/"));
    EXPECT_FALSE(current.showfooter);
    EXPECT_FALSE(current.ColumnByName(QStringLiteral("price"))->Visible);
    EXPECT_EQ(current.ColumnByName(QStringLiteral("minutes"))->DisplayName, QStringLiteral("Zeit (hh:mm)"));
    TKLExportOptions slot;
    addColumns(slot);
    // The state object is used again; this load puts the slot's name into it.
    KLLoadExportSettings(slot, 2, state);
    EXPECT_EQ(slot.exportpath, QStringLiteral("/srv/Monat/"));
    EXPECT_EQ(state.CurrentSlotname, QStringLiteral("Monatsübersicht"));
}
