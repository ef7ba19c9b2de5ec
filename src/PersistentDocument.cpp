#include "PersistentDocument.h"

#include <algorithm>
#include <variant>

#include "Common.h"

namespace PersistentDocument {

namespace {

PD& recordOf(const PersistentDocument& handle) {
    if (!handle || !handle->record)
        Common::internalError("PersistentDocument", "empty",
                              "call initialise before using the persistent document");
    return *handle->record;
}

// Reads the record once, then calls the four window hooks in order. The hooks are copied
// first: one of them may reach the store again.
void refreshHooks(const PersistentDocument& handle) {
    const PD& r = recordOf(handle);
    auto undo = r.updateUndo, redo = r.updateRedo;
    auto saveItem = r.updateSave;
    auto title = r.updateTitleBar;
    bool canUndo = !r.history.empty(), canRedo = !r.future.empty(), dirty = r.dirty;
    std::string undoLabel = canUndo ? r.history.front().message : std::string();
    std::string redoLabel = canRedo ? r.future.front().message : std::string();
    std::optional<std::string> fileName = r.fileName;
    undo(canUndo, undoLabel);
    redo(canRedo, redoLabel);
    saveItem(dirty);
    title(fileName, dirty);
}

}  // namespace

// The whole document, or its main net as a change from the neighbouring state's.
struct StoredState {
    struct Changed {
        Palette::Palette palette;
        INRules::INRules rules;
        Document::Selection selection;
        Network::NetChange net;
    };
    std::variant<Doc, Changed> state;
};

namespace {

// A change of more records than this is kept as a whole document: the walk that finds the
// change stops there, so a document that shares little with its neighbour costs no more.
constexpr std::size_t kChangeBudget = 4096;

// A state kept as the change of its main net, with the rest of the document.
std::shared_ptr<const StoredState> storedChange(StoredState::Changed changed) {
    // Kept for long: no room to spare.
    changed.net.nodes.shrink_to_fit();
    changed.net.edges.shrink_to_fit();
    return std::make_shared<const StoredState>(StoredState{std::move(changed)});
}

// The entry for state on a history where neighbour stands next to it.
HistoryEntry entryFor(std::string message, bool dirty, Doc state, const Doc& neighbour) {
    std::shared_ptr<const StoredState> stored;
    if (auto net = state.docNetwork.changeFrom(neighbour.docNetwork, kChangeBudget)) {
        stored = storedChange({std::move(state.docPalette), std::move(state.docRules),
                               std::move(state.docSelection), std::move(*net)});
    } else {
        stored = std::make_shared<const StoredState>(StoredState{std::move(state)});
    }
    return {std::move(message), dirty, std::move(stored)};
}

// The document of the entry, whose neighbour is the given document.
Doc documentOf(const HistoryEntry& entry, const Doc& neighbour) {
    if (const auto* whole = std::get_if<Doc>(&entry.state->state)) return *whole;
    const auto& c = std::get<StoredState::Changed>(entry.state->state);
    return Doc{neighbour.docNetwork.withChange(c.net), c.palette, c.selection, c.rules};
}

// The newest entry of the history made to stand next to now instead of old, the document it
// stood next to so far.
void rebase(History& history, const Doc& old, const Doc& now) {
    if (history.empty() || std::holds_alternative<Doc>(history.front().state->state)) return;
    HistoryEntry& e = history.front();
    e = entryFor(e.message, e.dirty, documentOf(e, old), now);
}

void cutToLimit(PD& r) {
    if (!r.limit) return;
    auto keep = static_cast<std::size_t>(std::max(0, *r.limit));
    while (r.history.size() > keep) r.history.pop_back();
}

// Moves the newest entry of `from` to the current state; the current state goes onto `to`.
void step(History PD::*from, History PD::*to, const PersistentDocument& handle) {
    PD& r = recordOf(handle);
    if ((r.*from).empty()) return;
    // Everything that can fail comes before the first change of the record.
    const HistoryEntry& entry = (r.*from).front();
    Doc document = documentOf(entry, r.document);
    HistoryEntry current = entryFor(entry.message, r.dirty, r.document, document);
    const bool dirty = entry.dirty;
    (r.*from).pop_front();
    (r.*to).push_front(std::move(current));
    r.document = std::move(document);
    r.dirty = dirty;
    refreshHooks(handle);
}

bool saveToFile(const std::string& fileName, const PersistentDocument& handle) {
    auto write = recordOf(handle).saveToDisk;
    Doc document = recordOf(handle).document;
    if (!write(fileName, document)) return false;
    PD& r = recordOf(handle);
    r.fileName = fileName;
    r.dirty = false;
    // Every other state now differs from the file.
    for (auto& e : r.history) e.dirty = true;
    for (auto& e : r.future) e.dirty = true;
    refreshHooks(handle);
    return true;
}

}  // namespace

PersistentDocument dummy() {
    return std::make_shared<Cell>();
}

void initialise(const PersistentDocument& handle, PD record) {
    if (!handle)
        Common::internalError("PersistentDocument", "initialise", "no handle to initialise");
    handle->record = std::move(record);
    refreshHooks(handle);
}

Doc getDocument(const PersistentDocument& handle) {
    return recordOf(handle).document;
}

std::optional<std::string> getFileName(const PersistentDocument& handle) {
    return recordOf(handle).fileName;
}

const PD& getRecord(const PersistentDocument& handle) {
    return recordOf(handle);
}

void setDocument(const std::string& message, Doc document, const PersistentDocument& handle) {
    PD& r = recordOf(handle);
    r.history.push_front(entryFor(message, r.dirty, r.document, document));
    cutToLimit(r);
    r.document = std::move(document);
    r.future.clear();
    r.dirty = true;
    refreshHooks(handle);
}

void updateDocument(const std::string& message, const std::function<Doc(const Doc&)>& f,
                    const PersistentDocument& handle) {
    // The function sees a copy (O(1)), so it may read the store itself.
    Doc current = recordOf(handle).document;
    setDocument(message, f(current), handle);
}

void editDocument(const std::string& message, const std::function<Network::NetChange(Doc&)>& edit,
                  const PersistentDocument& handle) {
    PD& r = recordOf(handle);
    // The rest of the state before, as the entry keeps it (O(1) copies).
    StoredState::Changed before{r.document.docPalette, r.document.docRules, r.document.docSelection,
                                Network::NetChange{}};
    const Network::CanvasSize canvas = r.document.docNetwork.canvasSize();
    const Network::GlobalInfo info = r.document.docNetwork.globalInfo();
    before.net = edit(r.document);
    before.net.canvas = canvas;
    before.net.info = info;
    r.history.push_front({message, r.dirty, storedChange(std::move(before))});
    cutToLimit(r);
    r.future.clear();
    r.dirty = true;
    refreshHooks(handle);
}

void superficialSetDocument(Doc document, const PersistentDocument& handle) {
    PD& r = recordOf(handle);
    // The newest entries keep their nets as changes from the current one.
    if (!document.docNetwork.sameValueAs(r.document.docNetwork)) {
        rebase(r.history, r.document, document);
        rebase(r.future, r.document, document);
    }
    r.document = std::move(document);
}

void superficialUpdateDocument(const std::function<Doc(const Doc&)>& f,
                               const PersistentDocument& handle) {
    Doc current = recordOf(handle).document;
    superficialSetDocument(f(current), handle);
}

void undo(const PersistentDocument& handle) {
    step(&PD::history, &PD::future, handle);
}

void redo(const PersistentDocument& handle) {
    step(&PD::future, &PD::history, handle);
}

void setDirty(const PersistentDocument& handle, bool dirty) {
    recordOf(handle).dirty = dirty;
    refreshHooks(handle);
}

void setFileName(const PersistentDocument& handle, const std::optional<std::string>& fileName) {
    recordOf(handle).fileName = fileName;
    refreshHooks(handle);
}

void resetDocument(const std::optional<std::string>& fileName, Doc document,
                   const PersistentDocument& handle) {
    PD& r = recordOf(handle);
    r.document = std::move(document);
    r.history.clear();
    r.future.clear();
    r.fileName = fileName;
    r.dirty = false;
    refreshHooks(handle);
}

bool saveAs(const PersistentDocument& handle) {
    auto ask = recordOf(handle).saveAsDialog;
    std::optional<std::string> current = recordOf(handle).fileName;
    std::optional<std::string> path = ask(current);
    if (!path) return false;
    return saveToFile(*path, handle);
}

bool save(const PersistentDocument& handle) {
    std::optional<std::string> fileName = recordOf(handle).fileName;
    if (!fileName) return saveAs(handle);
    return saveToFile(*fileName, handle);
}

bool isClosingOkay(const PersistentDocument& handle) {
    const PD& r = recordOf(handle);
    if (!r.dirty) return true;
    auto ask = r.saveChangesDialog;
    std::optional<bool> answer = ask();
    if (!answer) return false;
    if (!*answer) return true;
    return save(handle);
}

std::string menuLabel(const std::string& message) {
    std::string label;
    label.reserve(message.size());
    for (char c : message) {
        if (c == '&')
            label += "&&";
        else if (c == '\t' || c == '\n' || c == '\r')
            label += ' ';
        else
            label += c;
    }
    return label;
}

}  // namespace PersistentDocument
