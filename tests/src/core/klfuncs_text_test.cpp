// Small text conversions: hidden passwords, line-break tags, file names, the
// currency icon and the integer choice.
#include "klfuncs_text.h"

#include "kl_formatsettings.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;

// Each character of a value becomes one asterisk, with enclosing braces or quotes counted too:
// {a;b} gives five. Keys match in any case and also as the end of a longer key, as in
// ProxyPassword. A brace that is never closed does not hide the rest of the text; the value then
// ends at the next semicolon, so {unclosed gives nine.
TEST(HideConnectionPassword, MasksEveryPasswordValue)
{
    struct Case {
        const char *input;
        const char *expected;
    } cases[] = {
        {"Server=x;Password=secret;Port=1", "Server=x;Password=******;Port=1"},
        {"ProxyPassword=x;Password=secret", "ProxyPassword=*;Password=******"},
        {"Server=x;PWD=geheim", "Server=x;PWD=******"},
        {"uid=sa;pwd=a;PassWord=bb;pwd=ccc", "uid=sa;pwd=*;PassWord=**;pwd=***"},
        {"Server=x;Port=1", "Server=x;Port=1"},
        {"", ""},
        {"Password=", "Password="},
        // Parameter texts: the value ends at the line break.
        {"DriverID=PG\r\nPassword=abc\r\nUser_Name=u\r\n", "DriverID=PG\r\nPassword=***\r\nUser_Name=u\r\n"},
        {"Password=abc\nServer=s", "Password=***\nServer=s"},
        // Blanks before "=" still name the key; braced and quoted values may hold ';'.
        {"Password =a;b", "Password =*;b"},
        {"PWD={a;b};Server=s", "PWD=*****;Server=s"},
        {"Jet OLEDB:Password=\"x;y\";Mode=1", "Jet OLEDB:Password=*****;Mode=1"},
        {"PWD={unclosed;Server=s", "PWD=*********;Server=s"},
        // No "=" after the key: nothing to mask.
        {"password only;pwd", "password only;pwd"},
    };
    for (const auto &c : cases) {
        const QString input = QString::fromUtf8(c.input);
        const QString out = KLHideConnectionPassword(input);
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.input;
        // Equal lengths mean that the masking overwrites in place and leaves the positions of the
        // other fields where they were.
        EXPECT_EQ(out.size(), input.size()) << c.input;
    }
}

TEST(HideConnectionPassword, KeepsTheCaseOfEverythingElseAndNeverChangesTheLength)
{
    // A character whose lower case is longer must not shift the positions.
    const QString input = QStringLiteral("İSTANBUL=1;Password=Geheim;Ende=JA");
    EXPECT_EQ(KLHideConnectionPassword(input), QStringLiteral("İSTANBUL=1;Password=******;Ende=JA"));

    QString binary;
    for (int i = 0; i < 256; ++i)
        binary += QChar(char16_t(i));
    // A lone high surrogate is followed by an emoji, which takes two UTF-16 units. The value is
    // thus three units long and needs three asterisks, as checked below.
    binary += QStringLiteral("password=") + QChar(char16_t(0xD800)) + QStringLiteral("😀;x");
    const QString longText = QStringLiteral("pwd=") + QString(100000, u'p');
    // These inputs stress the scan: all code units below 256 with NUL among them, one very long
    // value, and a run of equals signs with no key.
    for (const QString &s : {binary, longText, QString(50000, u'=')}) {
        const QString out = KLHideConnectionPassword(s);
        EXPECT_EQ(out.size(), s.size());
    }
    EXPECT_TRUE(KLHideConnectionPassword(binary).endsWith(QStringLiteral("password=***;x")));
    EXPECT_EQ(KLHideConnectionPassword(longText), QStringLiteral("pwd=") + QString(100000, u'*'));
}

