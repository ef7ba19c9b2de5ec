// Persistent maps and sets keyed by int: immutable values that share structure, for the numbered
// nodes and edges of a net. A trie of 8-way reference-counted nodes over the bits of the key:
// a lookup reads a few slots, with no comparison of keys and no balancing, and an edit copies the
// few small nodes on its path and shares the rest. Numbers below 262,144 take six levels; small
// nodes keep the memory an edit writes, and so the cache misses of a large net, low.
// The `&&` overloads edit nodes in place where this value is their only owner, so a chain
// `m = std::move(m).insert(k, v)` builds a result like a transient, copying each path once.
// Reference counts are not atomic: values are used on one thread.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

#include "BlockPool.h"

template <class V>
class PIntMap {
    static constexpr int kBits = 3;
    static constexpr unsigned kWidth = 1u << kBits;
    static constexpr unsigned kMask = kWidth - 1;
    static_assert(kWidth <= 32, "the masks of present slots have 32 bits");
    // Inner levels above the leaves at most: both trees hold 31 bits.
    static constexpr int kMaxLevels = (31 + kBits - 1) / kBits - 1;

    // Inner nodes and leaves start alike, so a child pointer can be counted without its kind.
    struct Head {
        std::uint32_t refs;
    };
    struct Inner {
        Head head;
        std::uint32_t present;  // bit i: child i is not null
        std::array<Head*, kWidth> child;
    };
    struct Leaf {
        Head head;
        std::uint32_t present;  // bit i: slot i holds a value
        alignas(V) unsigned char raw[kWidth * sizeof(V)];
        V* at(unsigned i) { return std::launder(reinterpret_cast<V*>(raw) + i); }
        const V* at(unsigned i) const { return std::launder(reinterpret_cast<const V*>(raw) + i); }
    };
    // The keys of one sign, as unsigned numbers below 8^(levels + 1); a null root holds none.
    struct Tree {
        Head* root = nullptr;
        int levels = 0;  // inner levels above the leaves
    };

  public:
    using key_type = int;
    using mapped_type = V;

    // O(1)
    PIntMap() = default;
    PIntMap(const PIntMap& o) : pos_(retain(o.pos_)), neg_(retain(o.neg_)), size_(o.size_) {}
    PIntMap(PIntMap&& o) noexcept
        : pos_(std::exchange(o.pos_, {})),
          neg_(std::exchange(o.neg_, {})),
          size_(std::exchange(o.size_, 0)) {}
    ~PIntMap() {
        release(pos_.root, pos_.levels);
        release(neg_.root, neg_.levels);
    }
    PIntMap& operator=(const PIntMap& o) {
        PIntMap copy(o);
        swap(copy);
        return *this;
    }
    PIntMap& operator=(PIntMap&& o) noexcept {
        PIntMap taken(std::move(o));
        swap(taken);
        return *this;
    }

    // O(1)
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // O(log n); the pointer stays valid while this value (or one sharing the entry) lives.
    const V* find(int key) const {
        const Tree& t = treeOf(key);
        const std::uint32_t u = bitsOf(key);
        if (!t.root || !fits(u, t.levels)) return nullptr;
        const Head* n = t.root;
        for (int level = t.levels; level > 0; --level) {
            n = asInner(n)->child[(u >> (kBits * level)) & kMask];
            if (!n) return nullptr;
        }
        const Leaf* leaf = asLeaf(n);
        const unsigned i = u & kMask;
        return (leaf->present >> i) & 1u ? leaf->at(i) : nullptr;
    }
    bool contains(int key) const { return find(key) != nullptr; }

    // O(log n): the map with key bound to value (replacing an existing binding).
    PIntMap insert(int key, V value) const& { return PIntMap(*this).insert(key, std::move(value)); }
    PIntMap insert(int key, V value) && {
        set(key, std::move(value));
        return std::move(*this);
    }

    // O(log n): the map without key; unchanged (sharing everything) when key is absent.
    PIntMap erase(int key) const& { return PIntMap(*this).erase(key); }
    PIntMap erase(int key) && {
        remove(key);
        return std::move(*this);
    }

