// The employee dialog's entry and form: what it refuses to open, and the form
// showing a user, marking a change and saving it, and the titles and e-mail
// addresses typed last offered first, on every test server.
#include "useredit_dbfixture.h"

#include "useredit.h"
#include "usereditentry.h"

#include "kl_inputevents.h"
#include "kl_mrucombobox.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace kl;
using namespace kl::test;

namespace {

TEST_F(UserEditDb, TheDialogOpensNothingWithoutTheViewRightForTheNoneKeyOrUnderAnonymisation)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    signInWith(kEditAnna, QStringLiteral("ANNA"), {});
    EXPECT_FALSE(ShowUserEdit(nullptr, kEditMeier));
    EXPECT_TRUE(notifier->messages.isEmpty());

    signInAdmin();
    EXPECT_FALSE(ShowUserEdit(nullptr, QStringLiteral("{11111111-1111-1111-1111-111111111111}")));
    EXPECT_FALSE(ShowUserEdit(nullptr, QStringLiteral("MEIER' or 1=1")));
    EXPECT_TRUE(notifier->messages.isEmpty());

    signInWith(kEditAnna, QStringLiteral("ANNA"), {QString(kUserRightView), QString(kRightAnonymizeUsers)});
    for (const QString &key : {kEditMeier, QString()}) {
        notifier->messages.clear();
        EXPECT_FALSE(ShowUserEdit(nullptr, key));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Durch die Mitarbeiteranonymisierung im Rechtesystem haben "
                                                             "Sie keine Rechte den Mitarbeiterdialog zu öffnen."));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoShield"));
    }
}

TEST_F(UserEditDb, TheFormShowsTheUserMarksAChangeAndSavesIt)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    exec(QStringLiteral("update users set email = 'max@example.de', hoursday = 8, hoursdayplan = 7, daysweek = 5, "
                        "billingunit = 60, securitylevel = 3, accessmode = -1 where user_nr = ?"),
         {kEditMeier});
    // a member of a rights group (without one the save stops on that page)
    exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
         {testKey(91), kEditMeier, kDefaultGroup});
    TFrmUserEdit form(nullptr);
    ASSERT_TRUE(form.LoadUser(kEditMeier));
    form.DisplayData();
    form.NoEvents = false;
    form.UpdateControls();
    EXPECT_EQ(form.edLoginname->text(), QStringLiteral("MEIER"));
    EXPECT_EQ(form.edLastname->text(), QStringLiteral("Meier"));
    EXPECT_EQ(form.edPersnr->text(), QStringLiteral("7"));
    EXPECT_EQ(form.edEmail->text(), QStringLiteral("max@example.de"));
    EXPECT_EQ(form.edPW1->text(), QStringLiteral("********"));
    EXPECT_EQ(form.User().ToJSONString().toStdString(), form.User().UnmodifiedData.toStdString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mitarbeiterdaten"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    // The administrator edits another user: login name, admin box and login mode are open.
    EXPECT_TRUE(form.edLoginname->isEnabled());
    EXPECT_TRUE(form.chkbxAdmin->isEnabled());
    EXPECT_TRUE(form.cbLoginmode->isEnabled());

    form.edLastname->setText(QStringLiteral("Meier-Lang"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mitarbeiterdaten (*)"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    ASSERT_TRUE(form.SaveUser()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("lastname")), QStringLiteral("Meier-Lang"));

    // A failed check focuses its field and writes nothing.
    form.edLastname->setText(QString());
    EXPECT_FALSE(form.SaveUser());
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("lastname")), QStringLiteral("Meier-Lang"));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Bitte geben Sie einen Nachnamen ein."));
}

} // namespace

// The dialog fits a screen of 1024 x 768 (less its frame and a task bar) on
// every page; its pages scroll where they need more.
TEST_F(UserEditDb, TheTitleAndTheReportAddressTypedLastAreOfferedFirst)
{
    signInAdmin();
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    const auto typeInto = [](TqvKLMRUComboBox *combo, const QString &text) {
        combo->lineEdit()->clear();
        for (const QChar c : text)
            test::keyClick(combo->lineEdit(), 0, Qt::NoModifier, QString(c));
        test::keyClick(combo->lineEdit(), Qt::Key_Return);
    };
    {
        TFrmUserEdit form(nullptr);
        EXPECT_EQ(form.cbTitle->Remembered(),
                  (QStringList{QStringLiteral("Dr."), QStringLiteral("Prof."), QStringLiteral("Prof. Dr.")}));
        typeInto(form.cbTitle, QStringLiteral("Dipl.-Ing."));
        typeInto(form.cbEmailReports, QStringLiteral("berichte@example.de"));
    }
    TFrmUserEdit again(nullptr);
    QStringList titles;
    for (int i = 0; i < again.cbTitle->count(); ++i)
        titles << again.cbTitle->itemText(i);
    // the user's own list now (the presets are for users without one)
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.first(), QStringLiteral("Dipl.-Ing."));
    ASSERT_GE(again.cbEmailReports->count(), 1);
    EXPECT_EQ(again.cbEmailReports->itemText(0), QStringLiteral("berichte@example.de"));
    EXPECT_EQ(again.cbTitle->MaxItemCount(), 20);
    EXPECT_EQ(again.cbEmailReports->MaxItemCount(), 16);
}

TEST_F(UserEditDb, TheDialogShrinksToASmallScreen)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    TFrmUserEdit form(nullptr);
    ASSERT_TRUE(form.LoadUser(kEditMeier));
    form.DisplayData();
    form.show();
    for (int page = 0; page < form.pcUser->count(); ++page) {
        SCOPED_TRACE(form.pcUser->tabText(page).toStdString());
        form.pcUser->setCurrentIndex(page);
        expectFitsASmallScreen(form);
    }
    EXPECT_TRUE(form.rect().contains(QRect(form.btnOk->mapTo(&form, QPoint(0, 0)), form.btnOk->size())));
}
