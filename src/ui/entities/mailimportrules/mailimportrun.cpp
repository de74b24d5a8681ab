#include "mailimportrun.h"

#include "maillistfilter.h"

#include "documentstore.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "internet.h"
#include "kl_datetime.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "projectguards.h"
#include "sysconfiguration.h"
#include "tasksfrom.h"
#include "sysinfo.h"
#include "textformat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace kl {

namespace {

constexpr int kLedgerKeyWidth = 250;
constexpr int kFileNamePart = 40;
constexpr int kSubjectWidth = 128;

QString noneKey()
{
    return kNoneGuid.toString();
}

QString orNone(const QString &key)
{
    return IsGUIDSet(key) ? key : QString();
}

QString mailName(const TKLMailInfo &mail)
{
    return mail.subject.isEmpty() ? QStringLiteral("(ohne Betreff, %1)").arg(mail.id) : mail.subject;
}

// Who the mail goes to: client, project and task.
struct TLinks {
    QString client_nr, project_nr, todo_nr;
    bool empty() const { return client_nr.isEmpty() && project_nr.isEmpty() && todo_nr.isEmpty(); }
};

TLinks linksOf(const TKLMailInfo &mail, const TKLMailImportOptions &options)
{
    TLinks links;
    const QString chosen = orNone(options.project_nr);
    if (options.importType == klolitTodo) {
        links.project_nr = options.assignMode == klolamAutomaticProject
                               ? KLMailImportProjectOfNumber(KLExtractProjectNumber(mail.subject))
                               : chosen;
        return links;
    }
    switch (options.assignMode) {
    case klolamProject:
        links.project_nr = chosen;
        links.todo_nr = orNone(options.todo_nr);
        break;
    case klolamAutomaticProject:
        links.project_nr = KLMailImportProjectOfNumber(KLExtractProjectNumber(mail.subject));
        break;
    default:
        links.client_nr = KLMailImportClientOfAddress(mail.senderAddress);
        break;
    }
    return links;
}

TKLDocumentType documentTypeOf(TKLMailImportTarget target)
{
    switch (target) {
    case TKLMailImportTarget::ServerLink: return dtLinkServer;
    case TKLMailImportTarget::ProjectHierarchy: return dtLinkServerHierarchic;
    default: return dtDatabaseReadOnly;
    }
}

// The folder a server target copies the file into; empty for the database.
QString storeFolderOf(TKLMailImportTarget target, const TLinks &links)
{
    const TSysConfiguration *system = KLSysConfiguration();
    if (target == TKLMailImportTarget::ServerLink)
        return system && !StripTrailingSlashes(system->DMSServerPath).isEmpty()
                   ? StripTrailingSlashes(system->DMSServerPath) + u'/'
                   : QString();
    if (target == TKLMailImportTarget::ProjectHierarchy)
        return BuildDocumentFolderPath(QString(), links.client_nr, links.project_nr, links.todo_nr);
    return QString();
}

// A name that is not taken in the folder ("Name_email.eml", "Name (2)_email.eml", ...).
QString unusedName(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !QFileInfo::exists(folder + name))
        return name;
    const QString stem = name.chopped(int(qstrlen("_email.eml")));
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)_email.eml").arg(stem).arg(n);
        if (!QFileInfo::exists(folder + candidate))
            return candidate;
    }
}

// The ledger row of the mail for the kind: its key and target.
struct TLedgerRow {
    QString mailimport_nr, target_nr;
};

TLedgerRow ledgerRow(const QString &key, int kind)
{
    TLedgerRow row;
    auto q = KLDBOpenSQLParams(QStringLiteral("select mailimport_nr, target_nr from mailimports where mailkey = :k and "
                                              "targetkind = :t order by date_created"),
                               {{QStringLiteral("k"), key}, {QStringLiteral("t"), kind}}, false, nullptr);
    if (q && !q->Eof()) {
        row.mailimport_nr = q->Fields(0).AsString();
        row.target_nr = q->Fields(1).AsString();
    }
    return row;
}

