// Counts the bytes the process holds on the heap, and the most it held since the last
// reset, by standing in for the C library's allocation functions. Include it in exactly
// one source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <malloc.h>

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);
}

namespace memory_count {

inline std::atomic<int64_t> live{0};
inline std::atomic<int64_t> peak{0};

inline void *Added(void *p)
{
    if (p) {
        const int64_t now = live += int64_t(malloc_usable_size(p));
        int64_t seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
    }
    return p;
}

inline void Removed(void *p)
{
    if (p)
        live -= int64_t(malloc_usable_size(p));
}

// Starts a new peak from what is held now.
inline void ResetPeak()
{
    peak = live.load();
}

} // namespace memory_count

extern "C" {
void *malloc(size_t n)
{
    return memory_count::Added(__libc_malloc(n));
}
void *calloc(size_t n, size_t size)
{
    return memory_count::Added(__libc_calloc(n, size));
}
void free(void *p)
{
    memory_count::Removed(p);
    __libc_free(p);
}
void *realloc(void *p, size_t n)
{
    memory_count::Removed(p);
    void *q = __libc_realloc(p, n);
    if (!q && p && n) { // the old block stays
        memory_count::Added(p);
        return nullptr;
    }
    return memory_count::Added(q);
}
void *memalign(size_t align, size_t n)
{
    return memory_count::Added(__libc_memalign(align, n));
}
void *aligned_alloc(size_t align, size_t n)
{
    return memory_count::Added(__libc_memalign(align, n));
}
int posix_memalign(void **out, size_t align, size_t n)
{
    void *p = memory_count::Added(__libc_memalign(align, n));
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
}
