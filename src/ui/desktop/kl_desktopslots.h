#pragma once
// Every slot of the suite by name, and the few the desktop install leaves
// empty because Linux has nothing behind them here. The slot test (tests/
// src/ui/desktop) calls the install and fails on every other empty slot, and
// on every slot defined in the sources (KL_DEFINE_SLOT) that is missing from
// the list in kl_desktopslots.cpp.

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

// A slot (or one part of a slot with several) that stays empty, why, and
// what the user meets instead.
struct TKLSlotException {
    const char *slot;       // the slot's name
    const char *part;       // "" for the slot itself, else the part's name (a member, a page)
    const char *reason;     // why Linux has no such thing here
    const char *userSees;   // what the user sees instead
};

// The slots the desktop leaves empty, each with its reason.
const std::vector<TKLSlotException> &KLDesktopSlotExceptions();

// Makes every slot of the suite (each enters the process's list of slots).
void KLTouchDesktopSlots();

// The empty parts of the desktop's slots that are no exception, as
// "Slot" or "Slot: part" (test slots aside). Empty when the desktop is whole.
QStringList KLDesktopEmptySlots();

} // namespace kl
