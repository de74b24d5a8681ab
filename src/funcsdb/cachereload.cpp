#include "cachereload.h"

#include "fileutil.h"
#include "guidkeys.h"
#include "internet.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "textformat.h"
#include "usercache.h"
#include "workgroupmode.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

namespace {

QString textOf(TKLADQuery &q, const QString &name)
{
    TKLField *f = q.FindField(name);
    return f ? f->AsString() : QString();
}

// The folder with one trailing separator.
QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString programFolder()
{
    return QFileInfo(ProgramFilePath()).absolutePath();
}

// The configured folder without trailing blanks and separators, trimmed.
QString configuredReportFolder()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    QString folder = sys ? sys->ReportPath : QString();
    while (!folder.isEmpty() && (folder.endsWith(u' ') || folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return Trim(folder);
}

// A folder test that never fails: an unreachable or failing probe means "not there".
bool reachable(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    try {
        return NetDirectoryExists(folder, 2000);
    } catch (const std::exception &) {
        return false;
    }
}

void fillCategoryImages(const QString &sql, TKLCategoryImageList &images)
{
    images.clear();
    auto q = KLDBOpenSQL(sql);
    if (!q->Active())
        return;
    for (; !q->Eof(); q->Next()) {
        TKLField &color = q->Fields(1);
        // Colours are stored as signed 32-bit numbers (system colours are negative).
        const TColor c = color.IsNull() ? 0 : TColor(quint32(color.AsInteger()));
        images.append(KLCategoryImageOf(q->Fields(0).AsString(), c));
    }
}

} // namespace

bool KLReadContactEmails(TKLADConnection *adc)
{
    if (!KLCachesIfExist())
        return false;
    auto q = KLDBOpenSQL(QStringLiteral("select contact_nr, client_nr, email1, email2 from contacts where active = 1 "
                                        "and storniert is null and ((email1 is not null and email1 <> '') or "
                                        "(email2 is not null and email2 <> '')) order by email1, email2"),
                         true, adc);
    QHash<QString, TKLContactEmailsRec> emails;
    if (q->Active()) {
        for (; !q->Eof(); q->Next()) {
            TKLContactEmailsRec rec;
            rec.contact_nr = textOf(*q, QStringLiteral("contact_nr"));
            rec.client_nr = textOf(*q, QStringLiteral("client_nr"));
            // Both addresses lead to the record of the first one.
            rec.email = textOf(*q, QStringLiteral("email1"));
            const QString email2 = textOf(*q, QStringLiteral("email2"));
            if (!rec.email.isEmpty())
                emails.insert(rec.email, rec);
            if (!email2.isEmpty())
                emails.insert(email2, rec);
        }
    }
    return KLWriteLookupCaches([&](TKLCaches &caches) { caches.ContactEmails = std::move(emails); });
}

bool KLReadWorkgroupCache(TKLADConnection *adc)
{
    if (!KLCachesIfExist() || !IsWorkgroupModeActive())
        return false;
    auto q = KLDBOpenSQL(
        QStringLiteral("select workgroup_nr, groupname from workgroups where storniert is null order by groupname"),
        true, adc);
    QHash<QString, QString> names;
    if (q->Active()) {
        for (; !q->Eof(); q->Next())
            names.insert(q->Fields(0).AsString(), q->Fields(1).AsString());
    }
    return KLWriteLookupCaches([&](TKLCaches &caches) { caches.WorkgroupNames = std::move(names); });
}

KL_DEFINE_SLOT(KLPricetablesReader)

bool KLReadPricetables(TKLADConnection *adc)
{
    std::shared_ptr<TKLPricetables> pricetables;
    KLReadLookupCaches([&](const TKLCaches &caches) { pricetables = caches.Pricetables; });
    const TKLPricetablesReader reader = KLPricetablesReader().get();
    if (!pricetables || !reader)
        return false;
    return reader(*pricetables, adc);
}

bool KLReadReportTemplates(const QString &folder)
{
    if (!KLCachesIfExist())
        return false;
    const QString from = folder.isEmpty() ? GetReportPath() : folder;
    QStringList files;
    FindFilesRecursive(from, QStringLiteral("*.klr"), QString(), false, 0, files);
    QMap<int, QString> templates;
    for (const QString &file : files)
        templates.insert(int(templates.size()), QFileInfo(file).completeBaseName());
    return KLWriteLookupCaches([&](TKLCaches &caches) { caches.ReportTemplates = std::move(templates); });
}

QString GetReportPath()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    QString folder = configuredReportFolder();
    if ((sys && sys->ReportPathNotFound) || !reachable(folder)) {
        const QString program = programFolder();
        folder = QDir(program).filePath(QStringLiteral("Reports"));
        if (!FolderExists(folder)) {
            folder = GetAppDocumentsDir();
            if (folder.isEmpty() || !FolderExists(folder))
                folder = program;
        }
    }
    return folder.isEmpty() ? folder : withSeparator(folder);
}

void KLFillTodoCategoryImages(TKLCategoryImageList &images)
{
    fillCategoryImages(QStringLiteral("select todocategory_nr, color from todocategory where storniert is null and "
                                      "active = 1 order by categoryname"),
                       images);
}

void KLFillNoteCategoryImages(TKLCategoryImageList &images)
{
    fillCategoryImages(QStringLiteral("select notecategory_nr, color from notecategory where storniert is null and "
                                      "(active = 1 or active is null) order by categoryname"),
                       images);
}

void KLFillItemCategoryImages(TKLCategoryImageList &images)
{
    fillCategoryImages(QStringLiteral("select itemcategory_nr, color from itemcategory where storniert is null "
                                      "order by itemcategoryname"),
                       images);
}

} // namespace kl
