/*
 * Exercises named shared memory objects against the real system: each test creates one under a
 * private name, opens it again by other routes, and asks the system for owner, group and mode. The
 * name helper is declared ahead of the mappings, so locals unwind with the mappings closed first
 * and the name unlinked last. Log lines go into a list owned by the test, which is how the tests
 * see that a refusal or an unknown group was reported. Tests that change ownership or switch user
 * skip themselves unless they run as root.
 */
#include "kl_sharedmem.h"
#include "platform_testsupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kl;
using kl::test::ScopedUmask;

namespace {

// A name no other test process uses; removed again at the end of the test.
class UniqueName {
public:
    // Unlinks before first use as well: process ids are reused, so an earlier run that crashed
    // could have left an object under this name, and the created() checks would then fail.
    UniqueName()
    {
        // One counter for the whole process, incremented before use: in process 4242 the first two
        // names are /kltest-shm-4242-1 and /kltest-shm-4242-2.
        static std::atomic<int> counter{0};
        m_name = QStringLiteral("/kltest-shm-%1-%2").arg(getpid()).arg(++counter);
        TKLSharedMemory::unlink(m_name);
    }
    ~UniqueName() { TKLSharedMemory::unlink(m_name); }
    const QString &name() const { return m_name; }
    operator const QString &() const { return m_name; }

private:
    QString m_name;
};

// The callback holds a reference to the caller's list, not a copy, so the list must outlive the
// options and whatever still calls their log. The tests declare the list before the mapping for
// that reason.
TKLSharedMemoryOptions optionsWithLog(quint32 mode, QStringList &lines)
{
    TKLSharedMemoryOptions options;
    options.mode = mode;
    options.log = [&lines](const QString &line) { lines << line; };
    return options;
}

// Gives the object to another user (needs root).
bool chownObject(const QString &name, uid_t uid, gid_t gid)
{
    // Without O_CREAT the mode argument has no effect, and a missing name gives -1 instead of a
    // new object.
    const int fd = shm_open(name.toLocal8Bit().constData(), O_RDWR, 0);
    if (fd < 0)
        return false;
    // The result is kept so that the descriptor is closed whether or not the change of owner
    // worked.
    const bool ok = fchown(fd, uid, gid) == 0;
    close(fd);
    return ok;
}

// Serves as uid and as gid. The numeric calls need no account entry for it; the group test does,
// and looks it up first.
constexpr uid_t otherUid = 65534;

} // namespace

TEST(SharedMemory, CreatesWithExactModeWhateverTheUmask)
{
    // With this mask an ordinary create would turn both 0640 and 0660 into 0600, so neither round
    // can pass unless the mode is set apart from the create.
    const ScopedUmask mask(0077);   // would strip every group bit of an ordinary create
    for (quint32 mode : {0640u, 0660u}) {
        SCOPED_TRACE(mode);
        // A fresh name for each round, so that the second mode is also tested on a create and not
        // on a reopened object.
        UniqueName name;
        QStringList log;
        TKLSharedMemory shm;
        ASSERT_EQ(shm.createOrOpen(name, 2288, optionsWithLog(mode, log)), TKLSharedMemoryResult::Ok)
            << shm.errorText().toStdString();
        EXPECT_TRUE(shm.created());
        EXPECT_TRUE(shm.isWritable());
        EXPECT_EQ(shm.size(), 2288);
        quint32 uid = 0, gid = 0, actualMode = 0;
        // Asks by name, so the values come from the object the system holds under that name.
        ASSERT_TRUE(TKLSharedMemory::ownerAndMode(name, uid, gid, actualMode));
        EXPECT_EQ(actualMode, mode);
        EXPECT_EQ(uid, geteuid());
        EXPECT_EQ(gid, getegid());
        // A new object is all zeros.
        const uchar *data = shm.constData();
        EXPECT_EQ(std::count(data, data + 2288, 0), 2288);
        EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
    }
}

