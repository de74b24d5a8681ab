/*
 * Turns the state of the two reporting trees into what their printed report needs: options, header
 * texts, a file name, the group and the columns. Groups and columns are not computed here; they
 * are built as strings in the report's expression language, which the report evaluates row by row.
 * The private helpers return expressions in two forms, bare ones that can be nested in a function
 * call and ones in square brackets that are ready to print, and the two must not be mixed. The
 * project tree's group goes through the time-entry tree's group function, and both column builders
 * share one filter over the header columns and the texts of four common columns.
 */
#include "reportingprintrules.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_reportdaterange.h"
#include "lookups.h"
#include "objectnames.h"
#include "usernames.h"

namespace kl {

namespace {

// A master project holding this key counts as no project when the header's project line is hidden.
const QString kEmptyGuid = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Bare reference to a column of the query: "clientid" becomes <sqlquery."clientid">. The square
// brackets that make it printable are left to the caller, so that the reference can stand inside
// IIF, SUM or a comparison. The name is not escaped.
QString field(const QString &name) { return QStringLiteral("<sqlquery.\"%1\">").arg(name); }

// Switched off, the argument becomes the report's empty string literal instead of vanishing, so
// the function it is passed to keeps its number of arguments.
QString orEmpty(bool on, const QString &expression) { return on ? expression : QStringLiteral("''"); }

// "[IIF(KLCheckGuidEmpty(key), '< ohne ... >', name)]"
QString noneOr(const QString &keyField, const QString &noneText, const QString &nameExpression)
{
    // The name expression must come without square brackets, because the pair here encloses the
    // whole IIF. The three texts go in with one arg call, so a percent sign in one of them is not
    // taken for a place marker.
    return QStringLiteral("[IIF(KLCheckGuidEmpty(%1),%2,%3)]")
        .arg(field(keyField), KLReportQuoted(noneText), nameExpression);
}

// The name of the row, or '' when it is the one of the header.
QString unlessHeader(const QString &fieldName, const QString &headerText)
{
    // With the header text "Nord" this gives
    // IIF(<sqlquery."clientname">='Nord','',<sqlquery."clientname">), so the group lines do not
    // repeat what the header says. An empty header text matches just an empty name, and other
    // names print unchanged.
    return QStringLiteral("IIF(%1=%2,'',%1)").arg(field(fieldName), KLReportQuoted(headerText));
}

// Bare call of KLBuildProjectname; the callers add the brackets. Its six arguments are positional:
// client, main project, project, project number, client number, main project number. Without the
// project, the third and fourth are empty literals and the caption ends at the main project.
QString projectCaption(const TKLReportingPrintCaptionContext &c, bool withProject)
{
    // A client number that is not shown is passed as 0, while the text arguments use '' for the
    // same purpose.
    const QString clientId = c.showClientNumbers ? field(QStringLiteral("clientid")) : QStringLiteral("0");
    return QStringLiteral("KLBuildProjectname(%1,%2,%3,%4,%5,%6)")
        .arg(unlessHeader(QStringLiteral("clientname"), c.headerClient),
             unlessHeader(QStringLiteral("mainprojectname"), c.headerMainProject),
             withProject ? field(QStringLiteral("projectname")) : QStringLiteral("''"),
             withProject ? orEmpty(c.showProjectNumbers, field(QStringLiteral("projectnumber"))) : QStringLiteral("''"),
             clientId, orEmpty(c.showProjectNumbers, field(QStringLiteral("mainprojectnumber"))));
}

// Caption of a person group. The test on the key field stays outermost, so rows without a person
// print the "none" text with anonymous names too.
QString personCaption(const QString &keyField, const QString &nameField, const QString &noneText,
                      const QString &anonymous, const TKLReportingPrintCaptionContext &c)
{
    // In the anonymous case the expression holds just the general word, such as 'Mitarbeiter', and
    // the name field of the row is not part of it.
    const QString name = c.anonymousNames
                             ? QStringLiteral("KLGetAnonymousUsername(%1,-1)").arg(KLReportQuoted(anonymous))
                             : field(nameField);
    return noneOr(keyField, noneText, name);
}

// Group whose condition is a plain query field; the last value marks it as a real grouping, which
// is false just for klgbrpNone.
TKLReportingPrintGroup group(const QString &conditionField, const QString &caption)
{
    return {field(conditionField), caption, true};
}

} // namespace

// Makes a string literal of the report's expression language. An apostrophe inside is doubled, so
// Rock'n'Roll becomes 'Rock''n''Roll'; left single, it would end the literal early and break the
// expression around it. An empty text gives ''.
QString KLReportQuoted(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString KLReportingPrintSettingsName(bool analytics)
{
    return analytics ? QStringLiteral("ProjectAnalytics") : QStringLiteral("Reporttotals");
}

// Options for the print from the preset and the filter. The hideshow flags are negative: true
// drops the line from the header, either because nothing is set for it or because that master is
// being ignored.
TKLReportOptions KLReportingPrintOptions(const TKLReportingPrintPreset &p, const TKLReportingFilter &f)
{
    TKLReportOptions o;
    o.templatename = p.printTemplate;
    o.reporttitle = p.analytics ? QStringLiteral("Gewinn/Verlust") : QStringLiteral("Reportsummen");
    o.showheader = true;
    // A user list of blanks counts as no user. The same trimmed test decides in
    // KLReportingPrintHeaderOf whether an employee name is looked up, so line and text go
    // together.
    o.hideshowheaderusername = f.FilterUser_Nr.trimmed().isEmpty() || f.IgnoreMaster.contains(klimUser);
    o.hideshowheaderclientname = f.MasterClient_Nr.trimmed().isEmpty() || f.IgnoreMaster.contains(klimClient);
    o.hideshowheaderprojectname =
        f.MasterProject_Nr.isEmpty() || f.MasterProject_Nr == kEmptyGuid || f.IgnoreMaster.contains(klimProject);
    // The date line goes away just when both ends are 0 and a booking archive is chosen. An open
    // range without an archive keeps it, since the header then still gets a period text.
    o.hideshowheaderdaterange = f.FilterDateFrom == 0 && f.FilterDateTill == 0 && !f.FilterBookingArchive_Nr.isEmpty();
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    // The optional parameters are matched by position: caption and value of a slot belong
    // together. Slot 0 is the colours option, preset to true for the project tree and taken from
    // the preset for the time-entry tree.
    o.arrOptionalParameter[0] = QString::fromUtf16(KLReportingPrintColorsCaption);
    o.arrOptionalParameterValue[0] = TVariant(p.analytics || p.colorsOption);
    // Slot 1 is filled just for the time-entry tree, and then starts switched on.
    if (!p.analytics && p.offerCostCentres) {
        o.arrOptionalParameter[1] = QString::fromUtf16(KLReportingPrintCostCentreCaption);
        o.arrOptionalParameterValue[1] = TVariant(true);
    }
    return o;
}

// Looks up the header's texts. A usable master project wins over the master client; fields without
// a source stay as the struct initialises them.
TKLReportingPrintHeader KLReportingPrintHeaderOf(const TKLReportingFilter &f, bool showClientNumbers)
{
    TKLReportingPrintHeader h;
    // Both key tests come before the lookups, so an unset or malformed key leads to the client
    // branch and not to a query.
    if (IsGUIDSet(f.MasterProject_Nr) && KLIsGuidKeyText(f.MasterProject_Nr) && !f.IgnoreMaster.contains(klimProject)) {
        // The client is taken from the project itself, so MasterClient_Nr plays no part in this
        // branch even if it names another client.
        h.client_nr = KLGetClientNrFromProject(f.MasterProject_Nr);
        const QString parent = KLProjectGetParent_Nr(f.MasterProject_Nr);
        // A project need not have a main project. The parent key is checked first and the name
        // left empty without one; the client two lines on is treated the same way.
        h.mainProjectName = KLIsGuidKeyText(parent) ? KLGetProjectnameOnly(parent, false) : QString();
        h.projectNumber = KLGetProjectnumber(f.MasterProject_Nr);
        h.client = KLIsGuidKeyText(h.client_nr) ? KLGetClientname(h.client_nr, showClientNumbers) : QString();
        h.project = KLGetProjectname(f.MasterProject_Nr);
    } else if (IsGUIDSet(f.MasterClient_Nr) && KLIsGuidKeyText(f.MasterClient_Nr) && !f.IgnoreMaster.contains(klimClient)) {
        // Without a project the header names just the client, and the project fields stay unset.
        h.client = KLGetClientname(f.MasterClient_Nr, showClientNumbers);
        h.client_nr = f.MasterClient_Nr;
    }
    if (!f.FilterUser_Nr.trimmed().isEmpty() && !f.IgnoreMaster.contains(klimUser))
        h.employee = KLGetUsername(f.FilterUser_Nr);
    // Period and booking archive exclude each other: with an archive key both period texts stay
    // unset, which also leaves the file name without a period.
    if (f.FilterBookingArchive_Nr.isEmpty()) {
        h.period = GetDateRangeDisplayText(false, drdmStandard, true, f.FilterDateFrom, f.FilterDateTill);
        // Same range as the line above; the first argument asks for the variant meant for a file
        // name.
        h.periodFileName = GetDateRangeDisplayText(true, drdmStandard, true, f.FilterDateFrom, f.FilterDateTill);
    } else if (KLIsGuidKeyText(f.FilterBookingArchive_Nr)) {
        h.bookingArchive = KLGetBookingarchiveText(f.FilterBookingArchive_Nr);
    }
    return h;
}

// Joins client, project, employee and period with underscores and leaves out empty parts. If
// everything is empty, so is the result.
QString KLReportingPrintFileName(const TKLReportingPrintHeader &h)
{
    QString name;
    for (const QString &part : {h.client, h.project, h.employee})
        if (!part.isEmpty())
            name += part + u'_';
    name += h.periodFileName;
    // Without a period the last separator is left over: "Nord" and "Umbau" give "Nord_Umbau_", cut
    // here to "Nord_Umbau". Underscores that end a name itself are cut as well.
    while (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

// Returns the condition expression, the caption and the flag for a real grouping. The condition is
// bare, while the caption is printable text with its expressions in square brackets.
TKLReportingPrintGroup KLReportingPrintGroupOf(TqvKLTreeReportingGroupBy g, const TKLReportingPrintCaptionContext &c)
{
    const QString clientId = c.showClientNumbers ? field(QStringLiteral("clientid")) : QStringLiteral("0");
    switch (g) {
    // The constant condition puts the whole report in one group with an empty caption. Work area
    // and work process share it but still count as a grouping, so just klgbrpNone returns false as
    // its last value.
    case klgbrpNone: case klgbrpWorkarea: case klgbrpWorkprocess:
        return {QStringLiteral("1=1"), QString(), g != klgbrpNone};
    // Grouped by the key and not by the name, so two clients of the same name stay apart.
    case klgbrpClient:
        return group(QStringLiteral("client_nr"),
                     noneOr(QStringLiteral("client_nr"), QStringLiteral("< ohne Kunde >"),
                            QStringLiteral("KLBuildClientname(%1,%2)").arg(field(QStringLiteral("clientname")), clientId)));
    // Leaves the project out of the caption, because a group here spans the projects below one
    // main project.
    case klgbrpMainProject:
        return group(QStringLiteral("parent_project_nr"), u'[' + projectCaption(c, false) + u']');
    case klgbrpProject:
        return group(QStringLiteral("project_nr"), u'[' + projectCaption(c, true) + u']');
    case klgbrpTodo:
        return group(QStringLiteral("project_nr"),
                     u'[' + projectCaption(c, true) + u']' + QStringLiteral(" » [%1]").arg(field(QStringLiteral("todosubject"))));
    case klgbrpUser:
        return group(QStringLiteral("username"), personCaption(QStringLiteral("user_nr"), QStringLiteral("username"),
                                                              QStringLiteral("< ohne Mitarbeiter >"),
                                                              QStringLiteral("Mitarbeiter"), c));
    case klgbrpMonth:
        return {QStringLiteral("MonthOf(%1)").arg(field(QStringLiteral("itemdate"))),
                QStringLiteral("[FormatDateTime('mmmm yyyy',%1)]").arg(field(QStringLiteral("itemdate"))), true};
    case klgbrpYear:
        return {QStringLiteral("YearOf(%1)").arg(field(QStringLiteral("itemdate"))),
                QStringLiteral("[FormatDateTime('yyyy',%1)]").arg(field(QStringLiteral("itemdate"))), true};
    // Number and year both come from the start of the week and not from the entry's own date. Days
    // of one week that lie on both sides of New Year therefore share one condition and one
    // caption.
    case klgbrpWeek: {
        const QString start = QStringLiteral("KLWeekStart(%1)").arg(field(QStringLiteral("itemdate")));
        return {QStringLiteral("KLWeekOf(%1)").arg(start),
                QStringLiteral("KW[KLWeekOf(%1)]/[FormatDateTime('yyyy',%1)]").arg(start), true};
    }
    case klgbrpCurrency:
        return group(QStringLiteral("currencyname"), u'[' + field(QStringLiteral("currencyname")) + u']');
    case klgbrpWorkgroup:
        return group(QStringLiteral("created_workgroupname"),
                     noneOr(QStringLiteral("created_workgroup_nr"), QStringLiteral("< ohne Arbeitsgruppe >"),
                            field(QStringLiteral("created_workgroupname"))));
    case klgbrpActivity:
        return group(QStringLiteral("activityname"), u'[' + field(QStringLiteral("activityname")) + u']');
    case klgbrpPricegroup:
        return group(QStringLiteral("Pricegroupname"), u'[' + field(QStringLiteral("Pricegroupname")) + u']');
    case klgbrpIncharge:
        return group(QStringLiteral("inchargename"),
                     personCaption(QStringLiteral("incharge_nr"), QStringLiteral("inchargename"),
                                   QStringLiteral("< ohne Verantwortlichen >"), QStringLiteral("Verantwortlicher"), c));
    case klgbrpLocation:
        // as the tree's group: "< Ohne Ort >" for entries without a location
        return group(QStringLiteral("location"),
                     QStringLiteral("[IIF(%1='','< Ohne Ort >',%1)]").arg(field(QStringLiteral("location"))));
    default: {
        // The field number is the distance from the first user field: klgbrpUserdef4 is 20,
        // klgbrpUserdef1 is 17, so 20 - 17 + 1 gives 4. The ten members must stay consecutive, and
        // a new grouping needs its own case or it ends up here as a user field.
        const QString name = c.userfieldPrefix + QString::number(int(g) - int(klgbrpUserdef1) + 1);
        return group(name, QStringLiteral("[IIF(%1='','< ohne Inhalt >',%1)]").arg(field(name)));
    }
    }
}

// Translates the project tree's grouping and lets the time-entry tree's function build the result.
// The members are mapped one by one because their ordinals differ: the project is 2 here and 3
// there.
TKLReportingPrintGroup KLReportingAnalyticsPrintGroupOf(TqvKLTreeReportingAnalysisGroupBy g,
                                                        const TKLReportingPrintCaptionContext &context)
{
    // Copied because the caller's context is const and the prefix has to change for the project
    // tree, whatever the caller put in it.
    TKLReportingPrintCaptionContext c = context;
    c.userfieldPrefix = QStringLiteral("p_userdefined");
    switch (g) {
    case klgbrpaNone: return KLReportingPrintGroupOf(klgbrpNone, c);
    case klgbrpaClient: return KLReportingPrintGroupOf(klgbrpClient, c);
    case klgbrpaProject: return KLReportingPrintGroupOf(klgbrpProject, c);
    case klgbrpaMainProject: return KLReportingPrintGroupOf(klgbrpMainProject, c);
    case klgbrpaActivity: return KLReportingPrintGroupOf(klgbrpActivity, c);
    case klgbrpaPricegroup: return KLReportingPrintGroupOf(klgbrpPricegroup, c);
    case klgbrpaWorkgroup: return KLReportingPrintGroupOf(klgbrpWorkgroup, c);
    case klgbrpaWorkarea: return KLReportingPrintGroupOf(klgbrpWorkarea, c);
    case klgbrpaWorkprocess: return KLReportingPrintGroupOf(klgbrpWorkprocess, c);
    default:
        // The user fields are a consecutive run in both enumerations, so shifting the ordinal is
        // enough: klgbrpaUserdef3 is 11, and 17 + 11 - 9 gives 19, klgbrpUserdef3, which becomes
        // p_userdefined3.
        return KLReportingPrintGroupOf(TqvKLTreeReportingGroupBy(int(klgbrpUserdef1) + int(g) - int(klgbrpaUserdef1)),
                                       c);
    }
}

// Printable time text for a bare expression in minutes; digits matters just for the decimal form.
QString KLReportingMinutesToTimeExpression(const QString &expression, int digits, bool decimal)
{
    // The two arg calls run one after the other, so the expression must not contain a place marker
    // such as %1: the second call would replace it with the digits.
    return decimal ? QStringLiteral("[KLMinutesToTimeStringDecimal(%1,%2)]").arg(expression).arg(digits)
                   : QStringLiteral("[KLMinutesToTimeStringNotDecimal(%1)]").arg(expression);
}

namespace {

// Bare sum over the rows of the MasterData band, for use inside a formatting call. Group and
// report totals use the same text.
QString sumOf(const QString &fieldName)
{
    return QStringLiteral("SUM(%1,MasterData,1)").arg(field(fieldName));
}

// Both arguments are expressions: the currency is either a fixed number, as for the system
// currency, or a reference to a field of the row.
QString money(const QString &value, const QString &currency)
{
    return QStringLiteral("[KLFormatCurrency(%1,%2)]").arg(value, currency);
}

// Empty when the value is 0, else the money text.
QString moneyOrEmpty(const QString &value, const QString &currency)
{
    return QStringLiteral("[IIF(%1=0,'',KLFormatCurrency(%1,%2))]").arg(value, currency);
}

// Currency of the row's own prices, as opposed to the fixed system currency that the internal
// prices are shown in.
const QString kRowCurrency = QStringLiteral("<sqlquery.\"currency_lcid\">");

// The texts of an amount column: data, subtotal and total over one field.
void amount(TKLReportingPrintColumn &c, const QString &sub, const QString &total, const QString &sumText)
{
    c.subtotalName = sub;
    c.totalName = total;
    // One expression serves both lines, since no currency test that differs between group and
    // report is needed here.
    c.sumText = c.totalText = sumText;
}

// Which currencies a sum adds: those of the rows' times, of their project
// items, or both.
enum class TSumCurrency { Times, Items, Both };

// The flags of the report's script that stay true while the rows of the
// group or of the whole report are in one currency.
QString sameCurrency(TSumCurrency kind, bool group)
{
    // The result must match the variable names in the report's script letter by letter, for
    // example IsSameCurrencyGroup or IsSameItemsCurrencySummary.
    const QString level = group ? QStringLiteral("Group") : QStringLiteral("Summary");
    const QString times = QStringLiteral("IsSameCurrency") + level;
    const QString items = QStringLiteral("IsSameItemsCurrency") + level;
    switch (kind) {
    case TSumCurrency::Times: return times;
    case TSumCurrency::Items: return items;
    case TSumCurrency::Both: break;
    }
    // A sum over times and project items has one currency just when both flags hold. The
    // parentheses keep the pair together where it is inserted.
    return QStringLiteral("(%1 and %2)").arg(times, items);
}

// The texts of an amount column in the rows' currencies: the sum of `value`
// (an expression over "SUM") in `currency`, or "Untersch.Währungen" where
// the rows summed are in several currencies.
void currencyAmount(TKLReportingPrintColumn &c, const QString &sub, const QString &total, const QString &value,
                    const QString &currency, TSumCurrency kind)
{
    const QString differing = KLReportQuoted(QString::fromUtf16(KLReportingDifferingCurrencies));
    // a column that leaves a 0 empty leaves a sum of 0 empty too
    const QString formatted = c.hideZeros ? QStringLiteral("IIF(%1=0,'',KLFormatCurrency(%1,%2))").arg(value, currency)
                                          : QStringLiteral("KLFormatCurrency(%1,%2)").arg(value, currency);
    // Wraps the same amount with the flag of the group or of the whole report. A group in one
    // currency can thus show its sum while the report's total shows the text for differing
    // currencies.
    const auto text = [&](bool group) {
        return QStringLiteral("[IIF(%1,%2,%3)]").arg(sameCurrency(kind, group), formatted, differing);
    };
    c.subtotalName = sub;
    c.totalName = total;
    c.sumText = text(true);
    c.totalText = text(false);
    c.widest = QString::fromUtf16(KLReportingDifferingCurrencies);
}

// Keeps the order of the header and skips hidden columns. The callback fills in a column and
// returns false to leave it out of the print.
template <typename Make>
QList<TKLReportingPrintColumn> placed(const QList<TKLReportingHeaderColumn> &header, Make make)
{
    QList<TKLReportingPrintColumn> columns;
    for (const TKLReportingHeaderColumn &h : header) {
        if (!h.visible)
            continue;
        TKLReportingPrintColumn c;
        // Member and caption are set before the callback runs: it chooses the column by the member
        // and may replace the caption.
        c.member = h.member;
        c.caption = h.caption;
        if (make(c))
            columns << c;
    }
    return columns;
}

// Sets a column's data object, alignment, width and text.
void setColumn(TKLReportingPrintColumn &c, const char *name, Qt::AlignmentFlag align, double width,
               const QString &text)
{
    c.name = QString::fromLatin1(name);
    c.align = align;
    c.widthCm = width;
    c.text = text;
}

// The columns both trees print alike: the item name (its first width), the
// internal and external prices and the minutes needed (its width).
enum class TShared { ItemName, Intern, Extern, Minutes };
// The width is a parameter because the trees differ: the item name starts with 1.0 cm in one and
// 12.0 cm in the other. The system currency arrives as text, ready to be put into an expression.
void sharedColumn(TKLReportingPrintColumn &c, TShared kind, double width, const QString &system, bool timesDecimal)
{
    switch (kind) {
    case TShared::ItemName:
        setColumn(c, "memItemname", Qt::AlignLeft, width, QStringLiteral("[sqlquery.\"reportitemname\"]"));
        c.itemName = true;
        c.dataEvent = QStringLiteral("memItemnameBeforePrint");
        break;
    case TShared::Intern:
        setColumn(c, "memTotalPriceIntern", Qt::AlignRight, width, money(field(QStringLiteral("totalpriceintern")), system));
        // Internal prices are formatted in the system currency in every row, so their sum needs no
        // test for differing currencies.
        amount(c, QStringLiteral("memSubTotalIntern"), QStringLiteral("memFooterTotalIntern"),
               money(sumOf(QStringLiteral("TotalPriceIntern")), system));
        break;
    case TShared::Extern:
        setColumn(c, "memTotalPriceExtern", Qt::AlignRight, width,
                  money(field(QStringLiteral("totalpriceextern")), kRowCurrency));
        // External prices are in the currency of the row, so the sum is shown just while the rows'
        // times share one currency.
        currencyAmount(c, QStringLiteral("memSubTotalExtern"), QStringLiteral("memFooterTotalExtern"),
                       sumOf(QStringLiteral("TotalPriceExtern")), kRowCurrency, TSumCurrency::Times);
        break;
    case TShared::Minutes:
        setColumn(c, "memTotalMinutesNeeded", Qt::AlignRight, width,
                  KLReportingMinutesToTimeExpression(field(QStringLiteral("TotalMinutesNeeded")), 2, timesDecimal));
        amount(c, QStringLiteral("memSubTotalMinutesNeeded"), QStringLiteral("memFooterTotalMinutesNeeded"),
               KLReportingMinutesToTimeExpression(sumOf(QStringLiteral("TotalMinutesNeeded")), 2, timesDecimal));
        break;
    }
}

} // namespace

QList<TKLReportingPrintColumn> KLReportingPrintColumns(const QList<TKLReportingHeaderColumn> &header,
                                                       bool timesDecimal, int systemCurrency)
{
    // Becomes a number literal inside the expressions.
    const QString system = QString::number(systemCurrency);
    return placed(header, [&](TKLReportingPrintColumn &c) {
        const auto set = [&c](const char *name, Qt::AlignmentFlag align, double width, const QString &text) {
            setColumn(c, name, align, width, text);
        };
        switch (TqvKLTreeReportingColumn(c.member)) {
        case klrpReportItemname: sharedColumn(c, TShared::ItemName, 1.0, system, timesDecimal); break;
        case klrpPercentage:
            set("memPercentage", Qt::AlignRight, 1.9, QStringLiteral("[<sqlquery.\"percentage\">]"));
            // The text delivers the bare number and this format adds the rest: 12.5 prints as
            // 12.50%. A percentage is not summed, so the column gets no subtotal or total.
            c.displayFormat = QStringLiteral("%.2f%%");
            break;
        case klrpAccountmode:
            set("memAccountmode", Qt::AlignLeft, 2.4,
                QStringLiteral("[KLGetAccountmodetext(<sqlquery.\"accountmode\">)]"));
            break;
        case klrpCurrency:
            set("memCurrency", Qt::AlignHCenter, 2.1, QStringLiteral("[KLGetCurrency(<sqlquery.\"currency_lcid\">)]"));
            break;
        // "min" stands outside the brackets and is printed as it is, so 15 gives 15min.
        case klrpBillingUnit: set("memBillingunit", Qt::AlignRight, 1.8, QStringLiteral("[<billingunit>]min")); break;
        case klrpPricePerBillingUnit:
            set("memPricePerBillingUnit", Qt::AlignRight, 2.0, QStringLiteral("[<priceperbillingunit>]"));
            break;
        case klrpTotalIntern: sharedColumn(c, TShared::Intern, 3.0, system, timesDecimal); break;
        case klrpTotalExtern: sharedColumn(c, TShared::Extern, 3.0, system, timesDecimal); break;
        case klrpMinutesNeeded: sharedColumn(c, TShared::Minutes, 3.0, system, timesDecimal); break;
        // A member without a case is dropped from the print instead of leaving an empty column.
        default: return false;
        }
        return true;
    });
}

QList<TKLReportingPrintColumn> KLReportingAnalyticsPrintColumns(const QList<TKLReportingHeaderColumn> &header,
                                                                bool timesDecimal, bool tasks, int systemCurrency)
{
    const QString system = QString::number(systemCurrency);
    const QString differing = KLReportQuoted(QString::fromUtf16(KLReportingDifferingCurrencies));
    // True for a row that itself sums several currencies, in its project items or in its times. No
    // meaningful profit can be shown for such a row, so both profit columns print the replacing
    // text.
    const QString mixed = QStringLiteral("(<sqlquery.\"IsSameCurrency_projectitems\">=0) or (<sqlquery.\"IsSameCurrency\">=0)");
    // The switch for task estimates chooses the query fields for price and minutes together, so
    // rows and sums of both columns rest on the same kind of estimate.
    const QString estimatedPrice = tasks ? QStringLiteral("TotalPriceEstimatedTask") : QStringLiteral("TotalPriceEstimated");
    const QString estimatedMinutes =
        tasks ? QStringLiteral("TotalMinutesEstimatedTask") : QStringLiteral("TotalMinutesEstimated");
    return placed(header, [&](TKLReportingPrintColumn &c) {
        const auto set = [&c](const char *name, Qt::AlignmentFlag align, double width, const QString &text) {
            setColumn(c, name, align, width, text);
        };
        switch (TqvKLTreeReportingAnalysisColumn(c.member)) {
        case klrpaReportitemname: sharedColumn(c, TShared::ItemName, 12.0, system, timesDecimal); break;
        case klrpaTotalIntern: sharedColumn(c, TShared::Intern, 3.0, system, timesDecimal); break;
        case klrpaTotalExtern: sharedColumn(c, TShared::Extern, 3.0, system, timesDecimal); break;
        case klrpaTotalPriceProfit:
            set("memTotalPriceProfit", Qt::AlignRight, 3.0,
                QStringLiteral("[IIF(%1,%2,KLFormatCurrency(%3,%4))]")
                    .arg(mixed, differing, field(QStringLiteral("totalpriceProfit")), kRowCurrency));
            // Profit draws on times and project items, hence the sum asks for one currency in
            // both.
            currencyAmount(c, QStringLiteral("memSubTotalPriceProfit"), QStringLiteral("memFooterTotalPriceProfit"),
                           sumOf(QStringLiteral("TotalPriceProfit")), kRowCurrency, TSumCurrency::Both);
            break;
        case klrpaProfitPercentage:
            set("memProfitPercentage", Qt::AlignRight, 2.2,
                QStringLiteral("[IIF(%1,%2,Format('%d%%',%3))]").arg(mixed, differing, field(QStringLiteral("TotalProfitPercentage"))));
            // Set by hand because this column has no sums and so does not go through
            // currencyAmount, which sets it for the others.
            c.widest = QString::fromUtf16(KLReportingDifferingCurrencies);
            break;
        case klrpaTotalPriceFlatrate:
            set("memTotalPriceFlatrate", Qt::AlignRight, 2.6,
                moneyOrEmpty(field(QStringLiteral("totalpriceFlatrate")), kRowCurrency));
            // Must come before currencyAmount, which reads the flag to decide whether a sum of 0
            // prints as empty. Set afterwards, the rows would hide a 0 but the sums would show it.
            c.hideZeros = true;
            currencyAmount(c, QStringLiteral("memSubTotalPriceFlatrate"), QStringLiteral("memFooterTotalPriceFlatrate"),
                           sumOf(QStringLiteral("TotalPriceFlatrate")), kRowCurrency, TSumCurrency::Times);
            break;
        case klrpaTotalPriceProjectItems:
            c.hideZeros = true;
            set("memTotalPriceProjectItems", Qt::AlignRight, 2.8,
                QStringLiteral("[IIF(<sqlquery.\"IsSameCurrency_projectitems\">=0,%1,IIF(%2=0,'',KLFormatCurrency(%2,%3)))]")
                    .arg(differing, field(QStringLiteral("totalpriceProjectItems")),
                         field(QStringLiteral("currency_lcid_projectitems"))));
            // Project items carry a currency field of their own, so both the amount and the test
            // for one currency use the items' side and not the times'.
            currencyAmount(c, QStringLiteral("memSubTotalPriceProjectItems"),
                           QStringLiteral("memFooterTotalPriceProjectItems"), sumOf(QStringLiteral("TotalPriceProjectItems")),
                           field(QStringLiteral("currency_lcid_projectitems")), TSumCurrency::Items);
            break;
        case klrpaTotalPriceEstimated:
            // Replaces the caption taken over from the header with a shorter one for the narrow
            // column.
            c.caption = QStringLiteral("Preisschätz.");
            set("memTotalPriceEstimated", Qt::AlignRight, 2.6, moneyOrEmpty(field(estimatedPrice), kRowCurrency));
            c.hideZeros = true;
            currencyAmount(c, QStringLiteral("memSubTotalPriceEstimated"), QStringLiteral("memFooterTotalPriceEstimated"),
                           sumOf(estimatedPrice), kRowCurrency, TSumCurrency::Times);
            break;
        case klrpaMinutesNeeded: sharedColumn(c, TShared::Minutes, 2.4, system, timesDecimal); break;
        case klrpaMinutesEstimated:
            set("memTotalMinutesEstimated", Qt::AlignRight, 2.5,
                KLReportingMinutesToTimeExpression(field(estimatedMinutes), 2, timesDecimal));
            // Here the flag is just passed on with the column: neither the minutes expression nor
            // amount changes with it.
            c.hideZeros = true;
            amount(c, QStringLiteral("memSubTotalMinutesEstimated"), QStringLiteral("memFooterTotalMinutesEstimated"),
                   KLReportingMinutesToTimeExpression(sumOf(estimatedMinutes), 2, timesDecimal));
            break;
        case klrpaProgress:
            set("memProgress", Qt::AlignRight, 2.2, QStringLiteral("[<sqlquery.\"TotalMinutesNeededPercentage\">]"));
            // Progress is a plain number in each row, so a display format is enough: 80 prints as
            // 80%. The profit percentage calls Format inside its expression instead, because it
            // may have to print a text.
            c.displayFormat = QStringLiteral("%d%%");
            c.hideZeros = true;
            break;
        default: return false;
        }
        return true;
    });
}

} // namespace kl
