// The contact list's rules without a database: the texts of a contact, the
// header, the captions, the view settings' criteria bits, the command rules
// and menus for rights and selections, the printed columns and groups, and
// the addresses the shell is handed.

#include "contactdialogrules.h"
#include "contactlistcolumns.h"
#include "contactlistcommands.h"
#include "contactlistnodes.h"
#include "contactlistoutput.h"
#include "contactlistquery.h"
#include "kl_qstringprint.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Gives the tests a contact row with fixed keys and "Alpha GmbH" as its client. Phones, mails and
// address parts stay at their defaults, so each test fills in just the fields it is about.
TContactListRec contact(const QString &last, const QString &first = QString())
{
    TContactListRec r;
    r.Nodetype = ntctContact;
    r.contact_nr = QStringLiteral("{83A20000-0000-4000-8000-000000000001}");
    r.client_Nr = QStringLiteral("{83A10000-0000-4000-8000-000000000001}");
    r.clientname = QStringLiteral("Alpha GmbH");
    r.lastname = last;
    r.firstname = first;
    return r;
}

TEST(ContactListTexts, AddressPhoneAndMailFollowTheirParts)
{
    TContactListRec r = contact(QStringLiteral("Albers"), QStringLiteral("Anna"));
    r.salutation = QStringLiteral("Frau");
    r.address1 = QStringLiteral("Hauptstr. 5");
    r.zip = QStringLiteral("50667");
    r.city = QStringLiteral("Köln");
    r.country = QStringLiteral("Deutschland");
    // The separator goes between parts, while zip and city count as one part joined by a blank.
    // With both flags off only the address is left; with both on, the client name and the line of
    // salutation, first and last name come before it.
    EXPECT_EQ(KLContactListAddressText(r, false, false, QStringLiteral("; ")),
              QStringLiteral("Hauptstr. 5; 50667 Köln; Deutschland"));
    EXPECT_EQ(KLContactListAddressText(r, true, true, QStringLiteral("\r\n")),
              QStringLiteral("Alpha GmbH\r\nFrau Anna Albers\r\nHauptstr. 5\r\n50667 Köln\r\nDeutschland"));
    // only a city: the text begins with a blank
    TContactListRec city = contact(QStringLiteral("X"));
    // The zip is empty here, but the blank that joins it to the city is still written, which gives
    // " Bonn". The comparison is exact, so a trimmed result would fail.
    city.city = QStringLiteral("Bonn");
    EXPECT_EQ(KLContactListAddressText(city, false, false, QStringLiteral(",")), QStringLiteral(" Bonn"));
    // a textual address replaces everything, quotes escaped when asked
    r.textualaddress = QStringLiteral("Postfach \"7\"\r\nKöln");
    // Although both flags are on, neither the client nor the person appears. The line break stored
    // in the text becomes the separator ", ", and each quote gets a slash in front, not a
    // backslash.
    EXPECT_EQ(KLContactListAddressText(r, true, true, QStringLiteral(", "), true), QStringLiteral("Postfach /\"7/\", Köln"));
    // Each row holds the stored numbers, the text shown and the number to dial. The text keeps
    // stored blanks: "(M) " followed by " 3 " gives two blanks before the 3. Dialling takes the
    // first phone if there is one and falls back to the mobile when both phones are empty. A
    // mobile of blanks only counts as missing in both results.
    const struct {
        QString p1, p2, mobile, text, call;
    } phones[] = {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral(" 3 "), QStringLiteral("1 / 2 / (M)  3 "), QStringLiteral("1")},
                  {QString(), QString(), QStringLiteral("0170"), QStringLiteral("(M) 0170"), QStringLiteral("0170")},
                  {QString(), QString(), QStringLiteral("  "), QString(), QString()}};
    for (const auto &p : phones) {
        TContactListRec c = contact(QStringLiteral("X"));
        c.phone1 = p.p1;
        c.phone2 = p.p2;
        c.mobile = p.mobile;
        EXPECT_EQ(KLContactListPhoneText(c), p.text);
        EXPECT_EQ(KLContactListPhoneToCall(c), p.call);
    }
    TContactListRec mail = contact(QStringLiteral("X"));
    mail.email2 = QStringLiteral(" b@x.de ");
    EXPECT_EQ(KLContactListEmailToWrite(mail), QStringLiteral("b@x.de"));
    mail.email1 = QStringLiteral("a@x.de");
    EXPECT_EQ(KLContactListEmailText(mail), QStringLiteral("a@x.de /  b@x.de "));
}

