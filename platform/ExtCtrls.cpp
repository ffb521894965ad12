/*
 * Turns the panel, bevel and image controls into Qt widgets. The panel keeps a backing QImage and
 * a TCanvas attached to it, plus a dirty region in program coordinates turned into widget
 * rectangles. Invalidate and InvalidateRect add to that region and ask Qt for a repaint. When the
 * widget paints, Update fills the region, draws the caption, runs OnPaint clipped to the region,
 * then shows the image with its bevels on top. The bevel paints two-colour lines or frames, and
 * the image is a QLabel holding a pixmap.
 */
#include "platform/ExtCtrls.h"

#include <algorithm>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/QtBridge.h"

namespace {

// Shows the panel's backing image, then its bevel; paints what is pending first.
class PanelWidget : public QWidget {
public:
    // The opaque-paint attribute means Qt does not clear the widget before paintEvent, because
    // every paint draws the whole backing image.
    PanelWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }
    std::function<void(QPainter &)> onPaint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (onPaint)
            onPaint(p);
    }
};

// A bevel of one pixel along the inside of r: light at the top and left when raised.
void DrawBevel(QPainter &p, const QRect &r, TPanelBevel bevel)
{
    if (bevel == bvNone)
        return;
    // Qt's right() and bottom() are the last pixels inside r, so these lines lie on the widget's
    // own border.
    const QColor light(Qt::white), dark(0x80, 0x80, 0x80);
    const QColor &tl = bevel == bvRaised ? light : dark;
    const QColor &br = bevel == bvRaised ? dark : light;
    p.setPen(tl);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(br);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace

struct TPanel::State {
    QImage image;
    std::unique_ptr<TCanvas> canvas;
    QRegion dirty;
    bool painting = false;
    bool attached = false;
};

TPanel::TPanel(TWinControl *AParent) : TWinControl(new PanelWidget), d_(std::make_unique<State>())
{
    clickOnRelease_ = true;
    SetTabStop(false);
    d_->canvas.reset(new TCanvas());
    // Drawing outside OnPaint asks for a repaint so it shows at once; during OnPaint the paint
    // already in progress shows it, and asking again would only queue another paint.
    d_->canvas->SetOnDrawn([this] {
        if (!d_->painting)
            Widget()->update();
    });
    static_cast<PanelWidget *>(Widget())->onPaint = [this](QPainter &p) {
        // The pending paint runs before the image is shown, so a dirty area is never shown with
        // its old contents.
        RunGuarded([this] { Update(); });
        d_->canvas->Flush();
        p.drawImage(0, 0, d_->image);
        DrawBevel(p, Widget()->rect(), bevelOuter_);
        DrawBevel(p, Widget()->rect().adjusted(1, 1, -1, -1), bevelInner_);
    };
    // Setting the size reaches Invalidate, which creates the backing image and marks all of it
    // dirty.
    SetClientSize(Widget()->width(), Widget()->height());
    SetParent(AParent);
}

TPanel::~TPanel()
{
    // Drawing still queued on the canvas is finished into the image before State and its canvas go
    // away.
    d_->canvas->Flush();
}

// The backing image follows the widget's size (which a parent's layout may have changed
// while no resize event was delivered yet).
TCanvas &TPanel::Canvas()
{
    QWidget *w = Widget();
    // A size change replaces the image: the old contents are lost, the new one is filled with
    // Color, and all of it becomes dirty.
    if (!d_->attached || d_->image.size() != w->size()) {
        d_->canvas->Flush();
        d_->image = QImage(w->width(), w->height(), QImage::Format_RGB32);
        d_->attached = true;
        d_->image.fill(QtColor(Color()));
        d_->canvas->Attach(&d_->image, 96);
        d_->dirty = QRegion(d_->image.rect());
    }
    return *d_->canvas;
}

void TPanel::SetBevelOuter(TPanelBevel b)
{
    bevelOuter_ = b;
    Widget()->update();
}

void TPanel::SetBevelInner(TPanelBevel b)
{
    bevelInner_ = b;
    Widget()->update();
}

int32_t TPanel::BevelEdge() const
{
    // One pixel per bevel that is drawn: the default raised outer bevel and no inner bevel give 1.
    return (bevelOuter_ != bvNone ? 1 : 0) + (bevelInner_ != bvNone ? 1 : 0);
}

void TPanel::SetColor(TColor c)
{
    TWinControl::SetColor(c);
    Invalidate();
}

void TPanel::CaptionChanged(const std::string &)
{
    Invalidate();
}

void TPanel::Invalidate()
{
    Canvas();
    d_->dirty = QRegion(d_->image.rect());
    Widget()->update();
}

void TPanel::InvalidateRect(const TRect &r)
{
    Canvas();
    // Held to the panel in 64 bits, so that far-off boxes neither overflow nor vanish.
    const int64_t w = ClientWidth(), h = ClientHeight();
    // Turns r to Qt's y-down rectangle. With height 100, Left 10, Right 30, Bottom 20 and Top 50,
    // it becomes x 10, y 100-50=50, width 20, height 30.
    const int64_t l = std::clamp<int64_t>(std::min(r.Left, r.Right), 0, w);
    const int64_t rt = std::clamp<int64_t>(std::max(r.Left, r.Right), 0, w);
    const int64_t b = std::clamp<int64_t>(std::min(r.Bottom, r.Top), 0, h);
    const int64_t t = std::clamp<int64_t>(std::max(r.Bottom, r.Top), 0, h);
    const QRect q(int(l), int(h - t), int(rt - l), int(t - b));
    if (q.isEmpty())
        return;
    d_->dirty |= q;
    Widget()->update(q);
}

void TPanel::Update()
{
    Canvas();
    // The painting flag stops an Update or Invalidate made from inside OnPaint from starting a
    // nested paint.
    if (d_->dirty.isEmpty() || d_->painting)
        return;
    const QRegion region = d_->dirty;
    // The dirty region is cleared before OnPaint runs, so areas invalidated during OnPaint are
    // kept for a later paint.
    d_->dirty = QRegion();
    // Queued canvas drawing must reach the image before the QPainter fills over it, or it would
    // land on top afterwards.
    d_->canvas->Flush();
    {
        QPainter p(&d_->image);
        const QColor back = QtColor(Color());
        for (const QRect &r : region)
            p.fillRect(r, back);
        if (!Caption().empty()) {
            p.setClipRegion(region);
            p.setPen(QtColor(PenColor()));
            p.setFont(Widget()->font());
            std::string plain;
            // The '~' characters are dropped from the caption before it is drawn.
            for (char ch : Caption())
                if (ch != '~')
                    plain += ch;
            p.drawText(d_->image.rect(), Qt::AlignCenter, QStr(plain));
        }
    }
    if (OnPaint) {
        d_->painting = true;
        d_->canvas->SetPaintClip(&region);
        // When OnPaint throws, the clip and the painting flag are reset before the exception goes
        // on, so later paints still work.
        try {
            OnPaint(this);
        } catch (...) {
            d_->canvas->SetPaintClip(nullptr);
            d_->painting = false;
            throw;
        }
        d_->canvas->SetPaintClip(nullptr);
        d_->painting = false;
    }
    // Drawing done by OnPaint reaches the image before paintEvent draws it.
    d_->canvas->Flush();
}

int32_t TPanel::ClientWidth() const
{
    return Widget()->width();
}

int32_t TPanel::ClientHeight() const
{
    return Widget()->height();
}

void TPanel::SetClientSize(int32_t width, int32_t height)
{
    // Negative sizes become zero. Invalidate then replaces the backing image to match the new
    // size.
    SetBounds(Left(), Bottom(), std::max(width, 0), std::max(height, 0));
    Invalidate();
}

TColor TPanel::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= d_->image.width() || y >= d_->image.height())
        return -1;
    // Rows are flipped so that y=0 is the bottom row. The mask drops the alpha byte that QImage
    // gives for RGB32 pixels.
    return TColor(d_->image.pixel(x, d_->image.height() - 1 - y) & 0xFFFFFF);
}

