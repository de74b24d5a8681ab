// The contact details without a database: the texts of a contact (address,
// phones, e-mails, the name of the delete question), the cards of rows, the
// enabling and visibility of the commands by rights and state, the popup and
// grouping menus and the printed cells.

#include "contactdetailscommands.h"
#include "contactdetailsnodes.h"
#include "contactdetailsprint.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Checks the contact detail helpers on records and states built in memory, so no query runs.
// person() gives a contact with address, two phone numbers and an e-mail, which the tests copy and
// alter by a field or two; lookWith() wraps it in a state with four rights, from which the
// enabling of commands, the buttons and the menus follow. The results are compared literally with
// German texts, so a changed value in person() shifts the expectations of several tests at once.
TContactRec person()
{
    TContactRec r;
    r.Nodetype = ntcContactType;
    r.contact_nr = QStringLiteral("{83B20000-0000-4000-8000-000000000001}");
    r.client_Nr = QStringLiteral("{83B10000-0000-4000-8000-000000000001}");
    r.clientname = QStringLiteral("Anders Bau");
    r.salutation = QStringLiteral("Herr");
    r.firstname = QStringLiteral("Max");
    r.lastname = QStringLiteral("Müller");
    r.address1 = QStringLiteral("Hauptstr. 5");
    r.zip = QStringLiteral("70173");
    r.city = QStringLiteral("Stuttgart");
    r.country = QStringLiteral("Deutschland");
    r.phone1 = QStringLiteral("0711 1234");
    r.mobile = QStringLiteral("0171 555");
    // Only email2 is filled, so each e-mail expected below also proves that this field serves
    // without another one being set.
    r.email2 = QStringLiteral("max@anders.de");
    return r;
}

TEST(ContactDetailsTexts, AddressPhoneAndEmailTexts)
{
    const TContactRec p = person();
    const QString crlf = QStringLiteral("\r\n");
    // The two flags ask for the client name and the person's name above the address. With both off
    // and "," as separator, person() gives "Hauptstr. 5,70173 Stuttgart,Deutschland": zip and city
    // share one part, joined by a blank. With zip, street and country cleared, " Stuttgart" keeps
    // that blank, while the empty parts add neither text nor separator.
    const struct {
        TContactRec rec;
        bool client, name;
        // The separator also replaces line breaks inside a textualaddress: "Postfach 1\r\n12345
        // Irgendwo" becomes "Postfach 1; 12345 Irgendwo". Such a text stands for the whole
        // address, so neither name appears although both flags are on. A clientnameaddress
        // replaces just the client name, and the rest is built as usual.
        QString separator, expected;
    } addresses[] = {
        {p, true, true, crlf, QStringLiteral("Anders Bau\r\nHerr Max Müller\r\nHauptstr. 5\r\n70173 Stuttgart\r\nDeutschland")},
        {p, false, false, QStringLiteral(","), QStringLiteral("Hauptstr. 5,70173 Stuttgart,Deutschland")},
        {[&] { TContactRec r = p; r.zip.clear(); r.address1.clear(); r.country.clear(); return r; }(), false, false, crlf,
         QStringLiteral(" Stuttgart")},
        {[&] { TContactRec r = p; r.textualaddress = QStringLiteral("Postfach 1\r\n12345 Irgendwo"); return r; }(), true,
         true, QStringLiteral("; "), QStringLiteral("Postfach 1; 12345 Irgendwo")},
        {[&] { TContactRec r = p; r.clientnameaddress = QStringLiteral("Anders Niederlassung"); return r; }(), true, false,
         QStringLiteral("|"), QStringLiteral("Anders Niederlassung|Hauptstr. 5|70173 Stuttgart|Deutschland")},
    };
    for (const auto &a : addresses)
        EXPECT_EQ(KLContactDetailsAddressText(&a.rec, a.client, a.name, a.separator), a.expected) << a.expected.toStdString();
    // A null record has to be accepted and give an empty text, even with both names asked for.
    EXPECT_TRUE(KLContactDetailsAddressText(nullptr, true, true, crlf).isEmpty());

    EXPECT_EQ(KLContactDetailsPhoneText(&p), QStringLiteral("0711 1234 / (M) 0171 555"));
    TContactRec blanks = p;
    // Three blanks are not an empty string, so the helper has to judge the trimmed number.
    blanks.mobile = QStringLiteral("   ");
    EXPECT_EQ(KLContactDetailsPhoneText(&blanks), QStringLiteral("0711 1234")) << "a blank mobile adds no (M)";
    EXPECT_EQ(KLContactDetailsEmailText(&p), QStringLiteral("max@anders.de"));
    EXPECT_EQ(KLContactDetailsEmail(&p), QStringLiteral("max@anders.de"));
    // Without a landline the single number falls back to the mobile. It comes back trimmed and
    // without the "(M)" mark of the combined text.
    TContactRec mobileOnly;
    mobileOnly.mobile = QStringLiteral(" 0171 9 ");
    EXPECT_EQ(KLContactDetailsPhone(&mobileOnly), QStringLiteral("0171 9"));
}

