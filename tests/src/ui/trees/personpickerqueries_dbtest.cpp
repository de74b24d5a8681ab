// The searches and texts of the client, contact and work-group pickers on
// every server: what each search finds for a typed text (number search,
// inactive and cancelled rows, security levels, filters, work-group mode),
// that typed text only ever matches itself, and that a key failing the key
// check sends no statement.
#include "personpickers_testkit.h"

using namespace kl;
using namespace kl::test;
using namespace kl::test::persons;

namespace {

using PersonPickerQueriesDbTest = PersonPickersDbTest;

} // namespace

// "1042" shows the rules together: Bau has number 7 but is found through its name "Bau 1042 GmbH".
// Muster has the number 1042 but is inactive, Geheim 1042 is above level 2 and Alt 1042 is
// cancelled. Only "#" followed by plain digits reaches inactive clients, and it still respects
// level, cancellation and the extra filter.
TEST_F(PersonPickerQueriesDbTest, ClientSearchFindsByNumberNameAndReference)
{
    struct Case {
        QString text;
        QString filterSQL;
        QStringList keys;
    };
    // An extra filter narrows the hits: "gmbh" finds numbers 7 and 14, and "c.clientid > 7" leaves
    // only 14, which is kTop. "%" and "_" find one client each because just one visible name
    // contains that character; as wildcards they would find nearly all of them.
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
    // Both sides are sorted, so row order is not tested here. The message cuts the text to 20
    // characters because kLong has 10000.
    for (const Case &c : cases)
        EXPECT_EQ(found(KLClientPickerSearch(c.text, c.filterSQL)), sorted(c.keys))
            << c.text.left(20).toStdString() << " / " << c.filterSQL.toStdString();
}

// The limit is inclusive: Geheim with level 4 is hidden at 3 and found at 4, and Ref Kunde with
// level 2 is hidden at 0 and found at 2.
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
        // Replaces the signed-in user before the search is built, so both building and running see
        // the level of this case.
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
    // An empty key and kNoneKey mean no client and give an empty text. A malformed key gives the
    // invalid text without asking the server, while a well-formed unknown key costs one statement
    // to reach the same text.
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
        // The text is fetched inside the counted call, so count and text come from the same single
        // run.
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
    // Seven contacts are called Anna, but only three are found: Ruhe is inactive, Storno is
    // cancelled, Muster belongs to an inactive client and Geheim to one of level 4. An empty
    // client filter means all clients, whereas kNoneKey matches none.
    const Case cases[] = {
        // inactive or cancelled contacts, inactive clients, clients above the level: never
        {QStringLiteral("anna"), {}, {}, {kZeller, kAdlerA, kRefAnna}},
        {QStringLiteral("adler"), {}, {}, {kAdlerB, kAdlerA}},       // by last name
        {QStringLiteral("[Bernd]"), {}, {}, {kAdlerB}},             // brackets removed
        {QStringLiteral("anna"), {}, kBau, {kZeller, kAdlerA}},
        {QStringLiteral("anna"), {}, kRef, {kRefAnna}},
        {QStringLiteral("anna"), QStringLiteral("ct.email1 is not null"), kBau, {kZeller}},
        {QStringLiteral("anna"), QStringLiteral("ct.contacttype = 0"), kBau, {kZeller, kAdlerA}},
        {QStringLiteral("anna"), QStringLiteral("ct.contacttype <> 0"), kBau, {}},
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
    // A row holds the contact key first and its client key second; callers that read the client by
    // position rely on this order.
    EXPECT_EQ(firstContact(KLContactPickerSearch(QStringLiteral("Brien"), {}, {})), (QStringList{kRefAnna, kRef}));
}

