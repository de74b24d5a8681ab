#pragma once
// The catalog item dialog ("Leistungsvorlage"): one catalog item with its
// name, number, unit, category, quantity, prices, currency, VAT, comment and
// user-defined fields. The dialog only draws and wires; the defaults of a new
// item, the field rules, the sums, the button check and the write live in
// ../catalogrules/catalogitemedit.h.

#include <QString>

class QWidget;

namespace kl {

// Opens the catalog item dialog modally. An empty key asks for a new item:
// a fresh key is written into `catalogitem_nr` before the dialog shows (it
// stays there when the user cancels). True only when the dialog was closed
// by "&Speichern". False without a message when the user may neither create
// nor edit catalog items or may not see prices, and when the key cannot be
// read (nothing shown). Without an owner the active window owns the dialog.
bool ShowCatalogItemEdit(QWidget *owner, QString &catalogitem_nr);

// Makes the dialog the catalog item dialog of the program (the hook through
// which code without widgets opens it), unless another one is set already.
// The desktop start-up and the view host call it once.
void KLInstallCatalogItemEditDialog();

} // namespace kl
