// The mail fields a dropped ".eml" file gives its task: subject, dates,
// sender, recipient and the importance from Importance or X-Priority.

#include "taskdrop.h"

#include "kl_testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl {
namespace {

TEST(TaskDropMailTest, TheHeadersGiveTheMailFields)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QByteArray extra;
        const char *importance;
    };
    const Case cases[] = {
        {"", "1"},
        {"Importance: high\r\n", "2"},
        {"Importance: Low\r\n", "0"},
        {"Importance: normal\r\nX-Priority: 1\r\n", "1"},
        {"X-Priority: 1 (Highest)\r\n", "2"},
        {"X-Priority: 2\r\n", "2"},
        {"X-Priority: 3\r\n", "1"},
        {"X-Priority: 4\r\n", "0"},
        {"X-Priority: 5 (Lowest)\r\n", "0"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra.toStdString());
        const QString file = dir.path() + u"/m%1.eml"_s.arg(++n);
        test::writeFile(file, "From: =?UTF-8?Q?J=C3=BCrgen?= <j@example.org>\r\nTo: b@example.org\r\n"
                              "Date: Thu, 14 Mar 2024 09:30:00 +0100\r\n"
                                  + c.extra + "Subject: Angebot\r\n\r\nImportance: high\r\n");
        const TKLEmailDragDrop mail = KLTaskDropMailOf(file);
        EXPECT_EQ(mail.Importance, QLatin1String(c.importance));
        EXPECT_EQ(mail.subject, u"Angebot"_s);
        EXPECT_EQ(mail.SenderEmailAddress, u"Jürgen <j@example.org>"_s);
        EXPECT_EQ(mail.Receipient, u"b@example.org"_s);
        EXPECT_EQ(mail.filenameMSG, file);
    }
    // a file that cannot be read gives only its name
    const TKLEmailDragDrop gone = KLTaskDropMailOf(dir.path() + u"/weg.eml"_s);
    EXPECT_TRUE(gone.subject.isEmpty());
    EXPECT_TRUE(gone.Importance.isEmpty());
}

} // namespace
} // namespace kl
