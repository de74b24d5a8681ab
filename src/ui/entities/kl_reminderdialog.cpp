/*
 * Edits one reminder in a dialog. ShowReminderEdit first fills objReminder, from the database or
 * with a new record; the first showEvent then spreads it over the fields, so filling has to come
 * before exec. Changes in the fields run through UpdateControls, which decides what is enabled.
 * The save button and Ctrl+Enter both end in btnOkClick, which gathers the fields into a
 * TKLReminderEntry and closes the dialog only when saving succeeded. On destruction a dialog that
 * was shown leaves its lead time and signalling as defaults for the next reminder.
 */
#include "kl_reminderdialog.h"

#include "dateranges.h"
#include "enumcaptions.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_qvbutton.h"
#include "kl_qvmenu.h"
#include "kl_reminderrules.h"
#include "kl_wizardheader.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klhelp.h"
#include "klitemchanged.h"
#include "klrtftext.h"
#include "modelsql.h"
#include "rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace kl {

namespace {

// Key_Return is the main key, Key_Enter the one on the keypad. Only the Ctrl bit is tested, so
// Ctrl+Shift+Enter counts too.
bool isCtrlEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & Qt::ControlModifier);
}

// The section of the comment field's per-user settings.
const QString kCommentSettingsGuid = QStringLiteral("{8BAA43FA-9798-49A2-B8D6-1B96A96ED1F5}");

// The buddy makes an ampersand in the text work: Alt with the marked letter moves the focus to
// that field. The label belongs to the parent, so callers need not delete it.
QLabel *labelFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// ---- the dialog

