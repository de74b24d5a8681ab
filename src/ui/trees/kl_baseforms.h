#pragma once
// The base forms of the desktop's dialogs: TfrmKLBase keeps a form's geometry
// per user and computer and centres it on its owner; TfrmKLBaseDialog adds the
// header band, the button row of modal use and the dialog keys of option and
// tool dialogs; TfrmKLBaseDBObject edits one business object with change
// detection, a modified mark and save, save-and-stay and save-and-new.

#include "kl_imagelistbuttons.h"
#include "klobject.h"

#include <QDialog>

#include <memory>

class QFrame;
class QPushButton;

namespace kl {

class TqvKLCustomTree;
class TqvWizardheader;
class TqvDialogPanel;

class TfrmKLBase : public QDialog {
    Q_OBJECT
public:
    // The form name is the object name and the base of the geometry section.
    TfrmKLBase(QWidget *owner, const QString &formName);
    ~TfrmKLBase() override;

    // Set by a subclass: the option dialog centres itself on its owner after
    // restoring its geometry.
    bool CenterOnOwner = false;

    // Centres the form on its visible owner form (the narrow side panels: on
    // the owner's monitor; a hidden or missing owner: on the screen), fully
    // on the screen.
    void CenterForm();

    // Grows the form by what the list's viewport lacks of its ShowAllSize
    // (within the work area of the form's monitor), so that it opens showing
    // the list's columns and rows, its totals included. Nothing while a size of the
    // user's is stored for the form.
    void GrowToShowList(TqvKLCustomTree *list, int maxRows = 40);

protected:
    // The form is placed once its own show handling has sized it: where it
    // was stored, else centred on its owner or the screen; in any case within
    // the work area of its monitor.
    bool event(QEvent *event) override;
    // Applies the stored size (and with `withPosition` the position).
    void RestoreGeometry(bool withPosition);
    // Stores the size (and with `withPosition` the position).
    void StoreGeometry(bool withPosition) const;

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Enter and Escape reach the form only through its own key handling.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // placed from a stored position or centred on purpose: the first show keeps the place
    bool m_keepPlace = false;
    // a size of the user's was restored
    bool m_storedSize = false;
    bool m_placed = false;
};

class TfrmKLBaseDialog : public TfrmKLBase {
    Q_OBJECT
public:
    TfrmKLBaseDialog(QWidget *owner, const QString &formName);

    QFrame *paMain = nullptr;
    QFrame *Bevel = nullptr;
    TqvWizardheader *dialogheader = nullptr;
    QFrame *paButtons = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;

    // The help page; the help button shows only with one.
    void SetHelpTopic(const QString &topic);

protected:
    // Caps the design size, restores the stored geometry, centres when asked.
    virtual void ReadSettings();
    virtual void WriteSettings();
    // Refreshes status texts and enabled states (after a move or resize too).
    virtual void Displaystatus() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TfrmKLBaseDBObject : public TfrmKLBase {
    Q_OBJECT
public:
    TfrmKLBaseDBObject(QWidget *owner, const QString &formName);
    ~TfrmKLBaseDBObject() override;

    QFrame *paMain = nullptr;
    TqvWizardheader *dialogheader = nullptr;
    TqvDialogPanel *qvdp = nullptr;
    QFrame *paButtons = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSaveAndNew = nullptr;
    TqvKLButtonImagelist *btnSave = nullptr;
    QFrame *TopLineButtons = nullptr;

    // The edited object (owned); a subclass assigns its typed object.
    TKLObject *Object() const { return obj.get(); }
    void SetObject(std::unique_ptr<TKLObject> object) { obj = std::move(object); }

    // Reads the object by the key (empty: its own key); true on success, when
    // the object's snapshot is taken.
    virtual bool LoadObject(const QString &key);
    // Copies the controls into the object and writes it; true on success, when
    // the snapshot is taken. Refreshes the modified state either way.
    virtual bool SaveObject();
    // Title mark and save buttons from the object's changes.
    virtual void RefreshModifiedState();
    // Saves; then btnSave re-reads and stays, btnSaveAndNew starts a new
    // record, anything else closes with OK. A failed save keeps the dialog open.
    void btnOkClick(QObject *sender);

    void SetHelpTopic(const QString &topic);

protected:
    virtual void DisplayData() = 0;
    virtual void PrepareNewObject() = 0;
    virtual bool ControlsToObject() = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool IsDisplayingData = false;
    bool IsInitialized = false;
    std::unique_ptr<TKLObject> obj;
};

// The last step of an edit dialog's opener: modal, the form runs application
// modal and is freed, true when it was closed with OK; modeless, it shows and
// frees itself when closed, false at once.
bool KLShowEditForm(QDialog *form, bool modal);

// Grows the window by what the list's viewport lacks of its ShowAllSize: the
// columns always, the rows up to `maxRows` (0: the width only), within the
// work area of the window's monitor. True when it grew.
bool KLGrowToShowList(QWidget *form, TqvKLCustomTree *list, int maxRows);

} // namespace kl
