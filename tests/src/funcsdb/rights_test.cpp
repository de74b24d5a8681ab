// The rights check without a server: shortcuts, the rights cache, implied
// rights, the workgroup-module rule, module access, the tests for records of
// other users, the fixed right lists and the rights-group captions.

#include "rightlists.h"
#include "rights.h"
#include "rightsgroups.h"

#include "guidtext.h"
#include "kl_testenv.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kl {
namespace {

// Rights named in the tests.
const QString kKundeAnlegen = QStringLiteral("{A894C07D-2741-4709-9FBE-A256DFC8F11E}");
const QString kKundeBearbeiten = QStringLiteral("{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}");
const QString kKundenAnzeigen = QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}");
const QString kProjektAnzeigen = QStringLiteral("{2DCD7453-58BA-4440-83E8-3CA08B366BBE}");
const QString kProjektAnlegenAllgemein = QStringLiteral("{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}");
const QString kAnonymisieren = QStringLiteral("{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}");
const QString kZeitstempelNachtragen = QStringLiteral("{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}");
const QString kZeitstempelAnzeigen = QStringLiteral("{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}");
const QString kAlleProjekte = QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}");
const QString kAlleAufgaben = QStringLiteral("{FF458781-83B3-48EB-9E93-B6057BE6A808}");
const QString kAlleKunden = QStringLiteral("{7295AB51-6E7F-4475-9530-99D830C8A10F}");
const QString kMitarbeiterAnzeigen = QStringLiteral("{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}");
const QString kArbeitszeitAnsehen = QStringLiteral("{9C73C4A0-F5A5-4D52-B00A-33F531F0EF39}");
const QString kStempeluhrOeffnen = QStringLiteral("{3F1E58E1-4A66-4331-AB2D-401C21CFFD8B}");
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Caches, main connection object (never connected) and settings for each test;
// every log-in value is put back afterwards.
class RightsTest : public ::testing::Test {
protected:
    // SetUp goes from the library start to the signed-in user, and later steps rest on earlier
    // ones. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        KLFuncsInitialize();
        KLFuncsDBCoreInitialize();
        // The settings object is created after both initializers and released before both
        // finalizers, so its life lies inside that of the library.
        m_config = std::make_unique<ScopedKLConfig>();
        ASSERT_NE(KLDBMainConnection(), nullptr);
        ASSERT_NE(KLSysConfiguration(), nullptr);
        // The starting state is an ordinary user without a loaded rights cache. Neither the
        // single-user nor the administrator shortcut can then make an expectation come true by
        // accident.
        signIn(false);
    }
    // Tests may already have called KLFuncsDBCoreFinalize themselves, so that call can run twice
    // for one test and has to tolerate it.
    void TearDown() override
    {
        // The user and the single-user flag are process-wide state. If they stayed set, the next
        // test in the same process would start with shortcuts switched on.
        KLClearCurrentUser();
        KLSetSingleUser(false);
        m_config.reset();
        KLFuncsDBCoreFinalize();
        KLFuncsFinalize();
    }

    // A user who is not a built-in system user, with both modules available.
    void signIn(bool admin, const QString &userNr = QStringLiteral("{6A1F0C3E-2B4D-4E5F-8A9B-0C1D2E3F4A5B}"))
    {
        // Clearing first also drops the rights cache, so a test that signs in again has to call
        // loadRights afterwards. AdministratorShortcutOnlyWithoutLoginGroup relies on this when
        // its last check expects a refusal.
        KLClearCurrentUser();
        TKLCurrentUser u;
        u.userNr = userNr;
        u.displayName = QStringLiteral("Max Müller");
        u.isAdmin = admin;
        KLSetCurrentUser(u);
        // Both module flags are switched on at every sign-in. A test that wants a module to be
        // unavailable must therefore change the flag after signIn, not before it.
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
    }

    // Replaces the cache with exactly these keys; nothing from an earlier call stays. An empty
    // list still counts as a loaded cache, which is a different state from the one after
    // KLClearUserRights.
    static void loadRights(const QStringList &keys)
    {
        // The check looks for the key, so the stored value 0 does not mean that a right is denied.
        QHash<QString, int> rights;
        for (const QString &k : keys)
            rights.insert(k, 0);
        KLLoadUserRights(rights);
    }

    test::TestHome m_home;
    test::ScopedEnv m_dbConfig{"KLDBCONFIGPATH", std::nullopt};
    // Held by pointer because it must be created after KLFuncsInitialize, which a plain member
    // could not do, and because one test takes the settings away halfway through.
    std::unique_ptr<ScopedKLConfig> m_config;
};

