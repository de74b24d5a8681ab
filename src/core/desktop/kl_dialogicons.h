#pragma once
// The named pictures of the program, found by name (without regard to case)
// among the Qt resources of kl_coredesktop.qrc (files in images/ drawn by
// artwork/make_artwork.cpp): the message icons ("icoQuestion", "icoInfo",
// "icoWarning", "icoError", "icoSave", "icoShield"), the task dialog's bitmaps
// ("TD_ARW", "TD_ARWHOT", "TD_ARWDOWN", "TD_ARWDIS", "TD_EXP", "TD_EXPHOT",
// "TD_EXPDOWN", "TD_COLP", "TD_COLPHOT", "TD_COLPDOWN", "TD_SHIELD"), the notes'
// icons ("HINT_ICON_INFO" ... "HINT_ICON_CLOCK"), the header bands' icons
// ("PNGINFO", "PNGWARNING", "PNGHINT", small with "_S"), the dialog buttons'
// glyphs ("CSBTNOK" ... "CSBTNREFRESH"), the label backgrounds ("PNGTHEME1" ...
// "PNGTHEME25") and the busy animation ("gifProgressCircleSticksSmall").
// Every named picture of the program is found here and nowhere else.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

namespace kl {

// The resource path of the named picture; empty for any other name (also for
// an empty name, a path or a file name).
QString KLNamedPicturePath(const QString &name);
// Loads the named picture (the first frame of an animation) into image; false
// for an unknown name or a broken picture, the image then keeps what it had.
bool KLLoadNamedPicture(const QString &name, QImage &image);

// The frames of a named animation with the milliseconds each is shown, and
// how often it repeats (-1: for ever); no frames for an unknown name or a
// broken file.
struct TKLNamedAnimation {
    QList<QImage> frames;
    QList<int> delays;
    int loopCount = 0;
};
TKLNamedAnimation KLLoadNamedAnimation(const QString &name);

// True when the name (compared without regard to case) is a named resource.
bool DialogResourceExists(const QString &name);
// The picture of the name. For any other name or a resource that is no
// picture a null picture (the dialogs then show their standard icon) and a
// line in the common log; never an exception.
QPixmap LoadDialogBitmap(const QString &name);
QIcon LoadDialogIcon(const QString &name);

} // namespace kl
