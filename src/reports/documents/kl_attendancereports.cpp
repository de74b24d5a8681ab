// The monthly overview and the come/go overview of recorded times.
#include "kl_attendancereports.h"

#include "businessterms.h"
#include "kl_datetime.h"
#include "kl_formatsettings.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportdata.h"
#include "kl_reportpreview.h"
#include "modelsql.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "usernames.h"

#include <QLocale>

namespace kl {

using namespace report;

namespace {

const QString kAttDataSet = QString::fromUtf16(KLReportDataSetName);
const QString kAttMasterData = QString::fromUtf16(KLReportMasterData);
const QColor kAttNavy{0x00, 0x00, 0x80};
const QColor kAttSilver{0xC0, 0xC0, 0xC0};

// Gives the bare field expression, such as <sqlquery."minutes">, without square brackets. Memo
// texts add the brackets themselves, while group conditions and larger expressions take it as it
// is. The dataset name is written out here and in the caption memos, so it has to agree with
// kAttDataSet.
QString attField(const char *name) { return QStringLiteral("<sqlquery.\"%1\">").arg(QLatin1String(name)); }

// The employee's "lastname, firstname" in the server's syntax.
QString attUsernameExpression()
{
    // The expression stands in the select list of grouped statements, so both name columns have to
    // stay in their group by.
    return KLDBConcatSQL({QStringLiteral("u.lastname"), QStringLiteral("', '"), QStringLiteral("u.firstname")}, kldbtUnknown);
}

// The pieces both statements share after their columns and tables: the
// period, live entries of their employee, live projects with a parent and an
// account mode above 0.
QString attConditions(const QString &user_nr, bool closedOnly)
{
    // The period is half open: an entry starting on 31 January at 23:59 belongs to January, one
    // starting on 1 February at 0:00 does not. Only the start decides, so an entry running past
    // the end of the period counts with all its minutes. The conditions rely on the aliases t, u,
    // p and pp of both statements.
    QString where = QStringLiteral(" where t.fromtime >= :pfrom and t.fromtime < :ptill and t.storniert is null ");
    if (closedOnly)
        where += QStringLiteral("and t.tilltime is not null ");
    where += QStringLiteral(" and u.user_nr = t.user_nr ");
    // The :puser placeholder is in the text only when an employee is given; attFinish binds its
    // value on the same condition, and the two must stay in step.
    if (!user_nr.isEmpty())
        where += QStringLiteral(" and t.user_nr = :puser");
    where += QStringLiteral(" and p.storniert is null and t.project_nr = p.project_nr and pp.project_nr = "
                            "p.Parent_project_nr and p.accountmode > 0 ");
    return where;
}

TKLAttendanceQuery attFinish(const QString &sql, const QString &user_nr, TqvKLVisibilityMode mode, int month, int year)
{
    // Completes either statement: the rights filter is worked into the finished text, with u and p
    // naming the aliases of users and projects, and the parameter values are collected beside it.
    // Renaming an alias in a from list means changing it here as well.
    const TKLAttendancePeriod period = KLAttendancePeriod(month, year);
    TKLAttendanceQuery query;
    query.sql = AddRightsFilterToSQL(sql, mode, QStringLiteral("u"), QStringLiteral("p"), QString(), false);
    query.values = {{QStringLiteral("pfrom"), QDateTime(period.from, QTime(0, 0))},
                    {QStringLiteral("ptill"), QDateTime(period.till, QTime(0, 0))}};
    if (!user_nr.isEmpty())
        query.values.append({QStringLiteral("puser"), user_nr});
    return query;
}

// A column header text at `left` (report pixels), moved on by its width.
TKLMemo *attColumnHeader(TKLReport &report, TKLBand &band, const QString &caption, TKLHAlign align, double widthCm,
                      double &left, double gap, const QString &style)
{
    // `left` is read for this column and then moved on, so the order of the calls is the order of
    // the columns. Starting at 0, a first column of 6.2 cm puts the second one at 6.2 cm.
    TKLMemo *memo = ReportAddColumnHeaderMemoEx(report, band, caption, align, widthCm, left, TKLBandAlign::None, gap,
                                                style == u"colheaderleft");
    memo->styleName = style;
    memo->wordWrap = true;   // the narrow columns take their captions on two lines
    left += widthCm * KLReportCm;
    return memo;
}

// A text under a column header: its left, width and alignment.
TKLMemo *attUnderHeader(TKLReport &report, TKLBand &band, const TKLMemo &header, const QString &name,
                     const QString &text, const QString &format = QString())
{
    // Width goes in as centimetres and left as report pixels, hence the division for the width
    // alone. Position, width, alignment and gap are taken from the header at this moment; a header
    // changed later does not move the texts below it.
    TKLMemo *memo = ReportCreateMemo(report, band, text, header.hAlign, header.width / KLReportCm, 0, header.left,
                                     TKLBandAlign::None, header.gapX, format, {}, 0, false);
    memo->name = name;
    memo->wordWrap = false;
    memo->stretch = TKLStretchMode::None;
    // The text fills the band, so the band needs its final height before this is called.
    memo->height = band.height;
    return memo;
}

void attFrameLeftGrey(TKLMemo &memo)
{
    memo.styleName.clear();
    memo.frame.lines = kflLeft;
    memo.frame.color = KLReportLineColor;
}

TKLLine *attLineAt(TKLBand &band, const QString &name, double leftCm, double widthCm, const QColor &color)
{
    auto *line = band.add<TKLLine>();
    line->name = name;
    line->left = leftCm * KLReportCm;
    line->width = widthCm * KLReportCm;
    line->top = 0;
    line->frame.lines = kflTop;
    line->frame.color = color;
    return line;
}

int attIntField(TKLReportEngine &engine, const QString &name)
{
    // Reads the current row. A missing dataset or a field without value gives 0, so a date built
    // from such fields is invalid rather than random, which the weekday handler checks for.
    const TKLReportDataSet *rows = engine.DataSet(kAttDataSet);
    TVariant value;
    return rows && rows->Value(name, value) ? value.toInt() : 0;
}

// The report base of both: template, variables, page, the query read.
struct TAttBuilt {
    // Stays null unless every step of attBegin succeeded, so this is what callers test. The page
    // may already be set when the report is null and must not be used then.
    std::unique_ptr<TKLAttendanceReport> report;
    // Belongs to the model inside the report and is valid only as long as that lives.
    TKLPage *page = nullptr;
    std::shared_ptr<TKLQueryDataSet> rows;
};

TAttBuilt attBegin(const QString &title, const QString &user_nr, const TKLAttendanceQuery &query)
{
    // Runs template, variables, page and query in this order. Each failing step shows its message
    // and returns with a null report; the finished one is moved into the result only at the very
    // end.
    TAttBuilt built;
    auto held = std::make_unique<TKLAttendanceReport>();
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLTreeReportArgs args;
    args.title = title;
    // Without a system configuration the template name and the licence name are empty, and the
    // build goes on.
    args.templateName = sys ? sys->Printtemplate : QString();
    QString error;
    if (!CreateTreeReportEx(held->model, args, &error)) {
        ShowErrorBox(error, QStringLiteral("Reportdruck"));
        return built;
    }
    held->model.SetVariable(QStringLiteral("reporttitle"), title);
    held->model.SetVariable(QStringLiteral("username"), KLAttendanceUsername(user_nr));
    held->model.SetVariable(QStringLiteral("licensename"), sys ? sys->company_name : QString());
    held->model.doublePass = true;   // the totals and the page count
    ReportSetPrintIfEmpty(held->model);   // a period without entries: title and column header
    built.page = ReportFindPage1(held->model);
    if (!built.page) {
        ShowErrorBox(QStringLiteral("Die Vorlage hat keine Seite \"Page1\"."), QStringLiteral("Reportdruck"));
        return built;
    }
    auto rows = std::make_shared<TKLQueryDataSet>(kAttDataSet, query.sql);
    // The values have to be set before Open, which runs the statement with its placeholders.
    rows->SetParameters(query.values);
    if (!rows->Open(nullptr, &error)) {
        ShowErrorBox(QStringLiteral("Datenbankfehler") + QStringLiteral("\r\r") + error, QStringLiteral("Reportdruck"));
        return built;
    }
    built.rows = rows;
    built.report = std::move(held);
    return built;
}

// Without an employee: a separator after each employee's block.
void attAddSeparator(TKLReport &report, TKLPage &page, TKLBand &userFooter)
{
    TKLBand *child = ReportCreateChild(report, page, true, TKLLineStyle::Solid, 0.6, 12);
    // The link goes by name: the footer names the child band, so renaming the child later would
    // break it.
    userFooter.childName = child->name;
}

std::unique_ptr<TKLAttendanceReport> attPrepareAndShow(TAttBuilt built, TKLReportPreviewView *preview)
{
    QString error;
    // All registered handlers run from here on, so bands, events and handlers have to be complete
    // before this call. On an error the preview is left untouched and the caller gets null.
    if (!built.report->engine.Prepare(&error)) {
        ShowErrorBox(error, QStringLiteral("Reportdruck"));
        return nullptr;
    }
    if (preview) {
        // The preview is given the address of the prepared report inside the engine. Moving the
        // unique_ptr below does not move that object, so the address holds for as long as the
        // caller keeps the returned report.
        preview->setReport(&built.report->engine.Prepared());
        preview->update();
    }
    return std::move(built.report);
}

} // namespace

// A month from 1 to 12 gives that month, any other value the whole year. The end is the first day
// after the period: month 12 of 2024 runs from 1.12.2024 to 1.1.2025, and month 0 of 2024 from
// 1.1.2024 to 1.1.2025.
TKLAttendancePeriod KLAttendancePeriod(int month, int year)
{
    if (month >= 1 && month <= 12) {
        const QDate first(year, month, 1);
        return {first, first.addMonths(1)};
    }
    return {QDate(year, 1, 1), QDate(year + 1, 1, 1)};
}

// One row per employee and month, with the minutes summed by the database. Entries still running
// are included, as closedOnly is false. The period is checked on fromtime, but the month of a row
// comes from itemdate. The rows come sorted by name, year and month, since the group bands of the
// report only break where neighbouring rows differ.
TKLAttendanceQuery KLUserMonthlyTimesQuery(const QString &user_nr, TqvKLVisibilityMode mode, int month, int year)
{
    const QString sql =
        QStringLiteral("select t.user_nr, u.lastname,u.firstname,{MONTH(t.itemdate)} as amonth, "
                       "{YEAR(t.itemdate)} as ayear,")
        + attUsernameExpression() + QStringLiteral(" as username, ") + QStringLiteral(" sum(t.minutesneeded) as minutes ")
        + QStringLiteral(" from times t, users u, projects p,projects pp ") + attConditions(user_nr, false)
        + QStringLiteral(" group by u.lastname, u.firstname, t.user_nr, {YEAR(t.itemdate)},{MONTH(t.itemdate)} "
                         " order by u.lastname, u.firstname, {YEAR(t.itemdate)},{MONTH(t.itemdate)}");
    return attFinish(sql, user_nr, mode, month, year);
}

// One row per employee and day: the earliest start, the latest end and the sums of minutes and
// breaks. Entries of 8:00 to 12:00 and 13:00 to 17:00 become one row from 8 to 17. Only ended
// entries count, so the latest end and the sums cover the same entries. user_nr is in the sort
// order so that the days of two employees with the same name do not mix.
TKLAttendanceQuery KLUserComeGoQuery(const QString &user_nr, TqvKLVisibilityMode mode, int month, int year)
{
    const QString sql =
        QStringLiteral("select u.user_nr, t.itemdate, u.lastname,u.firstname,u.hoursday,"
                       "{DAYOFMONTH(t.itemdate)} as aday,{MONTH(t.itemdate)} as amonth, {YEAR(t.itemdate)} as ayear,"
                       "{HOUR(min(t.fromtime))} as fromtime_hours, {MINUTE(min(t.fromtime))} as fromtime_minutes,"
                       "{HOUR(max(t.tilltime))} as tilltime_hours, {MINUTE(max(t.tilltime))} as tilltime_minutes,"
                       "min(t.FromTime) as FromTime, max(t.TillTime) as TillTime, sum(t.minutesneeded) as minutes, "
                       "sum(t.minutespause) as minutespause,")
        + attUsernameExpression() + QStringLiteral(" as username ")
        + QStringLiteral("from times t,projects p,projects pp,users u ") + attConditions(user_nr, true)
        + QStringLiteral(" group by u.lastname, u.firstname, u.user_nr, u.hoursday, t.itemdate "
                         " order by u.lastname, u.firstname, u.user_nr, t.itemdate");
    return attFinish(sql, user_nr, mode, month, year);
}

QString KLUserMonthlyTimesTitle(int year) { return QStringLiteral("Erfasste Zeiten") + QStringLiteral(" %1").arg(year); }

QString KLUserComeGoTitle(int month, int year)
{
    // The month name is German whatever the system's language and brings its own trailing space.
    // Month 3 of 2025 ends in "März 2025", month 0 in "2025" alone.
    const QString monthName =
        month >= 1 && month <= 12 ? QLocale(QLocale::German, QLocale::Germany).monthName(month) + u' ' : QString();
    return QStringLiteral("Übersicht Kommt / Geht - ") + QStringLiteral(" %1%2").arg(monthName).arg(year);
}

QString KLAttendanceUsername(const QString &user_nr)
{
    if (user_nr.isEmpty())
        return KLTranslateBusinessTerms(QStringLiteral("Alle Mitarbeiter"));
    return KLGetUsername(user_nr);
}

std::unique_ptr<TKLAttendanceReport> BuildUserMonthlyTimesReport(QWidget *owner, TKLReportPreviewView *preview,
                                                                 const QString &user_nr, TqvKLVisibilityMode mode,
                                                                 int month, int year)
{
    Q_UNUSED(owner);
    KLModelWaitCursor busy;
    // The two header memos made below are kept because the footers take their columns from them.
    // Null is returned when the base or the preparation fails; the message has been shown by then.
    TAttBuilt built = attBegin(KLUserMonthlyTimesTitle(year), user_nr, KLUserMonthlyTimesQuery(user_nr, mode, month, year));
    if (!built.report)
        return nullptr;
    TKLReport &report = built.report->model;
    TKLPage &page = *built.page;

    TKLBand *header = ReportCreateColumnHeader(page, 1.1);
    double left = 0;
    const TKLMemo *monthHeader =
        attColumnHeader(report, *header, QStringLiteral(" ") + QStringLiteral("Monat"), TKLHAlign::Left, 6.2, left, 2,
                     QStringLiteral("colheaderleft"));
    const TKLMemo *sumHeader = attColumnHeader(report, *header, QStringLiteral("Summe der Zeitstempel"), TKLHAlign::Right,
                                            4.6, left, 2, QStringLiteral("colheaderright"));

    // The employee group is the outer one and the month group lies inside it, matching the sort
    // order of the statement.
    TKLBand *userHeader = ReportCreateGroupHeader(page, attField("user_nr"), true, 0.7, 6);
    userHeader->name = QStringLiteral("BandGHUser");
    TKLMemo *caption = ReportAddGroupHeaderMemo(report, *userHeader, QStringLiteral("[sqlquery.\"username\"]"), 0);
    caption->name = QStringLiteral("MemoUsernameGHUser");
    caption->font.color = kAttNavy;
    caption->gapX = 20;
    // The condition builds the first day of the row's month and takes its month number, so 2025
    // and 3 give 3 and the group breaks when the month changes.
    TKLBand *monthGroup = ReportCreateGroupHeader(
        page, QStringLiteral("MonthOf(EncodeDate(%1,%2,1))").arg(attField("ayear"), attField("amonth")), false, 0.2, 6.8);
    monthGroup->name = QStringLiteral("BandGHMonth");

    // No text is placed in this band. Its rows are there to be summed, and the visible line of a
    // month is printed by the month footer.
    TKLBand *data = ReportAddMasterData(built.report->engine, page, kAttDataSet, built.rows, QString(), kAttMasterData, 7.2,
                                        0.01);
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));

    // Both footers use this text, once for the month and once for the employee. 450 minutes come
    // out as 7.5 hours, shown with two decimals. The aggregate names the data band in plain text,
    // so the name has to agree with kAttMasterData.
    const QString hours = QStringLiteral("[SUM(%1,MasterData) / 60]  h").arg(attField("minutes"));
    TKLBand *monthFooter = ReportCreateGroupFooter(page, true, 0.5);
    monthFooter->name = QStringLiteral("BandGFMonth");
    // The first of the month is only a carrier: the format "mmmm" prints the month's name and
    // nothing else.
    TKLMemo *monthText =
        attUnderHeader(report, *monthFooter, *monthHeader, QStringLiteral("MemoMonthGFMonth"),
                    QStringLiteral("[EncodeDate(%1,%2,1)]").arg(attField("ayear"), attField("amonth")), QStringLiteral("mmmm"));
    monthText->gapX = 40;
    attUnderHeader(report, *monthFooter, *sumHeader, QStringLiteral("MemoTimesGFMonth"), hours, QStringLiteral("%2.2f"));

    TKLBand *userFooter = ReportCreateGroupFooter(page, true, 0.7);
    userFooter->name = QStringLiteral("BandGFUser");
    TKLLine *line = attLineAt(*userFooter, QStringLiteral("LineGFUser"), 0.7, 8, Qt::black);
    line->frame.color = Qt::black;
    TKLMemo *total =
        attUnderHeader(report, *userFooter, *sumHeader, QStringLiteral("MemoTimesGFUser"), hours, QStringLiteral("%2.2f"));
    total->font.underline = true;
    // With a single employee there is just one block and nothing to separate.
    if (user_nr.isEmpty())
        attAddSeparator(report, page, *userFooter);

    TKLReportEngine &engine = built.report->engine;
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [](TKLReportEngine &e, const QString &, QString *) {
                               // Flips the band's tag between 0 and 1 with each data row; the memo
                               // handler below reads it to choose the fill colour.
                               if (TKLBand *band = e.Report().FindBand(QString::fromUtf16(KLReportMasterData)))
                                   band->tag = band->tag == 0 ? 1 : 0;
                               return true;
                           },
                           TKLHandlerPasses::AnyPass);
    const QColor alternate = ReportGetAlternateRowColor(report);
    // The colour is captured by value because the handler stays in the engine, which outlives this
    // function. A tag of 0 gives the alternate colour; a tag of 1, or no data band found, gives
    // white.
    engine.RegisterHandler(QStringLiteral("MemoOnBeforePrint"),
                           [alternate](TKLReportEngine &e, const QString &sender, QString *) {
                               TKLReportObject *object = e.SenderObject();
                               const TKLBand *band = e.Report().FindBand(QString::fromUtf16(KLReportMasterData));
                               if (object)
                                   object->fill = band && band->tag == 0 ? alternate : QColor(Qt::white);
                               Q_UNUSED(sender);
                               return true;
                           },
                           TKLHandlerPasses::AnyPass);
    return attPrepareAndShow(std::move(built), preview);
}

