// The contact dialog without widgets.

#include "contactdialogrules.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "kltransaction.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QLocale>
#include <QUrlQuery>

#include <exception>

namespace kl {

namespace {

// Turns a contact's plain values into what its dialog shows, and saves the contact together with
// its client. The address, URL and control-state functions only compute from their arguments,
// except that the map search address can come from the system configuration; the page kept for the
// dialog lives in the user settings. All web, mail and map URLs pass one scheme check before they
// are returned. The save settles the client first, with its questions, then writes a new client
// and the contact in one transaction, and only after the commit renews the snapshot and tells the
// lists.
const QString kCRLF = QStringLiteral("\r\n");

// A live client's key by its name; anyCase: the name compared regardless of
// case. A cancelled client is no longer listed: a contact joined to it would
// vanish from every list.
QString clientByName(const QString &name, bool anyCase, TKLADConnection *adc)
{
    // Both sides are upper-cased for the any-case lookup: the column by the database, the name by
    // Qt in the parameter below. The two may disagree on some letters, which is why KLContactSave
    // follows a miss with the exact comparison.
    const QString sql = anyCase ? QStringLiteral("select client_nr from clients where {ucase(clientname)} = :p_name "
                                                 "and storniert is null")
                                : QStringLiteral("select client_nr from clients where clientname = :p_name "
                                                 "and storniert is null");
    const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_name"), anyCase ? name.toUpper() : name}}, true, adc);
    // An empty string means no live client has the name; otherwise the key comes from the first
    // row returned.
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

void appendWhenSet(QStringList &lines, const QString &line)
{
    if (!line.isEmpty())
        lines << line;
}

// The map address's parts, each after a "," when text precedes.
void appendWithComma(QString &text, const QString &part)
{
    if (part.isEmpty())
        return;
    if (!text.isEmpty())
        text += QLatin1Char(',');
    text += part;
}

bool isNumber(const QString &text)
{
    // Whole numbers are tried first, so "01067" counts despite its leading zero. What fails there
    // is read as a German decimal, so "12,5" counts as well, while empty text or "SW1A 1AA" does
    // not.
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    if (!ok)
        QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace

QStringList KLContactTypeCaptions()
{
    // The position in this list is the contacttype value, so reordering or inserting in the middle
    // would relabel contacts that already carry a type. KLContactInitNew relies on 0 being
    // "Firmenanschrift".
    return {QStringLiteral("Firmenanschrift"), QStringLiteral("Rechnungsadresse"), QStringLiteral("Lieferadresse"),
            QStringLiteral("Geschäftsleitung"), QStringLiteral("Ansprechpartner"),  QStringLiteral("Sekretariat"),
            QStringLiteral("Sonstiges"),       QStringLiteral("Leistungsempfänger")};
}

QStringList KLContactSalutationCaptions()
{
    // The index is the salutation value: the empty entry 0 stands for none, and the 2 set by
    // KLContactInitNew is "Herr". New entries belong at the end.
    return {QString(), QStringLiteral("Firma"), QStringLiteral("Herr"), QStringLiteral("Frau")};
}

bool KLContactEditMayOpen()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the answer is no, and the right is then not looked up.
    return sys && sys->ModuleActiveClients && KLHasRight(QString::fromUtf16(contactrights::Edit));
}

bool KLContactEditShowsModal(bool isNew, bool forceModal, bool useModalDialogs)
{
    return isNew || forceModal || useModalDialogs;
}

QString KLContactPhonePreset(const QString &phone, const QString &pendingCallNumber)
{
    // A phone made only of blanks counts as missing and gives way to the pending call's number,
    // which is trimmed; a real phone is returned exactly as passed.
    return phone.trimmed().isEmpty() ? pendingCallNumber.trimmed() : phone;
}

int KLContactDialogStoredPage(int pageCount)
{
    const int page = KLReadUserParam(QString::fromLatin1(KLContactDialogSection), QStringLiteral("pcContact"),
                                     TVariant(0))
                         .toInt();
    // A kept page can lie outside the dialog's present range: with 3 pages a stored 3 or -1 opens
    // page 0, while 2 is still accepted.
    return page >= 0 && page < pageCount ? page : 0;
}

void KLContactDialogKeepPage(int page)
{
    // A negative index, as for no current page, is kept as the first page.
    KLWriteUserParam(QString::fromLatin1(KLContactDialogSection), QStringLiteral("pcContact"),
                     TVariant(qMax(0, page)));
}

// Sets only the fields named here; everything else in the contact stays as it was, so the caller
// should hand in an empty one.
void KLContactInitNew(TKLContactData &c, const QString &contact_nr, const QString &client_nr, const QString &phone)
{
    c.contact_nr = contact_nr;
    c.client_nr = client_nr;
    c.datecreated = Now();
    c.creator_nr = KLCurrentUserNr();
    c.contacttype = 0;
    c.salutation = 2;
    c.active = true;
    c.phone1 = phone;
    c.CTI_Active = true;
}

TKLContactAddressParts KLContactAddressPartsOf(const TKLContactData &c, const QString &clientname)
{
    TKLContactAddressParts p;
    p.clientnameaddress = c.clientnameaddress;
    p.clientname = clientname;
    p.description = c.description;
    p.salutation = c.salutation;
    p.firstname = c.firstname;
    p.name = c.name;
    p.address1 = c.address1;
    p.address2 = c.address2;
    p.zip = c.zip;
    p.city = c.city;
    p.state = c.state;
    p.country = c.country;
    return p;
}

QString KLContactZipCityLine(const QString &zip, const QString &city)
{
    if (zip.isEmpty())
        return city;
    if (city.isEmpty())
        return zip;
    // "10115" and "Berlin" give "10115 Berlin"; "SW1A 1AA" and "London" give "London SW1A 1AA".
    return isNumber(zip) ? zip + QLatin1Char(' ') + city : city + QLatin1Char(' ') + zip;
}

QString KLContactFreeAddress(const TKLContactAddressParts &p)
{
    QStringList lines;
    // The contact's own address name takes precedence; the client's name is only the fallback, and
    // with both empty the line is dropped.
    appendWhenSet(lines, p.clientnameaddress.isEmpty() ? p.clientname : p.clientnameaddress);
    appendWhenSet(lines, p.description);
    // The person line depends on the surname: a first name or salutation alone adds nothing to the
    // letter.
    if (!p.name.isEmpty()) {
        QString person;
        const QStringList salutations = KLContactSalutationCaptions();
        // Salutation 0 and values beyond the list add no word, so an unexpected stored value
        // cannot index outside the captions.
        if (p.salutation >= 1 && p.salutation < salutations.size())
            person += salutations.at(p.salutation) + QLatin1Char(' ');
        if (!p.firstname.isEmpty())
            person += p.firstname + QLatin1Char(' ');
        lines << person + p.name;
    }
    appendWhenSet(lines, p.address1);
    appendWhenSet(lines, p.address2);
    appendWhenSet(lines, KLContactZipCityLine(p.zip, p.city));
    appendWhenSet(lines, p.state);
    appendWhenSet(lines, p.country);
    return lines.join(kCRLF);
}

QString KLContactMapAddress(const TKLContactData &c)
{
    QString text;
    appendWithComma(text, c.address1);
    appendWithComma(text, c.address2);
    appendWithComma(text, c.zip);
    // The city doesn't go through appendWithComma because its separator depends on the postcode.
    // "Hauptstr. 1", "10115", "Berlin" gives "Hauptstr. 1,10115 Berlin"; without the postcode it
    // becomes "Hauptstr. 1,Berlin".
    if (!c.city.isEmpty()) {
        if (!text.isEmpty() && c.zip.isEmpty())
            text += QLatin1Char(',');
        else if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += c.city;
    }
    appendWithComma(text, c.state);
    appendWithComma(text, c.country);
    return text;
}

bool KLContactShellUrlAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto URL has no host; its target is the path, so that is what must be filled.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QUrl KLContactWebUrl(const QString &website)
{
    const QString text = website.trimmed();
    if (text.isEmpty())
        return {};
    // a scheme is letters before "://"; anything else is taken as a host name
    const bool hasScheme = text.contains(QLatin1String("://"));
    QUrl url(hasScheme ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
    // The shared check accepts mailto too, which is no web address, so it is excluded here.
    if (url.scheme().toLower() == QLatin1String("mailto") || !KLContactShellUrlAllowed(url))
        return {};
    return url;
}

QUrl KLContactMailUrl(const QString &email)
{
    const QString address = email.trimmed();
    if (address.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The address is set as a decoded path, not parsed as part of a URL text, so a "?" in it stays
    // in the path instead of starting a query.
    url.setPath(address);
    return KLContactShellUrlAllowed(url) ? url : QUrl();
}

QUrl KLContactMapSearchUrl(const QString &searchAddress, const QString &mapAddress)
{
    if (searchAddress.trimmed().isEmpty() || mapAddress.isEmpty())
        return {};
    QUrl url(searchAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    QUrlQuery query(url);
    // A "q" already in the configured address is replaced and its other parameters are kept:
    // "?q=x&lang=de" ends up with lang and the new q.
    query.removeAllQueryItems(QStringLiteral("q"));
    // a "+" or "&" of the address must reach the service as itself
    query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(mapAddress)));
    url.setQuery(query);
    return KLContactShellUrlAllowed(url) ? url : QUrl();
}

QString KLContactMapSearchAddress()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->MapSearchURL : QString();
}

QUrl KLContactListsMapUrl(const QString &mapAddress)
{
    // Trimmed before the test, so an address of blanks also falls back to the public search.
    const QString search = KLContactMapSearchAddress().trimmed();
    return KLContactMapSearchUrl(search.isEmpty() ? QStringLiteral("https://www.openstreetmap.org/search") : search,
                                 mapAddress);
}

TKLContactEditState KLContactEditControls(const TKLContactEditInput &in)
{
    const TKLContactData &c = in.contact;
    TKLContactEditState s;
    s.modifiedMark = in.changed;
    s.saveOnlyEnabled = in.changed;
    // Saving needs a chosen address type on top of a change, whereas the save-only button above
    // looks at the change alone.
    s.saveEnabled = in.changed && in.typeChosen;
    s.ctiVisible = in.telephonyModule;
    s.hasAddress = !c.address1.isEmpty() || !c.textualaddress.isEmpty();
    s.christmasEnabled = s.hasAddress;
    // A birthday of 0 stands for no date.
    s.birthdayCardEnabled = s.hasAddress && c.birthday != 0;
    s.mapVisible = in.mapSearchSet;
    s.mapEnabled = s.hasAddress;
    s.phone1Enabled = !c.phone1.isEmpty();
    s.phone2Enabled = !c.phone2.isEmpty();
    s.mobileEnabled = !c.mobile.isEmpty();
    s.email1Enabled = !c.email1.isEmpty();
    s.email2Enabled = !c.email2.isEmpty();
    s.webEnabled = !c.website.isEmpty();
    const bool hasClient = IsGUIDSet(c.client_nr);
    s.clientnameEnabled = !hasClient;
    // Trimmed like the name in KLContactSave, so a name of blanks is marked as missing here and
    // refused there.
    s.clientnameMissing = !hasClient && in.clientnameTyped.trimmed().isEmpty();
    s.openClientVisible = hasClient;
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

TKLContactSaveResult KLContactSave(TKLObjectContactDB &contact, const QString &clientname, void *owner,
                                   const TKLItemChangedReceiver *sender)
{
    TKLContactSaveResult result;
    TKLContactData &c = contact.fields;
    if (!contact.adc)
        contact.adc = KLDBMainConnection();
    TKLADConnection *adc = contact.adc;
    const QString name = clientname.trimmed();
    const QString clientBefore = c.client_nr;
    // Every failure leaves through here, so a client key assigned on the way is taken back and a
    // second attempt starts with the same client as the first.
    auto fail = [&](TKLContactSaveFailure failure) {
        c.client_nr = clientBefore;
        result.failure = failure;
        return result;
    };

    // the questions and messages come before anything is written
    TKLObjectClientDB client(adc);
    if (!IsGUIDSet(c.client_nr)) {
        if (name.isEmpty()) {
            ShowMessageOwner(owner,
                             QStringLiteral("Sie müssen erst einen Kundennamen eingeben um den Kontakt anlegen zu können!"),
                             QStringLiteral("Pflichteingabe"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
            return fail(TKLContactSaveFailure::NoClientName);
        }
        try {
            const QString anyCase = clientByName(name, true, adc);
            if (!anyCase.isEmpty()) {
                c.client_nr = anyCase;
                result.joinedExisting = true;
                ShowMessageOwner(owner,
                                 QStringLiteral("Ein Kunde mit dem Namen\r\n\r\n\"%1\"\r\n\r\nist bereits vorhanden.\r\n\r\n"
                                                "Der neue Kontakt wird für den bestehenden Kunden angelegt.")
                                     .arg(name),
                                 QStringLiteral("HINWEIS"), TMsgDlgType::mtInformation);
            } else {
                // Reached only when the any-case lookup found nothing. It can still hit where Qt
                // and the database upper-case differently: Qt turns "Straße" into "STRASSE", which
                // a database that keeps the "ß" would not match.
                const QString exact = clientByName(name, false, adc);
                if (!exact.isEmpty()) {
                    if (!AskYesNoQuestion(owner,
                                          QStringLiteral("Es ist bereits ein Kunde mit dem Namen\r\n\r\n\"%1\"\r\n\r\nin der "
                                                         "Datenbank vorhanden.\r\n\r\nWollen Sie den Kontakt dort ergänzen?")
                                              .arg(name),
                                          QStringLiteral("Kontakt anlegen"), TMsgDlgType::mtConfirmation, QString(), mrYes))
                        return fail(TKLContactSaveFailure::ClientDeclined);
                    c.client_nr = exact;
                } else {
                    // Only prepared in memory; the row is written inside the transaction further
                    // down.
                    client.Clear();
                    client.fields.client_nr = NewGuidString();
                    client.fields.creator_nr = KLCurrentUserNr();
                    client.fields.cti_incoming_active = true;
                    client.fields.cti_outgoing_active = true;
                    client.fields.clientname = name;
                }
            }
        } catch (const std::exception &) {
            return fail(TKLContactSaveFailure::ClientWriteFailed);
        }
    }

    // The new key is still only in the client object here; a contact that had a client or joined
    // one already carries a key, so no client is created for it.
    const bool createClient = !client.fields.client_nr.isEmpty() && !IsGUIDSet(c.client_nr);
    bool clientWritten = false;
    auto clientFailed = [&] {
        ShowErrorBox(QStringLiteral("Fehler beim Anlegen des Kunden:") + QLatin1Char(' ') + name);
        return fail(TKLContactSaveFailure::ClientWriteFailed);
    };
    try {
        TKLTransaction txn(*adc, TKLTransactionBegin::Write);
        if (createClient) {
            if (client.WriteToDB(true) != 0) {
                // Rolled back before the error box appears, so the transaction does not stay open
                // while the user reads it.
                txn.rollback();
                return clientFailed();
            }
            clientWritten = true;
            // The contact must carry the new client's key before its own write, or it would be
            // stored without a client.
            c.client_nr = client.fields.client_nr;
        }
        result.writeResult = contact.WriteToDB(true);
        if (result.writeResult != 0) {
            // Takes the client row just written back as well, so no client without its contact
            // remains.
            txn.rollback();
            return fail(TKLContactSaveFailure::ContactWriteFailed);
        }
        txn.commit();
    } catch (const std::exception &) {
        // clientWritten tells which step threw: before it is set, the client's creation failed and
        // the box names it; afterwards it was the contact's write or the commit. The transaction
        // object's scope has already ended here.
        if (createClient && !clientWritten)
            return clientFailed();
        return fail(TKLContactSaveFailure::ContactWriteFailed);
    }
    // Only after the commit, so a failed save leaves the contact still counting as changed.
    contact.TakeSnapshot();
    result.ok = true;
    result.clientCreated = createClient;
    // The lists hear of the save after the commit, when a re-read finds the stored rows. A new
    // client is announced for re-reading first; the two updates below follow for new and existing
    // clients alike.
    if (createClient)
        KLItemChanged(klitClient, klicsRereadItem, c.client_nr, QString(), sender);
    KLItemChanged(klitContact, klicsUpdateAndKeepSelection, c.contact_nr, QString(), sender);
    KLItemChanged(klitClient, klicsUpdateAndKeepSelection, c.client_nr, QString(), sender);
    return result;
}

} // namespace kl