// ---- Bevel --------------------------------------------------------------------------------

namespace {

class BevelWidget : public QWidget {
public:
    TBevelShape shape = bsBox;
    TBevelStyle style = bsLowered;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor light(Qt::white), dark(0x80, 0x80, 0x80);
        // Each line is two pixels wide: lowered puts the dark pixel first (top or left), raised
        // puts the light one first.
        const QColor &first = style == bsLowered ? dark : light;
        const QColor &second = style == bsLowered ? light : dark;
        const QRect r = rect();
        auto hline = [&](int y) {
            p.setPen(first);
            p.drawLine(r.left(), y, r.right(), y);
            p.setPen(second);
            p.drawLine(r.left(), y + 1, r.right(), y + 1);
        };
        auto vline = [&](int x) {
            p.setPen(first);
            p.drawLine(x, r.top(), x, r.bottom());
            p.setPen(second);
            p.drawLine(x + 1, r.top(), x + 1, r.bottom());
        };
        switch (shape) {
        case bsTopLine:
            hline(r.top());
            break;
        case bsBottomLine:
            // The line starts one pixel in from the bottom or right edge so that its second pixel
            // still lies inside the widget.
            hline(r.bottom() - 1);
            break;
        case bsLeftLine:
            vline(r.left());
            break;
        case bsRightLine:
            vline(r.right() - 1);
            break;
        case bsBox:
        case bsFrame:
            DrawBevel(p, r, style == bsLowered ? bvLowered : bvRaised);
            if (shape == bsFrame)
                DrawBevel(p, r.adjusted(1, 1, -1, -1), style == bsLowered ? bvRaised : bvLowered);
            break;
        }
    }
};

} // namespace

TBevel::TBevel(TWinControl *AParent) : TControl(new BevelWidget)
{
    SetTabStop(false);
    // Mouse events pass through the bevel to whatever lies beneath it.
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetParent(AParent);
}

void TBevel::SetShape(TBevelShape s)
{
    shape_ = s;
    static_cast<BevelWidget *>(Widget())->shape = s;
    Widget()->update();
}

void TBevel::SetStyle(TBevelStyle s)
{
    style_ = s;
    static_cast<BevelWidget *>(Widget())->style = s;
    Widget()->update();
}

// ---- Image --------------------------------------------------------------------------------

TImage::TImage(TWinControl *AParent) : TControl(new QLabel)
{
    clickOnRelease_ = true;
    SetTabStop(false);
    static_cast<QLabel *>(Widget())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetParent(AParent);
}

void TImage::SetPicture(const TBitmap &bitmap)
{
    static_cast<QLabel *>(Widget())->setPixmap(QPixmap::fromImage(bitmap.Colours()));
}

void TImage::SetCenter(bool v)
{
    center_ = v;
    // Clearing Center restores the top-left alignment set by the constructor.
    static_cast<QLabel *>(Widget())->setAlignment(v ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
}

void TImage::SetStretch(bool v)
{
    stretch_ = v;
    // Stretching scales the pixmap to the label's whole size.
    static_cast<QLabel *>(Widget())->setScaledContents(v);
}
