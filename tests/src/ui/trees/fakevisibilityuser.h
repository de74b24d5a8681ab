#pragma once
// A user for the record-visibility rules: fixed answers about the
// installation, duties and rights, and a list of the questions asked.

#include "kl_treevisibility.h"
#include "treetestprint.h"

#include <QSet>
#include <QStringList>

namespace kl::test {

// The answers of a user, and which questions were asked. The functions of
// env() refer to the object: it must outlive what they are given to.
struct FakeUser {
    bool singleUser = false;
    bool workgroupMode = false;     // active and set in the system settings
    bool leadsWorkgroup = false;
    bool leadsProject = false;
    bool supervises = false;
    bool admin = false;
    bool worktime = false;
    bool projectAssignments = true;
    QSet<QString> rights;
    mutable QStringList asked;

    TKLVisibilityEnv env() const
    {
        TKLVisibilityEnv e;
        auto flag = [this](const char *name, const bool &value) {
            return [this, name, &value] {
                asked.append(QString::fromLatin1(name));
                return value;
            };
        };
        e.singleUser = flag("singleUser", singleUser);
        e.workgroupModeActive = flag("workgroupMode", workgroupMode);
        e.workgroupModeSet = flag("workgroupMode", workgroupMode);
        e.leadsWorkgroup = flag("leadsWorkgroup", leadsWorkgroup);
        e.leadsProject = flag("leadsProject", leadsProject);
        e.supervises = flag("supervises", supervises);
        e.supervisesVacationRequests = [] { return false; };
        e.worktimeModule = flag("worktime", worktime);
        e.useProjectAssignments = flag("projectAssignments", projectAssignments);
        e.isAdminUser = flag("admin", admin);
        // Grants whatever is listed, the empty text too, so that the rules
        // themselves must keep an empty right from counting as held.
        e.hasRight = [this](const QString &right) { return rights.contains(right); };
        e.workgroupsText = [] { return QStringLiteral("Vertrieb, Technik"); };
        e.ledWorkgroupsText = [] { return QStringLiteral("Technik"); };
        return e;
    }
};

// The answers of a plain user, for trees in tests that run without a database
// (the signed-in user's answers would ask it).
inline TKLVisibilityEnv PlainUserEnv()
{
    static const FakeUser user;
    return user.env();
}

} // namespace kl::test
