/*
 * Drives a persistent ordered map kept as an AVL tree, and a set, through plain and moved edits
 * and compares the map with std::map. Plain edits must leave the old version readable, so some
 * runs store versions with their models and compare them after all edits. Other tests look at the
 * cost and form of the tree: copies counted through a static counter, the root shared after an
 * edit that changes nothing, and the height.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "PMap.h"

namespace {

using IntMap = PMap<int, std::string>;

std::vector<std::pair<int, std::string>> entries(const IntMap& m) {
    std::vector<std::pair<int, std::string>> out;
    for (auto [k, v] : m) out.emplace_back(k, v);
    return out;
}

std::vector<std::pair<int, std::string>> entries(const std::map<int, std::string>& m) {
    return {m.begin(), m.end()};
}

// A value that counts its copies, to see which edits copy paths and which work in place.
struct Counted {
    // Moves do not count. Tests reset it after building a map, so it holds the copies made by the
    // edits under test.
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

TEST(PMap, EmptyMap) {
    IntMap m;
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.find(1), nullptr);
    EXPECT_EQ(m.minKey(), nullptr);
    EXPECT_EQ(m.maxKey(), nullptr);
    EXPECT_EQ(m.begin(), m.end());
    EXPECT_EQ(m.erase(3).size(), 0u);
}

TEST(PMap, RandomEditsAgreeWithStdMapAndOldVersionsStay) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> key(-200, 200), op(0, 3);
    IntMap m;
    std::map<int, std::string> model;
    std::vector<std::pair<IntMap, std::map<int, std::string>>> versions;
    for (int step = 0; step < 5000; ++step) {
        const int k = key(rng);
        switch (op(rng)) {
            case 0:
            case 1:
                m = m.insert(k, std::to_string(step));
                model[k] = std::to_string(step);
                break;
            case 2:
                m = m.erase(k);
                model.erase(k);
                break;
            default:
                // A moved edit may work in place only on nodes that no stored version shares; the
                // comparison of old versions at the end would reveal a breach.
                m = std::move(m).insert(k, "moved" + std::to_string(step));
                model[k] = "moved" + std::to_string(step);
                break;
        }
        if (step % 97 == 0) versions.emplace_back(m, model);
        ASSERT_EQ(m.size(), model.size());
    }
    EXPECT_EQ(entries(m), entries(model));
    for (const auto& [old, oldModel] : versions) EXPECT_EQ(entries(old), entries(oldModel));
}

TEST(PMap, MovedEditsAgreeWithStdMap) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> key(0, 500), op(0, 2);
    IntMap m;
    std::map<int, std::string> model;
    for (int step = 0; step < 5000; ++step) {
        const int k = key(rng);
        // Two inserts for each erase keep about two thirds of the 501 keys present, so minKey and
        // maxKey can be dereferenced at the end.
        if (op(rng) == 0) {
            m = std::move(m).erase(k);
            model.erase(k);
        } else {
            m = std::move(m).insert(k, std::to_string(k));
            model[k] = std::to_string(k);
        }
    }
    EXPECT_EQ(entries(m), entries(model));
    EXPECT_EQ(*m.minKey(), model.begin()->first);
    EXPECT_EQ(*m.maxKey(), model.rbegin()->first);
}

TEST(PMap, StaysBalanced) {
    IntMap m;
    // Ascending keys would turn a tree without rotations into a chain of 100000 nodes.
    // log2(100002) is about 16.6, which puts the AVL bound near 24.1.
    for (int i = 0; i < 100000; ++i) m = std::move(m).insert(i, "");
    // An AVL tree of n nodes is at most 1.45 log2(n + 2) high.
    EXPECT_LE(m.height(), 25);
    for (int i = 0; i < 100000; i += 2) m = std::move(m).erase(i);
    EXPECT_EQ(m.size(), 50000u);
    // For 50000 keys the same bound is about 22.6.
    EXPECT_LE(m.height(), 24);
}

// Edits in place and edits of shared trees, mixed, keep every version a correct AVL tree: the
// heights an edit mends upwards stop where they no longer change, which must never skip a level.
TEST(PMap, MixedEditsKeepEveryVersionBalanced) {
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> key(0, 3000), op(0, 3);
    IntMap m;
    std::map<int, std::string> model;
    std::vector<std::pair<IntMap, std::map<int, std::string>>> versions;
    // Plain and moved edits come in random order, so a moved one can meet nodes owned by m alone
    // next to nodes held by stored versions.
    for (int step = 0; step < 20000; ++step) {
        const int k = key(rng);
        switch (op(rng)) {
            case 0:
                m = m.erase(k);
                model.erase(k);
                break;
            case 1:
                m = std::move(m).erase(k);
                model.erase(k);
                break;
            case 2:
                m = m.insert(k, "s");
                model[k] = "s";
                break;
            default:
                m = std::move(m).insert(k, "m");
                model[k] = "m";
                break;
        }
        if (step % 500 == 0) versions.emplace_back(m, model);
    }
    EXPECT_TRUE(m.isBalanced());
    EXPECT_EQ(entries(m), entries(model));
    for (const auto& [old, oldModel] : versions) {
        EXPECT_TRUE(old.isBalanced());
        EXPECT_EQ(entries(old), entries(oldModel));
    }
}

TEST(PMap, SharedEditCopiesOnlyThePath) {
    PMap<int, Counted> m;
    for (int i = 0; i < 1024; ++i) m = std::move(m).insert(i, Counted(i));
    Counted::copies = 0;
    PMap<int, Counted> edited = m.insert(500, Counted(-1));
    // The path to key 500 is no longer than the height, and at most one value is copied for each
    // of its nodes. More than 0 copies shows that the edit did not simply write into m's nodes.
    EXPECT_LE(Counted::copies, m.height());
    EXPECT_GT(Counted::copies, 0);
    EXPECT_EQ(m.find(500)->v, 500);
    EXPECT_EQ(edited.find(500)->v, -1);
}

TEST(PMap, UniqueEditWorksInPlace) {
    PMap<int, Counted> m;
    for (int i = 0; i < 1024; ++i) m = std::move(m).insert(i, Counted(i));
    Counted::copies = 0;
    // m is the sole owner and each key is present, so values are replaced by moving; a single copy
    // would mean a node was taken for shared.
    for (int i = 0; i < 1024; ++i) m = std::move(m).insert(i, Counted(-i));
    EXPECT_EQ(Counted::copies, 0);
    EXPECT_EQ(m.find(7)->v, -7);
}

TEST(PMap, TransientChainCopiesEachPathOnce) {
    PMap<int, Counted> m;
    for (int i = 0; i < 1024; ++i) m = std::move(m).insert(i, Counted(i));
    const PMap<int, Counted> old = m;
    Counted::copies = 0;
    PMap<int, Counted> t = old;
    // The first round copies the path because old holds it; the other four find it owned by t.
    // Copying in each round could cost up to five times as much.
    for (int round = 0; round < 5; ++round) t = std::move(t).insert(3, Counted(round));
    EXPECT_LE(Counted::copies, old.height());
    EXPECT_EQ(old.find(3)->v, 3);
    EXPECT_EQ(t.find(3)->v, 4);
}

TEST(PMap, EraseOfMissingKeySharesEverything) {
    IntMap m{{1, "a"}, {2, "b"}};
    EXPECT_TRUE(m.erase(5).sharesRootWith(m));
    IntMap copy = m;
    EXPECT_TRUE(std::move(copy).erase(5).sharesRootWith(m));
    // update does not insert: an absent key leaves the root as it is.
    EXPECT_TRUE(m.update(5, [](const std::string& s) { return s + "!"; }).sharesRootWith(m));
}

TEST(PMap, UpdateAppliesFunction) {
    IntMap m{{1, "a"}};
    IntMap u = m.update(1, [](const std::string& s) { return s + "!"; });
    EXPECT_EQ(*u.find(1), "a!");
    EXPECT_EQ(*m.find(1), "a");
}

TEST(PMap, LowerBoundFindsFirstNotLess) {
    IntMap m{{10, "a"}, {20, "b"}, {30, "c"}};
    std::vector<int> after15;
    // 15 lies between two keys, so the walk starts at 20. Below, an equal key is itself the bound,
    // and 31 is past the last key and gives end().
    for (auto it = m.lowerBound(15); it != m.end(); ++it) after15.push_back(it.key());
    EXPECT_EQ(after15, (std::vector<int>{20, 30}));
    EXPECT_EQ(m.lowerBound(20).key(), 20);
    EXPECT_EQ(m.lowerBound(31), m.end());
    EXPECT_EQ(m.lowerBound(-5).key(), 10);
}

TEST(PMap, EqualityIgnoresTreeShape) {
    IntMap a, b;
    for (int i = 0; i < 100; ++i) a = a.insert(i, std::to_string(i));
    // The reverse order leads to other rotations, so equality has to compare entries in key order.
    for (int i = 99; i >= 0; --i) b = b.insert(i, std::to_string(i));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, b.insert(3, "x"));
    EXPECT_NE(a, b.erase(3));
}

TEST(PSet, TuplesGiveRangeQueries) {
    using Entry = std::tuple<int, std::string, int>;
    PSet<Entry> s{{1, "p", 5}, {1, "p", 3}, {1, "q", 4}, {2, "p", 1}};
    std::vector<int> onPort;
    // Tuples order by their first, then second, then third part, so INT32_MIN in the last place
    // gives a bound not above any {1, "p", n}. The walk yields 3 and 5 and stops at {1, "q", 4}.
    for (auto it = s.lowerBound({1, "p", INT32_MIN});
         it != s.end() && std::get<0>(*it) == 1 && std::get<1>(*it) == "p"; ++it)
        onPort.push_back(std::get<2>(*it));
    EXPECT_EQ(onPort, (std::vector<int>{3, 5}));
    EXPECT_TRUE(s.erase({1, "p", 3}).contains({1, "p", 5}));
    EXPECT_FALSE(s.erase({1, "p", 3}).contains({1, "p", 3}));
    EXPECT_TRUE(s.contains({1, "p", 3}));
}
