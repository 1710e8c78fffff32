#include "converter/HeapPrefaulter.h"

#include <QTest>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>
#endif

class TestHeapPrefaulter : public QObject
{
    Q_OBJECT

private slots:
    void faultsInWhatTheHeapGains();
};

#if defined(__GLIBC__) && defined(__linux__)
namespace {

// A sanitizer's allocator takes no settings and keeps its blocks off the heap.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool OwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool OwnAllocator = true;
#else
constexpr bool OwnAllocator = false;
#endif
#else
constexpr bool OwnAllocator = false;
#endif

std::uintptr_t pageSize()
{
    return std::uintptr_t(sysconf(_SC_PAGESIZE));
}

// The share of the whole pages inside a block that are in memory.
double residentShare(void *block, size_t size)
{
    const std::uintptr_t mask = pageSize() - 1;
    const std::uintptr_t begin = (std::uintptr_t(block) + mask) & ~mask;
    const std::uintptr_t end = (std::uintptr_t(block) + size) & ~mask;
    std::vector<unsigned char> pages((end - begin) / pageSize());
    if (pages.empty() || mincore(reinterpret_cast<void *>(begin), end - begin, pages.data()) != 0)
        return -1;
    size_t resident = 0;
    for (unsigned char page : pages)
        resident += page & 1;
    return double(resident) / double(pages.size());
}

} // namespace
#endif

// A block the heap gains while the prefaulter runs is in memory before anyone
// touches it; without the prefaulter the same kind of block is not.
void TestHeapPrefaulter::faultsInWhatTheHeapGains()
{
#if defined(__GLIBC__) && defined(__linux__)
    if (OwnAllocator)
        QSKIP("built with a sanitizer, whose allocator keeps no heap of its own");
    if (!HeapPrefaulter::canPopulate())
        QSKIP("this kernel cannot populate a range ahead");
    // Blocks of this size are cut from the heap's end, not mapped apart.
    QVERIFY(mallopt(M_MMAP_THRESHOLD, 64 << 20) != 0);
    const size_t size = 8 << 20;

    void *untouched = std::malloc(size);
    QVERIFY(untouched);
    QVERIFY2(residentShare(untouched, size) < 0.5, "a fresh block is in memory without the prefaulter");

    {
        // The prefaulter leaves what the heap held before it started alone;
        // a block may begin in that.
        const std::uintptr_t heapEnd = std::uintptr_t(sbrk(0));
        const HeapPrefaulter prefaulter(32 << 20);
        QVERIFY(prefaulter.isStarted());
        char *block = static_cast<char *>(std::malloc(size));
        QVERIFY(block);
        char *gained = std::max(block, reinterpret_cast<char *>(heapEnd));
        QVERIFY(gained < block + size / 2);
        QTRY_COMPARE_WITH_TIMEOUT(residentShare(gained, size_t(block + size - gained)), 1.0, 10000);
        std::free(block);
    }
    std::free(untouched);
#else
    QSKIP("the heap is faulted in ahead only on Linux with glibc");
#endif
}

QTEST_GUILESS_MAIN(TestHeapPrefaulter)
#include "tst_heapprefaulter.moc"
