/*
 * Turns query rows into the data of a printed contact list: columns, cell texts, grouping values
 * and report options. KLContactDetailsPrintModelOf is the way in for the rows; it takes the
 * columns and has KLContactDetailsPrintCells make the cells of a row through one helper per
 * composed column. Rows keep the order they come in, and cells belong to columns by position
 * alone.
 */
#include "contactdetailsprint.h"

#include "enumcaptions.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "textformat.h"

namespace kl {

namespace {

const QString kPrintCrLf = QStringLiteral("\r\n");

// Types 0 to 6 print as their text with a colon, so a value outside that range, say 7, still shows
// as the plain number "7".
QString cdTypeCell(int type)
{
    if (type >= 0 && type <= 6)
        return KLGetContacttypeText(type) + u':';
    return QString::number(type);
}

// Composes the name from its parts instead of reading contactname, and passes no type, as the type
// has its own column.
QString cdContactCell(const TContactRec &r)
{
    QString text;
    if (!r.clientnameaddress.isEmpty())
        text += r.clientnameaddress + kPrintCrLf;
    text += KLBuildContactname(r.firstname, r.lastname, r.iSalutation, r.title, r.description) + u' ';
    if (double(r.birthday) > 0)
        text += DateToStr(r.birthday);
    return text;
}

QString cdAddressCell(const TContactRec &r)
{
    if (!r.textualaddress.isEmpty())
        return r.textualaddress;
    QString text = r.address1;
    if (!r.address2.isEmpty())
        text += kPrintCrLf + r.address2;
    // Without a street line the cell starts with zip and city, so no line break may come before
    // them.
    const bool noStreet = r.address1.isEmpty() && r.address2.isEmpty();
    if (!noStreet)
        text += kPrintCrLf;
    text += r.zip + u' ' + r.city;
    if (!r.state.isEmpty())
        text += kPrintCrLf + r.state;
    if (!r.country.isEmpty()) {
        if (!(noStreet && r.zip.isEmpty() && r.city.isEmpty()))
            text += kPrintCrLf;
        text += r.country;
    }
    return text;
}

// The bold label needs the html flag of this column in KLContactDetailsPrintColumns; without it
// the tags are not declared as markup.
QString cdPhoneCell(const TContactRec &r)
{
    QString text = r.phone1;
    if (!r.phone2.isEmpty())
        text += kPrintCrLf + r.phone2;
    if (!r.mobile.isEmpty())
        text += kPrintCrLf + QStringLiteral("<b>Mobilnummer:</b>") + kPrintCrLf + r.mobile;
    return text;
}

QString cdEmailCell(const TContactRec &r)
{
    QString text = r.email1;
    if (!r.email2.isEmpty())
        text += kPrintCrLf + r.email2;
    // The website has no column of its own and goes below the e-mails under a bold label, so this
    // column carries the html flag too.
    if (!r.website.isEmpty())
        text += kPrintCrLf + QStringLiteral("<b>Webseite:</b>") + kPrintCrLf + r.website;
    return text;
}

} // namespace

// The order must match the cells in KLContactDetailsPrintCells. The widths add up to 27.4 cm,
// which relies on the landscape setting in KLContactDetailsReportOptions.
QList<TKLContactDetailsPrintColumn> KLContactDetailsPrintColumns()
{
    return {{QStringLiteral("Adressart"), 3.9, QStringLiteral("colheaderleft"), false},
            {QStringLiteral("Kontakt"), 5.5, QStringLiteral("colheader"), false},
            {QStringLiteral("Adresse"), 6.0, QStringLiteral("colheader"), false},
            {QStringLiteral("Telefonnummer"), 3.9, QStringLiteral("colheader"), true},
            {QStringLiteral("Faxnummer"), 3.2, QStringLiteral("colheader"), false},
            {QStringLiteral("E-Mail"), 4.9, QStringLiteral("colheaderright"), true}};
}

QStringList KLContactDetailsPrintCells(const TKLContactDetailsRow &row)
{
    const TContactRec &r = row.rec;
    return {cdTypeCell(r.contacttype), cdContactCell(r), cdAddressCell(r), cdPhoneCell(r), r.fax, cdEmailCell(r)};
}

TKLContactDetailsPrintModel KLContactDetailsPrintModelOf(const std::vector<TKLContactDetailsRow> &rows,
                                                         bool masterClientSet)
{
    TKLContactDetailsPrintModel m;
    m.columns = KLContactDetailsPrintColumns();
    // Letter groups are for lists over several clients; with a master client set they are switched
    // off, though the rows still carry their letter.
    m.letterGroups = !masterClientSet;
    m.rows.reserve(rows.size());
    // An empty client name gives an empty letter, as left(1) copes with short texts.
    for (const TKLContactDetailsRow &row : rows)
        m.rows.push_back({KLContactDetailsPrintCells(row), row.rec.clientname.left(1), row.rec.client_Nr,
                          row.clientinfo});
    return m;
}

TKLReportOptions KLContactDetailsReportOptions(const QString &printTemplate)
{
    TKLReportOptions o;
    // Comes before the assignments, so that the values set below are the ones that stand.
    o.Initialize();
    o.reporttitle = QStringLiteral("Kontakte / Adressen");
    o.showheader = true;
    o.orientation = poLandscape;
    o.templatename = printTemplate;
    return o;
}

QString KLContactDetailsPrintFileName(const QString &clientname)
{
    return StripTrailingChars(clientname, u'_');
}

} // namespace kl
