#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define POOL_PLAIN_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_PLAIN_NEW 1
#endif
#endif

// What all pools hold, in bytes, for the benchmarks' account of memory: the chunks mapped for
// their slabs (not part of malloc's heap), and the blocks handed out, which a freed block leaves.
struct PoolBytes {
    std::size_t chunks = 0;
    std::size_t blocks = 0;
};
inline PoolBytes poolBytes;

// The memory of the slabs of every pool, cut from 2 MiB chunks mapped from the kernel, which is
// asked to back them with huge pages: a long run's history takes fresh memory at every step, and
// one fault per chunk instead of one per 4 KiB page saves much of its time. Chunks are never
// given back.
class SlabChunks {
  public:
    static constexpr std::size_t kChunkBytes = std::size_t(2) << 20;
    // O(1) amortised: fresh memory of `bytes` (a power of two dividing the chunk size), aligned
    // to its size.
    static void* take(std::size_t bytes) {
        if (left_ < bytes) {
            next_ = static_cast<unsigned char*>(mapChunk());
            left_ = kChunkBytes;
            poolBytes.chunks += kChunkBytes;
        }
        void* p = next_;
        next_ += bytes;
        left_ -= bytes;
        return p;
    }

  private:
    // A chunk aligned to its size: twice as much mapped, the rest on both sides unmapped.
    static void* mapChunk() {
        void* m = ::mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(m);
        const std::uintptr_t aligned = (start + kChunkBytes - 1) & ~(kChunkBytes - 1);
        if (aligned > start) ::munmap(m, aligned - start);
        const std::uintptr_t end = start + 2 * kChunkBytes;
        if (end > aligned + kChunkBytes)
            ::munmap(reinterpret_cast<void*>(aligned + kChunkBytes), end - aligned - kChunkBytes);
#ifdef MADV_HUGEPAGE
        // A hint: without huge pages the chunk works all the same.
        ::madvise(reinterpret_cast<void*>(aligned), kChunkBytes, MADV_HUGEPAGE);
#endif
        return reinterpret_cast<void*>(aligned);
    }
    static inline unsigned char* next_ = nullptr;
    static inline std::size_t left_ = 0;
};

// Blocks of one size for trie nodes and shared records, cut from 64 KiB slabs: a persistent
// edit allocates a whole path of small nodes, which malloc serves far more slowly. A block goes
// back to its own slab, and a slab whose blocks are all free is filled again from its start, so
// the nodes of one edit lie close together even after a large history was freed. Slabs are kept
// for reuse, never given back. Like the reference counts, the pools belong to one thread. Under
// AddressSanitizer the blocks come from new, so that a use after free is still caught.
template <std::size_t Size>
class BlockPool {
    struct Block {
        Block* next;
    };
    static constexpr std::size_t kSlabBytes = 65536;
    struct Slab {
        Block* free;           // blocks given back
        unsigned char* fresh;  // the first block never handed out
        std::size_t live;      // blocks handed out and not given back
        Slab* nextPartial;
        bool listed;  // on the list of slabs with room
    };
    static constexpr std::size_t kFirst = (sizeof(Slab) + 15) / 16 * 16;
    static constexpr std::size_t kCount = (kSlabBytes - kFirst) / Size;
    static_assert(Size >= sizeof(Block) && Size % alignof(Block) == 0 && kCount > 0);

  public:
    // O(1) amortised
    static void* allocate() {
        poolBytes.blocks += Size;
#ifdef POOL_PLAIN_NEW
        return ::operator new(Size);
#else
        Slab* s = current_;
        if (!s || (!s->free && s->fresh == end(s))) s = takeSlab();
        ++s->live;
        if (Block* b = s->free) {
            s->free = b->next;
            return b;
        }
        void* p = s->fresh;
        s->fresh += Size;
        return p;
#endif
    }
    // O(1)
    static void deallocate(void* p) noexcept {
        poolBytes.blocks -= Size;
#ifdef POOL_PLAIN_NEW
        ::operator delete(p);
#else
        Slab* s = slabOf(p);
        Block* b = static_cast<Block*>(p);
        b->next = s->free;
        s->free = b;
        --s->live;
        if (s != current_ && !s->listed) {
            s->listed = true;
            s->nextPartial = partial_;
            partial_ = s;
        }
#endif
    }

  private:
    static unsigned char* end(Slab* s) {
        return reinterpret_cast<unsigned char*>(s) + kFirst + kCount * Size;
    }
    static Slab* slabOf(void* p) {
        return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlabBytes - 1));
    }
    // The current slab is full: the next one with room (an empty one starts over), or a new one.
    [[gnu::noinline]] static Slab* takeSlab() {
        Slab* s = partial_;
        if (s) {
            partial_ = s->nextPartial;
            s->listed = false;
            if (s->live == 0) {
                s->free = nullptr;
                s->fresh = reinterpret_cast<unsigned char*>(s) + kFirst;
            }
        } else {
            void* m = SlabChunks::take(kSlabBytes);
            s = ::new (m) Slab{nullptr, static_cast<unsigned char*>(m) + kFirst, 0, nullptr, false};
        }
        current_ = s;
        return s;
    }
    static inline Slab* current_ = nullptr;
    static inline Slab* partial_ = nullptr;
};

// The pool for objects of type T: blocks of its size rounded up to its alignment (at least that
// of a pointer); the first block of a slab is 16-aligned.
template <class T>
inline constexpr std::size_t kPoolAlign = alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
template <class T>
using PoolFor = BlockPool<(sizeof(T) + kPoolAlign<T> - 1) / kPoolAlign<T> * kPoolAlign<T>>;

// A T made in a block of its pool; the block is given back when the constructor throws.
template <class T, class... Args>
T* poolNew(Args&&... args) {
    static_assert(alignof(T) <= 16);
    void* m = PoolFor<T>::allocate();
    try {
        return ::new (m) T{std::forward<Args>(args)...};
    } catch (...) {
        PoolFor<T>::deallocate(m);
        throw;
    }
}
template <class T>
void poolDelete(T* t) noexcept {
    t->~T();
    PoolFor<T>::deallocate(t);
}
