// The design document: the object lists of the three views, their view settings, the
// design's file name, the current view and the selected object, and the operations that
// change them object by object. It knows no window: each operation answers what it changed
// (TDocumentChange), and the main window brings its panel and Objects menu up to date.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/DragGeometry.h"
#include "editor/View.h"
#include "objects/DesignAccount.h"
#include "objects/Unit18.h"
#include "platform/Types.h"

class TMemoryStream;
class TPanel;
class TStream;

// Per-view settings: the label or insert area filled or not, its colour, and whether its
// outline is printed. Six bytes in a design file.
struct TViewSettings {
    bool Filled = false;
    TColor FillColor = 0;
    bool PrintBorder = false;
};

// A view's objects in stacking order: the first is drawn first, the last lies on top.
using TObjectList = std::vector<std::unique_ptr<TCtrlObject>>;

// What an operation of the document changed, for whoever shows it.
struct TDocumentChange {
    bool Done = false; // the operation acted; false: it found nothing to do
    // The selection moved from Deselected to Selected (either may be null, not both): the
    // first loses its focus frame, the second gets one.
    TCtrlObject *Deselected = nullptr;
    TCtrlObject *Selected = nullptr;
    bool SelectionMoved() const { return Deselected || Selected; }
    // The Objects entries: all of them made again for the current list, or one added or
    // removed.
    bool EntriesRebuilt = false;
    TCtrlObject *EntryAdded = nullptr;
    const TCtrlObject *EntryRemoved = nullptr;
    // The panel area to repaint, or the whole panel.
    std::optional<TRect> Repaint;
    bool RepaintAll = false;
    // The design's file name changed (the File entry Save follows it).
    bool NameChanged = false;
    // A deleted object, or the selected one of a cleared design, kept alive until whoever
    // shows the change has taken its frame away.
    std::unique_ptr<TCtrlObject> Removed;
    // What the user is told, once the rest of the change is shown; empty: nothing.
    std::string Message;
};

class TDesignDocument {
public:
    explicit TDesignDocument(const TDesignLimits &limits = {});
    // It owns its objects.
    TDesignDocument(const TDesignDocument &) = delete;
    TDesignDocument &operator=(const TDesignDocument &) = delete;

    // A view's objects, in stacking order.
    const TObjectList &ObjectArray(TView v) const { return objectArray_[size_t(v)]; }
    const TViewSettings &Settings(TView v) const { return settings_[size_t(v)]; }
    // The design's file name, kept whole: a cut path would name another file.
    const std::string &AFilename() const { return aFilename_; }
    // The current view and its list, and its selected object or null; the operations
    // below change them.
    TView CurrentView() const { return current_; }
    const TObjectList &Aobjects() const { return ObjectArray(current_); }
    TCtrlObject *fLockObject() const { return fLockObject_; }
    // What the objects hold and the design file takes, against the design's limits.
    const TDesignAccount &Account() const { return account_; }

    // True when no view holds an object.
    bool IsEmpty() const;
    // Empties the three views, zeroes their settings and the name, and makes v current;
    // nothing stays selected; the whole panel is repainted.
    TDocumentChange Clear(TView v);
    // Names the design (the name is kept whole: a cut path would name another file).
    TDocumentChange SetFilename(const std::string &s);
    // Replaces the design by the one in file f and makes v current afterwards. The design
    // takes the name first; what was read stays when the file cannot be read whole (also
    // when it goes past a limit of the design), and the change tells the user so.
    TDocumentChange Load(const std::string &f, TView v, TPanel *AOwner);
    // New settings of view v; the whole panel is repainted.
    TDocumentChange SetViewSettings(TView v, const TViewSettings &s);

    // Makes v's list the current list; nothing stays selected.
    TDocumentChange setobjects(TView v);
    // Appends o on top of the current list and selects it; null is ignored. An object that
    // would take the design past a limit raises EDesignLimit and is not added.
    TDocumentChange addobject(std::unique_ptr<TCtrlObject> o);
    // Reads an object of the kind tag from the rest of the stream (owned by AOwner) and
    // adds it, as a design file and the clipboard carry it; a tag that carries no object
    // reads and adds nothing. An object that fails to read, or that is past a limit, raises
    // and nothing is added.
    TDocumentChange ReadObject(TCtrlObjectType _type, TStream &fs, TPanel *AOwner);
    // Selects o, an object of the current list, or nothing with null.
    TDocumentChange setlockobject(TCtrlObject *o);
    // Deletes the selected object; its area is repainted.
    TDocumentChange deleteObject();
    // Moves the selected object to the bottom or the top of its list; its area is repainted.
    TDocumentChange MoveToBack();
    TDocumentChange MoveToFront();
    // Runs the selected object's settings dialog; when it is confirmed, what the object
    // drew before and what it draws now are repainted. Settings that would take the design
    // past a limit raise EDesignLimit, the object put back exactly as it was.
    TDocumentChange EditSettings();
    // Gives the selected object the box b. Nothing is repainted: a drag outlines the box
    // while it runs and repaints the view when it ends.
    TDocumentChange Reshape(const TObjectBox &b);
    // The topmost object of the current list under the point, or null.
    TCtrlObject *findObject(int32_t x, int32_t y) const;

    // The private clipboard: one object record. Copy writes the selected object's record
    // into Clip (false with nothing selected: Clip stays as it was); Cut copies, then
    // deletes; Paste adds a new object from Clip's record, selected and on top, and
    // repaints the whole panel (nothing with an empty clipboard; past a limit it raises
    // EDesignLimit and adds nothing).
    bool Copy(TMemoryStream &Clip) const;
    TDocumentChange Cut(TMemoryStream &Clip);
    TDocumentChange Paste(TMemoryStream &Clip, TPanel *AOwner);

private:
    TObjectList &Current() { return objectArray_[size_t(current_)]; }
    // The selected object's place in the current list; the end when nothing is selected.
    TObjectList::iterator LockedPlace();
    // Moves the selected object to the top (toFront) or the bottom of the current list.
    TDocumentChange Restack(bool toFront);
    // Empties the account for the empty design the document now is.
    void ResetAccount();

    std::array<TObjectList, 3> objectArray_;
    std::array<TViewSettings, 3> settings_{};
    std::string aFilename_;
    TView current_ = TView::CD;
    TCtrlObject *fLockObject_ = nullptr;
    TDesignAccount account_;
};
