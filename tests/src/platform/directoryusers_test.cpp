// The directory's accounts: the name service switch, the fake of the tests,
// and the account look-up.

#include "directoryusers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kl;

namespace {

// Collects the accounts that the source hands over; returning true from the visitor asks for the
// next one. enumerate returns an error text that is empty on success, and accounts delivered
// before a failure stay in the result.
std::vector<TKLDirectoryAccount> readAll(const DirectoryUserSource &source, QString *error = nullptr)
{
    std::vector<TKLDirectoryAccount> accounts;
    const QString e = source.enumerate([&](const TKLDirectoryAccount &a) {
        accounts.push_back(a);
        return true;
    });
    if (error)
        *error = e;
    return accounts;
}

} // namespace

TEST(NssDirectoryUserSource, ListsRootWithTheFirstGecosFieldAsFullName)
{
    NssDirectoryUserSource source;
    QString error;
    const auto accounts = readAll(source, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const auto root = std::find_if(accounts.begin(), accounts.end(),
                                   [](const TKLDirectoryAccount &a) { return a.name == QLatin1String("root"); });
    ASSERT_NE(root, accounts.end());
    // A GECOS field separates its parts with commas, so a comma in fullName would mean that more
    // than the first part was taken over.
    EXPECT_FALSE(root->fullName.contains(QLatin1Char(',')));
}

TEST(NssDirectoryUserSource, StopsWhenTheVisitorSaysSo)
{
    NssDirectoryUserSource source;
    int visited = 0;
    // The first call raises visited to 1, and 1 < 1 is false, so the visitor asks to stop at once.
    // Such a stop counts as success: the error text stays empty.
    EXPECT_TRUE(source.enumerate([&](const TKLDirectoryAccount &) { return ++visited < 1; }).isEmpty());
    EXPECT_EQ(visited, 1);
}

TEST(NssDirectoryUserSource, LooksUpRootButNotAnUnknownName)
{
    NssDirectoryUserSource source;
    EXPECT_TRUE(source.lookup(QStringLiteral("root")));
    // Blanks around a name are ignored, while an empty name finds nothing.
    EXPECT_TRUE(source.lookup(QStringLiteral(" root ")));
    EXPECT_FALSE(source.lookup(QStringLiteral("kein-solcher-benutzer-4711")));
    EXPECT_FALSE(source.lookup(QString()));
}

TEST(FakeDirectoryUserSource, ReportsItsErrorAndKeepsTheAccountsBeforeIt)
{
    FakeDirectoryUserSource source({{QStringLiteral("MEIER"), QStringLiteral("Karl Meier")},
                                    {QStringLiteral("AB12"), QStringLiteral("Heinz Meis")},
                                    {QStringLiteral("SVC01"), QString()}});
    // With the error set at 2, MEIER and AB12 are delivered and SVC01 is not.
    source.setError(2, QStringLiteral("Der Server ist nicht erreichbar."));
    QString error;
    const auto accounts = readAll(source, &error);
    EXPECT_EQ(error, QStringLiteral("Der Server ist nicht erreichbar."));
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[1].fullName, QStringLiteral("Heinz Meis"));
    // An enumeration that ends in an error still counts as finished.
    EXPECT_EQ(source.finishedEnumerations(), 1);
}

TEST(KLLookupWindowsAccount, AsksTheInstalledSourceWithoutRegardToCase)
{
    ScopedDirectoryUserSource scoped(std::make_shared<FakeDirectoryUserSource>(
        std::vector<TKLDirectoryAccount>{{QStringLiteral("MEIER"), QStringLiteral("Karl Meier")}}));
    EXPECT_EQ(KLLookupWindowsAccount(QString(), QStringLiteral("meier")), 0);
    EXPECT_EQ(KLLookupWindowsAccount(QString(), QStringLiteral("MUELLER")), KLErrorNoneMapped);
}
