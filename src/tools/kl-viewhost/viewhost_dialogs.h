/*
 * Openers for sample dialogs that share one signature, so a caller can treat them alike. None of
 * them reads its context, so --key changes nothing here. Those that ask something wait for the
 * answer, tell it on standard output and return null.
 */
#pragma once
// The dialogs of the desktop foundations as kl-viewhost opens them, with
// sample texts (see TDialogOpener for what they return).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenTaskDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenCommandLinksDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenInputTaskDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenMessageBox(const TViewhostContext &context, QWidget *owner);
QWidget *OpenQuestion(const TViewhostContext &context, QWidget *owner);
QWidget *OpenInputText(const TViewhostContext &context, QWidget *owner);
// Tells only whether the input was confirmed, not the password.
QWidget *OpenInputPassword(const TViewhostContext &context, QWidget *owner);
QWidget *OpenInputNumber(const TViewhostContext &context, QWidget *owner);
QWidget *OpenInputCurrency(const TViewhostContext &context, QWidget *owner);
QWidget *OpenInputMemo(const TViewhostContext &context, QWidget *owner);
QWidget *OpenTextDialog(const TViewhostContext &context, QWidget *owner);
// Returns the hint window itself, as OpenDesktopAlert does with its alert.
QWidget *OpenHintWindow(const TViewhostContext &context, QWidget *owner);
QWidget *OpenDesktopAlert(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
