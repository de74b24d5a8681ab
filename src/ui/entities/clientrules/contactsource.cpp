// The contact import: the vCard source, the list and the import of entries.

#include "contactsource.h"

#include "clientimportshared.h"
#include "clientrecords.h"
#include "csvfieldrules.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_fileio.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_vcard.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentity.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "rights.h"
#include "tokens.h"
#include "users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kl {

namespace {

// Turns vCard files into rows for a selection list and writes the chosen contacts into the
// database as clients with a contact row each. The source's read fixes an ordered list of file
// paths, and later calls address an entry by its position in that list, starting at 1. The list
// function takes the period and search text, reads the entries one by one and keeps each position
// in the contact. The import uses that position to write a new customer number back into the same
// card, so the source must not be read again between listing and importing. The outermost function
// adds the question and the messages around the import.
const QString kContactImportCaption = QStringLiteral("Kundenimport");
const QString kContactImportAskKey = QStringLiteral("{60C6B6CA-48C1-49F1-BC8A-3D4D2A466899}");
const QString kContactSourceSection = QStringLiteral("Import");
const QString kContactSourceKey = QStringLiteral("ContactSourcePath");

// A card's creation time; a card without REV counts as created in the far
// future, so an upper bound leaves it out and a lower one keeps it.
constexpr double kContactNeverCreated = 936144.0;   // 4501-01-01

// Day value 0 stands for "no creation time" here, and the callers test for it before they format,
// filter or store the time.
TDateTime vcardCreated(const TKLVCard &card)
{
    return card.revision.isValid() ? TDateTime::fromQDateTime(card.revision) : TDateTime(0);
}

// The first number of the card with all of the types and none of `without`.
QString vcardPhone(const TKLVCard &card, std::initializer_list<const char *> with,
                   std::initializer_list<const char *> without = {})
{
    // An empty list of types puts no condition on the number: all_of and none_of are both true for
    // an empty range. So {} with {"FAX", "CELL", "WORK"} takes the first number that is none of
    // these three.
    for (const TKLVCardPhone &p : card.typedPhones) {
        const bool all = std::all_of(with.begin(), with.end(), [&](const char *t) { return p.is(t); });
        const bool none = std::none_of(without.begin(), without.end(), [&](const char *t) { return p.is(t); });
        if (all && none)
            return p.number;
    }
    return QString();
}

// Maps a card to the flat contact of the import. Missing e-mails or addresses need no check,
// because QList::value gives a default-constructed element for a position outside the list.
TKLContact contactOfCard(const TKLVCard &card)
{
    TKLContact c;
    c.Firstname = card.givenName;
    c.Lastname = card.familyName;
    c.CompanyName = card.organisation;
    c.JobTitle = card.jobTitle;
    c.Department = card.department;
    c.CustomerID = card.customerId;
    c.Title = card.honorific;
    c.created = vcardCreated(card);
    c.CreationTime = c.created.days() != 0.0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), c.created) : QString();
    c.Phone1 = vcardPhone(card, {"WORK"}, {"FAX", "CELL"});
    // A number marked as preferred wins here even if it is a mobile or work number, so Phone2 can
    // repeat Mobile or Phone1. Only without one does the first number that is neither fax, mobile
    // nor work count.
    c.Phone2 = vcardPhone(card, {"PREF"}, {"FAX"});
    if (c.Phone2.isEmpty())
        c.Phone2 = vcardPhone(card, {}, {"FAX", "CELL", "WORK"});
    c.Mobile = vcardPhone(card, {"CELL"});
    // A work fax goes before any other fax, whatever their order in the card.
    c.Fax = vcardPhone(card, {"FAX", "WORK"});
    if (c.Fax.isEmpty())
        c.Fax = vcardPhone(card, {"FAX"});
    c.Website = card.url;
    c.Email1 = card.emails.value(0);
    c.Email2 = card.emails.value(1);
    const TKLVCardAddress address = card.addresses.value(0);
    c.Street = address.street;
    c.City = address.locality;
    c.Country = address.nation;
    c.ZIP = address.postalCode;
    return c;
}

// Gives "Lastname, Firstname" if both are filled. Otherwise one of them is empty, and joining them
// gives the other without a stray comma.
QString contactImportRowCaption(const TKLContact &c)
{
    if (!c.Lastname.isEmpty() && !c.Firstname.isEmpty())
        return c.Lastname + QStringLiteral(", ") + c.Firstname;
    return c.Lastname + c.Firstname;
}

} // namespace

// ---- the vCard source

