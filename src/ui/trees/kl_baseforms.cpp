/*
 * Implements a common dialog base that stores, restores and places its window, and two dialogs
 * built on it: one for options and one that edits a database object. Both dialogs install
 * themselves as application-wide event filters, so a key press in a child widget is turned into an
 * action by the key rules and then into a button click. In the object dialog, data goes from the
 * controls into obj, is written, and a snapshot is taken; the comparison with that snapshot drives
 * the title mark and the save buttons. Geometry is restored before a form is placed, and a stored
 * place or size takes precedence over centring or growing.
 */
#include "kl_baseforms.h"

#include "configuration.h"
#include "kl_baseformrules.h"
#include "kl_clock.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_wizardheader.h"
#include "klcustomtree.h"
#include "klhelp.h"
#include "klobject.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace kl {

namespace {

// Buttons of the base forms never act on a plain Enter.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int width, int height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFixedSize(width, height);
    return button;
}

QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

// The key event meant for the form: a key press in a widget of its window.
QKeyEvent *formKey(const QWidget *form, QObject *watched, QEvent *event)
{
    // The filter sits on the application and sees the events of all its objects, so keys of other
    // windows and of objects that are no widgets must be sorted out here.
    if (event->type() != QEvent::KeyPress)
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != form)
        return nullptr;
    return static_cast<QKeyEvent *>(event);
}