bool writeLedger(TKLADConnection *adc, const TLedgerRow &found, const QString &key, int kind, const QString &target,
                 const TKLMailImportOptions &options)
{
    if (!found.mailimport_nr.isEmpty())
        return KLModelExec(adc,
                           QStringLiteral("update mailimports set target_nr = ?, mailsource = ?, mailfolder = ?, "
                                          "lastchange = :utcnow where mailimport_nr = ?"),
                           {target, options.sourceName.left(200), options.folder.left(kLedgerKeyWidth),
                            found.mailimport_nr});
    return KLModelExec(adc,
                       QStringLiteral("insert into mailimports (mailimport_nr, mailkey, mailsource, mailfolder, "
                                      "targetkind, target_nr, date_created, creator_nr, lastchange) values "
                                      "(?, ?, ?, ?, ?, ?, :now, ?, :utcnow)"),
                       {NewGuidString(), key, options.sourceName.left(200), options.folder.left(kLedgerKeyWidth), kind,
                        target, KLModelCreatorNr()});
}

// One mail's import, inside its transaction.
class TMailImport {
public:
    TMailImport(const TKLMailInfo &mail, const QByteArray &raw, const TKLMailImportOptions &options,
                const TLinks &links)
        : m_mail(mail), m_raw(raw), m_options(options), m_links(links)
    {
    }
    ~TMailImport()
    {
        // A file copied into a store for a mail whose rows were rolled back.
        if (!m_committed && !m_storedCopy.isEmpty())
            QFile::remove(m_storedCopy);
    }

    // True when imported; *changed tells whether it was there before.
    bool run(bool &changed, QString &target, QString &problem)
    {
        const QString key = KLMailImportKey(m_mail, m_raw);
        const int kind = m_options.importType == klolitTodo ? KLMailImportTargetTask : KLMailImportTargetDocument;
        const TLedgerRow found = ledgerRow(key, kind);
        bool ok = false;
        const bool committed = KLModelInTransaction([&](TKLADConnection *adc) {
            ok = kind == KLMailImportTargetTask ? importTask(found, changed, target, problem)
                                                : importDocument(found, changed, target, problem);
            return ok && writeLedger(adc, found, key, kind, target, m_options);
        });
        m_committed = committed && ok;
        if (!m_committed && problem.isEmpty())
            problem = QStringLiteral("Die E-Mail \"%1\" konnte nicht gespeichert werden.").arg(mailName(m_mail));
        return m_committed;
    }

private:
    bool importTask(const TLedgerRow &found, bool &changed, QString &target, QString &problem)
    {
        const QString key = IsGUIDSet(found.target_nr) && KLIsGuidKeyText(found.target_nr) ? found.target_nr
                                                                                            : NewGuidString();
        TKLObjectTaskDB task(KLDBMainConnection());
        changed = task.ReadFromDB(key) == KLObjResultOk;
        TKLTaskData &r = task.fields;
        if (changed) {
            r.canceled = 0;
            r.canceledby_nr.clear();
        } else {
            task.Clear();
            r.todo_nr = key;
            r.creator_nr = KLModelCreatorNr();
            r.user_nr = r.creator_nr;
            r.project_nr = m_links.project_nr.isEmpty() ? noneKey() : m_links.project_nr;
            r.todocategory_nr = noneKey();
            r.datecreated = m_mail.received.isValid() ? TDateTime::fromQDateTime(m_mail.received.toLocalTime()) : Now();
        }
        // The write numbers a task without a number and stamps the change.
        r.subject = m_mail.subject.left(kSubjectWidth);
        r.priority = KLMailImportPriority(m_mail.importance);
        if (task.WriteToDB(true) != KLObjResultOk)
            return false;
        target = key;
        return changed || storeFile(QString(), m_links.project_nr, key, problem);
    }

