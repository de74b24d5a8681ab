// The rights-group view of kl-viewhost on every test server, for the user the
// host's own sign-in signed in: the sign-in reads the installation's module
// switches, so every category of the rights catalogue shows with its rights.

#include "../../worktime/wtentry_testdb.h"

#include "guidtext.h"
#include "rightlists.h"
#include "rightsgroups.h"
#include "sysconfiguration.h"
#include "usergrouprules.h"
#include "usergrouptree.h"
#include "userrights.h"
#include "viewhost_signin.h"
#include "viewhost_usergroups.h"

#include <QMap>
#include <QSet>

using namespace kl;
using namespace kl::test;

namespace {

class ViewhostUsergroupsDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Nothing of the fixture's own session is left, as in a program that
        // has just started: no module switches read, no lists of the rights
        // check, nobody signed in.
        KLClearCurrentUser();
        noLists = std::make_unique<ScopedRightListProvider>(TKLRightListProvider{});
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->SetModuleActiveWorktimes(false);
        sys->SetModuleActiveProjecttimes(false);
        QString message;
        ASSERT_EQ(viewhost::SignInUser(main, QString(), std::nullopt, &message), viewhost::SignInResult::SignedIn)
            << message.toStdString();
    }
    void TearDown() override
    {
        noLists.reset();
        WTEntryDb::TearDown();
    }

    static std::string sorted(const QSet<QString> &keys)
    {
        QStringList list(keys.cbegin(), keys.cend());
        list.sort();
        return list.join(u' ').toStdString();
    }

    std::unique_ptr<ScopedRightListProvider> noLists;
};

// "Alle Rechte", grouped by category, holds every category of the catalogue
// but the hidden one, under its caption, with its live rights that the
// installation's modules offer.
TEST_F(ViewhostUsergroupsDb, TheRightsGroupViewListsEveryCategoryOfTheCatalogueWithItsRights)
{
    viewhost::TViewhostView view = viewhost::CreateUsergroupsView({});
    ASSERT_TRUE(view.window && view.start);
    QString failure;
    bool ready = false;
    view.start([&] { ready = true; }, [&](const QString &message) { failure = message; });
    ASSERT_TRUE(ready) << failure.toStdString();
    auto *tree = view.window->findChild<TqvKLTreeUsergroups *>();
    ASSERT_NE(tree, nullptr);

    // The catalogue's live rights by category, as far as the installation's
    // module switches (read by the sign-in) offer them.
    const TUsergroupModuleEnv modules = UsergroupModuleEnv(KLSysConfiguration());
    EXPECT_TRUE(modules.worktime && modules.projecttime);
    QMap<int, QSet<QString>> catalogue;
    QSet<int> categories;
    const auto q = KLDBOpenSQL(QStringLiteral("select rightsgroup, right_nr from rights where storniert is null"),
                               false, main);
    for (q->First(); !q->Eof(); q->Next()) {
        const int category = q->Fields(0).AsInteger();
        const QString key = KLGuidKeyUpper(q->Fields(1).AsString().trimmed());
        if (category == kUsergroupHiddenCategory)
            continue;
        categories.insert(category);
        if (UsergroupIsRightAvailableForModules(key, modules))
            catalogue[category].insert(key);
    }
    ASSERT_GE(categories.size(), 38);
    EXPECT_EQ(catalogue.size(), categories.size()) << "a new database offers a right of every category";

    const PUsergroupRec all = tree->FindByNr(QString(kUsergroupAllRights));
    ASSERT_NE(all, nullptr);
    QMap<int, QSet<QString>> shown;
    QMap<int, QString> captions;
    for (PVirtualNode category = tree->GetFirstChild(all->node); category; category = tree->GetNextSibling(category)) {
        const PUsergroupRec crec = TqvKLTreeUsergroups::Rec(category);
        ASSERT_EQ(crec->nodetype, ntugRightsgroup);
        captions[crec->rightsgroup] = tree->NodeText(category, ugcolName);
        for (PVirtualNode r = tree->GetFirstChild(category); r; r = tree->GetNextSibling(r))
            shown[crec->rightsgroup].insert(KLGuidKeyUpper(TqvKLTreeUsergroups::Rec(r)->right_nr));
    }
    EXPECT_EQ(shown.keys(), catalogue.keys());
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        EXPECT_EQ(sorted(shown.value(it.key())), sorted(it.value())) << "category " << it.key();
        EXPECT_EQ(captions.value(it.key()), KLGetRightsGroupText(it.key())) << "category " << it.key();
    }
    EXPECT_EQ(shown.value(39).size(), 5) << "Stempelkarten";
    EXPECT_EQ(captions.value(39), QStringLiteral("Stempelkarten"));
}

} // namespace
