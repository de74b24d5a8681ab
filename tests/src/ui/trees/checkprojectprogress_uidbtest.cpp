// The progress question window: the target's colour, what OK writes, and the
// skip with the query switched off for all projects.
#include "kl_checkprojectprogress.h"

#include "kl_modalinput.h"
#include "klcurrentuser.h"

#include "../../model/projectprogress_testkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The key P, the project row behind it and progressRow come from the base class; this class adds
// only the single-user switch and the colour lookup.
class CheckProjectProgressDbTest : public ProjectProgressTestBase {
protected:
    void SetUp() override
    {
        ProjectProgressTestBase::SetUp();
        // The tick box for switching the query off is expected to be visible in this mode.
        // TearDown takes the mode back before the base class cleans up.
        KLSetSingleUser(true);
    }
    void TearDown() override
    {
        KLSetSingleUser(false);
        ProjectProgressTestBase::TearDown();
    }
    // Reads the colour from the label's palette, which is where the window has to set it for these
    // tests to see it.
    static QColor targetColour(QWidget *dialog)
    {
        return child<QLabel>(dialog, "lbProzentSoll")->palette().color(QPalette::WindowText);
    }
};

TEST_F(CheckProjectProgressDbTest, OkWithANewPercentageWritesItAndTheMode)
{
    QString target;
    QColor at80, at83;
    bool visible = false;
    whenShown([&](QWidget *dialog) {
        target = child<QLabel>(dialog, "lbProzentSoll")->text();
        visible = child<QCheckBox>(dialog, "chkbxProgressReminder")->isVisibleTo(dialog);
        auto *percent = child<QSpinBox>(dialog, "udProgress");
        // The colour has to follow each change of the spin box at once, so it is read after both
        // values and before OK closes the window.
        percent->setValue(83);
        at83 = targetColour(dialog);
        percent->setValue(80);
        at80 = targetColour(dialog);
        child<QComboBox>(dialog, "cbFortschritt")->setEnabled(true);
        // The index chosen here is the number that ends up in progressmode, hence 80/2 below.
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
        // A write would turn the row into 50/0.
        child<QComboBox>(dialog, "cbFortschritt")->setCurrentIndex(0);
        click(dialog, "btnOk");
    });
    EXPECT_TRUE(ShowCheckProjectProgress(nullptr, P));
    EXPECT_EQ(progressRow(), QStringLiteral("50/1"));
}

TEST_F(CheckProjectProgressDbTest, SkippingWithTheBoxTickedSwitchesTheQueryOff)
{
    whenShown([&](QWidget *dialog) {
        // 90 must not reach the row: leaving by Cancel stores the reminder flag but drops the
        // percentage.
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
    for (const QString &key : {QString(), kNoneKey, testKey(2), QStringLiteral("x' or '1'='1")}) {
        // No steps are registered with whenShown here, so nothing would close a window that opened
        // by mistake.
        EXPECT_FALSE(ShowCheckProjectProgress(nullptr, key)) << str(key);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
