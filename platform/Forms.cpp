#include "platform/Forms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/QtBridge.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

// The window of a form: its menu bar at the top, the client area below.
class FormWindow : public QDialog {
public:
    FormWindow() : QDialog(nullptr) { setSizeGripEnabled(false); }
    TForm *form = nullptr;
    QWidget *client = nullptr;
    QMenuBar *menuBar = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QDialog::resizeEvent(e);
        if (form)
            form->LayoutClient();
    }
    void moveEvent(QMoveEvent *e) override
    {
        QDialog::moveEvent(e);
        if (form)
            form->TakeFrameGeometry();
    }
    bool event(QEvent *e) override
    {
        // The window manager's frame can come without a move of the client area.
        if (form && (e->type() == QEvent::ActivationChange || e->type() == QEvent::Paint) && isVisible())
            form->TakeFrameGeometry();
        // A form that takes no keyboard and is made active all the same (a window system
        // that activates every window it shows) hands the keyboard to the main form. A tool
        // window counts as active along with its owner; only its own activation matters.
        if (form && e->type() == QEvent::WindowActivate && !form->takesKeyboard_ &&
            QGuiApplication::focusWindow() == windowHandle())
            if (TForm *main = Application.MainForm; main && main != form && main->Widget()->isVisible())
                main->Widget()->activateWindow();
        return QDialog::event(e);
    }
    void showEvent(QShowEvent *e) override
    {
        if (form)
            form->FitMenuBar();
        QDialog::showEvent(e);
        // The frame can also come with nothing of the window to paint again or move: when
        // the window system shows what was drawn before it was put on the screen.
        if (QWindow *h = windowHandle())
            h->installEventFilter(this);
        if (form && !e->spontaneous() && !form->reshowing_)
            RunGuarded([this] { form->DoShow(); });
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (form && o == windowHandle() && e->type() == QEvent::Expose && isVisible()) {
            // Exposed, the window is on the screen in the frame that the window system gives it.
            const bool first = !form->onScreen_;
            form->onScreen_ = true;
            form->TakeFrameGeometry();
            // A desktop program has the keyboard when it starts: without a window manager
            // to give it, the main form takes it when it is put on the screen while no
            // window of the program has it. A dialog up at that moment keeps it.
            if (first && form == Application.MainForm && form->takesKeyboard_ &&
                !QApplication::activeWindow() && !QApplication::activeModalWidget())
                activateWindow();
        }
        return QDialog::eventFilter(o, e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        // The close button: the same as Close, with cmCancel for a modal form.
        if (!form || form->closing_) {
            QDialog::closeEvent(e);
            return;
        }
        e->ignore();
        // A form without a system menu has no close button; one that a window manager
        // draws anyway closes nothing (a modal form still ends with cmCancel).
        if (!form->modal_ && !(form->borderIcons_ & biSystemMenu))
            return;
        RunGuarded([this] {
            if (form->modal_)
                form->SetModalResult(cmCancel);
            else
                form->Close();
        });
    }
    void reject() override
    {
        // Esc: presses the cancel button of a modal form, or cancels it; other forms stay.
        if (form && form->modal_)
            RunGuarded([this] {
                if (TButton *b = form->CancelButton())
                    b->Click();
                if (form->modal_ && form->modalResult_ == 0)
                    form->SetModalResult(cmCancel);
            });
    }
    void accept() override {}
};

// The client area: paints the form's colour and runs OnPaint.
class FormClient : public QWidget {
public:
    explicit FormClient(QWidget *parent) : QWidget(parent) { setAutoFillBackground(false); }
    TForm *form = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QtColor(form ? form->Color() : clDlgWindow));
        p.end();
        if (form && form->OnPaint)
            RunGuarded([this] { form->OnPaint(form); });
    }
};

namespace {

// Gives the keyboard focus back to the window that had it when a modal window (a form,
// a message box, a file dialog) closes. A window manager does this itself; without one
// the focus would stay nowhere until the user clicks.
class ModalFocusKeeper : public QObject {
public:
    static void Install()
    {
        static ModalFocusKeeper *keeper = nullptr;
        if (!keeper && qApp) {
            keeper = new ModalFocusKeeper;
            keeper->setParent(qApp);
            qApp->installEventFilter(keeper);
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isWindow() || !w->isModal() || e->spontaneous())
            return false;
        if (e->type() == QEvent::Show) {
            QWidget *active = QApplication::activeWindow();
            // Without a window manager no window may be active yet (none was clicked):
            // the dialog then gives the focus to the program's main window.
            if (!active && Application.MainForm)
                active = Application.MainForm->Widget();
            if (active != w)
                before_[w] = active;
            return false;
        }
        auto it = before_.find(w);
        if (it == before_.end())
            return false;
        QPointer<QWidget> back = it->second;
        before_.erase(it);
        if (back && back->isVisible())
            back->activateWindow();
        return false;
    }

private:
    std::map<QObject *, QPointer<QWidget>> before_;
};

} // namespace

