#pragma once
// The small helpers of the schema tests, unit tests and server tests alike: the
// none key, texts for failure messages, the folder of the golden files and
// names of their own for the databases and users a test creates.

#include "kl_testlocations.h"

#include <QRandomGenerator>
#include <QString>

#include <string>

namespace kl::test {

// The none key.
inline const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

inline std::string str(const QString &s)
{
    return s.toStdString();
}

// The reviewed files the schema tests compare their output with.
inline QString schemaGoldenDir()
{
    return ::kl::test::testsSourcePath("/src/db/schema/golden");
}

// The stem with a random number: a name no earlier run left behind.
inline QString uniqueName(const char *stem)
{
    return QString::fromLatin1(stem) + QString::number(QRandomGenerator::global()->bounded(1000000, 9999999));
}

} // namespace kl::test
