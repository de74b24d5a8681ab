// The progress question window: the target's colour, what OK writes, and the
// skip with the query switched off for all projects.
#include "kl_checkprojectprogress.h"

#include "configuration.h"
#include "kl_modalinput.h"
#include "klcurrentuser.h"

#include "../../model/timeentries_testkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class CheckProjectProgressDbTest : public TimeEntriesDbTest {
protected:
    void SetUp() override
    {
        TimeEntriesDbTest::SetUp();
        // A skip or a failed assertion in the base SetUp only leaves that function, so this one
        // has to look for both before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        createLevelTables({QStringLiteral("projecttypes"), QStringLiteral("projectprogress"),
                           QStringLiteral("notes"), QStringLiteral("reminders"), QStringLiteral("workgroups"),
                           QStringLiteral("workgroupprojects"), QStringLiteral("documentprojects")});
        ASSERT_NE(KLConfiguration(), nullptr);
        // The flag sits in the shared configuration object and one test switches it off, so it is
        // set before each test and again in TearDown.
        KLConfiguration()->ProgressReminder = true;
        KLSetSingleUser(true);
        // 200 of 240 is 83.3 percent, which fits the 83% the window shows as its target.
        addProject(P, QStringLiteral("Umbau"), 200, 0, 240);
        exec(QStringLiteral("update projects set progress = 50, progressmode = 1 where project_nr = ?"), {P});
    }
    void TearDown() override
    {
        KLSetSingleUser(false);
        // TearDown also runs after a skipped or failed SetUp, so the configuration may be null
        // here.
        if (KLConfiguration())
            KLConfiguration()->ProgressReminder = true;
        TimeEntriesDbTest::TearDown();
    }
    // Joins the stored percentage and mode, so the starting row reads 50/1 and one comparison
    // covers both columns.
    QString progressRow()
    {
        return text(QStringLiteral("select progress from projects where project_nr = :k"), {{"k", P}}) + u'/' +
               text(QStringLiteral("select progressmode from projects where project_nr = :k"), {{"k", P}});
    }
    static QColor targetColour(QWidget *dialog)
    {
        return child<QLabel>(dialog, "lbProzentSoll")->palette().color(QPalette::WindowText);
    }
    const QString P = testKey(1);
};

TEST_F(CheckProjectProgressDbTest, OkWithANewPercentageWritesItAndTheMode)
{
    QString target;
    QColor at80, at83;
    bool visible = false;
    // ShowCheckProjectProgress does not return while its window is open, so the steps are handed
    // over first and leave their results in locals that are checked afterwards.
    whenShown([&](QWidget *dialog) {
        target = child<QLabel>(dialog, "lbProzentSoll")->text();
        visible = child<QCheckBox>(dialog, "chkbxProgressReminder")->isVisibleTo(dialog);
        auto *percent = child<QSpinBox>(dialog, "udProgress");
        // 83 meets the target and turns it dark green, 80 falls short and turns it red. 80 comes
        // last because OK writes the value left in the box.
        percent->setValue(83);
        at83 = targetColour(dialog);
        percent->setValue(80);
        at80 = targetColour(dialog);
        child<QComboBox>(dialog, "cbFortschritt")->setEnabled(true);
        child<QComboBox>(dialog, "cbFortschritt")->setCurrentIndex(2);
        click(dialog, "btnOk");
    });
    EXPECT_TRUE(ShowCheckProjectProgress(nullptr, P));
    EXPECT_EQ(target, QStringLiteral("83%"));
    EXPECT_EQ(at80, QColor(Qt::red));
    EXPECT_EQ(at83, QColor(Qt::darkGreen));
    EXPECT_TRUE(visible);   // single-user installation
    EXPECT_EQ(progressRow(), QStringLiteral("80/2"));
    EXPECT_TRUE(KLConfiguration()->ProgressReminder);
}

TEST_F(CheckProjectProgressDbTest, OkWithTheSamePercentageWritesNothing)
{
    whenShown([&](QWidget *dialog) {
        child<QSpinBox>(dialog, "udProgress")->setValue(50);
        // Index 0 differs from the stored mode 1, so an unchanged 50/1 shows that the mode is not
        // written either when the percentage stays the same.
        child<QComboBox>(dialog, "cbFortschritt")->setCurrentIndex(0);
        click(dialog, "btnOk");
    });
    EXPECT_TRUE(ShowCheckProjectProgress(nullptr, P));
    EXPECT_EQ(progressRow(), QStringLiteral("50/1"));
}

TEST_F(CheckProjectProgressDbTest, SkippingWithTheBoxTickedSwitchesTheQueryOff)
{
    whenShown([&](QWidget *dialog) {
        child<QSpinBox>(dialog, "udProgress")->setValue(90);
        child<QCheckBox>(dialog, "chkbxProgressReminder")->setChecked(true);
        click(dialog, "btnCancel");
    });
    EXPECT_FALSE(ShowCheckProjectProgress(nullptr, P));
    EXPECT_FALSE(KLConfiguration()->ProgressReminder);
    EXPECT_EQ(progressRow(), QStringLiteral("50/1"));
}

TEST_F(CheckProjectProgressDbTest, NoWindowForAKeyThatCannotBeRead)
{
    // An empty key, the none key, a key without a project row, and a text with quotes that has to
    // be compared as one plain value.
    for (const QString &key : {QString(), kNoneKey, testKey(2), QStringLiteral("x' or '1'='1")}) {
        EXPECT_FALSE(ShowCheckProjectProgress(nullptr, key)) << str(key);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
