#pragma once
// The official e-invoice rules for the tests: the checker that sits beside
// the repository (../shared/einvoice-check/check, as on the build servers;
// KL_EINVOICE_CHECK names another copy). It runs the XML schemas and the
// EN 16931, XRechnung 3.0 and Factur-X EXTENDED schematron sets over UBL,
// CII and PDFs that carry one, and prints each failed fatal or error rule.
// Many files go through it in one call: it starts Java once per rule set.

#include "kl_testlocations.h"
#include "kl_toolrun.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace kl::test {

// The checker's path; empty when there is none.
inline QString EInvoiceCheckerPath()
{
    const QString own = qEnvironmentVariable("KL_EINVOICE_CHECK");
    const QString path = !own.isEmpty()
                             ? own
                             : QDir::cleanPath(testsSourcePath("/../../shared/einvoice-check/check"));
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

// Why the checker cannot run here, for GTEST_SKIP; empty when it can.
inline QString EInvoiceCheckerMissing()
{
    if (!EInvoiceCheckerPath().isEmpty())
        return {};
    return QStringLiteral("the official e-invoice checker is absent (../shared/einvoice-check/check beside the "
                          "repository, or KL_EINVOICE_CHECK)");
}

struct TEInvoiceCheck {
    int code = -1;          // 0: no fatal or error rule failed; 1: one did; 2: the checker could not run
    QStringList failures;   // "FILE: SET RULE [flag]: text", one a line
    QString error;          // the checker's own complaint
};

// Runs the checker over the files (one call for all of them).
inline TEInvoiceCheck RunEInvoiceChecker(const QStringList &files)
{
    TEInvoiceCheck c;
    const ToolRun run = runTool(EInvoiceCheckerPath(), files, QByteArray(), 600000);
    c.code = run.code;
    c.failures = run.out.split(u'\n', Qt::SkipEmptyParts);
    c.error = run.err.trimmed();
    return c;
}

} // namespace kl::test
