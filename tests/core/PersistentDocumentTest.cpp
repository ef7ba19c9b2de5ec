/*
 * Drives the store of the current document through edits, undo, redo, saving and closing, and
 * watches what it tells the window and asks of the user. A store starts as a dummy and must be
 * initialised with a record of hooks before use; here the hooks write into a Window, which also
 * holds the prepared answers of the dialogs and of the disk. A typical test sets the answers,
 * calls the store, and then compares the Window, the record and the current document. Documents
 * are told apart mostly by their node count, and by full comparison where the count is not enough.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "PersistentDocument.h"

namespace {

namespace PDoc = PersistentDocument;
using Doc = Document::Document;

// The window as the hooks leave it, and what the store asked of the user and the disk.
struct Window {
    std::string undo, redo;  // "" when disabled, else the label
    bool undoEnabled = false, redoEnabled = false, saveEnabled = false;
    std::string title;
    // Counted in the undo hook alone, so one refresh of the window adds one, however many other
    // hooks run with it.
    int refreshes = 0;
    std::vector<std::string> asked;  // "changes" or "saveAs:<current>"
    // Holds successful writes only, each with its path and a copy of the document as it was at
    // that moment.
    std::vector<std::pair<std::string, Doc>> written;
    // No value stands for Cancel, false for Don't Save and true for Save. A fresh Window therefore
    // cancels both dialogs.
    std::optional<bool> changesAnswer;
    std::optional<std::string> saveAsAnswer;
    bool writeSucceeds = true;
};

// A document told apart by the number of nodes of its main net.
Doc doc(int nodes) {
    // addNodes returns a pair, and the net is its second part. The count is the identity: doc(2)
    // is recognised later because nodesOf gives 2.
    auto net = Network::addNodes("circle", Palette::empty(), nodes, Network::empty()).second;
    return Document::setNetwork(net, Document::empty());
}

int nodesOf(const Doc& d) {
    return static_cast<int>(Network::getNodeNrs(d.docNetwork).size());
}

// The hooks keep a reference to w, so the Window must outlive the store. The tests ensure this by
// declaring the Window first.
PDoc::PD record(Window& w, std::optional<int> limit = std::nullopt) {
    PDoc::PD r;
    r.document = doc(0);
    r.limit = limit;
    r.updateUndo = [&w](bool on, const std::string& m) {
        w.undoEnabled = on;
        w.undo = m;
        ++w.refreshes;
    };
    r.updateRedo = [&w](bool on, const std::string& m) {
        w.redoEnabled = on;
        w.redo = m;
    };
    r.updateSave = [&w](bool on) { w.saveEnabled = on; };
    r.updateTitleBar = [&w](const std::optional<std::string>& name, bool dirty) {
        w.title = name.value_or("untitled") + (dirty ? " (modified)" : "");
    };
    r.saveToDisk = [&w](const std::string& path, const Doc& d) {
        // A failed write leaves no trace in the list, so its size counts files really written.
        if (w.writeSucceeds) w.written.emplace_back(path, d);
        return w.writeSucceeds;
    };
    r.saveChangesDialog = [&w] {
        w.asked.push_back("changes");
        return w.changesAnswer;
    };
    r.saveAsDialog = [&w](const std::optional<std::string>& current) {
        // The name offered to the dialog is recorded too; a document without a name gives
        // "saveAs:" with nothing behind it.
        w.asked.push_back("saveAs:" + current.value_or(""));
        return w.saveAsAnswer;
    };
    return r;
}

// Gives a store that is ready for use, with an unnamed document of no nodes and no limit on undo
// unless one is passed.
PDoc::PersistentDocument store(Window& w, std::optional<int> limit = std::nullopt) {
    auto h = PDoc::dummy();
    PDoc::initialise(h, record(w, limit));
    return h;
}

bool dirty(const PDoc::PersistentDocument& h) {
    return PDoc::getRecord(h).dirty;
}

}  // namespace

TEST(PersistentDocument, UseBeforeInitialiseFails) {
    auto h = PDoc::dummy();
    try {
        PDoc::getDocument(h);
        // Reached only if the call above did not throw. Without it the test would pass silently in
        // that case.
        FAIL() << "no failure";
    } catch (const Common::RuntimeError& e) {
        EXPECT_STREQ(e.what(),
                     "PersistentDocument.empty: call initialise before using the persistent "
                     "document");
    }
    EXPECT_THROW(PDoc::undo(h), Common::RuntimeError);
    EXPECT_THROW(PDoc::setDocument("x", doc(1), h), Common::RuntimeError);
}

TEST(PersistentDocument, InitialiseRefreshesTheWindow) {
    Window w;
    auto h = store(w);
    // Initialising runs the hooks once, so the window is right before the first edit.
    EXPECT_EQ(w.refreshes, 1);
    EXPECT_FALSE(w.undoEnabled);
    EXPECT_FALSE(w.saveEnabled);
    EXPECT_EQ(w.title, "untitled");
    EXPECT_EQ(PDoc::getFileName(h), std::nullopt);
}

TEST(PersistentDocument, UndoRedoSequence) {
    Window w;
    auto h = store(w);
    PDoc::setDocument("add node", doc(1), h);
    // The function receives the current document, so 1 node becomes 2.
    PDoc::updateDocument(
        "add edge", [](const Doc& d) { return doc(nodesOf(d) + 1); }, h);
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 2);
    EXPECT_EQ(w.undo, "add edge");
    EXPECT_TRUE(w.undoEnabled && w.saveEnabled && !w.redoEnabled);
    EXPECT_EQ(w.title, "untitled (modified)");

    PDoc::undo(h);
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 1);
    // An undo shifts the labels: the step just undone becomes the redo label, and the step before
    // it becomes the undo label.
    EXPECT_EQ(w.undo, "add node");
    EXPECT_EQ(w.redo, "add edge");
    PDoc::undo(h);
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 0);
    // Going back to the starting state also brings back its unmodified flag, so the title loses
    // its mark without a save.
    EXPECT_FALSE(dirty(h));
    EXPECT_FALSE(w.undoEnabled);
    EXPECT_EQ(w.undo, "");
    EXPECT_EQ(w.title, "untitled");

    const int refreshes = w.refreshes;
    PDoc::undo(h);  // nothing to undo: no change, no hook
    EXPECT_EQ(w.refreshes, refreshes);

    PDoc::redo(h);
    PDoc::redo(h);
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 2);
    EXPECT_TRUE(dirty(h));
    EXPECT_EQ(w.undo, "add edge");
    EXPECT_FALSE(w.redoEnabled);
    const int after = w.refreshes;
    PDoc::redo(h);
    EXPECT_EQ(w.refreshes, after);

    PDoc::undo(h);
    // An edit after an undo discards the redo side. The history then holds "add node" and "move",
    // which makes two entries; "add edge" is gone for good.
    PDoc::setDocument("move", doc(5), h);
    EXPECT_TRUE(PDoc::getRecord(h).future.empty());
    EXPECT_FALSE(w.redoEnabled);
    EXPECT_EQ(PDoc::getRecord(h).history.size(), 2u);
}

// The store does not compare documents. Each setDocument adds an undo step and marks the document
// modified, even when nothing differs.
TEST(PersistentDocument, AnEqualDocumentStillCountsAsAChange) {
    Window w;
    auto h = store(w);
    PDoc::setDocument("nothing", PDoc::getDocument(h), h);
    EXPECT_TRUE(dirty(h));
    EXPECT_EQ(PDoc::getRecord(h).history.size(), 1u);
}

TEST(PersistentDocument, Limits) {
    struct Case {
        std::optional<int> limit;
        std::size_t undos;
    };
    // Three edits are made under each limit. Limit 2 allows two undos and ends at 3 - 2 = 1 node,
    // the oldest step being dropped. Zero and negative limits keep no history at all, and no limit
    // keeps all three steps.
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{-1, 0}, Case{std::nullopt, 3}}) {
        Window w;
        auto h = store(w, c.limit);
        for (int i = 1; i <= 3; ++i) PDoc::setDocument("step " + std::to_string(i), doc(i), h);
        std::size_t undos = 0;
        // The loop asks the history and not the document, because an undo with nothing left simply
        // does nothing and would not end it.
        while (!PDoc::getRecord(h).history.empty()) {
            PDoc::undo(h);
            ++undos;
        }
        EXPECT_EQ(undos, c.undos);
        EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 3 - static_cast<int>(c.undos));
        // Redo goes back over the same entries and never past the limit.
        while (!PDoc::getRecord(h).future.empty()) PDoc::redo(h);
        EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 3);
        EXPECT_EQ(PDoc::getRecord(h).history.size(), c.undos);
    }
}

// Each state in the history and the future carries its own modified flag, relative to the file. A
// save clears the flag of the current state and must set it on the others, since they now differ
// from what is on disk.
TEST(PersistentDocument, SaveMarksEveryOtherStateModified) {
    Window w;
    auto h = store(w);
    w.saveAsAnswer = "/tmp/a.Ravelles";
    PDoc::setDocument("one", doc(1), h);
    PDoc::setDocument("two", doc(2), h);
    // Stepping back before saving puts the saved state in the middle, with one state to undo to
    // and one to redo to, so both sides can be checked.
    PDoc::undo(h);
    EXPECT_TRUE(PDoc::save(h));
    EXPECT_EQ(w.asked, std::vector<std::string>{"saveAs:"});
    ASSERT_EQ(w.written.size(), 1u);
    EXPECT_EQ(w.written[0].first, "/tmp/a.Ravelles");
    EXPECT_EQ(nodesOf(w.written[0].second), 1);
    EXPECT_FALSE(dirty(h));
    EXPECT_EQ(w.title, "/tmp/a.Ravelles");
    EXPECT_FALSE(w.saveEnabled);

    PDoc::undo(h);  // the state before "one" was never saved
    EXPECT_TRUE(dirty(h));
    PDoc::redo(h);  // back to the saved state
    EXPECT_FALSE(dirty(h));
    PDoc::redo(h);  // "two" differs from the file
    EXPECT_TRUE(dirty(h));
    PDoc::undo(h);
    EXPECT_FALSE(dirty(h));

    // A second save uses the name without asking, modified or not.
    EXPECT_TRUE(PDoc::save(h));
    EXPECT_EQ(w.asked.size(), 1u);
    // The second write happens although the document is unmodified.
    EXPECT_EQ(w.written.size(), 2u);
}

TEST(PersistentDocument, FailedOrCancelledSavesChangeNothing) {
    Window w;
    auto h = store(w);
    PDoc::setDocument("one", doc(1), h);
    EXPECT_FALSE(PDoc::save(h));  // the dialog is cancelled
    EXPECT_EQ(PDoc::getFileName(h), std::nullopt);
    EXPECT_TRUE(dirty(h));

    // Now the dialog is answered but the disk refuses. The name must not be taken over before the
    // write has succeeded, or a later save would go to a file that was never written.
    w.saveAsAnswer = "/tmp/b";
    w.writeSucceeds = false;
    const int refreshes = w.refreshes;
    EXPECT_FALSE(PDoc::saveAs(h));
    EXPECT_EQ(PDoc::getFileName(h), std::nullopt);
    EXPECT_TRUE(dirty(h));
    EXPECT_EQ(w.refreshes, refreshes);
    // This entry is the untouched starting state. A successful save would have marked it modified,
    // so its clear flag shows that the failed one left the history alone.
    EXPECT_FALSE(PDoc::getRecord(h).history.front().dirty);

    w.writeSucceeds = true;
    EXPECT_TRUE(PDoc::saveAs(h));
    EXPECT_EQ(PDoc::getFileName(h), "/tmp/b");
    w.saveAsAnswer = std::nullopt;
    EXPECT_FALSE(PDoc::saveAs(h));
    // The dialog is offered the present name, and cancelling it keeps that name.
    EXPECT_EQ(w.asked.back(), "saveAs:/tmp/b");
    EXPECT_EQ(PDoc::getFileName(h), "/tmp/b");
}

TEST(PersistentDocument, IsClosingOkay) {
    struct Case {
        bool modified;
        std::optional<bool> answer;  // of the save-changes question
        std::optional<std::string> saveAs;
        bool writes;
        bool okay;
        std::vector<std::string> asked;
        std::size_t written;
    };
    // Closing is allowed if nothing was modified, if the user gives up the changes, or if the save
    // went through. Each other way out, a cancelled question, a cancelled file dialog or a failed
    // write, has to keep the window open. An unmodified document asks nothing.
    const Case cases[] = {
        {false, std::nullopt, std::nullopt, true, true, {}, 0},
        {true, std::nullopt, std::nullopt, true, false, {"changes"}, 0},     // Cancel
        {true, false, std::nullopt, true, true, {"changes"}, 0},             // Don't Save
        {true, true, "/tmp/c", true, true, {"changes", "saveAs:"}, 1},       // Save
        {true, true, std::nullopt, true, false, {"changes", "saveAs:"}, 0},  // cancelled
        {true, true, "/tmp/c", false, false, {"changes", "saveAs:"}, 0},     // write fails
    };
    for (const auto& c : cases) {
        Window w;
        auto h = store(w);
        if (c.modified) PDoc::setDocument("x", doc(1), h);
        w.changesAnswer = c.answer;
        w.saveAsAnswer = c.saveAs;
        w.writeSucceeds = c.writes;
        EXPECT_EQ(PDoc::isClosingOkay(h), c.okay);
        EXPECT_EQ(w.asked, c.asked);
        EXPECT_EQ(w.written.size(), c.written);
        // Only a write clears the flag. Choosing Don't Save permits closing but leaves the
        // document modified.
        EXPECT_EQ(dirty(h), c.modified && c.written == 0);
    }
}

TEST(PersistentDocument, SuperficialChanges) {
    Window w;
    auto h = store(w);
    PDoc::setDocument("add node", doc(1), h);
    const int refreshes = w.refreshes;
    // Swaps the current document without an undo entry or a refresh. The next line builds on it,
    // so 7 nodes become 8 and the label is still "add node".
    PDoc::superficialSetDocument(doc(7), h);
    PDoc::superficialUpdateDocument([](const Doc& d) { return doc(nodesOf(d) + 1); }, h);
    EXPECT_EQ(w.refreshes, refreshes);
    EXPECT_EQ(w.undo, "add node");
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 8);
    EXPECT_EQ(PDoc::getRecord(h).history.size(), 1u);

    PDoc::undo(h);
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 0);
    PDoc::redo(h);
    // The undo above skipped the superficial states and went straight to 0 nodes. The redo returns
    // to the 8 nodes that were current when it was undone, not to the 1 node of the original edit.
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 8);

    // Not modified stays not modified.
    PDoc::resetDocument(std::nullopt, doc(0), h);
    PDoc::superficialSetDocument(doc(2), h);
    EXPECT_FALSE(dirty(h));
}

TEST(PersistentDocument, ResetAndExplicitFlags) {
    Window w;
    auto h = store(w);
    PDoc::setDocument("a", doc(1), h);
    // Leaves an entry on the redo side, so that the reset below has something to clear there.
    PDoc::undo(h);
    PDoc::resetDocument("/tmp/d", doc(3), h);
    EXPECT_TRUE(PDoc::getRecord(h).history.empty());
    EXPECT_TRUE(PDoc::getRecord(h).future.empty());
    EXPECT_FALSE(dirty(h));
    EXPECT_EQ(w.title, "/tmp/d");
    EXPECT_FALSE(w.undoEnabled || w.redoEnabled);
    PDoc::resetDocument(std::nullopt, doc(0), h);
    EXPECT_EQ(w.title, "untitled");

    // Sets the flag by hand. The title follows at once, and the later change of name keeps the
    // mark.
    PDoc::setDirty(h, true);
    EXPECT_EQ(w.title, "untitled (modified)");
    PDoc::setFileName(h, "/tmp/e");
    EXPECT_EQ(w.title, "/tmp/e (modified)");
    EXPECT_EQ(PDoc::getFileName(h), "/tmp/e");
    EXPECT_FALSE(PDoc::isClosingOkay(h));  // the dialog answers Cancel
}

TEST(PersistentDocument, AFailingFunctionChangesNothing) {
    Window w;
    auto h = store(w);
    PDoc::setDocument("a", doc(1), h);
    // The exception passes through to the caller, and the document, the history and the window
    // stay as they were before the call.
    EXPECT_THROW(PDoc::updateDocument(
                     "b", [](const Doc&) -> Doc { throw Common::RuntimeError("x"); }, h),
                 Common::RuntimeError);
    EXPECT_EQ(nodesOf(PDoc::getDocument(h)), 1);
    EXPECT_EQ(PDoc::getRecord(h).history.size(), 1u);
    EXPECT_EQ(w.undo, "a");
}

TEST(PersistentDocument, HooksMayReadTheStore) {
    auto h = PDoc::dummy();
    std::vector<int> seen;
    PDoc::PD r;
    // The hook reads the store from within a store call. It needs h itself, hence the capture by
    // reference and the handle declared before the record.
    r.updateTitleBar = [&](const std::optional<std::string>&, bool) {
        seen.push_back(nodesOf(PDoc::getDocument(h)));
    };
    PDoc::initialise(h, r);
    PDoc::setDocument("a", doc(4), h);
    PDoc::undo(h);
    // One entry each for initialise, setDocument and undo. The values show that the new document
    // is already in place when the hook runs; otherwise the second would still be 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 0}));
    // The default hooks write nothing and answer Cancel.
    EXPECT_FALSE(PDoc::saveAs(h));
    PDoc::setDirty(h, true);
    EXPECT_FALSE(PDoc::isClosingOkay(h));
}

TEST(PersistentDocument, UndoKeepsTheOldDocumentsIntact) {
    Window w;
    auto h = store(w);
    const Doc start = PDoc::getDocument(h);
    // Twenty steps of one node each, every one derived from the document before it. The copies of
    // the first and last state, taken outside the store, are what undo and redo must arrive at.
    for (int i = 1; i <= 20; ++i)
        PDoc::updateDocument(
            "add",
            [](const Doc& d) {
                return Document::updateNetwork(
                    [](const Network::Network& n) {
                        return Network::addNode("circle", Palette::empty(), n).second;
                    },
                    d);
            },
            h);
    const Doc end = PDoc::getDocument(h);
    for (int i = 0; i < 20; ++i) PDoc::undo(h);
    EXPECT_EQ(PDoc::getDocument(h), start);
    for (int i = 0; i < 20; ++i) PDoc::redo(h);
    EXPECT_EQ(PDoc::getDocument(h), end);
    EXPECT_EQ(nodesOf(end), 20);
}

// Ampersands are doubled because menus commonly read a single one as the mark of a shortcut
// letter. Tabs and line breaks become one space each, so "\r\n" gives two.
TEST(PersistentDocument, MenuLabel) {
    EXPECT_EQ(PDoc::menuLabel("add edge"), "add edge");
    EXPECT_EQ(PDoc::menuLabel("rename rule A&B"), "rename rule A&&B");
    EXPECT_EQ(PDoc::menuLabel("a\tb\nc\r\nd"), "a b c  d");
    EXPECT_EQ(PDoc::menuLabel(""), "");
}

// Edits of a few records are kept as those records; undo and redo rebuild every state exactly,
// also when the current document was replaced without an undo entry in between (a drag, a
// selection), on either history.
TEST(PersistentDocument, HistoriesOfSmallEditsRebuildEveryState) {
    Window w;
    auto h = store(w);
    // Applies a change to the net alone and keeps the rest of the document, so neighbouring states
    // differ in few records.
    auto edit = [](const Doc& d, auto change) {
        return Document::unsafeSetNetwork(change(d.docNetwork), d);
    };
    const Doc a = doc(5);
    const Doc b = edit(a, [](const Network::Network& n) {
        return Network::setNodePosition(2, {4.0, 1.0}, n);
    });
    // Removes one node and adds another, so the node count stays at 5 as in the other states. The
    // count cannot tell these documents apart, which is why the dumps and whole documents are
    // compared.
    const Doc c = edit(b, [](const Network::Network& n) {
        return Network::addNode("circle", Palette::empty(), Network::removeNode(4, n)).second;
    });
    // Branches off b and not c: it stands for b after a drag, and later takes b's place between
    // the two histories.
    const Doc dragged = edit(b, [](const Network::Network& n) {
        return Network::setNodeName(1, "moved", Network::setNodePosition(1, {9.0, 9.0}, n));
    });
    const Doc selected =
        Document::setSelection(Document::NodeSelection{Document::Net{}, 3, std::nullopt}, c);
    auto dump = [](const Doc& d) { return Network::dumpNetwork(d.docNetwork); };
    auto now = [&] { return PDoc::getDocument(h); };

    PDoc::resetDocument(std::nullopt, a, h);
    PDoc::setDocument("move", b, h);
    PDoc::setDocument("add", c, h);
    PDoc::superficialSetDocument(selected, h);  // the history's newest entry stands next to c
    PDoc::undo(h);
    EXPECT_EQ(dump(now()), dump(b));
    PDoc::superficialSetDocument(dragged, h);  // both histories now stand next to the drag
    PDoc::undo(h);
    EXPECT_EQ(dump(now()), dump(a));
    EXPECT_EQ(now(), a);
    PDoc::redo(h);
    // The redo ends at the dragged document, which was current when its step was undone, and not
    // at b. The next redo likewise ends at the selected document and not at c.
    EXPECT_EQ(dump(now()), dump(dragged));
    PDoc::redo(h);
    EXPECT_EQ(dump(now()), dump(selected));
    EXPECT_EQ(now(), selected);
    EXPECT_EQ(w.undo, "add");
    EXPECT_FALSE(w.redoEnabled);
    PDoc::undo(h);
    PDoc::undo(h);
    EXPECT_EQ(now(), a);
    // Adding a node on the way to c took a new number, so undo has to restore the counter as well
    // as the nodes.
    EXPECT_TRUE(now().docNetwork.nextNodeNumber() == a.docNetwork.nextNodeNumber());
}
