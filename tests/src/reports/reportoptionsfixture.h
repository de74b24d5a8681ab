#pragma once
// A signed-in user with a per-user store, a private program folder with its
// INI file and report folder ("Reports" beside the program), and the system
// settings: what the report options read and write.

#include "kl_testenv.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

class ReportOptionsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(home.root()).mkpath(QStringLiteral("prog/Reports"));
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        KLResetProgramIniFilename();
        config = std::make_unique<ScopedKLConfig>();
        ASSERT_NE(KLSysConfiguration(), nullptr);
        KLSysConfiguration()->ReportPathNotFound = true;
        // The settings objects register a store of their own: ours comes after them.
        scopedStore = std::make_unique<ScopedKLUserParams>(&store);
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        KLSetCurrentUser(user);
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        scopedStore.reset();
        config.reset();
        KLResetProgramIniFilename();
    }

    QString reportFolder() const { return home.root() + QStringLiteral("/prog/Reports"); }
    // Empty files in the report folder (a name may hold a sub-folder).
    void addTemplates(const QStringList &names) const
    {
        for (const QString &name : names) {
            const QString path = reportFolder() + u'/' + name;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }
    QString stored(const QString &section, const QString &key) const
    {
        return store.ValueExists(section, key) ? store.ReadString(section, key, QString()) : QStringLiteral("<none>");
    }

    TestHome home;
    std::unique_ptr<ScopedProgramFilePath> program;
    std::unique_ptr<ScopedKLConfig> config;
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> scopedStore;
};

} // namespace kl::test
