// Placing dialogs on real monitors and scaling run-time pixel sizes.
#include "kl_formplacement.h"

#include "kl_registry.h"
#include "sysinfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace kl {

namespace {

const char *const kClassNameProperty = "klClassName";
const char *const kBorderStyleProperty = "klBorderStyle";

bool isSizeableStyle(TFormBorderStyle style)
{
    return style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin;
}

bool isTaskDialogForm(const TKLForm &form)
{
    return form.className().compare(QLatin1String("TAdvMessageForm"), Qt::CaseInsensitive) == 0;
}

TKLMonitor monitorOfWidget(const QWidget *control)
{
    const std::shared_ptr<TKLScreen> screen = KLCurrentScreen();
    if (!control)
        return TKLMonitor{QRect(), screen->workArea(), screen->screenDpi()};
    const TKLWidgetForm form(const_cast<QWidget *>(control->window()));
    return screen->monitorOf(form);
}

int readFormInt(const QString &name, int defaultValue)
{
    const std::optional<TRegValue> v = CurrentRegistryStore()->readValue(HKEY_CURRENT_USER, KLFormsRegistryKey(), name);
    if (!v || v->type != TRegDataType::rdInteger)
        return defaultValue;
    return int(qint32(v->dword));
}

void writeFormInt(const QString &name, int value)
{
    CurrentRegistryStore()->writeValue(HKEY_CURRENT_USER, KLFormsRegistryKey(), name,
                                       TRegValue::fromDWord(quint32(qint32(value))));
}

} // namespace

// ---- resolution arithmetic

int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const qint64 product = qint64(value) * numerator;
    const qint64 divisor = std::abs(qint64(denominator));
    const qint64 quotient = (std::abs(product) + divisor / 2) / divisor;
    return int((product < 0) != (denominator < 0) ? -quotient : quotient);
}

int MulDiv96(int value, int dpi)
{
    return MulDiv(value, dpi, 96);
}

int ScaleValueByDpi(int value, int dpi, bool alsoAbove96)
{
    return (dpi > 120 || (alsoAbove96 && dpi > 96)) ? MulDiv96(value, dpi) : value;
}

int ScaleValueByOtherDpi(int value, int dpi)
{
    return dpi != 96 ? MulDiv96(value, dpi) : value;
}

int UnscaleValueByDpi(int value, int dpi)
{
    if (dpi <= 96)
        return value;
    const qint64 product = qint64(value) * 96;
    const qint64 half = product >= 0 ? dpi / 2 : -(dpi / 2);
    return int((product + half) / dpi);
}

// ---- widgets as forms

TKLWidgetForm::TKLWidgetForm(QWidget *widget) : m_widget(widget) {}

QString TKLWidgetForm::name() const
{
    return m_widget ? m_widget->objectName() : QString();
}

QString TKLWidgetForm::className() const
{
    return KLFormClassName(m_widget);
}

TKLForm *TKLWidgetForm::ownerForm() const
{
    QWidget *parent = m_widget ? m_widget->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    if (!m_owner || m_owner->widget() != parent->window())
        m_owner = std::make_unique<TKLWidgetForm>(parent->window());
    return m_owner.get();
}

TFormBorderStyle TKLWidgetForm::borderStyle() const
{
    if (!m_widget)
        return TFormBorderStyle::bsNone;
    const QVariant stored = m_widget->property(kBorderStyleProperty);
    if (stored.isValid())
        return TFormBorderStyle(stored.toInt());
    const bool fixed = m_widget->minimumSize() == m_widget->maximumSize()
        || m_widget->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
    return fixed ? TFormBorderStyle::bsDialog : TFormBorderStyle::bsSizeable;
}

bool TKLWidgetForm::isVisible() const
{
    return m_widget && m_widget->isVisible();
}

// Outer (frame) geometry, as the placement rules measure windows.
int TKLWidgetForm::left() const
{
    return m_widget ? m_widget->frameGeometry().x() : 0;
}

int TKLWidgetForm::top() const
{
    return m_widget ? m_widget->frameGeometry().y() : 0;
}

int TKLWidgetForm::width() const
{
    return m_widget ? m_widget->frameGeometry().width() : 0;
}

int TKLWidgetForm::height() const
{
    return m_widget ? m_widget->frameGeometry().height() : 0;
}

TWindowState TKLWidgetForm::windowState() const
{
    if (!m_widget)
        return TWindowState::wsNormal;
    if (m_widget->isMaximized())
        return TWindowState::wsMaximized;
    if (m_widget->isMinimized())
        return TWindowState::wsMinimized;
    return TWindowState::wsNormal;
}

void TKLWidgetForm::setLeft(int value)
{
    if (m_widget)
        m_widget->move(value, m_widget->y());
}

void TKLWidgetForm::setTop(int value)
{
    if (m_widget)
        m_widget->move(m_widget->x(), value);
}

void TKLWidgetForm::setWidth(int value)
{
    if (m_widget)
        m_widget->resize(value - (m_widget->frameGeometry().width() - m_widget->width()), m_widget->height());
}

