/*
 * Gathers independent helpers that build addresses, ask the database small questions, turn a
 * search text into an SQL condition, hand over mails and keep five installation switches. A search
 * text is first split into words, then each word becomes a condition, and the joined conditions go
 * into the caller's statement. The switches are the only state kept here: they are read from the
 * program INI on first use and shared by all threads. Whatever reads or sets a switch must first
 * make sure that this reading has happened.
 */
#include "smallservices.h"

#include "fileutil.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "internet.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kloutlook.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvinternetmail.h"
#include "qvlocalize.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "tokens.h"
#include "usercounts.h"

#include <QStringList>

#include <array>
#include <atomic>
#include <mutex>

namespace kl {

namespace {

// Index 0 holds variant 1. The elements are atomic because KLSetCustomerVariant can write one
// while another thread reads it, without taking the mutex.
std::array<std::atomic<bool>, 5> g_customerVariants{};
// Stored with release order after the five values and loaded with acquire order, so a thread that
// sees true here also sees the values.
std::atomic<bool> g_customerVariantsRead{false};
std::mutex g_customerVariantsMutex;

// The switches as the program INI of the installation holds them, read once.
void readCustomerVariants()
{
    if (g_customerVariantsRead.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::mutex> lock(g_customerVariantsMutex);
    // A thread that waited for the lock may find the work done. Reading again would overwrite a
    // switch that KLSetCustomerVariant has set meanwhile.
    if (g_customerVariantsRead.load(std::memory_order_relaxed))
        return;
    // The INI names count from 1, so i = 0 reads "CustomerVariant1". A missing entry leaves its
    // switch off.
    for (size_t i = 0; i < g_customerVariants.size(); ++i)
        g_customerVariants[i].store(KLReadProgramIni(QStringLiteral("Installation"),
                                                     QStringLiteral("CustomerVariant%1").arg(i + 1), TVariant(false))
                                        .toBool(),
                                    std::memory_order_relaxed);
    g_customerVariantsRead.store(true, std::memory_order_release);
}

// n must lie in 1..5, as it is not checked here; 5 reads index 4.
bool customerVariant(int n)
{
    readCustomerVariants();
    return g_customerVariants[size_t(n - 1)].load(std::memory_order_relaxed);
}

// The host part of the online manual; the version folder follows.
constexpr char16_t kManualBaseURL[] = u"https://www.vantrel.de/handbuch/v";

// The search word as content of a string literal on the main connection's
// server: quotes doubled; on MySQL also backslashes; on MS SQL, where every
// "#" of a statement becomes a quote before it runs, "#" turns into the
// one-character wildcard.
QString literalContent(const QString &word)
{
    QString text = word;
    text.replace(u'\'', QStringLiteral("''"));
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the separately kept database type decides, so the escaping still
    // has a server type to follow.
    const int type = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    // MySQL by default reads a backslash as an escape character, so a word ending in one would
    // otherwise swallow the closing quote of the literal.
    if (type == kldbtMySQL)
        text.replace(u'\\', QStringLiteral("\\\\"));
    else if (type == kldbtMSSQL)
        text.replace(u'#', u'_');
    return text;
}

// The pattern with every "%s" replaced by the content in one pass (a "%s" in
// the content stays as it is).
QString fillPattern(const QString &pattern, const QString &content)
{
    // A pattern with two "%s" splits into three parts, and the join puts the content into the two
    // gaps. The result is not searched again.
    return pattern.split(QStringLiteral("%s")).join(content);
}

} // namespace

// ---- external ticket system

QString KLBuildTicketURL(const QString &ticketNumber)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys || !sys->UseExternalTicketsystem || sys->ExternalTicketsystemURL.isEmpty())
        return QString();
    const QString encoded = UrlEncodeText(ticketNumber);
    QString url = sys->ExternalTicketsystemURL;
    url.replace(QStringLiteral("%TN%"), encoded, Qt::CaseInsensitive);
    url.replace(QStringLiteral("%TICKETNUMBER%"), encoded, Qt::CaseInsensitive);
    return url;
}

