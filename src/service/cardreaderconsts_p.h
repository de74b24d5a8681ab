#pragma once
// Values the manager's sources share (internal to the manager's sources).

#include <QString>

namespace kl {

// The line that frames a section of the manager's log.
inline const QString kCardreaderLogSeparator = QString(60, u'=');

// The bus address the manager opens and addresses every terminal at.
inline constexpr int kCardreaderDeviceAddress = 254;

} // namespace kl
