/*
 * Carries messages and input questions from the program to whichever notifier is in force. The
 * free functions pack their arguments into a message or query struct, fetch the notifier through
 * CurrentNotifier() and return its answer. That lookup prefers the calling thread's held-notices
 * scope and otherwise takes the process-wide slot, which SetNotifier fills and a mutex guards.
 * With no desktop notifier set, messages are logged and answered with their default result, and
 * input questions are recorded and cancelled. The scope objects swap a notifier in and put the
 * former one back, so they must end in reverse order of creation.
 */
#include "kl_notifier.h"

#include <QDebug>
#include <mutex>
#include <utility>
#include <vector>

namespace kl {

namespace {
// Guards the pointer in the slot, not the calls on the notifier. CurrentNotifier() hands out a
// copy of the shared pointer, so a notifier replaced during a call lives until that call ends.
std::mutex notifierMutex;

// Built on first use, so a message sent during static initialisation already finds a notifier. Use
// the returned reference only while holding notifierMutex.
std::shared_ptr<Notifier> &notifierSlot()
{
    static std::shared_ptr<Notifier> notifier = std::make_shared<HeadlessNotifier>();
    return notifier;
}

QString typeName(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warnung");
    case TMsgDlgType::mtError: return QStringLiteral("Fehler");
    case TMsgDlgType::mtInformation: return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Bestätigung");
    case TMsgDlgType::mtCustom: break;
    }
    // Reached by mtCustom and by values outside the enumeration.
    return QStringLiteral("Meldung");
}

// A question nobody can answer without a desktop: it is recorded as a
// confirmation that was cancelled.
void notifyUnanswerable(Notifier &notifier, const QString &caption, const QString &prompt)
{
    TNotification note;
    note.caption = caption;
    note.text = prompt + QStringLiteral(" (keine Eingabe möglich, abgebrochen)");
    note.type = TMsgDlgType::mtConfirmation;
    note.buttons = {mrOk, mrCancel};
    note.defaultResult = mrCancel;
    // The button that notify() returns is ignored: the callers return false even if it is mrOk.
    notifier.notify(note);
}
} // namespace

// The ask methods here serve notifiers that do not override them. The record goes through the
// virtual notify() of the derived class, and the caller's variable keeps the value it had.
bool Notifier::askNumber(const TNumberQuery &query, int &value)
{
    notifyUnanswerable(*this, query.caption, query.prompt);
    Q_UNUSED(value);
    return false;
}

bool Notifier::askKey(const TKeyQuery &query, QString &key)
{
    notifyUnanswerable(*this, query.caption, query.prompt);
    Q_UNUSED(key);
    return false;
}

bool Notifier::askDateTime(const TDateTimeQuery &query, TDateTime &value)
{
    notifyUnanswerable(*this, query.caption, query.prompt);
    Q_UNUSED(value);
    return false;
}

bool Notifier::askText(const TTextQuery &query, QString &value)
{
    notifyUnanswerable(*this, query.caption, query.label);
    Q_UNUSED(value);
    return false;
}

bool Notifier::askCurrency(const TCurrencyQuery &query, qint64 &amount)
{
    notifyUnanswerable(*this, query.caption, query.label);
    Q_UNUSED(amount);
    return false;
}

bool Notifier::askTaskState(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date)
{
    notifyUnanswerable(*this, query.caption, query.stateLabel);
    Q_UNUSED(state);
    Q_UNUSED(comment);
    Q_UNUSED(date);
    return false;
}

bool Notifier::askFileName(const TFileQuery &query, QString &path)
{
    // The caption doubles as the prompt, so the recorded text still says which question was
    // cancelled.
    notifyUnanswerable(*this, query.caption, query.caption);
    Q_UNUSED(path);
    return false;
}

HeadlessNotifier::HeadlessNotifier(LogSink sink) : m_sink(std::move(sink)) {}

int HeadlessNotifier::notify(const TNotification &message)
{
    // An mtError message with caption "Import" and text "Abbruch" becomes "Fehler [Import]:
    // Abbruch"; without a caption the bracket part is left out.
    QString line = typeName(message.type);
    if (!message.caption.isEmpty())
        line += QStringLiteral(" [") + message.caption + u']';
    // For a secret message only the text is withheld. Type and caption are still logged, so
    // nothing confidential belongs in the caption.
    line += QStringLiteral(": ") + (message.secret ? QStringLiteral("(vertraulicher Inhalt nicht protokolliert)") : message.text);
    if (m_sink)
        m_sink(line);
    else
        qInfo().noquote() << line;
    // The default result stands in for the user's click, so a yes/no question is decided by the
    // default its caller chose.
    return message.defaultResult;
}

