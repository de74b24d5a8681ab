// The employee dialog's photo menu and its modules page on a database: the
// menu refused without "Mitarbeiter bearbeiten", its items following the
// photo, a loaded picture 400 pixels wide, a file that cannot be read keeping
// the photo, the delete question, the copy; the module boxes shown from the
// modules and the user's flags, a switch written at once, the sync memo.
#include "useredit_dbfixture.h"

#include "useredit.h"
#include "usermodulerules.h"

#include "syncclientrules.h"
#include "sysconfiguration.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// Runs the photo commands and the module switches on a loaded form that is never shown. SetUp
// stores a user, loads it and turns the handlers on by hand, so a test starts with an unchanged
// dialog and a disabled OK button; TearDown destroys the form before the base class cleans up. The
// crop step is a replaceable hook, which keeps a window from opening and lets a test decide the
// result. Sign-ins change while the form lives, so the rights have to be looked up when a command
// runs.
class UserEditPhotoDb : public UserEditDb {
protected:
    // The constructor runs before SetUp, so the additional table is already requested when the
    // base class prepares the test.
    UserEditPhotoDb() { needLevelTables({QStringLiteral("syncruns")}); }
    void SetUp() override
    {
        UserEditDb::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the code below would go on with a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        addUser(kEditMeier, QStringLiteral("MEIER"), 7);
        // values the form shows unchanged: it opens without a change
        exec(QStringLiteral("update users set hoursday = 8, hoursdayplan = 7, daysweek = 5, billingunit = 60, "
                            "securitylevel = 3, accessmode = -1 where user_nr = ?"),
             {kEditMeier});
        form = std::make_unique<TFrmUserEdit>(nullptr);
        ASSERT_TRUE(form->LoadUser(kEditMeier));
        form->DisplayData();
        // The form is not shown, so nothing else ends the quiet phase. Until NoEvents is off,
        // edits would not count as changes; UpdateControls then sets the buttons to match the
        // unchanged record.
        form->NoEvents = false;
        form->UpdateControls();
        // Counts the call and returns false, which leaves the loaded picture as it is. Capturing
        // this is sound because the fixture owns the form and outlives it.
        form->cropPicture = [this](QWidget *, QImage &) {
            ++crops;
            return false;
        };
    }
    void TearDown() override
    {
        // The form goes before the base class clears up beneath it. When SetUp returned early the
        // pointer is empty and reset() does nothing.
        form.reset();
        if (TSysConfiguration *sys = KLSysConfiguration()) {
            // The configuration object is not owned by the fixture, so a module left on would
            // still be on in the next test, and the modules test begins by expecting no box at
            // all.
            sys->ModuleActiveReporting = sys->ModuleActiveCTI = sys->ModuleActiveOutlook = false;
            sys->ModuleActiveSync = false;
        }
        UserEditDb::TearDown();
    }

    QString pictureFile(const QString &name, const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        // Saving under a name already used overwrites the file, as happens in the loop over
        // "p.jpg". A failed save is reported but the path is still returned.
        EXPECT_TRUE(picture.save(path, "JPEG"));
        return path;
    }
    bool itemsEnabled() const
    {
        return form->miPhotoDelete->isEnabled() && form->miPhotoSaveAs->isEnabled() &&
               form->miPhotoToClipboard->isEnabled() && form->miPhotoCrop->isEnabled();
    }
    // Not the negation of itemsEnabled(): when only some of the four items are enabled, both
    // functions return false, so a mixed state fails whichever is expected.
    bool itemsDisabled() const
    {
        return !form->miPhotoDelete->isEnabled() && !form->miPhotoSaveAs->isEnabled() &&
               !form->miPhotoToClipboard->isEnabled() && !form->miPhotoCrop->isEnabled();
    }

    QTemporaryDir dir;
    std::unique_ptr<TFrmUserEdit> form;
    int crops = 0;
};