TEST(SharedMemory, SecondOpenSharesTheBytesAndRestoresTheMode)
{
    UniqueName name;
    QStringList log;
    TKLSharedMemory writer;
    ASSERT_EQ(writer.createOrOpen(name, 568, optionsWithLog(0660, log)), TKLSharedMemoryResult::Ok);
    // A new object is all zeros, so finding 0x89 here later proves that the same object was opened
    // again.
    writer.data()[40] = 0x89;
    // Closing ends this mapping only; the object and its bytes live on until the name is unlinked.
    writer.close();

    // Someone widened the mode meanwhile; the owner's next open narrows it again.
    const int fd = shm_open(name.name().toLocal8Bit().constData(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    // fchmod is not subject to the umask, so the mode really becomes 0666 before the next open has
    // to bring it back to 0660.
    fchmod(fd, 0666);
    close(fd);

    TKLSharedMemory again;
    ASSERT_EQ(again.createOrOpen(name, 568, optionsWithLog(0660, log)), TKLSharedMemoryResult::Ok);
    EXPECT_FALSE(again.created());
    EXPECT_EQ(again.constData()[40], 0x89);
    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(name, uid, gid, mode));
    EXPECT_EQ(mode, 0660u);

    TKLSharedMemory reader;
    ASSERT_EQ(reader.openReadOnly(name, 568, optionsWithLog(0, log)), TKLSharedMemoryResult::Ok);
    EXPECT_FALSE(reader.isWritable());
    // A read-only mapping hands out no writable pointer; readers have to go through constData().
    EXPECT_EQ(reader.data(), nullptr);
    again.data()[41] = 7;   // writes of one mapping are seen through the other
    EXPECT_EQ(reader.constData()[41], 7);
}

TEST(SharedMemory, ReadOnlyOpenNeedsAnExistingLargeEnoughObject)
{
    UniqueName name;
    QStringList log;
    TKLSharedMemory reader;
    EXPECT_EQ(reader.openReadOnly(name, 100, optionsWithLog(0, log)), TKLSharedMemoryResult::NotFound);
    EXPECT_FALSE(reader.isOpen());
    // The failed read-only open must not have created the object as a side effect.
    EXPECT_FALSE(TKLSharedMemory::exists(name));

    TKLSharedMemory small;
    ASSERT_EQ(small.createOrOpen(name, 50, optionsWithLog(0600, log)), TKLSharedMemoryResult::Ok);
    // 50 and 100 bytes lie within the same memory page, so touching byte 99 would not fault. The
    // refusal has to come from comparing the object's size with the size asked for.
    EXPECT_EQ(reader.openReadOnly(name, 100, optionsWithLog(0, log)), TKLSharedMemoryResult::TooSmall);
    EXPECT_FALSE(reader.isOpen());

    // The owner's read-write open grows it, keeping what was there.
    small.data()[10] = 42;
    TKLSharedMemory grown;
    ASSERT_EQ(grown.createOrOpen(name, 100, optionsWithLog(0600, log)), TKLSharedMemoryResult::Ok);
    EXPECT_EQ(grown.constData()[10], 42);
    EXPECT_EQ(grown.constData()[99], 0);
    // The same reader was refused twice before; a failed open leaves it fit for another try.
    EXPECT_EQ(reader.openReadOnly(name, 100, optionsWithLog(0, log)), TKLSharedMemoryResult::Ok);
}

TEST(SharedMemory, RefusesAnObjectOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving an object to another user needs root";
    UniqueName name;
    QStringList log;
    {
        // Lives in its own block so that the mapping is closed before the object changes hands.
        // The name stays, as only UniqueName unlinks it.
        TKLSharedMemory planted;
        ASSERT_EQ(planted.createOrOpen(name, 568, optionsWithLog(0666, log)), TKLSharedMemoryResult::Ok);
        planted.data()[40] = 5;
    }
    ASSERT_TRUE(chownObject(name, otherUid, otherUid));

    TKLSharedMemory shm;
    // Root passes any permission check, and the mode is 0666 besides, so this refusal can only
    // rest on the owner's uid.
    EXPECT_EQ(shm.createOrOpen(name, 568, optionsWithLog(0660, log)), TKLSharedMemoryResult::ForeignOwner);
    EXPECT_FALSE(shm.isOpen());
    EXPECT_EQ(shm.openReadOnly(name, 568, optionsWithLog(0, log)), TKLSharedMemoryResult::ForeignOwner);
    // One line for each of the two refused opens, the writing one and the reading one.
    ASSERT_EQ(log.size(), 2);
    for (const QString &line : log) {
        EXPECT_TRUE(line.contains(name.name())) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("uid %1").arg(otherUid))) << line.toStdString();
    }
    // The refusal left the object as it was.
    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(name, uid, gid, mode));
    EXPECT_EQ(uid, otherUid);
    // The refused open asked for 0660; finding 0666 shows that the owner is checked before the
    // mode is touched.
    EXPECT_EQ(mode, 0666u);

    // A monitoring tool reads (and writes into) the service's block on purpose.
    TKLSharedMemoryOptions tool = optionsWithLog(0660, log);
    // Lifts the owner check only. Both opens now succeed, yet the mode asked for is still not
    // applied to an object of another user.
    tool.requireOwnUser = false;
    ASSERT_EQ(shm.openReadOnly(name, 568, tool), TKLSharedMemoryResult::Ok);
    EXPECT_EQ(shm.constData()[40], 5);
    ASSERT_EQ(shm.createOrOpen(name, 568, tool), TKLSharedMemoryResult::Ok);
    EXPECT_FALSE(shm.created());
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(name, uid, gid, mode));
    EXPECT_EQ(mode, 0666u);   // not ours: its mode is left alone
    EXPECT_EQ(log.size(), 2);
}

