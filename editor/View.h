// The three views of a design, in the order of their tabs and of the design file.
#pragma once

#include <array>
#include <cstdint>

enum class TView : uint8_t { CD, Front, Back };
constexpr std::array<TView, 3> kViews{TView::CD, TView::Front, TView::Back};
