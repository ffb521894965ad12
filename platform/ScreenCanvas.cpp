#include "platform/ScreenCanvas.h"

#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace {

// A window over the whole screen, shaped to the outline pixels, showing them inverted.
class OutlineWindow : public QWidget {
public:
    OutlineWindow()
        : QWidget(nullptr,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                      Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                      Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    QImage inverted; // the screen as it was when the first outline was drawn, inverted

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (inverted.isNull())
            p.fillRect(rect(), Qt::black);
        else
            p.drawImage(0, 0, inverted);
    }
};

// The pixels of an outline in Qt's screen coordinates (y down from the top).
QRegion OutlineRegion(const TRect &r, int screenHeight)
{
    const int l = std::min(r.Left, r.Right), rt = std::max(r.Left, r.Right);
    const int b = std::min(r.Bottom, r.Top), t = std::max(r.Bottom, r.Top);
    const int top = screenHeight - 1 - t, bottom = screenHeight - 1 - b;
    QRegion box(l, top, rt - l + 1, bottom - top + 1);
    if (rt - l >= 2 && bottom - top >= 2)
        box -= QRegion(l + 1, top + 1, rt - l - 1, bottom - top - 1);
    return box;
}

QPointer<OutlineWindow> window;

} // namespace

TScreenCanvas &ScreenCanvas()
{
    static TScreenCanvas canvas;
    return canvas;
}

void TScreenCanvas::Rectangle(const TRect &r)
{
    auto it = std::find(outlines_.begin(), outlines_.end(), r);
    if (it != outlines_.end())
        outlines_.erase(it);
    else
        outlines_.push_back(r);
    Show();
}

void TScreenCanvas::Show()
{
    // Offscreen nothing can be seen, and a window there would hide the windows below from
    // the search for the control under a point.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Erasing and drawing follow each other within one mouse move: the window is hidden
    // only when no outline is left once the events at hand are handled, so that it keeps
    // the picture it inverts for the whole drag.
    QRegion shape;
    for (const TRect &r : outlines_)
        shape = shape.xored(OutlineRegion(r, screen->geometry().height()));
    if (shape.isEmpty()) {
        if (window && window->isVisible())
            QMetaObject::invokeMethod(
                window.data(),
                [] {
                    if (window && ScreenCanvas().Outlines().empty()) {
                        window->hide();
                        window->inverted = QImage();
                    }
                },
                Qt::QueuedConnection);
        return;
    }
    if (!window)
        window = new OutlineWindow;
    if (!window->isVisible()) {
        // What the outlines invert: the screen before they were drawn.
        window->inverted = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        window->inverted.invertPixels();
        window->setGeometry(screen->geometry());
    }
    window->setMask(shape);
    if (!window->isVisible())
        window->show();
    window->raise();
    window->update();
}
