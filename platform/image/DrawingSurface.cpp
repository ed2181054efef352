/*
 * Draws on a cairo image surface whose context is scaled from points to pixels, and logs each
 * fill, stroke, clip and image draw in a display list. lineTo, addRect, addRoundedRect and addArc
 * also push their shape to path_. record() moves path_ into a new display item and empties it, so
 * an item holds the shapes added since the previous fill, stroke, clip or image draw. saveState
 * and restoreState push and pop cairo's stack and saved_ together. Image draws are skipped outside
 * the clip; in listing mode they only note the pixel size needed, for decodeListedImages to decode
 * on several threads ahead of the real drawing.
 */
#include "platform/image/DrawingSurface.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace kit {

namespace {

void setSource(cairo_t* cr, Rgba colour) {
  cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0);
}

// Rounds points up to whole pixels, less a tiny tolerance so floating-point error just above a
// whole number does not add a pixel: 10.25 points at scale 2 is 20.5, giving 21. Negative sizes
// give 0.
int pixels(double points, double scale) {
  return std::max(0, static_cast<int>(std::ceil(points * scale - 1e-9)));
}

// The processors this process may run on, fewer than the machine's when pinned to some: a decoding thread more than
// those decodes nothing sooner, but holds one more picture's file in memory.
std::size_t usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // When the affinity query fails, falls back to the machine's count, which may be 0 when unknown,
  // hence the floor of 1.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

