// The quick-entry fields.
#include "kl_quickentry.h"

#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_pickericons.h"
#include "modelsql.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolButton>

namespace kl {

namespace {

const QString kHintHead = QStringLiteral("\\hs");
const QString kHintHeadEnd = QStringLiteral("\\he");

} // namespace

// ---- TKLCustomQuickEntry

TKLCustomQuickEntry::TKLCustomQuickEntry(TKLQuickEntryKind kind, QWidget *parent)
    : TMFCustomButtonEdit(parent), m_kind(kind)
{
    Button()->setAutoRaise(true);
    Button()->setFixedWidth(20);
    Button()->setToolTip(KLQuickEntryButtonHint(kind));
    // The placeholder is the line edit's own, so a typed "< Schnellerfassung >"
    // stays what was typed.
    setPlaceholderText(QString::fromUtf16(KLQuickEntryPlaceholder));
    if (const int max = KLQuickEntryMaxLength(kind); max > 0)
        setMaxLength(max);
    // The base setter is named explicitly because OnButtonClick in this class is a separate
    // callback for the owner. DoButtonClick fires it and then creates the record, so button and
    // Enter share one path.
    TMFCustomButtonEdit::setOnButtonClick([this](TMFCustomButtonEdit *) { DoButtonClick(); });
    // Qt's textChanged also reports setText, unlike its textEdited signal, which is why writes
    // from code go through setTextSilently to stay quiet.
    connect(this, &QLineEdit::textChanged, this, [this] { textEdited(); });
    // Decided once: without the kind's right the field takes no input.
    const bool allowed = KLQuickEntryAllowed(kind);
    setReadOnly(!allowed);
    setEnabled(allowed);
    Button()->setEnabled(allowed);
    // Called last because the icon list depends on the enabled state. Enabling a field that is
    // already enabled raises no change event, so changeEvent alone would not set the first icon.
    InitializeImagelist();
}

TKLCustomQuickEntry::~TKLCustomQuickEntry()
{
    FreePreview();
}

void TKLCustomQuickEntry::SetSearchtext(const QString &value)
{
    setTextSilently(value);
}

void TKLCustomQuickEntry::setTextSilently(const QString &value)
{
    // setText emits textChanged before it returns, so textEdited runs while the counter is above
    // 0. A counter instead of a flag lets silent writes nest.
    const QScopedValueRollback<int> silent(m_silent, m_silent + 1);
    setText(value);
}

void TKLCustomQuickEntry::InitializeImagelist()
{
    TKLImageList *icons = GetPickerIconList(this, !isEnabled());
    if (icons && kpiQuickEntry < icons->count())
        Button()->setIcon(icons->icon(kpiQuickEntry));
}

void TKLCustomQuickEntry::FreePreview()
{
    FreeHintwindow(m_hw, false);
    m_previewText.clear();
}

void TKLCustomQuickEntry::Displaystatus()
{
    if (!hasFocus())
        return;
    if (OnBeforeAdd)
        OnBeforeAdd(this);
    showPreview(BuildPreview(true));
}

void TKLCustomQuickEntry::textEdited()
{
    // During a creation the owner's callbacks may rewrite the line; m_adding keeps this from
    // firing OnChange or reopening the note that DoButtonClick has just freed.
    if (m_silent > 0 || m_adding)
        return;
    if (OnChange)
        OnChange(this);
    Displaystatus();
}

void TKLCustomQuickEntry::showPreview(const QString &preview)
{
    const QString heading = PreviewHeading();
    // Kinds without a heading (task, project) get a new window for a changed text; those with one
    // keep their window and replace its text. An unchanged text leaves the window alone in both
    // cases.
    if (heading.isEmpty()) {
        if (m_hw && m_previewText == preview)
            return;
        FreePreview();
        if (preview.isEmpty())
            return;
        m_previewText = preview;
        m_hw = ShowHintwindowAtControl(this, preview + QStringLiteral("\r\n"), 0, hsInformation, -1);
        return;
    }
    if (preview.isEmpty()) {
        FreePreview();
        return;
    }
    const QString full = kHintHead + heading + kHintHeadEnd + preview;
    // The tool tip doubles as the record of what was last shown. Where enterEvent has replaced it,
    // the texts differ and the note is written again.
    if (m_hw && toolTip() == full)
        return;
    setToolTip(full);
    m_previewText = preview;
    if (m_hw)
        UpdateHintwindowText(m_hw, full);
    else
        m_hw = ShowHintwindowAtControl(this, full, 0, PreviewContextMissing() ? hsWarning : hsInformation, -1);
}

void TKLCustomQuickEntry::DoButtonClick()
{
    // The owner's callback comes before the checks, so a line it fills in here can still be
    // created.
    if (OnButtonClick)
        OnButtonClick(this);
    // Nothing for an empty line or without the kind's right.
    if (isReadOnly() || !isEnabled() || Searchtext().trimmed().isEmpty() || !KLQuickEntryAllowed(m_kind)) {
        m_autoStart = false;
        return;
    }
    FreePreview();
    // Held until the method returns, so it covers OnBeforeAdd as well as the OnAfterAdd fired
    // inside Add.
    const QScopedValueRollback<bool> adding(m_adding, true);
    {
        const KLModelWaitCursor wait;
        if (OnBeforeAdd)
            OnBeforeAdd(this);
        Add();
    }
    // Cleared after Add has read it, so that a Ctrl+Enter does not carry over to a later click on
    // the button.
    m_autoStart = false;
}

bool TKLCustomQuickEntry::Announce(const QString &key, const std::function<void()> &fireAfterAdd)
{
    if (key.isEmpty())
        return false;
    // Selected first, so that typing replaces the finished line and the owner's callback can still
    // change text or selection. An empty key means nothing was written, and the line stays as it
    // is.
    selectAll();
    fireAfterAdd();
    return true;
}

void TKLCustomQuickEntry::DoEnter()
{
    setTextSilently(QString());
    setToolTip(QString());
}

void TKLCustomQuickEntry::DoExit()
{
    setTextSilently(QString());
    FreePreview();
    setToolTip(KLQuickEntryButtonHint(m_kind));
}

void TKLCustomQuickEntry::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Has to be set before DoButtonClick, since Add of the task and project kinds reads it.
    // Another key, Escape included, resets it to false.
    m_autoStart = enter && (event->modifiers() & Qt::ControlModifier);
    if (enter) {
        DoButtonClick();
        // Enter ends here and does not reach the base edit, so the line edit emits no
        // returnPressed for it.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        FreePreview();
    TMFCustomButtonEdit::keyPressEvent(event);
}

void TKLCustomQuickEntry::focusInEvent(QFocusEvent *event)
{
    TMFCustomButtonEdit::focusInEvent(event);
    // Coming back from a message box or popup keeps the line.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        DoEnter();
}

void TKLCustomQuickEntry::focusOutEvent(QFocusEvent *event)
{
    TMFCustomButtonEdit::focusOutEvent(event);
    // The two reasons must match those in focusInEvent: clearing on one side alone would lose the
    // line when a message box opens or closes.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        DoExit();
}

void TKLCustomQuickEntry::enterEvent(QEnterEvent *event)
{
    TMFCustomButtonEdit::enterEvent(event);
    if (!isEnabled())
        return;
    if (OnBeforeAdd)
        OnBeforeAdd(this);
    // Hovering shows the preview as a tool tip, not as a note window. Building it can still change
    // the field's own context, such as Itemdate or CatalogItem_Nr.
    const QString preview = BuildPreview(false);
    setToolTip(preview);
    Button()->setToolTip(preview.isEmpty() ? KLQuickEntryButtonHint(m_kind) : preview);
}

void TKLCustomQuickEntry::leaveEvent(QEvent *event)
{
    TMFCustomButtonEdit::leaveEvent(event);
    FreePreview();
}

void TKLCustomQuickEntry::changeEvent(QEvent *event)
{
    TMFCustomButtonEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        InitializeImagelist();
}

// ---- task

TKLQuickTaskEntry::TKLQuickTaskEntry(QWidget *parent) : TKLCustomQuickEntry(TKLQuickEntryKind::Task, parent) {}

TKLQuickTaskContext TKLQuickTaskEntry::context() const
{
    TKLQuickTaskContext c;
    c.project_nr = Project_Nr;
    c.user_nr = User_Nr;
    c.todocategory_nr = todocategory_nr;
    c.priority = Priority;
    c.dateDue = DateDue;
    c.useAutoReplace = UseAutoReplace();
    return c;
}

QString TKLQuickTaskEntry::BuildPreview(bool onChange)
{
    return KLQuickTaskPreview(Searchtext(), context(), onChange || UseAutoReplace());
}

bool TKLQuickTaskEntry::Add()
{
    TKLQuickTaskContext c = context();
    const TKLQuickAddResult result = KLQuickAddTask(Searchtext(), c, AutoStart());
    // Taken back even when no task was written, so the next line starts from this user unless
    // OnBeforeAdd sets another.
    User_Nr = c.user_nr;
    return Announce(result.key, [&] {
        if (OnAfterAdd)
            OnAfterAdd(this, result.key, result.autoStart);
    });
}

// ---- project

TKLQuickProjectEntry::TKLQuickProjectEntry(QWidget *parent)
    : TKLCustomQuickEntry(TKLQuickEntryKind::Project, parent),
      Client_Nr(QStringLiteral("{11111111-1111-1111-1111-111111111111}"))
{
}

TKLQuickProjectContext TKLQuickProjectEntry::context() const
{
    // Filled by position: the first three are all QString, so a swapped pair could still compile.
    return {Parent_Project_Nr, User_Nr, Client_Nr, Teamproject};
}

QString TKLQuickProjectEntry::BuildPreview(bool)
{
    return KLQuickProjectPreview(Searchtext(), context());
}

bool TKLQuickProjectEntry::Add()
{
    const TKLQuickAddResult result = KLQuickAddProject(Searchtext(), context(), AutoStart());
    return Announce(result.key, [&] {
        if (OnAfterAdd)
            OnAfterAdd(this, result.key, result.autoStart);
    });
}

// ---- history

TKLQuickHistoryEntry::TKLQuickHistoryEntry(QWidget *parent) : TKLCustomQuickEntry(TKLQuickEntryKind::History, parent)
{
}

bool TKLQuickHistoryEntry::PreviewContextMissing() const
{
    return IsGUIDEmpty(Project_Nr);
}

TKLQuickHistoryContext TKLQuickHistoryEntry::context() const
{
    return {Project_Nr, User_Nr, Itemdate, UseAutoReplace()};
}

QString TKLQuickHistoryEntry::BuildPreview(bool)
{
    TKLQuickHistoryContext c = context();
    const QString preview = KLQuickHistoryPreview(Searchtext(), c);
    // The date goes in with the context and comes back, so one changed by the preview is the
    // starting point of the next preview and of Add. An owner that wants a fixed date has to set
    // it again in OnBeforeAdd.
    Itemdate = c.itemdate;
    return preview;
}

bool TKLQuickHistoryEntry::Add()
{
    TKLQuickHistoryContext c = context();
    const QString key = KLQuickAddHistory(Searchtext(), c);
    // Stored before Announce, so that OnAfterAdd already sees the new date.
    Itemdate = c.itemdate;
    return Announce(key, [&] {
        if (OnAfterAdd)
            OnAfterAdd(this, key);
    });
}

// ---- note

TKLQuickNoteEntry::TKLQuickNoteEntry(QWidget *parent) : TKLCustomQuickEntry(TKLQuickEntryKind::Note, parent) {}

TKLQuickNoteContext TKLQuickNoteEntry::context() const
{
    return {Client_Nr, Project_Nr, Todo_Nr, NoteCategory_Nr, Itemdate, UseAutoReplace()};
}

bool TKLQuickNoteEntry::PreviewContextMissing() const
{
    return !KLQuickNoteHasContext(context());
}

QString TKLQuickNoteEntry::BuildPreview(bool)
{
    TKLQuickNoteContext c = context();
    const QString preview = KLQuickNotePreview(Searchtext(), c);
    Itemdate = c.itemdate;
    return preview;
}

bool TKLQuickNoteEntry::Add()
{
    TKLQuickNoteContext c = context();
    const QString key = KLQuickAddNote(Searchtext(), c);
    Itemdate = c.itemdate;
    return Announce(key, [&] {
        if (OnAfterAdd)
            OnAfterAdd(this, key);
    });
}

// ---- project item

TKLQuickProjectItemEntry::TKLQuickProjectItemEntry(QWidget *parent)
    : TKLCustomQuickEntry(TKLQuickEntryKind::ProjectItem, parent)
{
}

bool TKLQuickProjectItemEntry::PreviewContextMissing() const
{
    return IsGUIDEmpty(Project_Nr);
}

QString TKLQuickProjectItemEntry::BuildPreview(bool onChange)
{
    TKLQuickItemContext c{Project_Nr, User_Nr, CatalogItem_Nr};
    const QString preview = KLQuickItemPreview(Searchtext(), c, onChange);
    // Kept for Add, which runs without a fresh preview and passes on the key stored here, unless
    // OnBeforeAdd has replaced it.
    CatalogItem_Nr = c.catalogitem_nr;
    return preview;
}

bool TKLQuickProjectItemEntry::Add()
{
    const QString key = KLQuickAddProjectItem(Searchtext(), {Project_Nr, User_Nr, CatalogItem_Nr});
    return Announce(key, [&] {
        if (OnAfterAdd)
            OnAfterAdd(this, key);
    });
}

} // namespace kl
