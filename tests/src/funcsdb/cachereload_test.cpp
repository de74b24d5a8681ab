// The parts of the cache reloads and user-defined field captions that need no
// database: the report folder and its templates, the price-table reload hook,
// and reading captions out of a caption list.

#include "cachereload.h"

#include "internet.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "usercache.h"
#include "userfieldcaptions.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Gives each test a program folder below a test home directory and a probe that looks at the local
// file system. Tests then change the configured path, the folders or the probe and see which
// folder GetReportPath picks.
class ReportPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(programFolder());
        // An empty file at the path that `program` announces as the running executable; its folder
        // is where the program's own Reports folder is looked for.
        test::writeFile(programFolder() + QStringLiteral("/vantrel"), QByteArray());
        // SetNetDirectoryProbe returns the probe it replaces. It is kept for TearDown, because the
        // setting would otherwise reach into other tests.
        savedProbe = SetNetDirectoryProbe([](const QString &folder) { return QDir(folder).exists(); });
    }
    void TearDown() override { SetNetDirectoryProbe(savedProbe); }

    QString programFolder() const { return home.root() + QStringLiteral("/opt/vantrel"); }

    // Has to stay ahead of `program`, whose initialiser calls home.root(): members are built in
    // the order of their declaration.
    test::TestHome home;
    ScopedProgramFilePath program{home.root() + QStringLiteral("/opt/vantrel/vantrel")};
    ScopedKLConfig config;
    TDirectoryProbe savedProbe;
};

TEST_F(ReportPathTest, ConfiguredFolderWhenReachable)
{
    const QString configured = home.root() + QStringLiteral("/berichte");
    QDir().mkpath(configured);
    KLSysConfiguration()->ReportPath = QStringLiteral("  ") + configured + QStringLiteral("/ \\ ");
    EXPECT_EQ(GetReportPath(), configured + u'/');

    // Marked as not found: the program's own folder is taken even though it exists.
    QDir().mkpath(programFolder() + QStringLiteral("/Reports"));
    // The configured folder still exists and the probe would find it, so the flag alone causes the
    // change.
    KLSysConfiguration()->ReportPathNotFound = true;
    EXPECT_EQ(GetReportPath(), programFolder() + QStringLiteral("/Reports/"));
}

TEST_F(ReportPathTest, UnreachableFolderFallsBack)
{
    KLSysConfiguration()->ReportPath = QStringLiteral("//server/freigabe/berichte");
    // The returned probe can be dropped here, since savedProbe already holds the one from before
    // the test.
    SetNetDirectoryProbe([](const QString &) { return false; });
    QDir().mkpath(programFolder() + QStringLiteral("/Reports"));
    EXPECT_EQ(GetReportPath(), programFolder() + QStringLiteral("/Reports/"));

    // Without the program's Reports folder: the program's documents folder (created).
    QDir(programFolder() + QStringLiteral("/Reports")).removeRecursively();
    const QString documents = GetAppDocumentsDir();
    // With an empty path the next comparison would be against a bare slash and say nothing about
    // the folder.
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_EQ(GetReportPath(), documents + u'/');
    EXPECT_TRUE(QDir(documents).exists());

    // A probe that fails counts as not reachable; GetReportPath never fails.
    SetNetDirectoryProbe([](const QString &) -> bool { throw Exception(QStringLiteral("network down")); });
    EXPECT_EQ(GetReportPath(), documents + u'/');
}

