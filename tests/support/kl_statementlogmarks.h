#pragma once
// The test mains' part of the statement log (kl_statementlog.h): before each
// test's statements a line "# test PROGRAM Suite.Case", and after a test that
// made a widget (a window, dialog, menu or any other) a line "# widgets", so
// that scripts/uidb-coverage.py can tell the desktop's tests from the others.
// What the test support sends for itself (a template database, the rows of a
// fixture) goes between "# template" / "# fixture" and their "# end" lines:
// those statements are no test's own.

#include "kl_statementlog.h"

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace kl::test {

// Marks the statements sent during its life as the test support's own.
class StatementLogSection {
public:
    explicit StatementLogSection(const char *what) : m_what(QString::fromLatin1(what))
    {
        KLStatementLogLine(QStringLiteral("# ") + m_what);
    }
    ~StatementLogSection() { KLStatementLogLine(QStringLiteral("# end ") + m_what); }
    StatementLogSection(const StatementLogSection &) = delete;
    StatementLogSection &operator=(const StatementLogSection &) = delete;

private:
    QString m_what;
};

class StatementLogMarks : public ::testing::EmptyTestEventListener {
public:
    explicit StatementLogMarks(const char *program) : m_program(QFileInfo(QString::fromLocal8Bit(program)).fileName()) {}
    // Set by the widget tests' main when the running test made a widget.
    void noteWidget() { m_widgets = true; }

private:
    void OnTestStart(const ::testing::TestInfo &test) override
    {
        m_widgets = false;
        KLStatementLogLine(QStringLiteral("# test %1 %2.%3")
                               .arg(m_program, QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name())));
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (m_widgets)
            KLStatementLogLine(QStringLiteral("# widgets"));
    }

    QString m_program;
    bool m_widgets = false;
};

} // namespace kl::test