TEST(ContactListHeader, ANewListShowsTheFifteenStandardColumns)
{
    // The captions stand for the first three user fields and cover the three cases: a plain name,
    // a name with a leading underscore, and an empty one.
    const QStringList captions{QStringLiteral("Region"), QStringLiteral("_Branche"), QString()};
    const auto columns = KLContactListHeaderColumns(KLContactDefaultColumns(), captions);
    // All columns come back whether visible or not, so a column's enum value is also its index in
    // the result. The size is asserted because the lines below index fixed positions.
    ASSERT_EQ(columns.size(), 26);
    int shown = 0;
    for (const auto &c : columns)
        shown += c.visible ? 1 : 0;
    EXPECT_EQ(shown, 15);
    EXPECT_EQ(columns[vtcctCreatedBy].caption, QStringLiteral("Erstellt von"));
    EXPECT_FALSE(columns[vtcctCreatedBy].visible);
    // The user fields start at index 16. The underscore is cut from "_Branche", the empty third
    // caption falls back to a numbered name, and index 19, which has no line in the list at all,
    // gets no caption.
    EXPECT_EQ(columns[16].caption, QStringLiteral("Region"));
    EXPECT_EQ(columns[17].caption, QStringLiteral("Branche"));
    EXPECT_EQ(columns[18].caption, QStringLiteral("Benutzerdefiniert 3"));
    EXPECT_EQ(columns[19].caption, QString());
    // with every column available: the hidden field stays hidden, those without a line too
    TqvKLTreeContactListColumns all;
    // With every enum value in the set, availability can no longer be the reason for a hidden
    // column. What is still invisible at 17 and 19 is therefore decided by the captions alone.
    for (int i = 0; i < EnumCount<TqvKLTreeContactListColumn>; ++i)
        all.include(TqvKLTreeContactListColumn(i));
    const auto every = KLContactListHeaderColumns(all, captions);
    EXPECT_TRUE(every[16].visible);
    EXPECT_FALSE(every[17].visible);
    EXPECT_FALSE(every[19].visible);
    // The name column is disabled in the chooser even though its caption is filled, so that result
    // depends on the column. The hidden result for 19 goes with its empty caption.
    EXPECT_EQ(KLContactListChooserItem(vtcctName, QStringLiteral("Name")), klctciDisabled);
    EXPECT_EQ(KLContactListChooserItem(19, QString()), klctciHidden);
    EXPECT_EQ(KLContactListChooserItem(vtcctCity, QStringLiteral("Ort")), klctciNormal);
}

TEST(ContactListCaptions, GroupingAndCriteria)
{
    EXPECT_EQ(KLContactListGroupByText(klgbctDuplicates, {}), QStringLiteral("Dublettenprüfung"));
    // The user field number counts from 1, so 1 picks the first entry of the list. The underscore
    // is removed here as well.
    EXPECT_EQ(KLContactListGroupByText(KLContactGroupByUserdef(1), {QStringLiteral("_Region")}), QStringLiteral("Region"));
    // An empty set of criteria is not shown as empty text but as the client and name pair.
    EXPECT_EQ(KLContactListDuplicatesText({}), QStringLiteral("Kunde, Name"));
    EXPECT_EQ(KLContactListDuplicatesText({kldpctPhone, kldpctAddress}), QStringLiteral("Telefon, Adresse"));
    // stored as bits 0..4
    EXPECT_EQ(KLContactListDuplicatesBits({kldpctClient, kldpctEmail}), 1 + 8);
    // The sum is 70. Bits 1 and 2 give name and phone, while 64 is bit 6, outside the stored
    // range, and is dropped without disturbing the others.
    EXPECT_EQ(KLContactListDuplicatesOfBits(2 + 4 + 64), (TqvKLTreeContactListDuplicates{kldpctName, kldpctPhone}));
    TKLContactListLook look;
    // An active grouping is shown behind the prefix "G:". Without one the button carries its
    // general caption.
    look.filter.GroupBy = klgbctDuplicates;
    EXPECT_EQ(KLContactListGroupByButtonCaption(look), QStringLiteral("G:Dublettenprüfung"));
    look.filter.GroupBy = klgbctNone;
    EXPECT_EQ(KLContactListGroupByButtonCaption(look), QStringLiteral("Gruppierung"));
}