TEST_F(UserEditPhotoDb, TheMenuNeedsTheEditRightAndItsItemsFollowThePhoto)
{
    // The form was built under the sign-in of SetUp. Changing the user now shows that the right is
    // checked when the menu or command is called, not kept from loading.
    signInWith(kEditAnna, QStringLiteral("ANNA"), {QString(kUserRightView)});
    EXPECT_FALSE(form->popupPhotoMenu(QPoint(10, 10)));
    EXPECT_FALSE(form->pmPhoto->isVisible());
    // nor does a command run without it
    EXPECT_FALSE(form->LoadPhotoFromFile(pictureFile(QStringLiteral("a.jpg"), {1600, 1200})));
    EXPECT_FALSE(form->HasPhoto());

    signInWith(kEditAnna, QStringLiteral("ANNA"), {QString(kUserRightView), QString(kUserRightEdit)});
    ASSERT_TRUE(form->popupPhotoMenu(QPoint(10, 10)));
    EXPECT_TRUE(form->pmPhoto->isVisible());
    form->pmPhoto->hide();
    EXPECT_TRUE(form->miPhotoLoad->isEnabled());
    EXPECT_TRUE(itemsDisabled());

    // Checked before the load as well, so the enabled button further down can only come from the
    // new photo.
    EXPECT_FALSE(form->btnOk->isEnabled());
    ASSERT_TRUE(form->LoadPhotoFromFile(pictureFile(QStringLiteral("a.jpg"), {1600, 1200})));
    // The width is brought to 400 and the height follows the ratio: 1600 x 1200 is divided by 4,
    // giving 400 x 300.
    EXPECT_EQ(form->Photo().size(), QSize(400, 300));
    EXPECT_EQ(crops, 1);   // the crop step follows the load
    EXPECT_TRUE(form->btnOk->isEnabled());   // a changed photo is a change of the dialog
    // Calls the menu's popup handler directly, which works out the item states again without
    // opening the menu.
    form->pmPhotoPopup();
    EXPECT_TRUE(itemsEnabled());
}

TEST_F(UserEditPhotoDb, ALoadedPictureIsFourHundredPixelsWideAndABrokenFileKeepsThePhoto)
{
    // The second case checks rounding: 333 * 400 / 1000 is 133.2, which becomes 133. It is also
    // the photo that the unreadable file below must leave in place.
    const struct {
        QSize picture;
        QSize photo;
    } cases[] = {{{1600, 1200}, {400, 300}}, {{1000, 333}, {400, 133}}};
    for (const auto &c : cases) {
        ASSERT_TRUE(form->LoadPhotoFromFile(pictureFile(QStringLiteral("p.jpg"), c.picture)));
        EXPECT_EQ(form->Photo().size(), c.photo) << c.picture.width() << "x" << c.picture.height();
    }
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .jpg but the content is text, so the load fails on reading the picture, not
    // on a missing file.
    file.write("no picture");
    file.close();
    notifier->messages.clear();
    EXPECT_FALSE(form->LoadPhotoFromFile(broken));
    EXPECT_EQ(form->Photo().size(), QSize(400, 133));
    EXPECT_TRUE(form->HasPhoto());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtError);

    // the crop step's result is taken
    form->cropPicture = [](QWidget *, QImage &picture) {
        picture = picture.copy(0, 0, 100, 50);
        return true;
    };
    form->miPhotoCropClick();
    EXPECT_EQ(form->Photo().size(), QSize(100, 50));

    form->miPhotoToClipboardClick();
    // The clipboard must hold the cropped photo and not the 400 x 133 picture that was loaded.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(100, 50));
}

