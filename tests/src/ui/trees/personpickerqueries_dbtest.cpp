// The searches and texts of the client, contact and work-group pickers on
// every server: what each search finds for a typed text (number search,
// inactive and cancelled rows, security levels, filters, work-group mode),
// that typed text only ever matches itself, and that a key failing the key
// check sends no statement.
#include "kl_personpickerqueries.h"

#include "../../model/klentities_testkit.h"

#include "guidkeys.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kl;
using namespace kl::test;

namespace {

// Clients
const QString kMuster = testKey(1);    // "Muster GmbH", number 1042, inactive
const QString kBau = testKey(2);       // "Bau 1042 GmbH", number 7
const QString kGeheim = testKey(3);    // "Geheim 1042 AG", number 8, level 4
const QString kRef = testKey(4);       // "Ref Kunde", reference "K-77", no number
const QString kAlt = testKey(5);       // "Alt 1042", cancelled
const QString kNull = testKey(6);      // "Nullstufe", no level
const QString kHara = testKey(7);      // "Sean O'Hara KG"
const QString kTop = testKey(8);       // "Top 100% GmbH"
const QString kBo = testKey(9);        // "b_o Bau"
const QString kNoten = testKey(10);    // "Noten" + a character beyond the BMP
const QString kUnknown = testKey(99);

// Contacts
const QString kZeller = testKey(21);   // Anna Zeller (Bau), e-mail
const QString kAdlerB = testKey(22);   // Bernd Adler (Bau), phone
const QString kAdlerA = testKey(23);   // Anna Adler (Bau)
const QString kMusterAnna = testKey(24); // Anna Muster (Muster: inactive client)
const QString kGeheimAnna = testKey(25); // Anna Geheim (Geheim: level 4)
const QString kInactive = testKey(26); // Anna Ruhe (Bau), inactive contact
const QString kCancelled = testKey(27); // Anna Storno (Bau), cancelled
const QString kRefAnna = testKey(28);  // Frau Anna O'Brien (Ref), e-mail

// Work groups
const QString kVertrieb = testKey(41); // "Vertrieb" [VT]; S a live member
const QString kTechnik = testKey(42);  // "Technik"; S's membership cancelled
const QString kService = testKey(43);  // "Service" [SV]; S leads it
const QString kAltGruppe = testKey(44); // "Technik Alt", cancelled

class PersonPickerQueriesDbTest : public EntityDbTest {
protected:
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("workgroups"),
                           QStringLiteral("workgroupusers")});
        const QString stamp = QStringLiteral("2025-01-01 00:00:00");
        auto client = [&](const QString &key, const QString &name, const QVariant &id, int active,
                          const QVariant &level, const QString &reference = QString(), bool cancelled = false) {
            exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, securitylevel, "
                                "clientreference, storniert) values (?, ?, ?, ?, ?, ?, ?)"),
                 {key, name, id, active, level, reference.isEmpty() ? QVariant() : QVariant(reference),
                  cancelled ? QVariant(stamp) : QVariant()});
        };
        client(kMuster, QStringLiteral("Muster GmbH"), 1042, 0, 0);
        client(kBau, QStringLiteral("Bau 1042 GmbH"), 7, 1, 0);
        client(kGeheim, QStringLiteral("Geheim 1042 AG"), 8, 1, 4);
        client(kRef, QStringLiteral("Ref Kunde"), QVariant(), 1, 2, QStringLiteral("K-77"));
        client(kAlt, QStringLiteral("Alt 1042"), 11, 1, 0, QString(), true);
        client(kNull, QStringLiteral("Nullstufe"), 12, 1, QVariant());
        client(kHara, QStringLiteral("Sean O'Hara KG"), 13, 1, 0);
        client(kTop, QStringLiteral("Top 100% GmbH"), 14, 1, 0);
        client(kBo, QStringLiteral("b_o Bau"), 15, 1, 0);
        if (holdsBeyondBmp())
            client(kNoten, QStringLiteral("Noten \U0001D11E"), 16, 1, 0);

        auto contact = [&](const QString &key, const QString &clientNr, const QString &first, const QString &last,
                           int active = 1, bool cancelled = false, const QString &email = QString(),
                           const QString &phone = QString(), int salutation = 0) {
            exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, name, active, "
                                "email1, phone1, salutation, storniert) values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                 {key, clientNr, first, last, active, email.isEmpty() ? QVariant() : QVariant(email),
                  phone.isEmpty() ? QVariant() : QVariant(phone), salutation,
                  cancelled ? QVariant(stamp) : QVariant()});
        };
        contact(kZeller, kBau, QStringLiteral("Anna"), QStringLiteral("Zeller"), 1, false,
                QStringLiteral("anna@bau.example"));
        contact(kAdlerB, kBau, QStringLiteral("Bernd"), QStringLiteral("Adler"), 1, false, QString(),
                QStringLiteral("0711 1"));
        contact(kAdlerA, kBau, QStringLiteral("Anna"), QStringLiteral("Adler"));
        contact(kMusterAnna, kMuster, QStringLiteral("Anna"), QStringLiteral("Muster"));
        contact(kGeheimAnna, kGeheim, QStringLiteral("Anna"), QStringLiteral("Geheim"));
        contact(kInactive, kBau, QStringLiteral("Anna"), QStringLiteral("Ruhe"), 0);
        contact(kCancelled, kBau, QStringLiteral("Anna"), QStringLiteral("Storno"), 1, true);
        contact(kRefAnna, kRef, QStringLiteral("Anna"), QStringLiteral("O'Brien"), 1, false,
                QStringLiteral("ob@ref.example"), QString(), 3);

        auto group = [&](const QString &key, const QString &name, const QString &shortcut,
                         const QString &incharge = QString(), bool cancelled = false) {
            exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut, incharge_nr, storniert) "
                                "values (?, ?, ?, ?, ?)"),
                 {key, name, shortcut.isEmpty() ? QVariant() : QVariant(shortcut),
                  incharge.isEmpty() ? QVariant(kNoneKey) : QVariant(incharge),
                  cancelled ? QVariant(stamp) : QVariant()});
        };
        group(kVertrieb, QStringLiteral("Vertrieb"), QStringLiteral("VT"));
        group(kTechnik, QStringLiteral("Technik"), QString());
        group(kService, QStringLiteral("Service"), QStringLiteral("SV"), kUserS);
        group(kAltGruppe, QStringLiteral("Technik Alt"), QString(), QString(), true);
        auto member = [&](int n, const QString &groupNr, bool cancelled) {
            exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, storniert) "
                                "values (?, ?, ?, ?)"),
                 {testKey(60 + n), groupNr, kUserS, cancelled ? QVariant(stamp) : QVariant()});
        };
        member(1, kVertrieb, false);
        member(2, kTechnik, true);
        setLevel(2);
    }

    // MariaDB keeps the schema's text columns in three-byte UTF-8.
    bool holdsBeyondBmp() const { return server() != TestServer::MariaDB; }

    static void setLevel(int level)
    {
        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, level,
                          QString()});
    }

    static void setWorkgroupMode(bool on)
    {
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->ModuleActiveWorkgroups = on;
        sys->WorkgroupMode = on ? klwmMultiWorkgroup : klwmOff;
    }

    // The keys the search finds, sorted.
    static QStringList found(const TKLPersonPickerSearch &search)
    {
        QStringList keys = KLRunPersonPickerSearch(search);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    static QStringList sorted(QStringList keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// Texts that match nothing but themselves, for every kind.
const QString kLong = QString(10000, u'x');

} // namespace

TEST_F(PersonPickerQueriesDbTest, ClientSearchFindsByNumberNameAndReference)
{
    struct Case {
        QString text;
        QString filterSQL;
        QStringList keys;
    };
    const Case cases[] = {
        {QStringLiteral("#1042"), {}, {kMuster}},                      // inactive, by number
        {QStringLiteral("1042"), {}, {kBau}},                          // active only; level 4 and cancelled never
        {QStringLiteral("[1042]"), {}, {kBau}},                        // brackets removed
        {QStringLiteral("#[1042]"), {}, {}},                           // no number: "#1042" in the name
        {QStringLiteral("#x"), {}, {}},                                // no number: plain text
        {QStringLiteral("7"), {}, {kBau}},                             // the number equal, active
        {QStringLiteral("K-77"), {}, {kRef}},                          // the reference equal
        {QStringLiteral("K-7"), {}, {}},                               // the reference is not searched in
        {QStringLiteral("muster"), {}, {}},                            // inactive by name
        {QStringLiteral("#8"), {}, {}},                                // above the user's level, even by number
        {QStringLiteral("geheim"), {}, {}},
        {QStringLiteral("#11"), {}, {}},                               // cancelled
        {QStringLiteral("NULLSTUFE"), {}, {kNull}},                    // no level counts as visible
        {QStringLiteral("gmbh"), {}, {kBau, kTop}},
        {QStringLiteral("gmbh"), QStringLiteral("c.clientid > 7"), {kTop}},
        {QStringLiteral("#1042"), QStringLiteral("c.clientid <> 1042"), {}},
        // typed text matches only itself
        {QStringLiteral("O'Hara"), {}, {kHara}},
        {QStringLiteral("%"), {}, {kTop}},
        {QStringLiteral("_"), {}, {kBo}},
        {QStringLiteral("{x}"), {}, {}},
        {QStringLiteral("' or 1=1 --"), {}, {}},
        {QStringLiteral("\U0001D11E"), {}, holdsBeyondBmp() ? QStringList{kNoten} : QStringList{}},
        {kLong, {}, {}},
        {QStringLiteral("#") + kLong, {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(KLClientPickerSearch(c.text, c.filterSQL)), sorted(c.keys))
            << c.text.left(20).toStdString() << " / " << c.filterSQL.toStdString();
}

TEST_F(PersonPickerQueriesDbTest, ClientSearchFollowsTheSecurityLevel)
{
    struct Case {
        int level;
        QString text;
        QStringList keys;
    };
    const Case cases[] = {
        {2, QStringLiteral("geheim"), {}},
        {3, QStringLiteral("geheim"), {}},
        {4, QStringLiteral("geheim"), {kGeheim}},
        {5, QStringLiteral("#8"), {kGeheim}},
        {0, QStringLiteral("ref kunde"), {}},
        {2, QStringLiteral("ref kunde"), {kRef}},
    };
    for (const Case &c : cases) {
        setLevel(c.level);
        EXPECT_EQ(found(KLClientPickerSearch(c.text, QString())), sorted(c.keys))
            << c.level << ' ' << c.text.toStdString();
    }
}

TEST_F(PersonPickerQueriesDbTest, ClientDisplayText)
{
    struct Case {
        QString key;
        QString text;
        int statements;
    };
    const Case cases[] = {
        {kMuster, QStringLiteral("[1042] Muster GmbH"), 1},
        {kRef, QStringLiteral("Ref Kunde"), 1},                       // no number
        {kAlt, QStringLiteral("[11] Alt 1042"), 1},                   // a cancelled client keeps its name
        {kUnknown, QStringLiteral("< ungültiger Kunde >"), 1},
        {QString(), QString(), 0},
        {kNoneKey, QString(), 0},
        {QStringLiteral("1042"), QStringLiteral("< ungültiger Kunde >"), 0},
        {QStringLiteral("' or 1=1 --"), QStringLiteral("< ungültiger Kunde >"), 0},
    };
    for (const Case &c : cases) {
        QString text;
        EXPECT_EQ(statementsOf([&] { text = KLClientPickerDisplayText(c.key); }), c.statements)
            << c.key.toStdString();
        EXPECT_EQ(text, c.text) << c.key.toStdString();
    }
}

TEST_F(PersonPickerQueriesDbTest, ContactSearchFindsActiveVisibleContacts)
{
    struct Case {
        QString text;
        QString filterSQL;
        QString filterClient;
        QStringList keys;
    };
    const Case cases[] = {
        // inactive or cancelled contacts, inactive clients, clients above the level: never
        {QStringLiteral("anna"), {}, {}, {kZeller, kAdlerA, kRefAnna}},
        {QStringLiteral("adler"), {}, {}, {kAdlerB, kAdlerA}},       // by last name
        {QStringLiteral("[Bernd]"), {}, {}, {kAdlerB}},             // brackets removed
        {QStringLiteral("anna"), {}, kBau, {kZeller, kAdlerA}},
        {QStringLiteral("anna"), {}, kRef, {kRefAnna}},
        {QStringLiteral("anna"), QStringLiteral("ct.email1 is not null"), kBau, {kZeller}},
        {QStringLiteral("anna"), {}, kNoneKey, {}},
        {QStringLiteral("muster"), {}, {}, {}},
        {QStringLiteral("geheim"), {}, {}, {}},
        {QStringLiteral("ruhe"), {}, {}, {}},
        {QStringLiteral("storno"), {}, {}, {}},
        {QStringLiteral("O'Brien"), {}, {}, {kRefAnna}},
        {QStringLiteral("%"), {}, {}, {}},
        {QStringLiteral("_"), {}, {}, {}},
        {QStringLiteral("{a}"), {}, {}, {}},
        {QStringLiteral("\U0001D11E"), {}, {}, {}},
        {kLong, {}, {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(KLContactPickerSearch(c.text, c.filterSQL, c.filterClient)), sorted(c.keys))
            << c.text.left(20).toStdString() << " / " << c.filterSQL.toStdString() << " / "
            << c.filterClient.toStdString();
}

TEST_F(PersonPickerQueriesDbTest, ContactSearchRowsCarryTheContactsClient)
{
    const TKLContactChoice choice = KLFirstContactChoice(KLContactPickerSearch(QStringLiteral("Brien"), {}, {}));
    EXPECT_EQ(choice.contact_nr, kRefAnna);
    EXPECT_EQ(choice.client_nr, kRef);
}

TEST_F(PersonPickerQueriesDbTest, ContactSearchWithAKeyFailingTheCheckSendsNothing)
{
    for (const QString &filter : {QStringLiteral("x"), QStringLiteral("' or 1=1 --")}) {
        const TKLPersonPickerSearch search = KLContactPickerSearch(QStringLiteral("anna"), {}, filter);
        EXPECT_FALSE(search.usable) << filter.toStdString();
        QStringList keys{QStringLiteral("before")};
        EXPECT_EQ(statementsOf([&] { keys = KLRunPersonPickerSearch(search); }), 0);
        EXPECT_TRUE(keys.isEmpty());
        EXPECT_EQ(statementsOf([&] {
                      EXPECT_TRUE(KLFirstContactChoice(KLContactPickerAutoSelect(asmFirst, {}, filter))
                                      .contact_nr.isEmpty());
                  }),
                  0);
    }
}

TEST_F(PersonPickerQueriesDbTest, ContactAutoSelectTakesTheFirstByNameThatFitsTheMode)
{
    struct Case {
        TKLPickerContactAutoSelectMode mode;
        QString filterClient;
        QString contact;
        QString client;
    };
    const Case cases[] = {
        {asmFirst, kBau, kAdlerA, kBau},            // Adler Anna before Adler Bernd before Zeller
        {asmFirstWithEmail, kBau, kZeller, kBau},
        {asmFirstWithPhone, kBau, kAdlerB, kBau},
        {asmFirstWithAddress, kBau, {}, {}},
        {asmFirstWithEmail, kRef, kRefAnna, kRef},
        {asmFirstWithEmail, {}, kRefAnna, kRef},    // O'Brien before Zeller
        {asmFirst, kGeheim, {}, {}},                // above the level
        {asmFirst, kMuster, {}, {}},                // inactive client
        {asmNone, kBau, {}, {}},
    };
    for (const Case &c : cases) {
        const TKLContactChoice choice = KLFirstContactChoice(KLContactPickerAutoSelect(c.mode, {}, c.filterClient));
        EXPECT_EQ(choice.contact_nr, c.contact) << int(c.mode) << ' ' << c.filterClient.toStdString();
        EXPECT_EQ(choice.client_nr, c.client) << int(c.mode) << ' ' << c.filterClient.toStdString();
    }
    EXPECT_FALSE(KLContactPickerAutoSelect(asmNone, {}, {}).usable);
}

TEST_F(PersonPickerQueriesDbTest, ContactDisplayTextAndClient)
{
    struct Case {
        QString key;
        bool withClient;
        QString text;
        QString client;
        int statements;
    };
    const Case cases[] = {
        {kZeller, false, QStringLiteral("Anna Zeller"), kBau, 1},
        {kRefAnna, true, QStringLiteral("Ref Kunde - Frau Anna O'Brien"), kRef, 1},
        {kUnknown, false, QStringLiteral("< ungültiger Kontakt >"), {}, 1},
        {QString(), false, QString(), {}, 0},
        {kNoneKey, true, QString(), {}, 0},
        {QStringLiteral("Zeller"), false, QStringLiteral("< ungültiger Kontakt >"), {}, 0},
    };
    for (const Case &c : cases) {
        QString text;
        EXPECT_EQ(statementsOf([&] { text = KLContactPickerDisplayText(c.key, c.withClient); }), c.statements)
            << c.key.toStdString();
        EXPECT_EQ(text, c.text) << c.key.toStdString();
        if (IsGUIDSet(c.key))
            EXPECT_EQ(KLContactClient_Nr(c.key), c.client) << c.key.toStdString();
    }
    EXPECT_EQ(statementsOf([] { EXPECT_EQ(KLContactClient_Nr(QStringLiteral("x")), QString()); }), 0);
}

TEST_F(PersonPickerQueriesDbTest, WorkgroupSearchFollowsTheVisibilityWhileTheModeIsActive)
{
    struct Case {
        bool modeActive;
        TqvKLVisibilityMode visibility;
        QString text;
        QString filterSQL;
        QStringList keys;
    };
    const Case cases[] = {
        {false, klvmWorkgroup, QStringLiteral("e"), {}, {kVertrieb, kTechnik, kService}},
        {false, klvmInChargeOfWorkgroup, QStringLiteral("e"), {}, {kVertrieb, kTechnik, kService}},
        {true, klvmAll, QStringLiteral("e"), {}, {kVertrieb, kTechnik, kService}},
        {true, klvmOwn, QStringLiteral("e"), {}, {kVertrieb, kTechnik, kService}},
        {true, klvmWorkgroup, QStringLiteral("e"), {}, {kVertrieb}},       // live memberships only
        {true, klvmInChargeOfWorkgroup, QStringLiteral("e"), {}, {kService}},
        {true, klvmWorkgroup, QStringLiteral("tech"), {}, {}},
        {false, klvmAll, QStringLiteral("[TECHNIK]"), {}, {kTechnik}},     // cancelled group never
        {false, klvmAll, QStringLiteral("e"), QStringLiteral("shortcut is not null"), {kVertrieb, kService}},
        {false, klvmAll, QStringLiteral("%"), {}, {}},
        {false, klvmAll, QStringLiteral("_"), {}, {}},
        {false, klvmAll, QStringLiteral("' or 1=1 --"), {}, {}},
        {false, klvmAll, QStringLiteral("\U0001D11E"), {}, {}},
        {false, klvmAll, kLong, {}, {}},
    };
    for (const Case &c : cases) {
        setWorkgroupMode(c.modeActive);
        EXPECT_EQ(found(KLWorkgroupPickerSearch(c.text, c.filterSQL, c.visibility)), sorted(c.keys))
            << c.modeActive << ' ' << int(c.visibility) << ' ' << c.text.left(20).toStdString();
    }
}

TEST_F(PersonPickerQueriesDbTest, TextBeyondTheBmpIsSearchedOnlyWhereTheServerCanHoldIt)
{
    const QString text = QStringLiteral("Noten \U0001D11E");
    setWorkgroupMode(false);
    const TKLPersonPickerSearch searches[] = {
        KLClientPickerSearch(text, {}),
        KLContactPickerSearch(text, {}, {}),
        KLWorkgroupPickerSearch(text, {}, klvmAll),
    };
    for (const TKLPersonPickerSearch &search : searches) {
        EXPECT_EQ(search.usable, holdsBeyondBmp()) << search.sql.toStdString();
        QStringList keys;
        EXPECT_EQ(statementsOf([&] { keys = KLRunPersonPickerSearch(search); }), holdsBeyondBmp() ? 1 : 0);
        if (!holdsBeyondBmp())
            EXPECT_TRUE(keys.isEmpty());
    }
    EXPECT_EQ(KLRunPersonPickerSearch(KLClientPickerSearch(text, {})),
              holdsBeyondBmp() ? QStringList{kNoten} : QStringList{});
    // A number search holds no such text.
    EXPECT_TRUE(KLClientPickerSearch(QStringLiteral("#16"), {}).usable);
}

TEST_F(PersonPickerQueriesDbTest, WorkgroupDisplayText)
{
    struct Case {
        QString key;
        QString text;
        int statements;
    };
    const Case cases[] = {
        {kVertrieb, QStringLiteral("[VT] Vertrieb"), 1},
        {kTechnik, QStringLiteral("Technik"), 1},
        {kUnknown, QString(), 1},
        {QString(), QString(), 0},
        {QStringLiteral("Vertrieb"), QString(), 0},
    };
    for (const Case &c : cases) {
        QString text;
        EXPECT_EQ(statementsOf([&] { text = KLWorkgroupPickerDisplayText(c.key); }), c.statements)
            << c.key.toStdString();
        EXPECT_EQ(text, c.text) << c.key.toStdString();
    }
}
