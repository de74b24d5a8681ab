#pragma once
// A moment of a test day in the system's time zone, the zone the work-time
// tables are written in; one definition for every work-time fixture, so that a
// test reading two fixtures sees one wtLocal.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace kl::test {

inline QDateTime wtLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::systemTimeZone());
}

} // namespace kl::test
