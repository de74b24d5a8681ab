#pragma once
// What a long transfer needs of a progress window: a caption, a status line,
// the position on its bar and the Cancel button. The desktop side puts its
// progress window behind this; headless code runs with the null one, which
// shows nothing and is never cancelled.

#include <QString>
#include <QtGlobal>

namespace kl {

struct IKLProgress {
    virtual ~IKLProgress() = default;
    virtual void setCaption(const QString &caption) = 0;
    virtual void setStatus(const QString &status) = 0;
    virtual void setRange(qint64 position, qint64 maximum) = 0;
    // True once the user pressed Cancel.
    virtual bool cancelled() const = 0;
};

// Shows nothing, never cancelled.
IKLProgress &KLNullProgress();

} // namespace kl
