#include "platform/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include <unordered_map>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QPainterPath>
#include <QPaintEngine>
#include <QTransform>
#include <QRegion>
#include <QTextLayout>

#include "platform/BitmapFile.h"
#include "platform/Classes.h"
#include "platform/Limits.h"
#include "platform/SysUtils.h"

TColor ColorToRGB(TColor color)
{
    if (color == clDlgWindow)
        return 0xCCCCCC;
    if (color < 0) // other system colours: the window background
        return 0xFFFFFF;
    return color & 0xFFFFFF;
}

namespace {

QColor ToQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

constexpr int32_t kScreenDpi = 96;
// The sizes in which every face counts as installed on the screen, in points.
constexpr int kPointSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72};
constexpr int kDefaultPointSize = 10;
const char *const kDefaultFace = "DejaVu Sans";

int PixelSize(int32_t pointSize, int32_t dpi)
{
    const double pixels = double(pointSize) * dpi / 72.0;
    return pixels >= kMaxFontPixelSize ? int(kMaxFontPixelSize) : std::max(1, Round(pixels));
}

struct CharCache;
struct ShapedCache;

// A face at a pixel size with attributes, realised once and kept.
struct Realised {
    QFont font;
    QFontMetrics metrics;
    mutable std::shared_ptr<CharCache> chars;    // advances and kerning met so far
    mutable std::shared_ptr<ShapedCache> shaped; // characters set one by one, shaped
    mutable int cellDescent = -1;                // see CellDescent
};

// How far the character cell reaches below the baseline: the font's descent, or more where
// the descenders of its letters reach further as drawn (some faces declare less than they
// draw, and hinting may add a row). Measured on the letters drawn up to a size where that
// costs little, on their outlines beyond it.
int CellDescent(const Realised &rf)
{
    if (rf.cellDescent >= 0)
        return rf.cellDescent;
    const QString sample = QStringLiteral("gjpqy");
    const int declared = rf.metrics.descent();
    QPainterPath path;
    path.addText(0, 0, rf.font, sample);
    const double outline =
        path.isEmpty() ? 0 : std::min<double>(path.boundingRect().bottom(), kMaxFontPixelSize);
    int below = int(std::ceil(outline)) + 1;
    const int size = rf.font.pixelSize();
    if (size <= 512) {
        const int rows = std::max(declared, int(std::ceil(outline))) + 3;
        QImage image(rf.metrics.horizontalAdvance(sample) + 2 * size + 4, rows,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setFont(rf.font);
            p.setPen(Qt::black);
            p.drawText(size + 2, 0, sample); // the baseline along the image's top edge
        }
        below = 0;
        for (int y = rows - 1; y >= 0 && below == 0; --y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 0) {
                    below = y + 1;
                    break;
                }
        }
    }
    rf.cellDescent = std::max(declared, below);
    return rf.cellDescent;
}

using RealisedKey = std::tuple<std::string, int, TFontAttributes>;

// At most this many fonts are kept; beyond it the cache starts again (a canvas keeps the
// font it uses).
constexpr size_t kRealisedKept = 256;

std::shared_ptr<const Realised> Realise(const std::string &face, int pixelSize, TFontAttributes attributes)
{
    static std::map<RealisedKey, std::shared_ptr<const Realised>> cache;
    const RealisedKey key{face, pixelSize, attributes};
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() >= kRealisedKept)
            cache.clear();
        QFont f(QString::fromStdString(face));
        f.setPixelSize(pixelSize);
        f.setItalic(attributes & faItalic);
        f.setUnderline(attributes & faUnderScore);
        f.setStrikeOut(attributes & faStrikeOut);
        f.setBold(attributes & faBold);
        it =
            cache
                .emplace(key,
                         std::make_shared<const Realised>(Realised{f, QFontMetrics(f), nullptr, nullptr, -1}))
                .first;
    }
    return it->second;
}

// The installed screen fonts: per face, one font for each point size of kPointSizes. A
// name is looked up without its surrounding blanks and without regard to case; the fonts
// are kept by the installed face that the name resolves to, so that however many ways a
// name is spelled, they take no more room than the installed faces.
struct ScreenFonts {
    std::map<std::string, std::vector<TFont>> faces; // by installed face, as the database spells it
    std::optional<std::unordered_map<QString, QString>> families; // by case-folded face

    // The installed face of that name, in the database's spelling; empty when unknown.
    std::string Family(const std::string &name)
    {
        if (!families) {
            families.emplace();
            for (const QString &f : QFontDatabase::families())
                families->emplace(f.toCaseFolded(), f); // the first of faces folded alike stays
        }
        auto it = families->find(QString::fromStdString(name).trimmed().toCaseFolded());
        return it == families->end() ? std::string() : it->second.toStdString();
    }

    const std::vector<TFont> *Sizes(const std::string &name)
    {
        if (name.empty())
            return nullptr;
        const std::string family = Family(name);
        if (family.empty())
            return nullptr;
        auto it = faces.find(family);
        if (it != faces.end())
            return &it->second;
        std::vector<TFont> sizes;
        for (int pt : kPointSizes) {
            const auto realised = Realise(family, PixelSize(pt, kScreenDpi), 0);
            const QFontMetrics &m = realised->metrics;
            TFont f;
            f.FaceName = family;
            f.Width = m.maxWidth();
            f.Height = m.height();
            f.PointSize = pt;
            f.MaxDescender = CellDescent(*realised);
            sizes.push_back(f);
        }
        return &faces.emplace(family, std::move(sizes)).first->second;
    }

    const TFont &Default()
    {
        static const TFont *def = nullptr;
        if (!def) {
            const std::vector<TFont> *sizes = Sizes(kDefaultFace);
            if (!sizes)
                sizes = Sizes(QGuiApplication::font().family().toStdString());
            if (!sizes) {
                static TFont none; // no font database: measure nothing
                return none;
            }
            for (const TFont &f : *sizes)
                if (f.PointSize == kDefaultPointSize)
                    def = &f;
        }
        return *def;
    }
};

ScreenFonts &Fonts()
{
    static ScreenFonts fonts;
    return fonts;
}

// The face and point size at which a font is realised: an unknown face draws in the
// default font's face; a font without a point size takes the installed size nearest its
// cell.
std::pair<std::string, int32_t> RealisedFace(const TFont &f)
{
    const std::vector<TFont> *sizes = Fonts().Sizes(f.FaceName);
    const TFont &found = sizes ? Screen().GetFont(f.FaceName, f.Height, f.Width) : Screen().DefaultFont();
    return {found.FaceName, f.PointSize > 0 ? f.PointSize : found.PointSize};
}

} // namespace

// ---- Screen -------------------------------------------------------------------------------

const TFont &TScreen::DefaultFont()
{
    return Fonts().Default();
}

const TFont &TScreen::GetFont(const std::string &faceName, int32_t height, int32_t width)
{
    const std::vector<TFont> *sizes = Fonts().Sizes(faceName);
    if (!sizes || sizes->empty())
        return DefaultFont();
    const TFont *best = &sizes->front();
    for (const TFont &f : *sizes)
        if (std::abs(int64_t(f.Height) - height) <= std::abs(int64_t(best->Height) - height) &&
            std::abs(int64_t(f.Width) - width) <= std::abs(int64_t(best->Width) - width))
            best = &f;
    return *best;
}

std::unique_ptr<TFont> TScreen::CopyFont(const TFont &f)
{
    auto copy = std::make_unique<TFont>(f);
    copy->AutoDestroy = false;
    return copy;
}

TScreen &Screen()
{
    static TScreen screen;
    return screen;
}

// ---- Canvas -------------------------------------------------------------------------------

namespace {

// How far a stroke may reach beyond its path.
int Reach(const TPen &pen)
{
    return std::clamp<int32_t>(pen.Width, 1, kMaxPenWidth);
}

QPen MakePen(const TPen &pen, const QColor &ink)
{
    QPen p(ink);
    if (pen.Width > 1) {
        p.setWidth(Reach(pen));
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
    } else {
        p.setWidth(0);
        p.setCapStyle(Qt::SquareCap);
    }
    switch (pen.Style) {
    case psDot:
        p.setStyle(Qt::DotLine);
        break;
    case psDash:
        p.setStyle(Qt::DashLine);
        break;
    default:
        p.setStyle(Qt::SolidLine);
    }
    return p;
}

} // namespace

