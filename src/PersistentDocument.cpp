#include "PersistentDocument.h"

#include <algorithm>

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

void cutToLimit(PD& r) {
    if (!r.limit) return;
    auto keep = static_cast<std::size_t>(std::max(0, *r.limit));
    while (r.history.size() > keep) r.history.pop_back();
}

// Moves the newest entry of `from` to the current state; the current state goes onto `to`.
void step(History PD::*from, History PD::*to, const PersistentDocument& handle) {
    PD& r = recordOf(handle);
    if ((r.*from).empty()) return;
    HistoryEntry entry = std::move((r.*from).front());
    (r.*from).pop_front();
    (r.*to).push_front({entry.message, r.dirty, std::move(r.document)});
    r.document = std::move(entry.document);
    r.dirty = entry.dirty;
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
    r.history.push_front({message, r.dirty, std::move(r.document)});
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

void superficialSetDocument(Doc document, const PersistentDocument& handle) {
    recordOf(handle).document = std::move(document);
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
