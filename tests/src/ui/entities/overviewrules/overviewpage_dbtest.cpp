// The overview page built from the database on every test server: the frame,
// the header sections and the lists with their limits, rights and links.

#include "overview_dbfixture.h"
#include "kl_testlocations.h"
#include "businessterms.h"
#include "overviewmarkup.h"

#include <QFile>

namespace kl::test {
namespace {

class OverviewPageDb : public OverviewDbTest {
protected:
    // Rows of every list on Korn and its projects.
    void fillKorn()
    {
        addCall(1, kOvKorn, kOvUmbau, kOvAnna, 12);
        addCall(2, kOvKorn, kNoneGuid.toString(), kOvAnna, 0);
        addCallTime(1, QStringLiteral("<b>x</b>"));
        addNote(1, kOvKorn, kNoneGuid.toString(), kNoneGuid.toString(), QStringLiteral("Rückruf <script>"));
        addNote(2, kOvKorn, kOvPlanung, kNoneGuid.toString(), QStringLiteral("Pläne"));
        addTodo(1, kOvPlanung, kOvAnna, 120, 30);
        addTodo(2, kOvUmbau, kOvAnna, 0, 45);
        addNote(3, kOvKorn, kOvPlanung, ovKey(8, 1), QStringLiteral("Zur Aufgabe"));
        addQuote(1, kOvUmbau, 1000.5);
        addQuote(2, kOvPlanung, 200);
        addInvoice(1, kOvUmbau, 1190, 500);
    }