void TKLWidgetForm::setHeight(int value)
{
    if (m_widget)
        m_widget->resize(m_widget->width(), value - (m_widget->frameGeometry().height() - m_widget->height()));
}

void TKLWidgetForm::setWindowState(TWindowState state)
{
    if (!m_widget)
        return;
    Qt::WindowStates states = m_widget->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (state == TWindowState::wsMaximized)
        states |= Qt::WindowMaximized;
    else if (state == TWindowState::wsMinimized)
        states |= Qt::WindowMinimized;
    m_widget->setWindowState(states);
}

QString KLFormClassName(const QWidget *form)
{
    if (!form)
        return QString();
    const QVariant stored = form->property(kClassNameProperty);
    return stored.isValid() ? stored.toString() : QString::fromLatin1(form->metaObject()->className());
}

void KLSetFormClassName(QWidget *form, const QString &className)
{
    if (form)
        form->setProperty(kClassNameProperty, className);
}

void KLSetFormBorderStyle(QWidget *form, TFormBorderStyle style)
{
    if (form)
        form->setProperty(kBorderStyleProperty, int(style));
}

// ---- the window system as the screen

QList<TKLMonitor> TKLQtScreen::monitorList() const
{
    QList<TKLMonitor> result;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        result.append(TKLMonitor{primary->geometry(), primary->availableGeometry(), 96});
    for (QScreen *s : QGuiApplication::screens())
        if (s != primary)
            result.append(TKLMonitor{s->geometry(), s->availableGeometry(), 96});
    return result;
}

int TKLQtScreen::monitorCount() const
{
    return std::max(1, int(QGuiApplication::screens().size()));
}

QRect TKLQtScreen::workArea() const
{
    QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect(0, 0, 1920, 1040);
}

TKLMonitor TKLQtScreen::monitorOf(const TKLForm &form) const
{
    const QList<TKLMonitor> all = monitorList();
    if (all.isEmpty())
        return TKLMonitor{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 96};
    // The same rule as the fixed screens: largest overlap, else nearest.
    TKLMonitorScreen fixed(all);
    return fixed.monitorOf(form);
}

TKLForm *TKLQtScreen::activeForm() const
{
    QWidget *active = QApplication::activeWindow();
    if (!active) {
        m_active.reset();
        return nullptr;
    }
    if (!m_active || m_active->widget() != active)
        m_active = std::make_unique<TKLWidgetForm>(active);
    return m_active.get();
}

QString TKLQtScreen::computerName() const
{
    return GetComputer();
}

QPoint TKLQtScreen::cursorPos() const
{
    return QCursor::pos();
}

void KLInstallQtScreen()
{
    KLSetScreen(std::make_shared<TKLQtScreen>());
    KLInstallDialogPlacementFilter();
}

// ---- placement of widgets

QWidget *FindOwnerForm(QWidget *control)
{
    return control ? control->window() : nullptr;
}

int GetControlDpi(const QWidget *control)
{
    return monitorOfWidget(control).dpi;
}

int GetFormDpi(const QWidget *form)
{
    return GetControlDpi(form);
}

int ScaleByDpi(int value, const QWidget *control, bool alsoAbove96)
{
    return ScaleValueByDpi(value, GetControlDpi(control), alsoAbove96);
}

int ScaleControlByDpi(const QWidget *control, int value)
{
    return ScaleByDpi(value, control, false);
}

int ScaleByFormDpi(int value, const QWidget *form)
{
    return ScaleValueByOtherDpi(value, GetFormDpi(form));
}

int UnscaleByDpi(int value, const QWidget *control)
{
    return UnscaleValueByDpi(value, GetControlDpi(control));
}

bool IsScreenAt96Dpi()
{
    return KLCurrentScreen()->screenDpi() == 96;
}

bool IsFormAt96Dpi(const QWidget *form)
{
    return form && GetFormDpi(form) == 96;
}

bool IsControlAt96Dpi(const QWidget *control)
{
    return IsFormAt96Dpi(control ? control->window() : nullptr);
}

bool IsSidePanelForm(const QWidget *form)
{
    return form && IsSidePanelClassName(KLFormClassName(form));
}

void PlaceFormOnOwner(TKLForm *form)
{
    if (!form)
        return;
    const std::shared_ptr<TKLScreen> screen = KLCurrentScreen();
    const TKLForm *owner = form->ownerForm();
    if (owner && owner->isVisible()) {
        if (isTaskDialogForm(*form) || IsSidePanelClassName(owner->className()))
            CenterInWorkAreaOf(form, owner);
        else
            CenterFormOnForm(form, owner);
    } else {
        const QRect work = screen->workArea();
        form->setLeft(work.left() + HalfDifference(work.width(), form->width()));
        form->setTop(work.top() + HalfDifference(work.height(), form->height()));
    }
    if (!isTaskDialogForm(*form))
        MakeFormFullyVisible(form, screen->monitorAt(screen->cursorPos()).workArea);
}

