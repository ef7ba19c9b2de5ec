// Persistent ordered maps and sets: immutable values that share structure.
// An AVL tree of reference-counted nodes; an edit copies the path it changes and shares the rest.
// The `&&` overloads edit nodes in place where this value is their only owner, so a chain
// `m = std::move(m).insert(k, v)` builds a result like a transient, copying each path once.
// Reference counts are not atomic: values are used on one thread.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define PMAP_PLAIN_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PMAP_PLAIN_NEW 1
#endif
#endif

// Blocks of one size for tree nodes and shared records, cut from 64 KiB slabs: a persistent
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
#ifdef PMAP_PLAIN_NEW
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
#ifdef PMAP_PLAIN_NEW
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

template <class K, class V, class Less = std::less<K>>
class PMap {
    struct Node {
        std::uint32_t refs;
        std::int32_t height;
        Node* left;
        Node* right;
        K key;
        V value;
    };

public:
    using key_type = K;
    using mapped_type = V;

    // O(1)
    PMap() = default;
    // O(1)
    PMap(const PMap& other) : root_(retain(other.root_)), size_(other.size_) {}
    // O(1)
    PMap(PMap&& other) noexcept : root_(other.root_), size_(other.size_) {
        other.root_ = nullptr;
        other.size_ = 0;
    }
    // O(n log n)
    PMap(std::initializer_list<std::pair<K, V>> items) {
        for (const auto& [k, v] : items) *this = std::move(*this).insert(k, v);
    }
    ~PMap() { release(root_); }

    // O(1)
    PMap& operator=(const PMap& other) {
        Node* r = retain(other.root_);
        release(root_);
        root_ = r;
        size_ = other.size_;
        return *this;
    }
    PMap& operator=(PMap&& other) noexcept {
        if (this != &other) {
            release(root_);
            root_ = other.root_;
            size_ = other.size_;
            other.root_ = nullptr;
            other.size_ = 0;
        }
        return *this;
    }

    // O(1)
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // O(log n); the pointer stays valid while this value (or one sharing the entry) lives.
    const V* find(const K& key) const {
        Node* t = root_;
        while (t) {
            const int c = order(key, t->key);
            if (c == 0) return &t->value;
            t = c < 0 ? t->left : t->right;
        }
        return nullptr;
    }
    // O(log n)
    bool contains(const K& key) const { return find(key) != nullptr; }

    // O(log n): the map with key bound to value (replacing an existing binding).
    PMap insert(const K& key, V value) const& { return PMap(*this).insert(key, std::move(value)); }
    PMap insert(const K& key, V value) && {
        if (insertHere(key, value)) ++size_;
        return std::move(*this);
    }

    // O(log n): the map without key; unchanged (sharing everything) when key is absent.
    PMap erase(const K& key) const& { return PMap(*this).erase(key); }
    PMap erase(const K& key) && {
        if (eraseHere(key)) --size_;
        return std::move(*this);
    }

    // O(log n): the map with the value at key replaced by f(value); unchanged when key is absent.
    template <class F>
    PMap update(const K& key, F&& f) const& {
        const V* v = find(key);
        if (!v) return *this;
        return insert(key, f(*v));
    }
    template <class F>
    PMap update(const K& key, F&& f) && {
        const V* v = find(key);
        if (!v) return std::move(*this);
        V changed = f(*v);
        return std::move(*this).insert(key, std::move(changed));
    }

