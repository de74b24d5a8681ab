#pragma once
// Record visibility of the lists: which records a tree or a list shows (own,
// workgroup, all, or those the user is in charge of), the rules that choose
// the mode a list starts in, which modes the visibility toolbar offers, its
// captions and hints per kind of list, and the small SQL helpers the entity
// trees use for their sort order and their project filter.
//
// Everything here is plain logic over a TKLVisibilityEnv: the questions about
// the installation and the current user come in as functions, so that the
// rules are tested without a database and the real answers (rights cache,
// workgroup and supervisor lookups) are asked only when a rule needs them.

#include "klincludes.h"
#include "projectfilter.h"
#include "sortorder.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <functional>
#include <initializer_list>

namespace kl {

// The buttons of the visibility toolbar; the same order as the modes.
enum TqvKLShowVisibilityButton : int {
    kltbOwn = 0,
    kltbWorkgroup = 1,
    kltbAll = 2,
    kltbInChargeOfProject = 3,
    kltbInChargeOfWorkgroup = 4,
    kltbInChargeOfEmployee = 5,
};
inline constexpr int KLVisibilityButtonCount = 6;

// A set of toolbar buttons (bit n for the button n).
class TqvKLShowVisibilityButtons {
public:
    constexpr TqvKLShowVisibilityButtons() = default;
    constexpr TqvKLShowVisibilityButtons(std::initializer_list<TqvKLShowVisibilityButton> buttons)
    {
        for (TqvKLShowVisibilityButton b : buttons)
            m_bits |= bit(b);
    }
    static constexpr TqvKLShowVisibilityButtons fromBits(unsigned bits)
    {
        TqvKLShowVisibilityButtons s;
        s.m_bits = bits & 0x3Fu;
        return s;
    }
    constexpr bool contains(TqvKLShowVisibilityButton b) const { return (m_bits & bit(b)) != 0; }
    constexpr void insert(TqvKLShowVisibilityButton b) { m_bits |= bit(b); }
    constexpr void remove(TqvKLShowVisibilityButton b) { m_bits &= ~bit(b); }
    constexpr unsigned bits() const { return m_bits; }
    constexpr bool operator==(const TqvKLShowVisibilityButtons &) const = default;

private:
    static constexpr unsigned bit(TqvKLShowVisibilityButton b) { return 1u << unsigned(b); }
    unsigned m_bits = 0;
};

// What a list shows; chooses the toolbar's captions, hints and rights.
enum TqvKLObjectType : int {
    klotCustom = 0,
    klotProject = 1,
    klotUser = 2,
    klotTimes = 3,
    klotClients = 4,
    klotTodo = 5,
    klotProjectItem = 6,
    klotWorkTimes = 7,
    klotAbsences = 8,
    klotEmployments = 9,
    klotVacationRequests = 10,
};
inline constexpr int KLObjectTypeCount = 11;

// The right (GUID) each mode requires; empty: none is checked for it.
struct TKLVisibilityRights {
    QString all{};
    QString workgroup{};
    QString inChargeOfProject{};
    QString inChargeOfEmployee{};
    QString inChargeOfWorkgroupUsers{};
    QString inChargeOfWorkgroupProjects{};
    bool operator==(const TKLVisibilityRights &) const = default;
};

// The initial rights of a tree: all projects of the company, all projects of
// the assigned workgroups, none for the leader modes.
TKLVisibilityRights KLDefaultTreeVisibilityRights();
// The rights of the visibility toolbar for a kind of list.
TKLVisibilityRights KLVisibilityRightsOf(TqvKLObjectType objectType);

// The questions the rules ask. Each is asked only when a rule gets to it.
struct TKLVisibilityEnv {
    std::function<bool()> singleUser;                // a single-user installation
    std::function<bool()> workgroupModeActive;       // module on, a mode set, not single-user
    std::function<bool()> workgroupModeSet;          // the system settings have a workgroup mode
    std::function<bool()> leadsWorkgroup;            // the user leads a workgroup
    std::function<bool()> leadsProject;              // the user leads or co-leads a project
    std::function<bool()> supervises;                // an employment or a department
    std::function<bool()> supervisesVacationRequests;
    std::function<bool()> worktimeModule;            // the work-time module is there for the user
    std::function<bool()> useProjectAssignments;     // system setting
    std::function<bool()> isAdminUser;               // one of the built-in administrator users
    std::function<bool(const QString &)> hasRight;   // the rights check of the current user
    std::function<QString()> workgroupsText;         // the user's workgroups, as text
    std::function<QString()> ledWorkgroupsText;      // the workgroups the user leads, as text
    std::function<QString()> currentUserName;        // the signed-in user's display name
    // Names by key (an empty text for a missing row).
    std::function<QString(const QString &)> projectName;
    std::function<QString(const QString &)> clientName;
    std::function<QString(const QString &)> workgroupName;
    std::function<QString(const QString &)> userName;

