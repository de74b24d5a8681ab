#include "clientprojectdrop.h"

#include "guidkeys.h"
#include "projectcopy.h"
#include "projectops.h"
#include "rights.h"

#include <optional>

namespace kl {

namespace {

// "Projekt bearbeiten": moving and copying a project need it when they run.
constexpr char16_t kRightProjectEdit[] = u"{529C4168-02E3-416A-A780-1DFD32E205EF}";

// Move (true) or copy (false), asked once for the whole drop; none for cancel.
std::optional<bool> moveOrAsk(void *owner, TKLClientProjectDropMode mode)
{
    if (mode != TKLClientProjectDropMode::Ask)
        return mode == TKLClientProjectDropMode::Move;
    return AskMoveOrCopyProject(owner, QStringLiteral("icoCopy"));
}

} // namespace

QStringList KLClientProjectDropKeys(const QByteArray &dragData)
{
    QStringList keys;
    for (const QString &line : QString::fromUtf8(dragData).split(u'\n', Qt::SkipEmptyParts)) {
        const QString key = line.trimmed();
        if (KLIsGuidKeyText(key) && !keys.contains(key, Qt::CaseInsensitive))
            keys << key;
    }
    return keys;
}

TKLClientProjectDropResult KLClientDropProjects(void *owner, const QStringList &projectKeys, const QString &client_nr,
                                                TKLClientProjectDropMode mode)
{
    TKLClientProjectDropResult result;
    QStringList keys;
    for (const QString &key : projectKeys)
        if (KLIsGuidKeyText(key))
            keys << key;
    if (keys.isEmpty() || !KLIsGuidKeyText(client_nr) || !KLHasRight(QString::fromUtf16(kRightProjectEdit)))
        return result;
    const std::optional<bool> move = moveOrAsk(owner, mode);
    if (!move)
        return result;
    for (const QString &project_nr : keys) {
        if (*move) {
            // the project stays a project of its own level: its own key as parent
            if (MoveProjectToParent(owner, project_nr, project_nr, client_nr))
                result.projectKeys << project_nr;
        } else {
            QString copy;
            if (CopyProject(owner, project_nr, QString(), client_nr, QString(), false, false, copy))
                result.projectKeys << copy;
        }
    }
    result.done = !result.projectKeys.isEmpty();
    return result;
}

} // namespace kl
