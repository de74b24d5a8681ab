// The persons in charge of the project dialog without a database: which
// boxes and pickers the field rules show and enable.

#include "projecteditpersons.h"

#include "kl_pickuser.h"
#include "projecteditfieldrules.h"

#include <QCheckBox>
#include <QGroupBox>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The right to edit the project is always given, so a difference between two cases can come only
// from the three arguments.
TKLProjectEditFieldStates personsRules(bool singleUser, bool inChargeAssign, bool pageEnabled)
{
    TKLProjectEditFieldInput in;
    in.rights.projectEdit = true;
    in.rights.inChargeAssign = inChargeAssign;
    in.settings.singleUser = singleUser;
    in.mitarbeiterPageEnabled = pageEnabled;
    return KLProjectEditFieldRules(in);
}

TEST(ProjectEditPersonsTest, TheBoxesAndPickersFollowTheRightAndThePage)
{
    struct Case {
        const char *name;
        bool singleUser, right, page;
        bool boxesShown, boxesEnabled, pickersEnabled;
    };
    // The right acts on the pickers alone, while a disabled page takes boxes and pickers together.
    // A single user has the boxes hidden, yet they stay enabled.
    const Case cases[] = {
        {"may assign", false, true, true, true, true, true},
        {"without the right", false, false, true, true, true, false},
        {"page disabled", false, true, false, true, false, false},
        {"single user", true, true, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLProjectEditPersons persons;
        persons.RefreshControls(personsRules(c.singleUser, c.right, c.page));
        for (QGroupBox *box : {persons.gbInCharge1, persons.gbInCharge2}) {
            // The section is never shown, so isVisible would be false throughout; isHidden tells
            // whether the box itself was hidden.
            EXPECT_EQ(!box->isHidden(), c.boxesShown);
            EXPECT_EQ(box->isEnabled(), c.boxesEnabled);
        }
        // Looks at the picker and its parents up to the section, so a disabled group box counts as
        // well.
        EXPECT_EQ(persons.cbInCharge1->isEnabledTo(&persons), c.pickersEnabled);
        EXPECT_EQ(persons.cbInCharge2->isEnabledTo(&persons), c.pickersEnabled);
        EXPECT_EQ(!persons.chkbxNotifyUsers->isHidden(), c.boxesShown);
    }
}

} // namespace
