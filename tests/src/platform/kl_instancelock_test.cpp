// One running copy per name: the flock of a lock file refuses a second holder
// in this process and in another, names the holder, is released by the
// kernel when the holder is killed, and a released file is gone.

#include "kl_instancelock.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "platform_testsupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace kl;
using kl::test::S;

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.path() + S("/run/Lobby.lock");
};

TEST_F(InstanceLockTest, TheFirstHoldsTheSecondIsRefusedAndToldWhoHoldsIt)
{
    TKLInstanceLock first;
    ASSERT_EQ(first.acquire(path), TKLInstanceLock::TResult::Acquired) << first.errorText().toStdString();
    EXPECT_TRUE(first.held());
    EXPECT_EQ(test::readFile(path), QByteArray::number(qint64(::getpid())) + '\n');
    EXPECT_EQ(KLInstanceLockHolder(path), qint64(::getpid()));

    // A second lock of the same file, even in the same process, is refused.
    TKLInstanceLock second;
    EXPECT_EQ(second.acquire(path), TKLInstanceLock::TResult::Held);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.holderPid(), qint64(::getpid()));

    // Released: the file is gone and the next one takes a new one.
    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(KLInstanceLockHolder(path), 0);
    EXPECT_EQ(second.acquire(path), TKLInstanceLock::TResult::Acquired);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(InstanceLockTest, AKilledHolderLeavesItsFileButNotItsLock)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TKLInstanceLock lock;
        const char byte = lock.acquire(path) == TKLInstanceLock::TResult::Acquired ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 'y');

    TKLInstanceLock mine;
    EXPECT_EQ(mine.acquire(path), TKLInstanceLock::TResult::Held);
    EXPECT_EQ(mine.holderPid(), qint64(child));
    EXPECT_EQ(KLInstanceLockHolder(path), qint64(child));

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The file is still there with the dead holder's id, but nobody holds it.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(KLInstanceLockHolder(path), 0);
    EXPECT_EQ(mine.acquire(path), TKLInstanceLock::TResult::Acquired);
    EXPECT_EQ(test::readFile(path), QByteArray::number(qint64(::getpid())) + '\n');
}

TEST_F(InstanceLockTest, AFileThatCannotBeMadeFailsWithTheReason)
{
    test::writeFile(dir.path() + S("/plain"), "x");
    TKLInstanceLock lock;
    EXPECT_EQ(lock.acquire(dir.path() + S("/plain/Lobby.lock")), TKLInstanceLock::TResult::Failed);
    EXPECT_FALSE(lock.errorText().isEmpty());
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(KLInstanceLockHolder(dir.path() + S("/missing.lock")), 0);
}

} // namespace