TEST(ContactDetailsTexts, TheDeleteQuestionNamesTheContact)
{
    TContactRec r = person();
    r.contactname = QStringLiteral("Max Müller");
    // The name is found by fallback: a contact name wins over the description and gets the
    // salutation in front, without it the trimmed description serves, and with neither the word
    // "unbekannt". Salutation, first name and last name stay filled in r for all three cases, so
    // the last two also show that these fields are not used to make up a name.
    const struct {
        QString contactname, description, expected;
    } cases[] = {{QStringLiteral("Max Müller"), QStringLiteral("Einkauf"), QStringLiteral("Herr Max Müller")},
                 {QString(), QStringLiteral("  Lager  "), QStringLiteral("Lager")},
                 {QString(), QString(), QStringLiteral("unbekannt")}};
    for (const auto &c : cases) {
        r.contactname = c.contactname;
        r.description = c.description;
        EXPECT_EQ(KLContactDetailsDeleteName(r), c.expected);
    }
    const QString q = KLContactDetailsDeleteQuestion(QStringLiteral("unbekannt"));
    // Just the start, the quoted name and the end are pinned, so the wording between them may
    // change.
    EXPECT_TRUE(q.startsWith(QStringLiteral("Wollen Sie die Adresse")));
    EXPECT_TRUE(q.contains(QStringLiteral("\"unbekannt\"")));
    EXPECT_TRUE(q.endsWith(QStringLiteral("wirklich löschen?")));
}

TEST(ContactDetailsCards, DetailLinesOnlyForValuesAndGroupsByTheGrouping)
{
    TKLContactDetailsRow row;
    row.rec = person();
    // Type 4 gives the caption "Ansprechpartner", which the title of the ungrouped card shows in
    // brackets.
    row.rec.contacttype = 4;
    row.rec.iSalutation = 2;
    // The row carries null flags beside the values. They are cleared here to agree with the zip,
    // country and e-mail that person() fills in.
    row.zipNull = false;
    row.countryNull = false;
    row.email2Null = false;
    row.rec.birthday = 0;
    row.rec.send_card_birthday = true;   // no birthday: no card line
    // Unlike the birthday card, this one depends on no stored date, so the flag alone gives the
    // line "Weihnachtskarte:".
    row.rec.send_card_christmas = true;
    const auto captions = [](const TKLContactDetailsCard &card) {
        QStringList list;
        for (const TContactRec &line : card.details)
            list << line.nodetext;
        return list;
    };
    std::optional<TKLContactDetailsCard> card = KLContactDetailsCardOf(row, TqvKLTreeContactsGroupBy::klgbctNone);
    // Asserted, because the lines below dereference the optional.
    ASSERT_TRUE(card);
    EXPECT_EQ(captions(*card), (QStringList{QStringLiteral("Name"), QStringLiteral("Anschrift"), QStringLiteral("Telefon"),
                                            QStringLiteral("E-Mail"), QStringLiteral("Weihnachtskarte:")}));
    // Index 2 is the "Telefon" line of the captions just checked. The card puts the two numbers on
    // separate lines, where the plain phone text joins them with " / ".
    EXPECT_EQ(card->details[2].nodetext2, QStringLiteral("0711 1234\r\n(M) 0171 555"));
    EXPECT_EQ(card->contact.nodetext, QStringLiteral("Herr Max Müller (Ansprechpartner)"));
    // grouped by contact type: no type in brackets, the group without picture
    card = KLContactDetailsCardOf(row, TqvKLTreeContactsGroupBy::klgbctContactType);
    EXPECT_EQ(card->contact.nodetext, QStringLiteral("Herr Max Müller"));
    EXPECT_EQ(KLContactDetailsGroupRec(QStringLiteral("Ansprechpartner"), TqvKLTreeContactsGroupBy::klgbctContactType)
                  .nodeimageindex,
              -1);
    // a row without any value leaves no card
    TKLContactDetailsRow empty;
    empty.rec.contact_nr = row.rec.contact_nr;
    // A key and a contact type do not count as values, so a row with just these two gives an empty
    // optional.
    empty.rec.contacttype = 9;
    EXPECT_FALSE(KLContactDetailsCardOf(empty, TqvKLTreeContactsGroupBy::klgbctNone));
    // equal captions follow each other in one group
    TKLContactDetailsRow other = row;
    other.rec.description = QStringLiteral("Einkauf");
    // One step comes back per row, and it carries a group where a new one begins. The first row
    // has no description and opens "< ohne Pos./Abteilung >", the second stays in that group, and
    // the third opens "Einkauf".
    const auto steps = KLContactDetailsSteps({row, row, other}, TqvKLTreeContactsGroupBy::klgbctDescription);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].group->groupbytext, QStringLiteral("< ohne Pos./Abteilung >"));
    EXPECT_FALSE(steps[1].group);
    EXPECT_EQ(steps[2].group->groupbytext, QStringLiteral("Einkauf"));
}

