// The header text of the time-entry list window by what it lists.

#include "kl_qstringprint.h"
#include "timestampslistwindow.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The first key that is set decides the text, in the order invoice, task, project, client. The
// cases take away the winner of the case before, so a wrong order shows up as the text of a key
// further down.
TEST(TimestampsListHeader, NamesTheInvoiceBeforeTheTaskProjectAndClient)
{
    const QString inv = QStringLiteral("{75000000-0000-4000-8000-000000000001}");
    const QString cli = QStringLiteral("{72000000-0000-4000-8000-000000000001}");
    const QString prj = QStringLiteral("{73000000-0000-4000-8000-000000000001}");
    const QString todo = QStringLiteral("{76000000-0000-4000-8000-000000000001}");
    // The last case passes a word that is no key as the invoice and leaves the rest empty. The
    // text then speaks of the invoice item, so a non-empty invoice argument alone does not choose
    // the invoice text.
    const struct {
        QString invoice, client, project, todo;
        QString header;
    } cases[] = {
        {inv, cli, prj, todo, QStringLiteral("Hier sehen Sie alle in der Rechnung enthaltenen Zeitstempel.")},
        {QString(), cli, prj, todo, QStringLiteral("Hier sehen Sie alle in der Aufgabe enthaltenen Zeitstempel.")},
        {QString(), cli, prj, QString(), QStringLiteral("Hier sehen Sie alle in dem Projekt enthaltenen Zeitstempel.")},
        {QString(), cli, QString(), QString(), QStringLiteral("Hier sehen Sie alle in dem Kunden enthaltenen Zeitstempel.")},
        {QStringLiteral("keine"), QString(), QString(), QString(),
         QStringLiteral("Hier sehen Sie alle in dem Rechnungsposten enthaltenen Zeitstempel.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLTimestampsListHeaderText(c.invoice, c.client, c.project, c.todo), c.header);
}

} // namespace
} // namespace kl::test
