/*
 * Builds what a report needs to print the call log: options, table columns, group header, duration
 * sum and file name. The expressions are plain strings that the report evaluates later against a
 * dataset called sqlquery, so a misspelt field or function in them shows up only when printing.
 * Columns and group header must be made for the same grouping, because the column the header
 * already shows is left out of the table.
 */
#include "calllogprint.h"

namespace kl {

namespace {

const QString kNone = QString::fromUtf16(KLCallLogNoneKey);
// Held without square brackets so that it can be nested: the contact column adds them itself, the
// contact group puts the call inside an iif.
const QString kContactName = QStringLiteral(
    "KLBuildContactname(<sqlquery.\"contact_firstname\">,<sqlquery.\"contact_lastname\">,<sqlquery."
    "\"contact_salutation\">,<sqlquery.\"contact_title\">,<sqlquery.\"contact_description\">)");

} // namespace

TKLReportOptions KLCallLogReportOptions(const QString &printTemplate, bool projectColumnVisible)
{
    TKLReportOptions o;
    // Runs before the assignments so that it cannot overwrite them.
    o.Initialize();
    o.reporttitle = QStringLiteral("Anrufe");
    o.templatename = printTemplate;
    o.showheader = true;
    // The project column alone takes 7 cm, hence the wide page when it is shown.
    o.orientation = projectColumnVisible ? poLandscape : poPortrait;
    o.canchangefontsize = true;
    o.daterangedisplaymodecanchange = false;
    return o;
}

// Keeps the given order and returns only columns it knows. Widths not set here stay at the default
// of the column struct.
QList<TKLCallLogPrintColumn> KLCallLogPrintColumns(const QList<int> &visibleInOrder, TqvKLTreeCTILogGroupBy groupBy)
{
    // Determined before the loop because the project column may stand to the left of the client
    // column and needs the answer by then.
    const bool clientVisible = visibleInOrder.contains(int(klcolclClientname));
    QList<TKLCallLogPrintColumn> out;
    bool mainTaken = false;
    for (int column : visibleInOrder) {
        TKLCallLogPrintColumn c;
        c.column = column;
        switch (column) {
        case klcolclCalltype:
            // This continue belongs to the loop, not the switch: the grouped column is neither
            // added nor able to become the main text column.
            if (groupBy == klgbctiCalltype)
                continue;
            c.caption = QStringLiteral("Typ");
            c.widthCm = 2.5;
            c.expression = QStringLiteral("[KLGetCallTypeStringPast(<sqlquery.\"calltype\">)]");
            c.name = QStringLiteral("memCalltype");
            break;
        case klcolclPhonenumber:
            c.caption = QStringLiteral("Telefonnummer");
            c.expression = QStringLiteral("[sqlquery.\"phonenumber\"]");
            break;
        case klcolclPhonenumberUser:
            c.caption = QStringLiteral("Mitarbeiternummer");
            c.expression = QStringLiteral("[sqlquery.\"phonenumber_user\"]");
            break;
        case klcolclContactname:
            if (groupBy == klgbctiContact)
                continue;
            c.caption = QStringLiteral("Kontakt");
            c.expression = u'[' + kContactName + u']';
            break;
        case klcolclFromTime:
        case klcolclTilltime:
            c.caption = column == klcolclFromTime ? QStringLiteral("Von") : QStringLiteral("Bis");
            c.widthCm = 2.5;
            c.expression = column == klcolclFromTime ? QStringLiteral("[sqlquery.\"fromtime\"]")
                                                     : QStringLiteral("[sqlquery.\"tilltime\"]");
            // In this format nn stands for the minutes, as mm is the month.
            c.displayFormat = QStringLiteral("dd.mm.yyyy hh:nn");
            c.name = column == klcolclFromTime ? QStringLiteral("memFromTime") : QStringLiteral("memTillTime");
            break;
        case klcolclDuration:
            c.caption = QStringLiteral("Dauer");
            c.widthCm = 2.0;
            c.expression = QStringLiteral("[KLMinutesToTimeString(<sqlquery.\"duration\">)]");
            c.name = QStringLiteral("memDuration");
            c.rightAligned = true;
            c.duration = true;
            break;
        case klcolclUsername:
            if (groupBy == klgbctiUser)
                continue;
            c.caption = QStringLiteral("Mitarbeiter");
            c.expression = QStringLiteral("[KLBuildUsernameShort(<sqlquery.\"firstname\">,<sqlquery.\"lastname\">,"
                                          "<sqlquery.\"title\">,<sqlquery.\"nickname\">,0)]");
            break;
        case klcolclComment:
            c.caption = QStringLiteral("Kommentar");
            c.expression = QStringLiteral("[sqlquery.\"comment\"]");
            break;
        case klcolclClientname:
            if (groupBy == klgbctiClient)
                continue;
            c.caption = QStringLiteral("Kunde");
            c.expression = QStringLiteral("[KLBuildClientname(<sqlquery.\"clientname\">,<sqlquery.\"clientid\">)]");
            break;
        case klcolclProjectname: {
            if (groupBy == klgbctiProject)
                continue;
            c.caption = QStringLiteral("Projekt");
            c.widthCm = 7.0;
            // Either the empty literal '' or the field reference is put into the expression as its
            // first argument, so the client is not repeated when the group header or its own
            // column names it.
            const QString client = groupBy == klgbctiClient || clientVisible ? QStringLiteral("''")
                                                                             : QStringLiteral("<sqlquery.\"clientname\">");
            c.expression = QStringLiteral("[KLBuildProjectname(%1,<sqlquery.\"mainprojectname\">,<sqlquery."
                                          "\"projectname\">,<sqlquery.\"projectnumber\">,<sqlquery.\"clientid\">,"
                                          "<sqlquery.\"mainprojectnumber\">)]")
                               .arg(client);
            break;
        }
        default: continue;
        }
        // Columns without a name of their own get one from their number, for example memCol4 for
        // column 4. The names are distinct as long as no column is listed twice.
        if (c.name.isEmpty())
            c.name = QStringLiteral("memCol%1").arg(column);
        // The first of these three in display order takes the main text: with project before
        // comment it is the project. If none of them is printed, no column is marked.
        if (!mainTaken && (column == klcolclComment || column == klcolclClientname || column == klcolclProjectname)) {
            c.mainText = true;
            mainTaken = true;
        }
        out << c;
    }
    return out;
}

// The first text is the bare expression whose change starts a new group, the second the bracketed
// text of the header. Without grouping both stay empty.
TKLCallLogPrintGroup KLCallLogPrintGroupOf(TqvKLTreeCTILogGroupBy groupBy)
{
    // Gives, for the client, [iif(<sqlquery."client_nr">='none key','< ohne Kunde
    // >',KLBuildClientname(...))] with the real none key in place. The last argument must come
    // without brackets, as it sits inside the iif, and the none text must hold no single quote, as
    // it is quoted here. All four texts are filled in by one arg() call, so percent signs in them
    // are not taken for placeholders.
    const auto iifNone = [](const char *field, const char *noText, const QString &otherwise) {
        return QStringLiteral("[iif(<sqlquery.\"%1\">='%2','%3',%4)]")
            .arg(QString::fromLatin1(field), kNone, QString::fromUtf8(noText), otherwise);
    };
    switch (groupBy) {
    case klgbctiNone: return {};
    case klgbctiUser:
        return {QStringLiteral("<sqlquery.\"creator_nr\">"),
                iifNone("creator_nr", "< ohne Mitarbeiter >",
                        QStringLiteral("KLBuildUsername(<sqlquery.\"firstname\">,<sqlquery.\"lastname\">,<sqlquery."
                                       "\"title\">,<sqlquery.\"nickname\">,0)"))};
    case klgbctiClient:
        return {QStringLiteral("<sqlquery.\"client_nr\">"),
                iifNone("client_nr", "< ohne Kunde >",
                        QStringLiteral("KLBuildClientname(<sqlquery.\"clientname\">,<sqlquery.\"clientid\">)"))};
    case klgbctiCalltype:
        return {QStringLiteral("<sqlquery.\"calltype\">"), QStringLiteral("[KLGetCallTypeStringPast(<sqlquery.\"Calltype\">)]")};
    case klgbctiProject:
        return {QStringLiteral("<sqlquery.\"project_nr\">"),
                iifNone("project_nr", "< ohne Projekt >",
                        QStringLiteral("KLBuildProjectname(<sqlquery.\"clientname\">,<sqlquery.\"mainprojectname\">,"
                                       "<sqlquery.\"projectname\">,<sqlquery.\"projectnumber\">,<sqlquery.\"clientid\">,"
                                       "<sqlquery.\"mainprojectnumber\">)"))};
    case klgbctiContact:
        // Two cases are told apart: the none key gives "< ohne Kontakt >", a contact whose name
        // comes out empty gives "< unbekannt >". The name expression is inserted twice, once for
        // the test and once for the result.
        return {QStringLiteral("<sqlquery.\"contact_nr\">"),
                iifNone("contact_nr", "< ohne Kontakt >",
                        QStringLiteral("iif(%1 = '', '< unbekannt >', %1)").arg(kContactName))};
    }
    return {};
}

QString KLCallLogPrintDurationSum()
{
    // The minutes are summed first and formatted afterwards, so 45 and 30 are formatted as 75.
    // MasterData must be the name of the data band in the report template.
    return QStringLiteral("[KLMinutesToTimeString(SUM(<sqlquery.\"duration\">,MasterData))]");
}

// Empty parts are skipped together with their underscore: client "A", no project, employee "B" and
// period "Mai" give "A_B_Mai".
QString KLCallLogPrintFileName(const QString &client, const QString &project, const QString &employee,
                               const QString &period)
{
    QString name;
    for (const QString &part : {client, project, employee})
        if (!part.isEmpty())
            name += part + u'_';
    name += period;
    // Without a period "A_B_" becomes "A_B". Underscores that end the last part itself are cut as
    // well, and if all parts are empty the name is empty.
    while (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

} // namespace kl
