// The desktop install fills every slot of the suite: the slots defined in the
// sources are all in the desktop's list, none is empty after the install but
// the listed exceptions, and every exception names an empty slot with its
// reason and what the user sees.

#include "kl_desktopinstall.h"
#include "kl_desktopslots.h"
#include "kl_hook.h"
#include "kl_testlocations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The names of every KL_DEFINE_SLOT in the sources of the suite.
QSet<QString> slotsDefinedInTheSources()
{
    QSet<QString> names;
    static const QRegularExpression definition(QStringLiteral("^KL_DEFINE_SLOT\\((\\w+)"),
                                               QRegularExpression::MultilineOption);
    const QString root = QDir(testsSourcePath("/..")).canonicalPath();
    for (const char *folder : {"/src", "/BIBLIOTHEK"}) {
        QDirIterator files(root + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch &m : definition.globalMatch(text))
                names.insert(m.captured(1));
        }
    }
    return names;
}

TEST(DesktopSlots, EverySlotDefinedInTheSourcesIsInTheDesktopsList)
{
    const QSet<QString> defined = slotsDefinedInTheSources();
    ASSERT_GT(defined.size(), 100) << "the sources were not found";
    KLTouchDesktopSlots();
    for (const QString &name : defined)
        EXPECT_NE(KLFindNamedSlot(name), nullptr)
            << name.toStdString() << " is defined but KLTouchDesktopSlots (kl_desktopslots.cpp) does not name it";
}

TEST(DesktopSlots, NoSlotIsEmptyAfterTheInstallButTheExceptions)
{
    // as a program starts: the process-wide objects, then the install
    TKLDesktopProgram program;
    const QStringList empty = KLDesktopEmptySlots();
    for (const QString &slot : empty)
        ADD_FAILURE() << "empty after the desktop install: " << slot.toStdString();
}

TEST(DesktopSlots, EveryExceptionNamesAnEmptySlotWithItsReasonAndWhatTheUserSees)
{
    TKLDesktopProgram program;
    KLTouchDesktopSlots();
    for (const TKLSlotException &e : KLDesktopSlotExceptions()) {
        const QString name = QString::fromLatin1(e.slot);
        SCOPED_TRACE(name.toStdString() + " " + e.part);
        const TKLNamedSlot *slot = KLFindNamedSlot(name);
        ASSERT_NE(slot, nullptr) << "no such slot";
        EXPECT_EQ(slot->SlotUse(), TKLSlotUse::Desktop) << "a test slot needs no exception";
        EXPECT_TRUE(slot->EmptyParts().contains(QString::fromLatin1(e.part))) << "filled: the exception is stale";
        EXPECT_GT(qstrlen(e.reason), 20u);
        EXPECT_GT(qstrlen(e.userSees), 20u);
    }
}

// The catalogue itself: a struct of functions names its empty members, a
// function is empty until set, and a slot is found by its name.
struct TTwoLinks {
    std::function<void()> first;
    std::function<int(int)> second;
    static constexpr const char *kSlotMemberNames[] = {"first", "second"};
};
THookSlot<TTwoLinks> &KLTestTwoLinksHook();
KL_DEFINE_SLOT(KLTestTwoLinksHook)
TTestHookSlot<std::function<void()>> &KLTestStandInHook();
KL_DEFINE_SLOT(KLTestStandInHook)

TEST(DesktopSlots, ASlotNamesItsEmptyPartsAndItsUse)
{
    THookSlot<TTwoLinks> &links = KLTestTwoLinksHook();
    const TTwoLinks saved = links.set({});
    EXPECT_EQ(links.EmptyParts(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    links.set({[] {}, {}});
    EXPECT_EQ(links.EmptyParts(), QStringList{QStringLiteral("second")});
    links.set({[] {}, [](int v) { return v; }});
    EXPECT_TRUE(links.EmptyParts().isEmpty());
    links.set(saved);
    EXPECT_EQ(KLFindNamedSlot(QStringLiteral("KLTestTwoLinksHook")), &links);
    EXPECT_EQ(links.SlotUse(), TKLSlotUse::Desktop);
    TTestHookSlot<std::function<void()>> &standIn = KLTestStandInHook();
    EXPECT_EQ(standIn.SlotUse(), TKLSlotUse::Test);
    EXPECT_EQ(standIn.EmptyParts(), QStringList{QString()});
}

} // namespace
} // namespace kl::test
