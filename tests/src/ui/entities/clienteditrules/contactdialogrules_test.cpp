// The contact dialog's rules without a database: the free letter address,
// the map address and its search address, the addresses handed to the
// desktop and the state of the controls.

#include "contactdialogrules.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Plain values go into the dialog's rule functions and the returned text, URL or control state is
// compared; no fixture, database or window is involved. The tests share no state and can run in
// any order. Several of them walk a table of cases, and SCOPED_TRACE names the row that failed.
// Some expected values build on each other: the city line checked first appears again inside the
// letter address and the map address.
TEST(ContactDialogRules, PostcodeAndCityFollowTheKindOfPostcode)
{
    struct Case {
        QString zip, city, expected;
    };
    const QList<Case> cases = {
        {QStringLiteral("12345"), QStringLiteral("Berlin"), QStringLiteral("12345 Berlin")},
        {QStringLiteral("SW1A 1AA"), QStringLiteral("London"), QStringLiteral("London SW1A 1AA")},
        {QString(), QStringLiteral("Berlin"), QStringLiteral("Berlin")},
        {QStringLiteral("1010"), QString(), QStringLiteral("1010")},
        {QStringLiteral("D-10115"), QStringLiteral("Berlin"), QStringLiteral("Berlin D-10115")},
        {QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zip.toStdString() + "|" + c.city.toStdString());
        EXPECT_EQ(KLContactZipCityLine(c.zip, c.city), c.expected);
    }
}

// Filled parts are joined by CR LF. An empty part drops its whole line, so no blank lines and no
// trailing break appear.
TEST(ContactDialogRules, TheFreeAddressTakesTheFilledLinesInOrder)
{
    // The variants below are copies of this one with a few fields changed, so each expected text
    // differs from the full one just where its fields do.
    TKLContactAddressParts full;
    full.clientname = QStringLiteral("ACME GmbH");
    full.description = QStringLiteral("Einkauf");
    // The number picks the word before the name: 3 gives "Frau", 1 gives "Firma" and 0 gives none.
    full.salutation = 3;
    full.firstname = QStringLiteral("Eva");
    full.name = QStringLiteral("Muster");
    full.address1 = QStringLiteral("Hauptstr. 1");
    full.zip = QStringLiteral("12345");
    full.city = QStringLiteral("Berlin");
    full.country = QStringLiteral("Deutschland");

    struct Case {
        const char *what;
        TKLContactAddressParts parts;
        QString expected;
    };
    // The address's own client name wins over `clientname`, which is still filled. With no
    // salutation word and no first name the person line is just "Muster", without leading blanks.
    TKLContactAddressParts ownName = full;
    ownName.clientnameaddress = QStringLiteral("ACME Berlin");
    ownName.salutation = 0;
    ownName.firstname.clear();
    // The cleared description takes its line away, the letters in the postcode put the city in
    // front, and the state gets a line of its own between city and country.
    TKLContactAddressParts company = full;
    company.salutation = 1;
    company.description.clear();
    company.zip = QStringLiteral("SW1A 1AA");
    company.city = QStringLiteral("London");
    company.state = QStringLiteral("Greater London");
    TKLContactAddressParts cityOnly;
    cityOnly.city = QStringLiteral("Berlin");
    // The last name decides about the person line: salutation and first name are still filled
    // here, yet no "Frau Eva" is written.
    TKLContactAddressParts noName = full;
    noName.name.clear();
    const QList<Case> cases = {
        {"every line", full,
         QStringLiteral("ACME GmbH\r\nEinkauf\r\nFrau Eva Muster\r\nHauptstr. 1\r\n12345 Berlin\r\nDeutschland")},
        {"the address's own client name, no salutation word", ownName,
         QStringLiteral("ACME Berlin\r\nEinkauf\r\nMuster\r\nHauptstr. 1\r\n12345 Berlin\r\nDeutschland")},
        {"Firma and a postcode with letters", company,
         QStringLiteral("ACME GmbH\r\nFirma Eva Muster\r\nHauptstr. 1\r\nLondon SW1A 1AA\r\nGreater London\r\nDeutschland")},
        {"a city alone", cityOnly, QStringLiteral("Berlin")},
        {"no last name: no person line", noName,
         QStringLiteral("ACME GmbH\r\nEinkauf\r\nHauptstr. 1\r\n12345 Berlin\r\nDeutschland")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KLContactFreeAddress(c.parts), c.expected);
    }
}

