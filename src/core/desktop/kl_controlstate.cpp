// Keyboard, clipboard and wait cursor of the desktop; control state; file dialogs.
#include "kl_controlstate.h"

#include <utility>

#include "internet.h"
#include "kl_cursor.h"
#include "kl_desktop.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUrl>

namespace kl {

namespace {

// Keeps the held state of Escape, Ctrl and Shift from the key events the
// application delivers. Until the first key event the window system is asked
// for the modifiers (the program may start with a key held).
class KeyStateFilter : public QObject {
public:
    bool seen = false;
    bool escape = false;
    bool ctrl = false;
    bool shift = false;

    Qt::KeyboardModifiers modifiers() const
    {
        if (!seen)
            return QGuiApplication::queryKeyboardModifiers();
        Qt::KeyboardModifiers result;
        result.setFlag(Qt::ControlModifier, ctrl);
        result.setFlag(Qt::ShiftModifier, shift);
        return result;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool down = event->type() == QEvent::KeyPress;
            seen = true;
            ctrl = key->modifiers().testFlag(Qt::ControlModifier);
            shift = key->modifiers().testFlag(Qt::ShiftModifier);
            if (key->key() == Qt::Key_Escape)
                escape = down;
            else if (key->key() == Qt::Key_Control)
                ctrl = down;
            else if (key->key() == Qt::Key_Shift)
                shift = down;
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            seen = false;
            escape = ctrl = shift = false;
        }
        return QObject::eventFilter(watched, event);
    }
};

class QtDesktopHost : public DesktopHost {
public:
    QtDesktopHost()
    {
        m_filter = new KeyStateFilter;
        m_filter->setParent(qApp);
        qApp->installEventFilter(m_filter);
    }
    ~QtDesktopHost() override
    {
        if (m_filter && qApp)
            qApp->removeEventFilter(m_filter);
        delete m_filter.data();
    }
    bool isCtrlOnlyDown() const override { return isCtrlDown() && !isShiftDown(); }
    bool isCtrlDown() const override { return modifiers().testFlag(Qt::ControlModifier); }
    bool isShiftDown() const override { return modifiers().testFlag(Qt::ShiftModifier); }
    bool isEscapeDown() const override { return m_filter && m_filter->escape; }
    void setClipboardText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    QString clipboardText() const override { return QGuiApplication::clipboard()->text(); }
    bool openUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl::fromUserInput(url)); }
    void bringToFront() override
    {
        if (QWidget *main = KLMainForm()) {
            main->showNormal();
            main->raise();
            main->activateWindow();
        }
    }

private:
    Qt::KeyboardModifiers modifiers() const
    {
        return m_filter ? m_filter->modifiers() : QGuiApplication::queryKeyboardModifiers();
    }

    QPointer<KeyStateFilter> m_filter;
};

Qt::CursorShape cursorShape(TCursor cursor)
{
    switch (cursor) {
    case TCursor::crHourGlass:
        return Qt::WaitCursor;
    case TCursor::crHandPoint:
        return Qt::PointingHandCursor;
    case TCursor::crAppStart:
        return Qt::BusyCursor;
    case TCursor::crArrow:
    case TCursor::crDefault:
        break;
    }
    return Qt::ArrowCursor;
}

// The wait cursor as the application's override cursor: one override at most,
// replaced on change and removed for the default shape.
class QtCursorHost : public CursorHost {
public:
    TCursor screenCursor() const override { return m_cursor; }
    void setScreenCursor(TCursor cursor) override
    {
        if (cursor == m_cursor)
            return;
        if (m_cursor != TCursor::crDefault)
            QGuiApplication::restoreOverrideCursor();
        if (cursor != TCursor::crDefault)
            QGuiApplication::setOverrideCursor(QCursor(cursorShape(cursor)));
        m_cursor = cursor;
    }
    void nudgePointer() override { QCursor::setPos(QCursor::pos()); }

private:
    TCursor m_cursor = TCursor::crDefault;
};

QPointer<QWidget> g_mainForm;

bool isVisibleForm(const QWidget *w)
{
    return w && w->isVisible();
}

int runDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    return dialog.exec();
}

} // namespace

void KLInstallDesktopHosts()
{
    SetDesktopHost(std::make_shared<QtDesktopHost>());
    SetCursorHost(std::make_shared<QtCursorHost>());
}

QWidget *KLMainForm()
{
    return g_mainForm.data();
}

void KLSetMainForm(QWidget *form)
{
    g_mainForm = form;
}

namespace {

int g_topMostLevel = 0;
QList<QPointer<QWidget>> g_topMosts;

void setStaysOnTop(QWidget *window, bool on)
{
    // Changing the flags hides a window: show it again.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->show();
}

} // namespace

void KLNormalizeTopMosts()
{
    if (g_topMostLevel++ > 0)
        return;
    g_topMosts.clear();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != KLMainForm() && (w->windowFlags() & Qt::WindowStaysOnTopHint))
            g_topMosts.append(w);
    for (const QPointer<QWidget> &w : std::as_const(g_topMosts))
        setStaysOnTop(w, false);
}

void KLRestoreTopMosts()
{
    if (g_topMostLevel == 0 || --g_topMostLevel > 0)
        return;
    const QList<QPointer<QWidget>> windows = std::exchange(g_topMosts, {});
    for (const QPointer<QWidget> &w : windows)
        if (w)
            setStaysOnTop(w, true);
}