// Kunde anlegen implies Kunde bearbeiten, which in turn implies Kunden anzeigen. One stored key
// thus answers three questions, the last one through two steps.
TEST_F(RightsTest, AcceptanceCacheWithOnlyKundeAnlegen)
{
    // These preconditions rule out the shortcuts. With an administrator or a single-user
    // installation the positive answers below would say nothing about the cache.
    ASSERT_FALSE(KLCurrentUserIsAdmin());
    ASSERT_FALSE(KLIsSingleUser());
    ASSERT_TRUE(KLProjecttimeAvailable());
    loadRights({kKundeAnlegen});
    EXPECT_TRUE(KLHasRight(kKundeAnlegen));
    EXPECT_TRUE(KLHasRight(kKundeBearbeiten));
    EXPECT_TRUE(KLHasRight(kKundenAnzeigen));
    // The key contains the hexadecimal letters A to F, so toLower really yields a different text.
    EXPECT_FALSE(KLHasRight(kKundeAnlegen.toLower())) << "keys compare exactly";
    EXPECT_FALSE(KLHasRight(kProjektAnzeigen));

    // An empty cache grants nothing, and neither does an unloaded one.
    loadRights({});
    EXPECT_FALSE(KLHasRight(kKundeAnlegen));
    EXPECT_FALSE(KLHasRight(kKundenAnzeigen));
    loadRights({kKundeAnlegen});
    // The right was loaded one line earlier, so the refusal that follows shows that clearing takes
    // effect and that a cleared cache is not filled again on demand.
    KLClearUserRights();
    EXPECT_FALSE(KLHasRight(kKundeAnlegen));
    EXPECT_FALSE(KLHasRight(kKundenAnzeigen));

    // Without the main connection the check is false.
    loadRights({kKundeAnlegen});
    // The cache has just been loaded with a right that was granted at the start of the test, so
    // the missing connection object is the one thing that changed.
    KLFuncsDBCoreFinalize();
    EXPECT_FALSE(KLHasRight(kKundeAnlegen));
    EXPECT_FALSE(KLHasRight(kKundenAnzeigen));
}

// The connection test has to come before every shortcut. With the order reversed, the single-user
// flag or the administrator flag would grant kProjektAnzeigen here.
TEST_F(RightsTest, NoMainConnectionDeniesEvenShortcutsAndListsNothing)
{
    loadRights({kKundeAnlegen, kAnonymisieren});
    KLFuncsDBCoreFinalize();
    ASSERT_EQ(KLDBMainConnection(), nullptr);
    KLSetSingleUser(true);
    EXPECT_FALSE(KLHasRight(kProjektAnzeigen));
    EXPECT_FALSE(KLHasRight(kKundeAnlegen));
    EXPECT_FALSE(KLHasAnyRight({kKundeAnlegen, kProjektAnzeigen}));
    // The single-user flag is still set, so from here on both shortcuts would apply. Signing in
    // also drops the rights loaded at the top, which the last expectation on the unloaded cache
    // depends on.
    signIn(true);
    EXPECT_FALSE(KLHasRight(kProjektAnzeigen));
    EXPECT_FALSE(KLHasRightTimesOfOthers());
    EXPECT_EQ(KLGetRightsText(), QString());
    EXPECT_FALSE(KLReadUserRights()) << "nothing to read from";
    EXPECT_FALSE(KLUserRightsLoaded()) << "the cache is left unloaded";
}

// The single-user flag grants even unknown texts, so a refusal here means that the empty text is
// sorted out before the shortcut is reached.
TEST_F(RightsTest, EmptyRightTextIsFalse)
{
    KLSetSingleUser(true);
    EXPECT_FALSE(KLHasRight(QString()));
    EXPECT_FALSE(KLHasAnyRight({}));
    // A list holding one empty text differs from an empty list: the loop over the elements does
    // run, and the single check in it has to refuse.
    EXPECT_FALSE(KLHasAnyRight({QString()}));
}

TEST_F(RightsTest, SingleUserGrantsAllButAnonymizingWithoutCache)
{
    KLSetSingleUser(true);
    // With no cache loaded, the grants that follow can come from the shortcut alone.
    ASSERT_FALSE(KLUserRightsLoaded());
    EXPECT_TRUE(KLHasRight(kProjektAnzeigen));
    // The shortcut does not check whether the text is a known right or even a GUID.
    EXPECT_TRUE(KLHasRight(QStringLiteral("whatever")));
    // Anonymizing is left out of the shortcut, so even a single user must hold this right
    // explicitly.
    EXPECT_FALSE(KLHasRight(kAnonymisieren));
    loadRights({kAnonymisieren});
    EXPECT_TRUE(KLHasRight(kAnonymisieren)) << "only the cache gives it";
    // No database work: the connection object was never opened.
    EXPECT_FALSE(KLDBMainConnection()->Connected());
}

// Runs through the three states of the log-in group: not set, set to the none key, and set to a
// real group. The first two leave the administrator shortcut on, the third switches it off.
TEST_F(RightsTest, AdministratorShortcutOnlyWithoutLoginGroup)
{
    signIn(true);
    EXPECT_TRUE(KLHasRight(kProjektAnzeigen));
    EXPECT_FALSE(KLHasRight(kAnonymisieren));
    KLSetLoginUsergroup(kNoneKey);
    EXPECT_TRUE(KLHasRight(kProjektAnzeigen)) << "the none key counts as no group";
    KLSetLoginUsergroup(QStringLiteral("{0F1E2D3C-4B5A-4968-8776-655443322110}"));
    // No rights have been loaded since signIn, so once the shortcut is gone there is nothing left
    // that could grant the right.
    EXPECT_FALSE(KLHasRight(kProjektAnzeigen)) << "with a log-in group the cache decides";
    loadRights({kProjektAnzeigen});
    EXPECT_TRUE(KLHasRight(kProjektAnzeigen));
    // A user without the flag gets no shortcut.
    signIn(false);
    // The cache loaded above held this very right. The refusal therefore also shows that signing
    // in again discards the rights of the previous user.
    EXPECT_FALSE(KLHasRight(kProjektAnzeigen));
}