TEST(ContactDialogRules, TheMapSearchCarriesTheAddressInQ)
{
    TKLContactData c;
    c.address1 = QStringLiteral("Hauptstr. 1 & 2");
    c.zip = QStringLiteral("12345");
    c.city = QStringLiteral("Berlin");
    c.country = QStringLiteral("Deutschland");
    // The parts are joined by commas without blanks, and postcode and city form one part, here
    // "12345 Berlin".
    EXPECT_EQ(KLContactMapAddress(c), QStringLiteral("Hauptstr. 1 & 2,12345 Berlin,Deutschland"));
    // Without a postcode the city stands alone after the comma, and the missing country leaves no
    // comma at the end.
    TKLContactData noZip;
    noZip.address1 = QStringLiteral("Ring 5");
    noZip.city = QStringLiteral("Köln");
    EXPECT_EQ(KLContactMapAddress(noZip), QStringLiteral("Ring 5,Köln"));

    // The search address already carries a query item of its own. `q` must be added to it, so `hl`
    // is expected to survive.
    const QUrl url = KLContactMapSearchUrl(QStringLiteral("https://maps.example/search?hl=de"), KLContactMapAddress(c));
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.host(), QStringLiteral("maps.example"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("hl")), QStringLiteral("de"));
    // FullyDecoded is needed for this comparison: by default Qt leaves an encoded "&" as %26 in
    // the value.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("Hauptstr. 1 & 2,12345 Berlin,Deutschland"));
    // the "&" of the address cannot start a query item of its own
    EXPECT_EQ(query.queryItems().size(), 2);

    struct Refused {
        const char *what;
        QString search;
        QString address;
    };
    // Each row breaks one condition and keeps the others: no search address, no address to look
    // for, and a scheme that is not of the web. Each gives an empty URL.
    const QList<Refused> refused = {
        {"no search address set", QString(), QStringLiteral("Berlin")},
        {"nothing to look for", QStringLiteral("https://maps.example/"), QString()},
        {"a search address that is no web address", QStringLiteral("file:///etc/passwd"), QStringLiteral("Berlin")},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(KLContactMapSearchUrl(r.search, r.address).isEmpty());
    }
}

TEST(ContactDialogRules, OnlyWebAndMailAddressesReachTheDesktop)
{
    struct Case {
        QString typed;
        QString expected;   // empty: refused
    };
    const QList<Case> web = {
        {QStringLiteral("www.example.de"), QStringLiteral("https://www.example.de")},
        {QStringLiteral("http://example.de/a?b=1"), QStringLiteral("http://example.de/a?b=1")},
        {QStringLiteral("HTTPS://Example.de"), QStringLiteral("https://example.de")},
        {QStringLiteral("  example.de/kontakt  "), QStringLiteral("https://example.de/kontakt")},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("javascript://alert(1)"), QString()},
        {QStringLiteral("smb://server/share"), QString()},
        {QString(), QString()},
    };
    for (const Case &c : web) {
        SCOPED_TRACE(c.typed.toStdString());
        // An empty QUrl turns into an empty string, so refused rows and accepted ones can share
        // this comparison.
        EXPECT_EQ(KLContactWebUrl(c.typed).toString(), c.expected);
    }
    EXPECT_EQ(KLContactMailUrl(QStringLiteral(" eva@example.de ")).toString(), QStringLiteral("mailto:eva@example.de"));
    EXPECT_TRUE(KLContactMailUrl(QString()).isEmpty());
    // This check takes a finished QUrl and goes by its scheme: ftp is turned down, mailto is let
    // through.
    EXPECT_FALSE(KLContactShellUrlAllowed(QUrl(QStringLiteral("ftp://example.de"))));
    EXPECT_TRUE(KLContactShellUrlAllowed(QUrl(QStringLiteral("mailto:a@b.de"))));
}

