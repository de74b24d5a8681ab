#include "kl_toolbarvisibility.h"

#include "fakevisibilityuser.h"
#include "kl_iconlists.h"
#include "kl_widgettest.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using kl::test::FakeUser;

namespace {

// A signed-in user with a settings store of his own.
class ToolbarVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");
        KLSetCurrentUser(user);
    }
    void TearDown() override { KLClearCurrentUser(); }

    // A toolbar for the kind of list, created as when its window appears.
    std::unique_ptr<TqvKLToolbarVisibility> toolbar(const FakeUser &user, TqvKLObjectType type,
                                                    const QString &settingsGuid = QString())
    {
        auto tb = std::make_unique<TqvKLToolbarVisibility>(nullptr, user.env());
        tb->SetObjectType(type);
        tb->SetSettingsGUID(settingsGuid);
        tb->Create();
        return tb;
    }

    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    const QString section = QStringLiteral("{0F0F0000-0000-4000-8000-000000000009}");
};

FakeUser boss(TqvKLObjectType type)
{
    FakeUser u;
    u.rights = {KLVisibilityRightsOf(type).all};
    return u;
}

} // namespace

TEST_F(ToolbarVisibilityTest, TimesToolbarShowsItsCaptionsAndHints)
{
    const FakeUser user = boss(klotTimes);
    auto tb = toolbar(user, klotTimes);
    QToolButton *all = tb->Button(kltbAll);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->objectName(), QStringLiteral("btnShowProjectsAll_"));
    EXPECT_EQ(all->text(), QStringLiteral("Alle Zeiten"));
    EXPECT_EQ(all->toolTip(), QStringLiteral("Zeigt alle Datensätze des Unternehmens an"));
    EXPECT_EQ(tb->Button(kltbOwn)->text(), QStringLiteral("Eigene Zeiten"));
    EXPECT_FALSE(tb->isHidden());
    // Own and All are offered; without a stored mode and workgroup mode it is All.
    EXPECT_EQ(tb->VisibilityMode(), klvmAll);
    EXPECT_TRUE(all->isChecked());
}

TEST_F(ToolbarVisibilityTest, SingleUserHidesTheToolbarAndReadsAll)
{
    FakeUser user = boss(klotTimes);
    user.singleUser = true;
    auto tb = toolbar(user, klotTimes, section);
    EXPECT_TRUE(tb->isHidden());
    EXPECT_FALSE(tb->CheckIsVisible(false));
    tb->SetVisibilityMode(klvmOwn);
    EXPECT_EQ(tb->VisibilityMode(), klvmAll);
}

TEST_F(ToolbarVisibilityTest, ClientsShowingAllNameTheMode)
{
    const FakeUser user = boss(klotClients);
    auto tb = toolbar(user, klotClients);
    tb->SetVisibilityMode(klvmAll);
    EXPECT_EQ(tb->VisibilityModeText(), QStringLiteral("Alle Kunden"));
    tb->SetVisibilityMode(klvmOwn);
    EXPECT_EQ(tb->VisibilityModeText(), QStringLiteral("Zugeordnete Kunden"));
}

TEST_F(ToolbarVisibilityTest, ModeIsKeptPerUserAndSection)
{
    FakeUser user = boss(klotTodo);
    user.workgroupMode = true;
    user.rights.insert(KLVisibilityRightsOf(klotTodo).workgroup);
    {
        auto tb = toolbar(user, klotTodo, section);
        // Nothing stored: the first offered mode, Own.
        EXPECT_EQ(tb->VisibilityMode(), klvmOwn);
        tb->SetVisibilityMode(klvmWorkgroup);
    }
    EXPECT_EQ(store.ReadUserParam(section, QStringLiteral("visibilitymode"), TVariant(-1)).toInt(), int(klvmWorkgroup));
    auto again = toolbar(user, klotTodo, section);
    EXPECT_EQ(again->VisibilityMode(), klvmWorkgroup);
    EXPECT_TRUE(again->Button(kltbWorkgroup)->isChecked());

    // A stored value that is no mode reads as the default.
    store.WriteUserParam(section, QStringLiteral("visibilitymode"), TVariant(QStringLiteral("alle")));
    EXPECT_EQ(toolbar(user, klotTodo, section)->VisibilityMode(), klvmOwn);
}

