/*
 * Builds the controls of the stamp dialogs and carries values between them and the dialog logic.
 * The small factories at namespace level create single controls, which the larger builders put
 * together into rows and panels; Qt parents own the widgets, and the returned structs hold plain
 * pointers. In TfrmWTStampEntry a change of user or date first refreshes the cached day state and
 * then calls RefreshModifiedState, while other edits go straight to that call. ApplyEntryState
 * writes a decided state back to the controls, and FillEntryValues reads them out.
 */
#include "wtentrywidgets.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_colors.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_imagelistbuttons.h"
#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "klfuncs_misc.h"
#include "qvKLRichViewEdit.h"
#include "wtrights.h"
#include "wtentryrules.h"
#include "wtstampsui.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// Leaves the line visible and without text. WTMessageLine adds the text and hides it for lines
// that appear on demand.
TqvKLLabelMessage *messageLine(QWidget *parent, const char *name, TKLLabelMessageType type)
{
    auto *line = new TqvKLLabelMessage(parent);
    line->setObjectName(QLatin1String(name));
    line->SetMessageType(type);
    line->setWordWrap(true);
    return line;
}

} // namespace

TqvKLDateTimeEdit *MakeWTTimeEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TqvKLDateTimeEdit(parent);
    edit->setObjectName(name);
    edit->setDataType(dtTime);
    // A time of zero is shown as an empty field, and five characters are just enough for hh:mm.
    edit->setShowZeroAsEmptyString(true);
    edit->setMaxLength(5);
    edit->setFixedWidth(52);
    return edit;
}

