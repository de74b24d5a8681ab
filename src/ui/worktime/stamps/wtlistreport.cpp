// The work-time list reports' common part: header texts, file name, employee
// texts and the print flow.
#include "wtlistreport.h"

#include "businessterms.h"
#include "dbbuiltin.h"
#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kl_reportengine.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "klfuncs_text.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "wtpairmodel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace kl {

namespace {

// The wait cursor while it lives (only in an application with a GUI).
class TWaitCursor {
public:
    // Without a GUI application there is no cursor to override. The cast gives null then, and also
    // when no application object exists; m_set keeps the answer so that the destructor restores
    // only what was set here.
    TWaitCursor() : m_set(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    // Qt stacks override cursors: a copy would restore twice for one set and take off a cursor
    // that other code had put on.
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    bool m_set;
};

// Makes a string literal for a report expression. Inner apostrophes are doubled so that they do
// not end the literal: a'b becomes 'a''b'. The copy is needed because replace() changes its string
// in place.
QString quoted(const QString &text)
{
    return QStringLiteral("'") + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Gives the bare call without square brackets, so that it can stand inside the iif of the group
// caption; WTReportUsernameExpression puts the brackets round it itself.
QString anonymousName()
{
    return QStringLiteral("KLGetAnonymousUsername(%1,-1)").arg(quoted(QStringLiteral("Mitarbeiter")));
}

} // namespace

QString WTReportEmployeeNames(const QString &masterUser_Nr)
{
    // Keys that fail either test are dropped before the lookup. With none left, the lookup is not
    // made at all.
    QStringList keys;
    for (const QString &key : WTMasterUserKeys(masterUser_Nr))
        if (KLIsGuidKeyText(key) && IsGUIDSet(key))
            keys.append(key);
    return keys.isEmpty() ? QString() : KLGetUsername(keys.join(u';'));
}

QString WTReportDateRangeText(TDateTime from, TDateTime till)
{
    return GetDateRangeDisplayText(false, drdmStandard, true, from, till);
}

// Fills just the name part and the date range of an otherwise empty list report, so the file name
// follows the same rules as that of any other list report.
QString WTReportFileName(const QString &employeeNames, TDateTime from, TDateTime till)
{
    TKLTreeListReport list;
    list.fileNameParts = {KLMakeValidFilename(employeeNames)};
    list.options.daterangedisplaymode = drdmStandard;
    list.options.daterangestart = from;
    list.options.daterangeend = till;
    return KLTreeListReportFileName(list);
}

QString WTReportUserGroupCondition()
{
    return QStringLiteral("<sqlquery.\"username\">");
}

// The caption tests the key and not the name, so rows with the none key show the fixed text even
// when names are anonymised. One arg() call puts in all three values, so a percent sign inside a
// value is not taken for a placeholder.
QString WTReportUserGroupCaption(bool anonymize)
{
    const QString name = anonymize ? anonymousName() : QStringLiteral("<sqlquery.\"username\">");
    return QStringLiteral("[iif(<sqlquery.\"user_nr\">=%1,%2,%3)]")
        .arg(quoted(QString::fromUtf16(KLNoneUserNr)), quoted(QStringLiteral("< ohne Mitarbeiter >")), name);
}

TWTReportGroup WTReportGroup(TWTReportGrouping grouping, bool anonymize)
{
    switch (grouping) {
    case TWTReportGrouping::User:
        return {WTReportUserGroupCondition(), WTReportUserGroupCaption(anonymize)};
    // trunc drops the time of day, so rows at 08:00 and 17:00 of one date fall into the same
    // group.
    case TWTReportGrouping::Day:
        return {QStringLiteral("trunc(<sqlquery.\"itemdate\">)"),
                QStringLiteral("[formatdatetime('dd. mmmm yyyy',<sqlquery.\"itemdate\">)]")};
    // Week and year are both taken from the start of the week. Friday, 1 January 2027 lies in the
    // week that starts on Monday, 28 December 2026, so its caption shows the year 2026.
    case TWTReportGrouping::Week:
        return {QStringLiteral("KLWeekOf(KLWeekStart(<sqlquery.\"itemdate\">))"),
                QStringLiteral("KW[inttostr(KLWeekOf(KLWeekStart(<sqlquery.\"itemdate\">)))+'/'+"
                               "formatdatetime('yyyy',KLWeekStart(<sqlquery.\"itemdate\">))]")};
    case TWTReportGrouping::Month:
        return {QStringLiteral("MonthOf(<sqlquery.\"itemdate\">)"),
                QStringLiteral("[formatdatetime('mmmm yyyy',<sqlquery.\"itemdate\">)]")};
    case TWTReportGrouping::Year:
        return {QStringLiteral("YearOf(<sqlquery.\"itemdate\">)"),
                QStringLiteral("[formatdatetime('yyyy',<sqlquery.\"itemdate\">)]")};
    // The condition has the same value for every row, so the group never breaks; None below
    // returns an empty condition instead, which means no group band.
    case TWTReportGrouping::All:
        return {QStringLiteral("1=1"), QString()};
    case TWTReportGrouping::None:
        break;
    }
    return {};
}

QString WTReportUsernameExpression(bool anonymize)
{
    if (anonymize)
        return QStringLiteral("[%1]").arg(anonymousName());
    return QStringLiteral("[iif(<sqlquery.\"user_nr\"> = %1,'',<sqlquery.\"username\">)]")
        .arg(quoted(QString::fromUtf16(KLNoneUserNr)));
}

// Slot 0 of the optional parameters is filled only for a grouped list. WTRunListPrint reads the
// answer back from the same slot, so the index must stay the same in both places.
TKLReportOptions WTListReportOptions(const TWTListPrintSetup &setup)
{
    TKLReportOptions options;
    options.Initialize();
    const TSysConfiguration *sys = KLSysConfiguration();
    options.templatename = sys ? sys->Printtemplate : QString();
    options.reporttitle = KLTranslateBusinessTerms(setup.title);
    options.showheader = true;
    options.orientation = setup.orientation;
    options.canchangefontsize = true;
    if (setup.grouped) {
        options.arrOptionalParameter[0] = QString::fromUtf16(WTNewPagePerGroupCaption);
        options.arrOptionalParameterValue[0] = TVariant(false);
    }
    return options;
}

// Takes over the header texts as they stand in `choice`, so WTRunListPrint has to fill them before
// it calls the layout. A list's layout can add its own columns and groups to the result.
TKLTreeListReport WTListReportBase(const TWTListPrintChoice &choice, std::shared_ptr<const TKLExportRows> rows)
{
    TKLTreeListReport list;
    list.options = choice.options;
    list.header.employee = choice.employees;
    list.header.period = choice.daterange;
    list.header.signature = choice.options.showsignaturefield;
    list.rows = KLReportDataSetOfRows(std::move(rows));
    list.subtotalCaption = QStringLiteral("Summe:");
    list.totalCaption = QStringLiteral("Gesamt:");
    list.columnHeaderHeightCm = 1.4;
    list.columnHeaderScaled = true;
    list.columnHeaderGap = 10;
    list.dataHeightCm = 0.5;
    list.groupFooterHeightCm = 0.8;
    list.groupFooterLine = true;
    list.newPagePerGroup = choice.newPagePerGroup;
    return list;
}

bool WTRunListPrint(const TWTListPrintSetup &setup, const std::shared_ptr<const TKLExportRows> &rows,
                    const std::function<bool(TKLReportOptions &options)> &askOptions,
                    const TWTListReportLayout &layout,
                    const std::function<bool(report::TKLReportEngine &engine, const TKLPrintOptions &options)>
                        &runDialog)
{
    if (!rows || rows->RecordCount() == 0)
        return false;
    TWTListPrintChoice choice;
    choice.options = WTListReportOptions(setup);
    if (!askOptions(choice.options))
        return false;
    // Slot 0 is read only when the list is grouped, since otherwise the switch was not offered.
    choice.newPagePerGroup = setup.grouped && KLReportOptionalParameterChecked(choice.options.arrOptionalParameterValue[0]);

    report::TKLReport report;
    // Declared after the report it works on, so the engine is destroyed first; both live until the
    // print dialog has returned.
    report::TKLReportEngine engine(report);
    {
        // The wait cursor covers the name lookup and the layout, and the end of the block takes it
        // off before the print dialog opens.
        TWaitCursor wait;
        choice.employees = WTReportEmployeeNames(setup.masterUser_Nr);
        choice.daterange = WTReportDateRangeText(setup.filterFrom, setup.filterTill);
        choice.filename = WTReportFileName(choice.employees, setup.filterFrom, setup.filterTill);
        QString error;
        if (!layout(engine, choice, &error)) {
            ShowErrorBox(error, choice.options.reporttitle);
            return false;
        }
        // Runs after the layout because the texts to translate are in the report only then. The
        // title was already translated in WTListReportOptions, before the user could see it in the
        // options dialog.
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = choice.options.reporttitle;
    print.FileName = choice.filename;
    return runDialog(engine, print);
}

} // namespace kl
