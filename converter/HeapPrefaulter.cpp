#include "converter/HeapPrefaulter.h"

#if defined(__GLIBC__) && defined(__linux__)
#define VH_HEAP_PREFAULT 1
#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#endif

#ifdef VH_HEAP_PREFAULT

namespace {

#ifdef MADV_POPULATE_WRITE
constexpr int PopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int PopulateWrite = 23; // Linux 5.14; older headers lack the name
#endif
// One huge page per call, so that stopping waits for little.
constexpr std::uintptr_t Step = std::uintptr_t(2) << 20;
constexpr auto Poll = std::chrono::microseconds(200);
// glibc's growth step past each request when nobody sets one.
constexpr int DefaultTopPad = 128 * 1024;

// The kernel's own idea of the break; glibc's copy belongs to the allocating
// thread.
std::uintptr_t currentBreak()
{
    return std::uintptr_t(::syscall(SYS_brk, 0));
}

} // namespace

struct HeapPrefaulter::Private
{
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    void run(std::uintptr_t done, std::uintptr_t pageMask);
};

void HeapPrefaulter::Private::run(std::uintptr_t done, std::uintptr_t pageMask)
{
    std::unique_lock lock(mutex);
    std::uintptr_t advised = done;
    bool populate = true;
    while (!stop) {
        const std::uintptr_t end = currentBreak() & ~pageMask;
        // The heap shrank: what lies past its end is gone, and comes back
        // fresh when it grows again.
        done = std::min(done, end);
        advised = std::min(advised, end);
        if (advised < end) {
            // Where huge pages come on request, one fault zeroes 2 MiB.
            ::madvise(reinterpret_cast<void *>(advised), end - advised, MADV_HUGEPAGE);
            advised = end;
        }
        if (!populate)
            done = end;
        if (done == end) {
            wake.wait_for(lock, Poll);
            continue;
        }
        const std::uintptr_t length = std::min(end - done, Step);
        lock.unlock();
        const int result = ::madvise(reinterpret_cast<void *>(done), length, PopulateWrite);
        const int error = errno;
        lock.lock();
        // A kernel that cannot populate says so at once; ENOMEM means the
        // heap shrank meanwhile, which the next look finds.
        if (result != 0 && (error == EINVAL || error == ENOSYS || error == EPERM))
            populate = false;
        done += length;
    }
}

HeapPrefaulter::HeapPrefaulter(qsizetype reserve)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    if (reserve <= 0 || page <= 0 || (page & (page - 1)) != 0)
        return;
    if (::mallopt(M_TOP_PAD, int(std::min<qsizetype>(reserve, 1 << 30))) == 0)
        return;
    const std::uintptr_t pageMask = std::uintptr_t(page) - 1;
    // Only what the heap gains from now on: what it holds was touched already.
    const std::uintptr_t from = (currentBreak() + pageMask) & ~pageMask;
    d = std::make_unique<Private>();
    Private *p = d.get();
    d->thread = std::thread([p, from, pageMask] { p->run(from, pageMask); });
}

bool HeapPrefaulter::canPopulate()
{
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return false;
    void *probe = ::mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    const bool ok = ::madvise(probe, size_t(page), PopulateWrite) == 0;
    ::munmap(probe, size_t(page));
    return ok;
}

HeapPrefaulter::~HeapPrefaulter()
{
    if (!d)
        return;
    {
        const std::lock_guard lock(d->mutex);
        d->stop = true;
    }
    d->wake.notify_one();
    d->thread.join();
    // The library's own step again: a process that goes on need not keep
    // growing its heap by the reserve.
    ::mallopt(M_TOP_PAD, DefaultTopPad);
}

#else

struct HeapPrefaulter::Private
{
};

HeapPrefaulter::HeapPrefaulter(qsizetype) {}
HeapPrefaulter::~HeapPrefaulter() = default;

bool HeapPrefaulter::canPopulate()
{
    return false;
}

#endif