    bool importDocument(const TLedgerRow &found, bool &changed, QString &target, QString &problem)
    {
        const bool live = IsGUIDSet(found.target_nr) && KLIsGuidKeyText(found.target_nr) &&
                          KLModelFirstNumber(nullptr,
                                             QStringLiteral("select count(*) from documents where document_nr = :d "
                                                            "and storniert is null"),
                                             {{QStringLiteral("d"), found.target_nr}}) > 0;
        changed = live;
        if (live) {
            target = found.target_nr;
            LinkDocument(target, m_links.client_nr, m_links.project_nr, m_links.todo_nr);
            return true;
        }
        if (!storeFile(m_links.client_nr, m_links.project_nr, m_links.todo_nr, problem))
            return false;
        target = m_document_nr;
        return true;
    }

    // The raw message as a file of the document store, linked to the keys.
    bool storeFile(const QString &client_nr, const QString &project_nr, const QString &todo_nr, QString &problem)
    {
        QTemporaryDir dir(GetTempDir() + QStringLiteral("/klmail-XXXXXX"));
        if (!dir.isValid()) {
            problem = QStringLiteral("Kein Ordner für temporäre Dateien verfügbar.");
            return false;
        }
        const TLinks links{client_nr, project_nr, todo_nr};
        const QString folder = storeFolderOf(m_options.target, links);
        const QString name = unusedName(folder, KLMailImportFileName(m_mail.subject));
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_raw) != m_raw.size()) {
            problem = QStringLiteral("Die E-Mail \"%1\" kann nicht zwischengespeichert werden.").arg(mailName(m_mail));
            return false;
        }
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.close();
        if (m_mail.received.isValid() && file.open(QIODevice::ReadWrite)) {
            file.setFileTime(m_mail.received, QFileDevice::FileModificationTime);
            file.close();
        }
        const TKLDocumentType type = documentTypeOf(m_options.target);
        if (type != dtDatabaseReadOnly && !folder.isEmpty() && !QFileInfo::exists(folder + name))
            m_storedCopy = folder + name;
        m_document_nr = AddDocumentFromFile(path, m_mail.subject, client_nr, project_nr, todo_nr,
                                            QString::fromUtf16(KLDocumentFolderEmails), QString(), type);
        return !m_document_nr.isEmpty();
    }

    const TKLMailInfo &m_mail;
    const QByteArray &m_raw;
    const TKLMailImportOptions &m_options;
    const TLinks m_links;
    QString m_document_nr;
    QString m_storedCopy;
    bool m_committed = false;
};

} // namespace

QString KLMailImportKey(const TKLMailInfo &mail, const QByteArray &raw)
{
    const QString id = mail.messageId.trimmed();
    if (!id.isEmpty() && id.size() <= kLedgerKeyWidth)
        return id;
    const QByteArray hashed = id.isEmpty() ? raw : id.toUtf8();
    return QStringLiteral("sha256:") +
           QString::fromLatin1(QCryptographicHash::hash(hashed, QCryptographicHash::Sha256).toHex());
}

QString KLMailImportFileName(const QString &subject)
{
    QString name;
    for (const QChar c : subject)
        name += c.category() == QChar::Other_Control || c.isNull() ? QChar(u' ') : c;
    // Separators, points and the other characters a name may not hold become "_".
    name = SafeFileName(name.simplified(), false, true).left(kFileNamePart);
    while (!name.isEmpty() && (name.front() == u'_' || name.front() == u' '))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'_' || name.back() == u' '))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("E-Mail");
    return name + QStringLiteral("_email.eml");
}

int KLMailImportPriority(int importance)
{
    switch (importance) {
    case 0: return 4;
    case 2: return 2;
    default: return 3;
    }
}

TKLMailImportTargetState KLMailImportTargetStateOf(const QString &folder)
{
    TKLMailImportTargetState state;
    state.enabled = !StripTrailingSlashes(folder).isEmpty() && NetDirectoryExists(folder, kDocumentFolderProbeMs) &&
                    !IsDirectoryReadOnly(folder);
    if (!state.enabled)
        state.message = QStringLiteral("ungültiger Serverpfad für zentrale Ablage") +
                        QStringLiteral(": %1").arg(StripTrailingSlashes(folder).isEmpty()
                                                       ? QStringLiteral("(nicht eingestellt)")
                                                       : folder);
    return state;
}

