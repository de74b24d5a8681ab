/*
 * Shows up to KLUserdefMaxFields labelled line edits whose captions and visibility come from a
 * list stored per table, and lets users with the right change that list from a menu. The controls
 * are built once, on the first show or the first access to a field. ReadUserdefFields carries the
 * stored lines to labels, edits and menus; WriteUserdefFields goes the other way and collects the
 * lines from the labels. The field contents are not stored here: owners get and set them by number
 * and hear of changes through OnFieldValueChanged.
 */
#include "kl_userdefinedfields.h"

#include "kl_label.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klfuncs_startup.h"
#include "rights.h"
#include "userfieldcaptions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kl {

namespace {

bool mainConnected()
{
    TKLADConnection *main = KLDBMainConnection();
    return main && main->Connected();
}

} // namespace

TqvScrollBox::TqvScrollBox(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWidth(1);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

TqvKLUserdefinedFields::TqvKLUserdefinedFields(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setContentsMargins(4, 1, 4, 2);
    resize(width(), 300);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("paUserdefContent"));
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(4, 1, 4, 2);
    m_column->setSpacing(0);
    setWidget(m_content);
}

void TqvKLUserdefinedFields::SetFieldCount(int count)
{
    // The count indexes the label and edit arrays, so it is kept within their range. It has to be
    // set before the controls are built, because BuildControls runs only once and creates no
    // further fields later.
    FFieldCount = std::clamp(count, 1, KLUserdefMaxFields);
}

void TqvKLUserdefinedFields::SetOptions(TqvKLUserdefinedFieldsOptions options)
{
    FOptions = options;
    ApplyReadOnly();
}

void TqvKLUserdefinedFields::SetReadOnly(bool on)
{
    FReadOnly = on;
    ApplyReadOnly();
}

bool TqvKLUserdefinedFields::HasRight() const
{
    return KLHasRight(QString::fromUtf16(KLRightCreateUserdefinedFields));
}

void TqvKLUserdefinedFields::BuildControls()
{
    if (Initialized)
        return;
    // The present length serves as the default when the ini has no entry for this table. The key
    // is the table name with "_MaxLength" appended.
    FMaxLength = KLReadProgramIni(QStringLiteral("UserDefinedFields"), FTablename + QStringLiteral("_MaxLength"),
                                  FMaxLength)
                     .toInt();
    NoEvents = true;
    // Clears the flag on leaving the method, also by an exception, so that change signals cannot
    // stay switched off.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{NoEvents};

    pmUserDef = new QMenu(this);
    pmUserDef->setObjectName(QStringLiteral("pmUserDef"));
    miUserDefShow = pmUserDef->addMenu(QStringLiteral("Anzeigen"));
    miUserDefShow->setObjectName(QStringLiteral("miUserDefShow"));
    miUserDefRename = pmUserDef->addMenu(QStringLiteral("Umbenennen"));
    miUserDefRename->setObjectName(QStringLiteral("miUserDefRename"));

    lbUserDefMessage = new TqvKLLabelMessage(m_content);
    lbUserDefMessage->setObjectName(QStringLiteral("lbUserDefMessage"));
    lbUserDefMessage->SetMessageType(kllbmtHintSmall);
    lbUserDefMessage->setText(QStringLiteral(
        "Bitte drücken Sie <hier> die rechte Maustaste um benutzerdefinierte Felder hinzuzufügen."));
    lbUserDefMessage->setTextFormat(Qt::PlainText);
    lbUserDefMessage->setWordWrap(true);
    lbUserDefMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbUserDefMessage->setCursor(Qt::PointingHandCursor);
    lbUserDefMessage->setContentsMargins(3, 8, 3, 3);
    lbUserDefMessage->setMinimumHeight(45);
    lbUserDefMessage->setVisible(false);
    lbUserDefMessage->installEventFilter(this);
    m_column->addWidget(lbUserDefMessage);

    for (int i = 1; i <= FFieldCount; ++i) {
        auto *label = new QLabel(KLUserdefDefaultCaption(i), m_content);
        label->setObjectName(QStringLiteral("lbUserdef%1").arg(i));
        label->setContentsMargins(3, 0, 3, 3);
        label->setCursor(Qt::PointingHandCursor);
        // The field number, counted from 1; the event filter reads it to know which field a double
        // click renames.
        label->setProperty("tag", i);
        label->setVisible(false);
        label->installEventFilter(this);
        auto *edit = new QLineEdit(m_content);
        edit->setObjectName(QStringLiteral("edUserdef%1").arg(i));
        edit->setMaxLength(FMaxLength);
        edit->setProperty("tag", i);
        edit->setVisible(false);
        // Replaces the line edit's standard context menu with the field menu.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint &pos) { OpenUserdefMenu(edit->mapToGlobal(pos)); });
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            // Setting a text by SetUserFieldValue is reported as well as typing, unless NoEvents
            // is set at that moment.
            if (!NoEvents)
                Q_EMIT OnFieldValueChanged(edit);
        });
        label->setBuddy(edit);
        m_column->addWidget(label);
        m_column->addWidget(edit);
        arrLabels[size_t(i - 1)] = label;
        arrEdits[size_t(i - 1)] = edit;
    }
    m_column->addStretch(1);
    // Has to be set before the next call, since ApplyReadOnly does nothing until the controls
    // exist.
    Initialized = true;
    ApplyReadOnly();
}