// Every row of the implied-rights table: the implying right grants the asked
// one, but the asked right does not grant the implying one.
TEST_F(RightsTest, ImpliedRightsTable)
{
    // name is used in failure messages. Each key in implying must be enough by itself; the row for
    // Zeitstempel anzeigen is the one with two such keys.
    struct Case {
        const char *name;
        QString asked;
        QStringList implying;
    };
    // Rows are numbered from 1 in the messages of ImpliedRightsFollowChains, so inserting or
    // moving a row makes those numbers wrong. Many rows build on another one: the right asked in
    // row 1 is the implying right of row 2.
    const Case cases[] = {
        {"Kunde bearbeiten", "{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}", {"{A894C07D-2741-4709-9FBE-A256DFC8F11E}"}},
        {"Kunden anzeigen", "{8E8B55ED-2E21-4C03-923D-ADF737765737}", {"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}"}},
        {"Notizen bearbeiten", "{AFA8E00F-D449-4F42-A8B0-4B9592173460}", {"{87007CB1-302F-4505-9241-C16A685F6058}"}},
        {"Notizen anzeigen", "{16B24BD3-6ED8-4CD0-9506-3814899C834E}", {"{AFA8E00F-D449-4F42-A8B0-4B9592173460}"}},
        {"Projekt bearbeiten", "{529C4168-02E3-416A-A780-1DFD32E205EF}", {"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"}},
        {"Projekt anlegen (Hauptprojekt)", "{49D76834-FEAC-4C90-96CB-2367EE07DAEA}",
         {"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"}},
        {"Projekt anlegen (Unterprojekt)", "{1C2713CF-49D7-47DD-9640-107BC475D322}",
         {"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"}},
        {"Projekt anzeigen", "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", {"{529C4168-02E3-416A-A780-1DFD32E205EF}"}},
        {"Aufgaben bearbeiten", "{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}"}},
        {"Aufgaben ansehen", "{E5573A42-083E-4E4E-9ACA-2C1F97982384}", {"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}"}},
        {"Historie bearbeiten", "{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}", {"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}"}},
        {"Historie anzeigen", "{97454784-78A0-45E1-9337-8AB95575CBEE}", {"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}"}},
        {"Zeitstempel bearbeiten", "{C0065FAC-336C-4BC3-B332-0142E7CA2825}",
         {"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}"}},
        {"Zeitstempel bearbeiten (nur Kommentar)", "{B2494F86-DA10-4332-8075-4BDAE0FB89C0}",
         {"{C0065FAC-336C-4BC3-B332-0142E7CA2825}"}},
        {"Zeitstempel anzeigen", "{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}",
         {"{C0065FAC-336C-4BC3-B332-0142E7CA2825}", "{B2494F86-DA10-4332-8075-4BDAE0FB89C0}"}},
        {"Mitarbeiter bearbeiten", "{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}",
         {"{8E71043A-90D4-441F-861F-88914BFCF9DC}"}},
        {"Mitarbeiter anzeigen", "{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}", {"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}"}},
        {"Arbeitsgruppe bearbeiten", "{A3357743-FB09-4C23-9AE3-2BDCB95985C8}",
         {"{1778839B-04CF-4CD6-B60D-4472D30A922A}"}},
        {"Rechtegruppe bearbeiten", "{E4E46CBF-D592-4A42-B63B-16E5C79C1722}",
         {"{56CD31B5-8016-41B4-9FBF-2CAC384840C7}"}},
        {"Dokumente bearbeiten", "{D40E1CB3-EF39-447C-AC39-C57903E91F0C}", {"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}"}},
        {"Dokumente anzeigen", "{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}", {"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}"}},
        {"Rechnung bearbeiten", "{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}", {"{F56D2CEC-E276-4D82-9220-5E126BED9863}"}},
        {"Rechnungen anzeigen", "{E0D7D63F-7E23-4493-BA22-742B7A39F839}", {"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}"}},
        {"Angebot bearbeiten", "{98031438-2303-4EE4-9D66-B3F4F91C6CFA}", {"{CF121FAF-C11B-4710-B637-782F01FB433E}"}},
        {"Angebote anzeigen", "{551398E9-F16B-4A9F-931B-F55CC4970941}", {"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}"}},
        {"Projektleistung bearbeiten", "{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}",
         {"{8EE421EE-4802-4445-A4BF-BA4AD059E068}"}},
        {"Projektleistungen anzeigen", "{6F4CDD8E-3620-445A-8F89-E5582A75B693}",
         {"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}"}},
        {"Erinnerung bearbeiten", "{1EFEA011-784C-4694-BFF7-92E665C83A2A}", {"{ADFE6B6D-580F-4163-9205-0553000B2920}"}},
        {"Erinnerung anzeigen", "{CFE41F7E-E139-4A54-8612-56AC437118E0}", {"{1EFEA011-784C-4694-BFF7-92E665C83A2A}"}},
        {"Buchungsarchiv bearbeiten", "{6B8992B2-201C-413F-A02F-29ACE4ECBA83}",
         {"{83FECBC7-9956-40C0-83C8-E5231AD2E159}"}},
        {"Buchungsarchiv ansehen", "{442A6524-A6CE-4B2D-B552-71E269142FAE}", {"{6B8992B2-201C-413F-A02F-29ACE4ECBA83}"}},
        {"Preisliste bearbeiten", "{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}", {"{28B661E6-7753-4D42-9955-C8D99543B59A}"}},
        {"Preisliste ansehen", "{E84BD909-669E-4A9C-9B26-3638EFC531FC}", {"{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}"}},
        {"Tätigkeit bearbeiten", "{64875EBD-35A3-4C8E-9ADA-0E2EAE9D9D6D}", {"{5B099DBC-F45B-4588-BF83-3D49B1C02009}"}},
        {"Tätigkeit ansehen", "{ABC06B2B-D45E-420B-9919-D3029262D38E}", {"{64875EBD-35A3-4C8E-9ADA-0E2EAE9D9D6D}"}},
        {"Anwendung bearbeiten", "{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}", {"{3C3D099B-BEE2-47D5-B46A-E346999E68B5}"}},
        {"Anwendung ansehen", "{97361FAD-4D05-4385-90D3-EA8AFC71B165}", {"{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}"}},
        {"Abwesenheit ansehen", "{0829749C-6F49-42D7-A422-3DF3235BD528}", {"{4A292C09-4298-45E4-BBB2-906D06E08F94}"}},
        {"Abwesenheitsart ansehen", "{18D708B7-FF27-46A1-98E9-17DC72AB45AE}",
         {"{0A33479D-4A58-4CA5-9E08-47590FD616D7}"}},
        {"Tagessumme ansehen", "{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}", {"{4062A840-D9D8-47AA-B542-FFBE3F343672}"}},
        {"Arbeitszeit ansehen", "{9C73C4A0-F5A5-4D52-B00A-33F531F0EF39}", {"{2923CCF1-30C8-41E9-BE57-D47C1E75AD5B}"}},
        {"Feiertag ansehen", "{1A75FCE3-61D2-4187-9710-9C60B8BB7888}", {"{96DCC32D-7E25-434E-AAB8-653ECEFB84ED}"}},
        {"Beschäftigung ansehen", "{6E95D8DA-B810-400A-9051-8E265EF7A921}", {"{055998D3-DA5D-4044-A177-F42CBD2BD124}"}},
        {"Pausenregelung ansehen", "{A22DB722-BF68-4A8E-AF85-2BA5FB7A01AB}", {"{B2735B50-C39F-4DDE-B45D-E8E5DE46100E}"}},
        {"Überstundenregelung ansehen", "{8D23A19A-B319-42B8-AFA4-DA1D7DE7E2B3}",
         {"{93F990A0-3B71-42E0-8BA8-13A03E0ACDCD}"}},
        {"Überstundeneintrag ansehen", "{44E3EF10-9BB9-48B5-A217-EA47D814AC9F}",
         {"{92A2A411-44A5-45C4-96B4-EBFEAA4DCA1D}"}},
        {"Überstundenkonto ansehen", "{549021CA-C7BF-42BB-A879-5313CB3CCC0F}",
         {"{FE625265-CAE6-4D43-8210-4ADF2717214B}"}},
        {"Arbeitsplatz ansehen", "{FCCA295B-11CD-477F-B340-ED7D10AB8E2E}", {"{5C62A6B1-D36C-4F45-89B0-975763EE7029}"}},
        {"Urlaubskonto ansehen", "{B99C468E-EB79-4890-9649-CC7C3083B5E8}", {"{1F705F12-E2D0-40E1-8939-2930730E6075}"}},
        {"Urlaubsantrag ansehen", "{897B038D-6841-466E-9B3A-350C993336FB}", {"{B7F71AD0-B586-47D8-B4A0-FDB598325DC3}"}},
        {"Abteilung ansehen", "{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}", {"{838E6DBE-15CF-498B-8991-1B156AEF8A4F}"}},
        {"Standort ansehen", "{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}", {"{36FAEEC8-F5CE-4DB6-80A5-867503F9BC68}"}},
    };
    // Catches a row lost or added by mistake. Whoever extends the implied rights has to change
    // this number together with the table.
    EXPECT_EQ(std::size(cases), 52u);
    for (const Case &c : cases) {
        for (const QString &implying : c.implying) {
            // Loading a single key replaces what the previous round left, so a grant can be traced
            // to this one implying right.
            loadRights({implying});
            EXPECT_TRUE(KLHasRight(c.asked)) << c.name << " from " << implying.toStdString();
            loadRights({c.asked});
            // The direction matters: someone who may view a record must not gain the right to edit
            // it. For row 2, holding Kunden anzeigen must not yield Kunde bearbeiten.
            EXPECT_FALSE(KLHasRight(implying)) << c.name << ": no implication backwards";
        }
        loadRights({});
        EXPECT_FALSE(KLHasRight(c.asked)) << c.name << " with an empty cache";
    }
}

