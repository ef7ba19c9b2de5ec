/*
 * Runs edits on a persistent int-keyed map and its set companion and compares the outcome with a
 * std::map model that gets the same edits. The long random run also stores old maps with their
 * models and compares them at the end, so an edit leaking into a shared tree shows as a mismatch.
 * An edit on an lvalue must leave that map as it was, while m = std::move(m).insert(...) gives the
 * tree up and may change it in place. A value type with a static copy counter tells the two apart.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PIntMap.h"

namespace {

using Map = PIntMap<std::string>;
using Model = std::map<int, std::string>;

// Keeps the order of iteration, so comparing with the model's entries also checks that keys
// ascend, negative ones first.
std::vector<std::pair<int, std::string>> entries(const Map& m) {
    std::vector<std::pair<int, std::string>> out;
    for (auto [k, v] : m) out.emplace_back(k, v);
    return out;
}

std::vector<std::pair<int, std::string>> entries(const Model& m) {
    return {m.begin(), m.end()};
}

// A failed ASSERT returns from this helper only, so a caller looping over versions goes on with
// the next one.
void expectSame(const Map& m, const Model& model) {
    ASSERT_EQ(m.size(), model.size());
    ASSERT_EQ(entries(m), entries(model));
    if (model.empty()) {
        EXPECT_FALSE(m.minKey());
        EXPECT_FALSE(m.maxKey());
    } else {
        EXPECT_EQ(m.minKey(), model.begin()->first);
        EXPECT_EQ(m.maxKey(), model.rbegin()->first);
    }
}

// A value that counts its copies, to see which edits copy nodes and which work in place.
struct Counted {
    // Shared by all instances, so a test sets it to 0 after building its map and then counts just
    // the edits that follow.
    static inline int copies = 0;
    int v = 0;
    Counted(int x = 0) : v(x) {}
    Counted(const Counted& o) : v(o.v) { ++copies; }
    Counted(Counted&&) = default;
    Counted& operator=(const Counted& o) {
        v = o.v;
        ++copies;
        return *this;
    }
    Counted& operator=(Counted&&) = default;
    bool operator==(const Counted&) const = default;
};

}  // namespace

TEST(PIntMap, EmptyMap) {
    Map m;
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.find(1), nullptr);
    EXPECT_EQ(m.find(-1), nullptr);
    EXPECT_FALSE(m.minKey());
    EXPECT_EQ(m.begin(), m.end());
    EXPECT_TRUE(m.erase(3).empty());
}

// Keys near zero, at both ends of the int range and around the level boundaries, in random
// order; every old version keeps what it had.
TEST(PIntMap, RandomEditsAgreeWithStdMapAndOldVersionsStay) {
    std::mt19937 rng(11);
    // 16, 256, 4096, 65536 and 1 << 20 are powers of 16, most of them listed with a neighbour.
    const std::vector<int> special{0,       1,       -1,      15,          16,    17,
                                   255,     256,     4095,    4096,        65535, 65536,
                                   1 << 20, INT_MAX, INT_MIN, INT_MIN + 1, -16,   -17};
    std::uniform_int_distribution<int> small(-300, 300), op(0, 4), pick(0, 9);
    std::uniform_int_distribution<std::size_t> which(0, special.size() - 1);
    Map m;
    Model model;
    std::vector<std::pair<Map, Model>> versions;
    for (int step = 0; step < 20000; ++step) {
        // One step in ten takes a special key. The others share 601 small keys, about 30 steps for
        // each, so overwriting, erasing and modifying often meet a key that is present.
        const int k = pick(rng) == 0 ? special[which(rng)] : small(rng);
        switch (op(rng)) {
            case 0:
            case 1:
                m = std::move(m).insert(k, std::to_string(step));
                model[k] = std::to_string(step);
                break;
            case 2:
                m = m.insert(k, "c" + std::to_string(step));  // copying edit
                model[k] = "c" + std::to_string(step);
                break;
            case 3:
                m = std::move(m).erase(k);
                model.erase(k);
                break;
            default:
                // An absent key starts from an empty string, and returning false removes the
                // entry. So "12" grows to "12!" and "12!!", and the next call finds four
                // characters and erases it; the branches below do the same to the model.
                m = std::move(m).modify(k, [&](std::string& v) {
                    if (v.size() > 3) return false;
                    v += "!";
                    return true;
                });
                if (auto it = model.find(k); it == model.end())
                    model[k] = "!";
                else if (it->second.size() > 3)
                    model.erase(it);
                else
                    it->second += "!";
        }
        for (long long near : {0LL, 1LL, -1LL}) {
            // near is long long, so the sum is formed in 64 bits: INT_MAX + 1 is skipped here
            // instead of overflowing.
            if (k + near > INT_MAX || k + near < INT_MIN) continue;
            const int probe = static_cast<int>(k + near);
            auto it = model.find(probe);
            const std::string* found = m.find(probe);
            ASSERT_EQ(found != nullptr, it != model.end()) << probe;
            if (found) {
                ASSERT_EQ(*found, it->second);
            }
        }
        if (step % 500 == 0) versions.emplace_back(m, model);
    }
    expectSame(m, model);
    // Compared after all later edits, so an in-place change to nodes that a stored version still
    // holds would show here.
    for (const auto& [old, oldModel] : versions) expectSame(old, oldModel);
}

TEST(PIntMap, EmptiedMapIsEmptyAndEqualToAFreshOne) {
    Map m;
    for (int k : {5, 70000, -3, INT_MAX}) m = std::move(m).insert(k, "x");
    for (int k : {70000, 5, INT_MAX, -3}) m = std::move(m).erase(k);
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.begin(), m.end());
    EXPECT_FALSE(m.maxKey());
    EXPECT_EQ(m, Map());
    m = std::move(m).insert(2, "y");
    EXPECT_EQ(entries(m), (std::vector<std::pair<int, std::string>>{{2, "y"}}));
}

TEST(PIntMap, EqualityLooksAtEntriesNotAtTheShape) {
    Map a, b;
    for (int k = 0; k < 100; ++k) a = std::move(a).insert(k, std::to_string(k));
    b = b.insert(1 << 24, "far");  // a taller tree
    for (int k = 99; k >= 0; --k) b = std::move(b).insert(k, std::to_string(k));
    b = std::move(b).erase(1 << 24);
    EXPECT_EQ(a, b);
    // Built separately, the two have no common root, so the equality above had to come from
    // comparing entries.
    EXPECT_FALSE(a.sharesRootWith(b));
    EXPECT_NE(a, b.insert(5, "other"));
    EXPECT_NE(a, b.erase(5));
}

TEST(PIntMap, EditsOfASharedMapCopyOnlyTheirPath) {
    PIntMap<Counted> m;
    for (int k = 0; k < 4096; ++k) m = std::move(m).insert(k, Counted(k));
    Counted::copies = 0;
    PIntMap<Counted> changed = m.insert(100, Counted(-1));
    // One leaf of a few values is copied; the thousands of others are shared.
    EXPECT_LE(Counted::copies, 16);
    EXPECT_EQ(m.find(100)->v, 100);
    EXPECT_EQ(changed.find(100)->v, -1);
    Counted::copies = 0;
    // m still shares these leaves, so the first edit in a leaf copies it and later ones find it
    // owned by changed alone.
    for (int k = 0; k < 4096; k += 7) changed = std::move(changed).insert(k, Counted(k + 1));
    // In place once the path is owned: each leaf is copied at most once.
    EXPECT_LE(Counted::copies, 4096);
    Counted::copies = 0;
    // The same 586 keys again: the first pass left their paths owned by changed, and the new
    // values are moved in, so nothing is copied.
    for (int k = 0; k < 4096; k += 7) changed = std::move(changed).insert(k, Counted(k + 2));
    EXPECT_EQ(Counted::copies, 0);
    EXPECT_EQ(m.find(7)->v, 7);
}

TEST(PIntMap, ErasingOrDroppingAnAbsentKeySharesEverything) {
    Map m = Map().insert(5, "a").insert(9, "b");
    EXPECT_TRUE(m.erase(6).sharesRootWith(m));
    Map copy = m;
    // Giving copy up allows an in-place edit, but m holds the same root, and an absent key far
    // above 9 must not make the two split.
    EXPECT_TRUE(std::move(copy).erase(1000000).sharesRootWith(m));
    // The callback refuses the value it gets for the absent key 7, so no entry for 7 may stay
    // behind.
    Map dropped = Map(m).modify(7, [](std::string&) { return false; });
    EXPECT_EQ(dropped, m);
    EXPECT_EQ(dropped.size(), 2u);
}

TEST(PIntMap, IteratorOutlivesTheMapValueItCameFrom) {
    Map m;
    for (int k = -5; k <= 5; ++k) m = std::move(m).insert(k, std::to_string(k));
    Map keep = m;
    auto it = m.begin();
    m = Map();  // the trees live on in keep
    std::vector<int> keys;
    // keep shares the trees, so its end() closes a walk begun in m, even though m has been
    // reassigned since.
    for (; it != keep.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}));
}

TEST(PIntSet, SetOperationsInOrder) {
    PIntSet s{30, -2, 7, 7, 100000};
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{-2, 7, 30, 100000}));
    EXPECT_EQ(s.minKey(), -2);
    EXPECT_EQ(s.maxKey(), 100000);
    EXPECT_TRUE(s.contains(7));
    EXPECT_FALSE(s.erase(7).contains(7));
    EXPECT_TRUE(s.contains(7));
    EXPECT_EQ(s.erase(-2).erase(7).erase(30).erase(100000), PIntSet());
}

// The differences between two versions are exactly the keys whose values differ, found by
// walking what the two do not share, whatever the heights of their trees and the signs of keys.
TEST(PIntMap, DifferencesAreTheKeysWhoseValuesDiffer) {
    std::mt19937 gen(7);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    auto key = [&] {
        switch (between(0, 3)) {
            case 0:
                return between(-40, 40);
            case 1:
                return between(0, 300);
            case 2:
                return between(INT_MIN, INT_MIN + 20);
            default:
                return between(0, 1 << 20);
        }
    };
    auto sameString = [](const std::string& a, const std::string& b) { return a == b; };
    Map m;
    Model model;
    for (int round = 0; round < 200; ++round) {
        // While before holds the trees, the first moved edit of a path copies it, so m and before
        // go on sharing what the round left alone.
        const Map before = m;
        const Model old = model;
        for (int i = between(0, 12); i > 0; --i) {
            const int k = key();
            if (between(0, 3) == 0) {
                m = std::move(m).erase(k);
                model.erase(k);
            } else {
                // There are just four values, so an insert often writes the one already there,
                // which must not count as a difference.
                const std::string v = std::to_string(between(0, 3));
                m = std::move(m).insert(k, v);
                model[k] = v;
            }
        }
        Model expected;  // key -> "here|there", "-" for absent
        // A key changed from "1" to "3" gives "3|1", a new one "3|-", and an erased one, added by
        // the second loop, "-|1".
        for (const auto& [k, v] : model)
            if (!old.count(k) || old.at(k) != v)
                expected[k] = v + "|" + (old.count(k) ? old.at(k) : "-");
        for (const auto& [k, v] : old)
            if (!model.count(k)) expected[k] = "-|" + v;
        for (const Map& base : {before, Map(before)}) {
            Model found;
            // The callback gets null for the side that lacks the key. The budget of 1 << 20 is far
            // above the 2400 entries that 200 rounds can insert at most.
            const bool complete = m.forEachDifference(
                base, 1u << 20, sameString,
                [&](int k, const std::string* here, const std::string* there) {
                    EXPECT_FALSE(found.count(k)) << k;
                    found[k] = (here ? *here : "-") + "|" + (there ? *there : "-");
                });
            ASSERT_TRUE(complete);
            ASSERT_EQ(found, expected) << "round " << round;
        }
        // A map built afresh shares nothing: the walk compares every entry, and gives up when
        // its budget is spent.
        Map fresh;
        for (const auto& [k, v] : old) fresh = std::move(fresh).insert(k, v);
        Model found;
        ASSERT_TRUE(
            m.forEachDifference(fresh, 1u << 20, sameString,
                                [&](int k, const std::string* here, const std::string* there) {
                                    found[k] = (here ? *here : "-") + "|" + (there ? *there : "-");
                                }));
        ASSERT_EQ(found, expected) << "round " << round;
        // With more than 20 entries a budget of 3 cannot cover the walk, so it must stop and
        // return false.
        if (model.size() > 20) {
            EXPECT_FALSE(m.forEachDifference(fresh, 3, sameString,
                                             [](int, const std::string*, const std::string*) {}));
        }
    }
}
