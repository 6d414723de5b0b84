// Memory for a compile's large arrays, taken from the system and given back to it the
// moment they are freed. malloc would keep it: a thread's heap is never trimmed
// below the largest block it has freed, so a first start would hold tens of MiB that
// a start from the cache does not.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <new>
#include <string>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace blocking {

template<typename T>
struct PageAllocator
{
    using value_type = T;
    // Smaller blocks come and go through malloc as usual.
    static constexpr size_t kThreshold = 64 * 1024;

    PageAllocator() = default;
    template<typename U>
    PageAllocator(const PageAllocator<U> &)
    {
    }

    T *allocate(size_t n)
    {
#ifdef Q_OS_UNIX
        if (n * sizeof(T) >= kThreshold) {
            void *p = mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED)
                throw std::bad_alloc();
            return static_cast<T *>(p);
        }
#endif
        return static_cast<T *>(::operator new(n * sizeof(T)));
    }
    void deallocate(T *p, size_t n)
    {
#ifdef Q_OS_UNIX
        if (n * sizeof(T) >= kThreshold) {
            munmap(p, n * sizeof(T));
            return;
        }
#endif
        ::operator delete(p);
    }
    template<typename U>
    bool operator==(const PageAllocator<U> &) const
    {
        return true;
    }
    template<typename U>
    bool operator!=(const PageAllocator<U> &) const
    {
        return false;
    }
};

template<typename T>
using PageVector = std::vector<T, PageAllocator<T>>;
using PageString = std::basic_string<char, std::char_traits<char>, PageAllocator<char>>;

} // namespace blocking
