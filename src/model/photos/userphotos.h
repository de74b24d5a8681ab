#pragma once
// The photo of a user: a JPEG image with a JPEG thumbnail 50 pixels wide, one
// live row of userphotos per user. These procedures need the image classes of
// Qt Gui (no display), so they live in the library klmodelphotos beside
// klmodel, which stays free of them.
//
// Every key passes the GUID test before it reaches a statement; an absent key
// or a text that is no GUID key gives false without any statement. Main
// connection.

#include <QSize>
#include <QString>

class QImage;

namespace kl {

// The size of a photo's thumbnail: 50 pixels wide, the height in proportion
// (cut to whole pixels, at least 1); empty for an empty size.
QSize KLUserPhotoThumbnailSize(const QSize &photoSize);

// The size a loaded picture is brought to before it becomes a photo: 400
// pixels wide, the height in proportion (cut to whole pixels, at least 1);
// empty for an empty size.
QSize KLUserPhotoSize(const QSize &pictureSize);
// The JPEG quality a loaded photo is converted with.
inline constexpr int kUserPhotoJpegQuality = 80;
// Reads the picture file into the image, drawn onto an opaque bitmap (a
// transparent background becomes white). A file that cannot be read shows
// the reader's error through the notifier and gives false, the image untouched.
bool KLReadUserPhotoFile(const QString &fileName, QImage &picture);
// The picture as it comes back from a JPEG of the quality; false (picture
// untouched) when it cannot be encoded.
bool KLConvertPhotoToJpeg(QImage &picture, int quality = kUserPhotoJpegQuality);
// Writes the photo to the file in the format of its suffix (JPEG when the
// suffix names none). A photo is personal data: the file is readable by its
// owner only, an existing file included. A failure shows its message through
// the notifier and gives false.
bool KLSaveUserPhotoFile(const QImage &picture, const QString &fileName);

// Reads the user's live photo into the picture (under the wait cursor). True
// when a photo was loaded; a missing photo or one that cannot be decoded
// gives false and leaves the picture alone.
bool LoadUserPhoto(const QString &userNr, QImage &picture);
// Stores the picture as the user's photo, as JPEG, with its JPEG thumbnail:
// the user's live row is rewritten (with a new key), or a row added when he
// has none. An empty picture or a failure shows its message in an error box
// and gives false.
bool SaveUserPhoto(const QString &userNr, const QImage &picture);
// Cancels the user's live photo; true when the statement ran.
bool DeleteUserPhoto(const QString &userNr);

} // namespace kl
