//===- app/RoofSkeleton.h - The roof plan of an eaves outline --*- C++ -*-===//
//
// The weighted straight skeleton of a simple polygon: every side rises as a
// roof plane at its own slope (rise per run), or stands as a gable (a
// vertical plane, the side does not move). The planes meet in ridges, hips
// and valleys; each plane covers one face of the outline. Pure geometry,
// free of the window and of the host's file.
//
// The wavefront of the sides moving inward is followed event by event in
// order of height. Every event point is the meeting point of three moving
// sides, computed from the input sides themselves, so that no error
// accumulates from one event to the next; events within the tolerance of
// one another in height are resolved together from the positions at that
// height, so that a rectangle gives one ridge and a square one point.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <limits>
#include <optional>
#include <vector>

namespace k726 {

struct RoofPoint {
  double x;
  double y;
  bool operator==(const RoofPoint &) const = default;
};

/// The slope of a gable side: a vertical plane.
inline constexpr double kRoofGable = std::numeric_limits<double>::infinity();

/// What a skeleton segment is on the roof. Ridge, Hip and Valley are the
/// roof lines; Gable runs along a gable's plane inside the outline, Outline
/// along a gable side itself (drawn by the outline already), Flat between
/// two faces of one plane (collinear sides of one slope), which shows no
/// crease.
enum class RoofLineKind { Ridge, Hip, Valley, Gable, Outline, Flat };

/// One skeleton segment between the faces of sides `left` and `right`
/// (seen from a towards b).
struct RoofSegment {
  RoofPoint a, b;
  int left;
  int right;
  RoofLineKind kind;
};

struct RoofPlan {
  std::vector<RoofSegment> segments;
  /// The face of each side, in the sides' order: counter-clockwise, the
  /// side's two ends first. A gable's face has no area.
  std::vector<std::vector<RoofPoint>> faces;
};

/// Tolerances of a roof on an outline of the given extent (the larger side
/// of its bounding box): points and heights within `point` are one.
struct RoofTolerance {
  double point;
  static RoofTolerance ForExtent(double extent) { return {1e-9 * extent}; }
};

/// The extent of a polygon: the larger side of its bounding box.
double RoofExtent(const std::vector<RoofPoint> &corners);

/// Whether the closed polygon is simple: no two sides meet except
/// consecutive ones at their common corner (and no side of zero length).
bool RoofOutlineIsSimple(const std::vector<RoofPoint> &corners);

/// The roof of the simple polygon `corners` (side i runs from corner i to
/// corner i + 1, either orientation) with slope `slopes[i]` for side i
/// (above 0, or kRoofGable). Nothing when the input is not such a polygon
/// with one slope per side and at least one side that is not a gable, or
/// when a gable does not lie between two outer corners: beside an inner
/// corner a gable's plane would run on into the outline as a wall.
std::optional<RoofPlan> BuildRoofPlan(const std::vector<RoofPoint> &corners,
                                      const std::vector<double> &slopes);

} // namespace k726