// Neither pair stands in the table as a row of its own, so the lookup has to repeat itself for the
// implying right. Nachtragen leads to Zeitstempel bearbeiten and from there to Zeitstempel
// anzeigen.
TEST_F(RightsTest, ImpliedRightsFollowChains)
{
    loadRights({kZeitstempelNachtragen});
    EXPECT_TRUE(KLHasRight(kZeitstempelAnzeigen)) << "through rows 13 and 15";
    loadRights({kProjektAnlegenAllgemein});
    EXPECT_TRUE(KLHasRight(kProjektAnzeigen)) << "through rows 5 and 8";
}

TEST_F(RightsTest, ListsUseOnlyTheCache)
{
    // Two keys joined by a semicolon form a list, and holding either of them is enough.
    const QString list = kKundeAnlegen + u';' + kKundenAnzeigen;
    loadRights({kKundenAnzeigen});
    EXPECT_TRUE(KLHasRight(list));
    loadRights({kKundeAnlegen});
    EXPECT_TRUE(KLHasRight(list)) << "the first key is held";
    loadRights({kKundeBearbeiten});
    // Asked alone, Kunden anzeigen would be granted through Kunde bearbeiten by row 2. Inside a
    // list each field is compared with the cache directly, so the same holding is refused.
    EXPECT_FALSE(KLHasRight(list)) << "no implied rights for lists";

    // No trimming: a blank after the ';' does not match.
    loadRights({kKundenAnzeigen});
    // The second field here begins with the blank and so differs from the stored key, although
    // that right is held.
    EXPECT_FALSE(KLHasRight(kKundeAnlegen + QStringLiteral("; ") + kKundenAnzeigen));
    // CR and LF end a field as well.
    EXPECT_TRUE(KLHasRight(kKundeAnlegen + u'\r' + kKundenAnzeigen));
    EXPECT_TRUE(KLHasRight(kKundeAnlegen + u'\n' + kKundenAnzeigen));
    // A trailing separator yields an empty last field. It matches nothing, but it does not spoil
    // the field before it.
    EXPECT_TRUE(KLHasRight(kKundenAnzeigen + u';'));
    // Quotes are not removed either.
    EXPECT_FALSE(KLHasRight(u'"' + kKundenAnzeigen + u'"'));
}

