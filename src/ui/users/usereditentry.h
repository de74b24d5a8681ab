#pragma once
// The entry of the employee dialog, for every list that opens it.

#include <QString>

class QWidget;

namespace kl {

// Opens the employee dialog modally for the user with the key, or for a new
// user when the key is empty (login name and main workgroup preset; an empty
// workgroup means the default one). True when the dialog was closed with
// "&Speichern".
bool ShowUserEdit(QWidget *owner, const QString &user_nr, const QString &loginname = QString(),
                  const QString &workgroup_nr = QString());

// The same for a stored user, opened on the page of the index of its page
// control (ignored while that page is hidden).
bool ShowUserEditOnPage(QWidget *owner, const QString &user_nr, int page);

// Hands the dialog to the hooks of the other views (stamp views, departments).
void KLRegisterUserEdit();

} // namespace kl
