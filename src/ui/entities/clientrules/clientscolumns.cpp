/*
 * Turns a client record and a column into what the list shows: header columns, cell text, hint,
 * sort order and paint flags. The functions keep no state of their own; the offered columns, the
 * workgroup flag and the text callbacks come in as arguments, and a callback may be unset. Cell
 * text and painting deal with group rows and the all-clients row before they look at the column.
 * User field columns go through one mapping to a field number from 1 to 10, which text and sorting
 * then use to pick the value from the record.
 */
#include "clientscolumns.h"

#include "enumcaptions.h"
#include "kl_listcollation.h"
#include "kl_sysutils.h"
#include "klfuncs_misc.h"
#include "textformat.h"
#include "userfieldcaptions.h"

namespace kl {

namespace {

// Precondition: field is 1 to 10. Both callers get it from userfieldOfColumn and skip its 0, which
// has no place in the array. The result refers into r, so it is valid only as long as r lives.
const QString &userdefOf(const TClientRec &r, int field)
{
    const QString *fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                               &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    return *fields[field - 1];
}

// The user field (1..10) of a column; 0 for the others.
int userfieldOfColumn(int column)
{
    // The tenth user column gives 10 - 1 + 1 = 10. This needs the ten enumerators to stay
    // consecutive.
    return column >= klclUserDefined1 && column <= klclUserDefined10 ? column - int(klclUserDefined1) + 1 : 0;
}

QString shortDate(const TKLClientCellContext &c, TDateTime day)
{
    return c.shortDate ? c.shortDate(day) : DateToStr(day);
}

// A relationship worth a hint and a corner mark: state above 3 or a comment.
bool relationNoted(const TClientRec &r)
{
    return r.relationstate > 3 || !r.relationcomment.isEmpty();
}

int sign(double v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

// A field hidden by its line still gets a caption, because the fallback looks only at the text and
// not at the visibility.
TKLClientUserfield KLClientUserfield(const QStringList &captions, int n)
{
    TKLClientUserfield field;
    bool visible = true;
    KLGetUserfieldCaptionEx(captions, n, field.caption, visible);
    if (field.caption.isEmpty())
        field.caption = QStringLiteral("Benutzerdefiniert %1").arg(n);
    field.shown = visible;
    return field;
}

QList<TKLClientHeaderColumn> KLClientHeaderColumns(const TqvKLTreeClientsColumns &available, bool workgroupModeActive,
                                                   const QStringList &userfieldCaptions)
{
    // Width limits are stored as given, with -1 for no maximum. The visibility set here is only
    // the offer; the workgroup and user field columns narrow it further below.
    const auto column = [&](TqvKLTreeClientsColumn c, const QString &caption, int width, int minWidth, int maxWidth) {
        TKLClientHeaderColumn h;
        h.column = c;
        h.caption = caption;
        h.width = width;
        h.minWidth = minWidth;
        h.maxWidth = maxWidth;
        h.visible = available.contains(c);
        return h;
    };
    QList<TKLClientHeaderColumn> columns{
        column(klclClientId, QStringLiteral("Kundennr."), 100, 50, 150),
        column(klclClientname, QStringLiteral("Kundenname"), 185, 100, -1),
        column(klclComment, QStringLiteral("Kommentar"), 200, 50, -1),
        column(klclSecuritylevel, QStringLiteral("Sicherh."), 100, 100, -1),
        column(klclMainworkgroup, QStringLiteral("Hauptarbeitsgruppe"), 200, 100, -1),
        column(klclCurrency, QStringLiteral("Währung"), 80, 80, -1),
        column(klclDateCreated, QStringLiteral("Erstellt"), 80, 40, 120),
    };
    // The enumerator serves as the list index here, so the workgroup entry must stay at the
    // position equal to its value when columns are inserted or reordered above.
    columns[klclMainworkgroup].visible = columns[klclMainworkgroup].visible && workgroupModeActive;
    for (int n = 1; n <= 10; ++n) {
        const TKLClientUserfield field = KLClientUserfield(userfieldCaptions, n);
        TKLClientHeaderColumn h = column(KLClientUserdefColumn(n), field.caption, 120, 50, -1);
        // Both conditions must hold: a field that is shown by its setting stays invisible when its
        // column is not offered.
        h.visible = h.visible && field.shown;
        columns << h;
    }
    columns << column(klclContactname, QStringLiteral("Ansprechpartner"), 120, 10, -1);
    return columns;
}

bool KLClientAutoSizesName(const TqvKLTreeClientsColumns &available)
{
    return !available.contains(klclComment);
}

// The order of the tests matters: a column without caption is hidden even if it is the client
// name, which is otherwise listed but cannot be switched.
TKLClientChooserItem KLClientColumnChooserItem(int column, const QString &caption, bool workgroupModeActive)
{
    if (caption.isEmpty())
        return klcciHidden;
    if (column == klclMainworkgroup && !workgroupModeActive)
        return klcciHidden;
    if (column == klclClientname)
        return klcciDisabled;
    return klcciNormal;
}

QString KLClientCellText(const TClientRec &r, int column, int firstVisibleColumn, const TKLClientCellContext &c)
{
    if (r.Nodetype == ntclMastergroup)
        return column == firstVisibleColumn ? r.groupbytext : QString();
    if (r.Nodetype == ntclAllClients)
        return column == firstVisibleColumn ? QStringLiteral("< Alle Kunden >") : QString();
    // User field texts are returned as stored, so an empty one stays empty and gets no blank.
    if (const int field = userfieldOfColumn(column))
        return userdefOf(r, field);
    // an empty comment, level, date or contact shows one blank
    const auto blankWhenEmpty = [](const QString &text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    switch (column) {
    case klclClientId: return QString::number(r.clientid);
    case klclClientname: return r.clientname;
    case klclComment: {
        QString comment = r.nodecomment;
        // The breaks are removed without a substitute, so "A", CR LF, "B" shows as "AB". A lone LF
        // or CR stays in the text.
        comment.remove(QStringLiteral("\r\n"));
        return blankWhenEmpty(comment);
    }
    case klclSecuritylevel:
        return blankWhenEmpty(c.securitylevelText ? c.securitylevelText(r.Securitylevel) : QString());
    case klclMainworkgroup:
        // The placeholder appears only in workgroup mode; outside it a missing workgroup gives an
        // empty text.
        return r.workgroupname.isEmpty() && c.workgroupModeActive ? QStringLiteral("< ohne >") : r.workgroupname;
    case klclCurrency: return c.currencySymbol ? c.currencySymbol(r.currency_lcid) : QString();
    // Day value 0 stands for no date and must not reach the formatter.
    case klclDateCreated: return blankWhenEmpty(r.date_created.days() != 0 ? shortDate(c, r.date_created) : QString());
    case klclContactname: return blankWhenEmpty(r.contactname);
    default: return QString();
    }
}

// The comment and contact columns have hints of their own. In the other columns a noted
// relationship takes precedence over the client's comment, which is shown only when there is none.
QString KLClientHint(const TClientRec &r, int column, const TKLClientCellContext &c)
{
    QString hint;
    if (column == klclComment) {
        hint = r.nodecomment;
    } else if (column == klclContactname) {
        hint = c.contactInfo ? c.contactInfo(r.maincontact_nr) : QString();
    } else if (relationNoted(r)) {
        hint = QStringLiteral("Kundenbeziehung\r\n");
        if (r.relationstatedate.days() != 0)
            hint += shortDate(c, r.relationstatedate) + QStringLiteral(" - ");
        // State 0 adds no text, but a relationship comment alone is enough to reach this branch. A
        // state of 2 with a comment therefore shows its state text too, although 2 alone would not
        // be noted.
        if (r.relationstate != 0)
            hint += KLGetRelationstateText(r.relationstate);
        if (!r.relationcomment.isEmpty())
            hint += QStringLiteral("\r\n\r\n") + r.relationcomment;
    } else {
        hint = r.nodecomment;
    }
    return ShortenText(hint, 1000);
}

int KLCompareClientRecs(const TClientRec &a, const TClientRec &b, int column, bool descending)
{
    // the all-clients row first whichever the direction (the view turns the result round when descending)
    const bool allA = a.Nodetype == ntclAllClients;
    const bool allB = b.Nodetype == ntclAllClients;
    if (allA || allB) {
        if (allA == allB)
            return 0;
        const int first = allA ? -1 : 1;
        // With a as the all-clients row, first is -1. Descending returns 1, which the view turns
        // round to -1, so the row still comes first.
        return descending ? -first : first;
    }
    if (const int field = userfieldOfColumn(column))
        return KLListCompare(userdefOf(a, field), userdefOf(b, field));
    switch (column) {
    case klclClientname: return KLListCompare(a.clientname, b.clientname);
    case klclComment: return KLListCompare(a.nodecomment, b.nodecomment);
    case klclMainworkgroup: return KLListCompare(a.workgroupname, b.workgroupname);
    case klclSecuritylevel: return a.Securitylevel - b.Securitylevel;
    case klclCurrency: return a.currency_lcid - b.currency_lcid;
    // DateOf drops the time, so two clients created on the same day compare as equal. Only the
    // sign of the difference is returned.
    case klclDateCreated: return sign(DateOf(a.date_created).days() - DateOf(b.date_created).days());
    // Columns without a case of their own sort by client number.
    default: return a.clientid - b.clientid;
    }
}

TKLClientCellPaint KLClientCellPaint(const TClientRec &r, int column, bool checked, bool focused,
                                     const TqvKLTreeClientsColumns &available, bool workgroupModeActive,
                                     bool choicesOffered)
{
    TKLClientCellPaint p;
    if (r.Nodetype == ntclMastergroup) {
        p.bold = true;
        p.textColor = KLClientGroupTextColor;
        return p;
    }
    if (r.Nodetype == ntclAllClients) {
        p.bold = true;
        return p;
    }
    // A client's own colour tints the name cell only; 0, negative values and the "none" colour
    // leave it unset.
    if (column == klclClientname && r.Color > 0 && TColor(r.Color) != KLColorNone)
        p.blend = quint32(r.Color);
    // The first match wins: a ticked client in state 4 gets the gradient and not the ticked
    // colour. In the name cell the client's own colour also keeps the ticked colour away, while it
    // can occur together with a gradient.
    if (r.relationstate == 4)
        p.gradient = KLClientTenseColor;
    else if (r.relationstate == 5)
        p.gradient = KLClientCriticalColor;
    else if (checked && !p.blend)
        p.blend = KLClientCheckedColor;
    const bool hasComment = !r.nodecomment.isEmpty();
    const bool commentColumnOffered = available.contains(klclComment);
    // The mark for a comment sits in the comment column if that is offered, else in the name
    // column. What counts is the offer, not whether the user currently shows the column. A noted
    // relationship marks the name cell in either case.
    if ((column == klclClientname && hasComment && !commentColumnOffered)
        || (column == klclComment && hasComment && commentColumnOffered)
        || (column == klclClientname && relationNoted(r)))
        p.commentMark = true;
    if (focused && choicesOffered && (column == klclMainworkgroup || column == klclContactname))
        p.choiceArrow = true;
    // Tested before the inactive state, so the "< ohne >" text of an inactive client keeps the
    // colour for a missing workgroup.
    if (column == klclMainworkgroup && r.workgroupname.isEmpty() && workgroupModeActive)
        p.textColor = KLClientMissingWorkgroupColor;
    else if (!r.Active)
        p.textColor = KLClientInactiveTextColor;
    return p;
}

} // namespace kl