TEST_F(ToolbarVisibilityTest, ClicksChangeTheModeOnlyWithAHandler)
{
    FakeUser user = boss(klotProjectItem);
    auto tb = toolbar(user, klotProjectItem);
    tb->SetVisibilityMode(klvmOwn);
    tb->Button(kltbAll)->click();
    EXPECT_TRUE(tb->Button(kltbAll)->isChecked());
    EXPECT_EQ(tb->VisibilityMode(), klvmOwn);

    int clicks = 0;
    tb->OnButtonClick = [&](QObject *sender) {
        EXPECT_EQ(sender, tb.get());
        ++clicks;
    };
    tb->Button(kltbOwn)->click();
    tb->Button(kltbAll)->click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(tb->VisibilityMode(), klvmAll);
}

TEST_F(ToolbarVisibilityTest, ProjectsWithoutAssignmentsLoseOwn)
{
    FakeUser user = boss(klotProject);
    user.projectAssignments = false;
    store.WriteUserParam(section, QStringLiteral("visibilitymode"), TVariant(int(klvmOwn)));
    auto tb = std::make_unique<TqvKLToolbarVisibility>(nullptr, user.env());
    tb->SetObjectType(klotProject);
    tb->SetShowButtons({kltbOwn, kltbWorkgroup, kltbAll});
    tb->SetSettingsGUID(section);
    tb->Create();
    EXPECT_EQ(tb->ShowButtons(), (TqvKLShowVisibilityButtons{kltbWorkgroup, kltbAll}));
    EXPECT_FALSE(tb->Button(kltbOwn)->isVisibleTo(tb.get()));
    EXPECT_EQ(tb->VisibilityMode(), klvmAll);
}

TEST_F(ToolbarVisibilityTest, BlankSettingsGuidBecomesANewGuid)
{
    const FakeUser user;
    TqvKLToolbarVisibility tb(nullptr, user.env());
    tb.SetSettingsGUID(QStringLiteral(" "));
    EXPECT_EQ(tb.SettingsGUID().size(), 38);
    EXPECT_TRUE(tb.SettingsGUID().startsWith(QLatin1Char('{')));
    tb.SetSettingsGUID(QString());
    EXPECT_TRUE(tb.SettingsGUID().isEmpty());
    tb.SetSettingsGUID(QStringLiteral("abc"));
    EXPECT_EQ(tb.SettingsGUID(), QStringLiteral("abc"));
}

TEST_F(ToolbarVisibilityTest, Screenshot)
{
    CreateIconModules(KLCurrentGuiMode());
    FakeUser user = boss(klotTimes);
    user.workgroupMode = true;
    user.leadsWorkgroup = true;
    user.leadsProject = true;
    user.worktime = true;
    user.rights.insert(KLVisibilityRightsOf(klotTimes).workgroup);
    user.rights.insert(KLVisibilityRightsOf(klotTimes).inChargeOfProject);
    user.rights.insert(KLVisibilityRightsOf(klotTimes).inChargeOfWorkgroupUsers);
    QWidget window;
    window.resize(1000, 40);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tb = new TqvKLToolbarVisibility(&window, user.env());
    tb->SetObjectType(klotTimes);
    layout->addWidget(tb);
    layout->addStretch();
    QCursor::setPos(2000, 2000);   // no button under the mouse
    window.show();
    tb->SetVisibilityMode(klvmWorkgroup);
    // The toolbar lays its buttons out on the pending layout request.
    QApplication::processEvents();
    EXPECT_FALSE(tb->isHidden());
    EXPECT_TRUE(tb->Button(kltbInChargeOfWorkgroup)->isVisibleTo(tb));
    EXPECT_FALSE(tb->Button(kltbInChargeOfEmployee)->isVisibleTo(tb));   // supervises nobody
    EXPECT_TRUE(tb->Button(kltbWorkgroup)->isChecked());
    EXPECT_FALSE(tb->Button(kltbOwn)->isChecked());
    test::saveScreenshot(window, QStringLiteral("toolbarvisibility_times"));
}
