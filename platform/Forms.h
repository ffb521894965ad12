// Forms (top-level windows), the application object, command dispatch and the error report.
//
// A form's unit writes its description as one table that BuildForm turns into controls
// (platform/FormTable.h): the form's own properties, then each control with its kind, name,
// parent, place, caption, tab order, properties and events. Everything is in the program's
// coordinates: the form's Left and Bottom on the screen with y upwards, its controls in its
// client area.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/Toolbars.h"

class TMainMenu;
class TBitmap;
class TButton;
class QSize;

// Modal results and commands (cmOK, cmCancel and cmYes are in Types.h).
constexpr int cmNone = 0;
constexpr int cmNo = 0x8036;
constexpr int cmExit = 0x8037; // closes the form that receives it
constexpr int cmCut = 0x800d;
constexpr int cmCopy = 0x800e;
constexpr int cmPaste = 0x800f;

enum TBorderStyle { bsNone = 0, bsSingle = 1, bsSizeable = 2, bsDialog = 3 };
using TBorderIcons = uint32_t;
constexpr TBorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4;
enum TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3, caFreeHandle = 4 };
enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };
// Where a form first shows: where its bounds say, where the system puts it, or centred.
enum TPosition { poDesigned = 0, poDefault = 1, poScreenCenter = 2 };

using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
// A command handler answers whether it handled the command.
using TCommandHandler = std::function<bool()>;

class TForm : public TWinControl {
public:
    // A form starts loading its description: OnChange of tab sets and the like stay quiet
    // until EndLoading, which also runs at the first Show or ShowModal.
    TForm();
    ~TForm() override;

    // Position and size: Left and Bottom of the outer frame on the screen (y up), Width and
    // Height of the frame; the client area is what the controls share.
    void SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight) override;
    int32_t ClientWidth() const override;
    int32_t ClientHeight() const override;
    void SetClientWidth(int32_t w);
    void SetClientHeight(int32_t h);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    void CenterOnScreen();

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s); // bsDialog and bsSingle cannot be resized by the user
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons i);
    // A form that takes no keyboard never becomes the active window: neither its showing
    // nor a click on it takes the keys from the window that has them.
    bool TakesKeyboard() const { return takesKeyboard_; }
    void SetTakesKeyboard(bool v);
    // A tool window (a floating palette) stays above the form that owns it: a click in that
    // form does not bury it.
    bool ToolWindow() const { return toolWindow_; }
    void SetToolWindow(bool v);
    TWindowState WindowState() const;
    // Adds a size of the window's icon: the picture, with the colour Transparent left out.
    void AddIcon(const TBitmap &Picture, TColor Transparent);
    // The edges that docking toolbars may dock at (none unless set).
    TToolbarAligns EnableDocking = 0;
    // Lays the toolbar areas out along the edges again; the client area takes the rest.
    void ArrangeToolbars();
    // Limits for resizing by the user (0 = none).
    int32_t MinTrackWidth = 0, MaxTrackWidth = 0, MinTrackHeight = 0, MaxTrackHeight = 0;
    void ApplyTrackLimits();

    // The menu bar (owned by the form as a component, usually made with Make<TMainMenu>(this)).
    TMainMenu *Menu() const { return menu_; }
    void SetMenu(TMainMenu *m);

    void SetCaption(const std::string &s) override; // the title; '~' dropped
    void SetColor(TColor c) override;               // the client area's colour
    void SetVisible(bool v) override;               // shows without waiting; runs OnShow
    // Shows the form modally and returns its modal result: a button's ModalResult, cmCancel
    // for Esc or the close button. OnShow runs once the form is up.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    // Set while modal (non-zero): closes the form with that result.
    void SetModalResult(int r);
    bool IsModal() const { return modal_; }
    // Asks OnClose, then hides (or frees: the owner's business) the form.
    void Close();
    // True while another form runs modally over this one.
    bool Locked() const;

    TControl *ActiveControl() const;
    void SetActiveControl(TControl *c);

    // Commands: numbered messages dispatched to handlers registered by number.
    void SetCommandHandler(int Command, TCommandHandler h);
    // Runs the command's handler now; true when it handled it. cmExit closes the form,
    // cmOK and cmCancel close a modal form with that result, when no handler took them.
    virtual bool Command(int Command);

    TNotifyEvent OnCreate; // run by Application.CreateForm after the constructor
    TNotifyEvent OnShow;   // each time the form is shown
    TCloseEvent OnClose;   // Action starts as caHide (caFree for the main form)
    TNotifyEvent OnPaint;  // after the background of the client area was painted

    QWidget *ClientWidget() const override;
    // Runs OnSetupShow of the form, then of each control it owns not yet set up.
    void SetupShow() override;
    // The form's cancel button (Esc), when enabled, and its default button; null if none.
    TButton *CancelButton();
    TButton *DefaultButton();
    virtual void DoShow();
    virtual void DoClose(TCloseAction &Action);