TFrmReminderEdit::TFrmReminderEdit(QWidget *owner)
    : QDialog(owner), objReminder(std::make_unique<TKLObjectReminderDB>())
{
    setObjectName(QString::fromUtf16(KLReminderEditSection));
    setWindowTitle(QStringLiteral("Erinnerung"));
    // CustomizeWindowHint drops the default title bar buttons, and only the title is asked for
    // again; the dialog is meant to be ended by its own buttons and keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(450, 380);
    resize(501, 398);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->setSpacing(0);
    dialogheader = new TqvWizardheader(this);
    dialogheader->setObjectName(QStringLiteral("dialogheader"));
    dialogheader->setFixedHeight(59);
    dialogheader->SetText({QStringLiteral("Nutzen Sie die Erinnerungen für nicht abgeschlossene Tätigkeiten.")});
    main->addWidget(dialogheader);

    auto *body = new QGridLayout;
    body->setContentsMargins(10, 10, 10, 6);
    body->setHorizontalSpacing(6);
    body->setVerticalSpacing(6);
    main->addLayout(body, 1);

    // The object.
    edObjectname = new QLineEdit(this);
    edObjectname->setObjectName(QStringLiteral("edObjectname"));
    edObjectname->setEnabled(false);
    lbObjectname = labelFor(QString(), edObjectname, this);
    lbObjectname->setObjectName(QStringLiteral("lbObjectname"));
    lbObjectname->setEnabled(false);
    btnGotoObject = new TqvKLSpeedButtonImagelist(this);
    btnGotoObject->setObjectName(QStringLiteral("btnGotoObject"));
    btnGotoObject->setFixedSize(25, 24);
    btnGotoObject->SetImageindex(292);
    btnGotoObject->setToolTip(QStringLiteral("Springe zu Objekt im Objektmanager"));
    btnEditObject = new TqvKLSpeedButtonImagelist(this);
    btnEditObject->setObjectName(QStringLiteral("btnEditObject"));
    btnEditObject->setFixedSize(25, 24);
    btnEditObject->SetImageindex(2);
    btnEditObject->setToolTip(QStringLiteral("Objekt öffnen"));
    auto *objectRow = new QHBoxLayout;
    objectRow->addWidget(edObjectname, 1);
    objectRow->addWidget(btnGotoObject);
    objectRow->addWidget(btnEditObject);
    body->addWidget(lbObjectname, 0, 0);
    body->addLayout(objectRow, 0, 1);

    // The due date.
    cbDateMode = new QComboBox(this);
    cbDateMode->setObjectName(QStringLiteral("cbDateMode"));
    // The position in this list is the index handed to ApplyDatePreset, so the texts and
    // KLReminderApplyDatePreset have to keep the same order.
    cbDateMode->addItems(KLReminderDatePresetTexts());
    cbDateMode->setMaxVisibleItems(20);
    cbDateMode->setMinimumWidth(130);
    edDate = new TKLPickDate(this);
    edDate->setObjectName(QStringLiteral("edDate"));
    edDate->setMinimumWidth(100);
    edDate->setToolTip(QStringLiteral("Datum des Eintrages"));
    edDate->setMinDate(2);
    edDate->setMaxDate(401768);
    edTime = new TqvKLDateTimeEdit(this);
    edTime->setObjectName(QStringLiteral("edTime"));
    edTime->setDataType(dtTime);
    // A time of 0 stands for no time: it is shown blank here, and UpdateControls does not count it
    // as a due time.
    edTime->setShowZeroAsEmptyString(true);
    edTime->setMinimumWidth(58);
    edTime->setToolTip(QStringLiteral("Uhrzeit"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(cbDateMode);
    dateRow->addWidget(labelFor(QStringLiteral("&am"), edDate, this));
    dateRow->addWidget(edDate);
    dateRow->addWidget(labelFor(QStringLiteral("&um"), edTime, this));
    dateRow->addWidget(edTime);
    dateRow->addStretch(1);
    body->addWidget(labelFor(QStringLiteral("&Datum"), cbDateMode, this), 1, 0);
    body->addLayout(dateRow, 1, 1);

    // The comment.
    edRichViewText = new TqvKLRichViewEdit(this);
    edRichViewText->setObjectName(QStringLiteral("edRichViewText"));
    edRichViewText->SetTextformat(klrvtfText);
    edRichViewText->DefaultFontName = QStringLiteral("Segoe UI");
    edRichViewText->DefaultFontSize = 9;
    edRichViewText->SetTextphrasesGroupID(kltpReminder);
    edRichViewText->SetSettingsGUID(kCommentSettingsGuid);
    // The text field gets its key presses before the dialog does, so Ctrl+Enter has to be caught
    // by a filter.
    edRichViewText->installEventFilter(this);
    chkbxAddTextphrase = new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), this);
    chkbxAddTextphrase->setObjectName(QStringLiteral("chkbxAddTextphrase"));
    chkbxAddTextphrase->setFocusPolicy(Qt::NoFocus);
    // Only who may create text phrases is offered to keep the comment as one.
    chkbxAddTextphrase->setVisible(KLHasRight(QString::fromUtf16(KLRightAddTextphrase)));
    auto *commentLabel = labelFor(QStringLiteral("&Kommentar"), edRichViewText, this);
    commentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->addWidget(commentLabel, 2, 0);
    body->addWidget(edRichViewText, 2, 1);
    body->addWidget(chkbxAddTextphrase, 3, 1);
    body->setRowStretch(2, 1);

    // Signalling, lead time and priority.
    gbAction = new QFrame(this);
    // Signalling and lead time share this frame, so UpdateControls can switch both with one call.
    gbAction->setObjectName(QStringLiteral("gbAction"));
    cbAction = new QComboBox(gbAction);
    cbAction->setObjectName(QStringLiteral("cbAction"));
    // The position is the stored value: Action 0 is "< keine >", 1 "Desktophinweis", 2
    // "Dialogfenster". Another order would change the meaning of reminders already saved.
    cbAction->addItems({QStringLiteral("< keine >"), QStringLiteral("Desktophinweis"), QStringLiteral("Dialogfenster")});
    cbAction->setMinimumWidth(130);
    cbLeadTime = new TqvKLEditDuration(gbAction);
    cbLeadTime->setObjectName(QStringLiteral("cbLeadTime"));
    cbLeadTime->setListmode(kldlmLeadTime);
    cbLeadTime->setEntrymode(kldemMinutes);
    cbLeadTime->setMinimumWidth(140);
    cbLeadTime->setToolTip(
        QStringLiteral("Vorlaufzeit z.B. \"1.5\" , \"2h 30m\", \"30min\", \"1d\", \"1w\" oder \"2:25\""));
    cbPriority = new TqvComboBoxEx(this);
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    cbPriority->setMinimumWidth(130);
    // Without the icon form the priorities are listed as text only.
    if (TfrmKLIconsModern *modern = frmKLIconsModern())
        cbPriority->SetImages(modern->buttons.get());
    const QStringList priorities = KLPriorityTexts();
    for (int i = 0; i < priorities.size(); ++i) {
        // Value and position are the same number, which lets DisplayReminder and SaveReminder work
        // with the plain index.
        cbPriority->AddItemInteger(priorities[i], i);
        // The images run backwards through the list: priority 0 takes image 93, priority 1 image
        // 92, priority 2 image 91.
        cbPriority->SetItemImageIndex(i, 93 - i);
    }
    auto *actionRow = new QHBoxLayout(gbAction);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(cbAction);
    actionRow->addWidget(cbLeadTime);
    actionRow->addStretch(1);
    body->addWidget(labelFor(QStringLiteral("Signalisierung"), cbAction, this), 4, 0);
    body->addWidget(gbAction, 4, 1);
    auto *priorityRow = new QHBoxLayout;
    priorityRow->addWidget(cbPriority);
    priorityRow->addStretch(1);
    body->addWidget(labelFor(QStringLiteral("P&riorität"), cbPriority, this), 5, 0);
    body->addLayout(priorityRow, 5, 1);

    // The user.
    paUser = new QFrame(this);
    paUser->setObjectName(QStringLiteral("paUser"));
    cbUser = new TKLPickUser(paUser);
    cbUser->setObjectName(QStringLiteral("cbUser"));
    cbUser->SetEmptyText(QStringLiteral("< ohne >"));
    auto *userRow = new QHBoxLayout(paUser);
    userRow->setContentsMargins(0, 0, 0, 0);
    userRow->addWidget(cbUser, 1);
    auto *userLabel = labelFor(QStringLiteral("Für &Mitarbeiter"), cbUser, this);
    body->addWidget(userLabel, 6, 0);
    body->addWidget(paUser, 6, 1);
    // A single-user installation has nobody else to remind.
    paUser->setVisible(!KLIsSingleUser());
    // Hidden, the picker still takes part: DisplayReminder fills it and SaveReminder reads the
    // user from it.
    userLabel->setVisible(!KLIsSingleUser());

    // The buttons.
    btnOk = new TqvCustomButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->SetButtonType(bstSave);
    btnOk->setFixedSize(85, 27);
    // Stays off until UpdateControls runs for the first time, at the latest at the end of the
    // first showEvent.
    btnOk->setEnabled(false);
    btnCancel = new TqvCustomButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->SetButtonType(bstCancel);
    btnHelp = new TqvCustomButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->SetButtonType(bstHelp);
    for (TqvCustomButton *b : {btnOk, btnCancel, btnHelp})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 4, 10, 8);
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    main->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("reminder_edit.htm")); });
    // The fields are read at the click, not now; the reminder is loaded only after the constructor
    // has finished.
    connect(btnEditObject, &QToolButton::clicked, this, [this] {
        KLOpenItemEditByTable(objReminder->fields.tablename, objReminder->fields.object_nr);
    });
    connect(btnGotoObject, &QToolButton::clicked, this, [this] {
        KLGotoItemByTable(objReminder->fields.tablename, objReminder->fields.object_nr);
    });
    // activated reports only a choice made by the user, so setting the index in code applies no
    // preset.
    connect(cbDateMode, &QComboBox::activated, this, [this](int index) { ApplyDatePreset(index); });
    edDate->OnChange = [this](TKLPickDate *) { UpdateControls(); };
    edTime->OnDatetimeChange = [this](TqvKLDateTimeEdit *) { UpdateControls(); };
    // Reacts while the user is still typing; textEdited is not emitted when code sets the text.
    connect(edTime, &QLineEdit::textEdited, this, [this] { UpdateControls(); });
    connect(edRichViewText, &QTextEdit::textChanged, this, [this] { UpdateControls(); });
    // This signal, unlike activated, also comes when DisplayReminder sets the index.
    // UpdateControls may therefore run while the fields are half filled, and must only read them,
    // never write to them.
    connect(cbAction, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(cbPriority, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(cbLeadTime, &QComboBox::currentTextChanged, this, [this] { UpdateControls(); });
    cbUser->OnChange = [this](QObject *) { UpdateControls(); };

    ApplyFormStyle(this);
    PlaceFormOnOwner(static_cast<QWidget *>(this));
    // The comment field reads the user's settings once the form is set up;
    // its own font (the user's or the default) is kept against the form's.
    edRichViewText->Loaded();
    edRichViewText->setFont(QFont(edRichViewText->DefaultFontName, edRichViewText->DefaultFontSize));
}

// The fields can still be read here, because Qt deletes child widgets only after this destructor's
// body. The values are kept after Cancel as well, since only m_shown is asked.
TFrmReminderEdit::~TFrmReminderEdit()
{
    // Only a dialog the user saw speaks for his next reminder.
    if (m_shown)
        KLStoreReminderDefaults(cbLeadTime->Time(), cbAction->currentIndex());
}

void TFrmReminderEdit::InitNewReminder(const QString &reminder_nr, const QString &objecttext,
                                       const QString &comment, TDateTime date_due, const QString &user_nr,
                                       const QString &object_nr, const QString &tablename)
{
    KLInitNewReminder(*objReminder, reminder_nr, objecttext, comment, date_due, user_nr, object_nr, tablename);
}

bool TFrmReminderEdit::LoadReminder(const QString &key)
{
    KLModelWaitCursor wait;
    // A database exception is shown to the user and becomes false. Any result other than
    // KLObjResultOk also gives false, but without a message from here.
    try {
        return objReminder->ReadFromDB(key) == KLObjResultOk;
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
}

void TFrmReminderEdit::DisplayReminder()
{
    // Only a reference: the fields are shown from the record, and edits do not flow back into it
    // until SaveReminder.
    const TKLReminderData &r = objReminder->fields;
    const QString caption = GetTableCaption(r.tablename, true);
    lbObjectname->setText(caption);
    lbObjectname->setToolTip(caption);
    edObjectname->setText(r.objecttext);
    cbAction->setCurrentIndex(r.Action);
    cbPriority->setCurrentIndex(r.priority);
    // User and date each have their own try, so that a failure in one does not keep the remaining
    // fields from being filled.
    try {
        cbUser->setUser_nr(r.user_nr);
    } catch (const std::exception &) {
        // The picker's read has shown its error; the field stays empty.
    }
    try {
        // One value holds both parts, whole days before the point and the time of day behind it:
        // 45000.5 gives the date 45000 here and noon for edTime below.
        edDate->setDate(DateOf(r.date_due));
    } catch (const std::exception &) {
        // A stored date outside the field's range is left for the user to set.
    }
    edTime->setTime(TimeOf(r.date_due));
    cbLeadTime->setTime(r.leadtime);
    // Comments are plain text; one stored formatted (RTF) is shown and kept so.
    edRichViewText->SetTextformat(KLIsRtfText(r.comment) ? klrvtfRTF : klrvtfText);
    // Kept as it was read, so that CommentToStore can give back an untouched formatted comment
    // without a trip through the editor. The text format has to be set before the text goes in.
    m_loadedComment = r.comment;
    edRichViewText->FromStringAnsi(r.comment);
    edRichViewText->JumpToEndOfText();
}

void TFrmReminderEdit::UpdateControls()
{
    // Either part is enough: a time of 0.5 with the date still 0 counts as dated. Without both
    // there is nothing to signal, so signalling, lead time and priority are off, though they keep
    // their values.
    const bool dated = edDate->Date() > 0 || edTime->Time() > 0;
    gbAction->setEnabled(dated);
    cbPriority->setEnabled(dated);
    btnOk->setEnabled(true);
}

void TFrmReminderEdit::ApplyDatePreset(int index)
{
    // The preset gets the present field values along with the current time and changes them in
    // place; what it leaves alone goes back into the fields as it was.
    TDateTime date = edDate->Date();
    TDateTime time = edTime->Time();
    KLReminderApplyDatePreset(index, Now(), date, time);
    try {
        edDate->setDate(date);
    } catch (const std::exception &) {
        // Beyond the field's last day: the date stays.
    }
    // Set outside the try, so the preset's time is taken even when its date was refused.
    edTime->setTime(time);
    UpdateControls();
}

bool TFrmReminderEdit::SaveReminder()
{
    // Gathers the fields without touching objReminder itself; KLSaveReminderEntry receives both,
    // and its result decides whether the dialog may close.
    TKLReminderEntry entry;
    entry.user_nr = cbUser->user_nr();
    // The indexes go in as they are, which ties the stored numbers to the order the lists were
    // filled in.
    entry.priority = cbPriority->currentIndex();
    entry.Action = cbAction->currentIndex();
    entry.date = edDate->Date();
    entry.time = edTime->Time();
    entry.leadtime = cbLeadTime->Time();
    entry.comment = CommentToStore();
    return KLSaveReminderEntry(*objReminder, entry);
}

QString TFrmReminderEdit::CommentToStore() const
{
    // Formatted text that was not edited is returned exactly as loaded, so saving only a new date
    // does not rewrite the comment's RTF. Plain text and edited comments come from the editor.
    // This rests on the document's modified flag, which must not be set by code that merely
    // displays the comment.
    if (edRichViewText->Textformat() == klrvtfRTF && !edRichViewText->document()->isModified())
        return m_loadedComment;
    return edRichViewText->ToRTFStringAnsi();
}

void TFrmReminderEdit::btnOkClick()
{
    // Leaving a field takes its typed text over.
    btnOk->setFocus();
    if (!SaveReminder())
        return;
    // Only after a successful save: when saving fails and the user tries again, the phrase is not
    // added twice.
    if (chkbxAddTextphrase->isChecked())
        edRichViewText->AddTextphrase();
    accept();
}

void TFrmReminderEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get further show events, for instance when its window is restored. Filling the
    // fields again would overwrite what the user has typed.
    if (m_shown)
        return;
    m_shown = true;
    // The help button only where there is help to show.
    btnHelp->setEnabled(btnHelp->isEnabled() && KLHelpSystem() != nullptr);
    raise();
    activateWindow();
    // The record has to be in the fields before the preset is applied, because ApplyDatePreset
    // starts from the date and time shown there.
    DisplayReminder();
    cbDateMode->setCurrentIndex(0);
    // Called by hand, since setCurrentIndex in the line before does not emit activated.
    ApplyDatePreset(0);
    edRichViewText->SpellCheckerInitialize();
    cbDateMode->setFocus();
    // Closes the setup, so that the enabled state fits the final values and not one seen while
    // filling.
    UpdateControls();
}

void TFrmReminderEdit::keyPressEvent(QKeyEvent *event)
{
    // Has to be asked before the switch, where Enter is swallowed whatever modifiers are held.
    if (isCtrlEnter(event)) {
        // Going through click takes the same way as the mouse, and a disabled button blocks the
        // key too.
        if (btnOk->isEnabled())
            btnOk->click();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_F1:
        if (btnHelp->isEnabled())
            btnHelp->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        btnCancel->click();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default button: Enter alone saves nothing.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFrmReminderEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Enter in the comment saves instead of typing a line break.
    if (watched == edRichViewText && event->type() == QEvent::KeyPress
        && isCtrlEnter(static_cast<QKeyEvent *>(event))) {
        // Drops the selection but leaves the cursor where it is.
        QTextCursor cursor = edRichViewText->textCursor();
        cursor.clearSelection();
        edRichViewText->setTextCursor(cursor);
        // Handed to the dialog's own handler, so the shortcut behaves the same in the comment as
        // in the other fields; returning true then keeps the key from the editor.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowReminderEdit(QWidget *owner, QString &reminder_nr, const QString &objecttext, const QString &comment,
                      TDateTime date_due, const QString &user_nr, const QString &object_nr,
                      const QString &tablename)
{
    // Without the right nothing opens, and reminder_nr is left as it came.
    if (!KLReminderRightsGranted())
        return false;
    // The active window can be null as well; the dialog then simply has no parent.
    QWidget *form = owner ? owner : QApplication::activeWindow();
    TFrmReminderEdit dialog(form);
    // The number decides the mode: a filled one loads that reminder and ignores the other
    // arguments, an empty one starts a new reminder from them.
    if (!reminder_nr.isEmpty()) {
        dialog.dialogheader->SetTitel(QStringLiteral("Erinnerung bearbeiten"));
        // The dialog is dropped without having been shown, so its destructor stores no defaults.
        if (!dialog.LoadReminder(reminder_nr))
            return false;
    } else {
        dialog.dialogheader->SetTitel(QStringLiteral("Erinnerung anlegen"));
        // The caller gets the new number at once, even if the dialog is then cancelled; only a
        // result of true says that a reminder was saved under it.
        reminder_nr = NewGuidString();
        dialog.InitNewReminder(reminder_nr, objecttext, comment, date_due, user_nr, object_nr, tablename);
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kl