TForm::TForm() : TWinControl(new FormWindow)
{
    ModalFocusKeeper::Install();
    auto *w = static_cast<FormWindow *>(Widget());
    w->form = this;
    auto *client = new FormClient(w);
    client->setMouseTracking(true);
    client->form = this;
    w->client = client;
    client_ = client;
    clientEvents_ = new ControlEvents(this, client, ControlEvents::FormClient);
    windowEvents_ = new ControlEvents(this, w, ControlEvents::FormWindow);
    ComponentState |= csLoading;
    ApplyFlags();
    ApplySize(300, 200); // placed by the window system until bounds are set
}

TForm::~TForm()
{
    // The controls and menus go while the form is whole: a menu bar takes itself off it.
    DestroyComponents();
    delete clientEvents_;
    delete windowEvents_;
    clientEvents_ = windowEvents_ = nullptr;
    auto *w = static_cast<FormWindow *>(Widget());
    w->form = nullptr;
    static_cast<FormClient *>(client_)->form = nullptr;
    if (Application.MainForm == this)
        Application.MainForm = nullptr;
}

int32_t TForm::MenuHeight() const
{
    return menuHeight_;
}

// The menu bar's height is known for sure once the window is polished for showing; the
// client area keeps its size and the window takes the difference.
void TForm::FitMenuBar()
{
    auto *w = static_cast<FormWindow *>(Widget());
    int32_t h = 0;
    if (w->menuBar) {
        w->menuBar->ensurePolished();
        h = w->menuBar->sizeHint().height();
    }
    if (h == menuHeight_)
        return;
    const int32_t ch = ClientHeight();
    menuHeight_ = h;
    ApplySize(Widget()->width(), ch + h);
}

void TForm::LayoutClient()
{
    auto *w = static_cast<FormWindow *>(Widget());
    const int mh = MenuHeight();
    if (w->menuBar)
        w->menuBar->setGeometry(0, 0, w->width(), mh);
    // The outer size is up to date before the client area's resize arranges the controls.
    TakeFrameGeometry();
    const QSize before = client_->size();
    int cx, cy, cw, ch;
    LayoutToolbars(*this, 0, mh, w->width(), std::max(0, w->height() - mh), cx, cy, cw, ch);
    client_->setGeometry(cx, cy, cw, ch);
    if (client_->size() != before && !client_->isVisible())
        ArrangeControls();
    TakeFrameGeometry();
}

void TForm::ArrangeToolbars()
{
    LayoutClient();
}

namespace {

// The frame that the window system put around a window, from its own report (the widget's
// frame geometry lags behind while the window is resized).
QMargins FrameMargins(const QWidget *w)
{
    const QWindow *h = w->windowHandle();
    return h && w->testAttribute(Qt::WA_WState_Created) ? h->frameMargins() : QMargins();
}

} // namespace

void TForm::TakeFrameGeometry()
{
    QWidget *w = Widget();
    const QMargins m = FrameMargins(w);
    const QRect g = w->geometry();
    // Shown, the frame as the window system reports it now, remembered for when it is hidden:
    // a window manager takes its frame away from a hidden window, yet the form keeps its
    // outer size, so that bounds read while hidden and set again change nothing.
    const QSize extra = FrameExtra();
    width_ = g.width() + extra.width();
    height_ = g.height() + extra.height();
    // A hidden form stands where it was put; the window system places it when it shows.
    if (!w->isVisible())
        return;
    const QRect f = g.adjusted(-m.left(), -m.top(), m.right(), m.bottom());
    const QSize framed = PresentFrame();
    // Maximised, minimised or resized by the user or the window manager: where the window
    // stands from now on is the window system's doing, not the program's placement.
    if ((w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) ||
        !SizeWasAsked())
        awaitingFrame_ = false;
    // Placed by the program but not yet on the screen, it still stands there: a window
    // manager that frames it moves it through other places on the way.
    if (awaitingFrame_ && !onScreen_)
        return;
    if ((framed.width() != placedExtraW_ || framed.height() != placedExtraH_) && !reframing_) {
        placedExtraW_ = framed.width();
        placedExtraH_ = framed.height();
        // A window manager framed the window after the program placed it (or changed the
        // frame): the frame, not the client area, stands where the form was put.
        if (awaitingFrame_) {
            reframing_ = true;
            MoveFrame(left_, bottom_);
            reframing_ = false;
            return;
        }
    }
    left_ = f.x();
    bottom_ = ScreenHeight() - f.y() - f.height();
}