    // O(log n): f edits the value at key in place (a default value when key is absent) and
    // answers whether the entry is kept. An absent key whose value f does not keep stays absent.
    template <class F>
    PMap modify(const K& key, F&& f) && {
        size_ = static_cast<std::size_t>(static_cast<long long>(size_) + modifyHere(key, f));
        return std::move(*this);
    }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const K&, const V&>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        reference operator*() const { return {top()->key, top()->value}; }
        const K& key() const { return top()->key; }
        const V& value() const { return top()->value; }
        iterator& operator++() {
            Node* t = top();
            --depth_;
            pushLeft(t->right);
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const {
            return depth_ == o.depth_ && (depth_ == 0 || top() == o.top());
        }

    private:
        friend class PMap;
        Node* top() const { return stack_[depth_ - 1]; }
        void pushLeft(Node* t) {
            for (; t; t = t->left) stack_[depth_++] = t;
        }
        // An AVL tree of height 64 would hold more nodes than memory can.
        Node* stack_[64];
        int depth_ = 0;
    };
    using const_iterator = iterator;

    // O(log n) to start, O(1) amortised per step; ascending key order.
    iterator begin() const {
        iterator it;
        it.pushLeft(root_);
        return it;
    }
    iterator end() const { return iterator(); }

    // O(log n): the first entry whose key is not less than key.
    iterator lowerBound(const K& key) const {
        iterator it;
        Node* t = root_;
        while (t) {
            if (less_(t->key, key)) {
                t = t->right;
            } else {
                it.stack_[it.depth_++] = t;
                t = t->left;
            }
        }
        return it;
    }

    // O(log n): the smallest key not less than key; null when there is none. No iterator is
    // built, so a point query stays cheap.
    const K* lowerBoundKey(const K& key) const {
        const K* found = nullptr;
        for (Node* t = root_; t;) {
            if (less_(t->key, key)) {
                t = t->right;
            } else {
                found = &t->key;
                t = t->left;
            }
        }
        return found;
    }

    // O(log n): the entries with the smallest and the largest key; null when empty.
    const K* minKey() const {
        Node* t = root_;
        if (!t) return nullptr;
        while (t->left) t = t->left;
        return &t->key;
    }
    const K* maxKey() const {
        Node* t = root_;
        if (!t) return nullptr;
        while (t->right) t = t->right;
        return &t->key;
    }

    // O(n), O(1) when both share their root.
    bool operator==(const PMap& other) const {
        if (size_ != other.size_) return false;
        if (root_ == other.root_) return true;
        for (auto a = begin(), b = other.begin(); a != end(); ++a, ++b)
            if (less_(a.key(), b.key()) || less_(b.key(), a.key()) || !(a.value() == b.value()))
                return false;
        return true;
    }

    // O(1): true when both values are the same tree (a cheap identity for caches).
    bool sharesRootWith(const PMap& other) const { return root_ == other.root_; }