void TqvKLUserdefinedFields::ApplyReadOnly()
{
    if (!Initialized)
        return;
    // Entries above the field count are null. Read-only fields stay enabled, so their text can
    // still be selected and copied.
    for (QLineEdit *edit : arrEdits)
        if (edit) {
            edit->setReadOnly(FReadOnly);
            edit->setEnabled(true);
        }
}

void TqvKLUserdefinedFields::ReadSettings()
{
    ApplyReadOnly();
}

QLineEdit *TqvKLUserdefinedFields::GetUserFieldControl(int n)
{
    // Builds the controls on demand, so values can be set before the panel is first shown. A
    // number outside the range or above the built fields gives nullptr, which the value methods
    // treat as an empty text or ignore.
    BuildControls();
    return n >= 1 && n <= KLUserdefMaxFields ? arrEdits[size_t(n - 1)] : nullptr;
}

QString TqvKLUserdefinedFields::GetUserFieldValue(int n)
{
    const QLineEdit *edit = GetUserFieldControl(n);
    return edit ? edit->text() : QString();
}

void TqvKLUserdefinedFields::SetUserFieldValue(int n, const QString &text)
{
    if (QLineEdit *edit = GetUserFieldControl(n))
        edit->setText(text);
}

QLabel *TqvKLUserdefinedFields::FieldLabel(int n) const
{
    return n >= 1 && n <= KLUserdefMaxFields ? arrLabels[size_t(n - 1)] : nullptr;
}

bool TqvKLUserdefinedFields::FieldShown(int n) const
{
    const QLabel *label = FieldLabel(n);
    // Asks for the field's own hidden flag. isVisible would be false for each field while the
    // panel itself is not on screen, and writing the list then would store them all as hidden.
    return label && !label->isHidden();
}

void TqvKLUserdefinedFields::ShowField(int n, bool visible)
{
    if (QLabel *label = FieldLabel(n)) {
        label->setVisible(visible);
        // Label and edit are created in pairs, so an existing label guarantees the edit.
        arrEdits[size_t(n - 1)]->setVisible(visible);
    }
}

void TqvKLUserdefinedFields::ReadUserdefFields()
{
    BuildControls();
    QString text;
    if (mainConnected()) {
        try {
            text = KLGetUserfieldsText(KLUserdefListKey(FTablename));
        } catch (const std::exception &) {
            // The database error has been shown; the panel keeps what it has.
            return;
        }
    }
    // Kept as the list last read: the menus take their captions from it, and WriteUserdefFields
    // compares with it to see whether anything changed.
    slUserdef = KLUserfieldsSplit(text);
    // Stored lines beyond the field count are ignored, and fields without a line keep their
    // caption and visibility.
    const int lines = std::min(int(slUserdef.size()), FFieldCount);
    for (int i = 0; i < lines; ++i) {
        const QString &line = slUserdef.at(i);
        if (QLabel *label = FieldLabel(i + 1)) {
            label->setText(KLUserdefCaption(line));
            ShowField(i + 1, KLUserdefLineVisible(line));
        }
    }
    bool anyShown = false;
    for (int n = 1; n <= FFieldCount; ++n)
        anyShown = anyShown || FieldShown(n);
    // The hint to add fields appears only when no field is shown and the user may really add one.
    lbUserDefMessage->setVisible(!anyShown && HasRight());
    RebuildMenus();
}

