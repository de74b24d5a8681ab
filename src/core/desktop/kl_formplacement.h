#pragma once
// Placing dialogs on real monitors: Qt widgets seen as forms, the window
// system seen as the screen of the placement routines, resolution scaling of
// run-time pixel sizes and the per-program "Forms" placement store.

#include "klformpositions.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace kl {

// ---- resolution arithmetic (96 pixels per inch is the reference)

// value * numerator / denominator, rounded half away from zero; -1 for a denominator of 0.
int MulDiv(int value, int numerator, int denominator);
// value * dpi / 96, rounded half away from zero.
int MulDiv96(int value, int dpi);
// The value scaled when dpi is above 120, or above 96 with alsoAbove96.
int ScaleValueByDpi(int value, int dpi, bool alsoAbove96);
// The value scaled when dpi is not 96.
int ScaleValueByOtherDpi(int value, int dpi);
// value * 96 / dpi when dpi is above 96, else the value.
int UnscaleValueByDpi(int value, int dpi);

// ---- widgets as forms

// A top-level widget as a form. The class name is the widget's property
// "klClassName" when set, else its meta-object class name.
class TKLWidgetForm : public TKLForm {
public:
    explicit TKLWidgetForm(QWidget *widget);
    QWidget *widget() const { return m_widget; }

    QString name() const override;
    QString className() const override;
    TKLForm *ownerForm() const override;
    TFormBorderStyle borderStyle() const override;
    bool isVisible() const override;
    int left() const override;
    int top() const override;
    int width() const override;
    int height() const override;
    TWindowState windowState() const override;
    void setLeft(int value) override;
    void setTop(int value) override;
    void setWidth(int value) override;
    void setHeight(int value) override;
    void setWindowState(TWindowState state) override;

private:
    QPointer<QWidget> m_widget;
    mutable std::unique_ptr<TKLWidgetForm> m_owner;
};

// The class name the routines compare (see TKLWidgetForm).
QString KLFormClassName(const QWidget *form);
// Gives a widget the class name the placement and styling rules see.
void KLSetFormClassName(QWidget *form, const QString &className);
// The border style of a widget: "klBorderStyle" property (an int of
// TFormBorderStyle) when set, else sizeable for resizable windows, dialog otherwise.
void KLSetFormBorderStyle(QWidget *form, TFormBorderStyle style);

// The window system as the screen: every QScreen a monitor, each reported at
// 96 pixels per inch (Qt's logical pixels already are 96-dpi pixels).
class TKLQtScreen : public TKLScreen {
public:
    int monitorCount() const override;
    QRect workArea() const override;
    TKLMonitor monitorOf(const TKLForm &form) const override;
    TKLForm *activeForm() const override;
    QString computerName() const override;
    QList<TKLMonitor> monitorList() const override;
    QPoint cursorPos() const override;

private:
    mutable std::unique_ptr<TKLWidgetForm> m_active;
};

// Installs the window-system screen (desktop programs call this at start).
void KLInstallQtScreen();

// ---- placement of widgets

// The form that holds the control (its window); none for none.
QWidget *FindOwnerForm(QWidget *control);
// Pixels per inch of the monitor of the control's form; the screen's without one.
int GetControlDpi(const QWidget *control);
int GetFormDpi(const QWidget *form);
int ScaleByDpi(int value, const QWidget *control, bool alsoAbove96 = false);
int ScaleControlByDpi(const QWidget *control, int value);
int ScaleByFormDpi(int value, const QWidget *form);
int UnscaleByDpi(int value, const QWidget *control);
bool IsScreenAt96Dpi();
bool IsFormAt96Dpi(const QWidget *form);
bool IsControlAt96Dpi(const QWidget *control);
// One of the narrow side-panel forms.
bool IsSidePanelForm(const QWidget *form);

// The start position of a dialog: over its visible owner (side panels: in the
// work area of the owner's monitor; the task-dialog form "TAdvMessageForm":
// centred on the owner's monitor), else centred on the screen; then, except for
// "TAdvMessageForm", fully visible on the monitor nearest to the mouse pointer.
void PlaceFormOnOwner(TKLForm *form);
void PlaceFormOnOwner(QWidget *form);
void CenterFormOnOwner(QWidget *form);
void CenterOnOwnerMonitor(QWidget *form);
// Where a dialog opens: centred over its visible owner (an owner that is a
// narrow side panel or hidden: in the work area of the owner's monitor;
// without an owner: in the primary monitor's work area) unless `keepPosition`
// (a stored place), then shrunk to the work area of the monitor it lies on
// and moved fully into it. Measured on the frame, as the other rules are.
void PlaceDialogOnOwner(TKLForm *form, bool keepPosition);
void PlaceDialogOnOwner(QWidget *form, bool keepPosition);
// Every top-level dialog that does not place itself (property "klPlacesItself")
// is kept fully on its monitor's work area when it shows: installed once for
// the application by KLInstallQtScreen.
void KLInstallDialogPlacementFilter();
// Centred over the reference (when given), then fully visible on its own monitor.
void CenterFormOver(TKLForm *form, const TKLForm *reference);
// Shrinks a window larger than the work area of its monitor, its frame
// included, to that area and moves it fully into it (for dialogs that keep a
// stored or fixed size larger than a small screen).
void FitFormIntoWorkArea(QWidget *form);

// ---- "Forms" placement store (per program, current user)

// "Software\<program>\Forms"; the program is the executable's base name.
QString KLFormsRegistryKey();
// Reads "<class>_left", "_top" (current values as defaults), for sizeable forms
// "_width" and "_height", for any form but the main form "<class>WindowState"
// (default 0); with makeVisible keeps the form on its monitor's work area.
void RestoreFormPlacement(TKLForm *form, bool makeVisible, bool isMainForm = false);
// Writes left and top, width and height of a sizeable form that is not
// maximized, and the window state of any form but the main form.
void StoreFormPlacement(const TKLForm *form, bool isMainForm = false);

} // namespace kl