TKLVCardContactSource::TKLVCardContactSource(QString path) : m_path(std::move(path)) {}

// Shows the last folder and the name: ".../Karten/a.vcf" becomes "Karten » a.vcf".
QString TKLVCardContactSource::caption() const
{
    const QFileInfo info(m_path);
    return info.absoluteDir().dirName() + QStringLiteral(" » ") + info.fileName();
}

// Builds the list of positions for item and setCustomerId. The lower bound is inclusive, the upper
// one exclusive, and a bound of 0 is open. The old list is dropped first, so after a failed read
// no position is valid.
bool TKLVCardContactSource::read(TDateTime from, TDateTime before, QString &error)
{
    m_files.clear();
    const QFileInfo info(m_path);
    QStringList files;
    if (info.isDir()) {
        const QDir dir(m_path);
        // Takes only files directly in the folder; subfolders are not searched.
        for (const QString &name : dir.entryList({QStringLiteral("*.vcf"), QStringLiteral("*.VCF")}, QDir::Files,
                                                 QDir::Name))
            files << dir.filePath(name);
        files.removeDuplicates();
    } else if (info.isFile() && info.isReadable()) {
        files << m_path;
    } else {
        error = KLContactSourceUnreachableText(m_path);
        return false;
    }
    // Newest first; a file that cannot be parsed sorts last and fails when its entry is read.
    QList<QPair<double, QString>> dated;
    for (const QString &f : std::as_const(files)) {
        TKLVCard card;
        // Stays -1 for a file that cannot be parsed. Such a file skips the date check as well, so
        // it stays in the list under any period and its error becomes visible.
        double created = -1.0;
        if (KLReadVCardFile(f, card)) {
            created = vcardCreated(card).days();
            // The replacement date serves the bounds only. For sorting the value stays 0, which
            // puts cards without a time behind the dated ones, though the filter treats them as
            // the latest.
            const double at = created == 0.0 ? kContactNeverCreated : created;
            if ((from.days() != 0.0 && at < from.days()) || (before.days() != 0.0 && at >= before.days()))
                continue;
        }
        dated << qMakePair(created, f);
    }
    // The stable sort keeps the name order of the folder listing among cards with the same time.
    std::stable_sort(dated.begin(), dated.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &d : std::as_const(dated))
        m_files << d.second;
    return true;
}

// Reads the file again on each call, so the contact shows the card as it is on disk now. The
// contact is emptied first and is filled only when the result is Ok.
TKLContactRead TKLVCardContactSource::item(int index, TKLContact &contact, QString &error)
{
    contact = TKLContact();
    if (index < 1 || index > m_files.size()) {
        error = QStringLiteral("Kein Eintrag an Position %1.").arg(index);
        return TKLContactRead::Failed;
    }
    const QString &file = m_files.at(index - 1);
    TKLVCard card;
    QString why;
    if (!KLReadVCardFile(file, card, &why)) {
        error = QStringLiteral("Fehler beim Einlesen der Datei: %1\r\n\r\n%2").arg(QFileInfo(file).fileName(), why);
        return TKLContactRead::Failed;
    }
    // Not an error: no text is set, and the list leaves such a card out silently.
    if (card.familyName.trimmed().isEmpty())
        return TKLContactRead::NoLastName;
    contact = contactOfCard(card);
    // Remembers the position, through which the import finds the file again when it writes the
    // customer number back.
    contact.IndexToOutlookItem = index;
    return TKLContactRead::Ok;
}

// Rewrites the one file behind the position. The changed card is built completely in memory before
// the file is replaced, so a card that cannot be changed leaves the file untouched. The list of
// positions is not altered, so the other positions stay valid.
bool TKLVCardContactSource::setCustomerId(int index, const QString &customerId, QString &error)
{
    if (index < 1 || index > m_files.size()) {
        error = QStringLiteral("Kein Eintrag an Position %1.").arg(index);
        return false;
    }
    const QString &file = m_files.at(index - 1);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), f.errorString());
        return false;
    }
    QByteArray changed;
    QString why;
    if (!KLVCardWithCustomerId(f.readAll(), customerId, changed, &why)) {
        error = QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), why);
        return false;
    }
    // The file is closed before it is replaced, since Windows can refuse to replace a file that is
    // still open.
    f.close();
    // Returns the error text; an empty text means success.
    why = ReplaceFileKeepingAttributes(file, changed, 0600);
    if (!why.isEmpty()) {
        error = QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), why);
        return false;
    }
    return true;
}

QString KLContactSourcePath()
{
    return KLReadUserParam(kContactSourceSection, kContactSourceKey, TVariant(QString())).toString();
}

