#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/image/CairoImage.h"
#include "platform/image/FastPngEncoder.h"
#include "platform/image/Image.h"

namespace kit {

// A transparent bitmap to draw on, measured in points at a scale (pixels per point), anti-aliased, over cairo.
// Drawing works as on the phone: build a path, then fill, stroke or clip with it. Every fill, stroke, clip and
// image draw is also kept in a display list, with its geometry in the caller's coordinates, for tests to read.
// Fills and image draws blend only inside their shape; a stroke follows cairo's rule for its operator.
class DrawingSurface {
 public:
  enum class BlendMode { SourceOver, DestinationIn };

  struct Line {
    double x1, y1, x2, y2;
    friend bool operator==(const Line&, const Line&) = default;
  };
  struct Rect {
    double x, y, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
  };
  struct RoundedRect {
    Rect rect;
    double radius;
    friend bool operator==(const RoundedRect&, const RoundedRect&) = default;
  };
  // Angles in radians from the positive x axis, increasing towards positive y.
  struct Arc {
    double centerX, centerY, radius, startAngle, endAngle;
    bool clockwise;
    friend bool operator==(const Arc&, const Arc&) = default;
  };
  using Shape = std::variant<Line, Rect, RoundedRect, Arc>;

  enum class Operation { Fill, Stroke, Clip, DrawImage };
  struct DisplayItem {
    Operation operation;
    std::vector<Shape> shapes;  // the image's rectangle for DrawImage
    Rgba colour;                // of the fill or stroke
    double lineWidth = 0;       // of a stroke, in points
    BlendMode blendMode = BlendMode::SourceOver;
    std::string imageName;
  };

  DrawingSurface(double width, double height, double scale = 1.0);
  ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  double width() const { return width_; }
  double height() const { return height_; }
  double scale() const { return scale_; }

  void setFillColor(Rgba colour) { fill_ = colour; }
  void setStrokeColor(Rgba colour) { stroke_ = colour; }
  void setLineWidth(double points) { lineWidth_ = points; }
  void setBlendMode(BlendMode mode) { blend_ = mode; }

  // Saves or restores the clip, the origin and the colours, width and blend mode above.
  void saveState();
  void restoreState();
  void translate(double dx, double dy);

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void addRect(const Rect& rect);
  void addRoundedRect(const Rect& rect, double radius);
  void addArc(const Arc& arc);
  void closePath();

  // Each consumes the current path.
  void fillPath();
  void strokePath();
  void clipToPath();

  void fillRect(const Rect& rect);
  // The image stretched into rect, laid down with the current blend mode.
  void drawImage(const Image& image, const Rect& rect);
  // The same from the image's pixels as CairoImage::surfaceFrom gives them, kept by the caller between drawings.
  void drawImage(const Image& image, cairo_surface_t* premultiplied, const Rect& rect);

  // For a rehearsal of a drawing: each image that would show is listed, with the pixels it would cover, instead of
  // painted. decodeListedImages then decodes those pictures together on several threads (at most one for each
  // processor the process may run on), so that the drawing proper finds them ready: a screen of large pictures
  // takes about as long as its largest. The images must outlive the call.
  void listImagesInstead() { listing_ = true; }
  void decodeListedImages();

  std::shared_ptr<Image> image() const;
  // The pixels as a PNG file, read straight off the surface.
  std::optional<Bytes> encodePng(FastPngEncoder& encoder) const;
  // Transparent again, with no path, saved state or display list: a surface kept to be drawn on anew.
  void clear();
  const std::vector<DisplayItem>& displayList() const { return displayList_; }
  // For drawing that the surface does not offer itself (text); user space is in points.
  cairo_t* context() const { return cr_; }

 private:
  struct State {
    Rgba fill, stroke;
    double lineWidth;
    BlendMode blend;
  };
  static constexpr State kInitialState{{0, 0, 0, 255}, {0, 0, 0, 255}, 1.0, BlendMode::SourceOver};

  // Records the drawing; whether any of it can show.
  bool recordImage(const Image& image, const Rect& rect);
  void paintImage(cairo_surface_t* source, const Image& image, const Rect& rect);
  void applyBlendMode();
  void record(Operation operation, Rgba colour);

  double width_, height_, scale_;
  CairoImage::Surface surface_;
  cairo_t* cr_;
  Rgba fill_ = kInitialState.fill;
  Rgba stroke_ = kInitialState.stroke;
  double lineWidth_ = kInitialState.lineWidth;
  BlendMode blend_ = kInitialState.blend;
  std::vector<State> saved_;
  std::vector<Shape> path_;
  std::vector<DisplayItem> displayList_;
  struct Listed {
    const Image* image;
    int width, height;
  };
  bool listing_ = false;
  std::vector<Listed> listed_;
};

}  // namespace kit