bool KLOpenExternalTicket(const TKLForm * /*owner*/, const QString &ticketNumber)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys || !sys->UseExternalTicketsystem)
        return false;
    // An empty address is caught here because KLBuildTicketURL would give an empty text, leaving
    // nothing to open.
    if (sys->ExternalTicketsystemURL.isEmpty()) {
        TNotification message;
        message.caption = QStringLiteral("Ticketsystem");
        message.text = QStringLiteral("Sie haben noch keine URL für das externe Ticketsystem angegeben.");
        message.type = TMsgDlgType::mtError;
        message.icon = QStringLiteral("icoError");
        Notify(message);
        return false;
    }
    PushWaitCursor();
    ShellOpenUrl(KLBuildTicketURL(ticketNumber));
    PopWaitCursor();
    return false;
}

// ---- addresses of the maker

QString KLRNBuildUrlUpdater(const QString &address, TKLADConnection *adc)
{
    // The address must not carry a query part of its own, since "?language=" is appended to it
    // unconditionally.
    QString url = address.isEmpty() ? QString::fromUtf16(KLReleaseNotesURL) : address;
    url += IsGermanLanguage() ? QStringLiteral("?language=de") : QStringLiteral("?language=en");
    const int users = KLCountDesktopUsers(adc) + KLCountDesktopWebUsers(adc);
    url += QStringLiteral("&usercount=%1").arg(users);
    return url;
}

// With version text "12.3.4" the points go, "1234" is cut to "12", and the address ends in
// "v12/index.html?". The same text is stored in the argument and returned.
QString KLBuildManualURL(QString &address)
{
    QString version = KLGetProgramVersionText(false, false);
    version.remove(u'.');
    address = QString::fromUtf16(kManualBaseURL) + version.left(2) + QStringLiteral("/index.html?");
    return address;
}

void KLSetManualURLHook()
{
    // The lambda captures nothing, so the hook can run long after this function has returned.
    KLStartupHooks().buildManualURL = [] {
        QString address;
        return KLBuildManualURL(address);
    };
}

// ---- counting questions

bool HasActiveSyncClients(const QString &userNr)
{
    const QString user = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    if (!KLDBMainConnection() || !KLIsGuidKeyText(user))
        return false;
    try {
        auto q =
            KLDBOpenSQLParams(QStringLiteral("select count(*) from syncclients where syncclients.storniert is null "
                                             "and syncclients.IsActive = 1 and syncclients.user_nr = :p_user "),
                              {{QStringLiteral("p_user"), user}});
        return q->Active() && !q->Eof() && q->Fields(0).AsInteger() > 0;
    } catch (const std::exception &) {
        return false;   // the box has been shown
    }
}

bool HasTodoTemplates()
{
    if (!KLDBMainConnection())
        return false;
    return KLDBOpenSqlCheckCount(
        QStringLiteral("select count(*) from todo where istemplate = 1 and storniert is null"));
}

bool KLUseUnicodeSettings()
{
    return true;
}

// ---- search condition

bool KLSplitSearchWords(const QString &searchText, QStringList &words, bool &allWords)
{
    // Both results are reset first, so a refused text leaves no words from an earlier call. An
    // empty text counts as success with no words.
    words.clear();
    allWords = false;
    if (searchText.isEmpty())
        return true;
    // The test is case-sensitive, so a lower-case "und" stays part of the word.
    const bool hasAnd = searchText.contains(QStringLiteral("UND"));
    const bool hasOr = searchText.contains(QStringLiteral("ODER"));
    if (hasAnd && hasOr) {
        TNotification message;
        message.caption = QStringLiteral("Hinweis");
        message.text = QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte "
                                      "Suche ist nicht möglich.");
        message.type = TMsgDlgType::mtInformation;
        message.icon = QStringLiteral("icoInfo");
        Notify(message);
        return false;
    }
    allWords = hasAnd;
    // With neither word in the text the separator does not occur either, and the whole text
    // becomes one word.
    const QString separator = hasAnd ? QStringLiteral(" UND ") : QStringLiteral(" ODER ");
    QString rest = searchText;
    while (!rest.isEmpty()) {
        QString word;
        CutBefore(rest, separator, word);
        if (!word.isEmpty())
            words << word;
    }
    return true;
}

