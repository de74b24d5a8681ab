/*
 * Turns a template name and a projects-tree selection into a printed report. PrintProjectReport
 * holds the report object for one run: KLProjectReportLoad finds the file, loads it, applies the
 * style file and passes the report on to KLProjectReportSetVariables. Any code other than
 * prrPrinted ends the run before an engine exists, so on the way in prrPrinted means "ready to
 * print". Variables come after loading because the loaded template's own declarations decide which
 * are filled. The installed hook leads into the same path with plain parameters.
 */
#include "kl_projectreportprint.h"

#include "cachereload.h"
#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_sysutils.h"
#include "kl_templatefolder.h"
#include "reporttemplates.h"
#include "sysinfo.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

using namespace report;

namespace {

// Also the caption for load, style file and output errors, not just for a template that was not
// found.
inline constexpr char16_t kCaptionNotFound[] = u"Reportdruck";
inline constexpr char16_t kCaptionMustFill[] = u"Pflichteingabe";

// The key variables in the order they are set, with what stops the print
// when MustFill names one that is empty.
struct TKeyFilter {
    const char16_t *name;
    // A member pointer, so that one loop can read the key of each row out of the call.
    QString TKLProjectReportCall::*key;
    const char16_t *text;
    int result;
};
// The order counts when several mandatory keys are empty, as the first match ends the loop. If
// MustFill is 'project_nr;client_nr' and both are declared and empty, the user is asked for the
// client and prrClientMissing comes back.
const TKeyFilter kKeyFilters[] = {
    {u"user_nr", &TKLProjectReportCall::user_nr, u"Bitte wählen Sie erst einen Mitarbeiter aus.", prrUserMissing},
    {u"client_nr", &TKLProjectReportCall::client_nr, u"Bitte wählen Sie erst einen Kunden aus.", prrClientMissing},
    {u"parent_project_nr", &TKLProjectReportCall::parent_project_nr, u"Bitte wählen Sie erst ein Hauptprojekt aus.",
     prrMainProjectMissing},
    {u"project_nr", &TKLProjectReportCall::project_nr, u"Bitte wählen Sie erst ein Unterprojekt aus.",
     prrProjectMissing},
};

// Quotes inside the text are not doubled, so the text must not contain any; callers pass GUID
// keys, numbers and formatted dates. An empty text becomes '', still a valid expression.
QString quoted(const QString &text)
{
    return u'\'' + text + u'\'';
}

bool declared(const TKLReport &report, const QString &name)
{
    return report.FindVariable(name) != nullptr;
}

// A quoted expression, set only when the template declares the variable.
void setDeclared(TKLReport &report, const QString &name, const QString &text)
{
    if (declared(report, name))
        report.SetVariable(name, quoted(text), TKLVariableKind::Expression);
}

// The day in the form the template's queries read: "{d yyyy-mm-dd}".
QString queryDate(TDateTime day)
{
    // The parts are padded with zeros and the time of day is dropped: 5 March 2024 gives {d
    // 2024-03-05}.
    const TDateParts p = DecodeDate(day);
    return QString::asprintf("{d %04d-%02d-%02d}", p.year, p.month, p.day);
}

QString programCopy(const QString &fileName)
{
    // The folder of the program file, not the current directory, which may be another one.
    const QString program = QFileInfo(ProgramFilePath()).absolutePath();
    const QString path = QDir(program).filePath(fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

QString KLProjectReportTemplateFile(const QString &templateFile, QString *lookedUp)
{
    if (lookedUp)
        lookedUp->clear();
    // *lookedUp stays empty for a blank name, so KLProjectReportLoad shows the text of the call
    // instead of a path.
    if (templateFile.trimmed().isEmpty())
        return QString();
    // A relative name is resolved against the current directory here, so a file lying there wins
    // over the report folder.
    if (QFileInfo(templateFile).isFile())
        return templateFile;
    // From here on only the file name counts: X:/alt/Liste.abc, when missing, is tried as
    // Liste.abc in the report folder and then beside the program.
    const QString fileName = QFileInfo(templateFile).fileName();
    const QString inReportFolder = QDir(GetReportPath()).filePath(fileName);
    if (QFileInfo(inReportFolder).isFile())
        return inReportFolder;
    const QString copy = programCopy(fileName);
    if (copy.isEmpty() && lookedUp)
        *lookedUp = inReportFolder;
    return copy;
}

QString KLProjectReportStyleFile()
{
    const QString name = QStringLiteral("klbase") + QString::fromUtf16(KLReportStyleFileExtension);
    const QDir folder(GetReportPath());
    for (const QString &path : {folder.filePath(QStringLiteral("Styles/") + name), folder.filePath(name)})
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

QStringList KLProjectReportMustFill(const TKLReport &report)
{
    const TKLReportVariable *mustFill = report.FindVariable(QStringLiteral("MustFill"));
    if (!mustFill)
        return {};
    QString value = mustFill->value.trimmed();
    // Removes one enclosing pair of quotes. The length test keeps a single quote character from
    // counting as both the opening and the closing one.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    QStringList names;
    for (const QString &name : value.split(u';', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

QString KLProjectReportKey(const QString &key)
{
    const QString k = key.trimmed();
    // The result is a GUID text in either case, so callers find "no selection" by comparing with
    // IdToGuidString(0), and no free text gets into the quoted expression.
    return KLIsGuidKeyText(k) && IsGUIDSet(k) ? k : IdToGuidString(0);
}

int KLProjectReportSetVariables(TKLReport &report, const TKLProjectReportCall &call)
{
    const QStringList mustFill = KLProjectReportMustFill(report);
    ReportSetAddressVariables(report);

    const QString none = IdToGuidString(0);
    for (const TKeyFilter &f : kKeyFilters) {
        const QString name = QString::fromUtf16(f.name);
        // This comes before the MustFill check: a name that MustFill lists but the template does
        // not declare cannot stop the print.
        if (!declared(report, name))
            continue;
        const QString key = KLProjectReportKey(call.*f.key);
        report.SetVariable(name, quoted(key), TKLVariableKind::Expression);
        // Stopping here leaves the later keys, the dates and the states unset, so the report must
        // not be printed after a code other than prrPrinted.
        if (key == none && mustFill.contains(name, Qt::CaseInsensitive)) {
            ShowMessageOwner(nullptr, QString::fromUtf16(f.text), QString::fromUtf16(kCaptionMustFill),
                             TMsgDlgType::mtInformation);
            return f.result;
        }
    }

    // Exactly 1.0 stands for today without its time. Other values pass unchanged; 0 or below means
    // an open start further down.
    const TDateTime reference = call.referenceDate == 1.0 ? DateOf(Now()) : call.referenceDate;
    // The call carries no project type, so a template that declares this variable gets the empty
    // GUID.
    setDeclared(report, QStringLiteral("projecttype_nr"), none);
    // Templates may test the project state without declaring it.
    report.SetVariable(QStringLiteral("projectstatus"),
                       quoted(declared(report, QStringLiteral("projectstatus")) ? QString::number(call.projectstatus)
                                                                                 : QStringLiteral("0")),
                       TKLVariableKind::Expression);
    setDeclared(report, QStringLiteral("year"), QString::number(YearOfDate(reference)));
    setDeclared(report, QStringLiteral("month"), QString::number(MonthOfDate(reference)));
    setDeclared(report, QStringLiteral("week"), QString::number(WeekNumberOfDate(reference)));
    setDeclared(report, QStringLiteral("donestate"), QString::number(call.donestate));

    // An open range gets far-off limits, so that a query's date comparison still has a real day to
    // work with, while the text variables stay empty. With endDate 0, date_end is {d 2099-12-31}
    // and date_end_text is ''. Both dates are set without quotes and without the Expression kind,
    // unlike the variables around them.
    if (declared(report, QStringLiteral("date_start")))
        report.SetVariable(QStringLiteral("date_start"),
                           queryDate(reference > 0 ? reference : EncodeDate(1900, 1, 1)));
    if (declared(report, QStringLiteral("date_end")))
        report.SetVariable(QStringLiteral("date_end"),
                           queryDate(call.endDate > 0 ? call.endDate : EncodeDate(2099, 12, 31)));
    setDeclared(report, QStringLiteral("date_start_text"), reference > 0 ? DateToStr(reference) : QString());
    setDeclared(report, QStringLiteral("date_end_text"), call.endDate > 0 ? DateToStr(call.endDate) : QString());
    return prrPrinted;
}

int KLProjectReportLoad(TKLReport &report, const TKLProjectReportCall &call, QString *file)
{
    QString lookedUp;
    const QString templateFile = KLProjectReportTemplateFile(call.templateFile, &lookedUp);
    // Set before the check, so the caller gets an empty name when no file was found.
    if (file)
        *file = templateFile;
    if (templateFile.isEmpty()) {
        ShowMessageOwner(nullptr,
                         QStringLiteral("Report nicht gefunden.\r\n\r\n")
                             + QDir::toNativeSeparators(lookedUp.isEmpty() ? call.templateFile : lookedUp),
                         QString::fromUtf16(kCaptionNotFound), TMsgDlgType::mtError);
        return prrTemplateMissing;
    }
    QString error;
    if (!KLReportLoadFromFile(report, templateFile, &error)) {
        ShowMessageOwner(nullptr, error, QString::fromUtf16(kCaptionNotFound), TMsgDlgType::mtError);
        return prrTemplateMissing;
    }
    // The style goes onto the report that is already loaded. A missing file is passed over
    // silently and one that fails to load gives a warning; neither stops the print.
    const QString styleFile = KLProjectReportStyleFile();
    if (!styleFile.isEmpty() && !KLReportLoadStyleFile(report, styleFile, &error))
        ShowMessageOwner(nullptr, error, QString::fromUtf16(kCaptionNotFound), TMsgDlgType::mtWarning);
    return KLProjectReportSetVariables(report, call);
}

QString KLProjectReportTitle(const TKLReport &report, const QString &templateFile)
{
    // completeBaseName cuts the last suffix only: Monat.2024.abc gives Monat.2024.
    return report.name.trimmed().isEmpty() ? QFileInfo(templateFile).completeBaseName() : report.name;
}

int PrintProjectReport(QWidget *owner, const TKLProjectReportCall &call)
{
    TKLReport report;
    QString file;
    const int loaded = KLProjectReportLoad(report, call, &file);
    if (loaded != prrPrinted)
        return loaded;
    // Declared after the report, so the engine is destroyed before it.
    TKLReportEngine engine(report);
    const QString title = KLProjectReportTitle(report, file);
    if (call.showPrintDialog) {
        // The dialog looks up the recipient by these keys: none for no selection.
        const auto selected = [](const QString &key) {
            const QString k = KLProjectReportKey(key);
            return k == IdToGuidString(0) ? QString() : k;
        };
        return ShowPrintDialogFor(owner, engine, title, title, QString(), selected(call.client_nr),
                                  selected(call.project_nr), QString())
                   ? prrPrinted
                   : prrCancelled;
    }
    TKLPrintRequest request;
    request.mode = pmPrinter;
    request.printerAction = paDirect;
    request.title = title;
    const TKLPrintResult result = KLRunPrintOutput(owner, engine, request);
    if (!result.ok && !result.error.isEmpty())
        ShowMessageOwner(owner, result.error, QString::fromUtf16(kCaptionNotFound), TMsgDlgType::mtError);
    return prrPrinted;
}

int PrintProjectReport(QWidget *owner, const QString &templateFile, bool showPrintDialog, const QString &user_nr,
                       const QString &client_nr, const QString &parent_project_nr, const QString &project_nr,
                       TDateTime referenceDate, TDateTime endDate, int donestate, int projectstatus)
{
    // Filled by name, because four keys of the same type follow one another in the parameters and
    // a swapped pair would still compile.
    TKLProjectReportCall call;
    call.templateFile = templateFile;
    call.showPrintDialog = showPrintDialog;
    call.user_nr = user_nr;
    call.client_nr = client_nr;
    call.parent_project_nr = parent_project_nr;
    call.project_nr = project_nr;
    call.referenceDate = referenceDate;
    call.endDate = endDate;
    call.donestate = donestate;
    call.projectstatus = projectstatus;
    return PrintProjectReport(owner, call);
}

void KLInstallProjectReportPrint()
{
    // The owner arrives as void *, so the cast holds only if the pointer was made from a QWidget *
    // or is null. The dates arrive as double, with the same special values as in
    // TKLProjectReportCall.
    KLProjectReportPrintHook().set([](void *owner, const QString &templateFile, bool showPrintDialog,
                                      const QString &user_nr, const QString &client_nr,
                                      const QString &parent_project_nr, const QString &project_nr,
                                      double referenceDate, double endDate, int donestate, int projectstatus) {
        return PrintProjectReport(static_cast<QWidget *>(owner), templateFile, showPrintDialog, user_nr, client_nr,
                                  parent_project_nr, project_nr, referenceDate, endDate, donestate, projectstatus);
    });
}

} // namespace kl