std::unique_ptr<TKLAttendanceReport> BuildUserComeGoReport(QWidget *owner, TKLReportPreviewView *preview,
                                                           const QString &user_nr, bool design,
                                                           TqvKLVisibilityMode mode, int month, int year)
{
    Q_UNUSED(owner);
    Q_UNUSED(design);
    KLModelWaitCursor busy;
    TAttBuilt built = attBegin(KLUserComeGoTitle(month, year), user_nr, KLUserComeGoQuery(user_nr, mode, month, year));
    if (!built.report)
        return nullptr;
    TKLReport &report = built.report->model;
    TKLPage &page = *built.page;

    // The date column gives half a centimetre to the last one, whose caption
    // would break inside its word at 2.1 cm.
    TKLBand *header = ReportCreateColumnHeader(page, 1.3);
    // The eight widths add up to 19.1 cm, so what one column gains another has to give up. Each
    // column starts where the widths before it end: "Anwesend" at 3.5 + 2.6 + 1.9 + 1.8 = 9.8 cm.
    double left = 0;
    const QString leftStyle = QStringLiteral("colheaderleft");
    const QString plain = QStringLiteral("colheader");
    const TKLMemo *hDate = attColumnHeader(report, *header, QStringLiteral("Datum"), TKLHAlign::Left, 3.5, left, 30, leftStyle);
    const TKLMemo *hDay = attColumnHeader(report, *header, QStringLiteral("Wochentag"), TKLHAlign::Left, 2.6, left, 5, plain);
    const TKLMemo *hFirst =
        attColumnHeader(report, *header, QStringLiteral("Erster Stempel"), TKLHAlign::Left, 1.9, left, 2, plain);
    const TKLMemo *hLast =
        attColumnHeader(report, *header, QStringLiteral("Letzter Stempel"), TKLHAlign::Left, 1.8, left, 2, plain);
    const TKLMemo *hPresent =
        attColumnHeader(report, *header, QStringLiteral("Anwesend"), TKLHAlign::Left, 2.0, left, 2, plain);
    const TKLMemo *hMinutes =
        attColumnHeader(report, *header, QStringLiteral("Summe der Zeitstempel"), TKLHAlign::Right, 2.2, left, 2, plain);
    const TKLMemo *hPause =
        attColumnHeader(report, *header, QStringLiteral("Summe der Pausen"), TKLHAlign::Right, 2.5, left, 2, plain);
    const TKLMemo *hOver = attColumnHeader(report, *header, QStringLiteral("Über-/Unterstunden"), TKLHAlign::Right, 2.6,
                                        left, 2, QStringLiteral("colheaderright"));

    TKLBand *userHeader = ReportCreateGroupHeader(page, attField("user_nr"), true, 0.8, 6);
    userHeader->name = QStringLiteral("BandGHUser");
    TKLMemo *caption = ReportAddGroupHeaderMemo(report, *userHeader, QStringLiteral(" [sqlquery.\"username\"]"), 0);
    caption->name = QStringLiteral("MemoUsernameGHUser");
    caption->font.color = kAttNavy;
    caption->gapX = 0;

    TKLBand *data = ReportAddMasterData(built.report->engine, page, kAttDataSet, built.rows, QString(), kAttMasterData, 7, 0.5);
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    // One text serves three places, and only the format differs: the short date, the weekday's
    // name, and the month or year in the footer.
    const QString date = QStringLiteral("[EncodeDate(%1,%2,%3)]").arg(attField("ayear"), attField("amonth"), attField("aday"));
    // The two time expressions carry no square brackets, because the footer subtracts one from the
    // other inside a single expression; the memos add the brackets around them.
    const QString fromTime =
        QStringLiteral("EncodeTime(%1,%2,0,0)").arg(attField("fromtime_hours"), attField("fromtime_minutes"));
    const QString tillTime =
        QStringLiteral("EncodeTime(%1,%2,0,0)").arg(attField("tilltime_hours"), attField("tilltime_minutes"));
    const QString shortDate = FormatSettings().ShortDateFormat;
    const QString shortTime = FormatSettings().ShortTimeFormat;
    attUnderHeader(report, *data, *hDate, QStringLiteral("memDate"), date, shortDate)->gapX = 30;
    attUnderHeader(report, *data, *hDay, QStringLiteral("memWeekday"), date, QStringLiteral("dddd"));
    attUnderHeader(report, *data, *hFirst, QStringLiteral("memFirstStamp"), u'[' + fromTime + u']', shortTime);
    attUnderHeader(report, *data, *hLast, QStringLiteral("memLastStamp"), u'[' + tillTime + u']', shortTime);
    // Created empty: the handler registered below finds it by the name memInoffice and writes its
    // text before it prints. Memo name and event name must match the strings used there.
    TKLMemo *present = attUnderHeader(report, *data, *hPresent, QStringLiteral("memInoffice"), QString());
    present->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memInOfficeOnBeforePrint"));
    attFrameLeftGrey(*attUnderHeader(report, *data, *hMinutes, QStringLiteral("memMinutes"),
                               QStringLiteral("[KLMinutesToTimeString(%1)] h ").arg(attField("minutes"))));
    // arg() replaces every %1, so the one field fills both places. A day without a break prints an
    // empty cell instead of a zero time.
    attFrameLeftGrey(*attUnderHeader(
        report, *data, *hPause, QStringLiteral("memMinutesPause"),
        QStringLiteral("[IIF(%1 <= 0,'',KLMinutesToTimeString(%1)+' h')] ").arg(attField("minutespause"))));
    // Compares the day's minutes with the employee's hours per day. With 510 minutes and 8 hours,
    // 8.5 - 8 is above 0, so a plus is set before the 30 minutes; at zero or below no plus is
    // added.
    attFrameLeftGrey(*attUnderHeader(report, *data, *hOver, QStringLiteral("memMinutesOvertime"),
                               QStringLiteral("([IIF(((%1 /60) - %2) > 0,'+','')][KLMinutesToTimeString(%1 - (%2*60))] h) ")
                                   .arg(attField("minutes"), attField("hoursday"))));
    attFrameLeftGrey(*present);
    TKLLine *weekStart = attLineAt(*data, QStringLiteral("LineWeekStart"), 0.7, 18.3, kAttSilver);
    // Hidden until the row handler finds a Monday.
    weekStart->visible = false;

    TKLBand *userFooter = ReportCreateGroupFooter(page, true, 0.6);
    userFooter->name = QStringLiteral("BandGFUser");
    attLineAt(*userFooter, QStringLiteral("LineGFUser"), 0.7, 18.3, KLReportLineColor);
    // A single month is labelled with its name, a whole year with its number: month 0 of 2025
    // prints 2025.
    attUnderHeader(report, *userFooter, *hDate, QStringLiteral("memDateGFUser"), date,
                month >= 1 && month <= 12 ? QStringLiteral("mmmm") : QStringLiteral("yyyy"))
        ->gapX = 30;
    // The difference of two times is a fraction of a day, 0.375 for 8:00 to 17:00, so the sum is
    // turned into minutes before it is formatted. Breaks between the first and the last stamp are
    // part of it.
    attFrameLeftGrey(*attUnderHeader(
        report, *userFooter, *hPresent, QStringLiteral("memMinutesGFUserInoffice"),
        QStringLiteral("[KLMinutesToTimeString(KLTimeToMinutes(SUM(%1-%2,MasterData,1)))] h").arg(tillTime, fromTime)));
    attFrameLeftGrey(*attUnderHeader(report, *userFooter, *hMinutes, QStringLiteral("memMinutesGFUser"),
                               QStringLiteral("[KLMinutesToTimeString(SUM(%1,MasterData,1))] h").arg(attField("minutes"))));
    attFrameLeftGrey(*attUnderHeader(
        report, *userFooter, *hPause, QStringLiteral("memMinutesPauseGFUser"),
        QStringLiteral("[KLMinutesToTimeString(SUM(%1,MasterData,1))] h").arg(attField("minutespause"))));
    // Adds up the daily differences: 510 and 450 minutes at 8 hours a day give 30 - 30 = 0 and
    // thus no plus. A day without ended entries has no row and therefore takes no hours off. Sign
    // and value are two separate sums, one in hours and one in minutes.
    TKLMemo *overtime = attUnderHeader(
        report, *userFooter, *hOver, QStringLiteral("memOvertimeGFUser"),
        QStringLiteral("([IIF(SUM(%1 / 60 - %2,MasterData,1) > 0,'+','' )][KLMinutesToTimeString(SUM(%1 - (%2*60),"
                       "MasterData,1))] h)")
            .arg(attField("minutes"), attField("hoursday")));
    attFrameLeftGrey(*overtime);
    // A condition is a bare expression without brackets; the total turns red as soon as the sum
    // falls below 0.
    overtime->highlight.condition =
        QStringLiteral("SUM((%1 / 60) - %2,MasterData) < 0").arg(attField("minutes"), attField("hoursday"));
    overtime->highlight.fontColor = Qt::red;
    if (user_nr.isEmpty())
        attAddSeparator(report, page, *userFooter);

    TKLReportEngine &engine = built.report->engine;
    // Mondays get the line above them, weekends are set in italics.
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [](TKLReportEngine &e, const QString &, QString *) {
                               const QDate day(attIntField(e, QStringLiteral("ayear")), attIntField(e, QStringLiteral("amonth")),
                                               attIntField(e, QStringLiteral("aday")));
                               TKLBand *band = e.Report().FindBand(QString::fromUtf16(KLReportMasterData));
                               if (!band)
                                   return true;
                               // An invalid date gives 0, which is neither a Monday nor a weekend
                               // day.
                               const int weekday = day.isValid() ? day.dayOfWeek() : 0;
                               // The same objects print for every row, so line and italics are set
                               // both ways each time; otherwise the style of a Sunday would stay
                               // on the days after it. The line is the only object left out of the
                               // italics.
                               for (const auto &object : band->objects()) {
                                   if (object->name == u"LineWeekStart")
                                       object->visible = weekday == Qt::Monday;
                                   else
                                       object->font.italic = weekday == Qt::Saturday || weekday == Qt::Sunday;
                               }
                               return true;
                           },
                           TKLHandlerPasses::AnyPass);
    // Presence: from the first to the last stamp of the day.
    engine.RegisterHandler(QStringLiteral("memInOfficeOnBeforePrint"),
                           [](TKLReportEngine &e, const QString &, QString *) {
                               // Uses the whole hours and minutes of the row: 8:30 to 17:15 gives
                               // 1035 - 510 = 525 minutes. Breaks are not taken off, so the value
                               // can be higher than the sum of the entries beside it.
                               const int minutes =
                                   attIntField(e, QStringLiteral("tilltime_hours")) * 60
                                   + attIntField(e, QStringLiteral("tilltime_minutes"))
                                   - attIntField(e, QStringLiteral("fromtime_hours")) * 60
                                   - attIntField(e, QStringLiteral("fromtime_minutes"));
                               if (auto *memo = dynamic_cast<TKLMemo *>(e.Report().FindObject(QStringLiteral("memInoffice"))))
                                   memo->text = KLMinutesToTimeString(minutes) + QStringLiteral(" h");
                               return true;
                           },
                           TKLHandlerPasses::AnyPass);
    return attPrepareAndShow(std::move(built), preview);
}

} // namespace kl
