// The registry of the client dialog's page lists: a page has a list once a
// factory is registered under it, an empty factory counts as none, a page
// outside the dialog takes nothing, and "Kontingente" takes the notes'
// factory until it has one of its own.

#include "kl_clientpagetrees.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// A factory (the registry never calls it).
TKLClientPageTree someList()
{
    return {[](QWidget *) -> QWidget * { return nullptr; }, {}, {}, {}};
}

TEST(ClientPageTrees, APageHasAListOnceAFactoryIsRegistered)
{
    const ScopedKLClientPageTrees saved;
    KLClientPageTrees() = TKLClientPageTrees();
    TKLClientPageTrees &trees = KLClientPageTrees();
    EXPECT_EQ(trees.Registered(), 0u);
    EXPECT_EQ(trees.Tree(klcpInvoices), nullptr);

    trees.Register(klcpInvoices, someList());
    trees.Register(klcpQuotes, {});                            // empty: none
    trees.Register(TKLClientDialogPage(klcpPageCount), someList());
    trees.Register(TKLClientDialogPage(-1), someList());
    EXPECT_NE(trees.Tree(klcpInvoices), nullptr);
    EXPECT_EQ(trees.Tree(klcpQuotes), nullptr);
    EXPECT_EQ(trees.Tree(TKLClientDialogPage(klcpPageCount)), nullptr);
    EXPECT_EQ(trees.Registered(), 1u << klcpInvoices);

    // the contingents follow the notes
    EXPECT_EQ(trees.Tree(klcpContingents), nullptr);
    trees.Register(klcpNotes, someList());
    EXPECT_EQ(trees.Tree(klcpContingents), trees.Tree(klcpNotes));
    EXPECT_EQ(trees.Registered(), (1u << klcpInvoices) | (1u << klcpNotes) | (1u << klcpContingents));
    trees.Register(klcpContingents, someList());
    EXPECT_NE(trees.Tree(klcpContingents), trees.Tree(klcpNotes));

    trees.Unregister(klcpNotes);
    trees.Unregister(klcpInvoices);
    EXPECT_EQ(trees.Registered(), 1u << klcpContingents);
}

TEST(ClientPageTrees, TheScopeRestoresTheFactories)
{
    KLClientPageTrees() = TKLClientPageTrees();
    KLClientPageTrees().Register(klcpTimes, someList());
    {
        const ScopedKLClientPageTrees saved;
        KLClientPageTrees().Unregister(klcpTimes);
        KLClientPageTrees().Register(klcpTodos, someList());
    }
    EXPECT_EQ(KLClientPageTrees().Registered(), 1u << klcpTimes);
    KLClientPageTrees() = TKLClientPageTrees();
}

} // namespace
} // namespace kl::test
