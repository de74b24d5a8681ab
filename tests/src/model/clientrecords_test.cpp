// The captions of the text-phrase groups.
#include "clientrecords.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(TextphraseGroups, CaptionsByGroupModulo128AndNoneAbove15)
{
    // The remainder counts: 128 gives group 0 and 128 + 9 gives group 9. Remainders from 16 on
    // have no caption, so 16 and 127 give an empty text, as does -1.
    const struct {
        int group;
        QString caption;
    } cases[] = {
        {0, QStringLiteral("< Allgemein >")},     {2, QStringLiteral("Historie")},
        {6, QStringLiteral("E-Mailtext")},        {15, QStringLiteral("Angebotspostenkommentar")},
        {16, QString()},                          {127, QString()},
        {128, QStringLiteral("< Allgemein >")},   {128 + 9, QStringLiteral("Erinnerungen")},
        {-1, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLGetTextphraseGroupText(c.group), c.caption) << c.group;

    // The old entry must vanish. Sixteen entries starting with group 0 show that the list is
    // replaced and that an index equals its group number.
    QStringList list{QStringLiteral("alt")};
    KLFillTextphraseGroupList(list);
    ASSERT_EQ(list.size(), 16);
    EXPECT_EQ(list.first(), QStringLiteral("< Allgemein >"));
    EXPECT_EQ(list.at(10), QStringLiteral("Zahlungserinnerung"));
    EXPECT_EQ(list.last(), QStringLiteral("Angebotspostenkommentar"));
}
