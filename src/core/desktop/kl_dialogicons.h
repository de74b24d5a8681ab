#pragma once
// The named pictures of the dialogs: the message icons ("icoQuestion",
// "icoInfo", "icoWarning", "icoError", "icoSave", "icoShield") and the task
// dialog's bitmaps ("TD_ARW", "TD_ARWHOT", "TD_ARWDOWN", "TD_ARWDIS", "TD_EXP",
// "TD_EXPHOT", "TD_EXPDOWN", "TD_COLP", "TD_COLPHOT", "TD_COLPDOWN",
// "TD_SHIELD"). Our own artwork, drawn once per process.

#include "kl_exceptions.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kl {

// A name that is no picture of the program.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// True when the name (compared without regard to case) is one of the pictures.
bool DialogResourceExists(const QString &name);
// The picture of the name; EResNotFound "Resource <name> not found" for any other name.
QIcon LoadDialogIcon(const QString &name);
QPixmap LoadDialogBitmap(const QString &name);

} // namespace kl