// Escape stays with a single-line edit or a data tree.
bool focusKeepsEscape(const QWidget *focus)
{
    // Walks up from the focused widget, so an editor inside a tree or the line edit inside a combo
    // box counts too. The window itself is still tested before the walk ends; without a focus
    // widget the answer is false.
    for (const QWidget *w = focus; w; w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit *>(w) || dynamic_cast<const TqvKLCustomTree *>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// A read or write of the object layer: true for result 0. The layer has
// reported a database error already; it must not leave the key handler.
template <typename Call>
bool runObjectCall(Call call)
{
    try {
        // A non-zero result and a std::exception both come out as false; callers cannot tell them
        // apart.
        return call() == 0;
    } catch (const std::exception &) {
        return false;
    }
}

// The help page is the help button's hint; the button shows only with a page
// and the program's help system.
void setHelpTopic(QPushButton *help, const QString &topic)
{
    // The tooltip text doubles as the storage of the topic: btnHelpClick reads it back from there,
    // so nothing else may be put into this button's tooltip.
    help->setToolTip(topic);
    help->setVisible(!topic.isEmpty() && KLHelpSystem());
}

// Opens the help button's page with the program's help system.
void btnHelpClick(const QPushButton *help)
{
    const QString topic = help->toolTip();
    if (!topic.isEmpty())
        ShowHelpTopic(KLHelpSystem().get(), topic);
}

// Keeps a button's hint from showing as a tooltip.
class TNoHintDisplay : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

// The help button: its hint (the help page) is not shown; a click opens the page.
QPushButton *makeHelpButton(QWidget *parent, int height)
{
    QPushButton *help = makeButton(parent, "btnHelp", QStringLiteral("Hilfe"), 90, height);
    // The filter is a child of the button and is deleted with it.
    help->installEventFilter(new TNoHintDisplay(help));
    QObject::connect(help, &QPushButton::clicked, help, [help] { btnHelpClick(help); });
    return help;
}

// The buttons a key acts on; a button the dialog lacks is nullptr.
struct FormKeyButtons {
    // Filled by position in both eventFilter methods, so a change of this order has to be made
    // there as well.
    QPushButton *help, *ok, *cancel, *saveAndNew;
};

// Clicks the button of the action; true when the key is consumed.
bool runKeyAction(TKLFormKeyAction action, const FormKeyButtons &buttons)
{
    switch (action) {
    case TKLFormKeyAction::Help:
        // F1 is consumed even when the help button is hidden. isVisibleTo asks for the button's
        // own state within the window, whether or not the window is on screen.
        if (buttons.help->isVisibleTo(buttons.help->window()))
            buttons.help->click();
        return true;
    case TKLFormKeyAction::SaveAndNew:
        // Only KLObjectFormKeyAction yields this action. The option dialog passes nullptr for this
        // button and never gets here.
        buttons.saveAndNew->click();
        return true;
    case TKLFormKeyAction::Ok:
        buttons.ok->click();
        return true;
    case TKLFormKeyAction::Cancel:
        buttons.cancel->click();
        return true;
    case TKLFormKeyAction::Consume:
        return true;
    case TKLFormKeyAction::None:
        break;
    }
    return false;
}

bool isSizeable(const QWidget *form)
{
    // A form with equal minimum and maximum size is fixed; its geometry is not stored and no
    // stored size counts for it.
    return form->minimumSize() != form->maximumSize();
}

} // namespace

// ---- TfrmKLBase

TfrmKLBase::TfrmKLBase(QWidget *owner, const QString &formName) : QDialog(owner)
{
    setObjectName(formName);
    // placed by its own rules when it shows, not by the application's
    setProperty("klPlacesItself", true);
    resize(505, 341);
    // Runs after the default size is set, so that a stored size can replace it.
    RestoreGeometry(true);
}

TfrmKLBase::~TfrmKLBase()
{
    StoreGeometry(true);
}

void TfrmKLBase::RestoreGeometry(bool withPosition)
{
    TKLWidgetForm form(this);
    KLRestoreFormPosition(&form, QString(), false, withPosition);
    // A size-only restore leaves the earlier answer about a stored place untouched.
    if (withPosition)
        m_keepPlace = KLHasStoredFormPosition(&form);
    m_storedSize = isSizeable(this) && KLHasStoredFormSize(&form);
}

void TfrmKLBase::GrowToShowList(TqvKLCustomTree *list, int maxRows)
{
    // A size the user left behind wins over fitting the list.
    if (!m_storedSize)
        KLGrowToShowList(this, list, maxRows);
}

bool KLGrowToShowList(QWidget *form, TqvKLCustomTree *list, int maxRows)
{
    if (!form || !list)
        return false;
    // Brings pending layout changes into effect first; otherwise the viewport size measured below
    // could be out of date.
    if (form->layout())
        form->layout()->activate();
    // The columns get their final widths before the needed size is measured.
    list->FitColumnWidths();
    QSize need = list->ShowAllSize(std::max(0, maxRows));
    // Without a row limit above zero only the width is fitted; a needed height of 0 can never ask
    // for more.
    if (maxRows <= 0)
        need.setHeight(0);
    // Negative differences are cut to zero, side by side: a need of 500x300 against a viewport of
    // 400x350 lacks 100x0.
    const QSize lack = (need - list->viewport()->size()).expandedTo(QSize(0, 0));
    if (lack == QSize(0, 0))
        return false;
    TKLWidgetForm adapter(form);
    const QRect work = KLCurrentScreen()->monitorOf(adapter).workArea;
    // The work area has to hold the window frame too, while resize() takes the size without it, so
    // the frame is subtracted from the room.
    const QSize frame = form->frameGeometry().size() - form->size();
    const QSize room = work.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : work.size() - frame;
    // The limit is applied first and the current size last, so the form never shrinks, even when
    // it is already larger than the room. A form of 600x400 lacking 500x0 in a room of 1000x700
    // becomes 1000x400.
    const QSize grown = (form->size() + lack).boundedTo(room).expandedTo(form->size());
    if (grown == form->size())
        return false;
    form->resize(grown);
    return true;
}

bool TfrmKLBase::event(QEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns, and must not move the form.
    if (event->type() != QEvent::Show || event->spontaneous())
        return QDialog::event(event);
    // the form's own show handling first: it may size the form or restore its place
    const bool result = QDialog::event(event);
    // Only the first showing without a stored or deliberately centred place puts the form on its
    // owner; later showings keep the place it has.
    PlaceDialogOnOwner(this, m_placed || m_keepPlace);
    m_placed = true;
    return result;
}

void TfrmKLBase::StoreGeometry(bool withPosition) const
{
    // Fixed-size forms store nothing at all, not even their position.
    if (!isSizeable(this))
        return;
    TKLWidgetForm form(const_cast<TfrmKLBase *>(this));
    KLSaveFormPosition(&form, QString(), withPosition);
}

void TfrmKLBase::CenterForm()
{
    // The parent may be a widget deep inside a form, so its top-level window is the one to centre
    // on.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    TKLWidgetForm self(this);
    if (owner && owner->isVisible()) {
        TKLWidgetForm ownerForm(owner);
        const QString cls = ownerForm.className();
        QRect area(ownerForm.left(), ownerForm.top(), ownerForm.width(), ownerForm.height());
        // Over these two owner classes the form is centred on the owner's whole monitor instead of
        // on the owner.
        if (cls.compare(QLatin1String("TfrmTimePanel"), Qt::CaseInsensitive) == 0
            || cls.compare(QLatin1String("TfrmWTPunchClock"), Qt::CaseInsensitive) == 0)
            area = KLCurrentScreen()->monitorOf(ownerForm).bounds;
        // An owner at 100,100 with 800x600 and a form of 400x300 give 300,250.
        const QPoint pos = KLCenteredPosition(area, QSize(self.width(), self.height()));
        self.setBounds(pos.x(), pos.y(), self.width(), self.height());
        PlaceDialogOnOwner(&self, true);
    } else {
        // a hidden owner has no place to centre on: the screen
        PlaceDialogOnOwner(&self, false);
    }
    // centred on purpose: the stored place is not taken again
    m_keepPlace = true;
}

void TfrmKLBase::closeEvent(QCloseEvent *event)
{
    StoreGeometry(true);
    QDialog::closeEvent(event);
}

void TfrmKLBase::hideEvent(QHideEvent *event)
{
    // Covers forms that are hidden without being closed.
    StoreGeometry(true);
    QDialog::hideEvent(event);
}

void TfrmKLBase::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape and click a default button on Enter. Both are swallowed here,
    // so these keys act only through the event filters of the derived dialogs.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// ---- TfrmKLBaseDialog

TfrmKLBaseDialog::TfrmKLBaseDialog(QWidget *owner, const QString &formName) : TfrmKLBase(owner, formName)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    dialogheader = new TqvWizardheader(this);
    dialogheader->setObjectName(QStringLiteral("dialogheader"));
    // at least the band's height, higher where the text wraps to more lines
    dialogheader->setMinimumHeight(59);
    dialogheader->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    dialogheader->SetGlyphShow(false);
    layout->addWidget(dialogheader);

    paMain = makePanel(this, "paMain");
    auto *mainLayout = new QVBoxLayout(paMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the bevel to the panel's lower edge.
    mainLayout->addStretch();
    Bevel = new QFrame(paMain);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setFixedHeight(2);
    mainLayout->addWidget(Bevel);
    layout->addWidget(paMain, 1);

    paButtons = makePanel(this, "paButtons");
    auto *row = new QHBoxLayout(paButtons);
    row->setContentsMargins(3, 5, 0, 0);
    row->addStretch();
    btnOk = makeButton(paButtons, "btnOk", QStringLiteral("&Ok"), 90, 27);
    btnCancel = makeButton(paButtons, "btnCancel", QStringLiteral("Abbruch"), 90, 27);
    btnHelp = makeHelpButton(paButtons, 27);
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    row->addWidget(btnHelp);
    layout->addWidget(paButtons);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(450, 312);
    setMinimumSize(400, 300);
    // Starts without a topic, which hides the help button until a page is set.
    SetHelpTopic(QString());
    const TConfiguration *config = KLConfiguration();
    // Without a configuration the header shows.
    dialogheader->setVisible(!config
                             || KLShowDescriptiveHeader(Today(), config->HideDescriptiveDialogHeadersAfterDate));
    ApplyFormStyle(this);
    // Installed on the application because key presses go to the focused child, not to the dialog.
    // Qt drops the filter when the dialog is destroyed.
    qApp->installEventFilter(this);
}

void TfrmKLBaseDialog::SetHelpTopic(const QString &topic)
{
    setHelpTopic(btnHelp, topic);
}

void TfrmKLBaseDialog::ReadSettings()
{
    TKLWidgetForm form(this);
    // The cap comes before the restore, so it limits the design size but not a stored one: a
    // design of 1200x650 opens at 1000x650 unless a size was stored.
    const QSize capped = KLCapDialogDesignSize(QSize(form.width(), form.height()));
    form.setWidth(capped.width());
    form.setHeight(capped.height());
    RestoreGeometry(true);
    // Has to follow the restore: centring needs the final size and replaces the stored position.
    if (CenterOnOwner)
        CenterForm();
}

void TfrmKLBaseDialog::WriteSettings()
{
    StoreGeometry(true);
}

void TfrmKLBaseDialog::showEvent(QShowEvent *event)
{
    // A modeless dialog shows no button row, and without the row KLBaseDialogKeyAction ignores
    // Ctrl+Enter and Escape.
    paButtons->setVisible(isModal());
    // Runs at each showing and ahead of the placing in TfrmKLBase::event, which therefore already
    // knows whether a stored place exists.
    ReadSettings();
    TfrmKLBase::showEvent(event);
}

void TfrmKLBaseDialog::closeEvent(QCloseEvent *event)
{
    TfrmKLBase::closeEvent(event);
    WriteSettings();
}

void TfrmKLBaseDialog::hideEvent(QHideEvent *event)
{
    TfrmKLBase::hideEvent(event);
    WriteSettings();
}

void TfrmKLBaseDialog::resizeEvent(QResizeEvent *event)
{
    TfrmKLBase::resizeEvent(event);
    Displaystatus();
}

void TfrmKLBaseDialog::moveEvent(QMoveEvent *event)
{
    TfrmKLBase::moveEvent(event);
    Displaystatus();
}

bool TfrmKLBaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = formKey(this, watched, event);
    if (!key)
        return TfrmKLBase::eventFilter(watched, event);
    const TKLFormKeyAction action = KLBaseDialogKeyAction(key->key(), key->modifiers(), paButtons->isVisible(),
                                                          btnOk->isVisible() && btnOk->isEnabled(),
                                                          btnCancel->isVisible());
    return runKeyAction(action, {btnHelp, btnOk, btnCancel, nullptr});
}