DrawingSurface::DrawingSurface(double width, double height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      surface_(CairoImage::makeSurface(pixels(width, scale), pixels(height, scale))),
      cr_(cairo_create(surface_.get())) {
  // All later drawing, and callers using context(), work in points.
  cairo_scale(cr_, scale, scale);
}

DrawingSurface::~DrawingSurface() {
  cairo_destroy(cr_);
}

void DrawingSurface::saveState() {
  // The colours, width and blend live only in members, so they are pushed beside cairo's own save
  // of the clip and origin.
  saved_.push_back({fill_, stroke_, lineWidth_, blend_});
  cairo_save(cr_);
}

void DrawingSurface::restoreState() {
  // An unmatched restore is ignored, so cairo's stack is never popped past what saveState pushed.
  if (saved_.empty()) return;
  cairo_restore(cr_);
  const State state = saved_.back();
  saved_.pop_back();
  fill_ = state.fill;
  stroke_ = state.stroke;
  lineWidth_ = state.lineWidth;
  blend_ = state.blend;
}

void DrawingSurface::translate(double dx, double dy) {
  cairo_translate(cr_, dx, dy);
}

void DrawingSurface::moveTo(double x, double y) {
  cairo_move_to(cr_, x, y);
}

void DrawingSurface::lineTo(double x, double y) {
  // Without a current point cairo_line_to acts as a move, so no Line is recorded then.
  if (cairo_has_current_point(cr_)) {
    double fromX = 0, fromY = 0;
    cairo_get_current_point(cr_, &fromX, &fromY);
    path_.push_back(Line{fromX, fromY, x, y});
  }
  cairo_line_to(cr_, x, y);
}

void DrawingSurface::addRect(const Rect& rect) {
  cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
  path_.push_back(rect);
}

void DrawingSurface::addRoundedRect(const Rect& rect, double radius) {
  // The radius is cut to half the shorter side so the corner arcs cannot overlap: a 40 x 20
  // rectangle asking for 15 gets corners of 10. The display list keeps the radius as asked.
  const double r = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
  const double left = rect.x, top = rect.y, right = rect.x + rect.width, bottom = rect.y + rect.height;
  // Starts a separate piece of the path so the first arc is not joined by a line to the previous
  // current point.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, right - r, top + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, right - r, bottom - r, r, 0, M_PI / 2);
  cairo_arc(cr_, left + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, left + r, top + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
  path_.push_back(RoundedRect{rect, radius});
}

void DrawingSurface::addArc(const Arc& arc) {
  // With y pointing down, cairo's increasing angles run clockwise on screen.
  auto draw = arc.clockwise ? cairo_arc : cairo_arc_negative;
  draw(cr_, arc.centerX, arc.centerY, arc.radius, arc.startAngle, arc.endAngle);
  path_.push_back(arc);
}

void DrawingSurface::closePath() {
  cairo_close_path(cr_);
}

void DrawingSurface::fillPath() {
  record(Operation::Fill, fill_);
  // Clipping and painting keeps the blend inside the shape: outside it, the surface stays as it was.
  cairo_save(cr_);
  // cairo_clip also clears cairo's path, and the restore does not bring the path back, so the fill
  // consumes it while the clip itself is undone.
  cairo_clip(cr_);
  setSource(cr_, fill_);
  applyBlendMode();
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void DrawingSurface::strokePath() {
  record(Operation::Stroke, stroke_);
  cairo_save(cr_);
  setSource(cr_, stroke_);
  applyBlendMode();
  // Set inside the save, the width applies to this stroke only.
  cairo_set_line_width(cr_, lineWidth_);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void DrawingSurface::clipToPath() {
  record(Operation::Clip, {});
  // Not wrapped in save and restore: the clip stays until restoreState or clear.
  cairo_clip(cr_);
}

void DrawingSurface::fillRect(const Rect& rect) {
  // Drops any path cairo holds so only this rectangle is filled.
  cairo_new_path(cr_);
  addRect(rect);
  fillPath();
}

void DrawingSurface::drawImage(const Image& image, const Rect& rect) {
  if (!recordImage(image, rect)) return;
  // A picture is decoded no larger than it shows: the rectangle's size in the surface's pixels.
  double width = rect.width, height = rect.height;
  // Maps the size through the current transform, translation aside: 50 x 30 points at scale 2
  // become 100 x 60 pixels. abs covers a transform that flips an axis.
  cairo_user_to_device_distance(cr_, &width, &height);
  const int pixelWidth = static_cast<int>(std::ceil(std::abs(width) - 1e-9));
  const int pixelHeight = static_cast<int>(std::ceil(std::abs(height) - 1e-9));
  if (listing_) {
    // The image is kept by pointer until decodeListedImages, so it must stay alive until then.
    listed_.push_back({&image, pixelWidth, pixelHeight});
    return;
  }
  // The pixels passed to paintImage, not the image, set the scale there, so a copy decoded smaller
  // or larger still fills rect.
  const auto pixels = image.forDrawing(pixelWidth, pixelHeight);
  paintImage(CairoImage::surfaceFrom(*pixels).get(), *pixels, rect);
}

void DrawingSurface::decodeListedImages() {
  // Each thread takes the next unclaimed index from the shared counter, so each listed image is
  // decoded once, by one thread. The caller's thread counts as one of the threads; jthreads join
  // when helpers goes out of scope, so the call returns only when every decode has ended. With
  // nothing listed no helper starts.
  std::atomic<std::size_t> next{0};
  const auto decode = [&] {
    for (std::size_t i = next++; i < listed_.size(); i = next++) {
      listed_[i].image->forDrawing(listed_[i].width, listed_[i].height);
    }
  };
  const std::size_t threads = std::min(listed_.size(), usableProcessors());
  std::vector<std::jthread> helpers;
  for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(decode);
  decode();
}

void DrawingSurface::drawImage(const Image& image, cairo_surface_t* premultiplied, const Rect& rect) {
  if (recordImage(image, rect)) paintImage(premultiplied, image, rect);
}

bool DrawingSurface::recordImage(const Image& image, const Rect& rect) {
  // The item's shapes are the rectangle alone, whatever path was being built.
  path_ = {rect};
  // Recorded before the checks, so empty and off-clip images are still listed with their name.
  record(Operation::DrawImage, {});
  displayList_.back().imageName = image.name();
  if (image.empty() || rect.width <= 0 || rect.height <= 0) return false;
  // Outside the clip (a carousel's pages off the screen) nothing would show: the picture is not even converted.
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(cr_, &left, &top, &right, &bottom);
  // Strict comparisons: a rectangle that only touches the clip's edge counts as outside.
  return rect.x < right && rect.x + rect.width > left && rect.y < bottom && rect.y + rect.height > top;
}

void DrawingSurface::paintImage(cairo_surface_t* source, const Image& image, const Rect& rect) {
  cairo_save(cr_);
  // Clears cairo's path; the restore does not bring it back.
  cairo_new_path(cr_);
  cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(cr_);
  cairo_translate(cr_, rect.x, rect.y);
  // Maps the source's pixels onto rect: 200 pixels into a 100-point width scales by 0.5.
  cairo_scale(cr_, rect.width / image.width(), rect.height / image.height());
  cairo_set_source_surface(cr_, source, 0, 0);
  // PAD repeats the edge pixels so filtering does not blend in transparency at the picture's
  // border.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  applyBlendMode();
  cairo_paint(cr_);
  cairo_restore(cr_);
}

std::shared_ptr<Image> DrawingSurface::image() const {
  return CairoImage::imageFrom(surface_.get(), scale_);
}

std::optional<Bytes> DrawingSurface::encodePng(FastPngEncoder& encoder) const {
  // Pending cairo drawing must reach the pixel memory before rows are read from it.
  cairo_surface_flush(surface_.get());
  return encoder.encode(cairo_image_surface_get_width(surface_.get()), cairo_image_surface_get_height(surface_.get()),
                        [this](int y, std::uint8_t* rgba) { CairoImage::readRow(surface_.get(), y, rgba); });
}

void DrawingSurface::clear() {
  // A fresh context drops the clip, the transform and cairo's save stack at once.
  cairo_destroy(cr_);
  cr_ = cairo_create(surface_.get());
  // CLEAR makes every pixel transparent whatever the source; OVER and the point scale then match a
  // new surface.
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_scale(cr_, scale_, scale_);
  fill_ = kInitialState.fill;
  stroke_ = kInitialState.stroke;
  lineWidth_ = kInitialState.lineWidth;
  blend_ = kInitialState.blend;
  saved_.clear();
  path_.clear();
  displayList_.clear();
}

void DrawingSurface::applyBlendMode() {
  // Every mode other than DestinationIn draws with OVER.
  cairo_set_operator(cr_, blend_ == BlendMode::DestinationIn ? CAIRO_OPERATOR_DEST_IN : CAIRO_OPERATOR_OVER);
}

void DrawingSurface::record(Operation operation, Rgba colour) {
  // Only strokes carry a line width; imageName stays empty unless recordImage fills it in.
  displayList_.push_back(
      {operation, std::move(path_), colour, operation == Operation::Stroke ? lineWidth_ : 0, blend_, {}});
  // Empties the moved-from vector, whose contents the standard leaves unspecified.
  path_.clear();
}

}  // namespace kit
