// Terms compiled as the term dialog compiles them (parse, the closed-term check, the default
// iterator names, the committed template of the strategy, the compiler) and reduced as Reduce
// with many steps does: each reaches its full value, read at the interface agent, under both
// templates and both automatic strategies.
#include <gtest/gtest.h>

#include <variant>

#include "CommonIO.h"
#include "DocumentFile.h"
#include "Functional/CompileChoices.h"
#include "Functional/Compiler.h"
#include "Functional/Parser.h"
#include "INChecks.h"
#include "INReduction.h"
#include "InfoKind.h"
#include "NestedText.h"
#include "TokenPassingTemplate.h"

namespace {

using namespace Functional::Language;

const Document::Document& templateFile(CallBy strategy) {
    static const auto read = [](CallBy s) {
        DocumentFile::Read r =
            DocumentFile::fromString(CommonIO::strictReadFile(Functional::UI::templateFileName(s)));
        if (!r.ok()) throw std::runtime_error(r.error);
        return *r.document;
    };
    static const Document::Document byName = read(CallBy::Name);
    static const Document::Document byValue = read(CallBy::Value);
    return strategy == CallBy::Name ? byName : byValue;
}

Document::Document compiledAsTheDialogDoes(const std::string& text, CallBy strategy) {
    const auto parsed = Functional::Parser::parse(text);
    if (const auto* message = std::get_if<std::string>(&parsed))
        throw std::runtime_error(text + ": " + *message);
    const FuncLang& term = std::get<FuncLang>(parsed);
    if (!freeVars(term).empty()) throw std::runtime_error(text + " is not closed");
    const IterNames names = giveNames(listIteratorSymbols(term));
    const InfoKind::Infos infos = InfoKind::programInfos();
    return Functional::Compiler::compile(infos.globalInfo, infos.blankNode, infos.blankEdge,
                                         strategy, term, names, templateFile(strategy));
}

// The value at the interface agent in the syntax of terms ("suc(0)", "cons(tt,nil)", "lambda"
// for an abstraction); a part that is not a value at its principal port reads as "?" with the
// symbol and port found there. Iterative, for deep values.
std::string valueAtInterface(const Document::Document& doc) {
    const Network::Network& net = doc.docNetwork;
    int interface = 0;
    for (auto [n, node] : net.nodes())
        if (node.nodeShape == "interface") interface = n;
    // Either text to write or a port whose far end is to be read.
    using Item = std::variant<std::string, Network::FullPort>;
    std::vector<Item> work{Network::FullPort{interface, "interface"}};
    std::string out;
    while (!work.empty()) {
        Item item = std::move(work.back());
        work.pop_back();
        if (auto* s = std::get_if<std::string>(&item)) {
            out += *s;
            continue;
        }
        const auto& [node, port] = std::get<Network::FullPort>(item);
        const auto far = Network::otherExtremeOfEdgeConnectedOnPort(net, node, port);
        if (!far) {
            out += "?";
            continue;
        }
        const std::string symbol = Network::getNodeShape(net, far->first);
        const int m = far->first;
        if (far->second != "res") {
            out += "?" + symbol + "." + far->second;
        } else if (symbol == "True" || symbol == "False" || symbol == "Zero" || symbol == "Nil") {
            out += symbol == "True"    ? "tt"
                   : symbol == "False" ? "ff"
                   : symbol == "Zero"  ? "0"
                                       : "nil";
        } else if (symbol == "lambda") {
            out += "lambda";
        } else if (symbol == "Succ") {
            out += "suc(";
            work.push_back(std::string(")"));
            work.push_back(Network::FullPort{m, "arg"});
        } else if (symbol == "Cons") {
            out += "cons(";
            work.push_back(std::string(")"));
            work.push_back(Network::FullPort{m, "tail"});
            work.push_back(std::string(","));
            work.push_back(Network::FullPort{m, "head"});
        } else {
            out += "?" + symbol + ".res";
        }
    }
    return out;
}

constexpr long long kLimit = 200000;

struct Outcome {
    std::string value;
    long long steps = 0;
    std::optional<INReduction::Dialog> dialog;
};

Outcome reduced(const std::string& text, CallBy strategy, const std::string& reduction,
                long long limit = kLimit) {
    const auto run =
        INReduction::runReduction(reduction, true, compiledAsTheDialogDoes(text, strategy), limit);
    return {valueAtInterface(run.document), run.steps, run.dialog};
}

struct Case {
    std::string term;
    std::string value;
};

// Every case under both templates and both strategies; the run must end by itself, at the
// value.
void expectValues(const std::vector<Case>& cases) {
    for (CallBy strategy : {CallBy::Name, CallBy::Value})
        for (const char* reduction : {"Random", "WRINF"})
            for (const Case& c : cases) {
                SCOPED_TRACE(c.term + " by " + show(strategy) + " with " + reduction);
                const Outcome o = reduced(c.term, strategy, reduction);
                EXPECT_LT(o.steps, kLimit);
                EXPECT_EQ(o.value, c.value);
                ASSERT_TRUE(o.dialog.has_value());
                EXPECT_EQ(o.dialog->kind, INReduction::DialogKind::Information)
                    << o.dialog->title << ": " << o.dialog->message;
            }
}

TEST(FunctionalValues, TheTermsOfTheFaultReports) {
    expectValues({
        {"([x]x) tt", "tt"},
        {"iternat([x]suc(x),suc(0),suc(0))", "suc(suc(0))"},
        {"(([m,n]iternat([x]suc(x),m,n)) suc(0)) suc(0)", "suc(suc(0))"},
        {"([f]cons(f tt,cons(f ff,nil))) ([x]cons(x,cons(x,nil)))",
         "cons(cons(tt,cons(tt,nil)),cons(cons(ff,cons(ff,nil)),nil))"},
        {"iternat([x]iternat([y]suc(y),x,x),suc(0),suc(suc(0)))", "suc(suc(suc(suc(0))))"},
        {"([f]cons(f tt,f ff)) ([x]cons(x,x))", "cons(cons(tt,tt),cons(ff,ff))"},
        {"((([f,x](f (f x))) ([f,x](f (f x)))) ([n]suc(n))) 0", "suc(suc(suc(suc(0))))"},
        {"([f](f (f tt))) ([x]((([p,q]p) x) x))", "tt"},
        {"iterlist([h,t]iterbool(suc(t),t,h),0,cons(tt,cons(ff,cons(tt,nil))))", "suc(suc(0))"},
        {"([f]cons(f tt,cons(f ff,nil))) ([b]iterbool(ff,tt,b))", "cons(ff,cons(tt,nil))"},
        {"([x]tt) iterbool(tt,ff,tt)", "tt"},
    });
}

TEST(FunctionalValues, EveryConstructAndIterator) {
    expectValues({
        {"tt", "tt"},
        {"ff", "ff"},
        {"0", "0"},
        {"nil", "nil"},
        {"[x]x", "lambda"},
        {"suc(suc(0))", "suc(suc(0))"},
        {"cons(tt,cons(0,nil))", "cons(tt,cons(0,nil))"},
        // Fields that are not values yet are evaluated in place.
        {"suc(([x]x) 0)", "suc(0)"},
        {"cons(([x]x) tt,([y]y) nil)", "cons(tt,nil)"},
        {"cons(suc(([x]x) 0),cons(iterbool(ff,tt,tt),nil))", "cons(suc(0),cons(ff,nil))"},
        {"([x]x) ([y]y)", "lambda"},
        {"(([x,y]x) tt) ff", "tt"},
        {"(([x,y]y) tt) ff", "ff"},
        {"([f](f tt)) ([x]x)", "tt"},
        {"iterbool([x]x,[x]ff,tt) tt", "tt"},
        {"iterbool(ff,tt,tt)", "ff"},
        {"iterbool(ff,tt,ff)", "tt"},
        {"iterbool(0,suc(0),([x]x) ff)", "suc(0)"},
        {"([x]iterbool(x,ff,x)) tt", "tt"},
        {"(([a,b]iterbool(a,b,ff)) 0) suc(0)", "suc(0)"},
        {"iternat([x]suc(x),tt,0)", "tt"},
        {"iternat([x]ff,tt,suc(suc(0)))", "ff"},
        {"iternat([x]suc(x),suc(suc(0)),suc(0))", "suc(suc(suc(0)))"},
        {"iternat([x]iternat([y]suc(y),x,suc(suc(0))),0,suc(suc(0)))", "suc(suc(suc(suc(0))))"},
        {"([k]iternat([x]cons(k,x),nil,suc(suc(0)))) tt", "cons(tt,cons(tt,nil))"},
        {"([k]iternat([x]x,k,suc(suc(0)))) ff", "ff"},
        {"iternat([x]iterbool(ff,tt,x),tt,suc(suc(suc(0))))", "ff"},
        {"iterlist([h,t]suc(t),0,cons(tt,cons(ff,nil)))", "suc(suc(0))"},
        {"iterlist([h,t]cons(iterbool(ff,tt,h),t),nil,cons(tt,cons(ff,nil)))",
         "cons(ff,cons(tt,nil))"},
        {"iterlist([h,t]h,ff,cons(tt,cons(ff,nil)))", "tt"},
        {"iterlist([h,t]t,tt,cons(ff,nil))", "tt"},
        {"iterlist([h,t]h,ff,nil)", "ff"},
        {"([z]iterlist([h,t]cons(z,t),cons(z,nil),cons(tt,nil))) 0", "cons(0,cons(0,nil))"},
        {"(([f,x](f (f x))) ([n]suc(n))) 0", "suc(suc(0))"},
    });
}

TEST(FunctionalValues, SharingAndErasureOfEveryKind) {
    expectValues({
        // A value, a computation, an iterator and a list used several times.
        {"([x]cons(x,cons(x,cons(x,nil)))) suc(0)", "cons(suc(0),cons(suc(0),cons(suc(0),nil)))"},
        {"([x]cons(x,cons(x,nil))) (([y]y) tt)", "cons(tt,cons(tt,nil))"},
        {"([x]cons(x,cons(x,nil))) iterbool(0,suc(0),ff)", "cons(suc(0),cons(suc(0),nil))"},
        {"([l]iterlist([h,t]suc(t),0,cons(l,cons(l,nil)))) cons(tt,nil)", "suc(suc(0))"},
        // Shared abstractions: one whose body holds an abstraction, one whose body uses a
        // variable from outside, one applied to itself, one holding an iterator.
        {"([f]cons((f tt) ff,cons((f ff) tt,nil))) ([x,y]x)", "cons(tt,cons(ff,nil))"},
        {"([y](([f]cons(f tt,cons(f ff,nil))) ([x]cons(y,x)))) 0",
         "cons(cons(0,tt),cons(cons(0,ff),nil))"},
        {"(([f](f f)) ([x]x)) tt", "tt"},
        {"([f]cons(f suc(0),cons(f 0,nil))) ([n]iternat([x]suc(suc(x)),0,n))",
         "cons(suc(suc(0)),cons(0,nil))"},
        // Discarded values, abstractions, computations, iterators, lists and shared parts.
        {"([x]ff) tt", "ff"},
        {"([x]ff) ([y]y)", "ff"},
        {"([x]ff) (([y]y) tt)", "ff"},
        {"([x]0) cons(tt,suc(0))", "0"},
        {"([x]ff) ([y]cons(y,y))", "ff"},
        {"([f]cons(f tt,cons(f ff,nil))) ([x]0)", "cons(0,cons(0,nil))"},
        {"([f]cons(f tt,([g]nil) f)) ([x]cons(x,x))", "cons(cons(tt,tt),nil)"},
        {"([x]nil) ([f]iterbool(ff,tt,f tt))", "nil"},
    });
}

// Call by name never evaluates the discarded argument; call by value evaluates it for ever,
// until Stop (here: a step limit).
TEST(FunctionalValues, ADiscardedEndlessArgument) {
    const std::string omega = "([x]tt) (([x](x x)) ([x](x x)))";
    for (const char* reduction : {"Random", "WRINF"}) {
        SCOPED_TRACE(reduction);
        const Outcome byName = reduced(omega, CallBy::Name, reduction);
        EXPECT_EQ(byName.value, "tt");
        EXPECT_LT(byName.steps, kLimit);
        const Outcome byValue = reduced(omega, CallBy::Value, reduction, 3000);
        EXPECT_EQ(byValue.steps, 3000);
        EXPECT_FALSE(byValue.dialog.has_value());
    }
}

TEST(FunctionalTemplates, BothAreValidSystemsOfTheirSize) {
    for (CallBy strategy : {CallBy::Name, CallBy::Value}) {
        SCOPED_TRACE(show(strategy));
        const Document::Document& doc = templateFile(strategy);
        EXPECT_EQ(INChecks::validINSystem(doc), INChecks::ErrorMap{});
        EXPECT_EQ(INChecks::checkManagementAgents(doc), INChecks::ErrorMap{});
        EXPECT_EQ(doc.docRules.size(), strategy == CallBy::Name ? 59u : 66u);
        EXPECT_EQ(doc.docPalette.symbols().size(), strategy == CallBy::Name ? 17u : 18u);
        // A compiled system with iterators is as valid.
        const Document::Document compiled = compiledAsTheDialogDoes(
            "([f]cons(f tt,nil)) ([b]iterlist([h,t]iterbool(suc(t),t,h),iternat([x]x,0,0),nil))",
            strategy);
        EXPECT_EQ(INChecks::validINSystem(compiled), INChecks::ErrorMap{});
    }
}

// The committed template files are these documents as the document writer writes them; with
// RAVELLES_WRITE_TEMPLATES set the test writes them first.
TEST(FunctionalTemplates, CommittedFilesAreTheDocumentsAndReadBack) {
    for (CallBy strategy : {CallBy::Name, CallBy::Value}) {
        const Document::Document doc = tokenPassing::templateDocument(strategy);
        const auto written = DocumentFile::toString(doc);
        ASSERT_TRUE(written.ok()) << written.refusal;
        const std::string file = Functional::UI::templateFileName(strategy);
        if (std::getenv("RAVELLES_WRITE_TEMPLATES")) {
            ASSERT_EQ(CommonIO::safeWrite(file, *written.text), std::nullopt) << file;
        }
        const std::string text = CommonIO::strictReadFile(file);
        EXPECT_EQ(text, *written.text) << file;
        const auto read = DocumentFile::fromString(text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(*read.document, doc);
    }
}

}  // namespace

namespace {

using nestedText::nested;

// A step under the sanitizers costs some forty times more: there the depth is a tenth, enough
// for what they look for (the parser's tests keep the full depth).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDeepest = Functional::Parser::kMaxNesting / 10;
#else
constexpr int kDeepest = Functional::Parser::kMaxNesting;
#endif

// Under "WRINF" every step walks from the interface down the chain of continuations, so the run
// takes time quadratic in the depth; it is shown at a tenth of the depth.
TEST(FunctionalValues, TermsAsDeepAsTheParserReads) {
    for (const auto& [reduction, depth] :
         {std::pair{"Random", kDeepest}, std::pair{"WRINF", kDeepest / 10}}) {
        const std::string numeral = nested("suc(", "0", ")", depth);
        const std::string list = nested("cons(tt,", "nil", ")", depth);
        for (CallBy strategy : {CallBy::Name, CallBy::Value})
            for (const std::string* text : {&numeral, &list}) {
                SCOPED_TRACE(text->substr(0, 8) + " by " + show(strategy) + " with " + reduction);
                const Outcome o = reduced(*text, strategy, reduction);
                EXPECT_EQ(o.value, *text);
                EXPECT_LT(o.steps, kLimit);
            }
    }
}

}  // namespace
