#pragma once
// The catalogue of every right the program knows, its writer into the table
// `rights`, and the fixed module and client lists that mark rights.

#include "rightlists.h" // IsWorktimeRight, IsRightAvailableWorktimesOnly (answered through the provider)

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

class TKLADConnection;

// Under which condition the catalogue writes a right.
enum class TKLRightCondition {
    Always,
    PatchlevelAbove93, // written only while the main connection's level is above 93
    PatchlevelAbove94, // written only while the main connection's level is above 94
};

// Marks of the fixed lists a right belongs to.
enum TKLRightListMark : unsigned {
    rlmAndroid = 1u << 0,          // A: known to the mobile client
    rlmWeb = 1u << 1,              // W: known to the web client
    rlmWorktime = 1u << 2,         // Z: right of the work-time module
    rlmWorktimeOnly = 1u << 3,     // O: kept when only the work-time module is on
    rlmVisibility = 1u << 4,       // S: widens what a user may see
};

// One right of the catalogue.
struct TKLRightDef {
    const char16_t *key;         // "{GUID}" in upper case
    const char16_t *name;        // German name
    int group;                   // rights group 1..40
    const char16_t *description; // German explanation or empty
    unsigned marks;              // TKLRightListMark bits
    TKLRightCondition condition;
};

// The whole catalogue in writing order (groups 1, 2, 3, 13, 4, ... 40, 25;
// within a group in catalogue order): 414 rights.
const std::vector<TKLRightDef> &KLRightsCatalog();
// The catalogue entry of a key (case ignored); none when unknown.
const TKLRightDef *KLFindRightDef(const QString &rightNr);
// The rights groups in writing order.
const std::vector<int> &KLRightsGroupWriteOrder();

// The keys of one list (mark); the visibility list also holds the one key
// that the catalogue does not write.
QStringList KLRightListKeys(TKLRightListMark mark);

// Membership tests, case ignored: Android list, web list, visibility list.
bool IsRightForAndroid(const QString &rightNr);
bool IsRightForWeb(const QString &rightNr);
bool IsVisibilityRight(const QString &rightNr);
// The catalogue's own answers for the two lists the rights check asks through
// its provider (IsWorktimeRight / IsRightAvailableWorktimesOnly of rightlists.h
// answer the same once KLInstallRightListProvider has run).
bool KLCatalogIsWorktimeRight(const QString &rightNr);
bool KLCatalogIsRightAvailableWorktimesOnly(const QString &rightNr);
// False only for a key in the work-time list and not in the work-time-only list.
bool IsRightUsableWithoutWorktimes(const QString &rightNr);

// Installs the catalogue's work-time lists as the rights check's list provider.
// Program start-up calls this once (after the core start-up, before the first
// rights check); calling it again is harmless.
void KLInstallRightListProvider();

// Writes one right (name cut to the column's size). False for an empty key and
// for the MS SQL "updated [0]" failure; true otherwise, also when the stored
// row already equals it (then nothing is written). Other failures raise.
bool KLUpdateUserright(TKLADConnection *adc, const QString &rightNr, const QString &rightName, int rightsGroup,
                       const QString &description);

// Writes the whole catalogue: adds missing rights, corrects changed names,
// groups and descriptions (rows already equal are not written), then stamps
// `usergrouprights` rows without lastchange. patchlevel < 0 reads the main
// connection's level for the conditional rights. Always true; failures raise.
bool KLUpdateAllUserrights(TKLADConnection *adc, int patchlevel = -1);

} // namespace kl