struct TCanvas::State {
    QPaintDevice *device = nullptr;
    QImage *image = nullptr; // the device when it is an image: inverting works on its pixels
    int32_t dpi = kScreenDpi;
    int32_t height = 0;
    double yScale = 1; // device rows per canvas row: a printer whose two resolutions differ
    std::unique_ptr<QPainter> painter;
    bool clipApplied = false;
    std::optional<QRect> appliedExtra; // the extra clip of the painter's clip region

    std::unique_ptr<TFont> font;
    std::shared_ptr<const Realised> realised; // the font at the device's resolution
    int32_t descender = 0;                    // of the font as the screen realises it

    bool hasClip = false;
    TRect clip;
    std::optional<QRegion> paintClip;
    int32_t penX = 0, penY = 0;
    int32_t dirX = 0, dirY = 0;
    int charMode = 1;
    std::function<void()> onDrawn;

    // Coordinates far outside any device are held at a million pixels, so that no
    // arithmetic on them overflows.
    static int Clamp(int64_t v)
    {
        return int(std::clamp<int64_t>(v, -kMaxDeviceCoordinate, kMaxDeviceCoordinate));
    }
    // Device row of a program row.
    int QY(int64_t y) const { return Clamp(height - 1 - y); }

    // Pixels from column l to r and row b to t, both included, in device coordinates.
    QRect Inclusive(int64_t l, int64_t b, int64_t r, int64_t t) const
    {
        if (l > r)
            std::swap(l, r);
        if (b > t)
            std::swap(b, t);
        return QRect(QPoint(Clamp(l), QY(t)), QPoint(Clamp(r), QY(b)));
    }
    // Right and Top excluded; empty when either side is empty.
    QRect Exclusive(const TRect &r) const
    {
        int64_t l = r.Left, b = r.Bottom, rt = r.Right, t = r.Top;
        if (l > rt)
            std::swap(l, rt);
        if (b > t)
            std::swap(b, t);
        if (l == rt || b == t)
            return QRect();
        return Inclusive(l, b, rt - 1, t - 1);
    }

    QRegion ClipRegion(const QRect *extra) const
    {
        QRegion region(QRect(0, 0, device ? device->width() : 0, height));
        if (paintClip)
            region &= *paintClip;
        if (hasClip)
            region &= Inclusive(clip.Left, clip.Bottom, clip.Right, clip.Top);
        if (extra)
            region &= *extra;
        return region;
    }

    // Whether the box of the ellipse in the rectangle e, grown by m pixels, misses the whole
    // surface; whether the surface lies inside that ellipse shrunk by m pixels.
    QRectF Surface() const { return QRectF(0, 0, device ? device->width() : 0, height); }
    bool BoxMisses(const QRect &e, double m) const
    {
        return !QRectF(e).adjusted(-m, -m, m, m).intersects(Surface());
    }
    bool SurfaceInside(const QRect &e, double m) const
    {
        const double a = e.width() / 2.0 - m, b = e.height() / 2.0 - m;
        if (a <= 0 || b <= 0)
            return false;
        const QRectF area = Surface();
        const QPointF c = QRectF(e).center();
        for (const QPointF &p : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
            const double dx = (p.x() - c.x()) / a, dy = (p.y() - c.y()) / b;
            if (dx * dx + dy * dy >= 1)
                return false;
        }
        return true;
    }
    // Whether an ellipse's outline, reach pixels wide, passes by the whole surface: drawing
    // it would change no pixel, and at the radii a file can set the raster engine would walk
    // every point of it.
    bool OutlineMisses(const QRect &e, int reach) const
    {
        return BoxMisses(e, reach + 2) || SurfaceInside(e, reach + 2);
    }

    QPainter *Painter()
    {
        if (painter && painter->isActive())
            return painter.get();
        if (!device || device->width() <= 0 || device->height() <= 0)
            return nullptr;
        painter = std::make_unique<QPainter>();
        if (!painter->begin(device)) {
            painter.reset();
            return nullptr;
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Set whatever it is: a printer keeps the last document's transform.
        painter->setWorldTransform(QTransform::fromScale(1, yScale));
        clipApplied = false;
        return painter.get();
    }

    void Flush()
    {
        if (painter && painter->isActive())
            painter->end();
        painter.reset();
    }

    const TFont &Font() const { return font ? *font : Screen().DefaultFont(); }

    const Realised &Metrics()
    {
        if (!realised) {
            const auto [face, pointSize] = RealisedFace(Font());
            realised = Realise(face, PixelSize(pointSize, dpi), Font().Attributes);
            descender = Font().PointSize > 0 ?
                CellDescent(*Realise(face, PixelSize(pointSize, kScreenDpi), Font().Attributes)) :
                Font().MaxDescender;
        }
        return *realised;
    }

    // Runs paint with the ink it should use: in copy mode (or when invert is false) on the
    // device in the pen colour; in inverting mode on an image through a mask of the shape,
    // each pixel under the mask inverted once; on other devices in black, the inverse of
    // white paper. bounds is the device area the shape may touch.
    template <class F>
    void Paint(QRect bounds, bool invert, const QRect *extraClip, F &&paint)
    {
        if (invert && image) {
            PaintInverted(bounds, extraClip, paint);
        } else {
            QPainter *p = Painter();
            if (!p)
                return;
            // The painter keeps the clip it was given last while nothing changes it.
            const std::optional<QRect> wanted = extraClip ? std::optional<QRect>(*extraClip) : std::nullopt;
            if (!clipApplied || appliedExtra != wanted) {
                p->setClipRegion(ClipRegion(extraClip));
                clipApplied = true;
                appliedExtra = wanted;
            }
            p->save();
            paint(*p, invert ? QColor(Qt::black) : ToQColor(Pen().Color));
            p->restore();
        }
        if (onDrawn)
            onDrawn();
    }

    template <class F>
    void PaintInverted(QRect bounds, const QRect *extraClip, F &paint)
    {
        const QRegion region = ClipRegion(extraClip);
        const QRect area = bounds.normalized().adjusted(-2, -2, 2, 2) & region.boundingRect();
        if (area.isEmpty())
            return;
        Flush();
        QImage mask(area.size(), QImage::Format_RGB32);
        mask.fill(Qt::black);
        {
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::Antialiasing, false);
            mp.setRenderHint(QPainter::TextAntialiasing, false);
            mp.translate(-area.topLeft());
            mp.setClipRegion(region);
            paint(mp, QColor(Qt::white));
        }
        for (int y = 0; y < area.height(); ++y) {
            const QRgb *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
            QRgb *dst = reinterpret_cast<QRgb *>(image->scanLine(area.top() + y)) + area.left();
            for (int x = 0; x < area.width(); ++x)
                if (qRed(m[x]) >= 128)
                    dst[x] ^= 0x00FFFFFF;
        }
    }

    // Inverts each pixel of the rectangles (which do not overlap) within the clip, on an
    // image straight, without a mask.
    void InvertRects(std::initializer_list<QRect> rects)
    {
        const QRegion region = ClipRegion(nullptr);
        bool flushed = false;
        for (const QRect &r : rects)
            for (const QRect &c : region) {
                const QRect a = r & c;
                if (a.isEmpty())
                    continue;
                if (!flushed) {
                    Flush();
                    flushed = true;
                }
                for (int y = a.top(); y <= a.bottom(); ++y) {
                    QRgb *dst = reinterpret_cast<QRgb *>(image->scanLine(y)) + a.left();
                    for (int x = 0; x < a.width(); ++x)
                        dst[x] ^= 0x00FFFFFF;
                }
            }
        if (onDrawn)
            onDrawn();
    }

    // An outline in the pen's colour, width, style and mode; path is the shape's extent.
    template <class F>
    void Stroke(const QRect &path, F draw)
    {
        const int w = Reach(*pen);
        Paint(path.adjusted(-w, -w, w, w), pen->Mode == pmInvert, nullptr,
              [&](QPainter &p, const QColor &ink) {
                  p.setPen(MakePen(*pen, ink));
                  p.setBrush(Qt::NoBrush);
                  draw(p);
              });
    }