TEST_F(ReportPathTest, TemplatesOfTheFolderOnly)
{
    // The list lives in the caches that KLFuncsInitialize creates, so reading has nowhere to put
    // its result yet.
    EXPECT_FALSE(KLReadReportTemplates(home.root())) << "no list before start-up";
    KLFuncsInitialize();
    const QString folder = home.root() + QStringLiteral("/vorlagen");
    // Three of the six files qualify. The ending is compared without regard to case, so
    // "Angebot.KLR" counts, and just the last suffix is cut off, so "Liste.2024.klr" becomes
    // "Liste.2024". The .txt and .fr3 files have other endings, and "alt/Alt.klr" lies in a
    // subfolder that is not searched.
    for (const char *f : {"/Rechnung.klr", "/Angebot.KLR", "/Liste.2024.klr", "/notiz.txt", "/alt/Alt.klr", "/Fremd.fr3"})
        test::writeFile(folder + QString::fromLatin1(f), QByteArray("x"));
    ASSERT_TRUE(KLReadReportTemplates(folder));
    QMap<int, QString> templates;
    KLReadLookupCaches([&](const TKLCaches &c) { templates = c.ReportTemplates; });
    EXPECT_EQ(templates.keys(), (QList<int>{0, 1, 2})) << "entries numbered from 0";
    const QStringList names = templates.values();
    // Compared as sets, so the test does not depend on the order in which the files are listed.
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()),
              (QSet<QString>{QStringLiteral("Rechnung"), QStringLiteral("Angebot"), QStringLiteral("Liste.2024")}));

    // The default folder is GetReportPath; a reload replaces the list.
    KLSysConfiguration()->ReportPath = home.root() + QStringLiteral("/vorlagen/alt");
    ASSERT_TRUE(KLReadReportTemplates());
    KLReadLookupCaches([&](const TKLCaches &c) { templates = c.ReportTemplates; });
    // Numbering starts at 0 again, and none of the three earlier names remains.
    EXPECT_EQ(templates, (QMap<int, QString>{{0, QStringLiteral("Alt")}}));
    KLFuncsFinalize();
}

TEST(ReadPricetables, ReaderOfTheBusinessLayer)
{
    // Brings the module into a known state first, whatever ran before this test.
    KLFuncsFinalize();
    EXPECT_FALSE(KLReadPricetables()) << "no caches";

    // The price tables belong to the business layer; a stand-in object takes their place.
    auto standIn = std::make_shared<int>(3);
    // The address serves purely for comparison. It must not be dereferenced, because an int and
    // not a TKLPricetables lies behind it.
    TKLPricetables *const marker = reinterpret_cast<TKLPricetables *>(standIn.get());
    // Uses the aliasing constructor of shared_ptr: the pointer handed out is `marker`, but
    // ownership stays with the int, which is therefore destroyed as an int. The hook has to be in
    // place before KLFuncsInitialize, which creates the caches.
    KLStartupHooks().createPricetables = [standIn, marker] { return std::shared_ptr<TKLPricetables>(standIn, marker); };
    KLFuncsInitialize();
    EXPECT_FALSE(KLReadPricetables()) << "no reader installed";

    TKLADConnection other;
    TKLPricetables *seen = nullptr;
    TKLADConnection *seenConnection = nullptr;
    // set() returns the previous reader, which is put back at the end. The lambda refers to local
    // variables, so it must not stay installed after the test.
    const TKLPricetablesReader saved = KLPricetablesReader().set([&](TKLPricetables &p, TKLADConnection *adc) {
        seen = &p;
        seenConnection = adc;
        return true;
    });
    EXPECT_TRUE(KLReadPricetables(&other));
    EXPECT_EQ(seen, marker);
    EXPECT_EQ(seenConnection, &other);
    // The result of the reader is passed on to the caller, so a reader that fails makes the reload
    // report failure.
    KLPricetablesReader().set([](TKLPricetables &, TKLADConnection *) { return false; });
    EXPECT_FALSE(KLReadPricetables());
    KLPricetablesReader().set(saved);
    // Hook and reader are kept outside the test, so both are restored before the module is shut
    // down.
    KLStartupHooks().createPricetables = nullptr;
    KLFuncsFinalize();
}