private:
    friend class FormWindow;
    friend class TMenuItem;
    TPosition position_ = poDefault;
    bool placed_ = false;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool takesKeyboard_ = true;
    bool toolWindow_ = false;
    // Shown while its owner's window was not yet up: it goes on the screen after that window.
    bool waitingForOwner_ = false;
    bool reshowing_ = false; // put on the screen after its owner: OnShow has run already
    void FollowOwner();
    void ShowWaitingToolWindows();
    TMainMenu *menu_ = nullptr;
    int modalResult_ = 0;
    bool modal_ = false;
    bool closing_ = false;
    std::map<int, TCommandHandler> commands_;
    QWidget *client_ = nullptr;
    ControlEvents *clientEvents_ = nullptr;
    ControlEvents *windowEvents_ = nullptr;
    TButton *FindButton(const std::function<bool(const TButton &)> &Wanted);
    void ApplyFlags();
    void ApplySize(int32_t outerW, int32_t outerH);
    void LayoutClient();
    int32_t MenuHeight() const;
    int32_t menuHeight_ = 0;
    void FitMenuBar();
    void FirstPlacement();
    void TakeFrameGeometry();
    void KeepPosition();
    void HideWindow();
    int32_t askedLeft_ = 0, askedBottom_ = 0; // where the frame should stand when shown
    // The frame's extra size as the form's outer size counts it, and the frame the window
    // stands in now (none while a window manager has not yet framed it again).
    QSize FrameExtra() const;
    QSize PresentFrame() const;
    bool onScreen_ = false; // exposed since it was last shown
    void MoveFrame(int32_t ALeft, int32_t ABottom);
    // The frame's extra size when the form was last placed, and a guard while it is put
    // back after the window manager changed the frame.
    int32_t placedExtraW_ = 0, placedExtraH_ = 0;
    bool reframing_ = false;
    // Set from the program's placing the window until the window system changes it on its
    // own (maximised, resized): meanwhile a frame that the window manager puts around it
    // is moved back to the place. The last sizes the program asked for are its own.
    bool awaitingFrame_ = false;
    static constexpr size_t kAskedSizes = 8;
    std::vector<std::pair<int32_t, int32_t>> askedSizes_;
    bool SizeWasAsked() const;
    mutable int32_t lastFrameExtraW_ = -1, lastFrameExtraH_ = -1;
};

// Sends a command to a form: its handler has run when this returns; true when handled.
bool SendCommand(TForm *Form, int Command);
// Posts a command: its handler runs from the message loop later.
void PostCommand(TForm *Form, int Command);

// The application: its forms, its message loop and the report of errors that reach it.
class TApplication {
public:
    // Makes a form owned by the application and runs its OnCreate; the first is MainForm.
    // An exception from the constructor or OnCreate is reported and ends the program.
    template <class T, class... Args>
    T *CreateForm(Args &&...args)
    {
        T *form = nullptr;
        StartUp([&] {
            auto f = std::make_unique<T>(std::forward<Args>(args)...);
            form = f.get();
            AddForm(std::move(f));
        });
        return form;
    }
    TForm *MainForm = nullptr;
    // The program's name as the user knows it: the title of message boxes.
    std::string Title;
    // Shows the main form and runs the message loop until the main form is closed, then
    // frees the application's forms. Returns the process's exit code.
    int Run();
    void Terminate();       // leaves the message loop
    void ProcessMessages(); // handles all pending events now
    // Shows the error report for the exception being handled (call from a catch block):
    // its text, " at " and an address, then "Terminate program ?"; Yes shows "Program is
    // terminated." and ends the program. No is the default button, and Esc answers No.
    void HandleException();
    // Ends the process with the exit code; replaceable for tests.
    std::function<void(int)> Halt;
    // Runs a step of start-up (making the main form, showing it first): an error in it,
    // also from the handlers it runs, is reported and ends the program whatever the answer.
    void StartUp(const std::function<void()> &step);
    void AddForm(std::unique_ptr<TForm> f);
    TApplication();
    ~TApplication();

private:
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
    bool running_ = false;
    bool startingUp_ = false;
};

extern TApplication Application;

// Runs an event handler from the window system: exceptions go to Application.HandleException.
void RunGuarded(const std::function<void()> &f);