void KLSetContactSourcePath(const QString &path)
{
    KLWriteUserParam(kContactSourceSection, kContactSourceKey, TVariant(path));
}

// Gives null both when no path is set and when the path no longer exists; the text function below
// tells these two cases apart by the path.
std::unique_ptr<IContactSource> KLConfiguredContactSource()
{
    const QString path = KLContactSourcePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    return std::make_unique<TKLVCardContactSource>(path);
}

QString KLContactSourceUnreachableText(const QString &path)
{
    QString text = QStringLiteral("Die Kontaktquelle ist nicht erreichbar.\r\r");
    if (path.isEmpty())
        return text + QStringLiteral("Es ist kein Kontaktordner eingestellt. Bitte wählen Sie einen Ordner mit "
                                     "vCard-Dateien (.vcf) oder eine vCard-Datei.");
    return text + QStringLiteral("Der Ordner oder die Datei \"%1\" existiert nicht oder kann nicht gelesen werden.")
                      .arg(path);
}

// ---- the list

void KLContactImportBounds(const TKLContactImportFilter &filter, TDateTime today, TDateTime &from, TDateTime &before)
{
    TDateTime first = filter.from;
    TDateTime last = filter.till;
    // Only a user-defined range takes the filter's own dates as they stand; for the other ranges
    // the dates are worked out from today.
    if (filter.range != klfdDateUserdefined)
        GetDateRangeFromFilterDate(filter.range, first, last, today);
    from = first.days() != 0.0 ? DateOf(first) : TDateTime(0);
    // The last day counts in full, so the exclusive bound is the start of the day after. With a
    // till of 3 May 14:00 the bound is 4 May 00:00, and a card of 3 May 23:59 is still listed.
    before = last.days() != 0.0 ? TDateTime(DateOf(last) + 1.0) : TDateTime(0);
}

// The list's read flag stays unset only if the source as a whole could not be read. A single entry
// that fails is noted in itemErrors and the loop goes on.
TKLContactImportList KLReadContactImportList(IContactSource &source, const TKLContactImportFilter &filter,
                                             TDateTime today)
{
    TKLContactImportList list;
    TDateTime from = 0;
    TDateTime before = 0;
    KLContactImportBounds(filter, today, from, before);
    if (!source.read(from, before, list.error))
        return list;
    list.read = true;
    const QString text = filter.text.trimmed();
    for (int i = 1; i <= source.count(); ++i) {
        TKLContactImportRow row;
        QString error;
        const TKLContactRead how = source.item(i, row.contact, error);
        // Checked before the search text, so a search never hides an entry that could not be read.
        if (how == TKLContactRead::Failed) {
            list.itemErrors << error;
            continue;
        }
        if (how == TKLContactRead::NoLastName)
            continue;
        const TKLContact &c = row.contact;
        // The stars on both sides make the text match anywhere in the field: "mus" becomes
        // "*mus*". One hit in company, first name or last name is enough.
        const QString pattern = u'*' + text + u'*';
        if (!text.isEmpty() && !MatchWildcardStr(c.CompanyName, pattern) && !MatchWildcardStr(c.Firstname, pattern)
            && !MatchWildcardStr(c.Lastname, pattern))
            continue;
        row.caption = contactImportRowCaption(c);
        // The phone column shows Phone2 and falls back to Phone1 if that is empty.
        row.columns = {c.CreationTime, c.CompanyName, c.CustomerID, c.City, c.Phone2.isEmpty() ? c.Phone1 : c.Phone2,
                       c.Email1};
        list.rows << row;
    }
    return list;
}

QString KLContactImportListCaption(int count)
{
    return QStringLiteral("Kontakte (%1)").arg(count);
}

// ---- the import

QString KLContactImportClientName(const TKLContact &c)
{
    // The company goes before the person. A company of blanks counts as empty, so " " with
    // "Muster" and "Eva" gives "Muster, Eva".
    if (!c.CompanyName.trimmed().isEmpty())
        return c.CompanyName.trimmed();
    TKLContact trimmed;
    trimmed.Firstname = c.Firstname.trimmed();
    trimmed.Lastname = c.Lastname.trimmed();
    return contactImportRowCaption(trimmed);
}

// Decides whether the import writes a contact row besides the client. Names alone are not enough,
// and Phone2 and Email2 do not count; the import does not store those two either.
bool KLContactImportHasContactData(const TKLContact &c)
{
    for (const QString *v : {&c.Street, &c.Country, &c.City, &c.ZIP, &c.Email1, &c.Phone1, &c.Fax, &c.Website,
                             &c.Mobile})
        if (!v->trimmed().isEmpty())
            return true;
    return false;
}