namespace {

// This thread's scope of held notices, if one is open.
thread_local std::shared_ptr<Notifier> heldNotices;

// Keeps the plain notices of a ScopedHeldNotices; the rest goes to the
// notifier that was in force when the scope opened.
class HoldingNotifier : public Notifier {
public:
    explicit HoldingNotifier(std::shared_ptr<Notifier> target) : m_target(std::move(target)) {}
    int notify(const TNotification &message) override
    {
        // Only a message with the single OK button and no captions of its own can wait. Anything
        // else, such as {mrYes, mrNo}, needs a real answer now and may therefore appear before
        // notices kept earlier.
        if (message.buttons != QList<int>{mrOk} || !message.buttonCaptions.isEmpty())
            return m_target->notify(message);
        // The copy is delivered when the scope ends, with the same owner, so the owner must still
        // be valid then.
        m_kept.push_back(message);
        return mrOk;
    }
    // Without these forwarding overrides the base class would cancel every input question asked
    // inside the scope.
    bool askNumber(const TNumberQuery &query, int &value) override { return m_target->askNumber(query, value); }
    bool askKey(const TKeyQuery &query, QString &key) override { return m_target->askKey(query, key); }
    bool askDateTime(const TDateTimeQuery &query, TDateTime &value) override
    {
        return m_target->askDateTime(query, value);
    }
    bool askText(const TTextQuery &query, QString &value) override { return m_target->askText(query, value); }
    bool askCurrency(const TCurrencyQuery &query, qint64 &amount) override
    {
        return m_target->askCurrency(query, amount);
    }
    bool askTaskState(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date) override
    {
        return m_target->askTaskState(query, state, comment, date);
    }
    bool askFileName(const TFileQuery &query, QString &path) override { return m_target->askFileName(query, path); }

    // Leaves the member empty and gives the caller the list to own while it delivers.
    std::vector<TNotification> takeKept() { return std::exchange(m_kept, {}); }

private:
    std::shared_ptr<Notifier> m_target;
    std::vector<TNotification> m_kept;
};

} // namespace

std::shared_ptr<Notifier> CurrentNotifier()
{
    // Thread-local, so no lock is needed here, and other threads are unaffected by this thread's
    // scope.
    if (heldNotices)
        return heldNotices;
    std::lock_guard lock(notifierMutex);
    return notifierSlot();
}

ScopedHeldNotices::ScopedHeldNotices() : m_outer(heldNotices)
{
    // The target must be looked up before heldNotices is set; otherwise the holder would forward
    // to itself without end. In a nested scope the target is the outer holder.
    m_holder = std::make_shared<HoldingNotifier>(CurrentNotifier());
    heldNotices = m_holder;
}

ScopedHeldNotices::~ScopedHeldNotices()
{
    // Restored before delivery, or the notices would land in this holder again and be lost. In a
    // nested scope the outer holder now keeps them; otherwise they go to the notifier in the slot
    // at this moment. Destroy the scope on the thread that created it, since heldNotices belongs
    // to the thread.
    heldNotices = m_outer;
    for (const TNotification &n : static_cast<HoldingNotifier &>(*m_holder).takeKept())
        CurrentNotifier()->notify(n);
}

void SetNotifier(std::shared_ptr<Notifier> notifier)
{
    // Keeps the slot from ever being null, which callers rely on when they use CurrentNotifier()
    // unchecked.
    if (!notifier)
        notifier = std::make_shared<HeadlessNotifier>();
    std::lock_guard lock(notifierMutex);
    // The former notifier may be destroyed here, under the lock, so its destructor must not call
    // CurrentNotifier() or SetNotifier().
    notifierSlot() = std::move(notifier);
}

// The notifier in force is saved before the new one replaces it. The change applies to the whole
// process, not just this thread.
ScopedNotifier::ScopedNotifier(std::shared_ptr<Notifier> notifier) : m_saved(CurrentNotifier())
{
    SetNotifier(std::move(notifier));
}

ScopedNotifier::~ScopedNotifier() { SetNotifier(std::move(m_saved)); }

int Notify(const TNotification &message) { return CurrentNotifier()->notify(message); }

