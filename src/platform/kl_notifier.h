#pragma once
// Where library code would show a message box, it asks the process-wide
// notifier instead. The headless notifier (the default) writes the message to
// the log and answers with the default button at once, so no headless code
// ever waits for a user. The desktop installs a notifier that shows dialogs.

#include "kl_datetime.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>

namespace kl {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button results, numbered as the task dialog's common buttons.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
};

struct TNotification {
    QString caption;
    QString text;
    TMsgDlgType type = TMsgDlgType::mtInformation;
    QString icon;   // name of the dialog's icon resource ("icoShield"); empty: by type
    QList<int> buttons{mrOk};
    // Captions of custom buttons; the i-th answers 100 + i (list them in `buttons`).
    QStringList buttonCaptions;
    int defaultResult = mrOk;
    // A question the user may silence: the key under which the desktop keeps
    // the remembered answer ("Dialog nicht wieder anzeigen"); empty: always asked.
    QString dontAskAgainKey;
    void *owner = nullptr;   // the owner form; none in headless code
    // The text holds a secret the user sees once (a generated password): it is
    // shown but never written to a log.
    bool secret = false;
};

// A whole number asked of the user (the number input dialog).
struct TNumberQuery {
    QString caption;
    QString prompt;
    QString info;
    int minimum = 0;
    int maximum = 0;
};

// The pick lists a key can be chosen from.
enum class TKeyPickList { Pricegroup, User };

// A key chosen from one of the program's pick lists (the price-group picker, ...).
struct TKeyQuery {
    TKeyPickList list = TKeyPickList::Pricegroup;
    QString caption;
    QString prompt;
    // User list: the SQL condition limiting the users offered (empty: every live user).
    QString filter;
    void *owner = nullptr;   // the owner form; none in headless code
};

// A date and time asked of the user (the date-time input dialog).
struct TDateTimeQuery {
    QString caption;
    QString label;
    QString prompt;
    void *owner = nullptr;   // the owner form; none in headless code
    bool dateOnly = false;   // a date without a time of day (the date input dialog)
};

// A line of text asked of the user (the text input dialog).
struct TTextQuery {
    QString caption;
    QString label;
    int maxLength = 0;       // 0: no limit
    bool password = false;   // the entry is shown as "*"
    void *owner = nullptr;   // the owner form; none in headless code
};

// An amount of money asked of the user (the currency input dialog).
struct TCurrencyQuery {
    QString caption;
    QString label;
    int currencyLocale = 0;  // locale id of the currency shown beside the field; 0 the program's
    void *owner = nullptr;   // the owner form; none in headless code
};

// New state, comment and date of a task asked of the user (the task-state input dialog).
struct TTaskStateQuery {
    QString caption;
    QString dateLabel;
    QString commentLabel;
    QString stateLabel;
    QString recentEntriesKey; // section of the comment's most-recently-used list
    void *owner = nullptr;    // the owner form; none in headless code
};

// What a file query asks for.
enum class TFileQueryKind { OpenFile, SaveFile, Folder };

// A file or folder name asked of the user (the file and folder dialogs).
struct TFileQuery {
    TFileQueryKind kind = TFileQueryKind::OpenFile;
    QString caption;
    QString filter;          // "Beschreibung (*.ext)|*.ext|..."; empty: every file
    void *owner = nullptr;   // the owner form; none in headless code
};

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows (or records) the message and returns the chosen button.
    virtual int notify(const TNotification &message) = 0;
    // Asks for a whole number; value holds the start value and, on OK, the
    // entry. False for cancel. Without a desktop nobody can answer: cancel.
    virtual bool askNumber(const TNumberQuery &query, int &value);
    // Asks for a key from the pick list; key holds the preselected key and,
    // on OK, the choice. False for cancel. Without a desktop: cancel.
    virtual bool askKey(const TKeyQuery &query, QString &key);
    // Asks for a date and time; value holds the proposal and, on OK, the
    // entry. False for cancel. Without a desktop: cancel.
    virtual bool askDateTime(const TDateTimeQuery &query, TDateTime &value);
    // Asks for a line of text; value holds the proposal and, on OK, the entry.
    // False for cancel. Without a desktop: cancel.
    virtual bool askText(const TTextQuery &query, QString &value);
    // Asks for an amount in ten-thousandths of the currency unit (the program's
    // currency values); amount holds the proposal and, on OK, the entry rounded
    // to whole cents. False for cancel. Without a desktop: cancel.
    virtual bool askCurrency(const TCurrencyQuery &query, qint64 &amount);
    // Asks for a task state with a comment and, for the done state, a date; the
    // arguments hold the proposals and, on OK, the entries (date 0 unless the
    // state is the done state 6). False for cancel. Without a desktop: cancel.
    virtual bool askTaskState(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date);
    // Asks for a file or folder; path holds the start (folder or file) and, on
    // OK, the choice. False for cancel. Without a desktop: cancel.
    virtual bool askFileName(const TFileQuery &query, QString &path);
};

