// The template lists of the print template combo without a window: the
// filters over the names of the template cache, and the cache itself, which a
// later list reads without searching the folder again unless it is told to.
#include "reporttemplates.h"

#include "reporttemplatesfixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

using ReportTemplateCache = ReportTemplateFolderTest;

// A filter is a list of wildcard patterns parted by semicolons. Blanks around a pattern and letter
// case do not count, so " *reminder* " finds KL_REMINDER. The result keeps the order of the names,
// not that of the patterns.
TEST(ReportTemplateFilter, TheFilterListsTheMatchingNamesInTheirOrder)
{
    const QStringList names{QStringLiteral("KL_INVOICE"), QStringLiteral("KL_REMINDER"), QStringLiteral("KL_QUOTE"),
                            QStringLiteral("Rechnung_kurz"), QStringLiteral("Mahnung streng"),
                            QStringLiteral("KLBASE_2"), QStringLiteral("angebot")};
    struct Case {
        const char *filter;
        // Puts the entry "Einfach" in front, even when no name matches, as the "*FEHLT*" case
        // shows.
        bool simple;
        QStringList entries;
    };
    const QList<Case> cases = {
        {"*INVOICE*;*RECHNUNG*", false, {QStringLiteral("KL_INVOICE"), QStringLiteral("Rechnung_kurz")}},
        {"*QUOTE*", false, {QStringLiteral("KL_QUOTE")}},
        {"*QUOTE*;*ANGEBOT*", true, {QStringLiteral("Einfach"), QStringLiteral("KL_QUOTE"), QStringLiteral("angebot")}},
        {" *reminder* ; *MAHNUNG* ", false, {QStringLiteral("KL_REMINDER"), QStringLiteral("Mahnung streng")}},
        {"KLBASE*", false, {QStringLiteral("KLBASE_2")}},
        {"", false, names},
        {"*FEHLT*", true, {QStringLiteral("Einfach")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(KLFilterReportTemplates(names, QString::fromUtf8(c.filter), c.simple), c.entries);
    }
    EXPECT_EQ(QString::fromUtf16(KLPrintTemplateFilterInvoice), QStringLiteral("*INVOICE*;*RECHNUNG*"));
    // "Einfach" is an entry without a template behind it, so it maps to an empty name; other
    // entries are their own names.
    EXPECT_EQ(KLReportTemplateNameOfEntry(QStringLiteral("Einfach")), QString());
    EXPECT_EQ(KLReportTemplateNameOfEntry(QStringLiteral("KL_QUOTE")), QStringLiteral("KL_QUOTE"));
}

TEST_F(ReportTemplateCache, ALaterListReadsTheCacheUntilItIsReloaded)
{
    // The files were made in the order invoice, reminder, quote, so the expected list also proves
    // the sorting.
    const QStringList first = KLCachedReportTemplates(dir.path(), false);
    EXPECT_EQ(first, (QStringList{QStringLiteral("KL_INVOICE"), QStringLiteral("KL_QUOTE"),
                                  QStringLiteral("KL_REMINDER")}));
    // The template may show up only after a reload, the text file not even then.
    add({QStringLiteral("KL_MAHNUNG.klr"), QStringLiteral("notiz.txt")});
    EXPECT_EQ(KLCachedReportTemplates(dir.path(), false), first);
    EXPECT_EQ(KLCachedReportTemplates(dir.path(), true),
              (QStringList{QStringLiteral("KL_INVOICE"), QStringLiteral("KL_MAHNUNG"), QStringLiteral("KL_QUOTE"),
                           QStringLiteral("KL_REMINDER")}));
}

// No fixture here: the caches are not set up, and even a forced reload must not fill them.
TEST(ReportTemplateCacheAbsent, WithoutTheCachesThereAreNoNames)
{
    EXPECT_TRUE(KLCachedReportTemplates(QDir::tempPath(), true).isEmpty());
}

} // namespace
} // namespace kl::test