    // O(log n): f edits the value at key in place (a default value when key is absent) and
    // answers whether the entry is kept. An absent key whose value f does not keep stays absent.
    template <class F>
    PIntMap modify(int key, F&& f) && {
        update(key, std::forward<F>(f));
        return std::move(*this);
    }

    // The same three edits on this value itself, which shares nothing with other values
    // afterwards but what they did not change: what the && forms do, without moving the map.
    void set(int key, V value) {
        auto replace = [&](V& v) {
            v = std::move(value);
            return true;
        };
        auto make = [&](void* slot) {
            ::new (slot) V(std::move(value));
            return true;
        };
        change(modifyHere(treeOf(key), bitsOf(key), replace, make));
    }
    void remove(int key) {
        if (!contains(key)) return;
        auto drop = [](V&) { return false; };
        auto make = [](void*) { return false; };
        change(modifyHere(treeOf(key), bitsOf(key), drop, make));
    }
    template <class F>
    void update(int key, F&& f) {
        auto make = [&](void* slot) {
            V value{};
            if (!f(value)) return false;
            ::new (slot) V(std::move(value));
            return true;
        };
        change(modifyHere(treeOf(key), bitsOf(key), f, make));
    }

    // The smallest and the largest key; nothing when empty. O(log n)
    std::optional<int> minKey() const {
        if (neg_.root) return keyOf(true, outerKey(neg_, false));
        if (pos_.root) return keyOf(false, outerKey(pos_, false));
        return std::nullopt;
    }
    std::optional<int> maxKey() const {
        if (pos_.root) return keyOf(false, outerKey(pos_, true));
        if (neg_.root) return keyOf(true, outerKey(neg_, true));
        return std::nullopt;
    }

    // Ascending key order. The iterator holds the nodes it walks, not the map: it stays valid
    // while the map (or a value sharing its trees) lives.
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<int, const V&>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        reference operator*() const { return {key_, value()}; }
        int key() const { return key_; }
        const V& value() const {
            const Frame& f = stack_[depth_ - 1];
            return *asLeaf(f.node)->at(f.index);
        }
        iterator& operator++() {
            ++stack_[depth_ - 1].index;
            settle();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const {
            return depth_ == o.depth_ && (depth_ == 0 || key_ == o.key_);
        }

      private:
        friend class PIntMap;
        struct Frame {
            const Head* node;
            int level;
            unsigned index;
        };
        iterator(const PIntMap& m) : pos_(m.pos_) {
            if (m.neg_.root) {
                inNeg_ = true;
                push(m.neg_.root, m.neg_.levels);
            } else if (pos_.root) {
                push(pos_.root, pos_.levels);
            }
            settle();
        }
        void push(const Head* n, int level) { stack_[depth_++] = Frame{n, level, 0}; }
        // Moves down to the first value at or after the top frame's index.
        void settle() {
            while (depth_ > 0) {
                Frame& f = stack_[depth_ - 1];
                if (f.level == 0) {
                    const unsigned rest = f.index < kWidth ? asLeaf(f.node)->present >> f.index : 0;
                    if (rest) {
                        f.index += static_cast<unsigned>(__builtin_ctz(rest));
                        key_ = composeKey();
                        return;
                    }
                } else {
                    const Inner* in = asInner(f.node);
                    const unsigned rest = f.index < kWidth ? in->present >> f.index : 0;
                    if (rest) {
                        f.index += static_cast<unsigned>(__builtin_ctz(rest));
                        push(in->child[f.index], f.level - 1);
                        continue;
                    }
                }
                --depth_;
                if (depth_ > 0) {
                    ++stack_[depth_ - 1].index;
                } else if (inNeg_) {
                    inNeg_ = false;
                    if (pos_.root) push(pos_.root, pos_.levels);
                }
            }
        }
        int composeKey() const {
            std::uint32_t u = 0;
            for (int i = 0; i < depth_; ++i)
                u |= static_cast<std::uint32_t>(stack_[i].index) << (kBits * stack_[i].level);
            return keyOf(inNeg_, u);
        }
        Frame stack_[kMaxLevels + 1];
        int depth_ = 0;
        bool inNeg_ = false;
        int key_ = 0;
        Tree pos_;  // where the walk goes after the negative keys
    };
    using const_iterator = iterator;

    // O(log n) to start, O(1) amortised per step.
    iterator begin() const { return iterator(*this); }
    iterator end() const { return iterator(); }

