// Base64 texts in MIME lines.
#include "uencode64.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(Base64Text, MultiLineTextWithUmlautsRoundTrips)
{
    const QString text = QStringLiteral("Grüße\r\nZeile 2");
    const QString encoded = KLEncodeBase64(text);
    // The UTF-8 bytes, not Latin-1: "Grüße" is 7 bytes.
    EXPECT_EQ(encoded, QStringLiteral("R3LDvMOfZQ0KWmVpbGUgMg=="));
    EXPECT_EQ(KLDecodeBase64(encoded), text);
    EXPECT_EQ(KLDecodeBase64(QString()), QString());
    EXPECT_EQ(KLEncodeBase64(QString()), QString());
}

TEST(Base64Text, LongTextsGetALineBreakAfter76Characters)
{
    const QString text(100, u'x');
    const QString encoded = KLEncodeBase64(text);
    // 100 bytes give 136 characters: one line of 76, CR LF, the other 60.
    ASSERT_EQ(encoded.size(), 136 + 2);
    EXPECT_EQ(encoded.indexOf(QStringLiteral("\r\n")), 76);
    EXPECT_EQ(encoded.count(QStringLiteral("\r\n")), 1);
    EXPECT_EQ(KLDecodeBase64(encoded), text);

    // Exactly 57 bytes fill one line: no break at the end.
    EXPECT_FALSE(KLEncodeBase64(QString(57, u'y')).contains(u'\n'));
    // Every line of a long body holds 76 characters but the last.
    const QByteArray lines = EncodeBase64Lines(QByteArray(1000, '\x7f'));
    const QList<QByteArray> parts = lines.split('\n');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        EXPECT_EQ(parts[i], parts[i].left(76) + '\r') << i;
    EXPECT_LE(parts.last().size(), 76);
    EXPECT_EQ(EncodeBase64Lines(QByteArray(100, 'z'), 0).size(), 136);
}

TEST(Base64Text, TextThatIsNoBase64DecodesToEmpty)
{
    for (const QString &bad : {QStringLiteral("R3L*vMOf"), QStringLiteral("Grüße"), QStringLiteral("abc"),
                               QStringLiteral("QQ==QQ==x")}) {
        EXPECT_EQ(KLDecodeBase64(bad), QString()) << bad.toStdString();
        QByteArray bytes("left over");
        EXPECT_FALSE(DecodeBase64Lines(bad.toUtf8(), bytes)) << bad.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
    }
    // Line breaks, blanks and tabs between the groups do not matter.
    QByteArray bytes;
    EXPECT_TRUE(DecodeBase64Lines("R3LD\r\nvMOf\tZQ ==", bytes));
    EXPECT_EQ(QString::fromUtf8(bytes), QStringLiteral("Grüße"));
}

} // namespace
