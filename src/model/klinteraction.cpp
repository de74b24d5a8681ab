/*
 * Routes every request to the user through one process-wide interaction object. The default passes
 * messages, inputs and alerts on to the notifier functions and declines the pickers, the editors
 * and the workstation lock. CurrentInteraction and SetInteraction share a single slot behind a
 * mutex, so a replacement can be installed while other threads are asking.
 */
#include "klinteraction.h"

#include <QDebug>

#include <mutex>

namespace kl {

int Interaction::message(const TNotification &message)
{
    return Notify(message);
}

bool Interaction::inputNumber(const TNumberQuery &query, int &value)
{
    return AskNumber(query, value);
}

bool Interaction::inputText(const TTextQuery &query, QString &value)
{
    return CurrentNotifier()->askText(query, value);
}

bool Interaction::inputDateTime(const TDateTimeQuery &query, TDateTime &value)
{
    return CurrentNotifier()->askDateTime(query, value);
}

bool Interaction::pickProject(TKLProjectPick &)
{
    return false;
}

bool Interaction::pickClient(TKLClientPick &)
{
    return false;
}

bool Interaction::pickUser(TKLUserPick &)
{
    return false;
}

bool Interaction::pickTask(TKLTaskPick &)
{
    return false;
}

bool Interaction::editTimeEntry(void *, const QString &, const QString &)
{
    return false;
}

bool Interaction::splitTimeEntry(void *, const QString &, QString &newTimesNr)
{
    // Cleared although the answer is false, so a key left over in the caller's variable can't pass
    // for the row of a split.
    newTimesNr.clear();
    return false;
}

bool Interaction::editHistoryEntry(void *, const QString &, const QString &, const QString &, TKLAutoCommentPos)
{
    return false;
}

bool Interaction::checkProjectProgress(void *, const QString &)
{
    return false;
}

void Interaction::alert(const TKLDesktopAlert &alert)
{
    ShowDesktopAlert(alert);
}

bool Interaction::lockWorkstation()
{
    qInfo().noquote() << QStringLiteral("Arbeitsstation sperren: ohne Desktop nicht möglich");
    return false;
}

namespace {

std::mutex g_interactionMutex;

std::shared_ptr<Interaction> &interactionSlot()
{
    static std::shared_ptr<Interaction> slot = std::make_shared<Interaction>();
    return slot;
}

} // namespace

std::shared_ptr<Interaction> CurrentInteraction()
{
    // The caller gets its own shared reference, so its object lives on even when SetInteraction
    // replaces it meanwhile.
    std::lock_guard lock(g_interactionMutex);
    return interactionSlot();
}

std::shared_ptr<Interaction> SetInteraction(std::shared_ptr<Interaction> interaction)
{
    std::lock_guard lock(g_interactionMutex);
    std::shared_ptr<Interaction> previous = interactionSlot();
    // A null argument becomes a fresh default, which keeps the slot from ever being empty.
    interactionSlot() = interaction ? std::move(interaction) : std::make_shared<Interaction>();
    return previous;
}

} // namespace kl
