#pragma once
// Small services many views share: the external ticket-system link, the
// release-notes and manual addresses, two counting questions, the multi-word
// search condition of the client and project lists, handing a mail to the
// user's mail program, and the installation switches of single customer
// installations.

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLADConnection;
class TKLForm;

// ---- external ticket system (system settings UseExternalTicketsystem, ExternalTicketsystemURL)

// The ticket-system address with every "%TN%", then every "%TICKETNUMBER%"
// (either case) replaced by the URL-encoded ticket number; empty while the
// ticket system is off or has no address.
QString KLBuildTicketURL(const QString &ticketNumber);
// Opens the ticket's address in the browser under the wait cursor; without an
// address the error box "Ticketsystem" says so. Nothing while the ticket
// system is off. Always false.
bool KLOpenExternalTicket(const TKLForm *owner, const QString &ticketNumber);

// ---- addresses of the maker

// The release-notes page, taken when the caller gives no address.
inline constexpr char16_t KLReleaseNotesURL[] = u"https://www.vantrel.de/releasenotes/";
// The page address (empty: the release-notes page) with "?language=de" (German
// program) or "?language=en" and "&usercount=<n>", n the users set up for
// desktop log-in (0 without database), counted on `adc` (none: the main connection).
QString KLRNBuildUrlUpdater(const QString &address, TKLADConnection *adc = nullptr);
// The online manual of the program's major version (the first two characters
// of the version without points), ending in "/index.html?"; also returned.
QString KLBuildManualURL(QString &address);
// Sets the start-up hook that gives KLManualURL its address (KLBuildManualURL);
// a program calls it before KLFuncsInitialize.
void KLSetManualURLHook();

// ---- counting questions (false without the main connection or on a database
// error, which shows the box)

// The user (empty: the current user) has an active synchronisation client.
// False for an invalid key, without querying.
bool HasActiveSyncClients(const QString &userNr = QString());
// Live task templates exist.
bool HasTodoTemplates();
// Settings texts are always kept as Unicode.
bool KLUseUnicodeSettings();

// ---- search condition of the client and project lists

// The words of a search text as the search conditions combine them: split at
// " UND " (every word must match, allWords) or " ODER " (any word); empty
// words are dropped. A text with both words shows the notice that mixed
// searches are not possible and gives false with no words.
bool KLSplitSearchWords(const QString &searchText, QStringList &words, bool &allWords);
// The SQL with the search text's words combined by "UND" or "ODER" (one kind
// per search) as condition: every word fills each "%s" of the pattern, which
// puts it inside string literals; the word is escaped so that it cannot end
// the literal. Empty text: the SQL unchanged. Both words used: a notice says
// that mixed searches are not possible and the SQL stays unchanged.
void BuildSearchCondition(const TKLForm *owner, const QString &searchText, const QString &sql, QString &resultSql,
                          const QString &pattern);
// The bound form: the condition of the search text's words, each word's
// condition made by `term` (which binds the word's values and gives the text
// naming them), joined with " AND " for "UND" or " OR " for "ODER", the whole
// in brackets. Empty when there is no word, and when both words are used (the
// notice above is shown; `refused` then tells so).
QString BuildSearchConditionBound(const QString &searchText, const std::function<QString(const QString &word)> &term,
                                  bool *refused = nullptr);

// ---- handing a mail to the user's mail program

// Sends the mail with the user's mail program: the setting "Email"/"MAPIClient"
// (default 2) chooses; 2 hands it to the desktop's mail program (QVMapiSendEmail),
// 0 and 1 to Outlook (KLOutlookSendMail with the setting "Email"/"OutlookOpenDialog",
// default false, which says that Outlook is not available). The sender's result.
bool KLSendEmailViaClient(const TKLForm *parent, const QString &attachments, const QString &recipient,
                          const QString &sender, const QString &subject, const QString &text, bool addSmtpPrefix);

// ---- installation switches of single customer installations (all off unless
// the installation switches one on): the program INI of the installation
// holds them as "Installation"/"CustomerVariant1" ... "CustomerVariant5"
// (1 = on), read the first time one is asked

// Time reports: cost centre of the municipality and user fields 1 and 2 in the group headers.
bool KLCustomerVariant1();
// Work-areas module on by default and its setting written back.
bool KLCustomerVariant2();
// MySQL: next project number computed on the text of the number.
bool KLCustomerVariant3();
// Printed time-entry list keeps the project name in its header.
bool KLCustomerVariant4();
// MySQL: next project number never by regular expression.
bool KLCustomerVariant5();
// Switches variant 1..5 on or off for this run; other numbers do nothing.
void KLSetCustomerVariant(int variant, bool on);
// Reads the five switches from the program INI again (its file or values changed).
void KLReloadCustomerVariants();

} // namespace kl
