#pragma once

#include <QtGlobal>

#include <memory>

// Faults in the free end of the process heap on a thread of its own, ahead of
// the allocator. A conversion touches a few hundred megabytes once, and the
// kernel zeroes every fresh page at its first touch; this way that happens
// beside the conversion instead of inside it. The heap is grown by the given
// reserve past each request, which bounds how much is faulted in unused, and
// asks for huge pages where the system gives them on request. Linux with glibc
// only; elsewhere it does nothing, and a kernel that cannot populate a range
// only gets the huge pages asked for.
class HeapPrefaulter
{
public:
    explicit HeapPrefaulter(qsizetype reserve);
    // Stops the thread and waits for it (at most one step of faulting), and
    // gives the heap back the library's own growth step.
    ~HeapPrefaulter();
    HeapPrefaulter(const HeapPrefaulter &) = delete;
    HeapPrefaulter &operator=(const HeapPrefaulter &) = delete;

    bool isStarted() const { return bool(d); }
    // Whether this kernel can fault a range in ahead (Linux 5.14 and later).
    static bool canPopulate();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
