// The reminder and security-level buttons as the user meets them: the lines
// and hint of their drop-downs, a choice in the list, a read-only button that
// opens nothing, and the lock of a record above the user's level.
#include "kl_reminderbutton.h"
#include "kl_securitybutton.h"

#include "datefunc.h"
#include "klcurrentuser.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The menu item of the drop-down line (from 1), after the menu was filled.
TqvMenuItem *line(TqvCustomButton &button, int number)
{
    const QList<QAction *> actions = button.InternalMenu()->actions();
    return number >= 1 && number <= actions.size() ? static_cast<TqvMenuItem *>(actions[number - 1]) : nullptr;
}

void press(QWidget &button)
{
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &down);
}

// The buttons with their list's click open to the test.
struct ReminderProbe : TqvKLButtonReminder {
    using TqvKLButtonReminder::DoPopupClick;
};
struct SecurityProbe : TqvKLButtonSecuritylevel {
    using TqvKLButtonSecuritylevel::DoPopupClick;
};

class SignedIn {
public:
    SignedIn(int level, bool admin)
    {
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");
        user.securityLevel = level;
        user.isAdmin = admin;
        KLSetCurrentUser(user);
    }
    ~SignedIn() { KLClearCurrentUser(); }
};

} // namespace

// ---- reminder

