//===- tests/app/ConstructScene.h - Scenes of the modes --------*- C++ -*-===//
//
// What the construction tests share: a scene of indicated points and
// selected entities loaded into a fresh exchange object, the answer read
// back as text, and the comparison of answer lines with numbers computed
// in exact arithmetic, within a tolerance far below any visible fault.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace k726::test {

using Lines = std::vector<std::string>;

inline constexpr double kDegree = 3.14159265358979323846 / 180;

/// The numbers of one answer line after its prefix ("pt ", "ci " or none).
inline std::vector<double> Numbers(const std::string &line,
                                   const std::string &prefix) {
  std::vector<double> out;
  if (line.compare(0, prefix.size(), prefix) != 0)
    return out;
  const char *p = line.c_str() + prefix.size();
  while (*p != '\0') {
    char *end = nullptr;
    out.push_back(std::strtod(p, &end));
    if (end == p)
      break;
    p = end;
  }
  return out;
}

inline void ExpectNumbers(const std::string &line, const std::string &prefix,
                          const std::vector<double> &expected,
                          double tol = 1E-6) {
  SCOPED_TRACE(line);
  const std::vector<double> got = Numbers(line, prefix);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], expected[i], tol) << "number " << i;
}

/// The auxiliary line through (bx, by) at deg degrees, in exact arithmetic.
inline std::vector<double> AuxLine(double bx, double by, double deg) {
  const double c = std::cos(deg * kDegree) * 5E7;
  const double s = std::sin(deg * kDegree) * 5E7;
  return {bx + c, by + s, bx - c, by - s};
}

/// An auxiliary line expected in an answer: base point and direction.
struct Aux {
  double bx, by, deg;
};

inline void ExpectAuxLines(const Lines &got, const std::vector<Aux> &expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    ExpectNumbers(got[i], "",
                  AuxLine(expected[i].bx, expected[i].by, expected[i].deg));
}

/// The answer of a mode that sends points: the header "bz", "pn9", then
/// exactly these points in order.
inline void
ExpectDivisionPoints(const TJGdata &jg,
                     const std::vector<std::vector<double>> &expected) {
  const Lines got = Sent(jg);
  ASSERT_EQ(got.size(), 2 + expected.size());
  EXPECT_EQ(got[0], "bz");
  EXPECT_EQ(got[1], "pn9");
  for (size_t i = 0; i < expected.size(); ++i)
    ExpectNumbers(got[2 + i], "pt ", expected[i], 1E-9);
}

/// What the user indicated and selected, for one run of a mode.
struct Scene {
  std::vector<std::pair<double, double>> points = {}; // P1, P2, …
  std::vector<TJwwEntLine> lines = {};
  std::vector<TJwwEntCircle> circles = {};
  std::vector<TJwwEntArc> arcs = {};
  double axis = 0;
};

/// Puts the scene into a fresh exchange object, after S_Init.
inline void Load(TJGdata &jg, const Scene &scene) {
  jg.S_Init();
  jg.Jikukaku = scene.axis;
  for (size_t k = 0; k < scene.points.size(); ++k)
    jg.IPoints[k + 1] =
        TJwwIndPoint{true, scene.points[k].first, scene.points[k].second, 0};
  jg.EntLine = scene.lines;
  jg.EntLineN = static_cast<int32_t>(scene.lines.size());
  jg.EntCirc = scene.circles;
  jg.EntCircN = static_cast<int32_t>(scene.circles.size());
  jg.EntArc = scene.arcs;
  jg.EntArcN = static_cast<int32_t>(scene.arcs.size());
}

/// A fresh exchange object after S_Init that a test fills piece by piece.
class SceneTest : public ::testing::Test {
protected:
  SceneTest() { jg.S_Init(); }

  void SetPoint(int k, double x, double y) {
    jg.IPoints[k] = TJwwIndPoint{true, x, y, 0};
  }
  void AddLine(double x1, double y1, double x2, double y2) {
    jg.EntLine.push_back(Seg(x1, y1, x2, y2));
    jg.EntLineN = static_cast<int32_t>(jg.EntLine.size());
  }
  void AddCircle(double cx, double cy, double cr) {
    jg.EntCirc.push_back(Circ(cx, cy, cr));
    jg.EntCircN = static_cast<int32_t>(jg.EntCirc.size());
  }
  void AddArc(double cx, double cy, double cr, double sa, double ea,
              double he = 1, double ka = 0) {
    jg.EntArc.push_back(Arc(cx, cy, cr, sa, ea, he, ka));
    jg.EntArcN = static_cast<int32_t>(jg.EntArc.size());
  }

  /// The whole answer, its count checked against the list.
  Lines Answer() const {
    EXPECT_EQ(jg.t_MemN, static_cast<int32_t>(jg.t_Mem.size()));
    return Sent(jg);
  }

  TJGdata jg;
};

} // namespace k726::test
