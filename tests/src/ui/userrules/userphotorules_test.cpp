// The photo commands of the employee dialog: the right opens the menu and
// loads, a shown photo enables the rest.
#include "userphotorules.h"

#include <gtest/gtest.h>

namespace kl {

namespace {

TEST(UserPhotoRules, TheRightOpensTheMenuAndAShownPhotoEnablesTheRest)
{
    const struct {
        bool mayEdit, hasPhoto;
        bool menu, load, others;
    } cases[] = {
        {false, false, false, false, false},
        {false, true, false, false, false},   // a photo without the right: nothing
        {true, false, true, true, false},
        {true, true, true, true, true},
    };
    for (const auto &c : cases) {
        const TUserPhotoCommands s = UserPhotoCommandStates(c.mayEdit, c.hasPhoto);
        EXPECT_EQ(s.menu, c.menu) << c.mayEdit << c.hasPhoto;
        EXPECT_EQ(s.load, c.load) << c.mayEdit << c.hasPhoto;
        for (bool other : {s.crop, s.remove, s.saveAs, s.clipboard})
            EXPECT_EQ(other, c.others) << c.mayEdit << c.hasPhoto;
    }
}

} // namespace

} // namespace kl
