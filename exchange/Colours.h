//===- exchange/Colours.h - The host's standard colours ---------*- C++ -*-===//
//
// The host's numbered colours that have fixed RGB values: the nine basic
// ones (1 to 9) and the extended 101 to 116, in host numbering. The entity
// store records them (aCol), and a picture of a drawing paints with them;
// both read this one table.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

namespace k726 {

struct StandardColour {
  int32_t number, r, g, b;
};

/// 108 repeats the black of 101; every number not listed has no fixed RGB.
inline constexpr StandardColour kStandardColours[] = {
    {1, 0, 192, 192},     {2, 0, 0, 0},        {3, 0, 192, 0},
    {4, 192, 192, 0},     {5, 192, 0, 192},    {6, 0, 0, 255},
    {7, 0, 128, 128},     {8, 255, 0, 128},    {9, 255, 128, 255},
    {101, 0, 0, 0},       {102, 255, 0, 0},    {103, 0, 255, 0},
    {104, 0, 0, 255},     {105, 255, 255, 0},  {106, 255, 0, 255},
    {107, 0, 255, 255},   {108, 0, 0, 0},      {109, 192, 0, 128},
    {110, 192, 128, 64},  {111, 255, 128, 0},  {112, 128, 192, 128},
    {113, 0, 128, 255},   {114, 128, 64, 255}, {115, 192, 192, 192},
    {116, 128, 128, 128},
};

/// The entry of colour number n; nullptr when n has no fixed RGB value.
constexpr const StandardColour *FindStandardColour(int32_t n) {
  for (const StandardColour &c : kStandardColours)
    if (c.number == n)
      return &c;
  return nullptr;
}

} // namespace k726
