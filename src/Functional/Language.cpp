#include "Functional/Language.h"

namespace Functional::Language {

FuncLang::FuncLang(Tag tag, std::vector<std::string> names, std::vector<FuncLang> terms)
    : node_(std::make_shared<const Node>(Node{tag, std::move(names), std::move(terms)})) {}

bool operator==(const FuncLang& a, const FuncLang& b) {
    if (a.node_ == b.node_) return true;
    return a.node_->tag == b.node_->tag && a.node_->names == b.node_->names &&
           a.node_->terms == b.node_->terms;
}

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
    static const FuncLang v = Var("");
    return v;
}

bool isIterator(const FuncLang& t) {
    return t.tag() == Tag::IterBool || t.tag() == Tag::IterNat || t.tag() == Tag::IterList;
}

const FuncLang& iteratorArgument(const FuncLang& t) {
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

void keyword(const char* word, const std::vector<FuncLang>& fields, std::string& out) {
    out += word;
    out += '(';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        showTermPrec(0, fields[i], out);
    }
    out += ')';
}

}  // namespace

void showTermPrec(int d, const FuncLang& t, std::string& out) {
    if (d == 9) {
        // The rest of a binder list: more binders, or its end and the body.
        if (t.tag() == Tag::Abst) {
            out += ',';
            out += t.name();
            showTermPrec(9, t.term(0), out);
        } else {
            out += ']';
            showTermPrec(0, t, out);
        }
        return;
    }
    switch (t.tag()) {
        case Tag::Var:
            out += t.name();
            return;
        case Tag::Abst:
            if (d > 7) out += '(';
            out += '[';
            out += t.name();
            showTermPrec(9, t.term(0), out);
            if (d > 7) out += ')';
            return;
        case Tag::Appl:
            if (d > 10) out += '(';
            showTermPrec(11, t.term(0), out);
            out += ' ';
            showTermPrec(11, t.term(1), out);
            if (d > 10) out += ')';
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
            keyword("iterbool", t.terms(), out);
            return;
        case Tag::Succ:
            keyword("suc", t.terms(), out);
            return;
        case Tag::IterNat:
            keyword("iternat", {Abst(t.name(0), t.term(0)), t.term(1), t.term(2)}, out);
            return;
        case Tag::Cons:
            keyword("cons", t.terms(), out);
            return;
        case Tag::IterList:
            keyword("iterlist", {Abst(t.name(0), Abst(t.name(1), t.term(0))), t.term(1), t.term(2)},
                    out);
            return;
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