    const TPen &Pen() const { return *pen; }
    const TPen *pen = nullptr;
};

TCanvas::TCanvas() : d_(std::make_unique<State>())
{
    d_->pen = &Pen;
}

TCanvas::~TCanvas()
{
    d_->Flush();
}

void TCanvas::Attach(QPaintDevice *device, int32_t dpi, double yScale)
{
    d_->Flush();
    d_->device = device;
    d_->image = device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    d_->dpi = dpi > 0 ? dpi : kScreenDpi;
    d_->yScale = yScale > 0 && !d_->image ? yScale : 1;
    d_->height = device ? int32_t(device->height() / d_->yScale) : 0;
    d_->realised = nullptr;
}

bool TCanvas::BeginPainting()
{
    return d_->Painter() != nullptr;
}

void TCanvas::Flush()
{
    d_->Flush();
}

void TCanvas::SetPaintClip(const QRegion *region)
{
    if (region)
        d_->paintClip = *region;
    else
        d_->paintClip.reset();
    d_->clipApplied = false;
}

void TCanvas::ResetState()
{
    Pen = TPen();
    Brush = TBrush();
    d_->font.reset();
    d_->realised = nullptr;
    d_->hasClip = false;
    d_->clipApplied = false;
    d_->penX = d_->penY = 0;
    d_->dirX = d_->dirY = 0;
    d_->charMode = 1;
}

void TCanvas::SetOnDrawn(std::function<void()> notify)
{
    d_->onDrawn = std::move(notify);
}

void TCanvas::SetFont(std::unique_ptr<TFont> font)
{
    d_->font = std::move(font);
    d_->realised = nullptr;
}

void TCanvas::SetFont(const TFont &font)
{
    SetFont(std::make_unique<TFont>(font));
}

const TFont &TCanvas::Font() const
{
    return d_->Font();
}

void TCanvas::FillRect(const TRect &r, TColor color)
{
    const QRect q = d_->Exclusive(r);
    if (q.isEmpty())
        return;
    const QColor c = ToQColor(color);
    d_->Paint(q, false, nullptr, [&](QPainter &p, const QColor &) { p.fillRect(q, c); });
}

void TCanvas::Box(const TRect &r)
{
    const QRect q = d_->Inclusive(r.Left, r.Bottom, r.Right, r.Top);
    d_->Paint(q, Pen.Mode == pmInvert, nullptr, [&](QPainter &p, const QColor &ink) { p.fillRect(q, ink); });
}

void TCanvas::Rectangle(const TRect &r)
{
    const QRect q = d_->Inclusive(r.Left, r.Bottom, r.Right, r.Top);
    const QRect outline(q.topLeft(), q.size() - QSize(1, 1)); // stroked, it covers q
    d_->Stroke(q, [&](QPainter &p) { p.drawRect(outline); });
}

namespace {
// The device rectangle whose stroked ellipse passes through the four points at the radii.
QRect EllipseRect(int64_t cx, int64_t qcy, int64_t rx, int64_t ry)
{
    rx = std::min<int64_t>(std::abs(rx), kMaxDeviceCoordinate);
    ry = std::min<int64_t>(std::abs(ry), kMaxDeviceCoordinate);
    return QRect(int(cx - rx), int(qcy - ry), int(2 * rx), int(2 * ry));
}
} // namespace

void TCanvas::Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry)
{
    const QRect e = EllipseRect(State::Clamp(cx), d_->QY(cy), rx, ry);
    if (d_->OutlineMisses(e, Reach(Pen)))
        return;
    d_->Stroke(e, [&](QPainter &p) { p.drawEllipse(e); });
}

void TCanvas::FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry)
{
    const QRect e = EllipseRect(State::Clamp(cx), d_->QY(cy), rx, ry);
    d_->Paint(e.adjusted(-1, -1, 1, 1), Pen.Mode == pmInvert, nullptr, [&](QPainter &p, const QColor &ink) {
        p.setPen(QPen(ink, 0));
        p.setBrush(ink);
        p.drawEllipse(e);
    });
}

namespace {
// Qt counts from three o'clock anticlockwise in sixteenths of a degree; a positive sweep
// runs anticlockwise in both systems.
int QtStart(double startAngle)
{
    return Round(std::fmod(90.0 - startAngle, 360.0) * 16);
}
int QtSpan(double sweep)
{
    return std::clamp(Round(sweep * 16), -360 * 16, 360 * 16);
}
} // namespace

void TCanvas::Arc(int32_t cx, int32_t cy, int32_t rx, int32_t ry, double startAngle, double sweep)
{
    const int start = QtStart(startAngle);
    const int span = QtSpan(sweep);
    if (span == 0)
        return;
    const QRect e = EllipseRect(State::Clamp(cx), d_->QY(cy), rx, ry);
    if (d_->OutlineMisses(e, Reach(Pen)))
        return;
    d_->Stroke(e, [&](QPainter &p) { p.drawArc(e, start, span); });
}

namespace {
// The area between the ellipses of two rectangles, or the part of it between two angles
// (Qt's degrees, anticlockwise from three o'clock).
QPainterPath RingPath(const QRectF &in, const QRectF &out)
{
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(out);
    ring.addEllipse(in);
    return ring;
}
QPainterPath SectorPath(const QRectF &in, const QRectF &out, qreal start, qreal span)
{
    QPainterPath sector;
    sector.arcMoveTo(out, start);
    sector.arcTo(out, start, span);
    sector.arcTo(in, start + span, -span);
    sector.closeSubpath();
    return sector;
}
} // namespace

void TCanvas::Rings(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t count, bool whole,
                    double startAngle, double sweep)
{
    const int span16 = QtSpan(sweep);
    if (count < 0 || (!whole && span16 == 0))
        return;
    const int64_t n = count;
    const auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    const TPen pen = Pen;
    const auto ring = [&](int64_t i) {
        Pen.Width = (i == 0 || i == n) ? 1 : 2;
        if (whole)
            Ellipse(cx, cy, clamp(rx + i), clamp(ry + i));
        else
            Arc(cx, cy, clamp(rx + i), clamp(ry + i), startAngle, sweep);
    };
    // The rings along each edge are stroked one by one, so that the edges come out pixel for
    // pixel; the area between them is filled in one go.
    constexpr int64_t kEdge = 2;
    constexpr int64_t kExactEnds = 512;
    if (n <= 2 * kEdge + 2) {
        for (int64_t i = 0; i <= n; ++i)
            ring(i);
        Pen = pen;
        return;
    }
    for (int64_t i = 0; i <= kEdge; ++i)
        ring(i);
    for (int64_t i = n - kEdge; i <= n; ++i)
        ring(i);
    Pen = pen;

    // From the least to the greatest radius of the rings between, on each axis. Where the
    // radii pass through the centre the rings are not nested, and the area from the least
    // to the greatest of them stands for them.
    const int64_t x0 = int64_t(rx) + kEdge, x1 = int64_t(rx) + n - kEdge;
    const int64_t y0 = int64_t(ry) + kEdge, y1 = int64_t(ry) + n - kEdge;
    const bool nested = (x0 >= 0) == (x1 >= 0) && (y0 >= 0) == (y1 >= 0) && (x0 >= 0) == (y0 >= 0);
    const auto least = [](int64_t r0, int64_t r1) {
        return (r0 < 0) != (r1 < 0) ? 0 : std::min(std::abs(r0), std::abs(r1));
    };
    const auto most = [](int64_t r0, int64_t r1) { return std::max(std::abs(r0), std::abs(r1)); };
    const int qcx = State::Clamp(cx), qcy = d_->QY(cy);
    const QRect inner = EllipseRect(qcx, qcy, clamp(least(x0, x1)), clamp(least(y0, y1)));
    const QRect outer = EllipseRect(qcx, qcy, clamp(most(x0, x1)), clamp(most(y0, y1)));
    const bool fillMisses = d_->BoxMisses(outer, 2) || d_->SurfaceInside(inner, 2);
    const QRectF in = inner, out = outer;
    if (whole) {
        if (fillMisses)
            return;
        const QPainterPath band = RingPath(in, out);
        d_->Paint(out.toAlignedRect().adjusted(-1, -1, 1, 1), Pen.Mode == pmInvert, nullptr,
                  [&](QPainter &p, const QColor &ink) { p.fillPath(band, ink); });
        return;
    }

    // An arc's rings do not end on one straight line (each ends square to its own
    // direction): up to kExactEnds rings, the last few pixels at either end of each ring
    // between are stroked as such, and the fill stops short of them.
    const qreal start = QtStart(startAngle) / 16.0, span = span16 / 16.0, dir = span < 0 ? -1 : 1;
    constexpr qreal kDegrees = 180 / 3.14159265358979323846;
    const auto degreesFor = [&](qreal pixels, int64_t r) {
        return r > 0 ? pixels / qreal(r) * kDegrees : 360;
    };
    const auto smaller = [](int64_t a, int64_t b) { return std::min(std::abs(a), std::abs(b)); };
    qreal margin = 0;
    if (n <= kExactEnds && nested) {
        margin = std::min(std::abs(span) / 2, degreesFor(2.5, smaller(least(x0, x1), least(y0, y1))));
        QPainterPath ends;
        for (int64_t i = kEdge + 1; i < n - kEdge; ++i) {
            const QRectF r = EllipseRect(qcx, qcy, clamp(rx + i), clamp(ry + i));
            const qreal piece = std::min(std::abs(span), margin + degreesFor(3, smaller(rx + i, ry + i)));
            ends.arcMoveTo(r, start);
            ends.arcTo(r, start, dir * piece);
            ends.arcMoveTo(r, start + span - dir * piece);
            ends.arcTo(r, start + span - dir * piece, dir * piece);
        }
        TPen two = Pen;
        two.Width = 2;
        std::swap(Pen, two);
        d_->Stroke(out.toAlignedRect(), [&](QPainter &p) { p.drawPath(ends); });
        std::swap(Pen, two);
    }
    if (std::abs(span) > 2 * margin && !fillMisses) {
        const QPainterPath sector = SectorPath(in, out, start + dir * margin, span - 2 * dir * margin);
        d_->Paint(out.toAlignedRect().adjusted(-1, -1, 1, 1), Pen.Mode == pmInvert, nullptr,
                  [&](QPainter &p, const QColor &ink) { p.fillPath(sector, ink); });
    }
}