TEST(UserfieldCaptions, CaptionOfFieldN)
{
    // Splits into "Branche", "_Intern_Nr", an empty line and "Region". The empty line has to be
    // kept, because the position of a line is its field number.
    const QStringList captions = KLUserfieldsSplit(QStringLiteral("Branche\r\n_Intern_Nr\r\n\r\nRegion\r\n"));
    ASSERT_EQ(captions.size(), 4) << "a final line break adds no line";

    struct Case {
        int n;
        const char16_t *caption;
        bool visible;
    };
    // Fields count from 1. A leading underscore hides the field, and underscores are removed from
    // the caption: "_Intern_Nr" gives "InternNr" and not visible. An empty line gets a default
    // caption containing its number and stays visible.
    const Case cases[] = {
        {1, u"Branche", true},
        {2, u"InternNr", false},
        {3, u"Benutzerdefiniert 3", true},
        {4, u"Region", true},
    };
    for (const Case &c : cases) {
        QString caption;
        // Starts with the opposite of the expected value, so the check fails if the function
        // leaves it unset.
        bool visible = !c.visible;
        KLGetUserfieldCaptionEx(captions, c.n, caption, visible);
        EXPECT_EQ(caption, QString::fromUtf16(c.caption)) << c.n;
        EXPECT_EQ(visible, c.visible) << c.n;
        EXPECT_EQ(KLGetUserfieldCaption(captions, c.n), QString::fromUtf16(c.caption)) << c.n;
    }
    // Beyond the list: empty caption, visible untouched.
    for (const int n : {5, 0, -1}) {
        // Filled beforehand to show that the caption is actively cleared, whereas `visible` keeps
        // the caller's value.
        QString caption = QStringLiteral("vorher");
        bool visible = false;
        KLGetUserfieldCaptionEx(captions, n, caption, visible);
        EXPECT_EQ(caption, QString()) << n;
        EXPECT_FALSE(visible) << n;
        EXPECT_EQ(KLGetUserfieldCaption(captions, n), QString()) << n;
    }
}

TEST(UserfieldCaptions, LinesNamesAndTables)
{
    // "\n", "\r" and "\r\n" each count as one break. The "\r\n\r\n" after "c" therefore gives one
    // empty line and not three.
    EXPECT_EQ(KLUserfieldsSplit(QStringLiteral("a\nb\rc\r\n\r\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(),
                           QStringLiteral("d")}));
    // Empty text means no fields at all, not one field with an empty caption.
    EXPECT_TRUE(KLUserfieldsSplit(QString()).isEmpty());
    EXPECT_EQ(KLUserfieldsJoin({QStringLiteral("a"), QString(), QStringLiteral("c")}), QStringLiteral("a\r\n\r\nc"));

    EXPECT_EQ(KLUserfieldsTablename(QStringLiteral("userfields")), QStringLiteral("clients"));
    const struct {
        TKLUserfieldKind kind;
        const char *list;
        const char *table;
    } kinds[] = {
        {TKLUserfieldKind::Clients, "userfields", "clients"},
        {TKLUserfieldKind::Contacts, "userfields_contacts", "contacts"},
        {TKLUserfieldKind::Projects, "userfields_projects", "projects"},
        {TKLUserfieldKind::Invoices, "userfields_invoices", "invoices"},
        {TKLUserfieldKind::Quotes, "userfields_quotes", "quotes"},
        {TKLUserfieldKind::Projectitems, "userfields_projectitems", "projectitems"},
        {TKLUserfieldKind::Todos, "userfields_todos", "todos"},
    };
    // Goes from the kind to the list name and on to the table, so the two mappings are checked
    // against each other as well as against the literals.
    for (const auto &k : kinds) {
        EXPECT_EQ(KLUserfieldsListName(k.kind), QLatin1String(k.list));
        EXPECT_EQ(KLUserfieldsTablename(KLUserfieldsListName(k.kind)), QLatin1String(k.table));
    }
}

TEST(UserfieldCaptions, NothingBeforeTheDatabaseIsConnected)
{
    // Discards lists that an earlier test may have loaded; a cached caption could otherwise be
    // returned without a connection.
    KLFreeUserfieldCaptionLists();
    EXPECT_EQ(KLGetUserDefFieldnameContacts(1), QString());
    KLFuncsDBCoreInitialize();
    EXPECT_EQ(KLGetUserDefFieldnameContacts(1), QString()) << "main connection not connected";
    QString text = QStringLiteral("vorher");
    // A failed read must leave the caller's text as it was, and must not mark the list as loaded,
    // so that a later call can still read it.
    EXPECT_FALSE(KLReadUserfieldsContacts(text));
    EXPECT_EQ(text, QStringLiteral("vorher"));
    EXPECT_FALSE(KLUserfieldCaptionListLoaded(TKLUserfieldKind::Contacts));
    KLFuncsDBCoreFinalize();
}

} // namespace
