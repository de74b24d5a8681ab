// The employee picker on every test server: the protocol (one hit taken,
// several open the dialog with the typed text, F3 without it, Enter on an
// empty field clears), bound search values, the filters and the shown name.
// (The tests that make widgets: pickuser_uidbtest.cpp.)

#include "pickuser_dbfixture.h"

#include <gtest/gtest.h>

TEST_F(PickUserDbTest, TheSearchCoversNamesNicknameAndNumberAndHonoursTheFilters)
{
    addUsers({{1, "Anna", "Berg", nullptr, 17, false}, {2, "Anna", "Roth", "Rotkehlchen", 18, false},
              {3, "Bernd", "Ott", "Kehle", 19, true}, {4, "Carl", "Zeh", "kehl", 20, false}});
    addMember(1, 2);
    addMember(2, 3);
    addMember(3, 4, true);
    const struct {
        QString text, filter, group;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("anna"), {}, {}, {userKey(1), userKey(2)}},
        {QStringLiteral("KEHL"), {}, {}, {userKey(2), userKey(4)}},      // nickname; the cancelled user is not found
        {QStringLiteral("17"), {}, {}, {userKey(1)}},                // the personnel number as text
        {QStringLiteral("#20"), {}, {}, {userKey(4)}},
        {QStringLiteral("#19"), {}, {}, {}},                     // cancelled
        {QStringLiteral("#x"), {}, {}, {}},                      // no number search: a text search for "#x"
        {QStringLiteral("kehl"), QStringLiteral("u.persnr < 20"), {}, {userKey(2)}},
        {QStringLiteral("kehl"), {}, kGroup, {userKey(2)}},          // only live members
        {QStringLiteral("anna"), {}, QStringLiteral("Gruppe'"), {}},   // a key that fails the GUID test
    };
    for (const auto &c : cases)
        EXPECT_EQ(found(c.text, c.filter, c.group), c.keys) << c.text.toStdString() << " " << c.group.toStdString();
}

TEST_F(PickUserDbTest, TheShownNameOfAKeyIsReadBound)
{
    addUsers({{1, "Anna", "Berg", nullptr, 17, false}});
    exec(QStringLiteral("insert into users (user_nr, persnr) values (?, 5)"), {userKey(5)});
    EXPECT_EQ(KLUserPickerDisplayText(userKey(1), QString(), true), QStringLiteral("Anna Berg"));
    EXPECT_EQ(KLUserPickerDisplayText(userKey(5), QString(), true), QString()) << "a row without names";
    EXPECT_EQ(KLUserPickerDisplayText(userKey(42), QString(), true), QString()) << "no row";
    EXPECT_EQ(KLUserPickerDisplayText(QStringLiteral("x' or 1=1 --"), QString(), true), QString());
}