// Puts the frame's lower left corner at ALeft, ABottom. Once the window exists its client
// area is placed by the frame the window system reports; before, the window system puts
// the frame where it is asked when it first shows the window.
void TForm::MoveFrame(int32_t ALeft, int32_t ABottom)
{
    QWidget *w = Widget();
    if (!w->testAttribute(Qt::WA_WState_Created)) {
        const QSize extra = FrameExtra();
        w->move(ALeft, ScreenHeight() - ABottom - (w->height() + extra.height()));
        return;
    }
    const QMargins m = FrameMargins(w);
    const int32_t top = ScreenHeight() - ABottom - (m.top() + w->height() + m.bottom());
    w->setGeometry(ALeft + m.left(), top + m.top(), w->width(), w->height());
}

QSize TForm::FrameExtra() const
{
    const QWidget *w = Widget();
    const QMargins m = FrameMargins(w);
    // Shown and on the screen: the frame the window system reports, remembered. Hidden, or
    // shown again but not yet on the screen (a window manager frames it only then): the
    // frame it had when last shown; before it was first shown, the one it has now.
    if (w->isVisible() && (onScreen_ || !m.isNull())) {
        lastFrameExtraW_ = m.left() + m.right();
        lastFrameExtraH_ = m.top() + m.bottom();
    }
    if (lastFrameExtraW_ >= 0)
        return {lastFrameExtraW_, lastFrameExtraH_};
    return PresentFrame();
}

// The frame the window stands in now: what the program places it by.
QSize TForm::PresentFrame() const
{
    const QMargins m = FrameMargins(Widget());
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void TForm::SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight)
{
    const QSize extra = FrameExtra(), present = PresentFrame();
    placedExtraW_ = present.width();
    placedExtraH_ = present.height();
    ApplySize(std::max(0, AWidth - extra.width()), std::max(0, AHeight - extra.height()));
    MoveFrame(ALeft, ABottom);
    TakeFrameGeometry();
    left_ = ALeft;
    bottom_ = ABottom;
    placed_ = true;
    askedLeft_ = ALeft;
    askedBottom_ = ABottom;
    awaitingFrame_ = true;
}

// One of the last sizes that the program asked for: the window system may answer them
// late, one after the other.
bool TForm::SizeWasAsked() const
{
    const std::pair<int32_t, int32_t> size(Widget()->width(), Widget()->height());
    return std::find(askedSizes_.begin(), askedSizes_.end(), size) != askedSizes_.end();
}

void TForm::ApplySize(int32_t w, int32_t h)
{
    QWidget *win = Widget();
    // The size the program asks for; one the window system gives otherwise is its own.
    if (askedSizes_.size() >= kAskedSizes)
        askedSizes_.erase(askedSizes_.begin());
    askedSizes_.emplace_back(w, h);
    if (borderStyle_ == bsSizeable || borderStyle_ == bsNone) {
        // The limits are outer sizes; the window's own size leaves out the frame.
        const QSize extra = FrameExtra();
        // A size set from code stands; the limits hold for the user's resizing from there.
        win->setMinimumSize(0, 0);
        win->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        win->resize(w, h);
        win->setMinimumSize(std::min(w, std::max(0, MinTrackWidth - extra.width())),
                            std::min(h, std::max(0, MinTrackHeight - extra.height())));
        win->setMaximumSize(MaxTrackWidth > 0 ? std::max(w, MaxTrackWidth - extra.width()) : QWIDGETSIZE_MAX,
                            MaxTrackHeight > 0 ? std::max(h, MaxTrackHeight - extra.height()) :
                                                 QWIDGETSIZE_MAX);
    } else
        win->setFixedSize(w, h);
    LayoutClient();
}

void TForm::ApplyTrackLimits()
{
    ApplySize(Widget()->width(), Widget()->height());
}

int32_t TForm::ClientWidth() const
{
    return client_->width();
}