// Writes one line per message through the log sink and returns the default answer.
class HeadlessNotifier : public Notifier {
public:
    using LogSink = std::function<void(const QString &line)>;
    explicit HeadlessNotifier(LogSink sink = {});
    int notify(const TNotification &message) override;

private:
    LogSink m_sink;
};

std::shared_ptr<Notifier> CurrentNotifier();
void SetNotifier(std::shared_ptr<Notifier> notifier);   // nullptr restores the headless one

class ScopedNotifier {
public:
    explicit ScopedNotifier(std::shared_ptr<Notifier> notifier);
    ~ScopedNotifier();
    ScopedNotifier(const ScopedNotifier &) = delete;
    ScopedNotifier &operator=(const ScopedNotifier &) = delete;

private:
    std::shared_ptr<Notifier> m_saved;
};

// Notices given on this thread while the scope lasts wait for its end, so
// that no box stands while a write transaction holds the database's locks: a
// notice with an OK button alone is kept and answered OK; the scope's end
// shows the kept ones, in order, through the notifier in force (an enclosing
// scope keeps them on). Anything else, a question or an input, goes through at
// once. Other threads' notices are not held.
class ScopedHeldNotices {
public:
    ScopedHeldNotices();
    ~ScopedHeldNotices();
    ScopedHeldNotices(const ScopedHeldNotices &) = delete;
    ScopedHeldNotices &operator=(const ScopedHeldNotices &) = delete;

private:
    std::shared_ptr<Notifier> m_holder;
    std::shared_ptr<Notifier> m_outer;
};

// A plain message box with an OK button.
void ShowMessage(const QString &text, const QString &caption = QString());
int Notify(const TNotification &message);
// A message box with an OK button owned by the form (none in headless code);
// an empty icon name leaves the icon to the type; a message the user may
// silence carries its don't-show-again key (empty: always shown).
void ShowMessageOwner(void *owner, const QString &text, const QString &caption, TMsgDlgType type,
                      const QString &icon = QString(), const QString &dontAskAgainKey = QString());
// An error box with an OK button.
void ShowErrorBox(const QString &text, const QString &caption = QString());
// The number input of the notifier in force.
bool AskNumber(const TNumberQuery &query, int &value);
// The key picker of the notifier in force.
bool AskKey(const TKeyQuery &query, QString &key);
// The date-time input: caption as title, the label beside the field and the
// prompt above it; value holds the proposal and, on OK, the entry. True on OK.
bool InputDateTimeDialog(void *owner, const QString &caption, const QString &label, const QString &prompt,
                         TDateTime &value);
// The text input: caption as title, the label beside the field; value holds the
// proposal and, on OK, the entry. True on OK.
bool InputTextDialog(void *owner, const QString &caption, const QString &label, QString &value,
                     int maxLength = 0);
// The amount input: amount in ten-thousandths of the currency unit, proposal in
// and entry (rounded half away from zero to cents) out. True on OK.
bool InputCurrencyDialog(void *owner, const QString &caption, const QString &label, qint64 &amount,
                         int currencyLocale = 0);
// The task-state input; see Notifier::askTaskState. True on OK.
bool InputTaskStateDialog(void *owner, const QString &caption, const QString &dateLabel,
                          const QString &recentEntriesKey, int &state, QString &comment, TDateTime &date,
                          const QString &commentLabel, const QString &stateLabel);
// The file and folder dialogs; see Notifier::askFileName. True on OK.
bool AskFileName(const TFileQuery &query, QString &path);
// The user picker: the live users matching the SQL condition (empty: all), the
// caption as title and the prompt above the list; userNr holds the preselected
// key and, on OK, the choice. True on OK.
bool ShowUserPicker(void *owner, QString &userNr, const QString &filter, const QString &caption,
                    const QString &prompt);
// A question with Yes and No of the type, with the icon resource (empty: by
// type), defaultResult (mrYes or mrNo) for the headless answer and Enter, and
// the don't-ask-again key (empty: always asked). True for Yes.
bool AskYesNoQuestion(void *owner, const QString &text, const QString &caption, TMsgDlgType type,
                      const QString &icon, int defaultResult, const QString &dontAskAgainKey = QString());
// A question with Yes and No (default Yes), caption default "Frage"; dontAskAgainKey
// is the GUID text under which the user may silence it (empty: none). True for Yes.
bool AskYesNo(void *owner, const QString &text, const QString &caption, const QString &dontAskAgainKey);
// A warning question with Yes and No (default No); dontAskAgainKey is the GUID
// text under which the user may silence it. True for Yes.
bool AskWarningYesNo(const QString &text, const QString &caption, const QString &dontAskAgainKey, void *owner);
// The price-group picker: the prompt over the list of price groups, the caption
// as title, pricegroupNr preselected and, on OK, the chosen key. True on OK.
bool InputPricegroupDialog(void *owner, const QString &prompt, const QString &caption, QString &pricegroupNr);

} // namespace kl