TEST_F(UserEditPhotoDb, RemovingThePhotoAsksFirst)
{
    ASSERT_TRUE(form->LoadPhotoFromFile(pictureFile(QStringLiteral("a.jpg"), {800, 600})));
    notifier->messages.clear();
    notifier->answers = {mrNo};
    form->miPhotoDeleteClick();
    ASSERT_EQ(notifier->messages.size(), 1);
    // Refers to an entry inside the notifier's list, so it may be used only until the next message
    // is added or the list is cleared.
    const TNotification &question = notifier->messages.first();
    EXPECT_EQ(question.text, QStringLiteral("Wollen Sie wirklich das Foto löschen?"));
    EXPECT_EQ(question.caption, QStringLiteral("Foto löschen"));
    EXPECT_EQ(question.icon, QStringLiteral("icoDelete"));
    EXPECT_EQ(question.dontAskAgainKey, QStringLiteral("{940F9763-0139-4762-A13C-77FC04156605}"));
    EXPECT_TRUE(form->HasPhoto());

    notifier->answers = {mrYes};
    form->miPhotoDeleteClick();
    EXPECT_FALSE(form->HasPhoto());
    EXPECT_TRUE(form->Photo().isNull());
    EXPECT_EQ(form->imgPhoto->text(), QStringLiteral("Kein Foto"));
    form->pmPhotoPopup();
    EXPECT_TRUE(itemsDisabled());
    // nothing left to remove: no question
    notifier->messages.clear();
    form->miPhotoDeleteClick();
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserEditPhotoDb, TheModuleBoxesFollowTheModulesAndASwitchWritesAtOnce)
{
    // The test owns this page, and the boxes reached through the form belong to it, so it must
    // live until the last check. It is never shown, which is why visibility is asked relative to
    // the page with isVisibleTo().
    std::unique_ptr<QWidget> page(form->buildModulesPage());
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    form->displayModules();
    EXPECT_FALSE(form->anyModuleBoxVisible());

    sys->ModuleActiveReporting = true;
    sys->ModuleActiveSync = true;
    // The module switch alone does not tick the box; the user's own flag is read from the row,
    // hence the second LoadUser below.
    exec(QStringLiteral("update users set hasreporting = 1 where user_nr = ?"), {kEditMeier});
    // The active client ticks the sync box and supplies the code for the memo. No sync run is
    // stored, so the memo has to say that none has taken place.
    exec(QStringLiteral("insert into syncclients (syncclient_nr, user_nr, isactive, activationcode) "
                         "values (?, ?, 1, '24680')"),
         {testKey(70), kEditMeier});
    ASSERT_TRUE(form->LoadUser(kEditMeier));
    form->DisplayData();
    form->displayModules();
    EXPECT_TRUE(form->anyModuleBoxVisible());
    EXPECT_FALSE(form->chkbxCTIAktiv->isVisibleTo(page.get()));   // telephony is off
    EXPECT_TRUE(form->chkbxReportingAktiv->isVisibleTo(page.get()));
    EXPECT_TRUE(form->chkbxReportingAktiv->isChecked());
    EXPECT_TRUE(form->chkbxSyncAktiv->isChecked());
    EXPECT_TRUE(form->gbSyncConfig->isVisibleTo(page.get()));
    // the administrator holds every right: the code is shown
    EXPECT_TRUE(form->memSyncInfo->toPlainText().startsWith(
        QStringLiteral("Letzte Synchronisation: noch nicht durchgeführt\n \nSync-ID: ")))
        << form->memSyncInfo->toPlainText().toStdString();
    EXPECT_TRUE(form->memSyncInfo->toPlainText().contains(QStringLiteral("Activation code: 24680")))
        << form->memSyncInfo->toPlainText().toStdString();

    notifier->messages.clear();
    // click() acts as the user would and runs the handler. The row is read back without SaveUser
    // having been called.
    form->chkbxReportingAktiv->click();
    EXPECT_FALSE(form->chkbxReportingAktiv->isChecked());
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("hasreporting")), QStringLiteral("0"));
    EXPECT_FALSE(form->User().fields.hasreporting);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Externes Reporting für Mitarbeiter \"Max Meier [7]\" wurde deaktiviert."));
    // written already: no unsaved change of the dialog
    EXPECT_FALSE(form->User().HasChanged());
    EXPECT_FALSE(form->btnOk->isEnabled());

    // switching the sync off deactivates the client and empties the memo
    notifier->messages.clear();
    form->chkbxSyncAktiv->click();
    EXPECT_FALSE(form->chkbxSyncAktiv->isChecked());
    // The client's row is kept and only its isactive changes from 1 to 0.
    EXPECT_EQ(text(QStringLiteral("select isactive from syncclients where syncclient_nr = :k"),
                   {{QStringLiteral("k"), testKey(70)}}),
              QStringLiteral("0"));
    EXPECT_TRUE(form->memSyncInfo->toPlainText().isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().icon, QStringLiteral("icoDeactivate"));
    EXPECT_FALSE(form->btnOk->isEnabled());
    // with another change pending, the dialog stays changed
    form->edFirstname->setText(QStringLiteral("Maximilian"));
    form->chkbxReportingAktiv->click();
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("hasreporting")), QStringLiteral("1"));
    EXPECT_TRUE(form->btnOk->isEnabled());

    // without the edit right the box is not enabled, and a switch writes nothing
    signInWith(kEditAnna, QStringLiteral("ANNA"), {QString(kUserRightView)});
    // The boxes are displayed again because the sign-in changed after they were last set up.
    form->displayModules();
    EXPECT_FALSE(form->chkbxReportingAktiv->isEnabled());
    EXPECT_FALSE(form->chkbxSyncAktiv->isEnabled());
    EXPECT_TRUE(form->memSyncInfo->toPlainText().isEmpty());
}

} // namespace

} // namespace kl::test