void TCanvas::MoveTo(int32_t x, int32_t y)
{
    d_->penX = x;
    d_->penY = y;
}

void TCanvas::LineTo(int32_t x, int32_t y)
{
    const QPoint a(State::Clamp(d_->penX), d_->QY(d_->penY)), b(State::Clamp(x), d_->QY(y));
    d_->penX = x;
    d_->penY = y;
    d_->Stroke(QRect(a, b).normalized(), [&](QPainter &p) { p.drawLine(a, b); });
}

void TCanvas::SetClipRect(const TRect &r)
{
    d_->hasClip = true;
    d_->clip = r;
    d_->clipApplied = false;
}

void TCanvas::ClearClipRect()
{
    d_->hasClip = false;
    d_->clipApplied = false;
}

int32_t TCanvas::TextWidth(const std::string &s)
{
    return d_->Metrics().metrics.horizontalAdvance(QString::fromUtf8(s));
}

int32_t TCanvas::TextHeight(const std::string &)
{
    return d_->Metrics().metrics.height();
}

std::string TCanvas::TextMeasureKey()
{
    return d_->Metrics().font.key().toStdString();
}

namespace {

// Characters whose widths add up pair by pair in the fonts of these scripts: Latin,
// Greek and Cyrillic letters, digits and signs, without controls, the soft hyphen and
// combining marks. Everything else (joining scripts, marks, controls) is measured in
// its run.
bool Plain(int32_t cp)
{
    return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0x24F && cp != 0xAD) ||
        (cp >= 0x370 && cp <= 0x482) || (cp >= 0x48A && cp <= 0x52F);
}

// The code point of one whole UTF-8 character, or -1 when its bytes are not one.
int32_t DecodeChar(const char *p, size_t n)
{
    const auto b = [&](size_t i) { return int32_t(static_cast<unsigned char>(p[i])); };
    const int32_t b0 = b(0);
    if (n == 1)
        return b0 < 0x80 ? b0 : -1;
    const size_t need = b0 >= 0xC2 && b0 < 0xE0 ? 2 :
        b0 >= 0xE0 && b0 < 0xF0                 ? 3 :
        b0 >= 0xF0 && b0 < 0xF5                 ? 4 :
                                                  0;
    if (need != n)
        return -1;
    int32_t cp = b0 & (0x7F >> n);
    for (size_t i = 1; i < n; ++i)
        cp = cp << 6 | (b(i) & 0x3F);
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return -1;
    return cp;
}

int64_t In64ths(qreal v)
{
    return std::llround(v * 64);
}

// What a realised font has measured of single characters, pairs and triples; kept with
// the font, so that a text drawn again measures nothing anew. Widths in 1/64 pixel.
struct CharCache {
    explicit CharCache(const QFont &font) : metrics(font) { asciiAdvance.fill(-1); }

    QFontMetricsF metrics;
    std::array<int64_t, 128> asciiAdvance;
    std::unordered_map<int32_t, int64_t> advance;
    std::vector<int32_t> asciiPair;             // 128 x 128, once a pair of ASCII characters is met
    std::unordered_map<uint32_t, int64_t> pair; // plain characters: a << 11 | b
    std::unordered_map<uint64_t, bool> tripleAdds;

    int64_t Measure(const QString &s) { return In64ths(metrics.horizontalAdvance(s)); }

    int64_t Advance(int32_t cp)
    {
        if (cp < 128 && asciiAdvance[size_t(cp)] >= 0)
            return asciiAdvance[size_t(cp)];
        auto it = advance.find(cp);
        if (it != advance.end())
            return it->second;
        char32_t c = char32_t(cp);
        const int64_t a = Measure(QString::fromUcs4(&c, 1));
        if (cp < 128)
            asciiAdvance[size_t(cp)] = a;
        else
            advance.emplace(cp, a);
        return a;
    }

    // The kerning of two plain characters.
    int64_t Pair(int32_t a, int32_t b)
    {
        const bool ascii = a < 128 && b < 128;
        if (ascii && !asciiPair.empty() && asciiPair[size_t(a * 128 + b)] != kUnknown)
            return asciiPair[size_t(a * 128 + b)];
        const uint32_t key = uint32_t(a) << 11 | uint32_t(b);
        if (!ascii) {
            auto it = pair.find(key);
            if (it != pair.end())
                return it->second;
        }
        const QChar two[2] = {QChar(char16_t(a)), QChar(char16_t(b))};
        const int64_t k = Measure(QString(two, 2)) - Advance(a) - Advance(b);
        if (ascii) {
            if (asciiPair.empty())
                asciiPair.assign(128 * 128, kUnknown);
            asciiPair[size_t(a * 128 + b)] = int32_t(k);
        } else {
            pair.emplace(key, k);
        }
        return k;
    }

    // Whether three plain characters set together are as wide as their advances and their
    // two pairs: false where a ligature or a wider context changes them.
    bool TripleAdds(int32_t a, int32_t b, int32_t c)
    {
        const uint64_t key = uint64_t(a) << 22 | uint64_t(b) << 11 | uint64_t(c);
        auto it = tripleAdds.find(key);
        if (it != tripleAdds.end())
            return it->second;
        const QChar three[3] = {QChar(char16_t(a)), QChar(char16_t(b)), QChar(char16_t(c))};
        const bool adds =
            Measure(QString(three, 3)) == Advance(a) + Advance(b) + Advance(c) + Pair(a, b) + Pair(b, c);
        tripleAdds.emplace(key, adds);
        return adds;
    }

    // Forgets everything once it holds more than a text of any size needs again.
    void Bound()
    {
        if (advance.size() + pair.size() + tripleAdds.size() > (1u << 20)) {
            advance.clear();
            pair.clear();
            tripleAdds.clear();
        }
    }

    static constexpr int32_t kUnknown = INT32_MIN; // kerning never comes near it
};

} // namespace