// A look of a list of three contacts with every right, the first focused.
TKLContactListLook listLook(int selected)
{
    TKLContactListLook l;
    for (const char16_t *r : {contactlistrights::New, contactlistrights::Edit, contactlistrights::Delete,
                              contactlistrights::View, contactlistrights::Export, contactlistrights::ClientsView,
                              contactlistrights::ReminderNew})
        l.rights.insert(QString::fromUtf16(r));
    l.hasStatement = true;
    l.contactCount = 3;
    // The number of selected contacts is independent of the focused row: listLook(0) still has a
    // focused contact.
    l.selectedContacts = selected;
    l.nodeCount = 3;
    l.focused = contact(QStringLiteral("Albers"));
    l.focused->phone1 = QStringLiteral("0221 1");
    // The lambda holds its own copy of the record, taken at this point, and returns it for any
    // key. A test that changes l.focused afterwards does not change what findContact returns.
    l.findContact = [rec = *l.focused](const QString &) { return std::optional<TContactListRec>(rec); };
    l.moduleReminders = true;
    l.useExcel = true;
    l.displayDataWithoutMaster = true;
    return l;
}

TEST(ContactListCommands, EnablingFollowsSelectionRightsAndGrouping)
{
    // Editing and adding a reminder need exactly one contact, while deleting and printing also
    // take two. Printing is refused under the duplicates grouping, and the criteria menu is
    // available only there. Calling works because listLook sets a phone number; mail and website
    // are off because the focused contact has neither.
    const struct {
        TqvKLTreeContactListPopupmenuCommand command;
        int selected;
        TqvKLTreeContactListGroupBy groupBy;
        bool enabled;
    } cases[] = {
        {pmcctEdit, 1, klgbctNone, true},       {pmcctEdit, 2, klgbctNone, false},
        {pmcctReminderAdd, 1, klgbctNone, true}, {pmcctReminderAdd, 2, klgbctNone, false},
        {pmcctDelete, 2, klgbctNone, true},     {pmcctPrint, 2, klgbctNone, true},
        {pmcctPrint, 1, klgbctDuplicates, false}, {pmcctDuplicateCriteriasOpenPopupmenu, 1, klgbctNone, false},
        {pmcctDuplicateCriteriasOpenPopupmenu, 1, klgbctDuplicates, true}, {pmcctCallPhone, 1, klgbctNone, true},
        {pmcctSendEmail, 1, klgbctNone, false}, {pmcctOpenWebsite, 1, klgbctNone, false},
    };
    for (const auto &c : cases) {
        TKLContactListLook l = listLook(c.selected);
        l.filter.GroupBy = c.groupBy;
        EXPECT_EQ(KLContactListCheckEnabled(c.command, QString(), l), c.enabled) << int(c.command) << " " << c.selected;
    }
    // a disabled parent disables everything
    TKLContactListLook off = listLook(1);
    off.controlChainEnabled = false;
    EXPECT_FALSE(KLContactListCheckEnabled(pmcctRefresh, QString(), off));
}

TEST(ContactListCommands, WithoutCreateRightNoNewAndNoDuplicate)
{
    // Starting from a look with every right and removing one ties each missing entry below to that
    // right. The edit entry is checked first to show that the menu is still filled.
    TKLContactListLook l = listLook(1);
    l.rights.remove(QString::fromUtf16(contactlistrights::New));
    const TKLTreeMenu menu = KLContactListPopupMenu(l);
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("&Bearbeiten")));
    // The tab and the shortcut text belong to the caption that is looked up.
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("Neu\tEinfg")));
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("Kontakt duplizieren\tStrg+D")));
    EXPECT_FALSE(KLContactListButtonVisible(pmcctNewForNewClient, l));
    EXPECT_FALSE(KLContactListAvailableToolbarCommands(l).contains(pmcctNewForNewClient));
    // with it they are there; the call entry names the number
    const TKLTreeMenu full = KLContactListPopupMenu(listLook(1));
    EXPECT_TRUE(KLMenuOffers(full, QStringLiteral("Neu\tEinfg")));
    EXPECT_TRUE(KLMenuOffers(full, QStringLiteral("Kontakt duplizieren\tStrg+D")));
    EXPECT_TRUE(KLMenuOffers(full, QStringLiteral("Anrufen \"0221 1\"")));
    // the edit button starts hidden in a new toolbar
    EXPECT_FALSE(KLContactListButtonShownAtFirst(pmcctEdit));
    EXPECT_TRUE(KLContactListButtonShownAtFirst(pmcctDelete));
    // a client group row offers the client, not the contact or the reminder
    TKLContactListLook group = listLook(0);
    // Only the node type changes, so the row still carries its phone number. The call entry is
    // nevertheless looked up by its bare caption, without the number that a contact row shows.
    group.focused->Nodetype = ntctClient;
    const TKLTreeMenu onGroup = KLContactListPopupMenu(group);
    EXPECT_TRUE(KLMenuOffers(onGroup, QStringLiteral("Kunde öffnen")));
    EXPECT_FALSE(KLMenuOffers(onGroup, QStringLiteral("Kontakt öffnen")));
    EXPECT_FALSE(KLMenuOffers(onGroup, QStringLiteral("Erinnerung hinzufügen\tStrg+R")));
    EXPECT_TRUE(KLMenuOffers(onGroup, QStringLiteral("Anrufen")));
}