TEST(ContactDialogRules, SaveWaitsForAnAddressTypeAndTheButtonsForTheirValues)
{
    struct Case {
        const char *what;
        bool changed;
        bool typeChosen;
        bool save;
        bool saveOnly;
    };
    // A missing type blocks `saveEnabled` but not `saveOnlyEnabled`, which needs just a change.
    // Without a change both stay off, even with a type chosen.
    const QList<Case> cases = {
        {"changed with a type", true, true, true, true},
        {"changed without a type", true, false, false, true},
        {"unchanged", false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLContactEditInput in;
        in.changed = c.changed;
        in.typeChosen = c.typeChosen;
        const TKLContactEditState s = KLContactEditControls(in);
        EXPECT_EQ(s.saveEnabled, c.save);
        EXPECT_EQ(s.saveOnlyEnabled, c.saveOnly);
        // The caption depends on `changed` alone: "Abbruch" while there are edits to drop,
        // "Schließen" when there are none.
        EXPECT_EQ(s.cancelCaption, c.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen"));
    }

    // The second part starts from a contact with a street, a second phone number and a website,
    // but no client, birthday or first phone number, so each control can be seen to follow its own
    // value.
    TKLContactEditInput in;
    in.contact.address1 = QStringLiteral("Hauptstr. 1");
    in.contact.phone2 = QStringLiteral("030 1");
    in.contact.website = QStringLiteral("example.de");
    TKLContactEditState s = KLContactEditControls(in);
    EXPECT_TRUE(s.hasAddress);
    EXPECT_TRUE(s.christmasEnabled);
    EXPECT_FALSE(s.birthdayCardEnabled);   // no birthday, whatever the address
    EXPECT_TRUE(s.mapEnabled);
    EXPECT_FALSE(s.mapVisible);            // no map search address set
    EXPECT_FALSE(s.phone1Enabled);
    EXPECT_TRUE(s.phone2Enabled);
    EXPECT_TRUE(s.webEnabled);
    // Without a client key the name field is open and its empty text counts as missing; with a
    // key, further down, both turn off and the button for the client appears.
    EXPECT_TRUE(s.clientnameEnabled);
    EXPECT_TRUE(s.clientnameMissing);
    EXPECT_FALSE(s.openClientVisible);
    // Birthday, client and map search are set together and the state is computed anew; an earlier
    // result does not follow later changes to the input.
    in.contact.birthday = TDateTime(46000);
    in.contact.client_nr = QStringLiteral("{7C000000-0000-4000-8000-0000000000A1}");
    in.mapSearchSet = true;
    s = KLContactEditControls(in);
    EXPECT_TRUE(s.birthdayCardEnabled);
    EXPECT_TRUE(s.mapVisible);
    EXPECT_FALSE(s.clientnameEnabled);
    EXPECT_FALSE(s.clientnameMissing);
    EXPECT_TRUE(s.openClientVisible);
    // The free text alone also counts as an address, after the street has been cleared.
    in.contact.address1.clear();
    in.contact.textualaddress = QStringLiteral("Postfach 1");
    EXPECT_TRUE(KLContactEditControls(in).hasAddress);
}

// The three reasons are joined by "or": each row sets one flag, and that one is enough for a modal
// dialog.
TEST(ContactDialogRules, ANewContactAndAForcedOpeningAreModal)
{
    struct Case {
        bool isNew, forced, setting, modal;
    };
    const QList<Case> cases = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, true},
    };
    for (const Case &c : cases) {
        // The trace shows the flags as digits in the order new, forced, setting, for example "010"
        // for the forced opening.
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(c.isNew).arg(c.forced).arg(c.setting).toStdString());
        EXPECT_EQ(KLContactEditShowsModal(c.isNew, c.forced, c.setting), c.modal);
    }
}

TEST(ContactDialogRules, ANewContactIsPresetForTheClientAndPhone)
{
    TKLContactData c;
    KLContactInitNew(c, QStringLiteral("{7E000000-0000-4000-8000-0000000000C9}"),
                     QStringLiteral("{7C000000-0000-4000-8000-0000000000C9}"), QStringLiteral("+49 30 5"));
    EXPECT_EQ(c.contacttype, 0);   // "Firmenanschrift"
    // The stored number is the index into the caption list, so the order of the captions is part
    // of the data.
    EXPECT_EQ(KLContactTypeCaptions().at(c.contacttype), QStringLiteral("Firmenanschrift"));
    EXPECT_EQ(KLContactSalutationCaptions().at(c.salutation), QStringLiteral("Herr"));
    EXPECT_TRUE(c.active);
    EXPECT_TRUE(c.CTI_Active);
    EXPECT_EQ(c.phone1, QStringLiteral("+49 30 5"));
    EXPECT_EQ(c.client_nr, QStringLiteral("{7C000000-0000-4000-8000-0000000000C9}"));
    // Eight captions give the indexes 0 to 7, with "Leistungsempfänger" at 7. An entry added in
    // front of it would shift the meaning of numbers already stored.
    EXPECT_EQ(KLContactTypeCaptions().size(), 8);
    EXPECT_EQ(KLContactTypeCaptions().last(), QStringLiteral("Leistungsempfänger"));
}

} // namespace
} // namespace kl::test
