/*
 * Builds, compares, destroys and prints terms, using explicit work lists on the heap where
 * recursion would follow the depth of a term. The constructor stores a hash built from the hashes
 * of the sub-terms, and equality uses it to reject most unequal pairs early. For printing,
 * showTermPrec pops pieces from a list while expand replaces a term by its texts and sub-terms,
 * with a context number deciding on brackets.
 */
#include "Functional/Language.h"

#include <initializer_list>
#include <iterator>

namespace Functional::Language {

namespace {

std::size_t mix(std::size_t seed, std::size_t value) {
    // The shifts of the seed make the result depend on order, so that swapping function and
    // argument of an Appl normally changes the hash.
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

FuncLang::FuncLang(Tag tag, std::vector<std::string> names, std::vector<FuncLang> terms) {
    // The tag is the seed, so leaves without fields still differ: TT starts from 3 and FF from 4.
    // The hash must be finished before names and terms are moved into the node below.
    std::size_t h = static_cast<std::size_t>(tag);
    for (const std::string& n : names) h = mix(h, std::hash<std::string>{}(n));
    for (const FuncLang& t : terms) h = mix(h, t.hash());
    node_ = std::make_shared<Node>(Node{tag, std::move(names), std::move(terms), h});
}

FuncLang::~FuncLang() {
    // The sub-terms that only this term holds are taken apart one by one instead of by nested
    // destructor calls.
    std::vector<std::shared_ptr<Node>> last;
    // A moved-from term has no node, hence the null test. A count of 1 means that no other term
    // shares the node, so its children may be taken from it.
    if (node_ && node_.use_count() == 1) last.push_back(std::move(node_));
    while (!last.empty()) {
        std::shared_ptr<Node> n = std::move(last.back());
        last.pop_back();
        // Taking the handle out of t leaves it empty, so t's own destructor finds nothing to do
        // when n is released. A child still shared elsewhere stays in place and just loses one
        // owner.
        for (FuncLang& t : n->terms)
            if (t.node_ && t.node_.use_count() == 1) last.push_back(std::move(t.node_));
    }
}

bool operator==(const FuncLang& a, const FuncLang& b) {
    using Node = FuncLang::Node;
    // Raw pointers are enough here, because a and b keep their whole trees alive during the
    // comparison.
    std::vector<std::pair<const Node*, const Node*>> pending{{a.node_.get(), b.node_.get()}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // The same node on both sides is equal without a look inside, which makes shared sub-terms
        // cheap.
        if (x == y) continue;
        // Different hashes prove the terms unequal, but equal hashes prove nothing, so tag, names
        // and number of sub-terms are compared too. The equal sizes also keep the index in the
        // loop below valid for y.
        if (x->hash != y->hash || x->tag != y->tag || x->names != y->names ||
            x->terms.size() != y->terms.size())
            return false;
        // Pushed from the last to the first, so that the first pair of sub-terms is compared next.
        for (std::size_t i = x->terms.size(); i-- > 0;)
            pending.emplace_back(x->terms[i].node_.get(), y->terms[i].node_.get());
    }
    return true;
}

// The constructor checks no field counts. This function and those down to IterList fix the number
// and order of names and terms that expand and the other readers index by position.
FuncLang Var(std::string name) {
    return FuncLang(Tag::Var, {std::move(name)}, {});
}
FuncLang Abst(std::string bound, FuncLang body) {
    return FuncLang(Tag::Abst, {std::move(bound)}, {std::move(body)});
}
FuncLang Appl(FuncLang function, FuncLang argument) {
    return FuncLang(Tag::Appl, {}, {std::move(function), std::move(argument)});
}
FuncLang TT() {
    return FuncLang(Tag::TT, {}, {});
}
FuncLang FF() {
    return FuncLang(Tag::FF, {}, {});
}
FuncLang IterBool(FuncLang whenTrue, FuncLang whenFalse, FuncLang argument) {
    return FuncLang(Tag::IterBool, {},
                    {std::move(whenTrue), std::move(whenFalse), std::move(argument)});
}
FuncLang Zero() {
    return FuncLang(Tag::Zero, {}, {});
}
FuncLang Succ(FuncLang term) {
    return FuncLang(Tag::Succ, {}, {std::move(term)});
}
FuncLang IterNat(std::string bound, FuncLang step, FuncLang zeroCase, FuncLang argument) {
    return FuncLang(Tag::IterNat, {std::move(bound)},
                    {std::move(step), std::move(zeroCase), std::move(argument)});
}
FuncLang Nil() {
    return FuncLang(Tag::Nil, {}, {});
}
FuncLang Cons(FuncLang head, FuncLang tail) {
    return FuncLang(Tag::Cons, {}, {std::move(head), std::move(tail)});
}
FuncLang IterList(std::string head, std::string tail, FuncLang consCase, FuncLang nilCase,
                  FuncLang argument) {
    return FuncLang(Tag::IterList, {std::move(head), std::move(tail)},
                    {std::move(consCase), std::move(nilCase), std::move(argument)});
}

const FuncLang& eVar() {
    // Built on the first call and kept, so the returned reference stays valid and copies of it
    // share one node.
    static const FuncLang v = Var("");
    return v;
}

bool isIterator(const FuncLang& t) {
    return t.tag() == Tag::IterBool || t.tag() == Tag::IterNat || t.tag() == Tag::IterList;
}

const FuncLang& iteratorArgument(const FuncLang& t) {
    // Relies on each iterator storing its argument last. The caller must pass an iterator: a leaf
    // such as TT has no terms, and back() needs at least one.
    return t.terms().back();
}

std::string show(CallBy strategy) {
    switch (strategy) {
        case CallBy::Value:
            return "Value";
        case CallBy::Name:
            return "Name";
        case CallBy::Need:
            return "Need";
    }
    return "";
}

namespace {

// What is left to print: a text, or a term at a context precedence.
struct Piece {
    std::string text;
    int d = 0;
    // Null marks a text piece. Otherwise it points into the term being printed, which must outlive
    // the work list.
    const FuncLang* term = nullptr;
};

// The printer's rules for one term, as the pieces they write in order; sub-terms are printed
// later from the work list, so that deep terms need no deep recursion.
void expand(int d, const FuncLang& t, std::string& out, std::vector<Piece>& pieces) {
    auto text = [](std::string s) { return Piece{std::move(s)}; };
    auto at = [](int prec, const FuncLang& u) { return Piece{{}, prec, &u}; };
    // Pieces are pushed in reverse, so that the first comes off the work list first.
    auto write = [&](std::initializer_list<Piece> list) {
        for (auto it = std::rbegin(list); it != std::rend(list); ++it) pieces.push_back(*it);
    };
    // Context 9 means that a binder list is open and its closing bracket not yet written. For
    // [x,y]x, the outer Abst writes "[x", the inner one arrives here and adds ",y", and the
    // variable x then brings "]" and is printed at 0.
    if (d == 9) {
        // The rest of a binder list: more binders, or its end and the body.
        if (t.tag() == Tag::Abst)
            write({text("," + t.name()), at(9, t.term(0))});
        else
            write({text("]"), at(0, t)});
        return;
    }
    switch (t.tag()) {
        case Tag::Var:
            // Leaves may go straight to out, because all text before them has already left the
            // work list.
            out += t.name();
            return;
        case Tag::Abst:
            // Context 9 has returned above, so of the printer's own contexts 0 leaves the
            // abstraction bare and 11 brackets it, as in ([x]t) u.
            if (d > 7)
                write({text("([" + t.name()), at(9, t.term(0)), text(")")});
            else
                write({text("[" + t.name()), at(9, t.term(0))});
            return;
        case Tag::Appl:
            // Both sides are printed at 11, so a nested application is bracketed on either side:
            // (a b) c as well as a (b c).
            if (d > 10)
                write({text("("), at(11, t.term(0)), text(" "), at(11, t.term(1)), text(")")});
            else
                write({at(11, t.term(0)), text(" "), at(11, t.term(1))});
            return;
        case Tag::TT:
            out += "tt";
            return;
        case Tag::FF:
            out += "ff";
            return;
        case Tag::Zero:
            out += '0';
            return;
        case Tag::Nil:
            out += "nil";
            return;
        case Tag::IterBool:
            write({text("iterbool("), at(0, t.term(0)), text(","), at(0, t.term(1)), text(","),
                   at(0, t.term(2)), text(")")});
            return;
        case Tag::Succ:
            write({text("suc("), at(0, t.term(0)), text(")")});
            return;
        case Tag::IterNat:
            // The step prints as the abstraction over the bound name would.
            write({text("iternat([" + t.name(0)), at(9, t.term(0)), text(","), at(0, t.term(1)),
                   text(","), at(0, t.term(2)), text(")")});
            return;
        case Tag::Cons:
            write({text("cons("), at(0, t.term(0)), text(","), at(0, t.term(1)), text(")")});
            return;
        case Tag::IterList:
            // Both bound names are written here, and the case continues the list at 9: bound x and
            // y with case C give iterlist([x,y]C,N,t).
            write({text("iterlist([" + t.name(0) + "," + t.name(1)), at(9, t.term(0)), text(","),
                   at(0, t.term(1)), text(","), at(0, t.term(2)), text(")")});
            return;
    }
}

}  // namespace

void showTermPrec(int d, const FuncLang& t, std::string& out) {
    std::vector<Piece> pieces{Piece{{}, d, &t}};
    while (!pieces.empty()) {
        // Moved out and popped before use, since expand pushes onto the same vector and may
        // reallocate it.
        Piece p = std::move(pieces.back());
        pieces.pop_back();
        if (p.term)
            expand(p.d, *p.term, out, pieces);
        else
            out += p.text;
    }
}

std::string showTerm(const FuncLang& t) {
    std::string out;
    showTermPrec(0, t, out);
    return out;
}

const std::vector<std::pair<std::string, FuncLang>>& listLangConstructors() {
    static const std::vector<std::pair<std::string, FuncLang>> examples = {
        {"Abstraction", Abst("x", Var("t"))},
        {"Application", Appl(Var("t"), Var("u"))},
        {"True", TT()},
        {"False", FF()},
        {"If then else", IterBool(Var("V"), Var("F"), Var("b"))},
        {"0", Zero()},
        {"successor", Succ(Var("t"))},
        {"Nat iterator", IterNat("x", Var("S"), Var("Z"), Var("t"))},
        {"[]", Nil()},
        {":", Cons(Var("H"), Var("T"))},
        {"List iterator", IterList("x", "y", Var("C"), Var("N"), Var("t"))},
    };
    return examples;
}

}  // namespace Functional::Language