// "Meier UND Berlin" calls the term function for "Meier", then for "Berlin", and gives "(A AND B)"
// from their results A and B. The calls follow the order of the words, which matters when the term
// function binds values by position. An empty result has two causes, and only the refused flag
// tells them apart.
QString BuildSearchConditionBound(const QString &searchText, const std::function<QString(const QString &word)> &term,
                                  bool *refused)
{
    if (refused)
        *refused = false;
    QStringList words;
    bool allWords = false;
    if (!KLSplitSearchWords(searchText, words, allWords)) {
        if (refused)
            *refused = true;
        return QString();
    }
    QStringList conditions;
    for (const QString &word : words)
        conditions << term(word);
    if (conditions.isEmpty())
        return QString();
    // AND binds tighter than OR in SQL, so without the brackets an OR list would mix with the
    // other conditions of the WHERE clause.
    return u'(' + conditions.join(allWords ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
}

void BuildSearchCondition(const TKLForm * /*owner*/, const QString &searchText, const QString &sql,
                          QString &resultSql, const QString &pattern)
{
    // The word is escaped before it enters the pattern: "O'Neil" in "name like '%%s%'" gives
    // "(name like '%O''Neil%')".
    const QString condition = BuildSearchConditionBound(
        searchText, [&](const QString &word) { return fillPattern(pattern, literalContent(word)); });
    resultSql = condition.isEmpty() ? sql : KLDBAddWhereCondition(sql, condition);
}

// ---- mail program

bool KLSendEmailViaClient(const TKLForm *parent, const QString &attachments, const QString &recipient,
                          const QString &sender, const QString &subject, const QString &text, bool addSmtpPrefix)
{
    // Only the value 2 takes the first path; any other value goes to Outlook, where the sender and
    // the prefix flag are not passed on.
    const int client =
        KLReadUserParam(QStringLiteral("Email"), QStringLiteral("MAPIClient"), TVariant::fromInteger(2)).toInt();
    // 2 is the standard mail program, as the e-mail settings dialog writes it.
    if (client == 2)
        return QVMapiSendEmail(parent, attachments, recipient, sender, subject, text, addSmtpPrefix);
    const bool openDialog =
        KLReadUserParam(QStringLiteral("Email"), QStringLiteral("OutlookOpenDialog"), TVariant(false)).toBool();
    return KLOutlookSendMail(recipient, subject, text, openDialog, attachments);
}

// ---- installation switches

bool KLCustomerVariant1() { return customerVariant(1); }
bool KLCustomerVariant2() { return customerVariant(2); }
bool KLCustomerVariant3() { return customerVariant(3); }
bool KLCustomerVariant4() { return customerVariant(4); }
bool KLCustomerVariant5() { return customerVariant(5); }

void KLSetCustomerVariant(int variant, bool on)
{
    // The INI must be read before the value is set, otherwise the first later query would read it
    // and overwrite the new value.
    readCustomerVariants();
    if (variant >= 1 && variant <= int(g_customerVariants.size()))
        g_customerVariants[size_t(variant - 1)].store(on, std::memory_order_relaxed);
}

void KLReloadCustomerVariants()
{
    // Clearing the flag lets the next call pass both of its checks. Values set by
    // KLSetCustomerVariant are replaced by those of the INI.
    g_customerVariantsRead.store(false, std::memory_order_release);
    readCustomerVariants();
}

} // namespace kl
