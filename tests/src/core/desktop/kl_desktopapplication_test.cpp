// The guarded event delivery of the desktop application: an exception raised
// by an event handler reaches the application-wide handler, not Qt's loop.
#include "kl_desktopapplication.h"

#include "kl_exceptionhandler.h"
#include "kl_exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class Throwing : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw Exception(QStringLiteral("Division durch Null"));
        if (e->type() == QEvent::User + 1)
            throw 42;
        if (e->type() == QEvent::User + 2) {
            ++handled;
            return true;
        }
        return QObject::event(e);
    }
    int handled = 0;
};

class GuardedDelivery : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = KLSetApplicationExceptionHandler([this](const std::exception &e) { seen << QString::fromUtf8(e.what()); });
    }
    void TearDown() override { KLSetApplicationExceptionHandler(saved); }

    bool send(QObject &to, int type)
    {
        QEvent event{QEvent::Type(type)};
        return KLNotifyGuarded([&] { return QCoreApplication::sendEvent(&to, &event); });
    }

    TKLExceptionHandler saved;
    QStringList seen;
};

TEST_F(GuardedDelivery, AnExceptionOfAHandlerEndsAtTheApplicationHandler)
{
    Throwing target;
    EXPECT_FALSE(send(target, QEvent::User));
    EXPECT_FALSE(send(target, QEvent::User + 1));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Division durch Null"), QStringLiteral("Unbekannter Fehler")}));
}

TEST_F(GuardedDelivery, AnOrdinaryEventPassesUntouched)
{
    Throwing target;
    EXPECT_TRUE(send(target, QEvent::User + 2));
    EXPECT_EQ(target.handled, 1);
    EXPECT_TRUE(seen.isEmpty());
}

} // namespace
