// kl-viewhost in the place of the main window: what it answers when a dialog
// asks for the activity list, and where its dialogs come to lie on the screen.
#include "viewhost_mainwindow.h"

#include "viewhost_registry.h"
#include "viewhost_session.h"
#include "viewhost_signin.h"
#include "viewhost_testdb.h"

#include "configuration.h"
#include "kl_formplacement.h"
#include "kl_mainwindowrequests.h"
#include "kl_testlocations.h"
#include "kl_testsupport.h"
#include "kl_toolparams.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "kl_testenv.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace kl;
using namespace kl::viewhost;

namespace {

TEST(ViewhostMainWindow, TheActivityListRequestIsAnsweredOnceOverTheDialogThatAsked)
{
    auto notifier = std::make_shared<test::RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    // started twice, as a second start of the program in one process would
    ConnectViewhostMainWindowRequests();
    ConnectViewhostMainWindowRequests();
    EXPECT_TRUE(KLMainWindowRequests().AnswersActivityList());

    QWidget dialog;
    KLMainWindowRequests().RequestActivityList(&dialog);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().owner, static_cast<void *>(&dialog));
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Die Liste der Tätigkeiten hat in kl-viewhost kein Fenster."));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Tätigkeiten"));
}

TEST(ViewhostMainWindow, TheCategoryManagerRequestIsAnsweredWithoutAWindow)
{
    auto notifier = std::make_shared<test::RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    ConnectViewhostMainWindowRequests();
    ConnectViewhostMainWindowRequests();
    EXPECT_TRUE(KLMainWindowRequests().AnswersCategoryManager());
    int heard = 0;
    const QMetaObject::Connection counting = QObject::connect(
        &KLMainWindowRequests(), &MainWindowRequests::openCategoryManager, [&heard](int, QWidget *) { ++heard; });
    QWidget dialog;
    dialog.setObjectName(QStringLiteral("FrmCatalogItemEdit"));
    KLMainWindowRequests().RequestCategoryManager(klcmItemCategories, &dialog);
    QObject::disconnect(counting);
    EXPECT_EQ(heard, 1);
    // the host writes the request down and opens nothing over the dialog
    EXPECT_TRUE(notifier->messages.isEmpty());
}

class ViewhostScreens : public test::ViewhostSessionTest<> {
protected:
    void TearDown() override
    {
        KLSetScreen(previous);
        test::ViewhostSessionTest<>::TearDown();
    }
    test::TestHome home;
    test::ViewhostDatabase db;
    std::shared_ptr<TKLScreen> previous = KLSetScreen(nullptr);
};

// The time-entry dialogs are larger than a small screen: on the display's
// own screen each lies within it, its buttons included (the edit dialog's
// stand-in placement put its buttons below the edge; the after-the-fact
// entry kept its stored 900 x 720).
TEST_F(ViewhostScreens, TheTimeEntryDialogsLieWithinTheScreenWithTheirButtons)
{
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/times/times_demo.sql")), QString());
    QString message;
    ASSERT_EQ(OpenAndSignIn(main, tools::ToolConnectionParams(db.file(), QString(), -1, QStringLiteral("kl-viewhost")),
                            QString(), &message),
              SignInResult::SignedIn)
        << message.toStdString();
    KLConfiguration()->ReadConfig(KLCurrentUserNr());
    InstallViewhostScreens();
    TViewhostRegistry registry;
    RegisterViewhostEntries(registry);
    struct Case {
        const char *dialog;
        const char *key;
        std::vector<const char *> buttons;
    };
    const Case cases[] = {
        {"time-edit", "{0F720000-0000-4000-8000-000000000001}", {"btnOk", "btnCancel"}},
        {"time-add", "{0D720000-0000-4000-8000-000000000001}", {"btnSaveAndClose", "btnCancel"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        const TViewhostRegistry::Dialog *entry = registry.dialog(QString::fromLatin1(c.dialog));
        ASSERT_NE(entry, nullptr);
        TViewhostContext context;
        context.key = QString::fromLatin1(c.key);
        QPointer<QWidget> form = entry->open(context, nullptr);
        ASSERT_TRUE(form);
        QApplication::processEvents();
        const QRect screen = form->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(form->frameGeometry()))
            << "form " << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
            << form->frameGeometry().width() << "x" << form->frameGeometry().height() << " on " << screen.width()
            << "x" << screen.height();
        for (const char *button : c.buttons) {
            auto *w = form->findChild<QWidget *>(QString::fromLatin1(button));
            ASSERT_NE(w, nullptr) << button;
            EXPECT_TRUE(w->isVisible()) << button;
            EXPECT_TRUE(screen.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) << button;
        }
        delete form;
    }
}

} // namespace
