/*
 * Prints the list of users as one line per row under a group header, and supplies the texts for
 * cells, group captions and the filter line. KLBuildUserListReport creates the bands and columns
 * from the table kUserColumns and registers two handlers, which call KLUserListPrintGroupCaption
 * and KLUserListPrintCell for the current row. The texts reach the page through report variables
 * numbered by the column's position in the input list. The grouping has two halves that must
 * agree: the condition that separates the groups and the caption that names them.
 */
#include "userlistprintreport.h"

#include "businessterms.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportrows.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "usernames.h"

namespace kl {

using namespace report;

namespace {

const QString kUserCell = QStringLiteral("ULCell%1");
const QString kUserGroup = QStringLiteral("ULGroupCaption");
// Marks a user without a group in workgroup_nr and usergroup_nr. Departments and sites are tested
// with IsGUIDEmpty instead.
const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

struct TUserColumnDef {
    TKLUserListPrintColumn column;
    const char *caption;
    double widthCm;
    bool centred;
    const char *name;
};
// Entries are found by their column value, so their order need not follow the enum or the printed
// list. A new column needs an entry here and a case in KLUserListPrintCell; the names must differ
// from one another, as they become the names of the text objects. Captions are read as UTF-8,
// names as Latin-1.
const TUserColumnDef kUserColumns[] = {
    {TKLUserListPrintColumn::PersNr, "Pers.Nr.", 2.0, false, "memPersNr"},
    {TKLUserListPrintColumn::Lastname, "Nachname", 3.0, false, "memLastname"},
    {TKLUserListPrintColumn::Firstname, "Vorname", 3.0, false, "memFirstname"},
    {TKLUserListPrintColumn::Username, "Benutzername", 3.0, false, "memUsername"},
    {TKLUserListPrintColumn::Nickname, "Kurzname", 2.0, false, "memNickname"},
    {TKLUserListPrintColumn::DateCreated, "Erstellt", 2.4, false, "memDateCreated"},
    {TKLUserListPrintColumn::LastLogin, "Letzter Login", 3.0, false, "memLastLogin"},
    {TKLUserListPrintColumn::SecurityLevel, "Sicherh.", 2.0, false, "memSecuritylevel"},
    {TKLUserListPrintColumn::Costcenter, "Kostenstelle", 3.0, false, "memCostcenter"},
    {TKLUserListPrintColumn::ApplicationVersion, "Programmversion", 3.0, false, "memApplicationversion"},
    {TKLUserListPrintColumn::Active, "Aktiv", 2.0, true, "memActive"},
    {TKLUserListPrintColumn::Admin, "Admin", 2.0, true, "memAdmin"},
};

const TUserColumnDef &userColumn(TKLUserListPrintColumn c)
{
    for (const TUserColumnDef &d : kUserColumns)
        if (d.column == c)
            return d;
    // A column missing from the table is laid out like the first entry, the personnel number.
    return kUserColumns[0];
}

const QVariant &cellValue(const TKLExportRows &rows, int row, const char *field)
{
    return rows.At(row, rows.FindField(QString::fromLatin1(field)));
}

// A null value and a date of 0 or less both give an empty cell, so a user who has never logged in
// does not show 30.12.1899.
QString userShortDate(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    const TDateTime d = TDateTime::fromQDateTime(v.toDateTime());
    return double(d) > 0 ? DateToStr(d) : QString();
}

// Gives the expression that separates the groups. By alphabet only the first letter counts, so
// Maier and Müller share the group "M". Without grouping the condition is the constant "true",
// which is the same for every row. Nothing in this code sorts the rows by the chosen key. Each
// case here needs its counterpart in KLUserListPrintGroupCaption.
QString groupCondition(TKLUserListPrintGroup g)
{
    switch (g) {
    case TKLUserListPrintGroup::Alphabet: return QStringLiteral("copy(<sqlquery.\"lastname\">,1,1)");
    case TKLUserListPrintGroup::Workgroup: return QStringLiteral("<sqlquery.\"workgroup_nr\">");
    case TKLUserListPrintGroup::Usergroup: return QStringLiteral("<sqlquery.\"usergroup_nr\">");
    case TKLUserListPrintGroup::Loginmode: return QStringLiteral("Trunc(<sqlquery.\"loginmode\">)");
    case TKLUserListPrintGroup::Securitylevel: return QStringLiteral("Trunc(<sqlquery.\"securitylevel\">)");
    case TKLUserListPrintGroup::Accessmode: return QStringLiteral("Trunc(<sqlquery.\"accessmode\">)");
    case TKLUserListPrintGroup::Department: return QStringLiteral("<sqlquery.\"department_nr\">");
    case TKLUserListPrintGroup::Companysite: return QStringLiteral("<sqlquery.\"companysite_nr\">");
    default: return QStringLiteral("true");
    }
}

} // namespace

TKLReportOptions KLUserListPrintReportOptions(const QString &printTemplate)
{
    TKLReportOptions o;
    // Initialize has to come first, because the settings below are meant to replace its defaults.
    o.Initialize();
    o.templatename = printTemplate;
    o.reporttitle = KLTranslateBusinessTerms(QStringLiteral("Mitarbeiterliste"));
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    return o;
}

// Lists only the filters that are set, in a fixed order: a name filter "Mei" with inactive users
// gives "Name = Mei  |  Nur Inaktive". Without any filter the text is empty.
QString KLUserListPrintFilterLine(const TKLUserListPrintFilters &f)
{
    QStringList parts;
    if (!f.text.isEmpty())
        parts << QStringLiteral("Name = %1").arg(f.text);
    if (f.onlyInactive)
        parts << QStringLiteral("Nur Inaktive");
    if (!f.workgroupName.isEmpty())
        parts << QStringLiteral("Arbeitsgruppe = ") + f.workgroupName;
    if (!f.usergroupName.isEmpty())
        parts << QStringLiteral("Rechtegruppe = ") + f.usergroupName;
    if (!f.projectText.isEmpty())
        parts << QStringLiteral("Projekt = ") + f.projectText;
    return parts.join(QStringLiteral("  |  "));
}

// Returns the printed text of one cell. With anonymous set, the personnel number and the four name
// columns are replaced by neutral texts and their fields are not read; the other columns print the
// same either way.
QString KLUserListPrintCell(const TKLExportRows &rows, int row, TKLUserListPrintColumn column, bool anonymous)
{
    auto text = [&](const char *field) { return cellValue(rows, row, field).toString(); };
    auto integer = [&](const char *field) { return cellValue(rows, row, field).toInt(); };
    switch (column) {
    case TKLUserListPrintColumn::PersNr:
        if (anonymous)
            return QStringLiteral("xxxx");
        // The number 0 means that none was given, and the cell stays empty.
        return integer("persnr") == 0 ? QString() : QString::number(integer("persnr"));
    case TKLUserListPrintColumn::Lastname:
        return anonymous ? KLGetAnonymousUsername(QStringLiteral("Nachname"), -1) : text("lastname");
    case TKLUserListPrintColumn::Firstname:
        return anonymous ? KLGetAnonymousUsername(QStringLiteral("Vorname"), -1) : text("firstname");
    case TKLUserListPrintColumn::Username:
        return anonymous ? KLGetAnonymousUsername(QStringLiteral("Benutzer"), -1) : text("shortcut");
    case TKLUserListPrintColumn::Nickname:
        return anonymous ? KLGetAnonymousUsername(QStringLiteral("Kurzname"), -1) : text("nickname");
    case TKLUserListPrintColumn::DateCreated: return userShortDate(cellValue(rows, row, "date_created"));
    case TKLUserListPrintColumn::LastLogin: return userShortDate(cellValue(rows, row, "lastlogin"));
    case TKLUserListPrintColumn::SecurityLevel: return KLGetSecuritytext(integer("securitylevel"), false);
    case TKLUserListPrintColumn::Costcenter: return text("costcenter");
    case TKLUserListPrintColumn::ApplicationVersion: return text("applicationversion");
    // An inactive user is spelled out instead of marked "N", while the admin column uses plain "J"
    // and "N".
    case TKLUserListPrintColumn::Active: return integer("active") == 0 ? QStringLiteral("(inaktiv)") : QStringLiteral("J");
    case TKLUserListPrintColumn::Admin: return integer("admin") == 0 ? QStringLiteral("N") : QStringLiteral("J");
    }
    return QString();
}

// Takes the caption from a single row, which is enough because the rows of a group share the key.
// The values come from the same fields that groupCondition compares, or from the name fields that
// go with the key.
QString KLUserListPrintGroupCaption(const TKLExportRows &rows, int row, TKLUserListPrintGroup group,
                                    bool accessmodeWithOnly)
{
    auto text = [&](const char *field) { return cellValue(rows, row, field).toString(); };
    // A key counts as empty if it is blank or if IsGUIDEmpty says so; blanks around it are
    // ignored.
    auto emptyKey = [&](const char *field) {
        const QString key = text(field).trimmed();
        return key.isEmpty() || IsGUIDEmpty(key);
    };
    switch (group) {
    case TKLUserListPrintGroup::Alphabet: return text("lastname").left(1);
    case TKLUserListPrintGroup::Workgroup:
        return text("workgroup_nr") == kEmptyKey ? QStringLiteral("< ohne Arbeitsgruppe >") : text("groupname");
    case TKLUserListPrintGroup::Usergroup:
        return text("usergroup_nr") == kEmptyKey ? QStringLiteral("< ohne Arbeitsgruppe >") : text("groupname");
    case TKLUserListPrintGroup::Loginmode:
        // The cast keeps only the low eight bits, so the stored mode has to lie between 0 and 255.
        return KLGetLoginmodetext(quint8(cellValue(rows, row, "loginmode").toInt()));
    case TKLUserListPrintGroup::Securitylevel:
        return KLGetSecuritytext(cellValue(rows, row, "securitylevel").toInt(), false);
    case TKLUserListPrintGroup::Accessmode:
        return KLGetTimerecordingText(quint8(cellValue(rows, row, "accessmode").toInt()), accessmodeWithOnly);
    case TKLUserListPrintGroup::Department: {
        // The key decides before the text does: a user with a site but no department gets "< ohne
        // Abteilung >", although the site alone would have filled the caption. A department whose
        // names are all blank ends up under the same caption.
        QString caption;   // "site » department"
        KLAppendCaptionPart(text("sitename"), text("departmentname").trimmed(), caption);
        return emptyKey("department_nr") || caption.isEmpty() ? QStringLiteral("< ohne Abteilung >") : caption;
    }
    case TKLUserListPrintGroup::Companysite: {
        // Here too either an empty key or a blank name is enough for the substitute caption.
        const QString name = text("sitename").trimmed();
        return emptyKey("companysite_nr") || name.isEmpty() ? QStringLiteral("< ohne Standort >") : name;
    }
    default: return QString();
    }
}

// Checks the rows, creates the report, chooses the sizes, builds bands and columns, lays them out
// and registers the handlers last, so a build that returns false has registered none.
bool KLBuildUserListReport(TKLReportEngine &engine, const TKLUserListReportInput &in, QString *error)
{
    if (!in.rows || in.rows->RecordCount() == 0) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    TKLReport &report = engine.Report();
    const TKLReportOptions &o = in.options;
    // The data set is made from the same rows that the handlers read later, so ReportCurrentRow
    // gives an index that fits both.
    const std::shared_ptr<TKLReportDataSet> data = KLReportDataSetOfRows(in.rows);
    if (!CreateTreeReport(engine, data, o.reporttitle, o.templatename, QString(), QString(), QString(), QString(),
                          QString(), in.filterLine, o.showheader, o.orientation, o.showsignaturefield, QString(),
                          QString(), QString(), QString(), QString(), error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    const double printable = page->PrintableSize().width();
    QList<std::pair<double, bool>> widths;
    // The wanted widths decide the font size, and the last name is flagged as the main column here
    // and again when the columns are created.
    for (TKLUserListPrintColumn c : in.columns)
        widths.append({userColumn(c).widthCm, c == TKLUserListPrintColumn::Lastname});
    const TKLFRReportFontsize fontsize = ReportListColumnsFontSize(o, widths, printable);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);
    // The variables get an empty text before any object refers to them.
    report.SetVariable(kUserGroup, QString());
    for (int i = 0; i < in.columns.size(); ++i)
        report.SetVariable(kUserCell.arg(i), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.1 * sizes.widthFactor);
    // The group band is created even without grouping; the flag passed along then is false and the
    // condition constant. The code below can therefore treat both cases alike.
    const bool grouped = in.group != TKLUserListPrintGroup::None;
    TKLBand *group = ReportCreateGroupHeader(*page, groupCondition(in.group), grouped, 0.8, 6);
    group->name = QStringLiteral("GroupHeader1");
    group->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLMemo *caption = ReportAddGroupHeaderMemo(report, *group, u'[' + kUserGroup + u']', 0);
    caption->name = QStringLiteral("memGroup");
    caption->font.color = Qt::black;
    caption->frame = {kflAll, KLReportFrameSilver, 1, TKLLineStyle::Solid};
    TKLBand *master = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), data, QString(),
                                          QString::fromUtf16(KLReportMasterData), 7, 0.55);
    master->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    QList<TKLReportPlacedColumn> placed;
    double left = 0;
    // The position i numbers the variable in the column's text. The row handler fills the cells in
    // the order of the same list, so the two loops must not be given different lists.
    for (int i = 0; i < in.columns.size(); ++i) {
        const TUserColumnDef &d = userColumn(in.columns[i]);
        TKLListReportColumnDef def;
        def.caption = QString::fromUtf8(d.caption);
        def.name = QString::fromLatin1(d.name);
        def.text = u'[' + kUserCell.arg(i) + u']';
        def.widthCm = d.widthCm;
        def.main = in.columns[i] == TKLUserListPrintColumn::Lastname;
        const TKLReportPlacedColumn column = ReportAddListColumn(report, *columnHeader, *master, def, left, i == 0, sizes);
        column.header->gapX = column.data->gapX = 2;
        if (d.centred)
            column.header->hAlign = column.data->hAlign = TKLHAlign::Center;
        placed.append(column);
        left += column.data->width;
    }
    ReportSetBandFrames(report, fontsize, 1);
    // The widths are first raised to fit the captions and then laid out over the printable width,
    // which replaces the provisional left edges from the loop.
    ReportWidenColumnsToCaptions(placed);
    ReportLayoutColumns(placed, printable);
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // The handlers run while the report prints, when the input passed by reference may be gone.
    // They therefore capture copies, and the shared pointer keeps the rows alive.
    const std::shared_ptr<TKLExportRows> rows = in.rows;
    const QList<TKLUserListPrintColumn> columns = in.columns;
    const TKLUserListPrintGroup grouping = in.group;
    const bool anonymous = in.anonymous;
    const bool withOnly = in.accessmodeWithOnly;
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [rows, grouping, withOnly](TKLReportEngine &e, const QString &, QString *) {
                               e.Report().SetVariable(kUserGroup, KLUserListPrintGroupCaption(
                                                                      *rows, ReportCurrentRow(e), grouping, withOnly));
                               // Restarting the shade lets each group begin alike, however many
                               // users the previous one had.
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [rows, columns, anonymous](TKLReportEngine &e, const QString &, QString *) {
                               // Each user's line turns the shade once; no line is hidden here, so
                               // no condition is needed.
                               ReportTurnRowShading(e);
                               const int row = ReportCurrentRow(e);
                               QStringList cells;
                               // The list of cells follows the printed columns, so its first entry
                               // goes with the variable numbered 0, the next with 1, and so on.
                               for (TKLUserListPrintColumn c : columns)
                                   cells << KLUserListPrintCell(*rows, row, c, anonymous);
                               ReportSetRowTexts(e.Report(), kUserCell, cells);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

} // namespace kl