void TCanvas::MeasureChars(const std::string &text, const std::vector<size_t> &starts, TCharWidths &out)
{
    const Realised &rf = d_->Metrics();
    if (!rf.chars)
        rf.chars = std::make_shared<CharCache>(rf.font);
    CharCache &cache = *rf.chars;
    cache.Bound();
    const size_t n = starts.empty() ? 0 : starts.size() - 1;
    const auto decode = [&](size_t i) {
        return i < n ? DecodeChar(text.data() + starts[i], starts[i + 1] - starts[i]) : -1;
    };
    // The code points of characters i - 2 to i + 1 (-1 where there is none or no valid one).
    int32_t cp[4] = {-1, -1, -1, decode(0)};

    out.Sum.assign(n + 1, 0);
    out.Pair.assign(n + 1, 0);
    out.Unsure.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        cp[0] = cp[1];
        cp[1] = cp[2];
        cp[2] = cp[3];
        cp[3] = decode(i + 1);
        int64_t advance;
        if (cp[2] >= 0)
            advance = cache.Advance(cp[2]);
        else
            advance = cache.Measure(
                QString::fromUtf8(text.data() + starts[i], qsizetype(starts[i + 1] - starts[i])));
        bool sure = Plain(cp[2]);
        if (sure && Plain(cp[1])) {
            out.Pair[i] = cache.Pair(cp[1], cp[2]);
            // A kerned or joined pair adds up only if it does so beside its neighbours.
            if (out.Pair[i] != 0)
                sure = (!Plain(cp[0]) || cache.TripleAdds(cp[0], cp[1], cp[2])) &&
                    (!Plain(cp[3]) || cache.TripleAdds(cp[1], cp[2], cp[3]));
        }
        out.Sum[i + 1] = out.Sum[i] + advance + out.Pair[i];
        out.Unsure[i + 1] = out.Unsure[i] + (sure ? 0 : 1);
    }
}

namespace {

// Glyphs drawn larger than this many device pixels are filled from their outlines: the
// raster engine would otherwise keep a picture of each glyph at that size (hundreds of
// megabytes at the largest sizes a file can set). Ordinary sizes stay as Qt draws them.
constexpr double kLargestGlyphImage = 1024;

bool HugeGlyphs(const QPainter &p, const Realised &rf)
{
    if (p.paintEngine()->type() != QPaintEngine::Raster)
        return false; // other devices keep the font, not pictures of its glyphs
    const double scale = std::sqrt(std::abs(p.deviceTransform().determinant()));
    return rf.font.pixelSize() * scale > kLargestGlyphImage;
}

// The outline of text as the font sets it, decorations included, filled as Qt fills text.
void FillOutline(QPainter &p, const QPainterPath &path, const QColor &ink)
{
    p.setRenderHint(QPainter::Antialiasing, p.testRenderHint(QPainter::TextAntialiasing));
    p.fillPath(path, ink);
}

QPainterPath TextOutline(const QFont &font, const QString &text)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

void DrawRun(QPainter &p, const Realised &rf, const QString &text, TFontAttributes attributes,
             const QColor &ink, const TBrush &brush)
{
    const QFontMetrics &m = rf.metrics;
    if (brush.Mode == bmOpaque)
        p.fillRect(QRect(0, -m.ascent(), m.horizontalAdvance(text), m.height()), ToQColor(brush.Color));
    if (attributes & faOutline) {
        p.strokePath(TextOutline(rf.font, text), QPen(ink, 0));
    } else if (HugeGlyphs(p, rf)) {
        FillOutline(p, TextOutline(rf.font, text), ink);
    } else {
        p.setFont(rf.font);
        p.setPen(ink);
        p.drawText(0, 0, text);
    }
}

// A character set on its own, shaped once in a realised font: its width as TextWidth gives
// it, its glyphs with the baseline at y = 0, and its outline once one is needed.
struct ShapedChar {
    int32_t width = 0;
    QList<QGlyphRun> runs;
    std::optional<QPainterPath> outline;

    const QPainterPath &Outline(const QFont &font, const QString &text)
    {
        if (!outline)
            outline = TextOutline(font, text);
        return *outline;
    }
};

struct ShapedCache {
    std::unordered_map<QString, ShapedChar> chars;
};

ShapedChar &Shaped(const Realised &rf, const QString &ch)
{
    if (!rf.shaped)
        rf.shaped = std::make_shared<ShapedCache>();
    auto &chars = rf.shaped->chars;
    auto it = chars.find(ch);
    if (it != chars.end())
        return it->second;
    ShapedChar sc;
    sc.width = rf.metrics.horizontalAdvance(ch);
    QTextLayout layout(ch, rf.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        // The layout puts the baseline at the line's ascent; drawText puts it at 0.
        const QPointF shift(-line.x(), -line.y() - line.ascent());
        for (QGlyphRun run : layout.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF &pos : positions)
                pos += shift;
            run.setPositions(positions);
            sc.runs.push_back(run);
        }
    }
    return chars.emplace(ch, std::move(sc)).first->second;
}

// Makes room for the n characters of a text about to be shaped: the cache starts again once
// it holds more than any text needs again. Characters shaped after it stay put until the next
// call.
void RoomForShaped(const Realised &rf, size_t n)
{
    if (rf.shaped && rf.shaped->chars.size() + n > 4096)
        rf.shaped->chars.clear();
}

// DrawRun of a character shaped once.
void DrawShaped(QPainter &p, const Realised &rf, ShapedChar &sc, const QString &ch,
                TFontAttributes attributes, const QColor &ink, const TBrush &brush)
{
    if (brush.Mode == bmOpaque)
        p.fillRect(QRect(0, -rf.metrics.ascent(), sc.width, rf.metrics.height()), ToQColor(brush.Color));
    if (attributes & faOutline) {
        p.strokePath(sc.Outline(rf.font, ch), QPen(ink, 0));
    } else if (HugeGlyphs(p, rf)) {
        FillOutline(p, sc.Outline(rf.font, ch), ink);
    } else {
        p.setPen(ink);
        for (const QGlyphRun &run : sc.runs)
            p.drawGlyphRun(QPointF(0, 0), run);
    }
}

// Turned text as Qt's raster engine draws it, kept as pictures: Qt renders the glyphs of
// every new angle afresh, which makes text set along an arc slow to repaint. A turned run
// is drawn once into a transparent picture, at the same whole-pixel origin and with the
// same turn, and the picture is blended on every later paint; so the pixels stay those of
// the direct drawing.
struct TurnedKey {
    const Realised *font;
    int32_t dirX, dirY;
    QRgb ink;
    TFontAttributes attributes;
    QString text;
    bool operator==(const TurnedKey &) const = default;
};

struct TurnedKeyHash {
    size_t operator()(const TurnedKey &k) const
    {
        size_t h = qHash(k.text);
        for (const size_t v : {size_t(k.font), size_t(uint32_t(k.dirX)), size_t(uint32_t(k.dirY)),
                               size_t(k.ink), size_t(k.attributes)})
            h = h * 1000003u ^ v;
        return h;
    }
};

struct TurnedPicture {
    std::shared_ptr<const Realised> font; // keeps the key's font from being reused
    QImage image;                         // premultiplied ink, transparent elsewhere
    QPoint offset;                        // of its top-left corner from the text's origin
};

class TurnedCache {
public:
    // The picture of text turned by angle degrees (anticlockwise on the screen); null
    // when the text is too large to be worth keeping.
    const TurnedPicture *Get(const std::shared_ptr<const Realised> &rf, int32_t dirX, int32_t dirY,
                             double angle, const QString &text, TFontAttributes attributes, const QColor &ink)
    {
        TurnedKey key{rf.get(), dirX, dirY, ink.rgb(), attributes, text};
        auto it = pictures_.find(key);
        if (it != pictures_.end())
            return &it->second;
        // The cell with room for overhangs, turned, in whole pixels.
        const QFontMetrics &m = rf->metrics;
        const int room = m.height() / 2 + 2;
        const QRect cell =
            QRect(0, -m.ascent(), m.horizontalAdvance(text), m.height()).adjusted(-room, -room, room, room);
        QTransform turn;
        turn.rotate(-angle);
        const QRect area = turn.mapRect(QRectF(cell)).toAlignedRect().adjusted(-2, -2, 2, 2);
        const int64_t pixels = int64_t(area.width()) * area.height();
        if (pixels > kLargestKeptPicture)
            return nullptr;
        if (bytes_ + pixels * 4 > kKeptBytes) {
            pictures_.clear();
            bytes_ = 0;
        }
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.translate(-area.topLeft());
            p.rotate(-angle);
            DrawRun(p, *rf, text, attributes, ink, TBrush{clWhite, bmTransparent});
        }
        bytes_ += pixels * 4;
        return &pictures_.emplace(std::move(key), TurnedPicture{rf, std::move(image), area.topLeft()})
                    .first->second;
    }

