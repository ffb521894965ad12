// Toolbar areas of a form: the edges they align to.
#pragma once

#include <cstdint>

// The edge of a form a toolbar area is aligned to.
enum TToolbarAlign : int32_t { tbLeft = 0, tbRight = 1, tbTop = 2, tbBottom = 3 };

// A set of edges: edge n is bit n.
using TToolbarAligns = uint32_t;
constexpr TToolbarAligns tbAllEdges = 15;
constexpr TToolbarAligns EdgeBit(TToolbarAlign a) { return TToolbarAligns(1) << a; }
constexpr bool HasEdge(TToolbarAligns set, TToolbarAlign a) { return (set & EdgeBit(a)) != 0; }
constexpr bool IsHorizontalEdge(TToolbarAlign a) { return a == tbTop || a == tbBottom; }