QWidget *KLDialogOwner(QWidget *given)
{
    if (given)
        return given;
    QWidget *active = QApplication::activeWindow();
    if (isVisibleForm(active))
        return active;
    if (isVisibleForm(KLMainForm()))
        return KLMainForm();
    return nullptr;
}

// ---- control state

TKLContainerKind KLContainerKindOf(const QWidget *widget)
{
    const QVariant stored = widget->property("klContainerKind");
    if (stored.isValid())
        return TKLContainerKind(stored.toInt());
    if (qobject_cast<const QTabWidget *>(widget))
        return TKLContainerKind::Switched;
    if (qobject_cast<const QGroupBox *>(widget) || qobject_cast<const QAbstractScrollArea *>(widget)
        || qobject_cast<const QStackedWidget *>(widget))
        return TKLContainerKind::PassThrough;
    const QMetaObject *meta = widget->metaObject();
    if (meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject)
        return TKLContainerKind::PassThrough;
    return TKLContainerKind::Control;
}

void SetChildControlsEnabled(QWidget *container, bool enable, bool labels)
{
    Q_UNUSED(labels)
    if (!container)
        return;
    const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        switch (KLContainerKindOf(child)) {
        case TKLContainerKind::PassThrough:
            SetChildControlsEnabled(child, enable, false);
            break;
        case TKLContainerKind::Switched:
            child->setEnabled(enable);
            SetChildControlsEnabled(child, enable, false);
            break;
        case TKLContainerKind::Control:
            // Labels are switched as controls too, whatever the labels flag says.
            child->setEnabled(enable);
            break;
        }
    }
}

void SetFormEnabled(QWidget *control, bool enable)
{
    if (!control)
        return;
    if (!control->isWindow())
        control->setEnabled(enable);
    SetChildControlsEnabled(control, enable, false);
}

bool IsControlChainEnabled(const QWidget *control)
{
    if (!control)
        return false;
    for (const QWidget *w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->testAttribute(Qt::WA_ForceDisabled))
            return false;
    return true;
}

bool IsControlChainVisible(const QWidget *control)
{
    if (!control)
        return false;
    for (const QWidget *w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

void KLApplyCtl(QWidget *control, const TKLCtl &state)
{
    if (!control)
        return;
    control->setVisible(state.visible);
    control->setEnabled(state.enabled);
}

// ---- file and folder dialogs

QStringList KLDialogNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog reads the patterns from the last brackets: they are the filter's own.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        result.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    if (result.isEmpty())
        result.append(QStringLiteral("* (*)"));
    return result;
}

TKLDialogStart KLDialogStartFor(const QString &fileName, bool isFolder)
{
    if (isFolder)
        return {fileName, QString()};
    if (fileName.isEmpty())
        return {};
    return {QFileInfo(fileName).path(), fileName};
}

bool SelectFileDialog(const QString &title, const QString &filter, QString &fileName, bool save, QWidget *owner)
{
    const TKLDialogStart start = KLDialogStartFor(fileName, !fileName.isEmpty() && NetDirectoryExists(fileName, 2000));
    QFileDialog dialog(KLDialogOwner(owner), title, start.folder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(KLDialogNameFilters(filter));
    if (!start.fileName.isEmpty())
        dialog.selectFile(start.fileName);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    // A name typed without extension gets the one of the chosen file type.
    if (save && QFileInfo(fileName).suffix().isEmpty()) {
        static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9]+))"));
        if (const QRegularExpressionMatch m = pattern.match(dialog.selectedNameFilter()); m.hasMatch())
            fileName += u'.' + m.captured(1);
    }
    return true;
}

bool SelectFiles(const QString &title, const QString &filter, const QString &initialFolder, QStringList &files,
                 QWidget *owner)
{
    QFileDialog dialog(KLDialogOwner(owner), title, initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(KLDialogNameFilters(filter));
    if (!files.isEmpty())
        dialog.selectFile(files.constFirst());
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    files = dialog.selectedFiles();
    return true;
}

bool SelectPictureFile(QWidget *owner, const QString &title, const QString &filter, QString &fileName,
                       const QString &defaultExtension, const QString &initialFolder)
{
    QFileDialog dialog(KLDialogOwner(owner), title, initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(KLDialogNameFilters(filter));
    dialog.setDefaultSuffix(QString(defaultExtension).remove(QLatin1Char('.')).remove(QLatin1Char('*')));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

QString BrowseForFolder(const QString &title, const QString &initialFolder, QWidget *owner)
{
    QFileDialog dialog(KLDialogOwner(owner), title, initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    return QFileInfo(chosen).isDir() ? QDir::cleanPath(chosen) : QString();
}

bool SelectFolder(const QString &title, QString &folder, QWidget *owner)
{
    const QString chosen = BrowseForFolder(title, folder, owner);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

bool DesktopAskFileName(const TFileQuery &query, QString &path)
{
    auto *owner = static_cast<QWidget *>(query.owner);
    switch (query.kind) {
    case TFileQueryKind::OpenFile:
        return SelectFileDialog(query.caption, query.filter, path, false, owner);
    case TFileQueryKind::SaveFile:
        return SelectFileDialog(query.caption, query.filter, path, true, owner);
    case TFileQueryKind::Folder:
        return SelectFolder(query.caption, path, owner);
    }
    return false;
}

} // namespace kl
