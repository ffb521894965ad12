// The main window: its menus, the tab row of the three views and the design panel; the
// design document it shows, the current view and the selection; drawing the views; the
// settings file; design files, the private clipboard, mouse editing and printing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Unit15.h"
#include "editor/Document.h"
#include "editor/DragGeometry.h"
#include "editor/Unit1Settings.h"
#include "objects/ObjectKinds.h"
#include "objects/Unit18.h"
#include "platform/Classes.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/IniFiles.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/Tabs.h"

// The add-object commands cmAddImage to cmAddArcText come with the table of object kinds.

// An entry of an Objects submenu: the object it stands for. Choosing it selects the object.
class tObjectmenuitem : public TMenuItem {
public:
    using TMenuItem::TMenuItem;
    TCtrlObject *Control = nullptr;
    void Click() override;
};

class TForm1 : public TForm {
public:
    // Builds the window from its form description; its design is held to the limits given
    // (tests give smaller ones).
    explicit TForm1(const TDesignLimits &limits = {});
    ~TForm1() override;

    // Form components, in the order of the form description.
    TPrintDialog *PrintDialog1 = nullptr;
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *MenuItem23 = nullptr; // File
    TMenuItem *MenuItem12 = nullptr; // New
    TMenuItem *MenuItem11 = nullptr;
    TMenuItem *MenuItem24 = nullptr; // Save
    TMenuItem *MenuItem25 = nullptr; // Save as
    TMenuItem *MenuItem28 = nullptr;
    TMenuItem *MenuItem27 = nullptr; // Load
    TMenuItem *MenuItem26 = nullptr;
    TMenuItem *MenuItem29 = nullptr; // Exit
    TMenuItem *MenuItem1 = nullptr;  // Edit
    TMenuItem *MenuItem2 = nullptr;  // Page settings
    TMenuItem *MenuItem3 = nullptr;  // Object settings
    TMenuItem *MenuItem4 = nullptr;  // CD settings
    TMenuItem *MenuItem35 = nullptr; // Cover settings
    TMenuItem *MenuItem36 = nullptr; // Front settings
    TMenuItem *MenuItem37 = nullptr; // Back settings
    TMenuItem *MenuItem14 = nullptr; // Print
    TMenuItem *MenuItem33 = nullptr; // Print CD-Label
    TMenuItem *MenuItem34 = nullptr; // Print CD-Cover
    TMenuItem *MenuItem31 = nullptr;
    TMenuItem *MenuItem32 = nullptr; // Move to front
    TMenuItem *MenuItem30 = nullptr; // Move to back
    TMenuItem *MenuItem19 = nullptr;
    TMenuItem *MenuItem20 = nullptr; // Delete object
    TMenuItem *MenuItem40 = nullptr;
    TMenuItem *MenuItem43 = nullptr; // Copy
    TMenuItem *MenuItem42 = nullptr; // Cut
    TMenuItem *MenuItem41 = nullptr; // Paste
    TMenuItem *MenuItem5 = nullptr;  // Objects
    TMenuItem *MenuItem7 = nullptr;  // Images
    TMenuItem *MenuItem8 = nullptr;  // Texts
    TMenuItem *MenuItem38 = nullptr; // Textareas
    TMenuItem *MenuItem56 = nullptr; // Textarch
    TMenuItem *MenuItem6 = nullptr;  // Tools
    TMenuItem *MenuItem9 = nullptr;  // Image
    TMenuItem *MenuItem10 = nullptr; // Text
    TMenuItem *MenuItem39 = nullptr; // Textarea
    TMenuItem *MenuItem55 = nullptr; // Textarc
    TMenuItem *MenuItem13 = nullptr; // About
    TMenuItem *MenuItem22 = nullptr; // Read me
    TMenuItem *MenuItem16 = nullptr; // About
    TOpenDialog *OpenDialog1 = nullptr;
    TPanel *Panel4 = nullptr;
    TTabSet *TabSet1 = nullptr;
    TPanel *Panel1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *MenuItem44 = nullptr; // Settings
    TMenuItem *MenuItem45 = nullptr;
    TMenuItem *MenuItem46 = nullptr; // Move to front
    TMenuItem *MenuItem47 = nullptr; // Move to back
    TMenuItem *MenuItem48 = nullptr;
    TMenuItem *MenuItem49 = nullptr; // Delete
    TMenuItem *MenuItem50 = nullptr;
    TMenuItem *MenuItem51 = nullptr; // Copy
    TMenuItem *MenuItem52 = nullptr; // Cut
    TPopupMenu *PopupMenu2 = nullptr;
    TMenuItem *MenuItem53 = nullptr; // Page settings
    TMenuItem *MenuItem54 = nullptr; // Paste
    TPrinterSetupDialog *PrinterSetupDialog1 = nullptr;
    TSaveDialog *SaveDialog1 = nullptr;
    TOpenDialog *OpenDialog2 = nullptr;

    // The window's own state.
    bool keepaspect = false;                 // Ctrl was held when the current drag began
    bool measurementsInInch = false;         // the page settings dialog shows inches
    std::unique_ptr<TMemoryStream> ClipData; // the private clipboard: one object record
    std::unique_ptr<TIniFile> ini;           // the settings file, open while the window lives
    int32_t CDRadius = 0;                    // view outline sizes as last painted on screen
    int32_t CDfrontSide = 0;
    int32_t CDbackwidth = 0;
    int32_t CDbackheight = 0;
    int32_t LockX = 0, LockY = 0;     // the dragged object's position when the drag began
    int32_t downx = 0, downy = 0;     // the pointer's position when the drag began
    TDragMode mode = TDragMode::None; // what the current drag moves
    // The design shown: the three view lists, their settings, the file name, the current
    // list and the selection, with the operations that change them.
    TDesignDocument Document;
    // The document's current list and selected object, read under the window's names.
    const TObjectList &Aobjects() const { return Document.Aobjects(); }
    TCtrlObject *fLockObject() const { return Document.fLockObject(); }
    // The view of the selected tab.
    TView TabView() const;
    // The settings file that the create handler opens: named after the program file.
    std::string IniFileName;

