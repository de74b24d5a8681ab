#include "kl_notifier.h"

#include <QDebug>
#include <mutex>

namespace kl {

namespace {
std::mutex notifierMutex;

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
    return QStringLiteral("Meldung");
}
} // namespace

bool Notifier::askNumber(const TNumberQuery &query, int &value)
{
    TNotification note;
    note.caption = query.caption;
    note.text = query.prompt + QStringLiteral(" (keine Eingabe möglich, abgebrochen)");
    note.type = TMsgDlgType::mtConfirmation;
    note.buttons = {mrOk, mrCancel};
    note.defaultResult = mrCancel;
    notify(note);
    Q_UNUSED(value);
    return false;
}

HeadlessNotifier::HeadlessNotifier(LogSink sink) : m_sink(std::move(sink)) {}

int HeadlessNotifier::notify(const TNotification &message)
{
    QString line = typeName(message.type);
    if (!message.caption.isEmpty())
        line += QStringLiteral(" [") + message.caption + u']';
    line += QStringLiteral(": ") + message.text;
    if (m_sink)
        m_sink(line);
    else
        qInfo().noquote() << line;
    return message.defaultResult;
}

std::shared_ptr<Notifier> CurrentNotifier()
{
    std::lock_guard lock(notifierMutex);
    return notifierSlot();
}

void SetNotifier(std::shared_ptr<Notifier> notifier)
{
    if (!notifier)
        notifier = std::make_shared<HeadlessNotifier>();
    std::lock_guard lock(notifierMutex);
    notifierSlot() = std::move(notifier);
}

ScopedNotifier::ScopedNotifier(std::shared_ptr<Notifier> notifier) : m_saved(CurrentNotifier())
{
    SetNotifier(std::move(notifier));
}

ScopedNotifier::~ScopedNotifier() { SetNotifier(std::move(m_saved)); }

int Notify(const TNotification &message) { return CurrentNotifier()->notify(message); }

bool AskNumber(const TNumberQuery &query, int &value) { return CurrentNotifier()->askNumber(query, value); }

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
