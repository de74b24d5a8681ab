/*
 * Describes the contact list by column number, which links the header, the cell texts and the
 * sorting. Numbers 0 to 15 are positions in kColumns, and 16 to 25 are the user fields 1 to 10,
 * whose captions come from outside. The second half moves five filter settings between the user's
 * stored parameters, a plain settings struct and the live filter, and corrects out-of-range
 * groupings while reading.
 */
#include "contactlistcolumns.h"

#include "contactlistnodes.h"
#include "enumcaptions.h"
#include "kl_listcollation.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "userfieldcaptions.h"
#include "viewsettingsio.h"

namespace kl {

namespace {

// One fixed header column. Its position in kColumns is its column number, so moving an entry also
// changes what KLContactListColumnMember returns for that number.
struct TColumnDef {
    const char16_t *caption;
    int width, minWidth, maxWidth;
    TqvKLTreeContactListColumn member;
};

// Header order; user fields follow.
const TColumnDef kColumns[16] = {
    {u"Kunde", 180, 100, 600, klctClientname},       {u"Name", 150, 100, 600, klctName},
    {u"Adressart", 120, 50, 200, klctContacttype},   {u"Pos./Abteilung", 120, 60, 200, klctDescription},
    {u"Adresse", 200, 50, 800, klctAddress},         {u"Ort", 100, 50, 200, klctCity},
    {u"Bundesland", 100, 50, 200, klctState},        {u"Land", 100, 50, 200, klctCountry},
    {u"E-Mail", 100, 60, -1, klctEmail},             {u"Telefon", 100, 50, -1, klctPhone},
    {u"Fax", 100, 50, 200, klctFax},                 {u"Web", 100, 50, -1, klctWebsite},
    {u"Kommentar", 200, 60, -1, klctInfo},           {u"Geburtstag", 120, 60, -1, klctBirthday},
    {u"Erstellt am", 100, 50, -1, klctDateCreated},  {u"Erstellt von", 120, 50, -1, klctCreatedBy},
};

// n runs from 1 to 10 and is not checked here; callers pass column - 15, so column 16 gives field
// 1 and column 25 field 10. The result refers into r and is valid as long as r is.
const QString &userdefOf(const TContactListRec &r, int n)
{
    const QString *const fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                                     &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    return *fields[n - 1];
}

// Reduces a difference to -1, 0 or 1. Casting it to int instead would turn 0.25 into 0 and make
// two different times look equal.
int sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

} // namespace

TqvKLTreeContactListColumn KLContactListColumnMember(int column)
{
    if (column >= 0 && column < 16)
        return kColumns[column].member;
    // Relies on the ten user-field members having consecutive values. Column 20 gives offset 4,
    // the fifth user field; a number outside the table is held to the range, so 30 gives the tenth
    // and -1 the first.
    return TqvKLTreeContactListColumn(int(klctUserDefined1) + qBound(0, column - 16, 9));
}

QString KLContactListUserfieldCaption(const QStringList &captions, int n, bool *shown)
{
    QString caption;
    // A field beyond the end of the caption list counts as hidden. The size is tested again below
    // because the call in between receives the flag and may change it.
    bool visible = n <= captions.size();
    KLGetUserfieldCaptionEx(captions, n, caption, visible);
    if (shown)
        *shown = visible && n <= captions.size();
    return caption;
}

QList<TKLContactListHeaderColumnDef> KLContactListHeaderColumns(const TqvKLTreeContactListColumns &available,
                                                               const QStringList &userfieldCaptions)
{
    QList<TKLContactListHeaderColumnDef> out;
    // The fixed columns go in first and the user fields after them, so that an entry's index in
    // the list equals its column number.
    for (const TColumnDef &c : kColumns)
        out.append({QString::fromUtf16(c.caption), c.width, c.minWidth, c.maxWidth, available.contains(c.member)});
    for (int n = 1; n <= 10; ++n) {
        bool shown = false;
        const QString caption = KLContactListUserfieldCaption(userfieldCaptions, n, &shown);
        out.append({caption, 120, 50, -1,
                    shown && available.contains(TqvKLTreeContactListColumn(int(klctUserDefined1) + n - 1))});
    }
    return out;
}

TKLContactListChooserItem KLContactListChooserItem(int column, const QString &caption)
{
    // Tested before the caption, so the name column stays disabled even if its caption were empty.
    if (column == vtcctName)
        return klctciDisabled;
    return caption.isEmpty() ? klctciHidden : klctciNormal;
}

QString KLContactListCellText(const TContactListRec &rec, int column, int firstVisibleColumn,
                              const std::function<QString(TDateTime)> &shortDate)
{
    // Group rows leave here, so the code below can count on a contact. The caption follows the
    // first visible column, because a fixed column might be hidden.
    if (rec.Nodetype != ntctContact)
        return column == firstVisibleColumn ? rec.groupbytext : QString();
    const auto date = [&shortDate](TDateTime d) { return shortDate ? shortDate(d) : DateToStr(d); };
    if (column >= 16 && column < KLContactListColumnCount)
        return userdefOf(rec, column - 15);
    switch (column) {
    case vtcctClientname: {
        QString text = KLBuildClientname(rec.clientname, rec.clientid);
        // The second name is added only if it is filled and differs: "Muster" with "Muster Nord"
        // ends in " [Muster Nord]", while two equal names show once.
        if (!rec.clientnameaddress.isEmpty() && rec.clientnameaddress != rec.clientname)
            text += QStringLiteral(" [%1]").arg(rec.clientnameaddress);
        return text;
    }
    case vtcctName: return rec.contactname;
    case vtcctContacttype: return KLGetContacttypeText(rec.contacttype);
    case vtcctDescription: return rec.description;
    case vtcctAddress: return KLContactListAddressText(rec, false, false, QStringLiteral("; "));
    case vtcctCity: return rec.city;
    case vtcctState: return rec.state;
    case vtcctCountry: return rec.country;
    case vtcctEmail: return rec.email;
    case vtcctPhone: return rec.phone;
    case vtcctFax: return rec.fax;
    case vtcctWebsite: return rec.website;
    case vtcctComment: return rec.comment;
    case vtcctBirthday: return rec.birthday > 0 ? date(rec.birthday) : QString();
    // A missing creation date gives a single space where a missing birthday gives an empty text,
    // so an isEmpty test tells the two apart.
    case vtcctDateCreated: return rec.itemdate > 0 ? date(rec.itemdate) : QStringLiteral(" ");
    case vtcctCreatedBy: return rec.creatorname;
    default: return QString();
    }
}

QString KLContactListGroupCountText(int children)
{
    return QStringLiteral("/ %1").arg(children);
}

// Compares the record's fields, not the cell texts: the client column ignores the number and the
// bracketed name, and contact types follow their numeric value instead of their caption.
// User-field columns are handled before the switch, as in KLContactListCellText.
int KLCompareContactListRecs(const TContactListRec &a, const TContactListRec &b, int column)
{
    if (column >= 16 && column < KLContactListColumnCount)
        return KLListCompare(userdefOf(a, column - 15), userdefOf(b, column - 15));
    switch (column) {
    case vtcctContacttype: return int(a.contacttype) - int(b.contacttype);
    case vtcctBirthday: return sign(double(a.birthday) - double(b.birthday));
    case vtcctDateCreated: return sign(double(a.itemdate) - double(b.itemdate));
    case vtcctClientname: return KLListCompare(a.clientname, b.clientname);
    case vtcctName: return KLListCompare(a.contactname, b.contactname);
    case vtcctDescription: return KLListCompare(a.description, b.description);
    case vtcctAddress: return KLListCompare(a.address, b.address);
    case vtcctCity: return KLListCompare(a.city, b.city);
    case vtcctState: return KLListCompare(a.state, b.state);
    case vtcctCountry: return KLListCompare(a.country, b.country);
    case vtcctEmail: return KLListCompare(a.email, b.email);
    case vtcctPhone: return KLListCompare(a.phone, b.phone);
    case vtcctFax: return KLListCompare(a.fax, b.fax);
    case vtcctWebsite: return KLListCompare(a.website, b.website);
    case vtcctComment: return KLListCompare(a.comment, b.comment);
    default: return 0;
    }
}

// ---- view settings

TKLContactListViewSettings KLReadContactListViewSettings(const QString &section)
{
    TKLContactListViewSettings s;
    s.FilterProjectAssignments = KLViewReadOrdinal(section, "FilterProjectAssignments", klfsasAll);
    s.FilterText = KLViewReadText(section, "FilterText");
    s.FilterStatus = KLViewReadOrdinal(section, "FilterStatus", klfsctlAll);
    const int groupBy = KLViewReadInt(section, "GroupBy", 0);
    // Read as a plain number so that both ends can be corrected: -3 becomes no grouping, and 20
    // becomes 14, the grouping by duplicates.
    s.GroupBy = groupBy < 0 ? klgbctNone : TqvKLTreeContactListGroupBy(qMin(groupBy, int(klgbctDuplicates)));
    // With another grouping the criteria stay empty. For duplicates an empty set would leave
    // nothing to compare by, so the default replaces it.
    if (s.GroupBy == klgbctDuplicates) {
        s.DuplicatesCriterias = KLContactListDuplicatesOfBits(KLViewReadInt(section, "DuplicatesCriterias", 0));
        if (s.DuplicatesCriterias.empty())
            s.DuplicatesCriterias = KLContactDefaultDuplicates;
    }
    return s;
}

// Writes the criteria whatever the grouping is, although the reader looks at them only for
// duplicates.
void KLWriteContactListViewSettings(const QString &section, const TKLContactListViewSettings &s)
{
    KLWriteUserParam(section, QStringLiteral("FilterProjectAssignments"), int(s.FilterProjectAssignments));
    KLWriteUserParam(section, QStringLiteral("FilterText"), s.FilterText);
    KLWriteUserParam(section, QStringLiteral("FilterStatus"), int(s.FilterStatus));
    KLWriteUserParam(section, QStringLiteral("GroupBy"), int(s.GroupBy));
    KLWriteUserParam(section, QStringLiteral("DuplicatesCriterias"), KLContactListDuplicatesBits(s.DuplicatesCriterias));
}

TKLContactListViewSettings KLContactListViewSettingsOf(const TKLContactListFilter &f)
{
    // Filled by position, so the order here must match the order of the members in
    // TKLContactListViewSettings.
    return {f.FilterProjectAssignments, f.FilterText, f.FilterStatus, f.GroupBy, f.DuplicatesCriterias};
}

// Sets these five fields and leaves the rest of the filter, such as the master client, as it was.
void KLApplyContactListViewSettings(const TKLContactListViewSettings &s, TKLContactListFilter &f)
{
    f.FilterProjectAssignments = s.FilterProjectAssignments;
    f.FilterText = s.FilterText;
    f.FilterStatus = s.FilterStatus;
    f.GroupBy = s.GroupBy;
    f.DuplicatesCriterias = s.DuplicatesCriterias;
}

} // namespace kl