    // O(n), O(1) when both share their trees.
    bool operator==(const PIntMap& o) const {
        if (size_ != o.size_) return false;
        if (sharesRootWith(o)) return true;
        for (auto a = begin(), b = o.begin(); a != end(); ++a, ++b)
            if (a.key() != b.key() || !(a.value() == b.value())) return false;
        return true;
    }

    // The keys at which this map and `other` differ, each once as f(key, here, there) with its
    // value in this map and in the other (null where absent); a value in both counts as unchanged
    // when same(here, there). Walks only the nodes the two do not share, so a map and its edited
    // copy cost O(k log n) for k edited keys; gives up (false, with some keys given already) once
    // more than `budget` nodes were walked.
    template <class Same, class F>
    bool forEachDifference(const PIntMap& other, std::size_t budget, Same same, F f) const {
        return diffWalk(pos_.root, pos_.levels, other.pos_.root, other.pos_.levels, 0, false,
                        budget, same, f) &&
               diffWalk(neg_.root, neg_.levels, other.neg_.root, other.neg_.levels, 0, true, budget,
                        same, f);
    }

    // O(1): true when both values are the same trees (a cheap identity for caches).
    bool sharesRootWith(const PIntMap& o) const {
        return pos_.root == o.pos_.root && neg_.root == o.neg_.root;
    }

  private:
    void change(int by) { size_ = static_cast<std::size_t>(static_cast<long long>(size_) + by); }
    void swap(PIntMap& o) noexcept {
        std::swap(pos_, o.pos_);
        std::swap(neg_, o.neg_);
        std::swap(size_, o.size_);
    }
    static Inner* asInner(Head* h) { return reinterpret_cast<Inner*>(h); }
    static const Inner* asInner(const Head* h) { return reinterpret_cast<const Inner*>(h); }
    static Leaf* asLeaf(Head* h) { return reinterpret_cast<Leaf*>(h); }
    static const Leaf* asLeaf(const Head* h) { return reinterpret_cast<const Leaf*>(h); }

    // Negative keys go to their own tree, as key - INT_MIN, so that the usual numbers need few
    // levels.
    const Tree& treeOf(int key) const { return key < 0 ? neg_ : pos_; }
    Tree& treeOf(int key) { return key < 0 ? neg_ : pos_; }
    static std::uint32_t bitsOf(int key) {
        return key < 0 ? static_cast<std::uint32_t>(static_cast<long long>(key) - INT_MIN)
                       : static_cast<std::uint32_t>(key);
    }
    static int keyOf(bool negative, std::uint32_t u) {
        return negative ? static_cast<int>(static_cast<long long>(u) + INT_MIN)
                        : static_cast<int>(u);
    }
    static bool fits(std::uint32_t u, int levels) {
        return levels >= kMaxLevels || (u >> (kBits * (levels + 1))) == 0;
    }

    static Tree retain(Tree t) {
        if (t.root) ++t.root->refs;
        return t;
    }
    static void release(Head* n, int level) noexcept {
        if (!n || --n->refs != 0) return;
        if (level == 0) {
            destroyLeaf(asLeaf(n));
            return;
        }
        Inner* in = asInner(n);
        for (Head* c : in->child) release(c, level - 1);
        poolDelete(in);
    }
    static void destroyLeaf(Leaf* leaf) noexcept {
        for (unsigned i = 0; i < kWidth; ++i)
            if ((leaf->present >> i) & 1u) leaf->at(i)->~V();
        PoolFor<Leaf>::deallocate(leaf);
    }
    static Leaf* newLeaf() {
        Leaf* leaf = ::new (PoolFor<Leaf>::allocate()) Leaf;
        leaf->head.refs = 1;
        leaf->present = 0;
        return leaf;
    }
    static Inner* newInner() { return poolNew<Inner>(Head{1}, 0u, std::array<Head*, kWidth>{}); }
    static unsigned slot(std::uint32_t u, int level) { return (u >> (kBits * level)) & kMask; }

