#pragma once
// A report folder of empty ".klr" templates "KL_INVOICE", "KL_REMINDER" and
// "KL_QUOTE" with the process's caches, of which the template cache is one.

#include "klfuncs_startup.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

class ReportTemplateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLFuncsInitialize();
        ASSERT_TRUE(dir.isValid());
        add({QStringLiteral("KL_INVOICE.klr"), QStringLiteral("KL_REMINDER.klr"), QStringLiteral("KL_QUOTE.klr")});
    }
    void TearDown() override { KLFuncsFinalize(); }

    // Empty files of the names in the folder.
    void add(const QStringList &names)
    {
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }

    QTemporaryDir dir;
};

} // namespace kl::test