// The three rights to see the whole company are granted without any cache entry when the workgroup
// module is on, project assignments are off and the workgroup mode is off. Leaving out one of the
// conditions would open the records of the company to users without the right.
TEST_F(RightsTest, WorkgroupModuleRuleGrantsCompanyVisibility)
{
    TSysConfiguration *sys = KLSysConfiguration();
    struct Case {
        bool workgroups;
        bool assignments;
        TKLWorkgroupMode mode;
        bool expected;
    };
    // The first row fulfils all three conditions. Each further row changes one value of it, so a
    // condition that was dropped shows up in exactly the row that tests it.
    const Case cases[] = {
        {true, false, klwmOff, true},
        {false, false, klwmOff, false},
        {true, true, klwmOff, false},
        {true, false, klwmMultiWorkgroup, false},
        {true, false, klwmSingleworkgroup, false},
    };
    // With an empty cache a granted right can come from the rule alone.
    loadRights({});
    for (const Case &c : cases) {
        sys->ModuleActiveWorkgroups = c.workgroups;
        sys->UseProjectAssignments = c.assignments;
        sys->WorkgroupMode = c.mode;
        const std::string what = "workgroups " + std::to_string(c.workgroups) + " assignments "
                                 + std::to_string(c.assignments) + " mode " + std::to_string(int(c.mode));
        EXPECT_EQ(KLHasRight(kAlleKunden), c.expected) << what;
        EXPECT_EQ(KLHasRight(kAlleProjekte), c.expected) << what;
        EXPECT_EQ(KLHasRight(kAlleAufgaben), c.expected) << what;
        EXPECT_FALSE(KLHasRight(kProjektAnzeigen)) << what << ": other rights are not affected";
        // Even in the first row, where both keys are granted one by one, their list is refused
        // because lists are compared with the cache and nothing else.
        EXPECT_FALSE(KLHasRight(kAlleKunden + u';' + kAlleProjekte)) << what << ": not for lists";
    }
    // With the rule off the cache decides again.
    loadRights({kAlleKunden});
    // The last table row left the mode at klwmSingleworkgroup, so the rule is still off at this
    // point and the loaded key is what counts.
    EXPECT_TRUE(KLHasRight(kAlleKunden));
    // Without settings the rule grants nothing.
    loadRights({});
    // These three values would switch the rule on again. The refusal after the reset then has one
    // explanation, namely that there are no settings to read.
    sys->ModuleActiveWorkgroups = true;
    sys->UseProjectAssignments = false;
    sys->WorkgroupMode = klwmOff;
    m_config.reset();
    EXPECT_FALSE(KLHasRight(kAlleKunden));
    // Puts settings back so that the test ends in the state SetUp created. The pointer sys belongs
    // to the time before the reset and is not used after it.
    m_config = std::make_unique<ScopedKLConfig>();
}

