#pragma once
// Renaming a project or a client in the project list's first column: whether
// the cell opens its editor, and the store of the new name. A project's name
// must be free among the live projects of its client and main project; a
// refused or failed store leaves the row as it was. The other open trees are
// told to read the project again either way.

#include "klitemchanged.h"
#include "treerecords_projects.h"

#include <QString>

#include <functional>

namespace kl {

// What the editor of a cell depends on besides the row.
struct TKLProjectsEditFacts {
    int column = 0;
    bool readOnly = false;
    bool nameColumnVisible = true;
    bool editEnabled = false;        // the command "edit project" is enabled
    bool editClientEnabled = false;  // the command "edit client" is enabled
    bool projectEditRight = false;   // "Projekt bearbeiten"
    bool clientEditRight = false;    // "Kunde bearbeiten"
};

// Only the name column of a project-level row (edit enabled, "Projekt
// bearbeiten") or of a client row (client edit enabled, "Kunde bearbeiten")
// in a list that is not read-only.
bool KLProjectsCanEditInPlace(const TProjectRec &rec, const TKLProjectsEditFacts &facts);

// What the store reaches; the defaults are the program's.
struct TKLProjectsRenameServices {
    // True, after telling the user, when another live project of the client
    // and main project has the name.
    std::function<bool(const QString &name, const QString &client_nr, const QString &parent_project_nr,
                       const QString &project_nr)>
        nameTaken;
    std::function<bool(const QString &project_nr, const QString &name)> storeProjectName;
    std::function<bool(const QString &client_nr, const QString &name)> storeClientName;
    std::function<bool(const QString &right)> hasRight;
    std::function<void(TKLItemType itemtype, TKLItemChangedState state, const QString &key,
                       const TKLItemChangedReceiver *sender)>
        itemChanged;
};
// KLCheckProjectnameUnique, SetProjectNameField, SetClientName, KLHasRight, KLItemChanged.
const TKLProjectsRenameServices &KLProjectsRenameServices();

enum class TKLProjectsRenameResult : quint8 {
    Ignored,     // no row to rename, no key, or a blank name: nothing sent
    NotAllowed,  // the right is missing now: nothing sent
    NameTaken,   // the name is used: nothing written, the others re-read
    Failed,      // the store failed: the row keeps its name, the others re-read
    Stored
};

// Stores the first line of `text` as the row's new name; on success the row
// takes it. Runs when the edit ends, so the right is asked again here.
TKLProjectsRenameResult KLProjectsStoreNewName(TProjectRec &rec, const QString &text,
                                               const TKLItemChangedReceiver *sender,
                                               const TKLProjectsRenameServices &services = KLProjectsRenameServices());

} // namespace kl
