#pragma once
// The price-group input dialog: a price-group combo under the prompt. It shows
// the caller's key, replaces it only on OK and answers true exactly then;
// Cancel, Esc and the close box change nothing.

#include <QString>

class QWidget;

namespace kl::desktop {

// 180 x 63 dialog units; the combo is named "cbPricegroup".
bool InputPricegroupDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &pricegroupNr);

} // namespace kl::desktop

namespace kl {

// Makes the price-group question of the desktop notifier (AskKey with the
// price-group list, InputPricegroupDialog of the library) use this dialog.
// Desktop programs call it at start beside InstallDesktopNotifier.
void KLInstallPricegroupDialog();

} // namespace kl