TEST_F(RightsTest, AnyRightTriesEachElement)
{
    EXPECT_FALSE(KLHasAnyRight({}));
    loadRights({kKundeAnlegen});
    // The user holds Kunde anlegen. The first element fails, the second is reached through two
    // implied steps. The same two keys in one semicolon list would be refused.
    EXPECT_TRUE(KLHasAnyRight({kProjektAnzeigen, kKundenAnzeigen})) << "implied rights apply per element";
    EXPECT_FALSE(KLHasAnyRight({kProjektAnzeigen, kAnonymisieren}));
}

// The lists of the rights catalogue, as far as these tests need them.
TKLRightListProvider testLists()
{
    // Keys are stored and looked up in upper case, so these lists ignore case, unlike the rights
    // cache. The lambdas capture the sets by value, which keeps them valid after this function has
    // returned.
    const QSet<QString> worktime{kArbeitszeitAnsehen.toUpper(), kStempeluhrOeffnen.toUpper()};
    // Names a right that stays usable without project time although it is not a work-time right.
    // The two sets do not overlap, so a test can tell which of them gave the answer.
    const QSet<QString> withoutProjecttime{kMitarbeiterAnzeigen.toUpper()};
    TKLRightListProvider p;
    p.isWorktimeRight = [worktime](const QString &r) { return worktime.contains(r.toUpper()); };
    p.isRightAvailableWorktimesOnly = [withoutProjecttime](const QString &r) {
        return withoutProjecttime.contains(r.toUpper());
    };
    return p;
}

// Module access is checked before the administrator shortcut can grant anything: the user is an
// administrator throughout, yet single rights are refused depending on the two flags.
TEST_F(RightsTest, ModuleAccessOfAnAdministrator)
{
    // Installs the lists for the length of this test. Without them every right would be refused as
    // soon as project time is unavailable.
    ScopedRightListProvider lists(testLists());
    TSysConfiguration *sys = KLSysConfiguration();
    sys->SetModuleActiveProjecttimes(true);
    sys->SetModuleActiveWorktimes(true);
    // Must come before the flags are set, because signIn switches both of them on.
    signIn(true);   // an administrator, not a built-in system user

    // Access mode 2 (work time only).
    KLSetProjecttimeAvailable(false);
    KLSetWorktimeAvailableFlag(true);
    // Without project time a right needs to be in one of the two lists. This one is in neither;
    // Mitarbeiter anzeigen is in the second, the two that follow are in the work-time list.
    EXPECT_FALSE(KLHasRight(kProjektAnzeigen));
    EXPECT_TRUE(KLHasRight(kMitarbeiterAnzeigen));
    EXPECT_TRUE(KLHasRight(kArbeitszeitAnsehen));
    EXPECT_TRUE(KLHasRight(kStempeluhrOeffnen));

    // Access mode 1 (project time only).
    KLSetProjecttimeAvailable(true);
    KLSetWorktimeAvailableFlag(false);
    EXPECT_FALSE(KLHasRight(kStempeluhrOeffnen));
    // Also a work-time right by the list, and still granted. Missing work time thus blocks the
    // time clock right above, but not the list as a whole.
    EXPECT_TRUE(KLHasRight(kArbeitszeitAnsehen));
    EXPECT_TRUE(KLHasRight(kProjektAnzeigen));

    // The same rules hold in a single-user installation.
    KLSetSingleUser(true);
    EXPECT_FALSE(KLHasRight(kStempeluhrOeffnen));
    KLSetSingleUser(false);

    // The built-in administrator keeps the time clock whatever his access mode
    // while the work-time module is on (no database needed for him).
    signIn(true, QString::fromUtf16(KLAdminUserNr));
    // signIn has just set this flag to true. Switching it off first makes sure that the true below
    // comes from KLSetWorktimeAvailable.
    KLSetWorktimeAvailableFlag(false);
    KLSetWorktimeAvailable(QString::fromUtf16(KLAdminUserNr));
    EXPECT_TRUE(KLWorktimeAvailable());
    EXPECT_TRUE(KLHasRight(kStempeluhrOeffnen));
    sys->SetModuleActiveWorktimes(false);
    // Called again so that the changed module setting takes effect. With the module off, even the
    // built-in administrator loses the time clock.
    KLSetWorktimeAvailable(QString::fromUtf16(KLAdminUserNr));
    EXPECT_FALSE(KLWorktimeAvailable());
    EXPECT_FALSE(KLHasRight(kStempeluhrOeffnen));
}

