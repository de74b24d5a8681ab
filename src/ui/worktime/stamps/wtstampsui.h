#pragma once
// The questions and inputs of the stamp views, as one replaceable port: the
// desktop answers through the message boxes and input dialogs of the kit,
// tests install scripted answers. Headless code of the views asks only here.

#include "kl_datetime.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

struct TWTStampsUi {
    // Yes/no question (icon name such as "icoDelete", do-not-ask-again key or empty).
    std::function<bool(QWidget *owner, const QString &text, const QString &caption, const QString &icon,
                       const QString &dontaskkey)>
        askYesNo;
    // Information (icon "icoInfo") and error boxes.
    std::function<void(QWidget *owner, const QString &text, const QString &caption)> showInfo;
    std::function<void(QWidget *owner, const QString &text, const QString &caption)> showError;
    // A time of day (value keeps its date part); false for cancel.
    std::function<bool(QWidget *owner, const QString &caption, const QString &label, TDateTime &value)> inputTime;
    // A time range; false for cancel.
    std::function<bool(QWidget *owner, const QString &caption, const QString &labelfrom, const QString &labeltill,
                       TDateTime &fromtime, TDateTime &tilltime)>
        inputTimeRange;
    // A memo (width and height in dialog units); false for cancel.
    std::function<bool(QWidget *owner, const QString &caption, const QString &label, QString &text, int width,
                       int height)>
        inputMemo;
    // The employee dialog (a later part of the desktop: answers "cancelled" until then).
    std::function<bool(QWidget *owner, const QString &user_nr)> showUserEdit;
};

// The port in force (the kit's dialogs unless replaced).
TWTStampsUi &WTStampsUi();
// Replaces the port for the lifetime of the object (tests).
class ScopedWTStampsUi {
public:
    explicit ScopedWTStampsUi(TWTStampsUi ui) : m_saved(WTStampsUi()) { WTStampsUi() = std::move(ui); }
    ~ScopedWTStampsUi() { WTStampsUi() = m_saved; }
    ScopedWTStampsUi(const ScopedWTStampsUi &) = delete;
    ScopedWTStampsUi &operator=(const ScopedWTStampsUi &) = delete;

private:
    TWTStampsUi m_saved;
};

} // namespace kl