    // Takes over the caller's reference and returns a node the caller may change: the node itself
    // when that reference was the only one, otherwise a copy sharing its children.
    static Inner* ownInner(Head* n) {
        if (n->refs == 1) return asInner(n);
        Inner* copy = poolNew<Inner>(*asInner(n));
        copy->head.refs = 1;
        for (Head* c : copy->child)
            if (c) ++c->refs;
        --n->refs;
        return copy;
    }
    static Leaf* ownLeaf(Head* n) {
        if (n->refs == 1) return asLeaf(n);
        const Leaf* old = asLeaf(n);
        Leaf* copy = newLeaf();
        try {
            for (unsigned i = 0; i < kWidth; ++i) {
                if (!((old->present >> i) & 1u)) continue;
                ::new (copy->raw + i * sizeof(V)) V(*old->at(i));
                copy->present |= 1u << i;
            }
        } catch (...) {
            destroyLeaf(copy);
            throw;
        }
        --n->refs;
        return copy;
    }

    // The key of the first (or last) value of a tree that is not empty: no node of a tree is
    // empty, since an edit that empties one takes it away.
    static std::uint32_t outerKey(const Tree& t, bool last) {
        std::uint32_t u = 0;
        const Head* n = t.root;
        for (int level = t.levels; level > 0; --level) {
            const Inner* in = asInner(n);
            const unsigned i = static_cast<unsigned>(last ? 31 - __builtin_clz(in->present)
                                                          : __builtin_ctz(in->present));
            u |= i << (kBits * level);
            n = in->child[i];
        }
        const unsigned present = asLeaf(n)->present;
        return u |
               static_cast<unsigned>(last ? 31 - __builtin_clz(present) : __builtin_ctz(present));
    }

    // The walk of forEachDifference over node a of tree height la and node b of height lb (either
    // may be null), both at the same place: a node lower than the other stands in its slot 0,
    // where every key of a lower tree lies.
    template <class Same, class F>
    static bool diffWalk(const Head* a, int la, const Head* b, int lb, std::uint32_t prefix,
                         bool negative, std::size_t& budget, Same& same, F& f) {
        if (!a && !b) return true;
        if (a == b && la == lb) return true;
        if (budget == 0) return false;
        --budget;
        const int level = std::max(a ? la : -1, b ? lb : -1);
        if (level == 0) {
            const Leaf* x = a ? asLeaf(a) : nullptr;
            const Leaf* y = b ? asLeaf(b) : nullptr;
            const std::uint32_t px = x ? x->present : 0, py = y ? y->present : 0;
            for (std::uint32_t bits = px | py; bits; bits &= bits - 1) {
                const auto i = static_cast<unsigned>(__builtin_ctz(bits));
                const V* u = (px >> i) & 1u ? x->at(i) : nullptr;
                const V* v = (py >> i) & 1u ? y->at(i) : nullptr;
                if (u && v && same(*u, *v)) continue;
                f(keyOf(negative, prefix | i), u, v);
            }
            return true;
        }
        if (a && b && la == lb) {
            // The usual case, a tree and its edited copy: only the children they do not share.
            const Inner* x = asInner(a);
            const Inner* y = asInner(b);
            for (std::uint32_t bits = x->present | y->present; bits; bits &= bits - 1) {
                const auto i = static_cast<unsigned>(__builtin_ctz(bits));
                if (x->child[i] == y->child[i]) continue;
                if (!diffWalk(x->child[i], level - 1, y->child[i], level - 1,
                              prefix | (static_cast<std::uint32_t>(i) << (kBits * level)), negative,
                              budget, same, f))
                    return false;
            }
            return true;
        }
        auto slots = [&](const Head* n, int ln) -> std::uint32_t {
            if (!n) return 0;
            return ln == level ? asInner(n)->present : 1u;
        };
        auto child = [&](const Head* n, int ln, unsigned i, int& lc) -> const Head* {
            lc = ln == level ? ln - 1 : ln;
            if (!n) return nullptr;
            if (ln == level) return asInner(n)->child[i];
            return i == 0 ? n : nullptr;
        };
        for (std::uint32_t bits = slots(a, la) | slots(b, lb); bits; bits &= bits - 1) {
            const auto i = static_cast<unsigned>(__builtin_ctz(bits));
            int lca = 0, lcb = 0;
            const Head* ca = child(a, la, i, lca);
            const Head* cb = child(b, lb, i, lcb);
            if (!diffWalk(ca, lca, cb, lcb,
                          prefix | (static_cast<std::uint32_t>(i) << (kBits * level)), negative,
                          budget, same, f))
                return false;
        }
        return true;
    }