// Empty and none keys must leave the flag as it is. Both starting values are tried for the none
// key, since a call that simply set the flag to true would pass the first half.
TEST_F(RightsTest, SetWorktimeAvailableIgnoresEmptyKeys)
{
    KLSysConfiguration()->SetModuleActiveWorktimes(true);
    KLSetWorktimeAvailableFlag(true);
    KLSetWorktimeAvailable(QString());
    EXPECT_TRUE(KLWorktimeAvailable());
    KLSetWorktimeAvailable(kNoneKey);
    EXPECT_TRUE(KLWorktimeAvailable());
    KLSetWorktimeAvailableFlag(false);
    KLSetWorktimeAvailable(kNoneKey);
    EXPECT_FALSE(KLWorktimeAvailable());
    // An invalid key reads nothing: no row, so not available.
    KLSetWorktimeAvailableFlag(true);
    // The text is not a GUID, so it has to be sorted out before a query is built. The unopened
    // connection at the end confirms that no database was asked.
    KLSetWorktimeAvailable(QStringLiteral("x' or '1'='1"));
    EXPECT_FALSE(KLWorktimeAvailable());
    EXPECT_FALSE(KLDBMainConnection()->Connected());
}

// The single-user shortcut is on, but without project time the lists decide first, and with no
// provider installed both list tests answer false.
TEST_F(RightsTest, WithoutProjecttimeAndWithoutListsEverythingIsRefused)
{
    KLSetSingleUser(true);
    KLSetProjecttimeAvailable(false);
    EXPECT_FALSE(KLHasRight(kMitarbeiterAnzeigen)) << "no lists installed: fail closed";
    EXPECT_FALSE(KLHasRight(kArbeitszeitAnsehen));
    KLSetProjecttimeAvailable(true);
    // With project time available the lists are no longer needed, and the shortcut grants the same
    // right again.
    EXPECT_TRUE(KLHasRight(kMitarbeiterAnzeigen));
}

TEST_F(RightsTest, RightsOfOthers)
{
    struct Case {
        const char *name;
        // std::function lets the table hold the plain check functions, so one loop can run them
        // all.
        std::function<bool()> test;
        QStringList keys;
    };
    // Each key must be enough by itself. The first five checks accept three keys, Times, Tasks and
    // Entries accept five. A key missing from a check shows up as a failure that names it.
    const Case cases[] = {
        {"Daytotals", KLHasRightDaytotalsOfOthers,
         {"{FDFA68BA-53B2-4334-A79B-3576026C77B3}", "{DBE4AB2A-0D95-49B5-9E53-766E8900080F}",
          "{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}"}},
        {"Employments", KLHasRightEmploymentsOfOthers,
         {"{1189EC6D-C544-4BE7-A5A7-CE4F33CBB5AB}", "{5CC41C22-7DC2-450C-9FC3-42D7D70C4A7C}",
          "{610AB39D-FFC7-4D9A-A6AE-A45128657D7C}"}},
        {"Overtimeaccounts", KLHasRightOvertimeaccountsOfOthers,
         {"{F470C780-2E7D-4844-86C2-D3D428AD3BC7}", "{BF904261-B17A-4050-B951-36F2796E9FB0}",
          "{AE853B72-AF91-4CC9-BABE-0FD1171B01E0}"}},
        {"Absences", KLHasRightAbsencesOfOthers,
         {"{ED03775F-78A9-404C-A8C9-6226F0380004}", "{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}",
          "{7C29607D-EB1E-43CF-996A-8339C1F75895}"}},
        {"Vacationaccounts", KLHasRightVacationaccountsOfOthers,
         {"{F2670497-91A4-401D-BA0A-8AED94DBE752}", "{03A1AB09-BEC8-473E-B4D5-355521542C9E}",
          "{3BDF817D-6C68-4479-92EA-DCE05D503598}"}},
        {"Times", KLHasRightTimesOfOthers,
         {"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}", "{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}",
          "{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}", "{67EC9708-9AFC-4851-B348-FE2F0A55D85F}",
          "{A923689F-87B6-4985-B0B4-4E4AA9055239}"}},
        {"Tasks", KLHasRightTasksOfOthers,
         {"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}", "{FF458781-83B3-48EB-9E93-B6057BE6A808}",
          "{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}", "{6EF89218-D098-47B6-8271-E4C0ADCC9F53}",
          "{95DEC90E-D490-43FF-885A-68C0E677E6B4}"}},
        {"Entries", KLHasRightEntriesOfOthers,
         {"{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}", "{0E136049-3DE1-4A55-9620-85F382C630C5}",
          "{CA50A37B-8946-4501-B5F5-CCE8D06ECF8C}", "{13988413-BFEA-465D-B096-648442C172E4}",
          "{2AF8C389-0EF7-49AD-8C7C-068FB5619797}"}},
    };
    for (const Case &c : cases) {
        loadRights({});
        EXPECT_FALSE(c.test()) << c.name << " with an empty cache";
        // A non-empty cache rules out a check that merely asks whether the user has any rights at
        // all.
        loadRights({kProjektAnzeigen});
        EXPECT_FALSE(c.test()) << c.name << " with an unrelated right";
        for (const QString &key : c.keys) {
            loadRights({key});
            EXPECT_TRUE(c.test()) << c.name << " with " << key.toStdString();
        }
    }
}

