#pragma once
// The statement log of the test runs: with KL_TEST_STATEMENT_LOG=<file> set
// ("%p" in it: the process id), the database layer appends the text of every
// statement it sends, one line each, in a form that leaves out the values
// (quoted literals as '?', numbers as 0, lists of them as one, white space
// collapsed), and the test mains append the name of each test before its
// statements. scripts/uidb-coverage.py reads it to tell which statements
// only the desktop's tests send. Unset (as in every product run) it costs one
// test of a flag read once.

#include <QString>

namespace kl {

// Whether the log is wanted (the environment is read at the first call).
bool KLStatementLogActive();
// Appends the statement in its normalised form (nothing when not active).
void KLStatementLogStatement(const QString &sql);
// Appends a line as it is (nothing when not active); the test mains mark the
// start of each test so, with a line starting with '#'.
void KLStatementLogLine(const QString &line);
// The normalised form of a statement's text.
QString KLStatementLogNormalised(const QString &sql);

} // namespace kl
