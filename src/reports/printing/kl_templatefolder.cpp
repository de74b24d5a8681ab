/*
 * Resolves template names to files and prepares the folder and the report for a print or a design
 * session. The lookup and the copying share one fallback idea: a list of folders is searched in
 * order and the first one holding the file wins. When the template's folder is read-only, the
 * write check can move a single user to a folder of their own, which changes both the stored
 * ReportPath and the caller's file name. The remaining functions save a changed template, fill in
 * the address variables and strip an optional column from objects and script alike.
 */
#include "kl_templatefolder.h"

#include "cachereload.h"
#include "internet.h"
#include "kl_reportfile.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl::report {

namespace {

QString programFolder()
{
    return QFileInfo(ProgramFilePath()).absolutePath();
}

// Where the program keeps its own templates: its "Reports" folder, then the
// program folder itself.
QStringList programTemplateFolders()
{
    const QString program = programFolder();
    return {QDir(program).filePath(QStringLiteral("Reports")), program};
}

// The order of the folders is the priority. A folder that happens to carry the file's name does
// not count, and an empty result means that no folder has the file.
QString existingFile(const QStringList &folders, const QString &fileName)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace

QStringList KLReportFolderTemplateFiles()
{
    QStringList files{QStringLiteral("KLBASE.klr"), QStringLiteral("KL_INVOICE.klr"), QStringLiteral("KL_QUOTE.klr"),
                      QStringLiteral("KL_ORDERCONFIRMATION.klr"), QStringLiteral("KL_REMINDER.klr")};
    for (int i = 1; i <= 6; ++i)
        files << QStringLiteral("KLBASE_DESIGN_%1.klr").arg(i);
    return files;
}

bool KLIsSimpleTemplateName(const QString &templateName)
{
    const QString name = templateName.trimmed();
    return name.compare(QStringLiteral("einfach"), Qt::CaseInsensitive) == 0
           || name.compare(QStringLiteral("simple"), Qt::CaseInsensitive) == 0;
}

QString ReportFindTemplate(const QString &templateName, const QString &defaultName, const QString &folder)
{
    const QString name = templateName.isEmpty() ? defaultName : templateName;
    if (name.isEmpty())
        return QString();
    // Any folder part of the name is dropped, so "old/KL_QUOTE" is looked up as plain KL_QUOTE.klr
    // in the folders below and nowhere else.
    const QString fileName = QFileInfo(KLReportTemplateFileName(name)).fileName();
    const QString reportFolder = folder.isEmpty() ? GetReportPath() : folder;
    QStringList folders{reportFolder};
    folders << programTemplateFolders();
    return existingFile(folders, fileName);
}

bool ReportCheckTemplateWriteAccess(void *owner, QString &templateFile)
{
    const QString templateFolder = QFileInfo(templateFile).absolutePath();
    if (!IsDirectoryReadOnly(templateFolder))
        return true;
    if (!KLIsSingleUser())
        return false;
    const QString text = QStringLiteral("Sie haben keine Schreibrechte auf den Ordner\r\r\"%1\".\r\rWollen Sie das "
                                        "Reportsverzeichnis in den Ordner \"Eigene Dateien\" kopieren?")
                             .arg(QDir::toNativeSeparators(templateFolder));
    if (!AskYesNoQuestion(owner, text, QStringLiteral("Keine Schreibrechte"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoCopy"), mrYes))
        return false;

    QString target = GetAppDocumentsDir();
    // Trailing slashes go one by one; a bare "/" ends up empty and is refused by the next test, as
    // is an unset documents folder.
    while (target.endsWith(u'/'))
        target.chop(1);
    if (target.isEmpty() || !QDir().mkpath(target))
        return false;

    // Each template comes from the folder of the template in use, else the
    // report folder, else the program's own copy; what is there already stays.
    QStringList sources{templateFolder, GetReportPath()};
    sources << programTemplateFolders();
    // A template with a name of its own, say MY_LIST.klr, joins the standard ones, since
    // templateFile will point to its copy. The comparison ignores case, so kl_invoice.klr is not
    // listed twice.
    QStringList files = KLReportFolderTemplateFiles();
    const QString ownName = QFileInfo(templateFile).fileName();
    if (!files.contains(ownName, Qt::CaseInsensitive))
        files << ownName;
    for (const QString &file : files) {
        const QString to = QDir(target).filePath(file);
        if (QFileInfo::exists(to))
            continue;
        const QString from = existingFile(sources, file);
        if (!from.isEmpty())
            QFile::copy(from, to);   // a file that cannot be copied is left out
    }

    // The new path is stored only after the copying, so a refusal or a failed mkpath above leaves
    // the configuration as it was.
    if (TSysConfiguration *sys = KLSysConfiguration()) {
        sys->ReportPath = target;
        sys->ReportPathNotFound = false;
        sys->WriteConfig(true);
    }
    templateFile = QDir(target).filePath(ownName);
    // The target is tested as well, because creating or finding the folder does not prove that it
    // can be written.
    return !IsDirectoryReadOnly(target);
}

bool ReportAskSaveChanges(void *owner, const QString &fileName, const QString &dontAskAgainKey)
{
    return AskYesNoQuestion(owner,
                            QStringLiteral("Der Report\r\n\r\n\"%1\"\r\n\r\nwurde geändert.\r\n\r\nWollen Sie die "
                                           "Änderungen speichern?")
                                .arg(fileName),
                            QStringLiteral("Änderungen speichern"), TMsgDlgType::mtConfirmation,
                            QStringLiteral("icoSave"), mrYes, dontAskAgainKey);
}

bool ReportSaveChangedTemplate(void *owner, const TKLReport &report, const QString &fileName, bool modified,
                               const QString &dontAskAgainKey, QString *error)
{
    if (error)
        error->clear();
    if (!modified || !ReportAskSaveChanges(owner, fileName, dontAskAgainKey))
        return false;
    return KLReportSaveToFile(report, fileName, error);
}

void ReportSetAddressVariables(TKLReport &report)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a configuration both variables are still set, as empty texts, so a template that
    // uses them finds them defined.
    QString addressline = sys ? sys->template_Addressline : QString();
    // the factory sample points to where the company enters its own
    if (sys && addressline == KLDefaultTemplateAddressline())
        addressline += QStringLiteral(
            "    <- Diese Adresszeile können Sie in der Konfiguration in den Systemeinstellungen ändern ->");
    report.SetVariable(QStringLiteral("addressline"), addressline);
    report.SetVariable(QStringLiteral("addressblock"), sys ? sys->template_AddressBlock : QString());
}

void RemoveHiddenReportColumn(TKLReport &report, const QString &column)
{
    // For the column "Tax" the names are memTax, memTaxCol and memFillerTax, and the deciding
    // variable is memTaxCol_Visible. If that variable is missing or reads "false" in any case, the
    // column goes; any other value keeps it.
    const QString cell = QStringLiteral("mem") + column;
    const QString header = cell + QStringLiteral("Col");
    const QString filler = QStringLiteral("memFiller") + column;
    if (const TKLReportVariable *visible = report.FindVariable(header + QStringLiteral("_Visible")))
        if (visible->value.toLower() != QStringLiteral("false"))
            return;
    // A template without the cell is left entirely alone, header, filler and script included.
    if (!report.FindObject(cell))
        return;
    // The objects are looked up by name one at a time, so a template lacking the header or the
    // filler is fine. An object that sits on no band stays.
    for (const QString &name : {cell, header, filler})
        if (TKLReportObject *object = report.FindObject(name))
            if (object->band)
                object->band->remove(object);

    // The dot ends the name: "memTax." matches memTax.Visible but not memTaxCol.Visible or
    // memTaxRate.Visible. Script lines that still address a removed object would refer to
    // something the report no longer has.
    const QStringList uses{header + u'.', cell + u'.', filler + u'.'};
    QStringList lines = report.script.split(u'\n');
    for (QString &line : lines) {
        if (line.startsWith(QStringLiteral("//")))
            continue;
        for (const QString &use : uses)
            if (line.contains(use, Qt::CaseInsensitive)) {
                // "memTaxCol.Width := 0;" becomes "// memTaxCol.Width := 0;". The break keeps a
                // line that uses two of the names from getting the prefix twice.
                line.prepend(QStringLiteral("// "));
                break;
            }
    }
    report.script = lines.join(u'\n');
}

} // namespace kl::report
