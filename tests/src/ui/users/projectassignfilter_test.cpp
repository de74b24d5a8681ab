// The filter panel above a project assignment list, without a database: its
// controls per host, what its values write into the list, and the values it
// keeps for the user.
#include "projectassignfilter.h"
#include "projectsassigntree.h"

#include "kl_pickclient.h"
#include "kl_searchpicker.h"
#include "kl_sqlcombobox.h"
#include "kl_toolbarvisibility.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Runs the filter panel against a list object that is never read, so the checks look only at
// public members of the panel and the list. Values stay in the controls until ApplyToList copies
// them into the list's FilterMode and View fields, and the search text takes part in choosing
// FilterMode. SetHost can change the host of a living panel, while NoEvents has to be set before a
// control is touched if no read is to start. WriteSettings goes through a user parameter store
// that lasts for one test.
TEST(ProjectAssignFilterPanel, ShowsTheControlsOfItsHost)
{
    TqvKLTreeProjectsAssign list;
    // The list is declared before the panel and so outlives it, which keeps the pointer handed to
    // the panel valid until the panel is gone.
    TKLProjectAssignFilterPanel panel(&list, klpaphEmployee);
    EXPECT_EQ(panel.lbFilterProjektTyp->text(), QStringLiteral("Projekt&typ"));
    EXPECT_EQ(panel.lbFilterStatus->text(), QStringLiteral("&Status"));
    EXPECT_EQ(panel.chkbxTeam->text(), QStringLiteral("&Nur Team"));
    EXPECT_EQ(panel.chkbxTeam->toolTip(), QStringLiteral("Nur Teamprojekte anzeigen"));
    EXPECT_EQ(panel.edFilterProjectname->EmptyText(), QStringLiteral("Projektname / Nr."));
    EXPECT_EQ(panel.lbFilterClient->text(), QStringLiteral("&Kunde"));
    EXPECT_EQ(panel.cbFilterClient->Title(), QStringLiteral("Filter auf Kunde"));
    ASSERT_EQ(panel.cbFilterDisplayMode->count(), 3);
    EXPECT_EQ(panel.cbFilterDisplayMode->itemText(2), QStringLiteral("Nicht Zugeordnete"));
    EXPECT_EQ(panel.tbVisibility->SettingsGUID(), QStringLiteral("{B411863B-D4CC-403E-A9BD-010671B275B3}"));
    // The panel is never shown, so isVisible would be false for its controls whatever the host.
    // isHidden tells whether a control was itself switched off.
    EXPECT_FALSE(panel.chkbxTeam->isHidden());
    EXPECT_FALSE(panel.cbFilterDisplayMode->isHidden());

    panel.SetHost(klpaphWorkgroupMulti);
    EXPECT_TRUE(panel.chkbxTeam->isHidden());
    EXPECT_FALSE(panel.cbFilterDisplayMode->isHidden());
    panel.SetHost(klpaphWorkgroupSingle);
    EXPECT_TRUE(panel.cbFilterDisplayMode->isHidden());
    EXPECT_TRUE(panel.lbFilterDisplayMode->isHidden());
    EXPECT_TRUE(panel.tbVisibility->isHidden());
}

TEST(ProjectAssignFilterPanel, WritesItsValuesIntoTheList)
{
    TqvKLTreeProjectsAssign list;
    TKLProjectAssignFilterPanel panel(&list, klpaphEmployee);
    panel.Open();
    // More than one entry means that at least one state follows "< Alle >"; with less, the index
    // chosen next would prove nothing.
    ASSERT_GT(panel.cbFilterStatus->count(), 1);
    // "< Alle >" of the states is the first entry
    panel.cbFilterStatus->setCurrentIndex(0);
    panel.cbFilterDisplayMode->setCurrentIndex(2);
    panel.chkbxTeam->setChecked(true);
    panel.ApplyToList();
    EXPECT_EQ(list.FilterMode, klpafmNotAssigned);
    EXPECT_EQ(list.View.FilterTeam, klftTeamOnly);
    // "< Alle >" reaches the list as a set with the single value 10, not as an empty set.
    EXPECT_EQ(list.View.FilterStatus, TFilterProjectStates{quint8(10)});
    EXPECT_TRUE(list.View.FilterText.isEmpty());

    // a search text lists all projects, assigned or not
    panel.edFilterProjectname->SetSearchtext(QStringLiteral("Neubau"));
    panel.chkbxTeam->setChecked(false);
    panel.ApplyToList();
    // The display mode still stands at index 2, which gave klpafmNotAssigned above, so klpafmAll
    // can only come from the search text.
    EXPECT_EQ(list.FilterMode, klpafmAll);
    EXPECT_EQ(list.View.FilterText, QStringLiteral("Neubau"));
    EXPECT_EQ(list.View.FilterTeam, klftAll);

    // no state chosen: the set holds 0
    panel.cbFilterStatus->setCurrentIndex(-1);
    panel.ApplyToList();
    EXPECT_EQ(list.View.FilterStatus, TFilterProjectStates{quint8(0)});
}

TEST(ProjectAssignFilterPanel, ReadsNothingWhileEventsAreOff)
{
    TqvKLTreeProjectsAssign list;
    TKLProjectAssignFilterPanel panel(&list, klpaphEmployee);
    int hostCalls = 0;
    panel.OnBeforeRead = [&hostCalls] { ++hostCalls; };
    panel.NoEvents = true;
    // click() toggles the box and emits toggled as well as clicked, so a handler on either signal
    // would run here.
    panel.chkbxTeam->click();
    EXPECT_EQ(hostCalls, 0);
}

TEST(ProjectAssignFilterPanel, KeepsNurTeamOnlyUnderTheEmployeeDialog)
{
    TqvMemIniFile params;
    ScopedKLUserParams store(&params);
    test::ScopedCurrentUser user(QStringLiteral("{0C000000-0000-4000-8000-000000000001}"));
    TqvKLTreeProjectsAssign list;
    struct Case {
        TProjectAssignPanelHost host;
        const char *section;
        bool kept;
    };
    const Case cases[] = {
        {klpaphEmployee, "FrmUserEdit", true},
        {klpaphWorkgroupMulti, "FrmWorkgroupEdit", false},
        {klpaphWorkgroupSingle, "FrmWorkgroupEdit1", false},
    };
    for (const Case &c : cases) {
        TKLProjectAssignFilterPanel panel(&list, c.host);
        panel.NoEvents = true;
        panel.chkbxTeam->setChecked(true);
        panel.WriteSettings(QLatin1String(c.section));
        // The fallback is an empty text, so an entry that was not written reads as empty.
        const TVariant stored =
            KLReadUserParam(QLatin1String(c.section), QStringLiteral("chkbxTeam"), TVariant::fromUnicodeString(QString()));
        EXPECT_EQ(stored.toString().isEmpty(), !c.kept) << c.section;
        // The display mode is expected in the store for all three hosts, even for
        // klpaphWorkgroupSingle, which hides its box.
        EXPECT_EQ(KLReadUserParam(QLatin1String(c.section), QStringLiteral("displaymode"), TVariant::fromInteger(-1))
                      .toInt(),
                  panel.cbFilterDisplayMode->currentIndex())
            << c.section;
    }
}

} // namespace

