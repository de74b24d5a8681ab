/*
 * Turns a line, a call, the keys of a client and contact and the user's rights into plain values
 * that the telephony windows can show. For a call, the other party's number leads to a contact and
 * a call project, and these lead to the client and the display texts. Whether a contact or project
 * was found then decides which item list applies. No results are kept here, so a later call looks
 * everything up again.
 */
#include "ctidialogrules.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klfuncscti.h"
#include "objectnames.h"
#include "phonelookup.h"
#include "rights.h"
#include "runningentry.h"

namespace kl {

namespace {

const QString kAvmLine = QStringLiteral("AVM TAPI Services");
// "Kunden anzeigen", "Notiz erstellen"
constexpr char16_t kRightShowClients[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";
constexpr char16_t kRightNewNote[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";

// The live project's client; empty when none.
QString clientOfProject(const QString &projectNr)
{
    // An empty or malformed key ends here without a query.
    if (!KLIsGuidKeyText(projectNr))
        return QString();
    // A project with a value in storniert yields no row, and so counts as having no client.
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select client_nr from projects where project_nr = :p and storniert is null"),
        {{QStringLiteral("p"), projectNr}}, false);
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

} // namespace

QStringList KLCTIContactPhoneNumbers(const QString &contactNr)
{
    QStringList numbers;
    if (!KLIsGuidKeyText(contactNr))
        return numbers;
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select phone1, phone2, mobile from contacts where contact_nr = :c"),
        {{QStringLiteral("c"), contactNr}}, false);
    if (q->Eof())
        return numbers;
    // The index follows the column order of the select, so a change to the columns needs a
    // matching bound here. With phone1 "123 ", phone2 blank and mobile "456" the result is "123",
    // "456".
    for (int i = 0; i < 3; ++i) {
        const QString number = q->Fields(i).AsString().trimmed();
        if (!number.isEmpty())
            numbers << number;
    }
    return numbers;
}

bool KLCTILineIsAvm(const TelephonyLine *line)
{
    // A part of the device name is enough, in upper or lower case; a null line counts as not AVM.
    return line && line->device().contains(kAvmLine, Qt::CaseInsensitive);
}

TKLCTIMakeCallState KLCTIMakeCallStateOf(const QString &clientNr, const QString &contactNr, const QString &number,
                                         const TelephonyLine *line, bool hasActiveCall)
{
    TKLCTIMakeCallState s;
    s.clientEdit = IsGUIDSet(clientNr);
    s.contactEdit = IsGUIDSet(contactNr);
    s.contactCombo = s.clientEdit;
    // Text of blanks only keeps dialling off; whether the text is a usable number is not tested
    // here.
    s.dial = !number.trimmed().isEmpty();
    s.hangUp = hasActiveCall;
    s.keypadEnabled = hasActiveCall;
    // Depends on the line alone, so the keypad toggle can be visible but disabled while no call is
    // active. The null test must come first, because dtmfSupported() is called on the line.
    s.keypadVisible = line && line->dtmfSupported() && !KLCTILineIsAvm(line);
    return s;
}

TKLCTICallInfo KLCTICallInfoOf(const TelephonyCall &call)
{
    TKLCTICallInfo info;
    info.incoming = call.isIncoming();
    // The time is the moment this information is put together, not one taken from the call.
    info.title = GetCallDirectionText(call) + QStringLiteral(" (")
                 + FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Now()) + QLatin1Char(')');
    const TKLCallNumbers numbers = GetCallNumbers(call);
    info.ownLabel = info.incoming ? QStringLiteral("Für Anschluss:") : QStringLiteral("Von Anschluss:");
    info.ownNumber = numbers.own;
    info.partyLabel = info.incoming ? QStringLiteral("Anrufer:") : QStringLiteral("Gesprächs-\r\npartner:");
    info.otherNumber = numbers.other;
    info.partyNumber = numbers.other.isEmpty() ? QStringLiteral("< Nummer unterdrückt >") : numbers.other;
    // A suppressed number is not looked up, so contact_nr and project_nr stay empty and known() is
    // false.
    if (!numbers.other.isEmpty()) {
        info.contact_nr = FindContactByPhone(numbers.other, CTIOwnCountryCode(), CTIOwnAreaCode());
        info.project_nr = FindCallProject(numbers.other, info.incoming);
    }
    // The contact's client takes precedence. The call project's client is asked for only when that
    // gives nothing, so a number known just through its project can still lead to a client.
    info.client_nr = GetClientOfContact(info.contact_nr);
    if (info.client_nr.isEmpty())
        info.client_nr = clientOfProject(info.project_nr);
    // With a call project but no contact the text stays empty, since the project line already says
    // what the call belongs to.
    if (!info.contact_nr.isEmpty())
        info.contactText = KLGetContactname(info.contact_nr, true, false, false, true);
    else if (info.project_nr.isEmpty())
        info.contactText = QStringLiteral("< unbekannt >");
    if (!info.project_nr.isEmpty())
        info.projectText = KLGetProjectname(info.project_nr);
    return info;
}

QString KLCTIDialogItemText(TKLCTIDialogItem item)
{
    // There is no default branch; a value outside the enum falls through to the empty text below.
    switch (item) {
    case klcdiQuickStart: return QStringLiteral("Schnellstartprojekt starten");
    case klcdiClientProject: return QStringLiteral("Kundenprojekt starten");
    case klcdiOpenClient: return QStringLiteral("Kunde öffnen");
    case klcdiGotoClient: return QStringLiteral("Kunde in der Kundenverwaltung anspringen");
    case klcdiClientNote: return QStringLiteral("Kundennotiz anlegen");
    case klcdiNewContact: return QStringLiteral("Neuen Ansprechpartner anlegen");
    case klcdiContactAndProject: return QStringLiteral("Neuen Kunden, Ansprechpartner und Telefonprojekt anlegen");
    }
    return QString();
}

QList<TKLCTIDialogItem> KLCTIKnownNumberItems(bool hasCallProject)
{
    QList<TKLCTIDialogItem> items;
    // Each right adds its own items, so a user with none of the three gets an empty list. With
    // just the start right and a call project, the list is quick start and client project.
    const bool mayStart = KLHasRight(QString::fromUtf16(KLRightProjectStart));
    const bool mayView = KLHasRight(QString::fromUtf16(kRightShowClients));
    if (mayStart)
        items << klcdiQuickStart;
    if (mayStart && hasCallProject)
        items << klcdiClientProject;
    if (mayView)
        items << klcdiOpenClient << klcdiGotoClient;
    if (KLHasRight(QString::fromUtf16(kRightNewNote)))
        items << klcdiClientNote;
    return items;
}

QList<TKLCTIDialogItem> KLCTIUnknownNumberItems()
{
    QList<TKLCTIDialogItem> items;
    if (KLHasRight(QString::fromUtf16(KLRightProjectStart)))
        items << klcdiQuickStart;
    // Both creation items are added without a rights test here, so this list has two entries, or
    // three with the start right.
    items << klcdiNewContact << klcdiContactAndProject;
    return items;
}

QString KLCTILoggerCaption(const TelephonyLine *line)
{
    QString caption = QStringLiteral("CTI-Logger");
    if (line && !line->device().isEmpty())
        caption += QStringLiteral(": \"") + line->device() + QLatin1Char('"');
    return caption;
}

QString KLCTILoggerStatus(const TelephonyLine *line)
{
    if (!line)
        return QString();
    // One call on a line with an address capacity of 2 gives "Calls: 1/2".
    return QStringLiteral("Calls: %1/%2").arg(line->calls().size()).arg(line->addressCapacity());
}

} // namespace kl