int32_t TForm::ClientHeight() const
{
    return client_->height();
}

void TForm::SetClientWidth(int32_t w)
{
    // The toolbar areas on the left and right keep their width.
    ApplySize(w + Widget()->width() - client_->width(), Widget()->height());
}

void TForm::SetClientHeight(int32_t h)
{
    // The menu bar and the toolbar areas at the top and bottom keep their height.
    ApplySize(Widget()->width(), h + Widget()->height() - client_->height());
}

void TForm::CenterOnScreen()
{
    const QSize extra = FrameExtra();
    const int32_t fw = Widget()->width() + extra.width(), fh = Widget()->height() + extra.height();
    SetBounds((ScreenWidth() - fw) / 2, (ScreenHeight() - fh) / 2, fw, fh);
}

void TForm::SetBorderStyle(TBorderStyle s)
{
    borderStyle_ = s;
    ApplyFlags();
    ApplySize(Widget()->width(), Widget()->height());
}

void TForm::SetBorderIcons(TBorderIcons i)
{
    borderIcons_ = i;
    ApplyFlags();
}

void TForm::SetTakesKeyboard(bool v)
{
    takesKeyboard_ = v;
    ApplyFlags();
}

void TForm::SetToolWindow(bool v)
{
    toolWindow_ = v;
    ApplyFlags();
}

// A tool window's window is a child window of its owner's: the window system keeps it above
// that window. Done before each showing, as the owner is known only once the form is made.
void TForm::FollowOwner()
{
    auto *owner = dynamic_cast<TForm *>(Owner());
    QWidget *parent = toolWindow_ && owner && owner != this ? owner->Widget() : nullptr;
    QWidget *w = Widget();
    if (w->parentWidget() == parent)
        return;
    const QPoint at = w->pos();
    w->setParent(parent, w->windowFlags());
    w->move(at);
}

void TForm::ApplyFlags()
{
    QWidget *w = Widget();
    const bool visible = w->isVisible();
    Qt::WindowFlags f = (toolWindow_ ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint;
    if (borderStyle_ == bsNone)
        f |= Qt::FramelessWindowHint;
    else
        f |= Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderIcons_ & biMinimize)
        f |= Qt::WindowMinimizeButtonHint;
    if ((borderIcons_ & biMaximize) && borderStyle_ == bsSizeable)
        f |= Qt::WindowMaximizeButtonHint;
    if (!takesKeyboard_)
        f |= Qt::WindowDoesNotAcceptFocus;
    w->setAttribute(Qt::WA_ShowWithoutActivating, !takesKeyboard_);
    w->setWindowFlags(f);
    if (visible)
        w->show();
}