    // A right is held when it is set and the rights check grants it: an empty
    // right is never held.
    bool holds(const QString &right) const;
    bool holdsAny(std::initializer_list<const QString *> rights) const;
};

// The answers for the signed-in user: the rights cache, the system settings,
// the installation and the workgroup, project and supervisor lookups.
TKLVisibilityEnv KLCurrentVisibilityEnv();

// ---- the tree's mode

// The mode a tree starts in (first rule that holds). Here an empty right means
// that no further right is needed.
TqvKLVisibilityMode KLDefaultVisibilityMode(const TKLVisibilityRights &rights, const TKLVisibilityEnv &env);

// The outcome of writing a mode: the mode stored, and whether the tree tells
// about the change (status refresh and OnVisibilityChanged).
struct TKLVisibilityModeWrite {
    TqvKLVisibilityMode mode;
    bool changed;
};
// Workgroup without a workgroup mode in the system settings, and anything in
// a single-user installation, becomes All quietly; otherwise a different
// value is a change.
TKLVisibilityModeWrite KLWriteVisibilityMode(TqvKLVisibilityMode current, TqvKLVisibilityMode requested,
                                             const TKLVisibilityEnv &env);

// Whether the tree offers its visibility button: not single-user, the option
// set, and one of the six rights held or a built-in administrator.
bool KLIsVisibilityFilterButtonVisible(const TKLVisibilityRights &rights, bool showFilterVisibility,
                                       const TKLVisibilityEnv &env);

// What a list shows, for the text above its header.
struct TKLFilterHeaderSelection {
    bool allProjects = false;
    QString clientNr{};
    QString projectNr{};
    QString workgroupNr{};        // the selected workgroup
    QString masterWorkgroupNr{};  // the workgroup the list is bound to
    QString filterUserNr{};       // the one user the list shows
};
// The text above list headers and in reports: the selection (all projects, a
// project, a client or a workgroup), then, outside a single-user
// installation, whose records are shown (a user, the mode or the workgroup)
// in brackets; with useHtml the leader modes in a small font.
QString KLBuildFilterStringForHeader(const TKLFilterHeaderSelection &selection, TqvKLVisibilityMode mode,
                                     bool useHtml, const TKLVisibilityEnv &env);

// ---- SQL helpers of the entity trees

// Adds the condition "( (p.project_nr = 'key')  OR  ... )" to the SQL when the
// filter is allowed and `apply` is set; true when added. Every key must be a
// GUID key text; otherwise the result is false and the SQL stays unchanged
// (the caller then filters by its master keys, as for a refused filter).
bool KLAddProjectFilterToSQL(QString &sql, const QStringList &projectKeys, bool apply, int databaseType,
                             int maxFilterProjects);

// ---- the visibility toolbar

// The modes the toolbar offers by default: Own, Workgroup, All, InChargeOfProject,
// InChargeOfWorkgroup, and InChargeOfEmployee with the work-time module.
TqvKLShowVisibilityButtons KLDefaultVisibilityButtons(bool worktimeModule);
// The offered set after the system settings: Project and Clients lose Own
// without project assignments.
TqvKLShowVisibilityButtons KLOfferedVisibilityButtons(TqvKLShowVisibilityButtons requested,
                                                      TqvKLObjectType objectType, bool useProjectAssignments);

// Caption and hint of a button for a kind of list (empty where it has none).
QString KLVisibilityButtonCaption(TqvKLObjectType objectType, TqvKLShowVisibilityButton button);
QString KLVisibilityButtonHint(TqvKLObjectType objectType, TqvKLShowVisibilityButton button,
                               const TKLVisibilityEnv &env);
// The image of a button in the general button icons.
int KLVisibilityButtonImage(TqvKLShowVisibilityButton button);
// The buttons from left to right.
inline constexpr std::array<TqvKLShowVisibilityButton, KLVisibilityButtonCount> KLVisibilityButtonOrder{
    kltbOwn, kltbInChargeOfEmployee, kltbInChargeOfProject, kltbInChargeOfWorkgroup, kltbWorkgroup, kltbAll};

// Which buttons are available (indexed by TqvKLShowVisibilityButton).
using TKLVisibilityButtonFlags = std::array<bool, KLVisibilityButtonCount>;
TKLVisibilityButtonFlags KLAvailableVisibilityButtons(TqvKLShowVisibilityButtons offered,
                                                      const TKLVisibilityRights &rights,
                                                      const TKLVisibilityEnv &env);
// Whether the toolbar is worth showing before its buttons exist (from the
// rights alone; an empty right counts as not held).
bool KLVisibilityToolbarVisibleWithoutButtons(TqvKLShowVisibilityButtons offered,
                                              const TKLVisibilityRights &rights, const TKLVisibilityEnv &env);
// Once the buttons exist: more than one of them is available.
bool KLVisibilityToolbarVisible(const TKLVisibilityButtonFlags &available);

// The mode the toolbar reports for the stored mode and the buttons shown
// (All in a single-user installation).
TqvKLVisibilityMode KLEffectiveVisibilityMode(TqvKLVisibilityMode stored, const TKLVisibilityButtonFlags &shown,
                                              bool toolbarHidden, bool singleUser);
// The button pressed for a stored mode: its own when shown, else Own when
// offered and shown; -1 for none.
int KLVisibilityPressedButton(TqvKLVisibilityMode stored, const TKLVisibilityButtonFlags &shown);
// The mode picked by a click: the first pressed of Workgroup,
// InChargeOfWorkgroup, InChargeOfProject, InChargeOfEmployee, All; else Own.
TqvKLVisibilityMode KLVisibilityModeFromPressed(const TKLVisibilityButtonFlags &pressed);

// The mode the toolbar reads from the user's settings: the default when
// nothing is stored, and the fall-back for a stored Own that is not offered.
TqvKLVisibilityMode KLVisibilityStoredDefault(TqvKLObjectType objectType, TqvKLShowVisibilityButtons offered);
TqvKLVisibilityMode KLVisibilityModeWithoutSettings(TqvKLShowVisibilityButtons offered, bool workgroupModeActive);
// The stored value as a mode: a value that names no button reads as the
// default; Own while Own is not offered becomes All when offered, else Workgroup.
TqvKLVisibilityMode KLVisibilityModeAfterRead(int stored, TqvKLObjectType objectType,
                                              TqvKLShowVisibilityButtons offered);

} // namespace kl
