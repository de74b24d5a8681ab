// The "KLFuncs" of report expressions and scripts. Every entry converts its
// arguments to the declared kinds and calls the program routine of the same
// purpose; errors of the routines travel back to the engine as the call's error.
#include "kl_reportfunctionlibrary.h"

#include "kl_reportexpr.h"

#include "contacttexts.h"
#include "conversions.h"
#include "currencies.h"
#include "datefunc.h"
#include "dateranges.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "lookups.h"
#include "objectnames.h"
#include "paymentcodes.h"
#include "pricetables.h"
#include "states.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "timetexts.h"
#include "tokens.h"
#include "userfieldcaptions.h"
#include "usernames.h"
#include "wtstampbooking.h"
#include "wtvacationrequests.h"

#include <cmath>
#include <functional>

namespace kl {

// Turns line-break marks in a text into CR LF. "<br>" counts in upper and lower case, "/n" and
// "/r" only in lower case. Each mark gives a break of its own, so "/r/n" makes two. Text without a
// mark comes back unchanged.
QString KLParseLinefeeds(const QString &text)
{
    QString result = text;
    const QString lineBreak = QStringLiteral("\r\n");
    // The order of the three replacements is free: the inserted CR LF holds neither a slash nor an
    // angle bracket, so no later step finds a mark in it. For example "a<BR>b/nc" becomes three
    // lines.
    result.replace(QLatin1String("<br>"), lineBreak, Qt::CaseInsensitive);
    result.replace(QLatin1String("/n"), lineBreak);
    result.replace(QLatin1String("/r"), lineBreak);
    return result;
}

} // namespace kl