// ---- TfrmKLBaseDBObject

TfrmKLBaseDBObject::TfrmKLBaseDBObject(QWidget *owner, const QString &formName) : TfrmKLBase(owner, formName)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    qvdp = new TqvDialogPanel(this);
    qvdp->setObjectName(QStringLiteral("qvdp"));
    qvdp->setFixedWidth(58);
    qvdp->SetGradient(gtTheme);
    qvdp->SetGradientFactor(0.8);
    qvdp->SetColor(15114623);
    outer->addWidget(qvdp);

    auto *right = new QWidget(this);
    auto *layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 6, 6);
    layout->setSpacing(0);
    outer->addWidget(right, 1);

    dialogheader = new TqvKLWizardHeader(right);
    dialogheader->setObjectName(QStringLiteral("dialogheader"));
    dialogheader->setFixedHeight(68);
    layout->addWidget(dialogheader);

    paMain = makePanel(right, "paMain");
    layout->addWidget(paMain, 1);

    paButtons = makePanel(right, "paButtons");
    auto *row = new QHBoxLayout(paButtons);
    row->setContentsMargins(3, 6, 0, 0);
    TopLineButtons = makePanel(paButtons, "TopLineButtons");
    TopLineButtons->setFrameShape(QFrame::HLine);
    TopLineButtons->hide();
    btnSaveAndNew = makeButton(paButtons, "btnSaveAndNew", QStringLiteral("Speichern && &Neu"), 120, 26);
    btnSaveAndNew->setToolTip(QStringLiteral("Änderungen speichern und neuen Datensatz anlegen"));
    // The save buttons stay disabled until RefreshModifiedState finds a changed object.
    btnSaveAndNew->setEnabled(false);
    btnSave = new TqvKLButtonImagelist(paButtons);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setAutoDefault(false);
    btnSave->setFixedSize(30, 26);
    btnSave->SetImageindex(142);
    btnSave->setEnabled(false);
    btnSave->hide();
    // Reachable by mouse only, which keeps the button out of the Tab order.
    btnSave->setFocusPolicy(Qt::ClickFocus);
    btnSave->setToolTip(QStringLiteral("Datensatz speichern ohne den Dialog zu schließen"));
    btnHelp = makeHelpButton(paButtons, 26);
    btnOk = makeButton(paButtons, "btnOk", QStringLiteral("&Speichern"), 90, 26);
    btnCancel = makeButton(paButtons, "btnCancel", QStringLiteral("Abbruch"), 90, 26);
    row->addWidget(btnSaveAndNew);
    row->addWidget(btnSave);
    row->addStretch();
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    row->addWidget(btnHelp);
    layout->addWidget(paButtons);

    // The button is handed over explicitly, since btnOkClick chooses what follows the save by
    // comparing the sender.
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(btnOk); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnOkClick(btnSave); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(592, 402);
    setMinimumSize(462, 346);
    SetHelpTopic(QString());
    const TGuiMode mode = KLCurrentGuiMode();
    // In these two modes the header is hidden, and RefreshModifiedState then leaves its title
    // alone.
    dialogheader->setVisible(mode != gmModern && mode != gmColored);
    ApplyFormStyle(this);
    qApp->installEventFilter(this);
}