void ShowMessageOwner(void *owner, const QString &text, const QString &caption, TMsgDlgType type,
                      const QString &icon, const QString &dontAskAgainKey)
{
    TNotification message;
    message.caption = caption;
    message.text = text;
    message.type = type;
    message.icon = icon;
    message.owner = owner;
    message.dontAskAgainKey = dontAskAgainKey;
    Notify(message);
}

bool AskNumber(const TNumberQuery &query, int &value) { return CurrentNotifier()->askNumber(query, value); }

bool AskKey(const TKeyQuery &query, QString &key) { return CurrentNotifier()->askKey(query, key); }

bool InputDateTimeDialog(void *owner, const QString &caption, const QString &label, const QString &prompt,
                         TDateTime &value)
{
    TDateTimeQuery query;
    query.caption = caption;
    query.label = label;
    query.prompt = prompt;
    query.owner = owner;
    return CurrentNotifier()->askDateTime(query, value);
}

bool InputTextDialog(void *owner, const QString &caption, const QString &label, QString &value, int maxLength)
{
    TTextQuery query;
    query.caption = caption;
    query.label = label;
    query.maxLength = maxLength;
    query.owner = owner;
    return CurrentNotifier()->askText(query, value);
}

bool InputCurrencyDialog(void *owner, const QString &caption, const QString &label, qint64 &amount,
                         int currencyLocale)
{
    TCurrencyQuery query;
    query.caption = caption;
    query.label = label;
    query.currencyLocale = currencyLocale;
    query.owner = owner;
    return CurrentNotifier()->askCurrency(query, amount);
}

bool InputTaskStateDialog(void *owner, const QString &caption, const QString &dateLabel,
                          const QString &recentEntriesKey, int &state, QString &comment, TDateTime &date,
                          const QString &commentLabel, const QString &stateLabel)
{
    TTaskStateQuery query;
    query.caption = caption;
    query.dateLabel = dateLabel;
    query.commentLabel = commentLabel;
    query.stateLabel = stateLabel;
    query.recentEntriesKey = recentEntriesKey;
    query.owner = owner;
    return CurrentNotifier()->askTaskState(query, state, comment, date);
}

bool AskFileName(const TFileQuery &query, QString &path) { return CurrentNotifier()->askFileName(query, path); }

bool ShowUserPicker(void *owner, QString &userNr, const QString &filter, const QString &caption,
                    const QString &prompt)
{
    TKeyQuery query;
    query.list = TKeyPickList::User;
    query.caption = caption;
    query.prompt = prompt;
    query.filter = filter;
    query.owner = owner;
    return CurrentNotifier()->askKey(query, userNr);
}

bool AskYesNoQuestion(void *owner, const QString &text, const QString &caption, TMsgDlgType type,
                      const QString &icon, int defaultResult, const QString &dontAskAgainKey)
{
    TNotification question;
    question.caption = caption;
    question.text = text;
    question.type = type;
    question.icon = icon;
    question.buttons = {mrYes, mrNo};
    question.defaultResult = defaultResult;
    question.dontAskAgainKey = dontAskAgainKey;
    question.owner = owner;
    // Only mrYes counts as consent; any other result reads as no.
    return Notify(question) == mrYes;
}

bool AskYesNo(void *owner, const QString &text, const QString &caption, const QString &dontAskAgainKey)
{
    // The default is mrYes, so without a desktop this question is answered yes.
    return AskYesNoQuestion(owner, text, caption.isEmpty() ? QStringLiteral("Frage") : caption,
                            TMsgDlgType::mtConfirmation, QString(), mrYes, dontAskAgainKey);
}

bool AskWarningYesNo(const QString &text, const QString &caption, const QString &dontAskAgainKey, void *owner)
{
    // Unlike AskYesNo, the default is mrNo: unattended, the warned-of action is declined.
    return AskYesNoQuestion(owner, text, caption.isEmpty() ? QStringLiteral("Warnung") : caption,
                            TMsgDlgType::mtWarning, QString(), mrNo, dontAskAgainKey);
}

bool InputPricegroupDialog(void *owner, const QString &prompt, const QString &caption, QString &pricegroupNr)
{
    TKeyQuery query;
    query.list = TKeyPickList::Pricegroup;
    query.caption = caption;
    query.prompt = prompt;
    query.owner = owner;
    return AskKey(query, pricegroupNr);
}

void ShowErrorBox(const QString &text, const QString &caption)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtError;
    Notify(n);
}

void ShowMessage(const QString &text, const QString &caption)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    Notify(n);
}

} // namespace kl