// Imports each contact in its own transaction, so one failing entry does not stop the rest. The
// ran flag separates a refusal before the first entry, with its reason in error, from a run whose
// failures are listed per entry.
TKLContactImportResult KLImportContacts(IContactSource &source, const QList<TKLContact> &contacts, bool writeBack,
                                        const TKLContactImportProgress &progress)
{
    TKLContactImportResult result;
    if (!KLHasRight(QString::fromUtf16(KLClientImportRightImport))) {
        result.error = QStringLiteral("Sie haben keine Berechtigung, Daten zu importieren.");
        return result;
    }
    TKLADConnection *adc = KLDBMainConnection();
    // Without a connection the result carries no error text, and the caller then shows no message.
    if (!adc)
        return result;
    // Both indexes are loaded once and answer every lookup in the loop. They must therefore be
    // updated after each commit, or later entries would be matched against an old state.
    TKLImportClientIndex clients;
    TKLImportContactIndex imported;
    QHash<QString, int> clientWidths;
    QHash<QString, int> contactWidths;
    try {
        clients.load(*adc);
        imported.load(*adc);
        clientWidths = KLImportColumnWidths(*adc, QStringLiteral("clients"));
        contactWidths = KLImportColumnWidths(*adc, QStringLiteral("contacts"));
    } catch (const std::exception &e) {
        result.error = KLImportFailureText(e);
        return result;
    }
    result.ran = true;
    const TKLImportRights rights = TKLImportRights::current();
    int next = clients.nextNumber();
    // Declared outside the try because the index update after it needs to know what the
    // transaction did.
    QStringList cancelled;
    QString contactNr;
    const int total = int(contacts.size());
    for (int i = 0; i < total; ++i) {
        const TKLContact &c = contacts.at(i);
        const QString name = KLContactImportClientName(c);
        // Asked before the entry is touched. Stopping keeps the entries already committed, and the
        // run still counts as done.
        if (progress && !progress(i, total, name)) {
            result.cancelled = true;
            break;
        }
        const QString reference = c.CustomerID.trimmed();
        // With a customer number only the reference matches, never the name.
        const TKLImportClient *match = reference.isEmpty() ? clients.byName(name) : clients.byReference(reference, true);
        // A copy, so the new name does not reach the index before the commit.
        TKLImportClient client = match ? *match : TKLImportClient();
        try {
            // Inside the try, so an exception from here fails this entry alone. A null match
            // stands for a client to be created.
            rights.check(match);
            if (!match) {
                client.client_nr = NewGuidString().toUpper();
                client.clientId = clients.freeNumberFrom(next);
                // A client without a customer number gets its own number as reference: number 1005
                // gives "1005".
                client.reference = reference.isEmpty() ? QString::number(client.clientId) : reference;
            }
            client.name = name;
            // Left over from the entry before, these would make the index update below act on the
            // wrong contacts.
            cancelled.clear();
            contactNr.clear();
            // Client, cancelled contacts and new contact belong together, hence one commit after
            // all of them.
            TKLTransaction txn(*adc, TKLTransactionBegin::Write);
            const QVariant nameValue = KLImportTextValue(clientWidths, QStringLiteral("clientname"), name);
            if (match) {
                // A known client changes only in name and time of change; its number and reference
                // stay.
                KLDBExecSQLParamsAdc(adc,
                                     QStringLiteral("update clients set clientname = ?, lastchange = :utcnow where "
                                                    "client_nr = ?"),
                                     {nameValue, client.client_nr});
                // The contacts of earlier imports are cancelled before the new one is written, so
                // importing a card again replaces its contact instead of adding a second one.
                cancelled = imported.importedOf(client.client_nr);
                if (!cancelled.isEmpty())
                    KLCancelImportedContacts(*adc, client.client_nr, cancelled);
            } else {
                // A card without a creation time makes the client start today at midnight.
                const QVariant created = QVariant((c.created.days() != 0.0 ? c.created : DateOf(Today())).toQDateTime());
                KLDBExecSQLParamsAdc(
                    adc,
                    QStringLiteral("insert into clients (client_nr, clientid, clientreference, clientname, "
                                   "date_created, active, relationstate, creator_nr, created_workgroup_nr, "
                                   "lastchange) values (?, ?, ?, ?, ?, 1, 1, ?, ?, :utcnow)"),
                    {client.client_nr, client.clientId,
                     KLImportTextValue(clientWidths, QStringLiteral("clientreference"), client.reference), nameValue,
                     created, rights.creatorNr, rights.workgroupNr});
            }
            if (KLContactImportHasContactData(c)) {
                // Each column name stands twice below, as the target and for looking up the column
                // width; the two must agree.
                const auto text = [&](const char *column, const QString &value) {
                    return KLImportTextValue(contactWidths, QString::fromLatin1(column), value.trimmed());
                };
                contactNr = KLImportWriteContact(*adc, contactWidths, client.client_nr, QString(),
                                     {{QStringLiteral("name"), text("name", c.Lastname)},
                                      {QStringLiteral("firstname"), text("firstname", c.Firstname)},
                                      {QStringLiteral("phone1"), text("phone1", c.Phone1)},
                                      {QStringLiteral("fax"), text("fax", c.Fax)},
                                      {QStringLiteral("email1"), text("email1", c.Email1)},
                                      {QStringLiteral("mobile"), text("mobile", c.Mobile)},
                                      {QStringLiteral("address1"), text("address1", c.Street)},
                                      {QStringLiteral("city"), text("city", c.City)},
                                      {QStringLiteral("country"), text("country", c.Country)},
                                      {QStringLiteral("zip"), text("zip", c.ZIP)},
                                      {QStringLiteral("website"), text("website", c.Website)},
                                      {QStringLiteral("salutation"), QVariant(CsvImportSalutation(c.Title.trimmed()))}});
            }
            txn.commit();
        } catch (const std::exception &e) {
            result.failures << QStringLiteral("%1: %2").arg(name, KLImportFailureText(e));
            // Skips the index update, because nothing of this entry was committed.
            continue;
        }
        // The index follows what was committed.
        if (!cancelled.isEmpty())
            imported.cancelImported(client.client_nr);
        // An empty key means that no contact row was written.
        if (!contactNr.isEmpty())
            imported.put(client.client_nr, contactNr, c.Lastname.trimmed(), true);
        if (match) {
            clients.rename(client.client_nr, name);
            ++result.changed;
            continue;
        }
        // Lets later entries of the same run find this client. Of two cards without customer
        // number for the same new company, the first counts as added and the second as changed.
        clients.add(client);
        // Moves on only after the commit, so the number of a failed entry can be used by the next
        // one.
        next = client.clientId + 1;
        ++result.added;
        // Only new clients are written back, and only after the commit. If the card cannot be
        // changed, the client stays and the error is collected separately.
        if (writeBack && c.IndexToOutlookItem > 0) {
            QString error;
            if (!source.setCustomerId(c.IndexToOutlookItem, client.reference, error))
                result.writeBackErrors << error;
        }
    }
    return result;
}

