#pragma once
// The view host in the test's own process: a new database made by "kldb
// create" with sample data applied as "sqlite3 FILE < fixture", the clock
// pinned and the administrator signed in as the host signs in, and the
// registry of its views and dialogs.

#include "viewhost_app.h"
#include "viewhost_registry.h"
#include "viewhost_session.h"
#include "viewhost_signin.h"
#include "viewhost_testdb.h"

#include "configuration.h"
#include "dbfactory.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolparams.h"
#include "kl_toolrun.h"
#include "klcurrentuser.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

template <typename Base = ::testing::Test>
class ViewhostInProcessTest : public ViewhostSessionTest<Base> {
protected:
    // The database with the fixtures (below tests/, in the order given),
    // signed in at the moment `now` ("2026-03-17T12:00"); false with the
    // failures added to the test.
    bool signInOver(const QStringList &fixtures, const char *now)
    {
        const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite3.isEmpty()) {
            ADD_FAILURE() << "sqlite3 is not installed";
            return false;
        }
        if (const QString error = db.createNew(); !error.isEmpty()) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        for (const QString &f : fixtures) {
            QFile sql(::kl::test::testsSourcePath(f.toUtf8().constData()));
            if (!sql.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "cannot read " << f.toStdString();
                return false;
            }
            const ToolRun applied = runTool(sqlite3, {db.file()}, sql.readAll());
            if (applied.code != 0) {
                ADD_FAILURE() << f.toStdString() << ": " << applied.err.toStdString();
                return false;
            }
        }
        if (const QString error = viewhost::ParseViewhostArguments(
                {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--now"), QString::fromLatin1(now),
                 QStringLiteral("--view"), QStringLiteral("demo-users")},
                options);
            !error.isEmpty()) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        pinned = viewhost::PinViewhostClock(options);
        QString message;
        const viewhost::SignInResult signedIn = viewhost::OpenAndSignIn(
            this->main, tools::ToolConnectionParams(options.sqlite, QString(), -1, QStringLiteral("kl-viewhost")),
            options.user, &message);
        if (signedIn != viewhost::SignInResult::SignedIn) {
            ADD_FAILURE() << "not signed in: " << message.toStdString();
            return false;
        }
        KLConfiguration()->ReadConfig(KLCurrentUserNr());
        // as the host does it: connections of their own reach the same database
        KLDBSetConnectionParamsText(this->main->Params());
        report::KLRegisterReportFunctions();
        viewhost::RegisterViewhostEntries(registry);
        return true;
    }

    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        pinned.reset();
        ViewhostSessionTest<Base>::TearDown();
    }

    TestHome home;
    ViewhostDatabase db;
    viewhost::TViewhostOptions options;
    viewhost::TViewhostRegistry registry;
    std::unique_ptr<ScopedClock> pinned;
};

} // namespace kl::test
