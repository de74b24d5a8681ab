#pragma once
// Where the tests find the files beside their sources (golden files, fixtures,
// peer scripts) and the programs they run. The folders are compiled into one
// source file only (kl_testlocations.cpp): every other test source stays the
// same in every clone of the repository, so a compiler cache serves a second
// clone in another folder. A compiler cache may also rewrite source paths, so
// tests do not derive these from __FILE__.

#include <QString>

namespace kl::test {

// The tests' source folder (tests/) followed by `relative` ("/fixtures/...").
QString testsSourcePath(const char *relative);
// The build folder of the tests (pictures taken by desktop tests go below it).
QString testsBinaryPath();
// A file of the build tree, named relative to its top ("src/tools/kldb/kldb").
QString buildPath(const char *relative);

} // namespace kl::test