// The arguments are the rights to create, edit, delete and show, in this order. The other fields
// are filled so that they do not get in the way of a right under test: New, for example, also
// needs masterClient_Nr, and Print needs hasStatement.
TKLContactDetailsLook lookWith(bool create, bool edit, bool del, bool show)
{
    TKLContactDetailsLook l;
    l.mayCreate = create;
    l.mayEdit = edit;
    l.mayDelete = del;
    l.mayShow = show;
    l.masterClient_Nr = QStringLiteral("{83B10000-0000-4000-8000-000000000001}");
    l.hasStatement = true;
    l.nodeCount = 5;
    l.rootHasChildren = true;
    l.focused = person();
    return l;
}

TEST(ContactDetailsCommands, RightsOptionsAndTheFocusedContactDecide)
{
    const TKLContactDetailsLook all = lookWith(true, true, true, true);
    // Each refused case differs from the full state in one point, mostly through a copy changed in
    // a lambda that is called on the spot. The case name printed on failure therefore points to
    // the cause.
    const struct {
        const char *name;
        TKLContactDetailsLook look;
        TqvKLTreeContactsPopupmenuCommand command;
        // Some results rest on the contact or the tree, not on a right: the website command is off
        // because person() has no website, and collapsing because no node is open. Copying needs
        // the create right and is stopped by disabledNew too, since a duplicate is a new contact.
        bool enabled;
    } cases[] = {
        {"new", all, pmccNew, true},
        {"new without right", lookWith(false, true, true, true), pmccNew, false},
        {"new without master", [&] { auto l = all; l.masterClient_Nr.clear(); return l; }(), pmccNew, false},
        {"edit read-only", [&] { auto l = all; l.readOnly = true; return l; }(), pmccEdit, false},
        {"delete without contact", [&] { auto l = all; l.focused.reset(); return l; }(), pmccDelete, false},
        {"print without statement", [&] { auto l = all; l.hasStatement = false; return l; }(), pmccPrint, false},
        {"call", all, pmccCallPhone, true},
        {"mail", all, pmccSendEmail, true},
        {"web without site", all, pmccOpenWebsite, false},
        {"map", all, pmccShowInMap, true},
        {"copy without create", lookWith(false, true, true, true), pmccCopyContact, false},
        {"copy disabled new", [&] { auto l = all; l.disabledNew = true; return l; }(), pmccCopyContact, false},
        {"collapse with nothing open", all, pmccCollapseAll, false},
        {"disabled chain", [&] { auto l = all; l.controlChainEnabled = false; return l; }(), pmccGroupByNone, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLContactDetailsCheckEnabled(c.command, c.look), c.enabled) << c.name;

    // with the edit right but not "Kontakt anlegen": no New button, no "Neuer Kontakt", no duplicate
    const TKLContactDetailsLook editOnly = lookWith(false, true, false, true);
    // The list of available commands and the visibility of a button come from separate functions,
    // so both are asked about the same missing right.
    EXPECT_FALSE(KLContactDetailsAvailableToolbarCommands(editOnly).contains(pmccNew));
    EXPECT_FALSE(KLContactDetailsButtonVisible(pmccNew, editOnly));
    const TKLTreeMenu menu = KLContactDetailsPopupMenu(editOnly);
    // Entries are looked up by their full caption, with the accelerator mark and the shortcut
    // after the tab. A caption renamed in the menu has to be renamed here as well, also in the
    // checks that expect no entry.
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("&Neuer Kontakt")));
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("Kontakt duplizieren\tStrg+D")));
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("&Bearbeiten")));
    // without the edit right the first entry opens
    EXPECT_TRUE(KLMenuOffers(KLContactDetailsPopupMenu(lookWith(true, false, true, true)), QStringLiteral("&Öffnen")));
    // the edit button is there but hidden until the user shows it
    EXPECT_TRUE(KLContactDetailsAvailableToolbarCommands(all).contains(pmccEdit));
    EXPECT_FALSE(KLContactDetailsButtonShownByDefault(pmccEdit));
    EXPECT_TRUE(KLContactDetailsButtonShownByDefault(pmccNew));
}