TEST(ReminderButton, AnActiveReminderListsItsLeadTimeTickedAndTellsItInTheHint)
{
    TqvKLButtonReminder button;
    button.setActive(true);
    button.setLeadtime(MinutesToDateTime(30));
    button.FillInternalMenu();

    const QStringList lines = button.DropDownItems();
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("< keine >;-1;1;-1;0"));
    EXPECT_EQ(lines[1], QStringLiteral("-"));
    EXPECT_EQ(lines[5], QStringLiteral("30 Minuten vorher;30;1;-1;1"));
    EXPECT_EQ(lines[9], QStringLiteral("2 Tage vorher;2880;1;-1;0"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Erinnerung\r\n30 Minuten vorher"));
    ASSERT_NE(line(button, 2), nullptr);
    EXPECT_TRUE(line(button, 2)->isSeparator());
    EXPECT_TRUE(line(button, 6)->isChecked());
    EXPECT_EQ(line(button, 6)->text(), QStringLiteral("30 Minuten vorher"));
    EXPECT_EQ(button.size(), QSize(36, 21));
}

TEST(ReminderButton, AChoiceChangesStateHintAndCaptionAndFiresOnClick)
{
    TqvKLButtonReminder button;
    button.setShowCaption(true);
    EXPECT_EQ(button.text(), QStringLiteral("Aus"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Keine Erinnerung"));
    const QImage off = button.icon().pixmap(16, 16).toImage();
    int clicks = 0;
    button.OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    };

    button.FillInternalMenu();
    line(button, 9)->trigger();   // 1 day
    EXPECT_TRUE(button.active());
    EXPECT_EQ(DateTimeToMinutes(button.leadtime()), 1440);
    EXPECT_EQ(button.text(), QStringLiteral("An"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Erinnerung\r\n1 Tage vorher"));
    EXPECT_NE(button.icon().pixmap(16, 16).toImage(), off);
    EXPECT_TRUE(button.IsModified());

    button.FillInternalMenu();
    line(button, 3)->trigger();   // exact due time
    EXPECT_TRUE(button.active());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Erinnerung\r\nExakter Zeitpunkt"));

    // "< keine >" switches it off again: back to the state last loaded.
    button.FillInternalMenu();
    line(button, 1)->trigger();
    EXPECT_FALSE(button.active());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Keine Erinnerung"));
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(button.IsModified());
}

TEST(ReminderButton, AChoiceThatIsNoNumberGivesNoReminder)
{
    ReminderProbe button;
    button.setActive(true);
    button.setLeadtime(MinutesToDateTime(30));
    TqvMenuItem item;
    item.setText(QStringLiteral("Unsinn"));
    item.setToolTip(QStringLiteral("bald"));
    button.DoPopupClick(&item);
    EXPECT_FALSE(button.active());
    EXPECT_EQ(button.leadtime(), 0.0);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Keine Erinnerung"));
}

TEST(ReminderButton, TheBellIsDrawnOnAndOffInEveryGuiMode)
{
    for (int mode = 0; mode < 3; ++mode) {
        const QImage on = KLDrawReminderBell(true, mode, 16);
        const QImage off = KLDrawReminderBell(false, mode, 16);
        EXPECT_EQ(on.size(), QSize(16, 16));
        EXPECT_NE(on, off) << mode;
        EXPECT_EQ(on.pixelColor(0, 0).alpha(), 0) << mode;   // transparent corner
        EXPECT_GT(on.pixelColor(8, 8).alpha(), 0) << mode;   // the bell's body
    }
    EXPECT_NE(KLDrawReminderBell(true, 0), KLDrawReminderBell(true, 2));
}

// ---- security level

TEST(SecurityButton, ALevelTwoUserWithLevelOneSetSeesThreeLevels)
{
    SignedIn user(2, false);
    TqvKLButtonSecuritylevel button;
    button.SetSecuritylevel(1);
    button.FillInternalMenu();
    EXPECT_EQ(button.DropDownItems(), (QStringList{QStringLiteral("keine;0;1;0;0"), QStringLiteral("Niedrig;1;0;1;1"),
                                                   QStringLiteral("Mittel;2;1;2;0")}));
    EXPECT_FALSE(line(button, 2)->isEnabled());
    EXPECT_TRUE(line(button, 2)->isChecked());
    EXPECT_EQ(button.text(), QStringLiteral("Niedrig"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Sicherheitsstufe: Niedrig"));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.size(), QSize(90, 25));

    int changes = 0;
    button.OnChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &button);
        ++changes;
    };
    line(button, 3)->trigger();
    EXPECT_EQ(button.Securitylevel(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(SecurityButton, AnAdministratorSeesAllSixLevelsAndIsNeverDisabled)
{
    SignedIn admin(0, true);
    TqvKLButtonSecuritylevel button;
    button.SetSecuritylevel(5);
    button.FillInternalMenu();
    EXPECT_EQ(button.DropDownItems().size(), 6);
    EXPECT_EQ(button.DropDownItems().last(), QStringLiteral("Streng vertr.;5;0;5;1"));
    EXPECT_TRUE(button.isEnabled());
}

TEST(SecurityButton, ALevelAboveTheUsersDisablesTheButtonForGood)
{
    SignedIn user(3, false);
    TqvKLButtonSecuritylevel button;
    button.SetSecuritylevel(3);
    EXPECT_TRUE(button.isEnabled());
    button.SetSecuritylevel(4);
    EXPECT_FALSE(button.isEnabled());
    button.SetSecuritylevel(1);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.Securitylevel(), 1);
}

TEST(SecurityButton, AReadOnlyButtonOpensNoListAndFiresNothing)
{
    SignedIn user(5, false);
    TqvKLButtonSecuritylevel button;
    button.ReadOnly = true;
    int changes = 0;
    button.OnChange = [&](QObject *) { ++changes; };
    button.show();
    press(button);
    EXPECT_FALSE(button.InternalMenu()->isVisible());
    EXPECT_TRUE(button.InternalMenu()->actions().isEmpty());
    EXPECT_EQ(changes, 0);

    // Not read-only, the same press opens the list.
    button.ReadOnly = false;
    press(button);
    EXPECT_TRUE(button.InternalMenu()->isVisible());
    EXPECT_EQ(button.InternalMenu()->actions().size(), 6);
    button.InternalMenu()->close();
    EXPECT_EQ(changes, 0);
}

TEST(SecurityButton, AValueThatIsNoNumberSelectsLevelZero)
{
    SignedIn user(2, false);
    SecurityProbe button;
    button.SetSecuritylevel(2);
    int changes = 0;
    button.OnChange = [&](QObject *) { ++changes; };
    TqvMenuItem item;
    item.setText(QStringLiteral("Unsinn"));
    item.setToolTip(QStringLiteral("hoch"));
    button.DoPopupClick(&item);
    EXPECT_EQ(button.Securitylevel(), 0);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Sicherheitsstufe: keine"));
    EXPECT_EQ(button.text(), QStringLiteral("keine"));
    EXPECT_EQ(changes, 1);
}