private:
    static constexpr int64_t kLargestKeptPicture = 256 * 256;
    static constexpr int64_t kKeptBytes = 32 << 20;
    std::unordered_map<TurnedKey, TurnedPicture, TurnedKeyHash> pictures_;
    int64_t bytes_ = 0;
};

TurnedCache &TurnedPictures()
{
    static TurnedCache cache;
    return cache;
}
} // namespace

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &s)
{
    TextAt(x, y, s, nullptr);
}

void TCanvas::TextRect(const TRect &r, int32_t x, int32_t y, const std::string &s)
{
    TextAt(x, y, s, &r);
}

void TCanvas::TextAt(int32_t x, int32_t y, const std::string &s, const TRect *clipTo)
{
    if (s.empty())
        return;
    const Realised &rf = d_->Metrics();
    const QString text = QString::fromUtf8(s);
    const TFontAttributes attributes = Font().Attributes;
    // The baseline starts at the cell's lower edge raised by the descender.
    const QPointF origin(State::Clamp(x), d_->QY(y) + 1 - d_->descender);
    const bool turned = d_->dirX != 0 || d_->dirY != 0;
    const double angle = turned ? std::atan2(double(d_->dirY), double(d_->dirX)) * 180.0 / M_PI : 0.0;
    // Only the inverting pen works on an area of its own; it needs the text's reach.
    QRect bounds;
    if (Pen.Mode == pmInvert) {
        const int reach = rf.metrics.horizontalAdvance(text) + rf.metrics.height() + 2 * d_->descender + 2;
        bounds = QRect(origin.toPoint(), QSize(1, 1)).adjusted(-reach, -reach, reach, reach);
    }
    QRect extra;
    if (clipTo)
        extra = d_->Inclusive(clipTo->Left, clipTo->Bottom, clipTo->Right, clipTo->Top);
    const TBrush brush = Brush;
    const int mode = d_->charMode;
    d_->Paint(bounds, Pen.Mode == pmInvert, clipTo ? &extra : nullptr, [&](QPainter &p, const QColor &ink) {
        p.setRenderHint(QPainter::TextAntialiasing, Pen.Mode != pmInvert);
        if (mode == 2 && turned && brush.Mode != bmOpaque && Pen.Mode != pmInvert &&
            p.paintEngine()->type() == QPaintEngine::Raster) {
            const TurnedPicture *picture =
                TurnedPictures().Get(d_->realised, d_->dirX, d_->dirY, angle, text, attributes, ink);
            if (picture) {
                p.drawImage(origin.toPoint() + picture->offset, picture->image);
                return;
            }
        }
        p.translate(origin);
        if (mode == 2 || !turned) {
            p.rotate(-angle);
            DrawRun(p, rf, text, attributes, ink, brush);
            return;
        }
        // Upright characters stepped along the direction.
        const double ux = std::cos(angle * M_PI / 180.0), uy = -std::sin(angle * M_PI / 180.0);
        double along = 0;
        for (int i = 0; i < text.size();) {
            const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString ch = text.mid(i, n);
            p.save();
            p.translate(ux * along, uy * along);
            DrawRun(p, rf, ch, attributes, ink, brush);
            p.restore();
            along += rf.metrics.horizontalAdvance(ch);
            i += n;
        }
    });
}

void TCanvas::CharWidths(const std::string &text, const std::vector<size_t> &starts,
                         std::vector<int32_t> &widths)
{
    const Realised &rf = d_->Metrics();
    widths.clear();
    RoomForShaped(rf, starts.size());
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        widths.push_back(
            Shaped(rf, QString::fromUtf8(text.data() + starts[i], qsizetype(starts[i + 1] - starts[i])))
                .width);
}

void TCanvas::TextOutChars(const std::string &text, const std::vector<size_t> &starts,
                           const std::vector<TCharPlace> &places)
{
    const size_t n = std::min(places.size(), starts.empty() ? 0 : starts.size() - 1);
    if (n == 0)
        return;
    const Realised &rf = d_->Metrics();
    const TFontAttributes attributes = Font().Attributes;
    struct Placed {
        QString ch;
        ShapedChar *shaped;
        QPointF origin;
        int32_t dirX, dirY;
        double angle;
    };
    std::vector<Placed> chars;
    chars.reserve(n);
    RoomForShaped(rf, n);
    QRect bounds;
    for (size_t i = 0; i < n; ++i) {
        const TCharPlace &c = places[i];
        Placed pc;
        pc.ch = QString::fromUtf8(text.data() + starts[i], qsizetype(starts[i + 1] - starts[i]));
        pc.shaped = &Shaped(rf, pc.ch);
        pc.origin = QPointF(State::Clamp(c.X), d_->QY(c.Y) + 1 - d_->descender);
        // (1, 0) is plain horizontal text, the same as (0, 0).
        pc.dirX = c.DirX == 1 && c.DirY == 0 ? 0 : c.DirX;
        pc.dirY = c.DirY;
        pc.angle =
            pc.dirX != 0 || pc.dirY != 0 ? std::atan2(double(pc.dirY), double(pc.dirX)) * 180.0 / M_PI : 0.0;
        if (Pen.Mode == pmInvert) {
            const int reach = pc.shaped->width + rf.metrics.height() + 2 * d_->descender + 2;
            bounds |= QRect(pc.origin.toPoint(), QSize(1, 1)).adjusted(-reach, -reach, reach, reach);
        }
        chars.push_back(std::move(pc));
    }
    const TBrush brush = Brush;
    const bool invert = Pen.Mode == pmInvert;
    d_->Paint(bounds, invert, nullptr, [&](QPainter &p, const QColor &ink) {
        p.setRenderHint(QPainter::TextAntialiasing, !invert);
        const bool pictures =
            brush.Mode != bmOpaque && !invert && p.paintEngine()->type() == QPaintEngine::Raster;
        const QTransform base = p.worldTransform();
        for (const Placed &c : chars) {
            const bool turned = c.dirX != 0 || c.dirY != 0;
            if (pictures && turned) {
                const TurnedPicture *picture =
                    TurnedPictures().Get(d_->realised, c.dirX, c.dirY, c.angle, c.ch, attributes, ink);
                if (picture) {
                    p.setWorldTransform(base);
                    p.drawImage(c.origin.toPoint() + picture->offset, picture->image);
                    continue;
                }
            }
            QTransform t = base;
            t.translate(c.origin.x(), c.origin.y());
            t.rotate(-c.angle);
            p.setWorldTransform(t);
            DrawShaped(p, rf, *c.shaped, c.ch, attributes, ink, brush);
        }
    });
}

void TCanvas::SetCharDirection(int32_t gx, int32_t gy)
{
    // (1, 0) is the default direction, the same as (0, 0).
    d_->dirX = gx == 1 && gy == 0 ? 0 : gx;
    d_->dirY = gy;
}

void TCanvas::SetCharMode(int mode)
{
    d_->charMode = mode;
}

namespace {

// Whether the printer takes the picture whole and scales it into the box q (of canvas rows
// of yScale device rows each) itself. Every print goes through Qt's PDF engine, which keeps a
// colour picture as JPEG, whose sides hold at most 65,500 pixels; and the programs that
// render a printed page leave out a picture drawn far larger than the page (poppler one of
// more than 65,535 of its pixels). Either would leave the picture out of the page without a
// word.
bool PrintsWhole(const TBitmap &bitmap, const QRect &q, double yScale)
{
    constexpr int32_t kMaxSide = 65500;
    constexpr double kMaxReach = 0x7fff; // device pixels from the page's origin
    return bitmap.Width() <= kMaxSide && bitmap.Height() <= kMaxSide && q.left() >= -kMaxReach &&
        q.right() <= kMaxReach && q.top() * yScale >= -kMaxReach && (q.bottom() + 1) * yScale <= kMaxReach;
}

} // namespace