void TForm::AddIcon(const TBitmap &Picture, TColor Transparent)
{
    const int32_t w = Picture.Width(), h = Picture.Height();
    QImage image(w, h, QImage::Format_ARGB32);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const TColor c = Picture.Pixel(x, h - 1 - y);
            image.setPixel(x, y, c == Transparent ? 0u : 0xFF000000u | uint32_t(c & 0xFFFFFF));
        }
    QIcon icon = Widget()->windowIcon();
    icon.addPixmap(QPixmap::fromImage(image));
    Widget()->setWindowIcon(icon);
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates s = Widget()->windowState();
    if (s & Qt::WindowMinimized)
        return wsMinimized;
    if (s & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetCaption(const std::string &s)
{
    TControl::SetCaption(s);
    std::string plain;
    for (char ch : s)
        if (ch != '~')
            plain += ch;
    Widget()->setWindowTitle(QStr(plain));
}

void TForm::SetColor(TColor c)
{
    TWinControl::SetColor(c);
    client_->update();
}

void TForm::SetMenu(TMainMenu *m)
{
    auto *w = static_cast<FormWindow *>(Widget());
    menu_ = m;
    const int32_t ch = ClientHeight();
    delete w->menuBar;
    w->menuBar = nullptr;
    if (m) {
        w->menuBar = new QMenuBar(w);
        w->menuBar->setNativeMenuBar(false);
        TMenuItem *root = m->Items();
        for (int i = 0; i < root->Count(); ++i)
            w->menuBar->addAction(root->Items(i)->Action());
        w->menuBar->show();
        w->menuBar->ensurePolished();
    }
    // The client area keeps its size; the window grows by the menu bar.
    menuHeight_ = w->menuBar ? w->menuBar->sizeHint().height() : 0;
    ApplySize(Widget()->width(), ch + menuHeight_);
}

// Before each showing: the description is complete, the windows are set up, and a
// centred form is centred.
void TForm::FirstPlacement()
{
    if (Loading())
        EndLoading();
    if (!Widget()->isVisible())
        onScreen_ = false;
    FollowOwner();
    SetupShowOnce();
    if (position_ == poScreenCenter)
        CenterOnScreen();
}

// Once the window system has framed the window, the frame stands where it was asked to.
void TForm::KeepPosition()
{
    if (position_ == poScreenCenter) {
        CenterOnScreen();
        return;
    }
    if (!placed_)
        return;
    const QSize present = PresentFrame();
    placedExtraW_ = present.width();
    placedExtraH_ = present.height();
    MoveFrame(askedLeft_, askedBottom_);
    TakeFrameGeometry();
    left_ = askedLeft_;
    bottom_ = askedBottom_;
    awaitingFrame_ = true;
}

// Hides the window; its next showing puts it where it was.
void TForm::HideWindow()
{
    if (Widget()->isVisible()) {
        askedLeft_ = left_;
        askedBottom_ = bottom_;
    }
    Widget()->hide();
}

void TForm::SetVisible(bool v)
{
    TControl::SetVisible(v);
    if (v) {
        FirstPlacement();
        // A tool window shown while its owner is being shown (by the owner's OnShow) waits
        // for the owner's window: put up first, the window system could not put it over it.
        auto *owner = dynamic_cast<TForm *>(Owner());
        const QWindow *ownerWindow = owner ? owner->Widget()->windowHandle() : nullptr;
        waitingForOwner_ =
            toolWindow_ && ownerWindow && owner->Widget()->isVisible() && !ownerWindow->isVisible();
        Widget()->setAttribute(Qt::WA_DontShowOnScreen, waitingForOwner_);
        Widget()->show();
        KeepPosition();
        ShowWaitingToolWindows();
    } else
        HideWindow();
}

// The tool windows that waited for this form's window go up now, above it.
void TForm::ShowWaitingToolWindows()
{
    for (QObject *child : Widget()->children()) {
        auto *w = dynamic_cast<FormWindow *>(child);
        if (!w || !w->form || !w->form->waitingForOwner_)
            continue;
        TForm *tool = w->form;
        tool->waitingForOwner_ = false;
        if (!w->isVisible())
            continue;
        // Shown on the screen for the first time: its OnShow has run already.
        tool->reshowing_ = true;
        w->hide();
        w->setAttribute(Qt::WA_DontShowOnScreen, false);
        w->show();
        tool->reshowing_ = false;
        tool->KeepPosition();
    }
}

int TForm::ShowModal()
{
    FirstPlacement();
    modalResult_ = 0;
    modal_ = true;
    TControl::SetVisible(true);
    auto *w = static_cast<FormWindow *>(Widget());
    w->setWindowModality(Qt::ApplicationModal);
    QTimer::singleShot(0, w, [this] { KeepPosition(); });
    w->exec();
    modal_ = false;
    TControl::SetVisible(false);
    const int r = modalResult_ ? modalResult_ : cmCancel;
    modalResult_ = r;
    return r;
}

void TForm::SetModalResult(int r)
{
    modalResult_ = r;
    if (modal_ && r != 0) {
        TCloseAction action = caHide;
        DoClose(action);
        if (action == caNone) {
            modalResult_ = 0;
            return;
        }
        static_cast<FormWindow *>(Widget())->done(r);
    }
}

void TForm::Close()
{
    if (modal_) {
        SetModalResult(cmCancel);
        return;
    }
    TCloseAction action = Application.MainForm == this ? caFree : caHide;
    DoClose(action);
    if (action == caNone)
        return;
    closing_ = true;
    HideWindow();
    closing_ = false;
    TControl::SetVisible(false);
    if (action == caFreeHandle)
        ForgetSetupShow(); // a new window is made at the next showing
    if (Application.MainForm == this)
        Application.Terminate();
}

void TForm::DoClose(TCloseAction &Action)
{
    if (OnClose)
        OnClose(this, Action);
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

bool TForm::Locked() const
{
    QWidget *m = QApplication::activeModalWidget();
    return m && m != Widget();
}

TControl *TForm::ActiveControl() const
{
    QWidget *f = Widget()->focusWidget();
    TControl *c = f ? ControlOfWidget(f) : nullptr;
    return c == this ? nullptr : c;
}

void TForm::SetActiveControl(TControl *c)
{
    if (c)
        c->SetFocus();
}

void TForm::SetCommandHandler(int Command, TCommandHandler h)
{
    commands_[Command] = std::move(h);
}

bool TForm::Command(int Command)
{
    auto it = commands_.find(Command);
    if (it != commands_.end() && it->second && it->second())
        return true;
    if (Command == cmExit) {
        Close();
        return true;
    }
    if (modal_ && (Command == cmOK || Command == cmCancel)) {
        SetModalResult(Command);
        return true;
    }
    return false;
}

namespace {

// Every control that a component owns, at any depth, in the order they were made.
void ForEachControl(TComponent *c, const std::function<void(TControl *)> &f)
{
    for (int i = 0; i < c->ComponentCount(); ++i) {
        TComponent *sub = c->Components(i);
        if (auto *ctl = dynamic_cast<TControl *>(sub))
            f(ctl);
        if (!dynamic_cast<TForm *>(sub))
            ForEachControl(sub, f);
    }
}

} // namespace

TButton *TForm::FindButton(const std::function<bool(const TButton &)> &Wanted)
{
    TButton *found = nullptr;
    ForEachControl(this, [&](TControl *c) {
        auto *b = dynamic_cast<TButton *>(c);
        if (!found && b && Wanted(*b) && b->GetForm() == this)
            found = b;
    });
    return found;
}

TButton *TForm::CancelButton()
{
    return FindButton([](const TButton &b) { return b.Cancel() && b.Enabled(); });
}

TButton *TForm::DefaultButton()
{
    return FindButton([](const TButton &b) { return b.Default(); });
}

void TForm::SetupShow()
{
    // The form's windows are all made when it first shows: its own set-up, then that of
    // every control it owns, also those on pages not yet shown.
    TWinControl::SetupShow();
    ForEachControl(this, [](TControl *c) { c->SetupShowOnce(); });
}

QWidget *TForm::ClientWidget() const
{
    return client_;
}

bool SendCommand(TForm *Form, int Command)
{
    return Form && Form->Command(Command);
}

void PostCommand(TForm *Form, int Command)
{
    if (!Form)
        return;
    QPointer<QWidget> w = Form->Widget();
    QTimer::singleShot(0, w, [w, Form, Command] {
        if (w)
            RunGuarded([&] { Form->Command(Command); });
    });
}

// ---- Application --------------------------------------------------------------------------

TApplication Application;

TApplication::TApplication()
{
    Halt = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
}

TApplication::~TApplication()
{
    forms_.clear();
}

void TApplication::AddForm(std::unique_ptr<TForm> f)
{
    TForm *form = f.get();
    forms_.push_back(std::move(f));
    if (!MainForm)
        MainForm = form;
    if (form->OnCreate)
        form->OnCreate(form);
}

int TApplication::Run()
{
    terminated_ = false;
    if (!MainForm)
        return 0;
    StartUp([this] { MainForm->Show(); });
    int code = 0;
    if (!terminated_) {
        running_ = true;
        code = QApplication::exec();
        running_ = false;
    }
    // The forms go while the window system is still there.
    MainForm = nullptr;
    while (!forms_.empty())
        forms_.pop_back();
    return code;
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Outside the message loop there is nothing to leave; telling Qt to quit then would
    // make every later modal loop end at once.
    if (running_)
        QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

namespace {

std::string CurrentMessage()
{
    try {
        throw;
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

std::string ReportText(const std::string &message, const void *address)
{
    char addr[32];
    std::snprintf(addr, sizeof addr, "%08llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return message + " at " + addr + " !\n\nTerminate program ?";
}

} // namespace

void TApplication::HandleException()
{
    const std::string text = ReportText(CurrentMessage(), __builtin_return_address(0));
    // No is the default, so that Enter pressed by habit does not end the program and lose
    // the unsaved design.
    const bool yes = MessageBox(text, mtError, mbYes | mbNo, "Exception", mbNo) == cmYes;
    if (yes)
        MessageBox("Program is terminated.", mtInformation, mbOK, "Exception");
    // While the main window is made or first shown, No ends the program too: there is no
    // window to go on with.
    if (yes || startingUp_) {
        terminated_ = true;
        Halt(1);
    }
}

void TApplication::StartUp(const std::function<void()> &step)
{
    startingUp_ = true;
    try {
        step();
    } catch (...) {
        HandleException();
    }
    startingUp_ = false;
}

void RunGuarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (...) {
        Application.HandleException();
    }
}
