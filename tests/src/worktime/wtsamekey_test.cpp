// The key comparison of the work-time lists: the same answer as Qt's
// case-insensitive comparison for every pair, also where the fast ASCII path
// does not apply.
#include "wtrulereading.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(WTSameKey, AnswersAsTheCaseInsensitiveComparison)
{
    const QString kelvin = QStringLiteral("{0A000000-0000-4000-8000-00000000000k}");
    const QString texts[] = {
        QStringLiteral("{7A000000-0000-4000-8000-000000000155}"),
        QStringLiteral("{7a000000-0000-4000-8000-000000000155}"),
        QStringLiteral("{7A000000-0000-4000-8000-000000000156}"),
        QStringLiteral("{7B000000-0000-4000-8000-000000000155}"),
        QStringLiteral("{7A000000-0000-4000-8000-00000000015}"),
        QStringLiteral("{0A000000-0000-4000-8000-00000000000K}"),
        kelvin,
        QString(kelvin).replace(u'k', QChar(0x212A)),   // KELVIN SIGN folds to 'k'
        QStringLiteral("{0A000000-0000-4000-8000-00000000000\u00e4}"),
        QStringLiteral("{0A000000-0000-4000-8000-00000000000\u00c4}"),
        QStringLiteral("[7A000000-0000-4000-8000-000000000155]"),
        QStringLiteral("{7A000000-0000-4000-8000-000000000155{"),
        QString(),
    };
    for (const QString &a : texts)
        for (const QString &b : texts)
            EXPECT_EQ(detail::WTSameKey(a, b), a.compare(b, Qt::CaseInsensitive) == 0)
                << a.toStdString() << " / " << b.toStdString();
}
