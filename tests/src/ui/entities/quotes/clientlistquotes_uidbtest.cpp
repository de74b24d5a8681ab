// The client list's "Neu aus Vorlage" of quotes: the picked template is
// copied as an ordinary quote and opened for the client; a cancelled picker
// or a key that is no GUID copies nothing.

#include "quotelisttree.h"

#include "../quoterules/quotelist_testdb.h"

#include "guidkeys.h"
#include "kl_testrights.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class ClientListQuotesDb : public QuoteListDbTest {
protected:
    // How many live quotes and templates the database holds.
    std::pair<int, int> counts()
    {
        const auto live = [this](int istemplate) {
            return value(QStringLiteral("select count(*) from quotes where storniert is null and istemplate = :t"),
                         {{QStringLiteral("t"), istemplate}})
                .toInt();
        };
        return {live(0), live(1)};
    }
};

TEST_F(ClientListQuotesDb, TheChosenTemplateBecomesAQuoteOpenedForTheClient)
{
    KLGrantRightsForTest({quotetreerights::PricesVisible, quotetreerights::VisibleAll, quotetreerights::Create,
                          quotetreerights::Edit, quotetreerights::View});
    const auto before = counts();
    QString opened, openedFor;
    const auto edit = [&](QWidget *, QString &quote, const QString &client) {
        opened = quote;
        openedFor = client;
        return true;
    };
    EXPECT_TRUE(KLNewQuoteFromTemplateForClient(
        nullptr, qlClient(2),
        [](QWidget *, QString &key) {
            key = qlQuote(4);
            return true;
        },
        edit));
    ASSERT_TRUE(KLIsGuidKeyText(opened));
    EXPECT_NE(opened.toUpper(), qlQuote(4));
    EXPECT_EQ(openedFor, qlClient(2));
    EXPECT_EQ(counts(), std::make_pair(before.first + 1, before.second));

    struct Case {
        const char *name;
        bool chosen;
        QString key;
    };
    for (const Case &c : {Case{"cancelled", false, qlQuote(4)}, Case{"no GUID", true, QStringLiteral("4711")}}) {
        SCOPED_TRACE(c.name);
        opened.clear();
        EXPECT_FALSE(KLNewQuoteFromTemplateForClient(
            nullptr, qlClient(2),
            [&](QWidget *, QString &key) {
                key = c.key;
                return c.chosen;
            },
            edit));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(counts(), std::make_pair(before.first + 1, before.second));
    }
}

} // namespace
} // namespace kl::test
