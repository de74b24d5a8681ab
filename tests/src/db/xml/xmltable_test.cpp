// The parts of the table export and import that need no database: key column
// names, the file header, ISO date-times, names and the 8-bit file text.
#include "kl_xmltable.h"
#include "kl_xmlcommon.h"

#include "kl_codepage.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(XmlTableNames, KeyColumnDropsTheFinalSExceptForTimesAndProjectprogress)
{
    const QList<QPair<QString, QString>> cases{
        {QStringLiteral("clients"), QStringLiteral("CLIENT_NR")},
        {QStringLiteral("Clients"), QStringLiteral("CLIENT_NR")},
        {QStringLiteral("users"), QStringLiteral("USER_NR")},
        {QStringLiteral("todo"), QStringLiteral("TODO_NR")},
        {QStringLiteral("times"), QStringLiteral("TIMES_NR")},
        {QStringLiteral("projectprogress"), QStringLiteral("PROJECTPROGRESS_NR")},
        {QStringLiteral("address"), QStringLiteral("ADDRES_NR")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLXMLKeyColumnName(c.first), c.second) << c.first.toStdString();
}

TEST(XmlTableNames, OnlyLettersDigitsAndUnderscoreAndWholeGuids)
{
    for (const QString &good : {QStringLiteral("clients"), QStringLiteral("user_2"), QStringLiteral("_x")})
        EXPECT_TRUE(KLXMLIsPlainName(good)) << good.toStdString();
    for (const QString &bad : {QString(), QStringLiteral("cli-ents"), QStringLiteral("a b"), QStringLiteral("t;drop"),
                               QStringLiteral("tä"), QStringLiteral("x.y")})
        EXPECT_FALSE(KLXMLIsPlainName(bad)) << bad.toStdString();
    EXPECT_TRUE(KLXMLIsWholeGuid(QStringLiteral("{0A1b2C3d-0000-4000-8000-0000000000AB}")));
    for (const QString &bad : {QStringLiteral("abc"), QStringLiteral("{0A1b2C3d-0000-4000-8000-0000000000AB} "),
                               QStringLiteral("0A1b2C3d-0000-4000-8000-0000000000AB"),
                               QStringLiteral("{0A1b2C3d-0000-4000-8000-0000000000AB};x"),
                               QStringLiteral("{0A1b2C3d-0000-4000-8000-0000000000AG}")})
        EXPECT_FALSE(KLXMLIsWholeGuid(bad)) << bad.toStdString();
}

TEST(XmlTableHeader, DeclarationSettingsAndOptionalRoot)
{
    const QStringList plain = XMLCreateHeaderList(QString(), false);
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain.at(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>"));
    EXPECT_EQ(plain.at(1), QStringLiteral("<?settings decimalpoint=\".\" date=\"YYYYMMDD\" time=\"HHMMSS\" "
                                          "base64encoded=\"false\"?>"));
    const QStringList rooted = XMLCreateHeaderList(QStringLiteral("export"), true);
    ASSERT_EQ(rooted.size(), 3);
    EXPECT_TRUE(rooted.at(1).endsWith(QStringLiteral("base64encoded=\"true\"?>")));
    EXPECT_EQ(rooted.at(2), QStringLiteral("<export>"));
}

TEST(XmlTableDates, IsoTextsWithAndWithoutTimeAndOffset)
{
    EXPECT_EQ(KLXMLFormatISODateTime(EncodeDateTime(2024, 5, 1, 13, 45, 0)), QStringLiteral("2024-05-01T13:45:00+00:00"));
    EXPECT_EQ(KLXMLFormatISODateTime(EncodeTime(13, 45, 0)), QStringLiteral("1899-12-30T13:45:00+00:00"));
    struct Case {
        QString text;
        bool ok;
        TDateTime value;
    };
    const QList<Case> cases{
        {QStringLiteral("2024-05-01T13:45:00+00:00"), true, EncodeDateTime(2024, 5, 1, 13, 45, 0)},
        {QStringLiteral("2024-05-01T13:45:00+02:00"), true, EncodeDateTime(2024, 5, 1, 13, 45, 0)},   // offset not applied
        {QStringLiteral("2024-05-01 13:45"), true, EncodeDateTime(2024, 5, 1, 13, 45, 0)},
        {QStringLiteral("2024-05-01T13:45:07.250Z"), true, EncodeDateTime(2024, 5, 1, 13, 45, 7, 250)},
        {QStringLiteral("2024-05-01"), true, EncodeDate(2024, 5, 1)},
        {QStringLiteral("2024-02-30T00:00:00"), false, 0},
        {QStringLiteral("01.05.2024"), false, 0},
        {QStringLiteral("2024-05-01T25:00:00"), false, 0},
    };
    for (const Case &c : cases) {
        TDateTime value(-1);
        EXPECT_EQ(KLXMLParseISODateTime(c.text, value), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value.days(), c.value.days()) << c.text.toStdString();
        }
    }
}

TEST(XmlTableFileText, EightBitTextKeepsOtherCharactersAsReferences)
{
    const QString text = QStringLiteral("<a>Müller € – 😀 Ω</a>");
    const QByteArray bytes = KLXMLEncodeFileText(text);
    // ü, € and – are in the code page; the emoji and Omega are not.
    EXPECT_EQ(DecodeWindows1252(bytes), QStringLiteral("<a>Müller € – &#128512; &#937;</a>"));
    EXPECT_EQ(KLXMLEncodeFileText(QStringLiteral("ü")), QByteArray("\xFC"));
}

TEST(XmlTableSettings, LastTopLevelInstructionGivesTheValue)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?><?settings base64encoded=\"true\"?><?settings date=\"x\" base64encoded=\"FALSE\"?>"
        "<t><?settings base64encoded=\"inner\"?></t>");
    QString value = QStringLiteral("unchanged");
    KLXMLGetSettingsValue(xml, QStringLiteral("settings"), QStringLiteral("base64encoded"), value);
    EXPECT_EQ(value, QStringLiteral("FALSE"));
    value = QStringLiteral("unchanged");
    KLXMLGetSettingsValue(xml, QStringLiteral("settings"), QStringLiteral("decimalpoint"), value);
    EXPECT_EQ(value, QStringLiteral("unchanged"));
    KLXMLGetSettingsValue(xml, QStringLiteral("Settings"), QStringLiteral("base64encoded"), value);
    EXPECT_EQ(value, QStringLiteral("unchanged"));
}
