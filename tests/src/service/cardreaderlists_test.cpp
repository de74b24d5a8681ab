// The terminals' list bytes and the text the terminals can show, without
// terminal or database.
#include "cardreaderlists.h"

#include "kl_codepage.h"
#include "service_testtext.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::str;

namespace {

// A field as the terminal reads it: the bytes, NUL up to the width, one NUL more.
QByteArray field(const QByteArray &bytes, int width)
{
    return bytes + QByteArray(width - bytes.size() + 1, '\0');
}

} // namespace

TEST(TerminalText, SpellsOutUmlautsAndKeepsEveryOtherLetter)
{
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("Jürgen Weiß"), QStringLiteral("Juergen Weiss")},
        {QStringLiteral("äöüÄÖÜß"), QStringLiteral("aeoeueAeOeUess")},
        {QStringLiteral("Ölmühle Übach"), QStringLiteral("Oelmuehle Uebach")},
        // Letters of the code page that are not umlauts reach the terminal as they are.
        {QStringLiteral("José Šimić Žák Åsa"), QStringLiteral("José Šimić Žák Åsa")},
        {QStringLiteral("„Chef“ ™"), QStringLiteral("„Chef“ ™")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(str(TerminalText(c.in)), str(c.out)) << str(c.in);
}

TEST(TerminalListField, PadsToItsWidthAndRefusesWhatDoesNotFit)
{
    QByteArray record("x");
    EXPECT_TRUE(KLAppendTerminalListField(record, QStringLiteral("Šá"), 4));
    EXPECT_EQ(record, QByteArray("x\x8a\xe1\0\0\0", 6));
    EXPECT_TRUE(KLAppendTerminalListField(record, QStringLiteral("1234"), 4));
    EXPECT_EQ(record, QByteArray("x\x8a\xe1\0\0\0" "1234\0", 11));
    EXPECT_FALSE(KLAppendTerminalListField(record, QStringLiteral("12345"), 4));
    EXPECT_EQ(record.size(), 11) << "a refused field appends nothing";
}

TEST(TerminalLists, StampModeListIsThreeRecordsOf23Bytes)
{
    const TKLTerminalList list = KLBuildStampmodeList();
    EXPECT_EQ(list.number, 2);
    EXPECT_EQ(list.recordCount, 3);
    EXPECT_TRUE(list.skipped.isEmpty());
    const QByteArray expected = QByteArray("0\0Arbeitszeit\0\0\0\0\0\0\0\0\0\0", 23) +
                                QByteArray("1\0Pause\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 23) +
                                QByteArray("2\0Dienstgang\0\0\0\0\0\0\0\0\0\0\0", 23);
    EXPECT_EQ(list.data.size(), 69);
    EXPECT_EQ(list.data, expected);
}

TEST(TerminalLists, AnEntryThatDoesNotFitIsLeftOutWholeAndNamed)
{
    const QString key1 = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
    const QString key2 = QStringLiteral("{7A000000-0000-4000-8000-000000000002}");
    const QString key3 = QStringLiteral("{7A000000-0000-4000-8000-000000000003}");
    const QString key4 = QStringLiteral("{7A000000-0000-4000-8000-000000000004}");
    // 40 characters: it fits as written, but not once its umlauts are spelled out (44).
    const QString longName = QStringLiteral("Ännchen Müller-Lüdenscheidt von Ötzingen");
    ASSERT_EQ(longName.size(), 40);
    const QList<TKLTerminalListEmployee> employees{
        {QStringLiteral("0004711"), QStringLiteral("Jürgen Weiß"), key1, 12.5},
        {QStringLiteral("0004712"), longName, key2, 0},
        {QStringLiteral("012345678901234567890"), QStringLiteral("Zu Lang"), key3, 0},   // 21 digits
        {QString(), QStringLiteral("Ohne Karte"), key4, 0},
    };

    const TKLTerminalList users = KLBuildUserList(employees);
    EXPECT_EQ(users.number, 0);
    EXPECT_EQ(users.recordCount, 1);
    EXPECT_EQ(users.data, field("0004711", 20) + field("Juergen Weiss", 40) + field(key1.toLatin1(), 38));
    EXPECT_EQ(users.data.size(), 101);
    ASSERT_EQ(users.skipped.size(), 2) << str(users.skipped.join(u'\n'));
    EXPECT_TRUE(users.skipped.at(0).contains(key2) && users.skipped.at(0).contains(u"40 Zeichen"))
        << str(users.skipped.at(0));
    EXPECT_TRUE(users.skipped.at(1).contains(key3) && users.skipped.at(1).contains(u"Kartennummer"))
        << str(users.skipped.at(1));

    // The balance list's name field is 20 wide: the long name does not fit there either.
    const TKLTerminalList totals = KLBuildTotalsList(employees);
    EXPECT_EQ(totals.number, 1);
    EXPECT_EQ(totals.recordCount, 1);
    EXPECT_EQ(totals.data, field("0004711", 20) + field("Juergen Weiss", 20) + field("0004711", 20) +
                               field("12,50 h", 38) + field("0004711", 20));
    EXPECT_EQ(totals.skipped.size(), 2);
}
