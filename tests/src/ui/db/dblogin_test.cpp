// The database login dialog without a server: its buttons and what may be typed.

#include "kl_dblogin.h"
#include "kl_inputevents.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Sends one key event per QChar with key code 0, so the text of the event alone tells what was
// typed. setText would bypass the key handling that drops characters. A character outside the
// basic plane would arrive as two halves.
void typeText(QWidget *target, const QString &text)
{
    for (QChar c : text)
        keyClick(target, 0, Qt::NoModifier, QString(c));
}

} // namespace

// The password is filled first to show that it does not enable OK by itself. One character in the
// user name is enough, and clearing the name disables OK again although the password is still
// there.
TEST(DbLoginDialog, OkOnlyWithAUserName)
{
    TfrmKLDBLogin dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datenbank-Login"));
    EXPECT_EQ(dialog.size(), QSize(404, 273));
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Password);
    dialog.edPassword->setText(QStringLiteral("geheim"));
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    dialog.edBenutzer->setText(QStringLiteral("k"));
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    dialog.edBenutzer->clear();
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    EXPECT_TRUE(dialog.edPassword->isEnabled());
    // The profile choice shows only with more than one profile, and never takes input.
    EXPECT_FALSE(dialog.paDatabase->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.cbDatabase->isEnabled());
}

TEST(DbLoginDialog, CharactersNotAllowedInALoginNameAreSwallowed)
{
    struct Case {
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("kl,user"), QStringLiteral("kluser")},
        {QStringLiteral("a;b:c'd\"e!f#g"), QStringLiteral("abcdefg")},
        {QStringLiteral("Max Müller+1-2.3/4@5\\6_7"), QStringLiteral("Max Müller+1-2.3/4@5\\6_7")},
        {QStringLiteral(","), QString()},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so no text is carried over from the one before.
        TfrmKLDBLogin dialog(nullptr);
        typeText(dialog.edBenutzer, c.typed);
        EXPECT_EQ(dialog.edBenutzer->text(), c.kept) << c.typed.toStdString();
        // The lone comma leaves the field empty, so OK has to stay disabled although a key was
        // pressed.
        EXPECT_EQ(dialog.btnOk->isEnabled(), !c.kept.isEmpty());
    }
}
