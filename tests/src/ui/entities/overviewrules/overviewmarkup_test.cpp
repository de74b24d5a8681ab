// The building blocks of the overview page, its link decoder and the
// adapter for viewers that follow anchors only.

#include "kl_qstringprint.h"
#include "kl_testlocations.h"
#include "overviewlinks.h"
#include "overviewmarkup.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Every row compares the complete markup, blanks included. A cell without a link keeps the blank
// after "<td", so a class or style that follows stands behind two blanks, as in <td
// style="color:red">. A linked cell has its href there and single blanks after it.
TEST(OverviewMarkup, Cells)
{
    struct Case {
        QString got, expected;
    };
    // Links are written as a word, a semicolon and this key with its braces.
    const QString k = QStringLiteral("{11112222-3333-4444-5555-666677778888}");
    // An empty text must give &nbsp;, not an empty cell. Value cells take the shown text and its
    // number separately: "0:00" with 0 is expected as &nbsp; with its link kept, "1:30" with 90 as
    // written.
    const QList<Case> cases = {
        {HtmlOverviewCell(QStringLiteral("Text"), QString(), QString(), false, QString()),
         QStringLiteral("<td >Text</td>")},
        {HtmlOverviewCell(QString(), QString(), QString(), false, QString()), QStringLiteral("<td >&nbsp;</td>")},
        {HtmlOverviewCell(QStringLiteral("A"), QStringLiteral("todo"), k, true, QStringLiteral("red")),
         QStringLiteral("<td href=\"todo;") + k + QStringLiteral("\" class=\"alRight\" style=\"color:red\">A</td>")},
        {HtmlOverviewCell(QStringLiteral("A"), QString(), QString(), false, QStringLiteral("red")),
         QStringLiteral("<td  style=\"color:red\">A</td>")},
        {HtmlOverviewCellRight(QStringLiteral("1,00 €"), QString(), QString()),
         QStringLiteral("<td  class=\"alRight\">1,00 €</td>")},
        {HtmlOverviewValueCell(QStringLiteral("0:00"), QStringLiteral("ctilog"), k, 0, false, QString()),
         QStringLiteral("<td href=\"ctilog;") + k + QStringLiteral("\">&nbsp;</td>")},
        {HtmlOverviewValueCellRight(QStringLiteral("1:30"), QString(), QString(), 90, QString()),
         QStringLiteral("<td  class=\"alRight\">1:30</td>")},
        {HtmlOverviewHeading(QStringLiteral("Zusatzfelder"), true), QStringLiteral("<a><h1>Zusatzfelder</h1></a>")},
        {HtmlOverviewHeading(QStringLiteral("Letzte Anrufe (5)"), false),
         QStringLiteral("<h1>Letzte Anrufe (5)</h1>")},
        {HtmlOverviewGreyNote(QStringLiteral("Weitere Anrufe vorhanden ...")),
         QStringLiteral("<font size=\"5pt\" color=gray>Weitere Anrufe vorhanden ...</font>")},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all rows that differ.
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// The page template with its inline style sheet, as the golden file holds it.
TEST(OverviewMarkup, PageTemplate)
{
    // The assertion below ends the test if the file can't be opened; otherwise the page would be
    // compared with an empty text.
    QFile f(testsSourcePath("/fixtures/overview/empty_client_page.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the file's text is trimmed, which drops a line break at its end. The built page must
    // therefore not begin or end with white space itself.
    EXPECT_EQ(HtmlOverviewPage(QStringLiteral("<h1>Keine Einträge für den Kunden gefunden.</h1>")),
              QString::fromUtf8(f.readAll()).trimmed());
}

// Only the six kinds that open a record, each with a GUID key.
TEST(OverviewLinks, Decoder)
{
    const QString k = QStringLiteral("{11112222-3333-4444-5555-666677778888}");
    // A row holds no expected key, as it follows from the kind: k for a kind that opens a record,
    // empty for None.
    struct Case {
        QString link;
        TKLOverviewLinkKind kind;
    };
    // The refused rows each break one rule: a word that opens no record (clients, ctilog), a key
    // that is no GUID, text after the closing brace, a capital letter in the word, and an empty
    // link.
    const QList<Case> cases = {
        {QStringLiteral("projects;") + k, TKLOverviewLinkKind::Project},
        {QStringLiteral("todo;") + k, TKLOverviewLinkKind::Todo},
        {QStringLiteral("notes;") + k, TKLOverviewLinkKind::Note},
        {QStringLiteral("quotes;") + k, TKLOverviewLinkKind::Quote},
        {QStringLiteral("contacts;") + k, TKLOverviewLinkKind::Contact},
        {QStringLiteral("invoices;") + k, TKLOverviewLinkKind::Invoice},
        {QStringLiteral("clients;") + k, TKLOverviewLinkKind::None},
        {QStringLiteral("ctilog;") + k, TKLOverviewLinkKind::None},
        {QStringLiteral("projects;abc"), TKLOverviewLinkKind::None},
        {QStringLiteral("projects;") + k + QStringLiteral("' or 1=1"), TKLOverviewLinkKind::None},
        {QStringLiteral("projects;") + k + QStringLiteral(";x"), TKLOverviewLinkKind::None},
        {QStringLiteral("Projects;") + k, TKLOverviewLinkKind::None},
        {QString(), TKLOverviewLinkKind::None},
    };
    for (const Case &c : cases) {
        // The rows share the same assertions, so the trace names the link that failed.
        SCOPED_TRACE(c.link.toStdString());
        const TKLOverviewLink link = KLDecodeOverviewLink(c.link);
        EXPECT_EQ(link.kind, c.kind);
        // A refused link must not hand out its key either: "clients;" with a valid GUID still
        // gives an empty one.
        EXPECT_EQ(link.key, c.kind == TKLOverviewLinkKind::None ? QString() : k);
    }
}

// Linked cells get an anchor inside; the rest of the page stays as written.
TEST(OverviewMarkup, AnchorsForLinkedCells)
{
    const QString k = QStringLiteral("{11112222-3333-4444-5555-666677778888}");
    // The page mixes an anchor outside the table, linked cells and a cell without a link. The
    // cells come from the real building block, so a change to its markup also reaches this test of
    // the adapter.
    const QString page =
        QStringLiteral("<p><a href=\"contacts;%1\">Karl<br>Telefon: 1</a></p><tr class=\"alt\">").arg(k)
        + HtmlOverviewCell(QStringLiteral("&lt;b&gt;x&lt;/b&gt;"), QStringLiteral("ctilog"), k, true, QString())
        + HtmlOverviewCell(QStringLiteral("frei"), QString(), QString(), false, QString())
        + HtmlOverviewCell(QStringLiteral("1:30"), QStringLiteral("projects"), k, true, QStringLiteral("red"))
        + QStringLiteral("</tr>");
    // The href moves from the cell to an anchor inside it, while class and style stay on the cell.
    // The style is repeated on the anchor, as a viewer would otherwise draw the text in its link
    // colour. Entities such as &lt; must not be escaped a second time. The one arg() call fills
    // all three %1.
    EXPECT_EQ(HtmlOverviewAnchorLinkedCells(page),
              QStringLiteral("<p><a href=\"contacts;%1\">Karl<br>Telefon: 1</a></p><tr class=\"alt\">"
                             "<td class=\"alRight\"><a href=\"ctilog;%1\">&lt;b&gt;x&lt;/b&gt;</a></td>"
                             "<td >frei</td><td class=\"alRight\" style=\"color:red\"><a href=\"projects;%1\" "
                             "style=\"color:red\">1:30</a></td></tr>")
                  .arg(k));
}

} // namespace
} // namespace kl::test