// Lays out the user row, the detail panel, the comment and the message lines from top to bottom.
// No signal is connected and the workplace query is not opened here; ConnectEntryEvents does both
// and therefore has to run after this.
TWTEntryWidgets BuildWTEntryWidgets(QFrame *paMain, const QString &accountedtext)
{
    TWTEntryWidgets w;
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);

    const TWTUserRow user = BuildWTUserRow(paMain, QStringLiteral("&Mitarbeiter"), 80);
    w.paUser = user.panel;
    w.cbUser = user.user;
    w.btnEditUser = user.editUser;
    main->addWidget(w.paUser);

    w.paDetail = WTDialogPanel(paMain, "paDetail");
    auto *detail = new QVBoxLayout(w.paDetail);
    detail->setContentsMargins(0, 4, 0, 0);
    // Made without hiding, unlike the two lines at the bottom: ApplyEntryState changes just its
    // text, never its visibility.
    w.lbmsginfo = messageLine(w.paDetail, "lbmsginfo", kllbmtInfoSmall);
    detail->addWidget(w.lbmsginfo);

    w.paEdit = WTDialogPanel(w.paDetail, "paEdit");
    w.editRow = new QHBoxLayout(w.paEdit);
    w.editRow->setContentsMargins(0, 0, 0, 0);
    w.edDate = WTDatePicker(w.paEdit, "edDate");
    w.btnDateBack = WTImageButton(w.paEdit, "btnDateBack", 280, QStringLiteral("Vorheriger Tag"));
    w.btnDateNext = WTImageButton(w.paEdit, "btnDateNext", 281, QStringLiteral("Nächster Tag"));
    w.edStamptimeFrom = MakeWTTimeEdit(w.paEdit, QStringLiteral("edStamptimeFrom"));
    w.edStamptimeTill = MakeWTTimeEdit(w.paEdit, QStringLiteral("edStamptimeTill"));
    w.edWorkhours = new TqvKLEditDuration(w.paEdit);
    w.edWorkhours->setObjectName(QStringLiteral("edWorkhours"));
    w.edWorkhours->setDisplaymode(klddmTime);
    // Display only: the user cannot type a duration, ApplyEntryState writes it.
    w.edWorkhours->setEnabled(false);
    w.edWorkhours->setFixedWidth(64);
    // A label is made after its field because the buddy must exist for the Alt shortcut. The width
    // of 80 matches the user and workplace labels, so the fields start at the same column.
    auto *lbDate = WTDialogLabel(w.paEdit, QStringLiteral("&Datum"), w.edDate);
    lbDate->setFixedWidth(80);
    w.editRow->addWidget(lbDate);
    w.editRow->addWidget(w.edDate);
    w.editRow->addWidget(w.btnDateBack);
    w.editRow->addWidget(w.btnDateNext);
    w.editRow->addSpacing(8);
    w.editRow->addWidget(WTDialogLabel(w.paEdit, QStringLiteral("&Kommt"), w.edStamptimeFrom));
    w.editRow->addWidget(w.edStamptimeFrom);
    w.editRow->addWidget(WTDialogLabel(w.paEdit, QStringLiteral("&Geht"), w.edStamptimeTill));
    w.editRow->addWidget(w.edStamptimeTill);
    w.editRow->addWidget(WTDialogLabel(w.paEdit, QStringLiteral("="), nullptr));
    w.editRow->addWidget(w.edWorkhours);
    detail->addWidget(w.paEdit);

    w.paWorkplace = WTDialogPanel(w.paDetail, "paWorkplace");
    auto *wpRow = new QHBoxLayout(w.paWorkplace);
    wpRow->setContentsMargins(0, 0, 0, 0);
    w.cbWorkplace = new TqvKLSQLComboBox(w.paWorkplace);
    w.cbWorkplace->setObjectName(QStringLiteral("cbWorkplace"));
    w.cbWorkplace->SetSQL({QStringLiteral("select workplacename, workplace_nr from workplaces where storniert is null "
                                          "and active = 1 and workplace_nr <> :emptyguid order by workplacename")});
    w.cbWorkplace->SetDisplayFieldname(QStringLiteral("workplacename"));
    w.cbWorkplace->SetKeyFieldname(QStringLiteral("workplace_nr"));
    w.cbWorkplace->SetEmptyText(QStringLiteral("< kein >"));
    w.cbWorkplace->SetEmptyGUID(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    w.lbWorkplace = WTDialogLabel(w.paWorkplace, QStringLiteral("&Arbeitsplatz"), w.cbWorkplace);
    w.lbWorkplace->setFixedWidth(80);
    wpRow->addWidget(w.lbWorkplace);
    wpRow->addWidget(w.cbWorkplace, 1);
    // Exactly as high as its row: the comment takes every further pixel.
    w.paWorkplace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    detail->addWidget(w.paWorkplace);
    main->addWidget(w.paDetail);

    // The comment panel is a child of paMain and not of paDetail, so disabling the detail panel
    // leaves the comment usable.
    w.paComment = WTDialogPanel(paMain, "paComment");
    auto *comment = new QVBoxLayout(w.paComment);
    comment->setContentsMargins(0, 4, 0, 0);
    auto *commentHead = new QHBoxLayout;
    w.edRichViewText = WTCommentEdit(w.paComment, "edRichViewText", false);
    w.edRichViewText->Loaded();
    w.chkbxAddTextphrase = WTAddTextphraseBox(w.paComment);
    // The check box sits at the right end of the label's line, both at its top.
    w.lbComment = WTDialogLabel(w.paComment, QStringLiteral("&Kommentar"), w.edRichViewText);
    w.lbComment->setObjectName(QStringLiteral("lbComment"));
    commentHead->addWidget(w.lbComment, 1, Qt::AlignTop);
    commentHead->addWidget(w.chkbxAddTextphrase, 0, Qt::AlignTop);
    comment->addLayout(commentHead);
    comment->addWidget(w.edRichViewText, 1);
    main->addWidget(w.paComment, 1);

    w.lbmsgError = WTMessageLine(paMain, "lbmsgError", kllbmtWarningSmall);
    // The text is fixed here once; later refreshes only show or hide the line.
    w.lbMessageIsAccounted = WTMessageLine(paMain, "lbMessageIsAccounted", kllbmtWarningSmall, accountedtext);
    main->addWidget(w.lbmsgError);
    main->addWidget(w.lbMessageIsAccounted);
    return w;
}

void ShowWTEntryWidgets(const TWTEntryWidgets &w)
{
    w.edRichViewText->SpellCheckerInitialize();
    w.edStamptimeFrom->setFocus();
}

void TfrmWTStampEntry::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    // Runs after the base's handler, so the from time ends up with the focus wherever that handler
    // put it.
    ShowWTEntryWidgets(w);
}