TEST_F(PersonPickerQueriesDbTest, ContactSearchWithAKeyFailingTheCheckSendsNothing)
{
    for (const QString &filter : {QStringLiteral("x"), QStringLiteral("' or 1=1 --")}) {
        const TKLPickerSearch search = KLContactPickerSearch(QStringLiteral("anna"), {}, filter);
        EXPECT_FALSE(search.valid) << filter.toStdString();
        // Filled beforehand so that the empty list below proves the call returned nothing, rather
        // than showing an untouched variable.
        QStringList keys{QStringLiteral("before")};
        EXPECT_EQ(statementsOf([&] { keys = KLPickerSearchKeys(search); }), 0);
        EXPECT_TRUE(keys.isEmpty());
        // Auto-selection must apply the same key check, here through KLPickerRunSearch instead of
        // KLPickerSearchKeys.
        EXPECT_EQ(statementsOf([&] {
                      EXPECT_TRUE(KLPickerRunSearch(KLContactPickerAutoSelect(asmFirst, {}, filter)).isEmpty());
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
    // Candidates are ordered by last name, then first name, after the mode has dropped those
    // lacking the wanted detail. For kBau the phone mode passes over Anna Adler and takes Bernd
    // Adler, the only one with a phone; the address mode finds nobody because the rows carry no
    // address.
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
        // firstContact gives two empty strings when there is no row, so a case with {} for contact
        // and client expects no hit.
        EXPECT_EQ(firstContact(KLContactPickerAutoSelect(c.mode, {}, c.filterClient)), (QStringList{c.contact, c.client}))
            << int(c.mode) << ' ' << c.filterClient.toStdString();
    }
    // Shows that asmNone yields no search at all, and not merely one that finds nobody.
    EXPECT_FALSE(KLContactPickerAutoSelect(asmNone, {}, {}).valid);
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
    // With withClient set, the client's name and a dash come before the contact. kRefAnna is
    // stored with salutation 3 and shows "Frau"; kZeller has salutation 0 and shows only the name.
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
        // Only keys that pass the GUID check are looked up here; for kUnknown the expected client
        // is empty. The malformed key is tested after the loop, where it must send no statement.
        if (IsGUIDSet(c.key)) {
            EXPECT_EQ(KLContactClient_Nr(c.key), c.client) << c.key.toStdString();
        }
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
    // "e" occurs in the names of all three live groups, so the visibility alone makes the
    // difference. S has a live membership in Vertrieb, a cancelled one in Technik, and leads
    // Service without a membership row. klvmWorkgroup therefore finds only Vertrieb and
    // klvmInChargeOfWorkgroup only Service.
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
        // The mode lives in the shared system configuration, so each case sets it anew; otherwise
        // it would run with the mode of the case before.
        setWorkgroupMode(c.modeActive);
        EXPECT_EQ(found(KLWorkgroupPickerSearch(c.text, c.filterSQL, c.visibility)), sorted(c.keys))
            << c.modeActive << ' ' << int(c.visibility) << ' ' << c.text.left(20).toStdString();
    }
}

TEST_F(PersonPickerQueriesDbTest, TextBeyondTheBmpIsSearchedOnlyWhereTheServerCanHoldIt)
{
    // U+1D11E takes four bytes in UTF-8, which a three-byte text column cannot hold.
    const QString text = QStringLiteral("Noten \U0001D11E");
    setWorkgroupMode(false);
    const TKLPickerSearch searches[] = {
        KLClientPickerSearch(text, {}),
        KLContactPickerSearch(text, {}, {}),
        KLWorkgroupPickerSearch(text, {}, klvmAll),
    };
    for (const TKLPickerSearch &search : searches) {
        QStringList keys;
        // Where the server can hold the character each picker sends its one statement, even though
        // only the client table has such a name; elsewhere the search ends before any statement.
        EXPECT_EQ(statementsOf([&] { keys = KLPickerSearchKeys(search); }), holdsBeyondBmp() ? 1 : 0);
        if (!holdsBeyondBmp()) {
            EXPECT_TRUE(keys.isEmpty());
        }
    }
    EXPECT_EQ(KLPickerSearchKeys(KLClientPickerSearch(text, {})),
              holdsBeyondBmp() ? QStringList{kNoten} : QStringList{});
    // A number search holds no such text.
    EXPECT_TRUE(KLClientPickerSearch(QStringLiteral("#16"), {}).valid);
}

TEST_F(PersonPickerQueriesDbTest, WorkgroupDisplayText)
{
    struct Case {
        QString key;
        QString text;
        int statements;
    };
    // Unlike clients and contacts, an unknown or malformed key gives an empty text and no invalid
    // marker. The shortcut appears in brackets only if the group has one, as with [VT] for
    // Vertrieb and none for Technik.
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