TEST(ContactListCommands, GroupingCommandsAndTheirMenu)
{
    TqvKLTreeContactListGroupBy g = klgbctNone;
    // The field number arrives as text. Field 3 becomes enum value 6, and 11 is refused by
    // returning false. The assertion matters because g is read right after it.
    ASSERT_TRUE(KLContactListGroupByOfCommand(pmcctGroupByUserdef, QStringLiteral("3"), g));
    EXPECT_EQ(int(g), 6);
    EXPECT_FALSE(KLContactListGroupByOfCommand(pmcctGroupByUserdef, QStringLiteral("11"), g));
    TKLContactListLook l = listLook(1);
    // The underscore that hides a column also keeps the field out of the grouping menu. It is
    // looked up as "Branche", the form it would have if it were offered.
    l.userfieldCaptions = {QStringLiteral("Region"), QStringLiteral("_Branche")};
    const TKLTreeMenu menu = KLContactListDropdownMenu(pmcctGroupByOpenPopupmenu, l);
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("Region")));
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("Branche")));
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("Dublettenprüfung")));
}

TEST(ContactListDrag, ContactsGoOntoAClientGroupOrWithCtrl)
{
    // The local variable contact hides the helper function of the same name, so the helper cannot
    // be called in this test.
    TContactListRec contact, clientGroup, cityGroup;
    contact.Nodetype = ntctContact;
    clientGroup.Nodetype = ntctClient;
    cityGroup.Nodetype = ntctMasterGroup;
    EXPECT_TRUE(KLContactListDragAllowed(&contact));
    EXPECT_FALSE(KLContactListDragAllowed(&clientGroup));
    EXPECT_FALSE(KLContactListDragAllowed(&cityGroup));
    EXPECT_FALSE(KLContactListDragAllowed(nullptr));
    using P = TKLContactListDropPlace;
    // Without Ctrl a drop is accepted only directly on a client group while grouping by client.
    // Ctrl opens the other places, with one exception: a contact row inside the client grouping
    // stays refused, though the same drop passes when there is no grouping. Rows from another list
    // are refused in both cases, with Ctrl or without.
    const struct {
        bool fromContactList;
        TqvKLTreeContactListGroupBy groupBy;
        P place;
        const TContactListRec *target;
        bool ctrl;
        bool accepted;
    } cases[] = {
        {true, klgbctClient, P::OnNode, &clientGroup, false, true},
        {true, klgbctClient, P::OnNode, &clientGroup, true, true},
        {true, klgbctClient, P::OnNode, &contact, false, false},
        {true, klgbctClient, P::OnNode, &contact, true, false},    // never onto a contact of the groups
        {true, klgbctClient, P::AboveOrBelow, &clientGroup, false, false},
        {true, klgbctClient, P::AboveOrBelow, &clientGroup, true, true},
        {true, klgbctClient, P::Nowhere, nullptr, false, false},
        {true, klgbctClient, P::Nowhere, nullptr, true, true},
        {true, klgbctCity, P::OnNode, &cityGroup, false, false},  // not grouped by client: Ctrl only
        {true, klgbctCity, P::OnNode, &cityGroup, true, true},
        {true, klgbctNone, P::OnNode, &contact, true, true},
        {false, klgbctClient, P::OnNode, &clientGroup, false, false},   // rows of another list
        {false, klgbctNone, P::Nowhere, nullptr, true, false},
    };
    // The rows have no names, so the running number is what identifies a failing case in the
    // output. It counts from 0.
    int n = 0;
    for (const auto &c : cases) {
        TKLContactListDropInput in;
        in.sourceIsContactList = c.fromContactList;
        in.groupBy = c.groupBy;
        in.place = c.place;
        in.target = c.target;
        in.ctrl = c.ctrl;
        EXPECT_EQ(KLContactListDropAccepted(in), c.accepted) << "case " << n;
        ++n;
    }
}

