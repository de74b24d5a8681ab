/*
 * Sets the visible top-level windows to the geometry that KLMainWindowDefaultGeometry computes for
 * each. The windows are first gathered by class name; then, one after another in a fixed order,
 * each gets its input filled and the result applied before the next is computed. The install
 * function registers the routine as a callback.
 */
#include "kl_mainwindowslayout.h"

#include "klfuncs_startup.h"
#include "usersettingstools.h"

#include <QApplication>
#include <QHash>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>

namespace kl {

namespace {

// "kl::TfrmToDoList" gives "TfrmToDoList"; without a colon lastIndexOf returns -1 and the whole
// name stays.
QString classNameOf(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    name = name.mid(name.lastIndexOf(u':') + 1);
    if (name.startsWith(u'Q') && !w->objectName().isEmpty())
        return w->objectName();
    return name;
}

} // namespace

void KLResetDesktopMainWindowsLayout()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QHash<QString, QWidget *> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            open.insert(classNameOf(w), w);   // the last of a class counts
    }
    const auto geometryOf = [&](const char *cls) {
        QWidget *w = open.value(QString::fromLatin1(cls));
        return w ? w->frameGeometry() : QRect();
    };
    // The project manager first, so the report can follow it.
    QStringList order = open.keys();
    // A hash has no dependable key order, so sorting makes runs repeatable. The result is
    // TfrmToDoList, TfrmProjectmanager, then the rest by name; the two prepended names may not be
    // open.
    order.sort();
    order.removeAll(QStringLiteral("TfrmProjectmanager"));
    order.prepend(QStringLiteral("TfrmProjectmanager"));
    order.removeAll(QStringLiteral("TfrmToDoList"));
    order.prepend(QStringLiteral("TfrmToDoList"));
    for (const QString &cls : order) {
        QWidget *w = open.value(cls);
        if (!w)
            continue;
        TKLMainWindowLayoutInput in;
        in.className = cls;
        in.workArea = screen->availableGeometry();
        in.primaryMonitor = screen->geometry();
        in.current = w->size();
        in.smallScreen = KLSmallScreen;
        // Read afresh for each window, so later ones see where these two now stand; a null
        // rectangle means not open.
        in.projectManager = geometryOf("TfrmProjectmanager");
        in.taskList = geometryOf("TfrmToDoList");
        const QRect r = KLMainWindowDefaultGeometry(in);
        if (!r.isValid())
            continue;
        w->resize(r.size());
        w->move(r.topLeft());
        w->update();
    }
}

void KLInstallMainWindowsLayoutReset()
{
    KLSetMainWindowsLayoutReset(&KLResetDesktopMainWindowsLayout);
}

} // namespace kl