    // Life cycle.
    void Form1OnCreate(TObject *Sender);
    void Form1OnShow(TObject *Sender);
    void Form1OnClose(TObject *Sender, TCloseAction &Action);

    // The design document and the Objects submenus: each forwards to the document's own
    // operation and shows what it changed.
    void setobjects(TView v);
    void addobject(std::unique_ptr<TCtrlObject> o);
    void setlockobject(TCtrlObject *o);
    void deleteObject();
    // Fills the Objects submenu about to open with an entry for each object it lists.
    void ObjectsMenuOnPopup(TObject *Sender);
    void MenuItem30OnClick(TObject *Sender); // move to back
    void MenuItem32OnClick(TObject *Sender); // move to front
    void MenuItem3OnClick(TObject *Sender);  // object settings
    // The add-object commands, each of its entry of kObjectKinds; each marks its command
    // handled, also when nothing was added.
    bool AddKind(const TObjectKind &kind);

    // Design files.
    void load(const std::string &f);
    void clear();
    bool doclear();
    void SetFilename(const std::string &s);
    void MenuItem12OnClick(TObject *Sender); // New
    void MenuItem27OnClick(TObject *Sender); // Load
    void MenuItem24OnClick(TObject *Sender); // Save
    void MenuItem25OnClick(TObject *Sender); // Save as
    // Saves the design to name; a failure is reported in an information box and answers
    // false, with the design unchanged.
    bool SaveDesign(const std::string &name);

    // The private clipboard; each answers whether it acted.
    bool Cm_Copy();
    bool Cm_Cut();
    bool Cm_Paste();

    // Dialogs of the menus.
    void MenuItemOnClick(TObject *Sender);   // page settings
    void MenuItem4OnClick(TObject *Sender);  // CD, front and back settings
    void MenuItem13OnClick(TObject *Sender); // about
    void MenuItem22OnClick(TObject *Sender); // read me
    void MenuItem20OnClick(TObject *Sender); // delete

    // Drawing the views.
    void Panel1OnPaint(TObject *Sender);
    void TabSet1OnChange(TObject *Sender, int NewTab, bool &AllowChange);
    // Draws a view (0 CD label, 1 front insert, 2 back insert) with the given objects on c.
    // pc turns panel pixels into c's pixels (a printer's); without one the view is drawn in
    // panel pixels as the panel shows it: its outline's size is recorded and the selection
    // framed.
    void drawview(TView view, TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects);
    void drawcd(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects);
    void DrawFront(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects);
    void DrawBack(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects);
    void drawobjects(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects);
    // The same on getcanvas with the current list, converted by PrinterConvert while Printing.
    void drawcd();
    void DrawFront();
    void DrawBack();
    void drawobjects();
    TCanvas &getcanvas();

    // Mouse editing.
    TCtrlObject *findObject(int32_t x, int32_t y);
    void calculatecursor(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t rx1, int32_t ry1);
    void Panel1OnMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void Form1OnMouseMove(TObject *Sender, TShiftState Shift, int32_t X, int32_t Y);
    void Panel1OnMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

    // Printing.
    void Button2OnClick(TObject *Sender);

private:
    // Brings the panel, the focus frames, the Edit entries, the Objects submenus and the
    // File entry Save up to date with a change of the document, then tells the user what
    // the change says; answers whether the operation acted. The one place that shows a
    // change: every routine that changes the design passes the document's answer here.
    bool ShowChange(TDocumentChange c);
    // Runs a step of the document that the design's limits may refuse, and shows its change.
    // A refused step changed nothing: the user is told which limit refused it, in an error
    // box, and the window goes on. Answers whether the step acted (a refusal counts).
    bool ShowChangeOf(const std::function<TDocumentChange()> &step);
    // An Objects entry as it was made: the object it stands for and its caption then.
    struct TObjectsEntry {
        TCtrlObject *Control = nullptr;
        std::string Caption;
    };
    // An Objects submenu and the entries it lists, one per object of its kind in the
    // current list, in the order they were made. Its menu is emptied at every change of
    // them and filled again when it is about to open.
    struct TObjectsMenu {
        TMenuItem *Menu = nullptr;
        std::vector<TObjectsEntry> Entries;
    };
    // The Objects submenus in the order of kObjectKinds.
    std::vector<TObjectsMenu> objectsmenus_;
    // The Objects submenu that lists objects of o's kind, if any.
    TObjectsMenu *KindMenu(const TCtrlObject &o);
    void AddObjectsEntry(TCtrlObject *o);
    void RemoveObjectsEntry(const TCtrlObject *o);
    // Where the tool palette stands and its docking state, as read from the settings file.
    TWindowPlaces toolsplace_;
    // Keys of the settings file that held no valid number; told once when the window shows.
    TBadSettings badsettings_;
    // Why the settings file could not be used, if it could not: the window then starts with
    // the defaults, says so when it shows, and writes nothing back.
    std::string settingsproblem_;
    // The design came from a file that it could not be read from whole: that file holds
    // more than the design, so the first Save over it asks first. A save that succeeds ends it.
    bool notloadedwhole_ = false;
};

// The main window, once it exists.
extern TForm1 *Form1;

// The design file named on the command line: the whole argument tail, less one leading
// blank, a leading double quote and a trailing double quote.
std::string getparameter();
std::string ParameterOf(const std::string &tail);
