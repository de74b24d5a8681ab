// The photo of the employee dialog: a click on the picture loads a file, its
// menu loads, crops, removes, saves the photo to a file or copies it to the
// clipboard. The dialog's save writes the photo; these commands only change
// the picture shown.

#include "useredit.h"

#include "userphotorules.h"
#include "userrights.h"

#include "kl_controlstate.h"
#include "kl_graphics.h"
#include "kl_notifier.h"
#include "kl_picturecrop.h"
#include "photos/userphotos.h"
#include "rights.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

namespace kl {

namespace {

const QString kUserPhotoFileFilter = QStringLiteral("Bilddateien (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*");

// The states of the photo commands as they are now: every command asks them
// again when it runs.
TUserPhotoCommands userPhotoCommands(bool hasPhoto)
{
    return UserPhotoCommandStates(KLHasRight(kUserRightEdit), hasPhoto);
}

// The wait cursor for the lifetime of the object.
struct UserPhotoWaitCursor {
    UserPhotoWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~UserPhotoWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    UserPhotoWaitCursor(const UserPhotoWaitCursor &) = delete;
    UserPhotoWaitCursor &operator=(const UserPhotoWaitCursor &) = delete;
};

} // namespace

void TFrmUserEdit::buildPhotoMenu()
{
    cropPicture = [](QWidget *owner, QImage &picture) { return ShowPictureCrop(owner, picture); };
    pmPhoto = new QMenu(this);
    pmPhoto->setObjectName(QStringLiteral("pmPhoto"));
    miPhotoLoad = pmPhoto->addAction(QStringLiteral("Laden ..."), this, &TFrmUserEdit::miPhotoLoadClick);
    miPhotoCrop = pmPhoto->addAction(QStringLiteral("Zuschneiden ..."), this, &TFrmUserEdit::miPhotoCropClick);
    pmPhoto->addSeparator();
    miPhotoDelete = pmPhoto->addAction(QStringLiteral("Entfernen"), this, &TFrmUserEdit::miPhotoDeleteClick);
    pmPhoto->addSeparator();
    miPhotoSaveAs = pmPhoto->addAction(QStringLiteral("Speichern unter ..."), this, &TFrmUserEdit::miPhotoSaveAsClick);
    miPhotoToClipboard =
        pmPhoto->addAction(QStringLiteral("In die Zwischenablage"), this, &TFrmUserEdit::miPhotoToClipboardClick);
    connect(pmPhoto, &QMenu::aboutToShow, this, &TFrmUserEdit::pmPhotoPopup);
    imgPhoto->setContextMenuPolicy(Qt::DefaultContextMenu);
}

bool TFrmUserEdit::popupPhotoMenu(const QPoint &globalPos)
{
    if (!userPhotoCommands(bHasPhoto).menu)
        return false;
    pmPhotoPopup();
    pmPhoto->popup(globalPos);
    return true;
}

void TFrmUserEdit::pmPhotoPopup()
{
    const TUserPhotoCommands c = userPhotoCommands(bHasPhoto);
    miPhotoLoad->setEnabled(c.load);
    miPhotoCrop->setEnabled(c.crop);
    miPhotoDelete->setEnabled(c.remove);
    miPhotoSaveAs->setEnabled(c.saveAs);
    miPhotoToClipboard->setEnabled(c.clipboard);
}

void TFrmUserEdit::showPhoto()
{
    if (bHasPhoto) {
        imgPhoto->setPixmap(
            QPixmap::fromImage(m_photo.scaled(imgPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        imgPhoto->setPixmap(QPixmap());
        imgPhoto->setText(QStringLiteral("Kein Foto"));
    }
}

void TFrmUserEdit::miPhotoLoadClick()
{
    if (!userPhotoCommands(bHasPhoto).load)
        return;
    if (SelectPictureFile(this, QStringLiteral("Foto auswählen"), kUserPhotoFileFilter, sPhotofilename,
                          QStringLiteral(".jpg"), QString()))
        LoadPhotoFromFile(sPhotofilename);
    UpdateControls();
}

bool TFrmUserEdit::LoadPhotoFromFile(const QString &fileName)
{
    if (!userPhotoCommands(bHasPhoto).load)
        return false;
    QImage picture;
    {
        const UserPhotoWaitCursor wait;
        // A file that cannot be read shows the reader's error; the photo shown stays.
        if (!KLReadUserPhotoFile(fileName, picture))
            return false;
        const QSize size = KLUserPhotoSize(picture.size());
        if (!ResizeBitmapInPlace(picture, size.width(), size.height(), false) || !KLConvertPhotoToJpeg(picture))
            return false;
    }
    m_photo = picture;
    bPhotoChanged = true;
    bHasPhoto = true;
    showPhoto();
    miPhotoCropClick();
    return true;
}

void TFrmUserEdit::miPhotoCropClick()
{
    if (!userPhotoCommands(bHasPhoto).crop)
        return;
    QImage picture = m_photo;
    if (cropPicture && cropPicture(this, picture) && !picture.isNull()) {
        m_photo = picture;
        bPhotoChanged = true;
        showPhoto();
    }
    UpdateControls();
}

void TFrmUserEdit::miPhotoDeleteClick()
{
    if (!userPhotoCommands(bHasPhoto).remove)
        return;
    if (AskYesNoQuestion(this, QStringLiteral("Wollen Sie wirklich das Foto löschen?"), QStringLiteral("Foto löschen"),
                         TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrYes,
                         QStringLiteral("{940F9763-0139-4762-A13C-77FC04156605}"))) {
        m_photo = QImage();
        bHasPhoto = false;
        bPhotoChanged = true;
        showPhoto();
    }
    UpdateControls();
}

void TFrmUserEdit::miPhotoSaveAsClick()
{
    if (!userPhotoCommands(bHasPhoto).saveAs)
        return;
    QString fileName;
    if (SelectFileDialog(QStringLiteral("Foto speichern"), kUserPhotoFileFilter, fileName, true, this))
        KLSaveUserPhotoFile(m_photo, fileName);
    UpdateControls();
}

void TFrmUserEdit::miPhotoToClipboardClick()
{
    if (!userPhotoCommands(bHasPhoto).clipboard)
        return;
    // Copied at once: the clipboard holds the image when the call returns.
    QApplication::clipboard()->setImage(m_photo);
    UpdateControls();
}

} // namespace kl
