// Waiting with event processing, and the keyboard state without a desktop.
#include "waiting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <climits>
#include <string>

using namespace kl;

namespace {

TEST(Waiting, WaitWithoutApplicationEndsWithTrue)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_TRUE(WaitWithMessages(0));
    EXPECT_TRUE(WaitWithMessages(-5));
    EXPECT_TRUE(WaitWithMessages(INT_MIN));
    EXPECT_TRUE(WaitWithMessages(20));
}

TEST(Waiting, WaitProcessesPendingEvents)
{
    int argc = 1;
    char prog[] = "kltest";
    char *argv[] = {prog, nullptr};
    QCoreApplication app(argc, argv);
    int ran = 0;
    QTimer::singleShot(0, &app, [&] { ++ran; });
    QTimer::singleShot(0, &app, [&] { ++ran; });
    EXPECT_TRUE(WaitWithMessages(0));
    EXPECT_EQ(ran, 2) << "the queued work ran during the wait";

    // A timer due within the wait runs before the wait ends (the last round of
    // event processing comes after the deadline).
    bool fired = false;
    QTimer::singleShot(5, &app, [&] { fired = true; });
    EXPECT_TRUE(WaitWithMessages(100));
    EXPECT_TRUE(fired);
}

TEST(Waiting, NoKeyIsHeldWithoutADesktop)
{
    EXPECT_FALSE(IsShiftDown());
    EXPECT_FALSE(IsCtrlOnlyDown());
    EXPECT_FALSE(EscapePressed());
    EXPECT_FALSE(EscapePressed(0x1234));
    EXPECT_EQ(FlushKeyMessages(), 0);
}

TEST(ZeroBuffer, ClearsExactlyTheGivenBytesAndReturnsTheBuffer)
{
    char buffer[8] = {'g', 'e', 'h', 'e', 'i', 'm', '!', '?'};
    EXPECT_EQ(ZeroBuffer(buffer + 1, 5), buffer + 1);
    EXPECT_EQ(std::string(buffer, 8), std::string("g\0\0\0\0\0!?", 8));
    EXPECT_EQ(ZeroBuffer(buffer, 0), buffer);   // nothing to clear
    EXPECT_EQ(buffer[0], 'g');
    EXPECT_EQ(ZeroBuffer(nullptr, 4), nullptr);
}

} // namespace