void PlaceFormOnOwner(QWidget *form)
{
    if (!form)
        return;
    TKLWidgetForm adapter(form);
    PlaceFormOnOwner(&adapter);
}

void CenterFormOnOwner(QWidget *form)
{
    if (!form)
        return;
    TKLWidgetForm adapter(form);
    CenterFormOnForm(&adapter, adapter.ownerForm());
}

void CenterOnOwnerMonitor(QWidget *form)
{
    if (!form)
        return;
    TKLWidgetForm adapter(form);
    CenterInWorkAreaOf(&adapter, adapter.ownerForm());
}

void FitFormIntoWorkArea(QWidget *form)
{
    if (!form)
        return;
    TKLWidgetForm adapter(form);
    const QRect area = KLCurrentScreen()->monitorOf(adapter).workArea;
    if (area.isEmpty())
        return;
    const QSize frame = form->frameGeometry().size() - form->size();
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    if (form->width() > room.width() || form->height() > room.height())
        form->resize(form->size().boundedTo(room));
    MakeFormFullyVisible(&adapter, area);
}

void PlaceDialogOnOwner(TKLForm *form, bool keepPosition)
{
    if (!form)
        return;
    const std::shared_ptr<TKLScreen> screen = KLCurrentScreen();
    if (!keepPosition) {
        const TKLForm *owner = form->ownerForm();
        QRect area = screen->workArea();
        if (owner && owner->isVisible() && !IsSidePanelClassName(owner->className()))
            area = QRect(owner->left(), owner->top(), owner->width(), owner->height());
        else if (owner && owner->isVisible())
            area = screen->monitorOf(*owner).workArea;
        form->setLeft(area.left() + HalfDifference(area.width(), form->width()));
        form->setTop(area.top() + HalfDifference(area.height(), form->height()));
    }
    const QRect work = screen->monitorOf(*form).workArea;
    if (work.isEmpty())
        return;
    // larger than the work area: the size it has room for (the buttons stay on the screen)
    if (form->width() > work.width())
        form->setWidth(work.width());
    if (form->height() > work.height())
        form->setHeight(work.height());
    MakeFormFullyVisible(form, work);
}

void PlaceDialogOnOwner(QWidget *form, bool keepPosition)
{
    if (!form)
        return;
    TKLWidgetForm adapter(form);
    PlaceDialogOnOwner(&adapter, keepPosition);
}

namespace {

// Keeps the dialogs that do not place themselves on the screen when they show.
class TKLDialogPlacementFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow() && !dialog->property("klPlacesItself").toBool())
                PlaceDialogOnOwner(dialog, true);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KLInstallDialogPlacementFilter()
{
    static QPointer<TKLDialogPlacementFilter> installed;
    if (installed || !qApp)
        return;
    installed = new TKLDialogPlacementFilter(qApp);
    qApp->installEventFilter(installed);
}

void CenterFormOver(TKLForm *form, const TKLForm *reference)
{
    if (!form)
        return;
    if (reference && reference != form) {
        form->setLeft(reference->left() + HalfDifference(reference->width(), form->width()));
        form->setTop(reference->top() + HalfDifference(reference->height(), form->height()));
    }
    MakeFormFullyVisible(form, KLCurrentScreen()->monitorOf(*form).workArea);
}

// ---- "Forms" placement store

QString KLFormsRegistryKey()
{
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (program.isEmpty())
        program = QCoreApplication::applicationName();
    return QStringLiteral("Software\\") + program + QStringLiteral("\\Forms");
}

void RestoreFormPlacement(TKLForm *form, bool makeVisible, bool isMainForm)
{
    if (!form)
        return;
    const QString cls = form->className();
    form->setLeft(readFormInt(cls + QStringLiteral("_left"), form->left()));
    form->setTop(readFormInt(cls + QStringLiteral("_top"), form->top()));
    if (isSizeableStyle(form->borderStyle())) {
        form->setWidth(readFormInt(cls + QStringLiteral("_width"), form->width()));
        form->setHeight(readFormInt(cls + QStringLiteral("_height"), form->height()));
    }
    if (!isMainForm) {
        const int state = readFormInt(cls + QStringLiteral("WindowState"), 0);
        form->setWindowState(state >= 0 && state <= 2 ? TWindowState(state) : TWindowState::wsNormal);
    }
    if (makeVisible)
        MakeFormFullyVisible(form, KLCurrentScreen()->monitorOf(*form).workArea);
}

void StoreFormPlacement(const TKLForm *form, bool isMainForm)
{
    if (!form)
        return;
    const QString cls = form->className();
    writeFormInt(cls + QStringLiteral("_left"), form->left());
    writeFormInt(cls + QStringLiteral("_top"), form->top());
    if (isSizeableStyle(form->borderStyle()) && form->windowState() != TWindowState::wsMaximized) {
        writeFormInt(cls + QStringLiteral("_width"), form->width());
        writeFormInt(cls + QStringLiteral("_height"), form->height());
    }
    if (!isMainForm)
        writeFormInt(cls + QStringLiteral("WindowState"), int(form->windowState()));
}

} // namespace kl
