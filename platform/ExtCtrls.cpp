#include "platform/ExtCtrls.h"

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>

namespace {

// Shows the panel's backing image; paints what is pending first.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    std::function<void()> onPaint;
    std::function<void(QSize)> onResize;

protected:
    void paintEvent(QPaintEvent *) override { onPaint(); }
    void resizeEvent(QResizeEvent *e) override { onResize(e->size()); }
};

} // namespace

struct TPanel::State {
    QPointer<PanelWidget> widget;
    QImage image;
    std::unique_ptr<TCanvas> canvas;
    QRegion dirty;
    bool painting = false;
};

TPanel::TPanel(QWidget *parent) : d_(std::make_unique<State>())
{
    d_->canvas.reset(new TCanvas());
    d_->canvas->SetOnDrawn([this] {
        if (!d_->painting && d_->widget)
            d_->widget->update();
    });
    d_->widget = new PanelWidget(parent);
    d_->widget->onPaint = [this] {
        Update();
        d_->canvas->Flush();
        QPainter p(d_->widget);
        p.drawImage(0, 0, d_->image);
    };
    d_->widget->onResize = [this](QSize size) {
        if (size != d_->image.size())
            SetClientSize(size.width(), size.height());
    };
    SetClientSize(d_->widget->width(), d_->widget->height());
}

TPanel::~TPanel()
{
    d_->canvas->Flush();
    delete d_->widget.data();
}

TCanvas &TPanel::Canvas()
{
    return *d_->canvas;
}

void TPanel::Invalidate()
{
    d_->dirty = QRegion(d_->image.rect());
    if (d_->widget)
        d_->widget->update();
}

void TPanel::InvalidateRect(const TRect &r)
{
    // Held to the panel in 64 bits, so that far-off boxes neither overflow nor vanish.
    const int64_t w = ClientWidth(), h = ClientHeight();
    const int64_t l = std::clamp<int64_t>(std::min(r.Left, r.Right), 0, w);
    const int64_t rt = std::clamp<int64_t>(std::max(r.Left, r.Right), 0, w);
    const int64_t b = std::clamp<int64_t>(std::min(r.Bottom, r.Top), 0, h);
    const int64_t t = std::clamp<int64_t>(std::max(r.Bottom, r.Top), 0, h);
    const QRect q(int(l), int(h - t), int(rt - l), int(t - b));
    if (q.isEmpty())
        return;
    d_->dirty |= q;
    if (d_->widget)
        d_->widget->update(q);
}

void TPanel::Update()
{
    if (d_->dirty.isEmpty() || d_->painting)
        return;
    const QRegion region = d_->dirty;
    d_->dirty = QRegion();
    d_->canvas->Flush();
    {
        QPainter p(&d_->image);
        const QColor back(QRgb(0xFF000000u | uint32_t(ColorToRGB(Color))));
        for (const QRect &r : region)
            p.fillRect(r, back);
    }
    if (OnPaint) {
        d_->painting = true;
        d_->canvas->SetPaintClip(&region);
        try {
            OnPaint(*this);
        } catch (...) {
            d_->canvas->SetPaintClip(nullptr);
            d_->painting = false;
            throw;
        }
        d_->canvas->SetPaintClip(nullptr);
        d_->painting = false;
    }
    d_->canvas->Flush();
}

int32_t TPanel::ClientWidth() const
{
    return d_->image.width();
}

int32_t TPanel::ClientHeight() const
{
    return d_->image.height();
}

void TPanel::SetClientSize(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    d_->canvas->Flush();
    if (d_->image.size() != QSize(width, height)) {
        d_->image = QImage(width, height, QImage::Format_RGB32);
        d_->image.fill(QColor(QRgb(0xFF000000u | uint32_t(ColorToRGB(Color)))));
    }
    d_->canvas->Attach(&d_->image, 96);
    if (d_->widget && d_->widget->size() != QSize(width, height))
        d_->widget->resize(width, height);
    Invalidate();
}

TColor TPanel::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight())
        return -1;
    return TColor(d_->image.pixel(x, ClientHeight() - 1 - y) & 0xFFFFFF);
}

QWidget *TPanel::Widget() const
{
    return d_->widget.data();
}
