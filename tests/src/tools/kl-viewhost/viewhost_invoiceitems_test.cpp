// The dialogs "project-items-select" and "date-range-item" of kl-viewhost
// over the demo entries and items, signed in as Anna Berg: the key names the
// project (with its sub-projects) or the client whose open items are listed
// and ticked, or the project of a billing period of March 2026; a key of
// neither opens nothing.
#include "viewhost_app.h"
#include "viewhost_registry.h"
#include "viewhost_session.h"
#include "viewhost_signin.h"
#include "viewhost_testdb.h"

#include "configuration.h"
#include "daterangeeditdialog.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolparams.h"
#include "klcurrentuser.h"
#include "projectitemsselectdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

const QString kMainProject = QStringLiteral("{0D720000-0000-4000-8000-000000000001}");
const QString kClient = QStringLiteral("{0C720000-0000-4000-8000-000000000001}");
const QString kAnna = QStringLiteral("{0A720000-0000-4000-8000-000000000001}");

class ViewhostInvoiceItems : public test::ViewhostSessionTest<> {
protected:
    void SetUp() override
    {
        ViewhostSessionTest::SetUp();
        ASSERT_EQ(db.create(), QString());
        for (const char *fixture : {"/fixtures/times/times_demo.sql", "/fixtures/times/projects_demo.sql",
                                    "/fixtures/times/projectitems_demo.sql"})
            ASSERT_EQ(db.apply(::kl::test::testsSourcePath(fixture)), QString()) << fixture;
        QString message;
        ASSERT_EQ(OpenAndSignIn(main, tools::ToolConnectionParams(db.file(), QString(), -1,
                                                                  QStringLiteral("kl-viewhost")),
                                QStringLiteral("ABERG"), &message),
                  SignInResult::SignedIn)
            << message.toStdString();
        KLConfiguration()->ReadConfig(KLCurrentUserNr());
        RegisterViewhostEntries(registry);
    }
    QPointer<QWidget> open(const char *dialog, const QString &key)
    {
        const TViewhostRegistry::Dialog *entry = registry.dialog(QString::fromLatin1(dialog));
        EXPECT_NE(entry, nullptr) << dialog;
        if (!entry)
            return nullptr;
        TViewhostContext context;
        context.key = key;
        QPointer<QWidget> form = entry->open(context, nullptr);
        QElapsedTimer waited;
        waited.start();
        do
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        while (form && form->property("klBusy").toBool() && waited.elapsed() < 30000);
        return form;
    }

    test::TestHome home;
    test::ViewhostDatabase db;
    TViewhostRegistry registry;
};

TEST_F(ViewhostInvoiceItems, TheSelectionListsAnnasOpenItemsOfTheProjectOrClient)
{
    ASSERT_EQ(KLCurrentUserNr().toUpper(), kAnna);
    for (const QString &key : {kMainProject, kClient}) {
        QPointer<QWidget> form = open("project-items-select", key);
        auto *select = qobject_cast<TfrmProjectItemsSelect *>(form.data());
        ASSERT_NE(select, nullptr) << key.toStdString();
        // the boxes, the surcharge and the repair; the accounted assembly is left out
        EXPECT_EQ(int(select->Rows().size()), 3) << key.toStdString();
        EXPECT_EQ(select->lbCount->text(), QStringLiteral("Gewählte Leistungsposten: 3")) << key.toStdString();
        EXPECT_EQ(select->SelectedKeys().split(u';').size(), 3) << key.toStdString();
        delete form;
    }
    // a user's key names neither a project nor a client
    EXPECT_FALSE(open("project-items-select", kAnna));
}

TEST_F(ViewhostInvoiceItems, TheBillingPeriodOfMarchSumsTheOpenEntriesOfTheProject)
{
    QPointer<QWidget> form = open("date-range-item", kMainProject);
    auto *period = qobject_cast<TFrmDateRangeEdit *>(form.data());
    ASSERT_NE(period, nullptr);
    EXPECT_FALSE(period->property("klBusy").toBool());
    EXPECT_EQ(period->edText->text(), QStringLiteral("01.03.2026 - 31.03.2026 | Büroumzug Köln"));
    // Anna's entries on no invoice: the two on RE-2026-014 are billed there
    EXPECT_EQ(period->SummedMinutes(), 5 * 60);
    EXPECT_EQ(period->NetSum(), 6000000);
    delete form;
    EXPECT_FALSE(open("date-range-item", kClient));
}

} // namespace
