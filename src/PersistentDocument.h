// The document store: the one document the user edits, with unbounded (or limited) undo and redo,
// the modified flag, the file name and the hooks through which it keeps the window in step and
// talks to the user and the disk. The store knows no toolkit: the window installs the hooks.
// Documents are immutable and shared between the current state and the histories, so an
// undoable change costs the new document plus one history entry.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Document.h"

namespace PersistentDocument {

using Doc = ::Document::Document;

// A state of the document as a history keeps it: whole, or (the usual case, an edit of a few
// records) as the records of its main net that differ from the neighbouring state of the history,
// with the rest of the document. Defined in PersistentDocument.cpp.
struct StoredState;

// One state on a history: the undo label of the change, and that state's flag and document. The
// document is rebuilt from the state next to it (the one after it on the undo history, the one
// before it on the redo history) when the entry becomes current.
struct HistoryEntry {
    std::string message;
    bool dirty = false;
    std::shared_ptr<const StoredState> state;
    bool operator==(const HistoryEntry&) const = default;
};
// Newest first; O(1) at both ends.
using History = std::deque<HistoryEntry>;

// The store's record. The hooks default to doing nothing, writing nothing (false) and answering
// Cancel, so a record built with only a document works without a window.
struct PD {
    Doc document;
    History history;           // the states before each undoable change
    History future;            // the states that each undo left
    std::optional<int> limit;  // the most undo entries kept; none: unbounded
    std::optional<std::string> fileName;
    bool dirty = false;
    // (enabled, label of the change that undo would undo); "" when disabled.
    std::function<void(bool, const std::string&)> updateUndo = [](bool, const std::string&) {};
    std::function<void(bool, const std::string&)> updateRedo = [](bool, const std::string&) {};
    // (enabled): the modified flag.
    std::function<void(bool)> updateSave = [](bool) {};
    // (file name, modified).
    std::function<void(const std::optional<std::string>&, bool)> updateTitleBar =
        [](const std::optional<std::string>&, bool) {};
    // (path, document): writes it; true when written.
    std::function<bool(const std::string&, const Doc&)> saveToDisk =
        [](const std::string&, const Doc&) { return false; };
    // Save (true), Don't Save (false) or Cancel (nothing).
    std::function<std::optional<bool>()> saveChangesDialog = [] { return std::optional<bool>(); };
    // (current file name): the path to save under, or nothing when cancelled.
    std::function<std::optional<std::string>(const std::optional<std::string>&)> saveAsDialog =
        [](const std::optional<std::string>&) { return std::optional<std::string>(); };
};

// The mutable cell that every holder of the handle shares; empty until initialised.
struct Cell {
    std::optional<PD> record;
};
using PersistentDocument = std::shared_ptr<Cell>;

// A handle whose cell holds no record yet. Every operation but initialise then fails with
// "PersistentDocument.empty: call initialise before using the persistent document".
PersistentDocument dummy();
// Stores the record, then refreshes the hooks.
void initialise(const PersistentDocument& handle, PD record);

// O(1)
Doc getDocument(const PersistentDocument& handle);
std::optional<std::string> getFileName(const PersistentDocument& handle);
// The whole record (histories, flag, hooks); valid until the next change of the store.
const PD& getRecord(const PersistentDocument& handle);

// O(k log n) for a document whose main net differs from the current one in k records (a walk of
// bounded length more otherwise): the current state goes onto the undo history (cut to the
// limit), the redo history is emptied, the document becomes modified; then the hooks are
// refreshed.
void setDocument(const std::string& message, Doc document, const PersistentDocument& handle);
void updateDocument(const std::string& message, const std::function<Doc(const Doc&)>& f,
                    const PersistentDocument& handle);
// setDocument of the current document after edit changed it, for an edit that changes the main
// net only by the records it gives back: those the net had at every number the edit touched
// (null where a number was free), which the undo history keeps. The edit works on the current
// document itself, so what only the store holds is changed in place rather than copied; an edit
// that fails must leave the document as it was. O(k) more for the k records.
void editDocument(const std::string& message, const std::function<Network::NetChange(Doc&)>& edit,
                  const PersistentDocument& handle);
// The document replaced; no history entry, no change of the flag, no hook called. O(1) when the
// main net stays the same value, else O(k log n) to keep the newest entries of both histories
// as changes from the new net.
void superficialSetDocument(Doc document, const PersistentDocument& handle);
void superficialUpdateDocument(const std::function<Doc(const Doc&)>& f,
                               const PersistentDocument& handle);

// O(k log n) for a change of k records: back to the state before the newest change (nothing at
// all when there is none).
void undo(const PersistentDocument& handle);
// Likewise forward to the state the newest undo left (nothing at all when there is none).
void redo(const PersistentDocument& handle);

void setDirty(const PersistentDocument& handle, bool dirty);
void setFileName(const PersistentDocument& handle, const std::optional<std::string>& fileName);
// Afresh: that document and file name, no histories, not modified.
void resetDocument(const std::optional<std::string>& fileName, Doc document,
                   const PersistentDocument& handle);

// Under the current name, or under one that saveAs asks for; true when written. O(h) for the
// h history entries, which all count as modified after a save.
bool save(const PersistentDocument& handle);
bool saveAs(const PersistentDocument& handle);
// True when the document may be discarded: not modified, or the user chose Don't Save, or
// chose Save and the document was written.
bool isClosingOkay(const PersistentDocument& handle);

// An undo label fit for a menu item: "&" doubled (no mnemonic), tabs and line breaks as
// blanks (no accelerator or second line).
std::string menuLabel(const std::string& message);

}  // namespace PersistentDocument
