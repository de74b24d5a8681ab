// The vCard reader on cards of the three versions, written the ways exporters
// write them, and on texts it must refuse.
#include "kl_vcard.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>

using namespace kl;

namespace {

// Filled by position, so a new field has to be added to every case at the same place.
struct ReadCase {
    const char *name;
    QByteArray data;
    // All of one type: two values swapped in a case still compile and show up only as a failed
    // comparison. An empty string means that the card lacks the value.
    QString version, fn, family, given, org, street, locality, zip, nation, email, phone, uid;
    // A null date means no usable birthday; "--0517" gives one too, since it names no year.
    QDate birthday;
};

// The version decides how folded lines are joined. In 3.0 the blank after the break is dropped, so
// "Ber" and " lin" give "Berlin"; in 2.1 it is kept, so "Max" and " Muster" give "Max Muster". In
// 4.0 a leading tab is dropped likewise, giving "EvaBraun".
TEST(VCardReader, ReadsTheValuesTheImportTakesFromEveryVersion)
{
    // Some literals are split right after a hex escape because the escape would swallow following
    // hex digits: "\x9F" and "e 1" must not become "\x9Fe 1". In the quoted-printable case "M=FC="
    // continues on the next line as "nchen", while =0D=0A is a real line break within the street.
    // Without a charset the byte 0x80 has to become the euro sign, which it is in Windows-1252 but
    // not in Latin-1.
    const ReadCase cases[] = {
        {"3.0 with folding, escapes and groups",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Max Muster\r\nN:Muster;Max;;Dr.;\r\nORG:ACME\\, Inc.;Vertrieb\r\n"
         "item1.ADR;TYPE=WORK:;;Hauptstra\xC3\x9F"
         "e 1;Ber\r\n lin;;10115;Deutschland\r\nEMAIL;TYPE=INTERNET:max@acme.de\r\nEMAIL:zweite@acme.de\r\n"
         "TEL;TYPE=WORK,VOICE:+49 30 1234\r\nBDAY:1980-05-17\r\nUID:abc-123\r\nEND:VCARD\r\n",
         "3.0", "Max Muster", "Muster", "Max", "ACME, Inc.", QStringLiteral("Hauptstraße 1"), "Berlin", "10115",
         "Deutschland", "max@acme.de", "+49 30 1234", "abc-123", QDate(1980, 5, 17)},
        {"2.1 quoted-printable with soft breaks in Latin-1",
         "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1:M\xFCller;J\xF6rg\n"
         "ADR;HOME;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;;Gartenweg 2=0D=0AHinterhaus;M=FC=\nnchen;;80331;\n"
         "TEL;CELL:0171 555\nBDAY:19751224\nEND:VCARD\n",
         "2.1", "", QStringLiteral("Müller"), QStringLiteral("Jörg"), "", "Gartenweg 2\r\nHinterhaus",
         QStringLiteral("München"), "80331", "", "", "0171 555", "", QDate(1975, 12, 24)},
        {"2.1 folding keeps the blank",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Max\r\n Muster\r\nEND:VCARD\r\n", "2.1", "Max Muster", "", "", "", "", "", "",
         "", "", "", "", QDate()},
        {"2.1 bare QUOTED-PRINTABLE in UTF-8",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;QUOTED-PRINTABLE:Gr=C3=BC=C3=9Fe\r\nEND:VCARD\r\n", "2.1",
         QStringLiteral("Grüße"), "", "", "", "", "", "", "", "", "", "", QDate()},
        {"2.1 without charset in Windows-1252",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nORG:B\xE4" "ckerei \x80uro\r\nEND:VCARD\r\n", "2.1", "", "", "", QStringLiteral("Bäckerei €uro"),
         "", "", "", "", "", "", "", QDate()},
        {"4.0 with tel URI, birthday without year, quoted parameter and tab folding",
         "\xEF\xBB\xBF" "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Eva\r\n\tBraun\r\nN:Braun;Eva;;;\r\n"
         "ADR;LABEL=\"Ring 3: Hof\";TYPE=home:;;Ring 3;Wien;;1010;\xC3\x96sterreich\r\n"
         "TEL;VALUE=uri;TYPE=cell:tel:+43-1-555\r\nBDAY:--0517\r\nUID:urn:uuid:4fbe8971\r\nEND:VCARD\r\n",
         "4.0", "EvaBraun", "Braun", "Eva", "", "Ring 3", "Wien", "1010", QStringLiteral("Österreich"), "", "+43-1-555",
         "urn:uuid:4fbe8971", QDate()},
        {"only the first card, a nested agent card skipped",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nORG:Erste\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nORG:Agent\r\nEND:VCARD\r\n"
         "UID:1\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nORG:Zweite\r\nEND:VCARD\r\n",
         "2.1", "", "", "", "Erste", "", "", "", "", "", "", "1", QDate()},
    };
    for (const ReadCase &c : cases) {
        TKLVCard card;
        QString error;
        ASSERT_TRUE(KLParseVCard(c.data, card, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(card.version, c.version) << c.name;
        EXPECT_EQ(card.formattedName, c.fn) << c.name;
        EXPECT_EQ(card.familyName, c.family) << c.name;
        EXPECT_EQ(card.givenName, c.given) << c.name;
        EXPECT_EQ(card.organisation, c.org) << c.name;
        // value(0) gives an empty address when the card has none, so cases without ADR compare
        // against empty strings instead of reading past the end.
        const TKLVCardAddress address = card.addresses.value(0);
        EXPECT_EQ(address.street, c.street) << c.name;
        EXPECT_EQ(address.locality, c.locality) << c.name;
        EXPECT_EQ(address.postalCode, c.zip) << c.name;
        EXPECT_EQ(address.nation, c.nation) << c.name;
        EXPECT_EQ(card.emails.value(0), c.email) << c.name;
        // For a phone given as a URI the "tel:" prefix is removed: "tel:+43-1-555" is read as
        // "+43-1-555".
        EXPECT_EQ(card.phones.value(0), c.phone) << c.name;
        // Unlike the phone, a UID keeps its "urn:uuid:" prefix. In the nested case the UID follows
        // the agent's END:VCARD, so finding it shows that the inner end did not close the outer
        // card.
        EXPECT_EQ(card.uid, c.uid) << c.name;
        EXPECT_EQ(card.birthday, c.birthday) << c.name;
    }
}

TEST(VCardReader, RefusesTextsThatHoldNoCompleteCard)
{
    const struct {
        const char *name;
        QByteArray data;
        QString error;
    } cases[] = {
        {"no card", "Hallo Welt\r\n", QStringLiteral("Die Datei enthält keine vCard (BEGIN:VCARD fehlt).")},
        {"empty", "", QStringLiteral("Die Datei enthält keine vCard (BEGIN:VCARD fehlt).")},
        {"cut off", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Max\r\n",
         QStringLiteral("Die vCard ist unvollständig (END:VCARD fehlt).")},
        {"line without colon", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Max\r\nEND:VCARD\r\n",
         QStringLiteral("Zeile 3 ist keine gültige vCard-Zeile: FN Max")},
        {"no version", "BEGIN:VCARD\r\nFN:Max\r\nEND:VCARD\r\n",
         QStringLiteral("Die vCard hat keine Versionsangabe (VERSION).")},
        {"unknown version", "BEGIN:VCARD\r\nVERSION:5.0\r\nEND:VCARD\r\n",
         QStringLiteral("Die vCard-Version 5.0 wird nicht unterstützt.")},
        {"unknown charset", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=X-KLINGON:Max\r\nEND:VCARD\r\n",
         QStringLiteral("Zeile 3: Unbekannter Zeichensatz: X-KLINGON")},
    };
    for (const auto &c : cases) {
        TKLVCard card;
        card.organisation = QStringLiteral("alt");
        QString error;
        EXPECT_FALSE(KLParseVCard(c.data, card, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(VCardReader, AMissingFileGivesTheReadError)
{
    // A new, empty directory guarantees that the file is missing. Only the presence of an error is
    // checked, not its wording.
    QTemporaryDir dir;
    TKLVCard card;
    QString error;
    EXPECT_FALSE(KLReadVCardFile(dir.filePath(QStringLiteral("fehlt.vcf")), card, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

// The fourth part of N is the honorific and the second part of ORG the department. Phone types
// come out in upper case whether written bare, as in TEL;WORK;FAX, or as a list, as in
// TYPE=work,voice.
TEST(VCardReader, ReadsTheContactImportValuesAndTypedPhones)
{
    kl::TKLVCard card;
    ASSERT_TRUE(kl::KLParseVCard("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Berg;Ole;;Herr\r\nORG:Berg Handel;Einkauf\r\n"
                                 "TITLE:Leiter\r\nTEL;WORK;FAX:040 2\r\nTEL;TYPE=work,voice:040 1\r\nURL:https://berg.example\r\n"
                                 "REV:20260210T100000Z\r\nX-KL-CUSTOMERID:R10\r\nEND:VCARD\r\n",
                                 card));
    EXPECT_EQ(card.honorific, u"Herr");
    EXPECT_EQ(card.department, u"Einkauf");
    EXPECT_EQ(card.jobTitle, u"Leiter");
    EXPECT_EQ(card.url, u"https://berg.example");
    EXPECT_EQ(card.customerId, u"R10");
    // REV comes in the compact form with a trailing Z; converting to UTC makes the comparison
    // independent of the machine's time zone.
    EXPECT_EQ(card.revision.toUTC(), QDateTime(QDate(2026, 2, 10), QTime(10, 0), QTimeZone::utc()));
    ASSERT_EQ(card.typedPhones.size(), 2);
    EXPECT_EQ(card.typedPhones.at(0).types, (QStringList{QStringLiteral("WORK"), QStringLiteral("FAX")}));
    EXPECT_EQ(card.typedPhones.at(1).types, (QStringList{QStringLiteral("WORK"), QStringLiteral("VOICE")}));
    // The plain list holds the same numbers in the order of the card, fax first, so neither list
    // is sorted by type.
    EXPECT_EQ(card.phones, (QStringList{QStringLiteral("040 2"), QStringLiteral("040 1")}));
}

// An existing line is taken out, whatever the case of its name, and the new one goes directly
// before the first card's END:VCARD. The folded "R" and " 10" must go together, or " 10" would be
// left to continue the line before it. The new line takes the card's own line ending: LF in the
// second case, CRLF in the others.
TEST(VCardReader, TheCustomerNumberIsReplacedOrAddedInTheFirstCardOnly)
{
    const struct {
        const char *name;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"added before the end", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nX-KL-CUSTOMERID:12\r\nEND:VCARD\r\n"},
        {"replaced with its folded rest", "BEGIN:VCARD\nVERSION:3.0\nx-kl-customerid:R\n 10\nN:A;B\nEND:VCARD\n",
         "BEGIN:VCARD\nVERSION:3.0\nN:A;B\nX-KL-CUSTOMERID:12\nEND:VCARD\n"},
        {"the second card untouched",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nX-KL-CUSTOMERID:7\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\r\nX-KL-CUSTOMERID:12\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
         "X-KL-CUSTOMERID:7\r\nEND:VCARD\r\n"},
    };
    for (const auto &c : cases) {
        QByteArray out;
        ASSERT_TRUE(kl::KLVCardWithCustomerId(c.in, QStringLiteral("12"), out)) << c.name;
        // Compares bytes, so line endings, order and the following card are checked as well.
        EXPECT_EQ(out, c.out) << c.name;
        kl::TKLVCard card;
        // Reads the result back. The parser stops after the first card, so 12 is expected even
        // where the second card still holds 7.
        ASSERT_TRUE(kl::KLParseVCard(out, card)) << c.name;
        EXPECT_EQ(card.customerId, u"12") << c.name;
    }
    QByteArray out;
    QString error;
    // Without END:VCARD there is no place to insert the line, so the call fails with an error.
    EXPECT_FALSE(kl::KLVCardWithCustomerId("BEGIN:VCARD\r\nVERSION:3.0\r\n", QStringLiteral("12"), out, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