bool TfrmWTStampEntry::eventFilter(QObject *watched, QEvent *event)
{
    // A step of 0 means the key is none of ours and goes on to the base. Otherwise true consumes
    // the event, so the focused field does not also move its caret.
    if (const int step = WTEntryDayStepOf(w, this, watched, event)) {
        StepDate(step);
        return true;
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

// Returns +1, -1 or 0 for an event seen by a filter. The type is tested first because the cast to
// QKeyEvent further down is valid for key events only.
int WTEntryDayStepOf(const TWTEntryWidgets &w, const QWidget *form, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return 0;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The same filter may see events of other windows; those must not change the day in this form.
    if (!widget || widget->window() != form)
        return 0;
    const QWidget *focus = form->focusWidget();
    // The focus can also sit on a child widget of the editor, so descendants count as being inside
    // the comment as well.
    const bool incomment = focus && (focus == w.edRichViewText || w.edRichViewText->isAncestorOf(focus));
    const auto *key = static_cast<QKeyEvent *>(event);
    return WTEntryDayStepKey(key->key(), key->modifiers(), incomment);
}

QFrame *WTDialogPanel(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

QLabel *WTDialogLabel(QWidget *parent, const QString &text, QWidget *buddy, int width)
{
    auto *lb = new QLabel(text, parent);
    if (buddy)
        lb->setBuddy(buddy);
    // A width of zero or less keeps the label's natural size.
    if (width > 0)
        lb->setFixedWidth(width);
    return lb;
}

TKLPickDate *WTDatePicker(QWidget *parent, const char *name, const QString &hint)
{
    auto *edit = new TKLPickDate(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinDate(KLPickDateMinDate());
    edit->setMaxDate(KLPickDateMaxDate());
    if (!hint.isEmpty())
        edit->setToolTip(hint);
    edit->setFixedWidth(110);
    return edit;
}

// Puts the day of a value into the field, without its time part. When the field rejects the value
// with a standard exception, it gets the date 0 and the caller sees no error.
void WTSetPickDay(TKLPickDate *field, TDateTime value)
{
    try {
        field->setDate(DateOf(value));
    } catch (const std::exception &) {
        field->setDate(0);
    }
}

QLineEdit *WTShownValue(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEnabled(false);
    edit->setFixedWidth(110);
    return edit;
}

// Configures the combo without opening its query, so the caller still has to open it. The key that
// stands for no choice is kNoneGuid.
TqvKLSQLComboBox *WTLookupCombo(QWidget *parent, const char *name, const QString &sql, const QString &display,
                                const QString &keyfield, const QString &emptyText)
{
    auto *combo = new TqvKLSQLComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->SetSQL({sql});
    combo->SetDisplayFieldname(display);
    combo->SetKeyFieldname(keyfield);
    combo->SetEmptyText(emptyText);
    combo->SetEmptyGUID(kNoneGuid.toString());
    return combo;
}

// The panel is returned without being placed in a layout; the caller adds it. The grid is handed
// out too, so that a dialog can add further cells to the row.
TWTUserRow BuildWTUserRow(QWidget *parent, const QString &caption, int labelWidth)
{
    TWTUserRow r;
    r.panel = WTDialogPanel(parent, "paUser");
    r.grid = new QGridLayout(r.panel);
    r.grid->setContentsMargins(0, 0, 0, 0);
    r.user = new TKLPickUser(r.panel);
    r.user->setObjectName(QStringLiteral("cbUser"));
    r.user->setReadOnly(true);
    r.editUser = WTImageButton(r.panel, "btnEditUser", 2, QStringLiteral("Mitarbeiter öffnen"));
    r.grid->addWidget(WTDialogLabel(r.panel, caption, r.user, labelWidth), 0, 0);
    r.grid->addWidget(r.user, 0, 1);
    r.grid->addWidget(r.editUser, 0, 2);
    // Spare width goes to the user field alone; label and button keep their size.
    r.grid->setColumnStretch(1, 1);
    return r;
}

void ConnectWTUserEdit(TfrmKLBaseDBObject *form, QPushButton *button, TKLPickUser *user, bool reread)
{
    // With the form as context object, Qt drops the connection when the form is destroyed. The
    // captured user field must live as long as the form. The user number is read at the click, not
    // when connecting.
    QObject::connect(button, &QPushButton::clicked, form, [form, user, reread] {
        WTStampsUi().showUserEdit(form, user->user_nr());
        if (reread)
            user->Reread();
        form->RefreshModifiedState();
    });
}

void SetWTRequiredColour(QWidget *control, bool valid)
{
    const QColor colour = KLColorFromStored(KLGetStyleColor(valid, clWindow, 0));
    // Works on a copy of the control's own palette, so its other colours stay as they are.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
    // Keeps the result readable as a property, without comparing colours.
    control->setProperty("wtRequiredMissing", !valid);
}

TqvKLLabelMessage *WTMessageLine(QWidget *parent, const char *name, TKLLabelMessageType type, const QString &text)
{
    TqvKLLabelMessage *line = messageLine(parent, name, type);
    line->setText(text);
    line->hide();
    return line;
}

void SetWTMessageLine(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// Refreshes the cached state m_day for the user and date on show. Without force it returns early
// when the day is the same, which spares a read. The test compares the date only, so a change of
// user has to pass force.
void TfrmWTStampEntry::ReadDayState(bool force)
{
    // Every day reads its own state, early ones too.
    const TDateTime day = DateOf(w.edDate->Date());
    if (!force && DayNumberOf(day) == DayNumberOf(m_day.date))
        return;
    m_day = ReadWTDayState(w.cbUser->user_nr(), day);
    // The read replaces the whole of m_day, so the date is set afterwards. The next call compares
    // against it.
    m_day.date = day;
}

void TfrmWTStampEntry::FillEntryValues(TWTEntryValues &values) const
{
    values.user_nr = w.cbUser->user_nr();
    values.date = w.edDate->Date();
    values.fromtime = w.edStamptimeFrom->Time();
    values.tilltime = w.edStamptimeTill->Time();
    values.workplace_nr = w.cbWorkplace->GUID_Nr();
    QString comment = w.edRichViewText->toPlainText();
    // Cuts white space at the end only: "late \n" becomes "late", a comment of blanks becomes
    // empty, and leading blanks stay.
    while (!comment.isEmpty() && comment.back().isSpace())
        comment.chop(1);
    values.comment = comment;
    values.addtextphrase = w.chkbxAddTextphrase->isChecked();
}

void TfrmWTStampEntry::OkClicked(bool andnew)
{
    // Takes the focus away from the field being edited before saving, so that whatever it does on
    // losing the focus has happened by then.
    btnOk->setFocus();
    // A failed save leaves the dialog open with its input untouched by this method.
    if (!SaveObject())
        return;
    if (!andnew) {
        accept();
        return;
    }
    // The dialog stays open for the next entry, starting at the date.
    PrepareNewObject();
    w.edDate->setFocus();
}

// Carries out a decision made elsewhere and tests nothing itself. The three saving buttons follow
// the one flag okEnabled, so they cannot disagree.
void TfrmWTStampEntry::ApplyEntryState(const TWTEntryState &state)
{
    // Disabling this panel also disables the date, time and workplace fields inside it.
    w.paDetail->setEnabled(state.detailEnabled);
    w.paUser->setEnabled(state.userEnabled);
    w.btnEditUser->setEnabled(state.editUserEnabled);
    SetWTMessageLine(w.lbmsgError, state.errorText);
    w.lbmsginfo->setText(state.infoText);
    w.lbMessageIsAccounted->setVisible(state.accounted);
    w.edWorkhours->setTime(state.workhours);
    SetWTRequiredColour(w.cbUser, state.userValid);
    SetWTRequiredColour(w.edDate, state.dateValid);
    SetWTRequiredColour(w.edStamptimeFrom, state.fromValid);
    SetWTRequiredColour(w.edStamptimeTill, state.tillValid);
    SetWTRequiredColour(w.cbWorkplace, state.workplaceValid);
    btnOk->setEnabled(state.okEnabled);
    btnSave->setEnabled(state.okEnabled);
    btnSaveAndNew->setEnabled(state.okEnabled);
    // the comment and leaving stay possible whatever the state
    w.paComment->setEnabled(true);
    btnCancel->setEnabled(true);
}

// Call once the widgets are built. The handlers look at m_noEvents when they fire, so code that
// fills the fields can set it to keep half-filled values from triggering a refresh.
void TfrmWTStampEntry::ConnectEntryEvents(std::initializer_list<TqvKLDateTimeEdit *> moretimeedits)
{
    const auto refresh = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    w.cbUser->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        // Forced, because the cached day belongs to the previous user although the date is
        // unchanged.
        ReadDayState(true);
        RefreshModifiedState();
    };
    w.edDate->OnChange = [this](TKLPickDate *) {
        if (m_noEvents)
            return;
        // Read before the refresh, so that the refresh finds the state of the new day.
        ReadDayState(false);
        RefreshModifiedState();
    };
    w.edStamptimeFrom->OnDatetimeChange = [refresh](TqvKLDateTimeEdit *) { refresh(); };
    w.edStamptimeTill->OnDatetimeChange = [refresh](TqvKLDateTimeEdit *) { refresh(); };
    // Each handler holds its own copy of refresh, since the local lambda is gone when this method
    // returns.
    for (TqvKLDateTimeEdit *edit : moretimeedits)
        edit->OnDatetimeChange = [refresh](TqvKLDateTimeEdit *) { refresh(); };
    connect(w.cbWorkplace, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
    connect(w.edRichViewText, &QTextEdit::textChanged, this, refresh);
    connect(w.btnDateBack, &QPushButton::clicked, this, [this] { StepDate(-1); });
    connect(w.btnDateNext, &QPushButton::clicked, this, [this] { StepDate(1); });
    ConnectWTUserEdit(this, w.btnEditUser, w.cbUser, false);
    // Opened last, so a change reported while the list loads already finds its handler.
    w.cbWorkplace->Open();
}

// Shared by the two day buttons and the key handling. An empty date has no neighbouring day and is
// left alone.
void TfrmWTStampEntry::StepDate(int days)
{
    if (w.edDate->Date() <= 0)
        return;
    // The time part is dropped before adding, so the result is a whole day. If setDate has already
    // fired OnChange, the unforced read below finds the same day and returns at once.
    w.edDate->setDate(DateOf(w.edDate->Date()) + days);
    ReadDayState(false);
    RefreshModifiedState();
}

// The rich text variant of the comment, in a panel the caller has to place. The filter is optional
// and is installed on the editor itself, so it sees the editor's key and focus events before the
// editor does.
TWTCommentPanel BuildWTCommentPanel(QWidget *parent, QObject *filter)
{
    TWTCommentPanel c;
    c.panel = WTDialogPanel(parent, "paComment");
    auto *box = new QVBoxLayout(c.panel);
    box->setContentsMargins(0, 4, 0, 0);
    auto *head = new QHBoxLayout;
    c.edit = WTCommentEdit(c.panel, "edRichViewText", true);
    c.edit->Loaded();
    if (filter)
        c.edit->installEventFilter(filter);
    c.addTextphrase = WTAddTextphraseBox(c.panel);
    head->addWidget(WTDialogLabel(c.panel, QStringLiteral("&Kommentar"), c.edit, 0), 1, Qt::AlignTop);
    head->addWidget(c.addTextphrase, 0, Qt::AlignTop);
    box->addLayout(head);
    box->addWidget(c.edit, 1);
    return c;
}

// Unlike the panel variant, this one adds its rows straight to the end of the given layout and
// makes plain text controls as children of the given parent.
TWTPlainComment BuildWTPlainComment(QWidget *parent, QVBoxLayout *into)
{
    TWTPlainComment c;
    c.edit = WTCommentEdit(parent, "edComment", false);
    c.edit->setFont(QFont(QStringLiteral("Arial"), 10));
    // Zero means no limit on the number of paragraphs. Setting the block count switches off undo
    // in Qt, so undo has to be enabled after it; swapping the two lines would lose it.
    c.edit->document()->setMaximumBlockCount(0);
    c.edit->document()->setUndoRedoEnabled(true);
    c.edit->Loaded();
    c.label = WTDialogLabel(parent, QStringLiteral("&Kommentar"), c.edit);
    c.label->setObjectName(QStringLiteral("lbComment"));
    c.addTextphrase = WTAddTextphraseBox(parent);
    auto *head = new QHBoxLayout;
    head->addWidget(c.label, 1, Qt::AlignBottom);
    head->addWidget(c.addTextphrase, 0, Qt::AlignBottom);
    into->addSpacing(4);
    into->addLayout(head);
    into->addWidget(c.edit, 1);
    return c;
}

TqvKLRichViewEdit *WTCommentEdit(QWidget *parent, const char *name, bool rtf)
{
    auto *edit = new TqvKLRichViewEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Formatted text pasted into a plain comment then arrives as plain text.
    if (!rtf)
        edit->setAcceptRichText(false);
    edit->SetTextformat(rtf ? klrvtfRTF : klrvtfText);
    edit->SetTextphrasesGroupID(kltpTimestamp);
    // The editors made here share this one settings key, whatever dialog they belong to.
    edit->SetSettingsGUID(QStringLiteral("{53414DEB-23E2-46C0-91CC-D9E29B871E6B}"));
    return edit;
}

QCheckBox *WTAddTextphraseBox(QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), parent);
    box->setObjectName(QStringLiteral("chkbxAddTextphrase"));
    // Reversing the direction puts the box to the right of its text.
    box->setLayoutDirection(Qt::RightToLeft);
    // Neither a click nor Tab moves the focus here, so the caret stays in the comment.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Loads the stored comment and appends the addition on a new line. With "A" stored and "B" added
// the editor holds A and B on two lines; with nothing stored it holds just B, without a leading
// break.
void WTShowComment(TqvKLRichViewEdit *edit, const QString &stored, const QString &addition)
{
    edit->clear();
    if (!stored.trimmed().isEmpty())
        edit->FromStringAnsi(stored);
    // Loading is no edit by the user. The flag is cleared before the addition goes in, so
    // WTCommentToStore can tell an untouched comment from a changed one.
    edit->document()->setModified(false);
    if (addition.trimmed().isEmpty())
        return;
    edit->JumpToEndOfText();
    if (!stored.trimmed().isEmpty())
        edit->textCursor().insertText(QStringLiteral("\n"));
    edit->textCursor().insertText(addition);
    // The addition must count as a change, otherwise WTCommentToStore would return the old text
    // and lose it.
    edit->document()->setModified(true);
}

QString WTCommentToStore(const TqvKLRichViewEdit *edit, const QString &stored)
{
    // An untouched comment goes back exactly as stored instead of being converted to RTF anew, so
    // opening and saving does not alter it.
    if (!edit->document()->isModified())
        return stored;
    // An emptied comment is stored as a null string, not as RTF markup without text.
    return edit->IsEmpty() ? QString() : edit->ToRTFStringAnsi();
}

void WTFocusCommentEnd(TqvKLRichViewEdit *edit, bool storedRecord)
{
    edit->SpellCheckerInitialize();
    // For a new record the focus stays where the dialog put it.
    if (!storedRecord)
        return;
    edit->setFocus();
    // textCursor returns a copy, so the cleared selection takes effect only once the cursor is set
    // back.
    QTextCursor c = edit->textCursor();
    c.clearSelection();
    edit->setTextCursor(c);
    edit->JumpToEndOfText();
}

// To be called from an event filter on the comment editor. True means the event is used up. Focus
// events answer false even after selecting, so the editor still handles them.
bool WTCommentFieldEvent(TqvKLRichViewEdit *edit, QEvent *event, QPushButton *cancel, bool entered)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape takes the same path as a click on the cancel button, including whatever is
        // connected to it.
        cancel->click();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // not the focus the showing dialog gives (the comment stays at its end)
        if (entered && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                        reason == Qt::ShortcutFocusReason))
            edit->selectAll();
    }
    return false;
}

TqvKLButtonImagelist *WTImageButton(QWidget *parent, const char *name, int image, const QString &hint)
{
    auto *button = new TqvKLButtonImagelist(parent);
    button->setObjectName(QLatin1String(name));
    button->SetImageindex(image);
    button->setToolTip(hint);
    button->setFixedSize(24, 24);
    // Otherwise a dialog could make this the default button, and Enter would press it.
    button->setAutoDefault(false);
    return button;
}

// The right is asked first, then the key must be non-blank and have the form of a GUID. Whether
// such a record exists is not tested.
bool WTMayOpenRecord(const char16_t *viewRight, const QString &key)
{
    return WTHasRight(viewRight) && !key.trimmed().isEmpty() && KLIsGuidKeyText(key);
}

bool WTRunRecordDialog(QDialog &form)
{
    // Any result but Rejected counts as success, so a dialog that ends with done(2) gives true as
    // well.
    return form.exec() != QDialog::Rejected;
}

void WTShowSaveButtons(TfrmKLBaseDBObject &form, bool saveEnabled, const QString &cancelCaption)
{
    form.btnOk->setEnabled(saveEnabled);
    form.btnSave->setEnabled(saveEnabled);
    form.btnSaveAndNew->setEnabled(saveEnabled);
    // A disabled panel would keep the buttons inside it disabled whatever their own state, so it
    // is enabled as well. Cancel remains usable even when saving is not possible.
    form.paButtons->setEnabled(true);
    form.btnCancel->setEnabled(true);
    form.btnCancel->setText(cancelCaption);
}

} // namespace kl