QString KLMailImportProjectOfNumber(const QString &number)
{
    if (number.trimmed().isEmpty())
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select project_nr from projects where projectnumber = :n and storniert is "
                                            "null order by date_created"),
                             {{QStringLiteral("n"), number.trimmed()}});
}

QString KLMailImportClientOfAddress(const QString &address)
{
    if (address.trimmed().isEmpty())
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select client_nr from contacts where (email1 = :a or email2 = :a) and "
                                            "active = 1 and storniert is null order by date_created"),
                             {{QStringLiteral("a"), address.trimmed()}});
}

QString KLMailImportDoneText(int created, int changed)
{
    return QStringLiteral("Die Nachrichten wurden importiert.\r\rNeu: %1\rGeändert: %2").arg(created).arg(changed);
}

TKLMailImportResult KLImportMails(TKLMailSource &source, const QList<TKLMailInfo> &mails,
                                  const TKLMailImportOptions &options,
                                  const std::function<bool(int number, int count, const TKLMailInfo &mail)> &progress)
{
    TKLMailImportResult result;
    if (!KLModelKeysUsable({options.project_nr, options.todo_nr}))
        return result;
    // A chosen project must take new tasks before any mail is read.
    if (options.importType == klolitTodo && options.assignMode != klolamAutomaticProject &&
        !CanAddTaskToProject(nullptr, orNone(options.project_nr), true)) {
        result.refused = true;
        return result;
    }
    // A store folder that does not answer or cannot be written is named once,
    // before any transaction opens (nothing is shown while one is open).
    if (options.target != TKLMailImportTarget::Database) {
        const TSysConfiguration *system = KLSysConfiguration();
        const QString root = !system ? QString()
                             : options.target == TKLMailImportTarget::ServerLink ? system->DMSServerPath
                                                                                  : system->DMSServerPathHierarchie;
        if (const TKLMailImportTargetState state = KLMailImportTargetStateOf(root); !state.enabled) {
            result.problems << state.message;
            return result;
        }
    }
    const int count = int(mails.size());
    for (int i = 0; i < count; ++i) {
        const TKLMailInfo &mail = mails[i];
        if (progress && !progress(i + 1, count, mail)) {
            result.stopped = true;
            break;
        }
        // Too big for the store: named, not imported.
        const auto tooBig = [&](qint64 size) {
            if (size <= KLMailImportMaxBytes)
                return false;
            result.problems << QStringLiteral("Die E-Mail \"%1\" ist mit %2 größer als %3 und wird nicht importiert.")
                                   .arg(mailName(mail), FormatByteSize(size), FormatByteSize(KLMailImportMaxBytes));
            return true;
        };
        if (tooBig(mail.size))
            continue;
        const TLinks links = linksOf(mail, options);
        if (options.importType == klolitDocument && links.empty())
            continue; // no client, project or task: counted nowhere
        if (options.importType == klolitTodo && options.assignMode == klolamAutomaticProject &&
            !CanAddTaskToProject(nullptr, links.project_nr, false)) {
            result.problems << QStringLiteral("Die E-Mail \"%1\" gehört zu einem abgeschlossenen oder abgerechneten "
                                              "Projekt und wird nicht importiert.")
                                   .arg(mailName(mail));
            continue;
        }
        QByteArray raw;
        QString error;
        if (!source.raw(options.folder, mail.id, raw, error)) {
            result.problems << QStringLiteral("Die E-Mail \"%1\" kann nicht gelesen werden: %2").arg(mailName(mail), error);
            continue;
        }
        if (tooBig(raw.size()))
            continue;
        bool changed = false;
        QString target, problem;
        TMailImport import(mail, raw, options, links);
        if (!import.run(changed, target, problem)) {
            result.problems << problem;
            continue;
        }
        ++(changed ? result.changed : result.created);
        result.targets << target;
        KLItemChanged(options.importType == klolitTodo ? klitTodo : klitDocument, changed ? klicsUpdateAndKeepSelection : klicsNew,
                      target);
    }
    return result;
}

} // namespace kl