TEST(ContactDetailsCommands, TheMenusNameTheNumberAddressAndGrouping)
{
    TKLContactDetailsLook l = lookWith(true, true, true, true);
    l.focused->phone1.clear();
    // The address fields are emptied but clientname stays, which separates two entries below: the
    // map needs an address proper, while copying is content with any text, here "Anders Bau".
    l.focused->address1.clear();
    l.focused->zip.clear();
    l.focused->city.clear();
    l.focused->country.clear();
    const TKLTreeMenu menu = KLContactDetailsPopupMenu(l);
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("Anrufen \"0171 555\""))) << "only a mobile number";
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("E-Mail schreiben \"max@anders.de\"")));
    const TKLTreeMenuItem *map = KLFindMenuItem(menu, QStringLiteral("Auf Karte anzeigen"));
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->enabled) << "no address";
    EXPECT_TRUE(KLFindMenuItem(menu, QStringLiteral("Adresse in die Zwischenablage kopieren\tStrg+C"))->enabled)
        << "the client name alone gives text";
    EXPECT_EQ(KLContactDetailsButtonHint(pmccShowInMap, l), QStringLiteral("Auf Karte anzeigen"));
    // A null pointer means that the entry is absent. One that is merely greyed, like the map entry
    // above, is found with enabled false.
    EXPECT_EQ(KLFindMenuItem(menu, QStringLiteral("Brief schreiben")), nullptr);

    l.groupBy = TqvKLTreeContactsGroupBy::klgbctContactType;
    const TKLTreeMenu groups = KLContactDetailsGroupMenu(l);
    const TKLTreeMenuItem *type = KLFindMenuItem(groups, QStringLiteral("Adressart"));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->checked);
    // The check mark follows groupBy, so it must have left "Keine" once the contact type is
    // chosen.
    EXPECT_FALSE(KLFindMenuItem(groups, QStringLiteral("&Keine"))->checked);
    EXPECT_EQ(KLContactDetailsGroupButtonImage(l.groupBy), 106);
    EXPECT_EQ(KLContactDetailsGroupButtonImage(TqvKLTreeContactsGroupBy::klgbctNone), 65);
}

TEST(ContactDetailsPrint, TheCellsOfARow)
{
    TKLContactDetailsRow row;
    row.rec = person();
    row.rec.contacttype = 1;
    row.rec.iSalutation = 2;
    row.rec.website = QStringLiteral("www.example.org");
    const QStringList cells = KLContactDetailsPrintCells(row);
    // Asserted, because cells up to index 5 are read below.
    ASSERT_EQ(cells.size(), 6);
    EXPECT_EQ(cells[0], QStringLiteral("Rechnungsadresse:"));
    // The trailing blank belongs to the expected text, so trimming this cell would break the
    // comparison.
    EXPECT_EQ(cells[1], QStringLiteral("Herr Max Müller "));
    EXPECT_EQ(cells[2], QStringLiteral("Hauptstr. 5\r\n70173 Stuttgart\r\nDeutschland"));
    // The cells carry markup: the landline stands bare, and the mobile follows under a bold
    // caption of its own.
    EXPECT_EQ(cells[3], QStringLiteral("0711 1234\r\n<b>Mobilnummer:</b>\r\n0171 555"));
    EXPECT_EQ(cells[5], QStringLiteral("\r\nmax@anders.de\r\n<b>Webseite:</b>\r\nwww.example.org"));
    // A type without a caption is printed as its number and without the colon: 7 gives "7", where
    // type 1 gave "Rechnungsadresse:".
    row.rec.contacttype = 7;
    EXPECT_EQ(KLContactDetailsPrintCells(row)[0], QStringLiteral("7"));
    const QList<TKLContactDetailsPrintColumn> columns = KLContactDetailsPrintColumns();
    // Columns and cells come from separate functions but belong together by position, so both
    // counts are held at six.
    ASSERT_EQ(columns.size(), 6);
    EXPECT_EQ(columns.first().style, QStringLiteral("colheaderleft"));
    EXPECT_EQ(columns.last().style, QStringLiteral("colheaderright"));
    // Underscores at the end are dropped from the file name, while the blank inside the name
    // stays.
    EXPECT_EQ(KLContactDetailsPrintFileName(QStringLiteral("Anders Bau__")), QStringLiteral("Anders Bau"));
    const TKLReportOptions o = KLContactDetailsReportOptions(QStringLiteral("Standard"));
    EXPECT_EQ(o.reporttitle, QStringLiteral("Kontakte / Adressen"));
    EXPECT_EQ(o.orientation, poLandscape);
}

} // namespace
} // namespace kl::test
