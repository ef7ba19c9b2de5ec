#pragma once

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

// Blocks of one size for trie nodes and shared records, cut from 64 KiB slabs: a persistent
// edit allocates a whole path of small nodes, which malloc serves far more slowly. A block goes
// back to its own slab, and a slab whose blocks are all free is filled again from its start, so
// the nodes of one edit lie close together even after a large history was freed. Slabs are kept
// for reuse, never given back. Like the reference counts, the pools belong to one thread. Under
// AddressSanitizer the blocks come from new, so that a use after free is still caught.
// What all pools hold, in bytes: the slabs taken from the system, and the blocks handed out of
// them. For the benchmarks' account of memory: a block given back is free for reuse although
// malloc still counts its slab as in use.
struct PoolBytes {
    std::size_t slabs = 0;
    std::size_t blocks = 0;
};
inline PoolBytes poolBytes;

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
            void* m = ::operator new(kSlabBytes, std::align_val_t(kSlabBytes));
            poolBytes.slabs += kSlabBytes;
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