    // Adds levels on top until the key fits; an empty tree just takes the height.
    static void grow(Tree& t, std::uint32_t u) {
        if (!t.root) {
            t.levels = 0;
            while (!fits(u, t.levels)) ++t.levels;
            return;
        }
        while (!fits(u, t.levels)) {
            Inner* top = newInner();
            top->child[0] = t.root;
            top->present = 1;
            t.root = &top->head;
            ++t.levels;
        }
    }

    // An edit of one tree, owning the nodes on the key's path: edit(value) changes a present value
    // and answers whether it stays, make(slot) constructs an absent one there or answers false.
    // The change in size.
    template <class Edit, class Make>
    static int modifyHere(Tree& t, std::uint32_t u, Edit& edit, Make& make) {
        grow(t, u);
        // path[d] is the inner node at level t.levels - d.
        Inner* path[kMaxLevels];
        int depth = 0;
        Head** link = &t.root;
        auto madeChild = [&] {
            if (depth > 0) path[depth - 1]->present |= 1u << slot(u, t.levels - depth + 1);
        };
        for (int level = t.levels; level > 0; --level) {
            Inner* in;
            if (*link) {
                in = ownInner(*link);
            } else {
                in = newInner();
                madeChild();
            }
            *link = &in->head;
            path[depth++] = in;
            link = &in->child[slot(u, level)];
        }
        Leaf* leaf;
        if (*link) {
            leaf = ownLeaf(*link);
        } else {
            leaf = newLeaf();
            madeChild();
        }
        *link = &leaf->head;
        const unsigned i = u & kMask;
        int delta = 0;
        if ((leaf->present >> i) & 1u) {
            if (edit(*leaf->at(i))) return 0;
            leaf->at(i)->~V();
            leaf->present &= ~(1u << i);
            delta = -1;
        } else if (make(leaf->raw + i * sizeof(V))) {
            leaf->present |= 1u << i;
            return 1;
        }
        if (leaf->present) return delta;
        // The leaf is empty: it goes, and every node above it that it leaves empty.
        destroyLeaf(leaf);
        *link = nullptr;
        for (int d = depth - 1; d >= 0; --d) {
            path[d]->present &= ~(1u << slot(u, t.levels - d));
            if (path[d]->present != 0) return delta;
            poolDelete(path[d]);
            if (d == 0)
                t.root = nullptr;
            else
                path[d - 1]->child[slot(u, t.levels - d + 1)] = nullptr;
        }
        t.root = nullptr;
        return delta;
    }

    Tree pos_;
    Tree neg_;
    std::size_t size_ = 0;
};

// A persistent set of ints: a map to nothing, with set-like names.
class PIntSet {
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    using Map = PIntMap<Nothing>;

  public:
    PIntSet() = default;
    PIntSet(std::initializer_list<int> items) {
        for (int k : items) *this = std::move(*this).insert(k);
    }

    // O(1)
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    // O(log n)
    bool contains(int key) const { return map_.contains(key); }
    PIntSet insert(int key) const& { return PIntSet(map_.insert(key, {})); }
    PIntSet insert(int key) && { return PIntSet(std::move(map_).insert(key, {})); }
    PIntSet erase(int key) const& { return PIntSet(map_.erase(key)); }
    PIntSet erase(int key) && { return PIntSet(std::move(map_).erase(key)); }
    std::optional<int> minKey() const { return map_.minKey(); }
    std::optional<int> maxKey() const { return map_.maxKey(); }

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        iterator() = default;
        int operator*() const { return it_.key(); }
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
        friend class PIntSet;
        explicit iterator(Map::iterator it) : it_(it) {}
        Map::iterator it_;
    };
    using const_iterator = iterator;
    iterator begin() const { return iterator(map_.begin()); }
    iterator end() const { return iterator(map_.end()); }

    bool operator==(const PIntSet& o) const { return map_ == o.map_; }
    bool sharesRootWith(const PIntSet& o) const { return map_.sharesRootWith(o.map_); }

  private:
    explicit PIntSet(Map m) : map_(std::move(m)) {}
    Map map_;
};
