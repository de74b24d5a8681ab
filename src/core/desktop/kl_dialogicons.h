#pragma once
// The named pictures of the dialogs and notes: the message icons
// ("icoQuestion", "icoInfo", "icoWarning", "icoError", "icoSave", "icoShield"),
// the task dialog's bitmaps ("TD_ARW", "TD_ARWHOT", "TD_ARWDOWN", "TD_ARWDIS",
// "TD_EXP", "TD_EXPHOT", "TD_EXPDOWN", "TD_COLP", "TD_COLPHOT", "TD_COLPDOWN",
// "TD_SHIELD") and the notes' icons ("HINT_ICON_INFO" ... "HINT_ICON_CLOCK").
// They are Qt resources under their names (kl_coredesktop.qrc, PNG files in
// images/ drawn by artwork/make_artwork.cpp); every named resource of the
// program is found the same way.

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

// True when the name (compared without regard to case) is a named resource.
bool DialogResourceExists(const QString &name);
// The picture of the name; EResNotFound "Resource <name> not found" for any
// other name or a resource that is no picture.
QPixmap LoadDialogBitmap(const QString &name);
QIcon LoadDialogIcon(const QString &name);

} // namespace kl