TfrmKLBaseDBObject::~TfrmKLBaseDBObject()
{
    StoreGeometry(true);
    StoreGeometry(false);
}

void TfrmKLBaseDBObject::SetHelpTopic(const QString &topic)
{
    setHelpTopic(btnHelp, topic);
}

bool TfrmKLBaseDBObject::LoadObject(const QString &key)
{
    if (!obj)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty key rereads the object under its own UUID.
    const bool ok = runObjectCall([&] { return obj->ReadFromDB(key.isEmpty() ? obj->UUID() : key); });
    // The snapshot is the state HasChanged compares with. After a failed read the previous one
    // stays in force.
    if (ok)
        obj->TakeSnapshot();
    QApplication::restoreOverrideCursor();
    return ok;
}

bool TfrmKLBaseDBObject::SaveObject()
{
    if (!obj)
        return false;
    // The object must hold the current input before it is written.
    ControlsToObject();
    const bool ok = runObjectCall([this] { return obj->WriteToDB(true); });
    // Taken only after a successful write, so after a failed one the object still counts as
    // changed and can be saved again.
    if (ok)
        obj->TakeSnapshot();
    RefreshModifiedState();
    return ok;
}

void TfrmKLBaseDBObject::RefreshModifiedState()
{
    if (!obj)
        return;
    // While the controls are being filled they may hold only part of the data; copying them back
    // then would overwrite the object with it.
    if (!IsDisplayingData)
        ControlsToObject();
    const TKLObjectFormState state = KLObjectFormState(dialogheader->Titel(), obj->HasChanged());
    if (dialogheader->isVisibleTo(this))
        dialogheader->SetTitel(state.title);
    btnOk->setEnabled(state.saveEnabled);
    btnSaveAndNew->setEnabled(state.saveEnabled);
    btnSave->setEnabled(state.saveEnabled);
}