TEST(SharedMemory, RefusesAnotherUsersObjectItMayNotEvenOpen)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    UniqueName name;
    QStringList log;
    // Mode 0600 is the point of this test: the child cannot open the object at all, yet must still
    // report ForeignOwner with the owner's uid rather than a plain access error.
    TKLSharedMemory planted;
    ASSERT_EQ(planted.createOrOpen(name, 568, optionsWithLog(0600, log)), TKLSharedMemoryResult::Ok);

    // A process of an ordinary account meets root's block under the expected name.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Checks made in the child would not reach the parent's test result, so the outcome travels as
    // the exit status: 0 for success, 1 for a wrong answer, 3 if the user could not be switched.
    // _exit skips destructors and keeps the child from running on into the remaining tests.
    if (child == 0) {
        // The group goes first: after setuid the process is no longer root and may not change its
        // group.
        if (setgid(otherUid) != 0 || setuid(otherUid) != 0)
            _exit(3);
        QStringList childLog;
        TKLSharedMemory shm;
        const bool writeRefused =
            shm.createOrOpen(name, 568, optionsWithLog(0660, childLog)) == TKLSharedMemoryResult::ForeignOwner;
        const bool readRefused =
            shm.openReadOnly(name, 568, optionsWithLog(0, childLog)) == TKLSharedMemoryResult::ForeignOwner;
        const bool named = childLog.size() == 2 && childLog.at(0).contains(name.name())
                           && childLog.at(0).contains(QStringLiteral("uid 0"));
        _exit(writeRefused && readRefused && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SharedMemory, UnknownGroupIsLoggedAndTheOwnGroupStays)
{
    UniqueName name;
    QStringList log;
    TKLSharedMemoryOptions options = optionsWithLog(0640, log);
    options.group = QStringLiteral("kl-no-such-group-4711");
    TKLSharedMemory shm;
    // An unknown group is no reason to fail: the open still returns Ok, with one log line that
    // names both the group and the object.
    ASSERT_EQ(shm.createOrOpen(name, 64, options), TKLSharedMemoryResult::Ok);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(QStringLiteral("kl-no-such-group-4711"))) << log.first().toStdString();
    EXPECT_TRUE(log.first().contains(name.name()));
    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(name, uid, gid, mode));
    EXPECT_EQ(gid, getegid());
    // The mode is applied although the change of group was not.
    EXPECT_EQ(mode, 0640u);
    EXPECT_FALSE(TKLSharedMemory::processGroupName().isEmpty());
}

TEST(SharedMemory, GivesTheObjectToTheNamedGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving an object to a group the user is not in needs root";
    // The result points to storage that a later group lookup may overwrite, so the name is copied
    // into the options before the object is opened.
    const group *other = getgrgid(otherUid);
    if (!other)
        GTEST_SKIP() << "no group with id 65534 on this machine";
    UniqueName name;
    QStringList log;
    TKLSharedMemoryOptions options = optionsWithLog(0640, log);
    options.group = QString::fromLocal8Bit(other->gr_name);
    TKLSharedMemory shm;
    ASSERT_EQ(shm.createOrOpen(name, 64, options), TKLSharedMemoryResult::Ok);
    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(name, uid, gid, mode));
    EXPECT_EQ(gid, otherUid);
    EXPECT_EQ(uid, geteuid());
    EXPECT_EQ(mode, 0640u);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
}

TEST(SharedMemory, NoticesWhenTheNameWasRemoved)
{
    UniqueName name;
    QStringList log;
    TKLSharedMemory shm;
    ASSERT_EQ(shm.createOrOpen(name, 64, optionsWithLog(0600, log)), TKLSharedMemoryResult::Ok);
    EXPECT_TRUE(shm.stillNamed());
    ASSERT_TRUE(TKLSharedMemory::unlink(name));
    // Unlinking removes the name, not the mapping, so shm stays open while its name is gone.
    EXPECT_FALSE(shm.stillNamed());
    TKLSharedMemory replacement;
    ASSERT_EQ(replacement.createOrOpen(name, 64, optionsWithLog(0600, log)), TKLSharedMemoryResult::Ok);
    EXPECT_TRUE(replacement.created());
    // The name exists again but leads to a different object. Checking only whether the name exists
    // would give true here; the object behind it has to be compared.
    EXPECT_FALSE(shm.stillNamed());
    EXPECT_TRUE(replacement.stillNamed());
}