// The two error sections appear only if they have entries, each with its count and one line per
// entry.
QString KLContactImportResultText(const TKLContactImportResult &result)
{
    QString text = KLImportDoneText(result.added, result.changed);
    if (!result.failures.isEmpty())
        text += QStringLiteral("\r\rNicht importiert: %1\r").arg(result.failures.size()) + result.failures.join(u'\r');
    if (!result.writeBackErrors.isEmpty())
        text += QStringLiteral("\r\rKundennr. nicht zurückgeschrieben: %1\r").arg(result.writeBackErrors.size())
                + result.writeBackErrors.join(u'\r');
    return text;
}

// An empty selection is not even asked about. It and a declined question both return an untouched
// result without a message.
TKLContactImportResult KLRunContactImport(void *owner, IContactSource &source, const QList<TKLContact> &contacts,
                                          bool writeBack, const TKLContactImportProgress &progress)
{
    const QString question = QStringLiteral("Wollen Sie wirklich %1 Datensätze in die Datenbank importieren?")
                                 .arg(contacts.size());
    if (contacts.isEmpty()
        || !AskYesNoQuestion(owner, question, kContactImportCaption, TMsgDlgType::mtConfirmation,
                             QStringLiteral("icoQuestion"), mrYes, kContactImportAskKey))
        return TKLContactImportResult();
    TKLContactImportResult result = KLImportContacts(source, contacts, writeBack, progress);
    if (!result.ran) {
        if (!result.error.isEmpty())
            ShowMessageOwner(owner, result.error, kContactImportCaption, TMsgDlgType::mtError);
        return result;
    }
    ShowMessageOwner(owner, KLContactImportResultText(result), kContactImportCaption, TMsgDlgType::mtInformation,
                     QStringLiteral("icoOK"));
    return result;
}

} // namespace kl
