/*
 * Carries a name typed in the list from the cell's permission check to the stored record.
 * KLProjectsCanEditInPlace decides from the caller's facts whether an editor opens; when it
 * closes, KLProjectsStoreNewName cleans the text and hands it to the project or the client path.
 * Both paths reach the program only through TKLProjectsRenameServices, so other functions can be
 * passed in. The record is changed only after its store has succeeded.
 */
#include "projecttreeedit.h"

#include "projecttreecells.h"
#include "projecttreeenabling.h"

#include "clientuserprocs.h"
#include "guidkeys.h"
#include "numberseries.h"
#include "projectfields.h"
#include "rights.h"

#include <QRegularExpression>

namespace kl {

namespace {

// Cuts at the first CR or LF, so "Alpha\r\nBeta" gives "Alpha"; text that begins with a line break
// gives an empty name, which the caller ignores.
QString firstLineOf(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    return text.section(lineBreak, 0, 0);
}

bool isRowKey(const QString &key) { return IsGUIDSet(key) && KLIsGuidKeyText(key); }

// Passes the project's own number to the name check so that it is compared with other projects
// only. The check must come before the store, because a taken name may not be written.
TKLProjectsRenameResult renameProject(TProjectRec &rec, const QString &name, const TKLItemChangedReceiver *sender,
                                      const TKLProjectsRenameServices &s)
{
    if (!s.hasRight(QString::fromUtf16(projecttreerights::ProjectEdit)))
        return TKLProjectsRenameResult::NotAllowed;
    TKLProjectsRenameResult result = TKLProjectsRenameResult::Stored;
    if (s.nameTaken(name, rec.client_nr, rec.parent_project_nr, rec.project_nr))
        result = TKLProjectsRenameResult::NameTaken;
    else if (!s.storeProjectName(rec.project_nr, name))
        result = TKLProjectsRenameResult::Failed;
    if (result == TKLProjectsRenameResult::Stored) {
        rec.projectname = name;
        rec.projectnameoriginal = name;
    }
    // stored or not, what the others show of the project is read again
    s.itemChanged(klitProject, klicsUpdateAndKeepSelection, rec.project_nr, sender);
    return result;
}

// Unlike a project, a client has no check for a taken name, and the change is announced only after
// a successful store.
TKLProjectsRenameResult renameClient(TProjectRec &rec, const QString &name, const TKLItemChangedReceiver *sender,
                                     const TKLProjectsRenameServices &s)
{
    if (!s.hasRight(QString::fromUtf16(projecttreerights::ClientEdit)))
        return TKLProjectsRenameResult::NotAllowed;
    if (!s.storeClientName(rec.client_nr, name))
        return TKLProjectsRenameResult::Failed;
    rec.clientname = name;
    s.itemChanged(klitClient, klicsUpdateAndKeepSelection, rec.client_nr, sender);
    return TKLProjectsRenameResult::Stored;
}

} // namespace

bool KLProjectsCanEditInPlace(const TProjectRec &rec, const TKLProjectsEditFacts &facts)
{
    if (facts.column != 0 || facts.readOnly || !facts.nameColumnVisible)
        return false;
    if (KLProjectsIsProjectLevel(rec))
        return facts.editEnabled && facts.projectEditRight;
    if (rec.Nodetype == ntClient)
        return facts.editClientEnabled && facts.clientEditRight;
    return false;
}

// Built once and kept for the program's life, so the reference may serve as a default argument.
const TKLProjectsRenameServices &KLProjectsRenameServices()
{
    static const TKLProjectsRenameServices services{
        [](const QString &name, const QString &client, const QString &parent, const QString &project) {
            return KLCheckProjectnameUnique(nullptr, name, client, parent, project, true);
        },
        [](const QString &project, const QString &name) { return SetProjectNameField(project, name); },
        [](const QString &client, const QString &name) { return SetClientName(client, name); },
        [](const QString &right) { return KLHasRight(right); },
        [](TKLItemType type, TKLItemChangedState state, const QString &key, const TKLItemChangedReceiver *sender) {
            KLItemChanged(type, state, key, QString(), sender);
        }};
    return services;
}

// Trimming serves only the test for a blank name: "  " is ignored, while " Alpha" is stored with
// its leading space. A row without a usable key is ignored too, before any right is asked.
TKLProjectsRenameResult KLProjectsStoreNewName(TProjectRec &rec, const QString &text,
                                               const TKLItemChangedReceiver *sender,
                                               const TKLProjectsRenameServices &services)
{
    const QString name = firstLineOf(text);
    if (name.trimmed().isEmpty())
        return TKLProjectsRenameResult::Ignored;
    if (KLProjectsIsProjectLevel(rec) && isRowKey(rec.project_nr))
        return renameProject(rec, name, sender, services);
    if (rec.Nodetype == ntClient && isRowKey(rec.client_nr))
        return renameClient(rec, name, sender, services);
    return TKLProjectsRenameResult::Ignored;
}

} // namespace kl