void TCanvas::StretchDraw(const TRect &r, const TBitmap *bitmap)
{
    if (!bitmap || bitmap->Empty())
        return;
    const QRect q = d_->Exclusive(r);
    if (q.isEmpty())
        return;
    const bool panel = d_->image && d_->yScale == 1;
    if (!panel && PrintsWhole(*bitmap, q, d_->yScale)) {
        // The printer is given a colour copy of the whole picture, whenever Qt can hold one.
        const QImage colours = bitmap->Colours();
        if (!colours.isNull()) {
            d_->Paint(q, false, nullptr, [&](QPainter &p, const QColor &) { p.drawImage(q, colours); });
            return;
        }
    }
    // Else only the part of the box that can show (on the panel, or on the printer's page
    // within its clip) is drawn, at the size it has there, picked from the picture's own
    // pixels as the panel shows them.
    const QRect shown = q &
        (panel ? QRect(0, 0, d_->image->width(), d_->image->height()) :
                 d_->ClipRegion(nullptr).boundingRect());
    if (shown.isEmpty())
        return;
    const QPoint offset = shown.topLeft() - q.topLeft();
    const QImage part = panel ? bitmap->DrawnPart(q.size(), offset, shown.size()) :
                                bitmap->PickPart(q.size(), offset, shown.size());
    if (part.isNull() && !panel)
        RaiseOutOfMemory(int64_t(shown.width()) * shown.height() * 4);
    d_->Paint(shown, false, nullptr,
              [&](QPainter &p, const QColor &) { p.drawImage(shown.topLeft(), part); });
}

void TCanvas::DrawFocusRect(const TRect &r)
{
    const QRect q = d_->Exclusive(r);
    if (q.isEmpty())
        return;
    if (d_->image) {
        // The frame's rows and columns, each pixel once.
        const int inner = q.height() - 2;
        d_->InvertRects({QRect(q.left(), q.top(), q.width(), 1),
                         q.height() > 1 ? QRect(q.left(), q.bottom(), q.width(), 1) : QRect(),
                         inner > 0 ? QRect(q.left(), q.top() + 1, 1, inner) : QRect(),
                         inner > 0 && q.width() > 1 ? QRect(q.right(), q.top() + 1, 1, inner) : QRect()});
        return;
    }
    d_->Paint(q, true, nullptr, [&](QPainter &p, const QColor &ink) {
        p.fillRect(QRect(q.left(), q.top(), q.width(), 1), ink);
        p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), ink);
        p.fillRect(QRect(q.left(), q.top(), 1, q.height()), ink);
        p.fillRect(QRect(q.right(), q.top(), 1, q.height()), ink);
    });
}

int32_t TCanvas::Width() const
{
    return d_->device ? d_->device->width() : 0;
}

int32_t TCanvas::Height() const
{
    return d_->height;
}

int32_t TCanvas::Resolution() const
{
    return d_->dpi;
}

// ---- Bitmap -------------------------------------------------------------------------------

struct TBitmap::State {
    std::shared_ptr<const void> owner; // holds the bytes below
    const uint8_t *bytes = nullptr;
    size_t size = 0;
    // An uncompressed picture, read from its bytes as they stand.
    std::optional<TBitmapRows> rows;
    // The pixels of a run-length picture (its colour indexes) or of one drawn in memory.
    QImage image;
    // The part of the picture that a panel showed last, at the size it was drawn, when it
    // is small beside what the picture holds.
    QImage drawn;
    QSize drawnFull;
    QPoint drawnOffset;
};

TBitmap::TBitmap() : d_(std::make_unique<State>()) {}
TBitmap::~TBitmap() = default;

void TBitmap::LoadFromFile(const std::string &fileName)
{
    TFileBytes file = ReadFileBytes(fileName);
    const uint8_t *bytes = file.Data.get();
    Load(std::shared_ptr<const uint8_t[]>(std::move(file.Data)), bytes, file.Size);
}

void TBitmap::LoadFromStream(TStream &stream)
{
    const int64_t n = stream.Remaining();
    auto bytes = std::make_shared<std::vector<uint8_t>>(size_t(std::max<int64_t>(n, 0)));
    if (!bytes->empty())
        stream.ReadBuffer(bytes->data(), int64_t(bytes->size()));
    Load(bytes, bytes->data(), bytes->size());
}

void TBitmap::LoadFromStream(TStream &stream, int64_t count)
{
    if (count < 0 || count > stream.Remaining())
        throw EReadError("Stream read error");
    std::shared_ptr<uint8_t[]> bytes;
    try {
        bytes.reset(new uint8_t[size_t(count)]); // not filled: the read fills it
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory(count);
    }
    stream.ReadBuffer(bytes.get(), count);
    Load(bytes, bytes.get(), size_t(count));
}

void TBitmap::TakeFromStream(TMemoryStream &stream)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>(stream.TakeBytes());
    Load(bytes, bytes->data(), bytes->size());
}

void TBitmap::Load(std::shared_ptr<const void> owner, const uint8_t *bytes, size_t size)
{
    TBitmapRows rows(bytes, size);
    // Only a run-length picture is decoded; the others are drawn from their bytes.
    const bool decoded = rows.Header().RunLength();
    QImage image = decoded ? rows.Decode(true) : QImage();
    d_->owner = std::move(owner);
    d_->bytes = bytes;
    d_->size = size;
    d_->image = std::move(image);
    d_->drawn = QImage();
    if (decoded)
        d_->rows.reset();
    else
        d_->rows.emplace(std::move(rows));
}

void TBitmap::SetPixels(int32_t width, int32_t height, const std::vector<TColor> &pixels)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage image(width, height, QImage::Format_RGB32);
    for (int32_t y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(height - 1 - y));
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            row[x] = 0xFF000000u | uint32_t(i < pixels.size() ? ColorToRGB(pixels[i]) : 0);
        }
    }
    d_->owner.reset();
    d_->bytes = nullptr;
    d_->size = 0;
    d_->rows.reset();
    d_->image = std::move(image);
    d_->drawn = QImage();
}

void TBitmap::SaveToStream(TStream &stream) const
{
    if (d_->size != 0)
        stream.WriteBuffer(d_->bytes, int64_t(d_->size));
}

int64_t TBitmap::StreamSize() const
{
    return int64_t(d_->size);
}

bool TBitmap::Empty() const
{
    return !d_->rows && d_->image.isNull();
}

int32_t TBitmap::Width() const
{
    return d_->rows ? int32_t(d_->rows->Header().Width) : d_->image.width();
}

int32_t TBitmap::Height() const
{
    return d_->rows ? int32_t(d_->rows->Header().Height) : d_->image.height();
}

TColor TBitmap::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return -1;
    const int32_t row = Height() - 1 - y;
    if (!d_->rows)
        return TColor(d_->image.pixel(x, row) & 0xFFFFFF);
    // Picked from the file's row as drawing picks it.
    QImage one(1, 1, QImage::Format_RGB32);
    d_->rows->Pick({row}, {x}, one);
    return TColor(one.pixel(0, 0) & 0xFFFFFF);
}

int64_t TBitmap::HeldBytes() const
{
    return int64_t(d_->size) + d_->image.sizeInBytes();
}

int64_t TBitmap::DecodedPixels() const
{
    return int64_t(d_->image.width()) * d_->image.height();
}

QImage TBitmap::Colours() const
{
    if (d_->rows) {
        try {
            return d_->rows->Decode(false);
        } catch (const EInvalidGraphic &) {
            return QImage(); // the file was checked when it was loaded: no room for the copy
        }
    }
    const QImage &image = d_->image;
    if (image.format() != QImage::Format_Indexed8)
        return image;
    // A run-length picture's colour indexes through its palette.
    return image.convertToFormat(QImage::Format_RGB32);
}