    // Height of the tree, for tests of the balance.
    int height() const { return heightOf(root_); }
    // O(n): every stored height is right and no node's subtrees differ by more than one, for tests.
    bool isBalanced() const { return checkedHeight(root_) >= 0; }

private:
    static Node* retain(Node* t) {
        if (t) ++t->refs;
        return t;
    }
    static void release(Node* t) {
        while (t && --t->refs == 0) {
            release(t->left);
            Node* right = t->right;
            poolDelete(t);
            t = right;  // the right spine is freed in the loop, not by recursion
        }
    }
    static int heightOf(const Node* t) { return t ? t->height : 0; }
    // The height of t, or -1 when some stored height or balance below it is wrong.
    static int checkedHeight(const Node* t) {
        if (!t) return 0;
        const int l = checkedHeight(t->left), r = checkedHeight(t->right);
        if (l < 0 || r < 0 || l - r > 1 || r - l > 1 || t->height != (l > r ? l : r) + 1) return -1;
        return t->height;
    }
    static void fixHeight(Node* t) {
        const int l = heightOf(t->left), r = heightOf(t->right);
        t->height = (l > r ? l : r) + 1;
    }
    static Node* make(const K& key, V value) {
        return poolNew<Node>(1u, 1, nullptr, nullptr, key, std::move(value));
    }
    // Takes over the caller's reference to t and returns a node the caller may change: t itself
    // when that reference was the only one, otherwise a copy sharing t's children.
    static Node* own(Node* t) {
        if (t->refs == 1) return t;
        Node* c = poolNew<Node>(1u, t->height, t->left, t->right, t->key, t->value);
        retain(t->left);
        retain(t->right);
        --t->refs;
        return c;
    }
    static Node* rotateRight(Node* t) {
        Node* l = own(t->left);
        t->left = l->right;
        l->right = t;
        fixHeight(t);
        fixHeight(l);
        return l;
    }
    static Node* rotateLeft(Node* t) {
        Node* r = own(t->right);
        t->right = r->left;
        r->left = t;
        fixHeight(t);
        fixHeight(r);
        return r;
    }
    // t is owned by the caller.
    static Node* rebalance(Node* t) {
        fixHeight(t);
        const int balance = heightOf(t->left) - heightOf(t->right);
        if (balance > 1) {
            if (heightOf(t->left->left) < heightOf(t->left->right))
                t->left = rotateLeft(own(t->left));
            return rotateRight(t);
        }
        if (balance < -1) {
            if (heightOf(t->right->right) < heightOf(t->right->left))
                t->right = rotateRight(own(t->right));
            return rotateLeft(t);
        }
        return t;
    }
    // The nodes from the root down to where an edit happens, each owned by this value, with their
    // heights before the edit. An AVL tree of height 64 would hold more nodes than memory can.
    struct Path {
        Node* nodes[64];
        std::int32_t heights[64];
        int depth = 0;
        void push(Node* t) {
            nodes[depth] = t;
            heights[depth] = t->height;
            ++depth;
        }
    };
    // Owns the node at *link (copying it when shared) and puts it on the path.
    static Node* step(Node** link, Path& path) {
        Node* t = own(*link);
        *link = t;
        path.push(t);
        return t;
    }
    // The subtree below the path's deepest node became sub, which was `before` high: heights and
    // balance are mended upwards only as far as a height changed, so most levels of an edit
    // never look at the sibling.
    void mendUp(Path& path, Node* sub, int before) {
        for (int i = path.depth - 1; i >= 0; --i) {
            if (heightOf(sub) == before) return;
            Node* t = path.nodes[i];
            before = path.heights[i];
            sub = rebalance(t);
            if (sub == t) continue;
            if (i == 0)
                root_ = sub;
            else if (path.nodes[i - 1]->left == t)
                path.nodes[i - 1]->left = sub;
            else
                path.nodes[i - 1]->right = sub;
        }
    }
    // Binds key in this value's tree, owning the nodes on its path; true when it was absent.
    bool insertHere(const K& key, V& value) {
        Path path;
        Node** link = &root_;
        while (*link) {
            Node* t = own(*link);
            *link = t;
            const int c = order(key, t->key);
            if (c == 0) {
                t->value = std::move(value);
                return false;
            }
            path.push(t);
            link = c < 0 ? &t->left : &t->right;
        }
        *link = make(key, std::move(value));
        mendUp(path, *link, 0);
        return true;
    }
    // What modify does to this value's tree, owning the nodes on the key's path: the change in
    // size (1 for an entry made, -1 for one dropped).
    template <class F>
    int modifyHere(const K& key, F& f) {
        Path path;
        Node** link = &root_;
        while (*link) {
            Node* t = own(*link);
            *link = t;
            const int c = order(key, t->key);
            if (c == 0) {
                if (f(t->value)) return 0;
                eraseHere(key);  // the path is owned now: nothing more is copied
                return -1;
            }
            path.push(t);
            link = c < 0 ? &t->left : &t->right;
        }
        V value{};
        if (!f(value)) return 0;
        *link = make(key, std::move(value));
        mendUp(path, *link, 0);
        return 1;
    }
    // Removes key from this value's tree; false, with nothing copied, when it is absent. The
    // search goes first and notes its turns, so the owning walk compares no keys.
    bool eraseHere(const K& key) {
        bool turnsLeft[64];
        int depth = 0;
        for (Node* s = root_;; ++depth) {
            if (!s) return false;
            const int c = order(key, s->key);
            if (c == 0) break;
            turnsLeft[depth] = c < 0;
            s = c < 0 ? s->left : s->right;
        }
        Path path;
        Node** link = &root_;
        for (int i = 0; i < depth; ++i) {
            Node* t = step(link, path);
            link = turnsLeft[i] ? &t->left : &t->right;
        }
        Node* t = *link;
        if (!t->left || !t->right) {
            // The child moves up; t itself is never copied, only let go.
            const int before = t->height;
            Node* child = retain(t->left ? t->left : t->right);
            *link = child;
            release(t);
            mendUp(path, child, before);
            return true;
        }
        t = own(t);
        *link = t;
        // Two children: the smallest entry of the right subtree takes t's place.
        path.push(t);
        Node** minLink = &t->right;
        while ((*minLink)->left) minLink = &step(minLink, path)->left;
        Node* m = own(*minLink);
        const int before = m->height;
        t->key = std::move(m->key);
        t->value = std::move(m->value);
        *minLink = m->right;
        m->right = nullptr;
        release(m);
        mendUp(path, *minLink, before);
        return true;
    }