void TqvKLUserdefinedFields::RebuildMenus()
{
    miUserDefShow->clear();
    miUserDefRename->clear();
    for (int n = 1; n <= FFieldCount; ++n) {
        const QString caption = n <= slUserdef.size() ? KLUserdefCaption(slUserdef.at(n - 1)) : KLUserdefDefaultCaption(n);
        QAction *show = miUserDefShow->addAction(caption);
        show->setData(n - 1);
        show->setCheckable(true);
        show->setChecked(FieldShown(n));
        // triggered comes from a choice in the menu and, unlike toggled, not from setChecked.
        connect(show, &QAction::triggered, this, [this, n](bool checked) { ToggleField(n, checked); });
        QAction *rename = miUserDefRename->addAction(caption);
        rename->setData(n - 1);
        connect(rename, &QAction::triggered, this, [this, n] { RenameField(n); });
    }
}

bool TqvKLUserdefinedFields::OpenUserdefMenu(const QPoint &globalPos)
{
    BuildControls();
    if (!HasRight())
        return false;
    // Read again before each opening, so the menu shows the captions and check marks as they are
    // stored now.
    ReadUserdefFields();
    pmUserDef->popup(globalPos);
    return true;
}

void TqvKLUserdefinedFields::ToggleField(int n, bool visible)
{
    QLabel *label = FieldLabel(n);
    if (!label)
        return;
    // Shown first, because both branches below store the current visibility. RenameField writes
    // the list itself, even after a cancelled dialog, so the choice is saved either way.
    ShowField(n, visible);
    if (visible && label->text() == KLUserdefDefaultCaption(n)) {
        RenameField(n);
    } else {
        WriteUserdefFields();
    }
    // Brings the hint and the menus up to date; if the save failed, a successful read also returns
    // the panel to the stored state.
    ReadUserdefFields();
}

void TqvKLUserdefinedFields::RenameField(int n)
{
    QLabel *label = FieldLabel(n);
    if (!label)
        return;
    QString text = label->text();
    if (InputTextDialog(window(), QStringLiteral("Feld %1 umbenennen").arg(n), QStringLiteral("Bezeichnung"), text)
        && !text.trimmed().isEmpty()) {
        label->setText(text);
        ShowField(n, true);
    }
    // Written also when the dialog was cancelled or the text was blank, since ToggleField relies
    // on this call to store the new visibility.
    WriteUserdefFields();
}

void TqvKLUserdefinedFields::WriteUserdefFields()
{
    if (!HasRight())
        return;
    QStringList lines;
    // Hidden fields are written too: a line belongs to its field by position alone, so leaving one
    // out would shift the captions of the fields after it.
    for (int n = 1; n <= FFieldCount; ++n)
        if (const QLabel *label = FieldLabel(n))
            lines << KLUserdefLine(label->text(), FieldShown(n));
    try {
        KLSaveUserfields(lines, KLUserdefListKey(FTablename));
    } catch (const std::exception &) {
        // The database error has been shown; the stored list stays as it was.
        return;
    }
    TKLItemType itemtype;
    // Others are notified only when the list differs from the one last read and the table has an
    // item type. The order matters, since itemtype is filled by the last test.
    if (KLUserfieldsJoin(lines) != KLUserfieldsJoin(slUserdef) && KLUserdefItemType(FTablename, itemtype))
        KLItemChanged(itemtype, klicsUpdateColumnHeaderUserdefs, QString());
}

void TqvKLUserdefinedFields::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // The first show alone builds and reads; showing the panel again keeps what it has.
    if (m_windowCreated)
        return;
    m_windowCreated = true;
    BuildControls();
    ApplyReadOnly();
    ReadUserdefFields();
    ApplyReadOnly();
}

void TqvKLUserdefinedFields::contextMenuEvent(QContextMenuEvent *event)
{
    OpenUserdefMenu(event->globalPos());
}

bool TqvKLUserdefinedFields::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    // Covers the hint as well as the field labels: a left press opens the menu at the mouse and
    // goes no further.
    if (label && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            OpenUserdefMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    // The hint is left out because it stands for no field and carries no number. On a field label
    // the double click is consumed even when the user lacks the right to rename.
    if (label && label != lbUserDefMessage && event->type() == QEvent::MouseButtonDblClick) {
        if (HasRight())
            RenameField(label->property("tag").toInt());
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace kl
