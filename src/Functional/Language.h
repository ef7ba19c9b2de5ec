// The terms of the small functional language that the term compiler turns into interaction
// systems (lambda calculus with booleans, naturals, lists and their iterators), the evaluation
// strategies, structural equality, the printer of the concrete syntax, and the dialog's examples.
// Terms are immutable trees whose unchanged sub-terms are shared.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Functional::Language {

// In constructor order; the order of the fold functions and of the parser's rules.
enum class Tag { Var, Abst, Appl, TT, FF, IterBool, Zero, Succ, IterNat, Nil, Cons, IterList };

// A term: a tag with the constructor's names and sub-terms in field order. Copying is O(1).
//   Var x | Abst x b | Appl f a | TT | FF | IterBool t f b | Zero | Succ t | IterNat x s z n
//   | Nil | Cons h t | IterList x y c n l
// Nothing on terms recurses on the stack (destruction and equality included), so that terms as
// deep as the parser reads are safe everywhere.
class FuncLang {
  public:
    FuncLang(Tag tag, std::vector<std::string> names, std::vector<FuncLang> terms);
    FuncLang(const FuncLang&) = default;
    FuncLang(FuncLang&&) noexcept = default;
    FuncLang& operator=(FuncLang other) noexcept {
        node_.swap(other.node_);
        return *this;
    }
    // O(size of what only this term holds), without recursion.
    ~FuncLang();

    Tag tag() const { return node_->tag; }
    // The i-th name field (bound names, the variable's name) and the i-th term field.
    const std::string& name(std::size_t i = 0) const { return node_->names.at(i); }
    const FuncLang& term(std::size_t i) const { return node_->terms.at(i); }
    const std::vector<std::string>& names() const { return node_->names; }
    const std::vector<FuncLang>& terms() const { return node_->terms; }
    // A hash of the structure: equal terms have equal hashes. O(1).
    std::size_t hash() const { return node_->hash; }
    // The same for every copy of this term and different from any other term alive; O(1).
    const void* identity() const { return node_.get(); }

    // Structural: same constructor and equal fields, in field order. O(size); O(1) for shared
    // sub-terms and for most unequal terms.
    friend bool operator==(const FuncLang& a, const FuncLang& b);

  private:
    struct Node {
        Tag tag;
        std::vector<std::string> names;
        std::vector<FuncLang> terms;
        std::size_t hash;
    };
    std::shared_ptr<Node> node_;  // never changed once built, but taken apart when last held
};

// The construction operations, fields in constructor order.
FuncLang Var(std::string name);
FuncLang Abst(std::string bound, FuncLang body);
FuncLang Appl(FuncLang function, FuncLang argument);
FuncLang TT();
FuncLang FF();
FuncLang IterBool(FuncLang whenTrue, FuncLang whenFalse, FuncLang argument);
FuncLang Zero();
FuncLang Succ(FuncLang term);
FuncLang IterNat(std::string bound, FuncLang step, FuncLang zeroCase, FuncLang argument);
FuncLang Nil();
FuncLang Cons(FuncLang head, FuncLang tail);
FuncLang IterList(std::string head, std::string tail, FuncLang consCase, FuncLang nilCase,
                  FuncLang argument);

// The variable with the empty name: the argument of an iterator skeleton.
const FuncLang& eVar();

bool isIterator(const FuncLang& t);
// The argument field of an iterator (its last term).
const FuncLang& iteratorArgument(const FuncLang& t);

enum class CallBy { Value, Name, Need };
// "Value", "Name", "Need".
std::string show(CallBy strategy);

// The printed form at context precedence 0.
std::string showTerm(const FuncLang& t);
// Appends the printed form of t for a context of precedence d (the printer uses 0, 9 and 11).
void showTermPrec(int d, const FuncLang& t, std::string& out);

// The dialog's insert buttons: (label, example term), in button order.
const std::vector<std::pair<std::string, FuncLang>>& listLangConstructors();

}  // namespace Functional::Language