void TfrmKLBaseDBObject::btnOkClick(QObject *sender)
{
    if (!obj)
        return;
    // Moving the focus makes the control being edited finish its input before SaveObject reads the
    // controls.
    btnOk->setFocus();
    if (!SaveObject())
        return;
    // Saving without closing reads the record back and displays it, so the dialog shows what the
    // database now holds.
    if (sender == btnSave) {
        LoadObject(obj->UUID());
        DisplayData();
    } else if (sender == btnSaveAndNew) {
        PrepareNewObject();
    } else {
        accept();
    }
}

void TfrmKLBaseDBObject::showEvent(QShowEvent *event)
{
    // Only the size is restored here; the position comes from centring on the owner.
    RestoreGeometry(false);
    CenterFormOnOwner(this);
    // Must come before the refresh, which copies the controls into the object: controls not yet
    // filled would wipe out its values.
    DisplayData();
    RefreshModifiedState();
    IsInitialized = true;
    TfrmKLBase::showEvent(event);
}

bool TfrmKLBaseDBObject::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = formKey(this, watched, event);
    if (!key)
        return TfrmKLBase::eventFilter(watched, event);
    const TKLFormKeyAction action = KLObjectFormKeyAction(key->key(), key->modifiers(), btnSaveAndNew->isEnabled(),
                                                          btnOk->isEnabled(), focusKeepsEscape(focusWidget()));
    return runKeyAction(action, {btnHelp, btnOk, btnCancel, btnSaveAndNew});
}

bool KLShowEditForm(QDialog *form, bool modal)
{
    // The form must be created with new, as both ways end in its deletion. In the modal case it is
    // gone when this returns, so the caller may not use the pointer again.
    if (modal) {
        form->setWindowModality(Qt::ApplicationModal);
        const bool saved = form->exec() == QDialog::Accepted;
        delete form;
        return saved;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    // A modeless form is still open at this point, so false says nothing about whether the user
    // will save.
    return false;
}

} // namespace kl