// Each of the tags <br>, /n and /r turns into a full CR LF pair, so /r alone does not leave a bare
// carriage return. Upper-case forms stay as text.
TEST(LineBreakTags, ReplacedInOrderAndCaseSensitive)
{
    EXPECT_EQ(KLLineBreakTagsToCRLF(QStringLiteral("a<br>b/nc")), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(KLLineBreakTagsToCRLF(QStringLiteral("a/rb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(KLLineBreakTagsToCRLF(QStringLiteral("a<BR>b/N")), QStringLiteral("a<BR>b/N"));
    EXPECT_EQ(KLLineBreakTagsToCRLF(QString()), QString());
}

TEST(MakeValidFilename, ReplacesForbiddenCharactersAndTrims)
{
    // The colon becomes a blank beside the one already there, and the two are not merged. The
    // outer blanks go.
    EXPECT_EQ(KLMakeValidFilename(QStringLiteral(" Bericht: 3/4 ")), QStringLiteral("Bericht  3 4"));
    // The double quote is left as it is, unlike the other characters tested here.
    EXPECT_EQ(KLMakeValidFilename(QStringLiteral("a\"b")), QStringLiteral("a\"b"));
    EXPECT_EQ(KLMakeValidFilename(QStringLiteral("a\\b*c?d<e>f|g")), QStringLiteral("a b c d e f g"));
    // Every character turns into a blank and trimming removes them all, so a caller has to expect
    // an empty name.
    EXPECT_EQ(KLMakeValidFilename(QStringLiteral(":*?")), QString());
}

TEST(CurrencyImageIndex, EuroForGermanOrTheEuroSymbol)
{
    // The setter returns the test that was installed before, which goes back at the end because it
    // is shared with other tests.
    const auto previous = KLSetGermanLanguageTest([] { return false; });
    TFormatSettings dollar = FormatSettings();
    dollar.CurrencyString = QStringLiteral("$");
    {
        ScopedFormatSettings scoped(dollar);
        // Not German and no euro symbol: the base icon 248. The euro adds 1 and the flag adds 24,
        // so 249 and 273 follow below.
        EXPECT_EQ(KLGetCurrencyImageIndex(false), 248);
        EXPECT_EQ(KLGetCurrencyImageIndex(true), 272);
    }
    // The language is still not German here, so the euro symbol by itself is enough.
    EXPECT_EQ(KLGetCurrencyImageIndex(false), 249);   // the pinned settings carry "€"
    EXPECT_EQ(KLGetCurrencyImageIndex(true), 273);
    KLSetGermanLanguageTest({});   // no language resource: German
    {
        ScopedFormatSettings scoped(dollar);
        // The dollar settings are active again, so the euro icon can come just from the missing
        // language test counting as German.
        EXPECT_EQ(KLGetCurrencyImageIndex(false), 249);
    }
    KLSetGermanLanguageTest(previous);
}

TEST(IfThenInt, ChoosesByTheCondition)
{
    EXPECT_EQ(KLIfThenInt(true, 1, 2), 1);
    EXPECT_EQ(KLIfThenInt(false, 1, 2), 2);
}

// The unit is chosen from the byte count before rounding. That is why 1048575 shows as 1024,0 KB
// and not as 1,0 MB. 600000 / 1024 is 585.94 and shows as 585,9. Negative sizes stay in bytes.
TEST(SizeText, BytesBelowOneKilobyteThenOneDecimalOfTheUnit)
{
    struct Case {
        qint64 size;
        const char *expected;
    };
    const Case cases[] = {
        {0, "0 Byte"},
        {-5, "-5 Byte"},
        {1023, "1023 Byte"},
        {1024, "1,0 KB"},
        {1536, "1,5 KB"},
        {600000, "585,9 KB"},
        {1048575, "1024,0 KB"},
        {1048576, "1,0 MB"},
        {5LL * 1024 * 1024 + 104858, "5,1 MB"},
        {1073741824LL, "1,0 GB"},
        {3LL * 1073741824LL, "3,0 GB"},
    };
    for (const Case &c : cases) {
        // Adds the size to a failure message, since the rows share one check.
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FormatSizeText(c.size), QString::fromUtf8(c.expected));
    }
}