namespace kl::report {

namespace {

// The arguments of one call, read as the declaration's kinds.
class Args {
public:
    // Keeps only a reference, so the list must outlive the object. The registered handler creates
    // it as a temporary around its own argument list, which lasts for the whole call. An entry
    // must not keep the Args or a reference to it for later use.
    explicit Args(const QList<TVariant> &values) : m_values(values) {}
    // QList::value returns a default-constructed TVariant for an index past the end, so a short
    // argument list is not read out of bounds by this or the following readers. Text has no empty
    // test here: KLReportValueText decides what an empty value turns into.
    QString s(int n) const { return KLReportValueText(m_values.value(n)); }
    int i(int n) const { return m_values.value(n).isEmpty() ? 0 : m_values.value(n).toInt(); }
    // The empty test comes first, so an empty value yields false without entering the conversion.
    // The readers know nothing of the defaults in a declaration: includeclientid is declared with
    // "= true", yet an empty value that arrives here still reads as false.
    bool b(int n) const { return !m_values.value(n).isEmpty() && m_values.value(n).toBool(); }
    double d(int n) const { return m_values.value(n).isEmpty() ? 0.0 : m_values.value(n).toDouble(); }
    // Amounts are read as Currency and not through d(), so this reader adds no detour over a
    // double. KLFormatQRBetrag uses it too, although its parameter is declared as extended.
    Currency c(int n) const { return m_values.value(n).isEmpty() ? 0 : m_values.value(n).toCurrency(); }
    TDateTime dt(int n) const { return m_values.value(n).isEmpty() ? TDateTime(0) : m_values.value(n).toDateTime(); }

private:
    const QList<TVariant> &m_values;
};

using Call = std::function<TVariant(const Args &)>;

// One row of the function table. The declaration is the text the registry receives, in Pascal
// notation, while the call picks its arguments by position. Nothing ties the two together at
// compile time, so a parameter that is inserted, removed or moved in the declaration needs the
// same change in the indexes of the call.
struct Function {
    const char16_t *declaration;
    const char16_t *description;
    Call call;
};

TVariant text(const QString &value) { return TVariant::fromUnicodeString(value); }
TVariant whole(int value) { return TVariant::fromInteger(value); }
// A colour leaves as a signed 32-bit integer, and the colour entries read their input with i() and
// a cast to TColor. The result of one colour entry therefore has the form another one takes as its
// argument.
TVariant color(TColor value) { return TVariant::fromInteger(qint32(value)); }

// An empty text for 0, else the formatted duration.
TVariant emptyForZero(int minutes, const std::function<QString(int)> &format)
{
    // Only exactly 0 gives the empty text; a negative duration goes to the formatter like a
    // positive one. The formatter runs before this function returns, so a lambda passed in may use
    // locals of its caller.
    return text(minutes == 0 ? QString() : format(minutes));
}

// Supplies the first argument of the ESR reference, which the script does not pass itself:
// KLFormatQRReferenceESR combines it with the script's reference and two switches.
QString companyBesr()
{
    // The configuration is asked for on each call and not kept, so the next reference uses the one
    // then in force. While there is none, the result is empty and the reference routine is still
    // called, with an empty first argument.
    const TSysConfiguration *config = KLSysConfiguration();
    return config ? config->company_besr : QString();
}

// The table behind both the registration and the function list, so the two name the same
// functions. The static list is built on the first call and then shared by reference; C++ runs
// this initialisation once even when several threads arrive together. The list is const, so rows
// do not change afterwards.
const QList<Function> &functions()
{
    // Indexes count single parameters from 0, also where a declaration groups several names under
    // one kind: "phone1,phone2,mobile: string" in KLBuildPhoneText is read as s(0), s(1) and s(2).
    // Some entries add fixed arguments that the script cannot set. KLGetContactAddress and
    // KLGetContactAddressWithoutName, for instance, call one routine with CR LF as separator and
    // differ only in its last flag.
    static const QList<Function> list = {
        // 1-10: texts, colours, user-defined field captions
        {u"function KLStripSpaces(s: string): string", u"Remove all Spaces from String",
         [](const Args &a) { return text(RemoveBlanks(a.s(0))); }},
        {u"function KLShortenString(s: string;count: integer): string", u"Shorten String to x characters",
         [](const Args &a) { return text(ShortenText(a.s(0), a.i(1))); }},
        {u"function KLBleachColor(color: TColor;blend: double): TColor", u"Make Color lighter",
         [](const Args &a) { return color(ScaleColorBrightness(TColor(a.i(0)), a.d(1))); }},
        {u"function KLDarkenColor(color: TColor;v: byte): TColor", u"Make Color darker",
         [](const Args &a) { return color(DarkenColor(TColor(a.i(0)), a.i(1))); }},
        {u"function KLLightenColor(color: TColor;v: byte): TColor", u"Make Color lighter",
         [](const Args &a) { return color(LightenColor(TColor(a.i(0)), a.i(1))); }},
        {u"function KLGetUserDefFieldnameContacts(i: integer): string", u"Get Name of UserDefField for Contacts",
         [](const Args &a) { return text(KLGetUserDefFieldnameContacts(a.i(0))); }},
        {u"function KLGetUserDefFieldnameClients(i: integer): string", u"Get Name of UserDefField for Clients",
         [](const Args &a) { return text(KLGetUserDefFieldnameClients(a.i(0))); }},
        {u"function KLGetUserDefFieldnameProjects(i: integer): string", u"Get Name of UserDefField for Projects",
         [](const Args &a) { return text(KLGetUserDefFieldnameProjects(a.i(0))); }},
        {u"function KLGetUserDefFieldnameInvoices(i: integer): string", u"Get Name of UserDefField for Invoices",
         [](const Args &a) { return text(KLGetUserDefFieldnameInvoices(a.i(0))); }},
        {u"function KLGetUserDefFieldnameQuotes(i: integer): string", u"Get Name of UserDefField for Quotes",
         [](const Args &a) { return text(KLGetUserDefFieldnameQuotes(a.i(0))); }},
        // 11-21: clients and contacts from the database
        {u"function KLGetClientname(client_nr: string; includeclientid: boolean = true) : string",
         u"Get Clientname from database",
         [](const Args &a) { return text(KLGetClientname(a.s(0), a.b(1))); }},
        {u"function KLGetContactnameExt(contact_nr: string;showdescription: boolean) : string",
         u"Get name of contact with description from database",
         [](const Args &a) { return text(KLGetContactname(a.s(0), a.b(1))); }},
        {u"function KLGetContactname(contact_nr: string) : string", u"Get name of contact from database",
         [](const Args &a) { return text(KLGetContactname(a.s(0))); }},
        {u"function KLGetContactAddress(contact_nr: string):string", u"Get contact address from database",
         [](const Args &a) { return text(GetContactAddress(a.s(0), QStringLiteral("\r\n"), false, true)); }},
        {u"function KLGetContactAddressWithoutName(contact_nr: string):string",
         u"Get contact address from database without clientname or contactname",
         [](const Args &a) { return text(GetContactAddress(a.s(0), QStringLiteral("\r\n"), false, false)); }},
        {u"function KLGetContactVATID(contact_nr: string):string", u"Get VAT-ID of contact from database",
         [](const Args &a) { return text(GetContactVatId(a.s(0))); }},
        {u"function KLGetContacttypeText(contacttype: integer) : string", u"Get text of contacttype",
         [](const Args &a) { return text(KLGetContacttypeText(a.i(0))); }},
        {u"function KLClientGetMainContact_Nr(client_nr: string) : string", u"Get main contact of client",
         [](const Args &a) { return text(KLClientGetMainContact_Nr(a.s(0))); }},
        {u"function KLProjectGetMainContact_Nr(project_nr: string) : string", u"Get main contact of project",
         [](const Args &a) { return text(KLProjectGetMainContact_Nr(a.s(0))); }},
        {u"function KLClientGetContact_Nr(client_nr: string; contacttype: integer) : string",
         u"Get client contact by contacttype",
         [](const Args &a) { return text(KLClientGetContactOfType_Nr(a.s(0), a.i(1))); }},
        {u"function KLGetClientNrFromProject(project_nr: string) : string", u"Get client_nr of a project",
         [](const Args &a) { return text(KLGetClientNrFromProject(a.s(0))); }},
        // 22-27: payment references, amounts and IBANs of QR bills
        {u"function KLFormatQRReferenceESR(reference: string; addmodulo10: boolean; addspaces: boolean) : string",
         u"Format ESR-Reference",
         [](const Args &a) { return text(BuildESRReferenceNumber(companyBesr(), a.s(0), a.b(1), a.b(2))); }},
        {u"function KLFormatQRReferenceISO11649(reference: string) : string", u"Format ISO-Reference",
         [](const Args &a) { return text(FormatRFReference(a.s(0))); }},
        {u"function KLFormatQRReferenceISO11649NoSpaces(reference: string) : string", u"Format ISO-Reference",
         [](const Args &a) { return text(BuildRFReference(a.s(0))); }},
        {u"function KLFormatQRBetrag(value: extended) : string", u"Format QR Betrag",
         [](const Args &a) { return text(FormatQRAmount(a.c(0))); }},
        {u"function KLFormatQRIBAN(qriban: string) : string", u"Format QR-IBAN",
         [](const Args &a) { return text(FormatQRIBAN(a.s(0))); }},
        {u"function KLFormatIBAN(iban: string) : string", u"Format IBAN",
         [](const Args &a) { return text(FormatIBAN(a.s(0))); }},
        // 28-30: users and projects from the database
        {u"function KLGetUsername(user_nr: string;ShowPersNr: boolean = true;ShortenFirstName: boolean = true) : string",
         u"Get Username from database",
         [](const Args &a) { return text(KLGetUsername(a.s(0), a.b(1), a.b(2))); }},
        {u"function KLGetAnonymousUsername(username: string;number: integer) : string", u"Get anonymous Username",
         [](const Args &a) { return text(KLGetAnonymousUsername(a.s(0), a.i(1))); }},
        {u"function KLGetProjectname(project_nr: string;IncludeClientname: boolean = true;IncludeProjectnumber: boolean = True):string",
         u"Get projectname from database",
         [](const Args &a) { return text(KLGetProjectname(a.s(0), a.b(1), a.b(2))); }},
        // 31-37: currencies and payment payloads
        {u"function KLRoundCurrencySwiss(value: currency) : currency", u"Round value to 0,05",
         [](const Args &a) { return TVariant::fromCurrencyInt(RoundTo5Cents(a.c(0))); }},
        {u"function KLFormatCurrency(value: currency;currency_lcid: integer) : string",
         u"Format Currency with different local_id",
         // a negative locale marks the sum of several currencies (the lists' -1)
         [](const Args &a) { return text(FormatCurrencyLCID(a.i(1), 2, a.i(1) >= 0, a.c(0))); }},
        {u"function KLGetCurrency(currency_lcid: integer) : string", u"Get Currency of local_id (Symbol)",
         [](const Args &a) { return text(GetCurrencySymbol(a.i(0))); }},
        {u"function KLGetCurrencyText(currency_lcid: integer) : string", u"Get Currency of local_id (Text)",
         [](const Args &a) { return text(GetCurrencyIntlSymbol(a.i(0))); }},
        {u"function KLFormatCurrencyQRCode(value: currency;currency_lcid: integer) : string",
         u"Format Currency with different local_id to use in a QRCode. EG. \"EUR850.00\"",
         [](const Args &a) { return text(FormatPaymentCodeAmount(GetCurrencyIntlSymbol(a.i(1)), a.c(0))); }},
        {u"function KLBuildGiroCode(Value: Currency;CurrencyString: string;BIC: string;Receipient: string;IBAN: string;reference: string;purpose: string;hintforuser: string) : string",
         u"Format a QRCode-String for GiroCode",
         [](const Args &a) {
             // The routine takes the amount last while the script passes it first, so index 0
             // closes the call. Before it the texts keep their declared order: currency 1, BIC 2,
             // recipient 3, IBAN 4, reference 5, purpose 6, hint 7.
             return text(GetEPCQRCodeText(a.s(1), a.s(2), a.s(3), a.s(4), a.s(5), a.s(6), a.s(7), a.c(0)));
         }},
        {u"function KLBuildQRRechnungSchweiz(Value: Currency;CurrencyString: string;IBAN: string;EmpfaengerName,EmpfaengerAddress1,EmpfaengerAddress2,EmpfaengerLand: string;ZahlungspflichtigerName,ZahlungspflichtigerAddress1,ZahlungspflichtigerAddress2,ZahlungspflichtigerLand: string;purpose: string) : string",
         u"Format a QRCode-String for Swiss QRRechnung",
         [](const Args &a) {
             // Each party is four texts in the script: recipient 3 to 6, payer 7 to 10; the
             // purpose is 11. The two {} fill the places between the second address line and the
             // country, for which the declaration has no parameters; without them the country
             // would land in the wrong place. The amount, index 0, again goes last.
             return text(GetSwissQRCodeText(a.s(1), a.s(2), KLSwissQRAddress(a.s(3), a.s(4), a.s(5), {}, {}, a.s(6)),
                                            KLSwissQRAddress(a.s(7), a.s(8), a.s(9), {}, {}, a.s(10)), a.s(11), a.c(0)));
         }},
        // 38-53: texts of states, modes and levels; price tables
        {u"function KLGetSecuritytext(securitylevel: integer;emptywhennone: Boolean = false) : string",
         u"Get text of securitylevel",
         [](const Args &a) { return text(KLGetSecuritytext(a.i(0), a.b(1))); }},
        {u"function KLGetFulltimestampmodeText(fulltimestampmode: integer) : string",
         u"Get text of fulltimestampmode",
         [](const Args &a) { return text(KLGetFulltimestampmodeText(quint8(a.i(0)))); }},
        {u"function KLGetLoginmodetext(loginmode: integer) : string", u"Get text of Loginmode",
         [](const Args &a) { return text(KLGetLoginmodetext(quint8(a.i(0)))); }},
        {u"function KLGetAccountmodetext(accountmode: integer) : string", u"Get text of Accountmode",
         [](const Args &a) { return text(KLGetAccountmodetextInt(a.i(0))); }},
        {u"function KLGetWorkgroupname(workgroup_nr: string) : string", u"Get name of workgroup",
         [](const Args &a) { return text(KLGetWorkgroupname(a.s(0))); }},
        {u"function KLGetDocumenttypetext(securitylevel: integer) : string", u"Get text of securitylevel",
         [](const Args &a) { return text(KLGetDocumenttypetextInt(a.i(0))); }},
        {u"function KLGetPrioritytext(priority: integer) : string", u"Get text of priority",
         [](const Args &a) { return text(KLGetPrioritytext(a.i(0))); }},
        {u"function KLGetTimestampStateText(timestampstate: integer) : string", u"Get text of timestamp state",
         [](const Args &a) { return text(KLGetTimestampStateText(quint8(a.i(0)))); }},
        {u"function KLGetQuoteStateText(state: integer) : string", u"Get text of quote state",
         [](const Args &a) { return text(KLGetQuoteStatetext(a.i(0))); }},
        {u"function KLGetCallTypeStringPast(calltype: integer) : string", u"Get text of calltype",
         [](const Args &a) { return text(KLGetCallTypeStringPast(a.i(0))); }},
        {u"function KLGetReminderleveltext(invoicereminderlevel: integer) : string",
         u"Get text of invoice reminder level",
         [](const Args &a) { return text(KLGetReminderleveltext(a.i(0))); }},
        {u"function KLGetEscalationstateText(escalationstate: integer;emptywhennone: Boolean = false) : string",
         u"Get text of escalation state",
         [](const Args &a) { return text(KLGetEscalationstateText(quint8(a.i(0)), a.b(1))); }},
        {u"function KLGetProjectstateText(projectstate: integer) : string", u"Get text of projectstate",
         [](const Args &a) { return text(KLGetProjectstateTextByInt(a.i(0), true)); }},
        {u"function KLGetTaskstateText(taskstate: integer) : string", u"Get text of taskstate",
         [](const Args &a) { return text(KLGetTaskstateText(a.i(0), true)); }},
        {u"function KLGetPricetablename(pricetable_id_nr: string) : string", u"Get name of pricelist",
         [](const Args &a) {
             // GetPricetableName hands the name back through its third argument. The text starts
             // empty, so a lookup that leaves it untouched yields an empty result and not an
             // error. The date passed is today, whatever period the report covers.
             QString name;
             GetPricetableName(a.s(0), true, name, Today());
             return text(name);
         }},
        {u"function KLGetPricetablenameFromHierarchy(client_pricetable_id_nr,parentproject_pricetable_id_nr,project_pricetable_id_nr: string) : string",
         u"Get name of pricelist",
         [](const Args &a) {
             // Here three keys go in, in the declared order client, parent project, project; which
             // of them supplies the name is left to the routine. The name again comes back through
             // the last argument and starts empty.
             QString name;
             GetPricetableNameFromKeys(a.s(0), a.s(1), a.s(2), name);
             return text(name);
         }},
        // 54-63: composing names, addresses and captions
        {u"function KLBuildAddressText(textualaddress: string;address1,address2: string;zip,city,country,state: string;Seperator: string = #13#10;replacequotes: boolean = false):string",
         u"Build Address",
         [](const Args &a) {
             // All nine parameters go through in declared order; with the groups counted singly,
             // zip is 3, state 6, the separator 7 and the quote switch 8. The separator's declared
             // default #13#10 is Pascal notation for CR LF.
             return text(KLBuildAddressText(a.s(0), a.s(1), a.s(2), a.s(3), a.s(4), a.s(5), a.s(6), a.s(7), a.b(8)));
         }},
        {u"function KLBuildEmailText(email1,email2: string): string", u"Build Email",
         [](const Args &a) { return text(JoinWithSlash(a.s(0), a.s(1))); }},
        {u"function KLBuildPhoneText(phone1,phone2,mobile: string): string", u"Build Phonenumber",
         [](const Args &a) { return text(FormatPhoneNumbers(a.s(0), a.s(1), a.s(2))); }},
        {u"function KLBuildProjectname(clientname:string;mainprojectname:string;projectname: string;Projectnumber: string;Clientnumber: integer;MainProjectnumber: string):string",
         u"Build projectname from different name parts",
         [](const Args &a) { return text(KLBuildProjectname(a.s(0), a.s(1), a.s(2), a.s(3), a.i(4), a.s(5))); }},
        {u"function KLBuildUsername(firstname,lastname,title,nickname: string;persnr: integer = 0):string",
         u"Build username from different name parts",
         [](const Args &a) {
             // The sixth argument has no counterpart in the script and stays empty. The seventh is
             // the one difference from KLBuildUsernameShort, which passes true there to shorten
             // the first name, so a change to the other arguments belongs in both entries. An
             // empty persnr reads as 0, the same as its declared default.
             return text(KLBuildUsername(a.s(0), a.s(1), a.s(2), a.s(3), a.i(4), QString(), false, false));
         }},
        {u"function KLBuildUsernameShort(firstname,lastname,title,nickname: string;persnr: integer = 0):string",
         u"Build username from different name parts. Shorten firstname.",
         [](const Args &a) {
             return text(KLBuildUsername(a.s(0), a.s(1), a.s(2), a.s(3), a.i(4), QString(), true, false));
         }},
        {u"function KLBuildClientname(clientname: string;clientid: integer = 0):string",
         u"Build clientname from different name parts",
         [](const Args &a) { return text(KLBuildClientname(a.s(0), a.i(1))); }},
        {u"function KLBuildContactname(firstname,lastname: string;salutation: integer;title: string;description: string):string",
         u"Build contactname from different name parts",
         [](const Args &a) {
             // The script's last parameter, the description, goes to the routine's seventh place.
             // The two places before it take an empty text and -1, since the script has no
             // parameters for them.
             return text(KLBuildContactname(a.s(0), a.s(1), a.i(2), a.s(3), QString(), -1, a.s(4)));
         }},
        {u"function KLBuildContactnameShort(firstname,lastname: string;salutation: integer;title: string):string",
         u"Build contactname from different name parts. Firstname and Salutation will be shortened.",
         [](const Args &a) { return text(KLBuildContactnameShort(a.s(0), a.s(1), a.i(2), a.s(3))); }},
        {u"function KLReminderGetObjectnameFromTablename(tablename: string) : string",
         u"Get text of reminder object",
         [](const Args &a) { return text(GetTableCaption(a.s(0), true)); }},
        // 64-75: durations, line breaks, keys, weeks, vacation requests
        {u"function WTHoursToTimeString(hours: Single):string", u"Render hours to time",
         [](const Args &a) {
             // Hours are rounded to whole minutes, not cut off: 0.7 held in single precision is
             // slightly too small and times 60 gives about 41.9999993, which lround makes 42 where
             // a plain cast would give 41. Halves go away from zero. The rounding precedes the
             // zero test, so 0.008 hours, which is 0.48 minutes, gives an empty text.
             const int minutes = int(std::lround(a.d(0) * 60.0));
             // KLMinutesToTimeStringNotDecimal uses the same formatter, so 1.5 hours here and 90
             // minutes there give the same text.
             return emptyForZero(minutes, [](int m) { return KLMinutesToHourMinuteText(m); });
         }},
        {u"function KLMinutesToTimeString(minuten: Integer):string", u"Render minutes to time",
         [](const Args &a) { return emptyForZero(a.i(0), [](int m) { return KLMinutesToTimeString(m); }); }},
        {u"function KLMinutesToTimeStringDecimal(minuten: Integer;Decimals: integer):string",
         u"Render minutes to time decimal",
         [](const Args &a) {
             // The formatter receives only the minutes, so the number of decimals is read first
             // and captured by value. It fills both of the last two arguments; an empty value
             // makes it 0.
             const int decimals = a.i(1);
             return emptyForZero(a.i(0), [decimals](int m) {
                 return KLMinutesToTimeStringDecimal(m, false, decimals, decimals);
             });
         }},
        {u"function KLMinutesToTimeStringNotDecimal(minuten: Integer):string", u"Render minutes to time",
         [](const Args &a) { return emptyForZero(a.i(0), [](int m) { return KLMinutesToHourMinuteText(m); }); }},
        {u"function KLTimeToMinutes(atime: TDatetime):integer", u"Render time to minutes",
         [](const Args &a) { return whole(KLTimeToMinutes(a.dt(0))); }},
        {u"function KLParseLinefeeds(s: string):string", u"Parse <b> and /n, /r to linefeed",
         [](const Args &a) { return text(KLParseLinefeeds(a.s(0))); }},
        {u"function KLCheckGuidNotEmpty(guid_nr: string):boolean", u"Check if Guid is not empty",
         [](const Args &a) { return TVariant::fromBoolean(IsGUIDSet(a.s(0))); }},
        {u"function KLCheckGuidEmpty(guid_nr: string):boolean", u"Check if Guid is empty",
         [](const Args &a) { return TVariant::fromBoolean(IsGUIDEmpty(a.s(0))); }},
        {u"function KLWeekOf(itemdate: TDateTime):integer", u"Get week number from date",
         [](const Args &a) { return whole(IsoWeekOfDate(a.dt(0))); }},
        {u"function KLWeekNo(itemdate: TDateTime):integer", u"Get week number from date",
         [](const Args &a) { return whole(IsoWeekOfDate(a.dt(0))); }},
        {u"function KLWeekStart(itemdate: TDateTime):TDateTime",
         u"Get the date of the first day of the week of the itemdate",
         [](const Args &a) { return TVariant::fromDateTime(MondayOfWeek(a.dt(0))); }},
        {u"function WTVacationrequestGetApprovementstatename(approvementstate: integer): string",
         u"Build Approvementstatename",
         [](const Args &a) { return text(GetVacationRequestStateText(a.i(0))); }},
    };
    return list;
}

} // namespace

// Copies the declaration and description of each table row into a new list, in table order. It
// reads the table directly and not the registry, so it also works before KLRegisterReportFunctions
// has run.
QList<TKLReportFunctionInfo> KLReportFunctionList()
{
    QList<TKLReportFunctionInfo> infos;
    for (const Function &f : functions())
        infos << TKLReportFunctionInfo{QString::fromUtf16(f.declaration), QString::fromUtf16(f.description)};
    return infos;
}

// Hands each table row to the global registry, all under one category, with a handler around the
// row's call that translates between the registry's calling form and Args.
void KLRegisterReportFunctions()
{
    TKLFunctionRegistry &registry = TKLFunctionRegistry::Global();
    const QString category = QString::fromUtf16(KLReportFunctionCategory);
    for (const Function &f : functions()) {
        // A copy of the call goes into the handler, so the handler owns what it runs and holds no
        // reference to the loop variable or the table.
        const Call call = f.call;
        QString error;
        const bool ok = registry.RegisterDeclared(
            QString::fromUtf16(f.declaration), category, QString::fromUtf16(f.description),
            [call](const QList<TVariant> &values, TVariant &result, QString *message) {
                // Here C++ exceptions turn into the engine's error form: a kl::Exception becomes
                // false plus its message, if the caller gave a place for one. An exception of
                // another kind is not caught here and passes on to the caller.
                try {
                    // The result is assigned only after the call has returned, so after an
                    // exception it still holds what the caller put in.
                    result = call(Args(values));
                    return true;
                } catch (const kl::Exception &e) {
                    if (message)
                        *message = e.message();
                    return false;
                }
            },
            &error);
        // qFatal ends the program, so a refused row shows at registration and not when a report
        // first uses the function, and no run goes on with only part of the table.
        if (!ok)
            qFatal("%s", qPrintable(error));   // the list above is fixed: a fault of this file
    }
}

} // namespace kl::report
