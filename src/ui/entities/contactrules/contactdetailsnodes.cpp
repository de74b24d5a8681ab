/*
 * Turns the rows of a contact query into cards for a tree and builds texts from a single contact
 * record. KLContactDetailsSteps walks the rows in order, lets KLContactDetailsCardOf make the card
 * of a row and puts a group record in front where the group caption changes. Rows whose card would
 * have no detail line are dropped there. The text functions further down take a record by itself,
 * and two of them read contactname, the field the card overwrites with its composed name. No state
 * is kept between calls.
 */
#include "contactdetailsnodes.h"

#include "enumcaptions.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "textformat.h"

namespace kl {

namespace {

const QString kCardCrLf = QStringLiteral("\r\n");

// Blank covers text made only of whitespace, so a field holding "  " counts as not filled in.
bool detailsBlank(const QString &s) { return s.trimmed().isEmpty(); }

// A detail line repeats the contact's number, Active and info, so it can be traced to its contact
// without the parent node. Other fields of the contact, such as the phone numbers, stay at their
// defaults in the line's record.
TContactRec cdDetailLine(const TContactRec &contact, TKLContactNodeType kind, const QString &caption,
                       const QString &value)
{
    TContactRec line;
    line.Nodetype = kind;
    line.contact_nr = contact.contact_nr;
    line.nodetext = caption;
    line.nodetext2 = value;
    line.Active = contact.Active;
    line.info = contact.info;
    return line;
}

// The postal address of the card's address line.
QString cdCardAddress(const TKLContactDetailsRow &row)
{
    const TContactRec &r = row.rec;
    // A textual address replaces the composed one completely; the single address fields are then
    // not looked at.
    if (!row.textualNull && !r.textualaddress.isEmpty())
        return TrimTrailingLineBreaks(r.textualaddress);
    QString text;
    if (!detailsBlank(r.address1))
        text += r.address1 + kCardCrLf;
    if (!detailsBlank(r.address2))
        text += r.address2 + kCardCrLf;
    if (!row.zipNull)
        text += r.zip + u' ' + r.city;
    if (!r.state.isEmpty())
        text += kCardCrLf + r.state;
    // A country that is empty but not null adds a bare line break here, which the trimming below
    // takes off again.
    if (!row.countryNull)
        text += kCardCrLf + r.country;
    return TrimTrailingLineBreaks(text);
}

// The mobile number comes last and is marked, as it shares the text with the two phones: phone1
// "12" and mobile "34" give "12", a line break, "(M) 34". Without a mobile number the break after
// the last phone is trimmed off.
QString cdCardPhones(const TContactRec &r)
{
    QString text;
    if (!detailsBlank(r.phone1))
        text += r.phone1 + kCardCrLf;
    if (!detailsBlank(r.phone2))
        text += r.phone2 + kCardCrLf;
    if (!detailsBlank(r.mobile))
        text += QStringLiteral("(M) ") + r.mobile;
    return TrimTrailingLineBreaks(text);
}

// Goes by the row's null flags, not by the text. Two e-mails that are empty but not null leave
// only line breaks, which are trimmed to an empty text, so the card gets no e-mail line.
QString cdCardEmails(const TKLContactDetailsRow &row)
{
    QString text;
    if (!row.email1Null)
        text += row.rec.email1 + kCardCrLf;
    if (!row.email2Null)
        text += row.rec.email2 + kCardCrLf;
    return TrimTrailingLineBreaks(text);
}

// The slash appears only between two parts: an empty text yields the part alone, without a leading
// " / ".
QString detailsJoinSlash(const QString &text, const QString &part)
{
    return text.isEmpty() ? part : text + QStringLiteral(" / ") + part;
}

} // namespace

// The caption doubles as the key by which KLContactDetailsSteps tells groups apart, so rows
// without a description all fall under the one placeholder caption.
QString KLContactDetailsGroupCaption(const TKLContactDetailsRow &row, TqvKLTreeContactsGroupBy groupBy)
{
    switch (groupBy) {
    case TqvKLTreeContactsGroupBy::klgbctDescription:
        return row.rec.description.isEmpty() ? QStringLiteral("< ohne Pos./Abteilung >") : row.rec.description;
    case TqvKLTreeContactsGroupBy::klgbctContactType: return KLGetContacttypeText(row.rec.contacttype);
    case TqvKLTreeContactsGroupBy::klgbctNone: break;
    }
    return QString();
}

TContactRec KLContactDetailsGroupRec(const QString &caption, TqvKLTreeContactsGroupBy groupBy)
{
    TContactRec g;
    g.Nodetype = ntcMasterGroup;
    g.groupby = caption;
    g.groupbytext = caption;
    g.nodetext = caption;
    g.Active = true;
    g.nodeimageindex = groupBy == TqvKLTreeContactsGroupBy::klgbctContactType ? -1 : 0;
    return g;
}

// The order of the steps matters: the record is copied, its names are composed and its address
// fields trimmed first, and only then are the detail lines built from it. A change to the record
// further down would miss the lines already added.
std::optional<TKLContactDetailsCard> KLContactDetailsCardOf(const TKLContactDetailsRow &row,
                                                            TqvKLTreeContactsGroupBy groupBy)
{
    TKLContactDetailsCard card;
    TContactRec &c = card.contact;
    c = row.rec;
    c.Nodetype = ntcContactType;
    // What the rows are grouped by is left out of the composed names, as the group node above
    // already shows it. An empty description and the type -1 stand for "leave out".
    const bool byDescription = groupBy == TqvKLTreeContactsGroupBy::klgbctDescription;
    const bool byType = groupBy == TqvKLTreeContactsGroupBy::klgbctContactType;
    const QString description = byDescription ? QString() : c.description;
    const int type = byType ? -1 : int(c.contacttype);
    c.nodetext = KLBuildContactnameWithClient(type, description, c.lastname, c.firstname, c.iSalutation, c.title);
    // A contact without any name parts would give a node without text. The fallback uses the
    // record's real type, not the -1 from above, so it works when grouping by type too.
    if (c.nodetext.trimmed().isEmpty())
        c.nodetext = KLGetContacttypeText(c.contacttype);
    c.contactname = KLBuildContactname(c.firstname, c.lastname, c.iSalutation, c.title, description, type);
    // Without the flag the state is emptied, so that neither the address line nor a later user of
    // the record shows it.
    if (!row.hasState)
        c.state.clear();
    c.address1 = c.address1.trimmed();
    c.address2 = c.address2.trimmed();
    c.country = c.country.trimmed();
    c.city = c.city.trimmed();
    c.state = c.state.trimmed();
    if (!row.hasGift)
        c.send_gift_christmas = false;

    // Skipping empty values here is what lets the calls below go without their own checks, and
    // what makes an empty details list mean that the contact has nothing to show.
    const auto add = [&](TKLContactNodeType kind, const QString &caption, const QString &value) {
        if (!value.isEmpty())
            card.details.push_back(cdDetailLine(c, kind, caption, value));
    };
    if (row.hasClientnameaddress)
        add(ntcClientnameAddress, QStringLiteral("Kunde"), c.clientnameaddress);
    add(ntcName, QStringLiteral("Name"), TrimTrailingLineBreaks(c.contactname));
    // cdCardAddress needs both the null flags of the row and the trimmed texts of the card's
    // record, hence a copy of the row with the record exchanged.
    TKLContactDetailsRow trimmed = row;
    trimmed.rec = c;
    add(ntcAddress, QStringLiteral("Anschrift"), cdCardAddress(trimmed));
    add(ntcPhone, QStringLiteral("Telefon"), cdCardPhones(c));
    add(ntcFax, QStringLiteral("Fax"), c.fax);
    add(ntcEmail, QStringLiteral("E-Mail"), cdCardEmails(row));
    add(ntcWeb, QStringLiteral("Web"), c.website);
    // A date value of zero or less counts as no birthday. The birthday card line depends on it as
    // well, while the two Christmas lines below stand on their own.
    if (double(c.birthday) > 0) {
        add(ntcBirthday, QStringLiteral("Geburtstag"), DateToStr(c.birthday));
        if (c.send_card_birthday)
            add(ntcBirthday, QStringLiteral("Geburtstagskarte:"), QStringLiteral("Ja"));
    }
    if (c.send_card_christmas)
        add(ntcBirthday, QStringLiteral("Weihnachtskarte:"), QStringLiteral("Ja"));
    if (c.send_gift_christmas)
        add(ntcBirthday, QStringLiteral("Weihnachtsgeschenk:"), QStringLiteral("Ja"));
    add(ntcInfo, QStringLiteral("Kommentar"), TrimTrailingLineBreaks(row.comment));
    // The caller skips the row on an empty result, so such a contact gets no node.
    if (card.details.empty())
        return std::nullopt;
    return card;
}

// A caption is compared only with that of the card before it. Captions A, A, B, A give group nodes
// at the first, third and fourth card, so the rows must come sorted by the grouping for one node
// per group. Skipped rows leave the comparison untouched and never open a group.
std::vector<TKLContactDetailsStep> KLContactDetailsSteps(const std::vector<TKLContactDetailsRow> &rows,
                                                         TqvKLTreeContactsGroupBy groupBy)
{
    std::vector<TKLContactDetailsStep> steps;
    QString current;
    bool first = true;
    for (const TKLContactDetailsRow &row : rows) {
        std::optional<TKLContactDetailsCard> card = KLContactDetailsCardOf(row, groupBy);
        if (!card)
            continue;
        TKLContactDetailsStep step;
        if (groupBy != TqvKLTreeContactsGroupBy::klgbctNone) {
            const QString caption = KLContactDetailsGroupCaption(row, groupBy);
            // The flag makes the first card open a group even if its caption is empty and so
            // equals the initial value of current.
            if (first || caption != current)
                step.group = KLContactDetailsGroupRec(caption, groupBy);
            current = caption;
            first = false;
        }
        step.card = std::move(*card);
        steps.push_back(std::move(step));
    }
    return steps;
}

// ---- texts

QString KLContactDetailsPhone(const TContactRec *rec)
{
    if (!rec)
        return QString();
    // The order of the list is the order of preference. The number comes back bare, without the
    // "(M) " that the display texts put before a mobile number.
    for (const QString *p : {&rec->phone1, &rec->phone2, &rec->mobile})
        if (!detailsBlank(*p))
            return p->trimmed();
    return QString();
}

QString KLContactDetailsEmail(const TContactRec *rec)
{
    if (!rec)
        return QString();
    for (const QString *p : {&rec->email1, &rec->email2})
        if (!detailsBlank(*p))
            return p->trimmed();
    return QString();
}

QString KLContactDetailsWebsite(const TContactRec *rec)
{
    return rec ? rec->website : QString();
}

// With phone1 empty, phone2 "12" and mobile "34" the result is "12 / (M) 34".
QString KLContactDetailsPhoneText(const TContactRec *rec)
{
    if (!rec)
        return QString();
    QString text = rec->phone1;
    if (!rec->phone2.isEmpty())
        text = detailsJoinSlash(text, rec->phone2);
    if (!detailsBlank(rec->mobile))
        text = detailsJoinSlash(text, QStringLiteral("(M) ") + rec->mobile);
    return text;
}

QString KLContactDetailsEmailText(const TContactRec *rec)
{
    if (!rec)
        return QString();
    QString text = rec->email1;
    if (!rec->email2.isEmpty())
        text = detailsJoinSlash(text, rec->email2);
    return text;
}

QString KLContactDetailsAddressText(const TContactRec *rec, bool addClientname, bool addContactname,
                                    const QString &separator)
{
    if (!rec)
        return QString();
    // With a textual address the two name switches have no effect. The text is copied first
    // because replace changes the string it is called on.
    if (!rec->textualaddress.isEmpty())
        return QString(rec->textualaddress).replace(kCardCrLf, separator);
    QString text;
    // Puts the separator only between filled parts, so empty fields leave no gaps or doubled
    // separators.
    const auto part = [&](const QString &value) {
        if (value.isEmpty())
            return;
        if (!text.isEmpty())
            text += separator;
        text += value;
    };
    if (addClientname)
        part(rec->clientnameaddress.isEmpty() ? rec->clientname : rec->clientnameaddress);
    // The last name decides whether the person appears at all; salutation and first name are only
    // put before it.
    if (addContactname && !rec->lastname.isEmpty()) {
        QString person;
        if (!rec->salutation.isEmpty())
            person += rec->salutation + u' ';
        if (!rec->firstname.isEmpty())
            person += rec->firstname + u' ';
        part(person + rec->lastname);
    }
    part(rec->address1);
    part(rec->address2);
    part(rec->zip);
    // The city bypasses the helper so that a space, not the separator, follows the zip: "Weg 1",
    // "10115" and "Berlin" with "; " give "Weg 1; 10115 Berlin".
    if (!rec->city.isEmpty()) {
        // zip and city share a line
        if (!text.isEmpty() && rec->zip.isEmpty())
            text += separator;
        text += u' ' + rec->city;
    }
    part(rec->state);
    part(rec->country);
    return text;
}

QString KLContactDetailsContactText(const TContactRec *rec)
{
    if (!rec)
        return QString();
    const QString two = kCardCrLf + kCardCrLf;
    QString text = QStringLiteral("Erfasst: ") + DateToStr(rec->itemdate) + two;
    text += KLGetContacttypeText(rec->contacttype) + two;
    if (!rec->clientnameaddress.isEmpty())
        text += QStringLiteral("Kunde: ") + rec->clientnameaddress + two;
    text += rec->description + kCardCrLf;
    text += rec->contactname + two;
    // Both name switches are off because client and contact name are already written above. A "; "
    // within the address is turned into a line break too.
    const QString address = KLContactDetailsAddressText(rec, false, false, kCardCrLf).replace(QStringLiteral("; "), kCardCrLf);
    if (!address.isEmpty())
        text += address + two;
    if (const QString phones = KLContactDetailsPhoneText(rec); !phones.isEmpty())
        text += QStringLiteral("Telefon: ") + phones + two;
    // A single break follows the fax, so the e-mail stands directly below it, while the other
    // blocks are set apart by an empty line.
    if (!rec->fax.isEmpty())
        text += QStringLiteral("Fax: ") + rec->fax + kCardCrLf;
    if (const QString emails = KLContactDetailsEmailText(rec); !emails.isEmpty())
        text += QStringLiteral("E-Mail: ") + emails + two;
    if (!rec->website.isEmpty())
        text += QStringLiteral("Web: ") + rec->website + two;
    return TrimTrailingLineBreaks(text);
}

QString KLContactDetailsDeleteName(const TContactRec &rec)
{
    if (!rec.contactname.isEmpty())
        return rec.salutation.isEmpty() ? rec.contactname : rec.salutation + u' ' + rec.contactname;
    // Trimmed before the test, so a description of blanks also ends in the fallback word.
    const QString description = rec.description.trimmed();
    return description.isEmpty() ? QStringLiteral("unbekannt") : description;
}

// The name goes in with a single arg call. A second one chained to it would also replace place
// markers such as "%1" inside the inserted name.
QString KLContactDetailsDeleteQuestion(const QString &name)
{
    return QStringLiteral("Wollen Sie die Adresse\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(name);
}

} // namespace kl