    static QString golden(const char *name)
    {
        const QByteArray path = QByteArray("/fixtures/overview/") + name;
        QFile f(testsSourcePath(path.constData()));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing %1>").arg(QString::fromUtf8(name));
        return QString::fromUtf8(f.readAll()).trimmed();
    }
    // One section of the body per line, for a readable comparison.
    static QString lines(const QString &body)
    {
        QString out = body;
        for (const char *mark : {"<section>", "<a><h1>", "<h1>", "<p>", "<tr", "<tfoot>", "<font"})
            out.replace(QString::fromLatin1(mark), u'\n' + QString::fromLatin1(mark));
        return out.trimmed();
    }
};

// Both pages with every section, as written by the building blocks.
TEST_F(OverviewPageDb, PagesWithEverySection)
{
    fillKorn();
    const QString client = lines(body(kOvKorn));
    const QString project = lines(body(kOvKorn, kOvUmbau));
    if (qEnvironmentVariableIsSet("KL_OVERVIEW_PRINT"))
        printf("%s\n----\n%s\n", qPrintable(client), qPrintable(project));
    EXPECT_EQ(client, golden("client_page.txt"));
    // markup in a stored text is text; the contact paragraph keeps its line breaks
    EXPECT_TRUE(client.contains(QStringLiteral(">&lt;b&gt;x&lt;/b&gt;</td>")));
    EXPECT_TRUE(client.contains(QStringLiteral("Rückruf &lt;script&gt;")));
    EXPECT_TRUE(client.contains(QStringLiteral("(Ansprechpartner)<br>Telefon: 089 1234<br>E-Mail: ")));
    EXPECT_EQ(project, golden("project_page.txt"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}


// The frame: nothing is built without a key; a page without entries is the
// template around its heading; the header sections follow their data.
TEST_F(OverviewPageDb, FrameAndHeaderSections)
{
    TKLConfigClientOverview all = KLOverviewAllSections(klvmAll);
    EXPECT_FALSE(HtmlOverviewBody(QString(), all).has_value());
    EXPECT_FALSE(HtmlOverviewBody(QStringLiteral("x' or 1=1 --"), all).has_value()) << "no GUID: no query";
    EXPECT_EQ(*HtmlOverviewBuildPage(kOvLeer, all),
              HtmlOverviewPage(QStringLiteral("<h1>Keine Einträge für den Kunden gefunden.</h1>")));
    EXPECT_TRUE(body(kOvLeer, kOvAusfuehrung)
                    .startsWith(QStringLiteral("<h1>Projektdaten</h1><p><b>Kunde:</b>&nbsp;<a>Bäckerei Korn [1001]</a>")))
        << "a project page shows the project's data whatever client is given";

    struct Case {
        const char *name;
        QString sql;   // run before the build
        QString project;
        QString present, absent;
    };
    const QList<Case> cases = {
        {"relation 0 without comment", QStringLiteral("update clients set relationstate = 0, relationcomment = NULL"),
         QString(), QString(), QStringLiteral("Kundenbeziehung")},
        {"relation 0 with comment", QStringLiteral("update clients set relationstate = 0"), QString(),
         QStringLiteral("&lt; unbekannt &gt;"), QString()},
        {"priority 3", QString(), kOvUmbau, QStringLiteral("<b>Projekttyp:"), QStringLiteral("Priorität")},
        {"priority 1", QStringLiteral("update projects set priority = 1"), kOvUmbau,
         QStringLiteral("<b>Priorität:</b>&nbsp;<a>Höchste</a><br/>"), QString()},
        {"end date only", QStringLiteral("update projects set startdate = NULL"), kOvUmbau,
         QStringLiteral("<br/>/&nbsp;<b>Ende:</b>&nbsp;<a>30.04.2026</a></p>"), QStringLiteral("Anfang:")},
        {"company contact is the main contact", QStringLiteral("update clients set maincontact_nr = '") + kOvFirm
             + u'\'', QString(), QStringLiteral("Ansprechpartner"), QStringLiteral("Firmenanschrift")},
        {"hidden user fields only", QStringLiteral("update clients set userdefined1 = NULL, userdefined3 = NULL"),
         QString(), QStringLiteral("<tr><th>Feld</th><th>Inhalt</th></tr></table>"), QStringLiteral("intern")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        main->StartTransaction();
        if (!c.sql.isEmpty())
            exec(c.sql);
        const QString page = body(kOvKorn, c.project);
        if (!c.present.isEmpty())
            EXPECT_TRUE(page.contains(c.present)) << page.toStdString();
        if (!c.absent.isEmpty())
            EXPECT_FALSE(page.contains(c.absent)) << page.toStdString();
        main->Rollback();
    }
}

// Five rows at most, the sixth only tells that more exist; odd rows carry
// the class "alt".
TEST_F(OverviewPageDb, ListLimitAndRows)
{
    for (int n = 1; n <= 5; ++n)
        addCall(n, kOvKorn, kOvUmbau, kOvAnna);
    QString page = body(kOvKorn);
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Letzte Anrufe (5)</h1>")));
    EXPECT_FALSE(page.contains(QStringLiteral("Weitere Anrufe vorhanden ...")));
    addCall(6, kOvKorn, kOvUmbau, kOvAnna);
    page = body(kOvKorn);
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Letzte Anrufe (5)</h1>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<font size=\"5pt\" color=gray>Weitere Anrufe vorhanden ...</font>"
                                             "</section>")));
    const QString calls = page.section(QStringLiteral("Letzte Anrufe"), 1).section(QStringLiteral("</table>"), 0, 0);
    EXPECT_EQ(calls.count(QStringLiteral("<tr><td")), 3);
    EXPECT_EQ(calls.count(QStringLiteral("<tr class=\"alt\"><td")), 2);
    EXPECT_FALSE(calls.contains(ovKey(5, 6))) << "the oldest change is the one left out";

    // six quotes: five rows and the sum over those five
    for (int n = 1; n <= 6; ++n)
        addQuote(n, kOvUmbau, 100 * n);
    page = body(kOvKorn);
    EXPECT_TRUE(page.contains(QStringLiteral("<td  class=\"alRight\">2.000,00 €</td></tr></tfoot>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Weitere Angebote vorhanden...")));
}

// An invoice and a quote of the client without a project (the none keys)
// are among its latest; the project page lists only its own.
TEST_F(OverviewPageDb, InvoicesAndQuotesWithoutAProject)
{
    addInvoice(1, QStringLiteral("{00000000-0000-0000-0000-000000000000}"), 10, 0);
    addQuote(1, kNoneGuid.toString(), 20);
    addInvoice(2, kOvUmbau, 30, 0);
    const QString client = body(kOvKorn);
    EXPECT_TRUE(client.contains(QStringLiteral("<h1>Letzte Rechnungen (2)</h1>"))) << client.toStdString();
    EXPECT_TRUE(client.contains(QStringLiteral("<h1>Letzte Angebote (1)</h1>")));
    EXPECT_TRUE(client.contains(QStringLiteral(">R-1<")));
    const QString project = body(kOvKorn, kOvUmbau);
    EXPECT_TRUE(project.contains(QStringLiteral("<h1>Letzte Rechnungen (1)</h1>")));
    EXPECT_FALSE(project.contains(QStringLiteral(">R-1<")));
}

// The notes: on the client itself, on its projects, never those on a task;
// the notes on projects need "Notizen anzeigen" as those on the client do.
TEST_F(OverviewPageDb, NotesAndTheirRight)
{
    const QString none = kNoneGuid.toString();
    addTodo(1, kOvPlanung, kOvAnna, 0, 0);
    addNote(1, kOvKorn, none, none, QStringLiteral("Am Kunden"));
    addNote(2, kOvKorn, kOvAusfuehrung, none, QStringLiteral("Am Projekt"));
    addNote(3, kOvKorn, kOvPlanung, ovKey(8, 1), QStringLiteral("An der Aufgabe"));
    const QString page = body(kOvKorn);
    const QString onClient = page.section(QStringLiteral("Letzte Notizen Kunde"), 1).section(QStringLiteral("</section>"), 0, 0);
    const QString onProjects =
        page.section(QStringLiteral("Letzte Notizen Projekte"), 1).section(QStringLiteral("</section>"), 0, 0);
    EXPECT_TRUE(onClient.contains(QStringLiteral("Am Kunden")));
    EXPECT_FALSE(onClient.contains(QStringLiteral("Am Projekt")));
    EXPECT_TRUE(onProjects.contains(QStringLiteral("Am Projekt")));
    EXPECT_FALSE(page.contains(QStringLiteral("An der Aufgabe")));
    EXPECT_TRUE(body(kOvKorn, kOvAusfuehrung).contains(QStringLiteral("Am Projekt")));

    using namespace overviewright;
    KLGrantRightsForTest({ProjectsView, ContactsView, ClientsView, TodosView});
    EXPECT_FALSE(body(kOvKorn).contains(QStringLiteral("Letzte Notizen")));
    EXPECT_FALSE(body(kOvKorn, kOvAusfuehrung).contains(QStringLiteral("Letzte Notizen")));
}

// Which lists a user sees: rights guard whole sections, the visibility
// mode and the area rights the rows of other users.
TEST_F(OverviewPageDb, RightsAndVisibility)
{
    addCall(1, kOvKorn, kOvUmbau, kOvAnna);
    addCall(2, kOvKorn, kOvUmbau, kOvBernd);
    addTodo(1, kOvPlanung, kOvAnna, 60, 90);
    addQuote(1, kOvUmbau, 10);
    addInvoice(1, kOvUmbau, 10, 0);
    using namespace overviewright;
    struct Case {
        const char *name;
        std::initializer_list<const char16_t *> rights;
        TqvKLVisibilityMode mode;
        QStringList present, absent;
    };
    const QString callsAll = KLOverviewCallRights().all;
    const QList<Case> cases = {
        {"without prices visible",
         {ProjectsView, QuotesView, InvoicesView},
         klvmAll,
         {QStringLiteral("Letzte Projekte")},
         {QStringLiteral("Letzte Angebote"), QStringLiteral("Letzte Rechnungen")}},
        {"without time sums",
         {ProjectsView, TodosView},
         klvmAll,
         {QStringLiteral("class=\"alRight\">1:00</td><td href=\"todo;") + ovKey(8, 1)
          + QStringLiteral("\" class=\"alRight\">&nbsp;</td>")},
         {QStringLiteral("1:30")}},
        {"own calls only", {CallsView}, klvmAll, {QStringLiteral("Letzte Anrufe (1)")}, {}},
        {"own mode", {CallsView, u"{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}"}, klvmOwn,
         {QStringLiteral("Letzte Anrufe (1)")}, {}},
        {"all calls", {CallsView, u"{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}"}, klvmAll,
         {QStringLiteral("Letzte Anrufe (2)"), QStringLiteral("Bernd Brandt")}, {}},
        {"no right to see calls", {u"{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}"}, klvmAll, {},
         {QStringLiteral("Letzte Anrufe")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KLGrantRightsForTest(c.rights);
        TKLConfigClientOverview config = KLOverviewAllSections(c.mode);
        const QString page = HtmlOverviewBody(kOvKorn, config).value_or(QString());
        for (const QString &p : c.present)
            EXPECT_TRUE(page.contains(p)) << p.toStdString() << "\n" << page.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(page.contains(a)) << a.toStdString();
    }
    (void)callsAll;
}

// The installation's own word for clients reaches the headings and the
// translated captions, not the captions the page writes as they are.
TEST_F(OverviewPageDb, BusinessTerms)
{
    addNote(1, kOvKorn, kNoneGuid.toString(), kNoneGuid.toString(), QStringLiteral("Am Kunden"));
    KLSetBusinessTranslationsEnabled(true);
    KLSysConfiguration()->sysparams.setText(QStringLiteral("[Config]\r\nBusinessTranslationsClient=1\r\n"));
    ASSERT_TRUE(KLSysConfiguration()->ReadConfig(false));
    const QString client = body(kOvKorn);
    const QString project = body(kOvKorn, kOvUmbau);
    KLSetBusinessTranslationsEnabled(false);
    EXPECT_TRUE(client.contains(QStringLiteral("<h1>Letzte Notizen Mandant (1)</h1>"))) << client.toStdString();
    EXPECT_TRUE(client.contains(QStringLiteral("<tr><th>Datum</th><th>Status</th><th>Kommentar</th></tr>")));
    EXPECT_TRUE(project.contains(QStringLiteral("<b>Mandant:</b>&nbsp;"))) << project.toStdString();
}

// A failing section ends the build with the error box; a failing count of
// the calls only leaves the calls out.
TEST_F(OverviewPageDb, FailingQueries)
{
    addCall(1, kOvKorn, kOvUmbau, kOvAnna);
    exec(QStringLiteral("drop table invoices"));
    EXPECT_ANY_THROW(body(kOvKorn));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
    notifier->messages.clear();
    exec(QStringLiteral("drop table ctilog"));
    TKLConfigClientOverview calls;
    calls.ShowCalls = calls.ShowProjects = true;
    const QString page = HtmlOverviewBody(kOvKorn, calls).value_or(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("Letzte Projekte")));
    EXPECT_FALSE(page.contains(QStringLiteral("Letzte Anrufe")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
} // namespace kl::test