// Follows the provider through its states: none installed, the test lists, a provider that fails,
// and back again. Every state without a usable list has to answer false and must not throw.
TEST_F(RightsTest, RightListsAskTheInstalledProvider)
{
    EXPECT_FALSE(IsWorktimeRight(kArbeitszeitAnsehen)) << "no provider: false";
    EXPECT_FALSE(IsRightAvailableWorktimesOnly(kMitarbeiterAnzeigen));
    {
        ScopedRightListProvider lists(testLists());
        EXPECT_TRUE(IsWorktimeRight(kArbeitszeitAnsehen));
        EXPECT_TRUE(IsWorktimeRight(kArbeitszeitAnsehen.toLower()));
        EXPECT_FALSE(IsWorktimeRight(kMitarbeiterAnzeigen));
        EXPECT_TRUE(IsRightAvailableWorktimesOnly(kMitarbeiterAnzeigen));
        EXPECT_FALSE(IsRightAvailableWorktimesOnly(kArbeitszeitAnsehen));

        // Installing returns the previous provider.
        TKLRightListProvider throwing;
        // The second function is deliberately left empty. One provider thus covers both a test
        // that throws and a test that is missing.
        throwing.isWorktimeRight = [](const QString &) -> bool { throw std::runtime_error("broken list"); };
        TKLRightListProvider previous = KLSetRightListProvider(throwing);
        // Has to be an ASSERT, because calling an empty std::function in the next line would throw
        // std::bad_function_call.
        ASSERT_TRUE(bool(previous.isWorktimeRight));
        EXPECT_TRUE(previous.isWorktimeRight(kArbeitszeitAnsehen));
        EXPECT_FALSE(IsWorktimeRight(kArbeitszeitAnsehen)) << "a failing list answers false";
        EXPECT_FALSE(IsRightAvailableWorktimesOnly(kMitarbeiterAnzeigen)) << "a missing test answers false";
        // Puts the test lists back before the scope ends, so that the outer
        // ScopedRightListProvider finds the state it created.
        KLSetRightListProvider(previous);
    }
    EXPECT_FALSE(IsWorktimeRight(kArbeitszeitAnsehen)) << "the scope put the empty provider back";
}

TEST_F(RightsTest, OddRightTextsNeverCrash)
{
    // Without the shortcuts the texts really go through the splitting and comparing code.
    KLSetSingleUser(false);
    loadRights({kKundeAnlegen});
    // Collects the characters 0 to 255, among them NUL, both line ends, the semicolon and the
    // quotes, so the text is split into several fields.
    QString binary;
    for (int c = 0; c < 256; ++c)
        binary += QChar(char16_t(c));
    // A high surrogate without its partner is not valid UTF-16, which a conversion to another
    // encoding would have to cope with.
    binary += QChar(char16_t(0xD800));
    // The first text consists of 100001 empty fields, the second is one field of 100000
    // characters. They would expose recursion per field or a fixed buffer.
    const QString inputs[] = {QString(100000, u';'), QString(100000, u'x'), binary,
                              QStringLiteral("😀;") + kKundeAnlegen, QStringLiteral(";;;")};
    for (const QString &in : inputs)
        EXPECT_NO_THROW(KLHasRight(in)) << in.size();
    EXPECT_TRUE(KLHasRight(QStringLiteral("😀;") + kKundeAnlegen));
    // The key comes after 1000 empty fields, so an empty field must not end the search.
    EXPECT_TRUE(KLHasRight(QString(1000, u';') + kKundeAnlegen));
    EXPECT_FALSE(KLHasRight(binary));
}

TEST_F(RightsTest, RightsGroupCaptionsAndImages)
{
    struct Case {
        int group;
        const char *caption;
        int image;
    };
    // Valid groups run from 0 to 40. The numbers just outside, -1 and 41, get the caption for
    // unknown groups and image 51, which group 0 uses too. The image alone therefore does not tell
    // whether a group exists.
    const Case cases[] = {
        {0, "< Alle >", 51},        {1, "Mitarbeiterverwaltung", 271}, {2, "Projektvorlagen (Deprecated)", -1},
        {4, "Projekte", 5},         {10, "Kunden", 29},                {14, "Leistungskatalog", 183},
        {20, "Telefonie", 217},     {21, "Buchungsarchive", 267},      {23, "Tätigkeiten", 299},
        {25, "Kontingente", 312},   {33, "Überstundenregelungen", 63}, {37, "Überstundenkonto", 63},
        {39, "Stempelkarten", 351}, {40, "Arbeitsbereiche", 350},      {-1, "nicht gefunden", 51},
        {41, "nicht gefunden", 51}, {1000000, "nicht gefunden", 51},
    };
    for (const Case &c : cases) {
        // Captions contain umlauts and are stored as UTF-8 in the table, so they must be decoded
        // as such before comparing.
        EXPECT_EQ(KLGetRightsGroupText(c.group), QString::fromUtf8(c.caption)) << c.group;
        EXPECT_EQ(KLGetRightsGroupImageIndex(c.group), c.image) << c.group;
    }
    QSet<QString> captions;
    for (int g = 0; g <= 40; ++g)
        captions.insert(KLGetRightsGroupText(g));
    // The set drops duplicates. The numbers 0 to 40 are 41 groups, and two groups with the same
    // caption would leave 40 entries.
    EXPECT_EQ(captions.size(), 41) << "every group has its own caption";
}

} // namespace
} // namespace kl