namespace {

// A panel shows a picture scaled without smoothing, each pixel a copy of one pixel of the
// picture. The pixels are picked here as Qt's raster engine picks them when it draws the
// whole picture into that rectangle, so that drawing the picture's own pixels straight into
// a copy of the drawn size shows what drawing a colour copy of the whole picture would show,
// without that copy. Qt scales in 16.16 fixed point while the rectangle stays within its
// fixed-point range, and else maps each pixel's centre back through the inverted transform
// (in fixed point, or in floating point where its matrix or values are too large for it),
// working out from a fresh start every kFetchChunk pixels of a row.
constexpr int kFixedRange = 0x7fff;
constexpr int kFetchChunk = 2048;

bool BeyondFixedRange(const QRect &r)
{
    return r.width() > kFixedRange || r.height() > kFixedRange || r.left() < -kFixedRange ||
        r.top() < -kFixedRange || int64_t(r.x()) + r.width() > kFixedRange ||
        int64_t(r.y()) + r.height() > kFixedRange;
}

// The picture pixels (columns, or rows) picked along one axis for the pixels [0, count) of
// the part, the whole picture of n pixels spanning [start, start + length); -1 where the
// scaler leaves a pixel unset. Qt takes these steps in 32 bits, which overflow once a
// position lies 32,768 pixels into the picture (a picture squeezed 32,768 times or more, or
// shown from that far in); here they are taken in 64 bits, with Qt's own values while those
// fit in 32 bits, else with the values computed exactly from the sizes.
std::vector<int> FixedPointPicks(int n, int start, int length, int count)
{
    std::vector<int> picks(size_t(count), -1);
    const int from = std::max(start, 0);
    const int to = int(std::min<int64_t>(int64_t(start) + length, count));
    if (from >= to)
        return picks;
    int w = to - from;
    const double scale = double(n) / length;
    const double qtStep = 0x10000 * scale;
    const double qtBase = std::ceil((from + 0.5 - start) * scale * 65536);
    int64_t step, base;
    if (qtBase + qtStep * (w - 1) < 0x1p32) {
        // Qt's own values, which stay within 32 bits unsigned.
        step = int64_t(qtStep);
        base = int64_t(qtBase) - 1;
    } else {
        // The step and the first pixel's centre in 16.16 fixed point, rounded as Qt rounds
        // them (down; up, less one) but exact. from - start < length <= 0x7fff keeps the
        // products within 63 bits.
        const int64_t whole = int64_t(n) << 16, twice = 2 * int64_t(length);
        step = whole / length;
        base = ((2 * int64_t(from - start) + 1) * whole + twice - 1) / twice - 1;
    }
    if (((base + step * (w - 1)) >> 16) >= n)
        --w; // the scaler drops a last pixel that would fall outside the picture
    for (int i = 0; i < w; ++i)
        picks[size_t(from + i)] = int((base + step * i) >> 16);
    return picks;
}

struct Picks {
    std::vector<int> columns, rows;
};

// The pixel at position v of a picture of n pixels, or the nearest one where v lies outside
// it (its floor, clamped, without a cast of a value out of an int's range).
int PixelAt(double v, int n)
{
    return v < double(n) ? (v > 0 ? int(v) : 0) : n - 1;
}

// The picks of the picture of size n drawn into target, for a part of size part at the
// target's coordinate origin.
Picks PicksFor(const QSize &n, const QRect &target, const QSize &part)
{
    Picks p;
    // A picture of one pixel fills the whole target with it, as the mapping below gives it.
    if ((n.width() > 1 || n.height() > 1) && !BeyondFixedRange(target)) {
        p.columns = FixedPointPicks(n.width(), target.x(), target.width(), part.width());
        p.rows = FixedPointPicks(n.height(), target.y(), target.height(), part.height());
        return p;
    }
    QTransform toTarget;
    toTarget.translate(target.x(), target.y());
    toTarget.scale(qreal(target.width()) / n.width(), qreal(target.height()) / n.height());
    QTransform nudge; // the raster engine's rounding offset
    nudge.translate(1.0 / 65536, 1.0 / 65536);
    const QTransform back = (nudge * toTarget).inverted();
    const double mx = back.m11(), my = back.m22(), dx = back.dx(), dy = back.dy();
    const bool fixed = mx * mx < 1e4 && my * my < 1e4 && mx * mx > 1.0 / 65536 && my * my > 1.0 / 65536 &&
        std::abs(dx) < 1e4 && std::abs(dy) < 1e4;
    const auto fits = [](double v) { return v >= double(INT32_MIN) && v <= double(INT32_MAX); };
    const QRect covered = target & QRect(QPoint(0, 0), part);
    p.columns.assign(size_t(part.width()), -1);
    p.rows.assign(size_t(part.height()), -1);
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        const double fy = my * (y + 0.5) + dy;
        p.rows[size_t(y)] = fixed && fits(fy * 65536) ? std::clamp(int(fy * 65536) >> 16, 0, n.height() - 1) :
                                                        PixelAt(fy, n.height());
    }
    for (int x0 = covered.left(); x0 <= covered.right(); x0 += kFetchChunk) {
        const int count = std::min(kFetchChunk, covered.right() + 1 - x0);
        const double first = (mx * (x0 + 0.5) + dx) * 65536;
        if (fixed && fits(first) && fits(first + std::trunc(mx * 65536) * count)) {
            int fx = int(first);
            const int step = int(mx * 65536);
            for (int i = 0; i < count; ++i, fx += step)
                p.columns[size_t(x0 + i)] = std::clamp(fx >> 16, 0, n.width() - 1);
        } else {
            double fx = mx * (x0 + 0.5) + dx;
            for (int i = 0; i < count; ++i, fx += mx)
                p.columns[size_t(x0 + i)] = PixelAt(fx, n.width());
        }
    }
    return p;
}

} // namespace

QImage TBitmap::DrawnPart(const QSize &full, const QPoint &offset, const QSize &part) const
{
    State &d = *d_;
    if (!d.drawn.isNull() && d.drawn.size() == part && d.drawnFull == full && d.drawnOffset == offset)
        return d.drawn;
    d.drawn = QImage(); // the old copy goes first
    QImage out = PickPart(full, offset, part);
    // Kept for the next repaint when it takes at most a quarter of what the picture holds,
    // so that the copies of a design's pictures together stay within a quarter of what its
    // file holds, however large they are drawn. A larger one is picked again each time:
    // its picture is small, and picking costs no more than drawing the copy.
    if (out.sizeInBytes() <= HeldBytes() / 4) {
        d.drawn = out;
        d.drawnFull = full;
        d.drawnOffset = offset;
    }
    return out;
}

QImage TBitmap::PickPart(const QSize &full, const QPoint &offset, const QSize &part) const
{
    const Picks picks = PicksFor(QSize(Width(), Height()), QRect(-offset, full), part);
    QImage out(part, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    if (d_->rows) {
        d_->rows->Pick(picks.rows, picks.columns, out);
        return out;
    }
    const QImage &image = d_->image;
    const QRgb black = 0xFF000000u;
    const QList<QRgb> table = image.colorTable();
    const auto colour = [&](const uchar *line, int row, int x) -> QRgb {
        switch (image.format()) {
        case QImage::Format_RGB32:
            return reinterpret_cast<const QRgb *>(line)[x];
        case QImage::Format_Indexed8:
            return line[x] < table.size() ? table[line[x]] : black;
        default: // not made here: pixel by pixel
            return image.pixel(x, row) | black;
        }
    };
    const int width = part.width();
    PickPixels(picks.rows, out, [&](int row, QRgb *dst) {
        const uchar *line = image.constScanLine(row);
        for (int x = 0; x < width; ++x) {
            const int column = picks.columns[size_t(x)];
            dst[x] = column < 0 ? black : colour(line, row, column);
        }
    });
    return out;
}

// ---- Qt conversions for the controls ------------------------------------------------------

#include "platform/QtBridge.h"

QColor QtColor(TColor c)
{
    return ToQColor(c);
}

QFont QtFont(const TFont &f)
{
    const auto [face, points] = RealisedFace(f);
    return Realise(face, PixelSize(points, kScreenDpi), f.Attributes)->font;
}