    // Negative, zero or positive as a is before, equal to or after b: one comparison per level
    // where the keys have a three-way one.
    int order(const K& a, const K& b) const {
        if constexpr (std::is_same_v<Less, std::less<K>> && std::three_way_comparable<K>) {
            const auto c = a <=> b;
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        } else {
            return less_(a, b) ? -1 : (less_(b, a) ? 1 : 0);
        }
    }

    Node* root_ = nullptr;
    std::size_t size_ = 0;
    [[no_unique_address]] Less less_{};
};

struct PSetNothing {
    bool operator==(const PSetNothing&) const = default;
};

// A persistent ordered set: a map to nothing, with set-like names.
template <class K, class Less = std::less<K>>
class PSet {
public:
    using Map = PMap<K, PSetNothing, Less>;

    PSet() = default;
    PSet(std::initializer_list<K> items) {
        for (const auto& k : items) *this = std::move(*this).insert(k);
    }

    // O(1)
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    // O(log n)
    bool contains(const K& key) const { return map_.contains(key); }
    // O(log n)
    PSet insert(const K& key) const& { return PSet(map_.insert(key, {})); }
    PSet insert(const K& key) && { return PSet(std::move(map_).insert(key, {})); }
    // O(log n)
    PSet erase(const K& key) const& { return PSet(map_.erase(key)); }
    PSet erase(const K& key) && { return PSet(std::move(map_).erase(key)); }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;

        iterator() = default;
        const K& operator*() const { return it_.key(); }
        const K* operator->() const { return &it_.key(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }

    private:
        friend class PSet;
        // Built in place: a map iterator is a stack of 64 pointers, not worth copying.
        iterator(const Map& m, bool atEnd) : it_(atEnd ? m.end() : m.begin()) {}
        iterator(const Map& m, const K& key) : it_(m.lowerBound(key)) {}
        typename Map::iterator it_;
    };
    using const_iterator = iterator;

    iterator begin() const { return iterator(map_, false); }
    iterator end() const { return iterator(map_, true); }
    // O(log n): the first element not less than key.
    iterator lowerBound(const K& key) const { return iterator(map_, key); }
    // O(log n): the first element not less than key; null when there is none.
    const K* lowerBoundKey(const K& key) const { return map_.lowerBoundKey(key); }
    const K* minKey() const { return map_.minKey(); }
    const K* maxKey() const { return map_.maxKey(); }

    bool operator==(const PSet& other) const { return map_ == other.map_; }
    bool sharesRootWith(const PSet& other) const { return map_.sharesRootWith(other.map_); }
    int height() const { return map_.height(); }

private:
    explicit PSet(Map m) : map_(std::move(m)) {}
    Map map_;
};