TEST(ContactListPrint, ColumnsAndGroupsOfThePrintedList)
{
    QStringList captions;
    // The captions are collected in column order, hidden columns included, so that a column's enum
    // value also finds its caption in this list.
    for (const auto &c : KLContactListHeaderColumns(KLContactDefaultColumns(), {}))
        captions << c.caption;
    const auto two = KLContactListPrintColumns({vtcctName, vtcctPhone}, captions);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].caption, QStringLiteral("Name"));
    EXPECT_EQ(two[0].widthCm, 4);
    // The printed phone cell is an expression for the report, which puts the three numbers
    // together for each row when it is printed. The field names in it must match the columns of
    // the query.
    EXPECT_EQ(two[1].expression,
              QStringLiteral("[KLBuildPhoneText(<sqlquery.\"phone1\">,<sqlquery.\"phone2\">,<sqlquery.\"mobile\">)]"));
    const auto city = KLContactListPrintGroupOf(klgbctCity, true);
    // Rows are grouped by the plain field, and only the caption swaps an empty city for "< ohne
    // Ort >".
    EXPECT_EQ(city.condition, QStringLiteral("<sqlquery.\"city\">"));
    EXPECT_EQ(city.caption, QStringLiteral("[iif(<sqlquery.\"city\">='','< ohne Ort >',<sqlquery.\"city\">)]"));
    EXPECT_TRUE(KLContactListPrintGroupOf(klgbctClient, false).caption.contains(QStringLiteral("<sqlquery.\"clientname\">,0)")));
    // Without grouping the condition is a constant, so it never changes from row to row and all
    // rows stay in one group.
    EXPECT_EQ(KLContactListPrintGroupOf(klgbctNone, false).condition, QStringLiteral("1=1"));
    // The underscores at the end are cut off, while blanks and brackets remain in the file name.
    EXPECT_EQ(KLContactListPrintFileName(QStringLiteral("Alpha GmbH [101]__")), QStringLiteral("Alpha GmbH [101]"));
}

TEST(ContactListShell, TheAddressesHandedToTheShell)
{
    // The lists hand the shell the contact dialog's safe forms.
    const struct {
        // A bare host gets https, an explicit http is kept and the blanks around it are removed. A
        // file address gives an empty URL, as does an empty entry. A null QString equals an empty
        // one, so QString() is a valid expectation for both.
        QString stored, opened;
    } sites[] = {{QStringLiteral("www.example.org"), QStringLiteral("https://www.example.org")},
                 {QStringLiteral(" http://a.de "), QStringLiteral("http://a.de")},
                 {QStringLiteral("file:///etc/passwd"), QString()},
                 {QString(), QString()}};
    for (const auto &s : sites)
        EXPECT_EQ(KLContactWebUrl(s.stored).toString(QUrl::FullyEncoded), s.opened) << s.stored.toStdString();
    // Everything from the question mark on must not reach the mail program as header fields.
    // Besides hasQuery(), the encoded text is searched, since that is the form in which a raw '?'
    // would start a query.
    const QUrl mail = KLContactMailUrl(QStringLiteral("a@b.de?attach=/etc/passwd"));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(mail.hasQuery());
    EXPECT_FALSE(mail.toString(QUrl::FullyEncoded).contains(u'?'));
    // without a search address of its own the list searches OpenStreetMap
    const QUrl map = KLContactListsMapUrl(QStringLiteral("Hauptstr. 5, Köln & Co"));
    EXPECT_TRUE(map.toString(QUrl::FullyEncoded).startsWith(QStringLiteral("https://www.openstreetmap.org/search?q=")))
        << map.toString().toStdString();
    EXPECT_EQ(QUrlQuery(map).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Hauptstr. 5, Köln & Co"));
}

TEST(ContactListQuery, SortOrderPutsTheGroupFirst)
{
    TKLContactListFilter f;
    f.GroupBy = klgbctClient;
    // The sort column is the city, yet within a client the expected order is by name and first
    // name. The client key after the client name keeps two clients of the same name from mixing
    // their contacts. The comparison is exact, down to the blank at the end.
    f.SortColumn = vtcctCity;
    EXPECT_EQ(KLContactListSQLSortOrder(f), QStringLiteral("c.clientname, c.client_nr,ct.name, ct.firstname asc "));
    f.GroupBy = klgbctDuplicates;
    // The chosen criteria lead the sort, name before phone, so that possible duplicates end up
    // next to each other.
    f.DuplicatesCriterias = {kldpctName, kldpctPhone};
    f.SortColumn = vtcctName;
    EXPECT_TRUE(KLContactListSQLSortOrder(f).startsWith(QStringLiteral("ct.name, ct.firstname, ct.salutation,ct.phone1")));
}

} // namespace
} // namespace kl::test
